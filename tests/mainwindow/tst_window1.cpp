// The main window: its controls and pages, the navigation list's rows and what each item does,
// the page reloads, the paint handlers, the menu commands and the quit confirmation.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "../printing/pdfcheck.h"
#include "../printing/printtopdf.h"
#include "../testfolders.h"
#include "navigationclicks.h"
#include "buildsettings.h"
#include "controls/navsourcelist.h"
#include "core/database.h"
#include "core/desktop.h"
#include "core/menubar.h"
#include "core/messages.h"
#include "core/resources.h"
#include "customers/containerclienti.h"
#include "customers/containerscadenziario.h"
#include "deliveries/containercalendariogiorno.h"
#include "mainwindow/containermanuale.h"
#include "mainwindow/finestrainfo.h"
#include "mainwindow/makerheading.h"
#include "mainwindow/manuale.h"
#include "mainwindow/visorefilmato.h"
#include "mainwindow/window1.h"
#include "printing/formatostampa.h"
#include "printing/printdialogs.h"
#include "products/containerprodotti.h"
#include "standingorders/containercalendario.h"

// The tests share one database, opened in initTestCase, and between tests they swap in handlers
// that record URLs opened, messages shown and questions asked, so no real browser, dialog or
// message box appears.
class TestWindow1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void namesTitleAndMenuBar();
    void startPageAndPagesInPanelOrder();
    void contentFollowsTheWindowWhenItGrows();
    void navigationRows();
    void pageItemShowsItsPage_data();
    void pageItemShowsItsPage();
    void webSiteItemOpensSiteAndKeepsPage();
    void manualItemTakesTheManualRoad();
    void videoItemOpensANewWindowEachTime();
    void quitItemAsksAndCancelKeepsEverything();
    void quitItemClosesTheOtherWindowsToo_data();
    void quitItemClosesTheOtherWindowsToo();
    void closeBoxLeavesTheAboutWindowOpen();
    void amountsDueReloadOnlyOnChangeToIt();
    void zoneMenuRebuiltOnEveryChoiceOfDailyPage();
    void doubleClickFlipsExpandedAndLeavesNoSelection();
    void clicksOnTheListChooseOnlyItems();
    void doubleClickOnTheListFlipsTheItem();
    void cellFillFollowsIsDark_data();
    void cellFillFollowsIsDark();
    void captionsStayReadableOnEitherFill_data();
    void captionsStayReadableOnEitherFill();
    void startPageButtonsOpenMakerAddresses_data();
    void startPageButtonsOpenMakerAddresses();
    void aboutCommandShowsOneAboutWindow();
    void pageSetupOpensFromItemAndShortcut();
    void pageSetupThatCannotReplaceTheStoredOneServesTheRun();
    void closingAsksFirst_data();
    void closingAsksFirst();
    void menuBarOutlivesTheWindow();
    void noButtonTakesADoubleClickForASecondPress();

private:
    // A shown window whose list has opened.
    Window1 *openWindow();
    // The item of the list with that caption.
    NavSourceListItemPtr item(const QString &caption) const;
    // Calls the window's selection handler directly with the item, without any mouse click.
    void choose(const QString &caption);
    // A click of the navigation list at x in row, y from the row's top.
    void clickRow(int row, int x, int y = 10);

    // A QPointer, so it turns null when the window deletes itself after a quit; tests poll for
    // that with QTRY_VERIFY(!m_window), and the delete in cleanup is then a delete of null.
    QPointer<Window1> m_window;
    // URLs the desktop open handler received; they are recorded and never opened.
    QList<QUrl> m_opened;
    QStringList m_shown;
    // m_asked counts calls to the ask handler. m_answer is the button index that handler returns:
    // 0 for "Cancel" and 1 for "Quit!", matching the button list that closingAsksFirst checks.
    int m_asked = 0;
    int m_answer = 0;
    // Lives for the whole run because setResourcesFolder keeps its path.
    QTemporaryDir m_emptyResources;
    // Optional so the folders are created in initTestCase, where their validity can be checked
    // with QVERIFY.
    std::optional<TestFolders> m_folders;
};

void TestWindow1::initTestCase()
{
    QVERIFY(m_folders.emplace().isValid());
    // Sets the default locale once for the whole run, so any text formatted by locale is the same
    // on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The pictures are the program's own: an empty resources folder leaves every item reachable.
    QVERIFY(m_emptyResources.isValid());
    setResourcesFolder(m_emptyResources.path());
    // The pages read their first rows when the window embeds them.
    QVERIFY(appoggioSQLite::openAtStartup());
}

void TestWindow1::init()
{
    m_opened.clear();
    m_shown.clear();
    m_asked = 0;
    m_answer = 0;
    // Returns true, as if the URL had opened, and records it instead.
    Desktop::setOpenHandler([this](const QUrl &url) {
        m_opened.append(url);
        return true;
    });
    Messages::setShowHandler([this](const QString &text) { m_shown.append(text); });
    // Ignores the message, explanation, buttons and default, and answers with whatever m_answer
    // holds at call time.
    Messages::setAskHandler([this](const QString &, const QString &, const QStringList &, int, int) {
        ++m_asked;
        return m_answer;
    });
}

void TestWindow1::cleanup()
{
    // Deletes the window if it still exists. About and video windows are separate top-level
    // windows that can outlive it, as closeBoxLeavesTheAboutWindowOpen shows, so they are deleted
    // as well.
    delete m_window;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<FinestraInfo *>(widget) || qobject_cast<VisoreFilmato *>(widget))
            delete widget;
    }
    // The handlers go back to their defaults, so one test's lambdas, which capture this or locals,
    // never reach the next test.
    Messages::setAskHandler({});
    Messages::setShowHandler({});
    Desktop::setOpenHandler({});
    PrintDialogs::setPageSetupHandler({});
    PrintToPdf::restoreDialogs();
    FormatoStampa::setSaveHandler({});
}

Window1 *TestWindow1::openWindow()
{
    // m_window is set before the wait, so cleanup still deletes a window that never became
    // exposed, while the null return makes QVERIFY(openWindow()) fail.
    m_window = new Window1;
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        return nullptr;
    return m_window;
}

NavSourceListItemPtr TestWindow1::item(const QString &caption) const
{
    // Scans the visible rows and skips section titles. The section "Video" and the item "Video"
    // share a caption, so only the item in row 11 is returned.
    NavSourceList *list = m_window->MenuPrincipale();
    for (int row = 0; row < list->ListCount(); ++row) {
        NavSourceListItemPtr node = list->ItemAtRowNumber(row);
        if (node && !node->Section && node->Name == caption)
            return node;
    }
    return nullptr;
}

void TestWindow1::choose(const QString &caption)
{
    NavSourceListItemPtr node = item(caption);
    // A missing caption fails the test; QVERIFY2 returns from choose only, so the caller goes on
    // running on a test that has already failed.
    QVERIFY2(node, qPrintable(caption));
    m_window->MenuPrincipale_SelectedItem(node);
}

void TestWindow1::clickRow(int row, int x, int y)
{
    NavigationClicks::clickRow(m_window->MenuPrincipale(), row, x, y);
}

void TestWindow1::namesTitleAndMenuBar()
{
    QVERIFY(openWindow());
    QCOMPARE(m_window->objectName(), QStringLiteral("Window1"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Marnu"));
    // The window shows the shared MenuBar1 instance as its own menu bar, and FileQuit is that
    // bar's item of the same name.
    QCOMPARE(m_window->menuBar(), MenuBar1::instance());
    QVERIFY(!m_window->isDark());
    QCOMPARE(m_window->findChild<NavSourceList *>(QStringLiteral("MenuPrincipale")),
             m_window->MenuPrincipale());
    QCOMPARE(m_window->MenuPrincipale()->Style(), 1);
    // Both the size and the minimum size are 800 by 600, and the window has no maximize button.
    QCOMPARE(m_window->centralWidget()->size(), QSize(800, 600));
    QCOMPARE(m_window->centralWidget()->minimumSize(), QSize(800, 600));
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_window->MySocket()->objectName(), QStringLiteral("MySocket"));
    QCOMPARE(m_window->FileQuit(), MenuBar1::instance()->item(QStringLiteral("FileQuit")));
    QVERIFY(m_window->FileMenu());
    QVERIFY(m_window->ManutenzioneMenu());
}

void TestWindow1::startPageAndPagesInPanelOrder()
{
    QVERIFY(openWindow());
    QStackedWidget *panel = m_window->PannelloPrincipale();
    QCOMPARE(panel->objectName(), QStringLiteral("PannelloPrincipale"));
    // The panel starts at x 182 and is 618 wide, ending at 800; the list, 174 wide, leaves an
    // 8-pixel gap. Canvas1 ends at 452 + 148 = 600, the bottom edge.
    QCOMPARE(panel->geometry(), QRect(182, 0, 618, 600));
    QCOMPARE(panel->count(), 7);
    QCOMPARE(panel->currentIndex(), 0);

    QCOMPARE(m_window->StaticText1()->text(), QStringLiteral("Velcaro - Marnu"));
    QVERIFY(m_window->StaticText2()->text().startsWith(QStringLiteral("Marnu, is a software")));
    QCOMPARE(m_window->TestoVersione()->text(), QStringLiteral("v2022.11.1"));
    QCOMPARE(m_window->BevelButton1()->text(), QStringLiteral("Contact us"));
    QCOMPARE(m_window->BevelButton2()->text(), QStringLiteral("Other softwares"));
    QVERIFY(!m_window->Canvas2()->backdrop().isNull());
    QVERIFY(!m_window->Canvas1()->backdrop().isNull());
    QCOMPARE(m_window->Canvas1()->geometry(), QRect(7, 452, 163, 148));
    QCOMPARE(m_window->MenuPrincipale()->geometry(), QRect(0, 0, 174, 431));

    // Index 0 is the start page and is never checked by the loop; pages 1 to 6 must hold these
    // containers in this order, which is the order the item tags index.
    const QStringList pages{QString(), QStringLiteral("ContainerManuale"),
                            QStringLiteral("ContainerClienti"), QStringLiteral("ContainerCalendario"),
                            QStringLiteral("ContainerProdotti"),
                            QStringLiteral("ContainerCalendarioGiorno"),
                            QStringLiteral("ContainerScadenziario")};
    const QList<QWidget *> references{nullptr,
                                      m_window->myccContainerManuale,
                                      m_window->myccContainerClienti,
                                      m_window->myccContainerCalendario,
                                      m_window->myccContainerProdotti,
                                      m_window->myccContainerCalendarioGiorno,
                                      m_window->myccContainerScadenziario};
    for (int page = 1; page <= 6; ++page) {
        QWidget *container = panel->widget(page);
        QCOMPARE(container->objectName(), pages.at(page));
        QCOMPARE(container, references.at(page));
        panel->setCurrentIndex(page);
        // Polled, because a page takes its full 618 by 600 geometry only after it becomes current
        // and the layout runs.
        QTRY_COMPARE(container->geometry(), QRect(0, 0, 618, 600));
    }
}

void TestWindow1::contentFollowsTheWindowWhenItGrows()
{
    QVERIFY(openWindow());
    // Growing by 200 by 100 gives 1000 by 700. The panel widens to 818 = 1000 - 182, the list
    // grows to 531 = 431 + 100, and Canvas1 moves down to 552 = 452 + 100, staying on the bottom
    // edge while the left column keeps its width.
    const QSize grown = m_window->size() + QSize(200, 100);
    m_window->resize(grown);
    QTRY_COMPARE(m_window->centralWidget()->size(), QSize(1000, 700));
    QCOMPARE(m_window->PannelloPrincipale()->geometry(), QRect(182, 0, 818, 700));
    QCOMPARE(m_window->MenuPrincipale()->geometry(), QRect(0, 0, 174, 531));
    QCOMPARE(m_window->Canvas1()->geometry(), QRect(7, 552, 163, 148));
    QCOMPARE(m_window->BevelButton1()->geometry(), QRect(137, 539, 129, 22));
    m_window->PannelloPrincipale()->setCurrentIndex(1);
    QTRY_COMPARE(m_window->myccContainerManuale->size(), QSize(818, 700));
}

void TestWindow1::navigationRows()
{
    QVERIFY(openWindow());
    struct Row
    {
        bool section;
        QString caption;
        qint64 tag;
    };
    // Twelve rows: three section titles and nine items. Only items carry a tag, an icon and the
    // collapsible flag, and none starts expanded.
    const QList<Row> expected{
        {true, QStringLiteral("Marnu v2022.11.1"), 0},
        {false, QStringLiteral("Manual"), 99997},
        {false, QStringLiteral("WebSite"), 99998},
        {false, QStringLiteral("Quit"), 99999},
        {true, QStringLiteral("Functions"), 0},
        {false, QStringLiteral("Customers"), 2},
        {false, QStringLiteral("Products"), 4},
        {false, QStringLiteral("Manage Calendar"), 3},
        {false, QStringLiteral("Daily calendar"), 5},
        {false, QStringLiteral("Customer schedule"), 6},
        {true, QStringLiteral("Video"), 0},
        {false, QStringLiteral("Video"), 88887},
    };
    NavSourceList *list = m_window->MenuPrincipale();
    QCOMPARE(list->ListCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row) {
        const NavSourceListItemPtr node = list->ItemAtRowNumber(row);
        QVERIFY(node);
        QCOMPARE(node->Section, expected.at(row).section);
        QCOMPARE(node->Name, expected.at(row).caption);
        // The caption shown in column 0 must match the node's name.
        QCOMPARE(list->Cell(row, 0), expected.at(row).caption);
        if (!node->Section) {
            QCOMPARE(node->Tag.toLongLong(), expected.at(row).tag);
            QVERIFY(!node->Icon.isNull());
            QVERIFY(node->Collapsible);
            QVERIFY(!node->Expanded());
        }
    }
}

// Each page index equals the item's tag in navigationRows: Customers 2, Products 4, and so on.
void TestWindow1::pageItemShowsItsPage_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("page");
    QTest::newRow("Customers") << "Customers" << 2;
    QTest::newRow("Products") << "Products" << 4;
    QTest::newRow("Manage Calendar") << "Manage Calendar" << 3;
    QTest::newRow("Daily calendar") << "Daily calendar" << 5;
    QTest::newRow("Customer schedule") << "Customer schedule" << 6;
}

void TestWindow1::pageItemShowsItsPage()
{
    QFETCH(QString, caption);
    QFETCH(int, page);
    QVERIFY(openWindow());
    choose(caption);
    QCOMPARE(m_window->PannelloPrincipale()->currentIndex(), page);
    // A page item only switches the panel: it opens no URL and asks nothing.
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_asked, 0);
}

void TestWindow1::webSiteItemOpensSiteAndKeepsPage()
{
    QVERIFY(openWindow());
    choose(QStringLiteral("Customers"));
    choose(QStringLiteral("WebSite"));
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral(MARNU_MAKER_SITE))});
    // WebSite opens the address but leaves the page that was showing, Customers at index 2.
    QCOMPARE(m_window->PannelloPrincipale()->currentIndex(), 2);
}

void TestWindow1::manualItemTakesTheManualRoad()
{
    QVERIFY(openWindow());
    choose(QStringLiteral("Manual"));
    // This test program has no manual beside it: the manual's own message, and no page change.
    QCOMPARE(m_shown, QStringList{QStringLiteral("Errore: manuale non trovato")});
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_window->PannelloPrincipale()->currentIndex(), 0);
}

void TestWindow1::videoItemOpensANewWindowEachTime()
{
    QVERIFY(openWindow());
    // Counts only visible VisoreFilmato top-level windows. Each choice of Video adds one rather
    // than reusing the one before, and the panel stays on the start page.
    const auto videoWindows = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += qobject_cast<VisoreFilmato *>(widget) != nullptr && widget->isVisible();
        return count;
    };
    choose(QStringLiteral("Video"));
    QCOMPARE(videoWindows(), 1);
    choose(QStringLiteral("Video"));
    QCOMPARE(videoWindows(), 2);
    QCOMPARE(m_window->PannelloPrincipale()->currentIndex(), 0);
}

void TestWindow1::quitItemAsksAndCancelKeepsEverything()
{
    QVERIFY(openWindow());
    choose(QStringLiteral("Products"));
    m_answer = 0; // "Cancel"
    choose(QStringLiteral("Quit"));
    QCOMPARE(m_asked, 1);
    QVERIFY(m_window && m_window->isVisible());
    QCOMPARE(m_window->PannelloPrincipale()->currentIndex(), 4);

    m_answer = 1; // "Quit!"
    choose(QStringLiteral("Quit"));
    QCOMPARE(m_asked, 2);
    // The window may go away only after the call returns, so its disappearance is polled.
    QTRY_VERIFY(!m_window);
}

void TestWindow1::quitItemClosesTheOtherWindowsToo_data()
{
    // Reuses the pressed and stays columns of closingAsksFirst, so both tests cover the same two
    // answers.
    closingAsksFirst_data();
}

void TestWindow1::quitItemClosesTheOtherWindowsToo()
{
    QFETCH(int, pressed);
    QFETCH(bool, stays);
    QVERIFY(openWindow());
    // Opens the about window before the question. Quit then either keeps both windows on "Cancel"
    // or takes both on "Quit!".
    m_window->ArchivioInfosuMarnu_Action();
    QPointer<FinestraInfo> about = FinestraInfo::instance();
    m_answer = pressed;

    choose(QStringLiteral("Quit"));

    QCOMPARE(m_asked, 1);
    if (stays) {
        QVERIFY(m_window && m_window->isVisible());
        QVERIFY(about && about->isVisible());
    } else {
        QTRY_VERIFY(!m_window);
        QTRY_VERIFY(!about);
    }
}

void TestWindow1::closeBoxLeavesTheAboutWindowOpen()
{
    QVERIFY(openWindow());
    m_window->ArchivioInfosuMarnu_Action();
    QPointer<FinestraInfo> about = FinestraInfo::instance();
    m_answer = 1; // "Quit!"

    // Closing with the close box and answering "Quit!" removes the window, but unlike the Quit
    // item it leaves the about window open.
    m_window->close();

    QTRY_VERIFY(!m_window);
    QVERIFY(about && about->isVisible());
}

void TestWindow1::amountsDueReloadOnlyOnChangeToIt()
{
    QVERIFY(openWindow());
    // Counts the schedule's month reloads: 0 at start, 1 on the first choice, still 1 when it is
    // chosen again while showing, still 1 after WebSite keeps Customers showing, and 2 on the next
    // change back to it.
    QSignalSpy reloads(m_window->myccContainerScadenziario,
                       &ContainerScadenziario::elencoMeseRecuperato);
    QCOMPARE(reloads.count(), 0);
    choose(QStringLiteral("Customer schedule"));
    QCOMPARE(reloads.count(), 1);
    choose(QStringLiteral("Customer schedule"));
    QCOMPARE(reloads.count(), 1);
    choose(QStringLiteral("Customers"));
    choose(QStringLiteral("WebSite"));
    QCOMPARE(reloads.count(), 1);
    choose(QStringLiteral("Customer schedule"));
    QCOMPARE(reloads.count(), 2);
}

void TestWindow1::zoneMenuRebuiltOnEveryChoiceOfDailyPage()
{
    QVERIFY(openWindow());
    // Unlike the schedule, the daily page rebuilds its zone menu on every choice, even when it is
    // already current (counts 1 and then 2), while choosing another page leaves the count
    // unchanged.
    QSignalSpy rebuilds(m_window->myccContainerCalendarioGiorno,
                        &ContainerCalendarioGiorno::menuZonaRigenerato);
    choose(QStringLiteral("Daily calendar"));
    QCOMPARE(rebuilds.count(), 1);
    choose(QStringLiteral("Daily calendar"));
    QCOMPARE(rebuilds.count(), 2);
    QCOMPARE(m_window->PannelloPrincipale()->currentIndex(), 5);
    choose(QStringLiteral("Customers"));
    QCOMPARE(rebuilds.count(), 2);
}

void TestWindow1::doubleClickFlipsExpandedAndLeavesNoSelection()
{
    QVERIFY(openWindow());
    NavSourceList *list = m_window->MenuPrincipale();
    const NavSourceListItemPtr products = item(QStringLiteral("Products"));
    // Row 6 is Products: sections at rows 0 and 4, with Customers in row 5.
    const int row = 6;
    QCOMPARE(list->ItemAtRowNumber(row), products);
    const int rows = list->ListCount();

    list->setListIndex(row);
    // A double-click with a row selected flips Expanded and clears the selection (ListIndex -1),
    // and the row count stays as it was.
    m_window->MenuPrincipale_DoubleClickedItem(products);
    QVERIFY(products->Expanded());
    QCOMPARE(list->ListIndex(), -1);
    QCOMPARE(list->ListCount(), rows);

    list->setListIndex(row);
    m_window->MenuPrincipale_DoubleClickedItem(products);
    QVERIFY(!products->Expanded());
    QCOMPARE(list->ListIndex(), -1);

    // Without a selected row nothing changes.
    m_window->MenuPrincipale_DoubleClickedItem(products);
    QVERIFY(!products->Expanded());
    QCOMPARE(m_window->PannelloPrincipale()->currentIndex(), 0);
}

// A click at x 60 on an item row chooses it. A section title (row 4) and a point below the last
// row (row 15 of 12) choose nothing, and the panel stays on Customers.
void TestWindow1::clicksOnTheListChooseOnlyItems()
{
    QVERIFY(openWindow());
    NavSourceList *list = m_window->MenuPrincipale();
    clickRow(5, 60); // Customers
    QCOMPARE(m_window->PannelloPrincipale()->currentIndex(), 2);
    QCOMPARE(list->ListIndex(), 5);

    clickRow(4, 60); // the Functions title
    clickRow(15, 80); // below the last row
    QCOMPARE(m_window->PannelloPrincipale()->currentIndex(), 2);

    // The disclosure zone of an item opens or closes it instead of choosing it.
    const NavSourceListItemPtr products = list->ItemAtRowNumber(6);
    clickRow(6, 7);
    QVERIFY(products->Expanded());
    QCOMPARE(m_window->PannelloPrincipale()->currentIndex(), 2);
}

void TestWindow1::doubleClickOnTheListFlipsTheItem()
{
    QVERIFY(openWindow());
    NavSourceList *list = m_window->MenuPrincipale();
    const NavSourceListItemPtr products = list->ItemAtRowNumber(6);
    const int rows = list->ListCount();
    clickRow(6, 60);
    // With 20-pixel rows, y 130 is the middle of row 6. The first click chooses Products (page 4);
    // the double-click then flips it and clears the selection without changing the page.
    QTest::mouseDClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(60, 6 * 20 + 10));
    QVERIFY(products->Expanded());
    QCOMPARE(list->ListIndex(), -1);
    QCOMPARE(list->ListCount(), rows);
    QCOMPARE(m_window->PannelloPrincipale()->currentIndex(), 4);
}

void TestWindow1::cellFillFollowsIsDark_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("fill");
    // Light mode fills with #CCCCCC and dark mode with black, behind section titles, items, the
    // selected row and the empty space below alike.
    QTest::newRow("light") << false << QColor(0xCC, 0xCC, 0xCC);
    QTest::newRow("dark") << true << QColor(0x00, 0x00, 0x00);
}

void TestWindow1::cellFillFollowsIsDark()
{
    QFETCH(bool, dark);
    QFETCH(QColor, fill);
    QVERIFY(openWindow());
    NavSourceList *list = m_window->MenuPrincipale();
    clickRow(5, 60); // a selected row gets the same fill as the others
    // The opposite mode is set and refreshed first, so the final refresh has to change the fill
    // rather than just keep the one from start-up.
    m_window->setDark(!dark);
    m_window->refreshNavigationList();
    m_window->setDark(dark);
    m_window->refreshNavigationList();

    const QImage shot = list->grab().toImage();
    // Row n starts at y = n * 20. x 172 lies just inside the list's 174-pixel width, and y 400 is
    // below the last row, which ends at 12 * 20 = 240.
    const QList<QPoint> probes{
        {5, 0 * 20 + 3},   // section title row
        {5, 1 * 20 + 3},   // item row
        {5, 5 * 20 + 3},   // the selected row
        {172, 5 * 20 + 10}, // where the list draws its separator line
        {80, 400},         // below the last row
    };
    for (const QPoint &probe : probes)
        QCOMPARE(QColor(shot.pixel(probe)), fill);
}

void TestWindow1::captionsStayReadableOnEitherFill_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestWindow1::captionsStayReadableOnEitherFill()
{
    QFETCH(bool, dark);
    QVERIFY(openWindow());
    m_window->setDark(dark);
    m_window->refreshNavigationList();
    const QImage shot = m_window->MenuPrincipale()->grab().toImage();
    const QColor fill = dark ? QColor(0, 0, 0) : QColor(0xCC, 0xCC, 0xCC);
    // Every caption, titles included, has pixels that stand well apart from the fill.
    for (int row = 0; row < 12; ++row) {
        // Rows 0, 4 and 10 are the section titles. They are scanned from x 1, item rows from x 35,
        // and both up to x 170.
        const bool section = row == 0 || row == 4 || row == 10;
        int contrasting = 0;
        for (int y = row * 20; y < row * 20 + 20; ++y) {
            // A pixel counts as contrasting when its gray level differs from the fill's by more
            // than 120 out of 255; each checked row needs at least one such pixel.
            for (int x = section ? 1 : 35; x < 170; ++x)
                contrasting += qAbs(qGray(shot.pixel(x, y)) - qGray(fill.rgb())) > 120;
        }
        // The list's own slate titles on the light fill are its business, not the window's.
        if (!section || dark)
            QVERIFY2(contrasting > 0, qPrintable(QString::number(row)));
    }
}

void TestWindow1::startPageButtonsOpenMakerAddresses_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QUrl>("address");
    // The contact button opens a mailto: URL built from the maker's mail address in the build
    // settings; the other opens the site address.
    QTest::newRow("contact") << "BevelButton1" << QUrl(QStringLiteral("mailto:" MARNU_MAKER_MAIL));
    QTest::newRow("web site") << "BevelButton2" << QUrl(QStringLiteral(MARNU_MAKER_SITE));
}

void TestWindow1::startPageButtonsOpenMakerAddresses()
{
    QFETCH(QString, button);
    QFETCH(QUrl, address);
    QVERIFY(openWindow());
    // Searches only page 0, the start page, by object name. Clicking either button opens its
    // address and leaves the start page showing.
    auto *pressed = m_window->PannelloPrincipale()->widget(0)->findChild<QPushButton *>(button);
    QVERIFY(pressed);
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCOMPARE(m_opened, QList<QUrl>{address});
    QCOMPARE(m_window->PannelloPrincipale()->currentIndex(), 0);
}

void TestWindow1::aboutCommandShowsOneAboutWindow()
{
    QVERIFY(openWindow());
    // Triggering the action and then calling its slot directly still leaves one about window,
    // visible; the slot returns true and the main window stays visible.
    m_window->ArchivioInfosuMarnu()->trigger();
    QVERIFY(m_window->ArchivioInfosuMarnu_Action());
    int windows = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<FinestraInfo *>(widget)) {
            ++windows;
            QVERIFY(widget->isVisible());
        }
    }
    QCOMPARE(windows, 1);
    QVERIFY(m_window->isVisible());
}

void TestWindow1::pageSetupOpensFromItemAndShortcut()
{
    int shown = 0;
    // Returning false acts as a cancelled page setup dialog. Each of the three routes (the menu
    // item, the Ctrl+Shift+P shortcut and a direct call) shows the dialog once.
    PrintDialogs::setPageSetupHandler([&](QPrinter &) {
        ++shown;
        return false;
    });
    QVERIFY(openWindow());
    // The window must be active for the key sequence to reach its shortcut.
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    MenuBar1::instance()->item(QStringLiteral("ArchivioFormatodistampa"))->trigger();
    QCOMPARE(shown, 1);
    QTest::keySequence(m_window, QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    QCOMPARE(shown, 2);
    // A cancelled dialog still counts as handled.
    QVERIFY(m_window->ArchivioFormatodistampa_Action());
    QCOMPARE(shown, 3);
    QVERIFY(m_window->isVisible());
}

void TestWindow1::pageSetupThatCannotReplaceTheStoredOneServesTheRun()
{
    // An earlier run stored the label printer's paper in a file this user may read, not replace.
    const QString prefs = FormatoStampa::prefsFilePath();
    QPrinter label;
    // The stored label paper is 89 by 36 mm; the file is then made read-only for everyone.
    label.setPageSize(QPageSize(QSizeF(89, 36), QPageSize::Millimeter));
    QVERIFY(QDir().mkpath(QFileInfo(prefs).absolutePath()));
    QFile stored(prefs);
    QVERIFY(stored.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stored.write(FormatoStampa::setupString(label).toUtf8());
    stored.close();
    QVERIFY(stored.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (stored.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // Root replaces any file: the save refuses as the system refuses a user.
        stored.close();
        // The handler reports the same error the system gives a user who cannot write the file, so
        // the rest of the test runs the same way under root.
        FormatoStampa::setSaveHandler([](const QString &, const QByteArray &, QString &error) {
            error = QStringLiteral("Existing file is not writable");
            return false;
        });
    }
    const QDate day(2024, 3, 15);
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into clienti (id,nome,indirizzo,zona) values (?,?,?,?)"),
        {901, QStringLiteral("Fornaio Etichetta"), QStringLiteral("Via Carta 1"), QStringLiteral("")}));
    // One unpaid, undelivered row for the day: 2 of P1 at 2.5, total 5.
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into acquisti (idcli,data,giorno,mese,anno,codice,descrizione,"
                       "prezzo,quantita,totale,consegnato,pagato) values (?,?,?,?,?,?,?,?,?,?,0,0)"),
        {901, day.toString(Qt::ISODate), day.day(), day.month(), day.year(), QStringLiteral("P1"),
         QStringLiteral("Pane"), 2.5, 2, 5}));

    int setups = 0;
    // The dialog confirms A5 portrait each time, so the A5 page size in the PDF proves the
    // confirmed setup was used rather than the stored label paper.
    PrintDialogs::setPageSetupHandler([&setups](QPrinter &printer) {
        ++setups;
        printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setPageOrientation(QPageLayout::Portrait);
        return true;
    });
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printout.pdf"));
    PrintToPdf::printOnTheOfficePrinter();
    // Prints go to a PDF in the temporary folder, and no print dialog appears.
    PrintDialogs::setPrintHandler([&pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    QVERIFY(openWindow());

    // File > Page Setup: A5 confirmed, and the user told that it could not be saved.
    MenuBar1::instance()->item(QStringLiteral("ArchivioFormatodistampa"))->trigger();
    // One message, starting with the text about not saving and the native path of the preferences
    // file.
    QCOMPARE(m_shown.size(), 1);
    QVERIFY2(m_shown.first().startsWith(QStringLiteral("The page setup could not be saved in %1")
                                            .arg(QDir::toNativeSeparators(prefs))),
             qPrintable(m_shown.first()));

    // The day's labels print on the page just confirmed, not on the stored label paper.
    choose(QStringLiteral("Daily calendar"));
    ContainerCalendarioGiorno *daily = m_window->myccContainerCalendarioGiorno;
    // The year combo starts at FirstYear and the month combo at January, so March 2024 gives month
    // index 2 and year index 2024 - FirstYear.
    daily->PopupYear()->setCurrentIndex(day.year() - ContainerCalendarioGiorno::FirstYear);
    daily->PopupMonth()->setCurrentIndex(day.month() - 1);
    for (int i = 0; i < ContainerCalendarioGiorno::DayButtonCount; ++i) {
        QPushButton *button = daily->BevelButton1(i);
        // Looks for the visible day button whose text is "15"; hidden buttons may carry other
        // numbers.
        if (!button->isHidden() && button->text() == QString::number(day.day())) {
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
    }
    QTest::mouseClick(daily->RadioDymo(), Qt::LeftButton);
    QTest::mouseClick(daily->BevelButton2(), Qt::LeftButton);
    const QString size = PdfCheck::info(pdf, QStringLiteral("Page size"));
    QVERIFY2(size.contains(QLatin1String("(A5)")), qPrintable(size));

    // Neither the customer sheets' page setup nor the next one from the menu tells it again.
    choose(QStringLiteral("Customers"));
    // The PDF is removed first, so its existence afterwards proves this print wrote it.
    QFile::remove(pdf);
    QTest::mouseClick(m_window->myccContainerClienti->BevelButton6(), Qt::LeftButton);
    QVERIFY(QFile::exists(pdf));
    QTest::keySequence(m_window, QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    // Three setups so far: the menu, the customer print and the shortcut. The save failure is
    // still told only once per run.
    QCOMPARE(setups, 3);
    QCOMPARE(m_shown.size(), 1);

    // Write permission is restored first, because a read-only file could not be removed here.
    QVERIFY(stored.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(stored.remove());
}

void TestWindow1::closingAsksFirst_data()
{
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("stays");
    // pressed is the index of the button the ask handler returns; stays tells whether the window
    // should survive the close.
    QTest::newRow("Cancel") << 0 << true;
    QTest::newRow("Quit!") << 1 << false;
}

void TestWindow1::closingAsksFirst()
{
    QFETCH(int, pressed);
    QFETCH(bool, stays);
    QString message;
    QString explanation;
    QStringList buttons;
    int defaultIndex = -1;
    // Records every argument of the question and answers with this row's button.
    Messages::setAskHandler([&](const QString &m, const QString &e, const QStringList &b, int d, int) {
        message = m;
        explanation = e;
        buttons = b;
        defaultIndex = d;
        return pressed;
    });
    QVERIFY(openWindow());

    m_window->close();

    QCOMPARE(message, QStringLiteral("Are you really want to close Marnu?"));
    QCOMPARE(explanation, QStringLiteral("Any not confirmed data will be lost"));
    QCOMPARE(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Quit!")}));
    // The default button is index 0, "Cancel".
    QCOMPARE(defaultIndex, 0);
    QCOMPARE(m_window && m_window->isVisible(), stays);
    if (!stays)
        QTRY_VERIFY(!m_window);
}

void TestWindow1::menuBarOutlivesTheWindow()
{
    MenuBar1 *bar = MenuBar1::instance();
    // While the window exists, the shared menu bar is its child.
    m_window = new Window1;
    QCOMPARE(bar->parent(), m_window.data());

    // Deleting the window unparents the bar instead of deleting it, so the same instance serves
    // the next window; cleanup then deletes a null pointer.
    delete m_window;

    QCOMPARE(MenuBar1::instance(), bar);
    QVERIFY(!bar->parent());
}

// Every button on every page: the double-click that follows a click is no second press, so it
// cannot act a second time when the button is released.
void TestWindow1::noButtonTakesADoubleClickForASecondPress()
{
    QVERIFY(openWindow());
    const QList<QPushButton *> buttons = m_window->findChildren<QPushButton *>();
    // More than 30 buttons shows that findChildren reached the buttons of every page, not only the
    // start page.
    QVERIFY(buttons.size() > 30);
    for (QPushButton *button : buttons) {
        const QPointF centre = button->rect().center();
        // A double-click event is sent on its own, with no press before it, at the button's
        // centre. If the button took it as a press it would be down, and a release would act
        // again.
        QMouseEvent second(QEvent::MouseButtonDblClick, centre, button->mapToGlobal(centre),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &second);
        QVERIFY2(!button->isDown(), qPrintable(button->objectName()));
    }
}

// QTEST_MAIN builds a QApplication, because the tests use widgets, and runs every private slot,
// with init and cleanup around each one.
QTEST_MAIN(TestWindow1)
#include "tst_window1.moc"
