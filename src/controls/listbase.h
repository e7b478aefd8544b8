// The list box every page shows its rows in: a table view over a ListModel of its own.
//
// Public API (names follow the list-box operations the pages are written against):
//  - Columns: ColumnCount / setColumnCount is the logical count (zero-width columns included);
//    cells past it are hidden cells of the row (the id at index ColumnCount()).
//    setColumnWidths("10%,30%,*,0") takes percentages of the width, "*" for a share of the rest,
//    pixels, and 0 to hide a column; no text shares the width equally. isColumnShown(c) is false
//    for a hidden or zero-width column. setHeadings(tab-separated), setHasHeading,
//    setColumnAlignment, setColumnType (TypeCheckbox makes check boxes).
//  - Rows: ListCount, LastIndex, AddRow, InsertRow, RemoveRow, DeleteAllRows, replaceRows (one
//    reset for a whole fill; replaceStyledRows also carries check states, bold, types and tags;
//    replaceStyledRowsFrom changes a list's last rows in place, without a reset),
//    Cell/setCell (hidden columns too), rowCells, CellCheck, CellBold,
//    CellType, CellTag, RowTag with their setters.
//  - Selection: one row at a time; ListIndex (-1 for none), setListIndex, Selected(row).
//    No function here selects a row by itself.
//  - Editing: EditCellAt(row, column) opens a cell's text editor (never on a check box cell or a
//    column that is not shown); an editor already open is committed and closed first, and
//    nothing opens when leaving it made the host read its rows again. A click that leaves a
//    cell reaches nothing on any list (this one or another) that leaving it read again.
//    ActiveTextControl() is the open editor, or null.
//  - Signals a host connects to: Change (the selected row changed; once for a whole fill or clear
//    that drops the selection), CellAction (a cell's edit was committed, or the user toggled a
//    check box), CellTextChange (typing in the editor), CellLostFocus (the editor closed, after
//    its text is stored), HeaderPressed (a heading was clicked; lists never sort).
//  - setCellBackgroundPaintHandler: a host paints a cell's background; true means it did, and the
//    list then draws no background or selection highlight of its own for that cell.
//  - Subclasses override CellClick and CellKeyDown to take a click or an editor key themselves.
#pragma once

#include "listmodel.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

#include <functional>

class QLineEdit;
class QPainter;

class ListBase : public QTableView
{
    Q_OBJECT

public:
    using CellBackgroundPaintHandler =
        std::function<bool(QPainter *painter, const QRect &cell, int row, int column)>;

    explicit ListBase(QWidget *parent = nullptr);
    ~ListBase() override;

    ListModel *listModel() const { return m_model; }

    int ColumnCount() const { return m_model->ColumnCount(); }
    void setColumnCount(int count);
    void setColumnWidths(const QString &widths);
    QString ColumnWidths() const { return m_columnWidths; }
    // A shown column is never narrower than this (pixels, 0 for no minimum) while the widest
    // other column can give the room.
    void setColumnMinimumWidth(int column, int width);
    // The width that shows the column's heading and the text of its rows on screen whole.
    int columnContentWidth(int column) const;
    bool isColumnShown(int column) const;
    void setHeadings(const QString &tabSeparated) { m_model->setHeadings(tabSeparated); }
    QString Heading(int column) const { return m_model->Heading(column); }
    void setHeading(int column, const QString &text) { m_model->setHeading(column, text); }
    bool HasHeading() const;
    void setHasHeading(bool shown);
    Qt::Alignment ColumnAlignment(int column) const { return m_model->ColumnAlignment(column); }
    void setColumnAlignment(int column, Qt::Alignment alignment)
    {
        m_model->setColumnAlignment(column, alignment);
    }
    int ColumnType(int column) const { return m_model->ColumnType(column); }
    void setColumnType(int column, int kind) { m_model->setColumnType(column, kind); }
    // Automatic (from the list's font) until a height is set.
    int DefaultRowHeight() const;
    void setDefaultRowHeight(int height);

    int ListCount() const { return m_model->ListCount(); }
    int LastIndex() const { return m_lastIndex; }
    int AddRow(const QString &text = QString());
    int AddRow(const QStringList &cells);
    void InsertRow(int row, const QString &text = QString());
    void RemoveRow(int row) { m_model->RemoveRow(row); }
    void DeleteAllRows() { replaceRows({}); }
    // As if each row had been added in turn: LastIndex ends on the last one.
    void replaceRows(QList<QStringList> rows)
    {
        const int count = rows.size();
        m_model->replaceRows(std::move(rows));
        m_lastIndex = count - 1;
    }

    void replaceStyledRows(QList<ListModel::Row> rows)
    {
        const int count = rows.size();
        m_model->replaceStyledRows(std::move(rows));
        m_lastIndex = count - 1;
    }

    // The rows from first on replaced in place: an open editor, the selection and the scroll
    // position stay.
    void replaceStyledRowsFrom(int first, QList<ListModel::Row> rows)
    {
        m_model->replaceStyledRowsFrom(first, std::move(rows));
    }

    QString Cell(int row, int column) const { return m_model->Cell(row, column); }
    void setCell(int row, int column, const QString &text) { m_model->setCell(row, column, text); }
    QStringList rowCells(int row) const { return m_model->rowCells(row); }
    bool CellCheck(int row, int column) const { return m_model->CellCheck(row, column); }
    void setCellCheck(int row, int column, bool checked)
    {
        m_model->setCellCheck(row, column, checked);
    }
    bool CellBold(int row, int column) const { return m_model->CellBold(row, column); }
    void setCellBold(int row, int column, bool bold) { m_model->setCellBold(row, column, bold); }
    int CellType(int row, int column) const { return m_model->CellType(row, column); }
    void setCellType(int row, int column, int kind) { m_model->setCellType(row, column, kind); }
    QVariant CellTag(int row, int column) const { return m_model->CellTag(row, column); }
    void setCellTag(int row, int column, const QVariant &tag)
    {
        m_model->setCellTag(row, column, tag);
    }
    QVariant RowTag(int row) const { return m_model->RowTag(row); }
    void setRowTag(int row, const QVariant &tag) { m_model->setRowTag(row, tag); }

    int ListIndex() const;
    void setListIndex(int row);
    bool Selected(int row) const;

    bool EditCellAt(int row, int column);
    QLineEdit *ActiveTextControl() const;
    // The cell being edited, or (-1, -1).
    int editingRow() const;
    int editingColumn() const;
    // Commits and closes the open editor, if any.
    void finishEditing();
    // Counts the times the rows were all put in anew (a fill, a clear): a row index taken
    // before names another record once it has changed.
    int rowsReadAgain() const { return m_rowsReadAgain; }
    // Does so for every list inside host. A page calls it as it goes, while its own handlers can
    // still write the edit back: later, the closing window would commit into a half-gone page.
    static void finishEditingIn(QWidget *host);

    void setCellBackgroundPaintHandler(CellBackgroundPaintHandler handler);
    bool paintCellBackground(QPainter *painter, const QRect &cell, int row, int column) const;

    // The key as a one-character text the way editor keys are reported: Tab "\t", Return "\r",
    // Enter "\x03", Escape "\x1b", Backspace "\b", Delete "\x7f", arrows left, right, up and
    // down "\x1c" .. "\x1f"; other keys their typed text. A key pressed with Control, Alt or
    // Meta is a shortcut and, like a key that types nothing, the empty text.
    static QString keyText(int key, const QString &typed, Qt::KeyboardModifiers modifiers);

signals:
    void Change();
    void CellAction(int row, int column);
    void CellTextChange(int row, int column);
    void CellLostFocus(int row, int column);
    void HeaderPressed(int column);

protected:
    // A click on a cell, x and y inside the cell. True: the list does nothing more with it.
    virtual bool CellClick(int row, int column, int x, int y);
    // A key typed into the cell editor. True: the key goes no further.
    virtual bool CellKeyDown(int row, int column, const QString &key,
                             Qt::KeyboardModifiers modifiers);
    // The editor of (row, column) has just opened.
    virtual void editorOpened(QLineEdit *editor, int row, int column);

    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class ListDelegate;
    void editorCreated(QLineEdit *editor, const QModelIndex &index);
    bool editorKey(QKeyEvent *event);
    void applyColumnWidths();
    int automaticRowHeight() const;
    void applyRowHeight(int height);

    ListModel *m_model;
    QString m_columnWidths;
    QHash<int, int> m_minimumWidths;
    CellBackgroundPaintHandler m_backgroundHandler;
    QPointer<QLineEdit> m_editor;
    QPersistentModelIndex m_editIndex;
    bool m_editCommitted = false;
    bool m_hadSelectionBeforeReset = false;
    int m_rowsReadAgain = 0;
    // The list (this one or another) whose click left the cell, before it receives the click.
    QPointer<ListBase> m_clickedList;
    int m_lastIndex = -1;
    bool m_automaticRowHeight = true;
};
