// Filling a month of purchases from every customer's default week, all or nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <optional>

namespace MonthFill {

struct Result
{
    bool ok = false;
    QString errorText; // the database's own text when the fill failed
    int rowsInserted = 0;
    // Customers with a default week who were left as they were: they already had purchases in
    // the month (an order taken in advance), so the fill did not touch them.
    QStringList customersLeft;
};

// For every customer without a purchase in month/year, turns each standing-order row into one
// purchase row on every day of that month that falls on the row's weekday (1 = Sunday). Runs
// in one transaction: on any failure nothing is kept and the result carries the database's text.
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
