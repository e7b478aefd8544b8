// Two customers with purchases paid and unpaid over two months and a monthly service cost.
#pragma once

#include "../controls/testdatabase.h"

#include <QStringList>

namespace MonthFixture {

// March 2024: Anna (id 1, service cost 10) has on the 5th bread (id 1, unpaid, delivered,
// product 7), milk (id 2, unpaid) and cake (id 3, paid); on the 10th (a Sunday) oil (id 4,
// unpaid, no product). April 2024: Anna has jam (id 5, unpaid). Bruno (id 2, no service cost)
// has on March 5th eggs (id 6, unpaid) and an unpaid purchase with nothing stored (id 7) on
// February 1st 2024.
inline bool build()
{
    return TestDatabase::run({
        "insert into clienti (id, nome, costoservizio) values (1, 'Anna', 10)",
        "insert into clienti (id, nome, costoservizio) values (2, 'Bruno', 0)",
        "insert into acquisti (id, idcli, idprodotto, data, giorno, mese, anno, codice, descrizione,"
        " prezzo, quantita, totale, consegnato, pagato) values"
        " (1, 1, 7, '2024-03-05', 5, 3, 2024, 'PA', 'Bread', 2.5, 2, 5, 1, 0),"
        " (2, 1, 8, '2024-03-05', 5, 3, 2024, 'LA', 'Milk', 1.25, 1, 1.25, 0, NULL),"
        " (3, 1, 9, '2024-03-05', 5, 3, 2024, 'TO', 'Cake', 12, 1, 12, 1, 1),"
        " (4, 1, NULL, '2024-03-10', 10, 3, 2024, 'OL', 'Oil', 7, 1, 7, NULL, 0),"
        " (5, 1, 10, '2024-04-02', 2, 4, 2024, 'MA', 'Jam', 3, 1, 3, 0, 0),"
        " (6, 2, 11, '2024-03-05', 5, 3, 2024, 'UO', 'Eggs', 0.5, 6, 3, 0, 0),"
        " (7, 2, NULL, '2024-02-01', 1, 2, 2024, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
    });
}

// A column of the stored purchase with this id (invalid when there is none).
inline QVariant stored(const QString &column, qint64 id)
{
    auto query = appoggioSQLite::select("select " + column + " from acquisti where id=?", {id});
    return query && query->next() ? query->value(0) : QVariant();
}

// Milk's amounts as an older form stored them, typed on an Italian desktop: as text, which
// reads as the same 1.25 x 1 = 1.25.
inline bool storeMilkAmountsAsText()
{
    return appoggioSQLite::execute(
               QStringLiteral("update acquisti set prezzo=?, quantita=?, totale=? where id=2"),
               {QStringLiteral("1,25"), QStringLiteral(" 1,0 "), QStringLiteral("1,25")})
           && stored(QStringLiteral("typeof(prezzo)||typeof(quantita)||typeof(totale)"), 2)
                  == QVariant(QStringLiteral("texttexttext"));
}

} // namespace MonthFixture
