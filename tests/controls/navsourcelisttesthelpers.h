// Shared helpers of the source-list tests: a list that exposes its list events, and node builders.
#pragma once

#include <QPixmap>
#include <QStringList>

#include "controls/navsourcelist.h"

// Lets a test drive the list events that the control handles itself.
class TestList : public NavSourceList
{
public:
    using NavSourceList::listDragReorderRows;
    using NavSourceList::listDragRow;
    using NavSourceList::listOpen;
    using NavSourceList::EjectIcon;
    using NavSourceList::RowNumberOfItem;

    NavSourceListItemPtr root() const { return mRoot; }

    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < ListCount(); ++row)
            texts << Cell(row, 0);
        return texts;
    }
};

inline QPixmap testIcon()
{
    QPixmap icon(16, 16);
    icon.fill(Qt::darkGreen);
    return icon;
}

inline NavSourceListItemPtr makeItem(const QString &name, bool withIcon = true)
{
    auto item = std::make_shared<NavSourceListItem>();
    item->Name = name;
    if (withIcon)
        item->Icon = testIcon();
    return item;
}

// The tree as text, names with their level, children in brackets; shows any change.
inline QString treeText(const NavSourceListItemPtr &node)
{
    QString text = node->Name + QString::number(node->Level);
    if (!node->Children.isEmpty()) {
        QStringList children;
        for (const NavSourceListItemPtr &child : node->Children)
            children << treeText(child);
        text += QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return text;
}
