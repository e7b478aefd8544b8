// Which customer's month the fill wrote, kept in the file with the rows it wrote.
#pragma once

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

// Whether the file holds the table; empty when that could not be read.
std::optional<bool> holdsFilledMonths();
// Makes the table; false, with the database's text in lastErrorText(), when it could not.
bool makeFilledMonths();

} // namespace appoggioSQLite
