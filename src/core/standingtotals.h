// Standing rows whose stored total is not what they bill.
#pragma once

namespace appoggioSQLite {

// Gives every standing row the total its copies are billed: price times quantity to the cent.
// Earlier versions stored fractions of a cent (0.85 x 0.5 as 0.425), which the week lists show
// rounded the other way. Purchases are never touched. Inside the caller's transaction; false,
// with the database's text in lastErrorText(), when the rows could not be read or written.
bool correctStandingTotals();

} // namespace appoggioSQLite
