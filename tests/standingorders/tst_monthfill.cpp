// Filling a month from the default weeks, and the year the page works in.
#include "standingorders/effectiveyear.h"
#include "standingorders/monthfill.h"

#include <QSqlQuery>
#include <QtTest>

#include "../controls/testdatabase.h"

namespace {

// Purchases as "idcli/yyyy-mm-dd/giorno/mese/anno/codice", in id order.
QStringList purchases(const QString &where = QStringLiteral("1=1"))
{
    // Each row becomes its six columns joined with '/', so a purchase of customer 1 on 2024-02-01
    // with codice P reads "1/2024-02-01/1/2/2024/P", and a null codice leaves the last field
    // empty. The where text is pasted into the statement, so callers pass an SQL condition such as
    // "idcli=2".
    QStringList rows;
    QSqlQuery query(appoggioSQLite::db());
    query.exec(QStringLiteral("select idcli,data,giorno,mese,anno,codice from acquisti where %1 "
                              "order by id").arg(where));
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < 6; ++i)
            fields.append(query.value(i).toString());
        rows.append(fields.join(QLatin1Char('/')));
    }
    return rows;
}

// Counts every row of acquisti, whatever the customer, month or year, so tests can show that a
// fill added nothing.
int purchaseCount()
{
    QSqlQuery query(appoggioSQLite::db());
    query.exec(QStringLiteral("select count(*) from acquisti"));
    query.next();
    return query.value(0).toInt();
}

} // namespace

class TestMonthFill : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fillsEveryDayOfTheRowsWeekday_data();
    void fillsEveryDayOfTheRowsWeekday();
    void copiesTheStandingRow();
    void emptyStandingFieldsBecomeZeroAndEmptyText();
    void rowsOfOneDayFollowTheDefaultWeeksOrder();
    void customerWithAPurchaseInTheMonthIsSkipped();
    void purchaseInAnotherYearDoesNotSkip();
    void secondFillAddsNothing();
    void secondFillWithAnEmptyYearBoxAddsNothing();
    void customerWithoutDefaultWeekIsTriedAgain();
    void noCustomersFillsNothing();
    void failureMidwayLeavesNoRow();
    void hasPurchaseInMonthAnswersForThatMonthOnly();

    void effectiveYearReadsTheYearText_data();
    void effectiveYearReadsTheYearText();

private:
    std::unique_ptr<TestDatabase> m_db;
};

// Each test gets a new TestDatabase holding customers 1 and 2; the exact purchase counts below
// count on acquisti starting empty.
void TestMonthFill::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    QVERIFY(TestDatabase::run({
        "insert into clienti (id, nome) values (1, 'Rossi')",
        "insert into clienti (id, nome) values (2, 'Bianchi')",
    }));
}

void TestMonthFill::cleanup()
{
    m_db.reset();
}

void TestMonthFill::fillsEveryDayOfTheRowsWeekday_data()
{
    QTest::addColumn<int>("weekday");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QList<int>>("days");

    // giornosett counts from 1 for Sunday to 7 for Saturday, as these rows show; 2024 is a leap
    // year, so February 29 is a fifth Thursday that 2023 lacks.
    QTest::newRow("February 2024, five Thursdays") << 5 << 2 << 2024 << QList<int>{1, 8, 15, 22, 29};
    QTest::newRow("February 2023, four Thursdays") << 5 << 2 << 2023 << QList<int>{2, 9, 16, 23};
    QTest::newRow("February 2023 Tuesdays") << 3 << 2 << 2023 << QList<int>{7, 14, 21, 28};
    QTest::newRow("March 2024 Sundays to the 31st") << 1 << 3 << 2024 << QList<int>{3, 10, 17, 24, 31};
    QTest::newRow("December 2024 Saturdays") << 7 << 12 << 2024 << QList<int>{7, 14, 21, 28};
    QTest::newRow("April 2024 Mondays") << 2 << 4 << 2024 << QList<int>{1, 8, 15, 22, 29};
}

void TestMonthFill::fillsEveryDayOfTheRowsWeekday()
{
    QFETCH(int, weekday);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QList<int>, days);
    QVERIFY(appoggioSQLite::execute(
        "insert into giornisettimana (idcliente, idprodotto, giornosett, codice) values (1, 7, ?, 'P')",
        {weekday}));

    const MonthFill::Result result = MonthFill::fillMonth(month, year);
    QVERIFY2(result.ok, qPrintable(result.errorText));
    QCOMPARE(result.rowsInserted, days.size());

    QStringList expected;
    // Built through QDate so the ISO date agrees with the day, month and year fields, and in day
    // order, since purchases() returns rows by id.
    for (const int day : days) {
        expected.append(QStringLiteral("1/%1/%2/%3/%4/P")
                            .arg(QDate(year, month, day).toString(Qt::ISODate))
                            .arg(day)
                            .arg(month)
                            .arg(year));
    }
    QCOMPARE(purchases(), expected);
}

void TestMonthFill::copiesTheStandingRow()
{
    // The stored total 9.99 differs from 1.25 × 3, so the check below tells whether the fill
    // copies it or works it out.
    QVERIFY(TestDatabase::run({
        "insert into giornisettimana (idcliente, idprodotto, giornosett, codice, descrizione, "
        "prezzo, quantita, totale) values (2, 9, 2, 'PAN', 'Pane casereccio', 1.25, 3, 9.99)",
    }));
    QVERIFY(MonthFill::fillMonth(1, 2024).ok);

    QSqlQuery query(appoggioSQLite::db());
    QVERIFY(query.exec("select idcli, idprodotto, codice, descrizione, prezzo, quantita, totale, "
                       "consegnato, pagato, typeof(idprodotto), typeof(prezzo) from acquisti"));
    int rows = 0;
    while (query.next()) {
        ++rows;
        QCOMPARE(query.value(0).toInt(), 2);
        QCOMPARE(query.value(1).toInt(), 9);
        QCOMPARE(query.value(2).toString(), QStringLiteral("PAN"));
        QCOMPARE(query.value(3).toString(), QStringLiteral("Pane casereccio"));
        QCOMPARE(query.value(4).toDouble(), 1.25);
        QCOMPARE(query.value(5).toDouble(), 3.0);
        // The total is price times quantity, whatever the standing row holds.
        QCOMPARE(query.value(6).toDouble(), 3.75);
        QVERIFY(query.value(7).isNull());
        QVERIFY(query.value(8).isNull());
        // typeof gives SQLite's storage class: idprodotto must be stored as an integer and prezzo
        // as a real, not as text.
        QCOMPARE(query.value(9).toString(), QStringLiteral("integer"));
        QCOMPARE(query.value(10).toString(), QStringLiteral("real"));
    }
    // giornosett 2 is Monday.
    QCOMPARE(rows, 5); // the Mondays of January 2024
}

void TestMonthFill::emptyStandingFieldsBecomeZeroAndEmptyText()
{
    // A row just added with "+" and never completed.
    QVERIFY(TestDatabase::run({
        "insert into giornisettimana (id, idcliente, giornosett, descrizione) values (1, 1, 4, 'New row')",
    }));
    // giornosett 4 is Wednesday; only the first purchase of May 2024 is checked.
    QVERIFY(MonthFill::fillMonth(5, 2024).ok);

    QSqlQuery query(appoggioSQLite::db());
    QVERIFY(query.exec("select idprodotto, codice, descrizione, prezzo, quantita, totale from acquisti"));
    QVERIFY(query.next());
    // The null idprodotto becomes the integer 0, and the null codice becomes empty text rather
    // than null; prezzo and totale are likewise written as values, not nulls.
    QCOMPARE(query.value(0), QVariant(0));
    QCOMPARE(query.value(1).toString(), QString(""));
    QVERIFY(!query.value(1).isNull());
    QCOMPARE(query.value(2).toString(), QStringLiteral("New row"));
    QCOMPARE(query.value(3).toDouble(), 0.0);
    QVERIFY(!query.value(3).isNull());
    QVERIFY(!query.value(5).isNull());
}

void TestMonthFill::rowsOfOneDayFollowTheDefaultWeeksOrder()
{
    // Two rows with the same weekday and product give two purchases on each such day.
    QVERIFY(TestDatabase::run({
        "insert into giornisettimana (id, idcliente, idprodotto, giornosett, codice) values (5, 1, 3, 6, 'B')",
        "insert into giornisettimana (id, idcliente, idprodotto, giornosett, codice) values (8, 1, 3, 6, 'B')",
        "insert into giornisettimana (id, idcliente, idprodotto, giornosett, codice) values (2, 1, 4, 6, 'A')",
    }));
    // The row with id 2 must come before those with ids 5 and 8 on each day, although it was
    // inserted after them, and the two identical rows are not merged into one.
    QVERIFY(MonthFill::fillMonth(11, 2024).ok);
    // Fridays of November 2024: 1, 8, 15, 22, 29.
    QCOMPARE(purchases("giorno=1"),
             QStringList({"1/2024-11-01/1/11/2024/A", "1/2024-11-01/1/11/2024/B",
                          "1/2024-11-01/1/11/2024/B"}));
    // Three standing rows times five Fridays.
    QCOMPARE(purchaseCount(), 15);
}

void TestMonthFill::customerWithAPurchaseInTheMonthIsSkipped()
{
    QVERIFY(TestDatabase::run({
        "insert into giornisettimana (idcliente, giornosett, codice) values (1, 2, 'X')",
        "insert into giornisettimana (idcliente, giornosett, codice) values (2, 2, 'Y')",
        // One hand-made row of customer 2 on one day of the month.
        "insert into acquisti (idcli, data, giorno, mese, anno, descrizione) "
        "values (2, '2024-01-20', 20, 1, 2024, 'New row')",
    }));
    // One row of customer 2 in January 2024, with no codice or product, is enough to skip them, so
    // only customer 1's five Mondays are written.
    const MonthFill::Result result = MonthFill::fillMonth(1, 2024);
    QVERIFY(result.ok);
    QCOMPARE(result.rowsInserted, 5);
    QCOMPARE(purchases("idcli=2").size(), 1);
    QCOMPARE(purchases("idcli=1").size(), 5);
}

void TestMonthFill::purchaseInAnotherYearDoesNotSkip()
{
    QVERIFY(TestDatabase::run({
        "insert into giornisettimana (idcliente, giornosett, codice) values (1, 2, 'X')",
        "insert into acquisti (idcli, data, giorno, mese, anno) values (1, '2023-01-09', 9, 1, 2023)",
        "insert into acquisti (idcli, data, giorno, mese, anno) values (1, '2024-02-05', 5, 2, 2024)",
    }));
    // A customer is skipped only for a purchase with both the same mese and the same anno; January
    // 2023 and February 2024 match just one of them.
    QVERIFY(MonthFill::fillMonth(1, 2024).ok);
    QCOMPARE(purchases("idcli=1 and mese=1 and anno=2024").size(), 5);
}

void TestMonthFill::secondFillAddsNothing()
{
    QVERIFY(TestDatabase::run({
        "insert into giornisettimana (idcliente, giornosett, codice) values (1, 2, 'X')",
        "insert into giornisettimana (idcliente, giornosett, codice) values (2, 5, 'Y')",
    }));
    // Customer 1 gets the four Mondays of February 2024 (5, 12, 19, 26), customer 2 the five
    // Thursdays (1 to 29).
    QVERIFY(MonthFill::fillMonth(2, 2024).ok);
    const int afterFirst = purchaseCount();
    QCOMPARE(afterFirst, 4 + 5);
    // After the first fill both customers hold purchases in the month, so this fill skips them
    // both.
    const MonthFill::Result second = MonthFill::fillMonth(2, 2024);
    QVERIFY(second.ok);
    QCOMPARE(second.rowsInserted, 0);
    QCOMPARE(purchaseCount(), afterFirst);
}

void TestMonthFill::secondFillWithAnEmptyYearBoxAddsNothing()
{
    QVERIFY(TestDatabase::run({"insert into giornisettimana (idcliente, giornosett) values (1, 3)"}));
    // Both fills read the year from an empty text with 0 shown; the last check holds only if both
    // calls give the same year.
    const int year = effectiveYear(QString(), 0);
    QVERIFY(MonthFill::fillMonth(6, year).ok);
    // Any June has at least four Tuesdays (giornosett 3), whatever year was given.
    QVERIFY(purchaseCount() >= 4);
    const int afterFirst = purchaseCount();
    QVERIFY(MonthFill::fillMonth(6, effectiveYear(QString(), 0)).ok);
    QCOMPARE(purchaseCount(), afterFirst);
    QCOMPARE(purchases(QStringLiteral("anno<>%1").arg(year)), QStringList());
}

void TestMonthFill::customerWithoutDefaultWeekIsTriedAgain()
{
    QVERIFY(MonthFill::fillMonth(3, 2024).ok);
    QCOMPARE(purchaseCount(), 0);
    QVERIFY(TestDatabase::run({"insert into giornisettimana (idcliente, giornosett) values (2, 1)"}));
    // The empty first fill left no mark on customer 2, so March 2024's five Sundays (3, 10, 17,
    // 24, 31) are written now.
    QVERIFY(MonthFill::fillMonth(3, 2024).ok);
    QCOMPARE(purchaseCount(), 5);
}

void TestMonthFill::noCustomersFillsNothing()
{
    // The fill goes by clienti: with no customers the standing row gives nothing, and the fill
    // still reports success.
    QVERIFY(TestDatabase::run({
        "insert into giornisettimana (idcliente, giornosett) values (1, 2)",
        "delete from clienti",
    }));
    const MonthFill::Result result = MonthFill::fillMonth(1, 2024);
    QVERIFY(result.ok);
    QCOMPARE(result.rowsInserted, 0);
    QCOMPARE(purchaseCount(), 0);
}

void TestMonthFill::failureMidwayLeavesNoRow()
{
    QVERIFY(TestDatabase::run({
        "insert into giornisettimana (idcliente, giornosett) values (1, 2)",
        "insert into giornisettimana (idcliente, giornosett) values (2, 2)",
        "insert into acquisti (idcli, data, giorno, mese, anno) values (1, '2023-01-09', 9, 1, 2023)",
        // The second customer's third row cannot be written.
        "create trigger refuse before insert on acquisti when new.idcli = 2 and new.giorno = 15 "
        "begin select raise(abort, 'disk says no'); end",
    }));
    // The trigger's message comes back as errorText, rowsInserted is 0 and none of customer 1's
    // five Mondays remain: the fill is undone as a whole, leaving only the 2023 row, which did not
    // count as a January 2024 purchase.
    const MonthFill::Result result = MonthFill::fillMonth(1, 2024);
    QVERIFY(!result.ok);
    QCOMPARE(result.errorText, QStringLiteral("disk says no"));
    QCOMPARE(result.rowsInserted, 0);
    QCOMPARE(purchases(), QStringList({"1/2023-01-09/9/1/2023/"}));

    // The connection is usable afterwards and no transaction was left open.
    QVERIFY(TestDatabase::run({"drop trigger refuse"}));
    QVERIFY(MonthFill::fillMonth(1, 2024).ok);
    QCOMPARE(purchaseCount(), 1 + 10);
}

void TestMonthFill::hasPurchaseInMonthAnswersForThatMonthOnly()
{
    QVERIFY(TestDatabase::run({
        "insert into acquisti (idcli, data, giorno, mese, anno) values (1, '2024-02-05', 5, 2, 2024)",
    }));
    // true only when customer, mese and anno all match; another month, year or customer gives
    // false.
    QCOMPARE(MonthFill::hasPurchaseInMonth(1, 2, 2024), std::optional<bool>(true));
    QCOMPARE(MonthFill::hasPurchaseInMonth(1, 3, 2024), std::optional<bool>(false));
    QCOMPARE(MonthFill::hasPurchaseInMonth(1, 2, 2023), std::optional<bool>(false));
    QCOMPARE(MonthFill::hasPurchaseInMonth(2, 2, 2024), std::optional<bool>(false));
}

void TestMonthFill::effectiveYearReadsTheYearText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    const int today = 2031;
    // A text that names no year keeps the year shown, never today's nor 0.
    const int shown = 2019;

    // Empty or blank text gives today's year; otherwise the leading number counts, read up to the
    // first character that isn't a digit, and it must lie from 1900 to 9999 or the shown year
    // stays; so "2022.7" gives 2022 while "202" and "10000" give 2019.
    QTest::newRow("a year") << "2024" << 2024;
    QTest::newRow("empty box") << "" << today;
    QTest::newRow("blank box") << "  " << today;
    QTest::newRow("no number") << "abc" << shown;
    QTest::newRow("leading number") << "2024abc" << 2024;
    QTest::newRow("with a quote") << "2024'" << 2024;
    QTest::newRow("only a quote") << "' or 1=1 --" << shown;
    QTest::newRow("leading space") << " 2023" << 2023;
    QTest::newRow("fraction dropped") << "2022.7" << 2022;
    QTest::newRow("zero") << "0" << shown;
    QTest::newRow("half typed") << "202" << shown;
    QTest::newRow("below 1900") << "1899" << shown;
    QTest::newRow("1900") << "1900" << 1900;
    QTest::newRow("9999") << "9999" << 9999;
    QTest::newRow("five digits") << "10000" << shown;
    QTest::newRow("negative") << "-2024" << shown;
    QTest::newRow("huge") << "99999999999999999999" << shown;
}

void TestMonthFill::effectiveYearReadsTheYearText()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    // effectiveYear takes the text, the year shown and today's date, here in 2031.
    QCOMPARE(effectiveYear(text, 2019, QDate(2031, 5, 6)), expected);
}

QTEST_GUILESS_MAIN(TestMonthFill)
#include "tst_monthfill.moc"
