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
    QString errorText; // the database's own text when the fill failed
    int rowsInserted = 0;
    int customersFilled = 0;
    // Customers with a default week who already had purchases in the month, so the fill did not
    // touch them, in name order. Those whose month the file records as filled by a fill; the
    // others (an order taken in advance, a month an earlier version filled) need a look.
    QStringList customersAlreadyFilled;
    QStringList customersNotFilled;
    // By name: a standing row whose product was deleted (before this version or since) keeps
    // being filled, and the baker must see it.
    QList<GoneProduct> productsGone;
};

// For every customer without a purchase in month/year, turns each standing-order row into one
// purchase row on every day of that month that falls on the row's weekday (1 = Sunday), and
// records his month as filled. Runs in one transaction: on any failure nothing is kept and the
// result carries the database's text.
Result fillMonth(int month, int year);

// A text field of a default-week row as its copies store it: a null text would be stored as
// NULL, so an empty field stays empty text.
QString fieldText(const QVariant &field);

// The select of hasPurchaseInMonth (customer, month, year bound).
inline constexpr char SkipTestSql[] =
    "select 1 from acquisti where idcli=? and mese=? and anno=? limit 1";

// The test a fill skips a customer by: whether he holds any purchase in month/year. Empty when
// the select failed (its text is in appoggioSQLite::lastErrorText()).
std::optional<bool> hasPurchaseInMonth(qint64 customerId, int month, int year);

} // namespace MonthFill
