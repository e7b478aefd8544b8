// The page-setup and print dialogs and the printers the print system offers, behind one
// replaceable seam, so tests print without a window and without a print system.
#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "rememberedprinters.h"

class QPrinter;

namespace PrintDialogs {

// A printer as the print system describes it.
struct PrinterDescription
{
    QString name;
    // The paper it can give; empty when the system does not say.
    QList<QPageSize> pageSizes;
    bool isDefault = false;
};

// The print system's answer for one printout: the printers it offered when asked. Asked once and
// passed down, since every question waits on the print service.
class Printers
{
public:
    Printers() = default;
    explicit Printers(QList<PrinterDescription> printers);
    // Asks the print system (or the test's handler).
    static Printers ask();

    bool any() const { return !m_printers.isEmpty(); }
    const QList<PrinterDescription> &all() const { return m_printers; }
    // The printer of that name among them.
    std::optional<PrinterDescription> find(const QString &name) const;
    // The default printer's name; empty when there is none.
    QString defaultName() const;

private:
    QList<PrinterDescription> m_printers;
};

// The printers the print system offers now.
QList<PrinterDescription> availablePrinters();
// Whether there is any.
bool anyPrinter();
// The printer of that name among them.
std::optional<PrinterDescription> availablePrinter(const QString &name);
// The default printer's name; empty when there is none.
QString defaultPrinterName();
// Whether the printout goes on: the print system offered a printer, or, offering none, the user
// chose to save the printout as a PDF file; the print dialog then asks for the file. Every
// printout asks before its first dialog, which would otherwise offer only a file under a name of
// its own.
bool checkPrinterAvailable(const Printers &printers);
// Why the print system offers no printer: no printer is available, or the print service does
// not answer though printers are set up.
QString noPrinterText();
// Says why the printout cannot go to a printer and offers to save it as a PDF file instead; true
// when the user chose that.
bool offerPdf(const QString &why);
// The file a printout is saved in as PDF, asked of the user, who is offered the printout's name in
// the documents folder; empty when cancelled.
QString askPdfFile(const QString &printoutName);
// Whether two papers are the same, in either orientation.
bool samePaper(const QPageSize &a, const QPageSize &b);
// Whether the printer can give that paper, in either orientation; a printer that does not say
// which paper it has is taken at its word when it prints.
bool givesPaper(const PrinterDescription &printer, const QPageSize &paper);

// Shows the modal page-setup dialog for printer (no parent window); true when confirmed.
bool pageSetup(QPrinter &printer);
// Shows the modal print dialog for printer (no parent window); true when the user prints.
bool print(QPrinter &printer);
// The print dialog opened on the printer named printerName, when it is one of printers, with
// the page printer has; true when the user prints on a printer that takes jobs now, or to a file.
// printerName then holds the printer the pages go to, empty when they go to a file. The paper
// printer had stays on the job unless the user chose another in the dialog's Properties.
bool print(QPrinter &printer, QString &printerName, const Printers &printers);
// Puts page's paper, orientation and margins on printer, each as far as its printer takes it.
void setPage(QPrinter &printer, const QPageLayout &page);
// Said by a print dialog whose user chose the job's paper (tests' dialogs say it as Qt's does).
void notePaperChosen();
// Said by a print dialog: the options it leaves for the print service (its printer's properties,
// odd or even pages), name and value in turn (tests' dialogs say them as Qt's does).
void noteOptionsChosen(const QStringList &options);

// What the last print dialog chose: the printer the pages go to, or else the file, with the
// options it left for the print service; and the printers remembered before it, to be put back
// when the job is not taken.
struct Choice
{
    QString printer;
    QString file;
    RememberedPrinters::Kept remembered;
    QStringList options;
};
// Taking it forgets it.
Choice takeChoice();

using Handler = std::function<bool(QPrinter &printer)>;
using ChoiceHandler = std::function<bool(QPrinter &printer, QString &printerName)>;
using PrintersHandler = std::function<QList<PrinterDescription>()>;
// The file a printout is saved in, asked of the user from proposed, the folder and name the
// dialog starts with; empty when cancelled.
using FileHandler = std::function<QString(const QString &proposed)>;

// Replace the real dialogs and print system (tests); an empty handler restores them. Without a
// choice handler, the print handler answers the dialog opened on a named printer too.
void setPageSetupHandler(Handler handler);
void setPrintHandler(Handler handler);
void setChoiceHandler(ChoiceHandler handler);
void setPrintersHandler(PrintersHandler handler);
void setPdfFileHandler(FileHandler handler);

} // namespace PrintDialogs
