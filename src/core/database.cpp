#include "database.h"

#include "datafilelock.h"
#include "lingua.h"
#include "messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QStandardPaths>
#include <QStringList>

#include <limits>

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
bool heldByAnotherProgram(const QSqlError &error)
{
    constexpr int SqliteBusy = 5;
    bool isCode = false;
    const int code = error.nativeErrorCode().toInt(&isCode);
    return isCode && (code & 0xff) == SqliteBusy;
}

// The database's text of a failed read; while another program holds the file, the user is told
// so and to try again, beside it.
QString readErrorText(const QSqlError &error)
{
    if (!heldByAnotherProgram(error))
        return errorText(error);
    return QCoreApplication::translate("Marnu", "Another program is using the data file: it "
                                                "could not be read. Try again in a moment. (%1)")
        .arg(errorText(error));
}

void fail(const QSqlError &error, Report how, Access access = Access::Read)
{
    setFailure(access == Access::Write ? writeErrorText(error) : errorText(error));
    showIfAsked(how);
}

void failGone(const QString &table, Report how)
{
    lastFailure() = {recordGoneText(table), true, table};
    showIfAsked(how);
}

bool prepareAndRun(QSqlQuery &query, const QString &sql, const QVariantList &values,
                   Report report, Access access = Access::Read)
{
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
    return query.exec(QStringLiteral(
               "select 1 from sqlite_master where type='table' and name='sqlite_sequence'"))
           && query.next();
}

// The ids a table has given or that other tables' rows still name as one of its records, as a
// union of selects of one column, m.
QString usedIdsUnion(const QString &table, bool withSequence)
{
    QStringList used{QStringLiteral("SELECT max(id) AS m FROM %1").arg(quotedName(table))};
    if (withSequence) {
        used.append(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=%1")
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
        "Marnu", "Nothing was stored: this file has no id left for a new record of this kind.");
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

// The statement that makes a table of a file from before its ids were given once only, as a new
// file makes it; empty when its id is not the integer key such a table was made with.
QString createWithOwnIds(const QString &create)
{
    static const QRegularExpression idColumn(
        QStringLiteral("([(,]\\s*(?:id|\"id\")\\s+integer)(\\s+PRIMARY\\s+KEY)?(?=\\s*[,)])"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tableKey(
        QStringLiteral("\\s*,\\s*PRIMARY\\s+KEY\\s*\\(\\s*(?:id|\"id\")\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch column = idColumn.match(create);
    const QRegularExpressionMatch key = tableKey.match(create);
    const bool keyOnColumn = column.capturedLength(2) > 0;
    if (!column.hasMatch() || key.hasMatch() == keyOnColumn)
        return {};
    QString made = create;
    if (key.hasMatch()) {
        if (key.capturedStart() < column.capturedEnd())
            return {};
        made.remove(key.capturedStart(), key.capturedLength());
    }
    made.replace(column.capturedStart(), column.capturedLength(),
                 column.captured(1) + QLatin1String(" PRIMARY KEY AUTOINCREMENT"));
    return made;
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

// Makes the tables of a file from before SQLite kept their ids give each id once, all in one
// transaction: a start stopped midway leaves the file as it was. The rows stay where they are:
// the id is the row's own number before and after, so only the statement SQLite keeps for each
// table changes (copying five years of purchases and sorting their indexes again would keep the
// baker's first start waiting for tens of seconds). The next id of each table is above every id
// it holds and, for customers, every id that rows still name.
bool giveIdsOnce()
{
    QList<std::pair<QString, QString>> tables; // name, statement that gives each id once
    QSqlQuery read(db());
    if (!read.exec(QStringLiteral("select name, sql from sqlite_master where type='table'"))) {
        setFailure(errorText(read.lastError()));
        return false;
    }
    while (read.next()) {
        const QString name = read.value(0).toString();
        const QString sql = read.value(1).toString();
        if (!isOwnTable(name) || sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive)
            || sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive))
            continue;
        const QString create = createWithOwnIds(sql);
        if (!create.isEmpty())
            tables.append({name, create});
    }
    read.finish();
    if (tables.isEmpty())
        return true;

    Transaction transaction;
    if (!transaction.isActive())
        return false;
    // SQLite keeps the highest ids in a table of its own, made with the first table that asks.
    if (!holdsSequence()
        && !(runQuiet(QStringLiteral("CREATE TABLE marnu_ids (id integer PRIMARY KEY AUTOINCREMENT)"))
             && runQuiet(QStringLiteral("DROP TABLE marnu_ids"))))
        return false;
    std::optional<QSqlQuery> version = select(QStringLiteral("PRAGMA schema_version"), {},
                                              Report::Quiet);
    if (!version || !version->next())
        return false;
    const qint64 schemaVersion = version->value(0).toLongLong();
    version->finish();
    bool edited = runQuiet(QStringLiteral("PRAGMA writable_schema=ON"));
    for (const auto &[name, create] : std::as_const(tables)) {
        edited = edited
            && runQuiet(QStringLiteral("UPDATE sqlite_master SET sql=? WHERE type='table' AND name=?"),
                        {create, name});
    }
    // A new schema version makes every connection read the statements again.
    edited = edited
        && runQuiet(QStringLiteral("PRAGMA schema_version=%1").arg(schemaVersion + 1));
    QSqlQuery(db()).exec(QStringLiteral("PRAGMA writable_schema=OFF"));
    if (!edited)
        return false;
    // Each table reads back as SQLite parses it, before anything is kept.
    for (const auto &[name, create] : std::as_const(tables)) {
        if (!runQuiet(QStringLiteral("SELECT 1 FROM %1 LIMIT 0").arg(quotedName(name))))
            return false;
        const bool seeded =
            runQuiet(QStringLiteral("DELETE FROM sqlite_sequence WHERE name=?"), {name})
            && runQuiet(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?, m FROM "
                                       "(SELECT max(m) AS m FROM (%1)) WHERE m IS NOT NULL")
                            .arg(usedIdsUnion(name, false)),
                        {name});
        if (!seeded)
            return false;
    }
    return transaction.commit(Report::Quiet);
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

} // namespace

QString errorText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

QString writeErrorText(const QSqlError &error)
{
    if (!heldByAnotherProgram(error))
        return errorText(error);
    return QCoreApplication::translate(
               "Marnu", "Another program is using the data file: the change was not saved. (%1)")
        .arg(errorText(error));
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
    nomedbValue() = QStringLiteral("marnu_db.sdb");
    if (QSqlDatabase::contains(QLatin1String(ConnectionName))) {
        db().close();
    } else {
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(ConnectionName));
    }
    db().setConnectOptions(connectOptions());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    dbfileValue() = QDir(folder).absoluteFilePath(nomedb());
    // Another copy of the program on the file: this one touches nothing of it and ends.
    QDir().mkpath(folder);
    if (!DataFileLock::take(dbfile()))
        return false;

    const bool existed = QFileInfo::exists(dbfile());
    if (!existed && !createDatabaseFile())
        Messages::show(Lingua::kErroreCreazioneDB());

    // Qt's SQLite driver would make an empty file where none is: a missing file is a failure.
    connettidb();
    QSqlDatabase connection = db();
    const QString connectionFailed = QString::fromLatin1(ConnectionFailedMessage);
    if (!QFileInfo::exists(dbfile()) || !connection.open()) {
        Messages::show(connectionFailed);
        return false;
    }
    if (existed) {
        // A file may lack some of the tables (a first start stopped before they were committed):
        // it gets them as a new file does. One that cannot be read or cannot take them (another
        // program holds it past Qt's five seconds of waiting, it is read-only) is of no use: the
        // user learns what the database said, and the program ends as on a failed connection.
        if (!makeMissingTables()) {
            const QString databaseText = lastFailure().text;
            connection.close();
            Messages::show(databaseText);
            Messages::show(connectionFailed);
            return false;
        }
        AggiornamentoDatabase();
        // A file that cannot be changed (another program holds it) still works as it did; the
        // next start tries again.
        if (!giveIdsOnce())
            Messages::show(lastFailure().text);
    }
    // Indexes only speed reads up: a file where they cannot be made still works.
    runAll(toList(std::begin(IndexStatements), std::end(IndexStatements))
           + unpaidIndexStatements());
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
    QSqlDatabase connection = db();
    if (connection.isOpen())
        connection.close();
    DataFileLock::release();
}

std::optional<QSqlQuery> select(const QString &sql, const QVariantList &values, Report report)
{
    QSqlQuery query(db());
    query.setForwardOnly(true);
    if (!prepareAndRun(query, sql, values, Report::Quiet)) {
        setFailure(readErrorText(query.lastError()));
        showIfAsked(report);
        return std::nullopt;
    }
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
    if (!hasReferences(table))
        return {};
    return QStringLiteral("SELECT ifnull(max(m),0)+1 FROM (%1)")
        .arg(usedIdsUnion(table, holdsSequence()));
}

QString insertFailureText(const QString &table, const QSqlError &error)
{
    return idsUsedUp(table) ? idsUsedUpText() : writeErrorText(error);
}

namespace {

// The insert of record, made conditional on the owner when there is one.
std::optional<qint64> insertInto(const QString &table, const DatabaseRecord &record,
                                 const std::optional<Owner> &owner, Report report)
{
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
    QSqlQuery query(db());
    if (!prepareAndRun(query, sql, values, Report::Quiet)) {
        setFailure(insertFailureText(table, query.lastError()));
        showIfAsked(report);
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
    QSqlQuery query(db());
    m_active = query.exec(begin == Begin::Writer ? QStringLiteral("BEGIN IMMEDIATE")
                                                 : QStringLiteral("BEGIN"));
    if (!m_active)
        setFailure(writeErrorText(query.lastError()));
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
