// The CREATE TABLE statement SQLite keeps for a table, read token by token as SQLite reads it:
// comments, strings and quoted names are never taken for the statement's words.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace TableStatement {

// One token of a statement.
struct Token
{
    enum class Kind { Word, Name, Text, Number, Mark };
    Kind kind;
    qsizetype start;
    qsizetype end;
    QString value; // a word in capitals, a quoted name or a string without its quotes
};

// The statement's tokens, without its comments; empty where SQLite could not read it to its end
// (a string or a quoted name that never closes, a number run into a word).
std::optional<QList<Token>> tokens(const QString &statement);

// Whether the statement makes its key give each id once (AUTOINCREMENT among its words).
bool givesIdsOnce(const QString &create);

// The statement with AUTOINCREMENT on the key column `id`, its key moved from a table constraint
// to the column where it stood there; empty where the statement does not read as expected. Only
// the text is changed: the caller checks with SQLite that the table reads the same.
QString withIdsGivenOnce(const QString &create);

// Whether the table is wholly described by its columns' names, types, NOT NULL and defaults
// and its key on one column: nothing else of the statement would be lost in a table made from
// those alone.
bool heldByColumns(const QString &create);

// The statement's CHECK constraints, each as the words of its condition (SQLite has no pragma
// that lists them); empty where the statement cannot be read.
std::optional<QStringList> checks(const QString &create);

} // namespace TableStatement
