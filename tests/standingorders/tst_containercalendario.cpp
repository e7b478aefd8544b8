// The standing-orders page on a real database: the customer search, the seven weekday lists of a
// customer and the default-week editor.
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleHints>
#include <QTabWidget>
#include <QtTest>

#include "../controls/pagegoes.h"
#include "../controls/testdatabase.h"
#include "../databasefile.h"
#include "../desktopclicks.h"
#include "storedamounts.h"
#include "controls/listboxmodificabili.h"
#include "core/database.h"
#include "core/formatting.h"
#include "core/lingua.h"
#include "core/messages.h"
#include "customers/monthgrid.h"
#include "products/finestraselezionearticolo.h"
#include "standingorders/containercalendario.h"

#include <memory>

namespace {

// A weekday row as stored.
struct WeekRow
{
    // The id columns are read as numbers, so a row that is not found reads as id 0 and customer 0.
    qint64 id = 0;
    qint64 idcliente = 0;
    // The product id and the three amounts stay QVariant so a test can tell a stored NULL from a
    // stored 0 or from an empty text.
    QVariant idprodotto;
    int giornosett = 0;
    QString codice;
    QString descrizione;
    QVariant prezzo;
    QVariant quantita;
    QVariant totale;
};

// Reads the weekday rows straight from the database, bypassing the page, with the condition pasted
// after "where". The default "1=1" matches every row. Rows come in id order, so copies written
// after the originals follow them. A query that fails, for example after the table is renamed,
// gives an empty list rather than a test failure.
QList<WeekRow> storedWeek(const QString &condition = QStringLiteral("1=1"))
{
    QList<WeekRow> rows;
    QSqlQuery query(appoggioSQLite::db());
    if (!query.exec(QStringLiteral("select id,idcliente,idprodotto,giornosett,codice,descrizione,"
                                   "prezzo,quantita,totale from giornisettimana where ")
                    + condition + QStringLiteral(" order by id")))
        return rows;
    // Columns are taken by position, in the order of the select list above.
    while (query.next()) {
        rows.append({query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2),
                     query.value(3).toInt(), query.value(4).toString(), query.value(5).toString(),
                     query.value(6), query.value(7), query.value(8)});
    }
    return rows;
}

// A missing id gives a default WeekRow, with id 0 and null variants, so a deleted row can be
// checked without a separate lookup.
WeekRow storedRow(qint64 id)
{
    const QList<WeekRow> rows = storedWeek(QStringLiteral("id=%1").arg(id));
    return rows.isEmpty() ? WeekRow() : rows.first();
}

// Counts through storedWeek, so a condition that makes the query fail counts as 0.
int countWhere(const QString &condition)
{
    return int(storedWeek(condition).size());
}

// Runs one statement on the page's own connection and reports only whether it succeeded. Tests use
// it for seeding and, in one case, to rename the weekday table under the page.
bool run(const QString &sql)
{
    QSqlQuery query(appoggioSQLite::db());
    return query.exec(sql);
}

// Collects cell c of every row in list order. Column 6 of the customer list holds the customer id.
// In a weekday list, column 5 holds the row id and column 6 the product id.
QStringList column(const ListBase *list, int c)
{
    QStringList cells;
    for (int row = 0; row < list->ListCount(); ++row)
        cells.append(list->Cell(row, c));
    return cells;
}

// Customers 1 .. 6; the search table relies on these texts.
const char *const Customers[] = {
    "insert into clienti (id,nome,indirizzo,comune,zona,costoservizio) values "
    "(1,'Rossi Mario','Via Roma 1','Torino','A',0)",
    "insert into clienti (id,nome,indirizzo,comune,zona,costoservizio) values "
    "(2,'O''Brien','Corso 50% Sud','Asti','B',0)",
    "insert into clienti (id,nome,indirizzo,comune,zona,costoservizio) values "
    "(3,'Bar R&B','Piazza 5','Alba','A',2.5)",
    "insert into clienti (id,nome,indirizzo,comune,zona,costoservizio) values "
    "(4,'abc','Via Po','Bra','',0)",
    "insert into clienti (id,nome,indirizzo,comune,zona,costoservizio) values "
    "(5,'Forno C:\\pane','Vicolo 500','Cuneo','',0)",
    "insert into clienti (id,nome,indirizzo,comune,zona,costoservizio) values "
    "(6,'Verdi','Via Dante','Milano','',0)",
};

} // namespace

// Each slot runs against a fresh database and a fresh page, because init builds both and cleanup
// tears them down again.
class TestContainerCalendario : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before every test.
    void initTestCase();
    void init();
    void cleanup();

    // Layout and startup state of the page.
    void controlsHaveTheirNamesAndPlaces();
    void weekdayListsAreIndexedFromSunday();
    void tabsShowOnlyTheirOwnControls();
    void openingListsYearsNewestFirstAndEveryCustomer();
    void openingWithoutPurchasesLeavesYearBoxEmpty();

    // The customer search.
    void searchTable_data();
    void searchTable();
    void returnInSearchFieldSearchesAndIsNotTyped();
    void searchDropsChosenCustomerButKeepsLists();

    // Choosing a customer.
    void choosingCustomerFillsSevenWeekdayLists();
    void choosingAnotherCustomerEmptiesHisEmptyWeekdays();
    void customerDeletedByAnotherProgramIsSaidGoneWhenClicked();

    // The "+" buttons beside the weekday lists.
    void plusAddsRowWithNextId_data();
    void plusAddsRowWithNextId();
    void plusStoresWeekdayOfItsList_data();
    void plusStoresWeekdayOfItsList();
    void plusWithoutCustomerOnlyBeeps();
    void plusWhoseIdLookupFailsShowsTextAndAddsNothing();

    // Selecting and editing weekday rows.
    void selectionSetsRowIdAndWeekday();
    void tabToNextRowSavesEditedRowByItsOwnId();
    void editOpenWhenThePageGoesIsSavedByThePage();
    void typingUpdatesLineTotal_data();
    void typingUpdatesLineTotal();
    void emptyAmountsSaveAsZeroAndNoProduct();
    void badNumberIsRefusedAndRowNotWritten();
    void headerClickLeavesOrder();
    void weighedAmountsShowWhole_data();
    void weighedAmountsShowWhole();

    // The "-" buttons and the month tab's delete.
    void minusDeletesOnlyTheRowOfItsWeekday_data();
    void minusDeletesOnlyTheRowOfItsWeekday();
    void minusDeletesWhatItsListShowsSelected_data();
    void minusDeletesWhatItsListShowsSelected();
    void deleteActsOnTheRowTabbedInto_data();
    void deleteActsOnTheRowTabbedInto();
    void minusWithoutSelectedRowOnlyBeeps();
    void minusKeepsTypingOfAnotherRow();

    // "Repeat for all week", which copies Monday to Tuesday through Saturday.
    void repeatCopiesMondayToTuesdayThroughSaturday();
    void repeatWritesEmptyFieldsAsEmptyTextAndZero();
    void repeatCopiesAmountsStoredAsText_data();
    void repeatCopiesAmountsStoredAsText();
    void repeatTwiceAddsSecondCopies();
    void doubleClickAddsOnceTwoClicksTwice_data();
    void doubleClickAddsOnceTwoClicksTwice();
    void repeatWithoutCustomerDoesNothing();
    void repeatWithoutMondayRowsWritesNothing();

    // The article picker opened from the code and description cells.
    void pickerSingleHitFillsRowAndSavesIt();
    void pickerByDescriptionUsesDescriptionText();
    void returnInPriceDoesNotOpenPicker();
    void pickerChoiceForGoneRowWritesNothing();
    void pickerChoiceOfOtherOriginIsNotTaken();
    void controlKeysInOrderCellTouchNothing_data();
    void controlKeysInOrderCellTouchNothing();
    void minimisedPickerComesBackForNextSearch();
    void tripleClickThatChoseAnArticleReachesNothingBeneath();

    // The month tab and its year and month boxes.
    void monthListHasDayRowsOfChosenMonth_data();
    void monthListHasDayRowsOfChosenMonth();
    void monthListHoldsEveryPurchaseOfCustomer();
    void serviceCostStoredAsTextCountsInTheMonth();
    void openingShowsJanuaryOfNewestYearWithoutCustomer();
    void emptyYearBoxShowsCurrentYear();
    void yearTextThatNamesNoYearKeepsTheYearShown();
    void typedYearCountsAtOnce();

private:
    // Selects a customer's row programmatically, as a click would, through the list's own index.
    void chooseCustomer(int id);
    void seedCustomers();

    // Holds the test database. Every shown message lands in its shown list, and tests compare
    // against that list.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ContainerCalendario> m_page;
    // Counts beeps through the handler that init installs, so a test can tell a refusal that beeps
    // from one that does nothing.
    int m_beeps = 0;
};

void TestContainerCalendario::initTestCase()
{
    // English (United States) makes amounts read "1.50" and "1,234.50", the texts every
    // expectation is written in. The weighed-amounts test switches locale and restores this one.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestContainerCalendario::init()
{
    // A new database for each test, so ids start from an empty table; the "+" test expects id 1
    // there.
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    m_beeps = 0;
    // Beeps are counted instead of sounded; m_beeps is zeroed first so each test starts from 0.
    Messages::setBeepHandler([this] { ++m_beeps; });
    // Customers go in before the page is built, because its constructor fills the customer list;
    // the opening test expects all six.
    seedCustomers();
    m_page = std::make_unique<ContainerCalendario>();
}

void TestContainerCalendario::cleanup()
{
    // The article picker is a top-level window of its own and can outlive the page, so any that a
    // test left open is closed here.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *picker = qobject_cast<FinestraSelezioneArticolo *>(w))
            picker->close();
    }
    // Widgets scheduled for deletion are destroyed now, before the page and the database they may
    // use are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The page goes before the database, so anything it writes as it goes still finds the database
    // open.
    m_page.reset();
    // An empty handler leaves nothing pointing at this finished test.
    Messages::setBeepHandler({});
    m_db.reset();
}

void TestContainerCalendario::seedCustomers()
{
    // QVERIFY2 prints the failing SQL text itself.
    for (const char *sql : Customers)
        QVERIFY2(run(QString::fromUtf8(sql)), sql);
}

void TestContainerCalendario::chooseCustomer(int id)
{
    // Searches by column 6, the customer id, because names and row order change with the search
    // text.
    ListBase *list = m_page->ElencoClienti();
    for (int row = 0; row < list->ListCount(); ++row) {
        if (list->Cell(row, 6) == QString::number(id)) {
            // Setting the index runs the page's selection handling, which sets
            // IdClienteSelezionato and fills the seven weekday lists.
            list->setListIndex(row);
            return;
        }
    }
    // Reached only when no row carries the id, for example after a search has filtered the
    // customer out.
    QFAIL("customer not listed");
}

// Every control is found by object name, must be a direct child of the page and must have its
// exact rectangle. Labels and push buttons must also show their text, and push buttons must take
// no focus.
void TestContainerCalendario::controlsHaveTheirNamesAndPlaces()
{
    struct Expected
    {
        const char *name;
        QRect place;
        const char *text;
    };
    const Expected controls[] = {
        {"StaticText1", {20, 14, 578, 20}, "Manage Calendar"},
        {"ElencoClienti", {20, 46, 578, 138}, ""},
        {"CampoRicerca", {20, 188, 472, 22}, ""},
        {"BevelButton1", {495, 188, 103, 22}, "Search"},
        {"TabPanel1", {20, 222, 578, 365}, ""},
        {"ListaGiorno[1]", {28, 276, 261, 62}, ""},
        {"ListaGiorno[0]", {28, 528, 261, 46}, ""},
        {"StaticText2", {28, 254, 100, 20}, "Monday"},
        {"StaticText5", {28, 343, 100, 20}, "Wendsday"},
        {"StaticText4", {314, 343, 100, 20}, "Thursday"},
        {"StaticText7", {28, 432, 100, 20}, "Friday"},
        {"StaticText6", {314, 432, 100, 20}, "Saturday"},
        {"StaticText8", {307, 528, 100, 20}, "Sunday"},
        {"BevelButton2", {288, 276, 13, 31}, "+"},
        {"BottoneEliminaRigaGiorno", {288, 307, 13, 31}, "-"},
        {"BevelButton4", {574, 276, 13, 31}, "+"},
        {"BottoneEliminaRigaGiorno11111", {574, 485, 13, 31}, "-"},
        {"BevelButton9", {288, 528, 13, 23}, "+"},
        {"BottoneEliminaRigaGiorno111111", {288, 551, 13, 23}, "-"},
        {"BevelButton14", {105, 259, 184, 15}, "Repeat for all week"},
        {"ListaMese", {35, 284, 548, 265}, ""},
        {"MenuMese", {35, 258, 58, 20}, ""},
        {"MenuAnno", {114, 258, 80, 20}, ""},
        {"BevelButton10", {35, 555, 186, 22}, "Autocompile selected month"},
        {"BevelButton11", {233, 555, 81, 22}, "Add row"},
        {"BevelButton12", {326, 555, 81, 22}, "Delete row"},
        {"BevelButton13", {534, 555, 49, 22}, "Print"},
        {"BevelButton15", {440, 258, 60, 20}, "Ok all"},
        {"BevelButton16", {504, 258, 60, 20}, "Paid all"},
        {"BevelButton17", {455, 555, 67, 22}, "Print all"},
    };
    // Activating the layout first settles every geometry before the exact rectangles are compared.
    m_page->layout()->activate();
    for (const Expected &e : controls) {
        auto *control = m_page->findChild<QWidget *>(QString::fromLatin1(e.name));
        QVERIFY2(control, e.name);
        QCOMPARE(control->parentWidget(), m_page.get());
        QVERIFY2(control->geometry() == e.place, e.name);
        // Text is checked only for labels and push buttons; the empty texts of the other entries
        // are never read.
        if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), QString::fromUtf8(e.text));
        if (auto *button = qobject_cast<QPushButton *>(control)) {
            QCOMPARE(button->text(), QString::fromUtf8(e.text));
            // A button without focus leaves focus where it was when clicked.
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
    }
}

// The weekday lists are indexed 0 for Sunday through 6 for Saturday, and each stored weekday
// number is that index plus one.
void TestContainerCalendario::weekdayListsAreIndexedFromSunday()
{
    // No child of the page is named BevelButton3.
    QVERIFY(!m_page->findChild<QWidget *>(QStringLiteral("BevelButton3")));
    for (int index = 0; index < 7; ++index) {
        ListBoxModificabili *list = m_page->ListaGiorno(index);
        QVERIFY(list);
        QCOMPARE(list->objectName(), QStringLiteral("ListaGiorno[%1]").arg(index));
        // Five counted columns, though cells 5 and 6, the row id and the product id, are read
        // elsewhere.
        QCOMPARE(list->ColumnCount(), 5);
        QCOMPARE(list->Heading(4), QStringLiteral("Total"));
    }
    // Index 7 lies past Saturday and gives no list.
    QVERIFY(!m_page->ListaGiorno(7));
    QCOMPARE(m_page->ListaMese()->ColumnCount(), 12);
    QCOMPARE(m_page->TabPanel1()->tabText(0), QStringLiteral("Default week"));
    QCOMPARE(m_page->TabPanel1()->tabText(1), QStringLiteral("Set up month"));
    // The month box starts on its first item, "1", out of twelve.
    QCOMPARE(m_page->MenuMese()->currentText(), QStringLiteral("1"));
    QCOMPARE(m_page->MenuMese()->count(), 12);
    // No deletion is running and no weekday is chosen when the page opens.
    QCOMPARE(m_page->CancellazioneRigaInCorso, false);
    QCOMPARE(m_page->NumeroGiorno, 0);
}

void TestContainerCalendario::tabsShowOnlyTheirOwnControls()
{
    m_page->show();
    // isVisible is true only once the page itself is shown, so the test waits for the window
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QCOMPARE(m_page->TabPanel1()->currentIndex(), 0);
    QVERIFY(m_page->ListaGiorno(0)->isVisible());
    QVERIFY(m_page->BevelButton14()->isVisible());
    QVERIFY(!m_page->ListaMese()->isVisible());
    QVERIFY(!m_page->BevelButton10()->isVisible());
    // Switching to the month tab hides the week's list and Repeat button, and shows the month list
    // and the year box.
    m_page->TabPanel1()->setCurrentIndex(1);
    QVERIFY(!m_page->ListaGiorno(0)->isVisible());
    QVERIFY(!m_page->BevelButton14()->isVisible());
    QVERIFY(m_page->ListaMese()->isVisible());
    QVERIFY(m_page->MenuAnno()->isVisible());
    // Growing the page leaves the week's controls where they are and stretches the month list.
    m_page->resize(718, 700);
    // Grown to 718 by 700, the month list grows by 100 each way, from 548 by 265 to 648 by 365.
    // Print moves by 100 both ways, from (534, 555) to (634, 655), while Monday's list keeps its
    // place. QTRY waits for the layout to run.
    QTRY_COMPARE(m_page->ListaMese()->geometry(), QRect(35, 284, 648, 365));
    QCOMPARE(m_page->ListaGiorno(1)->geometry(), QRect(28, 276, 261, 62));
    QCOMPARE(m_page->BevelButton13()->geometry(), QRect(634, 655, 49, 22));
}

void TestContainerCalendario::openingListsYearsNewestFirstAndEveryCustomer()
{
    // Three purchases in two distinct years, with 2023 twice, should give just two year items.
    QVERIFY(run(QStringLiteral("insert into acquisti (idcli,giorno,mese,anno) values "
                               "(1,3,2,2023),(1,4,5,2024),(2,1,1,2023)")));
    // The years are read when the page is built, so it is rebuilt after the purchases go in.
    m_page = std::make_unique<ContainerCalendario>();
    QComboBox *years = m_page->MenuAnno();
    QCOMPARE(years->count(), 2);
    // Newest first, and the newest is the one shown.
    QCOMPARE(years->itemText(0), QStringLiteral("2024"));
    QCOMPARE(years->itemText(1), QStringLiteral("2023"));
    QCOMPARE(years->currentText(), QStringLiteral("2024"));
    QCOMPARE(m_page->MenuMese()->currentText(), QStringLiteral("1"));
    QCOMPARE(m_page->ElencoClienti()->ListCount(), 6);
    // Opening chooses no customer, even though all six are listed.
    QVERIFY(m_page->IdClienteSelezionato.isEmpty());
}

void TestContainerCalendario::openingWithoutPurchasesLeavesYearBoxEmpty()
{
    // With no purchase at all, the year box has no items and no text.
    QCOMPARE(m_page->MenuAnno()->count(), 0);
    QVERIFY(m_page->MenuAnno()->currentText().isEmpty());
    QCOMPARE(m_page->MenuMese()->currentText(), QStringLiteral("1"));
}

// The search text is matched against name, address and town, ignoring case. Quote, percent,
// ampersand and backslash count literally, while underscore matches any single character.
void TestContainerCalendario::searchTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("empty lists all") << ""
                                     << QStringList{"Rossi Mario", "O'Brien", "Bar R&B", "abc",
                                                    "Forno C:\\pane", "Verdi"};
    QTest::newRow("quote, any case") << "o'brien" << QStringList{"O'Brien"};
    // "50%" finds only "Corso 50% Sud". If the percent sign acted as a wildcard, it would also
    // match customer 5's "Vicolo 500".
    QTest::newRow("percent is literal") << "50%" << QStringList{"O'Brien"};
    QTest::newRow("ampersand is literal") << "R&B" << QStringList{"Bar R&B"};
    // "a_c" matches "abc" because the underscore stands for the "b".
    QTest::newRow("underscore is a wildcard") << "a_c" << QStringList{"abc"};
    QTest::newRow("backslash is literal") << "C:\\p" << QStringList{"Forno C:\\pane"};
    // "dante" is found in the address "Via Dante", and "ALBA" in the town "Alba", each regardless
    // of case.
    QTest::newRow("address") << "dante" << QStringList{"Verdi"};
    QTest::newRow("town") << "ALBA" << QStringList{"Bar R&B"};
    QTest::newRow("nothing") << "zzz" << QStringList{};
}

void TestContainerCalendario::searchTable()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    m_page->CampoRicerca()->setText(text);
    // Clicking Search runs the search; setting the text alone does not.
    m_page->BevelButton1()->click();
    QCOMPARE(column(m_page->ElencoClienti(), 0), names);
    // Every listed row must carry its id in column 6, because chooseCustomer and the click
    // handling look customers up by it.
    for (int row = 0; row < m_page->ElencoClienti()->ListCount(); ++row)
        QVERIFY(!m_page->ElencoClienti()->Cell(row, 6).isEmpty());
}

void TestContainerCalendario::returnInSearchFieldSearchesAndIsNotTyped()
{
    QLineEdit *field = m_page->CampoRicerca();
    field->setText(QStringLiteral("Verdi"));
    // Return in the field runs the search.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(column(m_page->ElencoClienti(), 0), QStringList{"Verdi"});
    // The "x" makes "Verdix", which would match no one. The list still shows Verdi, so typing
    // alone does not search.
    QTest::keyClicks(field, QStringLiteral("x"));
    // Typing alone searches nothing.
    QCOMPARE(column(m_page->ElencoClienti(), 0), QStringList{"Verdi"});
    // The field holds exactly "Verdix", so the earlier Return was not inserted as a character.
    QCOMPARE(field->text(), QStringLiteral("Verdix"));
}

void TestContainerCalendario::searchDropsChosenCustomerButKeepsLists()
{
    // One Monday row, giornosett 2, for customer 3.
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,3,2,'P1')")));
    chooseCustomer(3);
    QCOMPARE(m_page->IdClienteSelezionato, QStringLiteral("3"));
    QCOMPARE(m_page->ListaGiorno(1)->ListCount(), 1);
    // A search drops the chosen customer, but the weekday lists keep what they show.
    m_page->EseguiRicerca();
    QVERIFY(m_page->IdClienteSelezionato.isEmpty());
    QCOMPARE(m_page->ListaGiorno(1)->ListCount(), 1);
    // "+" now has no customer.
    m_page->BevelButton2()->click();
    QCOMPARE(m_beeps, 1);
    QCOMPARE(countWhere(QStringLiteral("1=1")), 1);
}

void TestContainerCalendario::choosingCustomerFillsSevenWeekdayLists()
{
    // One row for each weekday number j, with the code "D<j>", and one of another customer.
    for (int j = 1; j <= 7; ++j) {
        // Row j gets id j and weekday j, so list index j - 1 shows it. Its product is 100 + j,
        // except Wednesday (j = 4), whose product is NULL. Every row has price 1.5, quantity 2 and
        // total 3.
        QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,idprodotto,"
                                   "giornosett,codice,descrizione,prezzo,quantita,totale) values "
                                   "(%1,2,%2,%1,'D%1','Day %1',1.5,2,3)")
                        .arg(j)
                        .arg(j == 4 ? QStringLiteral("NULL") : QString::number(100 + j))));
    }
    // Customer 1's Monday row must not reach customer 2's lists; each list must hold exactly one
    // row.
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (20,1,2,'OTHER')")));
    chooseCustomer(2);
    for (int index = 0; index < 7; ++index) {
        const ListBase *list = m_page->ListaGiorno(index);
        const int j = index + 1;
        QCOMPARE(list->ListCount(), 1);
        QCOMPARE(list->Cell(0, 0), QStringLiteral("D%1").arg(j));
        QCOMPARE(list->Cell(0, 1), QStringLiteral("Day %1").arg(j));
        // Amounts show with two decimals: 1.5 as "1.50", 2 as "2.00", 3 as "3.00".
        QCOMPARE(list->Cell(0, 2), QStringLiteral("1.50"));
        QCOMPARE(list->Cell(0, 3), QStringLiteral("2.00"));
        QCOMPARE(list->Cell(0, 4), QStringLiteral("3.00"));
        // Column 5 holds the row id; column 6 holds the product id, empty for Wednesday's NULL.
        QCOMPARE(list->Cell(0, 5), QString::number(j));
        QCOMPARE(list->Cell(0, 6), j == 4 ? QString() : QString::number(100 + j));
    }
}

void TestContainerCalendario::choosingAnotherCustomerEmptiesHisEmptyWeekdays()
{
    // Customer 1 has a Sunday and a Monday row; customer 6 has only a Monday row.
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,1,1,'SUN'),(2,1,2,'MON'),(3,6,2,'MON6')")));
    chooseCustomer(1);
    QCOMPARE(column(m_page->ListaGiorno(0), 0), QStringList{"SUN"});
    chooseCustomer(6);
    // Customer 6 has no Sunday row, so choosing him must empty Sunday rather than leave customer
    // 1's "SUN" in it.
    QCOMPARE(m_page->ListaGiorno(0)->ListCount(), 0);
    QCOMPARE(column(m_page->ListaGiorno(1), 0), QStringList{"MON6"});
}

// As on the customers page: he is said gone and leaves the list; the one chosen before stays.
void TestContainerCalendario::customerDeletedByAnotherProgramIsSaidGoneWhenClicked()
{
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,1,2,'P1'),(2,3,2,'P3')")));
    // The page is shown because real mouse clicks go through its viewport.
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    ListBase *list = m_page->ElencoClienti();
    // Clicks the centre of the customer's first cell, scrolled into view, so the page's click
    // handling runs rather than a programmatic index change.
    const auto clickCustomer = [list](const QString &id) {
        const int row = int(column(list, 6).indexOf(id));
        QVERIFY2(row >= 0, qPrintable(id));
        const QModelIndex index = list->listModel()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    };
    clickCustomer(QStringLiteral("1"));
    QCOMPARE(m_page->IdClienteSelezionato, QStringLiteral("1"));
    // Customer 3 is deleted through DatabaseFile::runOnFile on the database file, not through the
    // page, so the page's list still shows him.
    DatabaseFile::runOnFile(appoggioSQLite::dbfile(), {"delete from clienti where id=3"});

    clickCustomer(QStringLiteral("3"));
    // The message is collected in the database's shown list.
    QCOMPARE(m_db->shown,
             QStringList{"This customer no longer exists: it was deleted meanwhile."});
    // The gone customer is not chosen: the earlier choice, customer 1, stays.
    QCOMPARE(m_page->IdClienteSelezionato, QStringLiteral("1"));
    // His row leaves the list.
    QCOMPARE(column(list, 6).indexOf(QStringLiteral("3")), -1);
    // The list's current index still points at customer 1 and shows him selected.
    const int chosen = list->ListIndex();
    QVERIFY(list->Selected(chosen));
    QCOMPARE(list->Cell(chosen, 6), QStringLiteral("1"));
    // Monday still shows customer 1's "P1", not the gone customer's "P3".
    QCOMPARE(column(m_page->ListaGiorno(1), 0), QStringList{"P1"});
}

void TestContainerCalendario::plusAddsRowWithNextId_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<int>("expectedId");
    // With an empty table, the first row gets id 1.
    QTest::newRow("empty table") << "" << 1;
    // The new id is the highest id plus one: ids 7 and 41 give 42, not the row count plus one,
    // which would be 3.
    QTest::newRow("highest plus one")
        << "insert into giornisettimana (id,idcliente,giornosett) values (7,1,2),(41,2,3)" << 42;
}

void TestContainerCalendario::plusAddsRowWithNextId()
{
    QFETCH(QString, seed);
    QFETCH(int, expectedId);
    if (!seed.isEmpty())
        QVERIFY(run(seed));
    // Customer 4 has no weekday rows of his own, so Monday's only row is the new one.
    chooseCustomer(4);
    m_page->BevelButton2()->click();

    const WeekRow row = storedRow(expectedId);
    QCOMPARE(row.id, qint64(expectedId));
    QCOMPARE(row.idcliente, qint64(4));
    // Monday's "+" stores weekday 2.
    QCOMPARE(row.giornosett, 2);
    // Only the description gets a text; code, price and product stay NULL until the row is edited.
    QCOMPARE(row.descrizione, QStringLiteral("New row"));
    QVERIFY(row.codice.isNull());
    QVERIFY(row.prezzo.isNull());
    QVERIFY(row.idprodotto.isNull());

    ListBoxModificabili *monday = m_page->ListaGiorno(1);
    const int last = monday->ListCount() - 1;
    // On screen, the empty code comes first, then "New row", three empty amounts, the new id and
    // an empty product.
    QCOMPARE(monday->rowCells(last), QStringList({"", "New row", "", "", "", QString::number(expectedId), ""}));
    // The new row is the chosen one, with its code cell open.
    QCOMPARE(monday->ListIndex(), last);
    // The new row also becomes the page's current weekday row, with weekday 2.
    QCOMPARE(m_page->IdRigaGiorno, QString::number(expectedId));
    QCOMPARE(m_page->NumeroGiorno, 2);
    QCOMPARE(monday->editingRow(), last);
    QCOMPARE(monday->editingColumn(), 0);
}

void TestContainerCalendario::plusStoresWeekdayOfItsList_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("index");
    // Each "+" button is paired with its list index. Sunday's button, BevelButton9, goes with
    // index 0.
    QTest::newRow("Monday") << "BevelButton2" << 1;
    QTest::newRow("Tuesday") << "BevelButton4" << 2;
    QTest::newRow("Wednesday") << "BevelButton5" << 3;
    QTest::newRow("Thursday") << "BevelButton6" << 4;
    QTest::newRow("Friday") << "BevelButton7" << 5;
    QTest::newRow("Saturday") << "BevelButton8" << 6;
    QTest::newRow("Sunday") << "BevelButton9" << 0;
}

void TestContainerCalendario::plusStoresWeekdayOfItsList()
{
    QFETCH(QString, button);
    QFETCH(int, index);
    chooseCustomer(1);
    m_page->findChild<QPushButton *>(button)->click();
    const QList<WeekRow> rows = storedWeek();
    QCOMPARE(rows.size(), 1);
    // The stored weekday is always the list index plus one, so Sunday stores 1.
    QCOMPARE(rows.first().giornosett, index + 1);
    // Only the list whose "+" was pressed gains a row.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(m_page->ListaGiorno(i)->ListCount(), i == index ? 1 : 0);
}

void TestContainerCalendario::plusWithoutCustomerOnlyBeeps()
{
    // Sunday's "+" with no customer chosen.
    m_page->BevelButton9()->click();
    QCOMPARE(m_beeps, 1);
    QCOMPARE(countWhere(QStringLiteral("1=1")), 0);
    QCOMPARE(m_page->ListaGiorno(0)->ListCount(), 0);
}

void TestContainerCalendario::plusWhoseIdLookupFailsShowsTextAndAddsNothing()
{
    chooseCustomer(1);
    // With the table renamed, looking up the next id fails.
    QVERIFY(run(QStringLiteral("alter table giornisettimana rename to giornisettimana_old")));
    m_page->BevelButton2()->click();
    // The failure is shown once, as the database's error text, which names the table; no row is
    // listed.
    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY(m_db->shown.first().contains(QStringLiteral("giornisettimana")));
    QCOMPARE(m_page->ListaGiorno(1)->ListCount(), 0);
}

void TestContainerCalendario::selectionSetsRowIdAndWeekday()
{
    // Row 5 is a Sunday row (1), row 6 a Saturday row (7) and row 7 a Monday row (2), all for
    // customer 1.
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett) values "
                               "(5,1,1),(6,1,7),(7,1,2)")));
    chooseCustomer(1);
    // Choosing Sunday's row sets the page's row id to 5 and its weekday to 1.
    m_page->ListaGiorno(0)->setListIndex(0);
    QCOMPARE(m_page->IdRigaGiorno, QStringLiteral("5"));
    QCOMPARE(m_page->NumeroGiorno, 1);
    // Then Saturday's row replaces them with 6 and 7.
    m_page->ListaGiorno(6)->setListIndex(0);
    QCOMPARE(m_page->IdRigaGiorno, QStringLiteral("6"));
    QCOMPARE(m_page->NumeroGiorno, 7);
    // Both lists keep showing a selection.
    QCOMPARE(m_page->ListaGiorno(0)->ListIndex(), 0);
    // Clearing Saturday's selection empties the row id and sets the weekday back to 0, although
    // Sunday still shows a row selected.
    m_page->ListaGiorno(6)->setListIndex(-1);
    QVERIFY(m_page->IdRigaGiorno.isEmpty());
    QCOMPARE(m_page->NumeroGiorno, 0);
}

void TestContainerCalendario::tabToNextRowSavesEditedRowByItsOwnId()
{
    // Two Monday rows: 10 (price 1, product 3) and 11 (price 2, product 4), each with quantity 1.
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice,"
                               "descrizione,prezzo,quantita,totale,idprodotto) values "
                               "(10,1,2,'A','Alpha',1,1,1,3),(11,1,2,'B','Beta',2,1,2,4)")));
    chooseCustomer(1);
    ListBoxModificabili *monday = m_page->ListaGiorno(1);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The second row is the chosen one while the first is edited.
    monday->setListIndex(1);
    QCOMPARE(m_page->IdRigaGiorno, QStringLiteral("11"));
    // Row 0, id 10, has its quantity opened while row 1, id 11, stays the chosen one.
    QVERIFY(monday->EditCellAt(0, 3));
    QLineEdit *editor = monday->ActiveTextControl();
    QVERIFY(editor);
    editor->selectAll();
    // Typing "4" replaces the selected quantity 1.
    QTest::keyClicks(editor, QStringLiteral("4"));
    QTest::keyClick(editor, Qt::Key_Tab);
    // Column 4 is locked: Tab goes on to the next row's code cell.
    QCOMPARE(monday->editingRow(), 1);
    QCOMPARE(monday->editingColumn(), 0);

    // Row 10 is saved with quantity 4 and total 4 (price 1 × 4), keeping its code and product.
    const WeekRow first = storedRow(10);
    QCOMPARE(first.quantita.toDouble(), 4.0);
    QCOMPARE(first.totale.toDouble(), 4.0);
    QCOMPARE(first.codice, QStringLiteral("A"));
    QCOMPARE(first.idprodotto.toLongLong(), qint64(3));
    // Row 11, though it was the page's chosen row, is untouched: the save went by the edited row's
    // own id.
    const WeekRow second = storedRow(11);
    QCOMPARE(second.quantita.toDouble(), 1.0);
    QCOMPARE(second.codice, QStringLiteral("B"));
    // The shown total follows the new quantity.
    QCOMPARE(monday->Cell(0, 4), QStringLiteral("4.00"));
}

void TestContainerCalendario::editOpenWhenThePageGoesIsSavedByThePage()
{
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice,"
                               "descrizione,prezzo,quantita,totale,idprodotto) values "
                               "(10,1,2,'A','Alpha',1,1,1,3)")));
    chooseCustomer(1);
    ListBoxModificabili *monday = m_page->ListaGiorno(1);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The quantity of row 10 is opened and "4" is typed, but the edit is never finished.
    QVERIFY(monday->EditCellAt(0, 3));
    monday->ActiveTextControl()->selectAll();
    QTest::keyClicks(monday->ActiveTextControl(), QStringLiteral("4"));

    // The pagegoes.h helper is given the owning pointer, takes the page away with the editor still
    // open, and reports one value for the one list passed.
    QCOMPARE(cellsLeftAsThePageGoes(m_page, monday), QList<bool>{true});
    // The quantity typed before the page went is stored, with total 4 (price 1 × 4).
    QCOMPARE(storedRow(10).quantita.toDouble(), 4.0);
    QCOMPARE(storedRow(10).totale.toDouble(), 4.0);
}

void TestContainerCalendario::typingUpdatesLineTotal_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("total");
    // The total is price times quantity, as money text: 2.5 × 3 gives "7.50".
    QTest::newRow("plain") << "2.5" << "3" << "7.50";
    // Grouped money text is read as a number: 1,234.50 × 2 gives "2,469.00".
    QTest::newRow("grouped money text") << "1,234.50" << "2" << "2,469.00";
    // An empty quantity counts as 0, and so does a price that is not a number.
    QTest::newRow("empty quantity") << "2.5" << "" << "0.00";
    QTest::newRow("negative") << "-1.25" << "2" << "-2.50";
    QTest::newRow("not a number") << "abc" << "2" << "0.00";
}

void TestContainerCalendario::typingUpdatesLineTotal()
{
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, total);
    // Weekday 3 is Tuesday, list index 2.
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett) values "
                               "(1,1,3)")));
    chooseCustomer(1);
    ListBoxModificabili *tuesday = m_page->ListaGiorno(2);
    // The price is set only in the cell, not stored, so the total can only come from the texts on
    // screen.
    tuesday->setCell(0, 2, price);
    QVERIFY(tuesday->EditCellAt(0, 3));
    QLineEdit *editor = tuesday->ActiveTextControl();
    editor->clear();
    // For the empty case, a "1" typed and erased brings the empty quantity in by typing, as the
    // other rows do.
    if (quantity.isEmpty()) {
        QTest::keyClicks(editor, QStringLiteral("1"));
        QTest::keyClick(editor, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(editor, quantity);
    }
    // While typing, before anything is stored.
    QCOMPARE(tuesday->Cell(0, 4), total);
    // TotaleRiga computes the same text from the two strings alone.
    QCOMPARE(m_page->TotaleRiga(price, quantity), total);
}

void TestContainerCalendario::weighedAmountsShowWhole_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed"); // the quantity typed over the stored 2
    QTest::addColumn<QStringList>("shown"); // price and quantity

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // 1234.125 and 12.375 show all three decimals: "1,234.125" and "12.375" in English,
    // "1.234,125" and "12,375" in Italian.
    QTest::newRow("stored") << english << QString() << QStringList{"1,234.125", "12.375"};
    QTest::newRow("stored, Italian") << italian << QString() << QStringList{"1.234,125", "12,375"};
    // "10,375", typed in Italian over the stored 2, is stored as 10.375.
    QTest::newRow("typed, Italian") << italian << "10,375" << QStringList{"1.234,125", "10,375"};
}

// A weekday list is narrow: ten kilos or more weighed to the gram, or a price of a thousand to
// the tenth of a cent, would show cut short ("12,..."), which no one can read.
void TestContainerCalendario::weighedAmountsShowWhole()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    // The default locale is changed for this row only.
    QLocale::setDefault(locale);
    // The guard restores English on every return, including the early return of a failing check.
    const auto restore = qScopeGuard(
        [] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
    // The typed case seeds quantity 2 with total 2468.25, so the stored 10.375 can only come from
    // what is typed.
    QVERIFY(run(typed.isEmpty()
                    ? QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice,"
                                     "descrizione,prezzo,quantita,totale) values "
                                     "(1,1,3,'F1','Farina',1234.125,12.375,15272.30)")
                    : QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice,"
                                     "descrizione,prezzo,quantita,totale) values "
                                     "(1,1,3,'F1','Farina',1234.125,2,2468.25)")));
    // The page is rebuilt after the locale change and the seed, then shown, so column widths and
    // cell rectangles are real.
    m_page = std::make_unique<ContainerCalendario>();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    chooseCustomer(1);
    ListBoxModificabili *tuesday = m_page->ListaGiorno(2);
    QCOMPARE(tuesday->ListCount(), 1);
    if (!typed.isEmpty()) {
        // A click on the quantity cell opens its editor.
        const QModelIndex quantity = tuesday->listModel()->index(0, 3);
        QTest::mouseClick(tuesday->viewport(), Qt::LeftButton, {},
                          tuesday->visualRect(quantity).center());
        QLineEdit *editor = tuesday->ActiveTextControl();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        // A click on the code cell ends the quantity edit, which then must be stored as 10.375.
        const QModelIndex code = tuesday->listModel()->index(0, 0);
        QTest::mouseClick(tuesday->viewport(), Qt::LeftButton, {},
                          tuesday->visualRect(code).center());
        QCOMPARE(storedRow(1).quantita.toDouble(), 10.375);
    }
    const QFontMetrics metrics(tuesday->font());
    // Each text must fit its cell with twice (focus-frame margin + 1) pixels to spare, so it is
    // shown whole.
    const int margins =
        2 * (tuesday->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tuesday) + 1);
    // Column 2 is the price and column 3 the quantity, and they are compared with shown[0] and
    // shown[1].
    for (int column : {2, 3}) {
        QCOMPARE(tuesday->Cell(0, column), shown.at(column - 2));
        QVERIFY2(metrics.horizontalAdvance(shown.at(column - 2)) + margins
                     <= tuesday->visualRect(tuesday->listModel()->index(0, column)).width(),
                 qPrintable(shown.at(column - 2)));
    }
    // The description gives the room and is still the widest column.
    QVERIFY(tuesday->columnWidth(1) > tuesday->columnWidth(2));
}

void TestContainerCalendario::emptyAmountsSaveAsZeroAndNoProduct()
{
    chooseCustomer(1);
    // Saturday's "+" on an empty table makes row 1.
    m_page->BevelButton8()->click();
    ListBoxModificabili *saturday = m_page->ListaGiorno(6);
    // Leaving the new row without typing writes nothing.
    saturday->finishEditing();
    QVERIFY(storedRow(1).prezzo.isNull());
    QVERIFY(storedRow(1).codice.isNull());
    // A price typed away is 0, and so is the total; no product is written.
    QVERIFY(saturday->EditCellAt(0, 2));
    QTest::keyClicks(saturday->ActiveTextControl(), QStringLiteral("1"));
    saturday->finishEditing();
    QCOMPARE(storedRow(1).prezzo.toDouble(), 1.0);
    // Erasing the price then stores 0.0, a real zero rather than NULL, with total 0.0. Code and
    // product stay NULL.
    QVERIFY(saturday->EditCellAt(0, 2));
    saturday->ActiveTextControl()->selectAll();
    QTest::keyClick(saturday->ActiveTextControl(), Qt::Key_Backspace);
    saturday->finishEditing();
    const WeekRow row = storedRow(1);
    QCOMPARE(row.prezzo, QVariant(0.0));
    QCOMPARE(row.totale, QVariant(0.0));
    QVERIFY(row.idprodotto.isNull());
    QVERIFY(row.codice.isNull());
    // On screen both show "0.00".
    QCOMPARE(saturday->Cell(0, 2), QStringLiteral("0.00"));
    QCOMPARE(saturday->Cell(0, 4), QStringLiteral("0.00"));
}

void TestContainerCalendario::badNumberIsRefusedAndRowNotWritten()
{
    // Row 3 is a Thursday row (weekday 5, list index 4) with code X, price 2 and quantity 1.
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice,"
                               "prezzo,quantita,totale) values (3,1,5,'X',2,1,2)")));
    chooseCustomer(1);
    ListBoxModificabili *thursday = m_page->ListaGiorno(4);
    // The code is changed to "Y" in the cell only.
    thursday->setCell(0, 0, QStringLiteral("Y"));
    QVERIFY(thursday->EditCellAt(0, 2));
    thursday->ActiveTextControl()->selectAll();
    // "2,x" is not a number. Finishing the edit shows one message and writes nothing: neither the
    // price nor the "Y" code reaches the row.
    QTest::keyClicks(thursday->ActiveTextControl(), QStringLiteral("2,x"));
    thursday->finishEditing();
    QCOMPARE(m_db->shown.size(), 1);
    const WeekRow row = storedRow(3);
    QCOMPARE(row.codice, QStringLiteral("X"));
    QCOMPARE(row.prezzo.toDouble(), 2.0);
}

void TestContainerCalendario::headerClickLeavesOrder()
{
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,1,2,'B'),(2,1,2,'A'),(3,1,2,'C')")));
    chooseCustomer(1);
    ListBoxModificabili *monday = m_page->ListaGiorno(1);
    // The header press is emitted as a real click would emit it, and it must leave the list in id
    // order.
    emit monday->HeaderPressed(0);
    // The handler returns true for column 0, and the rows keep their id order B, A, C instead of
    // being sorted A, B, C.
    QVERIFY(m_page->ListaGiorno_HeaderPressed(monday, 0));
    QCOMPARE(column(monday, 0), QStringList({"B", "A", "C"}));
}

void TestContainerCalendario::minusDeletesOnlyTheRowOfItsWeekday_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("weekday");
    // Each "-" button is paired with its list index; Sunday's is index 0.
    QTest::newRow("Monday") << "BottoneEliminaRigaGiorno" << 1;
    QTest::newRow("Tuesday") << "BottoneEliminaRigaGiorno1" << 2;
    QTest::newRow("Wednesday") << "BottoneEliminaRigaGiorno11" << 3;
    QTest::newRow("Thursday") << "BottoneEliminaRigaGiorno111" << 4;
    QTest::newRow("Friday") << "BottoneEliminaRigaGiorno1111" << 5;
    QTest::newRow("Saturday") << "BottoneEliminaRigaGiorno11111" << 6;
    QTest::newRow("Sunday") << "BottoneEliminaRigaGiorno111111" << 0;
}

// Every list shows a row selected, Saturday's chosen last: each "-" deletes the row of its own
// weekday, and only that.
void TestContainerCalendario::minusDeletesOnlyTheRowOfItsWeekday()
{
    QFETCH(QString, button);
    QFETCH(int, weekday);
    // Row id = giornosett = list index + 1.
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,1,1,'SUN'),(2,1,2,'MON'),(3,1,3,'TUE'),(4,1,4,'WED'),"
                               "(5,1,5,'THU'),(6,1,6,'FRI'),(7,1,7,'SAT')")));
    chooseCustomer(1);
    // Lists are selected from 0 to 6, so Saturday's comes last and the page's weekday is 7.
    for (int index = 0; index < 7; ++index)
        m_page->ListaGiorno(index)->setListIndex(0);
    QCOMPARE(m_page->NumeroGiorno, 7);

    // Whichever "-" is pressed, it deletes its own list's row, even though the page's current
    // weekday points at Saturday.
    m_page->findChild<QPushButton *>(button)->click();
    QCOMPARE(countWhere(QStringLiteral("id=%1").arg(weekday + 1)), 0);
    // Exactly one of the seven rows goes; that list empties, no deletion stays marked as running,
    // and nothing beeps.
    QCOMPARE(countWhere(QStringLiteral("1=1")), 6);
    QCOMPARE(m_page->ListaGiorno(weekday)->ListCount(), 0);
    QVERIFY(!m_page->CancellazioneRigaInCorso);
    QCOMPARE(m_beeps, 0);
}

void TestContainerCalendario::minusDeletesWhatItsListShowsSelected_data()
{
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<qint64>("deleted");
    QTest::addColumn<int>("beeps");

    // Clicking Tuesday's row and escaping leaves Wednesday with no selection, so Wednesday's "-"
    // beeps and deletes nothing (id 0 matches no row).
    QTest::newRow("Tuesday row clicked, Escape") << QList<int>{2} << true << qint64(0) << 1;
    // Wednesday's row stays shown selected after Monday's is clicked, so Wednesday's "-" deletes
    // row 3.
    QTest::newRow("Wednesday row, then a Monday row")
        << QList<int>{3, 1} << true << qint64(3) << 0;
    // Without Escape, clicking back to Wednesday's row also leads to row 3 being deleted.
    QTest::newRow("Wednesday, Monday, the Wednesday row again")
        << QList<int>{3, 1, 3} << false << qint64(3) << 0;
}

// Rows clicked in the lists (their indexes, in turn), then Wednesday's "-". It deletes the
// Wednesday row shown selected, or beeps when Wednesday shows none; January's fill then still
// bills the Tuesday bread.
void TestContainerCalendario::minusDeletesWhatItsListShowsSelected()
{
    QFETCH(QList<int>, clicked);
    QFETCH(bool, escape);
    QFETCH(qint64, deleted);
    QFETCH(int, beeps);
    // Monday's Latte (id 1), Tuesday's Pane (id 2) and Wednesday's Grissini (id 3), all for
    // customer 1.
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice,"
                               "descrizione,prezzo,quantita,totale) values "
                               "(1,1,2,'L','Latte',1,1,1),(2,1,3,'P','Pane',2,1,2),"
                               "(3,1,4,'G','Grissini',3,1,3)")));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    chooseCustomer(1);

    // Each click lands on the description of the list's first row and must open an editor. Escape
    // then closes it when the row asks for it.
    for (int index : std::as_const(clicked)) {
        ListBase *list = m_page->ListaGiorno(index);
        desktopClick(list->viewport(), list->visualRect(list->listModel()->index(0, 1)).center());
        QVERIFY(list->ActiveTextControl());
        if (escape)
            QTest::keyClick(list->ActiveTextControl(), Qt::Key_Escape);
    }
    // Wednesday (list index 3) shows its row selected exactly when a deletion is expected.
    QCOMPARE(m_page->ListaGiorno(3)->Selected(0), deleted == 3);
    // BottoneEliminaRigaGiorno11 is Wednesday's "-", clicked as the desktop would click it.
    desktopClick(m_page->BottoneEliminaRigaGiorno11());
    QCOMPARE(m_beeps, beeps);
    // Three rows, or two once row 3 is gone.
    QCOMPARE(countWhere(QStringLiteral("1=1")), deleted ? 2 : 3);
    QCOMPARE(countWhere(QStringLiteral("id=%1").arg(deleted)), 0);

    // On the month tab, with year 2024 typed, "Autocompile selected month" fills January from the
    // weekday rows.
    m_page->TabPanel1()->setCurrentIndex(1);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));
    desktopClick(m_page->BevelButton10());
    // January 2024 has five Tuesdays, five Mondays and five Wednesdays.
    QCOMPARE(m_db->shown, QStringList{QStringLiteral("Month filled: January 2024. Customers "
                                                     "filled: 1, rows added: %1.\n\nFilled for: "
                                                     "Rossi Mario (Via Roma 1).")
                                          .arg(deleted == 3 ? 10 : 15)});
    // Counts customer 1's January 2024 purchases with the given code; -1 means the query failed.
    const auto filled = [](const char *code) {
        QSqlQuery query(appoggioSQLite::db());
        query.prepare(QStringLiteral("select count(*) from acquisti where idcli=1 and mese=1 "
                                     "and anno=2024 and codice=?"));
        query.addBindValue(QString::fromLatin1(code));
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    };
    // Pane, the Tuesday bread, is filled five times whatever happens to Wednesday's row.
    QCOMPARE(filled("P"), 5);
    QCOMPARE(filled("L"), 5);
    QCOMPARE(filled("G"), deleted == 3 ? 0 : 5);
}

void TestContainerCalendario::deleteActsOnTheRowTabbedInto_data()
{
    QTest::addColumn<bool>("monthTab");
    QTest::newRow("Monday's -") << false;
    QTest::newRow("month tab's Delete row") << true;
}

// Pane and Latte on Monday and on March 5th. A click on Pane's description and three Tabs open
// Latte's code, where "X1" is typed: Latte is then the selected row, and the button beside the
// list deletes Latte, the row being edited, while Pane stays as stored.
void TestContainerCalendario::deleteActsOnTheRowTabbedInto()
{
    QFETCH(bool, monthTab);
    // Two Monday rows, Pane (id 1) and Latte (id 2).
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice,"
                               "descrizione,prezzo,quantita,totale) values "
                               "(1,1,2,'P','Pane',2,1,2),(2,1,2,'L','Latte',1,1,1)")));
    // The same two as purchases on March 5th, 2024.
    QVERIFY(run(QStringLiteral(
        "insert into acquisti (id,idcli,idprodotto,data,giorno,mese,anno,codice,descrizione,"
        "prezzo,quantita,totale,consegnato,pagato) values "
        "(1,1,NULL,'2024-03-05',5,3,2024,'P','Pane',2,1,2,0,0),"
        "(2,1,NULL,'2024-03-05',5,3,2024,'L','Latte',1,1,1,0,0)")));
    // The page is rebuilt after the purchases, set to March (month index 2) and 2024, with the tab
    // under test shown.
    m_page = std::make_unique<ContainerCalendario>();
    m_page->MenuMese()->setCurrentIndex(2);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));
    m_page->TabPanel1()->setCurrentIndex(monthTab ? 1 : 0);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    chooseCustomer(1);
    ListBoxModificabili *list = monthTab ? m_page->ListaMese() : m_page->ListaGiorno(1);
    const QString table = monthTab ? QStringLiteral("acquisti") : QStringLiteral("giornisettimana");
    // In the month list, the day rows for March 1 to 5 are rows 0 to 4, and each purchase follows
    // its day. So Pane is row 5 and Latte row 6; in Monday's list they are rows 0 and 1.
    const int pane = monthTab ? 5 : 0;
    QCOMPARE(list->Cell(pane, 1), QStringLiteral("Pane"));
    QCOMPARE(list->Cell(pane + 1, 1), QStringLiteral("Latte"));

    // A click on Pane's description selects it and opens that cell.
    desktopClick(list->viewport(), list->visualRect(list->listModel()->index(pane, 1)).center());
    QVERIFY(list->Selected(pane));
    // Three Tabs from Pane's description land on Latte's code cell.
    for (int tab = 0; tab < 3; ++tab) {
        QVERIFY(list->ActiveTextControl());
        QTest::keyClick(list->ActiveTextControl(), Qt::Key_Tab);
    }
    QCOMPARE(list->editingRow(), pane + 1);
    QCOMPARE(list->editingColumn(), 0);
    // Ctrl+A selects the code and "X1" replaces it, unsaved.
    QTest::keyClick(list->ActiveTextControl(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(list->ActiveTextControl(), QStringLiteral("X1"));
    // Tabbing into Latte's row made it the selected row.
    QCOMPARE(list->ListIndex(), pane + 1);

    // The delete button of the tab in view: "-" beside Monday, or "Delete row" on the month tab.
    desktopClick(monthTab ? m_page->BevelButton12() : m_page->BottoneEliminaRigaGiorno());
    QCOMPARE(m_beeps, 0);
    // Neither a beep nor a message, and the typed "X1" is not reported.
    QCOMPARE(m_db->shown, QStringList());
    QSqlQuery query(appoggioSQLite::db());
    QVERIFY(query.exec(QStringLiteral("select id,codice,descrizione from %1 order by id").arg(table)));
    QStringList rows;
    while (query.next())
        rows.append(QStringLiteral("%1 %2 %3").arg(query.value(0).toString(),
                                                   query.value(1).toString(),
                                                   query.value(2).toString()));
    // Only Pane is left, stored as it was. Latte is gone together with its unsaved "X1".
    QCOMPARE(rows, QStringList{QStringLiteral("1 P Pane")});
    QCOMPARE(list->Cell(pane, 1), QStringLiteral("Pane"));
    // Latte's place in the list is no longer held by Latte.
    QVERIFY(list->Cell(pane + 1, 1) != QStringLiteral("Latte"));
}

void TestContainerCalendario::minusWithoutSelectedRowOnlyBeeps()
{
    // A Monday row exists but none is selected.
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett) "
                               "values (1,1,2)")));
    chooseCustomer(1);
    // Monday's "-" then only beeps, and the row stays.
    m_page->BottoneEliminaRigaGiorno()->click();
    QCOMPARE(m_beeps, 1);
    QCOMPARE(countWhere(QStringLiteral("1=1")), 1);
}

void TestContainerCalendario::minusKeepsTypingOfAnotherRow()
{
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,1,2,'MON'),(2,1,3,'TUE')")));
    chooseCustomer(1);
    // Tuesday's row (id 2) is selected.
    m_page->ListaGiorno(2)->setListIndex(0);
    ListBoxModificabili *monday = m_page->ListaGiorno(1);
    // Monday's code is retyped as "MON-NEW" but not finished.
    QVERIFY(monday->EditCellAt(0, 0));
    monday->ActiveTextControl()->selectAll();
    QTest::keyClicks(monday->ActiveTextControl(), QStringLiteral("MON-NEW"));
    // Tuesday's "-" deletes row 2. Monday's pending "MON-NEW" is stored and still shown
    // afterwards, not lost when the lists change.
    m_page->BottoneEliminaRigaGiorno1()->click();
    QCOMPARE(countWhere(QStringLiteral("id=2")), 0);
    QCOMPARE(storedRow(1).codice, QStringLiteral("MON-NEW"));
    QCOMPARE(column(monday, 0), QStringList{"MON-NEW"});
}

void TestContainerCalendario::repeatCopiesMondayToTuesdayThroughSaturday()
{
    // Customer 2 has three Monday rows (ids 1 to 3; row 2 has no product or code), his own Tuesday
    // row 4, and customer 1 has a Monday row 5.
    QVERIFY(run(QStringLiteral(
        "insert into giornisettimana (id,idcliente,idprodotto,giornosett,codice,descrizione,"
        "prezzo,quantita,totale) values (1,2,7,2,'P','Pane',1.5,2,3),"
        "(2,2,NULL,2,NULL,'Latte',1,1,1),(3,2,8,2,'G','Grissini',2,1,2),"
        "(4,2,9,3,'T','Tuesday own',1,1,1),(5,1,9,2,'O','Other customer',1,1,1)")));
    chooseCustomer(2);
    // "Repeat for all week" copies customer 2's Monday rows.
    m_page->BevelButton14()->click();

    // 4 existing rows plus 3 copies on each of the five days Tuesday to Saturday (weekdays 3 to 7)
    // gives 4 + 15 = 19.
    QCOMPARE(countWhere(QStringLiteral("idcliente=2")), 4 + 15);
    // Sunday gets no copies, and customer 1's row is left alone.
    QCOMPARE(countWhere(QStringLiteral("idcliente=2 and giornosett=1")), 0);
    QCOMPARE(countWhere(QStringLiteral("idcliente=1")), 1);
    for (int w = 3; w <= 7; ++w) {
        // Copies get new ids above 5, in Monday's order: Pane, Latte, Grissini.
        const QList<WeekRow> copies =
            storedWeek(QStringLiteral("idcliente=2 and giornosett=%1 and id>5").arg(w));
        QCOMPARE(copies.size(), 3);
        QCOMPARE(copies.at(0).codice, QStringLiteral("P"));
        QCOMPARE(copies.at(0).idprodotto.toLongLong(), qint64(7));
        QCOMPARE(copies.at(0).prezzo.toDouble(), 1.5);
        QCOMPARE(copies.at(0).totale.toDouble(), 3.0);
        // A row without a product or code gets 0 and empty text, not NULL.
        QCOMPARE(copies.at(1).idprodotto, QVariant(qint64(0)));
        QCOMPARE(copies.at(1).codice, QString(""));
        QCOMPARE(copies.at(1).descrizione, QStringLiteral("Latte"));
    }
    // Tuesday's own row stays beside its copies.
    QCOMPARE(countWhere(QStringLiteral("id=4")), 1);
    // The lists are reloaded.
    QCOMPARE(m_page->ListaGiorno(2)->ListCount(), 4);
    QCOMPARE(m_page->ListaGiorno(6)->ListCount(), 3);
    QCOMPARE(m_page->ListaGiorno(0)->ListCount(), 0);
}

void TestContainerCalendario::repeatWritesEmptyFieldsAsEmptyTextAndZero()
{
    // A Monday row just added with "+" and never saved: every field but its place is NULL.
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett) "
                               "values (1,3,2)")));
    chooseCustomer(3);
    m_page->BevelButton14()->click();
    // One NULL-filled Monday row gives five copies, Tuesday to Saturday.
    QCOMPARE(countWhere(QStringLiteral("giornosett>2")), 5);
    // SQLite's typeof checks that each copy holds empty text, an integer 0 product and zero
    // amounts, not NULL.
    QCOMPARE(countWhere(QStringLiteral(
                 "giornosett>2 and typeof(codice)='text' and codice='' "
                 "and typeof(descrizione)='text' and descrizione='' "
                 "and typeof(idprodotto)='integer' and idprodotto=0 "
                 "and prezzo=0 and quantita=0 and totale=0")),
             5);
}

void TestContainerCalendario::repeatCopiesAmountsStoredAsText_data()
{
    // The stored, storedType and read columns come from StoredAmounts::addRows.
    StoredAmounts::addRows();
}

// The copies get the amounts the Monday list shows.
void TestContainerCalendario::repeatCopiesAmountsStoredAsText()
{
    QFETCH(QVariantList, stored);
    QFETCH(QString, storedType);
    QFETCH(QList<double>, read);
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,idprodotto,giornosett,"
                               "codice,descrizione) values (1,2,7,2,'C','Cornetto')")));
    // StoredAmounts::store writes row 1's amounts as the row gives them, in the given storage
    // type.
    QVERIFY(StoredAmounts::store(1, stored, storedType));
    chooseCustomer(2);
    m_page->BevelButton14()->click();

    QCOMPARE(countWhere(QStringLiteral("giornosett>2")), 5);
    // All five copies must carry the amounts read as the expected numbers.
    QCOMPARE(StoredAmounts::countCopies("giornisettimana", "giornosett>2", read), 5);
    // The three read numbers, price, quantity and total, as money text.
    const QStringList amounts{Marnu::moneyText(read.at(0)), Marnu::moneyText(read.at(1)),
                              Marnu::moneyText(read.at(2))};
    // Monday, Tuesday and Saturday all show these amounts in cells 2 to 4.
    for (int index : {1, 2, 6})
        QCOMPARE(m_page->ListaGiorno(index)->rowCells(0).mid(2, 3), amounts);
}

void TestContainerCalendario::repeatTwiceAddsSecondCopies()
{
    // Customer 3 has three Monday rows.
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,3,2,'A'),(2,3,2,'B'),(3,3,2,'C')")));
    chooseCustomer(3);
    m_page->BevelButton14()->click();
    m_page->BevelButton14()->click();
    // Each Repeat copies Monday's 3 rows onto 5 days, adding 15; a second Repeat adds 15 more, for
    // 30, rather than replacing the first copies.
    QCOMPARE(countWhere(QStringLiteral("idcliente=3 and giornosett>2")), 30);
    QCOMPARE(countWhere(QStringLiteral("giornosett=1")), 0);
}

void TestContainerCalendario::doubleClickAddsOnceTwoClicksTwice_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("msApart");
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<int>("mondayRows");
    QTest::addColumn<int>("rowsEachTuesdayToSaturday");

    const QStyleHints *hints = QGuiApplication::styleHints();
    // quick is three eighths of the desktop's double-click interval; an interval of 400 ms gives
    // 150 ms between clicks.
    const int interval = hints->mouseDoubleClickInterval();
    const int quick = interval * 3 / 8;
    // farther is two pixels beyond the double-click distance, sideways.
    const QPoint farther(hints->mouseDoubleClickDistance() + 2, 0);
    // With two Monday rows, one Repeat leaves 2 rows on each of Tuesday to Saturday, and two
    // Repeats leave 4. Monday itself stays at 2.
    QTest::newRow("Repeat, double click") << "BevelButton14" << 2 << quick << QPoint() << 2 << 2;
    QTest::newRow("Repeat, triple click") << "BevelButton14" << 3 << quick << QPoint() << 2 << 2;
    // Three clicks a full interval apart still count as one gesture here and act once.
    QTest::newRow("Repeat, slow triple click") << "BevelButton14" << 3 << interval << QPoint() << 2 << 2;
    QTest::newRow("Repeat, two clicks") << "BevelButton14" << 2 << interval + 100 << QPoint() << 2 << 4;
    QTest::newRow("Repeat, two quick clicks apart") << "BevelButton14" << 2 << quick << farther << 2 << 4;
    // Monday's "+" acting once gives 3 Monday rows, twice 4, and copies nothing to other days.
    QTest::newRow("Monday +, double click") << "BevelButton2" << 2 << quick << QPoint() << 3 << 0;
    QTest::newRow("Monday +, triple click") << "BevelButton2" << 3 << quick << QPoint() << 3 << 0;
    QTest::newRow("Monday +, two clicks") << "BevelButton2" << 2 << interval + 100 << QPoint() << 4 << 0;
}

// A double or triple click is one gesture and acts once; two clicks a moment apart, or quick
// ones farther apart than the desktop's double-click distance, act twice.
void TestContainerCalendario::doubleClickAddsOnceTwoClicksTwice()
{
    QFETCH(QString, button);
    QFETCH(int, clicks);
    QFETCH(int, msApart);
    QFETCH(QPoint, step);
    QFETCH(int, mondayRows);
    QFETCH(int, rowsEachTuesdayToSaturday);

    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,3,2,'A'),(2,3,2,'B')")));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    chooseCustomer(3);
    auto *pushButton = m_page->findChild<QPushButton *>(button);
    QVERIFY(pushButton);

    // desktopClicks sends the given number of clicks, msApart milliseconds apart, each offset by
    // step from the one before.
    desktopClicks(pushButton, clicks, msApart, step);
    QCOMPARE(countWhere(QStringLiteral("giornosett=2")), mondayRows);
    QCOMPARE(m_page->ListaGiorno(1)->ListCount(), mondayRows);
    for (int w = 3; w <= 7; ++w)
        QCOMPARE(countWhere(QStringLiteral("giornosett=%1").arg(w)), rowsEachTuesdayToSaturday);
    // Saturday's list is reloaded to show the stored copies.
    QCOMPARE(m_page->ListaGiorno(6)->ListCount(), rowsEachTuesdayToSaturday);
}

void TestContainerCalendario::repeatWithoutCustomerDoesNothing()
{
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett) "
                               "values (1,3,2)")));
    // Repeat with no customer chosen neither writes, beeps nor shows a message.
    m_page->BevelButton14()->click();
    QCOMPARE(countWhere(QStringLiteral("1=1")), 1);
    QCOMPARE(m_beeps, 0);
    QVERIFY(m_db->shown.isEmpty());
}

void TestContainerCalendario::repeatWithoutMondayRowsWritesNothing()
{
    // Customer 3 has only a Tuesday row (weekday 3).
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett) "
                               "values (1,3,3)")));
    chooseCustomer(3);
    // With no Monday row, Repeat writes nothing, and Tuesday still shows its one row.
    m_page->BevelButton14()->click();
    QCOMPARE(countWhere(QStringLiteral("1=1")), 1);
    QCOMPARE(m_page->ListaGiorno(2)->ListCount(), 1);
}

void TestContainerCalendario::pickerSingleHitFillsRowAndSavesIt()
{
    // Of the two product codes PANE and LAT, "pan" matches only PANE.
    QVERIFY(run(QStringLiteral("insert into prodotti (id,codice,descrizione,prezzo) values "
                               "(31,'PANE','Pane comune',2.5),(32,'LAT','Latte',1.25)")));
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,1,2,'OLD'),(2,1,2,'KEEP')")));
    chooseCustomer(1);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    ListBoxModificabili *monday = m_page->ListaGiorno(1);
    QVERIFY(monday->EditCellAt(0, 0));
    QLineEdit *editor = monday->ActiveTextControl();
    editor->selectAll();
    // A search with one hit fills the row directly.
    QTest::keyClicks(editor, QStringLiteral("pan"));
    QTest::keyClick(editor, Qt::Key_Return);

    // The row takes the product's code, description and price 2.50, quantity 1.00 and total 2.50
    // (2.50 × 1), and product id 31 in column 6.
    QCOMPARE(monday->rowCells(0), QStringList({"PANE", "Pane comune", "2.50", "1.00", "2.50", "1", "31"}));
    const WeekRow row = storedRow(1);
    QCOMPARE(row.codice, QStringLiteral("PANE"));
    QCOMPARE(row.descrizione, QStringLiteral("Pane comune"));
    QCOMPARE(row.prezzo.toDouble(), 2.5);
    QCOMPARE(row.quantita.toDouble(), 1.0);
    QCOMPARE(row.totale.toDouble(), 2.5);
    QCOMPARE(row.idprodotto.toLongLong(), qint64(31));
    // Row 2 is untouched.
    QCOMPARE(storedRow(2).codice, QStringLiteral("KEEP"));
    // The quantity is open with its "1.00" selected, so typing replaces it.
    QCOMPARE(monday->editingRow(), 0);
    QCOMPARE(monday->editingColumn(), 3);
    QCOMPARE(monday->ActiveTextControl()->selectedText(), QStringLiteral("1.00"));
    // The filled row is also the page's chosen row.
    QCOMPARE(m_page->IdRigaGiorno, QStringLiteral("1"));
}

void TestContainerCalendario::pickerByDescriptionUsesDescriptionText()
{
    // "intero" appears only in the description "Latte intero".
    QVERIFY(run(QStringLiteral("insert into prodotti (id,codice,descrizione,prezzo) values "
                               "(31,'PANE','Pane comune',2.5),(32,'LAT','Latte intero',1.25)")));
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,1,1,'PANE')")));
    chooseCustomer(1);
    ListBoxModificabili *sunday = m_page->ListaGiorno(0);
    // A search from the description cell matches descriptions, so the Sunday row gets LAT and
    // product 32, and stays on Sunday (weekday 1).
    QVERIFY(sunday->EditCellAt(0, 1));
    sunday->ActiveTextControl()->setText(QStringLiteral("intero"));
    QTest::keyClick(sunday->ActiveTextControl(), Qt::Key_Return);
    QCOMPARE(sunday->Cell(0, 0), QStringLiteral("LAT"));
    QCOMPARE(storedRow(1).idprodotto.toLongLong(), qint64(32));
    QCOMPARE(storedRow(1).giornosett, 1);
}

void TestContainerCalendario::returnInPriceDoesNotOpenPicker()
{
    // A product whose code is "3".
    QVERIFY(run(QStringLiteral("insert into prodotti (id,codice,descrizione,prezzo) values "
                               "(31,'3','Pane',2.5)")));
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,1,2,'A')")));
    chooseCustomer(1);
    ListBoxModificabili *monday = m_page->ListaGiorno(1);
    // ListaGiorno_CellKeyDown2 returns false both for Return in the price cell and for a plain
    // letter in the code cell, and neither starts a search: the code stays "A".
    QVERIFY(!m_page->ListaGiorno_CellKeyDown2(monday, 0, 2, QStringLiteral("\r")));
    QVERIFY(!m_page->ListaGiorno_CellKeyDown2(monday, 0, 0, QStringLiteral("a")));
    QCOMPARE(monday->Cell(0, 0), QStringLiteral("A"));
}

void TestContainerCalendario::pickerChoiceForGoneRowWritesNothing()
{
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,1,2,'A'),(2,1,2,'B')")));
    chooseCustomer(1);
    // The chosen article: code X, description Xyz, price 1.00, product 9.
    const ChosenArticle article{QStringLiteral("X"), QStringLiteral("Xyz"), QStringLiteral("1.00"),
                                QStringLiteral("9")};
    // Row 1 was deleted meanwhile.
    m_page->ListaGiorno(1)->setListIndex(0);
    m_page->CancellaRigaSettimana(1);
    // The braces carry the origin and the row id, and the second argument is the list index. Row 1
    // is gone, so the article is not placed.
    QCOMPARE(m_page->receiveArticle({m_page.get(), ArticleOrigin::WeekdayRow, 1}, 1, article),
             ArticlePlacement::RowNotListed);
    // The row is in another list than the one the search was for.
    QCOMPARE(m_page->receiveArticle({m_page.get(), ArticleOrigin::WeekdayRow, 2}, 2, article),
             ArticlePlacement::RowNotListed);
    QCOMPARE(column(m_page->ListaGiorno(1), 0), QStringList{"B"});
    QCOMPARE(storedRow(2).codice, QStringLiteral("B"));
    // The row that is still there takes it, whichever row is selected.
    m_page->ListaGiorno(1)->setListIndex(-1);
    // With no row selected at all, row 2 in Monday's list still takes the article, and its code
    // becomes X.
    QCOMPARE(m_page->receiveArticle({m_page.get(), ArticleOrigin::WeekdayRow, 2}, 1, article),
             ArticlePlacement::Written);
    QCOMPARE(storedRow(2).codice, QStringLiteral("X"));
}

void TestContainerCalendario::pickerChoiceOfOtherOriginIsNotTaken()
{
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,1,2,'A')")));
    chooseCustomer(1);
    m_page->ListaGiorno(1)->setListIndex(0);
    const ChosenArticle article{QStringLiteral("X"), QStringLiteral("Xyz"), QStringLiteral("1.00"),
                                QStringLiteral("9")};
    // Choices coming from a month row or a statement row are refused on this page, and the weekday
    // row keeps its code.
    QCOMPARE(m_page->receiveArticle({m_page.get(), ArticleOrigin::MonthRow, 1}, 1, article),
             ArticlePlacement::NotWritten);
    QCOMPARE(m_page->receiveArticle({m_page.get(), ArticleOrigin::StatementRow, 1}, -1, article),
             ArticlePlacement::NotWritten);
    QCOMPARE(storedRow(1).codice, QStringLiteral("A"));
}

void TestContainerCalendario::controlKeysInOrderCellTouchNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<QChar>("text");
    // The control characters the desktop sends: Ctrl+C is Enter's, Ctrl+M Return's, Ctrl+I Tab's.
    QTest::newRow("ctrl+c in code") << 0 << int(Qt::Key_C) << QChar(3);
    QTest::newRow("ctrl+m in code") << 0 << int(Qt::Key_M) << QChar(13);
    QTest::newRow("ctrl+i in code") << 0 << int(Qt::Key_I) << QChar(9);
    QTest::newRow("ctrl+c in description") << 1 << int(Qt::Key_C) << QChar(3);
    QTest::newRow("ctrl+m in description") << 1 << int(Qt::Key_M) << QChar(13);
}

void TestContainerCalendario::controlKeysInOrderCellTouchNothing()
{
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(QChar, text);
    QVERIFY(run(QStringLiteral("insert into prodotti (id,codice,descrizione,prezzo) values "
                               "(31,'PANE','Pane comune',2.5)")));
    // Monday row 1 holds PANE with quantity 3 and total 7.5 (2.5 × 3).
    QVERIFY(run(QStringLiteral(
        "insert into giornisettimana (id,idcliente,idprodotto,giornosett,codice,descrizione,"
        "prezzo,quantita,totale) values (1,1,31,2,'PANE','Pane comune',2.5,3,7.5)")));
    chooseCustomer(1);
    ListBoxModificabili *monday = m_page->ListaGiorno(1);
    // The row as shown before the key, for comparison after.
    const QStringList shown = monday->rowCells(0);
    QVERIFY(monday->EditCellAt(0, column));
    QTest::sendKeyEvent(QTest::Click, monday->ActiveTextControl(), Qt::Key(key), QString(text),
                        Qt::ControlModifier);

    // After the key, the stored amounts are unchanged and no picker window exists.
    const WeekRow row = storedRow(1);
    QCOMPARE(row.quantita.toDouble(), 3.0);
    QCOMPARE(row.totale.toDouble(), 7.5);
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<FinestraSelezioneArticolo *>(w));
    // The editor stays open in the same cell, and finishing it changes nothing shown.
    QCOMPARE(monday->editingRow(), 0);
    QCOMPARE(monday->editingColumn(), column);
    monday->finishEditing();
    QCOMPARE(monday->rowCells(0), shown);
}

void TestContainerCalendario::minimisedPickerComesBackForNextSearch()
{
    // "PAN" matches two codes, PANE and PANINO, so Return opens the picker with two hits.
    QVERIFY(run(QStringLiteral("insert into prodotti (id,codice,descrizione,prezzo) values "
                               "(31,'PANE','Pane comune',2.5),(33,'PANINO','Panino',1)")));
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,1,2,'PAN'),(2,1,2,'PAN')")));
    chooseCustomer(1);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    ListBoxModificabili *monday = m_page->ListaGiorno(1);
    QVERIFY(monday->EditCellAt(0, 0));
    QTest::keyClick(monday->ActiveTextControl(), Qt::Key_Return);
    // The QPointer turns null if the picker is deleted, so the identity check below can tell a
    // reused window from a new one.
    QPointer<FinestraSelezioneArticolo> picker = FinestraSelezioneArticolo::instance();
    QCOMPARE(picker->ElencoArticoli()->ListCount(), 2);
    // The picker is minimised and the page made active again.
    picker->setWindowState(Qt::WindowMinimized);
    QVERIFY(picker->windowState() & Qt::WindowMinimized);
    m_page->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), m_page.get());

    // A search from row 1 reuses the same picker: restored, visible, listing both hits and active.
    QVERIFY(monday->EditCellAt(1, 0));
    QTest::keyClick(monday->ActiveTextControl(), Qt::Key_Return);
    QCOMPARE(FinestraSelezioneArticolo::instance(), picker.data());
    QVERIFY(!(picker->windowState() & Qt::WindowMinimized));
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->ElencoArticoli()->ListCount(), 2);
    QTRY_COMPARE(QApplication::activeWindow(), picker.data());
}

// A triple click on an article of the picker, whose row lies over another customer of the page:
// its double click chooses the article and closes the picker, its third click chooses no
// customer, and the quantity opened for the choice takes what is typed next.
void TestContainerCalendario::tripleClickThatChoseAnArticleReachesNothingBeneath()
{
    // As the program does when it starts.
    Messages::ignoreTheRestOfClosingClicks();
    QVERIFY(run(QStringLiteral("insert into prodotti (id,codice,descrizione,prezzo) values "
                               "(31,'PANE','Pane comune',2.5),(33,'PANINO','Panino',1)")));
    QVERIFY(run(QStringLiteral("insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (1,1,2,'PAN')")));
    chooseCustomer(1);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    ListBoxModificabili *monday = m_page->ListaGiorno(1);
    QVERIFY(monday->EditCellAt(0, 0));
    QTest::keyClick(monday->ActiveTextControl(), Qt::Key_Return);
    QPointer<FinestraSelezioneArticolo> picker = FinestraSelezioneArticolo::instance();
    QVERIFY(QTest::qWaitForWindowExposed(picker.data()));
    ListBase *articles = picker->ElencoArticoli();
    QCOMPARE(articles->Cell(0, 0), QStringLiteral("PANE"));

    ListBase *customers = m_page->ElencoClienti();
    // Finds the row of customer 2, a customer other than the chosen one.
    int other = -1;
    for (int row = 0; row < customers->ListCount(); ++row) {
        if (customers->Cell(row, 6) == QLatin1String("2"))
            other = row;
    }
    QVERIFY(other >= 0);
    // The screen point of customer 2's description cell.
    const QPoint under = customers->viewport()->mapToGlobal(
        customers->visualRect(customers->listModel()->index(other, 1)).center());
    // The centre of the first article's description, in the article viewport's coordinates.
    const QPoint article = articles->visualRect(articles->listModel()->index(0, 1)).center();
    // Moves the picker so this article cell lies right over customer 2's cell.
    picker->move(picker->pos() + under - articles->viewport()->mapToGlobal(article));
    // QTRY waits until the window has moved and the article's point falls on customer 2's row.
    QTRY_COMPARE(customers->indexAt(customers->viewport()->mapFromGlobal(
                                        articles->viewport()->mapToGlobal(article)))
                     .row(),
                 other);

    // The first two clicks choose the article and close the picker; then finish() has to succeed.
    DesktopClosingDoubleClick gesture(articles->viewport(), 3, 2, article);
    QVERIFY(!picker || !picker->isVisible());
    QVERIFY(gesture.finish());

    // The third click chose no customer: customer 1 is still the chosen one.
    QCOMPARE(m_page->IdClienteSelezionato, QStringLiteral("1"));
    // PANE, product 31, was written to the row.
    QCOMPARE(storedRow(1).idprodotto.toLongLong(), qint64(31));
    QLineEdit *quantity = monday->ActiveTextControl();
    QVERIFY(quantity);
    QCOMPARE(monday->editingColumn(), 3);
    // The quantity editor opened for the choice has focus.
    QCOMPARE(m_page->focusWidget(), quantity);
    // "3" replaces the opened quantity, so the stored total is 2.5 × 3 = 7.5.
    QTest::keyClicks(quantity, QStringLiteral("3"));
    QCOMPARE(quantity->text(), QStringLiteral("3"));
    monday->finishEditing();
    QCOMPARE(storedRow(1).quantita.toDouble(), 3.0);
    QCOMPARE(storedRow(1).totale.toDouble(), 7.5);
}

void TestContainerCalendario::monthListHasDayRowsOfChosenMonth_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("firstWeekday");
    // The first row's marker is the weekday number, 1 for Sunday through 7 for Saturday: January
    // 1st 2024 is a Monday, so "2".
    QTest::newRow("January") << "2024" << 1 << 31 << "2";   // a Monday
    QTest::newRow("April") << "2023" << 4 << 30 << "7";     // a Saturday
    // February 1st 2024 is a Thursday, "5", and the month has 29 days; in 2023 it is a Wednesday,
    // "4", with 28 days.
    QTest::newRow("February, leap year") << "2024" << 2 << 29 << "5";
    QTest::newRow("February") << "2023" << 2 << 28 << "4";
    // "2023abc" is read by its leading number as 2023, and December 1st 2023 is a Friday, "6".
    QTest::newRow("December, typed with text after") << "2023abc" << 12 << 31 << "6";
    QTest::newRow("September 2024 starts on Sunday") << "2024" << 9 << 30 << "1";
}

void TestContainerCalendario::monthListHasDayRowsOfChosenMonth()
{
    QFETCH(QString, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QFETCH(QString, firstWeekday);
    // Customer 6 has no purchases and no service cost, so the list holds only day rows.
    chooseCustomer(6);
    m_page->MenuAnno()->setEditText(year);
    // The change handlers are called directly after each box is set.
    m_page->MenuAnno_Change();
    m_page->MenuMese()->setCurrentIndex(month - 1);
    m_page->MenuMese_Change();
    const ListBase *list = m_page->ListaMese();
    QCOMPARE(list->ListCount(), days);
    // leadingNumber gives the same year the page reads, 2023 for "2023abc".
    const int y = int(Marnu::leadingNumber(year));
    QCOMPARE(MonthGrid::dayOfRow(list, 0), QDate(y, month, 1));
    QCOMPARE(MonthGrid::dayOfRow(list, days - 1), QDate(y, month, days));
    QCOMPARE(list->Cell(0, MonthGrid::ColMarker), firstWeekday);
    for (int row = 0; row < days; ++row)
        QCOMPARE(MonthGrid::rowKind(list, row), MonthGrid::RowKind::Day);
}

void TestContainerCalendario::monthListHoldsEveryPurchaseOfCustomer()
{
    // Customer 3 (service cost 2.5) has three March 2024 purchases. Purchase 2 is all NULL.
    // Customer 1's purchase and the April purchase must stay out.
    QVERIFY(run(QStringLiteral(
        "insert into acquisti (id,idcli,idprodotto,data,giorno,mese,anno,codice,descrizione,"
        "prezzo,quantita,totale,consegnato,pagato) values "
        "(1,3,7,'2024-03-05',5,3,2024,'P','Pane',1.5,2,3,1,0),"
        "(2,3,NULL,'2024-03-05',5,3,2024,NULL,NULL,NULL,NULL,NULL,NULL,NULL),"
        "(3,3,8,'2024-03-31',31,3,2024,'L','Latte',1,1,1,0,1),"
        "(4,1,7,'2024-03-05',5,3,2024,'X','Other customer',9,1,9,0,0),"
        "(5,3,7,'2024-04-05',5,4,2024,'Y','Other month',9,1,9,0,0)")));
    m_page = std::make_unique<ContainerCalendario>();
    // The page is rebuilt after the purchases and set to March (month index 2).
    m_page->MenuMese()->setCurrentIndex(2);
    chooseCustomer(3);
    const ListBase *list = m_page->ListaMese();
    // 31 day rows, three purchases, then the service cost, the separator and the total.
    QCOMPARE(list->ListCount(), 31 + 3 + 3);
    // Row 4 is March 5th, and purchase 1 follows it as row 5.
    QCOMPARE(MonthGrid::dayOfRow(list, 4), QDate(2024, 3, 5));
    // Its total shows "3.00", delivered is checked (column 5) and paid is clear (column 6).
    QCOMPARE(MonthGrid::rowKind(list, 5), MonthGrid::RowKind::Purchase);
    QCOMPARE(list->Cell(5, 0), QStringLiteral("P"));
    QCOMPARE(list->Cell(5, 4), QStringLiteral("3.00"));
    QVERIFY(list->CellCheck(5, 5));
    QVERIFY(!list->CellCheck(5, 6));
    QCOMPARE(list->Cell(5, MonthGrid::ColPurchaseId), QStringLiteral("1"));
    QCOMPARE(list->Cell(5, MonthGrid::ColProductId), QStringLiteral("7"));
    // A row made by hand: empty code, zeros, clear boxes, no product.
    QCOMPARE(list->Cell(6, 0), QString());
    QCOMPARE(list->Cell(6, 2), QStringLiteral("0.00"));
    QVERIFY(!list->CellCheck(6, 5));
    QCOMPARE(list->Cell(6, MonthGrid::ColProductId), QString());
    // After the day's two purchases, March 6th is row 7.
    QCOMPARE(MonthGrid::dayOfRow(list, 7), QDate(2024, 3, 6));
    // The paid purchase is listed too.
    QCOMPARE(MonthGrid::dayOfRow(list, 32), QDate(2024, 3, 31));
    QCOMPARE(list->Cell(33, MonthGrid::ColPurchaseId), QStringLiteral("3"));
    QVERIFY(list->CellCheck(33, 6));
    // The service cost counts in the total.
    QCOMPARE(list->Cell(34, 4), QStringLiteral("2.50"));
    QCOMPARE(list->Cell(36, 4), QStringLiteral("6.50"));
    QCOMPARE(list->Cell(36, MonthGrid::ColMarker), MonthGrid::summaryMarker());
}

void TestContainerCalendario::serviceCostStoredAsTextCountsInTheMonth()
{
    // As a customer form that stored its text as typed left it on an Italian desktop.
    QVERIFY(run(QStringLiteral("update clienti set costoservizio='5,50' where id=6")));
    // March is set before the customer is chosen.
    m_page->MenuMese()->setCurrentIndex(2);
    chooseCustomer(6);
    const ListBase *list = m_page->ListaMese();
    // No purchases, so 31 day rows plus service cost, separator and total.
    QCOMPARE(list->ListCount(), 31 + 3);
    QCOMPARE(list->Cell(31, 1), Lingua::kCostoServizioMensile());
    // The text "5,50" counts as 5.50, both in the service row and in the total.
    QCOMPARE(list->Cell(31, 4), QStringLiteral("5.50"));
    QCOMPARE(list->Cell(33, 4), QStringLiteral("5.50"));
}

void TestContainerCalendario::openingShowsJanuaryOfNewestYearWithoutCustomer()
{
    // Purchases in 2023 and 2024 make 2024 the year shown.
    QVERIFY(run(QStringLiteral("insert into acquisti (idcli,giorno,mese,anno) values "
                               "(1,3,2,2023),(1,4,5,2024)")));
    m_page = std::make_unique<ContainerCalendario>();
    const ListBase *list = m_page->ListaMese();
    // With no customer chosen, January 2024 is still laid out: 31 day rows. The weekday lists stay
    // empty.
    QCOMPARE(list->ListCount(), 31);
    QCOMPARE(MonthGrid::dayOfRow(list, 0), QDate(2024, 1, 1));
    for (int index = 0; index < 7; ++index)
        QCOMPARE(m_page->ListaGiorno(index)->ListCount(), 0);
}

void TestContainerCalendario::emptyYearBoxShowsCurrentYear()
{
    // No purchase: the year box is empty and nothing is shown until a customer is chosen.
    QCOMPARE(m_page->ListaMese()->ListCount(), 0);
    chooseCustomer(1);
    const QDate today = QDate::currentDate();
    // With the year box empty, the month is read in the current year.
    QCOMPARE(MonthGrid::dayOfRow(m_page->ListaMese(), 0), QDate(today.year(), 1, 1));
}

void TestContainerCalendario::yearTextThatNamesNoYearKeepsTheYearShown()
{
    // A year shown that is not this one: a fall-back to the current year would move the list.
    QVERIFY(run(QStringLiteral("insert into acquisti (idcli,giorno,mese,anno) values (1,3,2,2023)")));
    m_page = std::make_unique<ContainerCalendario>();
    chooseCustomer(1);
    QCOMPARE(MonthGrid::dayOfRow(m_page->ListaMese(), 0), QDate(2023, 1, 1));
    // The test relies on the current year being another one.
    QVERIFY(QDate::currentDate().year() != 2023);

    QLineEdit *yearText = m_page->MenuAnno()->lineEdit();
    yearText->selectAll();
    // "abc" names no year, so the list stays on January 2023.
    QTest::keyClicks(yearText, QStringLiteral("abc"));
    QCOMPARE(yearText->text(), QStringLiteral("abc"));
    QCOMPARE(MonthGrid::dayOfRow(m_page->ListaMese(), 0), QDate(2023, 1, 1));
    // Another month is read in the year shown too, as the month commands are.
    m_page->MenuMese()->setCurrentIndex(1);
    QCOMPARE(MonthGrid::dayOfRow(m_page->ListaMese(), 0), QDate(2023, 2, 1));
}

void TestContainerCalendario::typedYearCountsAtOnce()
{
    chooseCustomer(1);
    // No purchases, so the year box is empty; February is chosen.
    m_page->MenuMese()->setCurrentIndex(1);
    QLineEdit *yearText = m_page->MenuAnno()->lineEdit();
    yearText->clear();
    // A year half typed is no year yet.
    QTest::keyClicks(yearText, QStringLiteral("202"));
    // "202" is not yet taken as a year, so the list stays in the current year.
    QCOMPARE(MonthGrid::dayOfRow(m_page->ListaMese(), 0).year(), QDate::currentDate().year());
    // The fourth digit makes 2024 count at once: 29 day rows from February 1st 2024.
    QTest::keyClicks(yearText, QStringLiteral("4"));
    QCOMPARE(m_page->ListaMese()->ListCount(), 29);
    QCOMPARE(MonthGrid::dayOfRow(m_page->ListaMese(), 0), QDate(2024, 2, 1));
    // Return keeps the same month.
    QTest::keyClick(yearText, Qt::Key_Return);
    QCOMPARE(MonthGrid::dayOfRow(m_page->ListaMese(), 0), QDate(2024, 2, 1));
    // The typed year does not become an item.
    QCOMPARE(m_page->MenuAnno()->count(), 0);
}

// Builds the application and runs every private slot, with init before and cleanup after each.
QTEST_MAIN(TestContainerCalendario)
#include "tst_containercalendario.moc"
