#include "datafilelock.h"

#include "messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <memory>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace DataFileLock {
namespace {

std::unique_ptr<QLockFile> &held()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

// The data file itself, held open with a lock of its own while this copy runs; -1 when none.
int &heldFile()
{
    static int file = -1;
    return file;
}

// Where the lock on the data file lies: far beyond the bytes SQLite locks, from 1 GiB on.
constexpr off_t FileLockStart = off_t(1) << 62;

// Where the lock on the data file is after lockDataFile().
enum class FileLock { Here, ElsewhereOnThisComputer, Nowhere };

// Locks the data file itself, whatever name it is reached by (a hard link, a file bound into
// another folder), on this computer. The lock belongs to the open file, not to the process:
// SQLite's own locks of the file in this process neither lift it nor are lifted by it, while this
// copy keeps the file open and closes it only after SQLite has. A file this copy may only read is
// locked for reading, which any copy that may write to it meets.
FileLock lockDataFile(const QString &dataFile)
{
    const QByteArray path = QFile::encodeName(dataFile);
    short type = F_WRLCK;
    int file = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (file < 0 && (errno == EACCES || errno == EROFS)) {
        type = F_RDLCK;
        file = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (file < 0)
        return FileLock::Nowhere;
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = FileLockStart;
    lock.l_len = 1;
    if (::fcntl(file, F_OFD_SETLK, &lock) == 0) {
        heldFile() = file;
        return FileLock::Here;
    }
    const int error = errno;
    ::close(file);
    // A file system that keeps no such locks leaves the lock file alone to keep copies apart.
    return error == EAGAIN || error == EACCES ? FileLock::ElsewhereOnThisComputer
                                              : FileLock::Nowhere;
}

QString alreadyOpenText(const QString &host)
{
    if (host == QSysInfo::machineHostName()) {
        return QCoreApplication::translate(
            "Marnu", "Marnu is already open on this computer: use the window already open. "
                     "This copy ends now.");
    }
    if (!host.isEmpty()) {
        return QCoreApplication::translate(
                   "Marnu", "Marnu is already open on this data file, on the computer \"%1\": "
                            "close it there first. This copy ends now.")
            .arg(host);
    }
    return QCoreApplication::translate(
        "Marnu", "Marnu is already open on this data file: close it first. This copy ends now.");
}

QString lockLeftText(const QString &path)
{
    return QCoreApplication::translate(
               "Marnu", "A copy of Marnu that has ended left its lock file, and Marnu may not "
                        "remove it: delete the file \"%1\", then start Marnu again.")
        .arg(QDir::toNativeSeparators(path));
}

// Whether the copy that wrote the lock ran on this computer and is no longer running: Qt then
// takes its lock over, unless the user may not remove it.
bool leftByACopyThatEnded(qint64 pid, const QString &host)
{
    return pid > 0 && host == QSysInfo::machineHostName() && ::kill(pid_t(pid), 0) == -1
        && errno == ESRCH;
}

// Takes the lock. When another copy holds it, the computer it runs on is in host and its process
// in pid.
Taken tryToTake(QLockFile &lock, QString *host, qint64 *pid)
{
    if (lock.tryLock(0))
        return Taken::Here;
    // A lock that cannot be made at all is no other copy's.
    if (lock.error() != QLockFile::LockFailedError)
        return Taken::Nowhere;
    if (lock.getLockInfo(pid, host, nullptr))
        return Taken::ByAnotherCopy;
    // A lock file that names no holder is being written by a copy just taking it, or was left
    // half written by one stopped while taking it: only the first names its holder a moment on.
    if (lock.tryLock(300))
        return Taken::Here;
    if (lock.error() != QLockFile::LockFailedError)
        return Taken::Nowhere;
    if (lock.getLockInfo(pid, host, nullptr))
        return Taken::ByAnotherCopy;
    if (lock.removeStaleLockFile() && lock.tryLock(0))
        return Taken::Here;
    return Taken::ByAnotherCopy;
}

} // namespace

QString lockFilePath(const QString &dataFile)
{
    const QFileInfo file(dataFile);
    QString real = file.canonicalFilePath();
    if (real.isEmpty()) {
        // No file yet: where it will be made, through a link that leads to none as well.
        const QFileInfo made(file.isSymLink() ? file.symLinkTarget() : file.absoluteFilePath());
        const QString folder = QDir(made.absolutePath()).canonicalPath();
        real = folder.isEmpty() ? made.absoluteFilePath()
                                : QDir(folder).filePath(made.fileName());
    }
    return real + QStringLiteral(".lock");
}

Taken take(const QString &dataFile)
{
    const QString path = lockFilePath(dataFile);
    Taken taken = Taken::Here;
    if (!held() || !held()->isLocked() || held()->fileName() != path) {
        release();
        auto lock = std::make_unique<QLockFile>(path);
        // The program holds its lock for hours: only a copy that is no longer running on this
        // computer leaves a stale one, however old the file is. A copy on another computer
        // cannot be looked for, so its lock always counts as held.
        lock->setStaleLockTime(0);
        QString host;
        qint64 pid = 0;
        taken = tryToTake(*lock, &host, &pid);
        if (taken == Taken::ByAnotherCopy) {
            Messages::show(leftByACopyThatEnded(pid, host) ? lockLeftText(path)
                                                           : alreadyOpenText(host));
            return taken;
        }
        if (taken == Taken::Here)
            held() = std::move(lock);
    }
    // The lock file is found by the name the file is reached by; another copy on this computer
    // may have reached it by another.
    if (heldFile() < 0 && lockDataFile(dataFile) == FileLock::ElsewhereOnThisComputer) {
        release();
        Messages::show(alreadyOpenText(QSysInfo::machineHostName()));
        return Taken::ByAnotherCopy;
    }
    return taken;
}

void release()
{
    if (heldFile() >= 0) {
        ::close(heldFile());
        heldFile() = -1;
    }
    held().reset();
}

} // namespace DataFileLock
