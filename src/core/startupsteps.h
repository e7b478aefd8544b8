// The opening of the data file at start-up: the checks that make its schema right (the tables it
// lacks, the indexes) and the changes of its rows a start makes once on a file of an earlier
// version.
#pragma once

namespace appoggioSQLite {

// Opens the database for the run, creating it with its tables or giving an existing file the
// tables it lacks and the upgrade. Reports its own failures in message boxes. False when there is
// no connection, the file's tables can be neither read nor made, or another program holds the
// file while it must be changed: the program cannot go on. A file that cannot be changed, or that
// a later version made, is opened to be looked at, and the user is told so once. A start that
// finds no file where it opened one before says so before it makes a new one.
bool openAtStartup();
// Adds the columns later versions need to a file made by an earlier one.
void AggiornamentoDatabase();

} // namespace appoggioSQLite
