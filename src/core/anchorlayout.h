// Places child widgets at fixed points of a page drawn at one size and keeps each at its
// distance to the edges it is anchored to when the page grows or shrinks.
#pragma once

#include <QFlags>
#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

class AnchorLayout : public QLayout
{
    Q_OBJECT
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, AllEdges = Left | Top | Right | Bottom };
    Q_DECLARE_FLAGS(Edges, Edge)

    // designSize is the size at which the rectangles of the children are given.
    explicit AnchorLayout(const QSize &designSize, QWidget *parent = nullptr);
    ~AnchorLayout() override;
    Q_DISABLE_COPY_MOVE(AnchorLayout)

    // Puts widget at designRect and keeps it anchored to edges.
    void addWidget(QWidget *widget, const QRect &designRect, Edges edges);

    // Where a child drawn at designRect goes when the page has the size actual.
    static QRect place(const QRect &designRect, Edges edges, const QSize &designSize,
                       const QSize &actual);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry
    {
        QLayoutItem *item;
        QRect designRect;
        Edges edges;
    };
    QSize m_designSize;
    QList<Entry> m_entries;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AnchorLayout::Edges)
