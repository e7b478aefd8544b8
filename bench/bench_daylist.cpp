// The daily page's list of one day for one zone of 500 customers, on a database holding five
// years of daily purchases of 2,000 customers (about 4.6 million rows), against the bare select
// of the same rows. Also the whole day of every customer. Prints the ratio of the medians.
#include "core/database.h"
#include "core/messages.h"
#include "deliveries/containercalendariogiorno.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "benchmain.h"

#include <cstdio>
#include <memory>

namespace {

constexpr int CustomerCount = 2000;
// From 2020-01-01 to 2024-12-31 is 1,827 days, since 2020 and 2024 are leap years. With 2,000
// customers, plus a second purchase for the 500 whose id is a multiple of four, that is 2,500 rows
// a day and 4,567,500 rows in all.
const QDate FirstDay(2020, 1, 1);
const QDate LastDay(2024, 12, 31);
// The day the lists are drawn for must lie between FirstDay and LastDay, or both selects find no
// rows and every benchmark is skipped.
const QDate Day(2022, 6, 15);
// Zones are built as 'ZONA ' || (id % 4 + 1), so this zone holds exactly the 500 customers with id
// % 4 = 0, the same customers who have the second purchase.
const char *const Zone = "ZONA 1";

// Set in main before any benchmark runs; the benchmark functions use it without checking for null.
ContainerCalendarioGiorno *g_page = nullptr;
// Expected list lengths, worked out in main from bareSelect before the benchmarks start and
// checked on every iteration.
int g_zoneRows = 0;
int g_allRows = 0;

// Customers in four zones of 500, names not in id order; each customer has one purchase a day
// and every fourth a second one.
bool fillDatabase()
{
    // Both inserts share one transaction, and it is committed only when every statement has
    // succeeded.
    appoggioSQLite::Transaction transaction;
    const QStringList statements = {
        QStringLiteral(
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
            "INSERT INTO clienti (id, nome, indirizzo, zona, costoservizio) "
            "SELECT i, 'Cliente ' || printf('%05d', (i * 7919) % 10007), 'Via del Forno ' || i, "
            "'ZONA ' || (i % 4 + 1), 0 FROM k")
            .arg(CustomerCount),
        QStringLiteral(
            "WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < %1), "
            "days(dt) AS (SELECT date('%2', '+' || n || ' days') FROM d), "
            "rows(r) AS (SELECT 1 UNION ALL SELECT 2) "
            "INSERT INTO acquisti (idcli, idprodotto, data, giorno, mese, anno, codice, "
            "descrizione, prezzo, quantita, totale, consegnato, pagato) "
            "SELECT c.id, r, dt, CAST(strftime('%d', dt) AS integer), "
            "CAST(strftime('%m', dt) AS integer), CAST(strftime('%Y', dt) AS integer), "
            "'P' || r, CASE r WHEN 1 THEN 'Pane comune' ELSE 'Cornetti' END, 2.5, r, 2.5 * r, "
            "0, 0 FROM days CROSS JOIN clienti c CROSS JOIN rows "
            "WHERE r = 1 OR c.id % 4 = 0")
            .arg(FirstDay.daysTo(LastDay))
            .arg(FirstDay.toString(Qt::ISODate)),
    };
    // Stops at the first statement that fails, so the second insert never runs over a half-filled
    // customers table.
    for (const QString &sql : statements) {
        if (!appoggioSQLite::execute(sql))
            return false;
    }
    return transaction.commit();
}

// The rows the page lists, read with the same select and nothing else.
int bareSelect(const QString &zone)
{
    // The order by customer name, then customer id, then purchase id groups each customer's rows
    // together, as the page lists them, even though the names do not sort in id order.
    QString sql = QStringLiteral(
        "select c.id, c.nome, a.id, a.codice, a.descrizione, a.prezzo, a.quantita, a.totale, "
        "a.consegnato from clienti c join acquisti a on a.idcli = c.id "
        "where a.anno = ? and a.mese = ? and a.giorno = ?");
    QVariantList values{Day.year(), Day.month(), Day.day()};
    // An empty zone means every zone, so no zone condition is added.
    if (!zone.isEmpty()) {
        sql += QStringLiteral(" and c.zona = ?");
        values.append(zone);
    }
    sql += QStringLiteral(" order by c.nome, c.id, a.id");
    std::optional<QSqlQuery> records = appoggioSQLite::select(sql, values);
    int rows = 0;
    records->setForwardOnly(true);
    while (records->next()) {
        // The select has nine columns, and each value is read so that the fetch is not skipped.
        for (int k = 0; k < 9; ++k)
            benchmark::DoNotOptimize(records->value(k));
        ++rows;
    }
    return rows;
}

void chooseZone(const QString &zone)
{
    QComboBox *menu = g_page->Zona();
    // An empty zone selects the last entry of the menu, which the whole-day benchmark counts on to
    // list every zone. A zone that is not found gives -1 from findText.
    menu->setCurrentIndex(zone.isEmpty() ? menu->count() - 1 : menu->findText(zone));
}

void BM_BareSelectZone(benchmark::State &state)
{
    for (auto _ : state) {
        if (bareSelect(QString::fromLatin1(Zone)) == 0)
            state.SkipWithError("no rows");
    }
}
BENCHMARK(BM_BareSelectZone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DayListZone(benchmark::State &state)
{
    chooseZone(QString::fromLatin1(Zone));
    for (auto _ : state) {
        g_page->RigeneraElencoGiorno();
        // The page must rebuild the full list on each pass. A count that differs from the expected
        // one means the timing covers the wrong rows.
        if (g_page->ListaGiorno()->ListCount() != g_zoneRows)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_DayListZone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BareSelectAll(benchmark::State &state)
{
    for (auto _ : state) {
        if (bareSelect(QString()) == 0)
            state.SkipWithError("no rows");
    }
}
BENCHMARK(BM_BareSelectAll)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DayListAll(benchmark::State &state)
{
    chooseZone(QString());
    for (auto _ : state) {
        g_page->RigeneraElencoGiorno();
        if (g_page->ListaGiorno()->ListCount() != g_allRows)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_DayListAll)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void printRatio(const RatioReporter &reporter, const char *label, const std::string &numerator,
                const std::string &denominator)
{
    const auto top = reporter.times.find(numerator);
    const auto bottom = reporter.times.find(denominator);
    // Prints nothing when either benchmark was filtered out of the run or the denominator time is
    // zero, so no division by zero happens.
    if (top != reporter.times.end() && bottom != reporter.times.end() && bottom->second > 0)
        std::printf("%s: %.2f\n", label, top->second / bottom->second);
}

} // namespace

int main(int argc, char **argv)
{
    // Lets the page be shown with no display, unless the caller has already chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    // Set before the database is opened, so that whatever the program keeps under the user's data
    // folder goes into a temporary folder for this run.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    // Messages go to stderr, so no message box can stop the run.
    Messages::setShowHandler([](const QString &text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    QElapsedTimer building;
    building.start();
    if (!appoggioSQLite::openAtStartup() || !fillDatabase()) {
        std::fprintf(stderr, "could not build the benchmark database\n");
        return 1;
    }
    std::fprintf(stderr, "database built in %.1f s\n", building.elapsed() / 1000.0);

    auto page = std::make_unique<ContainerCalendarioGiorno>();
    page->show();
    g_page = page.get();
    // The date is set before any list is built, so every rebuild lists Day.
    page->whichDate = Day;
    // A heading and the purchases of each customer, then the dash and the sum.
    const int zoneCustomers = CustomerCount / 4;
    // A heading for each of the 500 customers, plus 1,000 purchases, plus the dash and the sum:
    // 500 + 1,000 + 2 = 1,502 rows.
    g_zoneRows = zoneCustomers + bareSelect(QString::fromLatin1(Zone)) + 2;
    // 2,000 headings + 2,500 purchases + 2 = 4,502 rows.
    g_allRows = CustomerCount + bareSelect(QString()) + 2;
    std::printf("zone list: %d customers, %d rows; whole day: %d customers, %d rows\n",
                zoneCustomers, g_zoneRows, CustomerCount, g_allRows);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The page is destroyed before the database is closed.
    page.reset();
    appoggioSQLite::closeAtShutdown();

    printRatio(reporter, "zone list / its select", "BM_DayListZone", "BM_BareSelectZone");
    printRatio(reporter, "whole day / its select", "BM_DayListAll", "BM_BareSelectAll");
    return 0;
}
