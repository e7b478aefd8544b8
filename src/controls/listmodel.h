// Rows of a list box: each row holds its cells as text, the visible ones and any number of hidden
// ones past the column count, plus per-cell check state, bold style, type and tag, and a row tag.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Qt's columns are the list's logical columns (ColumnCount), zero-width ones included; cells at
// or beyond ColumnCount are kept in the row but are no Qt column, so no view or editor reaches
// them. A page that lists its visible fields first and `id` right after finds the id at index
// ColumnCount(), as the fillers put it there.
class ListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Cell types: a cell of TypeDefault takes its column's type.
    enum CellKind { TypeDefault = 0, TypeNormal = 1, TypeCheckbox = 2 };
    enum Role { CellTagRole = Qt::UserRole + 1, RowTagRole };

    struct CellStyle
    {
        QVariant tag;
        int kind = TypeDefault;
        bool check = false;
        bool bold = false;
        // Never opens for editing, whatever its list allows (a heading or a total).
        bool readOnly = false;
    };
    // A row with its tag and the styles of the cells that have any.
    struct Row
    {
        QStringList cells;
        QVariant tag;
        QHash<int, CellStyle> styles;
    };

    explicit ListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    int ColumnCount() const { return m_columnCount; }
    void setColumnCount(int count);
    // Headings as one TAB-separated text; columns past the last heading stay without one.
    void setHeadings(const QString &tabSeparated);
    QString Heading(int column) const;
    void setHeading(int column, const QString &text);
    Qt::Alignment ColumnAlignment(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    int ColumnType(int column) const;
    void setColumnType(int column, int kind);

    int ListCount() const { return int(m_rows.size()); }
    // Adds a last row whose column 0 holds text; returns its index (LastIndex).
    int AddRow(const QString &text = QString());
    // Adds a last row holding these cells (visible and hidden).
    int AddRow(const QStringList &cells);
    void InsertRow(int row, const QString &text = QString());
    void RemoveRow(int row);
    void DeleteAllRows();
    // Replaces every row at once (one reset, no per-row signals).
    void replaceRows(QList<QStringList> rows);
    // The same with each row's styles and tag: a long styled fill without a signal per cell.
    void replaceStyledRows(QList<Row> rows);
    // Puts rows in place of the rows from first on without a reset: rows both have are changed
    // in place, the rest added or removed at the end, so an open editor and the selection stay.
    void replaceStyledRowsFrom(int first, QList<Row> rows);

    // Any column, hidden ones included; empty text outside the row.
    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // The row's cells, visible and hidden.
    QStringList rowCells(int row) const;

    bool CellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);
    bool CellBold(int row, int column) const;
    void setCellBold(int row, int column, bool bold);
    int CellType(int row, int column) const;
    void setCellType(int row, int column, int kind);
    // The type in force: the cell's own, or its column's when the cell has none.
    int effectiveCellType(int row, int column) const;
    QVariant CellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant &tag);
    QVariant RowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);

signals:
    // The user ticked or unticked a check box (through the view).
    void cellChecked(int row, int column);
    // An editor stored its text in the cell.
    void cellEdited(int row, int column);

private:
    bool hasRow(int row) const { return row >= 0 && row < m_rows.size(); }
    const CellStyle *style(int row, int column) const;
    CellStyle &styleFor(int row, int column);
    void cellChanged(int row, int column, const QList<int> &roles);
    void columnChanged(int column, const QList<int> &roles);

    QList<Row> m_rows;
    int m_columnCount = 1;
    QStringList m_headings;
    QHash<int, Qt::Alignment> m_alignments;
    QHash<int, int> m_columnTypes;
};
