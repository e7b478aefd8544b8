// Filling a month of purchases from every customer's default week, all or nothing.
#pragma once

#include <QString>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <optional>

#include "core/sqltext.h"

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
    // The customers this press filled, in name order; here and below each as CustomerLabels names
    // him.
    QStringList filledNames;
    // Customers with a default week whose month the fill did not touch, in name order: those
    // whose month a fill wrote and that holds rows; those whose month held purchases before the
    // file kept that record and holds rows; those whose month was one of these and is empty,
    // left so as the baker answered; and the others with rows in the month (an order taken in
    // advance), who need a look.
    QStringList customersAlreadyFilled;
    QStringList customersWrittenBefore;
    QStringList customersLeftEmpty;
    QStringList customersNotFilled;
    // By name: a standing row whose product was deleted (before this version or since) keeps
    // being filled, and the baker must see it.
    QList<GoneProduct> productsGone;
};

// Why the baker is asked about a customer's month: a fill wrote it and it is empty now; it held
// rows before (written before the fill kept its record, or orders typed by hand) and is empty
// now; a month written before this version of Marnu holds no row of his; or a month whose record
// another program removed holds no row of his.
enum class Why { Filled, HeldRows, NoRowsWrittenBefore, RecordRemade };

// A customer as the fill names him.
struct Customer
{
    qint64 id = 0;
    QString name; // with what tells him from any other customer (CustomerLabels)
    Why why = Why::Filled;
};

// The customers with a default week and no purchase in month/year that the file cannot speak
// for, in name order, each with the reason: his month was written by a fill (Filled), held
// purchases when this version first opened the file or when its record was made again
// (HeldRows), or had no row of his in a month whose record another program removed, and he was a
// customer then (RecordRemade), or in a month that held purchases written before the file kept
// any record of the fill, and he had a default week then (NoRowsWrittenBefore). Away, a fill
// taken back, back mid-month, or never filled: the baker is asked before the fill. Empty, with the text the user is told, when that could not be
// read or the month cannot be filled.
struct EmptiedMonths
{
    bool ok = false;
    QString errorText;
    QList<Customer> customers;
};
EmptiedMonths emptiedMonths(int month, int year);

// For every customer who has no purchase in month/year and is not among emptiedMonths(), or who
// is in fillAgain, turns each standing-order row into one purchase row on
// every day of that month that falls on the row's weekday (1 = Sunday), and records his month as
// filled. Runs in one transaction: on any failure nothing is kept and the result carries the text
// the user is told. A file that cannot be changed is not filled.
Result fillMonth(int month, int year, const QSet<qint64> &fillAgain = {});

// A text field of a default-week row as its copies store it: a null text would be stored as
// NULL, so an empty field stays empty text.
QString fieldText(const QVariant &field);

// The highest id of a customer's purchases in a month, NULL when he has none (customer, month,
// year bound): whether his month holds rows.
inline constexpr char SkipTestSql[] =
    "select max(id) from acquisti where idcli=? and mese=? and anno=?";

// The customers of emptiedMonths(): id, name and Why as its number (year and month bound five
// times). Without rows in a month that held purchases before the fill kept any record, only a
// customer who had a default week then is asked about, and in a month whose record another
// program removed, only one there was then: the others are filled as in any month.
inline constexpr auto EmptiedMonthsText = Marnu::joinSql(
    "select id,nome,why from (select c.id,c.nome,case "
    "when exists (select 1 from mesiriempiti r where r.anno=? and r.mese=? and r.idcli=c.id) "
    "then ", Marnu::SqlDigit<Why::Filled>, " "
    "when exists (select 1 from mesiscrittiprima b where b.anno=? and b.mese=? and b.idcli=c.id) "
    "then ", Marnu::SqlDigit<Why::HeldRows>, " "
    "when exists (select 1 from mesiprimadelregistro p where p.anno=? and p.mese=? "
    "and c.id<=p.clientirifatto) then ", Marnu::SqlDigit<Why::RecordRemade>, " "
    "when exists (select 1 from mesiprimadelregistro p where p.anno=? and p.mese=? "
    "and exists (select 1 from clienticonsettimana w where w.idcli=c.id)) then ",
    Marnu::SqlDigit<Why::NoRowsWrittenBefore>, " "
    "end as why from clienti c "
    "where exists (select 1 from giornisettimana g where g.idcliente=c.id) "
    "and not exists (select 1 from acquisti a where a.idcli=c.id and a.anno=? and a.mese=?)) "
    "where why is not null");
inline constexpr const char *EmptiedMonthsSql = EmptiedMonthsText.text;

// Whether the customer holds any purchase in month/year. Empty when the select failed (its text
// is in appoggioSQLite::lastErrorText()).
std::optional<bool> hasPurchaseInMonth(qint64 customerId, int month, int year);

} // namespace MonthFill
