// The bound entry fields: the page's loops clear, load and save them by their column names.
#include "controls/campiperdatabase.h"
#include "testdatabase.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include <memory>

using namespace CampiPerDataBaseForm;

// Each test gets a fresh database and a fresh page from init. cleanup tears both down. The page
// holds three bound fields with one plain QLineEdit between them, so the tests can check that the
// loops pass over a widget that is not a bound field.
class TestCampiPerDataBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loopsFindOnlyBoundFieldsInOrder();
    void clearEmptiesBoundFieldsOnly();
    void loadSetsFieldText();
    void loadOfMissingRowKeepsFields();
    void recordCarriesTextAndNumbers();
    void unreadableNumberIsRefused();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QWidget> m_page;
    QLineEdit *m_other = nullptr;
};

void TestCampiPerDataBase::initTestCase()
{
    // Fixes the default locale to US English so that "1,234.5" is read as 1234.5 and 2.5 is loaded
    // back as "2.5". The number checks below depend on this.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestCampiPerDataBase::init()
{
    // A new TestDatabase per test gives an empty database in its own temporary folder, so a row
    // inserted by one test is never seen by the next.
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    m_page = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_page.get());
    // The constructor's text is the column name. loopsFindOnlyBoundFieldsInOrder shows it becomes
    // the field's objectName, which the loops match against the table's columns.
    layout->addWidget(new CampiPerDataBase("codice"));
    m_other = new QLineEdit;
    // This widget is not a CampiPerDataBase, so boundFields must skip it while keeping the others
    // in layout order. clearEmptiesBoundFieldsOnly also checks that its text survives a clear.
    m_other->setObjectName("CampoRicerca");
    layout->addWidget(m_other);
    layout->addWidget(new CampiPerDataBase("descrizione"));
    layout->addWidget(new CampiPerDataBase("prezzo"));
}

void TestCampiPerDataBase::cleanup()
{
    // The page is deleted while the database is still open. Only then is the database closed and
    // its message handler removed.
    m_page.reset();
    m_db.reset();
}

void TestCampiPerDataBase::loopsFindOnlyBoundFieldsInOrder()
{
    QStringList names;
    for (const CampiPerDataBase *field : boundFields(m_page.get()))
        names << field->objectName();
    // The order is the order in which the fields were added to the layout, with the plain editor
    // left out.
    QCOMPARE(names, QStringList({"codice", "descrizione", "prezzo"}));
}

void TestCampiPerDataBase::clearEmptiesBoundFieldsOnly()
{
    for (CampiPerDataBase *field : boundFields(m_page.get()))
        field->setText("x");
    m_other->setText("search");
    clearBoundFields(m_page.get());
    for (const CampiPerDataBase *field : boundFields(m_page.get()))
        QVERIFY(field->text().isEmpty());
    QCOMPARE(m_other->text(), QString("search"));
}

void TestCampiPerDataBase::loadSetsFieldText()
{
    // The checks below read 'P3' back as codice and 2.5 as prezzo, so the NULL lands in
    // descrizione.
    QVERIFY(TestDatabase::run({"insert into prodotti values (3, 'P3', NULL, 2.5)"}));
    // Stale text proves that a NULL column loads as an empty text rather than leaving the field as
    // it was.
    m_page->findChild<CampiPerDataBase *>("descrizione")->setText("stale");
    QVERIFY(loadBoundFields(m_page.get(), "prodotti", 3));
    QCOMPARE(m_page->findChild<CampiPerDataBase *>("codice")->text(), QString("P3"));
    QCOMPARE(m_page->findChild<CampiPerDataBase *>("descrizione")->text(), QString());
    QCOMPARE(m_page->findChild<CampiPerDataBase *>("prezzo")->text(), QString("2.5"));
}

void TestCampiPerDataBase::loadOfMissingRowKeepsFields()
{
    m_page->findChild<CampiPerDataBase *>("codice")->setText("kept");
    // Id 99 does not exist. The load answers false, leaves every field untouched and shows no
    // message.
    QVERIFY(!loadBoundFields(m_page.get(), "prodotti", 99));
    QCOMPARE(m_page->findChild<CampiPerDataBase *>("codice")->text(), QString("kept"));
    QVERIFY(m_db->shown.isEmpty());
}

void TestCampiPerDataBase::recordCarriesTextAndNumbers()
{
    m_page->findChild<CampiPerDataBase *>("codice")->setText("007");
    m_page->findChild<CampiPerDataBase *>("descrizione")->setText("Pane");
    // The group separator is accepted under the US locale, so this text becomes the number 1234.5.
    m_page->findChild<CampiPerDataBase *>("prezzo")->setText("1,234.5");
    // Only the columns in the list are turned into numbers. codice stays text, so "007" keeps its
    // leading zeros.
    const auto record = recordFromBoundFields(m_page.get(), {"prezzo"});
    QVERIFY(record);
    const auto id = appoggioSQLite::insertRecord("prodotti", *record);
    QVERIFY(id);
    auto rows = appoggioSQLite::select(
        "select codice, descrizione, prezzo, typeof(prezzo) from prodotti where id=?", {*id});
    QVERIFY(rows && rows->next());
    QCOMPARE(rows->value(0).toString(), QString("007"));
    QCOMPARE(rows->value(1).toString(), QString("Pane"));
    QCOMPARE(rows->value(2).toDouble(), 1234.5);
    // typeof shows that SQLite stored a real number, not the typed text.
    QCOMPARE(rows->value(3).toString(), QString("real"));

    m_page->findChild<CampiPerDataBase *>("descrizione")->setText("Pane nero");
    // The record is built again from the changed fields and written over the same id. The clear
    // and load below prove the change was stored and not merely left in the field.
    QVERIFY(appoggioSQLite::updateRecord("prodotti", *id,
                                         *recordFromBoundFields(m_page.get(), {"prezzo"})));
    clearBoundFields(m_page.get());
    QVERIFY(loadBoundFields(m_page.get(), "prodotti", *id));
    QCOMPARE(m_page->findChild<CampiPerDataBase *>("descrizione")->text(), QString("Pane nero"));
}

void TestCampiPerDataBase::unreadableNumberIsRefused()
{
    m_page->findChild<CampiPerDataBase *>("prezzo")->setText("due euro");
    CampiPerDataBase *bad = nullptr;
    // The whole record is refused. The third argument receives the field whose text could not be
    // read as a number.
    QVERIFY(!recordFromBoundFields(m_page.get(), {"prezzo"}, &bad));
    QCOMPARE(bad, m_page->findChild<CampiPerDataBase *>("prezzo"));
}

QTEST_MAIN(TestCampiPerDataBase)
#include "tst_campiperdatabase.moc"
