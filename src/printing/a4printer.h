// The printer the A4 printouts start on, one for all of them: the lists, the statements, the
// customer sheets and the label sheets. The desktop's default printer may well be the label
// printer, whose paper would cut a list into labels.
#pragma once

#include <QString>

class QPrinter;

namespace PrintDialogs {
class Printers;
}

namespace A4Printer {

// Among printers: the printer the last A4 printout went to, else the default printer when it
// takes A4, else the first printer that does, else the default printer.
QString startPrinter(const PrintDialogs::Printers &printers);

// Kept as the start printer when it takes A4: a file, or a printer chosen without A4 paper, is
// not.
void keep(const QString &printerName, const PrintDialogs::Printers &printers);

// The dialogs of an A4 printout: none, after a message, when no printer is available; else the
// page-setup dialog (when pageSetup) and the print dialog, both on the start printer with A4
// paper. True when the user prints; the printer chosen is kept. The print system is asked once.
bool choose(QPrinter &printer, bool pageSetup);

// Puts printer on the start printer, on A4 paper.
void putOnA4(QPrinter &printer, const PrintDialogs::Printers &printers);

// The print dialog on the start printer with the page printer has; true when the user prints,
// and the printer chosen is kept.
bool print(QPrinter &printer, const PrintDialogs::Printers &printers);

} // namespace A4Printer
