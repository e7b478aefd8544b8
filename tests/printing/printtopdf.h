// Printing dialogs answered for a test: every printout goes to one A4 PDF file, printed on the
// one printer the print system offers.
#pragma once

#include "fakeprinters.h"
#include "printing/printdialogs.h"

#include <QPageSize>
#include <QPrinter>
#include <QString>

namespace PrintToPdf {

// The print system offers one A4 printer, the default, that takes every job, and the print
// dialog prints on the printer it opened on: the print handler's answer, whatever file it names,
// is no file chosen in the dialog.
inline void printOnTheOfficePrinter()
{
    FakePrinters::takeEveryJob();
    PrintDialogs::setPrintersHandler([] {
        return QList<PrintDialogs::PrinterDescription>{
            {QStringLiteral("Office"), {QPageSize(QPageSize::A4)}, true}};
    });
    PrintDialogs::setChoiceHandler(
        [](QPrinter &printer, QString &) { return PrintDialogs::print(printer); });
}

inline void answerDialogs(const QString &pdf)
{
    printOnTheOfficePrinter();
    PrintDialogs::setPageSetupHandler([pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    });
    PrintDialogs::setPrintHandler([pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
}

inline void restoreDialogs()
{
    PrintDialogs::setPageSetupHandler({});
    FakePrinters::uninstall();
}

} // namespace PrintToPdf
