// A record clicked while another program holds the data file: the click says in the user's words
// that the file could not be read, and the page keeps the record chosen before, shown whole, so
// that what is typed and confirmed once the file is free lands in that record and never in the
// one clicked. A record another program deleted is said to be gone when clicked, and is chosen
// no more.
#include "pagedrivers.h"
#include "../comboboxpick.h"
#include "../databasefile.h"
#include "core/app.h"
#include "core/formatting.h"

#include <QLocale>
#include <QSqlRecord>
#include <QtTest>

using namespace PageDrivers;

namespace {

const char *const Societa = "Società Agricola Fratelli Bianchi & Figli";

// The sentence says what SQLite's "database is locked" would, in the user's words.
const QString BusyRead = QStringLiteral(
    "Another program is using the data file: it could not be read. Try again in a moment.");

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

// A page of a form filled from its list: the customers' or the products'.
struct FormCase
{
    bool customers = true;
    const char *table = nullptr;
    const char *columns = nullptr;
    // The first column of record 1's row and of record 2's, the one clicked while held.
    const char *firstRow = nullptr;
    const char *clickedRow = nullptr;
    // A field typed into once the file is free, and its place in columns.
    const char *typedColumn = nullptr;
    const char *typed = nullptr;
    int typedIndex = 0;
};

} // namespace

Q_DECLARE_METATYPE(FormCase)

class TestHeldFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordClickedWhileHeldLeavesItsRecordAlone_data();
    void recordClickedWhileHeldLeavesItsRecordAlone();
    void statementOfTheCustomerBeforeStaysWhenTheClickFails();
    void statementMonthChosenWhileHeldShowsNoOtherMonth();
    void standingOrdersCustomerClickedWhileHeldKeepsRowsAndChoiceTogether();
    void recordDeletedByAnotherProgramIsSaidGoneWhenClicked();
    void customerOfAZoneNotOfferedYetShowsHisOwnZone();

private:
    // Another program takes the file; the program's reads then fail at once.
    void holdFile();
    void releaseFile() { m_lock.release(); }
    void showMarchStatement(ContainerClienti &page);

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

void TestHeldFile::recordClickedWhileHeldLeavesItsRecordAlone_data()
{
    QTest::addColumn<FormCase>("form");
    QTest::addColumn<bool>("chosenBefore");
    const FormCase customers{true, "clienti", CustomerColumns, Societa, "Rossi Mario", "tel",
                             "333 999", 5};
    const FormCase products{false, "prodotti", "codice,descrizione,prezzo", "P1", "P2", "prezzo",
                            "9", 2};
    for (const FormCase &form : {customers, products}) {
        const char *const name = form.customers ? "customer" : "product";
        QTest::addRow("%s after another", name) << form << true;
        QTest::addRow("%s from an empty form", name) << form << false;
    }
}

void TestHeldFile::recordClickedWhileHeldLeavesItsRecordAlone()
{
    QFETCH(FormCase, form);
    QFETCH(bool, chosenBefore);
    const QString table = QLatin1String(form.table);
    const QString columns = QLatin1String(form.columns);
    const QVariantList first = storedRecord(table, columns, 1);
    const QVariantList clicked = storedRecord(table, columns, 2);
    std::unique_ptr<QWidget> page;
    if (form.customers)
        page = std::make_unique<ContainerClienti>();
    else
        page = std::make_unique<ContainerProdotti>();
    const auto chosenId = [&] {
        if (auto *customers = qobject_cast<ContainerClienti *>(page.get()))
            return customers->IdClienteSelezionato;
        return static_cast<ContainerProdotti *>(page.get())->IdProdottoSelezionato;
    };
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto *list = page->findChild<ListBase *>(form.customers ? "ElencoClienti" : "ElencoProdotti");
    QVERIFY(list);
    const QString before = chosenBefore ? QStringLiteral("1") : QString();
    if (chosenBefore) {
        clickRow(list, form.firstRow);
        QCOMPARE(chosenId(), before);
    }

    holdFile();
    clickRow(list, form.clickedRow);
    // The record chosen is the one the form shows, and the list highlights it.
    QCOMPARE(chosenId(), before);
    QCOMPARE(selectedId(list), before);
    const QList<CampiPerDataBase *> fields = CampiPerDataBaseForm::boundFields(page.get());
    QCOMPARE(fields.first()->text(), chosenBefore ? first.first().toString() : QString());
    QCOMPARE(m_db->shown, QStringList{BusyRead});
    releaseFile();

    page->findChild<CampiPerDataBase *>(form.typedColumn)->setText(form.typed);
    QTest::mouseClick(page->findChild<QPushButton *>("BevelButton4"), Qt::LeftButton);
    QCOMPARE(storedRecord(table, columns, 2), clicked);
    // The record chosen before takes what was typed, and keeps the rest.
    if (chosenBefore) {
        const QVariantList stored = storedRecord(table, columns, 1);
        QCOMPARE(stored.size(), first.size());
        for (int column = 0; column < first.size(); ++column) {
            if (column == form.typedIndex)
                QCOMPARE(stored.at(column).toString(), QString(form.typed));
            else
                QCOMPARE(stored.at(column), first.at(column));
        }
    }
    QCOMPARE(m_db->shown, QStringList{BusyRead});
}

// The customers page with its statement tab open on March 2024.
void TestHeldFile::showMarchStatement(ContainerClienti &page)
{
    page.MenuAnno()->setEditText(QStringLiteral("2024"));
    page.MenuMese()->setCurrentIndex(2);
    page.TabPanel1()->setCurrentIndex(1);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
}

void TestHeldFile::statementOfTheCustomerBeforeStaysWhenTheClickFails()
{
    ContainerClienti page;
    showMarchStatement(page);
    if (QTest::currentTestFailed())
        return;
    ListBase *list = page.ElencoClienti();
    clickRow(list, Societa);
    ListBoxModificabili *statement = page.ListaMese();
    QVERIFY(rowOfPurchase(statement, 10) >= 0);

    holdFile();
    clickRow(list, "Rossi Mario");
    releaseFile();

    // The statement still shows the customer in the form, whole, and its rows are his.
    const int row = rowOfPurchase(statement, 10);
    QVERIFY(row >= 0);
    QCOMPARE(m_db->shown, QStringList{BusyRead});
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
    showMarchStatement(page);
    if (QTest::currentTestFailed())
        return;
    clickRow(page.ElencoClienti(), Societa);
    ListBoxModificabili *statement = page.ListaMese();
    QVERIFY(rowOfPurchase(statement, 10) >= 0);

    holdFile();
    chooseFromList(page.MenuMese(), page.MenuMese()->itemText(3));
    QCOMPARE(m_db->shown, QStringList{BusyRead});
    releaseFile();
    // April could not be read: March stays, named in the menu, with its purchases, rather than
    // April's days alone as a month without purchases.
    QCOMPARE(page.MenuMese()->currentText(), page.MenuMese()->itemText(2));
    QVERIFY(rowOfPurchase(statement, 10) >= 0);
    QCOMPARE(MonthGrid::dayOfRow(statement, 0), QDate(2024, 3, 1));

    // Chosen once the file is free: April's days, and none of March's purchases under them.
    pickFromList(page.MenuMese(), page.MenuMese()->itemText(3));
    QCOMPARE(rowOfPurchase(statement, 10), -1);
    QCOMPARE(MonthGrid::dayOfRow(statement, 0), QDate(2024, 4, 1));
    pickFromList(page.MenuMese(), page.MenuMese()->itemText(2));
    QVERIFY(rowOfPurchase(statement, 10) >= 0);
    QCOMPARE(m_db->shown, QStringList{BusyRead});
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
    QCOMPARE(page.IdClienteSelezionato, QStringLiteral("1"));
    QCOMPARE(selectedId(customers), QStringLiteral("1"));
    QCOMPARE(monday->Cell(0, 5), QStringLiteral("100"));
    QCOMPARE(m_db->shown, QStringList{BusyRead});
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

int main(int argc, char *argv[])
{
    // The user's input opens his acts in the application's notify, as in the program.
    App app(argc, argv);
    TestHeldFile test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_heldfile.moc"
