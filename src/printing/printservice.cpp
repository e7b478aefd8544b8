#include "printservice.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>

#include <cups/cups.h>

namespace PrintService {
namespace {

// The key under which Qt's print dialog leaves the options chosen in its printer properties.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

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
    default:
        return {Status::Failed, reason};
    }
}

// A printer of the desktop may be an instance, "queue/instance"; the job goes to the queue.
QByteArray queueOf(const QString &printer)
{
    return printer.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
}

} // namespace

Answer ask(const QString &printer)
{
    if (askHandler())
        return askHandler()(printer);
    const QByteArray instance = printer.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queueOf(printer).constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) {
        // Only a service that cannot be reached leaves open whether the printer is still there.
        if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            return lastAnswer();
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
    const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, queueOf(job.printer).constData(),
                                  job.file.toLocal8Bit().constData(), job.title.toUtf8().constData(),
                                  int(options.size()), options.isEmpty() ? nullptr : options.data());
    if (id > 0)
        return {};
    const Answer answer = lastAnswer();
    if (answer.status != Status::Failed)
        return answer;
    // A queue deleted meanwhile is answered as a file that is not there: the printer says why.
    const Answer printer = ask(job.printer);
    return printer.status == Status::Taken ? answer : printer;
}

Job jobFor(const QPrinter &printer, const QString &printerName, const QString &file)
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
    // Name and value, in turn.
    const QStringList chosen = const_cast<QPrinter &>(printer).printEngine()->property(kCupsOptions)
                                   .toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        add(chosen.at(i).toLocal8Bit(), chosen.at(i + 1).toLocal8Bit());
    return job;
}

QString refusalText(const QString &printer, const Answer &answer)
{
    switch (answer.status) {
    case Status::Taken:
        return QString();
    case Status::NotAccepting:
        return QCoreApplication::translate(
                   "Marnu", "The printer \"%1\" is not accepting print jobs, so nothing was "
                            "printed. Have it accept jobs again, or choose another printer, then "
                            "print again.")
            .arg(printer);
    case Status::NoSuchPrinter:
        return QCoreApplication::translate(
                   "Marnu", "The printer \"%1\" is no longer available, so nothing was printed. "
                            "Choose another printer, then print again.")
            .arg(printer);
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

void setAskHandler(AskHandler handler)
{
    askHandler() = std::move(handler);
}

void setSendHandler(SendHandler handler)
{
    sendHandler() = std::move(handler);
}

} // namespace PrintService
