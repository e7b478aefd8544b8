/*
 * Builds, paints and writes back the twelve-column month list. Free functions set up a ListBase.
 * Rows collects ListModel rows away from the list and puts them in with one replace. readMonth and
 * addClosingRows turn one select for the month and one for the service cost into day, purchase and
 * closing rows. Rows are told apart by the hidden marker column and the id column, which rowId
 * reads only on rows without a marker. Editing runs through EditedRows::mark on each keystroke,
 * then EditedRows::take when a cell is left, then saveLine, which writes only the typed cells and
 * reshows the stored record; writeMark writes ticks directly and puts a tick back when its write
 * fails.
 */
#include "monthgrid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QSqlQuery>

#include <cmath>
#include <utility>

#include "controls/listbase.h"
#include "controls/listboxmodificabili.h"
#include "core/database.h"
#include "core/formatting.h"
#include "core/gesturefailure.h"
#include "core/lingua.h"
#include "core/messages.h"
#include "printing/a4printer.h"
#include "printing/listboxprinter.h"
#include "printing/printergraphics.h"

namespace MonthGrid {

namespace {

// QT_TRANSLATE_NOOP only marks the text for extraction; purchaseStore translates it into the
// current language when it builds the refusal.
const char *const NotANumberMessage =
    QT_TRANSLATE_NOOP("Marnu", "The value entered is not a valid number!");

// Empty text is 0; text that is no number is none.
std::optional<double> amount(const QString &text)
{
    // Whitespace alone counts as empty, so a cleared cell saves as 0 instead of being refused as
    // no number.
    if (text.trimmed().isEmpty())
        return 0.0;
    return Marnu::parseMoney(text);
}

bool markRead(const QVariant &value)
{
    // A NULL field reads as unticked; any other value goes through the variant's own bool
    // conversion.
    return !value.isNull() && value.toBool();
}

} // namespace

QString columnWidths()
{
    // One entry per column of ColumnCount; the hidden columns 7 to 11 get width 0.
    return QStringLiteral("10%,30%,20%,15%,*,5%,5%,0,0,0,0,0");
}

QString summaryMarker()
{
    // Compared as text with the marker cell by rowKind and showClosingRows, so it must differ from
    // every weekday number a day row can hold.
    return QStringLiteral("999");
}

QString separatorText()
{
    return QStringLiteral("-------");
}

void setUpList(ListBase *list)
{
    list->setColumnCount(ColumnCount);
    list->setColumnWidths(columnWidths());
    list->setHeadings(Lingua::kProdottiTableHead());
    list->setHasHeading(true);
    // Only the delivered and paid columns are check boxes; newRow turns them back to normal text
    // on rows whose look has NoCheckBoxes.
    list->setColumnType(ColDelivered, ListModel::TypeCheckbox);
    list->setColumnType(ColPaid, ListModel::TypeCheckbox);
}

void lockColumns(ListBoxModificabili *list)
{
    // The second argument names columns 4 to 11, leaving code, description, price and quantity as
    // the only editable cells.
    list->SettaggioParametri(QString(), QStringLiteral("4,5,6,7,8,9,10,11"));
}

void installBackgroundPainter(ListBase *list)
{
    // The lambda captures the list pointer, so it must not outlive the list; returning false
    // leaves the cell to default painting.
    list->setCellBackgroundPaintHandler(
        [list](QPainter *painter, const QRect &cell, int row, int column) {
            const QColor colour = backgroundColour(list, row, column);
            if (!colour.isValid())
                return false;
            painter->fillRect(cell, colour);
            return true;
        });
}

QColor backgroundColour(const ListBase *list, int row, int column)
{
    // Columns at or past ColPurchaseId are hidden, so only columns 0 to 6 get a colour; rows out
    // of range get an invalid colour too.
    if (row < 0 || row >= list->ListCount() || column < 0 || column >= ColPurchaseId)
        return QColor();
    const QString marker = list->Cell(row, ColMarker);
    // Weekend colours are tested before selection, so a selected Sunday row stays red.
    if (marker == QLatin1String("1"))
        return QColor(0xFF, 0x88, 0x88);
    if (marker == QLatin1String("7"))
        return QColor(0x88, 0x88, 0xFF);
    if (list->ListIndex() == row)
        return QColor(0x66, 0x66, 0x66);
    return QColor(0xFF, 0xFF, 0xFF);
}

RowKind rowKind(const ListBase *list, int row)
{
    // Example: marker "999" gives Summary, "3" gives Day, and an empty marker with "42" in column
    // 7 gives Purchase.
    const QString marker = list->Cell(row, ColMarker);
    if (marker == summaryMarker())
        return RowKind::Summary;
    if (!marker.isEmpty())
        return RowKind::Day;
    return purchaseId(list, row) ? RowKind::Purchase : RowKind::Other;
}

std::optional<qint64> rowId(const ListBase *list, int row, int idColumn)
{
    // A row with any marker (day or summary) never yields an id, whatever its id column holds.
    if (row < 0 || row >= list->ListCount() || !list->Cell(row, ColMarker).isEmpty())
        return std::nullopt;
    bool ok = false;
    // toLongLong fails on an empty or non-decimal cell, so heading and blank rows give none.
    const qint64 id = list->Cell(row, idColumn).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

std::optional<qint64> purchaseId(const ListBase *list, int row)
{
    return rowId(list, row, ColPurchaseId);
}

QDate dayOfRow(const ListBase *list, int row)
{
    // Only addDay sets a row's tag, so other rows give an invalid date.
    return list->RowTag(row).toDate();
}

ListModel::Row &Rows::append(int look)
{
    // The returned reference points into m_rows and is valid only until the next append, which may
    // reallocate.
    m_rows.append(newRow(look));
    return m_rows.last();
}

ListModel::Row Rows::newRow(int look)
{
    ListModel::Row row;
    // Every row gets all twelve cells, so callers can index any Column without checking.
    row.cells.resize(ColumnCount);
    // Look 0 (addBlank) keeps the default styles, so its check boxes stay and are unticked.
    if (look == 0)
        return row;
    // Style tables are built once per bit combination and kept; e.g. the day look 8|4|32 is built
    // on the first day and copied for every later one.
    auto found = m_looks.constFind(look);
    if (found == m_looks.constEnd()) {
        QHash<int, ListModel::CellStyle> styles;
        if (look & Delivered)
            styles[ColDelivered].check = true;
        if (look & Paid)
            styles[ColPaid].check = true;
        if (look & NoCheckBoxes) {
            styles[ColDelivered].kind = ListModel::TypeNormal;
            styles[ColPaid].kind = ListModel::TypeNormal;
        }
        if (look & BoldDescription)
            styles[ColDescription].bold = true;
        if (look & BoldTotal)
            styles[ColTotal].bold = true;
        if (look & ReadOnly) {
            // ColCode to ColPaid spans columns 0 to 6, every visible column.
            for (int column = ColCode; column <= ColPaid; ++column)
                styles[column].readOnly = true;
        }
        found = m_looks.insert(look, styles);
    }
    row.styles = found.value();
    return row;
}

QString Rows::cached(QHash<double, QString> &texts, double value, QString (*format)(double))
{
    // Keyed by the exact double, so two values that differ in any bit are separate entries even
    // when they format alike.
    const auto found = texts.constFind(value);
    if (found != texts.constEnd())
        return found.value();
    const QString text = format(value);
    texts.insert(value, text);
    return text;
}

QString Rows::money(double value)
{
    return cached(m_moneyTexts, value, Marnu::moneyText);
}

QString Rows::priceOrQuantity(double value)
{
    return cached(m_amountTexts, value, Marnu::amountText);
}

void Rows::addDay(const QDate &day)
{
    ListModel::Row &row = append(BoldDescription | NoCheckBoxes | ReadOnly);
    // The description is the long date in the user's locale; the marker holds the weekday number
    // that backgroundColour and rowKind read.
    row.cells[ColDescription] = QLocale().toString(day, QLocale::LongFormat);
    row.cells[ColMarker] = QString::number(Marnu::weekdayNumber(day));
    row.tag = day;
}

void Rows::addPurchase(const Purchase &purchase)
{
    m_rows.append(purchaseRow(purchase));
}

void Rows::addRows(QList<ListModel::Row> &&rows)
{
    // Moves in rows made earlier with purchaseRow, in whatever order the caller arranged them.
    m_rows.append(std::move(rows));
}

ListModel::Row Rows::purchaseRow(const Purchase &purchase)
{
    // Delivered is bit 1 and paid bit 2, so a paid but undelivered purchase uses look 2 and only
    // its paid box is ticked.
    ListModel::Row row = newRow((purchase.delivered ? Delivered : 0) | (purchase.paid ? Paid : 0));
    row.cells[ColCode] = purchase.firstCell;
    row.cells[ColDescription] = purchase.description;
    row.cells[ColPrice] = priceOrQuantity(purchase.price);
    row.cells[ColQuantity] = priceOrQuantity(purchase.quantity);
    row.cells[ColTotal] = money(purchase.total);
    // Ids are kept as text in the hidden columns; rowId parses them back when a row is saved or
    // ticked.
    row.cells[ColPurchaseId] = purchase.id;
    row.cells[ColProductId] = purchase.productId;
    return row;
}

void Rows::addServiceCost(double cost)
{
    ListModel::Row &row = append(NoCheckBoxes | ReadOnly);
    row.cells[ColDescription] = Lingua::kCostoServizioMensile();
    row.cells[ColTotal] = Marnu::moneyText(cost);
    // The summary marker keeps this row out of rowId and lets showClosingRows find and replace it.
    row.cells[ColMarker] = summaryMarker();
}

void Rows::addSeparatorAndTotal(double total, const QString &marker)
{
    // The separator reference is finished with before the second append, which may reallocate
    // m_rows and move it.
    ListModel::Row &separator = append(BoldTotal | NoCheckBoxes | ReadOnly);
    separator.cells[ColTotal] = separatorText();
    separator.cells[ColMarker] = marker;

    ListModel::Row &sum = append(BoldTotal | NoCheckBoxes | ReadOnly);
    sum.cells[ColTotal] = Marnu::moneyText(total);
    sum.cells[ColMarker] = marker;
}

void Rows::addHeading(const QString &text)
{
    ListModel::Row &row = append(BoldDescription | NoCheckBoxes);
    row.cells[ColDescription] = text;
}

void Rows::addBlank()
{
    append();
}

void Rows::applyTo(ListBase *list)
{
    // The rows are moved into the list; clear leaves m_rows empty, so the same Rows can collect
    // another fill.
    list->replaceStyledRows(std::move(m_rows));
    m_rows.clear();
}

void Rows::applyFrom(ListBase *list, int first)
{
    // Rows before first are not touched; an empty m_rows leaves nothing from first on.
    list->replaceStyledRowsFrom(first, std::move(m_rows));
    m_rows.clear();
}

std::optional<int> yearFromText(const QString &text)
{
    // Whitespace alone counts as empty and gives the current year.
    if (text.trimmed().isEmpty())
        return QDate::currentDate().year();
    const double number = Marnu::leadingNumber(text);
    // Checked on the double before truncation: 1899.5 is refused, while 9999.9 passes and gives
    // 9999.
    if (number < 1900 || number >= 10000)
        return std::nullopt;
    return int(number);
}

std::optional<int> monthFromText(const QString &text)
{
    const double number = Marnu::leadingNumber(text);
    // Also checked before truncation: 12.9 passes and gives 12, while 0.5 is refused.
    if (number < 1 || number >= 13)
        return std::nullopt;
    return int(number);
}

QString monthSelect(Purchases which)
{
    // The field order fixes the value() indexes readMonth uses, from 0 (codice) to 9 (giorno).
    QString sql = QStringLiteral(
        "select codice,descrizione,prezzo,quantita,totale,consegnato,pagato,id,idprodotto,"
        "giorno from acquisti where idcli=? and mese=? and anno=?");
    // The unpaid filter is a fixed condition text from appoggioSQLite, added before the order
    // clause.
    if (which == Purchases::UnpaidOnly)
        sql += QLatin1String(" and ") + QLatin1String(appoggioSQLite::UnpaidCondition);
    // Ordering by giorno then id keeps each day's purchases in the order they were stored.
    return sql + QStringLiteral(" order by giorno, id");
}

namespace {

// A customer's month as the file holds it: each day's purchases and what their lines add up to,
// each to the cent as it reads.
struct MonthRead
{
    // Indexed by day of the month, 1 to daysInMonth; slot 0 stays empty.
    QList<QList<Purchase>> byDay;
    // The sum of each total rounded to cents.
    double sum = 0;
    // False when the month select failed.
    bool ok = true;
};

MonthRead readMonth(qint64 customer, const QDate &first, Purchases which)
{
    const int days = first.daysInMonth();
    MonthRead read;
    // Each day's purchases in the order they were stored, as a select per day would give them.
    read.byDay.resize(days + 1);
    // Customer, month and year bind the three placeholders in that order.
    std::optional<QSqlQuery> records =
        appoggioSQLite::select(monthSelect(which), {customer, first.month(), first.year()});
    // On a failed select every day stays empty and ok is false.
    if (!records) {
        read.ok = false;
        return read;
    }
    while (records->next()) {
        const int day = records->value(9).toInt();
        // A record whose day lies outside this month (0, or 31 in a 30-day month) is skipped and
        // not added to the sum.
        if (day < 1 || day > days)
            continue;
        Purchase p;
        p.firstCell = EstensioniUtili::definisciCodificaCampo(records->value(0));
        p.description = EstensioniUtili::definisciCodificaCampo(records->value(1));
        p.price = Marnu::storedAmountOrZero(records->value(2));
        p.quantity = Marnu::storedAmountOrZero(records->value(3));
        p.total = Marnu::storedAmountOrZero(records->value(4));
        p.delivered = markRead(records->value(5));
        p.paid = markRead(records->value(6));
        p.id = EstensioniUtili::definisciCodificaCampo(records->value(7));
        p.productId = EstensioniUtili::definisciCodificaCampo(records->value(8));
        // Each total is rounded before adding, so the sum is a sum of cents: 0.333 and 0.333 add
        // as 0.33 + 0.33 = 0.66, not 0.666, which rounds to 0.67.
        read.sum += Marnu::roundedToCents(p.total);
        read.byDay[day].append(p);
    }
    return read;
}

// The closing rows after purchases adding up to sum: the service cost when above 0, then
// separator and total when the whole is above 0. False when the cost could not be read: then
// none, since a total without the cost would be wrong.
bool addClosingRows(Rows &rows, qint64 customer, double sum)
{
    // A failed select returns false before any closing row is added.
    std::optional<QSqlQuery> cost = appoggioSQLite::select(
        QStringLiteral("select costoservizio from clienti where id=?"), {customer});
    if (!cost)
        return false;
    // A customer with no record adds no cost row, but the total still follows.
    if (cost->next()) {
        const double value = Marnu::storedAmountOrZero(cost->value(0));
        // A cost of 0 or less adds no row and nothing to the sum.
        if (value > 0) {
            rows.addServiceCost(value);
            sum += Marnu::roundedToCents(value);
        }
    }
    // Whole cents added up: what is left beyond them is the binary error of the sum.
    sum = Marnu::roundedToCents(sum);
    // A sum of 0 or less (no purchases, or totals that cancel out) shows no separator and no
    // total.
    if (sum > 0)
        rows.addSeparatorAndTotal(sum);
    return true;
}

} // namespace

bool fillMonth(ListBase *list, const QString &customerId, int year, int month, Purchases which)
{
    // An invalid date, such as month 13, returns false and leaves the list as it was.
    const QDate first(year, month, 1);
    if (!first.isValid())
        return false;
    bool idOk = false;
    // A non-numeric id skips both selects and shows the bare days; allRead stays true, since
    // nothing failed.
    const qint64 customer = customerId.trimmed().toLongLong(&idOk);
    MonthRead read;
    // Sized here as well, so the loop below can index byDay when readMonth is not called.
    read.byDay.resize(first.daysInMonth() + 1);
    if (idOk)
        read = readMonth(customer, first, which);
    bool allRead = read.ok;

    Rows rows;
    // Every day gets its row, even after a failed select, with that day's purchases below it.
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        rows.addDay(QDate(year, month, d));
        for (const Purchase &p : std::as_const(read.byDay[d]))
            rows.addPurchase(p);
    }
    // A month that could not be read shows its days alone, and one message.
    if (idOk && allRead)
        allRead = addClosingRows(rows, customer, read.sum);
    // While the file cannot be read, what the list shows is all that is known: another month's
    // days alone would look like a month without purchases.
    if (!allRead && GestureFailure::met())
        return false;
    // Replaces every row; only reached when the list is to change.
    rows.applyTo(list);
    // True for an id that is no number, since no select was run.
    return allRead;
}

QString printTitle(int month, int year, const QString &customer)
{
    return QStringLiteral("Mese: ") + QString::number(month) + QStringLiteral(" - Anno: ")
        + QString::number(year) + QStringLiteral(" - Cliente: ") + customer;
}

void printMonth(const ListBase &list, const QString &title, const QString &name, int textSize)
{
    // HighResolution draws at the printer's own resolution.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    // A cancelled dialog returns without printing.
    if (!A4Printer::choose(printer, true))
        return;
    PrinterGraphics g(printer);
    // An inactive painter prints nothing.
    if (!g.isActive())
        return;
    const int height = g.Height();
    // The title is drawn bold at size 12, then bold is turned off so the rows print in normal
    // weight.
    g.setTextSize(12);
    g.setBold(true);
    g.DrawString(title, 0, 13);
    g.setBold(false);
    ListboxPrinter listPrinter;
    // ColTotal bounds the printed columns, so the check boxes and hidden columns stay off the
    // paper.
    listPrinter.printModificatoRitorno(g, list, true, 20, height, ColTotal, textSize);
}

bool showClosingRows(ListBase *list, const QString &customerId, int year, int month,
                     Purchases which)
{
    const QDate first(year, month, 1);
    bool idOk = false;
    const qint64 customer = customerId.trimmed().toLongLong(&idOk);
    // An invalid date or id returns true: there is nothing to read, so nothing failed and the list
    // is untouched.
    if (!first.isValid() || !idOk)
        return true;
    // The whole month is read again only for its sum; its purchases are not shown.
    const MonthRead read = readMonth(customer, first, which);
    Rows rows;
    // On a failed select nothing is applied, so the old closing rows stay.
    if (!read.ok || !addClosingRows(rows, customer, read.sum))
        return false;
    int closing = list->ListCount();
    // Walks back over trailing summary rows: with 40 rows whose last three are cost, separator and
    // total, closing becomes 37 and those three are replaced.
    while (closing > 0 && list->Cell(closing - 1, ColMarker) == summaryMarker())
        --closing;
    // When the fresh read gives no closing rows, the old ones are removed.
    rows.applyFrom(list, closing);
    return true;
}

QString lineTotal(const QString &price, const QString &quantity)
{
    // An unreadable text counts as 0 here, unlike in saveLine, which refuses it: price "2.5" with
    // quantity "x" gives the money text of 0.
    return Marnu::moneyText(
        Marnu::lineTotal(amount(price).value_or(0), amount(quantity).value_or(0)));
}

void updateLineTotal(ListBase *list, int row)
{
    // The cell being edited still holds the text it showed when opened, so the open editor's text
    // is read in its place.
    auto text = [list, row](int column) {
        if (list->editingRow() == row && list->editingColumn() == column
            && list->ActiveTextControl())
            return list->ActiveTextControl()->text();
        return list->Cell(row, column);
    };
    list->setCell(row, ColTotal, lineTotal(text(ColPrice), text(ColQuantity)));
}

QList<appoggioSQLite::StoredCell> lineCells(std::optional<int> productColumn)
{
    using enum appoggioSQLite::StoredCell::Shown;
    // Price and quantity use the amount format and total the money format, as purchaseRow fills
    // them.
    QList<appoggioSQLite::StoredCell> cells{
        {ColCode, QStringLiteral("codice")},
        {ColDescription, QStringLiteral("descrizione")},
        {ColPrice, QStringLiteral("prezzo"), PriceOrQuantity},
        {ColQuantity, QStringLiteral("quantita"), PriceOrQuantity},
        {ColTotal, QStringLiteral("totale"), Money}};
    if (productColumn)
        cells.append({*productColumn, QStringLiteral("idprodotto")});
    return cells;
}

LineStore purchaseStore(EmptyProduct emptyProduct)
{
    // The refusal is translated now, in the language in use.
    return {QStringLiteral("acquisti"), ColPurchaseId, ColProductId, emptyProduct,
            QCoreApplication::translate("Marnu", NotANumberMessage)};
}

SaveResult saveLine(ListBase *list, int row, const TypedRow &typedRow, const LineStore &store)
{
    // A row with a marker or no numeric id is not saved at all.
    const std::optional<qint64> id = rowId(list, row, store.idColumn);
    if (!id)
        return SaveResult::NotAPurchase;
    const QSet<int> &typed = typedRow.cells;
    // A read this save needs and cannot make (the file held by another program) leaves the change
    // unsaved, and the user is told so.
    const GestureFailure::Change change;
    // Built once and used both by showStored and by the write below.
    const QList<appoggioSQLite::StoredCell> cells = lineCells(store.productColumn);
    // What was not stored must not stay on the row: the printout and the next save read it, and
    // the user would take it as kept. When the file cannot be read either, the row shows what it
    // showed before the typing, which was what the file held.
    const auto showStored = [list, row, &id, &store, &cells, &typedRow](bool written = false) {
        // When showStoredRow succeeds nothing more happens; after a write (written true) a failed
        // reread keeps the typed values, since they were stored.
        if (appoggioSQLite::showStoredRow(list, row, store.table, *id, cells) || written)
            return;
        for (const appoggioSQLite::StoredCell &cell : cells) {
            // shownBefore may be shorter than the row, or empty, so only the columns it covers are
            // put back.
            if (cell.column < typedRow.shownBefore.size())
                list->setCell(row, cell.column, typedRow.shownBefore.at(cell.column));
        }
    };
    const bool priceTyped = typed.contains(ColPrice);
    const bool quantityTyped = typed.contains(ColQuantity);
    // Both cells are parsed, but an unreadable cell is refused only when it was typed.
    const std::optional<double> price = amount(list->Cell(row, ColPrice));
    const std::optional<double> quantity = amount(list->Cell(row, ColQuantity));
    if ((priceTyped && !price) || (quantityTyped && !quantity)) {
        // A row deleted meanwhile is reported as such: its page reads its list again.
        if (!appoggioSQLite::requireRecord(store.table, *id)) {
            showStored();
            return SaveResult::Failed;
        }
        Messages::show(store.refusal);
        showStored();
        return SaveResult::Refused;
    }
    appoggioSQLite::DatabaseRecord record;
    // Code and description are written only when typed, as stored text.
    for (const auto &[column, field] : {std::pair(ColCode, "codice"),
                                        std::pair(ColDescription, "descrizione")}) {
        if (typed.contains(column))
            record.setColumn(QString::fromLatin1(field),
                             Marnu::storedText(list->Cell(row, column)));
    }
    // Needs a product column in the store and that column among the typed cells.
    const bool productTyped = store.productColumn && typed.contains(*store.productColumn);
    const bool productZero = store.productColumn && store.emptyProduct == EmptyProduct::Zero;
    // Example: a price typed and then typed back was left out of typed by take, so nothing is
    // written and the row is reshown.
    if (record.columns().isEmpty() && !priceTyped && !quantityTyped && !productTyped) {
        showStored();
        return SaveResult::Unchanged;
    }

    // The values not typed are the stored ones, never the row's two-decimal texts.
    std::optional<QSqlQuery> stored = appoggioSQLite::select(
        appoggioSQLite::selectStatement(productZero ? QStringLiteral("prezzo,quantita,idprodotto")
                                                    : QStringLiteral("prezzo,quantita"),
                                        store.table, QStringLiteral("id=?")),
        {*id});
    if (!stored) {
        showStored();
        return SaveResult::Failed;
    }
    // When no record is found, an untyped price or quantity counts as 0 and the NULL product check
    // below is skipped.
    const bool found = stored->next();
    if (priceTyped || quantityTyped) {
        // Example: price typed as 2.5 with a stored quantity of 3 gives lineTotal(2.5, 3); the
        // untyped quantity itself is not written.
        const double p = priceTyped ? *price
                                    : found ? Marnu::storedAmountOrZero(stored->value(0)) : 0;
        const double q = quantityTyped ? *quantity
                                       : found ? Marnu::storedAmountOrZero(stored->value(1)) : 0;
        const double total = Marnu::lineTotal(p, q);
        // A total too large for a number would be stored as 0.
        if (!std::isfinite(total)) {
            Messages::show(store.refusal);
            showStored();
            return SaveResult::Refused;
        }
        if (priceTyped)
            record.setColumn(QStringLiteral("prezzo"), p);
        if (quantityTyped)
            record.setColumn(QStringLiteral("quantita"), q);
        // The total is written whenever either factor was typed, always from p and q, never from
        // the row's shown total.
        record.setColumn(QStringLiteral("totale"), total);
    }
    if (productTyped) {
        // Read whole: an id past 2^53 read as a number would name the product next to it.
        const std::optional<qint64> product =
            Marnu::idFromText(list->Cell(row, *store.productColumn));
        // With Kept, an empty, unreadable or 0 id writes nothing and the stored product stays;
        // with Zero, an unreadable id is written as 0.
        if ((product && *product != 0) || productZero)
            record.setColumn(QStringLiteral("idprodotto"), product.value_or(0));
    } else if (productZero && found && stored->value(2).isNull()) {
        record.setColumn(QStringLiteral("idprodotto"), qint64(0));
    }
    // The read is finished so its result is released before the update runs.
    stored->finish();
    if (!appoggioSQLite::updateRecord(store.table, *id, record)) {
        showStored();
        return SaveResult::Failed;
    }
    // The row as its fill shows it: "7.00", not the "7" typed.
    showStored(true);
    return SaveResult::Saved;
}

SaveResult saveRow(ListBase *list, int row, const TypedRow &typed, EmptyProduct emptyProduct)
{
    return saveLine(list, row, typed, purchaseStore(emptyProduct));
}

bool writeMark(ListBase *list, int row, int column)
{
    // Other columns return true: nothing was tried, so nothing failed.
    if (column != ColDelivered && column != ColPaid)
        return true;
    const std::optional<qint64> id = purchaseId(list, row);
    if (!id)
        return true;
    // The cell already shows the new tick, so a failed write sets it back to the opposite.
    const bool ticked = list->CellCheck(row, column);
    appoggioSQLite::DatabaseRecord record;
    record.setColumn(column == ColDelivered ? QStringLiteral("consegnato")
                                            : QStringLiteral("pagato"),
                     ticked ? 1 : 0);
    if (appoggioSQLite::updateRecord(QStringLiteral("acquisti"), *id, record))
        return true;
    list->setCellCheck(row, column, !ticked);
    return false;
}

QString storedPriceText(const QString &productId, const QString &shownPrice)
{
    // A product id that is no number returns the picker's text unchanged.
    const std::optional<qint64> id = Marnu::idFromText(productId);
    if (!id)
        return shownPrice;
    std::optional<QSqlQuery> product = appoggioSQLite::select(
        QStringLiteral("select prezzo from prodotti where id=?"), {*id},
        appoggioSQLite::Report::Quiet);
    // A failed read, or no product with this id, also falls back to the picker's text.
    if (!product || !product->next())
        return shownPrice;
    const QString stored = product->value(0).toString();
    // Only a value storedAmount accepts is used, as its editable text with every digit.
    return Marnu::storedAmount(stored) ? Marnu::editableNumberText(stored) : shownPrice;
}

SaveResult putArticle(ListBase *list, int row, const QString &code, const QString &description,
                      const QString &shownPrice, const QString &productId,
                      EmptyProduct emptyProduct)
{
    // Checked before any cell changes, so a row that is not a purchase is left as it was.
    if (!purchaseId(list, row))
        return SaveResult::NotAPurchase;
    const QString price = storedPriceText(productId, shownPrice);
    const QString quantity = QStringLiteral("1");
    // Kept before the cells change, so a refused or failed save can put the row back as it showed.
    const QStringList shownBefore = list->rowCells(row);
    list->setCell(row, ColCode, code);
    list->setCell(row, ColDescription, description);
    list->setCell(row, ColPrice, price);
    list->setCell(row, ColQuantity, quantity);
    // The shown total follows at once; saveLine works out the total it writes from the typed price
    // and quantity.
    list->setCell(row, ColTotal, lineTotal(price, quantity));
    list->setCell(row, ColProductId, productId);
    // All five cells count as typed, so each is written even when it equals what the row showed.
    return saveRow(list, row,
                   {{ColCode, ColDescription, ColPrice, ColQuantity, ColProductId}, shownBefore},
                   emptyProduct);
}

void EditedRows::mark(const ListBase *list, int row, int column)
{
    // Rows without a record id are not tracked.
    const std::optional<qint64> id = rowId(list, row, m_idColumn);
    if (!id)
        return;
    // The cell keeps the text it showed until the edit is committed.
    const bool first = !m_typed.contains(*id);
    // Marks are keyed by record id, not by row number, so a save always reaches the record that
    // was typed into.
    Marks &marks = m_typed[*id];
    if (first)
        marks.shownBefore = list->rowCells(row);
    // Only the first keystroke in a cell keeps its opened text, since the cell itself still shows
    // that text until the edit is committed.
    if (!marks.opened.contains(column))
        marks.opened.insert(column, list->Cell(row, column));
}

std::optional<TypedRow> EditedRows::take(const ListBase *list, int row)
{
    const std::optional<qint64> id = rowId(list, row, m_idColumn);
    if (!id || !m_typed.contains(*id))
        return std::nullopt;
    // The marks are removed, so a second take for the same row returns none.
    const Marks marks = m_typed.take(*id);
    TypedRow typed{{}, marks.shownBefore};
    for (auto cell = marks.opened.cbegin(); cell != marks.opened.cend(); ++cell) {
        // A cell counts as typed only when its text now differs from when it was opened: "7"
        // opened and "7" typed back is dropped.
        if (list->Cell(row, cell.key()) != cell.value())
            typed.cells.insert(cell.key());
    }
    return typed;
}

} // namespace MonthGrid
