// Data and settings folders of a test's own, however the test is started: it never reads or
// writes the user's database, page setup or downloaded manual. Made in the test's
// initTestCase, as std::optional<TestFolders> m_folders and QVERIFY(m_folders.emplace().isValid()).
#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

#include <optional>

class TestFolders
{
public:
    TestFolders()
    {
        if (!m_dir.isValid())
            return;
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
    }
    Q_DISABLE_COPY_MOVE(TestFolders)

    // False when no temporary folder could be made: the folders are then the user's own, and
    // the test must not go on.
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};
