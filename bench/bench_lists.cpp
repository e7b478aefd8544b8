// What filling a list box adds to the query it is filled from: a 50,000-row product list through
// RiempiElenchi against the same select read alone. Prints the ratio of the medians at the end.
#include "controls/listbase.h"
#include "controls/listfill.h"
#include "core/database.h"

#include <benchmark/benchmark.h>

#include "benchmain.h"

namespace {

constexpr int RowCount = 50000;
const char *const Fields = "codice,descrizione,prezzo,id";
const char *const Table = "prodotti";

// Writes RowCount products in one transaction and returns false at the first failed insert, before
// the commit. For example, i=7 gives code "P00007" (five digits, zero-padded) and price
// 7*0.37=2.59, while i=1000 gives price 0.
bool fillProducts()
{
    appoggioSQLite::Transaction transaction;
    for (int i = 1; i <= RowCount; ++i) {
        appoggioSQLite::DatabaseRecord record;
        record.setColumn("id", i);
        record.setColumn("codice", QString("P%1").arg(i, 5, 10, QLatin1Char('0')));
        record.setColumn("descrizione", QString("Prodotto di prova numero %1").arg(i));
        record.setColumn("prezzo", (i % 1000) * 0.37);
        if (!appoggioSQLite::insertRecord(Table, record))
            return false;
    }
    return transaction.commit();
}

void BM_QueryOnly(benchmark::State &state)
{
    // An empty condition, so the select covers every row of the table.
    const QString sql = appoggioSQLite::selectStatement(Fields, Table, QString());
    for (auto _ : state) {
        std::optional<QSqlQuery> records = appoggioSQLite::select(sql);
        int rows = 0;
        while (records->next()) {
            // Reads all four columns of each row so that the query alone still fetches every value
            // rather than only stepping over rows.
            for (int k = 0; k < 4; ++k)
                benchmark::DoNotOptimize(records->value(k));
            ++rows;
        }
        // A short read is reported as an error instead of a misleadingly fast time.
        if (rows != RowCount)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_QueryOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RiempiElenchi(benchmark::State &state)
{
    ListBase list;
    list.resize(600, 400);
    list.setColumnCount(3);
    list.setColumnWidths("20%,*,20%");
    list.show();
    for (auto _ : state) {
        // The same list is filled again on each iteration. The count check expects exactly
        // RowCount, so a fill that kept the previous iteration's rows would be reported as an
        // error.
        appoggioSQLite::RiempiElenchi(Fields, Table, QString(), &list);
        if (list.ListCount() != RowCount)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_RiempiElenchi)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    // The ratio printed is BM_RiempiElenchi's median over BM_QueryOnly's, so 300 ms against 100 ms
    // prints 3.00.
    return runDatabaseBenchmarks(argc, argv, fillProducts, "fill/query ratio", "BM_RiempiElenchi", "BM_QueryOnly");
}
