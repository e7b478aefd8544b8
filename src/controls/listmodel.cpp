/*
 * Keeps a list's rows as text with a style entry only for the cells that have one, and serves them
 * to Qt views through data, setData and flags. Every setter stores first and then emits
 * dataChanged for that one cell or column, but only within the logical column count, so hidden
 * cells change silently. Bulk fills go through one model reset, while replaceStyledRowsFrom
 * changes rows in place and only grows or shrinks the tail. Edits made through a view store the
 * value before emitting cellEdited or cellChecked, so a listener reads the new state.
 */
#include "listmodel.h"

#include <algorithm>

#include <QFont>

#include <utility>

ListModel::ListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    // Hidden cells past m_columnCount are never reached through a model index.
    if (!index.isValid() || !hasRow(index.row()) || index.column() >= m_columnCount)
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Cell(row, column);
    case Qt::CheckStateRole:
        // Only cells whose cell or column type is a check box answer this role; a valid value here
        // would make a view draw a check indicator.
        if (effectiveCellType(row, column) != TypeCheckbox)
            return QVariant();
        return CellCheck(row, column) ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole:
        if (CellBold(row, column)) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ColumnAlignment(column));
    case CellTagRole:
        return CellTag(row, column);
    case RowTagRole:
        return RowTag(row);
    default:
        return QVariant();
    }
}

bool ListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !hasRow(index.row()) || index.column() >= m_columnCount)
        return false;
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::EditRole) {
        // Stored before the signal, so a slot calling Cell already sees the edited text.
        setCell(row, column, value.toString());
        emit cellEdited(row, column);
        return true;
    }
    if (role == Qt::CheckStateRole && effectiveCellType(row, column) == TypeCheckbox) {
        // Only a full Qt::Checked ticks the cell; a partial state reads as unticked.
        setCellCheck(row, column, value.toInt() == Qt::Checked);
        emit cellChecked(row, column);
        return true;
    }
    return false;
}

Qt::ItemFlags ListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A check box cell is checkable but never editable as text; any other cell is editable unless
    // its style is marked read-only, and a cell with no style is editable.
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Cells open for editing only when the list asks (its edit triggers are off).
    if (effectiveCellType(index.row(), index.column()) == TypeCheckbox) {
        result |= Qt::ItemIsUserCheckable;
    } else if (const CellStyle *s = style(index.row(), index.column()); !s || !s->readOnly) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return Heading(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(ColumnAlignment(section));
    return QVariant();
}

void ListModel::setColumnCount(int count)
{
    // At least one column is kept: setColumnCount(0) gives 1. Shrinking from 5 to 3 removes Qt
    // columns 3 and 4, but their texts stay in each row as hidden cells.
    count = qMax(1, count);
    if (count == m_columnCount)
        return;
    if (count > m_columnCount) {
        beginInsertColumns(QModelIndex(), m_columnCount, count - 1);
        m_columnCount = count;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), count, m_columnCount - 1);
        m_columnCount = count;
        endRemoveColumns();
    }
}

void ListModel::setHeadings(const QString &tabSeparated)
{
    // The list may hold more headings than columns; the signal covers the visible ones only.
    m_headings = tabSeparated.split(QLatin1Char('\t'));
    emit headerDataChanged(Qt::Horizontal, 0, m_columnCount - 1);
}

QString ListModel::Heading(int column) const
{
    return m_headings.value(column);
}

void ListModel::setHeading(int column, const QString &text)
{
    if (column < 0)
        return;
    // Pads with empty headings: with 2 headings, setting column 4 appends 3 entries and then fills
    // the last.
    while (m_headings.size() <= column)
        m_headings.append(QString());
    m_headings[column] = text;
    if (column < m_columnCount)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

Qt::Alignment ListModel::ColumnAlignment(int column) const
{
    // A column without its own alignment is left and vertically centred.
    return m_alignments.value(column, Qt::AlignLeft | Qt::AlignVCenter);
}

void ListModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_alignments.insert(column, alignment);
    columnChanged(column, {Qt::TextAlignmentRole});
}

int ListModel::ColumnType(int column) const
{
    return m_columnTypes.value(column, TypeNormal);
}

void ListModel::setColumnType(int column, int kind)
{
    m_columnTypes.insert(column, kind);
    columnChanged(column, {Qt::CheckStateRole, Qt::DisplayRole});
}

int ListModel::AddRow(const QString &text)
{
    return AddRow(QStringList{text});
}

int ListModel::AddRow(const QStringList &cells)
{
    const int row = ListCount();
    beginInsertRows(QModelIndex(), row, row);
    // A new row starts with no row tag and no cell styles.
    m_rows.append(Row{cells, QVariant(), {}});
    endInsertRows();
    return row;
}

void ListModel::InsertRow(int row, const QString &text)
{
    // Out-of-range positions are clamped: -3 inserts at the top, anything past the end appends.
    row = qBound(0, row, ListCount());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(row, Row{QStringList{text}, QVariant(), {}});
    endInsertRows();
}

void ListModel::RemoveRow(int row)
{
    if (!hasRow(row))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void ListModel::DeleteAllRows()
{
    replaceRows({});
}

void ListModel::replaceRows(QList<QStringList> rows)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (QStringList &cells : rows)
        m_rows.append(Row{std::move(cells), QVariant(), {}});
    endResetModel();
}

void ListModel::replaceStyledRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ListModel::replaceStyledRowsFrom(int first, QList<Row> rows)
{
    // With 10 rows, first 4 and 3 new rows, kept is min(6, 3) = 3: rows 4 to 6 change in place and
    // rows 7 to 9 are removed. With first 8 and 5 new rows, kept is 2 and 3 rows are appended.
    // Only one branch can run, since leftover old rows imply every new row was used.
    first = std::clamp(first, 0, ListCount());
    const int kept = std::min(ListCount() - first, int(rows.size()));
    for (int k = 0; k < kept; ++k)
        m_rows[first + k] = std::move(rows[k]);
    if (kept > 0)
        emit dataChanged(index(first, 0), index(first + kept - 1, m_columnCount - 1));
    if (first + kept < ListCount()) {
        beginRemoveRows(QModelIndex(), first + kept, ListCount() - 1);
        m_rows.remove(first + kept, ListCount() - first - kept);
        endRemoveRows();
    } else if (kept < rows.size()) {
        beginInsertRows(QModelIndex(), ListCount(), ListCount() + int(rows.size()) - kept - 1);
        for (qsizetype k = kept; k < rows.size(); ++k)
            m_rows.append(std::move(rows[k]));
        endInsertRows();
    }
}

QString ListModel::Cell(int row, int column) const
{
    if (!hasRow(row))
        return QString();
    // A column the row does not hold, hidden or past its end, reads as empty text.
    return m_rows.at(row).cells.value(column);
}

void ListModel::setCell(int row, int column, const QString &text)
{
    if (!hasRow(row) || column < 0)
        return;
    QStringList &cells = m_rows[row].cells;
    // Pads the row so a hidden column beyond its current end can be set.
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    cellChanged(row, column, {Qt::DisplayRole, Qt::EditRole});
}

QStringList ListModel::rowCells(int row) const
{
    return hasRow(row) ? m_rows.at(row).cells : QStringList();
}

bool ListModel::CellCheck(int row, int column) const
{
    const CellStyle *s = style(row, column);
    return s && s->check;
}

void ListModel::setCellCheck(int row, int column, bool checked)
{
    if (!hasRow(row) || column < 0)
        return;
    // styleFor creates a default style for a cell that had none; the row check above is needed
    // because styleFor does not make it.
    styleFor(row, column).check = checked;
    cellChanged(row, column, {Qt::CheckStateRole});
}

bool ListModel::CellBold(int row, int column) const
{
    const CellStyle *s = style(row, column);
    return s && s->bold;
}

void ListModel::setCellBold(int row, int column, bool bold)
{
    if (!hasRow(row) || column < 0)
        return;
    styleFor(row, column).bold = bold;
    cellChanged(row, column, {Qt::FontRole});
}

int ListModel::CellType(int row, int column) const
{
    const CellStyle *s = style(row, column);
    // Without a style the cell reports TypeDefault, so effectiveCellType falls back to the
    // column's type.
    return s ? s->kind : int(TypeDefault);
}

void ListModel::setCellType(int row, int column, int kind)
{
    if (!hasRow(row) || column < 0)
        return;
    styleFor(row, column).kind = kind;
    cellChanged(row, column, {Qt::CheckStateRole, Qt::DisplayRole});
}

int ListModel::effectiveCellType(int row, int column) const
{
    const int own = CellType(row, column);
    return own != TypeDefault ? own : ColumnType(column);
}

QVariant ListModel::CellTag(int row, int column) const
{
    const CellStyle *s = style(row, column);
    return s ? s->tag : QVariant();
}

void ListModel::setCellTag(int row, int column, const QVariant &tag)
{
    if (!hasRow(row) || column < 0)
        return;
    styleFor(row, column).tag = tag;
}

QVariant ListModel::RowTag(int row) const
{
    return hasRow(row) ? m_rows.at(row).tag : QVariant();
}

void ListModel::setRowTag(int row, const QVariant &tag)
{
    if (hasRow(row))
        m_rows[row].tag = tag;
}

const ListModel::CellStyle *ListModel::style(int row, int column) const
{
    if (!hasRow(row))
        return nullptr;
    const auto &styles = m_rows.at(row).styles;
    // constFind, so reading never adds a style entry the way styleFor does.
    const auto it = styles.constFind(column);
    return it == styles.constEnd() ? nullptr : &it.value();
}

ListModel::CellStyle &ListModel::styleFor(int row, int column)
{
    // operator[] inserts a default CellStyle when the cell has none; the row must already exist.
    return m_rows[row].styles[column];
}

void ListModel::cellChanged(int row, int column, const QList<int> &roles)
{
    // Cells at or past the column count have no Qt index, so no signal is sent for them.
    if (column < m_columnCount) {
        const QModelIndex cell = index(row, column);
        emit dataChanged(cell, cell, roles);
    }
}

void ListModel::columnChanged(int column, const QList<int> &roles)
{
    // On an empty list index(ListCount() - 1, column) would be invalid, hence the guard.
    if (column >= 0 && column < m_columnCount && !m_rows.isEmpty())
        emit dataChanged(index(0, column), index(ListCount() - 1, column), roles);
}
