// A month fill killed at any moment (power cut, killed process) leaves a sound database holding
// the whole month or none of it, and the next start opens it without a word.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "core/database.h"
#include "core/messages.h"

namespace {

// 2000 customers with five standing rows each make 10,000 rows, so a fill lasts long enough to be
// cut part-way.
constexpr int Customers = 2000;
constexpr int RowsPerCustomer = 5;
constexpr int Month = 3;
constexpr int Year = 2024;
constexpr int Runs = 20;

// The program's database file directly under XDG_DATA_HOME; each run copies the fixture under this
// name into a folder of its own.
const QString DatabaseName = QStringLiteral("marnu_db.sdb");

struct FileState
{
    QString integrity;
    int monthRows = -1;
};

// Read through a connection of its own, as another program would.
FileState inspect(const QString &path)
{
    // The inner block destroys db and query before removeDatabase, so the named connection is no
    // longer in use when Qt removes it.
    FileState state;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("inspect"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                state.integrity = query.value(0).toString();
            if (query.exec(QStringLiteral("select count(*) from acquisti where mese=%1 and anno=%2")
                               .arg(Month)
                               .arg(Year))
                && query.next())
                state.monthRows = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    return state;
}

} // namespace

class TestMonthFillCrash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedFillLeavesAllOrNothing();

private:
    // Starts the fill on the database in dataHome.
    void startChild(QProcess &child, const QString &dataHome);

    // Holds the fixture, full and run folders, removed with the test.
    QTemporaryDir m_dir;
    QString m_fixture;
    // Rows and time of the uncut fill, measured in initTestCase; they bound the kill delays and
    // give the "all" of all-or-nothing.
    int m_fullMonthRows = 0;
    qint64 m_fullFillMs = 0;
};

void TestMonthFillCrash::startChild(QProcess &child, const QString &dataHome)
{
    // XDG_DATA_HOME points the child at the copy in dataHome; its standard error goes to the
    // test's output.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(MONTHFILL_CHILD),
                {QString::number(Month), QString::number(Year)});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
}

void TestMonthFillCrash::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Any message shown while the fixture is built appears as a warning in the log.
    Messages::setShowHandler([](const QString &text) { qWarning("message: %s", qPrintable(text)); });
    const QString fixtureHome = m_dir.filePath(QStringLiteral("fixture"));
    QVERIFY(QDir().mkpath(fixtureHome));
    {
        // openAtStartup finds the database through XDG_DATA_HOME, here fixtureHome.
        qputenv("XDG_DATA_HOME", fixtureHome.toLocal8Bit());
        QVERIFY(appoggioSQLite::openAtStartup());
        // All 12,000 inserts go into one transaction, committed and closed before the file is
        // copied.
        appoggioSQLite::Transaction transaction;
        QSqlQuery customer(appoggioSQLite::db());
        QVERIFY(customer.prepare(QStringLiteral(
            "insert into clienti (id,nome,indirizzo,zona,costoservizio) values (?,?,?,?,0)")));
        QSqlQuery row(appoggioSQLite::db());
        QVERIFY(row.prepare(QStringLiteral(
            "insert into giornisettimana (id,idcliente,idprodotto,giornosett,codice,descrizione,"
            "prezzo,quantita,totale) values (?,?,?,?,?,?,1.5,2,3)")));
        int rowId = 0;
        for (int c = 1; c <= Customers; ++c) {
            customer.addBindValue(c);
            customer.addBindValue(QStringLiteral("Customer %1").arg(c));
            customer.addBindValue(QStringLiteral("Street %1").arg(c));
            customer.addBindValue(QStringLiteral("Z%1").arg(c % 7));
            QVERIFY(customer.exec());
            for (int r = 0; r < RowsPerCustomer; ++r) {
                row.addBindValue(++rowId);
                row.addBindValue(c);
                row.addBindValue(r + 1);
                // (c + r) % 7 + 1 puts each customer's five rows on five different weekdays from 1
                // to 7; customer 1 gets 2, 3, 4, 5 and 6.
                row.addBindValue((c + r) % 7 + 1);
                row.addBindValue(QStringLiteral("P%1").arg(r));
                row.addBindValue(QStringLiteral("Bread %1").arg(r));
                QVERIFY(row.exec());
            }
        }
        QVERIFY(transaction.commit());
        appoggioSQLite::closeAtShutdown();
    }
    m_fixture = QDir(fixtureHome).filePath(DatabaseName);

    // One uncut fill gives the whole month and how long a fill takes here.
    const QString fullHome = m_dir.filePath(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(fullHome));
    QVERIFY(QFile::copy(m_fixture, QDir(fullHome).filePath(DatabaseName)));
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    startChild(child, fullHome);
    // Two minutes at most; the measured time includes the child's start-up.
    QVERIFY(child.waitForFinished(120000));
    m_fullFillMs = timer.elapsed();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const FileState full = inspect(QDir(fullHome).filePath(DatabaseName));
    QCOMPARE(full.integrity, QStringLiteral("ok"));
    QVERIFY(full.monthRows > 0);
    m_fullMonthRows = full.monthRows;
}

void TestMonthFillCrash::killedFillLeavesAllOrNothing()
{
    // Printing the seed lets a failing run's delays be drawn again.
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u, a whole fill takes %lld ms and writes %d rows", seed, m_fullFillMs,
          m_fullMonthRows);
    QRandomGenerator random(seed);
    int cutShort = 0;
    for (int run = 0; run < Runs; ++run) {
        const QString home = m_dir.filePath(QStringLiteral("run%1").arg(run));
        QVERIFY(QDir().mkpath(home));
        const QString file = QDir(home).filePath(DatabaseName);
        QVERIFY(QFile::copy(m_fixture, file));

        QProcess child;
        startChild(child, home);
        // Anywhere from start-up to a little after a whole fill would have ended.
        const int delay = random.bounded(int(m_fullFillMs * 12 / 10) + 1);
        // A child that ends within the delay is left alone; only one still running is killed and
        // counted.
        if (!child.waitForFinished(delay)) {
            child.kill();
            QVERIFY(child.waitForFinished(10000));
            ++cutShort;
        }

        const FileState state = inspect(file);
        QVERIFY2(state.integrity == QStringLiteral("ok"),
                 qPrintable(QStringLiteral("run %1: %2").arg(run).arg(state.integrity)));
        QVERIFY2(state.monthRows == 0 || state.monthRows == m_fullMonthRows,
                 qPrintable(QStringLiteral("run %1 killed after %2 ms left %3 of %4 rows")
                                .arg(run).arg(delay).arg(state.monthRows).arg(m_fullMonthRows)));

        // The program's own start on the same file: no message, nothing lost.
        qputenv("XDG_DATA_HOME", home.toLocal8Bit());
        QStringList shown;
        // Messages of the program's start are collected instead of shown; the empty handler then
        // drops the lambda, which refers to shown, before shown goes out of scope.
        Messages::setShowHandler([&shown](const QString &text) { shown.append(text); });
        const bool opened = appoggioSQLite::openAtStartup();
        appoggioSQLite::closeAtShutdown();
        Messages::setShowHandler({});
        QVERIFY(opened);
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
        // Opening must keep the March rows just as the killed child left them.
        QCOMPARE(inspect(file).monthRows, state.monthRows);
    }
    qInfo("%d of %d fills were killed before they ended", cutShort, Runs);
}

QTEST_GUILESS_MAIN(TestMonthFillCrash)
#include "tst_monthfillcrash.moc"
