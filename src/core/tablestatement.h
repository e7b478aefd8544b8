// The CREATE TABLE statement SQLite keeps for a table, read token by token as SQLite reads it:
// comments, strings and quoted names are never taken for the statement's words.
#pragma once

#include <QString>

namespace TableStatement {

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

} // namespace TableStatement
