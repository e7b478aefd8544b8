#include "listfill.h"

#include "listbase.h"

#include "core/database.h"
#include "core/databaseinternal.h"
#include "core/formatting.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QHashFunctions>
#include <QLocale>
#include <QSignalBlocker>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace appoggioSQLite {
namespace {

enum class Kind { Date, Double, PriceOrQuantity, Other };

// Declared column types of the tables a fill reads. Qt's SQLite driver reports a column declared
// `date` as text, so the declaration is asked of the table itself.
class DeclaredTypes
{
public:
    bool isDate(const QSqlField &field)
    {
        if (field.tableName().isEmpty())
            return false;
        if (!m_tables.contains(field.tableName()))
            m_tables.insert(field.tableName(), read(field.tableName()));
        return m_tables.value(field.tableName()).value(field.name().toLower()) == u"date";
    }

private:
    static QHash<QString, QString> read(const QString &table)
    {
        QHash<QString, QString> types;
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        std::optional<QSqlQuery> info = select(
            QLatin1String("pragma table_info(\"") + quoted + QLatin1String("\")"), {},
            Report::Quiet);
        while (info && info->next())
            types.insert(info->value(1).toString().toLower(),
                         info->value(2).toString().trimmed().toLower());
        return types;
    }

    QHash<QString, QHash<QString, QString>> m_tables;
};

// The fields of a price and a quantity, in every table that has them.
bool isPriceOrQuantity(const QString &field)
{
    return field.compare(u"prezzo", Qt::CaseInsensitive) == 0
        || field.compare(u"quantita", Qt::CaseInsensitive) == 0;
}

Kind kindOf(const QSqlField &field, DeclaredTypes &declared)
{
    switch (field.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Kind::Date;
    case QMetaType::Double:
        return isPriceOrQuantity(field.name()) ? Kind::PriceOrQuantity : Kind::Double;
    default:
        return declared.isDate(field) ? Kind::Date : Kind::Other;
    }
}

// Cell texts of one fill. Prices, quantities and totals repeat from row to row, so the text of a
// recent amount is reused (money text is the dearest part of a fill); the table is small and
// fixed, so amounts that never repeat cost only a lookup.
class CellTexts
{
public:
    QString text(Kind kind, const QVariant &value)
    {
        switch (kind) {
        case Kind::Date: {
            const QDate date = value.toDate();
            return date.isValid() ? m_locale.toString(date, QLocale::ShortFormat) : QString();
        }
        case Kind::Double:
            // A missing value, or a text that is no amount, reads as 0.
            return cached(Marnu::storedAmountOrZero(value), m_amounts, Marnu::moneyText);
        case Kind::PriceOrQuantity:
            return cached(Marnu::storedAmountOrZero(value), m_pricesAndQuantities,
                          Marnu::amountText);
        case Kind::Other:
            break;
        }
        return EstensioniUtili::definisciCodificaCampo(value);
    }

private:
    static constexpr size_t AmountSlots = 4096;
    struct Amount
    {
        double value = 0;
        QString text;
    };

    static QString cached(double value, std::vector<Amount> &amounts, QString (*format)(double))
    {
        if (amounts.empty())
            amounts.resize(AmountSlots);
        Amount &slot = amounts[qHash(value) % AmountSlots];
        // An empty text marks a free slot; a NaN never equals itself and is formatted each time.
        if (slot.text.isEmpty() || slot.value != value) {
            slot.value = value;
            slot.text = format(value);
        }
        return slot.text;
    }

    const QLocale m_locale;
    std::vector<Amount> m_amounts;
    std::vector<Amount> m_pricesAndQuantities;
};

// Moves to the first record to read; false when none is left.
bool onRecord(QSqlQuery &records)
{
    return records.isValid() || records.next();
}

void fillMenu(QSqlQuery &records, QComboBox *menu, bool withTags)
{
    if (!onRecord(records))
        return;
    const QSignalBlocker blocker(menu);
    menu->clear();
    do {
        if (withTags)
            menu->addItem(records.value(0).toString(), QVariant(records.value(1).toLongLong()));
        else
            menu->addItem(records.value(0).toString());
    } while (records.next());
    // A combo box selects its first item by itself; the page chooses.
    menu->setCurrentIndex(-1);
}

} // namespace

QString selectStatement(const QString &fields, const QString &table, const QString &condition)
{
    QString sql = QLatin1String("select ") + fields + QLatin1String(" from ") + table;
    if (!condition.isEmpty())
        sql += QLatin1String(" where ") + condition;
    return sql;
}

void RiempiElenchi(const QString &fields, const QString &table, const QString &condition,
                   ListBase *list, const QVariantList &values)
{
    std::optional<QSqlQuery> records = select(selectStatement(fields, table, condition), values);
    if (!records)
        return;
    if (!records->next()) {
        list->DeleteAllRows();
        return;
    }
    popolalista(*records, list);
}

int rowOfId(const ListBase *list, const QString &id)
{
    if (id.isEmpty())
        return -1;
    const int idColumn = list->ColumnCount();
    for (int row = 0; row < list->ListCount(); ++row) {
        if (list->Cell(row, idColumn) == id)
            return row;
    }
    return -1;
}

bool selectStoredRowAgain(ListBase *list, const QString &table, QString &chosenId)
{
    const std::optional<qint64> id = Marnu::idFromText(chosenId);
    if (!id)
        return false;
    if (isStored(table, *id) == false) {
        chosenId.clear();
        return false;
    }
    const int row = rowOfId(list, chosenId);
    if (row < 0)
        return false;
    list->setListIndex(row);
    return true;
}

void RiempiElenchiPopup(const QString &fields, const QString &table, const QString &condition,
                        QComboBox *menu, const QVariantList &values)
{
    std::optional<QSqlQuery> records = select(selectStatement(fields, table, condition), values);
    if (!records)
        return;
    if (!records->next()) {
        const QSignalBlocker blocker(menu);
        menu->clear();
        return;
    }
    if (fields.split(QLatin1Char(',')).size() > 1)
        popolalistapopupConID(*records, menu);
    else
        popolalistapopupNoID(*records, menu);
}

void RiempiMenuAnni(QComboBox *menu)
{
    // Each probe binds the year found before with its own type, so a year stored as text or
    // as a fraction orders as it would in the group by.
    QStringList years;
    std::optional<QSqlQuery> probe = select(QLatin1String(NewestYearSql));
    while (probe && probe->next() && !probe->isNull(0)) {
        const QVariant year = probe->value(0);
        years.append(year.toString());
        probe = select(QLatin1String(NewestYearBelowSql), {year});
    }
    if (!probe)
        return;
    // The group by puts a missing year last, as an empty item.
    probe = select(QLatin1String(PurchaseWithoutYearSql));
    if (!probe)
        return;
    if (probe->next())
        years.append(QString());

    const QSignalBlocker blocker(menu);
    menu->clear();
    if (years.isEmpty())
        return;
    menu->addItems(years);
    menu->setCurrentIndex(-1);
}

void refreshYearItems(QComboBox *menu)
{
    const QSignalBlocker blocker(menu);
    const QString shown = menu->currentText();
    RiempiMenuAnni(menu);
    // No year shown stays no year chosen, also where a purchase without a year gives an empty item.
    const int item = shown.isEmpty() ? -1 : menu->findText(shown);
    menu->setCurrentIndex(item);
    if (item < 0 && menu->isEditable())
        menu->setEditText(shown);
}

void popolalista(QSqlQuery &records, ListBase *list)
{
    if (!onRecord(records))
        return;
    const QSqlRecord record = records.record();
    const int fieldCount = record.count();
    DeclaredTypes declared;
    std::vector<Kind> kinds;
    kinds.reserve(fieldCount);
    for (int k = 0; k < fieldCount; ++k)
        kinds.push_back(kindOf(record.field(k), declared));
    CellTexts texts;
    QList<QStringList> rows;
    // The stored text of each date cell, so that a page never reads a date back from its display.
    QList<std::pair<int, QString>> storedDates;
    do {
        QStringList cells;
        cells.reserve(fieldCount);
        for (int k = 0; k < fieldCount; ++k) {
            const QVariant value = records.value(k);
            if (kinds[k] == Kind::Date)
                storedDates.append({k, value.toString()});
            cells.append(texts.text(kinds[k], value));
        }
        rows.append(std::move(cells));
    } while (records.next());
    const int dateColumns = int(std::count(kinds.cbegin(), kinds.cend(), Kind::Date));
    list->replaceRows(std::move(rows));
    for (int i = 0; i < storedDates.size(); ++i)
        list->setCellTag(i / dateColumns, storedDates[i].first, storedDates[i].second);
}

bool showStoredRow(ListBase *list, int row, const QString &table, qint64 id,
                   const QList<StoredCell> &cells)
{
    if (row < 0 || row >= list->ListCount() || cells.isEmpty())
        return false;
    QStringList fields;
    for (const StoredCell &cell : cells)
        fields.append(cell.field);
    std::optional<QSqlQuery> record =
        select(selectStatement(fields.join(QLatin1Char(',')), table, QStringLiteral("id=?")),
               {id}, Report::Quiet);
    if (!record || !record->next())
        return false;
    for (int k = 0; k < cells.size(); ++k) {
        const QVariant value = record->value(k);
        QString text;
        switch (cells[k].shown) {
        case StoredCell::Shown::Text:
            text = EstensioniUtili::definisciCodificaCampo(value);
            break;
        case StoredCell::Shown::Money:
            text = Marnu::moneyText(Marnu::storedAmountOrZero(value));
            break;
        case StoredCell::Shown::PriceOrQuantity:
            text = Marnu::amountText(Marnu::storedAmountOrZero(value));
            break;
        }
        list->setCell(row, cells[k].column, text);
    }
    return true;
}

void popolalistapopupNoID(QSqlQuery &records, QComboBox *menu)
{
    fillMenu(records, menu, false);
}

void popolalistapopupConID(QSqlQuery &records, QComboBox *menu)
{
    fillMenu(records, menu, true);
}

std::optional<QString> GetLastID(const QString &column, const QString &table)
{
    std::optional<QSqlQuery> records =
        select(QLatin1String("select max(") + column + QLatin1String(") from ") + table, {},
               Report::Quiet);
    if (!records)
        return std::nullopt;
    if (!records->next())
        return QStringLiteral("1");
    const qint64 highest = records->value(0).toLongLong();
    // The number after the highest there is would not be a whole one.
    if (highest == std::numeric_limits<qint64>::max()) {
        detail::setFailure(idsUsedUpText(table));
        return std::nullopt;
    }
    return QString::number(highest + 1);
}

} // namespace appoggioSQLite
