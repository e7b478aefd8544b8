#include "anchorlayout.h"

#include <QWidget>
#include <QWidgetItem>

#include <algorithm>

AnchorLayout::AnchorLayout(const QSize &designSize, QWidget *parent)
    : QLayout(parent)
    , m_designSize(designSize)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

AnchorLayout::~AnchorLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void AnchorLayout::addWidget(QWidget *widget, const QRect &designRect, Edges edges)
{
    addChildWidget(widget);
    // The widget has its place and size at once, as a form's control does, before the first
    // layout pass: a page's opening may already draw for that size.
    widget->setGeometry(designRect);
    m_entries.append({new QWidgetItem(widget), designRect, edges});
    invalidate();
}

QRect AnchorLayout::place(const QRect &designRect, Edges edges, const QSize &designSize,
                          const QSize &actual)
{
    const int dx = actual.width() - designSize.width();
    const int dy = actual.height() - designSize.height();
    int x = designRect.x();
    int y = designRect.y();
    int width = designRect.width();
    int height = designRect.height();
    if (edges.testFlag(Right)) {
        if (edges.testFlag(Left))
            width += dx;
        else
            x += dx;
    }
    if (edges.testFlag(Bottom)) {
        if (edges.testFlag(Top))
            height += dy;
        else
            y += dy;
    }
    return QRect(x, y, std::max(0, width), std::max(0, height));
}

void AnchorLayout::addItem(QLayoutItem *item)
{
    // Items added without a place keep the one they have, anchored top left.
    const QRect current = item->geometry();
    m_entries.append({item, current, Edges(Left | Top)});
    invalidate();
}

int AnchorLayout::count() const
{
    return int(m_entries.size());
}

QLayoutItem *AnchorLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem *AnchorLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

QSize AnchorLayout::sizeHint() const
{
    return m_designSize;
}

QSize AnchorLayout::minimumSize() const
{
    return QSize(0, 0);
}

void AnchorLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    for (const Entry &entry : std::as_const(m_entries)) {
        const QRect placed = place(entry.designRect, entry.edges, m_designSize, rect.size())
                                 .translated(rect.topLeft());
        // A widget takes its place exactly: its size policy must not turn a 22-point button
        // into its preferred height.
        if (QWidget *widget = entry.item->widget())
            widget->setGeometry(placed);
        else
            entry.item->setGeometry(placed);
    }
}
