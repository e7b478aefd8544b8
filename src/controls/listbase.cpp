#include "listbase.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cmath>
#include <utility>
#include <vector>

// Gives the list its editor keys first and lets a host paint a cell's background.
class ListDelegate : public QStyledItemDelegate
{
public:
    explicit ListDelegate(ListBase *list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        Q_UNUSED(option);
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        m_list->editorCreated(editor, index);
        return editor;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const bool painted =
            m_list->paintCellBackground(painter, opt.rect, index.row(), index.column());
        if (painted) {
            opt.state &= ~QStyle::State_Selected;
            opt.backgroundBrush = Qt::NoBrush;
            opt.features &= ~QStyleOptionViewItem::Alternate;
        }
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object != m_list->ActiveTextControl())
            return QStyledItemDelegate::eventFilter(object, event);
        switch (event->type()) {
        case QEvent::KeyPress:
            return m_list->editorKey(static_cast<QKeyEvent *>(event))
                || QStyledItemDelegate::eventFilter(object, event);
        case QEvent::FocusOut:
            // Left for another control: part of the act of the press or key that moved the focus.
            return editorLeft(object, static_cast<QFocusEvent *>(event));
        default:
            return QStyledItemDelegate::eventFilter(object, event);
        }
    }

private:
    bool editorLeft(QObject *object, QFocusEvent *event)
    {
        // Another window taking the activation (the article picker, another program) leaves
        // the cell open: the focus comes back to it with the window, and a click elsewhere in
        // the window still leaves it. Closed here, the picker's late activation would close the
        // cell a pick has just opened.
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::ActiveWindowFocusReason)
            return false;
        // A click on a list (this one or another) leaves the cell before that list receives
        // the click.
        m_list->m_clickedList = reason == Qt::MouseFocusReason
            ? qobject_cast<ListBase *>(QApplication::focusWidget())
            : nullptr;
        return QStyledItemDelegate::eventFilter(object, event);
    }

    ListBase *m_list;
};

namespace {

// The press that left a cell, on its way to the widget it fell on: on a list that leaving the
// cell read again it now points at another record, or none, and reaches nothing there, whether it
// fell on a row, the heading or a scroll bar. The presses after it are the user's next ones.
class PressThatLeftACell : public QObject
{
public:
    explicit PressThatLeftACell(ListBase *list)
        : QObject(QCoreApplication::instance())
        , m_list(list)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            break;
        default:
            return QObject::eventFilter(watched, event);
        }
        // Its window has it first, before the widget it is meant for.
        if (!watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        auto *widget = static_cast<QWidget *>(watched);
        if (!m_list || (widget != m_list && !m_list->isAncestorOf(widget)))
            return QObject::eventFilter(watched, event);
        event->accept();
        return true;
    }

private:
    QPointer<ListBase> m_list;
};

} // namespace

ListBase::ListBase(QWidget *parent)
    : QTableView(parent)
    , m_model(new ListModel(this))
{
    setModel(m_model);
    setItemDelegate(new ListDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    setWordWrap(false);
    setShowGrid(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);

    applyRowHeight(automaticRowHeight());

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListBase::Change);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ListBase::HeaderPressed);
    connect(m_model, &ListModel::cellChecked, this, &ListBase::CellAction);
    // A reset clears the selection without a word; the host still hears that it is gone.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_hadSelectionBeforeReset = ListIndex() >= 0; });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ++m_rowsReadAgain;
        m_editor.clear();
        m_editIndex = QPersistentModelIndex();
        if (m_hadSelectionBeforeReset) {
            m_hadSelectionBeforeReset = false;
            emit Change();
        }
    });
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &ListBase::applyColumnWidths);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, &ListBase::applyColumnWidths);
}

ListBase::~ListBase()
{
    // A list that is itself a window hides only once it is no list any more, and its open
    // editor then loses the focus: the delegate must not hear of it and ask the list.
    if (QLineEdit *editor = m_editor.data())
        editor->removeEventFilter(itemDelegate());
}

void ListBase::setColumnCount(int count)
{
    m_model->setColumnCount(count);
    applyColumnWidths();
}

void ListBase::setColumnWidths(const QString &widths)
{
    m_columnWidths = widths;
    applyColumnWidths();
}

bool ListBase::isColumnShown(int column) const
{
    if (column < 0 || column >= ColumnCount())
        return false;
    return !isColumnHidden(column) && columnWidth(column) > 0;
}

bool ListBase::HasHeading() const
{
    return !horizontalHeader()->isHidden();
}

void ListBase::setHasHeading(bool shown)
{
    horizontalHeader()->setVisible(shown);
}

int ListBase::DefaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void ListBase::setDefaultRowHeight(int height)
{
    m_automaticRowHeight = false;
    applyRowHeight(height);
}

int ListBase::automaticRowHeight() const
{
    // The font's height and a small margin, as native desktop lists have; Qt's own default is
    // half again as high and shows a third fewer rows.
    return fontMetrics().height() + 4;
}

void ListBase::applyRowHeight(int height)
{
    verticalHeader()->setMinimumSectionSize(qMin(height, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(height);
}

void ListBase::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_automaticRowHeight)
        applyRowHeight(automaticRowHeight());
}

int ListBase::AddRow(const QString &text)
{
    m_lastIndex = m_model->AddRow(text);
    return m_lastIndex;
}

int ListBase::AddRow(const QStringList &cells)
{
    m_lastIndex = m_model->AddRow(cells);
    return m_lastIndex;
}

void ListBase::InsertRow(int row, const QString &text)
{
    row = qBound(0, row, ListCount());
    m_model->InsertRow(row, text);
    m_lastIndex = row;
}

int ListBase::ListIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBase::setListIndex(int row)
{
    if (row < 0 || row >= ListCount()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->select(m_model->index(row, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ListBase::Selected(int row) const
{
    return row >= 0 && row < ListCount() && selectionModel()->isRowSelected(row, QModelIndex());
}

bool ListBase::EditCellAt(int row, int column)
{
    if (row < 0 || row >= ListCount() || !isColumnShown(column))
        return false;
    const int readAgain = m_rowsReadAgain;
    finishEditing();
    // The host may have read its rows again while the last cell was being left: row then
    // names another record, or none.
    if (m_rowsReadAgain != readAgain || row >= ListCount() || !isColumnShown(column))
        return false;
    const QModelIndex index = m_model->index(row, column);
    if (!(m_model->flags(index) & Qt::ItemIsEditable))
        return false;
    // Editing a cell does not select its row.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    edit(index);
    return m_editor && m_editIndex == index;
}

QLineEdit *ListBase::ActiveTextControl() const
{
    return m_editor.data();
}

int ListBase::editingRow() const
{
    return m_editor && m_editIndex.isValid() ? m_editIndex.row() : -1;
}

int ListBase::editingColumn() const
{
    return m_editor && m_editIndex.isValid() ? m_editIndex.column() : -1;
}

void ListBase::finishEditing()
{
    if (!m_editor)
        return;
    QLineEdit *editor = m_editor.data();
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void ListBase::finishEditingIn(QWidget *host)
{
    const QList<ListBase *> lists = host->findChildren<ListBase *>();
    for (ListBase *list : lists)
        list->finishEditing();
}

void ListBase::setCellBackgroundPaintHandler(CellBackgroundPaintHandler handler)
{
    m_backgroundHandler = std::move(handler);
    viewport()->update();
}

bool ListBase::paintCellBackground(QPainter *painter, const QRect &cell, int row,
                                   int column) const
{
    if (!m_backgroundHandler)
        return false;
    painter->save();
    const bool painted = m_backgroundHandler(painter, cell, row, column);
    painter->restore();
    return painted;
}

QString ListBase::keyText(int key, const QString &typed, Qt::KeyboardModifiers modifiers)
{
    // The desktop types Ctrl+C as "\x03", Ctrl+M as "\r" and Ctrl+I as "\t": read as typed,
    // a copy would be taken for Enter.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QString();
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QString(QChar(9));
    case Qt::Key_Return:
        return QString(QChar(13));
    case Qt::Key_Enter:
        return QString(QChar(3));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    default:
        return typed;
    }
}

bool ListBase::CellClick(int row, int column, int x, int y)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

bool ListBase::CellKeyDown(int row, int column, const QString &key,
                           Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    Q_UNUSED(key);
    Q_UNUSED(modifiers);
    return false;
}

void ListBase::editorOpened(QLineEdit *editor, int row, int column)
{
    Q_UNUSED(editor);
    Q_UNUSED(row);
    Q_UNUSED(column);
}

void ListBase::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) {
        QTableView::mousePressEvent(event);
        return;
    }
    const QPoint inCell = pos - visualRect(index).topLeft();
    if (CellClick(index.row(), index.column(), inCell.x(), inCell.y())) {
        event->accept();
        return;
    }
    // Qt ignores a press on the cell being edited; the row is still the one clicked.
    if (m_editor && m_editIndex == index) {
        if (ListIndex() != index.row())
            setListIndex(index.row());
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void ListBase::keyPressEvent(QKeyEvent *event)
{
    QTableView::keyPressEvent(event);
    // A host that refused the row the key moved to chose its row again: the next key goes on from
    // there. An open cell keeps its place.
    const int chosen = ListIndex();
    const QModelIndex current = currentIndex();
    if (!m_editor && chosen >= 0 && current.isValid() && current.row() != chosen)
        selectionModel()->setCurrentIndex(m_model->index(chosen, current.column()),
                                          QItemSelectionModel::NoUpdate);
}

void ListBase::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    applyColumnWidths();
}

void ListBase::commitData(QWidget *editor)
{
    if (!editor || editor != m_editor)
        return;
    QTableView::commitData(editor);
    m_editCommitted = true;
}

void ListBase::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (!editor || editor != m_editor) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    const int row = m_editIndex.row();
    const int column = m_editIndex.column();
    const bool committed = m_editCommitted;
    const QPointer<ListBase> clicked = std::exchange(m_clickedList, nullptr);
    const int readAgain = clicked ? clicked->m_rowsReadAgain : 0;
    m_editor.clear();
    m_editIndex = QPersistentModelIndex();
    m_editCommitted = false;
    // Moving to another cell is ours to do: Qt's own next-item moves would change the selection.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::NoHint;
    QTableView::closeEditor(editor, hint);
    if (row < 0)
        return;
    if (committed)
        emit CellAction(row, column);
    emit CellLostFocus(row, column);
    // Leaving the cell may read several lists again (a page's message that the row is gone):
    // on whichever list was clicked, the click now points at another record, or none.
    if (clicked && clicked->m_rowsReadAgain != readAgain)
        new PressThatLeftACell(clicked);
}

void ListBase::editorCreated(QLineEdit *editor, const QModelIndex &index)
{
    m_editor = editor;
    m_editIndex = index;
    m_editCommitted = false;
    connect(editor, &QLineEdit::textEdited, this, [this, editor] {
        if (editor == m_editor && m_editIndex.isValid())
            emit CellTextChange(m_editIndex.row(), m_editIndex.column());
    });
    editorOpened(editor, index.row(), index.column());
}

bool ListBase::editorKey(QKeyEvent *event)
{
    if (!m_editIndex.isValid())
        return false;
    // A modifier pressed on its own types nothing.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return false;
    default:
        break;
    }
    Qt::KeyboardModifiers modifiers = event->modifiers();
    const QString key = keyText(event->key(), event->text(), modifiers);
    // Some platforms send a back-tab without the Shift flag; it is Shift+Tab all the same.
    if (event->key() == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    return CellKeyDown(m_editIndex.row(), m_editIndex.column(), key, modifiers);
}

void ListBase::applyColumnWidths()
{
    const int count = ColumnCount();
    const QStringList parts = m_columnWidths.isEmpty()
        ? QStringList()
        : m_columnWidths.split(QLatin1Char(','));
    const double total = viewport()->width();
    QList<double> widths(count, -1.0); // -1: a share of the rest
    double fixed = 0;
    int shares = 0;
    for (int c = 0; c < count; ++c) {
        const QString part = parts.value(c).trimmed();
        if (part.endsWith(QLatin1Char('%'))) {
            widths[c] = total * part.chopped(1).toDouble() / 100.0;
        } else if (!part.isEmpty() && part != QLatin1String("*")) {
            bool ok = false;
            const double pixels = part.toDouble(&ok);
            if (ok)
                widths[c] = pixels;
        }
        if (widths[c] < 0)
            ++shares;
        else
            fixed += widths[c];
    }
    const double share = shares > 0 ? qMax(0.0, total - fixed) / shares : 0.0;
    std::vector<int> pixels(size_t(qMax(0, count)), 0);
    for (int c = 0; c < count; ++c) {
        // Only a width given as 0 hides a column; a narrow list keeps every other one shown.
        if (widths[c] != 0.0)
            pixels[c] = qMax(1, int(std::floor(widths[c] < 0 ? share : widths[c])));
    }
    // A column too narrow for its minimum takes the room from the widest other column.
    for (auto it = m_minimumWidths.cbegin(); it != m_minimumWidths.cend(); ++it) {
        const int c = it.key();
        if (c >= count || pixels[c] == 0 || pixels[c] >= it.value())
            continue;
        int widest = -1;
        for (int other = 0; other < count; ++other) {
            if (other != c && (widest < 0 || pixels[other] > pixels[widest]))
                widest = other;
        }
        if (widest < 0)
            continue;
        // A column already at its own minimum, or below it in a narrow list, lends nothing.
        const int spare = qMax(0, pixels[widest]
                                      - qMax(horizontalHeader()->minimumSectionSize(),
                                             m_minimumWidths.value(widest, 1)));
        const int moved = qBound(0, it.value() - pixels[c], spare);
        pixels[c] += moved;
        pixels[widest] -= moved;
    }
    for (int c = 0; c < count; ++c) {
        setColumnHidden(c, pixels[c] == 0);
        if (pixels[c] > 0)
            setColumnWidth(c, pixels[c]);
    }
}

int ListBase::columnContentWidth(int column) const
{
    if (column < 0 || column >= ColumnCount())
        return 0;
    const int heading = HasHeading() ? horizontalHeader()->sectionSizeHint(column) : 0;
    return qMax(heading, sizeHintForColumn(column));
}

void ListBase::setColumnMinimumWidth(int column, int width)
{
    if (column < 0)
        return;
    if (width > 0)
        m_minimumWidths.insert(column, width);
    else
        m_minimumWidths.remove(column);
    applyColumnWidths();
}
