#include "database.h"

#include "databaseinternal.h"
#include "datafilelock.h"
#include "gesturefailure.h"
#include "messages.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>

#include <algorithm>
#include <limits>

#include <sqlite3.h>

namespace appoggioSQLite {
using namespace detail;
namespace {

// Columns that name a row of another table by its id. Nothing enforces them, and deleting a
// customer leaves his purchases and standing orders in the file.
struct Reference
{
    const char *table;
    const char *referrer;
    const char *column;
    // Whether a row may name the record negated, as naming none.
    bool negated = false;
};
const Reference References[] = {
    {"clienti", "acquisti", "idcli"},
    {"clienti", "giornisettimana", "idcliente"},
};

// The other columns that name a record by its id: the fill's record names the customers whose
// month it wrote or held rows before the record began, who had a default week then, and the
// highest purchase and customer of its beginning, its account and its months made again;
// standing rows and purchases name their product, negated where a product an older version
// deleted left it naming none. No id they hold is given again; a file that lacks the record yet
// is read without it. The start keeps each table's next id above them (see idsgivenonce.h), and
// a new product leaves its id to SQLite.
const Reference OtherNames[] = {
    {"clienti", "mesiriempiti", "idcli", true},
    {"clienti", "mesiscrittiprima", "idcli", true},
    {"clienti", "clienticonsettimana", "idcli", true},
    {"clienti", "contomesiriempiti", "ultimocliente"},
    {"clienti", "mesiprimadelregistro", "clientirifatto"},
    {"acquisti", "iniziomesiriempiti", "ultimoacquisto"},
    {"acquisti", "contomesiriempiti", "ultimoacquisto"},
    {"prodotti", "giornisettimana", "idprodotto", true},
    {"prodotti", "acquisti", "idprodotto", true},
};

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

void showIfAsked(Report report)
{
    if (report == Report::Show)
        Messages::show(lastFailure().text);
}

// SQLite's code of a failure, in its extended form where the driver gives it; -1 where there is
// none.
int nativeCode(const QSqlError &error)
{
    bool isCode = false;
    const int code = error.nativeErrorCode().toInt(&isCode);
    return isCode ? code : -1;
}

// SQLite's primary code of a failure; -1 where there is none.
int primaryCode(const QSqlError &error)
{
    const int code = nativeCode(error);
    return code < 0 ? code : code & 0xff;
}

// Whether a statement reads the file or changes it: a change that fails is not saved.
enum class Access { Read, Write };

// SQLite's read-only and I/O codes, also in their extended forms: the file cannot be changed (a
// file made unchangeable while the program runs fails with an I/O error, and every read after it).
// A change that SQLite cannot open the file for, nor make its journal beside it (a folder that may
// not be changed), meets the same; a read that cannot open a file of its own may not.
bool cannotBeChanged(const QSqlError &error, Access access)
{
    const int code = primaryCode(error);
    return code == SQLITE_READONLY || code == SQLITE_IOERR
           || (access == Access::Write && code == SQLITE_CANTOPEN);
}

// The file the connection has open is no longer the one in its folder: it was replaced or moved.
bool fileMoved(const QSqlError &error)
{
    return nativeCode(error) == SQLITE_READONLY_DBMOVED;
}

bool diskFull(const QSqlError &error)
{
    return primaryCode(error) == SQLITE_FULL;
}

// A failure that leaves the file of no use to the rest of the gesture.
bool stopsTheGesture(const QSqlError &error, Access access)
{
    return isBusy(error) || cannotBeChanged(error, access) || diskFull(error);
}

// The program writes to the file it opened, which is no longer in its folder.
QString movedText()
{
    return QCoreApplication::translate(
        "Marnu", "The data file was replaced or moved while Marnu was open: close Marnu and start "
                 "it again. Nothing you change now is saved.");
}

QString diskFullText()
{
    return QCoreApplication::translate(
        "Marnu", "The disk is full: the change was not saved. Free some space, then try again.");
}

// A file the program could change until now: once the right is back, the same change goes
// through.
QString changeRefusedText()
{
    return QCoreApplication::translate(
        "Marnu", "The data file cannot be changed: the change was not saved. Give Marnu back the "
                 "right to change the data file and the folder it is in, then try again.");
}

// A file that cannot be changed may not be read either: a change refused half way leaves its
// journal beside the file, and SQLite reads nothing more until it may take the change back, which
// it does at the next read once it may.
QString unreadableText(Access access)
{
    if (access == Access::Write) {
        return QCoreApplication::translate(
            "Marnu", "The data file cannot be changed, and now it cannot be read either: the "
                     "change was not saved. Give Marnu back the right to change the data file "
                     "and the folder it is in, then try again.");
    }
    return QCoreApplication::translate(
        "Marnu", "The data file cannot be changed, and now it cannot be read either. Give Marnu "
                 "back the right to change the data file and the folder it is in, then try "
                 "again.");
}

// Whether the file still reads after a failure: what the user is told must not offer a look at
// a file that shows nothing more.
bool stillReads()
{
    QSqlQuery probe(db());
    return probe.exec(QStringLiteral("select count(*) from sqlite_master"));
}

// What the user is told of a file the gesture cannot change, however it came to be so; empty for
// a file another program holds and for every other failure. A file opened only to be read is
// said as the start said it; one that could be changed until now may be again.
QString unchangeableText(const QSqlError &error, Access access)
{
    if (fileMoved(error))
        return movedText();
    if (diskFull(error))
        return diskFullText();
    if (!cannotBeChanged(error, access))
        return {};
    if (!stillReads())
        return unreadableText(access);
    return access == Access::Write && !isReadOnly() ? changeRefusedText() : readOnlyText();
}

// The database's text of a failed read; while another program holds the file, the user is told
// so and to try again, beside it. A file that cannot be changed is said in the user's words alone.
QString readErrorText(const QSqlError &error)
{
    if (const QString text = unchangeableText(error, Access::Read); !text.isEmpty())
        return text;
    if (!isBusy(error))
        return errorText(error);
    return QCoreApplication::translate("Marnu", "Another program is using the data file: it "
                                                "could not be read. Try again in a moment.");
}

// Records a failure with its text, told as asked. Within an act of the user, one that leaves the
// file of no use ends what the act does with the file, and is told once in it.
void recordFailure(const QSqlError &error, const QString &text, Report how, Access access)
{
    if (!stopsTheGesture(error, access) || !GestureFailure::inAnAct()) {
        setFailure(text);
        showIfAsked(how);
        return;
    }
    GestureFailure::meet(text);
    setFailure(text);
    if (how == Report::Show)
        GestureFailure::sayOnce();
}

// An act that met a file it cannot use touches it no more: what it asks is refused with the
// failure it met, told once.
bool refusedInThisGesture(Report how)
{
    if (!GestureFailure::met())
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
    recordFailure(error, change ? writeErrorText(error) : readErrorText(error), how,
                  change ? Access::Write : Access::Read);
}

void failGone(const QString &table, Report how)
{
    lastFailure() = {recordGoneText(table), true, table};
    showIfAsked(how);
}

// Runs a statement without a word: the caller records its failure from query.lastError().
bool run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        return false;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, bindable(values.at(i)));
    return query.exec();
}

bool prepareAndRun(QSqlQuery &query, const QString &sql, const QVariantList &values,
                   Report report, Access access = Access::Read)
{
    if (refusedInThisGesture(report))
        return false;
    if (!run(query, sql, values)) {
        fail(query.lastError(), report, access);
        return false;
    }
    return true;
}

QString quotedText(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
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
    return query.exec(QStringLiteral("SELECT max(m)>=9223372036854775807 FROM (%1)")
                          .arg(usedIdsUnion(table, holdsSequence())))
           && query.next() && query.value(0).toBool();
}

} // namespace

namespace detail {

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

void setFailure(const QString &text)
{
    lastFailure() = {text, false, QString()};
}

// SQLite's busy code, also in its extended forms: another connection holds the file.
bool isBusy(const QSqlError &error)
{
    constexpr int SqliteBusy = 5;
    bool isCode = false;
    const int code = error.nativeErrorCode().toInt(&isCode);
    return isCode && (code & 0xff) == SqliteBusy;
}

QString quotedName(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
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

QString givenIdsUnion(const QString &table, bool withSequence)
{
    QStringList given{QStringLiteral("SELECT max(id) AS m FROM %1").arg(quotedName(table))};
    // A decimal there is no id: SQLite would take it for the last one and give none.
    if (withSequence) {
        given.append(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=%1 COLLATE NOCASE "
                                    "AND typeof(seq)='integer'")
                         .arg(quotedText(table)));
    }
    return given.join(QLatin1String(" UNION ALL "));
}

QString namedIdsUnion(const QString &table)
{
    QStringList named;
    for (const Reference &reference : References) {
        if (table.compare(QLatin1String(reference.table), Qt::CaseInsensitive) != 0)
            continue;
        // Only an integer can name a row; a text sorts above every number and would win.
        const QString column = quotedName(QLatin1String(reference.column));
        named.append(QStringLiteral("SELECT max(%1) AS m FROM %2 WHERE typeof(%1)='integer'")
                         .arg(column, quotedName(QLatin1String(reference.referrer))));
    }
    for (const Reference &name : OtherNames) {
        if (table.compare(QLatin1String(name.table), Qt::CaseInsensitive) != 0)
            continue;
        // A look refused or failed keeps the column: the statement then fails rather than miss it.
        QSqlQuery held(db());
        if (prepareAndRun(held,
                          QStringLiteral("SELECT 1 FROM sqlite_master m, pragma_table_info(m.name) "
                                         "c WHERE m.type='table' AND m.name=? COLLATE NOCASE AND "
                                         "c.name=? COLLATE NOCASE"),
                          {QLatin1String(name.referrer), QLatin1String(name.column)},
                          Report::Quiet)
            && !held.next())
            continue;
        // Apart, so that SQLite reads each through an index on the column where there is one.
        const QString column = quotedName(QLatin1String(name.column));
        const QString referrer = quotedName(QLatin1String(name.referrer));
        named.append(QStringLiteral("SELECT max(%1) AS m FROM %2 WHERE typeof(%1)='integer'")
                         .arg(column, referrer));
        if (!name.negated)
            continue;
        // The lowest integer has no positive twin: negated it would turn into a decimal, and so
        // would every id worked out from it. It names no record that could be.
        named.append(QStringLiteral("SELECT -min(%1) AS m FROM %2 WHERE typeof(%1)='integer' "
                                    "AND %1>-9223372036854775808")
                         .arg(column, referrer));
    }
    return named.join(QLatin1String(" UNION ALL "));
}

bool holdsIdRecord()
{
    // Another program may have made it anew with other columns: the program then goes on with
    // SQLite's record alone until a start makes it right.
    QSqlQuery query(db());
    return prepareAndRun(query,
                         QStringLiteral("select 1 from sqlite_master where type='table' and "
                                        "name=? COLLATE NOCASE and (select count(*) from "
                                        "pragma_table_info(?) where lower(name) in "
                                        "('tabella','ultimo'))=2"),
                         {QLatin1String(IdsGivenTable), QLatin1String(IdsGivenTable)},
                         Report::Quiet)
           && query.next();
}

QString recordedIdSelect(const QString &table)
{
    if (!holdsIdRecord())
        return {};
    // A table's name is matched as SQLite matches it, whatever case another program wrote.
    return QStringLiteral("SELECT ultimo AS m FROM %1 WHERE tabella=%2 COLLATE NOCASE AND "
                          "typeof(ultimo)='integer'")
        .arg(quotedName(QLatin1String(IdsGivenTable)), quotedText(table.toLower()));
}

// The ids a table has given, by the file's record or the program's, or that other tables' rows
// still name as one of its records, as a union of selects of one column, m.
QString usedIdsUnion(const QString &table, bool withSequence)
{
    QStringList used{givenIdsUnion(table, withSequence)};
    if (const QString recorded = recordedIdSelect(table); !recorded.isEmpty())
        used.append(recorded);
    if (const QString named = namedIdsUnion(table); !named.isEmpty())
        used.append(named);
    return used.join(QLatin1String(" UNION ALL "));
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

// Runs one statement of a batch; false, with the database's text, when it failed.
bool runQuiet(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db());
    return prepareAndRun(query, sql, values, Report::Quiet);
}

// The first column of every row a statement reads, or nothing when it fails.
std::optional<QStringList> readAll(const QSqlDatabase &connection, const QString &sql,
                                   const QVariantList &values)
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

bool noteIdGiven(const QString &table, qint64 id)
{
    // Matched as SQLite matches a table's name, and without leaning on the record's key, which
    // another program may have left out.
    const QString record = quotedName(QLatin1String(IdsGivenTable));
    return execute(QStringLiteral("UPDATE %1 SET ultimo=? WHERE tabella=? COLLATE NOCASE AND "
                                  "(typeof(ultimo)<>'integer' OR ultimo<?)")
                       .arg(record),
                   {id, table, id}, Report::Quiet)
           && execute(QStringLiteral("INSERT INTO %1 (tabella, ultimo) SELECT ?, ? WHERE NOT "
                                     "EXISTS (SELECT 1 FROM %1 WHERE tabella=? COLLATE NOCASE)")
                          .arg(record),
                      {table.toLower(), id, table}, Report::Quiet);
}

bool &madeByLaterVersion()
{
    static bool value = false;
    return value;
}

const char *const ConnectionFailedMessage =
    "Attenzione! Errore di connessione al database! Se il problema persiste contattare "
    "l'assistenza tecnica!";

QString connectionFailedText()
{
    return QString::fromLatin1(ConnectionFailedMessage);
}

QString busyAtStartText()
{
    return QCoreApplication::translate(
        "Marnu", "Another program is using the data file: start Marnu again once that program "
                 "is closed.");
}

bool unreadableUntilChangeable()
{
    QSqlQuery probe(db());
    return !probe.exec(QStringLiteral("select count(*) from sqlite_master"))
           && cannotBeChanged(probe.lastError(), Access::Read);
}

QString unreadableAtStartText()
{
    return QCoreApplication::translate(
        "Marnu", "The data file cannot be read until Marnu may change it and the folder it is in "
                 "again: a change that was not saved waits beside it to be taken back. Give "
                 "Marnu back the right to change the data file and its folder, then start Marnu "
                 "again.");
}

} // namespace detail

// What could not be added, named: the baker knows what he tried to add, not which table.
QString idsUsedUpText(const QString &table)
{
    const auto is = [&table](const char *name) {
        return table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("prodotti")) {
        return QCoreApplication::translate(
            "Marnu", "No product was added: the data file has no number left for a new product.");
    }
    if (is("clienti")) {
        return QCoreApplication::translate(
            "Marnu",
            "No customer was added: the data file has no number left for a new customer.");
    }
    if (is("giornisettimana")) {
        return QCoreApplication::translate(
            "Marnu", "No row was added to the default week: the data file has no number left "
                     "for a new row of a default week.");
    }
    return QCoreApplication::translate(
        "Marnu", "No purchase row was added: the data file has no number left for a new "
                 "purchase row.");
}

QString errorText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

QString writeErrorText(const QSqlError &error)
{
    if (const QString text = unchangeableText(error, Access::Write); !text.isEmpty())
        return text;
    // SQLite's busy code, also in its extended forms: another connection holds the file.
    if (!isBusy(error))
        return errorText(error);
    return QCoreApplication::translate(
        "Marnu", "Another program is using the data file: the change was not saved.");
}

QString readOnlyText()
{
    if (madeByLaterVersion()) {
        return QCoreApplication::translate(
            "Marnu", "This data file was made by a later version of Marnu: the change was not "
                     "saved. You can look at it; to change it, use that version.");
    }
    return QCoreApplication::translate(
        "Marnu", "The data file cannot be changed: you can look, nothing you change will be "
                 "saved.");
}

bool isReadOnly()
{
    sqlite3 *handle = handleOf(db());
    return handle && sqlite3_db_readonly(handle, "main") == 1;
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

namespace {

// For a table whose ids the program gives, the id the next new row takes, read inside the
// caller's writing transaction. Empty when the file cannot be read.
std::optional<qint64> nextIdGivenByProgram(const QString &table)
{
    std::optional<QSqlQuery> next = select(newIdSelect(table), {}, Report::Quiet);
    if (!next || !next->next())
        return std::nullopt;
    // A decimal is no id: the table has none left to give.
    if (next->value(0).typeId() != QMetaType::LongLong) {
        setFailure(idsUsedUpText(table));
        return std::nullopt;
    }
    return next->value(0).toLongLong();
}

// Records in the file the highest id given to a new row of the table, so that it is not given
// again once that row is deleted: in the program's own record, which another program leaves
// alone, and, where the program gives the table's ids, in SQLite's, which it reads them from.
bool recordIdGiven(const QString &table, qint64 id)
{
    if (refusedInThisGesture(Report::Quiet))
        return false;
    if (programGivesIds(table) && holdsSequence()
        && !(execute(QStringLiteral("UPDATE sqlite_sequence SET seq=? WHERE name=? COLLATE NOCASE "
                                    "AND seq<?"),
                     {id, table, id}, Report::Quiet)
             && execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?, ? WHERE "
                                       "NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name=? "
                                       "COLLATE NOCASE)"),
                        {table, id, table}, Report::Quiet)))
        return false;
    return !holdsIdRecord() || noteIdGiven(table, id);
}

// Whether an insert into the table failed because it can give no further id: SQLite then speaks
// of a datatype or of a full disk. A file the gesture cannot read is not read for the reason.
bool failedForWantOfIds(const QString &table, const QSqlError &error)
{
    return (diskFull(error) || !stopsTheGesture(error, Access::Write)) && idsUsedUp(table);
}

// What the user is told of an insert into the table that failed: the database's text, or that
// the table can give no further id.
QString insertFailureText(const QString &table, const QSqlError &error)
{
    return failedForWantOfIds(table, error) ? idsUsedUpText(table) : writeErrorText(error);
}

QString valuesInsert(const QString &table, const QStringList &names, const QStringList &marks)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quotedName(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

// Records a failed insert as the user is told of it.
void failInsert(const QString &table, const QSqlError &error, Report how)
{
    // Met before the insert (the look for the id it takes).
    if (refusedInThisGesture(how))
        return;
    // Not the file's fault: the rest of the gesture may use it.
    if (failedForWantOfIds(table, error)) {
        setFailure(idsUsedUpText(table));
        showIfAsked(how);
        return;
    }
    recordFailure(error, writeErrorText(error), how, Access::Write);
}

// The insert, which names the id it gave (where the program gives the ids, it need not be the
// row's number). The id is kept in the records of the highest, with the row or not at all, so
// that it is not given again once the row is deleted.
std::optional<qint64> insertNamingId(const QString &table, const QString &sql,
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
    if (!run(query, sql, values)) {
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
    // A decimal is no id: the table had none left to give.
    if (query.value(0).typeId() != QMetaType::LongLong) {
        query.finish();
        undo();
        setFailure(idsUsedUpText(table));
        showIfAsked(report);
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
    // The look for the id met a file the act cannot use: the insert would only wait for it again.
    if (refusedInThisGesture(report))
        return std::nullopt;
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
        sql = valuesInsert(table, names, marks);
    }
    return insertNamingId(table, sql + QLatin1String(" RETURNING id"), values, owner, report);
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

RowWriter::RowWriter(const QString &table, const QStringList &columns)
    : m_table(table), m_insert(db())
{
    QStringList names;
    QStringList marks;
    for (const QString &column : columns) {
        names.append(quotedName(column));
        marks.append(QStringLiteral("?"));
    }
    const QString idName = quotedName(QStringLiteral("id"));
    if (programGivesIds(table)) {
        // Read once, while the transaction keeps other programs from these ids: a select in every
        // insert would read a table without a key whole each time.
        m_nextId = nextIdGivenByProgram(table);
        if (!m_nextId)
            return;
        names.append(idName);
        marks.append(QStringLiteral("?"));
    } else if (const QString newId = newIdSelect(table); !newId.isEmpty()) {
        names.prepend(idName);
        marks.prepend(QLatin1Char('(') + newId + QLatin1Char(')'));
    }
    m_ready = m_insert.prepare(valuesInsert(table, names, marks));
    if (!m_ready)
        setFailure(writeErrorText(m_insert.lastError()));
}

bool RowWriter::insert(const QVariantList &values)
{
    if (!m_ready)
        return false;
    for (int i = 0; i < values.size(); ++i)
        m_insert.bindValue(i, bindable(values.at(i)));
    if (m_nextId) {
        // The id after the highest there is would not be a whole number.
        if (m_lastGiven == std::numeric_limits<qint64>::max()) {
            setFailure(idsUsedUpText(m_table));
            return false;
        }
        m_insert.bindValue(values.size(), *m_nextId);
    }
    if (!m_insert.exec()) {
        setFailure(insertFailureText(m_table, m_insert.lastError()));
        return false;
    }
    const qint64 given = m_nextId ? *m_nextId : m_insert.lastInsertId().toLongLong();
    m_lastGiven = std::max(m_lastGiven.value_or(given), given);
    if (m_nextId && given < std::numeric_limits<qint64>::max())
        ++*m_nextId;
    return true;
}

bool RowWriter::finish()
{
    return !m_lastGiven || recordIdGiven(m_table, *m_lastGiven);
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

void showLastFailure()
{
    if (GestureFailure::met())
        GestureFailure::sayOnce();
    else
        showIfAsked(Report::Show);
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
        recordFailure(query.lastError(), writeErrorText(query.lastError()), Report::Quiet,
                      Access::Write);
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
