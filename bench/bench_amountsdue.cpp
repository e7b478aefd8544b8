// The amounts-due page over 2,000 customers and five years of daily purchases, the last two
// months unpaid, against the bare select of the same rows through the same index. Prints the
// ratio of the medians.
#include "benchmain.h"
#include "controls/listbase.h"
#include "core/database.h"
#include "customers/containerscadenziario.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int CustomerCount = 2000;

// One purchase a customer a day from 2021-01-01 to 2025-12-31; November and December 2025 unpaid.
bool fillDatabase()
{
    appoggioSQLite::Transaction transaction;
    const bool filled = appoggioSQLite::execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO clienti (id, nome, costoservizio) "
        "SELECT i, 'Cliente ' || printf('%05d', (i * 7919) % %1), 5 FROM n").arg(CustomerCount))
        && appoggioSQLite::execute(QStringLiteral(
        "WITH RECURSIVE d(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM d "
        "WHERE k < julianday('2025-12-31') - julianday('2021-01-01')), "
        "days(data) AS (SELECT date('2021-01-01', '+' || k || ' days') FROM d) "
        "INSERT INTO acquisti (idcli, idprodotto, data, giorno, mese, anno, codice, descrizione, "
        "prezzo, quantita, totale, consegnato, pagato) "
        "SELECT c.id, 1, days.data, CAST(strftime('%d', days.data) AS integer), "
        "CAST(strftime('%m', days.data) AS integer), CAST(strftime('%Y', days.data) AS integer), "
        "'PA', 'Pane comune', 1.5, 2, 3, 1, CASE WHEN days.data >= '2025-11-01' THEN 0 ELSE 1 END "
        "FROM days, clienti c"));
    return filled && transaction.commit();
}

void BM_BareSelect(benchmark::State &state)
{
    for (auto _ : state) {
        std::optional<QSqlQuery> customers =
            appoggioSQLite::select(QStringLiteral("select nome,id from clienti order by nome, id"));
        int rows = 0;
        while (customers->next()) {
            benchmark::DoNotOptimize(customers->value(0));
            benchmark::DoNotOptimize(customers->value(1));
        }
        std::optional<QSqlQuery> records =
            appoggioSQLite::select(ContainerScadenziario::unpaidSelect());
        while (records->next()) {
            for (int k = 0; k < 9; ++k)
                benchmark::DoNotOptimize(records->value(k));
            ++rows;
        }
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AmountsDuePage(benchmark::State &state)
{
    ContainerScadenziario page;
    page.resize(618, 600);
    page.show();
    for (auto _ : state) {
        page.RecuperadatidadbElencoMese();
        state.counters["rows"] = page.ListaMese()->ListCount();
    }
}
BENCHMARK(BM_AmountsDuePage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return runDatabaseBenchmarks(argc, argv, fillDatabase, "page/select ratio",
                                 "BM_AmountsDuePage", "BM_BareSelect");
}
