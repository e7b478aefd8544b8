// A folder on a file system of its own with little room left, as a temporary folder or a disk
// that has filled up (or fills up on demand), and the temporary folder pointed at such a folder.
// Making the file system takes the right to mount one (root): a test that cannot make it says so
// and skips.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

class SmallFileSystem
{
public:
    // A file system of size bytes, with free bytes of it left, and room for files more files
    // (any number when -1).
    SmallFileSystem(qint64 size, qint64 free, int files = -1)
    {
        if (!m_dir.isValid())
            return;
        QByteArray options = "size=" + QByteArray::number(size);
        // Its own folder and the filler take one file each.
        if (files >= 0)
            options += ",nr_inodes=" + QByteArray::number(files + 2);
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                            options.constData())
            == 0;
        if (!m_mounted)
            return;
        QFile filler(filePath(QStringLiteral("filler")));
        const QByteArray taken(size - free, '\0');
        m_ready = filler.open(QIODevice::WriteOnly) && filler.write(taken) == taken.size()
                  && filler.flush();
    }
    // Let go of at once, also while a file on it is still open.
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    Q_DISABLE_COPY_MOVE(SmallFileSystem)

    bool isReady() const { return m_ready; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Takes every byte left.
    void fill() const
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::Append))
            return;
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1 && filler.flush()) {
        }
    }
    // The files it holds beside the one that takes its room.
    QStringList files() const
    {
        QStringList names = QDir(path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_ready = false;
};

// The temporary folder is folder while this lives.
class TemporaryFolderAt
{
public:
    explicit TemporaryFolderAt(const QString &folder)
        : m_before(qgetenv("TMPDIR"))
        , m_was(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderAt()
    {
        if (m_was)
            qputenv("TMPDIR", m_before);
        else
            qunsetenv("TMPDIR");
    }
    Q_DISABLE_COPY_MOVE(TemporaryFolderAt)

private:
    QByteArray m_before;
    bool m_was;
};
