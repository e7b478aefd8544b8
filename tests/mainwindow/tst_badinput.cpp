// Strange text and bad numbers typed into every field and number cell of every page: texts are
// stored byte for byte, numbers either stored as typed or refused with a message, never stored
// as 0 by accident, and nothing crashes.
#include "pagedrivers.h"

#include <QLocale>
#include <QtTest>

#include <cmath>

using namespace PageDrivers;

// Each data-driven test crosses a table of pages and columns with a list of inputs. For every row
// it gets a driver from driverFor and opens it on the fresh database that init creates. The driver
// types the input as a user would, and the test then checks m_db->shown, which must stay empty
// unless a number is refused, and reads the stored row back through the driver. Q_DECLARE_METATYPE
// lets Page travel through QTest's data columns. init also puts the default locale back to US
// English before every row, because the Italian number rows change it.
Q_DECLARE_METATYPE(PageDrivers::Page)

namespace {

// One text input of a page: name labels the test row, and column is both the key the driver finds
// the field or cell by and the table column read back.
struct Field
{
    Page page;
    const char *name;
    const char *column;
};

// Each entry is crossed with all eight strange texts, so these 18 fields give 144 test rows.
const Field TextFields[] = {
    {Page::Products, "products", "codice"},
    {Page::Products, "products", "descrizione"},
    {Page::Customers, "customers", "nome"},
    {Page::Customers, "customers", "indirizzo"},
    {Page::Customers, "customers", "cap"},
    {Page::Customers, "customers", "comune"},
    {Page::Customers, "customers", "prov"},
    {Page::Customers, "customers", "tel"},
    {Page::Customers, "customers", "note"},
    {Page::Customers, "customers", "zona"},
    {Page::Statement, "statement", "codice"},
    {Page::Statement, "statement", "descrizione"},
    {Page::WeekList, "week list", "codice"},
    {Page::WeekList, "week list", "descrizione"},
    {Page::MonthList, "month list", "codice"},
    {Page::MonthList, "month list", "descrizione"},
    {Page::DailyList, "daily list", "codice"},
    {Page::DailyList, "daily list", "descrizione"},
};

// Cells whose row total is price times quantity are marked: there a huge amount overflows.
struct NumberField
{
    Page page;
    const char *name;
    const char *column;
    bool multiplied;
};

// Products and customers store a bare number; the other eight cells feed a row total, so
// numberIsStoredOrRefused_data expects a huge value there to be refused.
const NumberField NumberFields[] = {
    {Page::Products, "products", "prezzo", false},
    {Page::Customers, "customers", "costoservizio", false},
    {Page::Statement, "statement", "prezzo", true},
    {Page::Statement, "statement", "quantita", true},
    {Page::WeekList, "week list", "prezzo", true},
    {Page::WeekList, "week list", "quantita", true},
    {Page::MonthList, "month list", "prezzo", true},
    {Page::MonthList, "month list", "quantita", true},
    {Page::DailyList, "daily list", "prezzo", true},
    {Page::DailyList, "daily list", "quantita", true},
};

} // namespace

class TestBadInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textIsStoredByteForByte_data();
    void textIsStoredByteForByte();
    void searchFindsTheTextAsTyped_data();
    void searchFindsTheTextAsTyped();
    void numberIsStoredOrRefused_data();
    void numberIsStoredOrRefused();
    void yearBoxTakesAnyTextAndWritesNothing_data();
    void yearBoxTakesAnyTextAndWritesNothing();

private:
    // Quote, percent, underscore, backslash, ampersand, very long, non-Latin and empty.
    static QList<std::pair<const char *, QString>> strangeTexts();

    // Built anew in init and dropped in cleanup, so every test row starts from an empty database
    // that only its own driver seeds.
    std::unique_ptr<TestDatabase> m_db;
};

void TestBadInput::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    // Hundreds of small databases need no flush to disk after every write.
    QVERIFY(TestDatabase::run({QStringLiteral("PRAGMA synchronous=OFF")}));
}

void TestBadInput::cleanup()
{
    m_db.reset();
}

void TestBadInput::textIsStoredByteForByte_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");

    for (const Field &field : TextFields) {
        for (const auto &[name, text] : strangeTexts()) {
            QTest::addRow("%s %s %s", field.name, field.column, name)
                << field.page << QString::fromLatin1(field.column) << text;
        }
    }
}

void TestBadInput::textIsStoredByteForByte()
{
    QFETCH(Page, page);
    QFETCH(QString, column);
    QFETCH(QString, text);

    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->open());
    driver->enter(column, text);
    // No message may appear for any text, the empty and the 10000-character ones included.
    QCOMPARE(m_db->shown, QStringList());
    const QVariant stored = driver->stored(column);
    // storedValue gives an invalid value only when the query fails or finds no row; checking this
    // keeps a missing row from passing as the empty text, since an invalid value reads as an empty
    // string.
    QVERIFY(stored.isValid());
    // The zone is kept trimmed and in capitals, so that one zone is never listed twice.
    const QString expected =
        column == QLatin1String("zona") ? text.trimmed().toUpper() : text;
    QCOMPARE(stored.toString(), expected);
    // The page is built anew from the database, so this checks the stored value comes back into
    // the widget, not only that the widget kept what was typed.
    QCOMPARE(driver->shownAfterRebuilding(column), expected);
}

void TestBadInput::searchFindsTheTextAsTyped_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("text");

    // CustomerZone is the customers page searched through its zone filter; WeekList searches
    // customers by name, not standing rows.
    const std::pair<Page, const char *> pages[] = {
        {Page::Products, "products"},
        {Page::Customers, "customers"},
        {Page::CustomerZone, "customers zone"},
        {Page::WeekList, "standing orders"},
    };
    for (const auto &[page, pageName] : pages) {
        for (const auto &[name, text] : strangeTexts())
            QTest::addRow("%s %s", pageName, name) << page << text;
    }
}

void TestBadInput::searchFindsTheTextAsTyped()
{
    QFETCH(Page, page);
    QFETCH(QString, text);

    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->open());
    const QString table = driver->searchedTable();
    const QString column = driver->searchedColumn();
    // The edited row takes the text in the searched column, and a second row holding 'Decoy' is
    // added, so a search that ignores its text shows two rows instead of one.
    QVERIFY(appoggioSQLite::execute(QStringLiteral("update %1 set %2=? where id=?").arg(table, column),
                                    {text, driver->rowId()}));
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into %1 (%2) values ('Decoy')").arg(table, column)));
    driver->searchField()->setText(text);
    driver->runSearch();
    QCOMPARE(m_db->shown, QStringList());
    const ListBase *list = driver->searchList();
    // Empty text is expected to list both rows; any other text must leave the decoy out, so
    // exactly one row shows.
    QCOMPARE(list->ListCount(), text.isEmpty() ? 2 : 1);
    // The zone is not a column of the list: the count alone tells the row from the decoy.
    if (page == Page::CustomerZone || text.isEmpty())
        return;
    bool found = false;
    // The text is looked for in every cell, because the column that shows it differs between
    // pages.
    for (int row = 0; row < list->ListCount(); ++row) {
        for (int c = 0; c < list->ColumnCount(); ++c)
            found = found || list->Cell(row, c) == text;
    }
    QVERIFY(found);
}

void TestBadInput::yearBoxTakesAnyTextAndWritesNothing_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("text");

    const std::pair<Page, const char *> pages[] = {
        {Page::Statement, "statement"},
        {Page::MonthList, "month list"},
    };
    // Every one of these texts is typed into the year box of both month pages in turn.
    const char *const years[] = {"abc", "1,2,3", "", "-2024", "99999999999999999999", "1e400",
                                 "nan", "2024x"};
    for (const auto &[page, name] : pages) {
        for (const char *year : years)
            QTest::addRow("%s '%s'", name, year) << page << QString::fromLatin1(year);
    }
}

void TestBadInput::yearBoxTakesAnyTextAndWritesNothing()
{
    QFETCH(Page, page);
    QFETCH(QString, text);

    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->open());
    // The year and total of purchase 10 as seeded; a bad year must leave both unchanged.
    const QVariantList before = {driver->stored(QStringLiteral("anno")),
                                 driver->stored(QStringLiteral("totale"))};
    QComboBox *years = driver->yearBox();
    QVERIFY(years);
    years->setEditText(text);
    // Return is pressed on the box's line edit, as a user confirms a typed year.
    QTest::keyClick(years->lineEdit(), Qt::Key_Return);
    QCOMPARE(m_db->shown, QStringList());
    QCOMPARE(QVariantList({driver->stored(QStringLiteral("anno")),
                           driver->stored(QStringLiteral("totale"))}),
             before);
    QSqlQuery purchases(appoggioSQLite::db());
    QVERIFY(purchases.exec(QStringLiteral("select count(*) from acquisti")) && purchases.next());
    // Still only the one seeded purchase: a bad year must not add a row.
    QCOMPARE(purchases.value(0).toInt(), 1);
}

QList<std::pair<const char *, QString>> TestBadInput::strangeTexts()
{
    // Each first member becomes part of a test row's label; the empty entry is a null QString.
    return {
        {"quote", QStringLiteral("O'Neill \"il forno\"")},
        {"percent", QStringLiteral("50%")},
        {"underscore", QStringLiteral("a_b")},
        {"backslash", QStringLiteral("C:\\pane\\")},
        {"ampersand", QStringLiteral("R&B")},
        {"10000 characters", QString(10000, QLatin1Char('x'))},
        {"non-Latin", QStringLiteral("Хлеб 面包 خبز ψωμί 🍞")},
        {"empty", QString()},
    };
}

void TestBadInput::numberIsStoredOrRefused_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("italian");

    struct Number
    {
        const char *name;
        const char *text;
        bool refused;
        double value;
        bool italian;
    };
    // value is what a number that is not refused must be stored as; italian rows run under the
    // Italian locale, where the expected values read the comma as the decimal sign and the point
    // as grouping, yet still accept "2.5" as 2.5.
    const Number numbers[] = {
        {"letters", "abc", true, 0, false},
        {"list of numbers", "1,2,3", true, 0, false},
        {"empty", "", false, 0, false},
        {"negative", "-2.5", false, -2.5, false},
        {"grouped", "1,234.5", false, 1234.5, false},
        {"huge", "1e308", false, 1e308, false},
        {"overflowing", "1e400", true, 0, false},
        {"nan", "nan", true, 0, false},
        {"inf", "inf", true, 0, false},
        {"Italian list of numbers", "1,2,3", true, 0, true},
        {"Italian decimal comma", "-2,5", false, -2.5, true},
        {"Italian grouped", "1.234,5", false, 1234.5, true},
        {"Italian keypad point", "2.5", false, 2.5, true},
        {"Italian nan", "nan", true, 0, true},
    };
    for (const NumberField &field : NumberFields) {
        for (const Number &n : numbers) {
            // Price times quantity of a huge amount overflows: the row's total cannot be stored.
            const bool refused = n.refused || (field.multiplied && n.value > 1e300);
            QTest::addRow("%s %s %s", field.name, field.column, n.name)
                << field.page << QString::fromLatin1(field.column)
                << QString::fromLatin1(n.text) << refused << n.value << n.italian;
        }
    }
}

void TestBadInput::numberIsStoredOrRefused()
{
    QFETCH(Page, page);
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(double, value);
    QFETCH(bool, italian);

    // Set before the driver builds the page, so the page is built and typed into under this
    // locale; init restores US English for the next row.
    if (italian)
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->open());
    // Kept to prove a refused number leaves the column as it was rather than storing 0.
    const QVariant before = driver->stored(column);
    driver->enter(column, text);
    if (refused) {
        // A refusal shows exactly one message, and that message is not empty.
        QCOMPARE(m_db->shown.size(), 1);
        QVERIFY(!m_db->shown.first().isEmpty());
        QCOMPARE(driver->stored(column), before);
        return;
    }
    QCOMPARE(m_db->shown, QStringList());
    QCOMPARE(driver->stored(column).toDouble(), value);
    const QString table = driver->table();
    // Only purchase and weekday rows carry a total; products and customers skip this check.
    if (table == QLatin1String("acquisti") || table == QLatin1String("giornisettimana")) {
        // The row's total follows what was stored.
        const double total = driver->stored(QStringLiteral("totale")).toDouble();
        // Checked first, so an infinite total fails here with a clear cause instead of possibly
        // equalling an infinite price times quantity.
        QVERIFY(std::isfinite(total));
        QCOMPARE(total, driver->stored(QStringLiteral("prezzo")).toDouble()
                            * driver->stored(QStringLiteral("quantita")).toDouble());
    }
}

// Builds the application object the pages need and runs each slot with all of its data rows.
QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
