// A file or folder that the test's user cannot change, as a read-only one is for the baker: its
// write permissions are taken away, and for root, whom permissions do not stop, it is also marked
// immutable on the file system, which stops root too.
#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Unchangeable {

// Makes path unchangeable (on) or changeable again. False when the test's user could still
// change it: root on a file system without the immutable mark, or without the right to set it.
inline bool mark(const QString &path, bool on)
{
    const QFile::Permissions write =
        QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    const QFile::Permissions now = QFile::permissions(path);
    QFile::setPermissions(path, on ? now & ~write : now | QFile::WriteOwner | QFile::WriteUser);
    if (geteuid() != 0)
        return true;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool marked = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (marked) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        marked = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return marked;
}

} // namespace Unchangeable
