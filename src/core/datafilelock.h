// One copy of the program at a time on a data file: a lock file beside it, held for the run.
#pragma once

#include <QString>

namespace DataFileLock {

// The lock file of the data file: beside its real path, so that every path to one file (a link,
// a linked folder) meets one lock.
QString lockFilePath(const QString &dataFile);

// Where the lock is after take().
enum class Taken {
    // This copy holds it (or held it already).
    Here,
    // Another copy holds it, on this computer or on another one sharing the folder, or one that
    // ended left it where it cannot be removed: the user has been told, and this copy must end.
    ByAnotherCopy,
    // No lock can be made there (a read-only folder): nothing keeps another copy from the file.
    Nowhere,
};

// Holds the lock of the data file from now on (one already held on it is kept), and the data
// file itself by every name it has on this computer, once it exists: take it again once it has
// been made.
Taken take(const QString &dataFile);
// Lets the lock go (the program's close), after the connection to the file has closed: closing
// the file would lift SQLite's own locks of it in this process.
void release();

} // namespace DataFileLock
