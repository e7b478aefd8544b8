// The printers printed on last, kept beside the stored page setup: the label printer's run
// starts again on its printer and paper, every A4 printout on the A4 printer used last.
#pragma once

#include <QString>

#include <optional>

namespace RememberedPrinters {

// The printer and paper of the label printer's last run, as a page setup string; empty when
// none was kept.
QString labelPrinterSetup();
void keepLabelPrinterSetup(const QString &setup);

// The printer the last A4 printout went to; empty when none was kept.
QString a4Printer();
void keepA4Printer(const QString &name);

// What is kept now, to be put back when a printout that was to be remembered does not print.
struct Kept
{
    std::optional<QString> labelPrinterSetup;
    std::optional<QString> a4Printer;
    bool operator==(const Kept &) const = default;
};
Kept kept();
// Writes nothing when kept is what the file holds.
void restore(const Kept &kept);

// The settings file that keeps them, beside the preferences file of the page setup.
QString filePath();

} // namespace RememberedPrinters
