// The customers page and the standing-orders page, shown again through the navigation list, show
// and print what another page, the customer form or a menu command has changed in the file.
#include "navigationclicks.h"
#include "pagedrivers.h"
#include "../comboboxpick.h"
#include "../databasefile.h"
#include "../printing/pdfcheck.h"
#include "../printing/printtopdf.h"

#include "core/app.h"
#include "core/menubar.h"
#include "mainwindow/window1.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <tuple>

using namespace PageDrivers;

namespace {

// Anna (service cost 5.00) owes today bread 2.10 x 2 and milk 1.50 x 2: 12.20 in all.
const char *const FullBill = "P1 2.10 2.00 4.20 P2 1.50 2.00 3.00 5.00 12.20";
// Only the bread line is left, 2.10 x 2 = 4.20, plus the 5.00 service cost: 4.20 + 5.00 = 9.20.
// Data rows expect it where purchase 11, the milk line, is deleted, or is paid and so left off the
// statement of what is owed.
const char *const BreadBill = "P1 2.10 2.00 4.20 5.00 9.20";

// One value per row of printoutsBillWhatTheFileHolds: which page changes Anna's month, and how,
// before both pages are shown again and printed.
enum class Change {
    MonthRowDeleted,
    PaidTicked,
    PaidAll,
    DailyQuantity,
    ServiceCost,
    Renamed
};

// Whether the customers page adds Carla or deletes Bruno, the customer chosen on the
// standing-orders page.
enum class CustomerChange { Added, Deleted };

// Which list a row is chosen in: a weekday list or the month list of the standing-orders page, or
// the statement of the customers page.
enum class ChosenList { Weekday, Month, Statement };

// What another page does while the picker waits for a choice.
enum class Meanwhile { Nothing, CustomerDeleted, PaidTicked };

// How the file came to hold rows of a customer it no longer holds.
enum class FormerCustomer { DeletedOnThePage, DeletedEarlier };

// How a menu item is chosen: clicked in the window's menu bar, chosen in a desktop's own menu bar
// (which sends the item's trigger as a queued call), or pressed by an accessibility tool (whose
// message presses it): the last two bring no input.
enum class Chosen { Clicked, DesktopMenuBar, AccessibilityPress };

// Returns the first row whose column 0 equals name exactly, or -1 when none does; with names
// listed twice, as the twenty Rosas below, only the first is found.
int rowNamed(const ListBase *list, const QString &name)
{
    for (int row = 0; row < list->ListCount(); ++row) {
        if (list->Cell(row, 0) == name)
            return row;
    }
    return -1;
}

// Column 0 of every row, top to bottom, so a whole list can be compared with one QCOMPARE, order
// included.
QStringList names(const ListBase *list)
{
    QStringList shown;
    for (int row = 0; row < list->ListCount(); ++row)
        shown.append(list->Cell(row, 0));
    return shown;
}

// Empty item texts are dropped, so a box with a blank entry still compares equal to lists such as
// {next, year}.
QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        if (!box->itemText(i).isEmpty())
            texts.append(box->itemText(i));
    }
    return texts;
}

// The codes and amounts a printout bills, line by line, each line left to right.
QString printedBill(const QString &pdf)
{
    // A word counts only if it is, as a whole, a P followed by one digit or an amount with exactly
    // two decimals, optionally negative: "P2" and "-3.00" pass, while names, headings and numbers
    // without two decimals drop out.
    static const QRegularExpression billed(QStringLiteral("^(P\\d|-?\\d+\\.\\d\\d)$"));
    QList<PdfCheck::Word> printed = PdfCheck::words(pdf);
    // Reading order key: page, then rounded vertical centre, then left edge. Rounding puts centres
    // such as 99.6 and 100.4 on the same row, so the words of one printed line then sort left to
    // right.
    const auto place = [](const PdfCheck::Word &word) {
        return std::tuple(word.page, qRound(word.box.center().y()), word.box.left());
    };
    // std::tuple compares member by member, so ties on page fall to the line and then to the left
    // edge.
    std::sort(printed.begin(), printed.end(),
              [&place](const PdfCheck::Word &a, const PdfCheck::Word &b) {
                  return place(a) < place(b);
              });
    QStringList words;
    for (const PdfCheck::Word &word : std::as_const(printed)) {
        if (billed.match(word.text).hasMatch())
            words.append(word.text);
    }
    // The joined words of Anna's full month read exactly as FullBill.
    return words.join(QLatin1Char(' '));
}

// True when some row has a cell equal to text as a whole, so "Torta" matches only a cell that is
// exactly that word.
bool showsText(const ListBase *list, const QString &text)
{
    for (int row = 0; row < list->ListCount(); ++row) {
        if (list->rowCells(row).contains(text))
            return true;
    }
    return false;
}

// Returns the first column of the first row as an int, or -1 if the statement fails or returns no
// row. It serves counts and single ids alike: "select id from clienti where nome=..." yields a
// customer's id, and -1 keeps a missing row apart from a count of 0.
int count(const QString &sql, const QVariantList &values = {})
{
    auto rows = appoggioSQLite::select(sql, values);
    return rows && rows->next() ? rows->value(0).toInt() : -1;
}

// The first eight words in the order PdfCheck::words gives them, unsorted: "Mese:", the month,
// "-", "Anno:", the year, "-", "Cliente:" and the name make the eight words of the heading the
// month printout is checked against.
QString printedTitle(const QString &pdf)
{
    QStringList words;
    for (const PdfCheck::Word &word : PdfCheck::words(pdf).mid(0, 8))
        words.append(word.text);
    return words.join(QLatin1Char(' '));
}

// A menu item chosen as the user chooses it: its menu opened from the menu bar, the item clicked.
void chooseMenuItem(const QString &name)
{
    // The item's parent is taken as its menu; the menu is opened by clicking its title in the bar,
    // then the item is clicked at the centre of its geometry. QTRY_VERIFY waits for the popup to
    // appear and then to close, since both go through the event loop.
    MenuBar1 *bar = MenuBar1::instance();
    QAction *item = bar->item(name);
    QVERIFY(item);
    auto *menu = qobject_cast<QMenu *>(item->parent());
    QVERIFY(menu);
    QVERIFY(bar->isVisible());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
}

void chooseMenuItem(const QString &name, Chosen how)
{
    // A click goes the mouse path, with its input events; the other two ways reach the item with
    // no mouse or key event of the window.
    if (how == Chosen::Clicked) {
        chooseMenuItem(name);
        return;
    }
    QAction *item = MenuBar1::instance()->item(name);
    QVERIFY(item);
    if (how == Chosen::DesktopMenuBar) {
        // Queued on the item itself: QAction::trigger runs later from the event loop, with no
        // input of this window.
        QMetaObject::invokeMethod(item, &QAction::trigger, Qt::QueuedConnection);
    } else {
        auto *menu = qobject_cast<QMenu *>(item->parent());
        QVERIFY(menu);
        // The item's index among the menu's actions is taken when the call is queued and used as
        // the child index of the menu's accessible interface; pressAction then presses that entry
        // from the event loop.
        QMetaObject::invokeMethod(
            qApp,
            [menu, at = menu->actions().indexOf(item)] {
                QAccessibleInterface *entry = QAccessible::queryAccessibleInterface(menu)->child(at);
                entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            },
            Qt::QueuedConnection);
    }
    // Queued calls travel as MetaCall events; delivering just those now runs the chosen command
    // before this helper returns, so callers can check the messages right after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

} // namespace

// Each enum is declared as a metatype so it can be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Chosen)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(CustomerChange)
Q_DECLARE_METATYPE(ChosenList)
Q_DECLARE_METATYPE(Meanwhile)
Q_DECLARE_METATYPE(FormerCustomer)

class TestShownAgain : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printoutsBillWhatTheFileHolds_data();
    void printoutsBillWhatTheFileHolds();
    void standingOrdersCustomerListFollowsTheRegister_data();
    void standingOrdersCustomerListFollowsTheRegister();
    void newCustomerInheritsNothingOfAFormerOne_data();
    void newCustomerInheritsNothingOfAFormerOne();
    void longZonePickedShowsItsStartWhenShownAgain_data();
    void longZonePickedShowsItsStartWhenShownAgain();
    void zoneMenusOfferTheConsolidatedSpelling_data();
    void zoneMenusOfferTheConsolidatedSpelling();
    void maintenanceWhileTheFileIsHeldSaysItOnce_data();
    void maintenanceWhileTheFileIsHeldSaysItOnce();
    void maintenanceChosenWhileABoxOfAnotherClickIsOpenIsAnActOfItsOwn_data();
    void maintenanceChosenWhileABoxOfAnotherClickIsOpenIsAnActOfItsOwn();
    void yearBoxesOfferAYearFilledMeanwhile();
    void shownAgainRunsTheSearchLastRun_data();
    void shownAgainRunsTheSearchLastRun();
    void calendarCustomerNoLongerListedIsChosenNoMore();
    void calendarCustomerDeletedIsNotTakenForTheOneAddedNext();
    void selectedRowsAreKeptWhenShownAgain_data();
    void selectedRowsAreKeptWhenShownAgain();
    void weekdayMinusDeletesWhatItsListShowsWhenShownAgain();
    void pickerLeftOpenWritesOnlyIntoAListReadAgain_data();
    void pickerLeftOpenWritesOnlyIntoAListReadAgain();
    void cellOpenWhenTheWindowClosesIsStored_data();
    void cellOpenWhenTheWindowClosesIsStored();
    void quantityTypedAfterAPickOnTheStatementIsStoredWhenTheWindowCloses();

private:
    bool openWindow();
    void show(const QString &caption);
    // The customers page's statement, and the standing-orders page's month, of Anna's month.
    void chooseAnnasMonth();
    void choose(ListBase *customers, const QString &name);
    void confirmOnCustomerForm(CampiPerDataBase *field, const QString &text);
    QString print(QPushButton *button, const QString &name);
    ContainerClienti *customers() const { return m_window->myccContainerClienti; }
    ContainerCalendario *orders() const { return m_window->myccContainerCalendario; }

    // The file each test works on; its shown list records every message the program shows, which
    // tests expect empty or compare whole.
    std::unique_ptr<TestDatabase> m_db;
    // A guarded pointer reads null once the window is destroyed, so the delete in cleanup is
    // harmless whether or not the window went away before.
    QPointer<Window1> m_window;
    QTemporaryDir m_pdfDir;
    // Beeps since init; tests compare it with 0 or 1 to tell an action refused from one carried
    // out.
    int m_beeps = 0;
    // Taken once when the test object is built, so the seed, the dates written and the month boxes
    // of every test agree on one day.
    const QDate m_today = QDate::currentDate();
};

// The English (United States) locale makes amounts print with a point, as in FullBill. Each test
// gets a new file seeded with Anna and Bruno and a beep counter at zero; print dialogs are pointed
// at a file in m_pdfDir that no check reads, until print() points them at its own.
void TestShownAgain::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    m_beeps = 0;
    Messages::setBeepHandler([this] { ++m_beeps; });
    QVERIFY(seedAnnaAndBruno(m_today));
    PrintToPdf::answerDialogs(m_pdfDir.filePath(QStringLiteral("unused.pdf")));
}

void TestShownAgain::cleanup()
{
    // A picker a test left open is closed and deleted first; the window is deleted before m_db is
    // reset, so it is gone before the test file is.
    if (FinestraSelezioneArticolo *picker = openPicker()) {
        picker->close();
        delete picker;
    }
    delete m_window;
    Messages::setAskHandler({});
    PrintToPdf::restoreDialogs();
    Messages::setBeepHandler({});
    m_db.reset();
}

// A new window each call; false if it is never exposed, which callers turn into a failure with
// QVERIFY.
bool TestShownAgain::openWindow()
{
    m_window = new Window1;
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window);
}

// Pages are reached by clicking their caption in the navigation list, as the user does, rather
// than by setting the page directly.
void TestShownAgain::show(const QString &caption)
{
    NavigationClicks::clickItem(m_window->MenuPrincipale(), caption);
}

// Fails the test when name is not listed; otherwise clicks the row's first cell and checks the
// click selected it.
void TestShownAgain::choose(ListBase *list, const QString &name)
{
    const int row = rowNamed(list, name);
    QVERIFY2(row >= 0, qPrintable(name));
    clickCell(list, row, 0);
    QVERIFY(list->Selected(row));
}

// The month box counts from zero, so the current month sits at month() - 1. On the customers page
// month and year are set before Anna is chosen; tab 1 shows the month grid, whose last row holds
// the total 12.20. The standing-orders page must already show the current year, as its year box is
// not set.
void TestShownAgain::chooseAnnasMonth()
{
    show(QStringLiteral("Customers"));
    customers()->MenuMese()->setCurrentIndex(m_today.month() - 1);
    customers()->MenuAnno()->setEditText(QString::number(m_today.year()));
    choose(customers()->ElencoClienti(), QStringLiteral("Anna"));
    customers()->TabPanel1()->setCurrentIndex(1);
    QCOMPARE(customers()->ListaMese()->Cell(customers()->ListaMese()->LastIndex(),
                                            MonthGrid::ColTotal),
             QStringLiteral("12.20"));

    show(QStringLiteral("Manage Calendar"));
    choose(orders()->ElencoClienti(), QStringLiteral("Anna"));
    orders()->TabPanel1()->setCurrentIndex(1);
    orders()->MenuMese()->setCurrentIndex(m_today.month() - 1);
    QCOMPARE(orders()->MenuAnno()->currentText(), QString::number(m_today.year()));
    QCOMPARE(orders()->ListaMese()->Cell(orders()->ListaMese()->LastIndex(), MonthGrid::ColTotal),
             QStringLiteral("12.20"));
}

// Tab 0 holds the form. selectAll makes the typed text replace the field's content, BevelButton4
// confirms, and the confirm leaves no customer chosen: that is why data rows with a confirm expect
// an empty statement. Tab 1 is shown again so the page is left on the month grid.
void TestShownAgain::confirmOnCustomerForm(CampiPerDataBase *field, const QString &text)
{
    show(QStringLiteral("Customers"));
    customers()->TabPanel1()->setCurrentIndex(0);
    choose(customers()->ElencoClienti(), QStringLiteral("Anna"));
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::mouseClick(customers()->BevelButton4(), Qt::LeftButton);
    QCOMPARE(customers()->IdClienteSelezionato, QString());
    customers()->TabPanel1()->setCurrentIndex(1);
}

// The old file is removed first so a printout from an earlier run cannot pass for this one; an
// empty string means the click wrote no file.
QString TestShownAgain::print(QPushButton *button, const QString &name)
{
    const QString pdf = m_pdfDir.filePath(name + QStringLiteral(".pdf"));
    QFile::remove(pdf);
    PrintToPdf::answerDialogs(pdf);
    QTest::mouseClick(button, Qt::LeftButton);
    return QFile::exists(pdf) ? pdf : QString();
}

void TestShownAgain::printoutsBillWhatTheFileHolds_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("customer");

    // Both printouts lose purchase 11, so both read BreadBill.
    QTest::newRow("month row deleted on the standing-orders page")
        << Change::MonthRowDeleted << BreadBill << BreadBill << "Anna";
    // Ticking paid drops the milk from the statement, which lists what is owed, while the month
    // still bills it: BreadBill and FullBill.
    QTest::newRow("paid ticked on the amounts-due page")
        << Change::PaidTicked << BreadBill << FullBill << "Anna";
    // Paid all leaves nothing owed but the service cost: "5.00 5.00" is that cost and the total.
    QTest::newRow("Paid all on the standing-orders page")
        << Change::PaidAll << "5.00 5.00" << FullBill << "Anna";
    // Bread goes from 2 to 3: 2.10 x 3 = 6.30, and 6.30 + 3.00 + 5.00 = 14.30 on both printouts.
    QTest::newRow("quantity changed on the daily list")
        << Change::DailyQuantity << "P1 2.10 3.00 6.30 P2 1.50 2.00 3.00 5.00 14.30"
        << "P1 2.10 3.00 6.30 P2 1.50 2.00 3.00 5.00 14.30" << "Anna";
    // Confirm leaves no customer chosen: the statement bills nobody.
    QTest::newRow("service cost confirmed on the customer form")
        << Change::ServiceCost << "" << "P1 2.10 2.00 4.20 P2 1.50 2.00 3.00 7.50 14.70"
        << "Anna";
    // The bill stays FullBill; only the name in the month printout's heading and in the list row
    // looked up changes.
    QTest::newRow("customer renamed on the customer form")
        << Change::Renamed << "" << FullBill << "Annalisa";
}

void TestShownAgain::printoutsBillWhatTheFileHolds()
{
    QFETCH(Change, change);
    QFETCH(QString, statement);
    QFETCH(QString, month);
    QFETCH(QString, customer);
    QVERIFY(openWindow());
    chooseAnnasMonth();
    // Both lists are scrolled to 5 before the change, so the checks below can tell a page that
    // keeps the user's place from one that starts again at the top.
    QScrollBar *statementScroll = customers()->ListaMese()->verticalScrollBar();
    QScrollBar *monthScroll = orders()->ListaMese()->verticalScrollBar();
    statementScroll->setValue(5);
    monthScroll->setValue(5);

    switch (change) {
    case Change::MonthRowDeleted:
        // A click on the total cell of purchase 11 makes it the chosen month row, IdRigaMese "11";
        // BevelButton12 then deletes that row.
        clickCell(orders()->ListaMese(), rowOfPurchase(orders()->ListaMese(), 11),
                  MonthGrid::ColTotal);
        QCOMPARE(orders()->IdRigaMese, QStringLiteral("11"));
        QTest::mouseClick(orders()->BevelButton12(), Qt::LeftButton);
        break;
    case Change::PaidTicked: {
        show(QStringLiteral("Customer schedule"));
        ListBase *due = m_window->myccContainerScadenziario->ListaMese();
        const int row = rowOfPurchase(due, 11);
        QVERIFY(row >= 0);
        // The paid cell is ticked by setting Qt::Checked on its check state role in the model of
        // the amounts-due list.
        due->listModel()->setData(due->listModel()->index(row, MonthGrid::ColPaid), Qt::Checked,
                                  Qt::CheckStateRole);
        break;
    }
    case Change::PaidAll:
        QTest::mouseClick(orders()->BevelButton16(), Qt::LeftButton);
        break;
    case Change::DailyQuantity: {
        show(QStringLiteral("Daily calendar"));
        ContainerCalendarioGiorno *daily = m_window->myccContainerCalendarioGiorno;
        int row = -1;
        // The loop keeps the last row whose purchase id is 10, Anna's bread line.
        for (int r = 0; r < daily->ListaGiorno()->ListCount(); ++r) {
            if (daily->purchaseId(r) == QLatin1String("10"))
                row = r;
        }
        QVERIFY(typeIntoCell(daily->ListaGiorno(), row, ContainerCalendarioGiorno::ColQuantita,
                             QStringLiteral("3")));
        break;
    }
    case Change::ServiceCost:
        // The month printout then reads 4.20 + 3.00 + 7.50 = 14.70.
        confirmOnCustomerForm(customers()->costoservizio(), QStringLiteral("7.50"));
        break;
    case Change::Renamed:
        confirmOnCustomerForm(customers()->nome(), QStringLiteral("Annalisa"));
        break;
    }
    // No message may have been shown while the change was made.
    QVERIFY(m_db->shown.isEmpty());
    // Where the user left each list.
    const int statementAt = statementScroll->value();
    const int monthAt = monthScroll->value();
    // Both lists must still be scrolled, or comparing the values after the pages are shown again
    // would prove nothing.
    QVERIFY(statementAt > 0 && monthAt > 0);

    show(QStringLiteral("Customers"));
    QCOMPARE(customers()->TabPanel1()->currentIndex(), 1);
    QCOMPARE(customers()->MenuMese()->currentIndex(), m_today.month() - 1);
    QCOMPARE(customers()->MenuAnno()->currentText(), QString::number(m_today.year()));
    QCOMPARE(statementScroll->value(), statementAt);
    // After a confirm no customer is chosen, so the list has no selected row (-1) and the
    // statement bills nobody; otherwise Anna, id 1, stays chosen in row 0.
    const bool confirmed = change == Change::ServiceCost || change == Change::Renamed;
    QCOMPARE(customers()->IdClienteSelezionato, confirmed ? QString() : QStringLiteral("1"));
    QCOMPARE(customers()->ElencoClienti()->ListIndex(), confirmed ? -1 : 0);
    const QString statementPdf = print(customers()->BevelButton7(), QStringLiteral("statement"));
    QVERIFY(!statementPdf.isEmpty());
    QCOMPARE(printedBill(statementPdf), statement);

    show(QStringLiteral("Manage Calendar"));
    // The standing-orders page keeps Anna by id, even renamed; her row is looked up by the name
    // now in the file, Annalisa in that data row.
    QCOMPARE(orders()->IdClienteSelezionato, QStringLiteral("1"));
    QVERIFY(orders()->ElencoClienti()->Selected(rowNamed(orders()->ElencoClienti(), customer)));
    QCOMPARE(orders()->TabPanel1()->currentIndex(), 1);
    QCOMPARE(orders()->MenuMese()->currentIndex(), m_today.month() - 1);
    QCOMPARE(monthScroll->value(), monthAt);
    const QString monthPdf = print(orders()->BevelButton13(), QStringLiteral("month"));
    QVERIFY(!monthPdf.isEmpty());
    QCOMPARE(printedBill(monthPdf), month);
    // The month is written without padding, as QString::arg gives an int, and the name is the one
    // the file now holds.
    QCOMPARE(printedTitle(monthPdf), QStringLiteral("Mese: %1 - Anno: %2 - Cliente: %3")
                                         .arg(m_today.month())
                                         .arg(m_today.year())
                                         .arg(customer));
}

void TestShownAgain::standingOrdersCustomerListFollowsTheRegister_data()
{
    QTest::addColumn<CustomerChange>("change");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("chosen");

    // Carla, added, matches the search "r" and is listed after the Rosas; Bruno, id 2, stays
    // chosen.
    QTest::newRow("customer added") << CustomerChange::Added
                                    << QStringList{"Bruno", "Rosa", "Carla"} << "2";
    // "+" then has nobody to store a standing order for.
    QTest::newRow("chosen customer deleted")
        << CustomerChange::Deleted << QStringList{"Rosa"} << "";
}

void TestShownAgain::standingOrdersCustomerListFollowsTheRegister()
{
    QFETCH(CustomerChange, change);
    QFETCH(QStringList, listed);
    QFETCH(QString, chosen);
    // Enough customers with an "r" in their town for the list to scroll.
    for (int i = 0; i < 20; ++i) {
        // Twenty rows named Rosa, town Roma, make the list longer than it shows, so its scroll
        // position has something to keep.
        QVERIFY(appoggioSQLite::execute(
            QStringLiteral("insert into clienti (nome,comune) values ('Rosa', 'Roma')")));
    }
    // The one "Rosa" of the expected list stands for them all: twenty copies go in before it, then
    // removeOne drops the first of the 21, leaving twenty. For the added row, {Bruno, Rosa, Carla}
    // becomes Bruno, twenty Rosa, Carla.
    for (int i = 0; i < 20; ++i)
        listed.insert(listed.indexOf(QStringLiteral("Rosa")), QStringLiteral("Rosa"));
    listed.removeOne(QStringLiteral("Rosa"));
    QVERIFY(openWindow());

    show(QStringLiteral("Manage Calendar"));
    // The search is typed and run with BevelButton1, so it is the search last run when the page
    // comes back.
    QTest::keyClicks(orders()->CampoRicerca(), QStringLiteral("r"));
    QTest::mouseClick(orders()->BevelButton1(), Qt::LeftButton);
    choose(orders()->ElencoClienti(), QStringLiteral("Bruno"));
    // Bruno has one standing order, in the Monday list.
    QCOMPARE(orders()->ListaGiorno(1)->ListCount(), 1);
    QScrollBar *scroll = orders()->ElencoClienti()->verticalScrollBar();
    // A maximum above 3 proves the list scrolls, so finding the value 3 again later means the
    // place was kept.
    QVERIFY(scroll->maximum() > 3);
    scroll->setValue(3);

    show(QStringLiteral("Customers"));
    if (change == CustomerChange::Added) {
        // BevelButton2 starts a new customer, the name is typed, and BevelButton4 confirms.
        QTest::mouseClick(customers()->BevelButton2(), Qt::LeftButton);
        QTest::keyClicks(customers()->nome(), QStringLiteral("Carla"));
        QTest::mouseClick(customers()->BevelButton4(), Qt::LeftButton);
    } else {
        // BevelButton3 deletes the chosen customer.
        choose(customers()->ElencoClienti(), QStringLiteral("Bruno"));
        QTest::mouseClick(customers()->BevelButton3(), Qt::LeftButton);
    }
    QVERIFY(m_db->shown.isEmpty());

    show(QStringLiteral("Manage Calendar"));
    QCOMPARE(orders()->CampoRicerca()->text(), QStringLiteral("r"));
    QCOMPARE(names(orders()->ElencoClienti()), listed);
    QCOMPARE(orders()->IdClienteSelezionato, chosen);
    // Bruno, when still chosen, is row 0 of the list.
    QCOMPARE(orders()->ElencoClienti()->ListIndex(), chosen.isEmpty() ? -1 : 0);
    QCOMPARE(scroll->value(), 3);
    // The Monday list shows Bruno's one row, or nothing once no customer is chosen.
    QCOMPARE(orders()->ListaGiorno(1)->ListCount(), chosen.isEmpty() ? 0 : 1);

    // Counts the standing-order rows of customer id 2, Bruno, before and after "+".
    const auto standingOrders = [] {
        auto rows = appoggioSQLite::select(
            QStringLiteral("select count(*) from giornisettimana where idcliente=2"));
        return rows && rows->next() ? rows->value(0).toInt() : -1;
    };
    const int before = standingOrders();
    QTest::mouseClick(orders()->BevelButton2(), Qt::LeftButton);
    // With nobody chosen "+" beeps once and writes nothing; with Bruno chosen it adds one row and
    // does not beep.
    QCOMPARE(m_beeps, chosen.isEmpty() ? 1 : 0);
    QCOMPARE(standingOrders(), chosen.isEmpty() ? before : before + 1);
}

void TestShownAgain::newCustomerInheritsNothingOfAFormerOne_data()
{
    QTest::addColumn<FormerCustomer>("former");
    // Id 2 is Bruno; id 3 belongs to no customer, so rows under it stand for those of a customer
    // deleted before this run.
    QTest::addColumn<qint64>("formerId");
    // Bruno, the last customer added, owes a cake and is deleted after "Yes".
    QTest::newRow("last customer deleted on the page") << FormerCustomer::DeletedOnThePage << 2LL;
    // A file that already holds the rows of a customer deleted before this run.
    QTest::newRow("rows of a customer deleted earlier") << FormerCustomer::DeletedEarlier << 3LL;
}

void TestShownAgain::newCustomerInheritsNothingOfAFormerOne()
{
    QFETCH(FormerCustomer, former);
    QFETCH(qint64, formerId);
    // A cake of today and a standing order are written under the former id before the window
    // opens, so the page reads them from the start.
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into acquisti (idcli,data,giorno,mese,anno,codice,descrizione,"
                       "prezzo,quantita,totale,consegnato,pagato) "
                       "values (?,?,?,?,?,'P3','Torta',10,1,10,0,0)"),
        {formerId, m_today, m_today.day(), m_today.month(), m_today.year()}));
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into giornisettimana (idcliente,giornosett,codice,descrizione,"
                       "prezzo,quantita,totale) values (?,2,'P3','Torta',10,1,10)"),
        {formerId}));
    QVERIFY(openWindow());
    show(QStringLiteral("Customers"));
    if (former == FormerCustomer::DeletedOnThePage) {
        // The ask is answered with the index of "Yes" and counted, so deleting Bruno must ask
        // exactly once. The scope guard resets the handler when the block ends.
        int asked = 0;
        Messages::setAskHandler([&asked](const QString &, const QString &,
                                         const QStringList &buttons, int, int) {
            ++asked;
            return int(buttons.indexOf(QStringLiteral("Yes")));
        });
        const auto restore = qScopeGuard([] { Messages::setAskHandler({}); });
        choose(customers()->ElencoClienti(), QStringLiteral("Bruno"));
        QTest::mouseClick(customers()->BevelButton3(), Qt::LeftButton);
        QCOMPARE(asked, 1);
        QCOMPARE(count(QStringLiteral("select count(*) from clienti where id=?"), {formerId}), 0);
    }
    const QString formerRows = QStringLiteral("select count(*) from acquisti where idcli=?");
    // The former customer's purchase is still there after the delete.
    QCOMPARE(count(formerRows, {formerId}), 1);

    // Neri Paolo is added through the form, as the user adds a customer.
    QTest::mouseClick(customers()->BevelButton2(), Qt::LeftButton);
    QTest::keyClicks(customers()->nome(), QStringLiteral("Neri Paolo"));
    QTest::mouseClick(customers()->BevelButton4(), Qt::LeftButton);
    QVERIFY(m_db->shown.isEmpty());
    // count gives the new id here; above 0 means the customer was stored.
    const int neri =
        count(QStringLiteral("select id from clienti where nome='Neri Paolo'"));
    QVERIFY(neri > 0);
    // Neither purchases nor standing orders under the new id: had he been given the former id, the
    // cake and its standing order would be his.
    QCOMPARE(count(formerRows, {neri}), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from giornisettimana where idcliente=?"),
                   {neri}),
             0);
    // The former customer's rows stay in the file.
    QCOMPARE(count(formerRows, {formerId}), 1);

    // His statement of this month, shown and printed.
    customers()->MenuMese()->setCurrentIndex(m_today.month() - 1);
    // The year is set as edit text, as typing it would.
    customers()->MenuAnno()->setEditText(QString::number(m_today.year()));
    choose(customers()->ElencoClienti(), QStringLiteral("Neri Paolo"));
    customers()->TabPanel1()->setCurrentIndex(1);
    // The cake stays out of his month grid, his printed statement, the amounts due and the daily
    // list.
    QVERIFY(!showsText(customers()->ListaMese(), QStringLiteral("Torta")));
    const QString statementPdf = print(customers()->BevelButton7(), QStringLiteral("statement"));
    QVERIFY(!statementPdf.isEmpty());
    QVERIFY2(!printedBill(statementPdf).contains(QLatin1String("P3")),
             qPrintable(printedBill(statementPdf)));

    show(QStringLiteral("Customer schedule"));
    QVERIFY(!showsText(m_window->myccContainerScadenziario->ListaMese(), QStringLiteral("Torta")));
    show(QStringLiteral("Daily calendar"));
    QVERIFY(!showsText(m_window->myccContainerCalendarioGiorno->ListaGiorno(),
                       QStringLiteral("Torta")));

    // His default week is empty, and a month filled from the default weeks bills him nothing.
    show(QStringLiteral("Manage Calendar"));
    choose(orders()->ElencoClienti(), QStringLiteral("Neri Paolo"));
    // His default week shows no row.
    QCOMPARE(orders()->ListaGiorno(1)->ListCount(), 0);
    orders()->TabPanel1()->setCurrentIndex(1);
    // January (index 0) of next year is filled with BevelButton10: exactly one message is shown,
    // the year then holds rows, and none of them is Neri Paolo's.
    orders()->MenuMese()->setCurrentIndex(0);
    orders()->MenuAnno()->setEditText(QString::number(m_today.year() + 1));
    QTest::mouseClick(orders()->BevelButton10(), Qt::LeftButton);
    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY(count(QStringLiteral("select count(*) from acquisti where anno=?"),
                  {m_today.year() + 1})
            > 0);
    QCOMPARE(count(formerRows, {neri}), 0);
    QVERIFY(!showsText(orders()->ListaMese(), QStringLiteral("Torta")));
}

void TestShownAgain::longZonePickedShowsItsStartWhenShownAgain_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("search zone") << "ZonaRicerca";
    QTest::newRow("form zone") << "zona";
}

// A long zone picked from a box's list of the customers page, the page left and shown again:
// the box, which has the focus again, shows how the zone begins.
void TestShownAgain::longZonePickedShowsItsStartWhenShownAgain()
{
    QFETCH(QString, box);
    const QString longZone = QStringLiteral("SUD - ZONA INDUSTRIALE E PORTO");
    // The zone is written into Bruno's row before the window opens, so the page reads it with the
    // rest of the file.
    QVERIFY(appoggioSQLite::execute(QStringLiteral("update clienti set zona=? where id=2"),
                                    {longZone}));
    QVERIFY(openWindow());
    show(QStringLiteral("Customers"));
    // Looked up by object name, the value of the box column.
    auto *zone = customers()->findChild<QComboBox *>(box);
    QVERIFY(zone);
    QLineEdit *edit = zone->lineEdit();
    QVERIFY(edit);
    // Into the box, then its list.
    QTest::mouseClick(edit, Qt::LeftButton);
    // The click into the text part gives the box the focus before its list is opened; QTRY_VERIFY
    // waits for the focus to arrive.
    QTRY_VERIFY(zone->hasFocus());
    pickFromList(zone, longZone);
    // A failure inside pickFromList only leaves the helper; the test stops here instead of
    // checking a pick that never happened.
    if (QTest::currentTestFailed())
        return;
    // The zone must be wider than the edit, or the whole text would show whatever the cursor
    // position.
    QVERIFY(edit->fontMetrics().horizontalAdvance(longZone) > edit->width());
    // As the box shows it once the pick is done.
    edit->setCursorPosition(0);

    show(QStringLiteral("Products"));
    show(QStringLiteral("Customers"));
    QCOMPARE(zone->currentText(), longZone);
    // Cursor 0 means the edit shows the zone's start.
    QCOMPARE(edit->cursorPosition(), 0);
    QVERIFY(m_db->shown.isEmpty());
}

void TestShownAgain::zoneMenusOfferTheConsolidatedSpelling_data()
{
    // shownWhileRun is the page in view when the command runs; shownAfter, when not empty, the
    // page shown after it.
    QTest::addColumn<QString>("shownWhileRun");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("customers page shown again") << "Products" << "Customers";
    QTest::newRow("customers page in view") << "Customers" << "";
    QTest::newRow("daily page in view") << "Daily calendar" << "";
}

void TestShownAgain::zoneMenusOfferTheConsolidatedSpelling()
{
    QFETCH(QString, shownWhileRun);
    QFETCH(QString, shownAfter);
    // Anna's zone becomes "nord " and Carla is added with "Nord": two spellings of one zone, which
    // the command turns into "NORD".
    QVERIFY(TestDatabase::run({"update clienti set zona='nord ' where id=1",
                               "insert into clienti (nome,zona) values ('Carla','Nord')"}));
    QVERIFY(openWindow());
    show(QStringLiteral("Customers"));
    // "a" is typed into the search field and never searched.
    QTest::keyClicks(customers()->CampoRicerca(), QStringLiteral("a"));
    show(shownWhileRun);

    // Chosen with the mouse through the menu bar; the only message is the command's own.
    chooseMenuItem(QStringLiteral("ManutenzioneConsolidazone"));
    QCOMPARE(m_db->shown, QStringList{QStringLiteral("Zone consolidate")});
    if (!shownAfter.isEmpty())
        show(shownAfter);

    const QStringList consolidated{QStringLiteral("NORD"), QStringLiteral("SUD")};
    // On the daily page only its zone box is checked, and only its first two items.
    if (shownWhileRun == QLatin1String("Daily calendar")) {
        QCOMPARE(items(m_window->myccContainerCalendarioGiorno->Zona()).mid(0, 2), consolidated);
        return;
    }
    // The search box and the form box offer only the consolidated names.
    QCOMPARE(items(customers()->ZonaRicerca()), consolidated);
    QCOMPARE(items(customers()->zona()), consolidated);
    // "a" was typed and never searched: the list is that of the search run last.
    QCOMPARE(customers()->CampoRicerca()->text(), QStringLiteral("a"));
    QCOMPARE(names(customers()->ElencoClienti()), (QStringList{"Anna", "Bruno", "Carla"}));
}

void TestShownAgain::maintenanceWhileTheFileIsHeldSaysItOnce_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Chosen>("how");
    // Three ways times three pages: nine rows, each named by its page and its way.
    for (const auto &[how, chosen] :
         {std::pair(Chosen::Clicked, "clicked"),
          std::pair(Chosen::DesktopMenuBar, "chosen in the desktop's menu bar"),
          std::pair(Chosen::AccessibilityPress, "pressed by an accessibility tool")}) {
        QTest::addRow("customers, %s", chosen) << "Customers" << how;
        QTest::addRow("customer schedule, %s", chosen) << "Customer schedule" << how;
        QTest::addRow("daily calendar, %s", chosen) << "Daily calendar" << how;
    }
}

// The command and the page read again after it are one act of the user, however the item was
// chosen: a file another program holds is said once, and nothing is changed.
void TestShownAgain::maintenanceWhileTheFileIsHeldSaysItOnce()
{
    QFETCH(QString, shown);
    QFETCH(Chosen, how);
    // A zone the command would rewrite, so the command has something to write.
    QVERIFY(TestDatabase::run({"update clienti set zona='nord ' where id=1"}));
    QVERIFY(openWindow());
    show(shown);
    DatabaseFile::FileLock lock;
    // busy_timeout 0 makes the program's connection fail at once on the held file rather than wait
    // for it.
    QVERIFY(appoggioSQLite::execute(QStringLiteral("PRAGMA busy_timeout=0")));
    // Another connection takes the file with BEGIN EXCLUSIVE and holds it until release.
    QVERIFY(lock.take(appoggioSQLite::dbfile(), QStringLiteral("BEGIN EXCLUSIVE")));
    // Messages from opening the window and page are cleared, so only what the command causes is
    // compared.
    m_db->shown.clear();

    chooseMenuItem(QStringLiteral("ManutenzioneConsolidazone"), how);
    // One message only, and the zone is still "nord " once the file is free again.
    QCOMPARE(m_db->shown, QStringList{QStringLiteral(
                              "Another program is using the data file: the change was not saved.")});
    lock.release();
    QCOMPARE(storedValue(QStringLiteral("clienti"), QStringLiteral("zona"), 1).toString(),
             QStringLiteral("nord "));
}

void TestShownAgain::maintenanceChosenWhileABoxOfAnotherClickIsOpenIsAnActOfItsOwn_data()
{
    QTest::addColumn<Chosen>("how");
    QTest::newRow("chosen in the desktop's menu bar") << Chosen::DesktopMenuBar;
    QTest::newRow("pressed by an accessibility tool") << Chosen::AccessibilityPress;
}

// A page chosen while another program holds the file says it could not be read. The other
// program finishes while that box is up, and the command comes then, with no click of the
// window: it is an act of its own, which consolidates the zones and says so.
void TestShownAgain::maintenanceChosenWhileABoxOfAnotherClickIsOpenIsAnActOfItsOwn()
{
    QFETCH(Chosen, how);
    QVERIFY(TestDatabase::run({"update clienti set zona='nord ' where id=1"}));
    QVERIFY(openWindow());
    // Products first, so showing Customers below reads the file while another connection holds it.
    show(QStringLiteral("Products"));
    DatabaseFile::FileLock lock;
    QVERIFY(appoggioSQLite::execute(QStringLiteral("PRAGMA busy_timeout=0")));
    QVERIFY(lock.take(appoggioSQLite::dbfile(), QStringLiteral("BEGIN EXCLUSIVE")));
    m_db->shown.clear();
    bool chosen = false;
    // The first message, the failed read, releases the file and chooses the command from inside
    // that message; std::exchange returns the old value, so later messages, the command's own
    // among them, are only recorded. The handler holds lock and chosen by reference, so it is
    // replaced before they go out of scope.
    Messages::setShowHandler([&](const QString &text) {
        m_db->shown.append(text);
        if (std::exchange(chosen, true))
            return;
        lock.release();
        chooseMenuItem(QStringLiteral("ManutenzioneConsolidazone"), how);
    });
    show(QStringLiteral("Customers"));
    Messages::setShowHandler([this](const QString &text) { m_db->shown.append(text); });
    // The read failure comes first, then the command's own message, and the zone is stored as
    // "NORD".
    QCOMPARE(m_db->shown,
             (QStringList{QStringLiteral("Another program is using the data file: it could not "
                                         "be read. Try again in a moment."),
                          QStringLiteral("Zone consolidate")}));
    QCOMPARE(storedValue(QStringLiteral("clienti"), QStringLiteral("zona"), 1).toString(),
             QStringLiteral("NORD"));
}

// January of next year is filled in December: both year boxes offer it once their page is shown
// again, and keep the year the user had.
void TestShownAgain::yearBoxesOfferAYearFilledMeanwhile()
{
    QVERIFY(openWindow());
    const QString year = QString::number(m_today.year());
    const QString next = QString::number(m_today.year() + 1);
    show(QStringLiteral("Customers"));
    // The customers page is set to this year; the standing-orders page already shows it and does
    // not yet offer next year.
    customers()->MenuAnno()->setEditText(year);
    show(QStringLiteral("Manage Calendar"));
    QCOMPARE(orders()->MenuAnno()->currentText(), year);
    QVERIFY(!items(orders()->MenuAnno()).contains(next));

    show(QStringLiteral("Daily calendar"));
    // January 1st of next year is written while neither year box is in view.
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into acquisti (idcli,data,giorno,mese,anno,codice,descrizione,"
                       "prezzo,quantita,totale,consegnato,pagato) "
                       "values (1,?,1,1,?,'P1','Pane',2.1,2,4.2,0,0)"),
        {QDate(m_today.year() + 1, 1, 1), m_today.year() + 1}));

    // Each page, shown again, offers both years, newest first, and keeps this year chosen.
    for (const auto &[caption, box] :
         {std::pair(QStringLiteral("Customers"), customers()->MenuAnno()),
          std::pair(QStringLiteral("Manage Calendar"), orders()->MenuAnno())}) {
        show(caption);
        QCOMPARE(items(box), (QStringList{next, year}));
        QCOMPARE(box->currentText(), year);
    }
}

void TestShownAgain::shownAgainRunsTheSearchLastRun_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("customers page") << "Customers";
    QTest::newRow("calendar page") << "Manage Calendar";
}

// A text typed into the search field and never searched neither filters the list nor drops the
// chosen customer when the page is shown again.
void TestShownAgain::shownAgainRunsTheSearchLastRun()
{
    QFETCH(QString, page);
    QVERIFY(openWindow());
    // One body serves both pages; the list, the field and the chosen id are taken from the page
    // asked for.
    const bool calendar = page == QLatin1String("Manage Calendar");
    ListBase *list = calendar ? orders()->ElencoClienti() : customers()->ElencoClienti();
    QLineEdit *field = calendar ? orders()->CampoRicerca() : customers()->CampoRicerca();
    show(page);
    choose(list, QStringLiteral("Anna"));
    // "Bruno" is typed after Anna is chosen and never searched.
    QTest::keyClicks(field, QStringLiteral("Bruno"));

    show(QStringLiteral("Products"));
    show(page);
    QCOMPARE(field->text(), QStringLiteral("Bruno"));
    // Both customers are still listed: the typed text filtered nothing.
    QCOMPARE(names(list), (QStringList{"Anna", "Bruno"}));
    QVERIFY(list->Selected(rowNamed(list, QStringLiteral("Anna"))));
    QCOMPARE(calendar ? orders()->IdClienteSelezionato : customers()->IdClienteSelezionato,
             QStringLiteral("1"));
    if (calendar) {
        // The calendar page also still shows Anna's Monday row, P1.
        QCOMPARE(orders()->ListaGiorno(1)->ListCount(), 1);
        QCOMPARE(orders()->ListaGiorno(1)->Cell(0, 0), QStringLiteral("P1"));
    }
}

// Renamed on the customers page, the chosen customer no longer matches the calendar page's
// search: shown again, the page lists him no more and acts for him no more.
void TestShownAgain::calendarCustomerNoLongerListedIsChosenNoMore()
{
    QVERIFY(openWindow());
    show(QStringLiteral("Manage Calendar"));
    // The search "Anna" is run, so the list holds only her.
    QTest::keyClicks(orders()->CampoRicerca(), QStringLiteral("Anna"));
    QTest::mouseClick(orders()->BevelButton1(), Qt::LeftButton);
    choose(orders()->ElencoClienti(), QStringLiteral("Anna"));
    orders()->MenuMese()->setCurrentIndex(m_today.month() - 1);
    // Anna's Monday row and purchase 10 are shown before the rename.
    QCOMPARE(orders()->ListaGiorno(1)->ListCount(), 1);
    QCOMPARE(rowOfPurchase(orders()->ListaMese(), 10) >= 0, true);

    // Renamed Carla on the form, she no longer matches the search "Anna".
    confirmOnCustomerForm(customers()->nome(), QStringLiteral("Carla"));
    QVERIFY(m_db->shown.isEmpty());

    show(QStringLiteral("Manage Calendar"));
    QCOMPARE(orders()->CampoRicerca()->text(), QStringLiteral("Anna"));
    QCOMPARE(orders()->ElencoClienti()->ListCount(), 0);
    QCOMPARE(orders()->IdClienteSelezionato, QString());
    // All seven weekday lists, 0 to 6, are empty, and neither of Anna's purchases is in the month
    // list.
    for (int index = 0; index < 7; ++index)
        QCOMPARE(orders()->ListaGiorno(index)->ListCount(), 0);
    QCOMPARE(rowOfPurchase(orders()->ListaMese(), 10), -1);
    QCOMPARE(rowOfPurchase(orders()->ListaMese(), 11), -1);

    // "+" beeps, and Anna's standing orders stay at one row.
    QTest::mouseClick(orders()->BevelButton2(), Qt::LeftButton);
    QCOMPARE(m_beeps, 1);
    auto rows = appoggioSQLite::select(
        QStringLiteral("select count(*) from giornisettimana where idcliente=1"));
    QVERIFY(rows && rows->next());
    QCOMPARE(rows->value(0).toInt(), 1);
}

// Carlo, the last customer added, has no rows; chosen on the calendar page, he is deleted on the
// customers page and Dario added. Shown again, the page chooses nobody, not Dario in his place.
void TestShownAgain::calendarCustomerDeletedIsNotTakenForTheOneAddedNext()
{
    // Carlo is given id 3 explicitly, so the checks can name him by id.
    QVERIFY(TestDatabase::run({"insert into clienti (id,nome,zona) values (3,'Carlo','NORD')"}));
    QVERIFY(openWindow());
    show(QStringLiteral("Manage Calendar"));
    choose(orders()->ElencoClienti(), QStringLiteral("Carlo"));
    QCOMPARE(orders()->IdClienteSelezionato, QStringLiteral("3"));

    show(QStringLiteral("Customers"));
    // Any ask is answered "Yes".
    Messages::setAskHandler([](const QString &, const QString &, const QStringList &buttons, int,
                               int) { return int(buttons.indexOf(QStringLiteral("Yes"))); });
    choose(customers()->ElencoClienti(), QStringLiteral("Carlo"));
    QTest::mouseClick(customers()->BevelButton3(), Qt::LeftButton);
    QCOMPARE(count(QStringLiteral("select count(*) from clienti where id=3")), 0);
    QTest::mouseClick(customers()->BevelButton2(), Qt::LeftButton);
    QTest::keyClicks(customers()->nome(), QStringLiteral("Dario"));
    QTest::mouseClick(customers()->BevelButton4(), Qt::LeftButton);
    QVERIFY(m_db->shown.isEmpty());
    const int dario = count(QStringLiteral("select id from clienti where nome='Dario'"));
    // Dario's id above 3 shows Carlo's id was not given again; the page must still not choose
    // Dario.
    QVERIFY(dario > 3);

    show(QStringLiteral("Manage Calendar"));
    // Nobody is chosen, and Dario's row is listed but not selected.
    QCOMPARE(orders()->IdClienteSelezionato, QString());
    const int listed = rowNamed(orders()->ElencoClienti(), QStringLiteral("Dario"));
    QVERIFY(listed >= 0);
    QVERIFY(!orders()->ElencoClienti()->Selected(listed));
    // A Monday row goes to nobody.
    QTest::mouseClick(orders()->BevelButton2(), Qt::LeftButton);
    QCOMPARE(m_beeps, 1);
    QCOMPARE(count(QStringLiteral("select count(*) from giornisettimana where idcliente=?"),
                   {dario}),
             0);
}

void TestShownAgain::selectedRowsAreKeptWhenShownAgain_data()
{
    QTest::addColumn<ChosenList>("chosen");
    QTest::newRow("weekday list") << ChosenList::Weekday;
    QTest::newRow("month list") << ChosenList::Month;
    QTest::newRow("statement") << ChosenList::Statement;
}

// The row chosen before another page was shown is still the chosen one: "-" and Delete row act
// on it at once.
void TestShownAgain::selectedRowsAreKeptWhenShownAgain()
{
    QFETCH(ChosenList, chosen);
    QVERIFY(openWindow());
    const bool statement = chosen == ChosenList::Statement;
    const QString page =
        statement ? QStringLiteral("Customers") : QStringLiteral("Manage Calendar");
    show(page);
    if (statement) {
        customers()->MenuMese()->setCurrentIndex(m_today.month() - 1);
        customers()->MenuAnno()->setEditText(QString::number(m_today.year()));
        choose(customers()->ElencoClienti(), QStringLiteral("Anna"));
        customers()->TabPanel1()->setCurrentIndex(1);
    } else {
        choose(orders()->ElencoClienti(), QStringLiteral("Anna"));
        orders()->MenuMese()->setCurrentIndex(m_today.month() - 1);
        orders()->TabPanel1()->setCurrentIndex(chosen == ChosenList::Month ? 1 : 0);
    }
    // The Monday list, the customers page's statement, or the standing-orders page's month list.
    ListBase *list = chosen == ChosenList::Weekday ? orders()->ListaGiorno(1)
        : statement                                ? customers()->ListaMese()
                                                   : orders()->ListaMese();
    // Row 0 of the Monday list is Anna's one standing order; in the month lists purchase 11 is
    // found by id.
    const int row = chosen == ChosenList::Weekday ? 0 : rowOfPurchase(list, 11);
    QVERIFY(row >= 0);
    clickCell(list, row, MonthGrid::ColTotal);
    QVERIFY(list->Selected(row));

    show(QStringLiteral("Products"));
    show(page);
    // Still selected after the page was left and shown again.
    QVERIFY(list->Selected(row));
    switch (chosen) {
    case ChosenList::Weekday: {
        // The Monday list's row has id 1 and day number 2: day numbers run one above the list
        // index, as Wednesday's list 3 holds day 4 in the test below.
        QCOMPARE(orders()->IdRigaGiorno, QStringLiteral("1"));
        QCOMPARE(orders()->NumeroGiorno, 2);
        // The "-" deletes row 1 from the file, with no beep and no message.
        QTest::mouseClick(orders()->BottoneEliminaRigaGiorno(), Qt::LeftButton);
        QVERIFY(storedValue(QStringLiteral("giornisettimana"), QStringLiteral("id"), 1).isNull());
        break;
    }
    case ChosenList::Month:
        QCOMPARE(orders()->IdRigaMese, QStringLiteral("11"));
        QTest::mouseClick(orders()->BevelButton12(), Qt::LeftButton);
        QVERIFY(storedValue(QStringLiteral("acquisti"), QStringLiteral("id"), 11).isNull());
        break;
    case ChosenList::Statement:
        // The statement only checks that purchase 11 is still its chosen row.
        QCOMPARE(customers()->IdRigaMese, QStringLiteral("11"));
        break;
    }
    // No beep and no message in any row.
    QCOMPARE(m_beeps, 0);
    QVERIFY(m_db->shown.isEmpty());
}

// A Wednesday row clicked, then a Monday row: shown again, both lists show their row selected,
// and Wednesday's "-" deletes the Wednesday row, not the Monday one chosen last.
void TestShownAgain::weekdayMinusDeletesWhatItsListShowsWhenShownAgain()
{
    // Row 9, Grissini, is stored on day 4, which the Wednesday list, index 3, shows.
    QVERIFY(TestDatabase::run({"insert into giornisettimana (id,idcliente,giornosett,codice,"
                               "descrizione) values (9,1,4,'G','Grissini')"}));
    QVERIFY(openWindow());
    show(QStringLiteral("Manage Calendar"));
    choose(orders()->ElencoClienti(), QStringLiteral("Anna"));
    ListBase *monday = orders()->ListaGiorno(1);
    ListBase *wednesday = orders()->ListaGiorno(3);
    // Wednesday is clicked first, Monday last.
    clickCell(wednesday, 0, MonthGrid::ColTotal);
    clickCell(monday, 0, MonthGrid::ColTotal);

    show(QStringLiteral("Products"));
    show(QStringLiteral("Manage Calendar"));
    QVERIFY(wednesday->Selected(0));
    QVERIFY(monday->Selected(0));
    // Wednesday's "-" deletes row 9; Monday's row 1 keeps its P1.
    QTest::mouseClick(orders()->BottoneEliminaRigaGiorno11(), Qt::LeftButton);
    QVERIFY(storedValue(QStringLiteral("giornisettimana"), QStringLiteral("id"), 9).isNull());
    QCOMPARE(storedValue(QStringLiteral("giornisettimana"), QStringLiteral("codice"), 1),
             QVariant("P1"));
    QCOMPARE(m_beeps, 0);
    QVERIFY(m_db->shown.isEmpty());
}

void TestShownAgain::pickerLeftOpenWritesOnlyIntoAListReadAgain_data()
{
    QTest::addColumn<ChosenList>("chosen");
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<QString>("table");
    QTest::addColumn<qint64>("rowId");

    // rowId is the row the picker would write into: purchase 12 for Bruno's month, his standing
    // order 2, Anna's purchase 10 on the statement.
    QTest::newRow("month list, nothing changed")
        << ChosenList::Month << Meanwhile::Nothing << "acquisti" << qint64(12);
    QTest::newRow("weekday list, customer deleted")
        << ChosenList::Weekday << Meanwhile::CustomerDeleted << "giornisettimana" << qint64(2);
    QTest::newRow("month list, customer deleted")
        << ChosenList::Month << Meanwhile::CustomerDeleted << "acquisti" << qint64(12);
    QTest::newRow("statement, purchase paid")
        << ChosenList::Statement << Meanwhile::PaidTicked << "acquisti" << qint64(10);
}

// The picker opened from a row stays open while the user works on another page: the choice goes
// into the row only as its list is read again, and opens no cell in a list not on screen.
void TestShownAgain::pickerLeftOpenWritesOnlyIntoAListReadAgain()
{
    QFETCH(ChosenList, chosen);
    QFETCH(Meanwhile, meanwhile);
    QFETCH(QString, table);
    QFETCH(qint64, rowId);
    // Bruno owes nothing: his purchase of today is paid.
    const QString today = m_today.toString(Qt::ISODate);
    // Purchase 12, milk of today for Bruno, stored delivered and paid.
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into acquisti (id,idcli,data,giorno,mese,anno,codice,descrizione,"
                       "prezzo,quantita,totale,consegnato,pagato) "
                       "values (12,2,?,?,?,?,'P2','Latte',1.5,1,1.5,1,1)"),
        {today, m_today.day(), m_today.month(), m_today.year()}));
    // Two products whose descriptions start "Pane ", so the search finds two hits and the picker
    // stays open for a choice.
    QVERIFY(TestDatabase::run({"insert into prodotti (id,codice,descrizione,prezzo) values "
                               "(31,'PB','Pane bianco',2.5),(32,'PN','Pane nero',3)"}));
    QVERIFY(openWindow());

    // Bruno for the standing-orders lists, Anna for the statement.
    const QString customer = chosen == ChosenList::Statement ? QStringLiteral("Anna")
                                                             : QStringLiteral("Bruno");
    ListBoxModificabili *list = nullptr;
    int row = 0;
    if (chosen == ChosenList::Statement) {
        show(QStringLiteral("Customers"));
        customers()->MenuMese()->setCurrentIndex(m_today.month() - 1);
        customers()->MenuAnno()->setEditText(QString::number(m_today.year()));
        choose(customers()->ElencoClienti(), customer);
        customers()->TabPanel1()->setCurrentIndex(1);
        list = customers()->ListaMese();
        row = rowOfPurchase(list, rowId);
    } else {
        show(QStringLiteral("Manage Calendar"));
        choose(orders()->ElencoClienti(), customer);
        orders()->MenuMese()->setCurrentIndex(m_today.month() - 1);
        orders()->TabPanel1()->setCurrentIndex(chosen == ChosenList::Month ? 1 : 0);
        list = chosen == ChosenList::Month ? orders()->ListaMese() : orders()->ListaGiorno(1);
        // In the Monday list Bruno's standing order is row 0.
        if (chosen == ChosenList::Month)
            row = rowOfPurchase(list, rowId);
    }
    QVERIFY(row >= 0);
    // The search from the row's cell opens the picker, which stays open while the test goes on.
    searchFromCell(list, row, QStringLiteral("Pane "));
    FinestraSelezioneArticolo *picker = openPicker();
    QVERIFY(picker);
    QCOMPARE(picker->ElencoArticoli()->ListCount(), 2);

    // Meanwhile a page is shown, Bruno is deleted, or purchase 10 is ticked paid, which takes it
    // off the statement.
    switch (meanwhile) {
    case Meanwhile::Nothing:
        show(QStringLiteral("Products"));
        break;
    case Meanwhile::CustomerDeleted:
        show(QStringLiteral("Customers"));
        choose(customers()->ElencoClienti(), customer);
        QTest::mouseClick(customers()->BevelButton3(), Qt::LeftButton);
        QVERIFY(storedValue(QStringLiteral("clienti"), QStringLiteral("id"), 2).isNull());
        break;
    case Meanwhile::PaidTicked: {
        show(QStringLiteral("Customer schedule"));
        ListBase *due = m_window->myccContainerScadenziario->ListaMese();
        const int dueRow = rowOfPurchase(due, rowId);
        QVERIFY(dueRow >= 0);
        due->listModel()->setData(due->listModel()->index(dueRow, MonthGrid::ColPaid),
                                  Qt::Checked, Qt::CheckStateRole);
        break;
    }
    }
    // The list the pick came from is off screen when the choice is made.
    QVERIFY(!list->isVisible());
    QVERIFY(m_db->shown.isEmpty());

    // Row 0 of the picker is PB.
    picker->ElencoArticoli()->setListIndex(0);
    QCOMPARE(picker->CodiceArticoloDaInviare, QStringLiteral("PB"));
    picker->BottoneSeleziona()->click();
    // Choosing closes the picker and opens no cell in the hidden list.
    QVERIFY(!openPicker());
    QVERIFY(!list->ActiveTextControl());
    // Only the row still listed takes PB; otherwise the program says the row is no longer listed
    // and the file keeps its code, P1 for purchase 10 and P2 for the others.
    const bool written = meanwhile == Meanwhile::Nothing;
    QCOMPARE(m_db->shown,
             written ? QStringList() : QStringList{FinestraSelezioneArticolo::rowNotListedText()});
    QCOMPARE(storedValue(table, QStringLiteral("codice"), rowId).toString(),
             written ? QStringLiteral("PB") : chosen == ChosenList::Statement
                 ? QStringLiteral("P1")
                 : QStringLiteral("P2"));
}

void TestShownAgain::cellOpenWhenTheWindowClosesIsStored_data()
{
    // pressed is the index the ask returns when the window closes: 0, Cancel, keeps the window; 1,
    // Quit!, lets it close.
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("stays");
    QTest::newRow("Cancel") << 0 << true;
    QTest::newRow("Quit!") << 1 << false;
}

// Anna's Monday row, its quantity typed and the window closed with the cell still open.
void TestShownAgain::cellOpenWhenTheWindowClosesIsStored()
{
    QFETCH(int, pressed);
    QFETCH(bool, stays);
    // Every ask during the test returns pressed.
    Messages::setAskHandler(
        [pressed](const QString &, const QString &, const QStringList &, int, int) {
            return pressed;
        });
    QVERIFY(openWindow());
    show(QStringLiteral("Manage Calendar"));
    choose(orders()->ElencoClienti(), QStringLiteral("Anna"));
    ListBoxModificabili *monday = orders()->ListaGiorno(1);
    QCOMPARE(monday->ListCount(), 1);
    clickCell(monday, 0, cellOfColumn("quantita"));
    QLineEdit *editor = monday->ActiveTextControl();
    QVERIFY(editor);
    // Ctrl+A selects the cell's text, so the typed "5" replaces the stored 2.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "5");

    m_window->close();

    // Column 5 of the row holds its id, read after the close.
    const qint64 id = monday->Cell(0, 5).toLongLong();
    if (stays) {
        // Closing given up: the cell is still open on what was typed.
        QCOMPARE(monday->ActiveTextControl(), editor);
        QCOMPARE(editor->text(), QStringLiteral("5"));
        // The file still holds 2 while the cell stays open.
        QCOMPARE(storedValue("giornisettimana", "quantita", id), QVariant(2.0));
    } else {
        // The typed 5 is stored and the total computed again: 5 x 2.10 = 10.5.
        QCOMPARE(storedValue("giornisettimana", "quantita", id), QVariant(5.0));
        QCOMPARE(storedValue("giornisettimana", "totale", id).toDouble(), 10.5);
    }
}

// The quantity cell a pick opened on Anna's statement, typed into, and the window closed.
void TestShownAgain::quantityTypedAfterAPickOnTheStatementIsStoredWhenTheWindowCloses()
{
    // Quit!
    Messages::setAskHandler(
        [](const QString &, const QString &, const QStringList &, int, int) { return 1; });
    // One product, "Torta", so the search from the cell takes it at once and leaves no picker
    // open.
    QVERIFY(TestDatabase::run({"insert into prodotti (id,codice,descrizione,prezzo) values "
                               "(40,'TAR','Torta',12.5)"}));
    QVERIFY(openWindow());
    show(QStringLiteral("Customers"));
    customers()->MenuMese()->setCurrentIndex(m_today.month() - 1);
    customers()->MenuAnno()->setEditText(QString::number(m_today.year()));
    choose(customers()->ElencoClienti(), QStringLiteral("Anna"));
    customers()->TabPanel1()->setCurrentIndex(1);
    ListBoxModificabili *list = customers()->ListaMese();
    // Purchase 10, Anna's bread line, is the row the pick rewrites.
    const int row = rowOfPurchase(list, 10);
    QVERIFY(row >= 0);
    // One hit is chosen at once.
    searchFromCell(list, row, QStringLiteral("Torta"));
    // The desktop delivers the window activations the picker asked for.
    QTest::qWait(20);
    // After the pick the quantity cell of the same row is open and has the focus, so the typed
    // keys go into it.
    QVERIFY(list->ActiveTextControl());
    QCOMPARE(list->editingRow(), row);
    QCOMPARE(list->editingColumn(), cellOfColumn("quantita"));
    QCOMPARE(QApplication::focusWidget(), list->ActiveTextControl());
    QTest::keyClicks(QApplication::focusWidget(), "3");

    m_window->close();

    // Closing stores both the pick and the typed quantity: code TAR, quantity 3, total 3 x 12.5 =
    // 37.5.
    QCOMPARE(storedValue("acquisti", "codice", 10), QVariant("TAR"));
    QCOMPARE(storedValue("acquisti", "quantita", 10), QVariant(3.0));
    QCOMPARE(storedValue("acquisti", "totale", 10).toDouble(), 37.5);
    QVERIFY(m_db->shown.isEmpty());
}

int main(int argc, char *argv[])
{
    // The application object owns the maintenance command, as in the program.
    App app(argc, argv);
    TestShownAgain test;
    // QTest::qExec runs every test function, each between init and cleanup, and returns 0 only if
    // all pass.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_shownagain.moc"
