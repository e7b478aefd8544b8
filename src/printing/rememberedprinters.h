// The printers the labels printed on last, kept beside the stored page setup: the label
// printer's run starts again on its printer and paper, the label sheets on their A4 printer.
#pragma once

#include <QString>

namespace RememberedPrinters {

// The printer and paper of the label printer's last run, as a page setup string; empty when
// none was kept.
QString labelPrinterSetup();
void keepLabelPrinterSetup(const QString &setup);

// The printer the label sheets were last printed on; empty when none was kept.
QString sheetPrinter();
void keepSheetPrinter(const QString &name);

// The settings file that keeps them, beside the preferences file of the page setup.
QString filePath();

} // namespace RememberedPrinters
