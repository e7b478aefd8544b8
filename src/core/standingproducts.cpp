/*
 * Negates and restores the product ids of standing rows, each with a single SQL update run with
 * Report::Quiet.
 */
#include "standingproducts.h"

#include "database.h"

namespace appoggioSQLite {

bool settleStandingProducts()
{
    // For example, a row naming id 17 with no product 17 becomes -17, unless iniziomesiriempiti
    // holds any row.
    return execute(QStringLiteral(
                       "update giornisettimana set idprodotto=-idprodotto "
                       "where typeof(idprodotto)='integer' and idprodotto>0 and not exists "
                       "(select 1 from prodotti p where p.id=giornisettimana.idprodotto) "
                       "and not exists (select 1 from iniziomesiriempiti)"),
                   {}, Report::Quiet);
}

bool restoreRenamedProducts()
{
    // Row -17 becomes 17 again only if product 17 exists with the same code, a null code matching
    // an empty one.
    return execute(QStringLiteral(
                       "update giornisettimana set idprodotto=-idprodotto "
                       "where typeof(idprodotto)='integer' and idprodotto<0 and exists "
                       "(select 1 from prodotti p where p.id=-giornisettimana.idprodotto "
                       "and ifnull(p.codice,'')=ifnull(giornisettimana.codice,''))"),
                   {}, Report::Quiet);
}

} // namespace appoggioSQLite
