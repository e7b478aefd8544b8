// Standing rows whose product an older version deleted, and whose id it could give again.
#pragma once

namespace appoggioSQLite {

// Settled once, when this version first opens a file, inside the caller's transaction. Earlier
// versions gave a deleted product's id to the next product, and the last one took a row under
// another code than its product's for such a row. A standing row whose product id names no
// product, or one under another code, keeps its id negated: it names no product from then on, and
// the fill still names it by its description. Every other row orders the product its id names,
// whatever that product is called later. False, with the database's text in lastErrorText(), when
// the rows could not be written.
bool settleStandingProducts();

} // namespace appoggioSQLite
