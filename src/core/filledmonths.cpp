#include "filledmonths.h"

#include "database.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QStringList>

namespace appoggioSQLite {
namespace {

// The one-time steps of the start after which every file holds a table, with its rows.
constexpr int StepOfFilledMonths = 6;
constexpr int StepOfMonthsWrittenBefore = 8;
constexpr int StepOfAccount = 9;

struct RecordTable
{
    const char *name;
    const char *create;
    int heldSinceStep;
};
const RecordTable RecordTables[] = {
    {FilledMonthsTable, FilledMonthsCreate, StepOfFilledMonths},
    {RecordBeginningTable, RecordBeginningCreate, StepOfMonthsWrittenBefore},
    {MonthsWrittenBeforeTable, MonthsWrittenBeforeCreate, StepOfMonthsWrittenBefore},
    {RecordAccountTable, RecordAccountCreate, StepOfAccount},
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

namespace {

// Notes the account's ids as they are now: the highest purchase and customer.
bool noteAccountNow()
{
    return execute(QStringLiteral("insert into contomesiriempiti "
                                  "(ultimoacquisto, ultimocliente, riempiti, scrittiprima) "
                                  "select (select ifnull(max(id),0) from acquisti), "
                                  "(select ifnull(max(id),0) from clienti), 0, 0 "
                                  "where not exists (select 1 from contomesiriempiti)"),
                   {}, Report::Quiet);
}

// Notes every customer's month that holds a purchase up to the account's one, and counts the
// rows of the record; a count that only grows is kept where the table holds fewer rows.
bool noteMonthsUpToAccount(bool keepHigherCount)
{
    const auto count = [keepHigherCount](const char *column, const char *table) {
        const QString rows = QStringLiteral("(select count(*) from %1)").arg(QLatin1String(table));
        return keepHigherCount ? QStringLiteral("max(%1,%2)").arg(QLatin1String(column), rows)
                               : rows;
    };
    return execute(QStringLiteral("insert into mesiscrittiprima (anno, mese, idcli) "
                                  "select distinct anno, mese, idcli from acquisti "
                                  "where id <= (select max(ultimoacquisto) from contomesiriempiti) "
                                  "and anno is not null and mese is not null "
                                  "and idcli is not null "
                                  "on conflict do nothing"),
                   {}, Report::Quiet)
        && execute(QStringLiteral("update contomesiriempiti set riempiti=%1, scrittiprima=%2")
                       .arg(count("riempiti", FilledMonthsTable),
                            count("scrittiprima", MonthsWrittenBeforeTable)),
                   {}, Report::Quiet);
}

} // namespace

bool noteRecordAccount()
{
    return noteAccountNow() && noteMonthsUpToAccount(true);
}

std::optional<bool> fillRecordRemoved(int stepsDone)
{
    // A file without its purchases is made as a new one: there is nothing to make the record from.
    const std::optional<bool> purchases = holds("acquisti");
    if (!purchases)
        return std::nullopt;
    if (stepsDone < StepOfFilledMonths || !*purchases)
        return false;
    for (const RecordTable &table : RecordTables) {
        if (stepsDone < table.heldSinceStep)
            continue;
        const std::optional<bool> held = holds(table.name);
        if (!held)
            return std::nullopt;
        if (!*held)
            return true;
    }
    QStringList removed;
    if (stepsDone >= StepOfMonthsWrittenBefore) {
        // The purchases up to the beginning were noted, and stay noted when they are deleted.
        removed.append(QStringLiteral(
            "not exists (select 1 from iniziomesiriempiti) "
            "or (not exists (select 1 from mesiscrittiprima) and exists (select 1 from acquisti "
            "where id<=(select max(ultimoacquisto) from iniziomesiriempiti) "
            "and anno is not null and mese is not null and idcli is not null))"));
    }
    if (stepsDone >= StepOfAccount) {
        removed.append(QStringLiteral(
            "not exists (select 1 from contomesiriempiti) "
            "or (select count(*) from mesiriempiti)<(select max(riempiti) from contomesiriempiti) "
            "or (select count(*) from mesiscrittiprima)"
            "<(select max(scrittiprima) from contomesiriempiti)"));
    }
    if (removed.isEmpty())
        return false;
    std::optional<QSqlQuery> found =
        select(QStringLiteral("select (%1)").arg(removed.join(QLatin1String(") or ("))), {},
               Report::Quiet);
    if (!found || !found->next())
        return std::nullopt;
    return found->value(0).toBool();
}

bool remakeFillRecord()
{
    if (!makeFillRecord() || !noteRecordBeginning())
        return false;
    // The months the fill wrote gone, or the account: what the file held at the update cannot be
    // told from what is left, and the months holding purchases now are noted in its place.
    std::optional<QSqlQuery> kept = select(
        QStringLiteral("select exists (select 1 from contomesiriempiti where "
                       "riempiti<=(select count(*) from mesiriempiti))"),
        {}, Report::Quiet);
    if (!kept || !kept->next())
        return false;
    const bool accountKept = kept->value(0).toBool();
    kept->finish();
    return (accountKept
            || (execute(QStringLiteral("delete from contomesiriempiti"), {}, Report::Quiet)
                && noteAccountNow()))
        && noteMonthsUpToAccount(false);
}

bool countFilledMonths(int months)
{
    return execute(QStringLiteral("update contomesiriempiti set riempiti=riempiti+?"), {months},
                   Report::Quiet);
}

QString fillRecordRemadeText()
{
    return QCoreApplication::translate(
        "Marnu", "Another program removed Marnu's record of the months it filled, or part of it, "
                 "from the data file. It was made again from the purchases the file holds now: "
                 "when you fill one of those months, Autocompile asks you about every customer "
                 "whose month is empty, as for a month written before this version.");
}

} // namespace appoggioSQLite
