#include "monthgrid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QSqlQuery>

#include "controls/listbase.h"
#include "controls/listboxmodificabili.h"
#include "core/database.h"
#include "core/formatting.h"
#include "core/lingua.h"
#include "core/messages.h"
#include "printing/listboxprinter.h"
#include "printing/printdialogs.h"
#include "printing/printergraphics.h"

namespace MonthGrid {

namespace {

const char *const NotANumberMessage =
    QT_TRANSLATE_NOOP("Marnu", "The value entered is not a valid number!");

// Empty text is 0; text that is no number is none.
std::optional<double> amount(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return Marnu::parseMoney(text);
}

bool markRead(const QVariant &value)
{
    return !value.isNull() && value.toBool();
}

} // namespace

QString columnWidths()
{
    return QStringLiteral("10%,30%,20%,15%,*,5%,5%,0,0,0,0,0");
}

QString summaryMarker()
{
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
    list->setColumnType(ColDelivered, ListModel::TypeCheckbox);
    list->setColumnType(ColPaid, ListModel::TypeCheckbox);
}

void lockColumns(ListBoxModificabili *list)
{
    list->SettaggioParametri(QString(), QStringLiteral("4,5,6,7,8,9,10,11"));
}

void installBackgroundPainter(ListBase *list)
{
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
    if (row < 0 || row >= list->ListCount() || column < 0 || column >= ColPurchaseId)
        return QColor();
    const QString marker = list->Cell(row, ColMarker);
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
    const QString marker = list->Cell(row, ColMarker);
    if (marker == summaryMarker())
        return RowKind::Summary;
    if (!marker.isEmpty())
        return RowKind::Day;
    return purchaseId(list, row) ? RowKind::Purchase : RowKind::Other;
}

std::optional<qint64> purchaseId(const ListBase *list, int row)
{
    if (row < 0 || row >= list->ListCount() || !list->Cell(row, ColMarker).isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 id = list->Cell(row, ColPurchaseId).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

QDate dayOfRow(const ListBase *list, int row)
{
    return list->RowTag(row).toDate();
}

ListModel::Row &Rows::append(int look)
{
    m_rows.append(newRow(look));
    return m_rows.last();
}

ListModel::Row Rows::newRow(int look)
{
    ListModel::Row row;
    row.cells.resize(ColumnCount);
    if (look == 0)
        return row;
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
        found = m_looks.insert(look, styles);
    }
    row.styles = found.value();
    return row;
}

QString Rows::money(double value)
{
    const auto found = m_moneyTexts.constFind(value);
    if (found != m_moneyTexts.constEnd())
        return found.value();
    const QString text = Marnu::moneyText(value);
    m_moneyTexts.insert(value, text);
    return text;
}

void Rows::addDay(const QDate &day)
{
    ListModel::Row &row = append(BoldDescription | NoCheckBoxes);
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
    m_rows.append(std::move(rows));
}

ListModel::Row Rows::purchaseRow(const Purchase &purchase)
{
    ListModel::Row row = newRow((purchase.delivered ? Delivered : 0) | (purchase.paid ? Paid : 0));
    row.cells[ColCode] = purchase.firstCell;
    row.cells[ColDescription] = purchase.description;
    row.cells[ColPrice] = money(purchase.price);
    row.cells[ColQuantity] = money(purchase.quantity);
    row.cells[ColTotal] = money(purchase.total);
    row.cells[ColPurchaseId] = purchase.id;
    row.cells[ColProductId] = purchase.productId;
    return row;
}

void Rows::addServiceCost(double cost)
{
    ListModel::Row &row = append(NoCheckBoxes);
    row.cells[ColDescription] = Lingua::kCostoServizioMensile();
    row.cells[ColTotal] = Marnu::moneyText(cost);
    row.cells[ColMarker] = summaryMarker();
}

void Rows::addSeparatorAndTotal(double total, const QString &marker)
{
    ListModel::Row &separator = append(BoldTotal | NoCheckBoxes);
    separator.cells[ColTotal] = separatorText();
    separator.cells[ColMarker] = marker;

    ListModel::Row &sum = append(BoldTotal | NoCheckBoxes);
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
    list->replaceStyledRows(std::move(m_rows));
    m_rows.clear();
}

std::optional<int> yearFromText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QDate::currentDate().year();
    const double number = Marnu::leadingNumber(text);
    if (number < 1900 || number >= 10000)
        return std::nullopt;
    return int(number);
}

std::optional<int> monthFromText(const QString &text)
{
    const double number = Marnu::leadingNumber(text);
    if (number < 1 || number >= 13)
        return std::nullopt;
    return int(number);
}

QString monthSelect(Purchases which)
{
    QString sql = QStringLiteral(
        "select codice,descrizione,prezzo,quantita,totale,consegnato,pagato,id,idprodotto,"
        "giorno from acquisti where idcli=? and mese=? and anno=?");
    if (which == Purchases::UnpaidOnly)
        sql += QLatin1String(" and ") + QLatin1String(appoggioSQLite::UnpaidCondition);
    return sql + QStringLiteral(" order by giorno, id");
}

bool fillMonth(ListBase *list, const QString &customerId, int year, int month, Purchases which)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return false;
    const int days = first.daysInMonth();
    bool idOk = false;
    const qint64 customer = customerId.trimmed().toLongLong(&idOk);
    bool allRead = true;

    // Each day's purchases in the order they were stored, as a select per day would give them.
    QList<QList<Purchase>> byDay(days + 1);
    double sum = 0;
    if (idOk) {
        std::optional<QSqlQuery> records =
            appoggioSQLite::select(monthSelect(which), {customer, month, year});
        if (!records) {
            allRead = false;
        } else {
            while (records->next()) {
                const int day = records->value(9).toInt();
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
                sum += p.total;
                byDay[day].append(p);
            }
        }
    }

    Rows rows;
    for (int d = 1; d <= days; ++d) {
        rows.addDay(QDate(year, month, d));
        for (const Purchase &p : std::as_const(byDay[d]))
            rows.addPurchase(p);
    }

    if (idOk) {
        std::optional<QSqlQuery> cost = appoggioSQLite::select(
            QStringLiteral("select costoservizio from clienti where id=?"), {customer});
        if (!cost) {
            allRead = false;
        } else if (cost->next()) {
            const double value = Marnu::storedAmountOrZero(cost->value(0));
            if (value > 0) {
                rows.addServiceCost(value);
                sum += value;
            }
        }
    }
    if (sum > 0)
        rows.addSeparatorAndTotal(sum);
    rows.applyTo(list);
    return allRead;
}

QString printTitle(int month, int year, const QString &customer)
{
    return QStringLiteral("Mese: ") + QString::number(month) + QStringLiteral(" - Anno: ")
        + QString::number(year) + QStringLiteral(" - Cliente: ") + customer;
}

void printMonth(const ListBase &list, const QString &title, int textSize)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!PrintDialogs::pageSetup(printer) || !PrintDialogs::print(printer))
        return;
    PrinterGraphics g(printer);
    if (!g.isActive())
        return;
    const int height = g.Height();
    g.setTextSize(12);
    g.setBold(true);
    g.DrawString(title, 0, 13);
    g.setBold(false);
    ListboxPrinter listPrinter;
    listPrinter.printModificatoRitorno(g, list, true, 20, height, ColTotal, textSize);
}

QString lineTotal(const QString &price, const QString &quantity)
{
    return Marnu::moneyText(amount(price).value_or(0) * amount(quantity).value_or(0));
}

void updateLineTotal(ListBase *list, int row)
{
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
    QList<appoggioSQLite::StoredCell> cells{{ColCode, QStringLiteral("codice")},
                                            {ColDescription, QStringLiteral("descrizione")},
                                            {ColPrice, QStringLiteral("prezzo"), true},
                                            {ColQuantity, QStringLiteral("quantita"), true},
                                            {ColTotal, QStringLiteral("totale"), true}};
    if (productColumn)
        cells.append({*productColumn, QStringLiteral("idprodotto")});
    return cells;
}

SaveResult saveRow(ListBase *list, int row, EmptyProduct emptyProduct)
{
    const std::optional<qint64> id = purchaseId(list, row);
    if (!id)
        return SaveResult::NotAPurchase;
    // What was not stored must not stay on the row: the printout and the next save read it.
    const auto showStored = [list, row, &id] {
        appoggioSQLite::showStoredRow(list, row, QStringLiteral("acquisti"), *id,
                                      lineCells(ColProductId));
    };
    const std::optional<double> price = amount(list->Cell(row, ColPrice));
    const std::optional<double> quantity = amount(list->Cell(row, ColQuantity));
    const std::optional<double> total = amount(list->Cell(row, ColTotal));
    if (!price || !quantity || !total) {
        Messages::show(QCoreApplication::translate("Marnu", NotANumberMessage));
        showStored();
        return SaveResult::Refused;
    }
    appoggioSQLite::DatabaseRecord record;
    record.setColumn(QStringLiteral("codice"), list->Cell(row, ColCode));
    record.setColumn(QStringLiteral("descrizione"), list->Cell(row, ColDescription));
    record.setColumn(QStringLiteral("prezzo"), *price);
    record.setColumn(QStringLiteral("quantita"), *quantity);
    record.setColumn(QStringLiteral("totale"), *total);
    const qint64 product = qint64(Marnu::leadingNumber(list->Cell(row, ColProductId)));
    if (product > 0 || emptyProduct == EmptyProduct::Zero)
        record.setColumn(QStringLiteral("idprodotto"), product);
    if (!appoggioSQLite::updateRecord(QStringLiteral("acquisti"), *id, record)) {
        showStored();
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

bool writeMark(ListBase *list, int row, int column)
{
    if (column != ColDelivered && column != ColPaid)
        return true;
    const std::optional<qint64> id = purchaseId(list, row);
    if (!id)
        return true;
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

SaveResult putArticle(ListBase *list, int row, const QString &code, const QString &description,
                      const QString &price, const QString &productId,
                      EmptyProduct emptyProduct)
{
    if (!purchaseId(list, row))
        return SaveResult::NotAPurchase;
    const QString quantity = QStringLiteral("1");
    list->setCell(row, ColCode, code);
    list->setCell(row, ColDescription, description);
    list->setCell(row, ColPrice, price);
    list->setCell(row, ColQuantity, quantity);
    list->setCell(row, ColTotal, lineTotal(price, quantity));
    list->setCell(row, ColProductId, productId);
    return saveRow(list, row, emptyProduct);
}

void EditedRows::mark(const ListBase *list, int row)
{
    if (const std::optional<qint64> id = purchaseId(list, row))
        m_ids.insert(*id);
}

bool EditedRows::take(const ListBase *list, int row)
{
    const std::optional<qint64> id = purchaseId(list, row);
    return id && m_ids.remove(*id);
}

} // namespace MonthGrid
