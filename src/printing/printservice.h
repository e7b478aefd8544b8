// What the print service answers about a printer and a job, behind one replaceable seam, so tests
// can have a printer refuse jobs without a print service. Qt's print engine sends a job and drops
// the answer; here the job is sent by us and the answer read.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QPrinter;

namespace PrintService {

enum class Status {
    Taken,
    NotAccepting, // the queue refuses jobs
    NoSuchPrinter, // the queue is gone
    NoService, // the print service cannot be reached
    Failed, // anything else the service said; see reason
};

struct Answer
{
    Status status = Status::Taken;
    // The service's own words, when it gave any.
    QString reason;
};

// One print job: a PDF file of the pages for a printer, with the options of the printout.
struct Job
{
    QString printer;
    QString file;
    QString title;
    QList<std::pair<QByteArray, QByteArray>> options;
};

// Whether the printer takes jobs now.
Answer ask(const QString &printer);
// Asked when the print system offers no printer: NoService when the print service does not
// answer though printers are set up on this computer, as far as it tells. The ask handler is
// asked it with no printer's name.
Answer askService();
// Sends the job; the answer is the service's own.
Answer send(const Job &job);

// The job for printer's pages in file, named after the printout (the printer's document name),
// with the options Qt's print engine would give it (paper, copies, sides, orientation), the pages
// and their order as the print dialog chose them, and chosen: the options the dialog left for the
// print service, name and value in turn. The file holds every page: the print service picks them.
Job jobFor(const QPrinter &printer, const QString &printerName, const QString &file,
           const QStringList &chosen);
// The odd or even pages of the whole printout that set, the print dialog's value, stands for.
QString pageSetOfWholePrintout(const QPrinter &printer, const QString &set);

// The message for a printout printer did not take.
QString refusalText(const QString &printer, const Answer &answer);
// What to do about a printer that is no longer there, wherever the program misses it.
QString goneAdvice(const QString &printer);

using AskHandler = std::function<Answer(const QString &printer)>;
using SendHandler = std::function<Answer(const Job &job)>;

// Replace the print service (tests); an empty handler restores it.
void setAskHandler(AskHandler handler);
void setSendHandler(SendHandler handler);

} // namespace PrintService
