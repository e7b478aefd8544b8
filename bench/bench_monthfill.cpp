// Filling a month for 2,000 customers with eight standing rows each, over a database that holds
// five years of purchases, against a bare insert of the same rows in one transaction; and a
// second press on a month filled and then emptied for 300 customers, who are asked about and
// left empty, against the fill's own skip tests of every customer, and its question alone. Prints
// the ratios of the medians at the end.
#include "core/database.h"
#include "core/formatting.h"
#include "standingorders/monthfill.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include "benchmain.h"

namespace {

constexpr int CustomerCount = 2000;
constexpr int RowsPerCustomer = 8;
constexpr int YearsBefore = 5;
constexpr int FillMonth = 1;
constexpr int FillYear = 2024;
// The month pressed a second time, with the customers whose rows were deleted since.
constexpr int PressMonth = 2;
constexpr int EmptiedCustomers = 300;

struct StandingRow
{
    int customer;
    int weekday;
    int product;
    double price;
    double quantity;
};

// Eight rows a customer, spread over the week so that every weekday has some.
QList<StandingRow> standingRows()
{
    QList<StandingRow> rows;
    for (int c = 1; c <= CustomerCount; ++c) {
        for (int r = 0; r < RowsPerCustomer; ++r)
            rows.append({c, (c + r * 3) % 7 + 1, 1 + (c * 7 + r) % 300, 0.5 + r, 1.0 + c % 3});
    }
    return rows;
}

bool buildDatabase()
{
    appoggioSQLite::Transaction transaction;
    for (int c = 1; c <= CustomerCount; ++c) {
        if (!appoggioSQLite::execute("insert into clienti (id, nome, costoservizio) values (?,?,0)",
                                     {c, QString("Cliente %1").arg(c)}))
            return false;
    }
    for (const StandingRow &row : standingRows()) {
        if (!appoggioSQLite::execute(
                "insert into giornisettimana (idcliente, idprodotto, giornosett, codice, "
                "descrizione, prezzo, quantita, totale) values (?,?,?,?,?,?,?,?)",
                {row.customer, row.product, row.weekday, QString("P%1").arg(row.product),
                 QString("Prodotto %1").arg(row.product), row.price, row.quantity,
                 row.price * row.quantity}))
            return false;
    }
    if (!transaction.commit())
        return false;
    // Five years of purchases before the month to fill.
    for (int year = FillYear - YearsBefore; year < FillYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            if (!MonthFill::fillMonth(month, year).ok)
                return false;
        }
    }
    return MonthFill::fillMonth(PressMonth, FillYear).ok
        && appoggioSQLite::execute("delete from acquisti where mese=? and anno=? and idcli<=?",
                                   {PressMonth, FillYear, EmptiedCustomers});
}

// The month taken out of the file with the fill's note of it, so that the next run fills it again.
bool removeFilledMonth()
{
    return appoggioSQLite::execute("delete from acquisti where mese=? and anno=?",
                                   {FillMonth, FillYear})
           && appoggioSQLite::execute("delete from mesiriempiti where mese=? and anno=?",
                                      {FillMonth, FillYear});
}

void BM_MonthFill(benchmark::State &state)
{
    for (auto _ : state) {
        const MonthFill::Result result = MonthFill::fillMonth(FillMonth, FillYear);
        state.PauseTiming();
        if (!result.ok || result.rowsInserted == 0)
            state.SkipWithError("fill failed");
        state.counters["rows"] = result.rowsInserted;
        removeFilledMonth();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MonthFill)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The second press on the emptied month: the question's customers read, none of them ticked,
// and the fill that writes nothing.
void BM_SecondPress(benchmark::State &state)
{
    for (auto _ : state) {
        const MonthFill::EmptiedMonths asked = MonthFill::emptiedMonths(PressMonth, FillYear);
        const MonthFill::Result result = MonthFill::fillMonth(PressMonth, FillYear);
        if (!asked.ok || asked.customers.size() != EmptiedCustomers || !result.ok
            || result.rowsInserted != 0)
            state.SkipWithError("second press failed");
    }
}
BENCHMARK(BM_SecondPress)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The question alone: who is asked about before the second press.
void BM_Question(benchmark::State &state)
{
    for (auto _ : state) {
        if (MonthFill::emptiedMonths(PressMonth, FillYear).customers.size() != EmptiedCustomers)
            state.SkipWithError("question failed");
    }
}
BENCHMARK(BM_Question)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The fill's own skip test of every customer on the same month, in one transaction.
void BM_SkipTests(benchmark::State &state)
{
    for (auto _ : state) {
        appoggioSQLite::Transaction transaction;
        QSqlQuery skipTest(appoggioSQLite::db());
        skipTest.prepare(QString::fromLatin1(MonthFill::SkipTestSql));
        for (int c = 1; c <= CustomerCount; ++c) {
            skipTest.bindValue(0, c);
            skipTest.bindValue(1, PressMonth);
            skipTest.bindValue(2, FillYear);
            if (!skipTest.exec() || !skipTest.next())
                state.SkipWithError("skip test failed");
        }
        skipTest.finish();
        transaction.commit();
    }
}
BENCHMARK(BM_SkipTests)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same purchase rows written by one prepared insert, with nothing read or worked out.
void BM_BareInsert(benchmark::State &state)
{
    struct Purchase
    {
        StandingRow row;
        int day;
        QString date;
        QString code;
        QString description;
    };
    QList<Purchase> purchases;
    const QDate first(FillYear, FillMonth, 1);
    for (const StandingRow &row : standingRows()) {
        for (int d = 1; d <= first.daysInMonth(); ++d) {
            const QDate day(FillYear, FillMonth, d);
            if (Marnu::weekdayNumber(day) == row.weekday)
                purchases.append({row, d, day.toString(Qt::ISODate),
                                  QString("P%1").arg(row.product),
                                  QString("Prodotto %1").arg(row.product)});
        }
    }
    for (auto _ : state) {
        {
            appoggioSQLite::Transaction transaction;
            QSqlQuery insert(appoggioSQLite::db());
            insert.prepare("insert into acquisti (idcli,idprodotto,data,giorno,mese,anno,codice,"
                           "descrizione,prezzo,quantita,totale) values (?,?,?,?,?,?,?,?,?,?,?)");
            for (const Purchase &p : std::as_const(purchases)) {
                insert.bindValue(0, p.row.customer);
                insert.bindValue(1, p.row.product);
                insert.bindValue(2, p.date);
                insert.bindValue(3, p.day);
                insert.bindValue(4, FillMonth);
                insert.bindValue(5, FillYear);
                insert.bindValue(6, p.code);
                insert.bindValue(7, p.description);
                insert.bindValue(8, p.row.price);
                insert.bindValue(9, p.row.quantity);
                insert.bindValue(10, p.row.price * p.row.quantity);
                if (!insert.exec())
                    state.SkipWithError("insert failed");
            }
            transaction.commit();
        }
        state.PauseTiming();
        state.counters["rows"] = purchases.size();
        removeFilledMonth();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return runDatabaseBenchmarks(
        argc, argv, buildDatabase,
        {{"fill/bare insert ratio", "BM_MonthFill", "BM_BareInsert"},
         {"second press/skip tests ratio", "BM_SecondPress", "BM_SkipTests"}});
}
