#include "printservice.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageRanges>
#include <QPrinter>
#include <QStringList>

#include <cups/cups.h>

namespace PrintService {
namespace {

AskHandler &askHandler()
{
    static AskHandler handler;
    return handler;
}

SendHandler &sendHandler()
{
    static SendHandler handler;
    return handler;
}

Answer lastAnswer()
{
    const QString reason = QString::fromUtf8(cupsLastErrorString());
    switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return {Status::NotAccepting, reason};
    case IPP_STATUS_ERROR_NOT_FOUND:
        return {Status::NoSuchPrinter, reason};
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return {Status::NoService, reason};
    default:
        return {Status::Failed, reason};
    }
}

// The print service's form of a page range: "2-3", "1-1,4-6".
QByteArray rangesText(const QPageRanges &ranges)
{
    QByteArrayList parts;
    for (const QPageRanges::Range &part : ranges.toRangeList())
        parts.append(QByteArray::number(part.from) + '-' + QByteArray::number(part.to));
    return parts.join(',');
}

// Whether options, name and value in turn, name that option.
bool hasOption(const QStringList &options, QLatin1String name)
{
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options.at(i) == name)
            return true;
    }
    return false;
}

// As long as libcups's own connection waits for a print service on another computer.
constexpr int kConnectTimeout = 30000; // milliseconds

// A connection of our own to the print service. On libcups's default one a service that cannot be
// reached answers as a printer that does not exist, or as a job's file that is not there.
class Connection
{
public:
    Connection()
        : m_http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kConnectTimeout, nullptr))
    {
    }
    ~Connection()
    {
        if (m_http)
            httpClose(m_http);
    }
    Q_DISABLE_COPY_MOVE(Connection)

    // Null when the service cannot be reached.
    http_t *http() const { return m_http; }

private:
    http_t *m_http;
};

Answer notRunning()
{
    return {Status::NoService, QString::fromUtf8(cupsLastErrorString())};
}

// A printer of the desktop may be an instance, "queue/instance"; the job goes to the queue.
QByteArray queueOf(const QString &printer)
{
    return printer.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
}

// Debian's print service keeps the names of its printers, for other programs, in a file that
// stays when it stops. It tells of this computer's service only: libcups's own when no other is
// set, named by its socket, or by "localhost" once the socket is gone.
bool printersSetUp()
{
    const QByteArray server = cupsServer();
    if (server != "localhost" && server != "/run/cups/cups.sock")
        return false;
    QFile printcap(QStringLiteral("/run/cups/printcap"));
    if (!printcap.open(QIODevice::ReadOnly))
        return false;
    while (!printcap.atEnd()) {
        const QByteArray line = printcap.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith('#'))
            return true;
    }
    return false;
}

} // namespace

Answer askService()
{
    if (askHandler())
        return askHandler()(QString());
    // The file is read first: a service on another computer may keep a connection waiting.
    if (!printersSetUp() || Connection().http())
        return {Status::NoSuchPrinter, {}};
    return notRunning();
}

Answer ask(const QString &printer)
{
    if (askHandler())
        return askHandler()(printer);
    const Connection service;
    if (!service.http())
        return notRunning();
    const QByteArray instance = printer.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t *dest = cupsGetNamedDest(service.http(), queueOf(printer).constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) {
        // A service that stopped while asked does not find the printer either.
        if (!Connection().http())
            return notRunning();
        return {Status::NoSuchPrinter, {}};
    }
    const char *accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && qstrcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    return refuses ? Answer{Status::NotAccepting, {}} : Answer{};
}

Answer send(const Job &job)
{
    if (sendHandler())
        return sendHandler()(job);
    QList<cups_option_t> options;
    options.reserve(job.options.size());
    for (const auto &[name, value] : job.options) {
        cups_option_t option;
        option.name = const_cast<char *>(name.constData());
        option.value = const_cast<char *>(value.constData());
        options.append(option);
    }
    const Connection service;
    if (!service.http())
        return notRunning();
    const int id = cupsPrintFile2(service.http(), queueOf(job.printer).constData(),
                                  job.file.toLocal8Bit().constData(), job.title.toUtf8().constData(),
                                  int(options.size()), options.isEmpty() ? nullptr : options.data());
    if (id > 0)
        return {};
    const Answer answer = lastAnswer();
    if (answer.status != Status::Failed)
        return answer;
    // A queue deleted, or the service stopped, meanwhile is answered as a file that is not there:
    // asked again, the printer says why.
    const Answer printer = ask(job.printer);
    return printer.status == Status::Taken ? answer : printer;
}

Job jobFor(const QPrinter &printer, const QString &printerName, const QString &file,
           const QStringList &chosen)
{
    Job job{printerName, file, printer.docName(), {}};
    const auto add = [&job](const QByteArray &name, const QByteArray &value) {
        job.options.append(std::make_pair(name, value));
    };
    const QPageLayout page = printer.pageLayout();
    add("media", page.pageSize().key().toLocal8Bit());
    if (printer.copyCount() > 1) {
        add("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            add("Collate", "True");
    }
    const bool portrait = page.orientation() == QPageLayout::Portrait;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        add("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        add("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        add("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        add("sides", "two-sided-short-edge");
        break;
    }
    if (!portrait)
        add("landscape", "");
    const bool range = printer.printRange() == QPrinter::PageRange && !printer.pageRanges().isEmpty();
    if (range && !hasOption(chosen, QLatin1String("page-ranges")))
        add("page-ranges", rangesText(printer.pageRanges()));
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        add("outputorder", "reverse");
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2) {
        const QString &name = chosen.at(i);
        const QString value = name == QLatin1String("page-set")
                                  ? pageSetOfWholePrintout(printer, chosen.at(i + 1))
                                  : chosen.at(i + 1);
        add(name.toLocal8Bit(), value.toLocal8Bit());
    }
    return job;
}

QString pageSetOfWholePrintout(const QPrinter &printer, const QString &set)
{
    // Qt's dialog swaps odd and even pages of a range that starts on an even page, for a program
    // that would print the range alone; the print service numbers the pages of the whole file.
    const bool swapped = printer.printRange() == QPrinter::PageRange
                         && !printer.pageRanges().isEmpty() && printer.fromPage() % 2 == 0;
    if (swapped && set == QLatin1String("odd"))
        return QStringLiteral("even");
    if (swapped && set == QLatin1String("even"))
        return QStringLiteral("odd");
    return set;
}

QString refusalText(const QString &printer, const Answer &answer)
{
    switch (answer.status) {
    case Status::Taken:
        return QString();
    case Status::NotAccepting:
        return QCoreApplication::translate(
                   "Marnu", "The printer \"%1\" is not accepting printouts, so nothing was "
                            "printed. Have it accept printouts again, or choose another printer, "
                            "then print again.")
            .arg(printer);
    case Status::NoSuchPrinter:
        return QCoreApplication::translate("Marnu", "The printer \"%1\" is no longer available, so "
                                                    "nothing was printed. %2")
            .arg(printer, goneAdvice(printer));
    case Status::NoService:
        return QCoreApplication::translate("Marnu", "The print service is not running, so nothing "
                                                    "was printed. Restart the computer, then print "
                                                    "again.");
    case Status::Failed:
        break;
    }
    if (answer.reason.isEmpty())
        return QCoreApplication::translate("Marnu", "The printer \"%1\" did not take the printout, "
                                                    "so nothing was printed.")
            .arg(printer);
    return QCoreApplication::translate("Marnu", "The printer \"%1\" did not take the printout, so "
                                                "nothing was printed. The print service said: %2")
        .arg(printer, answer.reason);
}

QString goneAdvice(const QString &printer)
{
    return QCoreApplication::translate("Marnu", "Choose another printer, or add \"%1\" again in the "
                                                "desktop's printer settings, then print again.")
        .arg(printer);
}

void setAskHandler(AskHandler handler)
{
    askHandler() = std::move(handler);
}

void setSendHandler(SendHandler handler)
{
    sendHandler() = std::move(handler);
}

} // namespace PrintService
