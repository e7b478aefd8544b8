// Start-up to a usable window: opening the database and building the main window with its pages,
// each reading its first rows, on five years of daily purchases of 2,000 customers against the
// same start on an empty database, and on the same customers with today's purchases only (what
// the pages show at opening is then the same as on five years: only the archive is missing).
// Also the first opening of the same five years in files of earlier versions, against the opening
// of a file already changed: one as the first version made it (tables whose ids could be given
// twice, no index), and one of the last version (only the newest index missing).
#include "core/app.h"
#include "core/database.h"
#include "core/messages.h"
#include "mainwindow/window1.h"

#include "../tests/databasefile.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QTemporaryDir *g_fiveYears = nullptr;
QTemporaryDir *g_empty = nullptr;
QTemporaryDir *g_oneDay = nullptr;
QTemporaryDir *g_firstVersion = nullptr;
QTemporaryDir *g_lastVersion = nullptr;

const QString DatabaseName = QStringLiteral("marnu_db.sdb");

// One purchase a customer a day for the given number of days up to today, and a week of standing
// rows.
bool fillDays(int days)
{
    appoggioSQLite::Transaction transaction;
    const bool filled = appoggioSQLite::execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO clienti (id, nome, indirizzo, comune, zona, costoservizio) "
        "SELECT i, 'Cliente ' || printf('%05d', i), 'Via ' || i, 'Comune', 'Z' || (i % 9), 5 FROM n"))
        && appoggioSQLite::execute(QStringLiteral(
        "INSERT INTO giornisettimana (idcliente, idprodotto, giornosett, codice, descrizione, "
        "prezzo, quantita, totale) SELECT c.id, 1, w.d, 'PA', 'Pane comune', 1.5, 2, 3 "
        "FROM clienti c, (WITH RECURSIVE w(d) AS (SELECT 1 UNION ALL SELECT d + 1 FROM w "
        "WHERE d < 7) SELECT d FROM w) w"))
        && appoggioSQLite::execute(QStringLiteral(
        "WITH RECURSIVE d(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM d WHERE k < %1), "
        "days(data) AS (SELECT date('now', '-' || k || ' days') FROM d) "
        "INSERT INTO acquisti (idcli, idprodotto, data, giorno, mese, anno, codice, descrizione, "
        "prezzo, quantita, totale, consegnato, pagato) "
        "SELECT c.id, 1, days.data, CAST(strftime('%d', days.data) AS integer), "
        "CAST(strftime('%m', days.data) AS integer), CAST(strftime('%Y', days.data) AS integer), "
        "'PA', 'Pane comune', 1.5, 2, 3, 1, "
        "CASE WHEN days.data >= date('now', 'start of month', '-1 month') THEN 0 ELSE 1 END "
        "FROM days, clienti c").arg(days - 1));
    return filled && transaction.commit();
}

// The five years copied into a file with the tables the first version made, and none of the
// indexes later versions add.
bool writeFirstVersionFile(const QString &fiveYears, const QString &path)
{
    bool written = false;
    {
        QSqlDatabase earlier =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earlier"));
        earlier.setDatabaseName(path);
        QStringList statements = DatabaseFile::OldFileTables;
        statements << QStringLiteral("ATTACH DATABASE '%1' AS five").arg(fiveYears)
                   << QStringLiteral("BEGIN");
        for (const char *table : {"prodotti", "clienti", "giornisettimana", "acquisti"})
            statements << QStringLiteral("INSERT INTO main.%1 SELECT * FROM five.%1")
                              .arg(QLatin1String(table));
        statements << QStringLiteral("COMMIT");
        written = earlier.open();
        QSqlQuery query(earlier);
        for (const QString &sql : std::as_const(statements))
            written = written && query.exec(sql);
        query.finish();
        written = written && query.exec(QStringLiteral("DETACH DATABASE five"));
        earlier.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));
    return written;
}

// The five years as the last version left them: the index this version adds is not there yet.
bool writeLastVersionFile(const QString &fiveYears, const QString &path)
{
    if (!QFile::copy(fiveYears, path))
        return false;
    DatabaseFile::runOnFile(path, {QStringLiteral("DROP INDEX acquisti_cliente_non_pagati")});
    return true;
}

// Opens a copy of an earlier file each time: its first start makes its ids unique and builds
// the indexes it lacks.
void firstOpening(benchmark::State &state, const QTemporaryDir *folder)
{
    const QString earlier = QDir(folder->path()).filePath(DatabaseName);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home;
        const QString copy = QDir(home.path()).filePath(DatabaseName);
        if (!QFile::copy(earlier, copy)) {
            state.SkipWithError("the earlier file could not be copied");
            break;
        }
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        state.ResumeTiming();
        const bool opened = appoggioSQLite::openAtStartup();
        state.PauseTiming();
        appoggioSQLite::closeAtShutdown();
        if (!opened) {
            state.SkipWithError("the database did not open");
            break;
        }
        state.ResumeTiming();
    }
}

void BM_FirstOpeningFirstVersion(benchmark::State &state)
{
    firstOpening(state, g_firstVersion);
}
BENCHMARK(BM_FirstOpeningFirstVersion)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_FirstOpeningLastVersion(benchmark::State &state)
{
    firstOpening(state, g_lastVersion);
}
BENCHMARK(BM_FirstOpeningLastVersion)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// The same opening on a file that needs no rebuild.
void BM_OpenFiveYears(benchmark::State &state)
{
    qputenv("XDG_DATA_HOME", g_fiveYears->path().toLocal8Bit());
    for (auto _ : state) {
        const bool opened = appoggioSQLite::openAtStartup();
        state.PauseTiming();
        appoggioSQLite::closeAtShutdown();
        state.ResumeTiming();
        if (!opened) {
            state.SkipWithError("the database did not open");
            break;
        }
    }
}
BENCHMARK(BM_OpenFiveYears)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void startUp(benchmark::State &state, const QTemporaryDir *home)
{
    qputenv("XDG_DATA_HOME", home->path().toLocal8Bit());
    for (auto _ : state) {
        if (!appoggioSQLite::openAtStartup()) {
            state.SkipWithError("the database did not open");
            break;
        }
        auto *window = new Window1;
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) {
            state.SkipWithError("the window was never shown");
            break;
        }
        state.PauseTiming();
        delete window;
        appoggioSQLite::closeAtShutdown();
        state.ResumeTiming();
    }
}

void BM_StartUpFiveYears(benchmark::State &state)
{
    startUp(state, g_fiveYears);
}
BENCHMARK(BM_StartUpFiveYears)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StartUpEmpty(benchmark::State &state)
{
    startUp(state, g_empty);
}
BENCHMARK(BM_StartUpEmpty)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StartUpOneDay(benchmark::State &state)
{
    startUp(state, g_oneDay);
}
BENCHMARK(BM_StartUpOneDay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    App app(argc, argv);
    Messages::setShowHandler([](const QString &text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    QTemporaryDir fiveYears;
    QTemporaryDir empty;
    QTemporaryDir oneDay;
    g_fiveYears = &fiveYears;
    g_empty = &empty;
    g_oneDay = &oneDay;
    QTemporaryDir firstVersion;
    QTemporaryDir lastVersion;
    g_firstVersion = &firstVersion;
    g_lastVersion = &lastVersion;

    qputenv("XDG_DATA_HOME", fiveYears.path().toLocal8Bit());
    bool built = appoggioSQLite::openAtStartup() && fillDays(1827);
    appoggioSQLite::closeAtShutdown();
    qputenv("XDG_DATA_HOME", oneDay.path().toLocal8Bit());
    built = built && appoggioSQLite::openAtStartup() && fillDays(1);
    appoggioSQLite::closeAtShutdown();
    qputenv("XDG_DATA_HOME", empty.path().toLocal8Bit());
    const QString fiveYearsFile = QDir(fiveYears.path()).filePath(DatabaseName);
    built = built
        && writeFirstVersionFile(fiveYearsFile, QDir(firstVersion.path()).filePath(DatabaseName))
        && writeLastVersionFile(fiveYearsFile, QDir(lastVersion.path()).filePath(DatabaseName));
    if (!built || !appoggioSQLite::openAtStartup()) {
        std::fprintf(stderr, "could not build the benchmark databases\n");
        return 1;
    }
    appoggioSQLite::closeAtShutdown();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
