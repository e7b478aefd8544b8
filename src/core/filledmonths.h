// Which customer's month the fill wrote, kept in the file with the rows it wrote, and which
// purchases the file held before it began to keep that record.
#pragma once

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
// that has no row here (its record began without one, or the table was dropped by hand) tells
// nothing of the purchases before. A table of its own: it stays when the one above is dropped.
inline constexpr char RecordBeginningTable[] = "iniziomesiriempiti";
inline constexpr char RecordBeginningCreate[] =
    "CREATE TABLE iniziomesiriempiti (ultimoacquisto integer)";
inline constexpr char RecordBeginningSql[] = "select ultimoacquisto from iniziomesiriempiti";

// Whether the file holds both tables; false also when that could not be read.
bool holdsFillRecord();
// Makes the tables the file lacks, empty; false, with the database's text in lastErrorText(),
// when it could not.
bool makeFillRecord();
// Notes the beginning of the record in a file that has none, inside the caller's transaction;
// false, with the database's text in lastErrorText(), when it could not.
bool noteRecordBeginning();

} // namespace appoggioSQLite
