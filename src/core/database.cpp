#include "database.h"

#include "lingua.h"
#include "messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <QStringList>

namespace appoggioSQLite {
namespace {

const char *const ConnectionName = "marnu";

// The four tables, in the order a new file gets them.
struct Table
{
    const char *name;
    const char *create;
};
const Table Tables[] = {
    {"prodotti", "CREATE TABLE prodotti (id integer, codice text, descrizione text, prezzo double, PRIMARY KEY(id))"},
    {"clienti", "CREATE TABLE clienti (id integer, nome text, indirizzo text, cap varchar, comune varchar, prov varchar, tel varchar, note text, zona varchar, costoservizio double, PRIMARY KEY(id))"},
    {"giornisettimana", "CREATE TABLE giornisettimana (id integer, idcliente integer, idprodotto integer, giornosett integer, codice text, descrizione text, prezzo double, quantita double, totale double, PRIMARY KEY(id))"},
    {"acquisti", "CREATE TABLE acquisti (id integer, idcli integer, idprodotto integer, data date, giorno integer, mese integer, anno integer, codice text, descrizione text, prezzo double, quantita double, totale double, consegnato boolean, pagato boolean, PRIMARY KEY(id))"},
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
};

Failure &lastFailure()
{
    static Failure value;
    return value;
}

void setFailure(const QString &text, bool recordGone = false)
{
    lastFailure() = {text, recordGone};
}

void showIfAsked(Report report)
{
    if (report == Report::Show)
        Messages::show(lastFailure().text);
}

void fail(const QSqlError &error, Report how)
{
    setFailure(errorText(error));
    showIfAsked(how);
}

void failGone(const QString &table, Report how)
{
    setFailure(recordGoneText(table), true);
    showIfAsked(how);
}

bool prepareAndRun(QSqlQuery &query, const QString &sql, const QVariantList &values,
                   Report report)
{
    if (!query.prepare(sql)) {
        fail(query.lastError(), report);
        return false;
    }
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, bindable(values.at(i)));
    if (!query.exec()) {
        fail(query.lastError(), report);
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
    return prepareAndRun(query, sql, values, report);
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
    QStringList highest;
    for (const Reference &reference : References) {
        if (table.compare(QLatin1String(reference.table), Qt::CaseInsensitive) != 0)
            continue;
        // Only an integer can name a row; a text sorts above every number and would win.
        const QString column = quotedName(QLatin1String(reference.column));
        highest.append(QStringLiteral("SELECT max(%1) FROM %2 WHERE typeof(%1)='integer'")
                           .arg(column, quotedName(QLatin1String(reference.referrer))));
    }
    if (highest.isEmpty())
        return {};
    highest.prepend(QStringLiteral("SELECT max(id) AS m FROM %1").arg(quotedName(table)));
    return QStringLiteral("SELECT ifnull(max(m),0)+1 FROM (%1)")
        .arg(highest.join(QLatin1String(" UNION ALL ")));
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
    if (!prepareAndRun(query, sql, values, report))
        return std::nullopt;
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

bool updateRecord(const QString &table, qint64 id, const DatabaseRecord &record, Report report)
{
    if (record.columns().isEmpty())
        return true;
    QStringList assignments;
    QVariantList values;
    for (const auto &[name, value] : record.columns()) {
        assignments.append(quotedName(name) + QStringLiteral("=?"));
        values.append(value);
    }
    values.append(id);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE id=?")
                            .arg(quotedName(table), assignments.join(QLatin1Char(',')));
    QSqlQuery query(db());
    if (!prepareAndRun(query, sql, values, report))
        return false;
    // No record has the id: the row the user changed was deleted meanwhile.
    if (query.numRowsAffected() < 1) {
        failGone(table, report);
        return false;
    }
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

Transaction::Transaction()
{
    QSqlDatabase connection = db();
    m_active = connection.transaction();
    if (!m_active)
        setFailure(errorText(connection.lastError()));
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit(Report report)
{
    if (!m_active)
        return false;
    QSqlDatabase connection = db();
    if (!connection.commit()) {
        fail(connection.lastError(), report);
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
    db().rollback();
    m_active = false;
}

QVariant bindable(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    return value;
}

} // namespace appoggioSQLite
