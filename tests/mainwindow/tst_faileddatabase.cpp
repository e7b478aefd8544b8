// Every page's write on a database that fails under it: opened read-only, locked by another
// connection holding a write transaction, or a file that is not a database. The page shows the
// database's own text (a locked file also says that another program uses it and that the change
// was not saved; a read-only one says only that nothing changed is saved), claims no success and
// loses nothing already stored. A start on a read-only file or folder says so once. A start on a file
// that holds none of the tables makes them, and every page works; a start on a file that is no
// database says so and ends.
#include "../databasefile.h"
#include "../unchangeable.h"
#include "pagedrivers.h"

#include <QFile>
#include <QLocale>
#include <QtTest>

using namespace PageDrivers;

Q_DECLARE_METATYPE(PageDrivers::Page)

namespace {

enum class Fault { ReadOnly, Locked, NotADatabase };

// Reopens the program's connection with these options (empty: the usual ones).
bool reopen(const QString &options)
{
    QSqlDatabase connection = appoggioSQLite::db();
    connection.close();
    connection.setConnectOptions(options);
    return connection.open();
}

const std::pair<Page, const char *> Pages[] = {
    {Page::Products, "products"},     {Page::Customers, "customers"},
    {Page::Statement, "statement"},   {Page::WeekList, "week list"},
    {Page::MonthList, "month list"},  {Page::DailyList, "daily list"},
    {Page::AmountsDue, "amounts due"},
};

// What a write refused while another program holds the file says.
const QString AnotherProgramText =
    QStringLiteral("Another program is using the data file: the change was not saved.");

// What a file that cannot be changed is said to be, at the start and at every write.
const QString ReadOnlyText = QStringLiteral(
    "The data file cannot be changed: you can look, nothing you change will be saved.");

QByteArray notADatabase()
{
    return QByteArray("This is a bakery's shopping list, not a database.\n").repeated(100);
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestFailedDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writeOnFailingDatabaseShowsItsTextAndKeepsRows_data();
    void writeOnFailingDatabaseShowsItsTextAndKeepsRows();
    void startingOnAFileThatIsNoDatabaseLeavesItAlone();
    void readOnlyFileOrFolderIsSaidOnceAndEveryWriteSaysTheSame_data();
    void readOnlyFileOrFolderIsSaidOnceAndEveryWriteSaysTheSame();
    void startingOnAFileWithoutTablesLetsEveryPageWrite_data();
    void startingOnAFileWithoutTablesLetsEveryPageWrite();

private:
    std::unique_ptr<TestDatabase> m_db;
    DatabaseFile::FileLock m_lock;
    // A file or folder the test made unchangeable, changeable again after it.
    QString m_unchangeable;
};

void TestFailedDatabase::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    // Hundreds of small databases need no flush to disk after every write.
    QVERIFY(TestDatabase::run({QStringLiteral("PRAGMA synchronous=OFF")}));
}

void TestFailedDatabase::cleanup()
{
    if (!m_unchangeable.isEmpty())
        Unchangeable::mark(m_unchangeable, false);
    m_unchangeable.clear();
    m_lock.release();
    appoggioSQLite::db().setConnectOptions(QString());
    m_db.reset();
}

void TestFailedDatabase::writeOnFailingDatabaseShowsItsTextAndKeepsRows_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("databaseText");
    QTest::addColumn<bool>("rowCommand");

    for (const auto &[page, name] : Pages) {
        for (const bool rowCommand : {false, true}) {
            // Only products, customers and the weekday lists have a row command here.
            if (rowCommand && page != Page::Products && page != Page::Customers
                && page != Page::WeekList)
                continue;
            const char *const write = rowCommand ? "row command" : "change";
            QTest::addRow("%s %s read-only", name, write)
                << page << Fault::ReadOnly << ReadOnlyText << rowCommand;
            QTest::addRow("%s %s locked", name, write)
                << page << Fault::Locked << AnotherProgramText << rowCommand;
            QTest::addRow("%s %s not a database", name, write)
                << page << Fault::NotADatabase << "file is not a database" << rowCommand;
        }
    }
}

void TestFailedDatabase::writeOnFailingDatabaseShowsItsTextAndKeepsRows()
{
    QFETCH(Page, page);
    QFETCH(Fault, fault);
    QFETCH(QString, databaseText);
    QFETCH(bool, rowCommand);

    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->open());
    const QString column = driver->writtenColumn();
    const QVariant before = driver->stored(column);
    QVERIFY(before.isValid());
    const int rowsBefore = driver->storedRowCount();

    const QString file = appoggioSQLite::dbfile();
    switch (fault) {
    case Fault::ReadOnly:
        QVERIFY(reopen(QStringLiteral("QSQLITE_OPEN_READONLY")));
        break;
    case Fault::Locked: {
        // The program's connection gives up at once instead of waiting for the lock.
        QVERIFY(appoggioSQLite::execute(QStringLiteral("PRAGMA busy_timeout=0")));
        QVERIFY(m_lock.take(file, QStringLiteral("BEGIN IMMEDIATE")));
        break;
    }
    case Fault::NotADatabase: {
        appoggioSQLite::db().close();
        QFile garbage(file);
        QVERIFY(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
        garbage.write(notADatabase());
        garbage.close();
        QVERIFY(reopen(QString()));
        break;
    }
    }

    m_db->shown.clear();
    if (rowCommand)
        QVERIFY(driver->deleteOrAddRow());
    else
        driver->write();
    QVERIFY(!m_db->shown.isEmpty());
    for (const QString &message : std::as_const(m_db->shown)) {
        // A busy file is said in the user's words, which tell why and that the change is lost;
        // SQLite's "database is locked" beside them would say it twice.
        if (fault == Fault::Locked)
            QCOMPARE(message, databaseText);
        else
            QVERIFY2(message.contains(databaseText), qPrintable(message));
    }

    if (auto *amountsDue = dynamic_cast<AmountsDueDriver *>(driver.get()))
        QVERIFY(!amountsDue->ticked());

    if (fault == Fault::NotADatabase) {
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), notADatabase());
        return;
    }
    m_lock.release();
    QVERIFY(reopen(QString()));
    QCOMPARE(driver->stored(column), before);
    QCOMPARE(driver->storedRowCount(), rowsBefore);
}

void TestFailedDatabase::startingOnAFileThatIsNoDatabaseLeavesItAlone()
{
    const QString file = appoggioSQLite::dbfile();
    appoggioSQLite::closeAtShutdown();
    {
        QFile garbage(file);
        QVERIFY(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
        garbage.write(notADatabase());
    }
    m_db->shown.clear();
    QVERIFY(!appoggioSQLite::openAtStartup());
    QCOMPARE(m_db->shown, QStringList({QStringLiteral("file is not a database"),
                                       DatabaseFile::ConnectionFailed}));
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), notADatabase());
}

void TestFailedDatabase::readOnlyFileOrFolderIsSaidOnceAndEveryWriteSaysTheSame_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("folder");
    for (const auto &[page, name] : Pages) {
        QTest::addRow("%s, read-only file", name) << page << false;
        QTest::addRow("%s, read-only folder", name) << page << true;
    }
}

// A file copied from a backup disc, a folder of another user's: the program shows what it holds
// and says once, in the user's words, that nothing changed will be kept; each change refused
// says the same, and nothing stored changes.
void TestFailedDatabase::readOnlyFileOrFolderIsSaidOnceAndEveryWriteSaysTheSame()
{
    QFETCH(Page, page);
    QFETCH(bool, folder);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->open());
    const QString column = driver->writtenColumn();
    const QVariant before = driver->stored(column);
    QVERIFY(before.isValid());
    const QString file = appoggioSQLite::dbfile();
    appoggioSQLite::closeAtShutdown();
    m_unchangeable = folder ? QFileInfo(file).absolutePath() : file;
    if (!Unchangeable::mark(m_unchangeable, true))
        QSKIP("This user cannot make a file read-only for itself here.");

    m_db->shown.clear();
    QVERIFY(appoggioSQLite::openAtStartup());
    QCOMPARE(m_db->shown, QStringList{ReadOnlyText});
    QVERIFY(driver->build());
    QCOMPARE(driver->shown(column), driver->shownAfterRebuilding(column));

    m_db->shown.clear();
    driver->write();
    QVERIFY(!m_db->shown.isEmpty());
    for (const QString &message : std::as_const(m_db->shown))
        QCOMPARE(message, ReadOnlyText);
    QCOMPARE(driver->stored(column), before);
    QVERIFY(!QFileInfo::exists(file + QStringLiteral("-journal")));
}

void TestFailedDatabase::startingOnAFileWithoutTablesLetsEveryPageWrite_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("emptyFile");
    for (const auto &[page, name] : Pages) {
        // A first start stopped before its tables were committed leaves an empty file.
        QTest::addRow("%s, empty file", name) << page << true;
        QTest::addRow("%s, database without tables", name) << page << false;
    }
}

void TestFailedDatabase::startingOnAFileWithoutTablesLetsEveryPageWrite()
{
    QFETCH(Page, page);
    QFETCH(bool, emptyFile);
    const QString file = appoggioSQLite::dbfile();
    appoggioSQLite::closeAtShutdown();
    QVERIFY(QFile::resize(file, 0));
    if (!emptyFile) {
        QVERIFY(reopen(QString()));
        QVERIFY(appoggioSQLite::execute(QStringLiteral("PRAGMA user_version=7")));
        appoggioSQLite::closeAtShutdown();
        QVERIFY(QFileInfo(file).size() > 0);
    }

    m_db->shown.clear();
    QVERIFY(appoggioSQLite::openAtStartup());
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->open());
    const QString column = driver->writtenColumn();
    const QVariant before = driver->stored(column);
    driver->write();
    QVERIFY2(m_db->shown.isEmpty(), qPrintable(m_db->shown.join(QLatin1Char('|'))));
    QVERIFY(driver->stored(column) != before);
}

QTEST_MAIN(TestFailedDatabase)
#include "tst_faileddatabase.moc"
