// The application object: start-up order, a failed connection, appearance, quit and close.
#include "core/app.h"
#include "core/database.h"
#include "core/gesturefailure.h"
#include "core/menubar.h"
#include "core/messages.h"
#include "../databasefile.h"
#include "../desktopclicks.h"
#include "../unchangeable.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDirIterator>
#include <QKeyEvent>
#include <QFileInfo>
#include <QLockFile>
#include <QMenu>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QSqlQuery>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <unistd.h>

namespace {

// Stands in for the main window; remembers what the application told it.
class FakeMainWindow : public QWidget, public MainWindowLink
{
public:
    QWidget *widget() override { return this; }
    void setDark(bool dark) override
    {
        isDark = dark;
        ++darkCalls;
    }
    void refreshNavigationList() override { ++refreshes; }

    bool isDark = false;
    // The answer to the quit confirmation: true keeps the window open.
    bool refuseClose = false;
    int darkCalls = 0;
    int refreshes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }
};

// What the database looked like when the main window was made.
struct SeenAtCreation
{
    bool fileExisted = false;
    bool connected = false;
    int tables = 0;
};

QPalette paletteWithWindow(const QColor &colour)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, colour);
    return palette;
}

// The data file of the run, in the folder the program takes it from.
QString dataFile()
{
    return QDir(QString::fromUtf8(qgetenv("XDG_DATA_HOME")))
        .filePath(QStringLiteral("marnu_db.sdb"));
}

QString lockFile()
{
    return dataFile() + QStringLiteral(".lock");
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Another copy of the program on the data file (at path, when given), started in a process of its
// own; true once it holds the lock.
bool startOtherCopy(QProcess &copy, const QString &path = QString())
{
    copy.start(QStringLiteral(LOCK_HOLDER), {path.isEmpty() ? dataFile() : path});
    return copy.waitForReadyRead(10000) && copy.readLine().trimmed() == "held";
}

// Makes the lock file look an hour old: older than Qt takes a short-lived lock to be.
bool ageLockFile()
{
    QFile lock(lockFile());
    return lock.open(QIODevice::ReadWrite)
        && lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                            QFileDevice::FileModificationTime);
}

QString alreadyOpenText(const QString &host)
{
    // A copy on this computer has its window there already.
    if (host == QSysInfo::machineHostName()) {
        return QStringLiteral("Marnu is already open on this computer: use the window already "
                              "open. This copy ends now.");
    }
    return QStringLiteral("Marnu is already open on this data file, on the computer \"%1\": "
                          "close it there first. This copy ends now.")
        .arg(host);
}

// How a lock is held when the program starts.
enum class Holder { CopyHere, CopyElsewhere, CopyKilled, HalfWritten };

// Another name of the data file in another folder.
enum class OtherName { SymbolicLink, HardLink, BoundFile };

// Another copy of the program on the file, reaching it as name, a file bound onto it in a mount
// namespace of the copy's own; true once it holds the lock.
bool startOtherCopyThroughBoundFile(QProcess &copy, const QString &file, const QString &name)
{
    copy.start(QStringLiteral("unshare"),
               {QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("mount --bind \"$1\" \"$2\" && exec \"$0\" \"$2\""),
                QStringLiteral(LOCK_HOLDER), file, name});
    return copy.waitForReadyRead(10000) && copy.readLine().trimmed() == "held";
}

// The lock files under folder.
QStringList lockFilesUnder(const QString &folder)
{
    QStringList found;
    QDirIterator files(folder, {QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        found.append(files.next());
    found.sort();
    return found;
}

const QString BusyRead = QStringLiteral(
    "Another program is using the data file: it could not be read. Try again in a moment.");
const QString BusyWrite =
    QStringLiteral("Another program is using the data file: the change was not saved.");

// A control whose press, key, close or menu item runs what it is given, as a page's control runs
// its work.
class Control : public QWidget
{
public:
    std::function<void()> work;

    void run()
    {
        // A press in a box the work opens runs the box's own work.
        const std::function<void()> now = std::exchange(work, {});
        if (now)
            now();
    }

protected:
    void mousePressEvent(QMouseEvent *) override { run(); }
    void keyPressEvent(QKeyEvent *) override { run(); }
    void closeEvent(QCloseEvent *) override { run(); }
};

// The user's input, as the window system hands it to the program; None runs the work with no
// input, as the program's own code does. A menu item chosen in a desktop's own menu bar comes as
// a queued call of the item's trigger; one pressed by an accessibility tool, as a queued message
// that presses it: neither brings input.
enum class Input { None, Press, Key, Close, DesktopMenuBar, AccessibilityPress };

// The control's work as the command of an item of a menu, chosen as input says.
void chooseCommand(Control &control, Input input)
{
    QMenu menu;
    QAction *item = menu.addAction(QStringLiteral("Command"));
    QObject::connect(item, &QAction::triggered, &control, [&control] { control.run(); });
    if (input == Input::DesktopMenuBar) {
        QMetaObject::invokeMethod(item, &QAction::trigger, Qt::QueuedConnection);
    } else {
        QMetaObject::invokeMethod(
            qApp,
            [&menu] {
                QAccessibleInterface *entry = QAccessible::queryAccessibleInterface(&menu)->child(0);
                entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            },
            Qt::QueuedConnection);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// One input delivered to control through the program's notify, as the user gives it.
void give(Control &control, Input input)
{
    const QPoint at(1, 1);
    std::unique_ptr<QEvent> event;
    switch (input) {
    case Input::Press:
        event = std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at, control.mapToGlobal(at),
                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        break;
    case Input::Key:
        event = std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier,
                                            QStringLiteral(" "));
        break;
    case Input::Close:
        event = std::make_unique<QCloseEvent>();
        break;
    case Input::None: {
        const std::function<void()> work = std::exchange(control.work, {});
        work();
        return;
    }
    case Input::DesktopMenuBar:
    case Input::AccessibilityPress:
        chooseCommand(control, input);
        return;
    }
    QSpontaneKeyEvent::setSpontaneous(event.get());
    App::instance()->notify(&control, event.get());
}

// What an act does with the file, step by step.
enum class Step {
    Read,
    // A Change held from here to the end of the work.
    HoldChange,
    // A press in a box the act opened: the steps after it, up to NestedEnd, are its own.
    NestedPress,
    // A menu item chosen in the desktop's own menu bar, or pressed by an accessibility tool, while
    // a box the act opened waits: the steps after it, up to NestedEnd, are the command's.
    NestedDesktopMenuCommand,
    NestedAccessibilityCommand,
    NestedEnd,
    // Notes in the list of what was shown whether an act is under way, and whether it met the file.
    NoteTheAct,
};

// Runs steps from next on, until a NestedEnd ends the nested press that runs them.
void runSteps(Control &control, const QList<Step> &steps, qsizetype &next, QStringList &shown)
{
    std::optional<GestureFailure::Change> change;
    while (next < steps.size()) {
        const Step step = steps.at(next++);
        switch (step) {
        case Step::Read:
            appoggioSQLite::select(QStringLiteral("select count(*) from clienti"));
            break;
        case Step::HoldChange:
            change.emplace();
            break;
        case Step::NestedPress:
            control.work = [&] { runSteps(control, steps, next, shown); };
            give(control, Input::Press);
            break;
        case Step::NestedDesktopMenuCommand:
        case Step::NestedAccessibilityCommand:
            control.work = [&] { runSteps(control, steps, next, shown); };
            chooseCommand(control, step == Step::NestedDesktopMenuCommand
                                       ? Input::DesktopMenuBar
                                       : Input::AccessibilityPress);
            break;
        case Step::NestedEnd:
            return;
        case Step::NoteTheAct:
            shown.append(QStringLiteral("in an act: %1, met: %2")
                             .arg(GestureFailure::inAnAct())
                             .arg(GestureFailure::met()));
            break;
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(Holder)
Q_DECLARE_METATYPE(OtherName)
Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(Step)

class TestApp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void versionData();
    void theRunningApplicationIsTheApp();
    void databaseIsConnectedBeforeTheMainWindowIsMade();
    void startUpTakesTheCurrentAppearance_data();
    void startUpTakesTheCurrentAppearance();
    void failedConnectionEndsWithCodeOneWithoutMainWindow();
    void appearanceChangeFlipsDarkAndRepaints();
    void appearanceChangeBeforeStartUpMakesNoWindow();
    void quitItemClosesTheMainWindow();
    void quitItemClosesTheOtherWindowsToo_data();
    void quitItemClosesTheOtherWindowsToo();
    void maintenanceItemConsolidatesZones();
    void closeEventClosesTheDatabase();
    void secondStartSaysMarnuIsOpenAndTouchesNothing_data();
    void secondStartSaysMarnuIsOpenAndTouchesNothing();
    void lockLeftByACopyThatStoppedIsTakenOver_data();
    void lockLeftByACopyThatStoppedIsTakenOver();
    void lockIsHeldWhileRunningAndFreedAtClose();
    void everyPathToTheFileMeetsOneLock_data();
    void everyPathToTheFileMeetsOneLock();
    void lockLeftWhereItCannotBeRemovedIsNamed();
    void restOfADoubleClickThatClosedADialogReachesNothing_data();
    void restOfADoubleClickThatClosedADialogReachesNothing();
    void clickSoonAfterADialogClosedReachesItsTargetUnlessItIsTheSamePlace_data();
    void clickSoonAfterADialogClosedReachesItsTargetUnlessItIsTheSamePlace();
    void inputIsOneActThatSaysAHeldFileOnce_data();
    void inputIsOneActThatSaysAHeldFileOnce();

private:
    void useProvider();
    // A data folder of the data row's own.
    bool useFolderOfTheDataRow();

    QTemporaryDir m_home;
    // A folder the test made unchangeable, changeable again after it.
    QString m_unchangeable;
    QStringList m_shown;
    QPointer<FakeMainWindow> m_window;
    int m_made = 0;
    SeenAtCreation m_seen;
    QPalette m_palette;
};

void TestApp::init()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", QDir(m_home.path()).filePath(QTest::currentTestFunction()).toUtf8());
    m_shown.clear();
    Messages::setShowHandler([this](const QString &text) { m_shown.append(text); });
    m_made = 0;
    m_seen = {};
    m_palette = QApplication::palette();
    useProvider();
}

void TestApp::cleanup()
{
    if (!m_unchangeable.isEmpty())
        Unchangeable::mark(m_unchangeable, false);
    m_unchangeable.clear();
    delete m_window;
    App::instance()->setMainWindowProvider({});
    QApplication::setPalette(m_palette);
    appoggioSQLite::closeAtShutdown();
    Messages::setShowHandler({});
}

void TestApp::useProvider()
{
    App::instance()->setMainWindowProvider([this]() -> MainWindowLink * {
        if (!m_window && m_made == 0) {
            ++m_made;
            m_seen.fileExisted = QFileInfo::exists(appoggioSQLite::dbfile());
            m_seen.connected = appoggioSQLite::db().isOpen();
            QSqlQuery tables(appoggioSQLite::db());
            // SQLite's own tables (the highest ids given) are not the program's.
            if (tables.exec(QStringLiteral("select count(*) from sqlite_master where type='table' "
                                           "and name not like 'sqlite\\_%' escape '\\'"))
                && tables.next())
                m_seen.tables = tables.value(0).toInt();
            m_window = new FakeMainWindow;
        }
        return m_window;
    });
}

bool TestApp::useFolderOfTheDataRow()
{
    const QString folder = QDir(m_home.path()).filePath(
        QStringLiteral("%1/%2").arg(QTest::currentTestFunction(), QTest::currentDataTag()));
    qputenv("XDG_DATA_HOME", folder.toUtf8());
    return QDir().mkpath(folder);
}

void TestApp::versionData()
{
    QCOMPARE(App::MajorVersion, 2022);
    QCOMPARE(App::MinorVersion, 11);
    QCOMPARE(App::BugVersion, 1);
    QCOMPARE(App::NonReleaseVersion, 2028);
    QCOMPARE(App::StageCode, 3);
    QCOMPARE(App::ShortVersion(), QStringLiteral("2022.11.1"));
    QCOMPARE(App::PackageInfo(), QString());
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("2022.11.1"));
}

void TestApp::theRunningApplicationIsTheApp()
{
    QVERIFY(App::instance());
    QCOMPARE(static_cast<QCoreApplication *>(App::instance()), QCoreApplication::instance());
    QVERIFY(MenuBar1::instance()->item(QStringLiteral("ManutenzioneConsolidazone")));
}

void TestApp::databaseIsConnectedBeforeTheMainWindowIsMade()
{
    QVERIFY(App::instance()->start());

    QCOMPARE(m_made, 1);
    QVERIFY(m_seen.fileExisted);
    QVERIFY(m_seen.connected);
    // The four tables, the six of the fill's record and the record of the ids given.
    QCOMPARE(m_seen.tables, 11);
    QCOMPARE(QFileInfo(appoggioSQLite::dbfile()).fileName(), QStringLiteral("marnu_db.sdb"));
    QCOMPARE(QFileInfo(appoggioSQLite::dbfile()).absolutePath(),
             QFileInfo(QString::fromUtf8(qgetenv("XDG_DATA_HOME"))).absoluteFilePath());
    QVERIFY(m_window->isVisible());
    QVERIFY(QApplication::quitOnLastWindowClosed());
    QVERIFY(m_shown.isEmpty());
}

void TestApp::startUpTakesTheCurrentAppearance_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<bool>("dark");
    QTest::newRow("light desktop") << QColor(0xEC, 0xEC, 0xEC) << false;
    QTest::newRow("dark desktop") << QColor(0x1E, 0x1E, 0x1E) << true;
}

void TestApp::startUpTakesTheCurrentAppearance()
{
    QFETCH(QColor, window);
    QFETCH(bool, dark);
    QApplication::setPalette(paletteWithWindow(window));

    QVERIFY(App::instance()->start());

    QCOMPARE(m_window->darkCalls, 1);
    QCOMPARE(m_window->isDark, dark);
    QCOMPARE(m_window->refreshes, 1);
}

void TestApp::failedConnectionEndsWithCodeOneWithoutMainWindow()
{
    // A folder where the data file should be: it exists, but no connection can open it.
    const QString data = QString::fromUtf8(qgetenv("XDG_DATA_HOME"));
    QVERIFY(QDir().mkpath(QDir(data).filePath(QStringLiteral("marnu_db.sdb"))));

    QCOMPARE(App::instance()->run(), 1);

    QCOMPARE(m_shown, QStringList{QStringLiteral(
        "Attenzione! Errore di connessione al database! Se il problema persiste contattare "
        "l'assistenza tecnica!")});
    QCOMPARE(m_made, 0);
}

void TestApp::appearanceChangeFlipsDarkAndRepaints()
{
    QApplication::setPalette(paletteWithWindow(QColor(0xEC, 0xEC, 0xEC)));
    QVERIFY(App::instance()->start());
    QVERIFY(!m_window->isDark);
    const int refreshes = m_window->refreshes;

    QApplication::setPalette(paletteWithWindow(QColor(0x20, 0x20, 0x20)));
    QTRY_VERIFY(m_window->isDark);
    QVERIFY(m_window->refreshes > refreshes);

    const int darkRefreshes = m_window->refreshes;
    QApplication::setPalette(paletteWithWindow(QColor(0xF5, 0xF5, 0xF5)));
    QTRY_VERIFY(!m_window->isDark);
    QVERIFY(m_window->refreshes > darkRefreshes);
}

void TestApp::appearanceChangeBeforeStartUpMakesNoWindow()
{
    QApplication::setPalette(paletteWithWindow(QColor(0x20, 0x20, 0x20)));
    QCoreApplication::processEvents();
    QCOMPARE(m_made, 0);
}

void TestApp::quitItemClosesTheMainWindow()
{
    QVERIFY(App::instance()->start());
    QVERIFY(m_window->isVisible());

    MenuBar1::instance()->item(QStringLiteral("FileQuit"))->trigger();

    QVERIFY(!m_window->isVisible());
}

void TestApp::quitItemClosesTheOtherWindowsToo_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("quit confirmed") << true;
    QTest::newRow("quit cancelled") << false;
}

void TestApp::quitItemClosesTheOtherWindowsToo()
{
    QFETCH(bool, confirmed);
    QVERIFY(App::instance()->start());
    m_window->refuseClose = !confirmed;
    // Stands for the About window or a video window left open.
    QWidget other;
    other.show();

    MenuBar1::instance()->item(QStringLiteral("FileQuit"))->trigger();

    QCOMPARE(m_window->isVisible(), !confirmed);
    QCOMPARE(other.isVisible(), !confirmed);
}

void TestApp::maintenanceItemConsolidatesZones()
{
    QVERIFY(App::instance()->start());
    appoggioSQLite::DatabaseRecord record;
    record.setColumn(QStringLiteral("zona"), QStringLiteral(" centro "));
    QVERIFY(appoggioSQLite::insertRecord(QStringLiteral("clienti"), record));

    MenuBar1::instance()->item(QStringLiteral("ManutenzioneConsolidazone"))->trigger();

    QCOMPARE(m_shown, QStringList{QStringLiteral("Zone consolidate")});
    auto rows = appoggioSQLite::select(QStringLiteral("select zona from clienti"));
    QVERIFY(rows && rows->next());
    QCOMPARE(rows->value(0).toString(), QStringLiteral("CENTRO"));
}

void TestApp::closeEventClosesTheDatabase()
{
    QVERIFY(App::instance()->start());
    appoggioSQLite::DatabaseRecord record;
    record.setColumn(QStringLiteral("nome"), QStringLiteral("Rossi"));
    QVERIFY(appoggioSQLite::insertRecord(QStringLiteral("clienti"), record));

    App::instance()->Event_Close();

    QVERIFY(!appoggioSQLite::db().isOpen());
    QVERIFY(App::instance()->start());
    auto rows = appoggioSQLite::select(QStringLiteral("select nome from clienti"));
    QVERIFY(rows && rows->next());
    QCOMPARE(rows->value(0).toString(), QStringLiteral("Rossi"));
}

void TestApp::secondStartSaysMarnuIsOpenAndTouchesNothing_data()
{
    QTest::addColumn<Holder>("holder");
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("copy on this computer, file of an older version") << Holder::CopyHere << true;
    QTest::newRow("copy on this computer, no file yet") << Holder::CopyHere << false;
    QTest::newRow("copy on another computer sharing the folder") << Holder::CopyElsewhere << true;
}

// A launcher double-clicked twice, or the shop's and the home computer on one shared folder:
// the second start says so, and neither makes, upgrades nor opens the file.
void TestApp::secondStartSaysMarnuIsOpenAndTouchesNothing()
{
    QFETCH(Holder, holder);
    QFETCH(bool, fileThere);
    QVERIFY(useFolderOfTheDataRow());
    if (fileThere) {
        // Customers without the service cost, and none of the other tables.
        DatabaseFile::runOnFile(dataFile(), {QStringLiteral(
            "CREATE TABLE clienti (id integer, nome text, PRIMARY KEY(id))")});
    }
    QProcess copy;
    QString host;
    if (holder == Holder::CopyHere) {
        QVERIFY(startOtherCopy(copy));
        host = QSysInfo::machineHostName();
    } else {
        QFile lock(lockFile());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("4242\nmarnu\nbackoffice\nanother-machine-id\nanother-boot-id\n");
        host = QStringLiteral("backoffice");
    }
    // A copy runs for hours: its lock is as good then as when it was taken.
    QVERIFY(ageLockFile());
    const QByteArray file = contentsOf(dataFile());
    const QByteArray lock = contentsOf(lockFile());

    // A start that went on would run until its window closed.
    QTimer running;
    connect(&running, &QTimer::timeout, App::instance(), &QCoreApplication::quit);
    running.start(0);
    QCOMPARE_NE(App::instance()->run(), 0);

    QCOMPARE(m_shown, QStringList{alreadyOpenText(host)});
    QCOMPARE(m_made, 0);
    QVERIFY(!appoggioSQLite::db().isOpen());
    QCOMPARE(QFileInfo::exists(dataFile()), fileThere);
    QCOMPARE(contentsOf(dataFile()), file);
    QCOMPARE(contentsOf(lockFile()), lock);
    if (holder == Holder::CopyHere) {
        copy.closeWriteChannel();
        QVERIFY(copy.waitForFinished(10000));
        QCOMPARE(copy.exitCode(), 0);
    }
}

void TestApp::lockLeftByACopyThatStoppedIsTakenOver_data()
{
    QTest::addColumn<Holder>("holder");
    QTest::newRow("copy killed") << Holder::CopyKilled;
    QTest::newRow("copy stopped while writing its lock") << Holder::HalfWritten;
}

void TestApp::lockLeftByACopyThatStoppedIsTakenOver()
{
    QFETCH(Holder, holder);
    QVERIFY(useFolderOfTheDataRow());
    if (holder == Holder::CopyKilled) {
        QProcess copy;
        QVERIFY(startOtherCopy(copy));
        copy.kill();
        QVERIFY(copy.waitForFinished(10000));
    } else {
        QVERIFY(QFile(lockFile()).open(QIODevice::WriteOnly));
    }
    QVERIFY(QFileInfo::exists(lockFile()));
    QVERIFY(ageLockFile());

    QVERIFY(App::instance()->start());

    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    QCOMPARE(m_made, 1);
    // The four tables, the six of the fill's record and the record of the ids given.
    QCOMPARE(m_seen.tables, 11);
    qint64 pid = 0;
    QVERIFY(QLockFile(lockFile()).getLockInfo(&pid, nullptr, nullptr));
    QCOMPARE(pid, QCoreApplication::applicationPid());
}

// While the program runs another copy cannot start on its file; once it has closed, one can.
void TestApp::lockIsHeldWhileRunningAndFreedAtClose()
{
    QVERIFY(App::instance()->start());
    QProcess second;
    second.start(QStringLiteral(LOCK_HOLDER), {dataFile()});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 1);
    QVERIFY(second.readAllStandardError().contains(
        alreadyOpenText(QSysInfo::machineHostName()).toUtf8()));

    App::instance()->Event_Close();

    QVERIFY(!QFileInfo::exists(lockFile()));
    QProcess later;
    QVERIFY(startOtherCopy(later));
    later.closeWriteChannel();
    QVERIFY(later.waitForFinished(10000));
    QCOMPARE(later.exitCode(), 0);
}

void TestApp::everyPathToTheFileMeetsOneLock_data()
{
    QTest::addColumn<OtherName>("name");
    QTest::addColumn<bool>("copyThroughTheName");
    QTest::newRow("this start through a link to the file of the copy open")
        << OtherName::SymbolicLink << false;
    QTest::newRow("the copy open through a link, this start on the file")
        << OtherName::SymbolicLink << true;
    QTest::newRow("this start through a hard link to the file of the copy open")
        << OtherName::HardLink << false;
    QTest::newRow("the copy open through a hard link, this start on the file")
        << OtherName::HardLink << true;
    QTest::newRow("the copy open through a file bound into its folder, this start on the file")
        << OtherName::BoundFile << true;
}

// Copy A on the data folder; copy B with its data folder elsewhere, where the data file is
// another name of A's: a link, a hard link, or a file bound onto it. Two copies on one file would
// each fill the same month: the second start on the computer says that Marnu is open there, and
// touches nothing.
void TestApp::everyPathToTheFileMeetsOneLock()
{
    QFETCH(OtherName, name);
    QFETCH(bool, copyThroughTheName);
    QVERIFY(useFolderOfTheDataRow());
    const QDir row(QString::fromUtf8(qgetenv("XDG_DATA_HOME")));
    QVERIFY(row.mkpath(QStringLiteral("A")) && row.mkpath(QStringLiteral("B")));
    const QString file = row.filePath(QStringLiteral("A/marnu_db.sdb"));
    const QString other = row.filePath(QStringLiteral("B/marnu_db.sdb"));
    DatabaseFile::runOnFile(file, DatabaseFile::OldFileTables);
    QProcess copy;
    switch (name) {
    case OtherName::SymbolicLink:
        QVERIFY(QFile::link(file, other));
        break;
    case OtherName::HardLink:
        QCOMPARE(::link(QFile::encodeName(file).constData(),
                        QFile::encodeName(other).constData()),
                 0);
        break;
    case OtherName::BoundFile:
        if (QProcess::execute(QStringLiteral("unshare"),
                              {QStringLiteral("--mount"), QStringLiteral("true")})
            != 0)
            QSKIP("This user cannot make a mount namespace of its own here.");
        // Where the file is bound.
        QVERIFY(QFile(other).open(QIODevice::WriteOnly));
        QVERIFY(startOtherCopyThroughBoundFile(copy, file, other));
        break;
    }
    if (name != OtherName::BoundFile)
        QVERIFY(startOtherCopy(copy, copyThroughTheName ? other : file));
    qputenv("XDG_DATA_HOME", row.filePath(copyThroughTheName ? "A" : "B").toUtf8());
    const QByteArray before = contentsOf(file);
    const QStringList locks = lockFilesUnder(row.path());

    QTimer running;
    connect(&running, &QTimer::timeout, App::instance(), &QCoreApplication::quit);
    running.start(0);
    QCOMPARE_NE(App::instance()->run(), 0);

    QCOMPARE(m_shown, QStringList{alreadyOpenText(QSysInfo::machineHostName())});
    QCOMPARE(m_made, 0);
    QCOMPARE(contentsOf(file), before);
    QCOMPARE(lockFilesUnder(row.path()), locks);
    // A link leads to the one lock beside the file itself.
    if (name == OtherName::SymbolicLink) {
        QVERIFY(QFileInfo::exists(file + QStringLiteral(".lock")));
        QVERIFY(!QFileInfo::exists(other + QStringLiteral(".lock")));
    }
    copy.closeWriteChannel();
    QVERIFY(copy.waitForFinished(10000));
    QCOMPARE(copy.exitCode(), 0);
}

// A copy stopped by a power cut left its lock in a folder where the user may not delete files:
// the start names the file to delete, and ends.
void TestApp::lockLeftWhereItCannotBeRemovedIsNamed()
{
    QVERIFY(QDir().mkpath(QFileInfo(dataFile()).absolutePath()));
    DatabaseFile::runOnFile(dataFile(), DatabaseFile::NewFileTables);
    QProcess copy;
    QVERIFY(startOtherCopy(copy));
    copy.kill();
    QVERIFY(copy.waitForFinished(10000));
    QVERIFY(QFileInfo::exists(lockFile()));
    m_unchangeable = QFileInfo(dataFile()).absolutePath();
    if (!Unchangeable::mark(m_unchangeable, true))
        QSKIP("This user cannot make a folder read-only for itself here.");

    QTimer running;
    connect(&running, &QTimer::timeout, App::instance(), &QCoreApplication::quit);
    running.start(0);
    QCOMPARE_NE(App::instance()->run(), 0);

    const QString lock = QDir::toNativeSeparators(QFileInfo(lockFile()).canonicalFilePath());
    QCOMPARE(m_shown, QStringList{QStringLiteral(
                          "A copy of Marnu that has ended left its lock file, and Marnu may not "
                          "remove it: delete the file \"%1\", then start Marnu again.")
                                      .arg(lock)});
    QCOMPARE(m_made, 0);
    QVERIFY(QFileInfo::exists(lockFile()));
}

void TestApp::restOfADoubleClickThatClosedADialogReachesNothing_data()
{
    QTest::addColumn<bool>("openedByAPress");
    QTest::addColumn<int>("clicks");
    QTest::newRow("double click") << false << 2;
    QTest::newRow("triple click") << false << 3;
    QTest::newRow("double click, dialog opened by a press") << true << 2;
    QTest::newRow("triple click, dialog opened by a press") << true << 3;
}

// A dialog closed by the first click of a double or triple click on its button, which lies over
// a button of another window: the rest of those clicks does not press that one nor give it the
// focus, also when the dialog opened while a press on a third button was handled. A double click
// there afterwards presses it as ever.
void TestApp::restOfADoubleClickThatClosedADialogReachesNothing()
{
    QFETCH(bool, openedByAPress);
    QFETCH(int, clicks);
    QWidget window;
    window.setGeometry(100, 100, 300, 300);
    auto *beneath = new QPushButton(QStringLiteral("Beneath"), &window);
    beneath->setGeometry(0, 0, 300, 200);
    auto *opener = new QPushButton(QStringLiteral("Opener"), &window);
    opener->setGeometry(0, 250, 300, 50);
    auto *field = new QLineEdit(&window);
    field->setGeometry(0, 205, 300, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    QSignalSpy pressed(beneath, &QPushButton::clicked);
    const MouseEventLog received(beneath);

    QDialog dialog;
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(10, 10, 80, 30);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    std::optional<DesktopClosingDoubleClick> gesture;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.move(dialog.pos() + beneath->mapToGlobal(beneath->rect().center())
                    - ok->mapToGlobal(ok->rect().center()));
        gesture.emplace(ok, clicks);
    });
    int result = -1;
    if (openedByAPress) {
        connect(opener, &QPushButton::pressed, &dialog, [&] { result = dialog.exec(); });
        desktopClick(opener);
    } else {
        result = dialog.exec();
    }
    QCOMPARE(result, int(QDialog::Accepted));
    QWidget *focused = window.focusWidget();
    QVERIFY(focused);
    QVERIFY(gesture);
    QVERIFY(gesture->finish());
    QCOMPARE(received.types, QList<QEvent::Type>());
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(window.focusWidget(), focused);

    QVERIFY(desktopDoubleClick(beneath));
    QCOMPARE(pressed.count(), 2);
}

void TestApp::clickSoonAfterADialogClosedReachesItsTargetUnlessItIsTheSamePlace_data()
{
    QTest::addColumn<bool>("samePlace");
    QTest::addColumn<bool>("withinDoubleClickTime");
    QTest::addColumn<int>("pressed");
    QTest::newRow("another button, soon") << false << true << 1;
    QTest::newRow("the same place, soon") << true << true << 0;
    QTest::newRow("the same place, later") << true << false << 1;
}

// A dialog closed by a click on its button, which lies over a button of another window: a click
// on a button beside, soon after as a quick hand makes it, presses that one. Only a click where
// the closing one was, within a double click's time, counts as the rest of it.
void TestApp::clickSoonAfterADialogClosedReachesItsTargetUnlessItIsTheSamePlace()
{
    QFETCH(bool, samePlace);
    QFETCH(bool, withinDoubleClickTime);
    QFETCH(int, pressed);
    QWidget window;
    window.setGeometry(100, 100, 300, 300);
    auto *beneath = new QPushButton(QStringLiteral("Beneath"), &window);
    beneath->setGeometry(0, 0, 300, 100);
    auto *beside = new QPushButton(QStringLiteral("Beside"), &window);
    beside->setGeometry(0, 150, 300, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPushButton *target = samePlace ? beneath : beside;
    QSignalSpy clicked(target, &QPushButton::clicked);

    QDialog dialog;
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(10, 10, 80, 30);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    std::optional<DesktopClosingDoubleClick> gesture;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.move(dialog.pos() + beneath->mapToGlobal(beneath->rect().center())
                    - ok->mapToGlobal(ok->rect().center()));
        gesture.emplace(ok, 1);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(gesture);
    QVERIFY(gesture->finish());
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    gesture->clickSoonAfter(target, withinDoubleClickTime ? interval * 5 / 8 : interval + 50);
    QCOMPARE(clicked.count(), pressed);
}

void TestApp::inputIsOneActThatSaysAHeldFileOnce_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QStringList>("said");
    using S = Step;
    const QString noAct = QStringLiteral("in an act: 0, met: 0");
    const QString clean = QStringLiteral("in an act: 1, met: 0");
    const QString met = QStringLiteral("in an act: 1, met: 1");
    QTest::newRow("none open: each failure told")
        << Input::None << QList<Step>{S::Read, S::Read, S::NoteTheAct}
        << QStringList{BusyRead, BusyRead, noAct};
    for (const auto &[input, name] : {std::pair(Input::Press, "press"), std::pair(Input::Key, "key"),
                                      std::pair(Input::Close, "window close")}) {
        QTest::addRow("one act, a %s: told once", name)
            << input << QList<Step>{S::Read, S::Read, S::NoteTheAct}
            << QStringList{BusyRead, met};
    }
    for (const auto &[input, name] :
         {std::pair(Input::DesktopMenuBar, "menu item chosen in the desktop's own menu bar"),
          std::pair(Input::AccessibilityPress, "menu item pressed by an accessibility tool")}) {
        QTest::addRow("one act, a %s: told once", name)
            << input << QList<Step>{S::Read, S::Read, S::NoteTheAct}
            << QStringList{BusyRead, met};
        QTest::addRow("a press in a box of a %s is an act of its own", name)
            << input
            << QList<Step>{S::Read, S::NestedPress, S::Read, S::Read, S::NestedEnd, S::Read,
                           S::NoteTheAct}
            << QStringList{BusyRead, BusyRead, met};
    }
    for (const auto &[command, name] :
         {std::pair(S::NestedDesktopMenuCommand, "menu item chosen in the desktop's own menu bar"),
          std::pair(S::NestedAccessibilityCommand, "menu item pressed by an accessibility tool")}) {
        QTest::addRow("a %s while a press's box is open is an act of its own", name)
            << Input::Press
            << QList<Step>{S::Read, command, S::Read, S::Read, S::NoteTheAct, S::NestedEnd,
                           S::Read, S::NoteTheAct}
            << QStringList{BusyRead, BusyRead, met, met};
        QTest::addRow("a %s while a command's box is open is an act of its own", name)
            << Input::DesktopMenuBar
            << QList<Step>{S::Read, command, S::Read, S::Read, S::NestedEnd, S::Read,
                           S::NoteTheAct}
            << QStringList{BusyRead, BusyRead, met};
        QTest::addRow("a %s while a clean act's box is open leaves that act clean", name)
            << Input::Key
            << QList<Step>{command, S::Read, S::Read, S::NestedEnd, S::NoteTheAct, S::Read}
            << QStringList{BusyRead, clean, BusyRead};
    }
    QTest::newRow("a nested act leaves the outer act current and clean")
        << Input::Press
        << QList<Step>{S::NestedPress, S::Read, S::Read, S::NoteTheAct, S::NestedEnd,
                       S::NoteTheAct, S::Read, S::Read}
        << QStringList{BusyRead, met, clean, BusyRead};
    QTest::newRow("a change held across a nested act")
        << Input::Press
        << QList<Step>{S::HoldChange, S::NestedPress, S::Read, S::NestedEnd, S::Read}
        << QStringList{BusyRead, BusyWrite};
    QTest::newRow("a change of no act is no act's")
        << Input::None
        << QList<Step>{S::HoldChange, S::NestedPress, S::Read, S::NestedEnd, S::Read}
        << QStringList{BusyRead, BusyWrite};
}

// Another program holds the file while the user acts: his press, key or window close, with all
// it sets off, is one act that says so once; a press in a box it opened is an act of its own.
void TestApp::inputIsOneActThatSaysAHeldFileOnce()
{
    QFETCH(Input, input);
    QFETCH(QList<Step>, steps);
    QFETCH(QStringList, said);
    QVERIFY(App::instance()->start());
    QVERIFY(appoggioSQLite::execute(QStringLiteral("PRAGMA busy_timeout=0")));
    DatabaseFile::FileLock lock;
    QVERIFY(lock.take(appoggioSQLite::dbfile(), QStringLiteral("BEGIN EXCLUSIVE")));

    Control control;
    qsizetype next = 0;
    control.work = [&] { runSteps(control, steps, next, m_shown); };
    give(control, input);
    QCOMPARE(m_shown, said);
    QVERIFY(!GestureFailure::inAnAct());
    QVERIFY(!GestureFailure::changing());
}

int main(int argc, char *argv[])
{
    App app(argc, argv);
    TestApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app.moc"
