// The list base: hidden cells, check boxes, styles, widths, headings and cell editing.
#include "controls/listbase.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

// Tests that click, paint or measure geometry show the list and wait for it first, because
// visualRect, grab and column widths need a laid-out viewport.
class TestListBase : public QObject
{
    Q_OBJECT

private slots:
    void modelPassesTester();
    void hiddenCellsStayOutOfQtColumns();
    void stylesAndTagsPerCell();
    void checkBoxClickRaisesCellAction();
    void widthsHideZeroColumns_data();
    void widthsHideZeroColumns();
    void headingsFromTabText();
    void editingCommitsLeftCellBeforeNextOpens();
    void editingRefusesHiddenAndCheckCells();
    void editingDoesNotSelect();
    void escapeRevertsWithoutCellAction();
    void hostPaintsBackground();
    void automaticRowHeightFollowsFont_data();
    void automaticRowHeightFollowsFont();
    void setRowHeightStaysOnFontChange();
    void clearingLeavesNoLastRow();
    void minimumWidthTakesRoomFromWidestColumn();
    void narrowListWithNoRoomToLendKeepsItsWidths();
    void listThatIsAWindowGoesWithACellOpen();
};

void TestListBase::minimumWidthTakesRoomFromWidestColumn()
{
    ListBase list;
    list.setColumnCount(3);
    // Ten percent for column 0, seventy for column 1, and the rest for column 2, so column 1 is
    // the widest.
    list.setColumnWidths(QStringLiteral("10%,70%,*"));
    list.resize(400, 200);
    list.show();
    const int total = list.viewport()->width();
    const int code = list.columnWidth(0);
    const int description = list.columnWidth(1);
    const int price = list.columnWidth(2);
    // Raising column 0's minimum by 20 takes those 20 pixels from column 1, the widest, and leaves
    // column 2 as it was.
    list.setColumnMinimumWidth(0, code + 20);
    QCOMPARE(list.columnWidth(0), code + 20);
    QCOMPARE(list.columnWidth(1), description - 20);
    QCOMPARE(list.columnWidth(2), price);
    // Kept on resize; never more than the widest column can give.
    list.resize(500, 200);
    QCOMPARE(list.columnWidth(0), code + 20);
    // A minimum of ten times the viewport cannot be met. Column 1 shrinks only down to the
    // header's least section size, and the three columns still fit inside the viewport.
    list.setColumnMinimumWidth(0, 10 * total);
    QCOMPARE(list.columnWidth(1), list.horizontalHeader()->minimumSectionSize());
    QVERIFY(list.columnWidth(0) + list.columnWidth(1) + list.columnWidth(2)
            <= list.viewport()->width());
    // Clearing the minimum returns column 0 to its 10% share. With integer division, a 498-pixel
    // viewport gives 49.
    list.setColumnMinimumWidth(0, 0);
    QCOMPARE(list.columnWidth(0), list.viewport()->width() / 10);
}

// Two columns that each want more than the whole list, in a list narrower than a column's least
// width: no column lends what it has not got.
void TestListBase::narrowListWithNoRoomToLendKeepsItsWidths()
{
    ListBase list;
    list.setColumnCount(3);
    list.setColumnWidths(QStringLiteral("10%,70%,*"));
    list.resize(30, 100);
    list.show();
    QList<int> widths;
    for (int c = 0; c < 3; ++c)
        widths.append(list.columnWidth(c));
    // This is the test's precondition: the viewport is narrower than three least section sizes, so
    // no column has room to lend.
    QVERIFY(list.viewport()->width() < 3 * list.horizontalHeader()->minimumSectionSize());
    // Both requests are for far more than the whole list. The widths captured before must come
    // back unchanged for every column.
    list.setColumnMinimumWidth(1, 1000);
    list.setColumnMinimumWidth(0, 1000);
    for (int c = 0; c < 3; ++c)
        QCOMPARE(list.columnWidth(c), widths.at(c));
}

// Its window hides as the list goes, and the open cell loses the focus then: nothing asks the
// list, no longer there, about it.
void TestListBase::listThatIsAWindowGoesWithACellOpen()
{
    // The list is made on the heap so that it can be deleted while a cell is open and focused.
    // With no parent, it is a window of its own.
    auto *list = new ListBase;
    list->setColumnCount(2);
    list->AddRow(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    list->show();
    QVERIFY(QTest::qWaitForWindowActive(list));
    QVERIFY(list->EditCellAt(0, 1));
    QPointer<QLineEdit> editor = list->ActiveTextControl();
    // Focus reaches the editor through the event loop, so QTRY waits for it before typing.
    QTRY_COMPARE(QApplication::focusWidget(), editor.data());
    QTest::keyClicks(editor, QStringLiteral("x"));
    // Deleting the list while its editor holds focus and typed text must take the editor with it.
    // The QPointer turns null when that happens.
    delete list;
    QVERIFY(!editor);
}

void TestListBase::automaticRowHeightFollowsFont_data()
{
    QTest::addColumn<int>("pixels");
    // Three pixel sizes check that the automatic height scales with the font rather than staying
    // fixed.
    QTest::newRow("12 px") << 12;
    QTest::newRow("16 px") << 16;
    QTest::newRow("24 px") << 24;
}

void TestListBase::automaticRowHeightFollowsFont()
{
    QFETCH(int, pixels);
    ListBase list;
    QFont font = list.font();
    font.setPixelSize(pixels);
    list.setFont(font);
    list.AddRow("Ag");
    // The text height is measured with the same font the list was given.
    const int textHeight = QFontMetrics(font).height();
    // Room for the text and a small margin, not Qt's generous default.
    QVERIFY2(list.DefaultRowHeight() > textHeight, qPrintable(QString::number(list.DefaultRowHeight())));
    QVERIFY2(list.DefaultRowHeight() <= textHeight + 8, qPrintable(QString::number(list.DefaultRowHeight())));
    // A row added after the font change takes the automatic height.
    QCOMPARE(list.rowHeight(0), list.DefaultRowHeight());
}

void TestListBase::setRowHeightStaysOnFontChange()
{
    ListBase list;
    const int automatic = list.DefaultRowHeight();
    // The automatic height starts below 25, so setting 25 is a real change.
    QVERIFY2(automatic < 25, qPrintable(QString::number(automatic)));
    list.setDefaultRowHeight(25);
    QFont font = list.font();
    font.setPixelSize(30);
    list.setFont(font);
    // An explicitly set height is kept when the font grows to 30 pixels. The automatic one would
    // have followed the font.
    QCOMPARE(list.DefaultRowHeight(), 25);
}

void TestListBase::clearingLeavesNoLastRow()
{
    ListBase list;
    list.AddRow("a");
    list.AddRow("b");
    // LastIndex is the row last added, here 1 after two AddRow calls.
    // hiddenCellsStayOutOfQtColumns shows InsertRow(0) sets it to 0. After DeleteAllRows it is -1.
    QCOMPARE(list.LastIndex(), 1);
    list.DeleteAllRows();
    QCOMPARE(list.LastIndex(), -1);
}

void TestListBase::modelPassesTester()
{
    ListBase list;
    // The tester checks every signal of the model against the model's state. The steps below run
    // each kind of row and column change once.
    QAbstractItemModelTester tester(list.listModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.setColumnCount(4);
    list.AddRow("a");
    list.InsertRow(0, "b");
    // Column 6 of a four-column list is a hidden cell. Writing it must not announce any column
    // change to Qt.
    list.setCell(1, 6, "hidden");
    list.setCellCheck(0, 1, true);
    // This replaces every row at once, with rows of different lengths.
    list.replaceRows({{"x", "y"}, {"z"}});
    list.RemoveRow(0);
    list.setColumnCount(2);
    list.DeleteAllRows();
}

void TestListBase::hiddenCellsStayOutOfQtColumns()
{
    ListBase list;
    list.setColumnCount(3);
    // AddRow answers the new row's index.
    const int row = list.AddRow("P1");
    QCOMPARE(row, 0);
    QCOMPARE(list.LastIndex(), 0);
    list.setCell(row, 3, "17");
    list.setCell(row, 5, "x");
    // Cells 3 and 5, past the three columns, are kept, yet the model still reports three columns.
    QCOMPARE(list.listModel()->columnCount(), 3);
    QCOMPARE(list.Cell(row, 3), QString("17"));
    // An unset hidden cell between two set ones reads as empty. Column 9 and row 4, which do not
    // exist, also read as empty.
    QCOMPARE(list.Cell(row, 4), QString());
    QCOMPARE(list.Cell(row, 5), QString("x"));
    QCOMPARE(list.Cell(row, 9), QString());
    QCOMPARE(list.Cell(4, 0), QString());
    list.InsertRow(0, "first");
    QCOMPARE(list.LastIndex(), 0);
    // Inserting at row 0 moves the old row down to 1, together with its hidden cells.
    QCOMPARE(list.Cell(1, 3), QString("17"));
}

void TestListBase::stylesAndTagsPerCell()
{
    ListBase list;
    list.setColumnCount(2);
    list.AddRow("a");
    list.setCellBold(0, 1, true);
    list.setCellTag(0, 0, 42);
    list.setRowTag(0, QStringLiteral("r"));
    const QModelIndex bold = list.listModel()->index(0, 1);
    QVERIFY(list.listModel()->data(bold, Qt::FontRole).value<QFont>().bold());
    // Bold is reported through Qt::FontRole only for the cell it was set on. An unstyled cell
    // answers an invalid variant, not a normal font.
    QVERIFY(!list.listModel()->data(list.listModel()->index(0, 0), Qt::FontRole).isValid());
    QCOMPARE(list.CellTag(0, 0).toInt(), 42);
    QCOMPARE(list.RowTag(0).toString(), QString("r"));
    QVERIFY(!list.CellBold(0, 0));
}

void TestListBase::checkBoxClickRaisesCellAction()
{
    ListBase list;
    list.resize(300, 200);
    list.setColumnCount(2);
    list.setColumnType(1, ListModel::TypeCheckbox);
    list.AddRow("a");
    list.AddRow("b");
    // The cell type overrides the column type for that one cell. The flags below show row 1's cell
    // is not checkable while row 0's is.
    list.setCellType(1, 1, ListModel::TypeNormal);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(list.listModel()->flags(list.listModel()->index(0, 1)) & Qt::ItemIsUserCheckable);
    QVERIFY(!(list.listModel()->flags(list.listModel()->index(1, 1)) & Qt::ItemIsUserCheckable));

    QSignalSpy action(&list, &ListBase::CellAction);
    // The check box sits at the cell's left edge in every style.
    const QRect cell = list.visualRect(list.listModel()->index(0, 1));
    const QPoint box(cell.left() + 10, cell.center().y());
    // Ten pixels in from the cell's left edge, at its vertical middle.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box);
    QVERIFY(list.CellCheck(0, 1));
    QCOMPARE(action.count(), 1);
    // CellAction carries the row and column of the box that was toggled.
    QCOMPARE(action.at(0), QVariantList({0, 1}));
}

void TestListBase::widthsHideZeroColumns_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("widths");
    QTest::addColumn<QList<bool>>("shown");
    // A width of 0 hides a column. Here columns 7 to 11 are hidden and the "*" column is shown.
    QTest::newRow("month grid") << 12 << "10%,30%,20%,15%,*,5%,5%,0,0,0,0,0"
                                << QList<bool>{true, true, true, true, true, true, true,
                                               false, false, false, false, false};
    // With no widths at all, every column is shown.
    QTest::newRow("no widths") << 3 << "" << QList<bool>{true, true, true};
    // Only column 0 is given a width, and it is 0. The columns without a width stay shown.
    QTest::newRow("fewer widths than columns") << 3 << "0" << QList<bool>{false, true, true};
}

void TestListBase::widthsHideZeroColumns()
{
    QFETCH(int, columns);
    QFETCH(QString, widths);
    QFETCH(QList<bool>, shown);
    ListBase list;
    list.resize(548, 265);
    list.setColumnCount(columns);
    list.setColumnWidths(widths);
    for (int c = 0; c < columns; ++c)
        QCOMPARE(list.isColumnShown(c), shown.at(c));
    // An index past the last column counts as not shown.
    QVERIFY(!list.isColumnShown(columns));
}

void TestListBase::headingsFromTabText()
{
    ListBase list;
    list.setColumnCount(4);
    // Three tab-separated headings for four columns leave the fourth heading empty.
    list.setHeadings("Code\tDescription\tPrice");
    QCOMPARE(list.listModel()->headerData(1, Qt::Horizontal).toString(), QString("Description"));
    QCOMPARE(list.Heading(3), QString());
    list.setHasHeading(false);
    QVERIFY(!list.HasHeading());
}

void TestListBase::editingCommitsLeftCellBeforeNextOpens()
{
    ListBase list;
    list.resize(400, 200);
    list.setColumnCount(3);
    list.AddRow("a");
    list.AddRow("b");
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    QStringList events;
    connect(&list, &ListBase::CellAction, &list, [&](int r, int c) {
        // Records the cell's text and the open row as they are when CellAction is raised.
        events << QString("action %1,%2 %3 open=%4")
                      .arg(r).arg(c).arg(list.Cell(r, c)).arg(list.editingRow());
    });
    connect(&list, &ListBase::CellLostFocus, &list, [&](int r, int c) {
        events << QString("lost %1,%2").arg(r).arg(c);
    });
    QSignalSpy typing(&list, &ListBase::CellTextChange);

    QVERIFY(list.EditCellAt(0, 1));
    QVERIFY(list.ActiveTextControl());
    QTest::keyClicks(list.ActiveTextControl(), "xy");
    // CellTextChange is raised once per key typed.
    QCOMPARE(typing.count(), 2);
    QVERIFY(list.EditCellAt(1, 2));
    // Opening another cell first raises CellAction on the cell being left, with its new text "xy"
    // and no cell open (-1), then CellLostFocus. Only after that does the new cell open.
    QCOMPARE(events, QStringList({"action 0,1 xy open=-1", "lost 0,1"}));
    QCOMPARE(list.editingRow(), 1);
    QCOMPARE(list.editingColumn(), 2);
    list.finishEditing();
    QVERIFY(!list.ActiveTextControl());
    // finishEditing raises the same two events for cell 1,2, making four in all.
    QCOMPARE(events.size(), 4);
}

void TestListBase::editingRefusesHiddenAndCheckCells()
{
    ListBase list;
    list.resize(400, 200);
    list.setColumnCount(4);
    // Column 3 has width 0, so it is hidden.
    list.setColumnWidths("*,*,*,0");
    list.setColumnType(2, ListModel::TypeCheckbox);
    list.AddRow("a");
    list.show();
    // Each refusal answers false and opens no editor: a hidden column, a check-box column, a
    // column past the end, and a row past the end.
    QVERIFY(!list.EditCellAt(0, 3));
    QVERIFY(!list.EditCellAt(0, 2));
    QVERIFY(!list.EditCellAt(0, 4));
    QVERIFY(!list.EditCellAt(1, 0));
    QVERIFY(!list.ActiveTextControl());
}

void TestListBase::editingDoesNotSelect()
{
    ListBase list;
    list.setColumnCount(2);
    list.AddRow("a");
    list.AddRow("b");
    list.show();
    QSignalSpy change(&list, &ListBase::Change);
    QVERIFY(list.EditCellAt(1, 0));
    // Opening a cell from code selects no row and raises no Change.
    QCOMPARE(list.ListIndex(), -1);
    QCOMPARE(change.count(), 0);
}

void TestListBase::escapeRevertsWithoutCellAction()
{
    ListBase list;
    list.setColumnCount(2);
    list.AddRow("a");
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy action(&list, &ListBase::CellAction);
    QSignalSpy lost(&list, &ListBase::CellLostFocus);
    QVERIFY(list.EditCellAt(0, 0));
    QTest::keyClicks(list.ActiveTextControl(), "zz");
    // Escape puts the old text back. The cell keeps "a" and no CellAction is raised, yet
    // CellLostFocus still fires once.
    QTest::keyClick(list.ActiveTextControl(), Qt::Key_Escape);
    QCOMPARE(list.Cell(0, 0), QString("a"));
    QCOMPARE(action.count(), 0);
    QCOMPARE(lost.count(), 1);
}

void TestListBase::hostPaintsBackground()
{
    ListBase list;
    list.resize(300, 200);
    list.setColumnCount(2);
    list.AddRow("a");
    list.AddRow("b");
    QList<QPair<int, int>> painted;
    // The handler receives the painter, the cell's rectangle, its row and its column. It answers
    // true only for column 0, where the pixel check below finds its fill still showing.
    list.setCellBackgroundPaintHandler([&](QPainter *painter, const QRect &cell, int r, int c) {
        painted.append({r, c});
        painter->fillRect(cell, QColor(0xff, 0x88, 0x88));
        return c == 0;
    });
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QImage image = list.viewport()->grab().toImage();
    const QRect cell = list.visualRect(list.listModel()->index(1, 0));
    // The pixel sits three pixels in from the top right corner, away from the cell's text "a".
    QCOMPARE(image.pixelColor(cell.right() - 3, cell.top() + 3), QColor(0xff, 0x88, 0x88));
    QVERIFY(painted.contains(QPair<int, int>(0, 1)));
}

QTEST_MAIN(TestListBase)
#include "tst_listbase.moc"
