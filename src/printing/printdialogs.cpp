#include "printdialogs.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <utility>

#include "core/messages.h"

namespace PrintDialogs {
namespace {

// Paper sizes that differ by less than this are the same paper.
constexpr double kPaperTolerance = 1.0; // millimetres

Handler &pageSetupHandler()
{
    static Handler handler;
    return handler;
}

Handler &printHandler()
{
    static Handler handler;
    return handler;
}

ChoiceHandler &choiceHandler()
{
    static ChoiceHandler handler;
    return handler;
}

PrintersHandler &printersHandler()
{
    static PrintersHandler handler;
    return handler;
}

QString &chosenFile()
{
    static QString file;
    return file;
}

// Puts printer on the printer named printerName, when it is an available one.
void putOn(QPrinter &printer, const QString &printerName)
{
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName() != printerName
        && QPrinterInfo::availablePrinterNames().contains(printerName)) {
        // Another printer brings its own default paper: the page asked for stays.
        const QPageLayout page = printer.pageLayout();
        printer.setPrinterName(printerName);
        printer.setPageLayout(page);
    }
}

bool sameSize(const QSizeF &a, const QSizeF &b)
{
    return qAbs(a.width() - b.width()) < kPaperTolerance
           && qAbs(a.height() - b.height()) < kPaperTolerance;
}

PrinterDescription describe(const QPrinterInfo &info)
{
    return {info.printerName(), info.supportedPageSizes(), info.isDefault()};
}

} // namespace

QList<PrinterDescription> availablePrinters()
{
    if (printersHandler())
        return printersHandler()();
    QList<PrinterDescription> printers;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
        printers.append(describe(info));
    return printers;
}

bool anyPrinter()
{
    if (printersHandler())
        return !printersHandler()().isEmpty();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool checkPrinterAvailable()
{
    if (anyPrinter())
        return true;
    Messages::show(QCoreApplication::translate(
        "Marnu", "No printer is available, so nothing was printed. Install or switch on a "
                 "printer, then print again."));
    return false;
}

std::optional<PrinterDescription> availablePrinter(const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    if (!printersHandler()) {
        // Only the one printer is asked for its paper.
        if (!QPrinterInfo::availablePrinterNames().contains(name))
            return std::nullopt;
        return describe(QPrinterInfo::printerInfo(name));
    }
    for (const PrinterDescription &printer : printersHandler()()) {
        if (printer.name == name)
            return printer;
    }
    return std::nullopt;
}

QString defaultPrinterName()
{
    if (!printersHandler())
        return QPrinterInfo::defaultPrinterName();
    for (const PrinterDescription &printer : printersHandler()()) {
        if (printer.isDefault)
            return printer.name;
    }
    return QString();
}

bool samePaper(const QPageSize &a, const QPageSize &b)
{
    const QSizeF sizeA = a.size(QPageSize::Millimeter);
    const QSizeF sizeB = b.size(QPageSize::Millimeter);
    return sameSize(sizeA, sizeB) || sameSize(sizeA.transposed(), sizeB);
}

bool givesPaper(const PrinterDescription &printer, const QPageSize &paper)
{
    if (printer.pageSizes.isEmpty())
        return true;
    return std::any_of(printer.pageSizes.cbegin(), printer.pageSizes.cend(),
                       [&paper](const QPageSize &size) { return samePaper(size, paper); });
}

bool pageSetup(QPrinter &printer)
{
    if (pageSetupHandler())
        return pageSetupHandler()(printer);
    QPageSetupDialog dialog(&printer, nullptr);
    return dialog.exec() == QDialog::Accepted;
}

bool print(QPrinter &printer)
{
    if (printHandler())
        return printHandler()(printer);
    QPrintDialog dialog(&printer, nullptr);
    return dialog.exec() == QDialog::Accepted;
}

bool print(QPrinter &printer, QString &printerName)
{
    chosenFile().clear();
    if (choiceHandler()) {
        if (!choiceHandler()(printer, printerName))
            return false;
    } else {
        putOn(printer, printerName);
        if (!print(printer))
            return false;
        printerName = printer.outputFormat() == QPrinter::NativeFormat
                              && printer.outputFileName().isEmpty()
                          ? printer.printerName()
                          : QString();
    }
    if (printerName.isEmpty())
        chosenFile() = printer.outputFileName();
    return true;
}

QString takeChosenFile()
{
    return std::exchange(chosenFile(), QString());
}

void setPageSetupHandler(Handler handler)
{
    pageSetupHandler() = std::move(handler);
}

void setPrintHandler(Handler handler)
{
    printHandler() = std::move(handler);
}

void setChoiceHandler(ChoiceHandler handler)
{
    choiceHandler() = std::move(handler);
}

void setPrintersHandler(PrintersHandler handler)
{
    printersHandler() = std::move(handler);
}

} // namespace PrintDialogs
