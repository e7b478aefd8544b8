// Tests of the source-list node: defaults, computed properties and tree walks.
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QtTest>

#include "controls/navsourcelistitem.h"

namespace {

// Builds a detached node with a name and its own badge count; Parent, Level and Children are left
// at their defaults until adopt links the node.
NavSourceListItemPtr node(const QString &name, qint64 badgeCount = 0)
{
    auto item = std::make_shared<NavSourceListItem>();
    item->Name = name;
    item->BadgeCount = badgeCount;
    return item;
}

// Links child under parent by setting both sides by hand. The level is whatever the caller passes
// and is not derived from the parent's depth, so tests can build trees whose levels do not match
// their shape.
void adopt(const NavSourceListItemPtr &parent, const NavSourceListItemPtr &child, qint64 level)
{
    child->Parent = parent;
    child->Level = level;
    parent->Children.append(child);
}

// Width the badge of a text should have: the text in a fresh surface's font, plus 15.
qint64 expectedBadgeWidth(const QString &text)
{
    // A 1×1 pixmap gives the painter a target, so its default font can be measured. The cast
    // truncates the fractional advance plus 15 toward zero.
    QPixmap surface(1, 1);
    QPainter painter(&surface);
    return static_cast<qint64>(QFontMetricsF(painter.font(), &surface).horizontalAdvance(text) + 15);
}

} // namespace

// Each private slot is run as one test by QtTest. A slot ending in _data supplies the rows that
// the slot of the same name without that suffix reads through QFETCH.
class TestNavSourceListItem : public QObject
{
    Q_OBJECT

private slots:
    void newNodeHasDefaults();
    void writingExpandedFollowsCollapsible_data();
    void writingExpandedFollowsCollapsible();
    void badgeColorTreatsOpaqueBlackAsUnset_data();
    void badgeColorTreatsOpaqueBlackAsUnset();
    void badgeShowsTotalWhenCollapsedAndOwnCountWhenExpanded();
    void expandedNodeWithoutOwnCountHasNoBadge();
    void countsThatCancelOutGiveNoBadge();
    void numberOfChildrenCountsEveryDescendant();
    void collapseChildrenLeavesNonCollapsibleNodesExpanded();
    void expandChildrenExpandsEveryDescendant();
    void removeChildAnswersItsCodes();
    void removeChildTakesOutAGrandchildWithItsSubtree();
    void mySectionFollowsTheLevel();
    void indexInParentCountsFromZero();
};

// A node with no parent, children, count or section reports -1 and null for its position and
// section. Its badge colour reads back as 0x99AAC5 without ever being written.
void TestNavSourceListItem::newNodeHasDefaults()
{
    NavSourceListItem item;
    QCOMPARE(item.Expanded(), false);
    QCOMPARE(item.BadgeColor(), QColor(0x99, 0xAA, 0xC5));
    QCOMPARE(item.BadgeWidth(), 0);
    QCOMPARE(item.NumberOfChildren(), 0);
    QCOMPARE(item.TotalBadgeCount(), 0);
    QVERIFY(!item.MySection());
    QCOMPARE(item.IndexInParent(), -1);
    QVERIFY(item.ShowBadge);
    QVERIFY(item.ButtonActive);
    QVERIFY(item.AllowChildDragReordering);
    QVERIFY(!item.EjectButton());
}

void TestNavSourceListItem::writingExpandedFollowsCollapsible_data()
{
    QTest::addColumn<bool>("collapsible");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("expected");
    // A node that is not collapsible reads true once written, even when false was written. Compare
    // this with the false that a fresh node reports before any write.
    QTest::newRow("fixed node written false reads true") << false << false << true;
    QTest::newRow("fixed node written true") << false << true << true;
    QTest::newRow("collapsible written false") << true << false << false;
    QTest::newRow("collapsible written true") << true << true << true;
}

void TestNavSourceListItem::writingExpandedFollowsCollapsible()
{
    QFETCH(bool, collapsible);
    QFETCH(bool, written);
    QFETCH(bool, expected);
    NavSourceListItem item;
    item.Collapsible = collapsible;
    // Writing the opposite value first means the second write is always a real change. Without it,
    // the "false" rows would pass on the fresh node's default alone.
    item.setExpanded(!written);
    item.setExpanded(written);
    QCOMPARE(item.Expanded(), expected);
}

void TestNavSourceListItem::badgeColorTreatsOpaqueBlackAsUnset_data()
{
    QTest::addColumn<QColor>("written");
    QTest::addColumn<QColor>("expected");
    // Only fully opaque black reads back as the default colour. Black with alpha 128 differs from
    // it and is kept as written.
    QTest::newRow("opaque black") << QColor(0, 0, 0) << QColor(0x99, 0xAA, 0xC5);
    QTest::newRow("translucent black") << QColor(0, 0, 0, 128) << QColor(0, 0, 0, 128);
    QTest::newRow("red") << QColor(255, 0, 0) << QColor(255, 0, 0);
}

void TestNavSourceListItem::badgeColorTreatsOpaqueBlackAsUnset()
{
    QFETCH(QColor, written);
    QFETCH(QColor, expected);
    NavSourceListItem item;
    item.setBadgeColor(written);
    QCOMPARE(item.BadgeColor(), expected);
}

void TestNavSourceListItem::badgeShowsTotalWhenCollapsedAndOwnCountWhenExpanded()
{
    // While collapsed, the badge measures the total 2+3+40=45. Once expanded, it measures only the
    // node's own count 2.
    const auto top = node("top", 2);
    top->Collapsible = true;
    adopt(top, node("a", 3), 2);
    adopt(top, node("b", 40), 2);
    QCOMPARE(top->TotalBadgeCount(), 45);
    QCOMPARE(top->BadgeWidth(), expectedBadgeWidth("45"));
    top->setExpanded(true);
    QCOMPARE(top->BadgeWidth(), expectedBadgeWidth("2"));
    // Checks that the two expected widths differ, so the comparisons above cannot both pass on the
    // same width.
    QVERIFY(expectedBadgeWidth("45") > expectedBadgeWidth("2"));
}

void TestNavSourceListItem::expandedNodeWithoutOwnCountHasNoBadge()
{
    // Children sum to 3+4=7 while collapsed. Expanded, the own count 0 yields width 0 rather than
    // the width of "0".
    const auto top = node("top", 0);
    top->Collapsible = true;
    adopt(top, node("a", 3), 2);
    adopt(top, node("b", 4), 2);
    QCOMPARE(top->BadgeWidth(), expectedBadgeWidth("7"));
    top->setExpanded(true);
    QCOMPARE(top->BadgeWidth(), 0);
}

void TestNavSourceListItem::countsThatCancelOutGiveNoBadge()
{
    // The counts are nonzero but sum to 2+(-2)=0, and a zero total gives width 0 just as an empty
    // node does.
    const auto top = node("top", 2);
    top->Collapsible = true;
    adopt(top, node("a", -2), 2);
    QCOMPARE(top->TotalBadgeCount(), 0);
    QCOMPARE(top->BadgeWidth(), 0);
}

void TestNavSourceListItem::numberOfChildrenCountsEveryDescendant()
{
    const auto section = node("section");
    const auto first = node("first");
    adopt(section, first, 1);
    adopt(section, node("second"), 1);
    for (int i = 0; i < 3; ++i)
        adopt(first, node(QString::number(i)), 2);
    QCOMPARE(section->NumberOfChildren(), 5);
    section->Collapsible = true;
    section->setExpanded(true);
    QCOMPARE(section->NumberOfChildren(), 5);
}

void TestNavSourceListItem::collapseChildrenLeavesNonCollapsibleNodesExpanded()
{
    const auto section = node("section");
    section->Collapsible = true;
    section->setExpanded(true);
    const auto folder = node("folder");
    folder->Collapsible = true;
    folder->setExpanded(true);
    const auto leaf = node("leaf");
    adopt(section, folder, 1);
    adopt(folder, leaf, 2);
    // The section itself keeps true. The leaf is not collapsible, so whatever is written to it
    // still reads true.
    section->CollapseChildren();
    QCOMPARE(section->Expanded(), true);
    QCOMPARE(folder->Expanded(), false);
    QCOMPARE(leaf->Expanded(), true);
}

void TestNavSourceListItem::expandChildrenExpandsEveryDescendant()
{
    const auto section = node("section");
    const auto folder = node("folder");
    folder->Collapsible = true;
    const auto leaf = node("leaf");
    leaf->Collapsible = true;
    adopt(section, folder, 1);
    adopt(folder, leaf, 2);
    // The section is never written by ExpandChildren, so it keeps the default false. Only its
    // descendants turn true.
    section->ExpandChildren();
    QCOMPARE(section->Expanded(), false);
    QCOMPARE(folder->Expanded(), true);
    QCOMPARE(leaf->Expanded(), true);
}

void TestNavSourceListItem::removeChildAnswersItsCodes()
{
    const auto lonely = node("lonely");
    // A childless node answers 5 for null and 13 for any other node. Asking for a different node
    // with an equal name answers 14 and leaves both levels of the tree untouched, so matching is
    // by identity, not by name.
    QCOMPARE(lonely->RemoveChild(nullptr), 5);
    QCOMPARE(lonely->RemoveChild(node("x")), 13);

    const auto parent = node("parent");
    const auto child = node("child");
    adopt(parent, child, 1);
    adopt(child, node("grandchild"), 2);
    QCOMPARE(parent->RemoveChild(node("child")), 14); // equal name, other node
    QCOMPARE(parent->Children.size(), 1);
    QCOMPARE(child->Children.size(), 1);
}

void TestNavSourceListItem::removeChildTakesOutAGrandchildWithItsSubtree()
{
    const auto root = node("root");
    const auto first = node("first");
    const auto second = node("second");
    adopt(root, first, 1);
    adopt(root, second, 1);
    const auto grandchild = node("grandchild");
    adopt(second, node("before"), 2);
    adopt(second, grandchild, 2);
    adopt(grandchild, node("below"), 3);

    // Removal reaches below the direct children and returns 0. The grandchild leaves second's list
    // but keeps its own child. It then reports index -1 while parentItem() still returns second.
    QCOMPARE(root->RemoveChild(grandchild), 0);
    QCOMPARE(second->Children.size(), 1);
    QCOMPARE(grandchild->Children.size(), 1);
    QCOMPARE(grandchild->IndexInParent(), -1);
    QCOMPARE(grandchild->parentItem(), second);
}

void TestNavSourceListItem::mySectionFollowsTheLevel()
{
    // Nodes at levels 1 to 3 below the section all find it, while the section itself has none.
    const auto section = node("section");
    section->Section = true;
    const auto level1 = node("l1");
    const auto level2 = node("l2");
    const auto level3 = node("l3");
    adopt(section, level1, 1);
    adopt(level1, level2, 2);
    adopt(level2, level3, 3);
    QVERIFY(!section->MySection());
    QCOMPARE(level1->MySection(), section);
    QCOMPARE(level2->MySection(), section);
    QCOMPARE(level3->MySection(), section);

    // A level-2 node whose parent is not marked Section finds none.
    const auto orphanParent = node("orphan parent");
    const auto levelTwo = node("level two");
    adopt(orphanParent, levelTwo, 2);
    QVERIFY(!levelTwo->MySection());

    const auto deep = node("deep");
    // A node adopted at level 4 finds none even though a section is among its ancestors.
    adopt(level3, deep, 4);
    QVERIFY(!deep->MySection());
}

// Positions follow insertion order starting at 0, so the third child reports 2.
void TestNavSourceListItem::indexInParentCountsFromZero()
{
    const auto parent = node("parent");
    const auto first = node("first");
    const auto middle = node("middle");
    const auto last = node("last");
    adopt(parent, first, 1);
    adopt(parent, middle, 1);
    adopt(parent, last, 1);
    QCOMPARE(first->IndexInParent(), 0);
    QCOMPARE(last->IndexInParent(), 2);
}

// Provides the application object that QPixmap and QPainter in expectedBadgeWidth need, then runs
// every slot.
QTEST_MAIN(TestNavSourceListItem)
#include "tst_navsourcelistitem.moc"
