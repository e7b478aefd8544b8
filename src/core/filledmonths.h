// Which customer's month the fill wrote, kept in the file with the rows it wrote, and which
// customer's month held purchases before it began to keep that record.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace appoggioSQLite {

// The table of the months filled: one row per month and customer the fill wrote, read a month at
// a time.
inline constexpr char FilledMonthsTable[] = "mesiriempiti";
inline constexpr char FilledMonthsCreate[] =
    "CREATE TABLE mesiriempiti (anno integer, mese integer, idcli integer, "
    "PRIMARY KEY (anno, mese, idcli))";
// Records a customer's month as filled (customer, year, month bound); a month filled again after
// its rows were deleted stays recorded once.
inline constexpr char RecordFilledMonthSql[] =
    "insert into mesiriempiti (idcli, anno, mese) values (?, ?, ?) on conflict do nothing";
// The customers whose month the fill wrote (year, month bound).
inline constexpr char FilledCustomersSql[] =
    "select idcli from mesiriempiti where anno=? and mese=?";

// The beginning of that record: the highest purchase id the file held at the first start that
// kept it. Ids are given once since, so a purchase with an id up to it was written before; a file
// whose record began without one gets it when its months written before are noted. A table of
// its own: it stays when the one above is dropped.
inline constexpr char RecordBeginningTable[] = "iniziomesiriempiti";
inline constexpr char RecordBeginningCreate[] =
    "CREATE TABLE iniziomesiriempiti (ultimoacquisto integer)";

// The months written before: one row per month and customer that held a purchase when this
// version first opened the file, whatever version wrote it, or when the record was made again
// after another program removed it. With the table of the months filled, it tells the fill which
// months held rows, whatever they hold now.
inline constexpr char MonthsWrittenBeforeTable[] = "mesiscrittiprima";
inline constexpr char MonthsWrittenBeforeCreate[] =
    "CREATE TABLE mesiscrittiprima (anno integer, mese integer, idcli integer, "
    "PRIMARY KEY (anno, mese, idcli))";
// The customers whose month was written before the record began (year, month bound).
inline constexpr char CustomersWrittenBeforeSql[] =
    "select idcli from mesiscrittiprima where anno=? and mese=?";

// The months that held purchases written before the file kept any record of the fill (up to the
// record's beginning), noted once, whatever they hold now: there the file cannot speak for a
// customer of that time who has no row. A month whose record of the fill another program removed
// is noted too, with the highest customer id there was when it was made again (null for the
// others): the file cannot speak there for a customer of that time either.
inline constexpr char MonthsBeforeRecordTable[] = "mesiprimadelregistro";
inline constexpr char MonthsBeforeRecordCreate[] =
    "CREATE TABLE mesiprimadelregistro (anno integer, mese integer, clientirifatto integer, "
    "PRIMARY KEY (anno, mese))";

// The customers who had a default week when the months above were noted: only they can have been
// filled by a version that kept no record of it.
inline constexpr char CustomersWithWeekTable[] = "clienticonsettimana";
inline constexpr char CustomersWithWeekCreate[] =
    "CREATE TABLE clienticonsettimana (idcli integer UNIQUE)";

// The record's account of itself: the highest purchase and customer ids when this version first
// opened the file (ids are given once: a purchase or customer above them came since), and how
// many rows the fill and the note of the months written before have put in their tables, which
// only grow: fewer rows there mean another program removed some.
inline constexpr char RecordAccountTable[] = "contomesiriempiti";
inline constexpr char RecordAccountCreate[] =
    "CREATE TABLE contomesiriempiti (ultimoacquisto integer, ultimocliente integer, "
    "riempiti integer, scrittiprima integer)";

// Whether the file holds the four tables; false also when that could not be read.
bool holdsFillRecord();
// Makes the tables the file lacks, empty; false, with the database's text in lastErrorText(),
// when it could not.
bool makeFillRecord();
// Notes the beginning of the record in a file that has none, inside the caller's transaction;
// false, with the database's text in lastErrorText(), when it could not.
bool noteRecordBeginning();
// Notes every customer's month that holds a purchase up to the record's beginning, inside the
// caller's transaction; a file whose record has no beginning gets it now, so that every month
// holding a purchase counts. Made again, it adds nothing. False, with the database's text in
// lastErrorText(), when it could not.
bool noteMonthsWrittenBefore();
// Keeps the record's account, once, inside the caller's transaction: the highest purchase and
// customer ids now, every customer's month that holds a purchase up to that one noted as written
// before (a file of the version before noted only those up to its record's beginning), and the
// rows the record's tables hold. Made again, it adds nothing. False, with the database's text,
// when it could not.
bool noteRecordAccount();
// Notes the months that held purchases up to the record's beginning, and the customers who have
// a default week and were customers when the record's account was kept, inside the caller's
// transaction. Made again, it adds nothing. False, with the database's text, when it could not.
bool noteMonthsBeforeRecord();
// Whether another program removed the record, or rows of it, from a file that has had the steps
// up to stepsDone: a table missing that those steps made, no beginning, no account, or fewer
// rows than the account says. Only reads; empty when the file could not be read.
std::optional<bool> fillRecordRemoved(int stepsDone);
// The tables of the record that a file which has had the steps up to stepsDone lacks; empty when
// that could not be read. Read before the start makes them anew.
std::optional<QStringList> droppedRecordTables(int stepsDone);
// Makes the record whole again inside the caller's transaction, given the tables another program
// dropped: the tables it lacks; a beginning or an account gone taken from the one left (from the
// purchases now when both are gone); the months written before noted again from the purchases up
// to the account's, and the months before the record from those up to its beginning. Where months
// the fill wrote are gone, every month holding a purchase now is one the file cannot speak for.
// False, with the database's text, when it could not.
bool remakeFillRecord(const QStringList &dropped);
// Adds months to the account of the months filled, inside the fill's transaction. False, with
// the database's text, when it could not.
bool countFilledMonths(int months);
// What the start tells the baker once it has made the record again.
QString fillRecordRemadeText();

} // namespace appoggioSQLite
