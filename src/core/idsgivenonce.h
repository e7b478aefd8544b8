// The one-time change that has the program's tables in a file of an earlier version give each id
// once, read from the statements SQLite keeps for them (see tablestatement.h).
#pragma once

#include <QString>
#include <QStringList>

namespace appoggioSQLite {

// Makes the own tables of a file from before SQLite kept their ids give each id once, all or
// nothing; the ones it cannot change are left to the program, which gives their ids itself. The
// next id of each is kept above every id that rows name as one of its records.
// False, with the database's text in lastErrorText(), when the file could not be changed.
bool giveIdsOnce(const QStringList &ownTables);

// Whether each own table gives every id once: by its statement, or by the program, whose record
// then holds the highest id the table has given or that rows name (another program's insert
// leaves it behind); and whether the next id of each is above every id that rows name as one of
// its records. Only reads the file; false also when it could not be read.
bool givesIdsOnce(const QStringList &ownTables);

// Whether the file holds the program's own record of the highest id given of each own table,
// made as the program makes it. Only reads the file; false also when it could not be read.
bool idRecordShaped();

// Makes the program's own record of the highest id given of each own table (which another
// program leaves alone where it empties SQLite's), holding for each own table the highest id it
// has given or that rows name, all or nothing. A table of that name made otherwise (by another
// program) is made anew, its rows that still read as the record's kept. False, with the
// database's text in lastErrorText(), when it could not.
bool makeIdRecord(const QStringList &ownTables);

// What the start says when it could not make that record, with the reason.
QString idRecordNotMadeText(const QString &reason);

// Notes, for this run, the own tables whose ids the program gives itself: those whose statement
// does not make them give each id once. Only reads the file; false when it could not.
bool noteTablesGivingOwnIds(const QStringList &ownTables);

// Gives the table the statement create in its place, its rows left where they are, inside the
// running transaction (or one of its own). Kept only when SQLite reads an empty table made by
// create as one made by the stored statement, and the table itself, its rows' ids included, the
// same after the change as before; otherwise the file is left as it was and it is false.
bool changeInPlace(const QString &table, const QString &create);

} // namespace appoggioSQLite
