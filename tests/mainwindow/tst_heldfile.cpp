// A record clicked while another program holds the data file: the click says in the user's words
// that the file could not be read, and the page keeps the record chosen before, shown whole, so
// that what is typed and confirmed once the file is free lands in that record and never in the
// one clicked. A record another program deleted is said to be gone when clicked, and is chosen
// no more.
#include "pagedrivers.h"
#include "../databasefile.h"
#include "core/formatting.h"

#include <QLocale>
#include <QSqlRecord>
#include <QtTest>

using namespace PageDrivers;

namespace {

const char *const Societa = "Società Agricola Fratelli Bianchi & Figli";

const QString BusyRead = QStringLiteral(
    "Another program is using the data file: it could not be read. Try again in a moment. "
    "(database is locked)");

const char *const CustomerColumns = "nome,indirizzo,cap,comune,prov,tel,note,zona,costoservizio";

// Customer 1 with a long name and a service cost, customer 2 Rossi; a March purchase of each.
const QStringList Register = {
    "insert into clienti (id,nome,indirizzo,cap,comune,prov,tel,note,zona,costoservizio) values "
    "(1,'Società Agricola Fratelli Bianchi & Figli','Strada Provinciale 12','43100','Parma',"
    "'PR','0521 111','Cancello verde','NORD',1234.5),"
    "(2,'Rossi Mario','Via Roma 1','00042','Anzio','RM','06 222','','SUD',3)",
    "insert into acquisti (id,idcli,data,giorno,mese,anno,codice,descrizione,prezzo,quantita,"
    "totale,consegnato,pagato) values "
    "(10,1,'2024-03-05',5,3,2024,'P1','Pane',2,2,4,0,0),"
    "(20,2,'2024-03-06',6,3,2024,'P2','Latte',1,1,1,0,0)",
    "insert into giornisettimana (id,idcliente,giornosett,codice,descrizione,prezzo,quantita,"
    "totale) values (100,1,2,'P1','Pane',2,2,4),(200,2,2,'P2','Latte',1,1,1)",
};

const QStringList Catalogue = {
    "insert into prodotti (id,codice,descrizione,prezzo) values "
    "(1,'P1','Pane',2.5),(2,'P2','Latte',1.2)",
};

// Every stored column of a record, in order.
QVariantList storedRecord(const QString &table, const QString &columns, qint64 id)
{
    QSqlQuery query(appoggioSQLite::db());
    query.prepare(QStringLiteral("select %1 from %2 where id=?").arg(columns, table));
    query.addBindValue(id);
    QVariantList values;
    if (query.exec() && query.next()) {
        for (int i = 0; i < query.record().count(); ++i)
            values.append(query.value(i));
    }
    return values;
}

int rowShowing(const ListBase *list, int column, const QString &text)
{
    for (int row = 0; row < list->ListCount(); ++row) {
        if (list->Cell(row, column) == text)
            return row;
    }
    return -1;
}

// The id in the hidden cell of the list's selected row; empty when no row is selected.
QString selectedId(const ListBase *list)
{
    const int row = list->ListIndex();
    return list->Selected(row) ? list->Cell(row, list->ColumnCount()) : QString();
}

// A click on the row whose first column shows text.
void clickRow(ListBase *list, const QString &text)
{
    const int row = rowShowing(list, 0, text);
    QVERIFY2(row >= 0, qPrintable(text));
    clickCell(list, row, 0);
}

} // namespace

class TestHeldFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void customerClickedWhileHeldLeavesHisRecordAlone_data();
    void customerClickedWhileHeldLeavesHisRecordAlone();
    void statementOfTheCustomerBeforeStaysWhenTheClickFails();
    void statementMonthChosenWhileHeldShowsNoOtherMonth();
    void productClickedWhileHeldLeavesItsRecordAlone_data();
    void productClickedWhileHeldLeavesItsRecordAlone();
    void standingOrdersCustomerClickedWhileHeldKeepsRowsAndChoiceTogether();
    void recordDeletedByAnotherProgramIsSaidGoneWhenClicked();
    void customerOfAZoneNotOfferedYetShowsHisOwnZone();

private:
    // Another program takes the file; the program's reads then fail at once.
    void holdFile();
    void releaseFile() { m_lock.release(); }

    std::unique_ptr<TestDatabase> m_db;
    DatabaseFile::FileLock m_lock;
};

void TestHeldFile::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    QVERIFY(TestDatabase::run(Register + Catalogue));
}

void TestHeldFile::cleanup()
{
    m_lock.release();
    m_db.reset();
}

void TestHeldFile::holdFile()
{
    // The program's connection gives up at once instead of waiting for the file.
    QVERIFY(appoggioSQLite::execute(QStringLiteral("PRAGMA busy_timeout=0")));
    QVERIFY(m_lock.take(appoggioSQLite::dbfile(), QStringLiteral("BEGIN EXCLUSIVE")));
}

void TestHeldFile::customerClickedWhileHeldLeavesHisRecordAlone_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("after another customer") << QStringLiteral("1");
    QTest::newRow("from an empty form") << QString();
}

void TestHeldFile::customerClickedWhileHeldLeavesHisRecordAlone()
{
    QFETCH(QString, before);
    const QString columns = QLatin1String(CustomerColumns);
    const QVariantList rossi = storedRecord("clienti", columns, 2);
    const QVariantList societa = storedRecord("clienti", columns, 1);
    ContainerClienti page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    ListBase *list = page.ElencoClienti();
    if (!before.isEmpty()) {
        clickRow(list, Societa);
        QCOMPARE(page.IdClienteSelezionato, before);
    }

    holdFile();
    clickRow(list, "Rossi Mario");
    QCOMPARE(m_db->shown, QStringList{BusyRead});
    // The customer chosen is the one the form shows, and the list highlights him.
    QCOMPARE(page.IdClienteSelezionato, before);
    QCOMPARE(selectedId(list), before);
    QCOMPARE(page.nome()->text(), before.isEmpty() ? QString() : QString(Societa));
    releaseFile();

    page.tel()->setText(QStringLiteral("333 999"));
    QTest::mouseClick(page.BevelButton4(), Qt::LeftButton);
    QCOMPARE(m_db->shown, QStringList{BusyRead});
    QCOMPARE(storedRecord("clienti", columns, 2), rossi);
    if (!before.isEmpty()) {
        QVariantList changed = societa;
        changed[5] = QStringLiteral("333 999");
        QCOMPARE(storedRecord("clienti", columns, 1), changed);
    }
}

void TestHeldFile::statementOfTheCustomerBeforeStaysWhenTheClickFails()
{
    ContainerClienti page;
    page.MenuAnno()->setEditText(QStringLiteral("2024"));
    page.MenuMese()->setCurrentIndex(2);
    page.TabPanel1()->setCurrentIndex(1);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    ListBase *list = page.ElencoClienti();
    clickRow(list, Societa);
    ListBoxModificabili *statement = page.ListaMese();
    QVERIFY(rowOfPurchase(statement, 10) >= 0);

    holdFile();
    clickRow(list, "Rossi Mario");
    QCOMPARE(m_db->shown, QStringList{BusyRead});
    releaseFile();

    // The statement still shows the customer in the form, whole, and its rows are his.
    const int row = rowOfPurchase(statement, 10);
    QVERIFY(row >= 0);
    QCOMPARE(rowOfPurchase(statement, 20), -1);
    QVERIFY(rowShowing(statement, MonthGrid::ColTotal, Marnu::moneyText(1234.5)) >= 0);
    QVERIFY(typeIntoCell(statement, row, MonthGrid::ColQuantity, QStringLiteral("3")));
    QCOMPARE(m_db->shown, QStringList{BusyRead});
    QCOMPARE(storedValue("acquisti", "quantita", 10).toDouble(), 3.0);
    QCOMPARE(storedValue("acquisti", "quantita", 20).toDouble(), 1.0);
}

void TestHeldFile::statementMonthChosenWhileHeldShowsNoOtherMonth()
{
    ContainerClienti page;
    page.MenuAnno()->setEditText(QStringLiteral("2024"));
    page.MenuMese()->setCurrentIndex(2);
    page.TabPanel1()->setCurrentIndex(1);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    clickRow(page.ElencoClienti(), Societa);
    ListBoxModificabili *statement = page.ListaMese();
    QVERIFY(rowOfPurchase(statement, 10) >= 0);

    holdFile();
    page.MenuMese()->setCurrentIndex(3);
    QCOMPARE(m_db->shown, QStringList{BusyRead});
    releaseFile();
    // April's days, and none of March's purchases under them.
    QCOMPARE(rowOfPurchase(statement, 10), -1);
    QCOMPARE(MonthGrid::dayOfRow(statement, 0), QDate(2024, 4, 1));

    page.MenuMese()->setCurrentIndex(2);
    QVERIFY(rowOfPurchase(statement, 10) >= 0);
    QCOMPARE(m_db->shown, QStringList{BusyRead});
}

void TestHeldFile::productClickedWhileHeldLeavesItsRecordAlone_data()
{
    customerClickedWhileHeldLeavesHisRecordAlone_data();
}

void TestHeldFile::productClickedWhileHeldLeavesItsRecordAlone()
{
    QFETCH(QString, before);
    const QString columns = QStringLiteral("codice,descrizione,prezzo");
    const QVariantList latte = storedRecord("prodotti", columns, 2);
    ContainerProdotti page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    ListBase *list = page.ElencoProdotti();
    if (!before.isEmpty()) {
        clickRow(list, "P1");
        QCOMPARE(page.IdProdottoSelezionato, before);
    }

    holdFile();
    clickRow(list, "P2");
    QCOMPARE(m_db->shown, QStringList{BusyRead});
    QCOMPARE(page.IdProdottoSelezionato, before);
    QCOMPARE(selectedId(list), before);
    QCOMPARE(page.codice()->text(), before.isEmpty() ? QString() : QStringLiteral("P1"));
    releaseFile();

    page.prezzo()->setText(QStringLiteral("9"));
    QTest::mouseClick(page.BevelButton4(), Qt::LeftButton);
    QCOMPARE(m_db->shown, QStringList{BusyRead});
    QCOMPARE(storedRecord("prodotti", columns, 2), latte);
    if (!before.isEmpty())
        QCOMPARE(storedRecord("prodotti", columns, 1), QVariantList({"P1", "Pane", 9.0}));
}

void TestHeldFile::standingOrdersCustomerClickedWhileHeldKeepsRowsAndChoiceTogether()
{
    ContainerCalendario page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    ListBase *customers = page.ElencoClienti();
    ListBoxModificabili *monday = page.ListaGiorno(1);
    clickRow(customers, Societa);
    QCOMPARE(monday->ListCount(), 1);
    QCOMPARE(monday->Cell(0, 5), QStringLiteral("100"));

    holdFile();
    clickRow(customers, "Rossi Mario");
    QCOMPARE(m_db->shown, QStringList{BusyRead});
    QCOMPARE(page.IdClienteSelezionato, QStringLiteral("1"));
    QCOMPARE(selectedId(customers), QStringLiteral("1"));
    releaseFile();

    // A new Monday row goes to the customer whose Monday the list shows.
    QTest::mouseClick(page.BevelButton2(), Qt::LeftButton);
    QCOMPARE(monday->ListCount(), 2);
    QSqlQuery owners(appoggioSQLite::db());
    QVERIFY(owners.exec(QStringLiteral(
        "select idcliente, count(*) from giornisettimana group by idcliente order by idcliente")));
    QVERIFY(owners.next());
    QCOMPARE(owners.value(0).toInt(), 1);
    QCOMPARE(owners.value(1).toInt(), 2);
    QVERIFY(owners.next());
    QCOMPARE(owners.value(0).toInt(), 2);
    QCOMPARE(owners.value(1).toInt(), 1);
    QCOMPARE(m_db->shown, QStringList{BusyRead});
}

void TestHeldFile::recordDeletedByAnotherProgramIsSaidGoneWhenClicked()
{
    ContainerClienti customers;
    ContainerProdotti products;
    customers.show();
    products.show();
    QVERIFY(QTest::qWaitForWindowExposed(&customers));
    QVERIFY(QTest::qWaitForWindowExposed(&products));
    clickRow(customers.ElencoClienti(), Societa);
    clickRow(products.ElencoProdotti(), "P1");
    DatabaseFile::runOnFile(appoggioSQLite::dbfile(), {"delete from clienti where id=2",
                                                       "delete from prodotti where id=2"});

    clickRow(customers.ElencoClienti(), "Rossi Mario");
    clickRow(products.ElencoProdotti(), "P2");
    QCOMPARE(m_db->shown,
             QStringList({"This customer no longer exists: it was deleted meanwhile.",
                          "This product no longer exists: it was deleted meanwhile."}));
    QCOMPARE(customers.IdClienteSelezionato, QStringLiteral("1"));
    QCOMPARE(selectedId(customers.ElencoClienti()), QStringLiteral("1"));
    QCOMPARE(rowShowing(customers.ElencoClienti(), 0, "Rossi Mario"), -1);
    QCOMPARE(products.IdProdottoSelezionato, QStringLiteral("1"));
    QCOMPARE(selectedId(products.ElencoProdotti()), QStringLiteral("1"));
    QCOMPARE(rowShowing(products.ElencoProdotti(), 0, "P2"), -1);
}

void TestHeldFile::customerOfAZoneNotOfferedYetShowsHisOwnZone()
{
    ContainerClienti page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    clickRow(page.ElencoClienti(), Societa);
    QCOMPARE(page.zona()->currentText(), QStringLiteral("NORD"));
    DatabaseFile::runOnFile(appoggioSQLite::dbfile(),
                            {"insert into clienti (id,nome,zona) values (3,'Sara','EST')"});
    QTest::mouseClick(page.BevelButton1(), Qt::LeftButton);

    clickRow(page.ElencoClienti(), "Sara");
    QCOMPARE(page.IdClienteSelezionato, QStringLiteral("3"));
    QCOMPARE(page.zona()->currentText(), QStringLiteral("EST"));
    QTest::mouseClick(page.BevelButton4(), Qt::LeftButton);
    QCOMPARE(storedValue("clienti", "zona", 3).toString(), QStringLiteral("EST"));
    QVERIFY(m_db->shown.isEmpty());
}

QTEST_MAIN(TestHeldFile)
#include "tst_heldfile.moc"
