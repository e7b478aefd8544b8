// The editable grid: keyboard moves, clicks on allowed and forbidden columns, its events.
#include "controls/listboxmodificabili.h"
#include "core/messages.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Five columns; the last one takes whatever width is left.
const char *const WeekdayWidths = "10%,30%,20%,15%,*";
// Twelve columns; the last five have width 0 and are hidden.
const char *const MonthWidths = "10%,30%,20%,15%,*,5%,5%,0,0,0,0,0";

// A key as the desktop sends it: with Control held its text is a control character ("\x03" for
// C), where QTest's own key clicks carry the letter.
void desktopKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers, QChar text)
{
    // QTest::sendKeyEvent is given an explicit text, so the event carries the control character a
    // desktop would send.
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(text), modifiers);
}

// Shows a 548x265 ListBoxModificabili with the given columns, widths and forbidden columns, filled
// with rows whose cells read "row.column". It records every key and click its host handlers hear.
struct Grid
{
    explicit Grid(int columns, const QString &widths, const QString &forbidden, int rows = 3)
    {
        list.resize(548, 265);
        list.setColumnCount(columns);
        list.setColumnWidths(widths);
        // An empty first argument leaves no date column. dateColumnEditorHasMask shows "1" makes
        // column 1 a date column. The second argument is the forbidden list.
        list.SettaggioParametri(QString(), forbidden);
        for (int r = 0; r < rows; ++r) {
            QStringList cells;
            // Two more cells than columns, so each row carries hidden cells. With five columns
            // they run up to "r.6", and movingCommitsLeftCellBeforeNextOpens checks that "0.5"
            // survives.
            for (int c = 0; c < columns + 2; ++c)
                cells << QString("%1.%2").arg(r).arg(c);
            list.AddRow(cells);
        }
        list.setCellKeyDown2Handler([this](int row, int column, const QString &key) {
            // Keeps the key's cell, its text, and the cell open at that moment.
            keyEvents.append({row, column, key, list.editingRow(), list.editingColumn()});
            // An answer of true means the host has taken the key. hostResultDecidesKey shows the
            // editor then does not type it.
            return hostHandles;
        });
        list.setCellClick2Handler([this](int row, int column, int, int) {
            clicks.append({row, column});
            return false;
        });
        list.show();
    }

    QPoint cellPoint(int row, int column) const
    {
        const QRect rect = list.visualRect(list.listModel()->index(row, column));
        // Three pixels in from the cell's right edge, at its vertical middle.
        return QPoint(rect.right() - 3, rect.center().y());
    }

    struct Key
    {
        int row;
        int column;
        QString key;
        // The cell open when the host heard the key.
        int openRow;
        int openColumn;
    };
    ListBoxModificabili list;
    QList<Key> keyEvents;
    QList<QPair<int, int>> clicks;
    // While this is false, keys go on to the editor.
    bool hostHandles = false;
};

} // namespace

// init collects every message box text in m_shown, and cleanup removes the handler. This lets
// tests check whether a message was shown.
class TestListBoxModificabili : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void navigation_data();
    void navigation();
    void movingCommitsLeftCellBeforeNextOpens();
    void hostResultDecidesKey();
    void shortcutIsNoGridKey_data();
    void shortcutIsNoGridKey();
    void editorKeepsCopyCutPasteAndSelectAll();
    void clickOnAllowedColumnOpensAndSelects();
    void clickOnForbiddenColumnOpensNothing();
    void clickThatLeftACellOpensNoneInAListReadAgain_data();
    void clickThatLeftACellOpensNoneInAListReadAgain();
    void settaggioParametriReadsColumnLists_data();
    void settaggioParametriReadsColumnLists();
    void cellOutsideListIsAnsweredWithMessage();
    void dateColumnEditorHasMask();
    void openSetsRowHeight();

private:
    QStringList m_shown;
};

void TestListBoxModificabili::init()
{
    m_shown.clear();
    Messages::setShowHandler([this](const QString &text) { m_shown.append(text); });
}

void TestListBoxModificabili::cleanup()
{
    Messages::setShowHandler({});
}

void TestListBoxModificabili::navigation_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("widths");
    QTest::addColumn<QString>("forbidden");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");
    QTest::addColumn<bool>("raised");

    const int Tab = Qt::Key_Tab;
    const int Back = Qt::Key_Backtab;
    const QString w5 = WeekdayWidths;
    const QString w12 = MonthWidths;
    const QString month = "4,5,6,7,8,9,10";
    // Five-column weekday list with column 4 forbidden, three rows.
    QTest::newRow("tab to next column") << 5 << w5 << "4" << 0 << 1 << Tab << false << 0 << 2 << false;
    // With column 4 forbidden, Tab from column 3 wraps to column 0 of the next row.
    QTest::newRow("tab wraps to next row") << 5 << w5 << "4" << 0 << 3 << Tab << false << 1 << 0 << false;
    // There is no next row, so the cell stays where it is.
    QTest::newRow("tab on last row stays") << 5 << w5 << "4" << 2 << 3 << Tab << false << 2 << 3 << false;
    QTest::newRow("shift tab to previous column") << 5 << w5 << "4" << 1 << 2 << Back << true << 1 << 1 << false;
    QTest::newRow("shift tab wraps to row above") << 5 << w5 << "4" << 1 << 0 << Back << true << 0 << 3 << false;
    QTest::newRow("shift tab on first row stays") << 5 << w5 << "4" << 0 << 0 << Back << true << 0 << 0 << false;
    // Backtab moves back even when Shift is not among the modifiers.
    QTest::newRow("back tab without shift flag") << 5 << w5 << "4" << 1 << 2 << Back << false << 1 << 1 << false;
    // With nothing forbidden, column 4 opens, and Tab from it wraps.
    QTest::newRow("tab without forbidden wraps from 4") << 5 << w5 << "" << 0 << 4 << Tab << false << 1 << 0 << false;
    QTest::newRow("shift down") << 5 << w5 << "4" << 0 << 1 << int(Qt::Key_Down) << true << 1 << 1 << true;
    QTest::newRow("shift down on last row") << 5 << w5 << "4" << 2 << 1 << int(Qt::Key_Down) << true << 2 << 1 << true;
    QTest::newRow("shift up") << 5 << w5 << "4" << 2 << 3 << int(Qt::Key_Up) << true << 1 << 3 << true;
    QTest::newRow("shift up on first row") << 5 << w5 << "4" << 0 << 3 << int(Qt::Key_Up) << true << 0 << 3 << true;
    QTest::newRow("shift left") << 5 << w5 << "4" << 0 << 1 << int(Qt::Key_Left) << true << 0 << 0 << true;
    // Column 0 is forbidden, so Shift+Left stays on column 1.
    QTest::newRow("shift left onto forbidden") << 5 << w5 << "0,4" << 0 << 1 << int(Qt::Key_Left) << true << 0 << 1 << true;
    QTest::newRow("shift left in column 0") << 5 << w5 << "4" << 1 << 0 << int(Qt::Key_Left) << true << 1 << 0 << true;
    QTest::newRow("shift right") << 5 << w5 << "4" << 0 << 2 << int(Qt::Key_Right) << true << 0 << 3 << true;
    // Column 4 is forbidden, so Shift+Right stays on column 3.
    QTest::newRow("shift right onto forbidden") << 5 << w5 << "4" << 0 << 3 << int(Qt::Key_Right) << true << 0 << 3 << true;
    QTest::newRow("shift right in last column") << 5 << w5 << "" << 0 << 4 << int(Qt::Key_Right) << true << 0 << 4 << true;
    QTest::newRow("return reaches host") << 5 << w5 << "4" << 0 << 1 << int(Qt::Key_Return) << false << 0 << 1 << true;
    QTest::newRow("letter reaches host") << 5 << w5 << "4" << 0 << 1 << int(Qt::Key_A) << false << 0 << 1 << true;
    // Twelve-column month grid: 4 to 10 forbidden, 7 to 11 of width 0.
    QTest::newRow("month tab skips hidden column 11") << 12 << w12 << month << 0 << 3 << Tab << false << 1 << 0 << false;
    QTest::newRow("month shift tab skips hidden") << 12 << w12 << month << 1 << 0 << Back << true << 0 << 3 << false;
    QTest::newRow("month tab on last row stays") << 12 << w12 << month << 2 << 3 << Tab << false << 2 << 3 << false;
    QTest::newRow("month shift right onto forbidden") << 12 << w12 << month << 1 << 3 << int(Qt::Key_Right) << true << 1 << 3 << true;
    QTest::newRow("month shift down") << 12 << w12 << month << 1 << 2 << int(Qt::Key_Down) << true << 2 << 2 << true;
    // Without forbidden columns the zero-width ones still never open.
    QTest::newRow("month unconfigured tab from 6") << 12 << w12 << "" << 0 << 6 << Tab << false << 1 << 0 << false;
    QTest::newRow("month unconfigured shift right from 6") << 12 << w12 << "" << 0 << 6 << int(Qt::Key_Right) << true << 0 << 6 << true;
}

void TestListBoxModificabili::navigation()
{
    QFETCH(int, columns);
    QFETCH(QString, widths);
    QFETCH(QString, forbidden);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);
    QFETCH(bool, raised);

    Grid grid(columns, widths, forbidden);
    grid.hostHandles = true;
    // Opens the editor on the given cell, as the two checks after it confirm.
    grid.list.SelezionaUltimaRIgaInserita(row, column);
    QCOMPARE(grid.list.editingRow(), row);
    QCOMPARE(grid.list.editingColumn(), column);
    // The key goes to the editor itself, with Shift added only when the row asks for it.
    QTest::keyClick(grid.list.ActiveTextControl(), Qt::Key(key),
                    shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(grid.list.editingRow(), toRow);
    QCOMPARE(grid.list.editingColumn(), toColumn);
    QVERIFY(grid.list.ActiveTextControl());
    // The row the cell moved to is the selected one; a move within the row selects nothing.
    QCOMPARE(grid.list.ListIndex(), toRow != row ? toRow : -1);
    QCOMPARE(grid.keyEvents.size(), raised ? 1 : 0);
    if (raised) {
        QCOMPARE(grid.keyEvents.first().row, row);
        QCOMPARE(grid.keyEvents.first().column, column);
        // The control moves first, then the host hears of the key.
        QCOMPARE(grid.keyEvents.first().openRow, toRow);
        QCOMPARE(grid.keyEvents.first().openColumn, toColumn);
    }
    // No valid move shows a message.
    QVERIFY(m_shown.isEmpty());
}

void TestListBoxModificabili::movingCommitsLeftCellBeforeNextOpens()
{
    Grid grid(5, WeekdayWidths, "4");
    QStringList events;
    connect(&grid.list, &ListBase::CellLostFocus, &grid.list, [&](int r, int c) {
        events << QString("lost %1,%2 %3 open=%4")
                      .arg(r).arg(c).arg(grid.list.Cell(r, c)).arg(grid.list.editingRow());
    });
    connect(&grid.list, &ListBase::CellAction, &grid.list,
            [&](int r, int c) { events << QString("action %1,%2").arg(r).arg(c); });
    grid.list.SelezionaUltimaRIgaInserita(0, 3);
    QTest::keyClicks(grid.list.ActiveTextControl(), "12");
    QTest::keyClick(grid.list.ActiveTextControl(), Qt::Key_Tab);
    // On Tab, CellAction comes first, then CellLostFocus. When CellLostFocus is raised the cell
    // already holds "12" and no cell is open.
    QCOMPARE(events, QStringList({"action 0,3", "lost 0,3 12 open=-1"}));
    QCOMPARE(grid.list.editingRow(), 1);
    // The next cell opens with its stored text, "1.0".
    QCOMPARE(grid.list.ActiveTextControl()->text(), QString("1.0"));
    // The hidden id cells are untouched.
    QCOMPARE(grid.list.Cell(0, 5), QString("0.5"));
}

void TestListBoxModificabili::hostResultDecidesKey()
{
    Grid grid(5, WeekdayWidths, "4");
    grid.list.SelezionaUltimaRIgaInserita(0, 1);
    grid.hostHandles = true;
    QTest::keyClick(grid.list.ActiveTextControl(), Qt::Key_X);
    // The host took the X, so the editor's text is unchanged.
    QCOMPARE(grid.list.ActiveTextControl()->text(), QString("0.1"));
    grid.hostHandles = false;
    QTest::keyClick(grid.list.ActiveTextControl(), Qt::Key_X);
    QCOMPARE(grid.keyEvents.size(), 2);
    // A key click without Shift reaches the host as a lowercase "x".
    QCOMPARE(grid.keyEvents.at(1).key, QString("x"));
    QVERIFY(grid.list.ActiveTextControl()->text().contains("x"));
    QTest::keyClick(grid.list.ActiveTextControl(), Qt::Key_Return);
    // Return reaches the host as character 13.
    QCOMPARE(grid.keyEvents.at(2).key, QString(QChar(13)));
    // Qt closes the editor on Return from its event loop.
    QTRY_VERIFY(!grid.list.ActiveTextControl());
    QVERIFY(grid.list.Cell(0, 1).contains("x"));
}

void TestListBoxModificabili::shortcutIsNoGridKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QChar>("text");
    QTest::addColumn<QString>("heard");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");

    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const QString none;
    QTest::newRow("ctrl+c is no enter") << int(Qt::Key_C) << ctrl << QChar(3) << none << 1 << 1;
    QTest::newRow("ctrl+m is no return") << int(Qt::Key_M) << ctrl << QChar(13) << none << 1 << 1;
    QTest::newRow("ctrl+i is no tab") << int(Qt::Key_I) << ctrl << QChar(9) << none << 1 << 1;
    QTest::newRow("ctrl+tab is no tab") << int(Qt::Key_Tab) << ctrl << QChar(9) << none << 1 << 1;
    QTest::newRow("ctrl+shift+down moves nothing")
        << int(Qt::Key_Down) << (ctrl | Qt::ShiftModifier) << QChar() << none << 1 << 1;
    QTest::newRow("alt+return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier)
                                << QChar(13) << none << 1 << 1;
    QTest::newRow("meta+return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::MetaModifier)
                                 << QChar(13) << none << 1 << 1;
    // Keys that are the grid's own stay so.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << QChar(13) << QString(QChar(3)) << 1 << 1;
    QTest::newRow("shift+return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << QChar(13) << QString(QChar(13)) << 1 << 1;
    QTest::newRow("shift+down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                << QChar() << QString(QChar(31)) << 2 << 1;
}

void TestListBoxModificabili::shortcutIsNoGridKey()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QChar, text);
    QFETCH(QString, heard);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);

    Grid grid(5, WeekdayWidths, "4");
    grid.hostHandles = true;
    grid.list.SelezionaUltimaRIgaInserita(1, 1);
    desktopKey(grid.list.ActiveTextControl(), Qt::Key(key), modifiers, text);
    QCOMPARE(grid.list.editingRow(), toRow);
    QCOMPARE(grid.list.editingColumn(), toColumn);
    // Every key reaches the host exactly once, even when the key it hears is empty.
    QCOMPARE(grid.keyEvents.size(), 1);
    QCOMPARE(grid.keyEvents.first().key, heard);
}

void TestListBoxModificabili::editorKeepsCopyCutPasteAndSelectAll()
{
    Grid grid(5, WeekdayWidths, "4");
    grid.list.SelezionaUltimaRIgaInserita(0, 1);
    QLineEdit *editor = grid.list.ActiveTextControl();
    // The clipboard is emptied and the selection dropped, so each check sees only what the keys
    // did.
    QGuiApplication::clipboard()->clear();
    editor->deselect();

    desktopKey(editor, Qt::Key_A, Qt::ControlModifier, QChar(1));
    // Ctrl+A selects the whole text "0.1".
    QCOMPARE(editor->selectedText(), QString("0.1"));
    desktopKey(editor, Qt::Key_C, Qt::ControlModifier, QChar(3));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("0.1"));
    desktopKey(editor, Qt::Key_X, Qt::ControlModifier, QChar(24));
    QCOMPARE(editor->text(), QString());
    desktopKey(editor, Qt::Key_V, Qt::ControlModifier, QChar(22));
    desktopKey(editor, Qt::Key_V, Qt::ControlModifier, QChar(22));
    // The cut left the editor empty, and the two pastes put "0.1" in twice.
    QCOMPARE(editor->text(), QString("0.10.1"));
    // Still the same cell, open; nothing was stored by the keys.
    QCOMPARE(grid.list.ActiveTextControl(), editor);
    QCOMPARE(grid.list.editingColumn(), 1);
    QCOMPARE(grid.list.Cell(0, 1), QString("0.1"));
    // The host heard all five keys. It answered false each time, so the editor acted on them.
    QCOMPARE(grid.keyEvents.size(), 5);
}

void TestListBoxModificabili::clickOnAllowedColumnOpensAndSelects()
{
    Grid grid(5, WeekdayWidths, "4");
    QVERIFY(QTest::qWaitForWindowExposed(&grid.list));
    QSignalSpy change(&grid.list, &ListBase::Change);
    // The click opens the cell, selects its row, raises a single Change, and the host's click
    // handler hears row 1, column 2.
    QTest::mouseClick(grid.list.viewport(), Qt::LeftButton, {}, grid.cellPoint(1, 2));
    QCOMPARE(grid.list.editingRow(), 1);
    QCOMPARE(grid.list.editingColumn(), 2);
    QCOMPARE(grid.list.ListIndex(), 1);
    QCOMPARE(change.count(), 1);
    QCOMPARE(grid.clicks, (QList<QPair<int, int>>{{1, 2}}));
}

void TestListBoxModificabili::clickOnForbiddenColumnOpensNothing()
{
    Grid grid(12, MonthWidths, "4,5,6,7,8,9,10");
    QVERIFY(QTest::qWaitForWindowExposed(&grid.list));
    grid.list.SelezionaUltimaRIgaInserita(0, 1);
    QSignalSpy lost(&grid.list, &ListBase::CellLostFocus);
    // The click is on forbidden column 4. Cell 0,1 closes with one CellLostFocus, no editor opens,
    // row 2 becomes selected, and the host still hears the click.
    QTest::mouseClick(grid.list.viewport(), Qt::LeftButton, {}, grid.cellPoint(2, 4));
    QVERIFY(!grid.list.ActiveTextControl());
    QCOMPARE(lost.count(), 1);
    QCOMPARE(grid.list.ListIndex(), 2);
    QCOMPARE(grid.clicks, (QList<QPair<int, int>>{{2, 4}}));
}

void TestListBoxModificabili::settaggioParametriReadsColumnLists_data()
{
    QTest::addColumn<QString>("forbidden");
    QTest::addColumn<QList<bool>>("opens");
    QTest::newRow("none") << "" << QList<bool>{true, true, true, true, true, true};
    // The empty item between the two commas counts as column 0, so columns 0, 4 and 5 are
    // forbidden.
    QTest::newRow("two commas forbid 0") << "4,,5" << QList<bool>{false, true, true, true, false, false};
    // Leading spaces are skipped and each number is read up to its first non-digit, so only
    // columns 2 and 3 are forbidden.
    QTest::newRow("leading numbers") << " 2x,3.9" << QList<bool>{true, true, false, false, true, true};
}

void TestListBoxModificabili::settaggioParametriReadsColumnLists()
{
    QFETCH(QString, forbidden);
    QFETCH(QList<bool>, opens);
    // No widths are given, so all six columns are shown and clickable.
    Grid grid(6, QString(), forbidden);
    QVERIFY(QTest::qWaitForWindowExposed(&grid.list));
    for (int c = 0; c < opens.size(); ++c) {
        // Closes any open cell so that each click starts from the same state.
        grid.list.finishEditing();
        QTest::mouseClick(grid.list.viewport(), Qt::LeftButton, {}, grid.cellPoint(0, c));
        // A cell counts as opened only when the editing column is now the one clicked.
        QCOMPARE(grid.list.editingColumn() == c, opens.at(c));
    }
}

void TestListBoxModificabili::cellOutsideListIsAnsweredWithMessage()
{
    Grid grid(5, WeekdayWidths, "4");
    // A row equal to ListCount is one past the last. Nothing opens and one message is shown.
    grid.list.SelezionaUltimaRIgaInserita(grid.list.ListCount(), 0);
    QVERIFY(!grid.list.ActiveTextControl());
    QCOMPARE(m_shown, QStringList({QString::fromUtf8("Un parametro \xc3\xa8 a zero, correggere.")}));
    // Column 5 of a five-column list is also out of range, which gives a second message.
    grid.list.SelezionaUltimaRIgaInserita(0, 5);
    QCOMPARE(m_shown.size(), 2);
}

void TestListBoxModificabili::dateColumnEditorHasMask()
{
    Grid grid(5, WeekdayWidths, "");
    // Column 1 becomes the date column: its editor's input mask starts with the date mask, and
    // column 2's editor has none.
    grid.list.SettaggioParametri("1", "");
    grid.list.SelezionaUltimaRIgaInserita(0, 1);
    QVERIFY(grid.list.ActiveTextControl()->inputMask().startsWith(ListBoxModificabili::dateMask()));
    QTest::keyClick(grid.list.ActiveTextControl(), Qt::Key_Tab);
    QCOMPARE(grid.list.editingColumn(), 2);
    QVERIFY(grid.list.ActiveTextControl()->inputMask().isEmpty());
    // Two empty texts leave no date column.
    grid.list.SettaggioParametri(QString(), QString());
    grid.list.SelezionaUltimaRIgaInserita(0, 1);
    QCOMPARE(grid.list.editingColumn(), 1);
    QVERIFY(grid.list.ActiveTextControl()->inputMask().isEmpty());
}

void TestListBoxModificabili::openSetsRowHeight()
{
    ListBoxModificabili list;
    list.setDefaultRowHeight(40);
    QSignalSpy open(&list, &ListBoxModificabili::Open);
    list.show();
    // Open fires on the first show and resets the default height to 25, replacing the 40 set
    // before.
    QCOMPARE(open.count(), 1);
    QCOMPARE(list.DefaultRowHeight(), 25);
    list.hide();
    list.show();
    // Showing the list again does not raise Open a second time.
    QCOMPARE(open.count(), 1);
}

void TestListBoxModificabili::clickThatLeftACellOpensNoneInAListReadAgain_data()
{
    QTest::addColumn<bool>("readAgain");
    QTest::addColumn<QString>("clickedOn");
    QTest::newRow("other list read again") << true << "row";
    QTest::newRow("other list kept") << false << "row";
    QTest::newRow("other list read again, its heading clicked") << true << "heading";
    QTest::newRow("other list read again, its scroll bar clicked") << true << "scroll bar";
}

// Two lists of one window; leaving a cell of the first by a click on the second may read the
// second again (a host's message that the row is gone). The click then points at another record
// and opens nothing there; it is the only click swallowed, wherever on the list it fell: the
// next click opens the cell clicked.
void TestListBoxModificabili::clickThatLeftACellOpensNoneInAListReadAgain()
{
    QFETCH(bool, readAgain);
    QFETCH(QString, clickedOn);
    QWidget window;
    window.resize(600, 300);
    ListBoxModificabili first(&window);
    ListBoxModificabili second(&window);
    QList<QStringList> rows;
    // Twenty rows make the lists scroll, and the bar is always on so that a click on it always
    // lands.
    for (int row = 0; row < 20; ++row)
        rows.append({QString("a%1").arg(row), QString("b%1").arg(row)});
    for (ListBoxModificabili *list : {&first, &second}) {
        list->setColumnCount(2);
        list->replaceRows(rows);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    first.setGeometry(0, 0, 280, 200);
    second.setGeometry(300, 0, 280, 200);
    // When the first list loses its cell, the second is optionally filled again without its first
    // row, so its row 0 then holds another record.
    connect(&first, &ListBase::CellLostFocus, &second, [&second, &rows, readAgain] {
        if (readAgain)
            second.replaceRows(rows.mid(1));
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto click = [](ListBase *list, int row) {
        const QRect cell = list->visualRect(list->listModel()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    };

    click(&first, 1);
    QCOMPARE(first.editingRow(), 1);
    if (clickedOn == "heading") {
        QTest::mouseClick(second.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(20, second.horizontalHeader()->height() / 2));
    } else if (clickedOn == "scroll bar") {
        QScrollBar *bar = second.verticalScrollBar();
        // The click lands near the bottom of the bar and scrolls the list down. Scrolling back
        // puts row 0 where the later click expects it.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 30));
        second.scrollToTop();
    } else {
        click(&second, 0);
    }
    QVERIFY(!first.ActiveTextControl());
    // A cell opens only if the second list was not read again and the click fell on a row.
    const bool opened = !readAgain && clickedOn == "row";
    QCOMPARE(second.editingRow(), opened ? 0 : -1);
    QCOMPARE(second.ListIndex(), opened ? 0 : -1);
    // Whatever happened before, this click opens cell 0,0.
    click(&second, 0);
    QCOMPARE(second.editingRow(), 0);
    QCOMPARE(second.editingColumn(), 0);
}

QTEST_MAIN(TestListBoxModificabili)
#include "tst_listboxmodificabili.moc"
