// The day picker: the days it offers and the purchase its Ok adds.
#include "standingorders/finestraselezionagiorno.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include "../controls/testdatabase.h"

namespace {

// Collects every item text of the menu in index order, so a test compares the whole list and its
// order in one step; an empty menu gives an empty list.
QStringList items(const QComboBox *menu)
{
    QStringList texts;
    for (int i = 0; i < menu->count(); ++i)
        texts.append(menu->itemText(i));
    return texts;
}

// Builds the texts a composed menu is expected to hold, "1" up to count; for 29 that is "1" to
// "29", and a count of zero or less gives an empty list.
QStringList dayTexts(int count)
{
    QStringList texts;
    for (int day = 1; day <= count; ++day)
        texts.append(QString::number(day));
    return texts;
}

// Purchases as "idcli|data|giorno|mese|anno|descrizione|nulls", nulls counting the empty
// product, code, price, quantity, total and marks.
QStringList purchases()
{
    QStringList rows;
    QSqlQuery query(appoggioSQLite::db());
    // Each "is null" test counts as 0 or 1, so a row with all seven fields empty ends in 7;
    // ordering by id keeps rows in insertion order, so two identical rows still compare position
    // by position.
    query.exec(QStringLiteral(
        "select idcli,data,giorno,mese,anno,descrizione,"
        "(idprodotto is null)+(codice is null)+(prezzo is null)+(quantita is null)"
        "+(totale is null)+(consegnato is null)+(pagato is null) from acquisti order by id"));
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < 7; ++i)
            fields.append(query.value(i).toString());
        rows.append(fields.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace

// Qt Test runs each private slot as a test and calls init before and cleanup after every one, so
// each test starts from a fresh database holding only customers 2, 3, 5 and 7.
class TestFinestraSelezionaGIorno : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hasItsNamedControls();
    void offersTheDaysOfTheMonth_data();
    void offersTheDaysOfTheMonth();
    void composingAgainReplacesTheDays();
    void okAddsANewRowOnTheChosenDay_data();
    void okAddsANewRowOnTheChosenDay();
    void okTwiceOnTheSameDayGivesTwoRows();
    void escapeInsertsNothing();
    void closingTheWindowInsertsNothing();
    void okThroughTheRealDialogInserts();
    void failedInsertIsShownAndTheSheetStaysOpen();
    void execGoesThroughTheSeam();
    void customerGoneInsertsNothingAndTheSheetCloses();

private:
    // Owns the database for one test; its shown list gathers the messages the sheet displays,
    // which the tests compare.
    std::unique_ptr<TestDatabase> m_db;
};

void TestFinestraSelezionaGIorno::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    // The customers the sheets add rows for.
    QVERIFY(TestDatabase::run({"insert into clienti (id,nome) values (2,'B'),(3,'C'),(5,'E'),"
                               "(7,'G')"}));
}

void TestFinestraSelezionaGIorno::cleanup()
{
    // The exec handler is static, so clearing it here keeps the replacement set in
    // execGoesThroughTheSeam from reaching later tests; it is cleared before the database is
    // dropped.
    FinestraSelezionaGIorno::setExecHandler({});
    m_db.reset();
}

void TestFinestraSelezionaGIorno::hasItsNamedControls()
{
    FinestraSelezionaGIorno sheet;
    QCOMPARE(sheet.objectName(), QStringLiteral("FinestraSelezionaGIorno"));
    QCOMPARE(sheet.findChild<QLabel *>("StaticText1")->text(), QStringLiteral("Select a day"));
    // The menu stays empty until ComposizioneMenuGIorno fills it.
    QCOMPARE(sheet.findChild<QComboBox *>("MenuGiorno")->count(), 0);
    QCOMPARE(sheet.findChild<QPushButton *>("BevelButton1")->text(), QStringLiteral("Ok"));
    QCOMPARE(sheet.size(), QSize(150, 100));
}

void TestFinestraSelezionaGIorno::offersTheDaysOfTheMonth_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("days");

    // The rows cover the century rule: 1900 is divisible by 100 but not by 400, so February has 28
    // days, while 2000 is divisible by 400 and gets 29.
    QTest::newRow("February of a leap year") << 2 << 2024 << 29;
    QTest::newRow("February 2023") << 2 << 2023 << 28;
    QTest::newRow("February 1900, no leap year") << 2 << 1900 << 28;
    QTest::newRow("February 2000, leap year") << 2 << 2000 << 29;
    QTest::newRow("April") << 4 << 2024 << 30;
    QTest::newRow("December") << 12 << 2024 << 31;
    QTest::newRow("January") << 1 << 2025 << 31;
}

void TestFinestraSelezionaGIorno::offersTheDaysOfTheMonth()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, days);
    FinestraSelezionaGIorno sheet;
    // Customer 4 is never inserted, so composing the menu only records the id and needs no row for
    // it.
    sheet.ComposizioneMenuGIorno(month, year, QStringLiteral("4"));
    QCOMPARE(items(sheet.MenuGiorno()), dayTexts(days));
    QCOMPARE(sheet.MenuGiorno()->currentText(), QStringLiteral("1"));
    QCOMPARE(sheet.MeseSelezionato, month);
    QCOMPARE(sheet.AnnoSelezionato, year);
    QCOMPARE(sheet.IdClienteSelezionato, QStringLiteral("4"));
}

void TestFinestraSelezionaGIorno::composingAgainReplacesTheDays()
{
    FinestraSelezionaGIorno sheet;
    sheet.ComposizioneMenuGIorno(1, 2024, QStringLiteral("1"));
    // The second call must clear the first list; otherwise January's 31 days would remain ahead of
    // February's 28.
    sheet.ComposizioneMenuGIorno(2, 2023, QStringLiteral("1"));
    QCOMPARE(items(sheet.MenuGiorno()), dayTexts(28));
}

void TestFinestraSelezionaGIorno::okAddsANewRowOnTheChosenDay_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("dayIndex");
    QTest::addColumn<QString>("expected");

    // dayIndex is zero-based, so index 28 picks day 29 and index 30 picks day 31; each expected
    // row is customer, ISO date, day, month, year, "New row" and 7 null fields.
    QTest::newRow("first day") << 3 << 2024 << 0 << "7|2024-03-01|1|3|2024|New row|7";
    QTest::newRow("29 February") << 2 << 2024 << 28 << "7|2024-02-29|29|2|2024|New row|7";
    QTest::newRow("31 December") << 12 << 2023 << 30 << "7|2023-12-31|31|12|2023|New row|7";
}

void TestFinestraSelezionaGIorno::okAddsANewRowOnTheChosenDay()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, dayIndex);
    QFETCH(QString, expected);
    FinestraSelezionaGIorno sheet;
    sheet.ComposizioneMenuGIorno(month, year, QStringLiteral("7"));
    sheet.MenuGiorno()->setCurrentIndex(dayIndex);
    // The click runs the Ok action without any modal loop, so the result checked next is set by
    // the action itself, and an empty shown list means no message appeared.
    sheet.BevelButton1()->click();
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QCOMPARE(purchases(), QStringList({expected}));
    QVERIFY(m_db->shown.isEmpty());
}

void TestFinestraSelezionaGIorno::okTwiceOnTheSameDayGivesTwoRows()
{
    // A new sheet each time shows that nothing stops a second purchase on the same day; index 9 is
    // day 10.
    for (int i = 0; i < 2; ++i) {
        FinestraSelezionaGIorno sheet;
        sheet.ComposizioneMenuGIorno(5, 2024, QStringLiteral("3"));
        sheet.MenuGiorno()->setCurrentIndex(9);
        sheet.BevelButton1_Action();
    }
    QCOMPARE(purchases(), QStringList({"3|2024-05-10|10|5|2024|New row|7",
                                       "3|2024-05-10|10|5|2024|New row|7"}));
}

void TestFinestraSelezionaGIorno::escapeInsertsNothing()
{
    QWidget window;
    window.show();
    // The single shot fires only once execSheet is running its event loop, so the Escape key
    // reaches the open sheet.
    FinestraSelezionaGIorno sheet(&window);
    sheet.ComposizioneMenuGIorno(5, 2024, QStringLiteral("3"));
    QTimer::singleShot(0, &sheet, [&sheet] {
        QTest::keyClick(&sheet, Qt::Key_Escape);
        // A dialog that did not close would leave the test waiting.
        if (sheet.isVisible())
            sheet.done(99);
    });
    QCOMPARE(sheet.execSheet(), int(QDialog::Rejected));
    QCOMPARE(purchases(), QStringList());
}

void TestFinestraSelezionaGIorno::closingTheWindowInsertsNothing()
{
    FinestraSelezionaGIorno sheet;
    sheet.ComposizioneMenuGIorno(5, 2024, QStringLiteral("3"));
    // Closing the window counts as a rejection, just as Escape does.
    QTimer::singleShot(0, &sheet, [&sheet] { sheet.close(); });
    QCOMPARE(sheet.execSheet(), int(QDialog::Rejected));
    QCOMPARE(purchases(), QStringList());
}

void TestFinestraSelezionaGIorno::okThroughTheRealDialogInserts()
{
    FinestraSelezionaGIorno sheet;
    sheet.ComposizioneMenuGIorno(6, 2024, QStringLiteral("2"));
    QTimer::singleShot(0, &sheet, [&sheet] {
        // Index 14 selects day 15, as the expected row shows.
        sheet.MenuGiorno()->setCurrentIndex(14);
        QTest::mouseClick(sheet.BevelButton1(), Qt::LeftButton);
        if (sheet.isVisible())
            sheet.done(99);
    });
    QCOMPARE(sheet.execSheet(), int(QDialog::Accepted));
    QCOMPARE(purchases(), QStringList({"2|2024-06-15|15|6|2024|New row|7"}));
}

void TestFinestraSelezionaGIorno::failedInsertIsShownAndTheSheetStaysOpen()
{
    // The trigger aborts every insert into acquisti with its own message, which the sheet must
    // display while staying open and leaving no row.
    QVERIFY(TestDatabase::run({"create trigger refuse before insert on acquisti "
                               "begin select raise(abort, 'disk says no'); end"}));
    FinestraSelezionaGIorno sheet;
    sheet.ComposizioneMenuGIorno(6, 2024, QStringLiteral("2"));
    sheet.show();
    sheet.BevelButton1_Action();
    QCOMPARE(m_db->shown, QStringList({"disk says no"}));
    QVERIFY(sheet.isVisible());
    QCOMPARE(purchases(), QStringList());
}

void TestFinestraSelezionaGIorno::execGoesThroughTheSeam()
{
    int calls = 0;
    // The handler takes the place of the modal loop: execSheet calls it once with the sheet and
    // returns its value, here the Accepted result left by the Ok action on day 2.
    FinestraSelezionaGIorno::setExecHandler([&calls](FinestraSelezionaGIorno &sheet) {
        ++calls;
        sheet.MenuGiorno()->setCurrentIndex(1);
        sheet.BevelButton1_Action();
        return sheet.result();
    });
    FinestraSelezionaGIorno sheet;
    sheet.ComposizioneMenuGIorno(1, 2025, QStringLiteral("5"));
    QCOMPARE(sheet.execSheet(), int(QDialog::Accepted));
    QCOMPARE(calls, 1);
    QCOMPARE(purchases(), QStringList({"5|2025-01-02|2|1|2025|New row|7"}));
}

void TestFinestraSelezionaGIorno::customerGoneInsertsNothingAndTheSheetCloses()
{
    FinestraSelezionaGIorno sheet;
    sheet.ComposizioneMenuGIorno(6, 2024, QStringLiteral("2"));
    sheet.show();
    // The customer is deleted after the menu is composed and before Ok, so the sheet has to look
    // the customer up at Ok time, show the message, insert nothing and close as Rejected.
    QVERIFY(TestDatabase::run({"delete from clienti where id=2"}));
    sheet.BevelButton1()->click();
    QCOMPARE(m_db->shown, QStringList{QStringLiteral("This customer no longer exists: it was deleted meanwhile.")});
    QCOMPARE(purchases(), QStringList());
    QVERIFY(!sheet.isVisible());
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
}

// QTEST_MAIN creates the QApplication the widgets need; the moc include is required because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFinestraSelezionaGIorno)
#include "tst_finestraselezionagiorno.moc"
