#include "printergraphics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageRanges>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <numeric>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/messages.h"
#include "core/startupwait.h"
#include "pdfpages.h"
#include "printdialogs.h"
#include "printservice.h"

namespace {

constexpr double kUnlimited = 1.0e7;

int textFlags(int wrapWidth)
{
    return Qt::AlignLeft | Qt::AlignTop | (wrapWidth > 0 ? Qt::TextWordWrap : 0);
}

// Whether Qt's engine got to the end of the PDF it wrote into the file. The engine notices no
// write the disk refused: a file it could not write whole lacks the line a PDF ends with.
bool writtenToTheEnd(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kTailLength = 16;
    if (!file.seek(std::max<qint64>(0, file.size() - kTailLength)))
        return false;
    return file.read(kTailLength).trimmed().endsWith("%%EOF");
}

QString noRoomText()
{
    return QCoreApplication::translate("Marnu", "The printout could not be prepared: there is no "
                                                "room left on the computer's disk. Free some "
                                                "space, then print again.");
}

// The folder the pages for a printer are written in first. Qt names no temporary folder that does
// not exist, and a file made under no folder would land in the root folder: under the name asked
// for, making it fails with the system's own reason.
QString spoolFolder()
{
    const QString folder = QDir::tempPath();
    if (!folder.isEmpty())
        return folder;
    const QString named = qEnvironmentVariable("TMPDIR");
    return QDir(named.isEmpty() ? QStringLiteral("/tmp") : named).absolutePath();
}

// Why the file for the printer could not be made in folder, with error the system's reason.
QString spoolNotMadeText(const QString &folder, const QString &error)
{
    // A folder that takes no file more is as full as one that takes no byte more.
    if (error == qt_error_string(ENOSPC) || error == qt_error_string(EDQUOT))
        return noRoomText();
    return QCoreApplication::translate("Marnu", "The printout could not be prepared in the folder "
                                                "\"%1\": %2. Nothing was printed. Ask whoever "
                                                "looks after this computer to set the folder "
                                                "right, then print again.")
        .arg(QDir::toNativeSeparators(folder), error);
}

QString notSavedText(const QString &file)
{
    return QCoreApplication::translate("Marnu", "The printout could not be saved in the file "
                                                "\"%1\". Choose another folder or free some "
                                                "space, then print again.")
        .arg(QDir::toNativeSeparators(file));
}

// Where the printout's pages are now; beyond says the pages chosen that the printout does not
// reach, when there are any.
void saySaved(const QString &file, const QString &beyond = QString())
{
    const QString where = QDir::toNativeSeparators(file);
    if (beyond.isEmpty()) {
        Messages::show(
            QCoreApplication::translate("Marnu", "The printout was saved in the file \"%1\".")
                .arg(where));
        return;
    }
    Messages::show(beyond + QLatin1Char(' ')
                   + QCoreApplication::translate(
                         "Marnu", "The other pages chosen were saved in the file \"%1\".")
                         .arg(where));
}

// The pages the print dialog chose, empty for every page. The pages typed in its field are left
// for the print service, options name and value in turn; the printer has only their span.
QPageRanges chosenRange(const QPrinter &printer, const QStringList &options)
{
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options.at(i) == QLatin1String("page-ranges"))
            return QPageRanges::fromString(options.at(i + 1));
    }
    return printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
}

// The odd or even pages the print dialog left for the print service, empty for all, as the
// print service reads them.
QString chosenPageSet(const QPrinter &printer, const QStringList &options)
{
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options.at(i) == QLatin1String("page-set"))
            return PrintService::pageSetOfWholePrintout(printer, options.at(i + 1));
    }
    return QString();
}

// The pages of a printout of count pages that the print dialog chose, from 1, in its order and
// as many times as a printer gives them. A printer is sent every page with the choices instead.
QList<int> chosenPages(const QPrinter &printer, const QStringList &options, int count)
{
    const QPageRanges range = chosenRange(printer, options);
    const QString set = chosenPageSet(printer, options);
    QList<int> pages;
    for (int page = 1; page <= count; ++page) {
        if ((set == QLatin1String("odd") && page % 2 == 0)
            || (set == QLatin1String("even") && page % 2 == 1))
            continue;
        if (range.isEmpty() || range.contains(page))
            pages.append(page);
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    const int copies = std::max(1, printer.copyCount());
    QList<int> printed;
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            printed += pages;
    } else {
        for (const int page : pages)
            printed += QList<int>(copies, page);
    }
    return printed;
}

// Said of a range of pages the printout does not reach, where a printer would give a blank page.
QString nothingInRangeText(int count, int from, int to)
{
    if (count == 1) {
        return from == to ? QCoreApplication::translate(
                                "Marnu", "The printout has 1 page: there is nothing in page %1.")
                                .arg(from)
                          : QCoreApplication::translate("Marnu", "The printout has 1 page: there "
                                                                 "is nothing in pages %1 to %2.")
                                .arg(from)
                                .arg(to);
    }
    return from == to ? QCoreApplication::translate(
                            "Marnu", "The printout has %1 pages: there is nothing in page %2.")
                            .arg(count)
                            .arg(from)
                      : QCoreApplication::translate("Marnu", "The printout has %1 pages: there is "
                                                             "nothing in pages %2 to %3.")
                            .arg(count)
                            .arg(from)
                            .arg(to);
}

// Said of odd or even pages, set as the print service reads them, where the pages chosen of a
// printout of count pages hold none; whole when no range leaves out any page of the printout.
QString noPageOfSetText(int count, const QString &set, bool whole)
{
    if (whole)
        return QCoreApplication::translate("Marnu",
                                           "The printout has 1 page: there is no even page in it.");
    return set == QLatin1String("even")
               ? QCoreApplication::translate("Marnu", "The printout has %1 pages: there is no even "
                                                      "page among the pages chosen.")
                     .arg(count)
               : QCoreApplication::translate("Marnu", "The printout has %1 pages: there is no odd "
                                                      "page among the pages chosen.")
                     .arg(count);
}

// What is said of a choice that leaves no page of a printout of count pages.
QString noPageChosenText(const QPrinter &printer, const QStringList &options, int count)
{
    const QPageRanges range = chosenRange(printer, options);
    if (!range.isEmpty() && range.firstPage() > count)
        return nothingInRangeText(count, range.firstPage(), range.lastPage());
    bool whole = true;
    for (int page = 1; page <= count && whole; ++page)
        whole = range.isEmpty() || range.contains(page);
    return noPageOfSetText(count, chosenPageSet(printer, options), whole);
}

// Said of the pages chosen beyond the last of a printout of count pages; empty when none are.
QString beyondTheEndText(const QPrinter &printer, const QStringList &options, int count)
{
    const QPageRanges range = chosenRange(printer, options);
    if (range.isEmpty() || range.lastPage() <= count)
        return QString();
    int first = range.lastPage();
    for (const QPageRanges::Range &part : range.toRangeList()) {
        if (part.to > count)
            first = std::min(first, std::max(part.from, count + 1));
    }
    return nothingInRangeText(count, first, range.lastPage());
}

// Said of pages drawn whole that could not be read back, with why the reader's own words.
QString unreadableText(const QString &why)
{
    return QCoreApplication::translate("Marnu", "The printout could not be prepared: its pages "
                                                "could not be read back once drawn (%1). Nothing "
                                                "was printed or saved. Print again.")
        .arg(why);
}

// The file the pages are renamed into takes the rights a file written anew there would have:
// those of the file it replaces, else what the user's mask leaves of read and write for all.
QFileDevice::Permissions rightsFor(const QString &file)
{
    if (QFileInfo::exists(file))
        return QFile::permissions(file);
    QFileDevice::Permissions rights = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                      | QFileDevice::ReadOther | QFileDevice::WriteOther;
#ifdef Q_OS_UNIX
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const int owner = (mask >> 6) & 7;
    rights &= ~QFileDevice::Permissions::fromInt(owner << 12 | owner << 8 | ((mask >> 3) & 7) << 4
                                                 | (mask & 7));
#endif
    return rights;
}

// The pages file, every page in order, put in place of file as it is: file is replaced at once,
// and stays as it was when that fails.
bool renamedInPlace(const QString &pages, const QString &file)
{
    QFile drawn(pages);
    if (!drawn.setPermissions(rightsFor(file)) || !drawn.open(QIODevice::ReadWrite))
        return false;
#ifdef Q_OS_UNIX
    // On the disk before its name is: a crash never leaves the name on an empty file.
    if (::fsync(drawn.handle()) != 0)
        return false;
#endif
    drawn.close();
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(pages).toStdString(),
                            QFile::encodeName(file).toStdString(), error);
    return !error;
}

// The chosen pages of the PDF file pages go into file, which is replaced only once they are all
// written; what could not be done is given back to be said, nothing when they were. beside: pages
// is in file's folder, and may take its place when it holds what file is to hold.
QString savePages(const QString &pages, const QString &file, const QList<int> &chosen, bool beside,
                  const PdfPages::Going &going = {})
{
    QList<int> inOrder(chosen.size());
    std::iota(inOrder.begin(), inOrder.end(), 1);
    // A link is written through, as the save file does, not replaced by the file.
    if (beside && chosen == inOrder && !QFileInfo(file).isSymLink()) {
        int count = 0;
        const QString why = PdfPages::unreadable(pages, &count, going);
        if (!why.isEmpty())
            return unreadableText(why);
        if (count == chosen.size())
            return renamedInPlace(pages, file) ? QString() : notSavedText(file);
    }
    QSaveFile copy(file);
    PdfPages::Result result{PdfPages::Outcome::NotWritten, {}};
    if (copy.open(QIODevice::WriteOnly))
        result = PdfPages::write(pages, chosen, copy, going);
    if (result.outcome == PdfPages::Outcome::Unreadable)
        return unreadableText(result.why);
    // Qt's save file commits a file whose last bytes the disk refused: flushed first, it says so.
    if (result.outcome == PdfPages::Outcome::Written && copy.flush() && copy.commit())
        return QString();
    return notSavedText(file);
}

// The pages drawn for a printer are a PDF file: the chosen ones go where the user says.
void keepAsPdf(const QString &pages, const QString &printoutName, const QList<int> &chosen,
               const QString &beyond)
{
    const QString file = PrintDialogs::askPdfFile(printoutName);
    if (file.isEmpty())
        return;
    const QString notSaved = savePages(pages, file, chosen, false);
    if (notSaved.isEmpty())
        saySaved(file, beyond);
    else
        Messages::show(notSaved);
}

} // namespace

PrinterGraphics::PrinterGraphics(QPrinter &printer)
    : m_printer(printer)
{
    m_printer.setResolution(72);
    m_font.setPointSizeF(12);
    const bool toPrinter =
        m_printer.outputFormat() == QPrinter::NativeFormat && m_printer.outputFileName().isEmpty();
    const PrintDialogs::Choice choice = PrintDialogs::takeChoice();
    if (!choice.file.isEmpty() && choice.file == m_printer.outputFileName()) {
        m_chosenFile = choice.file;
        m_jobOptions = choice.options;
    } else if (!choice.printer.isEmpty()) {
        m_jobPrinter = choice.printer;
        m_remembered = choice.remembered;
        m_jobOptions = choice.options;
    } else if (toPrinter) {
        m_jobPrinter = m_printer.printerName();
        m_remembered = RememberedPrinters::kept();
    }
    // A printer the dialog chose was asked about already: the print system is asked once.
    if (m_printer.outputFileName().isEmpty() && choice.printer.isEmpty()
        && !PrintDialogs::anyPrinter()) {
        // The print dialog offers a file even then; a printout that names none has nowhere to go.
        Messages::show(PrintDialogs::noPrinterText());
        return;
    }
    QString spoolNotMade;
    if (!m_jobPrinter.isEmpty() && m_printer.outputFileName().isEmpty()) {
        // Qt's engine would send the pages itself and drop the print service's answer: the
        // printer draws them into a file of ours, on its own paper and edges, and we send it.
        // A name without ".pdf" keeps the printer the printer.
        const QString folder = spoolFolder();
        m_spool = std::make_unique<QTemporaryFile>(folder + QLatin1String("/marnu-XXXXXX.job"));
        if (m_spool->open())
            m_printer.setOutputFileName(m_spool->fileName());
        else
            spoolNotMade = spoolNotMadeText(folder, m_spool->errorString());
    } else if (m_jobPrinter.isEmpty() && !m_printer.outputFileName().isEmpty()) {
        // Drawn beside the file first: the file is replaced only by the chosen pages, whole.
        m_file = m_printer.outputFileName();
        m_spool = std::make_unique<QTemporaryFile>(m_file + QLatin1String(".XXXXXX"));
        if (m_spool->open())
            m_printer.setOutputFileName(m_spool->fileName());
        else
            spoolNotMade = notSavedText(m_file);
    }
    const bool spoolMade = spoolNotMade.isEmpty();
    if (spoolMade && m_painter.begin(&m_printer)) {
        applyFont();
        m_painter.setPen(m_color);
        m_wait = std::make_unique<StartupWait::Watch>(StartupWait::Work::Printout);
        return;
    }
    if (!m_jobPrinter.isEmpty() || !m_file.isEmpty())
        discard();
    if (!spoolMade) {
        Messages::show(spoolNotMade);
    } else if (m_jobPrinter.isEmpty() && !m_printer.outputFileName().isEmpty()) {
        Messages::show(notSavedText(m_printer.outputFileName()));
    } else {
        // Otherwise a printout that never started would look like one that went through.
        Messages::show(QCoreApplication::translate(
            "Marnu", "The printer could not be started: nothing was printed."));
    }
}

PrinterGraphics::~PrinterGraphics()
{
    if (!m_painter.isActive())
        return;
    const bool ended = m_painter.end();
    // Reading back and sending many pages is part of the wait; a page alone never shows it.
    if (m_wait && m_pages > 1)
        m_wait->step();
    const QString file = m_printer.outputFileName();
    if (ended && !file.isEmpty() && !writtenToTheEnd(file)) {
        discard();
        say(m_jobPrinter.isEmpty() ? notSavedText(m_printer.outputFileName()) : noRoomText());
        return;
    }
    const QList<int> chosen = chosenPages(m_printer, m_jobOptions, m_pages);
    // A printer would give a blank page.
    if (ended && chosen.isEmpty()) {
        discard();
        say(noPageChosenText(m_printer, m_jobOptions, m_pages));
        return;
    }
    const QString beyond = beyondTheEndText(m_printer, m_jobOptions, m_pages);
    if (!m_jobPrinter.isEmpty()) {
        sendJob(ended, chosen, beyond);
        return;
    }
    if (m_file.isEmpty())
        return;
    if (!ended) {
        discard();
        say(notSavedText(m_file));
        return;
    }
    const QString notSaved = savePages(file, m_file, chosen, true, keepWaitPainted());
    const bool saved = notSaved.isEmpty();
    // Renamed into place, the pages' file is no longer the spool's to remove.
    if (saved && m_spool && !QFileInfo::exists(file))
        m_spool->setAutoRemove(false);
    discard();
    m_wait.reset();
    if (!saved)
        Messages::show(notSaved);
    // The print dialog may have filled in the file's name itself: say where the pages are.
    else if (!m_chosenFile.isEmpty())
        saySaved(m_chosenFile, beyond);
    else if (!beyond.isEmpty())
        Messages::show(beyond);
}

void PrinterGraphics::sendJob(bool ended, const QList<int> &chosen, const QString &beyond)
{
    const QString pages = m_printer.outputFileName();
    // What the printer would be sent is first read as a PDF reader reads it.
    const QString unread =
        ended ? PdfPages::unreadable(pages, nullptr, keepWaitPainted()) : QString();
    if (!unread.isEmpty()) {
        discard();
        say(unreadableText(unread));
        return;
    }
    PrintService::Answer answer{PrintService::Status::Failed, {}};
    if (ended)
        answer = PrintService::send(
            PrintService::jobFor(m_printer, m_jobPrinter, pages, m_jobOptions));
    if (m_spool)
        m_printer.setOutputFileName(QString());
    m_wait.reset();
    if (answer.status == PrintService::Status::Taken) {
        if (!beyond.isEmpty())
            Messages::show(beyond + QLatin1Char(' ')
                           + QCoreApplication::translate("Marnu",
                                                         "The other pages chosen were printed."));
        return;
    }
    // A printout that did not print leaves the printers to start on as they were.
    RememberedPrinters::restore(m_remembered);
    const QString why = PrintService::refusalText(m_jobPrinter, answer);
    if (answer.status != PrintService::Status::NoService)
        Messages::show(why);
    else if (PrintDialogs::offerPdf(why))
        keepAsPdf(pages, m_printer.docName(), chosen, beyond);
}

PdfPages::Going PrinterGraphics::keepWaitPainted()
{
    return [this] {
        if (m_wait)
            m_wait->keepPainted();
    };
}

void PrinterGraphics::say(const QString &text)
{
    m_wait.reset();
    Messages::show(text);
}

void PrinterGraphics::discard()
{
    if (m_spool)
        m_printer.setOutputFileName(m_file);
    else
        QFile::remove(m_printer.outputFileName());
    m_spool.reset();
    if (!m_jobPrinter.isEmpty())
        RememberedPrinters::restore(m_remembered);
}

bool PrinterGraphics::isActive() const
{
    return m_painter.isActive();
}

void PrinterGraphics::applyFont()
{
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

void PrinterGraphics::setTextFont(const QString &name)
{
    m_font.setFamily(name);
    applyFont();
}

void PrinterGraphics::setTextSize(double size)
{
    if (size > 0)
        m_font.setPointSizeF(size);
    applyFont();
}

void PrinterGraphics::setBold(bool on)
{
    m_font.setBold(on);
    applyFont();
}

void PrinterGraphics::setItalic(bool on)
{
    m_font.setItalic(on);
    applyFont();
}

void PrinterGraphics::setUnderline(bool on)
{
    m_font.setUnderline(on);
    applyFont();
}

void PrinterGraphics::setForeColor(const QColor &color)
{
    m_color = color;
    if (m_painter.isActive())
        m_painter.setPen(m_color);
}

int PrinterGraphics::Width() const
{
    return m_printer.width();
}

int PrinterGraphics::Height() const
{
    return m_printer.height();
}

double PrinterGraphics::TextAscent() const
{
    return QFontMetricsF(m_font, &m_printer).ascent();
}

double PrinterGraphics::TextHeight() const
{
    return QFontMetricsF(m_font, &m_printer).height();
}

double PrinterGraphics::StringWidth(const QString &text) const
{
    return QFontMetricsF(m_font, &m_printer).horizontalAdvance(text);
}

QRectF PrinterGraphics::textRect(const QString &text, int wrapWidth) const
{
    const double width = wrapWidth > 0 ? wrapWidth : kUnlimited;
    return QFontMetricsF(m_font, &m_printer)
        .boundingRect(QRectF(0, 0, width, kUnlimited), textFlags(wrapWidth), text);
}

double PrinterGraphics::StringHeight(const QString &text, int wrapWidth) const
{
    return textRect(text, wrapWidth).height();
}

void PrinterGraphics::DrawString(const QString &text, double x, double y, int wrapWidth)
{
    if (!m_painter.isActive())
        return;
    const double top = y - TextAscent();
    const double width = wrapWidth > 0 ? wrapWidth : kUnlimited;
    m_painter.drawText(QRectF(x, top, width, kUnlimited), textFlags(wrapWidth), text);
}

void PrinterGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    if (m_painter.isActive())
        m_painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PrinterGraphics::FillRect(double x, double y, double width, double height)
{
    if (m_painter.isActive())
        m_painter.fillRect(QRectF(x, y, width, height), m_color);
}

void PrinterGraphics::NextPage()
{
    if (m_painter.isActive() && m_printer.newPage()) {
        ++m_pages;
        m_wait->step();
    }
}
