// The one-time change that has the program's tables in a file of an earlier version give each id
// once, read from the statements SQLite keeps for them (see tablestatement.h).
#pragma once

#include <QStringList>

namespace appoggioSQLite {

// Makes the own tables of a file from before SQLite kept their ids give each id once, all or
// nothing; the ones it cannot change are left to the program, which gives their ids itself.
// False, with the database's text in lastErrorText(), when the file could not be changed.
bool giveIdsOnce(const QStringList &ownTables);

} // namespace appoggioSQLite
