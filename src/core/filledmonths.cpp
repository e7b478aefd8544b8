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
constexpr int StepOfMonthsBeforeRecord = 10;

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
    {MonthsBeforeRecordTable, MonthsBeforeRecordCreate, StepOfMonthsBeforeRecord},
    {CustomersWithWeekTable, CustomersWithWeekCreate, StepOfMonthsBeforeRecord},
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

namespace {

// Notes the months holding a purchase up to the record's beginning.
bool noteMonthsUpToBeginning()
{
    return execute(QStringLiteral("insert into mesiprimadelregistro (anno, mese) "
                                  "select distinct anno, mese from acquisti "
                                  "where id <= (select max(ultimoacquisto) from iniziomesiriempiti) "
                                  "and anno is not null and mese is not null "
                                  "on conflict do nothing"),
                   {}, Report::Quiet);
}

// Notes the customers of the account's time who have a default week now; without the account,
// every customer there is now.
bool noteCustomersWithWeek()
{
    return execute(QStringLiteral("insert into clienticonsettimana (idcli) "
                                  "select distinct idcliente from giornisettimana "
                                  "where idcliente <= ifnull((select max(ultimocliente) "
                                  "from contomesiriempiti), (select max(id) from clienti)) "
                                  "on conflict do nothing"),
                   {}, Report::Quiet);
}

} // namespace

bool noteMonthsBeforeRecord()
{
    // A record that began when this version first opened the file noted its months then, also
    // those whose purchases were deleted since.
    return noteMonthsUpToBeginning()
        && execute(QStringLiteral("insert into mesiprimadelregistro (anno, mese) "
                                  "select distinct anno, mese from mesiscrittiprima "
                                  "where (select max(ultimoacquisto) from iniziomesiriempiti) "
                                  ">= (select max(ultimoacquisto) from contomesiriempiti) "
                                  "and anno is not null and mese is not null "
                                  "on conflict do nothing"),
                   {}, Report::Quiet)
        && noteCustomersWithWeek();
}

std::optional<bool> fillRecordRemoved(int stepsDone)
{
    // A file without its purchases is made as a new one: there is nothing to make the record from.
    const std::optional<bool> purchases = holds("acquisti");
    if (!purchases)
        return std::nullopt;
    if (stepsDone < StepOfFilledMonths || !*purchases)
        return false;
    const std::optional<QStringList> dropped = droppedRecordTables(stepsDone);
    if (!dropped)
        return std::nullopt;
    if (!dropped->isEmpty())
        return true;
    QStringList removed;
    if (stepsDone >= StepOfMonthsWrittenBefore)
        removed.append(QStringLiteral("not exists (select 1 from iniziomesiriempiti)"));
    if (stepsDone >= StepOfMonthsWrittenBefore && stepsDone < StepOfAccount) {
        // The purchases up to the beginning were noted, and stay noted when they are deleted;
        // once the account is kept, it tells. An id no program gives (at or below zero) tells
        // nothing of when its purchase was written.
        removed.append(QStringLiteral(
            "not exists (select 1 from mesiscrittiprima) and exists (select 1 from acquisti "
            "where id>0 and id<=(select max(ultimoacquisto) from iniziomesiriempiti) "
            "and anno is not null and mese is not null and idcli is not null)"));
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

std::optional<QStringList> droppedRecordTables(int stepsDone)
{
    QStringList dropped;
    for (const RecordTable &table : RecordTables) {
        if (stepsDone < table.heldSinceStep)
            continue;
        const std::optional<bool> held = holds(table.name);
        if (!held)
            return std::nullopt;
        if (!*held)
            dropped.append(QString::fromLatin1(table.name));
    }
    return dropped;
}

bool remakeFillRecord(const QStringList &dropped)
{
    if (!makeFillRecord())
        return false;
    // Months the fill wrote are gone where the account counts more than are left, or, without
    // the account, where their table was dropped.
    std::optional<QSqlQuery> gone = select(
        QStringLiteral("select exists (select 1 from contomesiriempiti "
                       "where riempiti>(select count(*) from mesiriempiti)) "
                       "or (not exists (select 1 from contomesiriempiti) and ?)"),
        {dropped.contains(QLatin1String(FilledMonthsTable))}, Report::Quiet);
    if (!gone || !gone->next())
        return false;
    const bool filledGone = gone->value(0).toBool();
    gone->finish();
    // A beginning or an account gone is taken from the one left: the account's purchase is the
    // highest there was when the record's beginning was already kept.
    const bool kept =
        execute(QStringLiteral("insert into iniziomesiriempiti (ultimoacquisto) "
                               "select ifnull((select max(ultimoacquisto) from contomesiriempiti), "
                               "(select ifnull(max(id),0) from acquisti)) "
                               "where not exists (select 1 from iniziomesiriempiti)"),
                {}, Report::Quiet)
        && execute(QStringLiteral("insert into contomesiriempiti "
                                  "(ultimoacquisto, ultimocliente, riempiti, scrittiprima) "
                                  "select (select max(ultimoacquisto) from iniziomesiriempiti), "
                                  "(select ifnull(max(id),0) from clienti), 0, 0 "
                                  "where not exists (select 1 from contomesiriempiti)"),
                   {}, Report::Quiet)
        && noteMonthsUpToAccount(false) && noteMonthsUpToBeginning()
        && (!dropped.contains(QLatin1String(CustomersWithWeekTable)) || noteCustomersWithWeek());
    if (!kept || !filledGone)
        return kept;
    // Which customer's month the fill wrote cannot be told there any more, and which customer
    // was away: every customer there is now is asked about.
    return execute(QStringLiteral("insert into mesiprimadelregistro (anno, mese, clientirifatto) "
                                  "select distinct anno, mese, (select ifnull(max(id),0) from clienti) "
                                  "from acquisti where anno is not null and mese is not null "
                                  "on conflict (anno, mese) do update "
                                  "set clientirifatto=excluded.clientirifatto"),
                   {}, Report::Quiet);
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
                 "from the data file. It was made again from what the file holds now: in a month "
                 "where it can no longer tell whom Marnu filled, Autocompile asks you about each "
                 "customer without rows before it fills.");
}

} // namespace appoggioSQLite
