// The one change that makes an earlier file give each id once, killed at any moment (power cut,
// killed process), leaves the file as it was or wholly changed, never in between, and the next
// start finishes it without a word.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "../databasefile.h"
#include "core/database.h"
#include "core/messages.h"

namespace {

// Number of rows put into acquisti; with this many rows a start takes long enough that a random
// kill can land while the change is still under way.
constexpr int Purchases = 100000;
constexpr int Runs = 12;

const QString DatabaseName = QStringLiteral("marnu_db.sdb");

struct FileState
{
    QString integrity;
    // Stays -1 when the file does not open or the query fails, so the check for 0 or 4 then fails
    // instead of passing by chance.
    int changedTables = -1; // of the four, how many give each id once
    QString rows;           // what the four tables hold, summed up
};

// Read through a connection of its own, as another program would.
FileState inspect(const QString &path)
{
    FileState state;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("inspect"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                state.integrity = query.value(0).toString();
            // Counts the four tables whose stored CREATE statement contains AUTOINCREMENT: 0 for
            // the fixture, 4 once the change is done.
            if (query.exec(QStringLiteral(
                    "select count(*) from sqlite_master where type='table' and name in "
                    "('prodotti','clienti','giornisettimana','acquisti') and sql like "
                    "'%AUTOINCREMENT%'"))
                && query.next())
                state.changedTables = query.value(0).toInt();
            for (const char *table : {"prodotti", "clienti", "giornisettimana", "acquisti"}) {
                // total() gives 0.0 rather than NULL on an empty column; a table whose query fails
                // is left out of the summary, the same way every time the file is inspected.
                if (query.exec(QStringLiteral("select count(*), sum(id), total(prezzo) from %1")
                                   .arg(QLatin1String(table)))
                    && query.next()) {
                    // For example, prodotti gets ids 1 to 50 with prezzo id / 10.0, so its part
                    // reads "prodotti 50 1275 127.5; ".
                    state.rows += QStringLiteral("%1 %2 %3 %4; ").arg(QLatin1String(table),
                        query.value(0).toString(), query.value(1).toString(),
                        query.value(2).toString());
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    return state;
}

} // namespace

class TestIdRebuildCrash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedStartLeavesTheFileAsItWasOrChanged();

private:
    void startChild(QProcess &child, const QString &dataHome);

    QTemporaryDir m_dir;
    QString m_fixture;
    QString m_rows;
    qint64 m_fullStartMs = 0;
};

// Points the child at dataHome through XDG_DATA_HOME, so it opens the copy in that directory; the
// child's error output is passed on to this test's output.
void TestIdRebuildCrash::startChild(QProcess &child, const QString &dataHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(STARTUP_CHILD));
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
}

void TestIdRebuildCrash::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString fixtureHome = m_dir.filePath(QStringLiteral("fixture"));
    QVERIFY(QDir().mkpath(fixtureHome));
    m_fixture = QDir(fixtureHome).filePath(DatabaseName);
    // Builds the fixture once in a single transaction: 500 clienti, 50 prodotti, one
    // giornisettimana row per cliente and Purchases acquisti rows. Every run starts from a copy of
    // it.
    DatabaseFile::runOnFile(
        m_fixture,
        DatabaseFile::OldFileTables
            + QStringList{
                "BEGIN",
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                "INSERT INTO clienti (id, nome) SELECT i, 'Cliente ' || i FROM n",
                "INSERT INTO prodotti (id, codice, prezzo) SELECT id, 'P' || id, id / 10.0 "
                "FROM clienti WHERE id <= 50",
                "INSERT INTO giornisettimana (idcliente, idprodotto, giornosett, prezzo) "
                "SELECT id, id % 50 + 1, id % 7 + 1, 1.5 FROM clienti",
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < %1) INSERT INTO acquisti (idcli, idprodotto, data, "
                               "giorno, mese, anno, descrizione, prezzo, quantita, totale) "
                               "SELECT i % 500 + 1, i % 50 + 1, '2024-05-06', 6, 5, 2024, "
                               "'Pane', i % 7 + 0.5, 2, 3 FROM n")
                    .arg(Purchases),
                "CREATE INDEX acquisti_giorno ON acquisti (anno, mese, giorno)",
                "CREATE INDEX acquisti_cliente_giorno ON acquisti (idcli, anno, mese, giorno)",
                "COMMIT",
            });
    const FileState fixture = inspect(m_fixture);
    // The fixture must start fully unchanged, or a run that is killed early would prove nothing.
    QCOMPARE(fixture.changedTables, 0);
    m_rows = fixture.rows;

    // One uncut start gives the changed file and how long a start takes here.
    const QString fullHome = m_dir.filePath(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(fullHome));
    QVERIFY(QFile::copy(m_fixture, QDir(fullHome).filePath(DatabaseName)));
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    startChild(child, fullHome);
    QVERIFY(child.waitForFinished(120000));
    // The time also counts process start-up, and it sets the range of kill delays used by the
    // runs.
    m_fullStartMs = timer.elapsed();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const FileState full = inspect(QDir(fullHome).filePath(DatabaseName));
    QCOMPARE(full.integrity, QStringLiteral("ok"));
    QCOMPARE(full.changedTables, 4);
    // The change may rebuild tables but must keep every row, id and price.
    QCOMPARE(full.rows, m_rows);
}

void TestIdRebuildCrash::killedStartLeavesTheFileAsItWasOrChanged()
{
    // The seed is printed so a failing sequence of delays can be replayed by fixing it here.
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u, a whole start takes %lld ms", seed, m_fullStartMs);
    QRandomGenerator random(seed);
    int cutShort = 0;
    for (int run = 0; run < Runs; ++run) {
        const QString home = m_dir.filePath(QStringLiteral("run%1").arg(run));
        QVERIFY(QDir().mkpath(home));
        const QString file = QDir(home).filePath(DatabaseName);
        QVERIFY(QFile::copy(m_fixture, file));

        QProcess child;
        startChild(child, home);
        // The delay is drawn from 0 up to 1.2 times a whole start; with a 500 ms start,
        // bounded(601) gives 0 to 600 ms. This lets some runs end on their own and not be killed.
        const int delay = random.bounded(int(m_fullStartMs * 12 / 10) + 1);
        // A child that ends before the delay is not killed and does not count toward cutShort.
        if (!child.waitForFinished(delay)) {
            child.kill();
            QVERIFY(child.waitForFinished(10000));
            ++cutShort;
        }

        const FileState state = inspect(file);
        const QString where = QStringLiteral("run %1 killed after %2 ms").arg(run).arg(delay);
        // Whether the kill came before, during or after the change, the file must pass SQLite's
        // integrity check.
        QVERIFY2(state.integrity == QStringLiteral("ok"), qPrintable(where + state.integrity));
        // Only 0 or 4 changed tables are allowed; any count in between means the change was left
        // half done.
        QVERIFY2(state.changedTables == 0 || state.changedTables == 4,
                 qPrintable(where + QStringLiteral(": %1 tables changed").arg(state.changedTables)));
        QVERIFY2(state.rows == m_rows, qPrintable(where + state.rows));

        // The program's own start on the same file: no message, the change made, nothing lost.
        qputenv("XDG_DATA_HOME", home.toLocal8Bit());
        QStringList shown;
        // Collects anything the start would show the user; finishing a broken change must show
        // nothing.
        Messages::setShowHandler([&shown](const QString &text) { shown.append(text); });
        const bool opened = appoggioSQLite::openAtStartup();
        appoggioSQLite::closeAtShutdown();
        // Clears the handler before the next run, since the lambda refers to shown, which goes out
        // of scope at the end of the loop body.
        Messages::setShowHandler({});
        QVERIFY(opened);
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
        const FileState after = inspect(file);
        // Whatever state the kill left, this start must end with all four tables changed.
        QCOMPARE(after.changedTables, 4);
        QCOMPARE(after.rows, m_rows);
    }
    qInfo("%d of %d starts were killed before they ended", cutShort, Runs);
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestIdRebuildCrash)
#include "tst_idrebuildcrash.moc"
