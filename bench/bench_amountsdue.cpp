// The amounts-due page over 2,000 customers and five years of daily purchases, the last two
// months unpaid, against the bare select of the same rows through the same index, and against
// SQLite's own read of those rows (its C interface, no Qt) from a file holding only them. Prints
// the ratio of the medians. Also the read of one customer's debts before he is deleted, the
// printout of the amounts due to a PDF file: its last ten pages in reverse order against every
// page, and the read back of its pages against qpdf's own command on the same file.
#include "benchmain.h"
#include "controls/listbase.h"
#include "core/database.h"
#include "customers/containerclienti.h"
#include "customers/containerscadenziario.h"
#include "printing/listboxprinter.h"
#include "printing/pdfpages.h"
#include "printing/printdialogs.h"
#include "printing/printservice.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int CustomerCount = 2000;

// The file holding only the unpaid purchases, made with the program's own tables and indexes.
QString &unpaidOnlyFile()
{
    static QString path;
    return path;
}

bool copyUnpaidOnly()
{
    static QTemporaryDir folder;
    unpaidOnlyFile() = QDir(folder.path()).absoluteFilePath(QStringLiteral("unpaid.sdb"));
    if (!appoggioSQLite::execute(QStringLiteral("ATTACH DATABASE ? AS unpaid"), {unpaidOnlyFile()}))
        return false;
    bool copied = true;
    {
        appoggioSQLite::Transaction transaction;
        std::optional<QSqlQuery> schema = appoggioSQLite::select(QStringLiteral(
            "select sql from main.sqlite_master where tbl_name='acquisti' and sql is not null "
            "order by type desc"));
        copied = schema.has_value();
        while (copied && schema->next()) {
            QString sql = schema->value(0).toString();
            sql.replace(QStringLiteral("CREATE TABLE "), QStringLiteral("CREATE TABLE unpaid."));
            sql.replace(QStringLiteral("CREATE INDEX "), QStringLiteral("CREATE INDEX unpaid."));
            copied = appoggioSQLite::execute(sql);
        }
        copied = copied
                 && appoggioSQLite::execute(
                     QStringLiteral("INSERT INTO unpaid.acquisti SELECT * FROM main.acquisti WHERE ")
                     + QLatin1String(appoggioSQLite::UnpaidCondition))
                 && transaction.commit();
    }
    return appoggioSQLite::execute(QStringLiteral("DETACH DATABASE unpaid")) && copied;
}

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
    return filled && transaction.commit() && copyUnpaidOnly();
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

// What the sqlite3 shell does for the page's select, short of printing: every column of every row.
void BM_SQLiteOwnRead(benchmark::State &state)
{
    sqlite3 *file = nullptr;
    if (sqlite3_open_v2(unpaidOnlyFile().toUtf8().constData(), &file, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        state.SkipWithError("the file of unpaid purchases did not open");
        sqlite3_close(file);
        return;
    }
    const QByteArray sql = ContainerScadenziario::unpaidSelect().toUtf8();
    for (auto _ : state) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(file, sql.constData(), int(sql.size()), &statement, nullptr);
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int k = 0; k < sqlite3_column_count(statement); ++k) {
                switch (sqlite3_column_type(statement, k)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(statement, k));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(statement, k));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(statement, k));
                    break;
                default:
                    break;
                }
            }
            ++rows;
        }
        sqlite3_finalize(statement);
        state.counters["rows"] = rows;
    }
    sqlite3_close(file);
}
BENCHMARK(BM_SQLiteOwnRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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

// The question before a customer is deleted: what he alone owes, read among every customer's
// debts.
void BM_DeleteQuestionSelect(benchmark::State &state)
{
    const QString sql = ContainerClienti::unpaidOfCustomerSelect();
    for (auto _ : state) {
        std::optional<QSqlQuery> records = appoggioSQLite::select(sql, {qint64(CustomerCount / 2)});
        int rows = 0;
        while (records->next()) {
            benchmark::DoNotOptimize(records->value(0));
            ++rows;
        }
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_DeleteQuestionSelect)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The print dialog answered with file, chosen as a file; every page, or the last ten of count in
// reverse order.
void answerDialogs(const QString &file, bool lastTenReversed, int count)
{
    PrintDialogs::setPrintersHandler([] {
        return QList<PrintDialogs::PrinterDescription>{
            {QStringLiteral("Office"), {QPageSize(QPageSize::A4)}, true}};
    });
    PrintDialogs::setChoiceHandler([file, lastTenReversed, count](QPrinter &printer,
                                                                  QString &printerName) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        if (lastTenReversed && count > 10) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(count - 9, count);
            printer.setPageOrder(QPrinter::LastPageFirst);
        }
        printerName.clear();
        return true;
    });
    PrintDialogs::setPageSetupHandler([](QPrinter &printer) {
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    });
    PrintService::setAskHandler([](const QString &) { return PrintService::Answer(); });
}

void restoreDialogs()
{
    PrintDialogs::setChoiceHandler({});
    PrintDialogs::setPrintersHandler({});
    PrintDialogs::setPageSetupHandler({});
    PrintService::setAskHandler({});
}

void printAmountsDue(const ContainerScadenziario &page)
{
    ListboxPrinter printer;
    printer.printColonne(*page.ListaMese(), true, 4, 10);
}

// Every page of the amounts due, drawn once into a file kept while the benchmarks run; empty when
// it did not print. count is then its number of pages.
QString drawnAmountsDue(int *count)
{
    static QTemporaryDir folder;
    static QString file;
    static int pages = 0;
    if (file.isEmpty()) {
        ContainerScadenziario page;
        page.RecuperadatidadbElencoMese();
        const QString drawn = folder.filePath(QStringLiteral("amounts.pdf"));
        answerDialogs(drawn, false, 0);
        printAmountsDue(page);
        restoreDialogs();
        if (PdfPages::unreadable(drawn, &pages).isEmpty() && pages > 10)
            file = drawn;
    }
    *count = pages;
    return file;
}

// The file drawnAmountsDue gives, or nothing, with state skipped.
QString drawnFor(benchmark::State &state, int *count)
{
    const QString file = drawnAmountsDue(count);
    if (file.isEmpty())
        state.SkipWithError("the amounts due did not print");
    return file;
}

// The printout of the amounts due, chosen in the print dialog as a file: every page, or the last
// ten in reverse order, which are picked from the pages drawn.
void printAmountsDue(benchmark::State &state, bool lastTenReversed)
{
    int count = 0;
    if (drawnFor(state, &count).isEmpty())
        return;
    ContainerScadenziario page;
    page.RecuperadatidadbElencoMese();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("amounts.pdf"));
    answerDialogs(file, lastTenReversed, count);
    for (auto _ : state) {
        QFile::remove(file);
        printAmountsDue(page);
    }
    int printed = 0;
    if (!PdfPages::unreadable(file, &printed).isEmpty()
        || printed != (lastTenReversed ? 10 : count))
        state.SkipWithError("the printout does not hold the pages chosen");
    state.counters["pages"] = printed;
    state.counters["drawn"] = count;
    restoreDialogs();
}

void BM_PrintAmountsDue(benchmark::State &state)
{
    printAmountsDue(state, false);
}
BENCHMARK(BM_PrintAmountsDue)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_PrintAmountsDueLastTenReversed(benchmark::State &state)
{
    printAmountsDue(state, true);
}
BENCHMARK(BM_PrintAmountsDueLastTenReversed)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// The drawn pages of the amounts due read back as every printout's are before it is sent.
void BM_ReadBackAmountsDue(benchmark::State &state)
{
    int count = 0;
    const QString file = drawnFor(state, &count);
    if (file.isEmpty())
        return;
    for (auto _ : state) {
        int read = 0;
        if (!PdfPages::unreadable(file, &read).isEmpty() || read != count)
            state.SkipWithError("the printout was not read back whole");
    }
    state.counters["pages"] = count;
}
BENCHMARK(BM_ReadBackAmountsDue)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// qpdf's own command on the same file: read whole and written again as it is, its streams kept
// as they are, as the read back does.
void BM_QpdfCommand(benchmark::State &state)
{
    int count = 0;
    const QString file = drawnFor(state, &count);
    if (file.isEmpty())
        return;
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("copy.pdf"));
    const QStringList arguments{QStringLiteral("--stream-data=preserve"), file, copy};
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("qpdf"), arguments) != 0)
            state.SkipWithError("qpdf did not copy the file");
    }
    state.counters["pages"] = count;
}
BENCHMARK(BM_QpdfCommand)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return runDatabaseBenchmarks(argc, argv, fillDatabase, "page/select ratio",
                                 "BM_AmountsDuePage", "BM_BareSelect");
}
