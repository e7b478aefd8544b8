// A node of the navigation source list.
#include "controls/navsourcelistitem.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

qint64 NavSourceListItem::NumberOfChildren() const
{
    qint64 count = 0;
    // Counts every descendant, not just direct children. Two children, one holding three of its
    // own, gives 5.
    for (const NavSourceListItemPtr &child : Children)
        count += 1 + child->NumberOfChildren();
    return count;
}

QColor NavSourceListItem::BadgeColor() const
{
    // Opaque black stands for no colour set and yields the default badge colour, so black itself
    // cannot be chosen.
    if (mBadgeColor.rgba() == qRgba(0, 0, 0, 255))
        return QColor(0x99, 0xAA, 0xC5);
    return mBadgeColor;
}

qint64 NavSourceListItem::BadgeWidth() const
{
    const qint64 total = TotalBadgeCount();
    if (total == 0)
        return 0;
    // An expanded node shows only its own count, and no badge when that is zero. A collapsed node
    // shows the subtree total: own 2 plus children 3 and 4 gives 9.
    if (Expanded() && BadgeCount == 0)
        return 0;
    const qint64 shown = (Expanded() && BadgeCount > 0) ? BadgeCount : total;
    // Measured in the default font of a fresh surface, so every node measures alike.
    QPixmap surface(1, 1);
    QPainter painter(&surface);
    const QFontMetricsF metrics(painter.font(), &surface);
    // The width is the shown number's advance plus 15 pixels of padding.
    return static_cast<qint64>(metrics.horizontalAdvance(QString::number(shown)) + 15);
}

qint64 NavSourceListItem::TotalBadgeCount() const
{
    qint64 total = BadgeCount;
    for (const NavSourceListItemPtr &child : Children)
        total += child->TotalBadgeCount();
    return total;
}

void NavSourceListItem::ExpandChildren()
{
    // Opens every descendant, but not the node itself.
    for (const NavSourceListItemPtr &child : Children) {
        child->setExpanded(true);
        child->ExpandChildren();
    }
}

void NavSourceListItem::CollapseChildren()
{
    for (const NavSourceListItemPtr &child : Children) {
        child->setExpanded(false);
        child->CollapseChildren();
    }
}

int NavSourceListItem::RemoveChild(const NavSourceListItemPtr &child)
{
    if (!child)
        return 5;
    if (Children.isEmpty())
        return 13;
    // Depth-first: child i, then child i's subtree, before child i+1, and the first match is
    // removed. A subtree answering 13 or 14 just lets the search continue.
    for (qsizetype i = 0; i < Children.size(); ++i) {
        if (Children.at(i) == child) {
            Children.removeAt(i);
            return 0;
        }
        // A copy keeps the child alive while it searches its own subtree.
        const NavSourceListItemPtr below = Children.at(i);
        if (below->RemoveChild(child) == 0)
            return 0;
    }
    return 14;
}

NavSourceListItemPtr NavSourceListItem::MySection() const
{
    const NavSourceListItemPtr parent = Parent.lock();
    if (Section || !parent)
        return nullptr;
    // Level counts the steps up to the section: the parent for 1, the grandparent for 2, and the
    // next node up for 3. Sections, unparented nodes, other levels and broken chains give null.
    switch (Level) {
    case 1:
        return parent;
    case 2:
        return parent->Parent.lock();
    case 3: {
        const NavSourceListItemPtr grandParent = parent->Parent.lock();
        return grandParent ? grandParent->Parent.lock() : nullptr;
    }
    default:
        return nullptr;
    }
}

qint64 NavSourceListItem::IndexInParent() const
{
    const NavSourceListItemPtr parent = Parent.lock();
    if (!parent || parent->Children.isEmpty())
        return -1;
    for (qsizetype i = 0; i < parent->Children.size(); ++i) {
        // Matched by identity, so the result is also -1 when the parent no longer holds this node.
        if (parent->Children.at(i).get() == this)
            return i;
    }
    return -1;
}
