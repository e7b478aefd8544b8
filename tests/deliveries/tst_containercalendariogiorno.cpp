// The daily deliveries page on a real database: the form, the month calendar, the day list with
// its zone filter, delivered marks and edits, and the printed list.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "../controls/pagegoes.h"
#include "../controls/testdatabase.h"
#include "../desktopclicks.h"
#include "../printing/pdfcheck.h"
#include "../printing/printtopdf.h"
#include "core/database.h"
#include "core/formatting.h"
#include "deliveries/containercalendariogiorno.h"
#include "printing/printdialogs.h"

#include <memory>

namespace {

using Page = ContainerCalendarioGiorno;

// The day of the fixture's purchases.
const QDate Day(2024, 3, 15);

struct Customer
{
    int id;
    const char *nome;
    const char *zona; // null: no zone
};

// Five customers: two share CENTRO, one has no zone, and two zones hold an apostrophe or the
// characters & and %, so the zone filter is tried with text that needs quoting. Neri Paolo buys
// nothing, so filtering on CENTRO must show only Rossi Mario's heading.
const Customer Customers[] = {
    {1, "Rossi Mario", "CENTRO"},
    {2, "Bianchi Anna", "L'AQUILA"},
    {3, "Verdi Luca", nullptr},
    {4, "Neri Paolo", "CENTRO"},
    {5, "Gialli Sara", "A&B%"},
};

// One row of acquisti. addPurchase derives totale and the separate day, month and year columns
// from these fields.
struct Purchase
{
    int id;
    int idcli;
    QDate date;
    const char *codice;
    const char *descrizione;
    double prezzo;
    double quantita;
    // A null QVariant stores SQL NULL, which the list shows as an unticked box, the same as 0.
    QVariant consegnato;
};

// Ids 11 and 10 go in that order for the same customer, so the list's ordering by id is really
// tested. Ids 9 and 8 fall on the next day and the next month and must never appear in Day's list.
// Day's totals are 3.00 + 5.00 + 2.50 + 12.00 + 1.00 = 23.50.
QList<Purchase> purchases()
{
    return {
        {11, 1, Day, "C1", "Cornetto", 1.0, 3.0, 1},
        {10, 1, Day, "P1", "Pane", 2.5, 2.0, QVariant()},
        {12, 2, Day, "P1", "Pane", 2.5, 1.0, 0},
        {13, 3, Day, "T1", "Torta", 12.0, 1.0, 0},
        {14, 5, Day, "B1", "Biscotti", 1.0, 1.0, 0},
        {9, 1, Day.addDays(1), "X1", "Altro giorno", 1.0, 1.0, 0},
        {8, 1, Day.addMonths(1), "X2", "Altro mese", 1.0, 1.0, 0},
    };
}

bool addPurchase(const Purchase &p)
{
    // Binds twelve values to the twelve placeholders, and pagato is always stored as 0. totale is
    // prezzo times quantita, e.g. 2.5 × 2.0 = 5.0 for purchase 10. Returns false when the insert
    // fails.
    return appoggioSQLite::execute(
        QStringLiteral("insert into acquisti (id, idcli, data, giorno, mese, anno, codice, "
                       "descrizione, prezzo, quantita, totale, consegnato, pagato) "
                       "values (?,?,?,?,?,?,?,?,?,?,?,?,0)"),
        {p.id, p.idcli, p.date, p.date.day(), p.date.month(), p.date.year(),
         QString::fromUtf8(p.codice), QString::fromUtf8(p.descrizione), p.prezzo, p.quantita,
         p.prezzo * p.quantita, p.consegnato});
}

// Fills clienti and acquisti for each test on the fresh database made by init. The first failed
// statement stops seeding and returns false.
bool seed()
{
    // A fixture needs no flush to disk after every row.
    if (!TestDatabase::run({"PRAGMA synchronous=OFF"}))
        return false;
    for (const Customer &c : Customers) {
        // A missing zona is bound as a null QVariant, so the column holds SQL NULL rather than an
        // empty string.
        if (!appoggioSQLite::execute(
                QStringLiteral("insert into clienti (id, nome, zona) values (?,?,?)"),
                {c.id, QString::fromUtf8(c.nome),
                 c.zona ? QVariant(QString::fromUtf8(c.zona)) : QVariant()}))
            return false;
    }
    for (const Purchase &p : purchases()) {
        if (!addPurchase(p))
            return false;
    }
    return true;
}

// The stored columns of one purchase.
QVariantList stored(int id, const QString &columns)
{
    // Runs on the connection the page itself uses, so values the page has just written are read
    // back directly.
    QSqlQuery query(appoggioSQLite::db());
    // The column list is spliced into the SQL text, so callers may pass expressions such as
    // typeof(prezzo); only the id is bound.
    query.prepare(QStringLiteral("select %1 from acquisti where id=?").arg(columns));
    query.addBindValue(id);
    QVariantList values;
    // Yields an empty list when the query fails or no purchase has that id, so the caller's
    // comparison fails instead of reading a missing value.
    if (query.exec() && query.next()) {
        // One value per selected column, in the order the columns were named.
        for (int k = 0; k < query.record().count(); ++k)
            values.append(query.value(k));
    }
    return values;
}

// A row as "cells 0-4 | box | id | customer id", the box as "X" ticked, "O" unticked, "-" none.
QStringList listRows(const Page &page)
{
    // Cells come from Cell, and the tick comes from the model's CheckStateRole on the delivered
    // column.
    const ListBoxModificabili *list = page.ListaGiorno();
    QStringList rows;
    for (int r = 0; r < list->ListCount(); ++r) {
        QStringList cells;
        // The columns from the code up to ColTotale give five cells: code, description, price,
        // quantity and total.
        for (int c = 0; c <= Page::ColTotale; ++c)
            cells.append(list->Cell(r, c));
        const QVariant box =
            list->listModel()->data(list->listModel()->index(r, Page::ColConsegnato),
                                    Qt::CheckStateRole);
        // An invalid check state means the row has no box at all, as on customer headings, the
        // dash and the sum row.
        cells.append(!box.isValid() ? QStringLiteral("-")
                                    : box.toInt() == Qt::Checked ? QStringLiteral("X")
                                                                 : QStringLiteral("O"));
        cells.append(list->Cell(r, Page::ColIdAcquisto));
        cells.append(list->Cell(r, Page::ColIdCliente));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

// Builds a customer's heading row: the name in the description cell, every other cell empty and no
// box. For "Rossi Mario" it gives "|Rossi Mario||||-||".
QString heading(const char *name)
{
    return QStringLiteral("|%1||||-||").arg(QString::fromUtf8(name));
}

// The dash row drawn above the day's sum; only its total cell holds the dashes.
const QString Dash = QStringLiteral("||||-------|-||");

// Builds the day's sum row, with the amount in the total cell: sum("23.50") gives "||||23.50|-||".
QString sum(const char *text)
{
    return QStringLiteral("||||%1|-||").arg(QString::fromUtf8(text));
}

// Returns each item text of a combo box in order. It is also used to read the month and label
// menus.
QStringList zoneRows(const QComboBox *menu)
{
    QStringList rows;
    for (int i = 0; i < menu->count(); ++i)
        rows.append(menu->itemText(i));
    return rows;
}

// Matches the zone text exactly, so a zone like "A&B%" is not taken as a pattern. The test fails
// if the zone is missing from the menu.
void chooseZone(Page &page, const QString &zone)
{
    const int row = page.Zona()->findText(zone, Qt::MatchExactly);
    QVERIFY2(row >= 0, qPrintable(zone));
    page.Zona()->setCurrentIndex(row);
}

// Shows a month through the menus, as a user picks it.
void showMonth(Page &page, int year, int month)
{
    // Index 0 of the year menu is 2010, as openingShowsTodayAndAllYears checks. The year is set
    // before the month, and each change moves the calendar by itself.
    page.PopupYear()->setCurrentIndex(year - Page::FirstYear);
    // Months are 1-based and menu rows 0-based, so March is row 2.
    page.PopupMonth()->setCurrentIndex(month - 1);
}

// Returns the visible button labelled with that day, or null when the shown month has no such day.
QPushButton *dayButton(const Page &page, int day)
{
    for (int i = 0; i < Page::DayButtonCount; ++i) {
        QPushButton *button = page.BevelButton1(i);
        // Buttons before the 1st and after the month's last day are hidden and skipped, so only
        // this month's numbers can match.
        if (!button->isHidden() && button->text() == QString::number(day))
            return button;
    }
    return nullptr;
}

// Picks a date the way a user does: show its month, then click its button. Only the click moves
// the list; showMonth alone never does.
void pressDay(Page &page, const QDate &date)
{
    showMonth(page, date.year(), date.month());
    QPushButton *button = dayButton(page, date.day());
    QVERIFY(button);
    button->click();
    // whichDate follows the calendar menus, while listDate follows the last day clicked. Pressing
    // a day brings both onto the same date.
    QCOMPARE(page.listDate(), date);
}

} // namespace

// Each test runs on a newly seeded database and a newly shown page, made in init and dropped in
// cleanup.
class TestContainerCalendarioGiorno : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests; init and cleanup run around every test and every data row.
    void initTestCase();
    void init();
    void cleanup();

    void controlsHaveTheirNamesAndPlaces();
    void formStartsWithItsMenusAndDymo();
    void tabStopsFollowTheForm();
    void resizingMovesOnlyTheAnchoredControls();
    void openingShowsTodayAndAllYears();
    // Each *_data slot supplies the rows for the test of the same name, which then runs once per
    // row.
    void monthGrid_data();
    void monthGrid();
    void arrowsCrossYearsAndStopAtTheEnds_data();
    void arrowsCrossYearsAndStopAtTheEnds();
    void monthChangeKeepsDayOrTakesLastDay_data();
    void monthChangeKeepsDayOrTakesLastDay();
    void todayBringsBackTodayAndKeepsZone();
    void dayListHasHeadingsRowsAndSum();
    void amountsStoredAsTextAreShownAndSummed();
    void zoneMenuListsZonesThenSelectAll();
    void zoneFilter_data();
    void zoneFilter();
    void dayWithoutPositiveTotalHasNoSumRows();
    void selectionSetsPurchaseIdOnPurchaseRowsOnly();
    void deliveredTickIsStoredOnItsOwnPurchase();
    void failedTickIsPutBack();
    void typingUpdatesLineTotalAndLeavingSavesTheRow();
    void editOpenWhenThePageGoesIsSavedByThePage();
    void tabIntoNextRowSavesEachRowIntoItsOwnPurchase();
    void badNumberIsRefusedAndRowNotWritten();
    void keypadPointIsTheDecimalPointOnAnItalianDesktop();
    void editOpenWhenAnotherDayIsChosenIsStoredFirst();
    void headingDashAndSumRowsOpenNoEditor_data();
    void headingDashAndSumRowsOpenNoEditor();
    void headingClickKeepsOrder();
    void shownAgainRebuildsZoneMenuAndList();
    void failedZoneSelectLeavesMenuAsItWas();
    void printListPrintsFiveColumnsOfEveryRow();

private:
    // Holds the test database. Its shown list collects the messages the page displayed, and tests
    // compare them by text.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Page> m_page;
    // Receives the PDF printed by printListPrintsFiveColumnsOfEveryRow; the directory is removed
    // together with the test object.
    QTemporaryDir m_pdfDir;
};

void TestContainerCalendarioGiorno::initTestCase()
{
    // Month names, long dates and decimal points in the checks are English, e.g. "Friday, March
    // 15, 2024" and "2.50".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestContainerCalendarioGiorno::init()
{
    // Set again before every test because keypadPointIsTheDecimalPointOnAnItalianDesktop switches
    // the default to Italian, and later tests must not see commas.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The database is opened and seeded before the page is built, since the page reads it when it
    // is made and shown.
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    QVERIFY(seed());
    m_page = std::make_unique<Page>();
    m_page->show();
    // Tests then start from the page as actually displayed.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestContainerCalendarioGiorno::cleanup()
{
    // The page is destroyed before the database, so anything the page stores as it goes still
    // reaches an open connection.
    m_page.reset();
    m_db.reset();
    // Undoes answerDialogs, which the print test calls so the printout goes to a PDF file.
    PrintToPdf::restoreDialogs();
}

void TestContainerCalendarioGiorno::controlsHaveTheirNamesAndPlaces()
{
    // Expected name, place and caption of one control; an empty text skips the caption check.
    struct Control
    {
        const char *name;
        QRect geometry; // in page points, also inside the group box
        const char *text;
    };
    const Control controls[] = {
        {"Titolo", QRect(20, 14, 578, 20), "Daily calendar"},
        {"GroupBox1", QRect(20, 45, 208, 224), "Select date"},
        {"BevelButton1[0]", QRect(30, 123, 24, 18), ""},
        {"BevelButton1[36]", QRect(57, 218, 24, 18), ""},
        {"BevelButton1[13]", QRect(192, 142, 24, 18), ""},
        {"PushButton1", QRect(190, 242, 26, 16), ">"},
        {"PushButton2", QRect(30, 242, 26, 16), "<"},
        {"PushButton3", QRect(84, 242, 78, 16), "Today"},
        {"StaticText1[0]", QRect(30, 103, 24, 16), "D"},
        {"StaticText1[6]", QRect(192, 103, 24, 16), "S"},
        {"PopupMonth", QRect(31, 75, 90, 16), ""},
        {"PopupYear", QRect(129, 75, 79, 16), ""},
        {"ListaGiorno", QRect(20, 281, 578, 273), ""},
        {"DataSelezionata", QRect(242, 249, 356, 20), ""},
        {"CanvasAnteprima", QRect(292, 138, 252, 102), ""},
        {"BevelButton2", QRect(494, 37, 106, 22), "Print"},
        {"StaticText2", QRect(242, 35, 240, 17), "Labels"},
        {"ImpostazioneEtichetta", QRect(242, 53, 240, 20), "One label per product"},
        {"RadioDymo", QRect(494, 65, 106, 20), "Dymo 99012"},
        // The sheet layouts' buttons reach the page's right edge, so their captions fit.
        {"RadioA4", QRect(494, 88, 124, 25), "89mm x 36mm su A4"},
        {"BevelButton3", QRect(492, 558, 106, 22), "Print list"},
        {"RadioA5", QRect(494, 110, 124, 25), "70mm x 36mm su A4"},
    };
    for (const Control &c : controls) {
        const QString name = QString::fromUtf8(c.name);
        const QString text = QString::fromUtf8(c.text);
        auto *control = m_page->findChild<QWidget *>(name);
        QVERIFY2(control, c.name);
        // mapTo turns a position inside GroupBox1 into page points, so the day buttons and menus
        // are compared in the same space as the other controls.
        QCOMPARE(QRect(control->mapTo(m_page.get(), QPoint(0, 0)), control->size()), c.geometry);
        if (text.isEmpty())
            continue;
        // The caption is read according to the widget's kind: label text, button text, group title
        // or the combo box's current item.
        if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), text);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            QCOMPARE(button->text(), text);
        else if (auto *group = qobject_cast<QGroupBox *>(control))
            QCOMPARE(group->title(), text);
        else if (auto *menu = qobject_cast<QComboBox *>(control))
            QCOMPARE(menu->currentText(), text);
    }
    // The zone and the label style: captions of one width, as narrow as they read, and their
    // menus in the room left, up to where the label options end.
    const QLabel *zone = m_page->StaticText3();
    const QLabel *style = m_page->StaticText4();
    QCOMPARE(zone->text(), QStringLiteral("Zone"));
    QCOMPARE(style->text(), QStringLiteral("Label style"));
    // Both captions take the wider size hint, so both menus start at one left edge; the cap of 70
    // keeps the captions from crowding the menus.
    const int captionWidth = std::max(zone->sizeHint().width(), style->sizeHint().width());
    QVERIFY(captionWidth <= 70);
    QCOMPARE(zone->geometry(), QRect(242, 79, captionWidth, 20));
    QCOMPARE(style->geometry(), QRect(242, 106, captionWidth, 20));
    // Eight points of gap after the caption: a 60-wide caption, for example, puts both menus at
    // 310.
    const int menuLeft = 242 + captionWidth + 8;
    // A QRect built from two corners is inclusive, so both menus end with right() at 481.
    QCOMPARE(m_page->Zona()->geometry(), QRect(QPoint(menuLeft, 79), QPoint(481, 98)));
    QCOMPARE(m_page->Zona()->currentText(), QStringLiteral("Select all"));
    QCOMPARE(m_page->StileEtichetta()->geometry(), QRect(QPoint(menuLeft, 106), QPoint(481, 125)));
    QCOMPARE(m_page->StileEtichetta()->currentText(), QStringLiteral("Name and address"));
}

void TestContainerCalendarioGiorno::formStartsWithItsMenusAndDymo()
{
    // zoneRows just reads item texts; here it counts the twelve months.
    QCOMPARE(zoneRows(m_page->PopupMonth()).size(), 12);
    QCOMPARE(m_page->PopupMonth()->itemText(11), QStringLiteral("December"));
    QCOMPARE(zoneRows(m_page->ImpostazioneEtichetta()),
             QStringList({"One label per product", "One label with all products",
                          "One label per product with all products"}));
    QCOMPARE(m_page->ImpostazioneEtichetta()->currentIndex(), 0);
    QCOMPARE(zoneRows(m_page->StileEtichetta()),
             QStringList({"Name and address", "Big name and no address"}));
    QCOMPARE(m_page->StileEtichetta()->currentIndex(), 0);
    QVERIFY(m_page->RadioDymo()->isChecked());
    // The three layout buttons are exclusive, so choosing one unticks the other two.
    m_page->RadioA5()->click();
    QVERIFY(!m_page->RadioDymo()->isChecked() && !m_page->RadioA4()->isChecked());

    const ListBoxModificabili *list = m_page->ListaGiorno();
    QCOMPARE(list->ColumnCount(), 6);
    QStringList headings;
    for (int c = 0; c < list->ColumnCount(); ++c)
        headings.append(list->Heading(c));
    QCOMPARE(headings, QStringList({"Code", "Description", "Price", "Q.ty", "Total", "Ok"}));
    // No day button, print button or preview takes focus, which keeps them out of the ring checked
    // in tabStopsFollowTheForm.
    for (int i = 0; i < Page::DayButtonCount; ++i)
        QCOMPARE(m_page->BevelButton1(i)->focusPolicy(), Qt::NoFocus);
    QCOMPARE(m_page->BevelButton2()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(m_page->BevelButton3()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(m_page->CanvasAnteprima()->focusPolicy(), Qt::NoFocus);
}

void TestContainerCalendarioGiorno::tabStopsFollowTheForm()
{
    // The keyboard's ring of tab stops, read from the arrows on.
    QStringList stops;
    // Walks the focus chain from the page back round to the page. It keeps only the page's
    // visible, enabled descendants that accept Tab focus.
    QWidget *widget = m_page.get();
    do {
        widget = widget->nextInFocusChain();
        if (m_page->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus)
            && widget->isVisibleTo(m_page.get()) && widget->isEnabled())
            stops.append(widget->objectName());
    } while (widget != m_page.get());
    // The ring has no fixed start, so it is rotated to begin at the next-month arrow before
    // comparing.
    const qsizetype first = stops.indexOf(QStringLiteral("PushButton1"));
    QVERIFY(first >= 0);
    stops = stops.mid(first) + stops.mid(0, first);
    QCOMPARE(stops, QStringList({"PushButton1", "PushButton2", "PushButton3", "PopupMonth",
                                 "PopupYear", "ListaGiorno", "ImpostazioneEtichetta", "Zona",
                                 "StileEtichetta", "RadioDymo", "RadioA4", "RadioA5"}));
}

void TestContainerCalendarioGiorno::resizingMovesOnlyTheAnchoredControls()
{
    // The zone menu's place is noted before the resize, to show that it does not move.
    const QRect zone = m_page->Zona()->geometry();
    m_page->resize(718, 700);
    // The page grows by 100 points each way. The list widens and lengthens by 100, the title
    // widens, both print buttons shift right and the list's print button also moves down. The
    // calendar group, zone menu and preview stay put. QTRY_COMPARE retries until the new geometry
    // has been applied.
    QTRY_COMPARE(m_page->ListaGiorno()->geometry(), QRect(20, 281, 678, 373));
    QCOMPARE(m_page->Titolo()->geometry(), QRect(20, 14, 678, 20));
    QCOMPARE(m_page->BevelButton2()->geometry(), QRect(594, 37, 106, 22));
    QCOMPARE(m_page->BevelButton3()->geometry(), QRect(592, 658, 106, 22));
    QCOMPARE(m_page->GroupBox1()->geometry(), QRect(20, 45, 208, 224));
    QCOMPARE(m_page->Zona()->geometry(), zone);
    QCOMPARE(m_page->CanvasAnteprima()->geometry(), QRect(292, 138, 252, 102));
}

void TestContainerCalendarioGiorno::openingShowsTodayAndAllYears()
{
    const QDate today = QDate::currentDate();
    // Both the calendar's date and the list's date start on the current date.
    QCOMPARE(m_page->whichDate, today);
    QCOMPARE(m_page->listDate(), today);
    // Thirty years, 2010 to 2039; the arrows stop at these two ends.
    QCOMPARE(m_page->PopupYear()->count(), 30);
    QCOMPARE(m_page->PopupYear()->itemText(0), QStringLiteral("2010"));
    QCOMPARE(m_page->PopupYear()->itemText(29), QStringLiteral("2039"));
    QCOMPARE(m_page->PopupMonth()->currentIndex(), today.month() - 1);
    QCOMPARE(m_page->PopupYear()->currentText(), QString::number(today.year()));
    QCOMPARE(m_page->DataSelezionata()->text(), QLocale().toString(today, QLocale::LongFormat));
    // At start no purchase is selected and no message has been shown.
    QVERIFY(m_page->IdRigaGiorno.isEmpty());
    QVERIFY(m_db->shown.isEmpty());
}

// firstMember is the index of the button holding day 1: a Sunday start uses button 0, a Saturday
// start button 6.
void TestContainerCalendarioGiorno::monthGrid_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("firstMember");
    QTest::addColumn<int>("days");

    QTest::newRow("leap February starts on Thursday") << 2024 << 2 << 4 << 29;
    QTest::newRow("common February starts on Wednesday") << 2023 << 2 << 3 << 28;
    QTest::newRow("February 2015 starts on Sunday") << 2015 << 2 << 0 << 28;
    QTest::newRow("September 2024 starts on Sunday") << 2024 << 9 << 0 << 30;
    // Starting at button 6 with 31 days, the last day lands on button 36.
    QTest::newRow("March 2025 starts on Saturday, uses every button") << 2025 << 3 << 6 << 31;
    QTest::newRow("January 2010") << 2010 << 1 << 5 << 31;
    QTest::newRow("December 2039") << 2039 << 12 << 4 << 31;
}

void TestContainerCalendarioGiorno::monthGrid()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstMember);
    QFETCH(int, days);
    // Noted before the menus move, to check afterwards that choosing a month leaves the list
    // alone.
    const QDate listed = m_page->listDate();
    showMonth(*m_page, year, month);
    QCOMPARE(m_page->whichDate.year(), year);
    QCOMPARE(m_page->whichDate.month(), month);
    for (int i = 0; i < Page::DayButtonCount; ++i) {
        // Button i shows day i - firstMember + 1. For February 2024 with firstMember 4, button 4
        // shows 1, button 32 shows 29 and button 33 is hidden.
        const int day = i - firstMember + 1;
        const bool inMonth = day >= 1 && day <= days;
        QCOMPARE(!m_page->BevelButton1(i)->isHidden(), inMonth);
        if (inMonth)
            QCOMPARE(m_page->BevelButton1(i)->text(), QString::number(day));
    }
    // The calendar moved; the list did not.
    QCOMPARE(m_page->listDate(), listed);
}

// Each case starts on a clicked day, presses an arrow and expects the calendar's date. At December
// 2039 and January 2010 the date does not change.
void TestContainerCalendarioGiorno::arrowsCrossYearsAndStopAtTheEnds_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("next month") << QDate(2024, 3, 10) << true << QDate(2024, 4, 10);
    QTest::newRow("December to January") << QDate(2024, 12, 10) << true << QDate(2025, 1, 10);
    QTest::newRow("January to December") << QDate(2025, 1, 10) << false << QDate(2024, 12, 10);
    QTest::newRow("previous month") << QDate(2025, 3, 10) << false << QDate(2025, 2, 10);
    QTest::newRow("December 2039 stays") << QDate(2039, 12, 10) << true << QDate(2039, 12, 10);
    QTest::newRow("January 2010 stays") << QDate(2010, 1, 10) << false << QDate(2010, 1, 10);
}

void TestContainerCalendarioGiorno::arrowsCrossYearsAndStopAtTheEnds()
{
    QFETCH(QDate, shown);
    QFETCH(bool, next);
    QFETCH(QDate, expected);
    pressDay(*m_page, shown);
    (next ? m_page->PushButton1() : m_page->PushButton2())->click();
    QCOMPARE(m_page->whichDate, expected);
    QCOMPARE(m_page->PopupMonth()->currentIndex(), expected.month() - 1);
    QCOMPARE(m_page->PopupYear()->currentText(), QString::number(expected.year()));
    // weekdayNumber minus one gives the button of the 1st, the same index as firstMember in
    // monthGrid_data.
    const int first = Marnu::weekdayNumber(QDate(expected.year(), expected.month(), 1)) - 1;
    QCOMPARE(m_page->BevelButton1(first)->text(), QStringLiteral("1"));
    // Arrows move only the calendar; the list keeps the day that was clicked.
    QCOMPARE(m_page->listDate(), shown);
}

// Moving to a month shorter than the chosen day takes that month's last day. So 31 March to April
// gives 30 April, and 29 February 2024 to 2023 gives 28 February.
void TestContainerCalendarioGiorno::monthChangeKeepsDayOrTakesLastDay_data()
{
    QTest::addColumn<QDate>("chosen");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("31 January to leap February") << QDate(2024, 1, 31) << 2024 << 2
                                                 << QDate(2024, 2, 29);
    QTest::newRow("31 January to common February") << QDate(2023, 1, 31) << 2023 << 2
                                                   << QDate(2023, 2, 28);
    QTest::newRow("31 March to April") << QDate(2024, 3, 31) << 2024 << 4 << QDate(2024, 4, 30);
    QTest::newRow("15th kept") << QDate(2024, 3, 15) << 2024 << 6 << QDate(2024, 6, 15);
    QTest::newRow("29 February to a common year") << QDate(2024, 2, 29) << 2023 << 2
                                                  << QDate(2023, 2, 28);
}

void TestContainerCalendarioGiorno::monthChangeKeepsDayOrTakesLastDay()
{
    QFETCH(QDate, chosen);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QDate, expected);
    pressDay(*m_page, chosen);
    const QString dateText = m_page->DataSelezionata()->text();
    // Only the menus that change are set, so a case that changes only the year, like 29 February
    // 2024 to 2023, touches only the year menu.
    if (year != chosen.year())
        m_page->PopupYear()->setCurrentIndex(year - Page::FirstYear);
    if (month != chosen.month())
        m_page->PopupMonth()->setCurrentIndex(month - 1);
    QCOMPARE(m_page->whichDate, expected);
    QCOMPARE(m_page->PopupMonth()->currentIndex(), month - 1);
    QCOMPARE(m_page->PopupYear()->currentText(), QString::number(year));
    const int first = Marnu::weekdayNumber(QDate(year, month, 1)) - 1;
    QCOMPARE(m_page->BevelButton1(first)->text(), QStringLiteral("1"));
    // The list and its date stay on the day last read.
    QCOMPARE(m_page->listDate(), chosen);
    QCOMPARE(m_page->DataSelezionata()->text(), dateText);
    // The day chosen comes back in a month that has it.
    if (chosen.day() == 31) {
        // January has 31 days, so the day chosen before clamping comes back: after 31 January was
        // clamped to 28 February, January gives 31 again.
        m_page->PopupMonth()->setCurrentIndex(0);
        QCOMPARE(m_page->whichDate, QDate(year, 1, 31));
    }
}

void TestContainerCalendarioGiorno::todayBringsBackTodayAndKeepsZone()
{
    // The zone is chosen first, so the check at the end shows that Today leaves the filter alone.
    chooseZone(*m_page, QStringLiteral("CENTRO"));
    pressDay(*m_page, Day);
    // Moves only the calendar, to a month far from both Day and today.
    showMonth(*m_page, 2011, 5);
    m_page->PushButton3()->click();
    const QDate today = QDate::currentDate();
    QCOMPARE(m_page->whichDate, today);
    QCOMPARE(m_page->listDate(), today);
    QCOMPARE(m_page->PopupMonth()->currentIndex(), today.month() - 1);
    QCOMPARE(m_page->Zona()->currentText(), QStringLiteral("CENTRO"));
}

void TestContainerCalendarioGiorno::dayListHasHeadingsRowsAndSum()
{
    // Rows are grouped by customer in name order, each group under its heading, followed by the
    // dash and the day's sum. That makes 11 rows, with rows 9 and 10 being the dash and the sum.
    pressDay(*m_page, Day);
    QCOMPARE(m_page->DataSelezionata()->text(), QStringLiteral("Friday, March 15, 2024"));
    const QStringList expected = {
        heading("Bianchi Anna"),
        "P1|Pane|2.50|1.00|2.50|O|12|2",
        heading("Gialli Sara"),
        "B1|Biscotti|1.00|1.00|1.00|O|14|5",
        heading("Rossi Mario"),
        // Ordered by id, not by the order the rows were stored in.
        "P1|Pane|2.50|2.00|5.00|O|10|1",
        "C1|Cornetto|1.00|3.00|3.00|X|11|1",
        heading("Verdi Luca"),
        "T1|Torta|12.00|1.00|12.00|O|13|3",
        Dash,
        sum("23.50"),
    };
    QCOMPARE(listRows(*m_page), expected);
    const ListBoxModificabili *list = m_page->ListaGiorno();
    // Headings are bold in the description cell and purchase rows are not; the dash and the sum
    // are bold in the total cell.
    QVERIFY(list->CellBold(0, Page::ColDescrizione));
    QVERIFY(!list->CellBold(1, Page::ColDescrizione));
    QVERIFY(list->CellBold(9, Page::ColTotale));
    QVERIFY(list->CellBold(10, Page::ColTotale));
}

// An older form stored them as typed on an Italian desktop.
void TestContainerCalendarioGiorno::amountsStoredAsTextAreShownAndSummed()
{
    // Binding strings makes SQLite keep text, as the typeof check confirms. The quantity also has
    // spaces around it.
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("update acquisti set prezzo=?, quantita=?, totale=? where id=12"),
        {QStringLiteral("2,50"), QStringLiteral(" 1,0 "), QStringLiteral("2,50")}));
    QCOMPARE(stored(12, "typeof(prezzo), typeof(quantita), typeof(totale)"),
             QVariantList({"text", "text", "text"}));
    // The comma is read as a decimal point and the spaces are dropped. So "2,50" shows as 2.50, "
    // 1,0 " as 1.00, and the sum stays 23.50.
    pressDay(*m_page, Day);
    const QString bianchi = QStringLiteral("P1|Pane|2.50|1.00|2.50|O|12|2");
    QCOMPARE(listRows(*m_page).at(1), bianchi);
    QCOMPARE(listRows(*m_page).last(), sum("23.50"));

    // A refused edit puts back what is stored.
    ListBoxModificabili *list = m_page->ListaGiorno();
    QVERIFY(list->EditCellAt(1, Page::ColPrezzo));
    list->ActiveTextControl()->selectAll();
    // "2,5x" is not a number, so finishing the edit shows one message and the row goes back to its
    // stored values.
    QTest::keyClicks(list->ActiveTextControl(), QStringLiteral("2,5x"));
    list->finishEditing();
    QCOMPARE(m_db->shown.size(), 1);
    QCOMPARE(listRows(*m_page).at(1), bianchi);
}

void TestContainerCalendarioGiorno::zoneMenuListsZonesThenSelectAll()
{
    // Distinct zones in sorted order between two empty rows, then "Select all", which is the item
    // selected at start.
    QCOMPARE(zoneRows(m_page->Zona()),
             QStringList({"", "A&B%", "CENTRO", "L'AQUILA", "", "Select all"}));
    QCOMPARE(m_page->Zona()->currentIndex(), 5);
}

void TestContainerCalendarioGiorno::zoneFilter_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QStringList>("expected");

    // The apostrophe in L'AQUILA must survive the query; only Bianchi Anna is in that zone.
    QTest::newRow("zone with an apostrophe")
        << "L'AQUILA"
        << QStringList({heading("Bianchi Anna"), "P1|Pane|2.50|1.00|2.50|O|12|2", Dash,
                        sum("2.50")});
    // % is a wildcard in SQL LIKE; the filter must match the zone as written, so only Gialli Sara
    // is listed.
    QTest::newRow("zone with & and %")
        << "A&B%"
        << QStringList({heading("Gialli Sara"), "B1|Biscotti|1.00|1.00|1.00|O|14|5", Dash,
                        sum("1.00")});
    // Neri Paolo is in CENTRO but bought nothing on Day, so only Rossi Mario's heading is listed
    // and the sum is 5.00 + 3.00 = 8.00.
    QTest::newRow("customer without purchases gets no heading")
        << "CENTRO"
        << QStringList({heading("Rossi Mario"), "P1|Pane|2.50|2.00|5.00|O|10|1",
                        "C1|Cornetto|1.00|3.00|3.00|X|11|1", Dash, sum("8.00")});
}

void TestContainerCalendarioGiorno::zoneFilter()
{
    QFETCH(QString, zone);
    QFETCH(QStringList, expected);
    pressDay(*m_page, Day);
    chooseZone(*m_page, zone);
    QCOMPARE(listRows(*m_page), expected);

    // The empty row and "Select all" both list every customer.
    const int all = listRows(*m_page).size();
    m_page->Zona()->setCurrentIndex(0);
    // Eleven rows: four headings, five purchases, the dash and the sum.
    QCOMPARE(listRows(*m_page).size(), 11);
    chooseZone(*m_page, zone);
    QCOMPARE(listRows(*m_page).size(), all);
    m_page->Zona()->setCurrentIndex(m_page->Zona()->count() - 1);
    QCOMPARE(listRows(*m_page).size(), 11);
}

void TestContainerCalendarioGiorno::dayWithoutPositiveTotalHasNoSumRows()
{
    // A day whose only purchase costs 0.00.
    const QDate zeroDay(2024, 5, 2);
    QVERIFY(addPurchase({30, 2, zeroDay, "G1", "Omaggio", 0.0, 2.0, 0}));
    pressDay(*m_page, zeroDay);
    // The day's total is 0.00 × 2.00 = 0, which is not positive, so no dash or sum row follows.
    QCOMPARE(listRows(*m_page),
             QStringList({heading("Bianchi Anna"), "G1|Omaggio|0.00|2.00|0.00|O|30|2"}));

    // A day with no purchases gives an empty list, but the date label still moves to that day.
    pressDay(*m_page, QDate(2024, 5, 3));
    QVERIFY(listRows(*m_page).isEmpty());
    QCOMPARE(m_page->DataSelezionata()->text(), QStringLiteral("Friday, May 3, 2024"));
}

void TestContainerCalendarioGiorno::selectionSetsPurchaseIdOnPurchaseRowsOnly()
{
    pressDay(*m_page, Day);
    ListBoxModificabili *list = m_page->ListaGiorno();
    // Row 6 is Rossi's Cornetto, purchase 11. Row 4 is Rossi's heading and row 10 the sum; both
    // leave IdRigaGiorno empty.
    list->setListIndex(6);
    QCOMPARE(m_page->IdRigaGiorno, QStringLiteral("11"));
    list->setListIndex(4);
    QCOMPARE(m_page->IdRigaGiorno, QString());
    list->setListIndex(1);
    QCOMPARE(m_page->IdRigaGiorno, QStringLiteral("12"));
    list->setListIndex(10);
    QCOMPARE(m_page->IdRigaGiorno, QString());
    list->setListIndex(1);
    // A new list drops the selection.
    m_page->RigeneraElencoGiorno();
    QCOMPARE(m_page->IdRigaGiorno, QString());
}

void TestContainerCalendarioGiorno::deliveredTickIsStoredOnItsOwnPurchase()
{
    pressDay(*m_page, Day);
    ListModel *model = m_page->ListaGiorno()->listModel();
    // Row 5 is Rossi's Pane, purchase 10, whose consegnato starts as NULL.
    const QModelIndex pane = model->index(5, Page::ColConsegnato);
    QVERIFY(model->setData(pane, Qt::Checked, Qt::CheckStateRole));
    // Only purchase 10 changes: 11 was already 1 and 12 stays 0.
    QCOMPARE(stored(10, "consegnato"), QVariantList({1}));
    QCOMPARE(stored(11, "consegnato"), QVariantList({1}));
    QCOMPARE(stored(12, "consegnato"), QVariantList({0}));
    // Unticking row 6 writes 0 to purchase 11 and leaves purchase 10 ticked.
    QVERIFY(model->setData(model->index(6, Page::ColConsegnato), Qt::Unchecked,
                           Qt::CheckStateRole));
    QCOMPARE(stored(11, "consegnato"), QVariantList({0}));
    QCOMPARE(stored(10, "consegnato"), QVariantList({1}));
    // Heading and sum rows have no box to tick.
    QVERIFY(!model->setData(model->index(4, Page::ColConsegnato), Qt::Checked,
                            Qt::CheckStateRole));
    // setData returns false on a row without a box, and nothing is written.
    QVERIFY(!model->setData(model->index(10, Page::ColConsegnato), Qt::Checked,
                            Qt::CheckStateRole));
    // No message was shown at any point.
    QVERIFY(m_db->shown.isEmpty());
}

void TestContainerCalendarioGiorno::failedTickIsPutBack()
{
    pressDay(*m_page, Day);
    // The trigger makes every update of acquisti fail with a known message, so the page's write of
    // the tick fails.
    QVERIFY(TestDatabase::run({"CREATE TRIGGER nowrite BEFORE UPDATE ON acquisti "
                               "BEGIN SELECT RAISE(FAIL, 'disk is full'); END"}));
    ListModel *model = m_page->ListaGiorno()->listModel();
    model->setData(model->index(5, Page::ColConsegnato), Qt::Checked, Qt::CheckStateRole);
    // The failure is shown once, the box goes back to unticked, and the stored value stays NULL.
    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY(m_db->shown.first().contains(QStringLiteral("disk is full")));
    QVERIFY(!m_page->ListaGiorno()->CellCheck(5, Page::ColConsegnato));
    QVERIFY(stored(10, "consegnato").value(0).isNull());
}

void TestContainerCalendarioGiorno::typingUpdatesLineTotalAndLeavingSavesTheRow()
{
    pressDay(*m_page, Day);
    ListBoxModificabili *list = m_page->ListaGiorno();
    // Row 5 is purchase 10, with price 2.50 and quantity 2.00.
    list->setListIndex(5);
    QVERIFY(list->EditCellAt(5, Page::ColQuantita));
    QLineEdit *editor = list->ActiveTextControl();
    QVERIFY(editor);
    editor->selectAll();
    // The total follows each key: 2.50 × 4 = 10.00, then 2.50 × 4.5 = 11.25.
    QTest::keyClicks(editor, QStringLiteral("4"));
    QCOMPARE(list->Cell(5, Page::ColTotale), QStringLiteral("10.00"));
    QTest::keyClicks(editor, QStringLiteral(".5"));
    QCOMPARE(list->Cell(5, Page::ColTotale), QStringLiteral("11.25"));
    // Nothing is stored while typing.
    QCOMPARE(stored(10, "quantita"), QVariantList({2.0}));
    // Closing the editor stores the whole row, total included. The sum row then reads 23.50 - 5.00
    // + 11.25 = 29.75.
    list->finishEditing();
    QCOMPARE(stored(10, "codice, descrizione, prezzo, quantita, totale"),
             QVariantList({"P1", "Pane", 2.5, 4.5, 11.25}));
    // The day's sum follows the stored rows.
    QCOMPARE(list->Cell(10, Page::ColTotale), QStringLiteral("29.75"));
    // The neighbouring purchase 11 keeps its quantity and total.
    QCOMPARE(stored(11, "quantita, totale"), QVariantList({3.0, 3.0}));
    QVERIFY(m_db->shown.isEmpty());
}

void TestContainerCalendarioGiorno::editOpenWhenThePageGoesIsSavedByThePage()
{
    pressDay(*m_page, Day);
    ListBoxModificabili *list = m_page->ListaGiorno();
    QVERIFY(list->EditCellAt(5, Page::ColQuantita));
    list->ActiveTextControl()->selectAll();
    QTest::keyClicks(list->ActiveTextControl(), QStringLiteral("4"));

    // The page is passed to cellsLeftAsThePageGoes while the editor is still open. Afterwards
    // purchase 10 holds quantity 4 and total 4 × 2.50 = 10.00.
    QCOMPARE(cellsLeftAsThePageGoes(m_page, list), QList<bool>{true});
    QCOMPARE(stored(10, "quantita, totale"), QVariantList({4.0, 10.0}));
}

void TestContainerCalendarioGiorno::tabIntoNextRowSavesEachRowIntoItsOwnPurchase()
{
    pressDay(*m_page, Day);
    ListBoxModificabili *list = m_page->ListaGiorno();
    // Another purchase is selected: the rows edited are still stored by their own ids.
    list->setListIndex(8);
    QCOMPARE(m_page->IdRigaGiorno, QStringLiteral("13"));
    QVERIFY(list->EditCellAt(5, Page::ColQuantita));
    list->ActiveTextControl()->selectAll();
    QTest::keyClicks(list->ActiveTextControl(), QStringLiteral("5"));
    // Tab after the quantity moves the editor to the next row's code cell.
    QTest::keyClick(list->ActiveTextControl(), Qt::Key_Tab);
    QCOMPARE(list->editingRow(), 6);
    QCOMPARE(list->editingColumn(), Page::ColCodice);
    list->ActiveTextControl()->selectAll();
    QTest::keyClicks(list->ActiveTextControl(), QStringLiteral("C9"));
    list->finishEditing();
    // Purchase 10 gets 5 × 2.50 = 12.50 and purchase 11 gets the new code. The selected purchase
    // 13 is untouched.
    QCOMPARE(stored(10, "codice, quantita, totale"), QVariantList({"P1", 5.0, 12.5}));
    QCOMPARE(stored(11, "codice, quantita"), QVariantList({"C9", 3.0}));
    QCOMPARE(stored(13, "codice, quantita"), QVariantList({"T1", 1.0}));
}

void TestContainerCalendarioGiorno::badNumberIsRefusedAndRowNotWritten()
{
    pressDay(*m_page, Day);
    ListBoxModificabili *list = m_page->ListaGiorno();
    // Row 1 is Bianchi's Pane, purchase 12. Moving the editor from the description to the price
    // stores the description.
    QVERIFY(list->EditCellAt(1, Page::ColDescrizione));
    list->ActiveTextControl()->selectAll();
    QTest::keyClicks(list->ActiveTextControl(), QStringLiteral("Pane nero"));
    QVERIFY(list->EditCellAt(1, Page::ColPrezzo));
    list->ActiveTextControl()->selectAll();
    QTest::keyClicks(list->ActiveTextControl(), QStringLiteral("2,5x"));
    list->finishEditing();
    // Exactly one message is shown: the number error.
    QCOMPARE(m_db->shown, QStringList({QString::fromUtf8("The value entered is not a valid number!")}));
    // The description left before the price was stored; the bad price and its row were not,
    // and the row shows what is stored.
    QCOMPARE(stored(12, "descrizione, prezzo, totale"), QVariantList({"Pane nero", 2.5, 2.5}));
    QCOMPARE(list->Cell(1, Page::ColDescrizione), QStringLiteral("Pane nero"));
    QCOMPARE(list->Cell(1, Page::ColPrezzo), QStringLiteral("2.50"));
    QCOMPARE(list->Cell(1, Page::ColTotale), QStringLiteral("2.50"));
}

void TestContainerCalendarioGiorno::keypadPointIsTheDecimalPointOnAnItalianDesktop()
{
    // Italian is the default for this test only; init sets English again before the next test.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    pressDay(*m_page, Day);
    ListBoxModificabili *list = m_page->ListaGiorno();
    // Prices now show a comma: 12,00.
    QCOMPARE(list->Cell(8, Page::ColPrezzo), QStringLiteral("12,00"));
    QVERIFY(list->EditCellAt(8, Page::ColQuantita));
    QLineEdit *editor = list->ActiveTextControl();
    editor->selectAll();
    // The keypad's decimal key types "." on an Italian keyboard.
    QTest::keyClick(editor, Qt::Key_0);
    // The keypad's decimal key arrives with KeypadModifier. The editor keeps "." as typed and
    // reads "0.250" as 0.25, so the total is 12 × 0.25 = 3,00.
    QTest::keyClick(editor, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(editor, QStringLiteral("250"));
    QCOMPARE(editor->text(), QStringLiteral("0.250"));
    QCOMPARE(list->Cell(8, Page::ColTotale), QStringLiteral("3,00"));
    list->finishEditing();
    QVERIFY(m_db->shown.isEmpty());
    // Stored values are plain numbers, whatever the locale.
    QCOMPARE(stored(13, "quantita, totale"), QVariantList({0.25, 3.0}));
}

void TestContainerCalendarioGiorno::editOpenWhenAnotherDayIsChosenIsStoredFirst()
{
    pressDay(*m_page, Day);
    ListBoxModificabili *list = m_page->ListaGiorno();
    QVERIFY(list->EditCellAt(8, Page::ColQuantita));
    list->ActiveTextControl()->selectAll();
    QTest::keyClicks(list->ActiveTextControl(), QStringLiteral("2"));
    // Clicking day 16 with the editor open stores the edit before the list moves on: 2 × 12.00 =
    // 24.00 for purchase 13.
    dayButton(*m_page, 16)->click();
    QCOMPARE(m_page->listDate(), Day.addDays(1));
    QCOMPARE(stored(13, "quantita, totale"), QVariantList({2.0, 24.0}));
}

void TestContainerCalendarioGiorno::headingDashAndSumRowsOpenNoEditor_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // Row 4 is Rossi Mario's heading, row 9 the dash and row 10 the sum.
    QTest::newRow("customer heading's code") << 4 << int(Page::ColCodice);
    QTest::newRow("customer heading's name") << 4 << int(Page::ColDescrizione);
    QTest::newRow("dash's price") << 9 << int(Page::ColPrezzo);
    QTest::newRow("total's quantity") << 10 << int(Page::ColQuantita);
}

// A customer's heading, the dash and the total are no purchase: a click on one opens no editor
// (a cell of Rossi's bread being edited is stored as it closes), and what is typed next changes
// nothing in the list or the file.
void TestContainerCalendarioGiorno::headingDashAndSumRowsOpenNoEditor()
{
    QFETCH(int, row);
    QFETCH(int, column);
    pressDay(*m_page, Day);
    ListBoxModificabili *list = m_page->ListaGiorno();
    // Scrolls the cell into view and clicks the viewport at its centre, so the list handles a real
    // mouse press.
    const auto click = [list](int r, int c) {
        const QModelIndex cell = list->listModel()->index(r, c);
        list->scrollTo(cell);
        desktopClick(list->viewport(), list->visualRect(cell).center());
    };
    click(5, Page::ColQuantita);
    QVERIFY(list->ActiveTextControl());
    // Ctrl+A selects the editor's text before the new quantity is typed.
    QTest::keyClick(list->ActiveTextControl(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(list->ActiveTextControl(), QStringLiteral("4"));
    // Leaving the cell this way closes the editor and stores 4, so purchase 10's total becomes
    // 10.00.
    click(row, column);
    QVERIFY(!list->ActiveTextControl());
    QCOMPARE(stored(10, "quantita, totale"), QVariantList({4.0, 10.0}));
    const QStringList before = listRows(*m_page);

    // The keys go to whatever has focus after the click, or to the list when nothing has focus.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : list;
    QTest::keyClicks(focus, QStringLiteral("7"));
    QTest::keyClick(focus, Qt::Key_Tab);
    // finishEditing closes any editor the keys might have opened; the list and the stored rows
    // must still match what they were.
    list->finishEditing();
    QCOMPARE(listRows(*m_page), before);
    QCOMPARE(stored(10, "codice, descrizione, quantita"), QVariantList({"P1", "Pane", 4.0}));
    QCOMPARE(stored(12, "descrizione"), QVariantList({"Pane"}));
    QVERIFY(m_db->shown.isEmpty());
    // The key handler returns true on heading row 0 and false on purchase row 1.
    QVERIFY(!m_page->ListaGiorno_CellKeyDown2(1, Page::ColCodice, QStringLiteral("a")));
    QVERIFY(m_page->ListaGiorno_CellKeyDown2(0, Page::ColCodice, QStringLiteral("a")));
}

void TestContainerCalendarioGiorno::headingClickKeepsOrder()
{
    pressDay(*m_page, Day);
    const QStringList before = listRows(*m_page);
    // The header handler returns true for column 1, and emitting the header signal leaves the rows
    // in their order.
    QVERIFY(m_page->ListaGiorno_HeaderPressed(1));
    emit m_page->ListaGiorno()->HeaderPressed(1);
    QCOMPARE(listRows(*m_page), before);
}

void TestContainerCalendarioGiorno::shownAgainRebuildsZoneMenuAndList()
{
    pressDay(*m_page, Day);
    chooseZone(*m_page, QStringLiteral("CENTRO"));
    // A new customer with a new zone and a purchase on Day, added after the page has built its
    // menu and list.
    QVERIFY(TestDatabase::run({"insert into clienti (id, nome, zona) values (6, 'Azzurri', 'MARE')"}));
    QVERIFY(addPurchase({40, 6, Day, "M1", "Muffin", 2.0, 1.0, 0}));
    // Showing the page again calls this.
    QSignalSpy rebuilt(m_page.get(), &Page::menuZonaRigenerato);
    // Rebuilding puts the menu back on "Select all" even though CENTRO was chosen, and it adds
    // MARE. It then relists Day: Azzurri sorts first and the sum grows by 2.00 to 25.50.
    m_page->RigeneraMenuZona();
    QCOMPARE(rebuilt.size(), 1);
    QCOMPARE(m_page->Zona()->currentText(), QStringLiteral("Select all"));
    QVERIFY(zoneRows(m_page->Zona()).contains(QStringLiteral("MARE")));
    const QStringList rows = listRows(*m_page);
    QCOMPARE(rows.first(), heading("Azzurri"));
    QCOMPARE(rows.last(), sum("25.50"));
    // The list stays on the day it was showing.
    QCOMPARE(m_page->listDate(), Day);
}

void TestContainerCalendarioGiorno::failedZoneSelectLeavesMenuAsItWas()
{
    pressDay(*m_page, Day);
    const QStringList before = zoneRows(m_page->Zona());
    // Renaming clienti makes the zone query fail.
    QVERIFY(TestDatabase::run({"ALTER TABLE clienti RENAME TO clienti_altrove"}));
    m_page->RigeneraMenuZona();
    // The old items remain and "Select all" stays selected. A message naming clienti is shown, and
    // the list is left empty.
    QCOMPARE(zoneRows(m_page->Zona()), before);
    QCOMPARE(m_page->Zona()->currentText(), QStringLiteral("Select all"));
    QVERIFY(!m_db->shown.isEmpty());
    QVERIFY(m_db->shown.first().contains(QStringLiteral("clienti")));
    QVERIFY(listRows(*m_page).isEmpty());
}

void TestContainerCalendarioGiorno::printListPrintsFiveColumnsOfEveryRow()
{
    pressDay(*m_page, Day);
    // Row 1's box is ticked, so the printout has both ticked and unticked rows to leave the boxes
    // out of.
    m_page->ListaGiorno()->setCellCheck(1, Page::ColConsegnato, true);
    const QString pdf = m_pdfDir.filePath(QStringLiteral("day.pdf"));
    // Sends the print dialogs' output to this file.
    PrintToPdf::answerDialogs(pdf);
    m_page->BevelButton3()->click();

    // The day's eleven rows fit on one page.
    QCOMPARE(PdfCheck::pages(pdf), 1);
    const QList<PdfCheck::Word> words = PdfCheck::words(pdf);
    QStringList texts;
    for (const PdfCheck::Word &w : words)
        texts.append(w.text);
    // Each word is looked up as PdfCheck split it: a heading, name parts, a description, a price,
    // the dash and the sum.
    for (const char *text : {"Code", "Bianchi", "Rossi", "Cornetto", "12.00", "-------", "23.50"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    // Gives the top of the first word with that text, used to compare heights on the page.
    const auto top = [&](const char *text) {
        return PdfCheck::wordsNamed(words, QString::fromUtf8(text)).first().box.top();
    };
    // The delivered boxes are not printed ("X" / "O"); only headings stand on the heading line.
    QVERIFY(!texts.contains(QStringLiteral("X")));
    // Any word "O" must sit at the height of the heading "Code", not on a purchase row.
    for (const PdfCheck::Word &w : PdfCheck::wordsNamed(words, QStringLiteral("O")))
        QCOMPARE(w.box.top(), top("Code"));
    // Rows come down the page in list order.
    QVERIFY(top("Bianchi") < top("Gialli"));
    QVERIFY(top("Gialli") < top("Rossi"));
    QVERIFY(top("Torta") < top("-------"));
    QVERIFY(top("-------") < top("23.50"));
}

// QTEST_MAIN creates the QApplication that widgets need and runs each private slot, with init and
// cleanup around every test and data row.
QTEST_MAIN(TestContainerCalendarioGiorno)
#include "tst_containercalendariogiorno.moc"
