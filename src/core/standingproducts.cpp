#include "standingproducts.h"

#include "database.h"

namespace appoggioSQLite {

bool settleStandingProducts()
{
    // Until now a code that differs was the only sign of an id given twice; after this a rename
    // on the products page no longer parts a row from its product.
    return execute(QStringLiteral(
                       "update giornisettimana set idprodotto=-idprodotto "
                       "where typeof(idprodotto)='integer' and idprodotto>0 and not exists "
                       "(select 1 from prodotti p where p.id=giornisettimana.idprodotto "
                       "and ifnull(p.codice,'')=ifnull(giornisettimana.codice,''))"),
                   {}, Report::Quiet);
}

} // namespace appoggioSQLite
