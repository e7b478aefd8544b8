// A day of 300 labels printed to PDF in each layout: 100 customers with three purchases each,
// in a month of such days. One label per product (no day read) and one label per product with
// all products (a day read for every label).
#include "core/database.h"
#include "core/formatting.h"
#include "core/messages.h"
#include "labels/labelprinting.h"
#include "printing/formatostampa.h"
#include "printing/printdialogs.h"
#include "printing/printservice.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// 100 customers with three purchases each gives the 300 labels of a day that every layout must
// print.
constexpr int Customers = 100;
constexpr int PurchasesEach = 3;
// Only this day's purchases go into g_rows; the other 30 days are there only so that the day read
// searches a full month.
const QDate Day(2024, 3, 5);

// Set in main. The choice handler writes every printout to this file, and printDay reports its
// size after the last iteration.
QString g_pdf;
QList<Labels::ListRow> g_rows;

bool fillMonth()
{
    // The 100 customers and 100 × 31 × 3 = 9,300 purchases are committed together. Any failed
    // insert returns before the commit.
    appoggioSQLite::Transaction transaction;
    for (int c = 1; c <= Customers; ++c) {
        appoggioSQLite::DatabaseRecord customer;
        customer.setColumn("id", c);
        customer.setColumn("nome", QString("Cliente %1").arg(c, 3, 10, QLatin1Char('0')));
        customer.setColumn("indirizzo", QString("Via del Forno %1").arg(c));
        customer.setColumn("cap", "00100");
        customer.setColumn("comune", "Roma");
        customer.setColumn("prov", "RM");
        customer.setColumn("zona", "");
        if (!appoggioSQLite::insertRecord("clienti", customer))
            return false;
        // March has 31 days, so d never makes an invalid date.
        for (int d = 1; d <= 31; ++d) {
            for (int p = 1; p <= PurchasesEach; ++p) {
                appoggioSQLite::DatabaseRecord row;
                row.setColumn("idcli", c);
                row.setColumn("idprodotto", p);
                row.setColumn("data", QDate(2024, 3, d));
                row.setColumn("giorno", d);
                row.setColumn("mese", 3);
                row.setColumn("anno", 2024);
                row.setColumn("codice", QString("P%1").arg(p));
                row.setColumn("descrizione", QString("Pane casereccio di grano duro %1").arg(p));
                row.setColumn("prezzo", 1.5 * p);
                row.setColumn("quantita", 2.0);
                if (!appoggioSQLite::insertRecord("acquisti", row))
                    return false;
                // Each row kept for the labels holds the customer id, the code, the description,
                // and the price and quantity formatted as euros.
                if (d == Day.day())
                    g_rows.append({QString::number(c), QString("P%1").arg(p),
                                   QString("Pane casereccio di grano duro %1").arg(p),
                                   FormattaNumeri::FormattaEuro(1.5 * p),
                                   FormattaNumeri::FormattaEuro(2.0)});
            }
        }
    }
    return transaction.commit();
}

void printDay(benchmark::State &state, Labels::Layout layout, int option)
{
    // The same request is used on every iteration. Option 0 gives one label per product and option
    // 2 gives the labels with all products, as the benchmark names pair them.
    const Labels::PrintRequest request{layout, g_rows, option, 0, Day};
    for (auto _ : state) {
        const auto outcome = Labels::printLabels(request);
        // Each of the 300 rows must give exactly one label, whatever the layout.
        if (outcome.labels != Customers * PurchasesEach)
            state.SkipWithError("wrong label count");
    }
    state.counters["labels"] = Customers * PurchasesEach;
    // The file holds only the last iteration's printout, since every printout writes over it.
    state.counters["pdf_kB"] = double(QFileInfo(g_pdf).size()) / 1024.0;
}

void BM_LabelPrinter_OnePerProduct(benchmark::State &s) { printDay(s, Labels::Layout::LabelPrinter, 0); }
void BM_LabelPrinter_WithAllProducts(benchmark::State &s) { printDay(s, Labels::Layout::LabelPrinter, 2); }
void BM_TwoColumns_OnePerProduct(benchmark::State &s) { printDay(s, Labels::Layout::TwoColumnsA4, 0); }
void BM_TwoColumns_WithAllProducts(benchmark::State &s) { printDay(s, Labels::Layout::TwoColumnsA4, 2); }
void BM_ThreeColumns_OnePerProduct(benchmark::State &s) { printDay(s, Labels::Layout::ThreeColumnsA4, 0); }
void BM_ThreeColumns_WithAllProducts(benchmark::State &s) { printDay(s, Labels::Layout::ThreeColumnsA4, 2); }

// Three repetitions each, with only the aggregates reported.
#define LABEL_BENCHMARK(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)
LABEL_BENCHMARK(BM_LabelPrinter_OnePerProduct);
LABEL_BENCHMARK(BM_LabelPrinter_WithAllProducts);
LABEL_BENCHMARK(BM_TwoColumns_OnePerProduct);
LABEL_BENCHMARK(BM_TwoColumns_WithAllProducts);
LABEL_BENCHMARK(BM_ThreeColumns_OnePerProduct);
LABEL_BENCHMARK(BM_ThreeColumns_WithAllProducts);

// The stored setup is the label printer and its paper, as after setting it up.
bool storeLabelSetup()
{
    QPrinter label;
    // The label page is 89 × 36 mm with no margins, which matches the page size of the "Labels"
    // printer described in main.
    label.setPageSize(QPageSize(QSizeF(89, 36), QPageSize::Millimeter));
    label.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // The folder is made first because QSaveFile does not create missing directories.
    if (!QDir().mkpath(QFileInfo(FormatoStampa::prefsFilePath()).absolutePath()))
        return false;
    QSaveFile file(FormatoStampa::prefsFilePath());
    // The commit replaces the stored setup only after the open and a non-empty write have both
    // succeeded. Otherwise the partial file is discarded.
    return file.open(QIODevice::WriteOnly)
           && file.write(FormatoStampa::setupString(label, QStringLiteral("Labels")).toUtf8()) > 0
           && file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    // Both folders point into the temporary home before storeLabelSetup and the database use them.
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    g_pdf = home.filePath("labels.pdf");
    Messages::setShowHandler([](const QString &text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    // With no printer the printout asks whether to save a PDF file instead: it does not.
    Messages::setAskHandler([](const QString &text, const QString &, const QStringList &, int,
                               int cancelIndex) {
        std::fprintf(stderr, "question: %s\n", qPrintable(text));
        // Returning the cancel index declines every question, so no PDF save is offered in place
        // of a printer.
        return cancelIndex;
    });
    // A print system of the benchmark's own: an A4 printer, the default, and the label printer,
    // whose dialog prints to the PDF file and whose service takes every job, so that the figures
    // need no print service and reach no printer of the machine.
    const QPageSize label(QSizeF(89, 36), QPageSize::Millimeter);
    // The A4 printer is marked as the default; the label printer is not, and it offers only the 89
    // × 36 mm page.
    PrintDialogs::setPrintersHandler([label] {
        return QList<PrintDialogs::PrinterDescription>{
            {QStringLiteral("Office"), {QPageSize(QPageSize::A4)}, true},
            {QStringLiteral("Labels"), {label}, false}};
    });
    // Both service handlers return a default Answer for every question and job.
    PrintService::setAskHandler([](const QString &) { return PrintService::Answer(); });
    PrintService::setSendHandler([](const PrintService::Job &) { return PrintService::Answer(); });
    // Every printout goes to g_pdf whichever printer is chosen, so nothing reaches a real printer.
    PrintDialogs::setChoiceHandler([](QPrinter &printer, QString &) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(g_pdf);
        return true;
    });
    // The label setup is stored before the database is opened and the month is filled, and any
    // failure ends the run before the benchmarks start.
    if (!storeLabelSetup() || !appoggioSQLite::openAtStartup() || !fillMonth()) {
        std::fprintf(stderr, "could not build the benchmark database\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    appoggioSQLite::closeAtShutdown();
    return 0;
}
