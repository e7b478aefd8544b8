#include "filledmonths.h"

#include "database.h"

#include <QSqlQuery>

namespace appoggioSQLite {

std::optional<bool> holdsFilledMonths()
{
    std::optional<QSqlQuery> held = select(
        QStringLiteral("select 1 from sqlite_master where type='table' and name=? COLLATE NOCASE"),
        {QString::fromLatin1(FilledMonthsTable)}, Report::Quiet);
    if (!held)
        return std::nullopt;
    return held->next();
}

bool makeFilledMonths()
{
    return execute(QString::fromLatin1(FilledMonthsCreate), {}, Report::Quiet);
}

} // namespace appoggioSQLite
