// Tests of the painted source list: clicks at row coordinates, focus, hover, drag and pixels.
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "navsourcelistdemohost.h"
#include "navsourcelisttesthelpers.h"

namespace {

// Every row is this many pixels tall. inRow() builds its coordinates from it, so row n spans y
// from n*20 to n*20+19.
constexpr int kRowHeight = 20;

// A move without a pressed button, as the pointer passes over the list.
void hover(QWidget *widget, QPoint pos)
{
    // The move is sent straight to the widget with no button held, so the list sees the pointer
    // over pos before any press, as it would with a real pointer.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Turns a row number and in-row offsets into widget coordinates. For example, row 4 with the
// default y of 10 gives (x, 90), the vertical middle of that row.
QPoint inRow(int row, int x, int y = 10)
{
    return QPoint(x, row * kRowHeight + y);
}

// Hovers over pos before the click so that the list has tracked the pointer there first. The tests
// then depend only on the click's position.
void clickAt(QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    hover(widget, pos);
    QTest::mouseClick(widget, button, Qt::NoModifier, pos);
}

// Like clickAt(), but the press and the release are sent as two separate events at the same point.
void pressAt(QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    hover(widget, pos);
    QTest::mousePress(widget, button, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, button, Qt::NoModifier, pos);
}

// Renders the whole widget and reads one pixel. The mask keeps only the red, green and blue bytes,
// so alpha never takes part in a comparison.
QRgb pixel(QWidget *widget, QPoint pos)
{
    return widget->grab().toImage().pixel(pos) & 0xFFFFFF;
}

// One channel of the highlight gradient at line y of a 20-pixel row.
int blend(int bottom, int top, int y)
{
    // Linear blend across a 20-pixel row: y 0 gives top and y 20 gives bottom, and the cast
    // truncates. For example, with top 0x5B (91) and bottom 0x1C (28) at y 1, the result is
    // 28*0.05 + 91*0.95 = 87.85, which becomes 87.
    return static_cast<int>(bottom * (y / 20.0) + top * ((20.0 - y) / 20.0));
}

// Blends each channel from top to bottom for line y. Note that blend() takes the bottom value
// first, hence the swapped order in the calls. The result is masked to RGB like pixel().
QRgb gradient(QRgb top, QRgb bottom, int y)
{
    return qRgb(blend(qRed(bottom), qRed(top), y), blend(qGreen(bottom), qGreen(top), y),
                blend(qBlue(bottom), qBlue(top), y)) & 0xFFFFFF;
}

using ItemSpy = std::unique_ptr<QSignalSpy>;

} // namespace

// Each test gets a fresh demo host from init(). Tests that need a list with other contents or
// another style also build one of their own with makeCustomList().
class TestNavSourceListWidget : public QObject
{
    Q_OBJECT

private:
    // The demo host window. The tests use its list and its page label, and the host reacts to the
    // list's signals.
    std::unique_ptr<NavSourceListDemoHost> host;
    // Points into host and is not owned here; cleanup() clears it with the host.
    NavSourceList *list = nullptr;

    // A list of its own in a window of its own, opened and active.
    std::unique_ptr<QWidget> window;
    // Owned by window through its parent, so window.reset() frees it. It is set only by
    // makeCustomList().
    TestList *custom = nullptr;

    // Waits until the window is really active. Focus, and the highlight colours that depend on
    // focus, are checked right after.
    void showActive(QWidget *widget)
    {
        widget->show();
        widget->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(widget));
    }

    // Makes the list exactly 200 pixels wide, which is where the "200 - n" positions in later
    // tests come from. A line edit at x 205 leaves somewhere else for focus to go.
    void makeCustomList(int style)
    {
        window = std::make_unique<QWidget>();
        window->resize(240, 300);
        custom = new TestList;
        custom->setParent(window.get());
        custom->setGeometry(0, 0, 200, 300);
        custom->setStyle(style);
        auto *other = new QLineEdit(window.get());
        other->setObjectName("other");
        other->setGeometry(205, 0, 30, 20);
        showActive(window.get());
        custom->setFocus();
    }

private slots:
    void init();
    void cleanup();

    void itemClickRaisesSelectedItemBeforeSelecting();
    void triangleZoneTogglesWithoutSelecting_data();
    void triangleZoneTogglesWithoutSelecting();
    void leftMarginClickDoesNothing();
    void contextualClickLeavesNoRowSelected();
    void doubleClickReportsLastClickedItem();
    void pressBelowLastRowKeepsSelection();
    void pressOnFixedSectionKeepsSelection();
    void collapsibleSectionOpensFromItsTriangle_data();
    void collapsibleSectionOpensFromItsTriangle();
    void styleZeroSectionOpensFromShowHideText();
    void ejectAndCustomButtonZones_data();
    void ejectAndCustomButtonZones();
    void inactiveCustomButtonSelectsTheItem();
    void focusChangesAreReported();
    void enterAndExitTrackThePointer();
    void clickAfterEnteringWithoutMovingChoosesTheItem();
    void dragBetweenSiblingsReorders();
    void dropElsewhereIsRefused();
    void paintingARowWithoutNodeSetsCodeTwo();
    void ejectIconIsOneCharacter();
    void cellFillAndEdgeLine();
    void selectedRowHighlightFollowsFocus();
    void disabledListUsesPlainFillAndUnfocusedHighlight();
    void badgeShowsOnItsColourAndWhiteWhenSelected();
    void hostPaintsOverTheControl();
};

// Runs before every test. The 10 rows checked here are what the row numbers rely on: rows 0 to 9
// exist, and rows 11 and 12 lie below the last.
void TestNavSourceListWidget::init()
{
    host = std::make_unique<NavSourceListDemoHost>();
    list = host->list;
    showActive(host.get());
    list->setFocus();
    QCOMPARE(list->ListCount(), 10);
}

// Runs after every test. The custom window goes first, then the host, and both raw pointers are
// cleared so no test can reach a freed widget.
void TestNavSourceListWidget::cleanup()
{
    window.reset();
    custom = nullptr;
    host.reset();
    list = nullptr;
}

// The -2 marks "never raised", apart from the -1 of no selection. The handler reads ListIndex()
// while the signal is emitted, so the -1 it sees shows the selection is made after SelectedItem.
// The page label check confirms the host reacted to the selection of row 4.
void TestNavSourceListWidget::itemClickRaisesSelectedItemBeforeSelecting()
{
    int indexWhenRaised = -2;
    NavSourceListItemPtr raised;
    connect(list, &NavSourceList::SelectedItem, this, [&](const NavSourceListItemPtr &item) {
        indexWhenRaised = list->ListIndex();
        raised = item;
    });
    clickAt(list, inRow(4, 20));
    QCOMPARE(raised, list->ItemAtRowNumber(4));
    QCOMPARE(indexWhenRaised, -1);
    QCOMPARE(list->ListIndex(), 4);
    QCOMPARE(host->page->text(), QString("2"));
}

void TestNavSourceListWidget::triangleZoneTogglesWithoutSelecting_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::newRow("x 5, y 10") << QPoint(5, 10);
    QTest::newRow("x 3, y 6") << QPoint(3, 6);
    QTest::newRow("x 11, y 14") << QPoint(11, 14);
}

// Two clicks at the same point: the first expands the row and the second collapses it. Neither
// click raises SelectedItem or changes the selection from -1.
void TestNavSourceListWidget::triangleZoneTogglesWithoutSelecting()
{
    QFETCH(QPoint, pos);
    QSignalSpy selected(list, &NavSourceList::SelectedItem);
    QSignalSpy expanded(list, &NavSourceList::ExpandedItem);
    QSignalSpy collapsed(list, &NavSourceList::CollapsedItem);
    // The item is taken before the clicks, so each check compares against the same object whatever
    // the clicks do to the rows.
    const NavSourceListItemPtr item = list->ItemAtRowNumber(1);
    clickAt(list, inRow(1, pos.x(), pos.y()));
    QVERIFY(item->Expanded()); // even without children
    QCOMPARE(expanded.count(), 1);
    // The first argument of the first ExpandedItem emission.
    QCOMPARE(expanded.at(0).at(0).value<NavSourceListItemPtr>(), item);
    QCOMPARE(list->ListIndex(), -1);
    clickAt(list, inRow(1, pos.x(), pos.y()));
    QVERIFY(!item->Expanded());
    QCOMPARE(collapsed.count(), 1);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(list->ListIndex(), -1);
}

// x 0 is in the left margin and raises nothing. x 12 lies past the triangle, so it selects row 2:
// that is the single SelectedItem. The right click in the margin must then leave row 2 selected.
void TestNavSourceListWidget::leftMarginClickDoesNothing()
{
    QSignalSpy selected(list, &NavSourceList::SelectedItem);
    QSignalSpy expanded(list, &NavSourceList::ExpandedItem);
    clickAt(list, inRow(2, 0));
    clickAt(list, inRow(2, 12, 10)); // beside the triangle, past its right edge
    QCOMPARE(expanded.count(), 0);
    QCOMPARE(selected.count(), 1);
    selected.clear();
    clickAt(list, inRow(1, 0), Qt::RightButton); // the margin takes contextual clicks too
    QCOMPARE(selected.count(), 0);
    QCOMPARE(list->ListIndex(), 2);
}

// After row 1 is selected, a right click on row 2 reports row 2 through ContextualClickedItem and
// clears the selection to -1 without raising SelectedItem again. A right click at x 5, in the
// triangle zone, still counts only as a contextual click.
void TestNavSourceListWidget::contextualClickLeavesNoRowSelected()
{
    QSignalSpy selected(list, &NavSourceList::SelectedItem);
    QSignalSpy contextual(list, &NavSourceList::ContextualClickedItem);
    QSignalSpy expanded(list, &NavSourceList::ExpandedItem);
    clickAt(list, inRow(1, 30));
    QCOMPARE(list->ListIndex(), 1);
    clickAt(list, inRow(2, 30), Qt::RightButton);
    QCOMPARE(contextual.count(), 1);
    QCOMPARE(contextual.at(0).at(0).value<NavSourceListItemPtr>(), list->ItemAtRowNumber(2));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(list->ListIndex(), -1);
    clickAt(list, inRow(2, 5), Qt::RightButton); // a contextual click leaves the triangle alone
    QCOMPARE(expanded.count(), 0);
    QCOMPARE(contextual.count(), 2);
}

// The plain click at row 5 comes first, so the double click refers to that row. The expansion that
// follows is the host's response to it.
void TestNavSourceListWidget::doubleClickReportsLastClickedItem()
{
    QSignalSpy doubled(list, &NavSourceList::DoubleClickedItem);
    QSignalSpy expanded(list, &NavSourceList::ExpandedItem);
    const NavSourceListItemPtr item = list->ItemAtRowNumber(5);
    clickAt(list, inRow(5, 40));
    QTest::mouseDClick(list, Qt::LeftButton, Qt::NoModifier, inRow(5, 40));
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(doubled.at(0).at(0).value<NavSourceListItemPtr>(), item);
    // The host opens the selected row.
    QCOMPARE(expanded.count(), 1);
    QVERIFY(item->Expanded());
    QCOMPARE(list->ListIndex(), -1);
}

// Rows 11 and 12 are below the last row. A press there selects nothing while nothing has been
// clicked. Once row 5 has been clicked, a press there keeps row 5 selected without raising
// SelectedItem again. After the index is cleared by code, the same press brings back the last
// clicked row.
void TestNavSourceListWidget::pressBelowLastRowKeepsSelection()
{
    QSignalSpy selected(list, &NavSourceList::SelectedItem);
    pressAt(list, inRow(11, 50));
    QCOMPARE(list->ListIndex(), -1); // nothing clicked yet: nothing selected
    clickAt(list, inRow(5, 50));
    QCOMPARE(list->ListIndex(), 5);
    pressAt(list, inRow(12, 50));
    QCOMPARE(list->ListIndex(), 5);
    QCOMPARE(selected.count(), 1);
    list->setListIndex(-1);
    pressAt(list, inRow(12, 50)); // the last clicked item's row is selected again
    QCOMPARE(list->ListIndex(), 5);
}

// Presses on row 3, left and right, even in the triangle zone at x 5, keep row 8 selected and
// raise no contextual signal.
void TestNavSourceListWidget::pressOnFixedSectionKeepsSelection()
{
    QSignalSpy contextual(list, &NavSourceList::ContextualClickedItem);
    clickAt(list, inRow(8, 50));
    pressAt(list, inRow(3, 50));
    QCOMPARE(list->ListIndex(), 8);
    pressAt(list, inRow(3, 5), Qt::RightButton);
    QCOMPARE(list->ListIndex(), 8);
    QCOMPARE(contextual.count(), 0);
}

// Each style puts the section's triangle elsewhere. In style 1, x 3 hits and x 12 misses; in style
// 2, x 16 hits and x 7 misses.
void TestNavSourceListWidget::collapsibleSectionOpensFromItsTriangle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("missX");
    QTest::addColumn<int>("hitX");
    QTest::newRow("style 1") << 1 << 12 << 3;
    QTest::newRow("style 2") << 2 << 7 << 16;
}

// The section and its one item give two rows. The miss must leave both rows. The hit must collapse
// the section to its own row and select nothing.
void TestNavSourceListWidget::collapsibleSectionOpensFromItsTriangle()
{
    QFETCH(int, style);
    QFETCH(int, missX);
    QFETCH(int, hitX);
    makeCustomList(style);
    custom->AppendSection("Folders", true, true);
    custom->AppendItem(makeItem("Inbox"), "Folders", -1, -1);
    QSignalSpy collapsed(custom, &NavSourceList::CollapsedItem);
    clickAt(custom, inRow(0, missX));
    QCOMPARE(collapsed.count(), 0);
    QCOMPARE(custom->ListCount(), 2);
    clickAt(custom, inRow(0, hitX));
    QCOMPARE(collapsed.count(), 1);
    QCOMPARE(custom->rows(), QStringList({"Folders"}));
    QCOMPARE(custom->ListIndex(), -1);
}

// Positions are measured from the right edge of the 200-pixel list. x 169 collapses the section,
// and the click then selects row 0. x 194 expands it again. x 168 lies outside the zone, so the
// collapsed count stays at 1.
void TestNavSourceListWidget::styleZeroSectionOpensFromShowHideText()
{
    makeCustomList(0);
    custom->AppendSection("Folders", true, true);
    custom->AppendItem(makeItem("Inbox"), "Folders", -1, -1);
    QSignalSpy collapsed(custom, &NavSourceList::CollapsedItem);
    QSignalSpy expanded(custom, &NavSourceList::ExpandedItem);
    clickAt(custom, inRow(0, 200 - 31));
    QCOMPARE(collapsed.count(), 1);
    QCOMPARE(custom->ListCount(), 1);
    QCOMPARE(custom->ListIndex(), 0); // the click then goes on as a plain click on a section
    clickAt(custom, inRow(0, 200 - 6));
    QCOMPARE(expanded.count(), 1);
    QCOMPARE(custom->ListCount(), 2);
    clickAt(custom, inRow(0, 200 - 32));
    QCOMPARE(collapsed.count(), 1);
}

// Zones are counted from the right edge of the 200-pixel list. The eject zone covers x 180 to 194,
// and 179 and 195 select the row. With eject shown, the custom button is hit at 159 and missed at
// 174. Without eject, it is hit at 180 and missed at 179. A badge, clicked at 192, only selects.
void TestNavSourceListWidget::ejectAndCustomButtonZones_data()
{
    QTest::addColumn<bool>("eject");
    QTest::addColumn<qint64>("badge");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("raised");
    const int w = 200;
    QTest::newRow("eject left end misses") << true << qint64(0) << w - 21 << "selected";
    QTest::newRow("eject first pixel") << true << qint64(0) << w - 20 << "eject";
    QTest::newRow("eject last pixel") << true << qint64(0) << w - 6 << "eject";
    QTest::newRow("eject right end misses") << true << qint64(0) << w - 5 << "selected";
    QTest::newRow("button beside eject") << true << qint64(0) << w - 41 << "button";
    QTest::newRow("button beside eject, edge") << true << qint64(0) << w - 26 << "selected";
    QTest::newRow("button alone") << false << qint64(0) << w - 20 << "button";
    QTest::newRow("button alone, edge") << false << qint64(0) << w - 21 << "selected";
    QTest::newRow("badge itself") << false << qint64(3) << w - 8 << "selected";
}

// Row 0 is the section, so the item is row 1. Only a "selected" case selects it; an eject or
// button hit leaves the selection at -1.
void TestNavSourceListWidget::ejectAndCustomButtonZones()
{
    QFETCH(bool, eject);
    QFETCH(qint64, badge);
    QFETCH(int, x);
    QFETCH(QString, raised);
    makeCustomList(1);
    custom->AppendSection("Devices", false, true);
    const auto item = makeItem("Disk");
    item->setEjectButton(eject);
    item->BadgeCount = badge;
    item->Button = true;
    item->ButtonImage = testIcon();
    custom->AppendItem(item, "Devices", -1, -1);
    QSignalSpy ejected(custom, &NavSourceList::ClickedEjectButton);
    QSignalSpy pressed(custom, &NavSourceList::ClickedButton);
    QSignalSpy selected(custom, &NavSourceList::SelectedItem);
    clickAt(custom, inRow(1, x));
    QCOMPARE(ejected.count(), raised == "eject" ? 1 : 0);
    QCOMPARE(pressed.count(), raised == "button" ? 1 : 0);
    QCOMPARE(selected.count(), raised == "selected" ? 1 : 0);
    QCOMPARE(custom->ListIndex(), raised == "selected" ? 1 : -1);
}

// The item has a button image, but ButtonActive is false. The click at x 188 therefore raises no
// ClickedButton and selects row 1 instead.
void TestNavSourceListWidget::inactiveCustomButtonSelectsTheItem()
{
    makeCustomList(1);
    custom->AppendSection("Devices", false, true);
    const auto item = makeItem("Disk");
    item->Button = true;
    item->ButtonImage = testIcon();
    item->ButtonActive = false;
    custom->AppendItem(item, "Devices", -1, -1);
    QSignalSpy pressed(custom, &NavSourceList::ClickedButton);
    clickAt(custom, inRow(1, 200 - 12));
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(custom->ListIndex(), 1);
}

// Each focus change is reported exactly once: to the new line edit, then back to the list by a
// click.
void TestNavSourceListWidget::focusChangesAreReported()
{
    QSignalSpy lost(list, &NavSourceList::LostFocus);
    QSignalSpy got(list, &NavSourceList::GotFocus);
    auto *other = new QLineEdit(host.get());
    other->show();
    other->setFocus();
    QCOMPARE(lost.count(), 1);
    clickAt(list, inRow(1, 30));
    QCOMPARE(got.count(), 1);
}

// Entering at (5, 5) over an empty list raises MouseEnter. It leaves error code 2 because no row
// is under the pointer, and it raises a MouseMove with the entry x. The later hover's arguments
// show MouseMove carries x then y.
void TestNavSourceListWidget::enterAndExitTrackThePointer()
{
    makeCustomList(1);
    QSignalSpy entered(custom, &NavSourceList::MouseEnter);
    QSignalSpy left(custom, &NavSourceList::MouseExit);
    QSignalSpy moved(custom, &NavSourceList::MouseMove);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), custom->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(custom, &enter);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(custom->ErrorCode(), 2); // no node under the pointer
    QCOMPARE(custom->ErrorMessage(), QString("RowNumberOfItem: item = nil."));
    // The entry point counts as the pointer's first move.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 5);
    hover(custom, QPoint(7, 9));
    QCOMPARE(moved.count(), 2);
    QCOMPARE(moved.at(1).at(0).toInt(), 7);
    QCOMPARE(moved.at(1).at(1).toInt(), 9);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(custom, &leave);
    QCOMPARE(left.count(), 1);
}

void TestNavSourceListWidget::clickAfterEnteringWithoutMovingChoosesTheItem()
{
    // A window above closes and uncovers the still pointer: Qt reports the entry, no move.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list, &leave);
    const QPoint pos = inRow(4, 20);
    QEnterEvent enter(pos, pos, list->mapToGlobal(pos));
    QApplication::sendEvent(list, &enter);
    QSignalSpy chosen(list, &NavSourceList::SelectedItem);
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, pos);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(list->ListIndex(), 4);
}

void TestNavSourceListWidget::dragBetweenSiblingsReorders()
{
    // Rows are Library (0), A (1), B (2) and C (3). Dragging A from row 1 through row 2 and
    // dropping on row 3 raises one DraggingItem and puts A after C.
    makeCustomList(1);
    custom->setAllowRowDragging(true);
    custom->setAllowRowReordering(true);
    custom->AppendSection("Library", false, true);
    for (const char *name : {"A", "B", "C"})
        custom->AppendItem(makeItem(name), "Library", -1, -1);
    QSignalSpy dragging(custom, &NavSourceList::DraggingItem);
    hover(custom, inRow(1, 40));
    QTest::mousePress(custom, Qt::LeftButton, Qt::NoModifier, inRow(1, 40));
    QTest::mouseMove(custom, inRow(2, 40));
    QTest::mouseMove(custom, inRow(3, 40));
    QTest::mouseRelease(custom, Qt::LeftButton, Qt::NoModifier, inRow(3, 40));
    QCOMPARE(dragging.count(), 1);
    QCOMPARE(custom->rows(), QStringList({"Library", "B", "C", "A"}));
}

void TestNavSourceListWidget::dropElsewhereIsRefused()
{
    makeCustomList(1);
    custom->setAllowRowDragging(true);
    custom->setAllowRowReordering(true);
    custom->AppendSection("Library", false, true);
    custom->AppendSection("Other", false, true);
    for (const char *name : {"A", "B"})
        custom->AppendItem(makeItem(name), "Library", -1, -1);
    custom->AppendItem(makeItem("X"), "Other", -1, -1);
    const QStringList rows = {"Library", "A", "B", "Other", "X"};
    QCOMPARE(custom->rows(), rows);
    // Drops on the section row (0), on X in the other section (4) and below the last row (9) must
    // each leave the order unchanged. Because nothing moves, row 1 is still A for the next try.
    for (const int dropRow : {0, 4, 9}) {
        hover(custom, inRow(1, 40));
        QTest::mousePress(custom, Qt::LeftButton, Qt::NoModifier, inRow(1, 40));
        QTest::mouseMove(custom, inRow(dropRow, 40));
        QTest::mouseRelease(custom, Qt::LeftButton, Qt::NoModifier, inRow(dropRow, 40));
        QCOMPARE(custom->rows(), rows);
    }
}

void TestNavSourceListWidget::paintingARowWithoutNodeSetsCodeTwo()
{
    // Before the grab, the error code is still 0. grab() forces a paint, and only painting the row
    // left without its item sets code 2.
    makeCustomList(1);
    custom->AppendSection("Library", false, true);
    const auto item = makeItem("A");
    custom->AppendItem(item, "Library", -1, -1);
    custom->RemoveItem(item); // the row stays until the next rebuild
    QCOMPARE(custom->ErrorCode(), 0);
    custom->grab();
    QCOMPARE(custom->ErrorCode(), 2);
    QCOMPARE(custom->ErrorMessage(), QString("CellTextPaint: item = nil."));
}

void TestNavSourceListWidget::ejectIconIsOneCharacter()
{
    // A list that is never shown is enough, because the icon is only a string. Its one code point
    // lies between 2048 and 65535, so UTF-8 takes three bytes for it.
    TestList fresh;
    const QString icon = fresh.EjectIcon();
    QCOMPARE(icon.toUcs4(), QList<uint>({9167}));
    QCOMPARE(icon.toUtf8().size(), 3);
}

void TestNavSourceListWidget::cellFillAndEdgeLine()
{
    // The cell fill is checked inside a row and below the last row. The last column, x w-1,
    // carries the edge line.
    const int w = list->width();
    QCOMPARE(pixel(list, inRow(1, w - 10)), QRgb(0xD1D7DF));
    QCOMPARE(pixel(list, inRow(12, w - 10)), QRgb(0xD1D7DF)); // below the rows too
    QCOMPARE(pixel(list, inRow(1, w - 1)), QRgb(0x9F9F9F));
}

void TestNavSourceListWidget::selectedRowHighlightFollowsFocus()
{
    const int w = list->width();
    clickAt(list, inRow(2, 40));
    QCOMPARE(list->ListIndex(), 2);
    QCOMPARE(pixel(list, inRow(2, w - 10, 0)), QRgb(0x4580C8));
    QCOMPARE(pixel(list, inRow(2, w - 10, 1)), gradient(0x5B92D5, 0x1C58AE, 1));
    QCOMPARE(pixel(list, inRow(2, w - 10, 19)), gradient(0x5B92D5, 0x1C58AE, 19));
    QCOMPARE(pixel(list, inRow(2, w - 1, 10)), QRgb(0x9F9F9F));

    // Moving focus away turns the highlight grey, while unselected rows keep the normal fill.
    auto *other = new QLineEdit(host.get());
    other->show();
    other->setFocus();
    QCOMPARE(pixel(list, inRow(2, w - 10, 0)), QRgb(0xA8A8A8));
    QCOMPARE(pixel(list, inRow(2, w - 10, 1)), gradient(0xC2C2C2, 0x9B9B9B, 1));
    QCOMPARE(pixel(list, inRow(1, w - 10)), QRgb(0xD1D7DF));
}

void TestNavSourceListWidget::disabledListUsesPlainFillAndUnfocusedHighlight()
{
    const int w = list->width();
    clickAt(list, inRow(2, 40));
    // Disabled, unselected rows use another plain fill, and the selected row shows the top line of
    // the unfocused highlight.
    list->setEnabled(false);
    QCOMPARE(pixel(list, inRow(1, w - 10)), QRgb(0xEDEDED));
    QCOMPARE(pixel(list, inRow(2, w - 10, 0)), QRgb(0xA8A8A8));
    // A selected section keeps the plain fill.
    list->setEnabled(true);
    // The selection is set in code, with no click, and row 0 is a section.
    list->setListIndex(0);
    QCOMPARE(pixel(list, inRow(0, w - 10, 1)), QRgb(0xD1D7DF));
}

void TestNavSourceListWidget::badgeShowsOnItsColourAndWhiteWhenSelected()
{
    makeCustomList(1);
    custom->AppendSection("Devices", false, true);
    const auto item = makeItem("Disk");
    item->BadgeCount = 3;
    custom->AppendItem(item, "Devices", -1, -1);
    const int w = custom->width();
    // The badge's left edge is placed 5 pixels in from the right edge plus its width, and body
    // sits 3 pixels inside it. A custom colour replaces the default fill, and selecting the row
    // turns the badge white.
    const int left = w - static_cast<int>(item->BadgeWidth()) - 5;
    const QPoint body = inRow(1, left + 3);
    QCOMPARE(pixel(custom, body), QRgb(0x99AAC5));
    item->setBadgeColor(QColor(0x20, 0x80, 0x40));
    QCOMPARE(pixel(custom, body), QRgb(0x208040));
    custom->setListIndex(1);
    QCOMPARE(pixel(custom, body), QRgb(0xFFFFFF));
    // Just left of the badge, the row shows the focused gradient at its middle line. Red there is
    // (28 + 91) / 2 = 59.5, which truncates to 59.
    QCOMPARE(pixel(custom, inRow(1, left - 3)), gradient(0x5B92D5, 0x1C58AE, 10));
}

void TestNavSourceListWidget::hostPaintsOverTheControl()
{
    QList<int> textRows;
    // The painter is placed at each row's origin, so one fill at (0, 0) blackens the first 4
    // pixels of every row, including rows below the last, as row 12 shows.
    connect(list, &NavSourceList::CellBackgroundPaint, this, [](QPainter *g, int, int) {
        g->fillRect(0, 0, 4, 20, Qt::black);
    });
    connect(list, &NavSourceList::CellTextPaint, this,
            [&textRows](QPainter *, int row, int, int, int) { textRows << row; });
    const QImage image = list->grab().toImage();
    QCOMPARE(image.pixel(inRow(1, 2)) & 0xFFFFFF, QRgb(0x000000));
    QCOMPARE(image.pixel(inRow(12, 2)) & 0xFFFFFF, QRgb(0x000000));
    // CellTextPaint is raised once per real row, so the count matches ListCount().
    QCOMPARE(textRows.size(), list->ListCount()); // rows below the last have no text paint
}

// Q_OBJECT classes declared in this .cpp need the moc output included at the end.
QTEST_MAIN(TestNavSourceListWidget)
#include "tst_navsourcelistwidget.moc"
