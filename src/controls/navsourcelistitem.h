// A node of the navigation source list: the hidden root, a section or an item.
#pragma once

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QVariant>

#include <memory>

class NavSourceListItem;

// Nodes are shared between the list's tree and its host; identity is the pointer.
using NavSourceListItemPtr = std::shared_ptr<NavSourceListItem>;

class NavSourceListItem
{
public:
    NavSourceListItem() = default;
    virtual ~NavSourceListItem() = default;
    Q_DISABLE_COPY_MOVE(NavSourceListItem)

    // Stored properties, read and written directly by the list and its host.
    bool Section = false;
    QList<NavSourceListItemPtr> Children;
    qint64 Level = 0;
    QString Name;
    QPixmap Icon; // a null pixmap is "no icon"
    qint64 BadgeCount = 0;
    std::weak_ptr<NavSourceListItem> Parent; // does not keep the parent alive
    bool Collapsible = false;
    QVariant Tag;
    bool ShowBadge = true;
    bool Button = false;
    QPixmap ButtonImage;
    QPixmap ButtonHoverImage;
    bool ButtonActive = true;
    bool AllowChildDragReordering = true;

    // Reads the stored expansion.
    bool Expanded() const { return mExpanded; }
    // A node that cannot collapse always ends up expanded, whatever is written.
    void setExpanded(bool value) { mExpanded = Collapsible ? value : true; }

    // Number of all descendants on every level, shown or not.
    qint64 NumberOfChildren() const;

    // Opaque black is the unset value and reads as the default badge colour.
    QColor BadgeColor() const;
    void setBadgeColor(const QColor &value) { mBadgeColor = value; }

    // Width in pixels of the badge the node would show, 0 for none.
    qint64 BadgeWidth() const;

    bool EjectButton() const { return mEjectButton; }
    void setEjectButton(bool value) { mEjectButton = value; }

    // The node's own count plus those of all its descendants.
    virtual qint64 TotalBadgeCount() const;
    // Expands (or collapses) every descendant; the node itself is left alone.
    virtual void ExpandChildren();
    virtual void CollapseChildren();
    // Removes the first node identical to child found depth-first below this one.
    // Gives 0 when removed, 5 without a child, 13 when this node has no children, 14 when
    // the child is not below this node.
    virtual int RemoveChild(const NavSourceListItemPtr &child);
    // The section this node belongs to, or null (also for a section itself).
    virtual NavSourceListItemPtr MySection() const;
    // Index of this very node among its parent's children, or -1.
    virtual qint64 IndexInParent() const;

    // Convenience for hosts and the list: the parent, or null once it is gone.
    NavSourceListItemPtr parentItem() const { return Parent.lock(); }

private:
    QColor mBadgeColor = QColor(0, 0, 0);
    bool mExpanded = false;
    bool mEjectButton = false;
};

Q_DECLARE_METATYPE(NavSourceListItemPtr)
