#include "monthfill.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include "core/database.h"
#include "core/filledmonths.h"
#include "core/formatting.h"
#include "customers/customerlabels.h"

#include <algorithm>

namespace MonthFill {
namespace {

const char *const CustomersSql = "select id,nome from clienti";
// One read of every default week: a select per customer would scan the whole table each time.
const char *const StandingRowsSql =
    "select idcliente,giornosett,idprodotto,codice,descrizione,prezzo,quantita "
    "from giornisettimana order by id";
const char *const CatalogueSql = "select id from prodotti";

struct StandingRow
{
    int weekday = 0;
    qint64 idProdotto = 0;
    QString codice;
    QString descrizione;
    double prezzo = 0;
    double quantita = 0;
    double totale = 0;
};

// What the baker knows a product of a standing row by.
QString productName(const StandingRow &row)
{
    if (!row.descrizione.trimmed().isEmpty())
        return row.descrizione.trimmed();
    if (!row.codice.trimmed().isEmpty())
        return row.codice.trimmed();
    return QString::number(row.idProdotto);
}

template <typename Item, typename Name>
void sortByName(QList<Item> &items, Name name)
{
    const QCollator collator{QLocale()};
    std::sort(items.begin(), items.end(), [&collator, &name](const Item &a, const Item &b) {
        return collator.compare(name(a), name(b)) < 0;
    });
}

void sortByName(QStringList &names)
{
    sortByName(names, [](const QString &name) { return name; });
}

Result failure(const QSqlQuery &query)
{
    Result result;
    result.errorText = appoggioSQLite::writeErrorText(query.lastError());
    return result;
}

// A failure of the data layer, in its own words.
Result lastFailure()
{
    Result result;
    result.errorText = appoggioSQLite::lastErrorText();
    return result;
}

bool prepare(QSqlQuery &query, const char *sql)
{
    query.setForwardOnly(true);
    return query.prepare(QString::fromLatin1(sql));
}

// Why the month is not filled, said before anything is read: a file an earlier version made may
// lack the record read below.
std::optional<QString> refusal(int month, int year)
{
    if (!QDate(year, month, 1).isValid())
        return QCoreApplication::translate("Marnu", "Invalid month %1/%2").arg(month).arg(year);
    if (appoggioSQLite::isReadOnly())
        return appoggioSQLite::readOnlyText();
    return std::nullopt;
}

// The customers a record of the months names for month/year; empty, with the failure in failed,
// when it could not be read.
std::optional<QSet<qint64>> recordedCustomers(const QSqlDatabase &connection, const char *sql,
                                              int month, int year, Result &failed)
{
    QSqlQuery query(connection);
    if (!prepare(query, sql)) {
        failed = failure(query);
        return std::nullopt;
    }
    query.addBindValue(year);
    query.addBindValue(month);
    if (!query.exec()) {
        failed = failure(query);
        return std::nullopt;
    }
    QSet<qint64> customers;
    while (query.next())
        customers.insert(query.value(0).toLongLong());
    return customers;
}

// The customers the baker is asked about before month/year is filled, in name order; empty,
// with the database's text in lastErrorText(), when they could not be read.
std::optional<QList<Customer>> customersToAsk(int month, int year)
{
    std::optional<QSqlQuery> found = appoggioSQLite::select(
        QString::fromLatin1(EmptiedMonthsSql),
        {year, month, year, month, year, month, year, month, year, month},
        appoggioSQLite::Report::Quiet);
    if (!found)
        return std::nullopt;
    QList<Customer> customers;
    while (found->next()) {
        customers.append({found->value(0).toLongLong(), fieldText(found->value(1)),
                          static_cast<Why>(found->value(2).toInt())});
    }
    found->finish();
    const std::optional<QHash<qint64, QString>> labels = CustomerLabels::read();
    if (!labels)
        return std::nullopt;
    for (Customer &customer : customers)
        customer.name = labels->value(customer.id, customer.name);
    sortByName(customers, [](const Customer &customer) { return customer.name; });
    return customers;
}

} // namespace

QString fieldText(const QVariant &field)
{
    return Marnu::storedText(EstensioniUtili::definisciCodificaCampo(field));
}

std::optional<bool> hasPurchaseInMonth(qint64 customerId, int month, int year)
{
    std::optional<QSqlQuery> found = appoggioSQLite::select(
        QString::fromLatin1(SkipTestSql), {customerId, month, year},
        appoggioSQLite::Report::Quiet);
    if (!found)
        return std::nullopt;
    return found->next() && !found->value(0).isNull();
}

EmptiedMonths emptiedMonths(int month, int year)
{
    EmptiedMonths emptied;
    if (const std::optional<QString> refused = refusal(month, year)) {
        emptied.errorText = *refused;
        return emptied;
    }
    std::optional<QList<Customer>> customers = customersToAsk(month, year);
    if (!customers) {
        emptied.errorText = appoggioSQLite::lastErrorText();
        return emptied;
    }
    emptied.customers = std::move(*customers);
    emptied.ok = true;
    return emptied;
}

Result fillMonth(int month, int year, const QSet<qint64> &fillAgain)
{
    if (const std::optional<QString> refused = refusal(month, year)) {
        Result result;
        result.errorText = *refused;
        return result;
    }
    const QDate first(year, month, 1);

    // It reads before it writes: as a reader it would be refused at once when it comes to write
    // while another program holds the file.
    appoggioSQLite::Transaction transaction(appoggioSQLite::Begin::Writer);
    if (!transaction.isActive()) {
        Result result;
        result.errorText = appoggioSQLite::lastErrorText();
        return result;
    }
    const QSqlDatabase connection = appoggioSQLite::db();

    QSqlQuery customers(connection);
    if (!prepare(customers, CustomersSql) || !customers.exec())
        return failure(customers);
    QList<std::pair<qint64, QString>> customerList;
    while (customers.next())
        customerList.append({customers.value(0).toLongLong(), fieldText(customers.value(1))});
    customers.finish();
    const std::optional<QHash<qint64, QString>> labels = CustomerLabels::read();
    if (!labels)
        return lastFailure();
    for (auto &[customerId, name] : customerList)
        name = labels->value(customerId, name);

    QSqlQuery standing(connection);
    if (!prepare(standing, StandingRowsSql) || !standing.exec())
        return failure(standing);
    QHash<qint64, QList<StandingRow>> weeks;
    while (standing.next()) {
        StandingRow row;
        row.weekday = standing.value(1).toInt();
        row.idProdotto = standing.value(2).toLongLong();
        row.codice = fieldText(standing.value(3));
        row.descrizione = fieldText(standing.value(4));
        row.prezzo = Marnu::storedAmountOrZero(standing.value(5));
        row.quantita = Marnu::storedAmountOrZero(standing.value(6));
        // Older versions stored fractions of a cent (0.85 x 0.5 = 0.425): the line is worked out.
        row.totale = Marnu::lineTotal(row.prezzo, row.quantita);
        weeks[standing.value(0).toLongLong()].append(row);
    }
    standing.finish();

    QSqlQuery products(connection);
    if (!prepare(products, CatalogueSql) || !products.exec())
        return failure(products);
    QSet<qint64> catalogue;
    while (products.next())
        catalogue.insert(products.value(0).toLongLong());
    products.finish();

    // The months the file records as holding rows: a fill wrote them, or they held purchases
    // when this version first opened the file.
    Result failed;
    const std::optional<QSet<qint64>> filledBefore = recordedCustomers(
        connection, appoggioSQLite::FilledCustomersSql, month, year, failed);
    if (!filledBefore)
        return failed;
    const std::optional<QSet<qint64>> writtenBefore = recordedCustomers(
        connection, appoggioSQLite::CustomersWrittenBeforeSql, month, year, failed);
    if (!writtenBefore)
        return failed;
    // Read again inside the fill: one the baker was not asked about, come meanwhile, is left
    // empty too.
    const std::optional<QList<Customer>> toAsk = customersToAsk(month, year);
    if (!toAsk)
        return lastFailure();
    QSet<qint64> asked;
    for (const Customer &customer : *toAsk)
        asked.insert(customer.id);

    QSqlQuery skipTest(connection);
    QSqlQuery record(connection);
    if (!prepare(skipTest, SkipTestSql))
        return failure(skipTest);
    if (!prepare(record, appoggioSQLite::RecordFilledMonthSql))
        return failure(record);
    appoggioSQLite::RowWriter insert(
        QStringLiteral("acquisti"),
        {"idcli", "idprodotto", "data", "giorno", "mese", "anno", "codice", "descrizione",
         "prezzo", "quantita", "totale"});
    if (!insert.isReady())
        return lastFailure();

    // The days of the month with their weekdays, the same for every customer.
    QList<QDate> days;
    for (int d = 1; d <= first.daysInMonth(); ++d)
        days.append(QDate(year, month, d));

    Result result;
    int monthsRecorded = 0;
    QHash<QString, QSet<qint64>> goneProducts; // name, customers filled with it
    for (const auto &[customerId, name] : std::as_const(customerList)) {
        const auto week = weeks.constFind(customerId);
        if (week == weeks.constEnd())
            continue;
        skipTest.bindValue(0, customerId);
        skipTest.bindValue(1, month);
        skipTest.bindValue(2, year);
        if (!skipTest.exec())
            return failure(skipTest);
        const bool holdsRows = skipTest.next() && !skipTest.value(0).isNull();
        skipTest.finish();
        const bool filled = filledBefore->contains(customerId);
        const bool before = writtenBefore->contains(customerId);
        if (holdsRows) {
            (filled   ? result.customersAlreadyFilled
             : before ? result.customersWrittenBefore
                      : result.customersNotFilled)
                .append(name);
            continue;
        }
        // The file cannot speak for him: the baker said whether he is filled.
        if (asked.contains(customerId) && !fillAgain.contains(customerId)) {
            result.customersLeftEmpty.append(name);
            continue;
        }
        const int rowsBefore = result.rowsInserted;
        for (const QDate &day : std::as_const(days)) {
            const int weekday = Marnu::weekdayNumber(day);
            for (const StandingRow &row : *week) {
                if (row.weekday != weekday)
                    continue;
                if (!insert.insert({customerId, row.idProdotto, day, day.day(), month, year,
                                    row.codice, row.descrizione, row.prezzo, row.quantita,
                                    row.totale}))
                    return lastFailure();
                ++result.rowsInserted;
            }
        }
        if (result.rowsInserted == rowsBefore)
            continue;
        record.bindValue(0, customerId);
        record.bindValue(1, year);
        record.bindValue(2, month);
        if (!record.exec())
            return failure(record);
        monthsRecorded += record.numRowsAffected() > 0 ? 1 : 0;
        ++result.customersFilled;
        result.filledNames.append(name);
        for (const StandingRow &row : *week) {
            if (row.idProdotto == 0 || row.weekday < 1 || row.weekday > 7)
                continue;
            // Also a row whose product an older version deleted: its id was negated at the
            // first start of this version, and names no product.
            if (!catalogue.contains(row.idProdotto))
                goneProducts[productName(row)].insert(customerId);
        }
    }

    if (!insert.finish()
        || (monthsRecorded > 0 && !appoggioSQLite::countFilledMonths(monthsRecorded))
        || !transaction.commit(appoggioSQLite::Report::Quiet))
        return lastFailure();
    sortByName(result.filledNames);
    sortByName(result.customersAlreadyFilled);
    sortByName(result.customersWrittenBefore);
    sortByName(result.customersLeftEmpty);
    sortByName(result.customersNotFilled);
    QStringList goneNames = goneProducts.keys();
    sortByName(goneNames);
    for (const QString &product : std::as_const(goneNames))
        result.productsGone.append({product, int(goneProducts.value(product).size())});
    result.ok = true;
    return result;
}

} // namespace MonthFill
