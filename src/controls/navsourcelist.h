// The navigation source list: a sidebar list of sections and items drawn from a node tree.
#pragma once

#include <QList>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "controls/navsourcelistitem.h"

class QMouseEvent;

// Shows a tree of NavSourceListItem nodes as flat rows, one for each shown node, and paints
// every row itself. Bad calls are reported through the error register (ErrorCode,
// ErrorMessage), never by throwing. The control opens (creates its hidden root and raises
// Open) the first time it is shown. Rows start at the top edge; there is no scrolling.
class NavSourceList : public QWidget
{
    Q_OBJECT

public:
    explicit NavSourceList(QWidget *parent = nullptr);
    ~NavSourceList() override;
    Q_DISABLE_COPY_MOVE(NavSourceList)

    // Error register: 0 and "" after an operation that did what it was asked.
    int ErrorCode() const { return mErrorCode; }
    QString ErrorMessage() const { return mErrorMessage; }

    // The look, 0, 1 or 2.
    int Style() const { return mStyle; }
    void setStyle(int style);
    using QWidget::setStyle;

    // Index among its parent's children of the node last appended or inserted.
    int LastItemIndex() const { return mLastItemIndex; }

    // The list the control is built on: one row for each shown node, text in its first cell.
    int ListCount() const { return static_cast<int>(mRows.size()); }
    QString Cell(int row, int column) const;
    int ListIndex() const { return mListIndex; }
    void setListIndex(int row);
    bool Selected(int row) const;
    void setSelected(int row, bool selected);
    int DefaultRowHeight() const { return mDefaultRowHeight; }
    // Dragging a row starts a drag (DraggingItem); reordering lets a drop move it.
    bool AllowRowDragging() const { return mAllowRowDragging; }
    void setAllowRowDragging(bool allow) { mAllowRowDragging = allow; }
    bool AllowRowReordering() const { return mAllowRowReordering; }
    void setAllowRowReordering(bool allow) { mAllowRowReordering = allow; }

    // Sections, items and rows.
    virtual void AppendSection(const QString &name, bool collapsible,
                               bool allowChildDragReordering);
    virtual int SectionCount();
    virtual bool SectionWithNameExists(const QString &name);
    virtual void Rebuild();
    virtual void ExpandItemAtRow(int row);
    virtual void CollapseItemAtRow(int row);
    virtual void ExpandSection(const QString &name);
    virtual void CollapseSection(const QString &name);
    virtual NavSourceListItemPtr GetSection(const QString &name);
    virtual void AppendItem(const NavSourceListItemPtr &item, const QString &sectionName,
                            int Level1Index, int Level2Index);
    virtual NavSourceListItemPtr ItemAtRowNumber(int row);

    // Changes by position: a section name and up to three indexes, -1 ending the address.
    virtual void ExpandItemAtIndex(bool expandChildren, const QString &sectionName,
                                   int Level1Index, int Level2Index);
    virtual void CollapseItemAtIndex(bool collapseChildren, const QString &sectionName,
                                     int Level1Index, int Level2Index);
    virtual void RemoveSection(const QString &name);
    virtual void RemoveItem(const QString &sectionName, int Level1Index, int Level2Index,
                            int Level3Index);
    virtual void InsertEmptySection(const QString &name, int index, bool collapsible);
    virtual void InsertSection(const NavSourceListItemPtr &section, int index);
    virtual void InsertItem(const NavSourceListItemPtr &item, const QString &sectionName,
                            int Level1Index, int Level2Index, int Level3Index);

    // Takes the item out of the tree; the rows stay until the next Rebuild.
    virtual void RemoveItem(const NavSourceListItemPtr &item);
    virtual void Clear();

signals:
    // The host may paint over the control's drawing on the same surface.
    void CellBackgroundPaint(QPainter *g, int row, int column);
    void LostFocus();
    void GotFocus();
    void CellTextPaint(QPainter *g, int row, int column, int x, int y);
    void MouseMove(int x, int y);
    void SelectedItem(const NavSourceListItemPtr &item);
    void CollapsedItem(const NavSourceListItemPtr &item);
    void ExpandedItem(const NavSourceListItemPtr &item);
    // The root exists now; the host adds its sections and items here.
    void Open();
    void ClickedEjectButton(const NavSourceListItemPtr &item);
    void ClickedButton(const NavSourceListItemPtr &item);
    void DoubleClickedItem(const NavSourceListItemPtr &item);
    void DraggingItem(const NavSourceListItemPtr &item);
    void MouseEnter();
    void MouseExit();
    void ContextualClickedItem(const NavSourceListItemPtr &item);

protected:
    // The list's own events, handled by the control; the Qt event handlers call them.
    // Coordinates are the control's, except the cell click's x and y, which are the cell's.
    // Paints the cell's fill, highlight and edge; always True.
    virtual bool listCellBackgroundPaint(QPainter &g, int row, int column);
    // Draws the row's section or item; always True.
    virtual bool listCellTextPaint(QPainter &g, int row, int column, int x, int y);
    virtual void listMouseMove(int x, int y);
    // Answers True when the control has dealt with the click itself (the list selects nothing).
    virtual bool listCellClick(int row, int column, int x, int y);
    virtual void listOpen();
    virtual void listMouseExit();
    virtual void listMouseEnter();
    virtual void listDoubleClick();
    // Answers True: the drag may start.
    virtual bool listDragRow(int row);
    // Answers True when nothing was moved, False after a move and a rebuild.
    virtual bool listDragReorderRows(int newPosition, int parentRow);
    virtual void listGotFocus();
    virtual void listLostFocus();
    // Answers True to consume the press (no selection change, no cell click).
    virtual bool listMouseDown(int x, int y);

    // Whether the click being handled is a contextual (secondary) one.
    bool IsContextualClick() const { return mContextualClick; }

    // The list's row operations, which only the control uses.
    void AddRow(const QString &text);
    void InsertRow(int row, const QString &text);
    void DeleteAllRows();
    void InvalidateCell(int row, int column);

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

    NavSourceListItemPtr mRoot;
    NavSourceListItemPtr mLastItemClicked;
    NavSourceListItemPtr mItemBeingDragged;

    void ResetErrors();
    void setError(int code, const QString &message);
    int RowNumberOfItem(const NavSourceListItemPtr &item);
    NavSourceListItemPtr ItemUnderMouse();
    // The eject glyph, U+23CF.
    QString EjectIcon() const;
    // Left offset of a node's triangle, icon and name.
    int indentOf(const NavSourceListItemPtr &item) const;

    bool mHasFocus = false;
    int mMouseX = 0;
    int mMouseY = 0;
    int mLastRowInvalidated = 0;

private:
    void HighlightRow(QPainter &g);
    void DrawSection(const NavSourceListItemPtr &item, QPainter &g, int row);
    void DrawItem(const NavSourceListItemPtr &item, QPainter &g, int row);
    // Vertices for a polygon fill: element 0 unused, then three x, y pairs.
    static QList<int> ExpandedDisclosedTriangle(int offset);
    static QList<int> CollapsedDisclosedTriangle(int offset);
    void DrawEjectButton(QPainter &g, const NavSourceListItemPtr &item, bool selected);
    void DrawBadge(const NavSourceListItemPtr &item, QPainter &g, bool selected);
    void DrawCustomButton(QPainter &g, const NavSourceListItemPtr &item);
    // Right end of the item's custom button: left of the eject button, else of the item's own
    // badge, else the control's edge.
    int customButtonRight(const NavSourceListItemPtr &item) const;
    // Whether x lies on the item's custom button (its picture, not the hover picture).
    bool onCustomButton(const NavSourceListItemPtr &item, int x) const;
    // Window active and control enabled.
    bool hasEnabledLook() const;
    bool isFocusedLook() const { return hasEnabledLook() && mHasFocus; }
    int rowAt(int y) const;
    void handlePress(QMouseEvent *event);

    void Initialise();
    void AddToSourceList(const NavSourceListItemPtr &item);
    void ExpandRow(int row);
    NavSourceListItemPtr firstSectionNamed(const QString &name) const;
    // Clears the register; the first section of that name, or null with code 4 and the message.
    NavSourceListItemPtr sectionOrError(const QString &sectionName,
                                            const QString &messageStart,
                                            const QString &messageEnd);
    // Sets code 3 or 1 for a name that no new section may have.
    bool acceptsSectionName(const QString &name);
    // A new expanded section below the root, not yet hung in.
    NavSourceListItemPtr newSection(const QString &name, bool collapsible) const;
    // Opens or closes the row's node, if any, and rebuilds the rows; gives the node.
    NavSourceListItemPtr openOrCloseRow(int row, bool expand);
    // The level-1 or level-2 item that a position names, or null with the register set.
    NavSourceListItemPtr itemToOpenOrClose(const QString &sectionName, int Level1Index,
                                           int Level2Index);

    int mErrorCode = 0;
    QString mErrorMessage;
    int mStyle = 0;
    int mLastItemIndex = 0;
    int mDefaultRowHeight = 20;
    QStringList mRows;
    int mListIndex = -1;
    bool mOpened = false;
    bool mAllowRowDragging = false;
    bool mAllowRowReordering = false;
    bool mContextualClick = false;
    // The drag gesture: the row pressed, where, and whether a drag has started.
    int mPressRow = -1;
    QPoint mPressPos;
    bool mDragging = false;
};
