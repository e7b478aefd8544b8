// A fresh program database in a temporary folder, with the message boxes caught.
#pragma once

#include "core/database.h"
#include "core/messages.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

class TestDatabase
{
public:
    TestDatabase()
    {
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
        Messages::setShowHandler([this](const QString &text) { shown.append(text); });
        m_opened = appoggioSQLite::openAtStartup();
    }
    ~TestDatabase()
    {
        appoggioSQLite::closeAtShutdown();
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
    QTemporaryDir m_dir;
    bool m_opened = false;
};
