#include "printdialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

#include "core/messages.h"
#include "printservice.h"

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

FileHandler &pdfFileHandler()
{
    static FileHandler handler;
    return handler;
}

Choice &lastChoice()
{
    static Choice choice;
    return choice;
}

// Set when the user, with no printer, chose to save the printout: its print dialog asks for the
// file instead.
bool &savingToFile()
{
    static bool saving = false;
    return saving;
}

QString askPdfFile()
{
    if (pdfFileHandler())
        return pdfFileHandler()();
    QFileDialog dialog(nullptr, QCoreApplication::translate("Marnu", "Save as PDF"),
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.setObjectName(QStringLiteral("SalvaPDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QCoreApplication::translate("Marnu", "PDF files (*.pdf)"));
    // The file is a PDF whatever it is called; its name should say so.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

// The printout goes to a PDF file the user names, in place of the print dialog.
bool saveToFile(QPrinter &printer, QString &printerName)
{
    const QString file = askPdfFile();
    if (file.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printerName.clear();
    lastChoice() = {QString(), file, RememberedPrinters::kept()};
    return true;
}

// Asked again after the dialog: the queue may have been set to refuse jobs, or deleted, while the
// dialog was open.
bool takesJobs(const QString &printerName)
{
    const PrintService::Answer answer = PrintService::ask(printerName);
    if (answer.status == PrintService::Status::Taken)
        return true;
    Messages::show(PrintService::refusalText(printerName, answer));
    return false;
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
    savingToFile() = false;
    if (anyPrinter())
        return true;
    const QStringList buttons{QCoreApplication::translate("Marnu", "OK"),
                              QCoreApplication::translate("Marnu", "Save as PDF...")};
    savingToFile() =
        Messages::ask(QCoreApplication::translate(
                          "Marnu", "No printer is available, so nothing was printed. Install or "
                                   "switch on a printer, then print again."),
                      QCoreApplication::translate("Marnu", "You can also save the printout as a "
                                                           "PDF file, to keep it or to send it."),
                      buttons, 0, 0, Messages::Icon::Caution)
        == 1;
    return savingToFile();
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
    lastChoice() = {};
    if (std::exchange(savingToFile(), false))
        return saveToFile(printer, printerName);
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
    if (!printerName.isEmpty() && !takesJobs(printerName))
        return false;
    lastChoice() = {printerName, printerName.isEmpty() ? printer.outputFileName() : QString(),
                    RememberedPrinters::kept()};
    return true;
}

Choice takeChoice()
{
    return std::exchange(lastChoice(), Choice());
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

void setPdfFileHandler(FileHandler handler)
{
    pdfFileHandler() = std::move(handler);
}

} // namespace PrintDialogs
