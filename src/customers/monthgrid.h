// The month grid: the twelve-column list of a customer's month (the statement and the
// standing-orders page's month list) and of the amounts due. One place shapes the list, builds its
// rows, paints it, keeps the line total and writes rows and marks back; each page chooses its rows.
//
// Columns: 0 code (or short date), 1 description (long date on a day row), 2 price, 3 quantity,
// 4 total, 5 delivered box, 6 paid box; hidden: 7 purchase id, 8 product id, 10 row marker
// ("1".."7" weekday of a day row with 1 = Sunday, "999" summary rows, empty otherwise).
// Rows are told apart by the marker and the purchase id (rowKind), never by their text.
//
// Usage:
//   MonthGrid::setUpList(ListaMese);               // columns, widths, headings, boxes 5 and 6
//   MonthGrid::lockColumns(ListaMese);             // editable lists: only columns 0..3 open
//   MonthGrid::installBackgroundPainter(ListaMese); // Sunday, Saturday and selected colours
//
//   // A customer's month: the statement takes unpaid purchases, the orders page every one.
//   if (const auto year = MonthGrid::yearFromText(MenuAnno->currentText()))
//       MonthGrid::fillMonth(ListaMese, IdClienteSelezionato, *year, month,
//                            MonthGrid::Purchases::UnpaidOnly);
//
//   // A list of its own rows (the amounts due): collect, then put in at once.
//   MonthGrid::Rows rows;
//   rows.addHeading(name);
//   rows.addPurchase({shortDate, description, price, quantity, total, ...});
//   rows.addBlank();
//   rows.applyTo(ListaMese);
//
//   // Handlers of an editable month list:
//   CellTextChange(row, col): edited.mark(list, row, col); MonthGrid::updateLineTotal(list, row);
//   CellLostFocus(row, col):  if (const auto typed = edited.take(list, row))
//                                 MonthGrid::saveRow(list, row, *typed);  // then showClosingRows
//   CellAction(row, col):     MonthGrid::writeMark(list, row, col);  // columns 5 and 6 only
//   CellKeyDown2:             swallow every key on a row that is not a purchase row
#pragma once

#include "controls/listfill.h"
#include "controls/listmodel.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class ListBase;
class ListBoxModificabili;

namespace MonthGrid {

enum Column {
    ColCode = 0,
    ColDescription = 1,
    ColPrice = 2,
    ColQuantity = 3,
    ColTotal = 4,
    ColDelivered = 5,
    ColPaid = 6,
    ColPurchaseId = 7,
    ColProductId = 8,
    ColMarker = 10,
    ColumnCount = 12,
};

// "10%,30%,20%,15%,*,5%,5%,0,0,0,0,0"
QString columnWidths();
// Marker of the service-cost, separator and total rows.
QString summaryMarker();
// Text of the separator row's total cell.
QString separatorText();

// Twelve columns with their widths and headings, check boxes in columns 5 and 6.
void setUpList(ListBase *list);
// Only columns 0 to 3 open for editing: the rest hold computed, ticked or hidden values.
void lockColumns(ListBoxModificabili *list);
// Paints columns 0 to 6 with backgroundColour.
void installBackgroundPainter(ListBase *list);
// The fill of a cell: FF8888 on a Sunday day row, 8888FF on a Saturday one, else 666666 on the
// selected row and FFFFFF elsewhere; invalid (default painting) for hidden columns and rows
// that do not exist.
QColor backgroundColour(const ListBase *list, int row, int column);

enum class RowKind {
    Day,      // marker "1".."7"
    Summary,  // marker "999"
    Purchase, // no marker, a purchase id
    Other,    // no marker, no id: the amounts due's heading, blank and closing rows
};
RowKind rowKind(const ListBase *list, int row);
// The id a list keeps in idColumn of a row without a marker: the record the row shows.
std::optional<qint64> rowId(const ListBase *list, int row, int idColumn);
// The purchase id of a purchase row.
std::optional<qint64> purchaseId(const ListBase *list, int row);
// The day of a day row (invalid on other rows).
QDate dayOfRow(const ListBase *list, int row);

// One purchase as a row shows it.
struct Purchase
{
    QString firstCell; // the code; the short date on the amounts due
    QString description;
    double price = 0;
    double quantity = 0;
    double total = 0;
    bool delivered = false;
    bool paid = false;
    QString id;
    QString productId; // empty where the list keeps none
};

// Rows collected for one fill of a list, put in with one model reset.
class Rows
{
public:
    void addDay(const QDate &day);
    void addPurchase(const Purchase &purchase);
    // A purchase's row made now and added later with addRows: for a list that reads its rows in
    // another order than it shows them.
    ListModel::Row purchaseRow(const Purchase &purchase);
    void addRows(QList<ListModel::Row> &&rows);
    void addServiceCost(double cost);
    // "-------" then the total, both bold in column 4; marker "999" unless told otherwise.
    void addSeparatorAndTotal(double total, const QString &marker = summaryMarker());
    // A bold text in column 1 and no check boxes (a customer heading, a closing note).
    void addHeading(const QString &text);
    // An empty row that keeps its (unticked) check boxes.
    void addBlank();
    int count() const { return int(m_rows.size()); }
    void reserve(qsizetype count) { m_rows.reserve(count); }
    // Replaces every row of the list; nothing is selected afterwards.
    void applyTo(ListBase *list);
    // Replaces the list's rows from first on, in place: an open editor, the selection and the
    // scroll position stay.
    void applyFrom(ListBase *list, int first);

private:
    // What a row's cells look like beyond their text, as bits.
    enum Look {
        Delivered = 1,
        Paid = 2,
        NoCheckBoxes = 4,
        BoldDescription = 8,
        BoldTotal = 16,
        // A day heading or a summary row: no cell of it opens for editing.
        ReadOnly = 32,
    };
    ListModel::Row newRow(int look);
    ListModel::Row &append(int look = 0);
    // Texts worked out once per value: a long list repeats a few prices many times.
    static QString cached(QHash<double, QString> &texts, double value,
                          QString (*format)(double));
    // Money text of a total.
    QString money(double value);
    // A price's or quantity's text.
    QString priceOrQuantity(double value);

    QList<ListModel::Row> m_rows;
    QHash<double, QString> m_moneyTexts;
    QHash<double, QString> m_amountTexts;
    // One style table per look, shared by its rows until one of them is changed: a list of
    // many thousand rows then holds a handful of tables.
    QHash<int, QHash<int, ListModel::CellStyle>> m_looks;
};

// The year a year box's text names: the current year for an empty text, the text's leading
// number when it is 1900 to 9999, none otherwise.
std::optional<int> yearFromText(const QString &text);
// The month a month menu's text names, 1 to 12, or none.
std::optional<int> monthFromText(const QString &text);

enum class Purchases { UnpaidOnly, All };

// The select of a customer's month that fillMonth runs (customer, month, year bound).
QString monthSelect(Purchases which);

// Rebuilds list as the month of a customer (id as decimal text; any other text finds nothing):
// a day row for every day, that day's purchases under it (in the order they were stored) with
// product ids, the service cost when above 0, then separator and total when the sum is above 0.
// One select for the month and one for the service cost; a failed select shows the database's
// text, and the list then shows the days alone (no purchase, no total) or, when only the cost
// could not be read, the purchases without the closing rows; while the file cannot be read (the
// act under way met a file it cannot use) the list keeps what it shows instead, this month or
// another. False when a select failed.
bool fillMonth(ListBase *list, const QString &customerId, int year, int month,
               Purchases which);
// Puts in place of the list's closing rows (service cost, separator, total) those a fresh read of
// the month gives, as fillMonth would, leaving every other row as it is. False when a select
// failed (its text was shown); the closing rows are then left as they were.
bool showClosingRows(ListBase *list, const QString &customerId, int year, int month,
                     Purchases which);

// The title of a customer's month on paper: "Mese: 12 - Anno: 2026 - Cliente: name".
QString printTitle(int month, int year, const QString &customer);
// Prints the code to total columns of the list under the title, after the page-setup and print
// dialogs; nothing when either is cancelled. Later pages carry the headings alone. name: what
// the printout is called, for its print job and the file it may be saved in.
void printMonth(const ListBase &list, const QString &title, const QString &name, int textSize);

// Money text of the line total of the price and quantity texts; an unreadable text counts as 0.
QString lineTotal(const QString &price, const QString &quantity);
// Sets the row's total from its price and quantity, reading an open editor's text as the cell's.
void updateLineTotal(ListBase *list, int row);

// Code, description, price, quantity and total as their fields in acquisti and giornisettimana:
// columns 0 to 4 of the month grid, and of the daily and the weekday lists too; and the product
// id (idprodotto) in productColumn where the list keeps one.
QList<appoggioSQLite::StoredCell> lineCells(std::optional<int> productColumn = std::nullopt);

// What typing left in a row: the cells typed into, and the texts of the row's cells before the
// typing began (none where they were not kept).
struct TypedRow
{
    QSet<int> cells;
    QStringList shownBefore;
};

// Unchanged: nothing typed reached the row's cells.
enum class SaveResult { Saved, Unchanged, NotAPurchase, Refused, Failed };
// What a save does with an empty product cell: the statement keeps the stored product, the
// standing-orders page's month list stores 0 where none is stored.
enum class EmptyProduct { Kept, Zero };

// Where the rows of a list with the line cells (lineCells) are stored.
struct LineStore
{
    QString table;
    int idColumn = ColPurchaseId;
    std::optional<int> productColumn;
    EmptyProduct emptyProduct = EmptyProduct::Kept;
    // Shown for a typed price or quantity that is no number.
    QString refusal;
};
// The month grid's purchases; emptyProduct as the list has it.
LineStore purchaseStore(EmptyProduct emptyProduct = EmptyProduct::Kept);

// Writes into the row's record the cells in typed and nothing else, so that a value the row only
// shows (rounded, or read before another page changed it) is never written back: code and
// description as typed; a typed price or quantity, and the total as it times the other's stored
// value, to the cent; the product id when its cell is in typed. An empty price or quantity is 0,
// one that is no number is refused with the store's message (a row deleted meanwhile is reported
// as gone instead). A failed write shows the database's text; a read it needed that failed says
// that the change was not saved. Nothing typed writes nothing. Afterwards the row shows what its
// record holds, as the list's fill shows it, whether it was written or not; when nothing was
// written and the record cannot be read, the row shows what it showed before the typing.
SaveResult saveLine(ListBase *list, int row, const TypedRow &typed, const LineStore &store);
// saveLine on a purchase row of the month grid.
SaveResult saveRow(ListBase *list, int row, const TypedRow &typed,
                   EmptyProduct emptyProduct = EmptyProduct::Kept);

// Writes the tick of column 5 (delivered) or 6 (paid) into the row's purchase as 1 or 0. A write
// that fails shows the database's text and puts the tick back. Other columns and rows without a
// purchase write nothing. False when the write failed.
bool writeMark(ListBase *list, int row, int column);

// The price of the product with this id as the file holds it, with every digit, for a row that
// takes the product: the picker shows prices to the thousandth, which would store 1.1255 as 1.126.
// shownPrice when the product cannot be read.
QString storedPriceText(const QString &productId, const QString &shownPrice);

// Puts a chosen article into a purchase row (its stored price, quantity 1, its total, the
// product id) and saves the row, as saveRow does. The row must still be a purchase row.
SaveResult putArticle(ListBase *list, int row, const QString &code, const QString &description,
                      const QString &shownPrice, const QString &productId,
                      EmptyProduct emptyProduct = EmptyProduct::Kept);

// The cells the user has typed into, by the record of their row (the id in idColumn), so that
// leaving a cell writes only what was typed and always into the row's own record.
class EditedRows
{
public:
    explicit EditedRows(int idColumn = ColPurchaseId) : m_idColumn(idColumn) {}
    // Typing in a cell of the row, whose text is then still the one it showed when opened. Marked
    // before the line total follows the typing: the row's first mark keeps what it showed.
    void mark(const ListBase *list, int row, int column);
    // None when nothing was typed into the row. Else the cells typed into whose text now
    // differs from the one they showed (a text typed back, or an edit given up with Escape,
    // leaves its cell as it was), which may be none, with the row as it showed before; the
    // row's marks are forgotten.
    std::optional<TypedRow> take(const ListBase *list, int row);
    void clear() { m_typed.clear(); }

private:
    struct Marks
    {
        // The text each cell typed into showed when opened.
        QHash<int, QString> opened;
        QStringList shownBefore;
    };

    int m_idColumn;
    QHash<qint64, Marks> m_typed;
};

} // namespace MonthGrid
