#include "database.h"

#include "datafilelock.h"
#include "gesturefailure.h"
#include "lingua.h"
#include "messages.h"
#include "standingtotals.h"
#include "startupwait.h"
#include "tablestatement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <limits>

#include <sqlite3.h>

namespace appoggioSQLite {
namespace {

const char *const ConnectionName = "marnu";

// The four tables, in the order a new file gets them. SQLite never gives an id of these tables
// twice, whoever inserts: a page that keeps an id (the picker, a choice) can never reach a record
// added after the one it kept was deleted.
struct Table
{
    const char *name;
    const char *create;
};
const Table Tables[] = {
    {"prodotti", "CREATE TABLE prodotti (id integer PRIMARY KEY AUTOINCREMENT, codice text, descrizione text, prezzo double)"},
    {"clienti", "CREATE TABLE clienti (id integer PRIMARY KEY AUTOINCREMENT, nome text, indirizzo text, cap varchar, comune varchar, prov varchar, tel varchar, note text, zona varchar, costoservizio double)"},
    {"giornisettimana", "CREATE TABLE giornisettimana (id integer PRIMARY KEY AUTOINCREMENT, idcliente integer, idprodotto integer, giornosett integer, codice text, descrizione text, prezzo double, quantita double, totale double)"},
    {"acquisti", "CREATE TABLE acquisti (id integer PRIMARY KEY AUTOINCREMENT, idcli integer, idprodotto integer, data date, giorno integer, mese integer, anno integer, codice text, descrizione text, prezzo double, quantita double, totale double, consegnato boolean, pagato boolean)"},
};

// Columns that name a row of another table by its id. Nothing enforces them, and deleting a
// customer leaves his purchases and standing orders in the file. A product's id is only copied
// into rows, never looked up through them, so it needs no such care.
struct Reference
{
    const char *table;
    const char *referrer;
    const char *column;
};
const Reference References[] = {
    {"clienti", "acquisti", "idcli"},
    {"clienti", "giornisettimana", "idcliente"},
};

// The tables a file holds (SQLite compares their names without case).
const char *const TablesOfTheFile = "select lower(name) from sqlite_master where type='table'";

// Without these a day's list or a month fill over a year of purchases is slow. A customer's
// month is read in day order: without the day in his index SQLite would rather walk the whole
// month of every customer through the day index, so the older index without it gives way.
const char *const IndexStatements[] = {
    "CREATE INDEX IF NOT EXISTS acquisti_giorno ON acquisti (anno, mese, giorno)",
    "CREATE INDEX IF NOT EXISTS acquisti_cliente_giorno ON acquisti (idcli, anno, mese, giorno)",
    "DROP INDEX IF EXISTS acquisti_cliente_mese",
};

// Only the unpaid purchases, in date order: the amounts due read these and no paid one. By
// customer: what one customer owes, without the debts of all the others.
QStringList unpaidIndexStatements()
{
    const QString unpaid = QLatin1String(" WHERE ") + QLatin1String(UnpaidCondition);
    return {QLatin1String("CREATE INDEX IF NOT EXISTS acquisti_non_pagati ON acquisti (data)")
                + unpaid,
            QLatin1String("CREATE INDEX IF NOT EXISTS acquisti_cliente_non_pagati ON acquisti "
                          "(idcli)")
                + unpaid};
}

const char *const ConnectionFailedMessage =
    "Attenzione! Errore di connessione al database! Se il problema persiste contattare "
    "l'assistenza tecnica!";

QString &nomedbValue()
{
    static QString value;
    return value;
}

QString &dbfileValue()
{
    static QString value;
    return value;
}

QString &connectOptions()
{
    static QString value;
    return value;
}

struct Failure
{
    QString text;
    bool recordGone = false;
    // The table of the record gone.
    QString goneTable;
};

Failure &lastFailure()
{
    static Failure value;
    return value;
}

void setFailure(const QString &text)
{
    lastFailure() = {text, false, QString()};
}

void showIfAsked(Report report)
{
    if (report == Report::Show)
        Messages::show(lastFailure().text);
}

// Whether a statement reads the file or changes it: a change that fails is not saved.
enum class Access { Read, Write };

// SQLite's busy code, also in its extended forms: another connection holds the file.
bool isBusy(const QSqlError &error)
{
    constexpr int SqliteBusy = 5;
    bool isCode = false;
    const int code = error.nativeErrorCode().toInt(&isCode);
    return isCode && (code & 0xff) == SqliteBusy;
}

constexpr int SqliteReadOnly = 8;
constexpr int SqliteIoError = 10;

// SQLite's primary code of a failure; -1 where there is none.
int primaryCode(const QSqlError &error)
{
    bool isCode = false;
    const int code = error.nativeErrorCode().toInt(&isCode) & 0xff;
    return isCode ? code : -1;
}

// SQLite's read-only and I/O codes, also in their extended forms: the file cannot be changed (a
// file made unchangeable while the program runs fails with an I/O error, and every read after it).
bool cannotBeChanged(const QSqlError &error)
{
    const int code = primaryCode(error);
    return code == SqliteReadOnly || code == SqliteIoError;
}

// A failure that leaves the file of no use to the rest of the gesture.
bool stopsTheGesture(const QSqlError &error)
{
    return isBusy(error) || cannotBeChanged(error);
}

// The database's text of a failed read; while another program holds the file, the user is told
// so and to try again, beside it. A file that cannot be changed is said in the user's words alone.
QString readErrorText(const QSqlError &error)
{
    if (cannotBeChanged(error))
        return readOnlyText();
    if (!isBusy(error))
        return errorText(error);
    return QCoreApplication::translate("Marnu", "Another program is using the data file: it "
                                                "could not be read. Try again in a moment. (%1)")
        .arg(errorText(error));
}

// Records a failure with its text, told as asked. One that leaves the file of no use stops the
// gesture's writes, and its reads unless the file can still be read, and is told once in it.
void recordFailure(const QSqlError &error, const QString &text, Report how)
{
    if (!stopsTheGesture(error)) {
        setFailure(text);
        showIfAsked(how);
        return;
    }
    // A file that may only be read is still read: the pages show what it holds.
    const GestureFailure::Stop stop = primaryCode(error) == SqliteReadOnly
        ? GestureFailure::Stop::Writes
        : GestureFailure::Stop::ReadsAndWrites;
    GestureFailure::meet(text, stop, how == Report::Show);
    setFailure(GestureFailure::text());
}

// A gesture that met a file it cannot use touches it no more: what it asks is refused with the
// failure it met, told once.
bool refusedInThisGesture(Report how, Access access = Access::Write)
{
    if (access == Access::Write ? !GestureFailure::met() : !GestureFailure::readsStopped())
        return false;
    setFailure(GestureFailure::text());
    if (how == Report::Show)
        GestureFailure::sayOnce();
    return true;
}

void fail(const QSqlError &error, Report how, Access access = Access::Read)
{
    // A read the gesture needs for a change: the change is what the user misses.
    const bool change = access == Access::Write || GestureFailure::changing();
    recordFailure(error, change ? writeErrorText(error) : readErrorText(error), how);
}

void failGone(const QString &table, Report how)
{
    lastFailure() = {recordGoneText(table), true, table};
    showIfAsked(how);
}

bool prepareAndRun(QSqlQuery &query, const QString &sql, const QVariantList &values,
                   Report report, Access access = Access::Read)
{
    if (refusedInThisGesture(report, access))
        return false;
    if (!query.prepare(sql)) {
        fail(query.lastError(), report, access);
        return false;
    }
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, bindable(values.at(i)));
    if (!query.exec()) {
        fail(query.lastError(), report, access);
        return false;
    }
    return true;
}

QString quotedName(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString quotedText(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// Whether the file keeps SQLite's record of the highest id each table has given.
bool holdsSequence()
{
    QSqlQuery query(db());
    return prepareAndRun(
               query,
               QStringLiteral(
                   "select 1 from sqlite_master where type='table' and name='sqlite_sequence'"),
               {}, Report::Quiet)
           && query.next();
}

// The ids a table has given or that other tables' rows still name as one of its records, as a
// union of selects of one column, m.
QString usedIdsUnion(const QString &table, bool withSequence)
{
    QStringList used{QStringLiteral("SELECT max(id) AS m FROM %1").arg(quotedName(table))};
    if (withSequence) {
        used.append(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=%1 COLLATE NOCASE")
                        .arg(quotedText(table)));
    }
    for (const Reference &reference : References) {
        if (table.compare(QLatin1String(reference.table), Qt::CaseInsensitive) != 0)
            continue;
        // Only an integer can name a row; a text sorts above every number and would win.
        const QString column = quotedName(QLatin1String(reference.column));
        used.append(QStringLiteral("SELECT max(%1) FROM %2 WHERE typeof(%1)='integer'")
                        .arg(column, quotedName(QLatin1String(reference.referrer))));
    }
    return used.join(QLatin1String(" UNION ALL "));
}

bool hasReferences(const QString &table)
{
    for (const Reference &reference : References) {
        if (table.compare(QLatin1String(reference.table), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Whether the table can give no further id: SQLite then speaks of a datatype or of a full disk.
bool idsUsedUp(const QString &table)
{
    QSqlQuery query(db());
    return query.exec(QStringLiteral("SELECT max(m) FROM (%1)")
                          .arg(usedIdsUnion(table, holdsSequence())))
           && query.next() && query.value(0).toLongLong() == std::numeric_limits<qint64>::max();
}

QString idsUsedUpText()
{
    return QCoreApplication::translate(
        "Marnu", "Nothing was saved: the data file has no number left for a new entry of this kind.");
}

// Runs statements in one transaction; on any failure rolls back and says so.
bool runAll(const QStringList &statements)
{
    Transaction transaction;
    if (!transaction.isActive())
        return false;
    for (const QString &sql : statements) {
        QSqlQuery query(db());
        if (!query.exec(sql)) {
            setFailure(errorText(query.lastError()));
            return false;
        }
    }
    return transaction.commit(Report::Quiet);
}

QStringList toList(const char *const *begin, const char *const *end)
{
    QStringList list;
    for (auto it = begin; it != end; ++it)
        list.append(QString::fromLatin1(*it));
    return list;
}

// Makes the tables the open file lacks, as a new file gets them, all or none. False, with the
// database's text in lastErrorText(), when the file cannot be read or cannot take them.
bool makeMissingTables()
{
    QSqlQuery query(db());
    if (!query.exec(QLatin1String(TablesOfTheFile))) {
        setFailure(errorText(query.lastError()));
        return false;
    }
    QStringList held;
    while (query.next())
        held.append(query.value(0).toString());
    QStringList statements;
    for (const Table &table : Tables) {
        if (!held.contains(QLatin1String(table.name)))
            statements.append(QLatin1String(table.create));
    }
    return statements.isEmpty() || runAll(statements);
}

bool isOwnTable(const QString &name)
{
    for (const Table &table : Tables) {
        if (name.compare(QLatin1String(table.name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Runs one statement of a batch; false, with the database's text, when it failed.
bool runQuiet(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(db());
    return prepareAndRun(query, sql, values, Report::Quiet);
}

// The first column of every row a statement reads, or nothing when it fails.
std::optional<QStringList> readAll(const QSqlDatabase &connection, const QString &sql,
                                   const QVariantList &values = {})
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return std::nullopt;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        return std::nullopt;
    QStringList rows;
    while (query.next())
        rows.append(query.value(0).toString());
    return rows;
}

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

// SQLite's own description of a table: its columns, its indexes and, where asked, its rows' ids.
std::optional<QStringList> describe(const QSqlDatabase &connection, const QString &table,
                                    bool withIds)
{
    QStringList description;
    const QStringList statements{
        QStringLiteral("SELECT cid||'|'||name||'|'||type||'|'||\"notnull\"||'|'||"
                       "quote(dflt_value)||'|'||pk||'|'||hidden FROM pragma_table_xinfo(?)"),
        QStringLiteral("SELECT seq||'|'||name||'|'||\"unique\"||'|'||origin||'|'||partial FROM "
                       "pragma_index_list(?)"),
    };
    for (const QString &sql : statements) {
        const std::optional<QStringList> rows = readAll(connection, sql, {table});
        if (!rows)
            return std::nullopt;
        description += *rows;
    }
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

// Whether a table made by the changed statement reads as one made by the stored statement, and
// gives each id once, tried on an empty database of its own before the file is touched.
bool madeAlike(const QString &table, const QString &stored, const QString &changed)
{
    const QString name = QStringLiteral("marnu_statement_check");
    bool alike = false;
    {
        QSqlDatabase scratch = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        scratch.setDatabaseName(QStringLiteral(":memory:"));
        if (scratch.open()) {
            std::optional<QStringList> before;
            std::optional<QStringList> after;
            if (QSqlQuery(scratch).exec(stored)) {
                before = describe(scratch, table, false);
                QSqlQuery(scratch).exec(QStringLiteral("DROP TABLE %1").arg(quotedName(table)));
            }
            if (before && QSqlQuery(scratch).exec(changed))
                after = describe(scratch, table, false);
            const std::optional<QStringList> sequence = readAll(
                scratch,
                QStringLiteral("SELECT name FROM sqlite_master WHERE name='sqlite_sequence'"));
            alike = before && after && *before == *after && sequence && sequence->size() == 1;
            scratch.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return alike;
}

// The own tables whose ids the program gives itself, in lower case: SQLite would give the id of
// the highest row deleted again, or none at all where the id is not the row's number.
QStringList &tablesGivingOwnIds()
{
    static QStringList value;
    return value;
}

bool programGivesIds(const QString &table)
{
    return tablesGivingOwnIds().contains(table.toLower());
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

// Changes the statement of one table inside the running transaction, kept only when SQLite's
// description of the table, its rows' ids included, reads the same after as before.
bool changeStatement(const QString &table, const QString &create)
{
    const std::optional<QStringList> before = describe(db(), table, true);
    if (!before || !runQuiet(QStringLiteral("SAVEPOINT marnu_statement")))
        return false;
    return keepIfDescribedAsBefore(QStringLiteral("marnu_statement"), table, *before,
                                   storeStatement(table, create));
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

// Keeps in SQLite's record the highest id the table has given or that rows still name.
bool recordHighestId(const QString &table)
{
    std::optional<QSqlQuery> highest = select(
        QStringLiteral("SELECT max(m) FROM (%1)").arg(usedIdsUnion(table, true)), {},
        Report::Quiet);
    if (!highest || !highest->next())
        return false;
    const QVariant seq = highest->value(0);
    highest->finish();
    return runQuiet(QStringLiteral("DELETE FROM sqlite_sequence WHERE name=? COLLATE NOCASE"),
                    {table})
           && (seq.isNull()
               || runQuiet(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                           {table, seq}));
}

// Makes the tables of a file from before SQLite kept their ids give each id once, all in one
// transaction: a start stopped midway leaves the file as it was. The rows stay where they are:
// where SQLite says the id is the row's own number, only the statement SQLite keeps for the
// table changes (copying five years of purchases and sorting their indexes again would keep the
// baker's first start waiting for tens of seconds). The next id of each table is above every id
// it holds and, for customers, every id that rows still name. A table whose statement cannot be
// changed so that SQLite reads the table the same is copied into one made anew; one whose id is
// no row number, or that cannot be copied so either, stays as it is and the program gives its
// ids once itself.
bool giveIdsOnce()
{
    struct Change
    {
        QString name;
        QString stored;
        QString changed; // the statement that gives each id once, where it could be written
    };
    QList<Change> tables;
    std::optional<QSqlQuery> read = select(
        QStringLiteral("select name, sql from sqlite_master where type='table'"), {},
        Report::Quiet);
    if (!read)
        return false;
    QList<std::pair<QString, QString>> own;
    while (read->next()) {
        const QString name = read->value(0).toString();
        const QString sql = read->value(1).toString();
        if (isOwnTable(name) && !TableStatement::givesIdsOnce(sql))
            own.append({name, sql});
    }
    read->finish();
    QStringList byProgram;
    for (const auto &[name, sql] : std::as_const(own)) {
        tablesGivingOwnIds().append(name.toLower());
        if (!idIsRowNumber(name)) {
            byProgram.append(name);
            continue;
        }
        QString create = TableStatement::withIdsGivenOnce(sql);
        if (!create.isEmpty() && !madeAlike(name, sql, create))
            create.clear();
        tables.append({name, sql, create});
    }
    if (tables.isEmpty()
        && std::all_of(byProgram.begin(), byProgram.end(), highestIdRecorded))
        return true;

    Transaction transaction;
    if (!transaction.isActive() || !makeSequenceRecord())
        return false;
    QStringList changed;
    for (const Change &table : std::as_const(tables)) {
        if ((!table.changed.isEmpty() && changeStatement(table.name, table.changed))
            || copyWithOwnIds(table.name, table.stored))
            changed.append(table.name);
        else
            byProgram.append(table.name);
    }
    for (const QString &name : changed + byProgram) {
        if (!recordHighestId(name))
            return false;
    }
    if (!transaction.commit(Report::Quiet))
        return false;
    for (const QString &name : std::as_const(changed))
        tablesGivingOwnIds().removeAll(name.toLower());
    return true;
}

// Makes the file with its four tables. False when it could not; no half-made file remains.
bool createDatabaseFile()
{
    const QString path = dbfile();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    connettidb();
    QSqlDatabase connection = db();
    if (!connection.open())
        return false;
    const bool created = makeMissingTables();
    connection.close();
    if (!created)
        QFile::remove(path);
    return created;
}

// The options of a connection that only reads the file, beside the ones it was given.
QString readOnlyOptions(const QString &options)
{
    const QString readOnly = QStringLiteral("QSQLITE_OPEN_READONLY");
    return options.isEmpty() ? readOnly : options + QLatin1Char(';') + readOnly;
}

// Whether SQLite opened the file for reading only (a file its user may only read).
bool isReadOnly(const QSqlDatabase &connection)
{
    sqlite3 *handle = handleOf(connection);
    return handle && sqlite3_db_readonly(handle, "main") == 1;
}

QString busyAtStartText()
{
    return QCoreApplication::translate(
        "Marnu", "Another program is using the data file: start Marnu again once that program "
                 "is closed.");
}

// Keeps the file to this connection alone while the start changes it, so that no other program
// comes between its steps. False only when another program holds it past the usual wait: the
// wait window shows meanwhile. A file that cannot be held for another reason (it is no database)
// goes on to the steps, which say what is wrong.
bool holdForStart(StartupWait::Watch &wait)
{
    QSqlQuery query(db());
    int patience = 5000;
    if (query.exec(QStringLiteral("PRAGMA busy_timeout")) && query.next())
        patience = query.value(0).toInt();
    query.finish();
    // SQLite keeps every lock it takes from now on, until the start lets it go.
    query.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    query.finish();
    QElapsedTimer waited;
    waited.start();
    bool held = false;
    for (int step = 0;; ++step) {
        // At once first; then a little at a time, with the window painted between.
        query.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(step == 0 ? 0 : 100));
        held = query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        if (held || !isBusy(query.lastError()) || waited.elapsed() >= patience)
            break;
        wait.show();
        wait.keepPainted();
    }
    const bool busy = !held && isBusy(query.lastError());
    if (held)
        query.exec(QStringLiteral("COMMIT"));
    query.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(patience));
    return !busy;
}

// Lets other programs reach the file again.
void releaseAfterStart()
{
    QSqlQuery query(db());
    query.exec(QStringLiteral("PRAGMA locking_mode=NORMAL"));
    // SQLite lets its locks go at the next access of the file.
    query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
}

// The steps a start makes once on a file (the tables it lacks, the changes of earlier versions,
// the indexes), all under one hold of the file. A file another program holds is left untouched,
// and the program must end. A read-only file is only read. What the user must learn is in said.
bool runOneTimeSteps(StartupWait::Watch &wait, bool existed, bool readOnly, QStringList &said)
{
    if (!readOnly && !holdForStart(wait)) {
        releaseAfterStart();
        said.append(busyAtStartText());
        return false;
    }
    bool ready = true;
    if (existed) {
        // A file may lack some of the tables (a first start stopped before they were committed):
        // it gets them as a new file does. One that cannot be read or cannot take them is of no
        // use: the user learns what the database said, and the program ends as on a failed
        // connection.
        if (!makeMissingTables()) {
            if (!readOnly)
                said.append(lastFailure().text);
            said.append(QString::fromLatin1(ConnectionFailedMessage));
            ready = false;
        } else if (!readOnly) {
            AggiornamentoDatabase();
            if (!giveIdsOnce())
                said.append(lastFailure().text);
            // Quiet: until it can be done, the fill bills the worked-out totals all the same.
            correctStandingTotals();
        }
    }
    // Indexes only speed reads up: a file where they cannot be made still works.
    if (ready && !readOnly) {
        runAll(toList(std::begin(IndexStatements), std::end(IndexStatements))
               + unpaidIndexStatements());
    }
    if (!readOnly)
        releaseAfterStart();
    return ready;
}

// The one-time steps with the wait window shown while they take more than a moment; what they
// have to say comes once the window has gone.
bool makeOneTimeSteps(bool existed, bool readOnly)
{
    QStringList said;
    bool ready = false;
    {
        StartupWait::Watch wait(db());
        ready = runOneTimeSteps(wait, existed, readOnly, said);
    }
    for (const QString &text : std::as_const(said))
        Messages::show(text);
    return ready;
}

} // namespace

QString errorText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

QString writeErrorText(const QSqlError &error)
{
    if (cannotBeChanged(error))
        return readOnlyText();
    // SQLite's busy code, also in its extended forms: another connection holds the file.
    if (!isBusy(error))
        return errorText(error);
    return QCoreApplication::translate(
               "Marnu", "Another program is using the data file: the change was not saved. (%1)")
        .arg(errorText(error));
}

QString readOnlyText()
{
    return QCoreApplication::translate(
        "Marnu", "The data file cannot be changed: you can look, nothing you change will be "
                 "saved.");
}

sqlite3 *handleOf(const QSqlDatabase &connection)
{
    if (!connection.driver())
        return nullptr;
    const QVariant handle = connection.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

QString nomedb()
{
    return nomedbValue();
}

QString dbfile()
{
    return dbfileValue();
}

QSqlDatabase db()
{
    return QSqlDatabase::database(QLatin1String(ConnectionName), false);
}

void connettidb()
{
    QSqlDatabase connection = db();
    connection.setDatabaseName(dbfile());
}

void setConnectOptions(const QString &options)
{
    connectOptions() = options;
}

bool openAtStartup()
{
    GestureFailure::forget();
    nomedbValue() = QStringLiteral("marnu_db.sdb");
    if (QSqlDatabase::contains(QLatin1String(ConnectionName))) {
        db().close();
    } else {
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(ConnectionName));
    }
    db().setConnectOptions(connectOptions());
    tablesGivingOwnIds().clear();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    dbfileValue() = QDir(folder).absoluteFilePath(nomedb());
    // Another copy of the program on the file: this one touches nothing of it and ends.
    QDir().mkpath(folder);
    const DataFileLock::Taken lock = DataFileLock::take(dbfile());
    if (lock == DataFileLock::Taken::ByAnotherCopy)
        return false;

    const bool existed = QFileInfo::exists(dbfile());
    if (!existed && !createDatabaseFile())
        Messages::show(Lingua::kErroreCreazioneDB());

    // Qt's SQLite driver would make an empty file where none is: a missing file is a failure.
    connettidb();
    QSqlDatabase connection = db();
    // Where no lock can be made (a read-only folder) another copy could write beside this one:
    // the file is only looked at.
    const bool unlocked = lock == DataFileLock::Taken::Nowhere;
    if (unlocked)
        connection.setConnectOptions(readOnlyOptions(connectOptions()));
    const QString connectionFailed = QString::fromLatin1(ConnectionFailedMessage);
    if (!QFileInfo::exists(dbfile()) || !connection.open()) {
        Messages::show(connectionFailed);
        return false;
    }
    const bool readOnly = unlocked || isReadOnly(connection);
    if (readOnly)
        Messages::show(readOnlyText());
    if (!makeOneTimeSteps(existed, readOnly)) {
        connection.close();
        return false;
    }
    return true;
}

void AggiornamentoDatabase()
{
    QSqlQuery probe(db());
    if (probe.exec(QStringLiteral("select costoservizio from clienti")))
        return;
    const QString probeError = errorText(probe.lastError());
    if (!probeError.contains(QLatin1String("no such column"), Qt::CaseInsensitive)) {
        Messages::show(probeError);
        return;
    }
    QSqlQuery alter(db());
    if (!alter.exec(QStringLiteral("ALTER TABLE clienti ADD costoservizio double")))
        Messages::show(errorText(alter.lastError()));
}

void closeAtShutdown()
{
    GestureFailure::forget();
    QSqlDatabase connection = db();
    if (connection.isOpen())
        connection.close();
    DataFileLock::release();
}

std::optional<QSqlQuery> select(const QString &sql, const QVariantList &values, Report report)
{
    QSqlQuery query(db());
    query.setForwardOnly(true);
    if (!prepareAndRun(query, sql, values, report))
        return std::nullopt;
    return query;
}

bool execute(const QString &sql, const QVariantList &values, Report report)
{
    QSqlQuery query(db());
    return prepareAndRun(query, sql, values, report, Access::Write);
}

void DatabaseRecord::setColumn(const QString &name, const QVariant &value)
{
    for (auto &column : m_columns) {
        if (column.first == name) {
            column.second = value;
            return;
        }
    }
    m_columns.append({name, value});
}

QString newIdSelect(const QString &table)
{
    if (!hasReferences(table) && !programGivesIds(table))
        return {};
    return QStringLiteral("SELECT ifnull(max(m),0)+1 FROM (%1)")
        .arg(usedIdsUnion(table, holdsSequence()));
}

bool idsGivenByProgram(const QString &table)
{
    return programGivesIds(table);
}

std::optional<qint64> nextIdGivenByProgram(const QString &table)
{
    std::optional<QSqlQuery> next = select(newIdSelect(table), {}, Report::Quiet);
    if (!next || !next->next())
        return std::nullopt;
    return next->value(0).toLongLong();
}

bool recordIdGiven(const QString &table, qint64 id)
{
    if (refusedInThisGesture(Report::Quiet))
        return false;
    return !holdsSequence()
        || (execute(QStringLiteral("UPDATE sqlite_sequence SET seq=? WHERE name=? COLLATE NOCASE "
                                   "AND seq<?"),
                    {id, table, id}, Report::Quiet)
            && execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?, ? WHERE "
                                      "NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name=? "
                                      "COLLATE NOCASE)"),
                       {table, id, table}, Report::Quiet));
}

QString insertFailureText(const QString &table, const QSqlError &error)
{
    // A file the gesture cannot use is not to be read for the reason.
    if (stopsTheGesture(error))
        return writeErrorText(error);
    return idsUsedUp(table) ? idsUsedUpText() : writeErrorText(error);
}

namespace {

// Records a failed insert as the user is told of it.
void failInsert(const QString &table, const QSqlError &error, Report how)
{
    // Met by the insert itself, or before it (the look for the id it takes).
    if (refusedInThisGesture(how))
        return;
    recordFailure(error, insertFailureText(table, error), how);
}

// The insert into a table whose ids the program gives, which names the id it gave: its id need
// not be the row's number. The id is kept in SQLite's record of the highest, with the row or not
// at all, so that it is not given again once the row is deleted.
std::optional<qint64> insertGivingId(const QString &table, const QString &sql,
                                     const QVariantList &values,
                                     const std::optional<Owner> &owner, Report report)
{
    if (!runQuiet(QStringLiteral("SAVEPOINT marnu_insert"))) {
        if (!refusedInThisGesture(report))
            showIfAsked(report);
        return std::nullopt;
    }
    const auto undo = [] {
        QSqlQuery(db()).exec(QStringLiteral("ROLLBACK TO marnu_insert"));
        QSqlQuery(db()).exec(QStringLiteral("RELEASE marnu_insert"));
    };
    QSqlQuery query(db());
    if (!prepareAndRun(query, sql, values, Report::Quiet, Access::Write)) {
        const QSqlError error = query.lastError();
        query.finish();
        undo();
        failInsert(table, error, report);
        return std::nullopt;
    }
    // Only the owner's absence stops the insert: he is what is gone.
    if (!query.next()) {
        query.finish();
        undo();
        failGone(owner ? owner->table : table, report);
        return std::nullopt;
    }
    const qint64 id = query.value(0).toLongLong();
    query.finish();
    if (!recordIdGiven(table, id) || !execute(QStringLiteral("RELEASE marnu_insert"), {}, Report::Quiet)) {
        undo();
        if (!refusedInThisGesture(report))
            showIfAsked(report);
        return std::nullopt;
    }
    return id;
}

// The insert of record, made conditional on the owner when there is one.
std::optional<qint64> insertInto(const QString &table, const DatabaseRecord &record,
                                 const std::optional<Owner> &owner, Report report)
{
    if (refusedInThisGesture(report))
        return std::nullopt;
    // The looks it takes before the write are part of the change.
    const GestureFailure::Change change;
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto &[name, value] : record.columns()) {
        names.append(quotedName(name));
        marks.append(QStringLiteral("?"));
        values.append(value);
    }
    // Chosen in the insert itself: no other write can come between the look and the write.
    const QString newId = newIdSelect(table);
    const QString idName = quotedName(QStringLiteral("id"));
    if (!newId.isEmpty() && !names.contains(idName)) {
        names.prepend(idName);
        marks.prepend(QLatin1Char('(') + newId + QLatin1Char(')'));
    }
    QString sql;
    if (owner) {
        if (names.isEmpty()) {
            names.append(QStringLiteral("id"));
            marks.append(QStringLiteral("NULL"));
        }
        // One statement: the owner cannot go between the look and the write.
        sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE EXISTS "
                             "(SELECT 1 FROM %4 WHERE id=?)")
                  .arg(quotedName(table), names.join(QLatin1Char(',')),
                       marks.join(QLatin1Char(',')), quotedName(owner->table));
        values.append(owner->id);
    } else if (names.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName(table));
    } else {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quotedName(table), names.join(QLatin1Char(',')),
                       marks.join(QLatin1Char(',')));
    }
    if (programGivesIds(table))
        return insertGivingId(table, sql + QLatin1String(" RETURNING id"), values, owner, report);
    QSqlQuery query(db());
    if (!prepareAndRun(query, sql, values, Report::Quiet, Access::Write)) {
        failInsert(table, query.lastError(), report);
        return std::nullopt;
    }
    // Only the owner's absence stops the insert: he is what is gone.
    if (query.numRowsAffected() < 1) {
        failGone(owner ? owner->table : table, report);
        return std::nullopt;
    }
    return query.lastInsertId().toLongLong();
}

} // namespace

std::optional<qint64> insertRecord(const QString &table, const DatabaseRecord &record,
                                   Report report)
{
    return insertInto(table, record, std::nullopt, report);
}

std::optional<qint64> insertRecord(const QString &table, const DatabaseRecord &record,
                                   const Owner &owner, Report report)
{
    return insertInto(table, record, owner, report);
}

namespace {

// The record a row of the table belongs to, named by one of its columns: a customer's purchase
// or standing row. None for a table whose rows belong to nothing.
std::optional<Reference> ownerOf(const QString &table)
{
    for (const Reference &reference : References) {
        if (table.compare(QLatin1String(reference.referrer), Qt::CaseInsensitive) == 0)
            return reference;
    }
    return std::nullopt;
}

QStringList columnNames(const DatabaseRecord &record)
{
    QStringList names;
    for (const auto &column : record.columns())
        names.append(column.first);
    return names;
}

// The UPDATE of the columns on the rows that meet condition. A customer's rows change only while
// the file holds him: the one whose id is bound last (ownerBound), else the one each row names.
// One statement: the owner cannot go between the look and the write.
QString updateStatement(const QString &table, const QStringList &columns, const QString &condition,
                        bool ownerBound)
{
    QStringList assignments;
    for (const QString &name : columns)
        assignments.append(quotedName(name) + QStringLiteral("=?"));
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE (%3)")
                      .arg(quotedName(table), assignments.join(QLatin1Char(',')), condition);
    if (const std::optional<Reference> owner = ownerOf(table)) {
        const QString owned = ownerBound ? QStringLiteral("?")
                                      : quotedName(table) + QLatin1Char('.')
                                            + quotedName(QLatin1String(owner->column));
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 WHERE id=%2)")
                   .arg(quotedName(QLatin1String(owner->table)), owned);
    }
    return sql;
}

QVariantList valuesOf(const DatabaseRecord &record)
{
    QVariantList values;
    for (const auto &column : record.columns())
        values.append(column.second);
    return values;
}

} // namespace

bool updateRecord(const QString &table, qint64 id, const DatabaseRecord &record, Report report)
{
    if (record.columns().isEmpty())
        return true;
    const QString sql =
        updateStatement(table, columnNames(record), QStringLiteral("id=?"), false);
    QSqlQuery query(db());
    if (!prepareAndRun(query, sql, valuesOf(record) << id, report, Access::Write))
        return false;
    if (query.numRowsAffected() > 0)
        return true;
    // No record has the id: the row the user changed was deleted meanwhile. Or it is still
    // there and the customer it belongs to is gone, who is named then.
    const std::optional<Reference> owner = ownerOf(table);
    const bool rowThere = owner && isStored(table, id, Report::Quiet) == true;
    failGone(rowThere ? QLatin1String(owner->table) : table, report);
    return false;
}

QString updateRowsStatement(const QString &table, const QStringList &columns,
                            const QString &condition)
{
    return updateStatement(table, columns, condition, ownerOf(table).has_value());
}

bool updateRows(const QString &table, const DatabaseRecord &record, const QString &condition,
                const QVariantList &values, qint64 ownerId, Report report)
{
    if (record.columns().isEmpty())
        return true;
    QVariantList bound = valuesOf(record) << values;
    const std::optional<Reference> owner = ownerOf(table);
    if (owner)
        bound << ownerId;
    QSqlQuery query(db());
    if (!prepareAndRun(query, updateRowsStatement(table, columnNames(record), condition), bound,
                       report, Access::Write))
        return false;
    // Nothing changed: the owner may be gone, or he has no such rows.
    if (owner && query.numRowsAffected() < 1)
        return requireRecord(QLatin1String(owner->table), ownerId, report);
    return true;
}

std::optional<bool> isStored(const QString &table, qint64 id, Report report)
{
    std::optional<QSqlQuery> row = select(
        QStringLiteral("SELECT 1 FROM %1 WHERE id=?").arg(quotedName(table)), {id}, report);
    if (!row)
        return std::nullopt;
    return row->next();
}

bool requireRecord(const QString &table, qint64 id, Report report)
{
    const std::optional<bool> stored = isStored(table, id, report);
    if (stored == false)
        failGone(table, report);
    return stored.value_or(false);
}

QString lastErrorText()
{
    return lastFailure().text;
}

bool recordWasGone()
{
    return lastFailure().recordGone;
}

bool recordWasGone(const QString &table)
{
    return recordWasGone() && lastFailure().goneTable.compare(table, Qt::CaseInsensitive) == 0;
}

QString recordGoneText(const QString &table)
{
    if (table.compare(QLatin1String("prodotti"), Qt::CaseInsensitive) == 0) {
        return QCoreApplication::translate(
            "Marnu", "This product no longer exists: it was deleted meanwhile.");
    }
    if (table.compare(QLatin1String("clienti"), Qt::CaseInsensitive) == 0) {
        return QCoreApplication::translate(
            "Marnu", "This customer no longer exists: it was deleted meanwhile.");
    }
    return QCoreApplication::translate("Marnu",
                                       "This row no longer exists: it was deleted meanwhile.");
}

Transaction::Transaction(Begin begin)
{
    // A reader that comes to write is refused at once while another holds the file; a writer
    // waits for it as every single write does.
    if (refusedInThisGesture(Report::Quiet))
        return;
    QSqlQuery query(db());
    m_active = query.exec(begin == Begin::Writer ? QStringLiteral("BEGIN IMMEDIATE")
                                                 : QStringLiteral("BEGIN"));
    if (!m_active)
        recordFailure(query.lastError(), writeErrorText(query.lastError()), Report::Quiet);
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit(Report report)
{
    if (!m_active)
        return false;
    // Run here, not through the connection, which keeps no code of a failed commit.
    QSqlQuery query(db());
    if (!query.exec(QStringLiteral("COMMIT"))) {
        fail(query.lastError(), report, Access::Write);
        rollback();
        return false;
    }
    m_active = false;
    return true;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
    m_active = false;
}

QVariant bindable(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    return value;
}

} // namespace appoggioSQLite
