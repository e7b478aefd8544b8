#include "a4printer.h"

#include <QPageSize>
#include <QPrinter>

#include <optional>

#include "printdialogs.h"
#include "rememberedprinters.h"

namespace A4Printer {
namespace {

bool takesA4(const std::optional<PrintDialogs::PrinterDescription> &printer)
{
    return printer && PrintDialogs::givesPaper(*printer, QPageSize(QPageSize::A4));
}

} // namespace

QString startPrinter()
{
    if (const auto last = PrintDialogs::availablePrinter(RememberedPrinters::a4Printer());
        takesA4(last))
        return last->name;
    const QString fallback = PrintDialogs::defaultPrinterName();
    if (takesA4(PrintDialogs::availablePrinter(fallback)))
        return fallback;
    for (const PrintDialogs::PrinterDescription &printer : PrintDialogs::availablePrinters()) {
        if (takesA4(printer))
            return printer.name;
    }
    return fallback;
}

void keep(const QString &printerName)
{
    if (takesA4(PrintDialogs::availablePrinter(printerName))
        && printerName != RememberedPrinters::a4Printer())
        RememberedPrinters::keepA4Printer(printerName);
}

void putOnA4(QPrinter &printer)
{
    // On its own margins, not those of the default printer the printer object was made for.
    const QString start = startPrinter();
    if (printer.outputFormat() == QPrinter::NativeFormat && PrintDialogs::availablePrinter(start))
        printer.setPrinterName(start);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

bool print(QPrinter &printer)
{
    QString printerName = startPrinter();
    if (!PrintDialogs::print(printer, printerName))
        return false;
    keep(printerName);
    return true;
}

bool choose(QPrinter &printer, bool pageSetup)
{
    if (!PrintDialogs::checkPrinterAvailable())
        return false;
    putOnA4(printer);
    if (pageSetup && !PrintDialogs::pageSetup(printer))
        return false;
    return print(printer);
}

} // namespace A4Printer
