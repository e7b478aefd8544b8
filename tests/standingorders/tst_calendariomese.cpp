// The standing-orders page's month commands: fill, Ok all, Paid all, Delete row, Add row, the
// picker from a month row, and the printout.
#include "standingorders/containercalendario.h"
#include "standingorders/fillquestion.h"
#include "standingorders/finestraselezionagiorno.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>

#include "../controls/testdatabase.h"
#include "../databasefile.h"
#include "../desktopclicks.h"
#include "../printing/pdfcheck.h"
#include "../printing/printoutguard.h"
#include "../printing/printtopdf.h"
#include "storedamounts.h"
#include "controls/campiperdatabase.h"
#include "controls/listbase.h"
#include "controls/listboxmodificabili.h"
#include "core/formatting.h"
#include "core/lingua.h"
#include "core/translations.h"
#include "customers/monthgrid.h"
#include "products/containerprodotti.h"
#include "products/finestraselezionearticolo.h"

namespace {

int count(const QString &where)
{
    QSqlQuery query(appoggioSQLite::db());
    query.exec(QStringLiteral("select count(*) from acquisti where %1").arg(where));
    query.next();
    return query.value(0).toInt();
}

// The purchase rows of the month list as "day:description".
QStringList purchaseRows(const ListBase *list)
{
    QStringList rows;
    int day = 0;
    for (int row = 0; row < list->ListCount(); ++row) {
        switch (MonthGrid::rowKind(list, row)) {
        case MonthGrid::RowKind::Day:
            day = MonthGrid::dayOfRow(list, row).day();
            break;
        case MonthGrid::RowKind::Purchase:
            rows.append(QStringLiteral("%1:%2").arg(day).arg(list->Cell(row, 1)));
            break;
        default:
            break;
        }
    }
    return rows;
}

// The year of the month the list shows, from its first day row.
int yearShown(const ListBase *list)
{
    return list->ListCount() > 0 ? MonthGrid::dayOfRow(list, 0).year() : 0;
}

// Two customers and their default weeks: Thursdays for Rossi, Mondays for Bianchi. Without an
// address, the fill names them by their names alone.
const QStringList Seed = {
    "insert into clienti (id, nome) values (1, 'Rossi')",
    "insert into clienti (id, nome) values (2, 'Bianchi')",
    "insert into prodotti (id, codice, descrizione, prezzo) values (7, 'PAN', 'Pane', 1.5)",
    "insert into giornisettimana (idcliente, idprodotto, giornosett, codice, descrizione, prezzo, "
    "quantita, totale) values (1, 7, 5, 'PAN', 'Pane', 1.5, 2, 3)",
    "insert into giornisettimana (idcliente, idprodotto, giornosett, codice, descrizione, prezzo, "
    "quantita, totale) values (2, 7, 2, 'PAN', 'Pane', 1.5, 1, 1.5)",
};

// The lines of the fill's message that name customers, up to their names.
const QString NotFilled = QStringLiteral("Not filled, because their month already had rows: ");
const QString AlreadyFilled =
    QStringLiteral("Already filled; rows deleted or changed since stay as you left them: ");
const QString WrittenBefore =
    QStringLiteral("Month written before this version of Marnu, left as it was: ");
const QString LeftEmpty = QStringLiteral("Not ticked, so their month stays empty: ");
const QString LeftEmptyOne = QStringLiteral("Not ticked, so his month stays empty: ");
const QString AlreadyFilledOne = QStringLiteral(
    "Already filled; his rows deleted or changed since stay as you left them: ");
const QString NotFilledOne = QStringLiteral("Not filled, because his month already had rows: ");
const QString Cancelled =
    QStringLiteral("The fill was cancelled: nothing was added to February 2024.");
const QString RecordRemade = QStringLiteral(
    "Another program removed Marnu's record of the months it filled, or part of it, from the data "
    "file. It was made again from what the file holds now: in a month where it can no longer tell "
    "whom Marnu filled, Autocompile asks you about each customer without rows before it fills.");
const QString ReadOnly = QStringLiteral(
    "The data file cannot be changed: you can look, nothing you change will be saved.");

// Rossi's Thursdays and Bianchi's Mondays of February 2024, as a fill writes them.
QStringList februaryFilled()
{
    QStringList rows;
    const auto fill = [&rows](int customer, const QList<int> &days, int quantity) {
        for (const int day : days) {
            rows.append(QStringLiteral("insert into acquisti (idcli, idprodotto, data, giorno, "
                                       "mese, anno, codice, descrizione, prezzo, quantita, "
                                       "totale) values (%1, 7, '2024-02-%2', %3, 2, 2024, 'PAN', "
                                       "'Pane', 1.5, %4, %5)")
                            .arg(customer)
                            .arg(day, 2, 10, QLatin1Char('0'))
                            .arg(day)
                            .arg(quantity)
                            .arg(1.5 * quantity));
        }
    };
    fill(1, {1, 8, 15, 22, 29}, 2);
    fill(2, {5, 12, 19, 26}, 1);
    return rows;
}

// A customer added once February was filled, who takes a loaf on Saturdays.
const QStringList CustomerAddedLater = {
    "insert into clienti (id, nome) values (3, 'Verdi')",
    "insert into giornisettimana (idcliente, idprodotto, giornosett, codice, descrizione, prezzo, "
    "quantita, totale) values (3, 7, 7, 'PAN', 'Pane', 1.5, 1, 1.5)",
};

// The file the version before this one left: the months it filled, and the highest purchase id
// when it began to keep them, here an empty file's.
const QStringList VersionBefore = {DatabaseFile::FilledMonthsTable,
                                   DatabaseFile::RecordBeginningTable,
                                   "insert into iniziomesiriempiti (ultimoacquisto) values (0)",
                                   "PRAGMA user_version=7"};

// A customer's rows of a month of 2024 on every day of a weekday (1 = Sunday), as a fill writes
// them.
QStringList monthRows(int customer, int month, int weekday)
{
    QStringList rows;
    for (QDate day(2024, month, 1); day.month() == month; day = day.addDays(1)) {
        if (Marnu::weekdayNumber(day) != weekday)
            continue;
        rows.append(QStringLiteral("insert into acquisti (idcli, idprodotto, data, giorno, mese, "
                                   "anno, codice, descrizione, prezzo, quantita, totale) values "
                                   "(%1, 7, '%2', %3, %4, 2024, 'PAN', 'Pane', 1.5, 1, 1.5)")
                        .arg(customer)
                        .arg(day.toString(Qt::ISODate))
                        .arg(day.day())
                        .arg(month));
    }
    return rows;
}

// The file an earlier version left: Rossi's and Bianchi's January filled by a version that kept
// no record of it; their February filled, Bianchi's then emptied; Rossi's order for the 20th of
// March typed in advance. Verdi is a customer without a default week. The version is "no
// record", "the record of the fill" (the months it filled and the purchases there were when it
// began) or "the record of months" (also the months written before then).
QStringList earlierFile(const QString &version)
{
    QStringList statements = Seed;
    statements.append(QStringLiteral("insert into clienti (id, nome) values (3, 'Verdi')"));
    statements += monthRows(1, 1, 5) + monthRows(2, 1, 2);
    if (version != QLatin1String("no record")) {
        statements += QStringList{DatabaseFile::FilledMonthsTable, DatabaseFile::RecordBeginningTable,
                                  "insert into iniziomesiriempiti (ultimoacquisto) "
                                  "select max(id) from acquisti"};
    }
    if (version == QLatin1String("the record of months")) {
        statements += QStringList{DatabaseFile::MonthsWrittenBeforeTable,
                       "insert into mesiscrittiprima (anno, mese, idcli) "
                       "select distinct anno, mese, idcli from acquisti",
                       "PRAGMA user_version=8"};
    } else if (version == QLatin1String("the record of the fill")) {
        statements.append(QStringLiteral("PRAGMA user_version=7"));
    }
    statements += monthRows(1, 2, 5) + monthRows(2, 2, 2);
    if (version != QLatin1String("no record"))
        statements.append(QStringLiteral(
            "insert into mesiriempiti (anno, mese, idcli) values (2024, 2, 1), (2024, 2, 2)"));
    statements += QStringList{"delete from acquisti where idcli=2 and mese=2",
                   "insert into acquisti (idcli, data, giorno, mese, anno, descrizione) "
                   "values (1, '2024-03-20', 20, 3, 2024, 'Torta')"};
    return statements;
}

// The fill's question answered as the baker would: every customer it names goes to asked, as
// "group: name" in the order shown (group "filled", "held rows" or "written before"), and the
// customers whose id is in ticked are ticked, every one with tickAll; close cancels it instead.
std::optional<QSet<qint64>> answerFillQuestion(const FillQuestion::Question &question,
                                               const QSet<qint64> &ticked, bool tickAll,
                                               bool close, QStringList &asked)
{
    QSet<qint64> ticks;
    for (const FillQuestion::Group &group : question.groups) {
        const QString name = group.why == MonthFill::Why::Filled ? QStringLiteral("filled")
            : group.why == MonthFill::Why::HeldRows              ? QStringLiteral("held rows")
            : group.why == MonthFill::Why::RecordRemade          ? QStringLiteral("record removed")
                                                                 : QStringLiteral("written before");
        for (const MonthFill::Customer &customer : group.customers) {
            asked.append(name + QStringLiteral(": ") + customer.name);
            if (tickAll || ticked.contains(customer.id))
                ticks.insert(customer.id);
        }
    }
    if (close)
        return std::nullopt;
    return ticks;
}

int firstRowOfKind(const ListBase *list, MonthGrid::RowKind kind)
{
    for (int row = 0; row < list->ListCount(); ++row) {
        if (MonthGrid::rowKind(list, row) == kind)
            return row;
    }
    return -1;
}

} // namespace

class TestCalendarioMese : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void autocompileFillsEveryCustomerAndShowsTheMonth();
    void autocompileNamesTheCustomersItLeftAsTheyWere();
    void autocompileCallsAlreadyFilledOnlyAMonthAFillWrote_data();
    void autocompileCallsAlreadyFilledOnlyAMonthAFillWrote();
    void autocompileLeavesAMonthAsItsRecordSays_data();
    void autocompileLeavesAMonthAsItsRecordSays();
    void autocompileAsksAboutAMonthThatHeldRowsAndIsEmptyNow_data();
    void autocompileAsksAboutAMonthThatHeldRowsAndIsEmptyNow();
    void customersOfOneNameAreToldApart_data();
    void customersOfOneNameAreToldApart();
    void monthsWrittenBeforeAreNotedOnce_data();
    void monthsWrittenBeforeAreNotedOnce();
    void autocompileAsksOnlyWhereTheFileCannotSpeak_data();
    void autocompileAsksOnlyWhereTheFileCannotSpeak();
    void autocompileAsksEveryCustomerOfAMonthWrittenBefore_data();
    void autocompileAsksEveryCustomerOfAMonthWrittenBefore();
    void recordMadeAgainAsksOnlyWhereItCannotSpeak_data();
    void recordMadeAgainAsksOnlyWhereItCannotSpeak();
    void recordRemovedByAnotherProgramIsMadeAgainAndAsks_data();
    void recordRemovedByAnotherProgramIsMadeAgainAndAsks();
    void autocompileWithoutADefaultWeekSaysNothingWasAdded();
    void autocompileNamesALongListBrieflyInNameOrder();
    void autocompileNamesTheProductsNoLongerInTheCatalogue();
    void autocompileNamesAProductDeletedBeforeWhoseIdAnEarlierReleaseGaveAgain();
    void autocompileSpeaksAsTheDesktopWritesNumbersAndMonths_data();
    void autocompileSpeaksAsTheDesktopWritesNumbersAndMonths();
    void autocompileWithAnEmptyYearBoxUsesTheCurrentYearOnce();
    void autocompileFailureShowsTheDatabaseTextAndKeepsNothing();
    void autocompileWaitsForAnotherProgramsMoment_data();
    void autocompileWaitsForAnotherProgramsMoment();
    void autocompileWhileAnotherProgramWritesSaysSoAndKeepsNothing();
    void autocompileCopiesAmountsStoredAsText_data();
    void autocompileCopiesAmountsStoredAsText();
    void skipTestLooksAtTheMonthShown();
    void markAllTouchesOnlyThatCustomersMonth_data();
    void markAllTouchesOnlyThatCustomersMonth();
    void markAllWithoutCustomerChangesNothing();
    void deleteRowRemovesTheSelectedPurchase();
    void deleteRowOnADayRowOnlyBeeps();
    void addRowPutsANewRowUnderThePickedDay();
    void addRowClosedWithoutOkAddsNothing();
    void addRowWithoutCustomerBeepsAndSays();
    void pickedArticleGoesToTheMonthRowItWasOpenedFrom();
    void savedRowWithoutProductStoresProductZero();
    void clickOnADayOrATotalRowOpensNoBox_data();
    void clickOnADayOrATotalRowOpensNoBox();
    void printoutHasTheTitleOfTheShownCustomer();
    void printoutGridLinesEndInThePrintableArea();
    void printoutOnAShortPagePutsALineOfARowOnEveryPage_data();
    void printoutOnAShortPagePutsALineOfARowOnEveryPage();
    void everyCommandActsOnTheYearTheListShows_data();
    void everyCommandActsOnTheYearTheListShows();
    void doubleClickedCommandActsOnce_data();
    void doubleClickedCommandActsOnce();
    void weighedWeekdayPriceFillsAMonthThatAddsUp();
    void copiedLinesAreWorkedOutToTheCent_data();
    void copiedLinesAreWorkedOutToTheCent();

private:
    void startOnEarlierFile(const QStringList &statements, bool readOnly = false);
    void openPage();
    void chooseCustomer(const QString &id);
    void chooseMonth(int month);
    void clickCell(ListBase *list, int row, int column);
    void deleteRowsOf(const QString &id, int kept = 0);
    void removeRecordAndStartAgain(const QStringList &removed, int month);

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ContainerCalendario> m_page;
    int m_beeps = 0;
    QStringList m_asked;
    QString m_answer; // the button pressed in a question; none closes the box
    // The fill's question: who it named, who is ticked, and whether the box is closed instead.
    QStringList m_askedCustomers;
    QSet<qint64> m_ticked;
    bool m_tickAll = false;
    bool m_closeFillQuestion = false;
    QStringList m_details; // of each message box
    QTemporaryDir m_pdfDir;
};

void TestCalendarioMese::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    m_beeps = 0;
    Messages::setBeepHandler([this] { ++m_beeps; });
    m_asked.clear();
    m_answer.clear();
    m_askedCustomers.clear();
    m_ticked.clear();
    m_tickAll = false;
    m_closeFillQuestion = false;
    m_details.clear();
    FillQuestion::setAnswerHandler([this](const FillQuestion::Question &question) {
        m_asked.append(question.message);
        return answerFillQuestion(question, m_ticked, m_tickAll, m_closeFillQuestion,
                                  m_askedCustomers);
    });
    Messages::setDetailsHandler([this](const QString &details) { m_details.append(details); });
    Messages::setAskHandler([this](const QString &message, const QString &,
                                   const QStringList &buttons, int defaultIndex, int cancelIndex) {
        m_asked.append(message);
        // No is what the box does unless Yes is pressed.
        if (buttons.value(defaultIndex) != QLatin1String("No")
            || buttons.value(cancelIndex) != QLatin1String("No"))
            return -1;
        return m_answer.isEmpty() ? cancelIndex : int(buttons.indexOf(m_answer));
    });
    QVERIFY(TestDatabase::run(Seed));
}

void TestCalendarioMese::startOnEarlierFile(const QStringList &statements, bool readOnly)
{
    m_db.reset();
    m_db = std::make_unique<TestDatabase>(statements, readOnly);
    QVERIFY(m_db->isOpen());
    QCOMPARE(m_db->shown, readOnly ? QStringList{ReadOnly} : QStringList());
    m_db->shown.clear();
}

void TestCalendarioMese::cleanup()
{
    m_page.reset();
    if (FinestraSelezioneArticolo *picker = FinestraSelezioneArticolo::instance())
        delete picker;
    FinestraSelezionaGIorno::setExecHandler({});
    PrintToPdf::restoreDialogs();
    Messages::setBeepHandler({});
    Messages::setAskHandler({});
    FillQuestion::setAnswerHandler({});
    Messages::setDetailsHandler({});
    Translations::install(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db.reset();
}

void TestCalendarioMese::openPage()
{
    m_page = std::make_unique<ContainerCalendario>();
    m_page->TabPanel1()->setCurrentIndex(1);
    m_page->show();
}

void TestCalendarioMese::chooseCustomer(const QString &id)
{
    ListBase *list = m_page->ElencoClienti();
    for (int row = 0; row < list->ListCount(); ++row) {
        if (list->Cell(row, list->ColumnCount()) == id) {
            list->setListIndex(row);
            return;
        }
    }
    QFAIL("customer not listed");
}

void TestCalendarioMese::chooseMonth(int month)
{
    m_page->MenuMese()->setCurrentIndex(month - 1);
}

void TestCalendarioMese::clickCell(ListBase *list, int row, int column)
{
    const QModelIndex index = list->listModel()->index(row, column);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

// Deletes the customer's rows of the month shown with Delete row, but the first kept.
void TestCalendarioMese::deleteRowsOf(const QString &id, int kept)
{
    chooseCustomer(id);
    ListBoxModificabili *month = m_page->ListaMese();
    while (purchaseRows(month).size() > kept) {
        int row = firstRowOfKind(month, MonthGrid::RowKind::Purchase);
        for (int skipped = 0; skipped < kept; ++skipped) {
            do {
                ++row;
            } while (MonthGrid::rowKind(month, row) != MonthGrid::RowKind::Purchase);
        }
        month->setListIndex(row);
        const int before = count("1=1");
        QTest::mouseClick(m_page->BevelButton12(), Qt::LeftButton);
        QCOMPARE(count("1=1"), before - 1);
    }
}

// With the page closed, another program runs the statements on the file: the next start says
// once that the record was made again, the one after says nothing more, and the page opens on
// the month of 2024.
void TestCalendarioMese::removeRecordAndStartAgain(const QStringList &removed, int month)
{
    m_page.reset();
    QVERIFY(TestDatabase::run(removed));
    appoggioSQLite::closeAtShutdown();
    m_db->shown.clear();
    QVERIFY(appoggioSQLite::openAtStartup());
    QCOMPARE(m_db->shown, QStringList{RecordRemade});
    appoggioSQLite::closeAtShutdown();
    QVERIFY(appoggioSQLite::openAtStartup());
    QCOMPARE(m_db->shown, QStringList{RecordRemade});
    m_db->shown.clear();
    openPage();
    chooseMonth(month);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));
}

void TestCalendarioMese::autocompileFillsEveryCustomerAndShowsTheMonth()
{
    QVERIFY(TestDatabase::run({"insert into acquisti (idcli, data, giorno, mese, anno, descrizione) "
                               "values (2, '2024-01-03', 3, 1, 2024, 'Old')"}));
    openPage();
    QCOMPARE(m_page->MenuAnno()->currentText(), QStringLiteral("2024"));
    chooseCustomer("1");
    chooseMonth(2);

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    QCOMPARE(m_db->shown,
             QStringList({"Month filled: February 2024. Customers filled: 2, rows added: 9.\n\n"
                          "Filled for: Bianchi, Rossi."}));
    // February 2024: five Thursdays for Rossi, four Mondays for Bianchi.
    QCOMPARE(count("idcli=1 and mese=2 and anno=2024"), 5);
    QCOMPARE(count("idcli=2 and mese=2 and anno=2024 and giorno in (5,12,19,26)"), 4);
    QCOMPARE(purchaseRows(m_page->ListaMese()),
             QStringList({"1:Pane", "8:Pane", "15:Pane", "22:Pane", "29:Pane"}));

    m_db->shown.clear();
    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    QCOMPARE(m_db->shown, QStringList({"The month of February 2024 was already filled for every "
                                       "customer with a default week: nothing was added.\n\n"
                                       + AlreadyFilled + "Bianchi, Rossi."}));
    QCOMPARE(count("mese=2"), 9);
    QCOMPARE(m_page->MenuAnno()->currentText(), QStringLiteral("2024"));
}

void TestCalendarioMese::autocompileNamesTheCustomersItLeftAsTheyWere()
{
    // Bianchi ordered a cake in advance; Verdi has a purchase but no default week.
    QVERIFY(TestDatabase::run({
        "insert into clienti (id, nome) values (3, 'Verdi')",
        "insert into acquisti (idcli, data, giorno, mese, anno, descrizione) "
        "values (2, '2024-02-20', 20, 2, 2024, 'Torta')",
        "insert into acquisti (idcli, data, giorno, mese, anno, descrizione) "
        "values (3, '2024-02-21', 21, 2, 2024, 'Torta')",
    }));
    openPage();
    chooseCustomer("2");
    chooseMonth(2);

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    const QString notFilled = NotFilledOne + "Bianchi.";
    QCOMPARE(m_db->shown,
             QStringList({"Month filled: February 2024. Customers filled: 1, rows added: 5.\n\n"
                          "Filled for: Rossi.\n\n"
                          + notFilled}));
    QCOMPARE(count("idcli=1 and mese=2"), 5);
    QCOMPARE(purchaseRows(m_page->ListaMese()), QStringList({"20:Torta"}));

    // Pressed again: Rossi's month was filled, Bianchi's still lacks his default week.
    m_db->shown.clear();
    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    QCOMPARE(m_db->shown, QStringList({"Nothing was added to February 2024.\n\n" + notFilled
                                       + "\n\n" + AlreadyFilledOne + "Rossi."}));
    QCOMPARE(count("mese=2"), 7);
}

void TestCalendarioMese::autocompileCallsAlreadyFilledOnlyAMonthAFillWrote_data()
{
    QTest::addColumn<QStringList>("purchases"); // of Rossi (Thursdays) in February 2024

    const QString columns = QStringLiteral("insert into acquisti (idcli, idprodotto, data, giorno, "
                                           "mese, anno, codice, descrizione, prezzo, quantita, "
                                           "totale) values ");
    const auto bread = [&columns](int day) {
        return columns
            + QStringLiteral("(1, 7, '2024-02-%1', %2, 2, 2024, 'PAN', 'Pane', 1.5, 2, 3)")
                  .arg(day, 2, 10, QLatin1Char('0'))
                  .arg(day);
    };
    const QString cake =
        columns + QStringLiteral("(1, NULL, '2024-02-03', 3, 2, 2024, '', 'Torta', 9, 1, 9)");
    QTest::newRow("his bread on a Thursday, ordered in advance") << QStringList{bread(8)};
    QTest::newRow("his bread on a Thursday, beside a cake") << QStringList{cake, bread(29)};
    QTest::newRow("a cake") << QStringList{cake};
    QTest::newRow("his bread on a Saturday") << QStringList{bread(10)};
    QTest::newRow("another product on a Thursday")
        << QStringList{columns + "(1, 8, '2024-02-08', 8, 2, 2024, 'LAT', 'Latte', 1, 1, 1)"};
    QTest::newRow("his whole default week, typed by hand")
        << QStringList{bread(1), bread(8), bread(15), bread(22), bread(29)};
}

// "Already filled" names only a month a fill wrote, whatever rows look like. Any other month with
// purchases typed since the fill began its record needs a look.
void TestCalendarioMese::autocompileCallsAlreadyFilledOnlyAMonthAFillWrote()
{
    QFETCH(QStringList, purchases);
    QVERIFY(TestDatabase::run(purchases));
    openPage();
    chooseMonth(2);

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    const QString rossi = NotFilledOne + "Rossi.";
    QCOMPARE(m_db->shown,
             QStringList({"Month filled: February 2024. Customers filled: 1, rows added: 4.\n\n"
                          "Filled for: Bianchi.\n\n"
                          + rossi}));
    QCOMPARE(count("idcli=1"), int(purchases.size()));

    // Pressed again: Bianchi's month, which the press wrote, is the one filled already.
    m_db->shown.clear();
    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    QCOMPARE(m_db->shown, QStringList({"Nothing was added to February 2024.\n\n" + rossi
                                       + "\n\n" + AlreadyFilledOne + "Bianchi."}));
    QCOMPARE(count("1=1"), int(purchases.size()) + 4);
}

void TestCalendarioMese::autocompileLeavesAMonthAsItsRecordSays_data()
{
    // Rossi's and Bianchi's February was filled by this version, or was in the file it first
    // opened (one the last version had opened already, or not); then the baker changed Bianchi's
    // month, and pressed again once Verdi was added.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("readOnly"); // that file may only be read
    QTest::addColumn<bool>("recordDropped"); // the months filled dropped by hand, and a restart
    QTest::addColumn<QString>("bianchi"); // what was done to Bianchi's February
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("bianchiRows"); // in February, after the press
    QTest::addColumn<int>("verdiRows");

    const QString verdiFilled = QStringLiteral(
        "Month filled: February 2024. Customers filled: 1, rows added: 4.\n\nFilled for: Verdi.\n\n");
    const QString thisVersion;
    const QString earlier = QStringLiteral("earlier");
    const QString lastVersion = QStringLiteral("opened by the last version");
    const QString emptied = QStringLiteral("emptied");
    const QString orderTyped = QStringLiteral("one order typed");
    // Asked whether it is filled again, and the box closed.
    QTest::newRow("emptied, then pressed for a customer added later")
        << thisVersion << false << false << emptied
        << verdiFilled + AlreadyFilledOne + "Rossi.\n\n" + LeftEmptyOne + "Bianchi." << 0 << 4;
    QTest::newRow("emptied, and one order typed")
        << thisVersion << false << false << emptied + ", " + orderTyped
        << verdiFilled + AlreadyFilled + "Bianchi, Rossi." << 1 << 4;
    // What the file no longer records cannot be told from the purchases it holds: a customer
    // without rows in a month that holds some is asked about, here Verdi, added before the record
    // was removed (where this test once saw him filled unasked); the months this version filled
    // are not written before it (where this test once saw them so named).
    QTest::newRow("filled, then the months filled dropped by hand")
        << thisVersion << false << true << QString()
        << "Nothing was added to February 2024.\n\n" + NotFilled + "Bianchi, Rossi.\n\n"
               + LeftEmptyOne + "Verdi."
        << 4 << 0;
    QTest::newRow("months of an earlier file")
        << earlier << false << false << QString()
        << verdiFilled + WrittenBefore + "Bianchi, Rossi." << 4 << 4;
    QTest::newRow("months of an earlier file, the months filled dropped by hand")
        << earlier << false << true << QString()
        << verdiFilled + WrittenBefore + "Bianchi, Rossi." << 4 << 4;
    QTest::newRow("an order typed after the update")
        << earlier << false << false << orderTyped
        << verdiFilled + WrittenBefore + "Bianchi, Rossi." << 5 << 4;
    QTest::newRow("a month of an earlier file emptied")
        << earlier << false << false << emptied
        << verdiFilled + WrittenBefore + "Rossi.\n\n" + LeftEmptyOne + "Bianchi." << 0 << 4;
    // That version kept no note of what the file held when it began its record: every month
    // that held a purchase when this version first opened it was written before.
    QTest::newRow("months of a file the last version opened")
        << lastVersion << false << false << QString()
        << verdiFilled + WrittenBefore + "Bianchi, Rossi." << 4 << 4;
    QTest::newRow("a read-only earlier file")
        << earlier << true << false << QString() << ReadOnly << 4 << 0;
}

void TestCalendarioMese::autocompileLeavesAMonthAsItsRecordSays()
{
    QFETCH(QString, file);
    QFETCH(bool, readOnly);
    QFETCH(bool, recordDropped);
    QFETCH(QString, bianchi);
    QFETCH(QString, said);
    QFETCH(int, bianchiRows);
    QFETCH(int, verdiRows);
    if (!file.isEmpty()) {
        QStringList statements = Seed + februaryFilled();
        if (file != QLatin1String("earlier"))
            statements += {DatabaseFile::FilledMonthsTable, "PRAGMA user_version=6"};
        // Verdi is added once this version has opened the file; one that may only be read had
        // him already.
        if (readOnly)
            statements += CustomerAddedLater;
        startOnEarlierFile(statements, readOnly);
        if (!readOnly)
            QVERIFY(TestDatabase::run(CustomerAddedLater));
    }
    openPage();
    chooseMonth(2);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));
    if (file.isEmpty()) {
        QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
        QVERIFY(TestDatabase::run(CustomerAddedLater));
    }
    if (recordDropped) {
        m_page.reset();
        QVERIFY(TestDatabase::run({"drop table mesiriempiti"}));
        appoggioSQLite::closeAtShutdown();
        m_db->shown.clear();
        QVERIFY(appoggioSQLite::openAtStartup());
        QCOMPARE(m_db->shown, QStringList{RecordRemade});
        openPage();
        chooseMonth(2);
        m_page->MenuAnno()->setEditText(QStringLiteral("2024"));
    }
    chooseCustomer("2");
    ListBoxModificabili *month = m_page->ListaMese();
    if (bianchi.startsWith(QLatin1String("emptied"))) {
        for (int row = firstRowOfKind(month, MonthGrid::RowKind::Purchase); row >= 0;
             row = firstRowOfKind(month, MonthGrid::RowKind::Purchase)) {
            month->setListIndex(row);
            const int before = count("1=1");
            QTest::mouseClick(m_page->BevelButton12(), Qt::LeftButton);
            QCOMPARE(count("1=1"), before - 1);
        }
    }
    if (bianchi.endsWith(QLatin1String("one order typed"))) {
        FinestraSelezionaGIorno::setExecHandler([](FinestraSelezionaGIorno &sheet) {
            sheet.MenuGiorno()->setCurrentIndex(9);
            sheet.BevelButton1_Action();
            return sheet.result();
        });
        QTest::mouseClick(m_page->BevelButton11(), Qt::LeftButton);
        QCOMPARE(purchaseRows(month).filter(QStringLiteral("New row")),
                 QStringList{"10:New row"});
    }
    const int rossiRows = count("idcli=1 and mese=2");
    m_db->shown.clear();

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);

    QCOMPARE(m_db->shown, QStringList{said});
    QCOMPARE(count("idcli=1 and mese=2"), rossiRows);
    QCOMPARE(count("idcli=2 and mese=2"), bianchiRows);
    QCOMPARE(count("idcli=3 and mese=2"), verdiRows);
    QCOMPARE(purchaseRows(month).size(), bianchiRows);
}

void TestCalendarioMese::autocompileAsksAboutAMonthThatHeldRowsAndIsEmptyNow_data()
{
    // Rossi's and Bianchi's February, filled by a press of this version or in the file an
    // earlier version left; then rows deleted with Delete row, and the button pressed again.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("addedSince"); // Verdi, on Saturdays, added after the update
    QTest::addColumn<QStringList>("emptied"); // the customers whose rows were deleted
    QTest::addColumn<int>("kept"); // rows of theirs left
    // "Yes" ticks every customer asked about, "No" none, an id him alone; none cancels.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("asked"); // "group: name", as the question shows them
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("rossiRows"); // in February, after the press
    QTest::addColumn<int>("bianchiRows");

    const QString thisVersion;
    const QString earlier = QStringLiteral("earlier");
    const QString lastVersion = QStringLiteral("opened by the last version");
    const QString versionBefore = QStringLiteral("the version before");
    const QString emptiedBefore = QStringLiteral("earlier, Bianchi's month emptied in it");
    const QString emptiedInVersionBefore =
        QStringLiteral("the version before, Bianchi's month emptied in it");
    const QString filledInVersionBefore =
        QStringLiteral("the version before, filled there and Bianchi's month emptied in it");
    const QString nothing = QStringLiteral("Nothing was added to February 2024.\n\n");
    const QString bianchiFilled = QStringLiteral(
        "Month filled: February 2024. Customers filled: 1, rows added: 4.\n\nFilled for: Bianchi.\n\n");
    const QString verdiFilled = QStringLiteral(
        "Month filled: February 2024. Customers filled: 1, rows added: 4.\n\nFilled for: Verdi.\n\n");
    const QString bothFilled = QStringLiteral(
        "Month filled: February 2024. Customers filled: 2, rows added: 8.\n\nFilled for: Bianchi, "
        "Verdi.\n\n");
    const QStringList both{"1", "2"};
    const QStringList bianchi{"2"};
    for (const QString &answer : {QStringLiteral("Yes"), QStringLiteral("No")}) {
        const bool yes = answer == QLatin1String("Yes");
        const auto row = [&answer](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", name, qPrintable(answer));
        };
        row("a month taken back whole")
            << thisVersion << false << both << 0 << answer
            << QStringList{"filled: Bianchi", "filled: Rossi"}
            << (yes ? QStringLiteral("Month filled: February 2024. Customers filled: 2, rows "
                                     "added: 9.\n\nFilled for: Bianchi, Rossi.")
                    : nothing + LeftEmpty + "Bianchi, Rossi.")
            << (yes ? 5 : 0) << (yes ? 4 : 0);
        row("one customer emptied")
            << thisVersion << false << bianchi << 0 << answer << QStringList{"filled: Bianchi"}
            << (yes ? bianchiFilled + AlreadyFilledOne + "Rossi."
                    : nothing + AlreadyFilledOne + "Rossi.\n\n" + LeftEmptyOne + "Bianchi.")
            << 5 << (yes ? 4 : 0);
        // His rows were there when this version first opened the file; a month that held only
        // orders typed by hand under the version before held rows too.
        for (const auto &[name, file] :
             {std::pair{"a month of an earlier file emptied after the update", earlier},
              std::pair{"a month of a file the last version opened, emptied after the update",
                        lastVersion},
              std::pair{"a month typed by hand under the version before, emptied after the "
                        "update",
                        versionBefore}}) {
            row(name) << file << false << bianchi << 0 << answer
                      << QStringList{"held rows: Bianchi"}
                      << (yes ? bianchiFilled + WrittenBefore + "Rossi."
                              : nothing + WrittenBefore + "Rossi.\n\n" + LeftEmptyOne + "Bianchi.")
                      << 5 << (yes ? 4 : 0);
        }
        // The file cannot say why he had no rows in a month that held others' before it kept
        // any record of the fill: asked, where this test once saw him filled unasked. A customer
        // added since had none then, and is filled.
        row("a month of an earlier file emptied before the update")
            << emptiedBefore << false << QStringList() << 0 << answer
            << QStringList{"written before: Bianchi"}
            << (yes ? bianchiFilled + WrittenBefore + "Rossi."
                    : nothing + WrittenBefore + "Rossi.\n\n" + LeftEmptyOne + "Bianchi.")
            << 5 << (yes ? 4 : 0);
        // Its rows were all typed once the version before kept its record, which shows it never
        // filled Bianchi there: he is filled unasked, where this test once saw him asked about.
        row("a month typed by hand under the version before, emptied there")
            << emptiedInVersionBefore << false << QStringList() << 0 << answer << QStringList()
            << bianchiFilled + WrittenBefore + "Rossi." << 5 << 4;
        row("a month of an earlier file emptied before the update, a customer added since")
            << emptiedBefore << true << QStringList() << 0 << answer
            << QStringList{"written before: Bianchi"}
            << (yes ? bothFilled + WrittenBefore + "Rossi."
                    : verdiFilled + WrittenBefore + "Rossi.\n\n" + LeftEmptyOne + "Bianchi.")
            << 5 << (yes ? 4 : 0);
        row("a month the version before filled, emptied there")
            << filledInVersionBefore << false << QStringList() << 0 << answer
            << QStringList{"filled: Bianchi"}
            << (yes ? bianchiFilled + AlreadyFilledOne + "Rossi."
                    : nothing + AlreadyFilledOne + "Rossi.\n\n" + LeftEmptyOne + "Bianchi.")
            << 5 << (yes ? 4 : 0);
        row("a month with one row left")
            << thisVersion << false << bianchi << 1 << answer << QStringList()
            << "The month of February 2024 was already filled for every customer with a default "
               "week: nothing was added.\n\n"
                   + AlreadyFilled + "Bianchi, Rossi."
            << 5 << 1;
    }
    // Each customer has his own answer; Cancel, Escape or the window closed writes nothing.
    QTest::newRow("a month taken back whole, Rossi ticked")
        << thisVersion << false << both << 0 << "1"
        << QStringList{"filled: Bianchi", "filled: Rossi"}
        << "Month filled: February 2024. Customers filled: 1, rows added: 5.\n\nFilled for: "
           "Rossi.\n\n"
               + LeftEmptyOne + "Bianchi."
        << 5 << 0;
    QTest::newRow("a month taken back whole, cancelled")
        << thisVersion << false << both << 0 << QString()
        << QStringList{"filled: Bianchi", "filled: Rossi"} << Cancelled << 0 << 0;
    QTest::newRow("one customer emptied, cancelled")
        << thisVersion << false << bianchi << 0 << QString() << QStringList{"filled: Bianchi"}
        << Cancelled << 5 << 0;
}

// The file knows which months held rows, not why one is empty now: the baker is asked about each
// customer before anything is written; those left unticked stay empty, and Cancel writes nothing.
void TestCalendarioMese::autocompileAsksAboutAMonthThatHeldRowsAndIsEmptyNow()
{
    QFETCH(QString, file);
    QFETCH(bool, addedSince);
    QFETCH(QStringList, emptied);
    QFETCH(int, kept);
    QFETCH(QString, answer);
    QFETCH(QStringList, asked);
    QFETCH(QString, said);
    QFETCH(int, rossiRows);
    QFETCH(int, bianchiRows);
    if (!file.isEmpty()) {
        QStringList statements = Seed;
        if (file.startsWith(QLatin1String("the version before")))
            statements += VersionBefore;
        statements += februaryFilled();
        if (file == QLatin1String("opened by the last version"))
            statements += {DatabaseFile::FilledMonthsTable, "PRAGMA user_version=6"};
        if (file.contains(QLatin1String("filled there"))) {
            statements.append(QStringLiteral("insert into mesiriempiti (anno, mese, idcli) "
                                             "values (2024, 2, 1), (2024, 2, 2)"));
        }
        if (file.contains(QLatin1String("emptied")))
            statements.append(QStringLiteral("delete from acquisti where idcli=2"));
        startOnEarlierFile(statements);
    }
    if (addedSince)
        QVERIFY(TestDatabase::run(CustomerAddedLater));
    openPage();
    chooseMonth(2);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));
    if (file.isEmpty())
        QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    QCOMPARE(count("idcli=1 and mese=2"), 5);
    for (const QString &customer : std::as_const(emptied))
        deleteRowsOf(customer, kept);
    QVERIFY(m_asked.isEmpty());
    m_db->shown.clear();
    m_closeFillQuestion = answer.isEmpty();
    if (answer == QLatin1String("Yes"))
        m_tickAll = true;
    else if (answer != QLatin1String("No"))
        m_ticked.insert(answer.toLongLong());

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);

    QCOMPARE(m_askedCustomers, asked);
    QCOMPARE(m_asked.size(), asked.isEmpty() ? 0 : 1);
    QCOMPARE(m_db->shown, QStringList{said});
    QCOMPARE(count("idcli=1 and mese=2"), rossiRows);
    QCOMPARE(count("idcli=2 and mese=2"), bianchiRows);
    QCOMPARE(count("idcli=3 and mese=2"), addedSince ? 4 : 0);
}

void TestCalendarioMese::customersOfOneNameAreToldApart_data()
{
    QTest::addColumn<QStringList>("homes"); // of Rossi Mario 1 and 2, "address, town"
    QTest::addColumn<qint64>("ticked");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("said");

    QTest::newRow("two streets, the first ticked")
        << QStringList{"Via Roma 1, Pisa", "Via Verdi 9, Pisa"} << qint64(1)
        << QStringList{"filled: Rossi Mario (Via Roma 1)", "filled: Rossi Mario (Via Verdi 9)"}
        << "Month filled: February 2024. Customers filled: 1, rows added: 5.\n\nFilled for: "
           "Rossi Mario (Via Roma 1).\n\n"
               + LeftEmptyOne + "Rossi Mario (Via Verdi 9).";
    QTest::newRow("two streets, the second ticked")
        << QStringList{"Via Roma 1, Pisa", "Via Verdi 9, Pisa"} << qint64(2)
        << QStringList{"filled: Rossi Mario (Via Roma 1)", "filled: Rossi Mario (Via Verdi 9)"}
        << "Month filled: February 2024. Customers filled: 1, rows added: 4.\n\nFilled for: "
           "Rossi Mario (Via Verdi 9).\n\n"
               + LeftEmptyOne + "Rossi Mario (Via Roma 1).";
    QTest::newRow("one street in two towns")
        << QStringList{"Via Roma 1, Pisa", "Via Roma 1, Lucca"} << qint64(1)
        << QStringList{"filled: Rossi Mario (Via Roma 1, Lucca)",
                       "filled: Rossi Mario (Via Roma 1, Pisa)"}
        << "Month filled: February 2024. Customers filled: 1, rows added: 5.\n\nFilled for: "
           "Rossi Mario (Via Roma 1, Pisa).\n\n"
               + LeftEmptyOne + "Rossi Mario (Via Roma 1, Lucca).";
}

// Two customers of one name, both with February taken back: the question and the result name
// each with his home, and the one ticked is the one filled.
void TestCalendarioMese::customersOfOneNameAreToldApart()
{
    QFETCH(QStringList, homes);
    QFETCH(qint64, ticked);
    QFETCH(QStringList, asked);
    QFETCH(QString, said);
    QStringList statements;
    for (int id = 1; id <= 2; ++id) {
        const QString home = homes.at(id - 1);
        statements.append(QStringLiteral("update clienti set nome='Rossi Mario', indirizzo='%1', "
                                         "comune='%2' where id=%3")
                              .arg(home.section(QStringLiteral(", "), 0, 0),
                                   home.section(QStringLiteral(", "), 1))
                              .arg(id));
    }
    QVERIFY(TestDatabase::run(statements));
    openPage();
    chooseMonth(2);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));
    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    deleteRowsOf("1");
    deleteRowsOf("2");
    m_db->shown.clear();
    m_ticked.insert(ticked);

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);

    QCOMPARE(m_askedCustomers, asked);
    QCOMPARE(m_db->shown, QStringList{said});
    QCOMPARE(count("idcli=1 and mese=2"), ticked == 1 ? 5 : 0);
    QCOMPARE(count("idcli=2 and mese=2"), ticked == 2 ? 4 : 0);
}

void TestCalendarioMese::monthsWrittenBeforeAreNotedOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("an earlier file") << QString();
    QTest::newRow("a file the last version opened") << QStringLiteral("last version");
    QTest::newRow("a file of the version before") << QStringLiteral("version before");
}

// Another program may set the file's number back: the months written before are noted again
// from the same purchases, and an order typed since is not among them, nor a customer added
// since among the customers there were.
void TestCalendarioMese::monthsWrittenBeforeAreNotedOnce()
{
    QFETCH(QString, file);
    QStringList statements = Seed;
    if (file == QLatin1String("version before"))
        statements += VersionBefore;
    statements += februaryFilled();
    if (file == QLatin1String("last version"))
        statements += {DatabaseFile::FilledMonthsTable, "PRAGMA user_version=6"};
    startOnEarlierFile(statements);
    QVERIFY(TestDatabase::run(CustomerAddedLater));
    QVERIFY(TestDatabase::run(
        {"insert into acquisti (idcli, data, giorno, mese, anno, descrizione) "
         "values (3, '2024-02-20', 20, 2, 2024, 'Torta')",
         "PRAGMA user_version=6"}));
    appoggioSQLite::closeAtShutdown();
    QVERIFY(appoggioSQLite::openAtStartup());
    QVERIFY(m_db->shown.isEmpty());
    openPage();
    chooseMonth(2);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));
    deleteRowsOf("3");

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);

    QVERIFY(m_asked.isEmpty());
    QCOMPARE(m_db->shown,
             QStringList{"Month filled: February 2024. Customers filled: 1, rows added: 4.\n\n"
                         "Filled for: Verdi.\n\n"
                         + WrittenBefore + "Bianchi, Rossi."});
    QCOMPARE(count("idcli=3 and mese=2"), 4);
}

void TestCalendarioMese::autocompileAsksOnlyWhereTheFileCannotSpeak_data()
{
    QTest::addColumn<QString>("version"); // that left the file
    QTest::addColumn<int>("month"); // of 2024, pressed with nobody ticked
    QTest::addColumn<QStringList>("asked"); // "group: name", as the question shows them
    QTest::addColumn<QList<int>>("rows"); // Rossi's, Bianchi's and Verdi's in the month after

    // Verdi's week came after the update: no fill can have written him before, and he is filled
    // unasked in every month. A version that kept no record cannot speak for its months: a
    // customer of that time without rows is asked about. Where the record began before the
    // rows, it speaks for the month, and only a month the fill wrote and that is empty now asks.
    for (const char *version : {"no record", "the record of the fill", "the record of months"}) {
        const bool recorded = QByteArray(version) != "no record";
        QTest::addRow("%s, a month filled before any record", version)
            << QString::fromLatin1(version) << 1 << QStringList() << QList<int>{4, 5, 4};
        QTest::addRow("%s, a month filled and emptied for one customer", version)
            << QString::fromLatin1(version) << 2
            << QStringList{recorded ? "filled: Bianchi" : "written before: Bianchi"}
            << QList<int>{5, 0, 4};
        QTest::addRow("%s, a month never filled with an order in advance", version)
            << QString::fromLatin1(version) << 3
            << (recorded ? QStringList() : QStringList{"written before: Bianchi"})
            << QList<int>{1, recorded ? 4 : 0, 5};
    }
}

// The file of an earlier version opened by this one; Verdi's Saturdays added once it was, and a
// month pressed with nobody ticked in the question, if there is one: who is asked about, who is
// filled unasked.
void TestCalendarioMese::autocompileAsksOnlyWhereTheFileCannotSpeak()
{
    QFETCH(QString, version);
    QFETCH(int, month);
    QFETCH(QStringList, asked);
    QFETCH(QList<int>, rows);
    startOnEarlierFile(earlierFile(version));
    QVERIFY(TestDatabase::run(CustomerAddedLater.mid(1)));
    openPage();
    chooseMonth(month);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);

    QCOMPARE(m_askedCustomers, asked);
    QCOMPARE(m_asked.size(), asked.isEmpty() ? 0 : 1);
    QCOMPARE(m_db->shown.size(), 1);
    const QString where = QStringLiteral("mese=%1 and idcli=").arg(month);
    QCOMPARE((QList<int>{count(where + "1"), count(where + "2"), count(where + "3")}), rows);
}

void TestCalendarioMese::autocompileAsksEveryCustomerOfAMonthWrittenBefore_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("others"); // customers with a default week and no rows in March
    for (const char *version : {"no record", "the record of the fill"}) {
        for (const int others : {1, 11, 40})
            QTest::addRow("%s, %d others", version, others) << QString::fromLatin1(version) << others;
    }
}

// Rossi's order typed in advance into a March never filled: a file without a record of the fill
// cannot tell whether the others were filled there and taken back, and asks about each, with
// his own answer; one whose record began before the order fills them all unasked.
void TestCalendarioMese::autocompileAsksEveryCustomerOfAMonthWrittenBefore()
{
    QFETCH(QString, version);
    QFETCH(int, others);
    QStringList statements = earlierFile(version);
    // Rossi alone of the customers there were.
    statements += QStringList{"delete from giornisettimana where idcliente=2",
                   "delete from acquisti where idcli=2", "delete from clienti where id>1"};
    for (int customer = 10; customer < 10 + others; ++customer) {
        statements += {QStringLiteral("insert into clienti (id, nome) values (%1, 'Cliente %1')")
                           .arg(customer),
                       QStringLiteral("insert into giornisettimana (idcliente, idprodotto, "
                                      "giornosett, codice, descrizione, prezzo, quantita, totale) "
                                      "values (%1, 7, 2, 'PAN', 'Pane', 1.5, 1, 1.5)")
                           .arg(customer)};
    }
    startOnEarlierFile(statements);
    openPage();
    chooseMonth(3);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));
    const bool asks = version == QLatin1String("no record");
    // The first and the last ticked.
    m_ticked = QSet<qint64>{10, 9 + others};

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);

    QCOMPARE(m_askedCustomers.size(), asks ? others : 0);
    const int filled = asks ? (others == 1 ? 1 : 2) : others;
    QCOMPARE(count("mese=3 and idcli>=10"), 4 * filled);
    QCOMPARE(count("mese=3 and idcli=10"), 4);
    QCOMPARE(count("mese=3 and idcli=1"), 1);
}

void TestCalendarioMese::recordMadeAgainAsksOnlyWhereItCannotSpeak_data()
{
    QTest::addColumn<QStringList>("removed"); // what another program did to the record
    QTest::addColumn<QStringList>("asked");

    // What is left of the record shows the month was never filled: nobody is asked about.
    for (const char *table : {"iniziomesiriempiti", "mesiscrittiprima", "contomesiriempiti",
                              "mesiprimadelregistro", "clienticonsettimana"}) {
        QTest::addRow("%s dropped", table)
            << QStringList{QStringLiteral("drop table ") + QLatin1String(table)} << QStringList();
    }
    for (const char *table : {"iniziomesiriempiti", "contomesiriempiti"}) {
        QTest::addRow("%s emptied", table)
            << QStringList{QStringLiteral("delete from ") + QLatin1String(table)} << QStringList();
    }
    // Which customer's month the fill wrote cannot be told any more: every customer there was
    // is asked about in a month that holds rows.
    const QStringList everyone{"record removed: Bianchi", "record removed: Verdi"};
    QTest::newRow("mesiriempiti dropped") << QStringList{"drop table mesiriempiti"} << everyone;
    QTest::newRow("mesiriempiti emptied") << QStringList{"delete from mesiriempiti"} << everyone;
    QStringList every;
    for (const char *table : {"mesiriempiti", "iniziomesiriempiti", "mesiscrittiprima",
                              "contomesiriempiti", "mesiprimadelregistro", "clienticonsettimana"})
        every.append(QStringLiteral("drop table ") + QLatin1String(table));
    QTest::newRow("every table of the record dropped") << every << everyone;
}

// The version before's file; this version fills May, and Rossi's order for June is typed in
// advance. Once another program removed the record, or part of it, the start makes it again, and
// June, pressed with nobody ticked, asks only where what is left cannot speak for it.
void TestCalendarioMese::recordMadeAgainAsksOnlyWhereItCannotSpeak()
{
    QFETCH(QStringList, removed);
    QFETCH(QStringList, asked);
    startOnEarlierFile(earlierFile(QStringLiteral("the record of the fill")));
    QVERIFY(TestDatabase::run(CustomerAddedLater.mid(1)));
    openPage();
    chooseMonth(5);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));
    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(count("mese=5"), 13);
    chooseMonth(6);
    chooseCustomer("1");
    FinestraSelezionaGIorno::setExecHandler([](FinestraSelezionaGIorno &sheet) {
        sheet.MenuGiorno()->setCurrentIndex(19);
        sheet.BevelButton1_Action();
        return sheet.result();
    });
    QTest::mouseClick(m_page->BevelButton11(), Qt::LeftButton);
    QCOMPARE(count("mese=6"), 1);
    removeRecordAndStartAgain(removed, 6);

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);

    QCOMPARE(m_askedCustomers, asked);
    QCOMPARE(count("mese=6 and idcli=1"), 1);
    QCOMPARE(count("mese=6 and idcli=2"), asked.isEmpty() ? 4 : 0);
    QCOMPARE(count("mese=6 and idcli=3"), asked.isEmpty() ? 5 : 0);
}

void TestCalendarioMese::recordRemovedByAnotherProgramIsMadeAgainAndAsks_data()
{
    QTest::addColumn<QStringList>("removed"); // what another program did to the record
    QTest::addColumn<QStringList>("asked");

    // February was filled by this version: never called written before, once its record is gone.
    const QStringList recordRemoved{"record removed: Bianchi"};
    const QStringList filled{"filled: Bianchi"};
    // Without the months filled, the file cannot tell whom a month holding purchases now was
    // filled for.
    QTest::newRow("the months filled dropped") << QStringList{"drop table mesiriempiti"}
                                               << recordRemoved;
    QTest::newRow("the months filled emptied") << QStringList{"delete from mesiriempiti"}
                                               << recordRemoved;
    QTest::newRow("the months written before dropped")
        << QStringList{"drop table mesiscrittiprima"} << filled;
    QTest::newRow("the months written before emptied")
        << QStringList{"delete from mesiscrittiprima"} << filled;
    QTest::newRow("the record's beginning emptied")
        << QStringList{"delete from iniziomesiriempiti"} << filled;
    QTest::newRow("the record's account dropped") << QStringList{"drop table contomesiriempiti"}
                                                  << filled;
    QTest::newRow("the record's account emptied") << QStringList{"delete from contomesiriempiti"}
                                                  << filled;
    QTest::newRow("every table of the record dropped")
        << QStringList{"drop table mesiriempiti", "drop table iniziomesiriempiti",
                       "drop table mesiscrittiprima", "drop table contomesiriempiti"}
        << recordRemoved;
}

// Rossi's January was typed before this version; it filled February, and Bianchi's was emptied.
// Whatever another program removes of the record, the next start says so once and makes it again,
// and the press asks about Bianchi and bills nobody unasked.
void TestCalendarioMese::recordRemovedByAnotherProgramIsMadeAgainAndAsks()
{
    QFETCH(QStringList, removed);
    QFETCH(QStringList, asked);
    startOnEarlierFile(Seed
                       + QStringList{"insert into acquisti (idcli, data, giorno, mese, anno, "
                                     "descrizione) values (1, '2024-01-20', 20, 1, 2024, "
                                     "'Torta')"});
    openPage();
    chooseMonth(2);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));
    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    QCOMPARE(count("mese=2"), 9);
    deleteRowsOf("2");
    removeRecordAndStartAgain(removed, 2);

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);

    QCOMPARE(m_askedCustomers, asked);
    QCOMPARE(count("idcli=1 and mese=2"), 5);
    QCOMPARE(count("idcli=2 and mese=2"), 0);
    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY2(m_db->shown.first().endsWith(LeftEmptyOne + "Bianchi."), qPrintable(m_db->shown.first()));
}

void TestCalendarioMese::autocompileWithoutADefaultWeekSaysNothingWasAdded()
{
    QVERIFY(TestDatabase::run({"delete from giornisettimana",
                               "insert into acquisti (idcli, data, giorno, mese, anno, descrizione) "
                               "values (2, '2024-03-20', 20, 3, 2024, 'Torta')"}));
    openPage();
    chooseMonth(3);

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    QCOMPARE(m_db->shown, QStringList({"No customer has a default week: nothing was added to "
                                       "March 2024."}));
    QCOMPARE(count("1=1"), 1);
}

// Three hundred customers pressed twice, and fifty with an order taken in advance: the names
// come in name order, the first ten of each list and how many more, in a box that fits a small
// screen.
void TestCalendarioMese::autocompileNamesALongListBrieflyInNameOrder()
{
    QStringList statements{"delete from clienti", "delete from giornisettimana"};
    for (int i = 300; i >= 1; --i) {
        // Inserted out of name order; the file returns them as stored.
        const int number = (i * 7) % 300 + 1;
        statements.append(QStringLiteral("insert into clienti (id, nome) values (%1, 'Cliente %2')")
                              .arg(i)
                              .arg(number, 3, 10, QLatin1Char('0')));
        statements.append(QStringLiteral("insert into giornisettimana (idcliente, idprodotto, "
                                         "giornosett, codice, descrizione, prezzo, quantita, "
                                         "totale) values (%1, 7, 2, 'PAN', 'Pane', 1.5, 1, 1.5)")
                              .arg(i));
        if (number > 250) {
            statements.append(QStringLiteral("insert into acquisti (idcli, data, giorno, mese, "
                                             "anno, descrizione) values (%1, '2024-02-14', 14, "
                                             "2, 2024, 'Torta')")
                                  .arg(i));
        }
    }
    QVERIFY(TestDatabase::run(statements));
    openPage();
    chooseMonth(2);
    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    m_db->shown.clear();
    m_details.clear();

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    const auto names = [](int first, int count = 10) {
        QStringList listed;
        for (int number = first; number < first + count; ++number)
            listed.append(QStringLiteral("Cliente %1").arg(number, 3, 10, QLatin1Char('0')));
        return listed.join(QStringLiteral(", "));
    };
    QCOMPARE(m_db->shown,
             QStringList({"Nothing was added to February 2024.\n\n" + NotFilled
                          + names(251) + " and 40 more.\n\n" + AlreadyFilled + names(1)
                          + " and 240 more."}));
    // Every name is in the box's details.
    QCOMPARE(m_details, QStringList({NotFilled + names(251, 50) + ".\n\n" + AlreadyFilled
                                     + names(1, 250) + "."}));
    QCOMPARE(count("1=1"), 250 * 4 + 50);

    QMessageBox box;
    box.setText(Messages::displayText(m_db->shown.value(0)));
    QVERIFY2(box.sizeHint().height() < 600, qPrintable(QString::number(box.sizeHint().height())));
}

void TestCalendarioMese::autocompileNamesTheProductsNoLongerInTheCatalogue()
{
    // An earlier version renamed Pane (7, P1) "P1X Pane comune"; Colomba (9) was deleted. Every
    // row is still filled, and only Colomba is named: a row orders the product its id names.
    startOnEarlierFile({
        "insert into clienti (id, nome) values (1, 'Rossi'), (2, 'Bianchi'), (3, 'Verdi')",
        "insert into prodotti (id, codice, descrizione, prezzo) values (7, 'P1X', 'Pane comune', 2)",
        "insert into prodotti (id, codice, descrizione, prezzo) values (8, 'GR', 'Grissini', 1.5)",
        "insert into giornisettimana (idcliente, idprodotto, giornosett, codice, descrizione, "
        "prezzo, quantita, totale) values (1, 7, 1, 'P1', 'Pane', 24, 1, 24), "
        "(2, 7, 1, 'P1', 'Pane', 24, 1, 24), (2, 7, 7, 'P1', 'Pane', 24, 1, 24), "
        "(3, 9, 2, 'COL', 'Colomba', 18, 1, 18), (1, 8, 3, 'GR', 'Grissini', 1.5, 1, 1.5), "
        "(3, NULL, 4, '', 'New row', NULL, NULL, NULL)",
    });
    // Grissini renamed on the products page is still the product Rossi's row orders.
    {
        ContainerProdotti products;
        products.show();
        QVERIFY(QTest::qWaitForWindowExposed(&products));
        ListBase *list = products.ElencoProdotti();
        int grissini = list->ListCount() - 1;
        while (grissini >= 0 && list->Cell(grissini, 0) != QLatin1String("GR"))
            --grissini;
        QVERIFY(grissini >= 0);
        clickCell(list, grissini, 0);
        products.codice()->setText(QStringLiteral("GRS"));
        products.descrizione()->setText(QStringLiteral("Grissini stirati"));
        QTest::mouseClick(products.BevelButton4(), Qt::LeftButton);
        QSqlQuery renamed(appoggioSQLite::db());
        QVERIFY(renamed.exec(QStringLiteral("select codice from prodotti where id=8")));
        QVERIFY(renamed.next());
        QCOMPARE(renamed.value(0).toString(), QStringLiteral("GRS"));
    }
    openPage();
    chooseMonth(1);
    m_page->MenuAnno()->setEditText(QStringLiteral("2025"));

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    // January 2025: four Sundays, Saturdays, Mondays and Tuesdays, five Wednesdays.
    QCOMPARE(m_db->shown,
             QStringList({"Month filled: January 2025. Customers filled: 3, rows added: 25.\n\n"
                          "Filled for: Bianchi, Rossi, Verdi.\n\n"
                          "Filled, though no longer in the products: Colomba (1 customer)."}));
    QCOMPARE(count("codice='P1' and idprodotto=7"), 12);
    QCOMPARE(count("codice='COL'"), 4);
    QCOMPARE(count("codice='GR' and idprodotto=8"), 4);
}

// A release before this version took Bianchi's Cornetto row off its product (11) when Cornetto
// was deleted, then gave 11 to Grissini: the row still orders no product, and the fill names
// Cornetto as it names any product no longer in the products, never billing Grissini for it.
void TestCalendarioMese::autocompileNamesAProductDeletedBeforeWhoseIdAnEarlierReleaseGaveAgain()
{
    startOnEarlierFile({
        DatabaseFile::FilledMonthsTable,
        "insert into clienti (id, nome) values (1, 'Rossi'), (2, 'Bianchi')",
        "insert into prodotti (id, codice, descrizione, prezzo) values (7, 'P1', 'Pane', 1.5), "
        "(11, 'GRI', 'Grissini', 2)",
        "insert into giornisettimana (idcliente, idprodotto, giornosett, codice, descrizione, "
        "prezzo, quantita, totale) values (1, 7, 2, 'P1', 'Pane', 1.5, 1, 1.5), "
        "(2, -11, 2, 'COR', 'Cornetto', 1.2, 1, 1.2)",
        "PRAGMA user_version=6",
    });
    QCOMPARE(count("1=1"), 0);
    QSqlQuery row(appoggioSQLite::db());
    QVERIFY(row.exec(QStringLiteral("select idprodotto from giornisettimana where codice='COR'")));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toLongLong(), -11);
    row.finish();

    openPage();
    chooseMonth(7);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));
    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);

    // The five Mondays of July 2024.
    QCOMPARE(m_db->shown,
             QStringList({"Month filled: July 2024. Customers filled: 2, rows added: 10.\n\n"
                          "Filled for: Bianchi, Rossi.\n\n"
                          "Filled, though no longer in the products: Cornetto (1 customer)."}));
    QCOMPARE(count("codice='COR'"), 5);
    QCOMPARE(count("idprodotto=11"), 0);
    QCOMPARE(count("codice='P1' and idprodotto=7"), 5);
}

void TestCalendarioMese::autocompileSpeaksAsTheDesktopWritesNumbersAndMonths_data()
{
    QTest::addColumn<QLocale>("desktop");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("line"); // one line of the message, May 2024

    // Forty rows a weekday for Rossi: 1,240 rows in the 31 days of May.
    const QStringList thousandRows{
        "delete from giornisettimana",
        "with recursive n(i) as (select 0 union all select i + 1 from n where i < 279) "
        "insert into giornisettimana (idcliente, idprodotto, giornosett, codice, descrizione, "
        "prezzo, quantita, totale) select 1, 7, i % 7 + 1, 'PAN', 'Pane', 1.5, 1, 1.5 from n"};
    const QStringList cakeOrdered{"insert into acquisti (idcli, data, giorno, mese, anno, "
                                  "descrizione) values (1, '2024-05-20', 20, 5, 2024, 'Torta'), "
                                  "(2, '2024-05-21', 21, 5, 2024, 'Torta')"};
    const QStringList productGone{"delete from prodotti"};
    const QStringList noDefaultWeek{"delete from giornisettimana"};
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale italian(QLocale::Italian, QLocale::Italy);

    QTest::newRow("English, a thousand rows")
        << english << thousandRows
        << "Month filled: May 2024. Customers filled: 1, rows added: 1,240.";
    QTest::newRow("Italian, a thousand rows")
        << italian << thousandRows
        << "Mese compilato: maggio 2024. Clienti compilati: 1, righe aggiunte: 1.240.";
    QTest::newRow("English, a product gone")
        << english << productGone << "Filled, though no longer in the products: Pane (2 customers).";
    QTest::newRow("Italian, a product gone")
        << italian << productGone
        << "Prodotti inseriti anche se non sono più nell'elenco dei prodotti: Pane (2 clienti).";
    QTest::newRow("Italian, nothing added")
        << italian << cakeOrdered << "Non è stato aggiunto nulla al mese di maggio 2024.";
    QTest::newRow("Italian, a month filled before and empty now")
        << italian << QStringList{"insert into mesiriempiti (anno, mese, idcli) values (2024, 5, 1)"}
        << "Non spuntato, il suo mese resta vuoto: Rossi.";
    QTest::newRow("Italian, no default week")
        << italian << noDefaultWeek
        << "Nessun cliente ha una settimana tipo: non è stato aggiunto nulla al mese di maggio 2024.";
}

void TestCalendarioMese::autocompileSpeaksAsTheDesktopWritesNumbersAndMonths()
{
    QFETCH(QLocale, desktop);
    QFETCH(QStringList, statements);
    QFETCH(QString, line);
    Translations::install(desktop);
    QLocale::setDefault(desktop);
    QVERIFY(TestDatabase::run(statements));
    openPage();
    chooseMonth(5);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    QCOMPARE(m_db->shown.size(), 1);
    const QStringList lines = m_db->shown.first().split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(line), qPrintable(m_db->shown.first()));
}

void TestCalendarioMese::autocompileWithAnEmptyYearBoxUsesTheCurrentYearOnce()
{
    openPage();
    QCOMPARE(m_page->MenuAnno()->count(), 0);
    QCOMPARE(m_page->MenuAnno()->currentText(), QString());
    chooseCustomer("2");
    chooseMonth(3);
    const int year = QDate::currentDate().year();

    m_page->BevelButton10()->click();
    const int filled = count(QStringLiteral("mese=3 and anno=%1").arg(year));
    QVERIFY(filled >= 8);
    QCOMPARE(count("anno<>" + QString::number(year)), 0);
    // The new year is offered, and the box keeps what it showed.
    QCOMPARE(m_page->MenuAnno()->count(), 1);
    QCOMPARE(m_page->MenuAnno()->itemText(0), QString::number(year));
    QCOMPARE(m_page->MenuAnno()->currentText(), QString());
    QCOMPARE(purchaseRows(m_page->ListaMese()).size(), count(QStringLiteral("idcli=2")));

    m_page->BevelButton10()->click();
    QCOMPARE(count("1=1"), filled);
}

void TestCalendarioMese::autocompileFailureShowsTheDatabaseTextAndKeepsNothing()
{
    QVERIFY(TestDatabase::run({"create trigger refuse before insert on acquisti "
                               "when new.idcli = 2 begin select raise(abort, 'disk says no'); end"}));
    openPage();
    chooseCustomer("1");
    m_page->BevelButton10()->click();
    QCOMPARE(m_db->shown, QStringList({"disk says no"}));
    QCOMPARE(count("1=1"), 0);
    QCOMPARE(purchaseRows(m_page->ListaMese()), QStringList());

    // Nor is Rossi's month noted as filled: with an order typed since, it needs a look.
    const int year = QDate::currentDate().year();
    QVERIFY(TestDatabase::run(
        {"drop trigger refuse",
         QStringLiteral("insert into acquisti (idcli, data, giorno, mese, anno, descrizione) "
                        "values (1, '%1-01-04', 4, 1, %1, 'Torta')")
             .arg(year)}));
    m_db->shown.clear();
    m_page->BevelButton10()->click();
    QCOMPARE(m_db->shown.size(), 1);
    QCOMPARE(m_db->shown.at(0).section(QLatin1Char('\n'), 4), NotFilledOne + "Rossi.");
}

void TestCalendarioMese::autocompileWaitsForAnotherProgramsMoment_data()
{
    QTest::addColumn<QStringList>("hold");
    QTest::newRow("writing") << QStringList{"BEGIN IMMEDIATE"};
    QTest::newRow("reading") << QStringList{"BEGIN", "select count(*) from acquisti"};
}

// Another program holds the file for a moment: the fill waits for it as a single write does.
void TestCalendarioMese::autocompileWaitsForAnotherProgramsMoment()
{
    QFETCH(QStringList, hold);
    openPage();
    chooseCustomer("1");
    chooseMonth(2);
    {
        DatabaseFile::BriefHold other(appoggioSQLite::dbfile(), hold,
                                      std::chrono::milliseconds(300));
        QVERIFY(other.taken());

        QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    }

    const int year = QDate::currentDate().year();
    QCOMPARE(m_db->shown, QStringList({QStringLiteral("Month filled: February %1. Customers "
                                                      "filled: 2, rows added: %2.\n\nFilled for: "
                                                      "Bianchi, Rossi.")
                                           .arg(year)
                                           .arg(count("1=1"))}));
    const int thursdays = count("idcli=1");
    QVERIFY(thursdays >= 4);
    QCOMPARE(purchaseRows(m_page->ListaMese()).size(), thursdays);
    QVERIFY(count("idcli=2") >= 4);
}

// Another program writing the file longer than the program waits: the fill says so and keeps
// nothing.
void TestCalendarioMese::autocompileWhileAnotherProgramWritesSaysSoAndKeepsNothing()
{
    openPage();
    chooseCustomer("1");
    DatabaseFile::FileLock other;
    QVERIFY(other.take(appoggioSQLite::dbfile(), QStringLiteral("BEGIN IMMEDIATE")));
    // The program's connection gives up at once instead of waiting for the lock.
    QVERIFY(appoggioSQLite::execute(QStringLiteral("PRAGMA busy_timeout=0")));

    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);

    QCOMPARE(m_db->shown, QStringList({"Another program is using the data file: the change was "
                                       "not saved."}));
    other.release();
    QCOMPARE(count("1=1"), 0);
    QCOMPARE(purchaseRows(m_page->ListaMese()), QStringList());
}

void TestCalendarioMese::autocompileCopiesAmountsStoredAsText_data()
{
    StoredAmounts::addRows();
}

// The purchases get the amounts the week list shows for the row they copy.
void TestCalendarioMese::autocompileCopiesAmountsStoredAsText()
{
    QFETCH(QVariantList, stored);
    QFETCH(QString, storedType);
    QFETCH(QList<double>, read);
    QVERIFY(StoredAmounts::store(1, stored, storedType));
    openPage();
    chooseCustomer("1");
    chooseMonth(2);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));

    m_page->BevelButton10()->click();
    // February 2024: five Thursdays.
    QCOMPARE(count("idcli=1"), 5);
    QCOMPARE(StoredAmounts::countCopies("acquisti", "idcli=1", read), 5);
    const ListBase *list = m_page->ListaMese();
    const int row = firstRowOfKind(list, MonthGrid::RowKind::Purchase);
    QVERIFY(row >= 0);
    QCOMPARE(list->Cell(row, MonthGrid::ColPrice), Marnu::moneyText(read.at(0)));
    QCOMPARE(list->Cell(row, MonthGrid::ColQuantity), Marnu::moneyText(read.at(1)));
    QCOMPARE(list->Cell(row, MonthGrid::ColTotal), Marnu::moneyText(read.at(2)));
}

void TestCalendarioMese::skipTestLooksAtTheMonthShown()
{
    QVERIFY(TestDatabase::run({"insert into acquisti (idcli, giorno, mese, anno) values (1, 9, 1, 2024)"}));
    openPage();
    QVERIFY(m_page->ControlloSeGiaInseritoMese("1"));
    QVERIFY(!m_page->ControlloSeGiaInseritoMese("2"));
    QVERIFY(!m_page->ControlloSeGiaInseritoMese(""));
    chooseMonth(2);
    QVERIFY(!m_page->ControlloSeGiaInseritoMese("1"));
}

void TestCalendarioMese::markAllTouchesOnlyThatCustomersMonth_data()
{
    QTest::addColumn<QString>("yearText");
    QTest::addColumn<bool>("paid");
    QTest::newRow("Ok all") << "2024" << false;
    QTest::newRow("Paid all") << "2024" << true;
    QTest::newRow("Ok all, year with a quote") << "2024'" << false;
    QTest::newRow("Paid all, year with a quote") << "2024' or '1'='1" << true;
}

void TestCalendarioMese::markAllTouchesOnlyThatCustomersMonth()
{
    QFETCH(QString, yearText);
    QFETCH(bool, paid);
    QVERIFY(TestDatabase::run({
        "insert into acquisti (idcli, giorno, mese, anno, consegnato) values (1, 3, 2, 2024, 1)",
        "insert into acquisti (idcli, giorno, mese, anno) values (1, 9, 2, 2024)",
        "insert into acquisti (idcli, giorno, mese, anno) values (1, 9, 3, 2024)",
        "insert into acquisti (idcli, giorno, mese, anno) values (1, 9, 2, 2023)",
        "insert into acquisti (idcli, giorno, mese, anno) values (2, 9, 2, 2024)",
    }));
    openPage();
    chooseCustomer("1");
    chooseMonth(2);
    m_page->MenuAnno()->setEditText(yearText);
    (paid ? m_page->BevelButton16() : m_page->BevelButton15())->click();

    const QString mark = paid ? "pagato" : "consegnato";
    QCOMPARE(count(mark + "=1"), 2);
    QCOMPARE(count(mark + "=1 and idcli=1 and mese=2 and anno=2024"), 2);
    QVERIFY(m_db->shown.isEmpty());
}

void TestCalendarioMese::markAllWithoutCustomerChangesNothing()
{
    QVERIFY(TestDatabase::run({"insert into acquisti (idcli, giorno, mese, anno) values (1, 9, 1, 2024)"}));
    openPage();
    m_page->BevelButton15()->click();
    m_page->BevelButton16()->click();
    QCOMPARE(count("consegnato=1 or pagato=1"), 0);
}

void TestCalendarioMese::deleteRowRemovesTheSelectedPurchase()
{
    QVERIFY(TestDatabase::run({
        "insert into acquisti (id, idcli, giorno, mese, anno, descrizione) values (4, 1, 2, 1, 2024, 'A')",
        "insert into acquisti (id, idcli, giorno, mese, anno, descrizione) values (5, 1, 2, 1, 2024, 'B')",
    }));
    openPage();
    chooseCustomer("1");
    ListBoxModificabili *list = m_page->ListaMese();
    const int row = firstRowOfKind(list, MonthGrid::RowKind::Purchase);
    list->setListIndex(row);
    QCOMPARE(m_page->IdRigaMese, QStringLiteral("4"));

    m_page->BevelButton12()->click();
    QCOMPARE(count("1=1"), 1);
    QCOMPARE(purchaseRows(list), QStringList({"2:B"}));
    QCOMPARE(m_page->IdRigaMese, QString());
    QVERIFY(!m_page->CancellazioneRigaInCorso);
    QCOMPARE(m_beeps, 0);
}

void TestCalendarioMese::deleteRowOnADayRowOnlyBeeps()
{
    QVERIFY(TestDatabase::run({"insert into acquisti (idcli, giorno, mese, anno) values (1, 2, 1, 2024)"}));
    openPage();
    chooseCustomer("1");
    m_page->ListaMese()->setListIndex(0);
    QCOMPARE(m_page->IdRigaMese, QString());
    m_page->BevelButton12()->click();
    QCOMPARE(m_beeps, 1);
    QCOMPARE(count("1=1"), 1);
}

void TestCalendarioMese::addRowPutsANewRowUnderThePickedDay()
{
    QVERIFY(TestDatabase::run({"insert into acquisti (idcli, giorno, mese, anno) values (2, 2, 1, 2024)"}));
    openPage();
    chooseCustomer("1");
    chooseMonth(2);
    int offered = 0;
    FinestraSelezionaGIorno::setExecHandler([&offered](FinestraSelezionaGIorno &sheet) {
        offered = sheet.MenuGiorno()->count();
        sheet.MenuGiorno()->setCurrentIndex(9);
        sheet.BevelButton1_Action();
        return sheet.result();
    });
    m_page->BevelButton11()->click();
    QCOMPARE(offered, 29);
    QCOMPARE(count("idcli=1 and data='2024-02-10' and giorno=10 and mese=2 and anno=2024 "
                   "and descrizione='New row'"), 1);
    QCOMPARE(purchaseRows(m_page->ListaMese()), QStringList({"10:New row"}));
}

void TestCalendarioMese::addRowClosedWithoutOkAddsNothing()
{
    openPage();
    chooseCustomer("1");
    FinestraSelezionaGIorno::setExecHandler([](FinestraSelezionaGIorno &sheet) {
        sheet.reject();
        return sheet.result();
    });
    m_page->BevelButton11()->click();
    QCOMPARE(count("1=1"), 0);
}

void TestCalendarioMese::addRowWithoutCustomerBeepsAndSays()
{
    openPage();
    bool opened = false;
    FinestraSelezionaGIorno::setExecHandler([&opened](FinestraSelezionaGIorno &sheet) {
        opened = true;
        return sheet.result();
    });
    m_page->BevelButton11()->click();
    QVERIFY(!opened);
    QCOMPARE(m_beeps, 1);
    QCOMPARE(m_db->shown, QStringList({Lingua::kAggiungiRigaCalendarioErrore()}));
}

void TestCalendarioMese::pickedArticleGoesToTheMonthRowItWasOpenedFrom()
{
    QVERIFY(TestDatabase::run({
        "insert into acquisti (id, idcli, giorno, mese, anno, descrizione) values (4, 1, 2, 1, 2024, 'A')",
        "insert into acquisti (id, idcli, giorno, mese, anno, descrizione) values (5, 1, 2, 1, 2024, 'B')",
    }));
    openPage();
    chooseCustomer("1");
    ListBoxModificabili *list = m_page->ListaMese();
    const int row = firstRowOfKind(list, MonthGrid::RowKind::Purchase) + 1;
    list->setListIndex(row);
    list->setCell(row, MonthGrid::ColCode, QStringLiteral("PAN"));
    // A single hit is delivered at once.
    QVERIFY(m_page->ListaMese_CellKeyDown2(row, MonthGrid::ColCode, QString(QChar(13))));

    QSqlQuery query(appoggioSQLite::db());
    QVERIFY(query.exec("select id, codice, idprodotto, quantita, totale from acquisti where codice='PAN'"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 5);
    QCOMPARE(query.value(2).toInt(), 7);
    QCOMPARE(query.value(3).toDouble(), 1.0);
    QCOMPARE(query.value(4).toDouble(), 1.5);
    QVERIFY(!query.next());
    QCOMPARE(list->editingRow(), row);
    QCOMPARE(list->editingColumn(), int(MonthGrid::ColQuantity));

    // A day row takes no key and opens no picker.
    QVERIFY(m_page->ListaMese_CellKeyDown2(0, MonthGrid::ColCode, QString(QChar(13))));
}

void TestCalendarioMese::clickOnADayOrATotalRowOpensNoBox_data()
{
    QTest::addColumn<bool>("dayRow");
    QTest::addColumn<int>("column");
    QTest::newRow("day's date") << true << int(MonthGrid::ColCode);
    QTest::newRow("day's name") << true << int(MonthGrid::ColDescription);
    QTest::newRow("total's description") << false << int(MonthGrid::ColDescription);
}

// The month list's day headings and total are no purchase: a click on one opens no box, and what
// is typed next changes nothing.
void TestCalendarioMese::clickOnADayOrATotalRowOpensNoBox()
{
    QFETCH(bool, dayRow);
    QFETCH(int, column);
    QVERIFY(TestDatabase::run({
        "insert into acquisti (id, idcli, giorno, mese, anno, descrizione, prezzo, quantita, "
        "totale) values (4, 1, 2, 1, 2024, 'Pane', 1.5, 2, 3)",
    }));
    openPage();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    chooseCustomer("1");
    ListBoxModificabili *list = m_page->ListaMese();
    const int row = dayRow ? firstRowOfKind(list, MonthGrid::RowKind::Day) : list->LastIndex();
    QCOMPARE(MonthGrid::rowKind(list, row),
             dayRow ? MonthGrid::RowKind::Day : MonthGrid::RowKind::Summary);
    const QStringList shown = list->rowCells(row);
    const QModelIndex cell = list->listModel()->index(row, column);
    list->scrollTo(cell);
    desktopClick(list->viewport(), list->visualRect(cell).center());
    QVERIFY(!list->ActiveTextControl());
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : list;
    QTest::keyClicks(focus, QStringLiteral("7"));
    list->finishEditing();
    QCOMPARE(list->rowCells(row), shown);
    QCOMPARE(count("quantita=2 and totale=3"), 1);
}

void TestCalendarioMese::savedRowWithoutProductStoresProductZero()
{
    QVERIFY(TestDatabase::run({
        "insert into acquisti (id, idcli, idprodotto, giorno, mese, anno, descrizione) "
        "values (4, 1, 7, 2, 1, 2024, 'A')",
        "insert into acquisti (id, idcli, giorno, mese, anno, descrizione) "
        "values (5, 1, 2, 1, 2024, 'B')",
    }));
    openPage();
    chooseCustomer("1");
    ListBoxModificabili *list = m_page->ListaMese();
    const int first = firstRowOfKind(list, MonthGrid::RowKind::Purchase);
    for (int row : {first, first + 1}) {
        list->setListIndex(row);
        QVERIFY(list->EditCellAt(row, MonthGrid::ColQuantity));
        QTest::keyClicks(list->ActiveTextControl(), QStringLiteral("3"));
        list->finishEditing();
    }
    QCOMPARE(count("quantita=3"), 2);
    QCOMPARE(count("id=4 and idprodotto=7"), 1);
    QCOMPARE(count("id=5 and typeof(idprodotto)='integer' and idprodotto=0"), 1);
}

void TestCalendarioMese::printoutHasTheTitleOfTheShownCustomer()
{
    QVERIFY(TestDatabase::run({"insert into acquisti (idcli, giorno, mese, anno, codice, descrizione) "
                               "values (1, 2, 2, 2024, 'PAN', 'Pane')"}));
    openPage();
    chooseCustomer("1");
    chooseMonth(2);
    // A search leaves no customer chosen; the month shown is still Rossi's.
    m_page->EseguiRicerca();
    QCOMPARE(m_page->IdClienteSelezionato, QString());

    for (QPushButton *button : {m_page->BevelButton13(), m_page->BevelButton17()}) {
        const QString pdf = m_pdfDir.filePath(button->objectName() + ".pdf");
        PrintToPdf::answerDialogs(pdf);
        button->click();
        const QList<PdfCheck::Word> words = PdfCheck::words(pdf);
        QVERIFY(words.size() > 8);
        QStringList title;
        for (int i = 0; i < 8; ++i)
            title.append(words.at(i).text);
        QCOMPARE(title.join(' '), QStringLiteral("Mese: 2 - Anno: 2024 - Cliente: Rossi"));
        QCOMPARE(words.at(0).page, 1);
        QVERIFY(!PdfCheck::wordsNamed(words, "Code").isEmpty());
        QVERIFY(!PdfCheck::wordsNamed(words, "PAN").isEmpty());
        // The title stands above the headings.
        QVERIFY(words.at(0).box.bottom() <= PdfCheck::wordsNamed(words, "Code").first().box.top() + 1);
    }
}

void TestCalendarioMese::printoutGridLinesEndInThePrintableArea()
{
    openPage();
    chooseCustomer("1");
    chooseMonth(2);
    const QString pdf = m_pdfDir.filePath(QStringLiteral("grid.pdf"));
    const double margin = 36;
    PrintDialogs::setPageSetupHandler([pdf, margin](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
        return true;
    });
    PrintToPdf::printOnTheOfficePrinter();
    PrintDialogs::setPrintHandler([](QPrinter &) { return true; });
    m_page->BevelButton13()->click();

    // The page at 72 dots per inch: one pixel a point.
    const QImage page = PdfCheck::render(pdf, 1);
    QVERIFY(!page.isNull());
    const auto inkAt = [&page](int y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 250)
                return true;
        }
        return false;
    };
    // A grid line ending at y: in each of the 20 rows of pixels above, one or two pixels of its
    // light grey with lighter ones two pixels away on both sides. Text is darker and shorter,
    // shading wider.
    const auto gridLineEndsAt = [&page](int y) {
        const auto lineGrey = [](int grey) { return grey >= 200 && grey < 245; };
        for (int x = 2; x + 3 < page.width(); ++x) {
            bool line = true;
            for (int row = y; row > y - 20 && line; --row) {
                const int here = qGray(page.pixel(x, row));
                const int next = qGray(page.pixel(x + 1, row));
                line = (lineGrey(here) || lineGrey(next)) && qMin(here, next) >= 200
                    && qGray(page.pixel(x - 2, row)) >= 245 && qGray(page.pixel(x + 3, row)) >= 245;
            }
            if (line)
                return true;
        }
        return false;
    };
    const int bottom = page.height() - int(margin);
    QVERIFY(gridLineEndsAt(bottom - 1));
    for (int y = bottom + 1; y < page.height(); ++y)
        QVERIFY2(!inkAt(y), qPrintable(QString::number(y)));
}

void TestCalendarioMese::printoutOnAShortPagePutsALineOfARowOnEveryPage_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("margin");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("titleAlone"); // no line fits under the title on the first page
    QTest::addColumn<int>("linesPerPage");
    // The rows take the band above the table's top from the second page on.
    QTest::newRow("62 x 12 mm label, 2 mm margins")
        << QSizeF(62, 12) << 2.0 << int(QPageSize::Millimeter) << true << 2;
    // Room for the headings at 20, but not for a line under them.
    QTest::newRow("32 points to print in")
        << QSizeF(176, 44) << 6.0 << int(QPageSize::Point) << false << 1;
}

void TestCalendarioMese::printoutOnAShortPagePutsALineOfARowOnEveryPage()
{
    QFETCH(QSizeF, size);
    QFETCH(double, margin);
    QFETCH(int, unit);
    QFETCH(bool, titleAlone);
    QFETCH(int, linesPerPage);
    QVERIFY(TestDatabase::run({
        "insert into acquisti (idcli, data, giorno, mese, anno, codice, descrizione, prezzo, "
        "quantita, totale) values (1, '2024-03-07', 7, 3, 2024, 'PAN', 'Pane casereccio', 1.5, 2, 3)",
        "insert into acquisti (idcli, data, giorno, mese, anno, codice, descrizione, prezzo, "
        "quantita, totale) values (1, '2024-03-14', 14, 3, 2024, 'LAT', 'Latte', 1.25, 1, 1.25)",
    }));
    openPage();
    chooseCustomer("1");
    chooseMonth(3);
    const QString pdf = m_pdfDir.filePath(QStringLiteral("short%1.pdf").arg(QTest::currentDataTag()));
    PrintDialogs::setPageSetupHandler([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(size, QPageSize::Unit(unit)));
        printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Unit(unit));
        return true;
    });
    PrintToPdf::printOnTheOfficePrinter();
    PrintDialogs::setPrintHandler([](QPrinter &) { return true; });
    {
        PrintoutGuard guard(30);
        m_page->BevelButton13()->click();
    }

    // The title above the table's top on the first page (a label cuts it at its right edge),
    // then the printed columns of every row, each character once.
    const QPageLayout layout(QPageSize(size, QPageSize::Unit(unit)), QPageLayout::Portrait,
                             QMarginsF(margin, margin, margin, margin), QPageLayout::Unit(unit));
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    QList<PdfCheck::Word> words = PdfCheck::words(pdf);
    QStringList title;
    while (!words.isEmpty() && words.first().page == 1 && words.first().box.bottom() < printable.top() + 20)
        title.append(words.takeFirst().text);
    QVERIFY2(title.join(' ').startsWith(QStringLiteral("Mese: 3 - Anno: 2024 - Cli")),
             qPrintable(title.join(' ')));
    const auto characters = [](const QStringList &texts) {
        QString all = texts.join(QString()).remove(QRegularExpression(QStringLiteral("\\s")));
        std::sort(all.begin(), all.end());
        return all;
    };
    const ListBase *list = m_page->ListaMese();
    QStringList cells;
    for (int row = 0; row < list->ListCount(); ++row) {
        for (int column = 0; column <= MonthGrid::ColTotal; ++column)
            cells.append(list->Cell(row, column));
    }
    QStringList printed;
    const int pages = PdfCheck::pages(pdf);
    QList<QList<double>> linesOnPage(pages + 1);
    int lines = 0;
    for (const auto &w : words) {
        printed.append(w.text);
        QList<double> &tops = linesOnPage[w.page];
        const auto sameLine = [&w](double top) { return qAbs(top - w.box.top()) < 1; };
        if (std::none_of(tops.cbegin(), tops.cend(), sameLine)) {
            tops.append(w.box.top());
            ++lines;
        }
        QVERIFY2(w.box.top() >= printable.top() - 0.5 && w.box.bottom() <= printable.bottom() + 0.5,
                 qPrintable(QStringLiteral("%1 on page %2 from %3 to %4")
                                .arg(w.text).arg(w.page).arg(w.box.top()).arg(w.box.bottom())));
    }
    QCOMPARE(characters(printed), characters(cells));
    // Every page carries a line of a row, so there are no more pages than lines (and the title's);
    // the headings gave way to the rows.
    QCOMPARE(linesOnPage.at(1).isEmpty(), titleAlone);
    for (int page = 2; page <= pages; ++page) {
        QVERIFY2(!linesOnPage.at(page).isEmpty() && linesOnPage.at(page).size() <= linesPerPage,
                 qPrintable(QString::number(page)));
    }
    QVERIFY(pages <= (titleAlone ? 1 : 0) + lines);
}

void TestCalendarioMese::everyCommandActsOnTheYearTheListShows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("year");
    for (const char *command :
         {"Ok all", "Paid all", "Delete row", "Add row", "Autocompile", "Print", "Print all"}) {
        // A year typed without Return is the year at once; a text that is no year leaves the
        // page on the year it showed.
        QTest::addRow("%s, year typed", command) << command << "2023" << 2023;
        QTest::addRow("%s, no year typed", command) << command << "20x3" << 2024;
    }
}

void TestCalendarioMese::everyCommandActsOnTheYearTheListShows()
{
    QFETCH(QString, command);
    QFETCH(QString, typed);
    QFETCH(int, year);
    QVERIFY(TestDatabase::run({
        "insert into acquisti (idcli, data, giorno, mese, anno, descrizione) "
        "values (1, '2024-03-05', 5, 3, 2024, 'Pane2024')",
        "insert into acquisti (idcli, data, giorno, mese, anno, descrizione) "
        "values (1, '2024-03-12', 12, 3, 2024, 'Latte2024')",
        "insert into acquisti (idcli, data, giorno, mese, anno, descrizione) "
        "values (1, '2023-03-07', 7, 3, 2023, 'Pane2023')",
    }));
    const QStringList rowsOf2024{"5:Pane2024", "12:Latte2024"};
    const QStringList rowsOf2023{"7:Pane2023"};
    const QStringList shown = year == 2024 ? rowsOf2024 : rowsOf2023;
    const QStringList other = year == 2024 ? rowsOf2023 : rowsOf2024;
    openPage();
    chooseCustomer("1");
    chooseMonth(3);
    ListBoxModificabili *list = m_page->ListaMese();
    QCOMPARE(yearShown(list), 2024);

    QLineEdit *yearText = m_page->MenuAnno()->lineEdit();
    yearText->selectAll();
    QTest::keyClicks(yearText, typed);
    QCOMPARE(m_page->MenuAnno()->currentText(), typed);
    QCOMPARE(yearShown(list), year);
    QCOMPARE(purchaseRows(list), shown);
    const QString inYear = QStringLiteral(" and anno=%1").arg(year);

    if (command == "Ok all" || command == "Paid all") {
        const QString mark = command == "Ok all" ? "consegnato=1" : "pagato=1";
        (command == "Ok all" ? m_page->BevelButton15() : m_page->BevelButton16())->click();
        QCOMPARE(count(mark + inYear), shown.size());
        QCOMPARE(count(mark), shown.size());
    } else if (command == "Delete row") {
        list->setListIndex(firstRowOfKind(list, MonthGrid::RowKind::Purchase));
        m_page->BevelButton12()->click();
        QCOMPARE(count("1=1" + inYear), shown.size() - 1);
        QCOMPARE(count("1=1"), 2);
    } else if (command == "Add row") {
        FinestraSelezionaGIorno::setExecHandler([](FinestraSelezionaGIorno &sheet) {
            sheet.MenuGiorno()->setCurrentIndex(9);
            sheet.BevelButton1_Action();
            return sheet.result();
        });
        m_page->BevelButton11()->click();
        QCOMPARE(count("descrizione='New row' and giorno=10 and mese=3" + inYear), 1);
        QCOMPARE(count("descrizione='New row'"), 1);
    } else if (command == "Autocompile") {
        // Rossi has rows in March of both years; Bianchi gets his Mondays.
        m_page->BevelButton10()->click();
        QCOMPARE(count("idcli=2 and mese=3" + inYear), 4);
        QCOMPARE(count("idcli=2"), 4);
    } else {
        const QString pdf = m_pdfDir.filePath(QString::number(year) + command + ".pdf");
        PrintToPdf::answerDialogs(pdf);
        (command == "Print" ? m_page->BevelButton13() : m_page->BevelButton17())->click();
        const QList<PdfCheck::Word> words = PdfCheck::words(pdf);
        QVERIFY(words.size() > 8);
        QStringList title;
        for (int i = 0; i < 8; ++i)
            title.append(words.at(i).text);
        QCOMPARE(title.join(' '),
                 QStringLiteral("Mese: 3 - Anno: %1 - Cliente: Rossi").arg(year));
        for (const QString &row : shown)
            QVERIFY(!PdfCheck::wordsNamed(words, row.section(':', 1)).isEmpty());
        for (const QString &row : other)
            QVERIFY(PdfCheck::wordsNamed(words, row.section(':', 1)).isEmpty());
    }
    // The list still shows the year the command acted on.
    QCOMPARE(yearShown(list), year);
    QCOMPARE(m_page->MenuAnno()->currentText(), typed);
}

void TestCalendarioMese::doubleClickedCommandActsOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("pickers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("Autocompile") << "BevelButton10" << 0
                                 << QStringList{"Month filled: February 2024. Customers "
                                                "filled: 2, rows added: 9.\n\nFilled for: Bianchi, "
                                                "Rossi."}
                                 << QStringList{"1:Pane", "8:Pane", "15:Pane", "22:Pane", "29:Pane"};
    QTest::newRow("Add row") << "BevelButton11" << 1 << QStringList() << QStringList{"10:New row"};
}

// The desktop's double click: the first click has acted, the second press does nothing.
void TestCalendarioMese::doubleClickedCommandActsOnce()
{
    QFETCH(QString, button);
    QFETCH(int, pickers);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, rows);

    QVERIFY(TestDatabase::run({"insert into acquisti (idcli, giorno, mese, anno) values (2, 2, 1, 2024)"}));
    openPage();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    chooseCustomer("1");
    chooseMonth(2);
    int opened = 0;
    FinestraSelezionaGIorno::setExecHandler([&opened](FinestraSelezionaGIorno &sheet) {
        ++opened;
        sheet.MenuGiorno()->setCurrentIndex(9);
        sheet.BevelButton1_Action();
        return sheet.result();
    });
    auto *pushButton = m_page->findChild<QPushButton *>(button);
    QVERIFY(pushButton);

    QVERIFY(desktopDoubleClick(pushButton));
    QCOMPARE(opened, pickers);
    QCOMPARE(m_db->shown, messages);
    QCOMPARE(purchaseRows(m_page->ListaMese()), rows);
    QCOMPARE(count("idcli=1"), int(rows.size()));
}

// Rossi's Monday row of 0.375 kg given 18.90 once, repeated for the week and filled into
// February 2024: every line is 7.09 and the month's total is their sum, on screen and on paper.
void TestCalendarioMese::weighedWeekdayPriceFillsAMonthThatAddsUp()
{
    QVERIFY(TestDatabase::run({"update giornisettimana set giornosett=2, quantita=0.375, "
                               "totale=0.5625 where idcliente=1"}));
    openPage();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->TabPanel1()->setCurrentIndex(0);
    chooseCustomer("1");
    ListBoxModificabili *monday = m_page->ListaGiorno(1);
    QCOMPARE(monday->ListCount(), 1);

    clickCell(monday, 0, MonthGrid::ColPrice);
    QLineEdit *editor = monday->ActiveTextControl();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("18.90"));
    clickCell(monday, 0, MonthGrid::ColCode);
    QSqlQuery week(appoggioSQLite::db());
    QVERIFY(week.exec("select prezzo, quantita, totale from giornisettimana where idcliente=1"));
    QVERIFY(week.next());
    QCOMPARE(week.value(0).toDouble(), 18.9);
    QCOMPARE(week.value(1).toDouble(), 0.375);
    QCOMPARE(week.value(2).toDouble(), 7.09);
    QCOMPARE(monday->Cell(0, MonthGrid::ColTotal), QStringLiteral("7.09"));

    QTest::mouseClick(m_page->BevelButton14(), Qt::LeftButton);
    QVERIFY(week.exec("select count(*) from giornisettimana where idcliente=1 and totale=7.09"));
    QVERIFY(week.next());
    QCOMPARE(week.value(0).toInt(), 6);

    m_page->TabPanel1()->setCurrentIndex(1);
    chooseMonth(2);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));
    QTest::mouseClick(m_page->BevelButton10(), Qt::LeftButton);
    // February 2024, Monday to Saturday: 4 + 4 + 4 + 5 + 4 + 4 days.
    QCOMPARE(count("idcli=1 and totale=7.09"), 25);
    const ListBase *list = m_page->ListaMese();
    QCOMPARE(purchaseRows(list).size(), 25);
    for (int row = 0; row < list->ListCount(); ++row) {
        if (MonthGrid::rowKind(list, row) == MonthGrid::RowKind::Purchase)
            QCOMPARE(list->Cell(row, MonthGrid::ColTotal), QStringLiteral("7.09"));
    }
    QCOMPARE(list->Cell(list->ListCount() - 1, MonthGrid::ColTotal), QStringLiteral("177.25"));

    const QString pdf = m_pdfDir.filePath(QStringLiteral("weighed.pdf"));
    PrintToPdf::answerDialogs(pdf);
    QTest::mouseClick(m_page->BevelButton13(), Qt::LeftButton);
    const QList<PdfCheck::Word> words = PdfCheck::words(pdf);
    QCOMPARE(PdfCheck::wordsNamed(words, "7.09").size(), 25);
    QCOMPARE(PdfCheck::wordsNamed(words, "177.25").size(), 1);
}

void TestCalendarioMese::copiedLinesAreWorkedOutToTheCent_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("storedTotal");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("lines");

    // Totals an older version stored in fractions of a cent. February 2024 has five Thursdays;
    // "Repeat" writes Tuesday to Saturday once.
    QTest::newRow("Autocompile, half cent") << "BevelButton10" << 0.85 << 0.5 << 0.425 << "0.43" << 5;
    QTest::newRow("Repeat, half cent") << "BevelButton14" << 9.45 << 0.5 << 4.725 << "4.73" << 5;
    QTest::newRow("Autocompile, large") << "BevelButton10" << 6405.90 << 41.05 << 262962.195
                                        << "262,962.20" << 5;
    QTest::newRow("Repeat, large") << "BevelButton14" << 6405.90 << 41.05 << 262962.195
                                   << "262,962.20" << 5;
    QTest::newRow("Autocompile, stored total gone astray")
        << "BevelButton10" << 1.5 << 2.0 << 30.0 << "3.00" << 5;
}

// Rossi's Thursday row, as an older version stored it, copied by the fill or by "Repeat".
void TestCalendarioMese::copiedLinesAreWorkedOutToTheCent()
{
    QFETCH(QString, button);
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(double, storedTotal);
    QFETCH(QString, line);
    QFETCH(int, lines);
    const bool repeat = button == QLatin1String("BevelButton14");
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("update giornisettimana set giornosett=?, prezzo=?, quantita=?, totale=? "
                       "where idcliente=1"),
        {repeat ? 2 : 5, price, quantity, storedTotal}));
    openPage();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->TabPanel1()->setCurrentIndex(repeat ? 0 : 1);
    chooseCustomer("1");
    chooseMonth(2);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));
    auto *pushButton = m_page->findChild<QPushButton *>(button);
    QVERIFY(pushButton);
    QTest::mouseClick(pushButton, Qt::LeftButton);

    const double total = Marnu::parseMoney(line).value_or(-1);
    QSqlQuery stored(appoggioSQLite::db());
    if (repeat) {
        QVERIFY(stored.exec("select count(*) from giornisettimana where idcliente=1 "
                            "and giornosett>2 and totale=" + QString::number(total, 'f', 2)));
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toInt(), lines);
        for (int index = 2; index <= 6; ++index)
            QCOMPARE(m_page->ListaGiorno(index)->Cell(0, MonthGrid::ColTotal), line);
    } else {
        QCOMPARE(count("idcli=1 and totale=" + QString::number(total, 'f', 2)), lines);
        const ListBase *list = m_page->ListaMese();
        QCOMPARE(purchaseRows(list).size(), lines);
        for (int row = 0; row < list->ListCount(); ++row) {
            if (MonthGrid::rowKind(list, row) == MonthGrid::RowKind::Purchase)
                QCOMPARE(list->Cell(row, MonthGrid::ColTotal), line);
        }
    }
    // The standing row itself keeps what it holds.
    QVERIFY(stored.exec("select totale from giornisettimana where id=1"));
    QVERIFY(stored.next());
    QCOMPARE(stored.value(0).toDouble(), storedTotal);
}

QTEST_MAIN(TestCalendarioMese)
#include "tst_calendariomese.moc"
