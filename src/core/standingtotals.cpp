#include "standingtotals.h"

#include "database.h"
#include "formatting.h"

#include <QList>
#include <QSqlQuery>

#include <cmath>
#include <utility>

namespace appoggioSQLite {
namespace {

// The rows whose total differs from what the fill and "Repeat for all week" copy, with that
// amount; empty when the read failed.
std::optional<QList<std::pair<qint64, double>>> rowsToCorrect()
{
    std::optional<QSqlQuery> rows = select(
        QStringLiteral("select id,prezzo,quantita,totale from giornisettimana"), {},
        Report::Quiet);
    if (!rows)
        return std::nullopt;
    QList<std::pair<qint64, double>> found;
    while (rows->next()) {
        const double billed = Marnu::lineTotal(Marnu::storedAmountOrZero(rows->value(1)),
                                               Marnu::storedAmountOrZero(rows->value(2)));
        if (!std::isfinite(billed))
            continue;
        const std::optional<double> stored = Marnu::storedAmount(rows->value(3));
        // A row never completed keeps its empty total: it bills nothing either.
        if (stored ? *stored == billed : billed == 0)
            continue;
        found.append({rows->value(0).toLongLong(), billed});
    }
    return found;
}

} // namespace

bool correctStandingTotals()
{
    const auto rows = rowsToCorrect();
    if (!rows)
        return false;
    for (const auto &[id, total] : *rows) {
        if (!execute(QStringLiteral("update giornisettimana set totale=? where id=?"),
                     {total, id}, Report::Quiet))
            return false;
    }
    return true;
}

} // namespace appoggioSQLite
