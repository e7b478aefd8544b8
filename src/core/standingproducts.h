// Standing rows whose product an older version deleted, and whose id it could give again.
#pragma once

namespace appoggioSQLite {

// Settled once, when this version first opens a file, inside the caller's transaction. Earlier
// versions gave a deleted product's id to the next product: a standing row whose product id names
// no product keeps its id negated, so that it never comes to order a product added later, and the
// fill still names it by its description. Every other row orders the product its id names, under
// whatever code: a code that differs is a product renamed or a code typed into the row. So does a
// row whose product an earlier version deleted and whose id it gave again to a product added
// since: the file holds nothing that tells it apart from a rename. A file whose fill record has
// begun had it already (another program set its number back): its rows, among them those a
// product deleted since kept, stay as they are. False, with the database's text in
// lastErrorText(), when the rows could not be written.
bool settleStandingProducts();

// The first start of the version before this one took a row off its product where its product
// was gone or its code differed from the product's. Such a row orders again the product its
// negated id names only where that product still has the row's code: an earlier release gave a
// deleted product's id to the next product, and no rename was recorded that tells such a product
// from the one the row ordered. Every other such row keeps naming none. Once, inside the caller's
// transaction; false, with the database's text in lastErrorText(), when the rows could not be
// written.
bool restoreRenamedProducts();

} // namespace appoggioSQLite
