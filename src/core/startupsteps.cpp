#include "startupsteps.h"

#include "database.h"
#include "databaseinternal.h"
#include "datafilelock.h"
#include "filledmonths.h"
#include "idsgivenonce.h"
#include "lingua.h"
#include "messages.h"
#include "standingproducts.h"
#include "standingtotals.h"
#include "startupwait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>

#include <sqlite3.h>

namespace appoggioSQLite {
using namespace detail;
namespace {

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

QStringList ownTables()
{
    QStringList names;
    for (const Table &table : Tables)
        names.append(QLatin1String(table.name));
    return names;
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

// The steps of this version's first start on a file, all or none: the table of the months
// filled is their mark.
bool settleOnFirstStart()
{
    const std::optional<bool> held = holdsFilledMonths();
    if (held != false)
        return held.has_value();
    Transaction transaction;
    return transaction.isActive() && settleStandingProducts() && makeFilledMonths()
           && transaction.commit(Report::Quiet);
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
                said.append(lastErrorText());
            said.append(connectionFailedText());
            ready = false;
        } else if (!readOnly) {
            AggiornamentoDatabase();
            if (!giveIdsOnce(ownTables()))
                said.append(lastErrorText());
            // Quiet: until it can be done, the fill bills the worked-out totals all the same.
            correctStandingTotals();
        }
    }
    if (ready && !readOnly && !settleOnFirstStart())
        said.append(lastErrorText());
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

bool openAtStartup()
{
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
    // A file made now is held by every name it may be given while this copy runs.
    if (!existed && DataFileLock::take(dbfile()) == DataFileLock::Taken::ByAnotherCopy)
        return false;

    // Qt's SQLite driver would make an empty file where none is: a missing file is a failure.
    connettidb();
    QSqlDatabase connection = db();
    // Where no lock can be made (a read-only folder) another copy could write beside this one:
    // the file is only looked at.
    const bool unlocked = lock == DataFileLock::Taken::Nowhere;
    if (unlocked)
        connection.setConnectOptions(readOnlyOptions(connectOptions()));
    const QString connectionFailed = connectionFailedText();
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

} // namespace appoggioSQLite
