// A fresh program database in a temporary folder, with the message boxes caught.
#pragma once

#include "../databasefile.h"
#include "core/database.h"
#include "core/messages.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

class TestDatabase
{
public:
    TestDatabase() { open(std::nullopt); }
    // The file as the version before this one left it, with the rows the statements write,
    // opened by this version's first start; with readOnly, a file its user may only read.
    explicit TestDatabase(const QStringList &earlierFile, bool readOnly = false)
    {
        // Root writes to a read-only file all the same: it is opened as SQLite opens a file
        // that its user may only read.
        if (readOnly)
            appoggioSQLite::setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        open(earlierFile);
        m_readOnly = readOnly;
    }
    ~TestDatabase()
    {
        appoggioSQLite::closeAtShutdown();
        if (m_readOnly)
            appoggioSQLite::setConnectOptions(QString());
        Messages::setShowHandler({});
    }
    Q_DISABLE_COPY_MOVE(TestDatabase)

    bool isOpen() const { return m_opened; }
    // Runs each statement; false at the first that fails.
    static bool run(const QStringList &statements)
    {
        for (const QString &sql : statements) {
            if (!appoggioSQLite::execute(sql, {}, appoggioSQLite::Report::Quiet))
                return false;
        }
        return true;
    }

    QStringList shown;

private:
    void open(const std::optional<QStringList> &earlierFile)
    {
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
        Messages::setShowHandler([this](const QString &text) { shown.append(text); });
        if (earlierFile) {
            DatabaseFile::runOnFile(QDir(m_dir.path()).filePath(QStringLiteral("marnu_db.sdb")),
                                    DatabaseFile::NewFileTables + *earlierFile);
        }
        m_opened = appoggioSQLite::openAtStartup();
    }

    QTemporaryDir m_dir;
    bool m_opened = false;
    bool m_readOnly = false;
};
