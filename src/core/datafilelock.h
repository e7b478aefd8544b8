// One copy of the program at a time on a data file: a lock file beside it, held for the run.
#pragma once

#include <QString>

namespace DataFileLock {

// The lock file kept beside the data file.
QString lockFilePath(const QString &dataFile);

// Holds the lock of the data file from now on (one already held on it is kept). False, after
// telling the user that Marnu is already open, when another copy holds it, on this computer or
// on another one sharing the folder. A lock that cannot be made at all (no folder, a read-only
// one) stops nothing: the database says what is wrong with such a place.
bool take(const QString &dataFile);
// Lets the lock go (the program's close).
void release();

} // namespace DataFileLock
