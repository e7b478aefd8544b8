#include "filledmonths.h"

#include "database.h"

#include <QSqlQuery>
#include <QStringList>

namespace appoggioSQLite {
namespace {

struct RecordTable
{
    const char *name;
    const char *create;
};
const RecordTable RecordTables[] = {
    {FilledMonthsTable, FilledMonthsCreate},
    {RecordBeginningTable, RecordBeginningCreate},
    {MonthsWrittenBeforeTable, MonthsWrittenBeforeCreate},
};

// Whether the file holds the table; empty when that could not be read.
std::optional<bool> holds(const char *table)
{
    std::optional<QSqlQuery> held = select(
        QStringLiteral("select 1 from sqlite_master where type='table' and name=? COLLATE NOCASE"),
        {QString::fromLatin1(table)}, Report::Quiet);
    if (!held)
        return std::nullopt;
    return held->next();
}

} // namespace

bool holdsFillRecord()
{
    for (const RecordTable &table : RecordTables) {
        if (!holds(table.name).value_or(false))
            return false;
    }
    return true;
}

bool makeFillRecord()
{
    for (const RecordTable &table : RecordTables) {
        const std::optional<bool> held = holds(table.name);
        if (!held
            || (!*held && !execute(QString::fromLatin1(table.create), {}, Report::Quiet)))
            return false;
    }
    return true;
}

bool noteRecordBeginning()
{
    // The condition stands outside the maximum, which reads a row even of no purchase.
    return execute(QStringLiteral("insert into iniziomesiriempiti (ultimoacquisto) "
                                  "select (select ifnull(max(id),0) from acquisti) "
                                  "where not exists (select 1 from iniziomesiriempiti)"),
                   {}, Report::Quiet);
}

bool noteMonthsWrittenBefore()
{
    return noteRecordBeginning()
        && execute(QStringLiteral("insert into mesiscrittiprima (anno, mese, idcli) "
                                  "select distinct anno, mese, idcli from acquisti "
                                  "where id <= (select max(ultimoacquisto) from iniziomesiriempiti) "
                                  "and anno is not null and mese is not null "
                                  "and idcli is not null "
                                  "on conflict do nothing"),
                   {}, Report::Quiet);
}

} // namespace appoggioSQLite
