// Filling a month of purchases from every customer's default week, all or nothing.
#pragma once

#include <QString>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <optional>

namespace MonthFill {

// A product the fill wrote that the catalogue no longer holds.
struct GoneProduct
{
    QString name;
    int customers = 0;
};

struct Result
{
    bool ok = false;
    QString errorText; // what the user is told when the fill failed
    int rowsInserted = 0;
    int customersFilled = 0;
    // Customers with a default week whose month the fill did not touch, in name order: those
    // whose month the file records as filled by a fill, whatever it holds now; those whose month
    // holds only purchases written before the file kept that record; and the others with
    // purchases in the month (an order taken in advance), who need a look.
    QStringList customersAlreadyFilled;
    QStringList customersWrittenBefore;
    QStringList customersNotFilled;
    // By name: a standing row whose product was deleted (before this version or since) keeps
    // being filled, and the baker must see it.
    QList<GoneProduct> productsGone;
};

// For every customer whose month the file does not record as filled and who has no purchase in
// month/year, turns each standing-order row into one purchase row on every day of that month that
// falls on the row's weekday (1 = Sunday), and records his month as filled. Runs in one
// transaction: on any failure nothing is kept and the result carries the text the user is told.
// A file that cannot be changed is not filled.
Result fillMonth(int month, int year);

// A text field of a default-week row as its copies store it: a null text would be stored as
// NULL, so an empty field stays empty text.
QString fieldText(const QVariant &field);

// The highest id of a customer's purchases in a month, NULL when he has none (customer, month,
// year bound): whether a fill skips him, and whether all of them were written before the fill's
// record began.
inline constexpr char SkipTestSql[] =
    "select max(id) from acquisti where idcli=? and mese=? and anno=?";

// Whether the customer holds any purchase in month/year. Empty when the select failed (its text
// is in appoggioSQLite::lastErrorText()).
std::optional<bool> hasPurchaseInMonth(qint64 customerId, int month, int year);

} // namespace MonthFill
