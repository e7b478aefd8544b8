// The navigation source list: a sidebar list of sections and items drawn from a node tree.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "controls/navsourcelistitem.h"

class QPainter;

// Shows a tree of NavSourceListItem nodes as flat rows, one for each shown node. Bad calls
// are reported through the error register (ErrorCode, ErrorMessage), never by throwing.
// The control opens (creates its hidden root and raises Open) the first time it is shown.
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
    virtual void listOpen();
    // Answers True: the drag may start.
    virtual bool listDragRow(int row);
    // Answers True when nothing was moved, False after a move and a rebuild.
    virtual bool listDragReorderRows(int newPosition, int parentRow);

    // The list's row operations, which only the control uses.
    void AddRow(const QString &text);
    void InsertRow(int row, const QString &text);
    void DeleteAllRows();
    void InvalidateCell(int row, int column);

    void showEvent(QShowEvent *event) override;

    NavSourceListItemPtr mRoot;
    NavSourceListItemPtr mLastItemClicked;
    NavSourceListItemPtr mItemBeingDragged;

    void ResetErrors();
    void setError(int code, const QString &message);
    int RowNumberOfItem(const NavSourceListItemPtr &item);

private:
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
};
