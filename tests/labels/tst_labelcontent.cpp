// What a label says: the shortening of a product line, the product lines of the two rules,
// and the customer read and day read against a real database.
#include <QtTest>

#include "../controls/testdatabase.h"
#include "labelday.h"
#include "labels/labelcontent.h"

namespace {

// Changing this date also breaks dayReadFormatsAmountsAndNullAsZero, whose insert writes day 5,
// month 3 and year 2024 as literals rather than taking them from kDay.
const QDate kDay(2024, 3, 5);

// The customer's lines of kDay as printed where nothing limits their width.
QStringList dayLineTexts(const QString &customerId)
{
    QStringList texts;
    const auto lines = Labels::readDayLines(customerId, kDay);
    // A failed read gives a one-entry list that no expected list holds. So a failure can never
    // pass for a day without rows, whose expected list is empty.
    if (!lines)
        return {QStringLiteral("not read")};
    for (const Labels::ProductLine &line : *lines)
        texts.append(line.text());
    return texts;
}

} // namespace

// Each test runs on a fresh TestDatabase made in init and dropped in cleanup, so rows and dropped
// tables never carry over between tests. m_db->shown lists the messages the fixture recorded as
// shown; tests expect it empty unless a query fails.
class TestLabelContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void troncaRigaPerStampa_data();
    void troncaRigaPerStampa();
    void listRowLineKeepsTheCellsAsShown();
    void longCodeAndDescriptionAreCutButPriceAndQuantityNot();

    void customerNameAndTwoLineAddress();
    void provinceInBracketsOnlyWhereItHoldsText_data();
    void provinceInBracketsOnlyWhereItHoldsText();
    void emptyPostcodeTownAndProvinceLeaveTheirBlankOnly();
    void missingCustomerGivesNothingAndNoMessage();
    void failedCustomerQueryShowsTheDatabaseText();
    void customerIdThatIsNoNumberFindsNobody();

    void dayReadTakesEveryRowOfTheDayInEntryOrder();
    void dayReadFormatsAmountsAndNullAsZero_data();
    void dayReadFormatsAmountsAndNullAsZero();
    void dayReadOfADayWithoutRowsIsEmpty();
    void failedDayQueryShowsTheDatabaseText();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void TestLabelContent::initTestCase()
{
    // The amounts expected below, such as "1,234.50", assume English grouping and decimal point.
    // This holds for every test because it is set once here.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestLabelContent::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    // A fixture needs no flush to disk after every row.
    QVERIFY(TestDatabase::run({QStringLiteral("PRAGMA synchronous=OFF")}));
}

void TestLabelContent::cleanup()
{
    m_db.reset();
}

void TestLabelContent::troncaRigaPerStampa_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // 35 characters is the longest text kept whole. One more cuts it to 32 characters followed by
    // "...", which is again 35.
    const QString a35(35, QLatin1Char('a'));
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("35 unchanged") << a35 << a35;
    QTest::newRow("36 cut to 32 and dots") << a35 + QLatin1Char('b')
                                           << QString(32, QLatin1Char('a')) + QLatin1String("...");
    // Accented letters count as one character each, composed or not.
    const QString composed = QString(35, QChar(0x00E8));
    QTest::newRow("35 accented unchanged") << composed << composed;
    QString decomposed;
    for (int i = 0; i < 35; ++i)
        decomposed += QLatin1Char('e') + QChar(0x0300);
    QTest::newRow("35 decomposed unchanged") << decomposed << decomposed;
    // Each decomposed letter is two QChars, an e and a combining grave accent. Appending x makes
    // 36 letters, so the cut keeps 32 letters, which are 64 QChars.
    QTest::newRow("36 decomposed: 32 whole letters kept")
        << decomposed + QLatin1Char('x') << decomposed.left(64) + QLatin1String("...");
    // A character beyond the basic plane is never split.
    const QString bread = QString::fromUtf8("\xF0\x9F\x8D\x9E");
    // Each character is two UTF-16 units, so 36 of them are 72 QChars. The expected text keeps 32
    // characters and none of them halved, so the limit counts characters, not units.
    QTest::newRow("36 wide characters") << bread.repeated(36) << bread.repeated(32) + QLatin1String("...");
}

void TestLabelContent::troncaRigaPerStampa()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Labels::TroncaRigaPerStampa(text), expected);
}

void TestLabelContent::listRowLineKeepsTheCellsAsShown()
{
    const Labels::ListRow row{QStringLiteral("1"), QStringLiteral("P1"), QStringLiteral("Pane"),
                              QStringLiteral("1.5 euro"), QStringLiteral("2")};
    // The cells go in unchanged, even "1.5 euro". The line is code and description, then " - ",
    // the price, " x ", the quantity and "No.".
    QCOMPARE(Labels::productLine(row).text(), QStringLiteral("P1 Pane - 1.5 euro x 2No."));
}

void TestLabelContent::longCodeAndDescriptionAreCutButPriceAndQuantityNot()
{
    const QString description(37, QLatin1Char('d')); // "CODE " + 37 = 42 characters
    // The code and description part counts 42 characters, above 35. It is cut to "CODE " plus 27
    // letters, 32 in all, then "...". The price and quantity follow whole.
    QCOMPARE(Labels::productLine(QStringLiteral("CODE"), description, QStringLiteral("1,234.50"),
                                 QStringLiteral("10.00"))
                 .text(),
             QStringLiteral("CODE ") + QString(27, QLatin1Char('d'))
                 + QStringLiteral("... - 1,234.50 x 10.00No."));
}

void TestLabelContent::customerNameAndTwoLineAddress()
{
    QVERIFY(LabelDay::addCustomer(7, QStringLiteral("Anna Rossi"), QStringLiteral("Via Roma 1"),
                                  QStringLiteral("00100"), QStringLiteral("Roma"),
                                  QStringLiteral("RM")));
    const auto customer = Labels::readCustomer(QStringLiteral("7"));
    QVERIFY(customer);
    QCOMPARE(customer->name, QStringLiteral("Anna Rossi"));
    // The second line is postcode and town, then the province in brackets.
    QCOMPARE(customer->address, QStringLiteral("Via Roma 1\n00100 Roma (RM)"));
    // A successful read shows no message.
    QVERIFY(m_db->shown.isEmpty());
}

void TestLabelContent::provinceInBracketsOnlyWhereItHoldsText_data()
{
    QTest::addColumn<QVariant>("prov");
    QTest::addColumn<QString>("secondLine");
    // A NULL, an empty province and a province of only blanks or a tab all leave out the brackets.
    // Only "BY" gets them.
    QTest::newRow("none stored") << QVariant() << QStringLiteral("80331 M\u00fcnchen");
    QTest::newRow("empty") << QVariant(QString()) << QStringLiteral("80331 M\u00fcnchen");
    QTest::newRow("the form's one blank") << QVariant(QStringLiteral(" ")) << QStringLiteral("80331 M\u00fcnchen");
    QTest::newRow("blanks and a tab") << QVariant(QStringLiteral("  \t")) << QStringLiteral("80331 M\u00fcnchen");
    QTest::newRow("a province") << QVariant(QStringLiteral("BY")) << QStringLiteral("80331 M\u00fcnchen (BY)");
}

void TestLabelContent::provinceInBracketsOnlyWhereItHoldsText()
{
    QFETCH(QVariant, prov);
    QFETCH(QString, secondLine);
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into clienti (id,nome,indirizzo,cap,comune,prov) values (3,'Bruno','Marienplatz 8','80331',?,?)"),
        {QStringLiteral("M\u00fcnchen"), prov}));
    QCOMPARE(Labels::readCustomer(QStringLiteral("3")).value_or(Labels::Customer()).address,
             QStringLiteral("Marienplatz 8\n") + secondLine);
}

void TestLabelContent::emptyPostcodeTownAndProvinceLeaveTheirBlankOnly()
{
    QVERIFY(TestDatabase::run({QStringLiteral(
        "insert into clienti (id,nome,indirizzo) values (3,'Bruno','Piazza 2')")}));
    // postcode, town and province are NULL here. Only the blank that separates postcode and town
    // remains on the second line.
    QCOMPARE(Labels::readCustomer(QStringLiteral("3")).value_or(Labels::Customer()).address,
             QStringLiteral("Piazza 2\n "));
}

void TestLabelContent::missingCustomerGivesNothingAndNoMessage()
{
    const auto customer = Labels::readCustomer(QStringLiteral("99"));
    // A customer that is not found still gives a value, a Customer with empty name and address. An
    // empty optional is kept for a failed query (see the next test).
    QVERIFY(customer);
    QVERIFY(customer->name.isEmpty());
    QVERIFY(customer->address.isEmpty());
    QVERIFY(m_db->shown.isEmpty());
}

void TestLabelContent::failedCustomerQueryShowsTheDatabaseText()
{
    // Dropping the table makes the query fail. The test expects no value and exactly one shown
    // message carrying SQLite's error text.
    QVERIFY(TestDatabase::run({QStringLiteral("drop table clienti")}));
    QVERIFY(!Labels::readCustomer(QStringLiteral("1")));
    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY2(m_db->shown.first().contains(QLatin1String("no such table")),
             qPrintable(m_db->shown.first()));
}

void TestLabelContent::customerIdThatIsNoNumberFindsNobody()
{
    QVERIFY(LabelDay::addCustomer(1, QStringLiteral("Anna")));
    // Read as SQL, this id would match Anna. The test requires an empty customer and no message
    // instead.
    const auto customer = Labels::readCustomer(QStringLiteral("1' or '1'='1"));
    QVERIFY(customer);
    QVERIFY(customer->name.isEmpty());
    QVERIFY(m_db->shown.isEmpty());
}

void TestLabelContent::dayReadTakesEveryRowOfTheDayInEntryOrder()
{
    QVERIFY(LabelDay::addCustomer(1, QStringLiteral("Anna")));
    QVERIFY(LabelDay::addCustomer(2, QStringLiteral("Bruno")));
    // The delivered and paid flags of Z9 do not hide it. The purchases of the next day, of the
    // next month and of Bruno must be left out. Z9 comes before A1 because it was entered first,
    // not by code. Prices and quantities read 1 as "1.00".
    QVERIFY(LabelDay::addPurchase(1, kDay, QStringLiteral("Z9"), QStringLiteral("Zeta"), 1, 1, true, true));
    QVERIFY(LabelDay::addPurchase(1, kDay.addDays(1), QStringLiteral("X"), QStringLiteral("Next day")));
    QVERIFY(LabelDay::addPurchase(2, kDay, QStringLiteral("B"), QStringLiteral("Other customer")));
    QVERIFY(LabelDay::addPurchase(1, kDay.addMonths(1), QStringLiteral("X"), QStringLiteral("Next month")));
    QVERIFY(LabelDay::addPurchase(1, kDay, QStringLiteral("A1"), QStringLiteral("Alfa"), 2, 3));
    QCOMPARE(dayLineTexts(QStringLiteral("1")),
             QStringList({QStringLiteral("Z9 Zeta - 1.00 x 1.00No."),
                          QStringLiteral("A1 Alfa - 2.00 x 3.00No.")}));
}

void TestLabelContent::dayReadFormatsAmountsAndNullAsZero_data()
{
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<QVariant>("quantity");
    QTest::addColumn<QString>("line");
    // A NULL quantity reads as 0.00. Under the English locale, 1234.5 shows as "1,234.50".
    QTest::newRow("number and null")
        << QVariant(1234.5) << QVariant() << "P1 Pane - 1,234.50 x 0.00No.";
    // An older form stored them as typed on an Italian desktop.
    QTest::newRow("texts") << QVariant("12,50") << QVariant(" 0,5 ")
                           << "P1 Pane - 12.50 x 0.50No.";
}

void TestLabelContent::dayReadFormatsAmountsAndNullAsZero()
{
    QFETCH(QVariant, price);
    QFETCH(QVariant, quantity);
    QFETCH(QString, line);
    QVERIFY(LabelDay::addCustomer(1, QStringLiteral("Anna")));
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into acquisti (idcli,giorno,mese,anno,codice,descrizione,prezzo,"
                       "quantita) values (1,5,3,2024,'P1','Pane',?,?)"),
        {price, quantity}));
    QCOMPARE(dayLineTexts(QStringLiteral("1")), QStringList({line}));
}

void TestLabelContent::dayReadOfADayWithoutRowsIsEmpty()
{
    // An empty database yields an empty list, not "not read", and shows no message.
    QCOMPARE(dayLineTexts(QStringLiteral("1")), QStringList());
    QVERIFY(m_db->shown.isEmpty());
}

void TestLabelContent::failedDayQueryShowsTheDatabaseText()
{
    QVERIFY(TestDatabase::run({QStringLiteral("drop table acquisti")}));
    QVERIFY(!Labels::readDayLines(QStringLiteral("1"), kDay));
    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY(m_db->shown.first().contains(QLatin1String("no such table")));
}

QTEST_GUILESS_MAIN(TestLabelContent)
#include "tst_labelcontent.moc"
