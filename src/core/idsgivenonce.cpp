#include "idsgivenonce.h"

#include "database.h"
#include "databaseinternal.h"
#include "tablestatement.h"

#include <QCoreApplication>
#include <QList>
#include <QSqlQuery>

#include <algorithm>
#include <utility>

namespace appoggioSQLite {
using namespace detail;
namespace {

// Whether SQLite says the table's id is the number it keeps each row under: the only key
// column, declared INTEGER, and no index of its own behind it.
bool idIsRowNumber(const QString &table)
{
    const std::optional<QStringList> key =
        readAll(db(), QStringLiteral("SELECT lower(name)||'|'||upper(type) FROM "
                                     "pragma_table_info(?) WHERE pk>0"),
                {table});
    const std::optional<QStringList> keyIndex = readAll(
        db(), QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE origin='pk'"), {table});
    return key && keyIndex && *key == QStringList{QStringLiteral("id|INTEGER")}
           && keyIndex->isEmpty();
}

// SQLite's own description of a table: its columns, its indexes, the tables it refers to, its
// CHECK constraints (which only its statement holds) and, where asked, its rows' ids.
std::optional<QStringList> describe(const QSqlDatabase &connection, const QString &table,
                                    bool withIds)
{
    QStringList description;
    const QStringList statements{
        QStringLiteral("SELECT cid||'|'||name||'|'||type||'|'||\"notnull\"||'|'||"
                       "quote(dflt_value)||'|'||pk||'|'||hidden FROM pragma_table_xinfo(?)"),
        QStringLiteral("SELECT seq||'|'||name||'|'||\"unique\"||'|'||origin||'|'||partial FROM "
                       "pragma_index_list(?)"),
        QStringLiteral("SELECT id||'|'||seq||'|'||\"table\"||'|'||\"from\"||'|'||"
                       "quote(\"to\")||'|'||on_update||'|'||on_delete||'|'||\"match\" FROM "
                       "pragma_foreign_key_list(?)"),
    };
    for (const QString &sql : statements) {
        const std::optional<QStringList> rows = readAll(connection, sql, {table});
        if (!rows)
            return std::nullopt;
        description += *rows;
    }
    const std::optional<QStringList> statement = readAll(
        connection,
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
        {table});
    const std::optional<QStringList> checks =
        statement && statement->size() == 1 ? TableStatement::checks(statement->constFirst())
                                            : std::nullopt;
    if (!checks)
        return std::nullopt;
    description += *checks;
    if (withIds) {
        const std::optional<QStringList> ids = readAll(
            connection, QStringLiteral("SELECT count(*)||'|'||total(id)||'|'||ifnull(min(id),'')"
                                       "||'|'||ifnull(max(id),'') FROM %1")
                            .arg(quotedName(table)));
        if (!ids)
            return std::nullopt;
        description += *ids;
    }
    return description;
}

// Runs work on an empty database of its own, in memory, before the file is touched.
template<typename Work>
void onScratch(Work work)
{
    const QString name = QStringLiteral("marnu_statement_check");
    {
        QSqlDatabase scratch = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        scratch.setDatabaseName(QStringLiteral(":memory:"));
        if (scratch.open()) {
            work(scratch);
            scratch.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
}

// Whether a table made by the changed statement reads as one made by the stored statement, and
// gives each id once.
bool madeAlike(const QString &table, const QString &stored, const QString &changed)
{
    bool alike = false;
    onScratch([&](const QSqlDatabase &scratch) {
        std::optional<QStringList> before;
        std::optional<QStringList> after;
        if (QSqlQuery(scratch).exec(stored)) {
            before = describe(scratch, table, false);
            QSqlQuery(scratch).exec(QStringLiteral("DROP TABLE %1").arg(quotedName(table)));
        }
        if (before && QSqlQuery(scratch).exec(changed))
            after = describe(scratch, table, false);
        const std::optional<QStringList> sequence = readAll(
            scratch, QStringLiteral("SELECT name FROM sqlite_master WHERE name='sqlite_sequence'"));
        alike = before && after && *before == *after && sequence && sequence->size() == 1;
    });
    return alike;
}

// SQLite's description of the program's record of the ids as the program makes it.
std::optional<QStringList> idRecordAsMade()
{
    std::optional<QStringList> made;
    onScratch([&made](const QSqlDatabase &scratch) {
        if (QSqlQuery(scratch).exec(QLatin1String(IdsGivenCreate)))
            made = describe(scratch, QLatin1String(IdsGivenTable), false);
    });
    return made;
}

// The rows of the program's record of the ids that can still be read as such, a table's name
// once in whatever case another program wrote it, with the highest id recorded for it; none
// where the file holds no such record. Empty when it could not be read.
std::optional<QList<std::pair<QString, qint64>>> readableIdRecordRows()
{
    QList<std::pair<QString, qint64>> rows;
    if (!holdsIdRecord())
        return rows;
    std::optional<QSqlQuery> read = select(
        QStringLiteral("SELECT lower(tabella), max(ultimo) FROM %1 WHERE typeof(tabella)='text' "
                       "AND typeof(ultimo)='integer' GROUP BY lower(tabella)")
            .arg(quotedName(QLatin1String(IdsGivenTable))),
        {}, Report::Quiet);
    if (!read)
        return std::nullopt;
    while (read->next())
        rows.append({read->value(0).toString(), read->value(1).toLongLong()});
    return rows;
}

// Drops a table of the record's name that is not made as the program makes it.
bool dropMisshapedIdRecord()
{
    std::optional<QSqlQuery> held = select(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
        {QLatin1String(IdsGivenTable)}, Report::Quiet);
    if (!held)
        return false;
    const bool there = held->next();
    held->finish();
    return !there
           || runQuiet(QStringLiteral("DROP TABLE %1").arg(quotedName(QLatin1String(IdsGivenTable))));
}

// A name for a table of the program's own that no table, index, view or trigger of the file has.
std::optional<QString> unusedName(const QString &base)
{
    QString name = base;
    for (int n = 1;; ++n) {
        std::optional<QSqlQuery> held = select(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE name=? COLLATE NOCASE"), {name},
            Report::Quiet);
        if (!held)
            return std::nullopt;
        if (!held->next())
            return name;
        name = QStringLiteral("%1_%2").arg(base).arg(n);
    }
}

// Gives the file SQLite's record of the highest ids, made with the first table that asks for it:
// a table made for that alone, under a name the file does not use, and dropped.
bool makeSequenceRecord()
{
    if (holdsSequence())
        return true;
    const std::optional<QString> helper = unusedName(QStringLiteral("marnu_ids"));
    return helper
           && runQuiet(QStringLiteral("CREATE TABLE %1 (id integer PRIMARY KEY AUTOINCREMENT)")
                           .arg(quotedName(*helper)))
           && runQuiet(QStringLiteral("DROP TABLE %1").arg(quotedName(*helper)));
}

// Writes the statement SQLite keeps for the table, and has every connection read it again.
bool storeStatement(const QString &table, const QString &create)
{
    std::optional<QSqlQuery> version =
        select(QStringLiteral("PRAGMA schema_version"), {}, Report::Quiet);
    if (!version || !version->next())
        return false;
    const qint64 schemaVersion = version->value(0).toLongLong();
    version->finish();
    bool edited = runQuiet(QStringLiteral("PRAGMA writable_schema=ON"))
        && runQuiet(QStringLiteral("UPDATE sqlite_master SET sql=? WHERE type='table' AND name=?"),
                    {create, table})
        && runQuiet(QStringLiteral("PRAGMA schema_version=%1").arg(schemaVersion + 1));
    QSqlQuery(db()).exec(QStringLiteral("PRAGMA writable_schema=OFF"));
    return edited;
}

// Ends the savepoint of one table's change: what was done is kept only when SQLite's
// description of the table, its rows' ids included, reads as before.
bool keepIfDescribedAsBefore(const QString &savepoint, const QString &table,
                             const QStringList &before, bool done)
{
    const std::optional<QStringList> after =
        done ? describe(db(), table, true) : std::optional<QStringList>();
    if (after && *after == before)
        return runQuiet(QStringLiteral("RELEASE ") + savepoint);
    QSqlQuery(db()).exec(QStringLiteral("ROLLBACK TO ") + savepoint);
    QSqlQuery(db()).exec(QStringLiteral("RELEASE ") + savepoint);
    return false;
}


// The statement of a table made from SQLite's description of the table's columns, its id the
// key that gives each id once; empty where a column is hidden or computed, which such a
// statement could not make again.
QString createFromColumns(const QString &table, const QString &madeAs)
{
    std::optional<QSqlQuery> columns = select(
        QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM "
                       "pragma_table_xinfo(?) ORDER BY cid"),
        {table}, Report::Quiet);
    if (!columns)
        return {};
    QStringList made;
    while (columns->next()) {
        if (columns->value(5).toInt() != 0)
            return {};
        QString column = quotedName(columns->value(0).toString());
        if (!columns->value(1).toString().isEmpty())
            column += QLatin1Char(' ') + columns->value(1).toString();
        if (columns->value(4).toInt() > 0)
            column += QLatin1String(" PRIMARY KEY AUTOINCREMENT");
        if (columns->value(2).toInt() != 0)
            column += QLatin1String(" NOT NULL");
        if (!columns->value(3).isNull())
            column += QLatin1String(" DEFAULT ") + columns->value(3).toString();
        made.append(column);
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(quotedName(madeAs), made.join(QLatin1String(", ")));
}

// For a table whose statement cannot be changed safely: makes it anew with a key that gives
// each id once and copies every row into it, ids included, with the table's own indexes and
// triggers, inside the running transaction. Kept only when SQLite's description of the table,
// its rows' ids included, reads the same after as before.
bool copyWithOwnIds(const QString &table, const QString &stored)
{
    if (!TableStatement::heldByColumns(stored))
        return false;
    const std::optional<QString> copy = unusedName(QStringLiteral("marnu_copy"));
    if (!copy)
        return false;
    const QString create = createFromColumns(table, table);
    const std::optional<QStringList> before = describe(db(), table, true);
    const std::optional<QStringList> columns = readAll(
        db(), QStringLiteral("SELECT name FROM pragma_table_xinfo(?) ORDER BY cid"), {table});
    const std::optional<QStringList> objects = readAll(
        db(), QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index','trigger') AND "
                             "tbl_name=? COLLATE NOCASE AND sql IS NOT NULL ORDER BY rowid"),
        {table});
    if (create.isEmpty() || !before || !columns || !objects
        || !madeAlike(table, stored, create)
        || !runQuiet(QStringLiteral("SAVEPOINT marnu_copy")))
        return false;
    QStringList names;
    for (const QString &column : *columns)
        names.append(quotedName(column));
    QStringList statements{
        createFromColumns(table, *copy),
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
            .arg(quotedName(*copy), names.join(QLatin1Char(',')), quotedName(table)),
        QStringLiteral("DROP TABLE %1").arg(quotedName(table)),
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quotedName(*copy), quotedName(table)),
    };
    statements += *objects;
    // The views and triggers that name the table are left as they are while it is gone a moment.
    bool copied = runQuiet(QStringLiteral("PRAGMA legacy_alter_table=ON"));
    for (const QString &sql : std::as_const(statements))
        copied = copied && runQuiet(sql);
    QSqlQuery(db()).exec(QStringLiteral("PRAGMA legacy_alter_table=OFF"));
    return keepIfDescribedAsBefore(QStringLiteral("marnu_copy"), table, *before, copied);
}

// Whether SQLite's record already holds the highest id the table has given or that rows still
// name: a file whose tables stay as they are is not written at every start.
bool highestIdRecorded(const QString &table)
{
    if (!holdsSequence())
        return false;
    std::optional<QSqlQuery> recorded = select(
        QStringLiteral("SELECT (SELECT max(m) FROM (%1)) IS (SELECT max(seq) FROM sqlite_sequence "
                       "WHERE name=? COLLATE NOCASE)")
            .arg(usedIdsUnion(table, true)),
        {table}, Report::Quiet);
    return recorded && recorded->next() && recorded->value(0).toBool();
}

// Whether the next id SQLite gives the table, one above the highest it holds or has recorded, is
// above every id that other tables' rows still name as one of its records and every id the
// program's own record says was given: another program may have emptied SQLite's record, or left
// a decimal there, and an earlier file recorded only the ids its table held.
bool nextIdAboveNamedIds(const QString &table)
{
    QStringList above;
    for (const QString &ids : {namedIdsUnion(table), recordedIdSelect(table)}) {
        if (!ids.isEmpty())
            above.append(ids);
    }
    const bool sequence = holdsSequence();
    QString sql = above.isEmpty() ? QStringLiteral("SELECT 1")
                                  : QStringLiteral("SELECT ifnull((SELECT max(m) FROM (%1)),0) <= "
                                                   "ifnull((SELECT max(m) FROM (%2)),0)")
                                        .arg(above.join(QLatin1String(" UNION ALL ")),
                                             givenIdsUnion(table, sequence));
    // The program's record holds what SQLite's holds, so that it still knows once SQLite's is gone.
    if (const QString recorded = recordedIdSelect(table); !recorded.isEmpty()) {
        sql += QStringLiteral(" AND ifnull((SELECT max(m) FROM (%1)),0) >= "
                              "ifnull((SELECT max(m) FROM (%2)),0)")
                   .arg(recorded, givenIdsUnion(table, sequence));
    }
    QVariantList values;
    if (sequence) {
        sql += QLatin1String(" AND NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name=? COLLATE "
                             "NOCASE AND typeof(seq)<>'integer')");
        values.append(table);
    }
    std::optional<QSqlQuery> checked = select(sql, values, Report::Quiet);
    return checked && checked->next() && checked->value(0).toBool();
}

// The highest id the table has given or that rows still name: empty when none, or when the file
// could not be read (failed).
std::optional<qint64> highestIdUsed(const QString &table, bool withSequence, bool &failed)
{
    std::optional<QSqlQuery> highest = select(
        QStringLiteral("SELECT max(m) FROM (%1)").arg(usedIdsUnion(table, withSequence)), {},
        Report::Quiet);
    failed = !highest || !highest->next();
    if (failed || highest->value(0).typeId() != QMetaType::LongLong)
        return std::nullopt;
    return highest->value(0).toLongLong();
}

// Keeps in SQLite's record, and in the program's, the highest id the table has given or that
// rows still name.
bool recordHighestId(const QString &table)
{
    bool failed = false;
    const std::optional<qint64> seq = highestIdUsed(table, true, failed);
    return !failed
           && runQuiet(QStringLiteral("DELETE FROM sqlite_sequence WHERE name=? COLLATE NOCASE"),
                       {table})
           && (!seq
               || (runQuiet(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                            {table, *seq})
                   && (!holdsIdRecord() || noteIdGiven(table, *seq))));
}

// The names and statements of the own tables whose statements do not make them give each id
// once; empty when the file could not be read.
std::optional<QList<std::pair<QString, QString>>> statementsGivingIdsAgain(
    const QStringList &ownTables)
{
    std::optional<QSqlQuery> read = select(
        QStringLiteral("select name, sql from sqlite_master where type='table'"), {},
        Report::Quiet);
    if (!read)
        return std::nullopt;
    QList<std::pair<QString, QString>> own;
    while (read->next()) {
        const QString name = read->value(0).toString();
        const QString sql = read->value(1).toString();
        if (ownTables.contains(name, Qt::CaseInsensitive) && !TableStatement::givesIdsOnce(sql))
            own.append({name, sql});
    }
    return own;
}

} // namespace

// Makes the tables of a file from before SQLite kept their ids give each id once, all in one
// transaction: a start stopped midway leaves the file as it was. The rows stay where they are:
// where SQLite says the id is the row's own number, only the statement SQLite keeps for the
// table changes (copying five years of purchases and sorting their indexes again would keep the
// baker's first start waiting for tens of seconds). The next id of each table is above every id
// it holds and every id that rows still name as one of its. A table whose statement cannot be
// changed so that SQLite reads the table the same is copied into one made anew; one whose id is
// no row number, or that cannot be copied so either, stays as it is and the program gives its
// ids once itself.
bool giveIdsOnce(const QStringList &ownTables)
{
    struct Change
    {
        QString name;
        QString stored;
        QString changed; // the statement that gives each id once, where it could be written
    };
    QList<Change> tables;
    const std::optional<QList<std::pair<QString, QString>>> own = statementsGivingIdsAgain(ownTables);
    if (!own)
        return false;
    QStringList byProgram;
    for (const auto &[name, sql] : std::as_const(*own)) {
        if (!idIsRowNumber(name)) {
            byProgram.append(name);
            continue;
        }
        tables.append({name, sql, TableStatement::withIdsGivenOnce(sql)});
    }
    QStringList belowNamed;
    for (const QString &name : ownTables) {
        if (!nextIdAboveNamedIds(name))
            belowNamed.append(name);
    }
    if (tables.isEmpty() && belowNamed.isEmpty()
        && std::all_of(byProgram.begin(), byProgram.end(), highestIdRecorded))
        return true;

    Transaction transaction;
    if (!transaction.isActive() || !makeSequenceRecord())
        return false;
    QStringList changed;
    for (const Change &table : std::as_const(tables)) {
        if ((!table.changed.isEmpty() && changeInPlace(table.name, table.changed))
            || copyWithOwnIds(table.name, table.stored))
            changed.append(table.name);
        else
            byProgram.append(table.name);
    }
    for (const QString &name : changed + byProgram + belowNamed) {
        if (!recordHighestId(name))
            return false;
    }
    return transaction.commit(Report::Quiet);
}

bool givesIdsOnce(const QStringList &ownTables)
{
    const std::optional<QList<std::pair<QString, QString>>> own = statementsGivingIdsAgain(ownTables);
    return own && std::all_of(own->begin(), own->end(), [](const auto &table) {
               return highestIdRecorded(table.first);
           }) && std::all_of(ownTables.begin(), ownTables.end(), nextIdAboveNamedIds);
}

bool idRecordShaped()
{
    if (!holdsIdRecord())
        return false;
    const std::optional<QStringList> made = idRecordAsMade();
    const std::optional<QStringList> held = describe(db(), QLatin1String(IdsGivenTable), false);
    return made && held && *held == *made;
}

bool makeIdRecord(const QStringList &ownTables)
{
    Transaction transaction;
    if (!transaction.isActive())
        return false;
    // Another program's table of that name, or one it made anew: its rows that can be read are
    // kept.
    const std::optional<QList<std::pair<QString, qint64>>> kept = readableIdRecordRows();
    if (!kept || !dropMisshapedIdRecord() || !runQuiet(QLatin1String(IdsGivenCreate)))
        return false;
    for (const auto &[table, id] : *kept) {
        if (!noteIdGiven(table, id))
            return false;
    }
    const bool sequence = holdsSequence();
    for (const QString &table : ownTables) {
        bool failed = false;
        const std::optional<qint64> highest = highestIdUsed(table, sequence, failed);
        if (failed || (highest && !noteIdGiven(table, *highest)))
            return false;
    }
    return transaction.commit(Report::Quiet);
}

QString idRecordNotMadeText(const QString &reason)
{
    return QCoreApplication::translate(
               "Marnu", "Marnu could not make right its own record of the numbers given to new "
                        "customers, products and rows, and goes on without it; it tries again at "
                        "the next start. The data file said: %1")
        .arg(reason);
}

bool noteTablesGivingOwnIds(const QStringList &ownTables)
{
    const std::optional<QList<std::pair<QString, QString>>> own = statementsGivingIdsAgain(ownTables);
    if (!own)
        return false;
    tablesGivingOwnIds().clear();
    for (const auto &table : *own)
        tablesGivingOwnIds().append(table.first.toLower());
    return true;
}

bool changeInPlace(const QString &table, const QString &create)
{
    const std::optional<QStringList> stored = readAll(
        db(),
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
        {table});
    if (!stored || stored->size() != 1 || !madeAlike(table, stored->constFirst(), create))
        return false;
    const std::optional<QStringList> before = describe(db(), table, true);
    if (!before || !runQuiet(QStringLiteral("SAVEPOINT marnu_statement")))
        return false;
    return keepIfDescribedAsBefore(QStringLiteral("marnu_statement"), table, *before,
                                   storeStatement(table, create));
}

} // namespace appoggioSQLite
