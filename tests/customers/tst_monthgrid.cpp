// The shared month grid: its rows for a customer's month, colours, line totals, saving a row and
// writing the marks, against a real database file.
#include "customers/monthgrid.h"
#include "monthfixture.h"

#include "controls/listboxmodificabili.h"
#include "core/database.h"
#include "core/formatting.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QLocale>
#include <QtTest>

#include <memory>

using namespace MonthGrid;
using MonthFixture::stored;

namespace {

// Turns a taken row into just its set of typed columns so QCOMPARE can compare it; an empty
// optional stays empty, which tells "nothing marked" apart from "marked but nothing changed".
std::optional<QSet<int>> typedCells(const std::optional<TypedRow> &typed)
{
    return typed ? std::optional(typed->cells) : std::nullopt;
}

} // namespace

// Each test gets a fresh database file and a fresh list (see init), so rows, ids and stored values
// never carry over from one test to the next.
class TestMonthGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dayRowsForEveryMonthLength_data();
    void dayRowsForEveryMonthLength();
    void weekendAndSelectedColours();
    void statementListsUnpaidPurchasesUnderTheirDay();
    void everyPurchaseListsPaidOnesToo();
    void totals_data();
    void totals();
    void closingRowsFollowTheFileInPlace_data();
    void closingRowsFollowTheFileInPlace();
    void noCustomerGivesDayRowsOnly();
    void failedSelectShowsTheDatabaseText();
    void tickingPaidStoresItAndTheRebuildLeavesTheRowOut();
    void untickingStoresZero();
    void failedTickIsPutBack();
    void tickOnRowWithoutPurchaseWritesNothing();
    void savedRowKeepsItsProductId();
    void badNumberIsRefused_data();
    void badNumberIsRefused();
    void emptyNumberIsZero();
    void tabWritesTheEditIntoTheRowsOwnPurchase();
    void leavingAnUneditedRowWritesNothing();
    void articleGoesIntoItsRow();
    void yearText_data();
    void yearText();
    void lineTotal_data();
    void lineTotal();
    void ownRowsKeepOrLoseTheirBoxes();
    void rowsAlikeChangeOneByOne();

private:
    int rowOfPurchase(qint64 id) const;

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ListBoxModificabili> m_list;
};

void TestMonthGrid::initTestCase()
{
    // Fixes the default locale so money and dates come out predictably: "2.50", group separators
    // as in "1,200.00", and the long date format compared in the day rows.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestMonthGrid::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    QVERIFY(MonthFixture::build());
    m_list = std::make_unique<ListBoxModificabili>();
    // The tester is parented to the list, so it lives as long as the list and checks the model's
    // signals and indexes on every change the test makes.
    new QAbstractItemModelTester(m_list->listModel(), m_list.get());
    // The list is set up, its columns locked and its painter installed before any test fills it;
    // the colour and pixel checks rely on that painter being in place.
    setUpList(m_list.get());
    lockColumns(m_list.get());
    installBackgroundPainter(m_list.get());
    m_list->resize(600, 400);
}

void TestMonthGrid::cleanup()
{
    // The list and the tester it owns go first, then the database wrapper, the reverse of the
    // order init built them in.
    m_list.reset();
    m_db.reset();
}

// Finds the row of a stored purchase by its id, scanning from the top and returning the first
// match, or -1 when no row holds that id. The tests use it instead of fixed row numbers.
int TestMonthGrid::rowOfPurchase(qint64 id) const
{
    for (int row = 0; row < m_list->ListCount(); ++row) {
        if (purchaseId(m_list.get(), row) == id)
            return row;
    }
    return -1;
}

// The marker is the weekday counted from Sunday as 1. For example, 1 February 2024 is a Thursday:
// Qt gives 4, and 4 % 7 + 1 = 5. A Sunday gives 7 % 7 + 1 = 1.
void TestMonthGrid::dayRowsForEveryMonthLength_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("firstMarker");
    QTest::newRow("february of a leap year") << 2024 << 2 << 29 << "5";   // Thursday
    QTest::newRow("february of another year") << 2023 << 2 << 28 << "4"; // Wednesday
    QTest::newRow("april") << 2024 << 4 << 30 << "2";                    // Monday
    QTest::newRow("december") << 2023 << 12 << 31 << "6";               // Friday
    QTest::newRow("september starting on Sunday") << 2024 << 9 << 30 << "1";
}

void TestMonthGrid::dayRowsForEveryMonthLength()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QFETCH(QString, firstMarker);
    // Customer "99" brings no rows of its own, so the list must hold exactly one row per day of
    // the month and no summary rows.
    QVERIFY(fillMonth(m_list.get(), "99", year, month, Purchases::UnpaidOnly));
    QCOMPARE(m_list->ListCount(), days);
    QCOMPARE(m_list->Cell(0, ColMarker), firstMarker);
    for (int row = 0; row < days; ++row) {
        const QDate day(year, month, row + 1);
        QCOMPARE(rowKind(m_list.get(), row), RowKind::Day);
        QCOMPARE(dayOfRow(m_list.get(), row), day);
        QCOMPARE(m_list->Cell(row, ColDescription), QLocale().toString(day, QLocale::LongFormat));
        QCOMPARE(m_list->Cell(row, ColMarker).toInt(), day.dayOfWeek() % 7 + 1);
        QVERIFY(m_list->CellBold(row, ColDescription));
        // Day rows keep normal cells in the delivered column and carry no check state in the paid
        // column, so they cannot be ticked.
        QCOMPARE(m_list->listModel()->effectiveCellType(row, ColDelivered),
                 int(ListModel::TypeNormal));
        QVERIFY(!m_list->listModel()->index(row, ColPaid).data(Qt::CheckStateRole).isValid());
    }
}

void TestMonthGrid::weekendAndSelectedColours()
{
    // March 2024: the 2nd is a Saturday, the 3rd a Sunday, the 4th a Monday.
    QVERIFY(fillMonth(m_list.get(), "1", 2024, 3, Purchases::UnpaidOnly));
    // Saturday rows (marker 7) get the blue tone and Sunday rows (marker 1) the red one. Row index
    // is the day minus one, so row 1 is the 2nd and row 2 the 3rd.
    const QColor sunday(0xFF, 0x88, 0x88), saturday(0x88, 0x88, 0xFF);
    const QColor selected(0x66, 0x66, 0x66), plain(0xFF, 0xFF, 0xFF);
    QCOMPARE(m_list->Cell(1, ColMarker), QString("7"));
    QCOMPARE(m_list->Cell(2, ColMarker), QString("1"));
    QCOMPARE(backgroundColour(m_list.get(), 1, 0), saturday);
    QCOMPARE(backgroundColour(m_list.get(), 2, 6), sunday);
    QCOMPARE(backgroundColour(m_list.get(), 3, 0), plain);
    // Selecting a Sunday row keeps the Sunday colour, so the weekend colour wins over the
    // selection colour. Selecting Monday's row turns only that row grey; the row after it stays
    // white.
    m_list->setListIndex(2);
    QCOMPARE(backgroundColour(m_list.get(), 2, 0), sunday);
    m_list->setListIndex(3);
    QCOMPARE(backgroundColour(m_list.get(), 3, 4), selected);
    QCOMPARE(backgroundColour(m_list.get(), 4, 4), plain);
    // Hidden columns and rows past the end keep the default painting.
    QVERIFY(!backgroundColour(m_list.get(), 3, ColPurchaseId).isValid());
    QVERIFY(!backgroundColour(m_list.get(), m_list->ListCount(), 0).isValid());

    // The painter draws the same colour into the cell.
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    // The list must be shown and exposed before the viewport is grabbed. The sampled pixel is 2
    // pixels inside the cell's left edge at its vertical centre, away from the grid line.
    const QImage shot = m_list->viewport()->grab().toImage();
    const QRect sundayCell = m_list->visualRect(m_list->listModel()->index(2, 0));
    QCOMPARE(QColor(shot.pixel(sundayCell.left() + 2, sundayCell.center().y())), sunday);
}

void TestMonthGrid::statementListsUnpaidPurchasesUnderTheirDay()
{
    QVERIFY(fillMonth(m_list.get(), "1", 2024, 3, Purchases::UnpaidOnly));
    // 31 days, bread and milk under the 5th, oil under the 10th, then the three summary rows.
    QCOMPARE(m_list->ListCount(), 31 + 3 + 3);
    const int fifth = 4;
    QCOMPARE(dayOfRow(m_list.get(), fifth), QDate(2024, 3, 5));
    // The columns run as code, description, price, quantity, total, then the purchase id "1" and
    // the product id "7"; bread's total is 2.50 × 2.00 = 5.00.
    QCOMPARE(m_list->rowCells(fifth + 1),
             QStringList({"PA", "Bread", "2.50", "2.00", "5.00", "", "", "1", "7", "", "", ""}));
    QVERIFY(m_list->CellCheck(fifth + 1, ColDelivered));
    QVERIFY(!m_list->CellCheck(fifth + 1, ColPaid));
    QCOMPARE(m_list->rowCells(fifth + 2).mid(0, 9),
             QStringList({"LA", "Milk", "1.25", "1.00", "1.25", "", "", "2", "8"}));
    QVERIFY(!m_list->CellCheck(fifth + 2, ColDelivered));
    QCOMPARE(dayOfRow(m_list.get(), fifth + 3), QDate(2024, 3, 6));
    // Oil sits right under the 10th's day row and has no product, so its product-id cell is empty
    // rather than "0".
    const int oil = rowOfPurchase(4);
    QCOMPARE(dayOfRow(m_list.get(), oil - 1), QDate(2024, 3, 10));
    QCOMPARE(m_list->Cell(oil, ColProductId), QString());
    QVERIFY(!m_list->CellCheck(oil, ColDelivered));
    QCOMPARE(rowOfPurchase(3), -1); // paid
    QCOMPARE(rowOfPurchase(6), -1); // the other customer's

    // The summary rows sit at the end, so the service-cost row is third from last. The total row
    // adds the 10.00 service cost to the listed purchases.
    const int cost = m_list->ListCount() - 3;
    QCOMPARE(m_list->rowCells(cost).mid(0, 11),
             QStringList({"", "Monthly service cost:", "", "", "10.00", "", "", "", "", "", "999"}));
    QCOMPARE(m_list->Cell(cost + 1, ColTotal), QString("-------"));
    QVERIFY(m_list->CellBold(cost + 1, ColTotal));
    QCOMPARE(m_list->Cell(cost + 2, ColTotal), QString("23.25"));
    QVERIFY(m_list->CellBold(cost + 2, ColTotal));
    for (int row = cost; row < m_list->ListCount(); ++row) {
        QCOMPARE(rowKind(m_list.get(), row), RowKind::Summary);
        QVERIFY(!m_list->listModel()->index(row, ColDelivered).data(Qt::CheckStateRole).isValid());
    }
}

void TestMonthGrid::everyPurchaseListsPaidOnesToo()
{
    // With every purchase listed, the paid cake (id 3) appears right after milk (id 2) with its
    // paid box ticked. The total rises from 23.25 to 35.25 because paid purchases are counted too.
    QVERIFY(fillMonth(m_list.get(), "1", 2024, 3, Purchases::All));
    const int cake = rowOfPurchase(3);
    QVERIFY(cake > 0);
    QCOMPARE(rowOfPurchase(2), cake - 1); // in the order stored
    QVERIFY(m_list->CellCheck(cake, ColPaid));
    QCOMPARE(m_list->Cell(cake, ColProductId), QString("9"));
    QCOMPARE(m_list->Cell(m_list->LastIndex(), ColTotal), QString("35.25"));
}

void TestMonthGrid::totals_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("customer");
    // Each expected list holds the total-column text of every summary row, top to bottom; an empty
    // list means the month ends on its day rows.
    QTest::addColumn<QStringList>("summary"); // column 4 of the rows after the day rows

    QTest::newRow("purchases and no service cost")
        << QStringList() << "2" << QStringList({"-------", "3.00"});
    QTest::newRow("service cost and no purchases")
        << QStringList() << "1" << QStringList({"10.00", "-------", "10.00"});
    QTest::newRow("nothing at all")
        << QStringList({"delete from acquisti"}) << "2" << QStringList();
    // A negative purchase total with no service cost gives no summary rows at all. A negative
    // service cost adds no cost row but leaves the separator and the 3.00 total.
    QTest::newRow("negative totals, no service cost")
        << QStringList({"update acquisti set totale=-3 where id=6"}) << "2" << QStringList();
    QTest::newRow("negative service cost adds no row")
        << QStringList({"update clienti set costoservizio=-5 where id=2"}) << "2"
        << QStringList({"-------", "3.00"});
}

void TestMonthGrid::totals()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, customer);
    QFETCH(QStringList, summary);
    // The setup statements change the fixture before the month is read; an empty list runs
    // nothing.
    QVERIFY(TestDatabase::run(setup));
    // Anna has nothing in May; Bruno has his eggs in March.
    const int month = customer == "1" ? 5 : 3;
    QVERIFY(fillMonth(m_list.get(), customer, 2024, month, Purchases::UnpaidOnly));
    QStringList found;
    for (int row = 0; row < m_list->ListCount(); ++row) {
        if (rowKind(m_list.get(), row) == RowKind::Summary)
            found << m_list->Cell(row, ColTotal);
    }
    QCOMPARE(found, summary);
}

void TestMonthGrid::closingRowsFollowTheFileInPlace_data()
{
    QTest::addColumn<QString>("before"); // eggs' total when the month is read
    QTest::addColumn<QString>("after");  // and when its closing rows are read again
    QTest::addColumn<QStringList>("summary");
    QTest::newRow("total changes") << "3" << "4.5" << QStringList({"-------", "4.50"});
    QTest::newRow("total comes") << "0" << "4" << QStringList({"-------", "4.00"});
    QTest::newRow("total goes") << "3" << "0" << QStringList();
}

void TestMonthGrid::closingRowsFollowTheFileInPlace()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, summary);
    // Rewrites the eggs purchase (id 6) total in the file, binding it as a number, so the file can
    // differ between the first read and the second.
    const auto setEggsTotal = [](const QString &total) {
        return appoggioSQLite::execute(QStringLiteral("update acquisti set totale=? where id=6"),
                                       {total.toDouble()});
    };
    QVERIFY(setEggsTotal(before));
    QVERIFY(fillMonth(m_list.get(), "2", 2024, 3, Purchases::UnpaidOnly));
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    const int eggs = rowOfPurchase(6);
    m_list->setListIndex(eggs);
    // An editor is open on the eggs row before the closing rows are read again, so the test can
    // check that it survives the refresh.
    QVERIFY(m_list->EditCellAt(eggs, ColDescription));
    QLineEdit *editor = m_list->ActiveTextControl();

    QVERIFY(setEggsTotal(after));
    // Only the summary rows are read again from the file. The count is 31 day rows plus the eggs
    // row plus the new summary rows, even when the eggs total is 0.
    QVERIFY(showClosingRows(m_list.get(), "2", 2024, 3, Purchases::UnpaidOnly));
    QStringList found;
    for (int row = 0; row < m_list->ListCount(); ++row) {
        if (rowKind(m_list.get(), row) == RowKind::Summary)
            found << m_list->Cell(row, ColTotal);
    }
    QCOMPARE(found, summary);
    QCOMPARE(m_list->ListCount(), 32 + summary.size());
    // The rows above, the selection and the open editor stay as they were.
    QCOMPARE(m_list->ActiveTextControl(), editor);
    QCOMPARE(m_list->editingRow(), eggs);
    QCOMPARE(m_list->ListIndex(), eggs);
    // The eggs row itself is not reread; it still shows the total from the first read, formatted
    // as money.
    QCOMPARE(m_list->Cell(eggs, ColTotal), Marnu::moneyText(before.toDouble()));
}

void TestMonthGrid::noCustomerGivesDayRowsOnly()
{
    // An empty customer still gives the 31 day rows but runs no query that could fail, so no
    // message is shown.
    QVERIFY(fillMonth(m_list.get(), "", 2024, 3, Purchases::UnpaidOnly));
    QCOMPARE(m_list->ListCount(), 31);
    QVERIFY(m_db->shown.isEmpty());
}

void TestMonthGrid::failedSelectShowsTheDatabaseText()
{
    // Without the purchases table the query fails. fillMonth returns false and shows one message
    // whose database text names the table.
    QVERIFY(TestDatabase::run({"drop table acquisti"}));
    QVERIFY(!fillMonth(m_list.get(), "1", 2024, 3, Purchases::UnpaidOnly));
    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY(m_db->shown.first().contains("acquisti"));
    // The days stay, and no total: one without the purchases would be wrong.
    QCOMPARE(m_list->ListCount(), 31);
    // The last row being a day row proves that no summary rows were added after the failure.
    QCOMPARE(rowKind(m_list.get(), m_list->LastIndex()), RowKind::Day);
}

void TestMonthGrid::tickingPaidStoresItAndTheRebuildLeavesTheRowOut()
{
    QVERIFY(fillMonth(m_list.get(), "1", 2024, 3, Purchases::UnpaidOnly));
    const int milk = rowOfPurchase(2);
    // Ticking through the model with CheckStateRole is the same path a click takes. writeMark then
    // stores 1 in pagato for that purchase.
    QVERIFY(m_list->listModel()->setData(m_list->listModel()->index(milk, ColPaid), Qt::Checked,
                                         Qt::CheckStateRole));
    QVERIFY(writeMark(m_list.get(), milk, ColPaid));
    QCOMPARE(stored("pagato", 2).toInt(), 1);
    // The paid row stays on screen until the month is filled again. Only the refill drops it, and
    // the total falls by milk's 1.25, from 23.25 to 22.00.
    QCOMPARE(rowOfPurchase(2), milk); // stays until the next build
    QVERIFY(fillMonth(m_list.get(), "1", 2024, 3, Purchases::UnpaidOnly));
    QCOMPARE(rowOfPurchase(2), -1);
    QCOMPARE(m_list->Cell(m_list->LastIndex(), ColTotal), QString("22.00"));
}

void TestMonthGrid::untickingStoresZero()
{
    QVERIFY(fillMonth(m_list.get(), "1", 2024, 3, Purchases::UnpaidOnly));
    const int bread = rowOfPurchase(1);
    m_list->setCellCheck(bread, ColDelivered, false);
    QVERIFY(writeMark(m_list.get(), bread, ColDelivered));
    // Unticking stores 0, not NULL.
    QCOMPARE(stored("consegnato", 1), QVariant(0));
    // The description column is no mark: nothing is written.
    QVERIFY(writeMark(m_list.get(), bread, ColDescription));
    QCOMPARE(stored("consegnato", 1), QVariant(0));
}

void TestMonthGrid::failedTickIsPutBack()
{
    QVERIFY(fillMonth(m_list.get(), "1", 2024, 3, Purchases::UnpaidOnly));
    // The trigger aborts every update on the purchases table, so any write the list attempts fails
    // with the trigger's message.
    QVERIFY(TestDatabase::run({"create trigger nopay before update on acquisti begin "
                               "select raise(abort, 'archivio bloccato'); end"}));
    const int milk = rowOfPurchase(2);
    m_list->setCellCheck(milk, ColPaid, true);
    // When the write fails, writeMark returns false, puts the box back to unticked, shows the
    // database text once and leaves the stored value NULL as it was.
    QVERIFY(!writeMark(m_list.get(), milk, ColPaid));
    QVERIFY(!m_list->CellCheck(milk, ColPaid));
    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY(m_db->shown.first().contains("archivio bloccato"));
    QVERIFY(stored("pagato", 2).isNull());
}

void TestMonthGrid::tickOnRowWithoutPurchaseWritesNothing()
{
    // A blank row has no purchase id, so there is nothing to write. writeMark returns true, keeps
    // the tick and shows no message.
    Rows rows;
    rows.addBlank();
    rows.applyTo(m_list.get());
    m_list->setCellCheck(0, ColPaid, true);
    QVERIFY(writeMark(m_list.get(), 0, ColPaid));
    QVERIFY(m_list->CellCheck(0, ColPaid));
    QVERIFY(m_db->shown.isEmpty());
}

void TestMonthGrid::savedRowKeepsItsProductId()
{
    QVERIFY(fillMonth(m_list.get(), "1", 2024, 3, Purchases::UnpaidOnly));
    const int bread = rowOfPurchase(1);
    m_list->setCell(bread, ColQuantity, "3");
    // The line total is recomputed from the cells before saving: 2.50 × 3 = 7.50. The stored total
    // comes from that cell.
    updateLineTotal(m_list.get(), bread);
    QCOMPARE(m_list->Cell(bread, ColTotal), QString("7.50"));
    // Only the typed column is passed, yet the product id stays 7 in the file.
    QCOMPARE(saveRow(m_list.get(), bread, {{ColQuantity}}), SaveResult::Saved);
    QCOMPARE(stored("quantita", 1).toDouble(), 3.0);
    QCOMPARE(stored("totale", 1).toDouble(), 7.5);
    QCOMPARE(stored("idprodotto", 1).toInt(), 7);
    // A purchase without a product keeps none, never 0.
    const int oil = rowOfPurchase(4);
    // Saving a purchase without a product keeps its idprodotto NULL instead of writing 0.
    QCOMPARE(saveRow(m_list.get(), oil, {{ColDescription}}), SaveResult::Saved);
    QVERIFY(stored("idprodotto", 4).isNull());
    // A day row is no purchase.
    QCOMPARE(saveRow(m_list.get(), 0, {{ColDescription}}), SaveResult::NotAPurchase);
    QVERIFY(m_db->shown.isEmpty());
}

void TestMonthGrid::badNumberIsRefused_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("price") << int(ColPrice) << "abc";
    QTest::newRow("quantity") << int(ColQuantity) << "due";
    // Text after the digits makes the whole value unreadable, so a number must fill the cell
    // entirely.
    QTest::newRow("quantity with trailing text") << int(ColQuantity) << "4x";
}

void TestMonthGrid::badNumberIsRefused()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QVERIFY(fillMonth(m_list.get(), "1", 2024, 3, Purchases::UnpaidOnly));
    const int bread = rowOfPurchase(1);
    m_list->setCell(bread, ColDescription, "Rye bread");
    m_list->setCell(bread, column, text);
    // A refused save writes nothing, not even the valid description typed alongside the bad
    // number, and shows one fixed message.
    QCOMPARE(saveRow(m_list.get(), bread, {{ColDescription, column}}), SaveResult::Refused);
    QCOMPARE(m_db->shown, QStringList({"The value entered is not a valid number!"}));
    QCOMPARE(stored("descrizione", 1).toString(), QString("Bread"));
    QCOMPARE(stored("prezzo", 1).toDouble(), 2.5);
}

void TestMonthGrid::emptyNumberIsZero()
{
    QVERIFY(fillMonth(m_list.get(), "1", 2024, 3, Purchases::UnpaidOnly));
    const int milk = rowOfPurchase(2);
    // An empty price counts as 0, so the recomputed total and both stored values are 0.0.
    m_list->setCell(milk, ColPrice, "");
    updateLineTotal(m_list.get(), milk);
    QCOMPARE(saveRow(m_list.get(), milk, {{ColPrice}}), SaveResult::Saved);
    QCOMPARE(stored("prezzo", 2), QVariant(0.0));
    QCOMPARE(stored("totale", 2), QVariant(0.0));
}

void TestMonthGrid::tabWritesTheEditIntoTheRowsOwnPurchase()
{
    QVERIFY(fillMonth(m_list.get(), "1", 2024, 3, Purchases::UnpaidOnly));
    EditedRows edited;
    ListBoxModificabili *list = m_list.get();
    // This wiring stands in for the program's own: each keystroke marks the cell as typed and
    // recomputes the line total, and leaving a row saves its typed cells when any changed.
    connect(list, &ListBase::CellTextChange, list, [&](int row, int column) {
        edited.mark(list, row, column);
        updateLineTotal(list, row);
    });
    connect(list, &ListBase::CellLostFocus, list, [&](int row, int) {
        if (const std::optional<TypedRow> typed = edited.take(list, row))
            saveRow(list, row, *typed);
    });
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    const int bread = rowOfPurchase(1);
    // The selection stays on another row: the edit still goes to bread's own purchase.
    m_list->setListIndex(0);
    m_list->SelezionaUltimaRIgaInserita(bread, ColQuantity);
    QLineEdit *editor = m_list->ActiveTextControl();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "4");
    // The total updates while typing: 2.50 × 4 = 10.00.
    QCOMPARE(m_list->Cell(bread, ColTotal), QString("10.00"));
    // Tab moves the editor to the code column of the next row. Losing focus on bread saves its
    // quantity and total, while milk (id 2) keeps its quantity of 1.
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(m_list->editingRow(), bread + 1);
    QCOMPARE(m_list->editingColumn(), int(ColCode));
    QCOMPARE(stored("quantita", 1).toDouble(), 4.0);
    QCOMPARE(stored("totale", 1).toDouble(), 10.0);
    QCOMPARE(stored("quantita", 2).toDouble(), 1.0);
    QCOMPARE(stored("idprodotto", 1).toInt(), 7);
}

void TestMonthGrid::leavingAnUneditedRowWritesNothing()
{
    QVERIFY(fillMonth(m_list.get(), "1", 2024, 3, Purchases::UnpaidOnly));
    EditedRows edited;
    const int bread = rowOfPurchase(1);
    // take returns nothing for a row never marked, and marking bread does not make milk's row
    // count as marked.
    QVERIFY(!edited.take(m_list.get(), bread));
    edited.mark(m_list.get(), bread, ColDescription);
    QVERIFY(!edited.take(m_list.get(), rowOfPurchase(2)));
    // Typed into, but left with the text it showed: nothing to write.
    QCOMPARE(typedCells(edited.take(m_list.get(), bread)), std::optional(QSet<int>{}));
    QVERIFY(!edited.take(m_list.get(), bread));
    edited.mark(m_list.get(), bread, ColDescription);
    m_list->setCell(bread, ColDescription, QStringLiteral("Torta"));
    // A cell whose text differs from what the row showed is returned in the set.
    QCOMPARE(typedCells(edited.take(m_list.get(), bread)), std::optional(QSet<int>{ColDescription}));
    QVERIFY(!edited.take(m_list.get(), bread));
    // A day row is never marked.
    edited.mark(m_list.get(), 0, ColDescription);
    QVERIFY(!edited.take(m_list.get(), 0));
}

void TestMonthGrid::articleGoesIntoItsRow()
{
    QVERIFY(fillMonth(m_list.get(), "1", 2024, 3, Purchases::UnpaidOnly));
    const int oil = rowOfPurchase(4);
    // putArticle writes code, description, price and product id into the row. It sets the quantity
    // to 1.00, so the total equals the price, keeps the purchase id 4 and stores the values in the
    // file.
    QCOMPARE(putArticle(m_list.get(), oil, "BU", "Butter", "4.20", "12"), SaveResult::Saved);
    QCOMPARE(m_list->rowCells(oil).mid(0, 9),
             QStringList({"BU", "Butter", "4.20", "1.00", "4.20", "", "", "4", "12"}));
    QCOMPARE(stored("codice", 4).toString(), QString("BU"));
    QCOMPARE(stored("idprodotto", 4).toInt(), 12);
    QCOMPARE(stored("totale", 4).toDouble(), 4.2);
    // On a day row it returns NotAPurchase and leaves the cells empty.
    QCOMPARE(putArticle(m_list.get(), 0, "BU", "Butter", "4.20", "12"), SaveResult::NotAPurchase);
    QCOMPARE(m_list->Cell(0, ColCode), QString());
}

void TestMonthGrid::yearText_data()
{
    QTest::addColumn<QString>("text");
    // 0 in this column means yearFromText returns no value.
    QTest::addColumn<int>("year"); // 0: none
    QTest::newRow("a year") << "2024" << 2024;
    QTest::newRow("leading number") << "2024abc" << 2024;
    QTest::newRow("empty is this year") << "" << QDate::currentDate().year();
    // Leading digits are read, so "2024abc" gives 2024 and an empty text gives the current year.
    // "20" and "10000" give no year, while "1900" is accepted.
    QTest::newRow("typing the first digits") << "20" << 0;
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("too large") << "10000" << 0;
    QTest::newRow("first year") << "1900" << 1900;
}

void TestMonthGrid::yearText()
{
    QFETCH(QString, text);
    QFETCH(int, year);
    QCOMPARE(yearFromText(text).value_or(0), year);
}

void TestMonthGrid::lineTotal_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("total");
    QTest::newRow("plain") << "2.50" << "3" << "7.50";
    // Under the US locale the group separator is read: 1,200.00 × 2 = 2,400.00. An empty or
    // unreadable value counts as 0, and a negative price gives -2 × 0.25 = -0.50.
    QTest::newRow("grouped") << "1,200.00" << "2" << "2,400.00";
    QTest::newRow("empty quantity") << "2.50" << "" << "0.00";
    QTest::newRow("unreadable price") << "x" << "3" << "0.00";
    QTest::newRow("negative") << "-2" << "0.25" << "-0.50";
}

void TestMonthGrid::lineTotal()
{
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, total);
    QCOMPARE(MonthGrid::lineTotal(price, quantity), total);
}

void TestMonthGrid::ownRowsKeepOrLoseTheirBoxes()
{
    // Rows built by hand without the database. Each kind of row gets its own box and format: the
    // heading is bold with no box, the purchase has its box ticked, the blank row has an unticked
    // box, and the separator and total rows have no box.
    Rows rows;
    rows.addHeading("Anna");
    rows.addPurchase({"3/5/24", "Bread", 2.5, 2, 5, true, false, "1", QString()});
    rows.addBlank();
    rows.addSeparatorAndTotal(5, QString());
    rows.applyTo(m_list.get());
    const auto box = [this](int row) {
        return m_list->listModel()->index(row, ColDelivered).data(Qt::CheckStateRole);
    };
    QCOMPARE(m_list->ListCount(), 5);
    QVERIFY(!box(0).isValid());
    QVERIFY(m_list->CellBold(0, ColDescription));
    QCOMPARE(box(1), QVariant(Qt::Checked));
    QCOMPARE(rowKind(m_list.get(), 1), RowKind::Purchase);
    QCOMPARE(box(2), QVariant(Qt::Unchecked));
    QCOMPARE(rowKind(m_list.get(), 2), RowKind::Other);
    QVERIFY(!box(3).isValid());
    QCOMPARE(m_list->Cell(4, ColMarker), QString());
    // Five rows were added, so the last index is 4; the total row shows no day marker.
    QCOMPARE(m_list->LastIndex(), 4);
}

// Rows of the same kind are built alike, but changing the marks or bold of one row must leave the
// others as they were.
void TestMonthGrid::rowsAlikeChangeOneByOne()
{
    Rows rows;
    rows.addHeading("Anna");
    rows.addPurchase({"3/5/24", "Bread", 2.5, 2, 5, true, false, "1", QString()});
    rows.addPurchase({"3/6/24", "Milk", 1, 1, 1, true, false, "2", QString()});
    rows.addHeading("Bruno");
    rows.applyTo(m_list.get());
    m_list->setCellCheck(1, ColDelivered, false);
    m_list->setCellCheck(1, ColPaid, true);
    m_list->setCellBold(0, ColDescription, false);
    QVERIFY(m_list->CellCheck(2, ColDelivered));
    QVERIFY(!m_list->CellCheck(2, ColPaid));
    QVERIFY(!m_list->CellCheck(1, ColDelivered));
    QVERIFY(m_list->CellCheck(1, ColPaid));
    QVERIFY(m_list->CellBold(3, ColDescription));
    QVERIFY(!m_list->CellBold(0, ColDescription));
}

// Creates the application object the widgets need and runs every slot of the class as a test.
QTEST_MAIN(TestMonthGrid)
#include "tst_monthgrid.moc"
