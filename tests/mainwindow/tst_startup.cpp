// The whole program in-process: start-up opens the database and the main window, Quit asks and
// ends the run, the close event closes the database.
#include "../testfolders.h"
#include "core/app.h"
#include "core/database.h"
#include "core/menubar.h"
#include "core/messages.h"
#include "mainwindow/window1.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void runOpensTheMainWindowAndQuitEndsIt();

private:
    std::optional<TestFolders> m_folders;
};

void TestStartup::initTestCase()
{
    QVERIFY(m_folders.emplace().isValid());
}

void TestStartup::runOpensTheMainWindowAndQuitEndsIt()
{
    App *app = App::instance();
    app->setMainWindowProvider([]() -> MainWindowLink * { return Window1::instance(); });
    int asked = 0;
    Messages::setAskHandler([&](const QString &, const QString &, const QStringList &, int, int) {
        // First "Cancel", then "Quit!".
        return asked++ == 0 ? 0 : 1;
    });
    QPointer<Window1> seen;
    bool connectedWhileRunning = false;
    bool darkMatchesDesktop = false;
    QTimer::singleShot(0, app, [&] {
        seen = Window1::instance();
        connectedWhileRunning = appoggioSQLite::db().isOpen();
        darkMatchesDesktop = seen && seen->isDark() == App::isDarkAppearance(QApplication::palette());
        // The shortcut first (answered "Cancel"), then the menu item (answered "Quit!").
        if (seen && QTest::qWaitForWindowActive(seen))
            QTest::keySequence(seen, QKeySequence(QStringLiteral("Ctrl+Q")));
        QAction *quit = MenuBar1::instance()->item(QStringLiteral("FileQuit"));
        QTimer::singleShot(0, app, [quit] { quit->trigger(); });
    });

    const int code = app->run();

    QCOMPARE(code, 0);
    QVERIFY(connectedWhileRunning);
    QVERIFY(darkMatchesDesktop);
    QCOMPARE(asked, 2);
    QVERIFY(!seen);
    QVERIFY(!Window1::instance());
    QVERIFY(QFileInfo::exists(appoggioSQLite::dbfile()));
    QVERIFY(!appoggioSQLite::db().isOpen());
    Messages::setAskHandler({});
}

int main(int argc, char *argv[])
{
    App app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
