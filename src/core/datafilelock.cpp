#include "datafilelock.h"

#include "messages.h"

#include <QCoreApplication>
#include <QLockFile>

#include <memory>

namespace DataFileLock {
namespace {

std::unique_ptr<QLockFile> &held()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

QString alreadyOpenText(const QString &host)
{
    if (!host.isEmpty()) {
        return QCoreApplication::translate(
                   "Marnu", "Marnu is already open on this data file, on the computer \"%1\": "
                            "close it there first. This copy ends now.")
            .arg(host);
    }
    return QCoreApplication::translate(
        "Marnu", "Marnu is already open on this data file: close it first. This copy ends now.");
}

// Takes the lock; false when another copy holds it. The computer it runs on is then in host.
bool tryToTake(QLockFile &lock, QString *host)
{
    if (lock.tryLock(0))
        return true;
    // A lock that cannot be made at all is no other copy's.
    if (lock.error() != QLockFile::LockFailedError)
        return true;
    qint64 pid = 0;
    if (lock.getLockInfo(&pid, host, nullptr))
        return false;
    // A lock file that names no holder is being written by a copy just taking it, or was left
    // half written by one stopped while taking it: only the first names its holder a moment on.
    if (lock.tryLock(300) || lock.error() != QLockFile::LockFailedError)
        return true;
    if (lock.getLockInfo(&pid, host, nullptr))
        return false;
    return lock.removeStaleLockFile() && lock.tryLock(0);
}

} // namespace

QString lockFilePath(const QString &dataFile)
{
    return dataFile + QStringLiteral(".lock");
}

bool take(const QString &dataFile)
{
    const QString path = lockFilePath(dataFile);
    if (held() && held()->isLocked() && held()->fileName() == path)
        return true;
    release();
    auto lock = std::make_unique<QLockFile>(path);
    // The program holds its lock for hours: only a copy that is no longer running on this
    // computer leaves a stale one, however old the file is. A copy on another computer cannot
    // be looked for, so its lock always counts as held.
    lock->setStaleLockTime(0);
    QString host;
    if (!tryToTake(*lock, &host)) {
        Messages::show(alreadyOpenText(host));
        return false;
    }
    if (lock->isLocked())
        held() = std::move(lock);
    return true;
}

void release()
{
    held().reset();
}

} // namespace DataFileLock
