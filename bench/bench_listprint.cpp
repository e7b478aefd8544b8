// A list of 2,000 ordinary rows (six short cells, one line each, as in the customer list) printed
// to PDF through the list printer, against the bare drawing of the same cells on the same pages:
// each cell's font set, its height measured, even rows shaded, its text drawn, and a new page
// when the next row's baseline would fall below the page. The bare drawing is what any list
// printout has to do; the rest is the printer's own page rule, headings and grid.
#include "controls/listbase.h"
#include "core/messages.h"
#include "printing/listboxprinter.h"
#include "printing/printdialogs.h"
#include "printing/printergraphics.h"
#include "printing/printservice.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int Rows = 2000;
constexpr int LastColumn = 5;
const QString Widths = QStringLiteral("150,170,50,110,40,90");

QString g_pdf;
std::unique_ptr<ListBase> g_list;

void preparePdf(QPrinter &printer)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(g_pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Point);
}

void fillList()
{
    g_list = std::make_unique<ListBase>();
    g_list->setFont(QFont(QStringLiteral("Arial")));
    g_list->setColumnCount(6);
    g_list->setColumnWidths(Widths);
    g_list->setHeadings(QStringLiteral("Customer\tAddress\tZip\tCity\tState\tPhone"));
    // The hidden id cell after the columns, as the customer list has it.
    QList<QStringList> rows;
    for (int r = 1; r <= Rows; ++r) {
        rows.append({QStringLiteral("Cliente %1").arg(r, 5, 10, QLatin1Char('0')),
                     QStringLiteral("Via del Forno %1").arg(r), QStringLiteral("00100"),
                     QStringLiteral("Roma"), QStringLiteral("RM"),
                     QStringLiteral("06 %1").arg(5550000 + r), QString::number(r)});
    }
    g_list->replaceRows(std::move(rows));
}

void BM_ListPrinter(benchmark::State &state)
{
    for (auto _ : state) {
        QFile::remove(g_pdf);
        ListboxPrinter printer;
        printer.printColonne(*g_list, true, LastColumn, 10);
        if (QFileInfo(g_pdf).size() == 0)
            state.SkipWithError("nothing printed");
    }
    state.counters["pdf_kB"] = double(QFileInfo(g_pdf).size()) / 1024.0;
}

void BM_BareCells(benchmark::State &state)
{
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        preparePdf(printer);
        PrinterGraphics g(printer);
        double summed = 0;
        for (int c = 0; c <= LastColumn; ++c)
            summed += g_list->columnWidth(c);
        const double scale = g.Width() / summed;
        QList<int> xs;
        QList<int> widths;
        int x = 0;
        for (int c = 0; c <= LastColumn; ++c) {
            xs.append(x);
            widths.append(int(scale * g_list->columnWidth(c)));
            x += widths.last();
        }
        double y = 0;
        for (int r = 0; r < g_list->ListCount(); ++r) {
            int rowHeight = 0;
            for (int c = 0; c <= LastColumn; ++c) {
                g.setTextFont(g_list->font().family());
                g.setTextSize(10);
                g.setBold(g_list->CellBold(r, c));
                const QString text = g_list->Cell(r, c);
                const int height = int(std::max(g.StringHeight(text, widths.at(c)), g.TextHeight()));
                if (r % 2 == 0) {
                    g.setForeColor(QColor(245, 245, 245));
                    g.FillRect(xs.at(c), y, widths.at(c), height);
                }
                g.setForeColor(Qt::black);
                g.DrawString(text, xs.at(c) + 3, y + g.TextAscent(), widths.at(c));
                rowHeight = std::max(rowHeight, height);
            }
            y += rowHeight + 2;
            if (y + g.TextAscent() > g.Height()) {
                g.NextPage();
                y = 0;
            }
        }
    }
    state.counters["pdf_kB"] = double(QFileInfo(g_pdf).size()) / 1024.0;
}

BENCHMARK(BM_ListPrinter)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareCells)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    g_pdf = home.filePath(QStringLiteral("list.pdf"));
    Messages::setShowHandler([](const QString &text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    // With no printer the printout asks whether to save a PDF file instead: it does not.
    Messages::setAskHandler([](const QString &text, const QString &, const QStringList &, int,
                               int cancelIndex) {
        std::fprintf(stderr, "question: %s\n", qPrintable(text));
        return cancelIndex;
    });
    PrintDialogs::setPageSetupHandler([](QPrinter &printer) {
        preparePdf(printer);
        return true;
    });
    // A print system of the benchmark's own: an A4 printer whose dialog prints to the PDF file and
    // whose service takes every job, so that the figures need no print service and reach no
    // printer of the machine.
    PrintDialogs::setPrintersHandler([] {
        return QList<PrintDialogs::PrinterDescription>{
            {QStringLiteral("Office"), {QPageSize(QPageSize::A4)}, true}};
    });
    PrintService::setAskHandler([](const QString &) { return PrintService::Answer(); });
    PrintService::setSendHandler([](const PrintService::Job &) { return PrintService::Answer(); });
    PrintDialogs::setChoiceHandler([](QPrinter &printer, QString &) {
        preparePdf(printer);
        return true;
    });
    fillList();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
