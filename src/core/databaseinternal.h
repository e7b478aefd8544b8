// What the data layer's own files share and no page uses: the connection's settings, the record
// of the last failure, the ids a table has given, and statements run without a word to the user.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace appoggioSQLite::detail {

inline constexpr char ConnectionName[] = "marnu";

// The file's name and path, and the options of the next opening.
QString &nomedbValue();
QString &dbfileValue();
QString &connectOptions();

// Keeps the text as the last failure's, for lastErrorText().
void setFailure(const QString &text);
// SQLite's busy code, also in its extended forms: another connection holds the file.
bool isBusy(const QSqlError &error);
QString quotedName(const QString &name);

// Runs one statement of a batch; false, with the database's text, when it failed.
bool runQuiet(const QString &sql, const QVariantList &values = {});
// Runs statements in one transaction; on any failure rolls back, with the database's text.
bool runAll(const QStringList &statements);
// The first column of every row a statement reads, or nothing when it fails.
std::optional<QStringList> readAll(const QSqlDatabase &connection, const QString &sql,
                                   const QVariantList &values = {});

// Whether the file keeps SQLite's record of the highest id each table has given.
bool holdsSequence();
// The ids a table has given or that other tables' rows still name as one of its records, as a
// union of selects of one column, m.
QString usedIdsUnion(const QString &table, bool withSequence);
// The same of the ids the table has given (its own and, where asked, SQLite's record of them).
QString givenIdsUnion(const QString &table, bool withSequence);
// The same of the ids other tables' rows name as one of its records; empty where none can.
QString namedIdsUnion(const QString &table);
// The own tables whose ids the program gives itself, in lower case.
QStringList &tablesGivingOwnIds();

// The program's own record of the highest id it has given of each table (by its name in lower
// case), beside SQLite's, which another program may empty.
inline constexpr char IdsGivenTable[] = "idassegnati";
inline constexpr char IdsGivenCreate[] =
    "CREATE TABLE idassegnati (tabella text PRIMARY KEY, ultimo integer)";
// Whether the file holds that record.
bool holdsIdRecord();
// The select of one column, m, of the highest id the record holds for the table; empty where the
// file holds no record.
QString recordedIdSelect(const QString &table);
// Raises the record of the table to id, where it is lower; false, with the database's text,
// when it could not.
bool noteIdGiven(const QString &table, qint64 id);

// Whether the start found the file made by a later version: it is only read, and readOnlyText()
// says why.
bool &madeByLaterVersion();

// What the start says of a file it cannot use, and of one another program keeps from it.
QString connectionFailedText();
QString busyAtStartText();
// Whether the file opened reads as nothing until the program may change it and its folder again:
// a change refused half way waits beside it to be taken back.
bool unreadableUntilChangeable();
// What the start says of such a file before it ends.
QString unreadableAtStartText();

} // namespace appoggioSQLite::detail
