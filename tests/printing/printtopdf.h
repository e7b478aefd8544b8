// Printing dialogs answered for a test: every printout goes to one A4 PDF file.
#pragma once

#include "printing/printdialogs.h"

#include <QPageSize>
#include <QPrinter>
#include <QString>

namespace PrintToPdf {

inline void answerDialogs(const QString &pdf)
{
    PrintDialogs::setPageSetupHandler([pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    });
    PrintDialogs::setPrintHandler([](QPrinter &) { return true; });
}

inline void restoreDialogs()
{
    PrintDialogs::setPageSetupHandler({});
    PrintDialogs::setPrintHandler({});
}

} // namespace PrintToPdf
