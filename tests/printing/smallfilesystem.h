// A folder on a file system of its own with little room left, as a temporary folder or a disk
// that has filled up, and the temporary folder pointed at such a folder. Making the file system
// takes the right to mount one (root): a test that cannot make it says so and skips.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class SmallFileSystem
{
public:
    // A file system of size bytes, with free bytes of it left, and room for files more files
    // (any number when -1).
    SmallFileSystem(qint64 size, qint64 free, int files = -1)
    {
        if (!m_dir.isValid())
            return;
        QString options = QStringLiteral("size=%1").arg(size);
        // Its own folder and the filler take one file each.
        if (files >= 0)
            options += QStringLiteral(",nr_inodes=%1").arg(files + 2);
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                       QStringLiteral("-o"), options, QStringLiteral("tmpfs"),
                                       m_dir.path()})
                    == 0;
        if (!m_mounted)
            return;
        QFile filler(filePath(QStringLiteral("filler")));
        const QByteArray taken(size - free, '\0');
        m_ready = filler.open(QIODevice::WriteOnly) && filler.write(taken) == taken.size()
                  && filler.flush();
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_dir.path()});
    }
    Q_DISABLE_COPY_MOVE(SmallFileSystem)

    bool isReady() const { return m_ready; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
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
