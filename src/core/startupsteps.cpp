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

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <optional>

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
// month of every customer through the day index, so the older index without it gives way. The
// unpaid purchases, in date order and by customer, are what the amounts due read: no paid one.
// The products the purchases name: every start reads the highest and lowest of them, as it does
// of the customers and products the default weeks and the fill's record name. The standing rows
// by customer: the fill's question also looks for every customer's default week.
struct Index
{
    const char *name;
    const char *on;
    bool unpaidOnly;
};
const Index Indexes[] = {
    {"acquisti_giorno", "acquisti (anno, mese, giorno)", false},
    {"acquisti_cliente_giorno", "acquisti (idcli, anno, mese, giorno)", false},
    {"acquisti_non_pagati", "acquisti (data)", true},
    {"acquisti_cliente_non_pagati", "acquisti (idcli)", true},
    {"acquisti_prodotto", "acquisti (idprodotto)", false},
    {"giornisettimana_cliente", "giornisettimana (idcliente)", false},
    {"giornisettimana_prodotto", "giornisettimana (idprodotto)", false},
    {"mesiriempiti_cliente", "mesiriempiti (idcli)", false},
    {"mesiscrittiprima_cliente", "mesiscrittiprima (idcli)", false},
};
const char *const IndexGivenWay = "acquisti_cliente_mese";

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

// Whether the file holds the four tables.
bool holdsTables()
{
    const std::optional<QStringList> held = readAll(db(), QLatin1String(TablesOfTheFile));
    return held && std::all_of(std::begin(Tables), std::end(Tables), [&held](const Table &table) {
               return held->contains(QLatin1String(table.name));
           });
}

// Whether the customers have the service cost an earlier version lacked.
bool holdsServiceCost()
{
    const std::optional<QStringList> column = readAll(
        db(), QStringLiteral("SELECT 1 FROM pragma_table_info('clienti') "
                             "WHERE lower(name)='costoservizio'"));
    return column && !column->isEmpty();
}

bool addServiceCost()
{
    AggiornamentoDatabase();
    return holdsServiceCost();
}

bool makeOwnIdRecord()
{
    if (makeIdRecord(ownTables()))
        return true;
    setFailure(idRecordNotMadeText(lastErrorText()));
    return false;
}

bool giveOwnTablesIdsOnce()
{
    return giveIdsOnce(ownTables());
}

bool ownTablesGiveIdsOnce()
{
    return givesIdsOnce(ownTables());
}

// Indexes only speed reads up: a file where they cannot be made still works.
bool makeIndexes()
{
    QStringList statements;
    for (const Index &index : Indexes) {
        QString sql = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2")
                          .arg(QLatin1String(index.name), QLatin1String(index.on));
        if (index.unpaidOnly)
            sql += QLatin1String(" WHERE ") + QLatin1String(UnpaidCondition);
        statements.append(sql);
    }
    statements.append(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(IndexGivenWay)));
    return runAll(statements);
}

bool holdsIndexes()
{
    const std::optional<QStringList> held = readAll(
        db(), QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type='index'"));
    return held && !held->contains(QLatin1String(IndexGivenWay))
        && std::all_of(std::begin(Indexes), std::end(Indexes), [&held](const Index &index) {
               return held->contains(QLatin1String(index.name));
           });
}

// The first start of a version that keeps the fill's record: the decision on the standing rows,
// and the record's beginning.
bool beginFillRecord()
{
    return settleStandingProducts() && noteRecordBeginning();
}

// What a start does when a check or a step cannot be made.
enum class OnFailure {
    End,  // the file is of no use: the user learns what the database said, and the program ends
    Say,  // the user learns what the database said, and the program goes on
    Quiet // the program goes on as well without it (or it has said it already)
};

// What makes the file's schema right, judged with SQLite at every start whatever the file's
// number: a file changed by hand, or whose number another program set, is made right again. A
// check decides nothing about rows, and making it on a file that shows it changes nothing.
struct Check
{
    // Whether the file shows it, asked of SQLite cheaply, since it runs at every start.
    bool (*shown)();
    // Makes it on the held file; false, with the database's text, when it could not.
    bool (*make)();
    OnFailure onFailure;
};

const Check Checks[] = {
    // The tables a new file gets; a first start stopped before they were committed left some.
    {holdsTables, makeMissingTables, OnFailure::End},
    // The service cost of the customers.
    {holdsServiceCost, addServiceCost, OnFailure::Quiet},
    // The record of the months the fill wrote, of its beginning and of the months before it.
    {holdsFillRecord, makeFillRecord, OnFailure::Say},
    // The program's own record of the highest id given of each table, made as the program makes
    // it.
    {idRecordShaped, makeOwnIdRecord, OnFailure::Say},
    // The tables give each id once.
    {ownTablesGiveIdsOnce, giveOwnTablesIdsOnce, OnFailure::Say},
    // The indexes the pages and these checks read through.
    {holdsIndexes, makeIndexes, OnFailure::Quiet},
};

// A change of the file's rows that a start makes once, by its number. The file keeps the number
// of the last step done in PRAGMA user_version, written in the step's transaction with the
// change: a step is made whole with its number or not at all, and a file that has had it never
// has it again, whatever is dropped or changed by hand since. What a new step must meet: it takes
// the next number, at the end (never renumber a step or take one out: a file's number tells which
// steps it has had); it runs inside the transaction it is given, on a file the checks have made
// right and that has had every step before it (one that fails keeps the ones after it for the next
// start); it decides about rows from what the file holds when it first runs; and, made again on a
// file that had it (another program may set the number back), it changes nothing the program shows
// or does. A file a later version made keeps its number.
struct Step
{
    int number;
    // Makes the change inside the step's transaction, judging with SQLite what the file holds;
    // false, with the database's text, when it could not.
    bool (*make)();
    OnFailure onFailure;
};

// Numbers 1, 2, 3 and 5 went to what the checks now make at every start.
const Step Steps[] = {
    // Until it can be done, the fill bills the worked-out totals all the same.
    {4, correctStandingTotals, OnFailure::Quiet},
    // The standing rows that name a product an older version deleted, whose id it gave again;
    // the purchases there were before the fill's record began.
    {6, beginFillRecord, OnFailure::Say},
    // The rows the first start of the version before took off a product they order under its
    // code.
    {7, restoreRenamedProducts, OnFailure::Say},
    // The months that held purchases when this version first opened the file: emptied since,
    // the fill asks before it writes them again.
    {8, noteMonthsWrittenBefore, OnFailure::Say},
    // The customers there were then, and the record's account of its rows.
    {9, noteRecordAccount, OnFailure::Say},
    // The months that held purchases before the fill kept any record, and who had a default
    // week then: only there the fill asks about a customer without rows.
    {10, noteMonthsBeforeRecord, OnFailure::Say},
};
constexpr int LastStep = std::end(Steps)[-1].number;

// Runs the statement, waiting for another program's hold as long as a statement usually waits,
// with the wait window shown and painted meanwhile. False when it failed.
bool runPatiently(StartupWait::Watch &wait, QSqlQuery &query, const QString &sql)
{
    QSqlQuery timeout(db());
    int patience = 5000;
    if (timeout.exec(QStringLiteral("PRAGMA busy_timeout")) && timeout.next())
        patience = timeout.value(0).toInt();
    timeout.finish();
    QElapsedTimer waited;
    waited.start();
    bool done = false;
    for (int step = 0;; ++step) {
        // At once first; then a little at a time, with the window painted between.
        timeout.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(step == 0 ? 0 : 100));
        done = query.exec(sql);
        if (done || !isBusy(query.lastError()) || waited.elapsed() >= patience)
            break;
        wait.show();
        wait.keepPainted();
    }
    timeout.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(patience));
    return done;
}

// The number of the last step the file has had; empty while another program keeps it from being
// read. A file that cannot be read for another reason (it is no database) counts as having had
// none: the checks say what is wrong.
std::optional<int> stepsDone(StartupWait::Watch &wait)
{
    QSqlQuery query(db());
    if (runPatiently(wait, query, QStringLiteral("PRAGMA user_version")) && query.next())
        return query.value(0).toInt();
    if (isBusy(query.lastError()))
        return std::nullopt;
    return 0;
}

// Whether the file shows every check.
bool showsChecks()
{
    return std::all_of(std::begin(Checks), std::end(Checks),
                       [](const Check &check) { return check.shown(); });
}

// Keeps the file to this connection alone while the start changes it, so that no other program
// comes between its checks and steps. False only when another program holds it past the usual
// wait: the wait window shows meanwhile. A file that cannot be held for another reason (it is no
// database) goes on to the checks, which say what is wrong.
bool holdForStart(StartupWait::Watch &wait)
{
    QSqlQuery query(db());
    // An attempt that fails lets go of the file, so that another program's write goes through
    // meanwhile. Once it is held, SQLite keeps the lock until the start lets it go.
    const bool held = runPatiently(wait, query, QStringLiteral("BEGIN EXCLUSIVE"));
    if (!held)
        return !isBusy(query.lastError());
    query.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    query.exec(QStringLiteral("COMMIT"));
    return true;
}

// Lets other programs reach the file again.
void releaseAfterStart()
{
    QSqlQuery query(db());
    query.exec(QStringLiteral("PRAGMA locking_mode=NORMAL"));
    // SQLite lets its locks go at the next access of the file.
    query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
}

// Makes the step and keeps its number, all or nothing.
bool makeStep(const Step &step)
{
    Transaction transaction(Begin::Writer);
    return transaction.isActive() && step.make()
           && runQuiet(QStringLiteral("PRAGMA user_version=%1").arg(step.number))
           && transaction.commit(Report::Quiet);
}

// Makes the fill's record whole again where another program removed it, all or nothing.
void remakeRemovedRecord(const QStringList &dropped, QStringList &said)
{
    Transaction transaction(Begin::Writer);
    if (transaction.isActive() && remakeFillRecord(dropped) && transaction.commit(Report::Quiet))
        said.append(fillRecordRemadeText());
    else
        said.append(lastErrorText());
}

// Makes right what the checks find wrong, then makes the steps after the number done, under one
// hold of the file, and the fill's record whole again. False when the file is of no use or
// another program holds it; what the user must learn is in said.
bool makeChecksAndSteps(StartupWait::Watch &wait, int done, QStringList &said)
{
    if (!holdForStart(wait)) {
        said.append(busyAtStartText());
        return false;
    }
    // Read before the checks make the tables it lacks anew.
    const bool recordRemoved = fillRecordRemoved(done).value_or(false);
    const QStringList dropped = droppedRecordTables(done).value_or(QStringList());
    for (const Check &check : Checks) {
        if (check.shown() || check.make())
            continue;
        if (check.onFailure != OnFailure::Quiet)
            said.append(lastErrorText());
        if (check.onFailure == OnFailure::End) {
            said.append(connectionFailedText());
            return false;
        }
    }
    for (const Step &step : Steps) {
        if (step.number <= done || makeStep(step))
            continue;
        if (step.onFailure != OnFailure::Quiet)
            said.append(lastErrorText());
        break;
    }
    if (recordRemoved)
        remakeRemovedRecord(dropped, said);
    releaseAfterStart();
    return true;
}

// What a start makes on a file that has had the steps up to done (empty: another program kept it
// from being read): the checks and the one-time steps. A file that shows every check and has had
// every step is only read: no hold, no write, beside whatever another program does. A file
// another program keeps from being read or from being held for something due is left untouched,
// and the program must end. A read-only file is only read. What the user must learn is in said.
bool runOneTimeSteps(StartupWait::Watch &wait, bool readOnly, std::optional<int> done,
                     QStringList &said)
{
    bool ready = true;
    if (readOnly) {
        // A file without the tables is of no use.
        if (!holdsTables()) {
            said.append(connectionFailedText());
            ready = false;
        }
    } else if (!done) {
        said.append(busyAtStartText());
        ready = false;
    } else if (*done < LastStep || !showsChecks() || fillRecordRemoved(*done).value_or(true)) {
        ready = makeChecksAndSteps(wait, *done, said);
    }
    if (ready && !noteTablesGivingOwnIds(ownTables())) {
        said.append(lastErrorText());
        said.append(connectionFailedText());
        ready = false;
    }
    return ready;
}

// The checks and one-time steps with the wait window shown while they take more than a moment;
// what they have to say comes once the window has gone, and once a start that cannot go on has
// let go of the file.
bool makeOneTimeSteps(bool readOnly, std::optional<int> done)
{
    QStringList said;
    bool ready = false;
    {
        StartupWait::Watch wait(db());
        ready = runOneTimeSteps(wait, readOnly, done, said);
    }
    if (!ready)
        db().close();
    for (const QString &text : std::as_const(said))
        Messages::show(text);
    return ready;
}

// The user's settings that name where the program found or made a data file, beside the
// printers' settings.
QString dataFileSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1String("/marnudatafile.conf");
}

const char *const DataFileKey = "dataFile";

// The data file the settings name; empty for none.
QString rememberedDataFile()
{
    const QSettings settings(dataFileSettingsPath(), QSettings::IniFormat);
    return settings.value(QLatin1String(DataFileKey)).toString();
}

bool dataFileWasAt(const QString &path)
{
    return rememberedDataFile() == path;
}

// Written only when it changes: most starts leave the settings as they are. An empty path
// forgets. False when the settings could not be written.
bool rememberDataFileAt(const QString &path)
{
    if (dataFileWasAt(path))
        return true;
    QSettings settings(dataFileSettingsPath(), QSettings::IniFormat);
    if (path.isEmpty())
        settings.remove(QLatin1String(DataFileKey));
    else
        settings.setValue(QLatin1String(DataFileKey), path);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString settingsFolder()
{
    return QDir::toNativeSeparators(QFileInfo(dataFileSettingsPath()).absolutePath());
}

// A start that found the data file but cannot note where it is: a file moved away later could
// not be told from a first start.
QString dataFilePlaceNotKeptText(const QString &path)
{
    return QCoreApplication::translate(
               "Marnu", "Marnu cannot write in %1, where it notes where its data file is. It goes "
                        "on with the data file at %2, but should that file be moved away, Marnu "
                        "could not tell you so. Give Marnu the right to write in %1.")
        .arg(settingsFolder(), QDir::toNativeSeparators(path));
}

// No data file, and no note of one that can be trusted: the file may have been moved away.
QString dataFileUnknownText(const QString &path)
{
    return QCoreApplication::translate(
               "Marnu", "There is no data file at %2, and Marnu cannot tell whether it kept one "
                        "there before: it cannot write in %1, where it notes where its data file "
                        "is. Nothing was made. If your data file was moved, put it back at %2; "
                        "give Marnu the right to write in %1, then start Marnu again.")
        .arg(settingsFolder(), QDir::toNativeSeparators(path));
}

// Where a link on the way to the data file leads to nothing: the data folder, or a folder above
// it, is a link to a folder that is not there, or the file is a link into one. Empty when the
// way is whole.
QString placeLinkedToNothing(const QString &path)
{
    const QFileInfo file(path);
    if (file.isSymLink() && !file.exists()) {
        const QString folder = QFileInfo(file.symLinkTarget()).absolutePath();
        if (!QFileInfo::exists(folder))
            return folder;
    }
    for (QString at = file.absolutePath(); !QDir(at).isRoot();
         at = QFileInfo(at).absolutePath()) {
        const QFileInfo step(at);
        if (step.isSymLink() && !step.exists())
            return step.symLinkTarget();
    }
    return {};
}

QString placeLinkedToNothingText(const QString &path, const QString &missing)
{
    return QCoreApplication::translate(
               "Marnu", "Marnu cannot reach its data file %1: the way to it leads to %2, which is "
                        "not there (a folder removed, a disk not connected). Nothing was made. "
                        "Put that folder back, then start Marnu again.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(missing));
}

// A data file moved away, or a folder emptied, while the program had one there: a new, empty
// register made without a word would look as if the baker's data were lost, and what the baker
// types into it would be missing from his own file once he puts that back.
QString dataFileMissingText(const QString &path)
{
    return QCoreApplication::translate(
               "Marnu", "The data file was not found at %1, where Marnu kept its data until now. "
                        "A new, empty data file is made there: what you type into it will not be "
                        "in your old file. To go on with your data, close Marnu and put the file "
                        "(or a copy of it) back there, as chapter 14 of the manual, \"Your data "
                        "file\", tells.")
        .arg(QDir::toNativeSeparators(path));
}

// Said once, when the start opens a file that cannot be changed; each change refused then says
// that it was not saved.
QString readOnlyAtStartText()
{
    if (madeByLaterVersion()) {
        return QCoreApplication::translate(
            "Marnu", "This data file was made by a later version of Marnu. You can look at it; "
                     "to change it, use that version.");
    }
    return readOnlyText();
}

} // namespace

bool openAtStartup()
{
    nomedbValue() = QStringLiteral("marnu_db.sdb");
    madeByLaterVersion() = false;
    if (QSqlDatabase::contains(QLatin1String(ConnectionName))) {
        db().close();
    } else {
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(ConnectionName));
    }
    db().setConnectOptions(connectOptions());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    dbfileValue() = QDir(folder).absoluteFilePath(nomedb());
    // A file made there would be made where the baker's file is not, or nowhere.
    if (const QString missing = placeLinkedToNothing(dbfile()); !missing.isEmpty()) {
        Messages::show(placeLinkedToNothingText(dbfile(), missing));
        return false;
    }
    // Another copy of the program on the file: this one touches nothing of it and ends.
    QDir().mkpath(folder);
    const DataFileLock::Taken lock = DataFileLock::take(dbfile());
    if (lock == DataFileLock::Taken::ByAnotherCopy)
        return false;

    const bool existed = QFileInfo::exists(dbfile());
    if (!existed) {
        // Noted before the file is made: a start that could not note it could not tell a file
        // moved away from a first start.
        const QString remembered = rememberedDataFile();
        if (remembered == dbfile()) {
            Messages::show(dataFileMissingText(dbfile()));
        } else if (!rememberDataFileAt(dbfile())) {
            Messages::show(dataFileUnknownText(dbfile()));
            return false;
        }
        if (!createDatabaseFile()) {
            // No file was made there: the note of one goes.
            rememberDataFileAt(remembered);
            Messages::show(Lingua::kErroreCreazioneDB());
        }
    }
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
    if (!rememberDataFileAt(dbfile()))
        Messages::show(dataFilePlaceNotKeptText(dbfile()));
    std::optional<int> done;
    {
        StartupWait::Watch wait(db());
        done = stepsDone(wait);
    }
    // Such a file counts as having had no step; a look at it would show nothing.
    if (done == 0 && unreadableUntilChangeable()) {
        connection.close();
        Messages::show(unreadableAtStartText());
        return false;
    }
    // A later version's file is only looked at: what this version would make right or change in
    // it may be what that version changed on purpose.
    madeByLaterVersion() = done && *done > LastStep;
    if (madeByLaterVersion() && !unlocked) {
        connection.close();
        connection.setConnectOptions(readOnlyOptions(connectOptions()));
        if (!connection.open()) {
            Messages::show(connectionFailed);
            return false;
        }
    }
    const bool readOnly = unlocked || madeByLaterVersion() || isReadOnly();
    if (readOnly)
        Messages::show(readOnlyAtStartText());
    return makeOneTimeSteps(readOnly, done);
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
