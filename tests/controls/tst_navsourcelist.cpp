// Tests of the source-list control without the mouse: operations, rows, register, drag decisions.
#include <QSignalSpy>
#include <QtTest>

#include <functional>

#include "navsourcelisttesthelpers.h"

using Operation = std::function<void(TestList &)>;
// Registering the std::function type lets each data row store an operation in a QTest column and
// fetch it back with QFETCH.
Q_DECLARE_METATYPE(Operation)

namespace {

// The missing section's name with the quotes exactly as the error messages print it, shared by
// every data row that expects it.
const QString kSectionMissing = QStringLiteral("\"Nowhere\"");

} // namespace

// init opens a fresh control before every test and builds the same two-section tree in it. Tests
// check the visible rows, the tree text, the error register (ErrorCode/ErrorMessage), the emitted
// signals and the drag answers against that starting state.
class TestNavSourceList : public QObject
{
    Q_OBJECT

private:
    // Library (collapsible): A [A1 [A1x], A2], B, C; Devices (not collapsible): D.
    std::unique_ptr<TestList> list;
    // Handles to the same objects the list holds after init, so tests can compare lookups with
    // them and read their Children, Level and Expanded directly.
    NavSourceListItemPtr a, a1, a1x, a2, b, c, d;

    // Checks both halves of the error register together. A failing QCOMPARE here only returns from
    // this helper, so the calling test goes on but is already marked failed.
    void compareRegister(int code, const QString &message)
    {
        QCOMPARE(list->ErrorCode(), code);
        QCOMPARE(list->ErrorMessage(), message);
    }

private slots:
    void init();
    void cleanup();

    void newControlIsEmpty();
    void openedControlWithoutSectionsFindsNothing();
    void failedOperationsSetCodeAndChangeNothing_data();
    void failedOperationsSetCodeAndChangeNothing();
    void successfulOperationsLeaveRowsAndClearRegister_data();
    void successfulOperationsLeaveRowsAndClearRegister();
    void appendSectionAddsOneRowWithoutRebuild();
    void appendItemSetsLevelAndCollapsible_data();
    void appendItemSetsLevelAndCollapsible();
    void appendItemAtLevelOneKeepsChildrenAndDeeperLevelsLoseThem();
    void itemBelowCollapsedNodeHasNoRow();
    void collapsingSectionHidesItsRowsAndExpandingRestoresThem();
    void expandAndCollapseByRowRaiseTheirEvents();
    void expandItemAtRowWithoutNodeStillRebuilds();
    void itemAtRowNumberAndRowNumberOfItemAgree();
    void removeItemByReferenceLeavesRowsUntilRebuild();
    void removeItemByReferenceAnswersCodes();
    void clearRemovesEverythingAndFreesNames();
    void positionOperationsExpandAndCollapse();
    void insertEmptySectionInsertsOneRow();
    void insertItemPlacesAtIndexWithoutIcon();
    void insertSectionBringsItsItems();
    void dragReordersSiblings_data();
    void dragReordersSiblings();
    void dragRefusesOtherDrops_data();
    void dragRefusesOtherDrops();
    void dragOfSectionIsRefused();
    void dragRespectsReorderingFlags();
    void movedItemKeepsItsOpenSubtree();
    void refusedDropCanBeRetried();
};

void TestNavSourceList::init()
{
    // listOpen must come before any section or item call; newControlIsEmpty shows that those calls
    // do nothing before opening.
    list = std::make_unique<TestList>();
    list->listOpen();
    list->AppendSection("Library", true, true);
    list->AppendSection("Devices", false, true);
    a = makeItem("A");
    a1 = makeItem("A1");
    a1x = makeItem("A1x");
    a2 = makeItem("A2");
    b = makeItem("B");
    c = makeItem("C");
    d = makeItem("D");
    // (-1, -1) appends at level 1 in the section, and (0, -1) appends below that section's first
    // level-1 item, A.
    list->AppendItem(a, "Library", -1, -1);
    list->AppendItem(a1, "Library", 0, -1);
    list->AppendItem(a2, "Library", 0, -1);
    // (0, 0) appends below A's first child, A1. A2 was appended earlier, but A1 stays at index 0,
    // so A1x still lands under A1.
    list->AppendItem(a1x, "Library", 0, 0);
    list->AppendItem(b, "Library", -1, -1);
    list->AppendItem(c, "Library", -1, -1);
    list->AppendItem(d, "Devices", -1, -1);
    // Only the sections and their level-1 items show: both sections start expanded, while A starts
    // closed, which hides A1, A2 and A1x.
    QCOMPARE(list->rows(), QStringList({"Library", "A", "B", "C", "Devices", "D"}));
}

void TestNavSourceList::cleanup()
{
    list.reset();
}

// A control that is never opened reports a zero register, no rows and style 0. Its LastItemIndex
// starts at 0, not -1.
void TestNavSourceList::newControlIsEmpty()
{
    TestList fresh;
    QCOMPARE(fresh.ErrorCode(), 0);
    QCOMPARE(fresh.ErrorMessage(), QString());
    QCOMPARE(fresh.LastItemIndex(), 0);
    QCOMPARE(fresh.Style(), 0);
    QCOMPARE(fresh.ListCount(), 0);
    // Before opening there is no root: the operations find nothing and add nothing.
    fresh.Rebuild();
    fresh.AppendSection("Library", true, true);
    fresh.InsertEmptySection("Devices", 0, true);
    fresh.RemoveItem(makeItem("x"));
    fresh.Clear();
    QCOMPARE(fresh.ListCount(), 0);
    QCOMPARE(fresh.SectionCount(), 0);
    QVERIFY(!fresh.GetSection("Library"));
}

// Showing the control raises Open once, just as listOpen does in init, and creates a root named
// "root" with no sections.
void TestNavSourceList::openedControlWithoutSectionsFindsNothing()
{
    TestList fresh;
    QSignalSpy opened(&fresh, &NavSourceList::Open);
    fresh.show();
    // With no rows, row 0 is out of range, which sets code 2.
    QCOMPARE(opened.count(), 1);
    QCOMPARE(fresh.SectionCount(), 0);
    QVERIFY(!fresh.ItemAtRowNumber(0));
    QCOMPARE(fresh.ErrorCode(), 2);
    QCOMPARE(fresh.ErrorMessage(), QString("ItemAtRowNumber: invalid row number"));
    // An item that is not in the tree gets row -1 without being an error: the register is cleared
    // back to 0.
    QCOMPARE(fresh.RowNumberOfItem(makeItem("x")), -1);
    QCOMPARE(fresh.ErrorCode(), 0);
    QCOMPARE(fresh.root()->Name, QString("root"));
}

// Each row gives an operation that must fail, with its expected code and message; the test
// function also checks that nothing else changes.
void TestNavSourceList::failedOperationsSetCodeAndChangeNothing_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    // QTest::newRow copies the name, so passing string literals through the const char pointer is
    // enough.
    const auto row = [](const char *name, Operation op, int code, const QString &message) {
        QTest::newRow(name) << op << code << message;
    };
    // Sections.
    row("append section empty name", [](TestList &l) { l.AppendSection("", true, true); }, 3,
        "Section names cannot be nil.");
    row("append section duplicate", [](TestList &l) { l.AppendSection("Library", false, false); },
        1, "Section names must be unique within a source list.");
    row("get missing section", [](TestList &l) { QVERIFY(!l.GetSection("Nowhere")); }, 4,
        "There is no section named " + kSectionMissing + ".");
    row("get section with empty name", [](TestList &l) { QVERIFY(!l.GetSection("")); }, 4,
        "There is no section named \"\".");
    row("expand missing section", [](TestList &l) { l.ExpandSection("Nowhere"); }, 4,
        "Unable to expand section " + kSectionMissing
            + " as there is no section with this name in the source list.");
    row("collapse missing section", [](TestList &l) { l.CollapseSection("Nowhere"); }, 4,
        "Unable to collapse section " + kSectionMissing
            + " as there is no section with this name in the source list.");
    row("collapse fixed section", [](TestList &l) { l.CollapseSection("Devices"); }, 6,
        "Section \"Devices\" is not collapsible.");
    // Appending items.
    row("append nil item", [](TestList &l) { l.AppendItem(nullptr, "Library", -1, -1); }, 5,
        "Unable to append the passed item as item = nil.");
    // AppendItem checks the item's name before its icon and both before looking up the section, so
    // the missing section here yields 8, and 9 in the next row, instead of 4.
    row("append item without name nor icon",
        [](TestList &l) { l.AppendItem(makeItem("", false), "Nowhere", -1, -1); }, 8,
        "Invalid item name.");
    row("append item without icon",
        [](TestList &l) { l.AppendItem(makeItem("x", false), "Nowhere", -1, -1); }, 9,
        "You must specify an icon for this item.");
    row("append item to missing section",
        [](TestList &l) { l.AppendItem(makeItem("x"), "Nowhere", -1, -1); }, 4,
        "Unable to append the passed item to the section named " + kSectionMissing
            + " as this section does not exist in the source list.");
    // Devices has only D at index 0, so a level-2 parent at index 1 does not exist.
    row("append level 2 below missing first item",
        [](TestList &l) { l.AppendItem(makeItem("x"), "Devices", 1, -1); }, 7,
        "Invalid Level1Index parameter.");
    row("append with Level1Index -2",
        [](TestList &l) { l.AppendItem(makeItem("x"), "Library", -2, -1); }, 7,
        "Invalid Level1Index parameter.");
    row("append with Level1Index -1 and Level2Index 0",
        [](TestList &l) { l.AppendItem(makeItem("x"), "Library", -1, 0); }, 7,
        "Invalid Level1Index parameter.");
    // A has children at indices 0 and 1, so a level-3 parent at index 2 does not exist.
    row("append with Level2Index past the end",
        [](TestList &l) { l.AppendItem(makeItem("x"), "Library", 0, 2); }, 7,
        "Invalid Level2Index parameter.");
    // Lookups.
    row("item at row -1", [](TestList &l) { QVERIFY(!l.ItemAtRowNumber(-1)); }, 2,
        "ItemAtRowNumber: invalid row number");
    // Valid rows run from 0 to ListCount() - 1; ListCount() itself is out of range.
    row("item at row ListCount", [](TestList &l) { QVERIFY(!l.ItemAtRowNumber(l.ListCount())); },
        2, "ItemAtRowNumber: invalid row number");
    row("row of nil", [](TestList &l) { QCOMPARE(l.RowNumberOfItem(nullptr), -1); }, 2,
        "RowNumberOfItem: item = nil.");
    // Removing by reference.
    row("remove nil item", [](TestList &l) { l.RemoveItem(nullptr); }, 5,
        "Unable to remove item from source list as item = nil.");
    row("remove the root", [](TestList &l) { l.RemoveItem(l.root()); }, 12,
        "You cannot remove the root item.");
    row("remove absent item", [](TestList &l) { l.RemoveItem(makeItem("A")); }, 14,
        "Unable to remove item as it is not present in the source list.");
    // Changes by position.
    row("expand at index in missing section",
        [](TestList &l) { l.ExpandItemAtIndex(false, "Nowhere", 0, -1); }, 4,
        "There is no section named " + kSectionMissing + " in the source list.");
    row("collapse at bad Level1Index",
        [](TestList &l) { l.CollapseItemAtIndex(false, "Library", 3, -1); }, 10,
        "Invalid Level1Index.");
    row("expand at Level2Index -2",
        [](TestList &l) { l.ExpandItemAtIndex(true, "Library", 0, -2); }, 10,
        "Invalid Level2Index.");
    row("expand at Level2Index past the end",
        [](TestList &l) { l.ExpandItemAtIndex(true, "Library", 0, 2); }, 10,
        "Invalid Level2Index.");
    row("remove missing section", [](TestList &l) { l.RemoveSection("Nowhere"); }, 4,
        "Cannot remove section named " + kSectionMissing
            + " as it does not exist in the source list.");
    row("remove at index in missing section",
        [](TestList &l) { l.RemoveItem("Nowhere", 0, -1, -1); }, 4,
        "Unable to remove item as the section named " + kSectionMissing
            + " does not exist in the source list.");
    // Library holds A, B and C at indices 0 to 2, so index 3 finds nothing and gives code 11. The
    // next row uses the same index for a level-2 removal and gets code 7 instead.
    row("remove level 1 past the end", [](TestList &l) { l.RemoveItem("Library", 3, -1, -1); },
        11, "There is no item at the specified Level1Index.");
    row("remove level 2 below bad Level1Index",
        [](TestList &l) { l.RemoveItem("Library", 3, 0, -1); }, 7, "Invalid Level1Index.");
    row("remove level 2 at -5", [](TestList &l) { l.RemoveItem("Library", 0, -5, -1); }, 11,
        "There is no item at the specified Level2Index.");
    // A has two children, so Level2Index 2 fails before Level3Index is looked at.
    row("remove level 3 below bad Level2Index",
        [](TestList &l) { l.RemoveItem("Library", 0, 2, 0); }, 11,
        "There is no item at the specified Level2Index.");
    row("remove level 3 past the end", [](TestList &l) { l.RemoveItem("Library", 0, 0, 1); }, 11,
        "There is no item at the specified Level3Index.");
    row("insert empty section without name",
        [](TestList &l) { l.InsertEmptySection("", 0, true); }, 3, "Section names cannot be nil.");
    row("insert empty section duplicate",
        [](TestList &l) { l.InsertEmptySection("Devices", 0, true); }, 1,
        "Section names must be unique within a source list.");
    // With two sections, valid insert positions run from 0 to 2 (2 appends at the end), so 3 is
    // invalid.
    row("insert empty section past the end",
        [](TestList &l) { l.InsertEmptySection("New", 3, true); }, 10,
        "Cannot insert section as specified index is invalid.");
    row("insert empty section at -1", [](TestList &l) { l.InsertEmptySection("New", -1, true); },
        10, "Cannot insert section as specified index is invalid.");
    row("insert nil section", [](TestList &l) { l.InsertSection(nullptr, 0); }, 5,
        "Unable to insert the passed section as section = nil.");
    row("insert section without name",
        [](TestList &l) { l.InsertSection(makeItem(""), 0); }, 3, "Section names cannot be nil.");
    row("insert section duplicate", [](TestList &l) { l.InsertSection(makeItem("Library"), 0); },
        1, "Section names must be unique within a source list.");
    row("insert section past the end", [](TestList &l) { l.InsertSection(makeItem("New"), 3); },
        10, "Cannot insert section as specified index is invalid.");
    // InsertItem looks up the section before testing the item for nil, the reverse of AppendItem's
    // order, so this gives 4 rather than 5.
    row("insert item into missing section before nil item",
        [](TestList &l) { l.InsertItem(nullptr, "Nowhere", 0, -1, -1); }, 4,
        "Unable to insert item as the section named " + kSectionMissing
            + " does not exist in the source list.");
    row("insert nil item", [](TestList &l) { l.InsertItem(nullptr, "Library", 0, -1, -1); }, 5,
        "Unable to insert the passed item as item = nil.");
    row("insert item without name",
        [](TestList &l) { l.InsertItem(makeItem(""), "Library", 0, -1, -1); }, 8,
        "Unable to insert item as it's name is invalid");
    // Library has three level-1 items, so positions 0 to 3 are valid (3 appends) and 4 is not.
    row("insert level 1 past the end",
        [](TestList &l) { l.InsertItem(makeItem("x"), "Library", 4, -1, -1); }, 10,
        "Unable to insert item as Level1Index is invalid.");
    row("insert level 1 at -1 and -1",
        [](TestList &l) { l.InsertItem(makeItem("x"), "Library", -1, -1, -1); }, 10,
        "Unable to insert item as Level1Index is invalid.");
    row("insert level 2 below Level1Index -1",
        [](TestList &l) { l.InsertItem(makeItem("x"), "Library", -1, 0, -1); }, 7,
        "Invalid Level1Index.");
    // A has two children, so level-2 insert positions run from 0 to 2.
    row("insert level 2 past the end",
        [](TestList &l) { l.InsertItem(makeItem("x"), "Library", 0, 3, -1); }, 10,
        "Unable to insert item as Level2Index is invalid.");
    // A level-3 insert needs an existing level-2 parent, and A has none at index 2.
    row("insert level 3 below missing level 2",
        [](TestList &l) { l.InsertItem(makeItem("x"), "Library", 0, 2, 0); }, 11,
        "There is no item at the specified Level2Index.");
    row("insert level 3 past the end",
        [](TestList &l) { l.InsertItem(makeItem("x"), "Library", 0, 0, 2); }, 10,
        "Unable to insert item as Level3Index is invalid.");
}

// The tree text and the rows are taken before the operation. The selection is set to row 2 because
// a rebuild would reset it to -1, so an unchanged index shows that the failure did not rebuild.
void TestNavSourceList::failedOperationsSetCodeAndChangeNothing()
{
    QFETCH(Operation, operation);
    QFETCH(int, code);
    QFETCH(QString, message);
    const QString treeBefore = treeText(list->root());
    const QStringList rowsBefore = list->rows();
    list->setListIndex(2);
    operation(*list);
    compareRegister(code, message);
    QCOMPARE(treeText(list->root()), treeBefore);
    QCOMPARE(list->rows(), rowsBefore);
    QCOMPARE(list->ListIndex(), 2);
}

// Each row gives an operation that must succeed and the rows it must leave behind.
void TestNavSourceList::successfulOperationsLeaveRowsAndClearRegister_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("rows");

    const auto row = [](const char *name, Operation op, const QStringList &rows) {
        QTest::newRow(name) << op << rows;
    };
    row("append item", [](TestList &l) { l.AppendItem(makeItem("E"), "Devices", -1, -1); },
        {"Library", "A", "B", "C", "Devices", "D", "E"});
    row("collapse section", [](TestList &l) { l.CollapseSection("Library"); },
        {"Library", "Devices", "D"});
    row("expand fixed section", [](TestList &l) { l.ExpandSection("Devices"); },
        {"Library", "A", "B", "C", "Devices", "D"});
    // Passing true opens A together with its children, so A1 opens as well and A1x shows.
    row("expand first item with its children",
        [](TestList &l) { l.ExpandItemAtIndex(true, "Library", 0, -1); },
        {"Library", "A", "A1", "A1x", "A2", "B", "C", "Devices", "D"});
    // This opens A2 below the closed A, so no row changes.
    row("expand second child of closed first item",
        [](TestList &l) { l.ExpandItemAtIndex(false, "Library", 0, 1); },
        {"Library", "A", "B", "C", "Devices", "D"});
    // Collapsing B, a leaf, still succeeds and changes no row.
    row("collapse leaf item",
        [](TestList &l) { l.CollapseItemAtIndex(true, "Library", 1, -1); },
        {"Library", "A", "B", "C", "Devices", "D"});
    row("remove only section of two", [](TestList &l) { l.RemoveSection("Library"); },
        {"Devices", "D"});
    row("remove first item with its subtree",
        [](TestList &l) { l.RemoveItem("Library", 0, -1, -1); },
        {"Library", "B", "C", "Devices", "D"});
    row("remove level 3 item", [](TestList &l) {
        l.ExpandItemAtIndex(true, "Library", 0, -1);
        l.RemoveItem("Library", 0, 0, 0);
    }, {"Library", "A", "A1", "A2", "B", "C", "Devices", "D"});
    row("insert empty section at end", [](TestList &l) { l.InsertEmptySection("New", 2, false); },
        {"Library", "A", "B", "C", "Devices", "D", "New"});
    row("insert item first", [](TestList &l) { l.InsertItem(makeItem("Z"), "Library", 0, -1, -1); },
        {"Library", "Z", "A", "B", "C", "Devices", "D"});
    row("insert item last", [](TestList &l) { l.InsertItem(makeItem("Z"), "Library", 3, -1, -1); },
        {"Library", "A", "B", "C", "Z", "Devices", "D"});
    row("clear", [](TestList &l) { l.Clear(); }, {});
}

// A failed lookup first sets code 4, so each success is seen to clear the register rather than
// merely leave it at 0.
void TestNavSourceList::successfulOperationsLeaveRowsAndClearRegister()
{
    QFETCH(Operation, operation);
    QFETCH(QStringList, rows);
    QVERIFY(!list->GetSection("Nowhere"));
    QCOMPARE(list->ErrorCode(), 4);
    operation(*list);
    compareRegister(0, QString());
    QCOMPARE(list->rows(), rows);
}

// The section is added as one row at the end without a rebuild.
void TestNavSourceList::appendSectionAddsOneRowWithoutRebuild()
{
    list->setListIndex(1);
    list->AppendSection("Shared", true, false);
    compareRegister(0, QString());
    QCOMPARE(list->rows(), QStringList({"Library", "A", "B", "C", "Devices", "D", "Shared"}));
    // LastItemIndex is the new section's position among the root's children: 0 and 1 are taken, so
    // 2.
    QCOMPARE(list->LastItemIndex(), 2);
    QCOMPARE(list->ListIndex(), 1); // no rebuild, so the selection stays
    const NavSourceListItemPtr section = list->GetSection("Shared");
    QVERIFY(section->Section);
    QVERIFY(section->Expanded());
    QVERIFY(section->Collapsible);
    QVERIFY(!section->AllowChildDragReordering);
    QCOMPARE(section->Level, 0);
    QCOMPARE(section->parentItem(), list->root());
    QCOMPARE(list->SectionCount(), 3);
    QVERIFY(list->SectionWithNameExists("Shared"));
    // Section names are matched case-sensitively.
    QVERIFY(!list->SectionWithNameExists("shared"));
}

// LastItemIndex is the item's index within its parent. It is 3 after A, B and C at level 1, 2
// after A1 and A2 at level 2, and 1 after A1x at level 3. Levels 1 and 2 are made collapsible, and
// level 3 is not.
void TestNavSourceList::appendItemSetsLevelAndCollapsible_data()
{
    QTest::addColumn<int>("level1Index");
    QTest::addColumn<int>("level2Index");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("collapsible");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<int>("lastItemIndex");
    QTest::newRow("level 1") << -1 << -1 << 1 << true << "Library" << 3;
    QTest::newRow("level 2") << 0 << -1 << 2 << true << "A" << 2;
    QTest::newRow("level 3") << 0 << 0 << 3 << false << "A1" << 1;
}

void TestNavSourceList::appendItemSetsLevelAndCollapsible()
{
    QFETCH(int, level1Index);
    QFETCH(int, level2Index);
    QFETCH(int, level);
    QFETCH(bool, collapsible);
    QFETCH(QString, parentName);
    QFETCH(int, lastItemIndex);
    const auto item = makeItem("New");
    list->setListIndex(1);
    list->AppendItem(item, "Library", level1Index, level2Index);
    compareRegister(0, QString());
    QCOMPARE(item->Level, level);
    QCOMPARE(item->Collapsible, collapsible);
    QCOMPARE(item->parentItem()->Name, parentName);
    QCOMPARE(item->parentItem()->Children.last(), item);
    QCOMPARE(list->LastItemIndex(), lastItemIndex);
    QCOMPARE(list->ListIndex(), -1); // a rebuild leaves no row selected
}

// An item appended at level 1 keeps its own children, which show once it is expanded. rows() then
// reads Library, A, B, C, Devices, D, Parent, Kept, so mid(5) starts at D.
void TestNavSourceList::appendItemAtLevelOneKeepsChildrenAndDeeperLevelsLoseThem()
{
    const auto parent = makeItem("Parent");
    parent->Children << makeItem("Kept");
    list->AppendItem(parent, "Devices", -1, -1);
    QCOMPARE(parent->Children.size(), 1);
    list->ExpandItemAtRow(list->RowNumberOfItem(parent));
    QCOMPARE(list->rows().mid(5), QStringList({"D", "Parent", "Kept"}));

    const auto deeper = makeItem("Deeper");
    deeper->Children << makeItem("Lost");
    list->AppendItem(deeper, "Devices", 0, -1);
    // An item appended below level 1 loses the children it came with.
    QVERIFY(deeper->Children.isEmpty());
    QVERIFY(!deeper->Section);
}

// An item hidden under a closed node has no row, and that is not an error.
void TestNavSourceList::itemBelowCollapsedNodeHasNoRow()
{
    QCOMPARE(list->RowNumberOfItem(a1), -1);
    QCOMPARE(list->ErrorCode(), 0);
    list->CollapseSection("Library");
    // Appending into a collapsed section adds no row until the section is opened again.
    list->AppendItem(makeItem("Hidden"), "Library", -1, -1);
    QCOMPARE(list->rows(), QStringList({"Library", "Devices", "D"}));
    list->ExpandSection("Library");
    QCOMPARE(list->rows(), QStringList({"Library", "A", "B", "C", "Hidden", "Devices", "D"}));
}

// Expanding by position raises no event, while expanding or collapsing a section raises one each.
// Reopening the section restores A's open state, so A1 and A2 show again.
void TestNavSourceList::collapsingSectionHidesItsRowsAndExpandingRestoresThem()
{
    QSignalSpy collapsed(list.get(), &NavSourceList::CollapsedItem);
    QSignalSpy expanded(list.get(), &NavSourceList::ExpandedItem);
    list->ExpandItemAtIndex(false, "Library", 0, -1);
    QCOMPARE(expanded.count(), 0); // by position raises nothing
    QCOMPARE(list->rows(), QStringList({"Library", "A", "A1", "A2", "B", "C", "Devices", "D"}));
    list->CollapseSection("Library");
    QCOMPARE(list->rows(), QStringList({"Library", "Devices", "D"}));
    QCOMPARE(collapsed.count(), 1);
    // The collapsed event carries the section item itself.
    QCOMPARE(collapsed.at(0).at(0).value<NavSourceListItemPtr>(), list->GetSection("Library"));
    list->ExpandSection("Library");
    QCOMPARE(list->rows(), QStringList({"Library", "A", "A1", "A2", "B", "C", "Devices", "D"}));
    QCOMPARE(expanded.count(), 1);
}

// Expanding or collapsing by row raises an event carrying the item at that row; after A is
// expanded, row 2 is A1.
void TestNavSourceList::expandAndCollapseByRowRaiseTheirEvents()
{
    QSignalSpy collapsed(list.get(), &NavSourceList::CollapsedItem);
    QSignalSpy expanded(list.get(), &NavSourceList::ExpandedItem);
    const auto checkRows = [this](const QStringList &rows) {
        QCOMPARE(list->rows(), rows);
    };
    list->ExpandItemAtRow(1);
    QCOMPARE(expanded.count(), 1);
    QCOMPARE(expanded.at(0).at(0).value<NavSourceListItemPtr>(), a);
    checkRows({"Library", "A", "A1", "A2", "B", "C", "Devices", "D"});
    list->ExpandItemAtRow(2);
    checkRows({"Library", "A", "A1", "A1x", "A2", "B", "C", "Devices", "D"});
    list->CollapseItemAtRow(1);
    QCOMPARE(collapsed.count(), 1);
    QCOMPARE(collapsed.at(0).at(0).value<NavSourceListItemPtr>(), a);
    checkRows({"Library", "A", "B", "C", "Devices", "D"});
    list->ExpandItemAtRow(1); // A1 was left open
    checkRows({"Library", "A", "A1", "A1x", "A2", "B", "C", "Devices", "D"});
}

// Row 99 has no node, yet the call sets no error, raises ExpandedItem with a null item and still
// rebuilds, which clears the selection.
void TestNavSourceList::expandItemAtRowWithoutNodeStillRebuilds()
{
    QSignalSpy expanded(list.get(), &NavSourceList::ExpandedItem);
    list->setListIndex(3);
    list->ExpandItemAtRow(99);
    compareRegister(0, QString());
    QCOMPARE(expanded.count(), 1);
    QVERIFY(!expanded.at(0).at(0).value<NavSourceListItemPtr>());
    QCOMPARE(list->ListIndex(), -1);
}

// Rows follow a depth-first walk over expanded nodes, sections included, and the two lookups are
// exact inverses over every visible row.
void TestNavSourceList::itemAtRowNumberAndRowNumberOfItemAgree()
{
    list->ExpandItemAtIndex(true, "Library", 0, -1);
    const QList<NavSourceListItemPtr> shown = {list->GetSection("Library"), a, a1, a1x, a2, b, c,
                                               list->GetSection("Devices"), d};
    QCOMPARE(list->ListCount(), shown.size());
    for (int row = 0; row < shown.size(); ++row) {
        QCOMPARE(list->ItemAtRowNumber(row), shown.at(row));
        QCOMPARE(list->RowNumberOfItem(shown.at(row)), row);
    }
    QCOMPARE(list->ItemAtRowNumber(list->ListCount() - 1), d);
}

// Removing by reference detaches the item from the tree without rebuilding the rows.
void TestNavSourceList::removeItemByReferenceLeavesRowsUntilRebuild()
{
    list->ExpandItemAtIndex(false, "Library", 0, -1);
    const QStringList before = list->rows();
    list->RemoveItem(a);
    compareRegister(0, QString());
    // The rows still read the old eight entries, while lookups walk the live tree, which now has
    // five visible nodes.
    QCOMPARE(list->rows(), before);
    QCOMPARE(list->ItemAtRowNumber(1), b); // the walk no longer counts A
    // Row 7 is below ListCount(), which still counts eight rows, so the range check passes and no
    // error is set even though no node is found.
    QVERIFY(!list->ItemAtRowNumber(before.size() - 1));
    QCOMPARE(list->ErrorCode(), 0);
    list->Rebuild();
    QCOMPARE(list->rows(), QStringList({"Library", "B", "C", "Devices", "D"}));
    // After removal the detached item still names Library as its parent.
    QCOMPARE(a->parentItem()->Name, QString("Library"));
}

// A1x is found even though it sits at level 3 under two closed levels.
void TestNavSourceList::removeItemByReferenceAnswersCodes()
{
    list->RemoveItem(a1x); // found deep in the tree
    compareRegister(0, QString());
    QVERIFY(a1->Children.isEmpty());
    list->Clear();
    list->RemoveItem(b);
    // Once the list has been cleared, any removal gives 13 before the item is searched for.
    compareRegister(13, "Unable to remove item as the source list is empty.");
}

// Clear removes every section and row but leaves LastItemIndex at its last value. It frees the
// section names, so "Library" can be appended again.
void TestNavSourceList::clearRemovesEverythingAndFreesNames()
{
    list->AppendItem(makeItem("E"), "Devices", -1, -1);
    const int lastItemIndex = list->LastItemIndex();
    list->Clear();
    QCOMPARE(list->ListCount(), 0);
    QCOMPARE(list->SectionCount(), 0);
    QCOMPARE(list->LastItemIndex(), lastItemIndex);
    list->AppendSection("Library", false, false);
    compareRegister(0, QString());
    QCOMPARE(list->rows(), QStringList({"Library"}));
}

void TestNavSourceList::positionOperationsExpandAndCollapse()
{
    a1->setExpanded(false);
    // This marks A1 as expanded, but A is closed, so no row changes.
    list->ExpandItemAtIndex(false, "Library", 0, 0);
    QVERIFY(a1->Expanded());
    QCOMPARE(list->rows(), QStringList({"Library", "A", "B", "C", "Devices", "D"}));
    list->ExpandItemAtIndex(false, "Library", 0, -1);
    QCOMPARE(list->rows(), QStringList({"Library", "A", "A1", "A1x", "A2", "B", "C", "Devices", "D"}));
    // Passing true collapses A and its child A1 as well.
    list->CollapseItemAtIndex(true, "Library", 0, -1);
    QVERIFY(!a->Expanded());
    QVERIFY(!a1->Expanded());
    QVERIFY(a1x->Expanded()); // a level-3 item cannot collapse
    QCOMPARE(list->rows(), QStringList({"Library", "A", "B", "C", "Devices", "D"}));
}

// The new section's row goes in before Devices without a rebuild, so the selection moves from 6 to
// 7 and stays on Devices; LastItemIndex 1 is the position the section was inserted at.
void TestNavSourceList::insertEmptySectionInsertsOneRow()
{
    list->ExpandItemAtIndex(false, "Library", 0, -1);
    list->setListIndex(6); // "Devices"
    list->InsertEmptySection("Middle", 1, true);
    compareRegister(0, QString());
    QCOMPARE(list->rows(),
             QStringList({"Library", "A", "A1", "A2", "B", "C", "Middle", "Devices", "D"}));
    QCOMPARE(list->ListIndex(), 7); // no rebuild: the selection stays on its row
    QCOMPARE(list->LastItemIndex(), 1);
    const NavSourceListItemPtr middle = list->GetSection("Middle");
    QVERIFY(middle->Section);
    QVERIFY(middle->Expanded());
    QVERIFY(middle->AllowChildDragReordering);
    QCOMPARE(list->root()->Children.indexOf(middle), 1);
}

// Unlike AppendItem, InsertItem accepts an item without an icon and keeps its children. Level
// follows the position, while Collapsible stays as the item had it: false here even at level 2,
// and true for the level-3 item below.
void TestNavSourceList::insertItemPlacesAtIndexWithoutIcon()
{
    const auto item = makeItem("NoIcon", false);
    item->Children << makeItem("Brought");
    list->InsertItem(item, "Library", 0, 2, -1);
    compareRegister(0, QString());
    QCOMPARE(a->Children.last(), item);
    QCOMPARE(item->Level, 2);
    QCOMPARE(item->Children.size(), 1);
    QVERIFY(!item->Collapsible);

    const auto level3 = makeItem("Level3");
    level3->Collapsible = true;
    // Position (0, 0, 0) puts the item first under A1.
    list->InsertItem(level3, "Library", 0, 0, 0);
    QCOMPARE(a1->Children.first(), level3);
    QCOMPARE(level3->Level, 3);
    QVERIFY(level3->Collapsible);
}

// An inserted section keeps its own children. Since this section was not expanded, its items stay
// hidden until ExpandSection is called.
void TestNavSourceList::insertSectionBringsItsItems()
{
    const auto section = makeItem("Prepared");
    section->Collapsible = true;
    const auto inside = makeItem("Inside");
    section->Children << inside;
    list->InsertSection(section, 0);
    QCOMPARE(list->rows().first(), QString("Prepared")); // never expanded: items hidden
    // LastItemIndex is the insert position, 0.
    QCOMPARE(list->LastItemIndex(), 0);
    list->ExpandSection("Prepared");
    QCOMPARE(list->rows().mid(0, 2), QStringList({"Prepared", "Inside"}));
    QVERIFY(section->Section);
    QCOMPARE(section->parentItem(), list->root());
}

// A drop onto a sibling moves the dragged item next to it: moving down places it after the target
// and moving up places it before. A onto C gives B, C, A, and C onto A gives C, A, B.
void TestNavSourceList::dragReordersSiblings_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("A onto C") << 1 << 3 << QStringList({"Library", "B", "C", "A", "Devices", "D"});
    QTest::newRow("C onto A") << 3 << 1 << QStringList({"Library", "C", "A", "B", "Devices", "D"});
    QTest::newRow("B onto A") << 2 << 1 << QStringList({"Library", "B", "A", "C", "Devices", "D"});
}

void TestNavSourceList::dragReordersSiblings()
{
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(QStringList, rows);
    QSignalSpy dragging(list.get(), &NavSourceList::DraggingItem);
    QVERIFY(list->listDragRow(from));
    QCOMPARE(dragging.count(), 1);
    list->setListIndex(from);
    // false means the drop was carried out; true means it was refused. The move is followed by a
    // rebuild, which leaves no row selected.
    QCOMPARE(list->listDragReorderRows(onto, -1), false);
    QCOMPARE(list->rows(), rows);
    QCOMPARE(list->ListIndex(), -1);
    compareRegister(0, QString());
    // The move is done; a new drop needs a new drag.
    const QString tree = treeText(list->root());
    // The drag ended with the move, so this second drop is refused and changes nothing.
    QCOMPARE(list->listDragReorderRows(onto == 1 ? 2 : 1, -1), true);
    QCOMPARE(treeText(list->root()), tree);
}

// Every case is refused. Only the drop below the last row sets a code, 2, from looking up a row
// that does not exist.
void TestNavSourceList::dragRefusesOtherDrops_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto");
    QTest::addColumn<int>("code");
    // Rows: Library, A, A1, A1x, A2, B, C, Devices, D.
    QTest::newRow("onto another section's item") << 5 << 8 << 0;
    QTest::newRow("onto a section heading") << 5 << 0 << 0;
    QTest::newRow("onto the other section heading") << 5 << 7 << 0;
    QTest::newRow("onto a child of a sibling") << 5 << 2 << 0;
    QTest::newRow("onto its own parent") << 2 << 1 << 0;
    QTest::newRow("onto itself") << 5 << 5 << 0;
    QTest::newRow("below the last row") << 5 << 9 << 2;
    // A1x at level 3 cannot move beside A2 at level 2; only siblings are reordered.
    QTest::newRow("level 3 onto a level 2 uncle") << 3 << 4 << 0;
}

void TestNavSourceList::dragRefusesOtherDrops()
{
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(int, code);
    // A and A1 are opened so the rows match the list in the data function.
    list->ExpandItemAtIndex(true, "Library", 0, -1);
    const QString tree = treeText(list->root());
    const QStringList rows = list->rows();
    list->listDragRow(from);
    QCOMPARE(list->listDragReorderRows(onto, -1), true);
    QCOMPARE(list->ErrorCode(), code);
    QCOMPARE(treeText(list->root()), tree);
    QCOMPARE(list->rows(), rows);
}

// Row 4 is the Devices heading. Dragging it raises DraggingItem with the section, but the drop is
// refused.
void TestNavSourceList::dragOfSectionIsRefused()
{
    QSignalSpy dragging(list.get(), &NavSourceList::DraggingItem);
    QVERIFY(list->listDragRow(4));
    QCOMPARE(dragging.at(0).at(0).value<NavSourceListItemPtr>(), list->GetSection("Devices"));
    // Dropping the section onto the other heading is refused.
    QCOMPARE(list->listDragReorderRows(0, -1), true);
    QVERIFY(list->listDragRow(99)); // a row without a node starts a drag with no item
    QVERIFY(!dragging.at(1).at(0).value<NavSourceListItemPtr>());
    QCOMPARE(list->listDragReorderRows(1, -1), true);
    QCOMPARE(list->ErrorCode(), 2); // the row of no dragged node was looked up
    QCOMPARE(list->rows(), QStringList({"Library", "A", "B", "C", "Devices", "D"}));
}

// Rows here are Library, A, A1, A2, B, C, Devices, D. A parent's flag controls the reordering of
// its own children only: with A's flag off, A1 onto A2 is refused, while B onto C still moves.
void TestNavSourceList::dragRespectsReorderingFlags()
{
    list->ExpandItemAtIndex(false, "Library", 0, -1);
    // Rows: Library, A, A1, A2, B, C, Devices, D.
    a->AllowChildDragReordering = false;
    list->listDragRow(2);
    QCOMPARE(list->listDragReorderRows(3, -1), true); // A1 onto A2 under A
    list->listDragRow(4);
    QCOMPARE(list->listDragReorderRows(5, -1), false); // B onto C in the section
    QCOMPARE(list->rows(), QStringList({"Library", "A", "A1", "A2", "C", "B", "Devices", "D"}));

    a->AllowChildDragReordering = true;
    list->GetSection("Library")->AllowChildDragReordering = false;
    // After that move, rows 4 and 5 hold C and B. With the section's flag off every drop inside it
    // is refused, even though A's flag is back on.
    list->ExpandItemAtIndex(false, "Library", 0, -1);
    list->listDragRow(2);
    QCOMPARE(list->listDragReorderRows(3, -1), true); // the section forbids every level
    list->listDragRow(4);
    QCOMPARE(list->listDragReorderRows(5, -1), true);
}

// A is dropped from row 1 onto C at row 5. It lands after C at index 2 among the section's
// children, keeps level 1, and its open children follow it.
void TestNavSourceList::movedItemKeepsItsOpenSubtree()
{
    list->ExpandItemAtIndex(false, "Library", 0, -1);
    list->listDragRow(1);
    QCOMPARE(list->listDragReorderRows(5, -1), false); // A onto C
    QCOMPARE(list->rows(), QStringList({"Library", "B", "C", "A", "A1", "A2", "Devices", "D"}));
    QCOMPARE(a->IndexInParent(), 2);
    QCOMPARE(a->Level, 1);
}

// A refused drop keeps the dragged node, so the next drop onto B at row 2 still moves A, giving B,
// A, C.
void TestNavSourceList::refusedDropCanBeRetried()
{
    list->listDragRow(1);
    QCOMPARE(list->listDragReorderRows(0, -1), true);
    QCOMPARE(list->listDragReorderRows(2, -1), false); // same dragged node, now onto B
    QCOMPARE(list->rows(), QStringList({"Library", "B", "A", "C", "Devices", "D"}));
}

QTEST_MAIN(TestNavSourceList)
#include "tst_navsourcelist.moc"
