// Standing rows whose stored total is not what they bill.
#pragma once

namespace appoggioSQLite {

// Gives every standing row the total its copies are billed: price times quantity to the cent.
// Earlier versions stored fractions of a cent (0.85 x 0.5 as 0.425), which the week lists show
// rounded the other way. All rows or none; purchases are never touched. False when the rows
// could not be read or written: the file is then as it was, and the next start tries again.
bool correctStandingTotals();

} // namespace appoggioSQLite
