#include "listboxmodificabili.h"

#include "core/formatting.h"
#include "core/messages.h"

#include <QLineEdit>
#include <QStringList>

#include <limits>

namespace {

const QChar KeyTab(9);
const QChar KeyLeft(28);
const QChar KeyRight(29);
const QChar KeyUp(30);
const QChar KeyDown(31);

QList<int> columnList(const QString &text)
{
    QList<int> columns;
    if (text.isEmpty())
        return columns;
    const QStringList fields = text.split(QLatin1Char(','));
    for (const QString &field : fields) {
        const double value = Marnu::leadingNumber(field);
        // Truncated toward zero; a huge number cannot be a column anyway.
        columns.append(int(qBound(double(std::numeric_limits<int>::min()), value,
                                  double(std::numeric_limits<int>::max()))));
    }
    return columns;
}

} // namespace

ListBoxModificabili::ListBoxModificabili(QWidget *parent)
    : ListBase(parent)
{
}

void ListBoxModificabili::SettaggioParametri(const QString &dateColumns,
                                             const QString &forbiddenColumns)
{
    ColonneData = columnList(dateColumns);
    ColonneVietate = columnList(forbiddenColumns);
}

void ListBoxModificabili::SelezionaUltimaRIgaInserita(int row, int column)
{
    if (row < 0 || row >= ListCount() || column < 0 || column >= ColumnCount()) {
        Messages::show(QString::fromUtf8("Un parametro \xc3\xa8 a zero, correggere."));
        return;
    }
    // The editor's mask is set as it opens (editorOpened).
    EditCellAt(row, column);
}

QString ListBoxModificabili::dateMask()
{
    return QStringLiteral("00/00/0000");
}

void ListBoxModificabili::openWithTextSelected(int row, int column)
{
    SelezionaUltimaRIgaInserita(row, column);
    QLineEdit *editor = ActiveTextControl();
    if (!editor)
        return;
    editor->selectAll();
    // The window that made the choice (the article picker) took the activation: typing goes
    // into this cell once its own window has it back.
    activateWindow();
}

bool ListBoxModificabili::CellClick(int row, int column, int x, int y)
{
    const int readAgain = rowsReadAgain();
    if (!isClosed(column))
        SelezionaUltimaRIgaInserita(row, column);
    // Leaving the last cell read the rows again: the row clicked is gone or another record.
    if (rowsReadAgain() != readAgain)
        return true;
    return m_clickHandler && m_clickHandler(row, column, x, y);
}

bool ListBoxModificabili::CellKeyDown(int row, int column, const QString &key,
                                      Qt::KeyboardModifiers modifiers)
{
    const bool handled = moveByKey(row, column, key, modifiers);
    // The buttons beside the list act on its selected row: a key that takes the open cell to
    // another row takes the selection with it, so they act on the row being edited.
    const int editing = editingRow();
    if (editing >= 0 && editing != row && ListIndex() != editing)
        setListIndex(editing);
    return handled;
}

bool ListBoxModificabili::moveByKey(int row, int column, const QString &key,
                                    Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (key == KeyTab) {
        if (shift)
            tabBackward(row, column);
        else
            tabForward(row, column);
        return true;
    }
    int toRow = row;
    int toColumn = column;
    if (shift && key.size() == 1) {
        const QChar k = key.at(0);
        if (k == KeyDown && row < ListCount() - 1)
            toRow = row + 1;
        else if (k == KeyUp && row > 0)
            toRow = row - 1;
        else if (k == KeyLeft && column > 0 && !isClosed(column - 1))
            toColumn = column - 1;
        else if (k == KeyRight && column < ColumnCount() - 1 && !isClosed(column + 1))
            toColumn = column + 1;
    }
    const bool moved = toRow != row || toColumn != column;
    if (moved)
        SelezionaUltimaRIgaInserita(toRow, toColumn);
    const bool handled = raiseCellKeyDown2(row, column, key);
    // The key was typed into the editor just closed: Qt's own handling of it would move the
    // list's current cell and close the editor just opened.
    return handled || moved;
}

void ListBoxModificabili::editorOpened(QLineEdit *editor, int row, int column)
{
    Q_UNUSED(row);
    // A date mask never carries over to another column.
    editor->setInputMask(ControllaSeData(column) ? dateMask() : QString());
}

void ListBoxModificabili::showEvent(QShowEvent *event)
{
    ListBase::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    setDefaultRowHeight(25);
    emit Open();
}

bool ListBoxModificabili::ControllaSeVietata(int column) const
{
    return ColonneVietate.contains(column);
}

bool ListBoxModificabili::ControllaSeData(int column) const
{
    return ColonneData.contains(column);
}

bool ListBoxModificabili::isClosed(int column) const
{
    return ControllaSeVietata(column) || !isColumnShown(column);
}

void ListBoxModificabili::tabForward(int row, int column)
{
    const int last = ColumnCount() - 1;
    int c = column + 1;
    while (c <= last && isClosed(c))
        ++c;
    if (c <= last) {
        SelezionaUltimaRIgaInserita(row, c);
        return;
    }
    if (row >= ListCount() - 1)
        return;
    int j = 0;
    while (j <= last && isClosed(j))
        ++j;
    if (j <= last)
        SelezionaUltimaRIgaInserita(row + 1, j);
}

void ListBoxModificabili::tabBackward(int row, int column)
{
    int c = column - 1;
    while (c >= 0 && isClosed(c))
        --c;
    if (c >= 0) {
        SelezionaUltimaRIgaInserita(row, c);
        return;
    }
    int m = ColumnCount() - 1;
    while (m >= 0 && isClosed(m))
        --m;
    if (row == 0 || m < 0)
        return;
    SelezionaUltimaRIgaInserita(row - 1, m);
}

bool ListBoxModificabili::raiseCellKeyDown2(int row, int column, const QString &key)
{
    return m_keyHandler && m_keyHandler(row, column, key);
}
