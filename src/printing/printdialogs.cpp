#include "printdialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

#include "core/messages.h"
#include "printservice.h"

namespace PrintDialogs {
namespace {

// Paper sizes that differ by less than this are the same paper.
constexpr double kPaperTolerance = 1.0; // millimetres
// In bytes, with room for ".pdf": file systems take names of 255.
constexpr qsizetype kLongestName = 200;
// The key under which Qt's print dialog leaves the options it chose for the print service.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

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

QStringList &optionsChosen()
{
    static QStringList options;
    return options;
}

// The printout's name as a file name on any disk: without the characters some file systems
// refuse, and short enough.
QString fileNameOf(const QString &printoutName)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar c : printoutName)
        name += c.isSpace() ? QChar(u' ') : refused.contains(c) || !c.isPrint() ? QChar(u'-') : c;
    name = name.simplified();
    while (name.toUtf8().size() > kLongestName)
        name.chop(name.back().isLowSurrogate() ? 2 : 1);
    return name;
}

// Where "Save as PDF..." starts: in the documents folder, or the home folder when there is
// none, with the printout's name.
QString proposedPdfFile(const QString &printoutName)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QDir folder(QFileInfo(documents).isDir() ? documents : QDir::homePath());
    const QString name = fileNameOf(printoutName);
    return name.isEmpty() ? folder.path() : folder.filePath(name + QLatin1String(".pdf"));
}

} // namespace

QString askPdfFile(const QString &printoutName)
{
    const QString proposed = proposedPdfFile(printoutName);
    if (pdfFileHandler())
        return pdfFileHandler()(proposed);
    // Given a file, the dialog opens on its folder with its name.
    QFileDialog dialog(nullptr, QCoreApplication::translate("Marnu", "Save as PDF"), proposed);
    dialog.setObjectName(QStringLiteral("SalvaPDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QCoreApplication::translate("Marnu", "PDF files (*.pdf)"));
    // The file is a PDF whatever it is called; its name should say so.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

namespace {

// The printout goes to a PDF file the user names, in place of the print dialog.
bool saveToFile(QPrinter &printer, QString &printerName)
{
    const QString file = askPdfFile(printer.docName());
    if (file.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printerName.clear();
    lastChoice() = {QString(), file, RememberedPrinters::kept(), optionsChosen()};
    return true;
}

// Asked again after the dialog: the queue may have been set to refuse jobs, or deleted, or the
// print service stopped, while the dialog was open. Without the service the printout may still
// be saved as a PDF file.
bool takesJobs(QPrinter &printer, QString &printerName)
{
    const PrintService::Answer answer = PrintService::ask(printerName);
    if (answer.status == PrintService::Status::Taken)
        return true;
    const QString why = PrintService::refusalText(printerName, answer);
    if (answer.status == PrintService::Status::NoService)
        return offerPdf(why) && saveToFile(printer, printerName);
    Messages::show(why);
    return false;
}

// Puts printer on the printer named printerName, when it is one of printers.
void putOn(QPrinter &printer, const QString &printerName, const Printers &printers)
{
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName() != printerName
        && printers.find(printerName)) {
        // Another printer brings its own default paper: the page asked for stays.
        const QPageLayout page = printer.pageLayout();
        printer.setPrinterName(printerName);
        setPage(printer, page);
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

bool &paperChosen()
{
    static bool chosen = false;
    return chosen;
}

// Qt's print dialog, accepted without its Properties confirmed, puts the printer's default paper
// on the job whatever paper it opened with: the job's paper goes back on, where the printer
// gives it. Only a paper confirmed in the Properties is the user's choice.
void keepPaper(QPrinter &printer, const QPageLayout &before,
               const std::optional<PrinterDescription> &chosen)
{
    if (paperChosen() || samePaper(printer.pageLayout().pageSize(), before.pageSize())
        || (chosen && !givesPaper(*chosen, before.pageSize())))
        return;
    setPage(printer, before);
}

// Qt's print dialog with its field of pages made good. Qt 6.4 refuses every text typed there: it
// checks the pages the printer holds, not those typed, so the printer is given them first; a text
// that names no pages keeps the printer without any, and Qt's own message says so. Qt offers the
// field only for a printer; a file takes the pages typed too, since they are picked from it here.
class PrintDialog : public QPrintDialog
{
public:
    explicit PrintDialog(QPrinter *printer)
        : QPrintDialog(printer, nullptr)
    {
        setObjectName(QStringLiteral("PrintDialog"));
        m_pages = findChild<QRadioButton *>(QStringLiteral("pagesRadioButton"));
        m_pagesText = findChild<QLineEdit *>(QStringLiteral("pagesLineEdit"));
        if (auto *choices = findChild<QComboBox *>(QStringLiteral("printers"))) {
            // After Qt's own answer to the change, which shuts the field for a file.
            connect(choices, &QComboBox::currentIndexChanged, this, [this] { offerPages(); });
        }
        if (m_pages)
            connect(m_pages, &QAbstractButton::toggled, this, [this] { offerPages(); });
    }

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (visible)
            offerPages();
    }

    void accept() override
    {
        if (m_pages && m_pagesText && m_pages->isChecked()) {
            const QPageRanges pages = QPageRanges::fromString(m_pagesText->text());
            printer()->setPageRanges(pages);
            printer()->setPrintRange(pages.isEmpty() ? QPrinter::AllPages : QPrinter::PageRange);
        }
        QPrintDialog::accept();
    }

private:
    void offerPages()
    {
        if (!m_pages || !m_pagesText || printer()->outputFormat() != QPrinter::PdfFormat)
            return;
        m_pages->setEnabled(true);
        m_pagesText->setEnabled(m_pages->isChecked());
    }

    QRadioButton *m_pages = nullptr;
    QLineEdit *m_pagesText = nullptr;
};

} // namespace

Printers::Printers(QList<PrinterDescription> printers)
    : m_printers(std::move(printers))
{
}

Printers Printers::ask()
{
    if (printersHandler())
        return Printers(printersHandler()());
    QList<PrinterDescription> printers;
    const QList<QPrinterInfo> infos = QPrinterInfo::availablePrinters();
    // Each printer's own isDefault() would ask the print system once more.
    const QString defaultName = infos.isEmpty() ? QString() : QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo &info : infos) {
        printers.append(
            {info.printerName(), info.supportedPageSizes(), info.printerName() == defaultName});
    }
    return Printers(std::move(printers));
}

std::optional<PrinterDescription> Printers::find(const QString &name) const
{
    if (name.isEmpty())
        return std::nullopt;
    for (const PrinterDescription &printer : m_printers) {
        if (printer.name == name)
            return printer;
    }
    return std::nullopt;
}

QString Printers::defaultName() const
{
    for (const PrinterDescription &printer : m_printers) {
        if (printer.isDefault)
            return printer.name;
    }
    return QString();
}

QList<PrinterDescription> availablePrinters()
{
    return Printers::ask().all();
}

bool anyPrinter()
{
    if (printersHandler())
        return !printersHandler()().isEmpty();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool checkPrinterAvailable(const Printers &printers)
{
    savingToFile() = false;
    if (printers.any())
        return true;
    savingToFile() = offerPdf(noPrinterText());
    return savingToFile();
}

QString noPrinterText()
{
    const PrintService::Answer service = PrintService::askService();
    if (service.status == PrintService::Status::NoService)
        return PrintService::refusalText(QString(), service);
    return QCoreApplication::translate(
        "Marnu", "No printer is available, so nothing was printed. Install or switch on a printer, "
                 "then print again.");
}

bool offerPdf(const QString &why)
{
    const QStringList buttons{QCoreApplication::translate("Marnu", "OK"),
                              QCoreApplication::translate("Marnu", "Save as PDF...")};
    return Messages::ask(why,
                         QCoreApplication::translate("Marnu", "You can also save the printout as a "
                                                              "PDF file, to keep it or to send it."),
                         buttons, 0, 0, Messages::Icon::Caution)
           == 1;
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
    PrintDialog dialog(&printer);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    noteOptionsChosen(printer.printEngine()->property(kCupsOptions).toStringList());
    // The Properties are a dialog of its own, kept as its child: confirmed, their paper is chosen.
    const QList<QDialog *> properties = dialog.findChildren<QDialog *>();
    if (std::any_of(properties.cbegin(), properties.cend(),
                    [](const QDialog *child) { return child->result() == QDialog::Accepted; }))
        notePaperChosen();
    return accepted;
}

bool print(QPrinter &printer, QString &printerName, const Printers &printers)
{
    lastChoice() = {};
    paperChosen() = false;
    optionsChosen().clear();
    if (std::exchange(savingToFile(), false))
        return saveToFile(printer, printerName);
    putOn(printer, printerName, printers);
    const QPageLayout before = printer.pageLayout();
    if (choiceHandler()) {
        if (!choiceHandler()(printer, printerName))
            return false;
    } else {
        if (!print(printer))
            return false;
        printerName = printer.outputFormat() == QPrinter::NativeFormat
                              && printer.outputFileName().isEmpty()
                          ? printer.printerName()
                          : QString();
    }
    if (printerName.isEmpty()) {
        // Qt's choice of a file puts its own default paper on a paper it does not list.
        keepPaper(printer, before, std::nullopt);
    } else {
        keepPaper(printer, before, printers.find(printerName));
        if (!takesJobs(printer, printerName))
            return false;
    }
    lastChoice() = {printerName, printerName.isEmpty() ? printer.outputFileName() : QString(),
                    RememberedPrinters::kept(), optionsChosen()};
    return true;
}

void setPage(QPrinter &printer, const QPageLayout &page)
{
    // One by one: a whole layout whose margins are narrower than the new printer's edges is
    // refused by a print system's printer, paper and all.
    printer.setPageSize(page.pageSize());
    printer.setPageOrientation(page.orientation());
    printer.setPageMargins(page.margins(), page.units());
}

void notePaperChosen()
{
    paperChosen() = true;
}

void noteOptionsChosen(const QStringList &options)
{
    optionsChosen() = options;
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
