// The navigation source list: pointer, clicks, focus and the drag gesture.
#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QMouseEvent>

#include <cmath>

#include "controls/navsourcelist.h"

namespace {

// Hit box of a disclosure triangle, whose drawn points run from left+3 to left+11 across and from
// 6 to 14 down in row coordinates; an item passes its indent both when drawn and when clicked, so
// at indent 16 the box covers x 19 to 27.
bool inTriangle(int x, int y, int left)
{
    return left + 3 <= x && x <= left + 11 && 6 <= y && y <= 14;
}

} // namespace

// Left offset of an item's triangle and contents: sections and levels outside 1 to 3 get 0; styles
// 0 and 1 step 16 per level below the first (level 3 gives 32), and style 2 uses 15, 29 and 45.
int NavSourceList::indentOf(const NavSourceListItemPtr &item) const
{
    if (!item || item->Section || item->Level < 1 || item->Level > 3)
        return 0;
    switch (mStyle) {
    case 0:
    case 1:
        return static_cast<int>(item->Level - 1) * 16;
    case 2:
        return item->Level == 1 ? 15 : (item->Level == 2 ? 29 : 45);
    default:
        return 0;
    }
}

int NavSourceList::rowAt(int y) const
{
    // Floor rather than truncation puts y from -1 down to minus one row height on row -1 instead
    // of folding it onto row 0; with rows 20 high, y -5 gives -1.
    return static_cast<int>(std::floor(static_cast<double>(y) / mDefaultRowHeight));
}

NavSourceListItemPtr NavSourceList::ItemUnderMouse()
{
    // Negative coordinates are what listMouseExit leaves, so a pointer outside the control is over
    // no item.
    if (mMouseX < 0 || mMouseY < 0)
        return nullptr;
    const int row = rowAt(mMouseY);
    if (row > ListCount() - 1)
        return nullptr;
    return ItemAtRowNumber(row);
}

QString NavSourceList::EjectIcon() const
{
    // A one-character string built from a single UCS-4 code point, drawn as the eject button's
    // glyph.
    const char32_t eject = 0x23CF;
    return QString::fromUcs4(&eject, 1);
}

void NavSourceList::listMouseMove(int x, int y)
{
    mMouseX = x;
    mMouseY = y;
    const int row = rowAt(y);
    // Both the row hovered before and the new one are repainted so the hover look moves; a pointer
    // below the last row leaves the record as it was.
    if (row <= ListCount() - 1) {
        InvalidateCell(mLastRowInvalidated, 0);
        InvalidateCell(row, 0);
        mLastRowInvalidated = row;
    }
    emit MouseMove(x, y);
}

void NavSourceList::listMouseEnter()
{
    InvalidateCell(RowNumberOfItem(ItemUnderMouse()), 0);
    emit MouseEnter();
}

void NavSourceList::listMouseExit()
{
    // The row is looked up for the repaint before the position is cleared to -1, after which
    // ItemUnderMouse gives null until the next move.
    InvalidateCell(RowNumberOfItem(ItemUnderMouse()), 0);
    mMouseX = -1;
    mMouseY = -1;
    emit MouseExit();
}

bool NavSourceList::listMouseDown(int /*x*/, int /*y*/)
{
    // The decision rests on the position of the last move, not on the press itself.
    const NavSourceListItemPtr item = ItemUnderMouse();
    if (item && !(item->Section && !item->Collapsible))
        return false;
    // A blank area or a section that cannot collapse takes the press: the selection returns to the
    // row last clicked, and true keeps handlePress from clicking the cell or setting the index.
    const int row = RowNumberOfItem(mLastItemClicked);
    if (row >= 0)
        setSelected(row, true);
    return true;
}

// Returns true when the press was consumed, leaving the list index alone; false lets handlePress
// select the row, as for a plain left click on an item.
bool NavSourceList::listCellClick(int row, int /*column*/, int x, int y)
{
    const NavSourceListItemPtr item = ItemAtRowNumber(row);
    if (!item)
        return false;
    mLastItemClicked = item;
    const int indent = indentOf(item);
    const bool contextual = IsContextualClick();
    const int w = width();
    const auto deselectAndFinish = [this, row] {
        setSelected(row, false);
        InvalidateCell(row, 0);
        return true;
    };
    const auto openOrClose = [this, &item, row] {
        if (item->Expanded())
            CollapseItemAtRow(row);
        else
            ExpandItemAtRow(row);
    };

    // Style 0 toggles a collapsible section by name from the right edge, between 32 and 5 pixels
    // in; styles 1 and 2 toggle from the triangle, consuming the click.
    if (item->Section && item->Collapsible) {
        if (mStyle == 0) {
            if (!contextual && w - 32 < x && x < w - 5) {
                if (item->Expanded())
                    CollapseSection(item->Name);
                else
                    ExpandSection(item->Name);
            }
        } else if (mStyle == 1 || mStyle == 2) {
            if (!contextual && inTriangle(x, y, mStyle == 1 ? 0 : 6)) {
                openOrClose();
                return deselectAndFinish();
            }
            if (x <= indent)
                return deselectAndFinish();
        }
    } else if (item->Collapsible) {
        if (!contextual && inTriangle(x, y, indent)) {
            openOrClose();
            return deselectAndFinish();
        }
        if (x <= indent)
            return deselectAndFinish();
    }

    // The eject zone lies strictly between w-21 and w-5: with width 200, x from 180 to 194.
    if (!contextual && item->EjectButton() && w - 21 < x && x < w - 5) {
        emit ClickedEjectButton(item);
        return deselectAndFinish();
    }

    if (!contextual && item->Button && !item->ButtonImage.isNull() && item->ButtonActive
        && onCustomButton(item, x)) {
        emit ClickedButton(item);
        return deselectAndFinish();
    }

    if (!item->Section && !contextual) {
        emit SelectedItem(item);
        return false;
    }
    // A contextual click reports the item and clears both the row's selection and the list index.
    if (contextual) {
        emit ContextualClickedItem(item);
        setSelected(row, false);
        setListIndex(-1);
        InvalidateCell(row, 0);
        return true;
    }
    return false;
}

void NavSourceList::listDoubleClick()
{
    if (mLastItemClicked)
        emit DoubleClickedItem(mLastItemClicked);
}

void NavSourceList::listGotFocus()
{
    mHasFocus = true;
    // Every row is repainted because the highlight colours depend on focus.
    for (int row = 0; row < ListCount(); ++row)
        InvalidateCell(row, 0);
    emit GotFocus();
}

void NavSourceList::listLostFocus()
{
    mHasFocus = false;
    for (int row = 0; row < ListCount(); ++row)
        InvalidateCell(row, 0);
    emit LostFocus();
}

void NavSourceList::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->buttons() == Qt::NoButton) {
        listMouseMove(pos.x(), pos.y());
        return;
    }
    // With a button held, a row drag starts once the pointer has moved the platform drag distance
    // from the press; clearing mPressRow allows one attempt per press.
    if (!mDragging && mPressRow >= 0 && mAllowRowDragging
        && (pos - mPressPos).manhattanLength() >= QApplication::startDragDistance()) {
        mDragging = listDragRow(mPressRow);
        mPressRow = -1;
    }
}

void NavSourceList::handlePress(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    mPressRow = -1;
    mDragging = false;
    mContextualClick = event->button() == Qt::RightButton;
    // A true answer from listMouseDown skips the cell click, the index and any later drag.
    if (!listMouseDown(pos.x(), pos.y())) {
        const int row = rowAt(pos.y());
        if (row >= 0 && row < ListCount()) {
            const int cellY = pos.y() - row * mDefaultRowHeight;
            if (!listCellClick(row, 0, pos.x(), cellY))
                setListIndex(row);
            // Only a non-contextual press on a row can later start a drag.
            if (!mContextualClick) {
                mPressRow = row;
                mPressPos = pos;
            }
        }
    }
    // The contextual flag holds only while this press is handled.
    mContextualClick = false;
}

void NavSourceList::mousePressEvent(QMouseEvent *event)
{
    handlePress(event);
}

void NavSourceList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a click of its own, as in any list.
    handlePress(event);
    listDoubleClick();
}

void NavSourceList::mouseReleaseEvent(QMouseEvent *event)
{
    mPressRow = -1;
    if (!mDragging)
        return;
    mDragging = false;
    const QPoint pos = event->position().toPoint();
    // A release inside the control drops on the row under the pointer; outside it the drag just
    // ends.
    if (mAllowRowReordering && rect().contains(pos))
        listDragReorderRows(rowAt(pos.y()), -1);
}

void NavSourceList::enterEvent(QEnterEvent *event)
{
    listMouseEnter();
    // Qt reports no move when a window above closes and uncovers a still pointer: without the
    // entry point as a move, the next click would fall on the position left at exit and be lost.
    const QPoint pos = event->position().toPoint();
    if (rect().contains(pos))
        listMouseMove(pos.x(), pos.y());
    QWidget::enterEvent(event);
}

void NavSourceList::leaveEvent(QEvent *event)
{
    listMouseExit();
    QWidget::leaveEvent(event);
}

void NavSourceList::focusInEvent(QFocusEvent *event)
{
    listGotFocus();
    QWidget::focusInEvent(event);
}

void NavSourceList::focusOutEvent(QFocusEvent *event)
{
    listLostFocus();
    QWidget::focusOutEvent(event);
}

void NavSourceList::changeEvent(QEvent *event)
{
    // The fill and highlight follow the window's activity and the control's enabled state.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}
