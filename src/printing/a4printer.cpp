/*
 * Chooses the printer for A4 printouts and remembers it between runs. choose asks the print system
 * for its printers once, stops when none is available, and hands that one list to putOnA4, the
 * optional page-setup dialog and print. putOnA4 and print each work out startPrinter again from
 * that same list. After a successful print, keep stores the chosen printer, but only when it takes
 * A4.
 */
#include "a4printer.h"

#include <QPageSize>
#include <QPrinter>

#include <optional>

#include "printdialogs.h"
#include "rememberedprinters.h"

namespace A4Printer {
namespace {

// An empty optional, a printer that is not listed, counts as not taking A4.
bool takesA4(const std::optional<PrintDialogs::PrinterDescription> &printer)
{
    return printer && PrintDialogs::givesPaper(*printer, QPageSize(QPageSize::A4));
}

} // namespace

QString startPrinter(const PrintDialogs::Printers &printers)
{
    // A remembered printer that has gone from the list, or that lost its A4 paper, falls through
    // to the default.
    if (const auto last = printers.find(RememberedPrinters::a4Printer()); takesA4(last))
        return last->name;
    const QString fallback = printers.defaultName();
    if (takesA4(printers.find(fallback)))
        return fallback;
    for (const PrintDialogs::PrinterDescription &printer : printers.all()) {
        if (takesA4(printer))
            return printer.name;
    }
    // Reached when no printer takes A4: the default name is still returned.
    return fallback;
}

void keep(const QString &printerName, const PrintDialogs::Printers &printers)
{
    // The stored name is rewritten only when it changes.
    if (takesA4(printers.find(printerName)) && printerName != RememberedPrinters::a4Printer())
        RememberedPrinters::keepA4Printer(printerName);
}

void putOnA4(QPrinter &printer, const PrintDialogs::Printers &printers)
{
    // On its own margins, not those of the default printer the printer object was made for.
    const QString start = startPrinter(printers);
    // A printer writing to a file keeps its file output, and a start name missing from the list
    // leaves the printer as it is.
    if (printer.outputFormat() == QPrinter::NativeFormat && printers.find(start))
        printer.setPrinterName(start);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

bool print(QPrinter &printer, const PrintDialogs::Printers &printers)
{
    QString printerName = startPrinter(printers);
    if (!PrintDialogs::print(printer, printerName, printers))
        return false;
    keep(printerName, printers);
    return true;
}

bool choose(QPrinter &printer, bool pageSetup)
{
    const auto printers = PrintDialogs::Printers::ask();
    if (!PrintDialogs::checkPrinterAvailable(printers))
        return false;
    putOnA4(printer, printers);
    // Cancelling page setup also skips the print dialog.
    if (pageSetup && !PrintDialogs::pageSetup(printer))
        return false;
    return print(printer, printers);
}

} // namespace A4Printer
