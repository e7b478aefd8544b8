#include "labelprinting.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSet>

#include <algorithm>

#include "core/database.h"
#include "core/formatting.h"
#include "core/messages.h"
#include "printing/a4printer.h"
#include "printing/formatostampa.h"
#include "printing/printdialogs.h"
#include "printing/printergraphics.h"
#include "printing/printservice.h"
#include "printing/rememberedprinters.h"

namespace Labels {
namespace {

// Sheets of ready-cut labels are A4 whatever the stored setup or the print dialog holds (after the
// label printer has been set up the setup holds label paper), drawn from the paper's corner. The
// printer's own unprintable margins stay known. Set one by one: a print system's printer refuses
// a whole layout with margins narrower than its edges, paper and all.
void setWholeA4(QPrinter &printer)
{
    // A printer's paper set again forgets the edges it reported for it.
    if (!PrintDialogs::samePaper(printer.pageLayout().pageSize(), QPageSize(QPageSize::A4)))
        printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
}

// Where the printer stops printing, in points from the paper's left edge.
qreal printableRight(const QPrinter &printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    return layout.fullRect().right() - layout.minimumMargins().right();
}

// Ready-cut A4 sheets on a printer without A4 would be shrunk onto whatever paper it has.
bool takesA4(const QPrinter &printer, const QString &printerName,
             const PrintDialogs::Printers &printers)
{
    const QPageSize a4(QPageSize::A4);
    if (!PrintDialogs::samePaper(printer.pageLayout().pageSize(), a4))
        return false;
    const auto description = printers.find(printerName);
    return !description || PrintDialogs::givesPaper(*description, a4);
}

// Label printers carry rolls of labels no wider than this; office printers' papers are wider.
constexpr double kWidestLabelRoll = 108.0; // millimetres, 4.25 inches

bool isEnvelope(const QPageSize &paper)
{
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto standard = QPageSize::PageSizeId(id);
        if (QPageSize::key(standard).startsWith(QLatin1String("Env"))
            && PrintDialogs::samePaper(paper, QPageSize(standard)))
            return true;
    }
    return false;
}

// The label printer's paper: a roll of labels, not an office printer's sheet nor an envelope.
// One label on each sheet does not make a printer the label printer.
bool isLabelPaper(const QPageSize &paper)
{
    if (!paper.isValid())
        return false;
    const QSizeF size = paper.size(QPageSize::Millimeter);
    return std::min(size.width(), size.height()) <= kWidestLabelRoll && !isEnvelope(paper);
}

// Whether labels on this paper and printer came out on labels: the paper is label paper and the
// printer, where it is listed, gives it. A printer that is gone is taken at the paper.
bool printsLabels(const QPageSize &paper, const QString &printerName,
                  const PrintDialogs::Printers &printers)
{
    if (printerName.isEmpty() || !isLabelPaper(paper))
        return false;
    const auto printer = printers.find(printerName);
    return !printer || PrintDialogs::givesPaper(*printer, paper);
}

bool isLabelPrinterSetup(const QString &setup, const PrintDialogs::Printers &printers)
{
    const auto paper = FormatoStampa::paperOf(setup);
    return paper && printsLabels(*paper, FormatoStampa::printerNameOf(setup), printers);
}

// Whether the baker prints the labels on another printer now, rather than after adding the label
// printer again.
bool printElsewhere(const QString &labelPrinter)
{
    const QStringList buttons{QCoreApplication::translate("Marnu", "OK"),
                              QCoreApplication::translate("Marnu", "Another Printer...")};
    return Messages::ask(QCoreApplication::translate(
                             "Marnu", "The label printer \"%1\" is no longer available.")
                             .arg(labelPrinter),
                         PrintService::goneAdvice(labelPrinter), buttons, 0, 0,
                         Messages::Icon::Caution)
           == 1;
}

// The printer the label printer's run starts on, with the printer and paper of the last run that
// printed on labels, else of the stored setup. A label printer that is gone is named; none when
// the baker then waits for it.
std::optional<QString> labelStartPrinter(QPrinter &printer, const QString &storedSetup,
                                         const PrintDialogs::Printers &printers)
{
    const QString last = RememberedPrinters::labelPrinterSetup();
    const bool lastPrintedLabels = isLabelPrinterSetup(last, printers);
    const QString setup = lastPrintedLabels ? last : storedSetup;
    const QString name = FormatoStampa::printerNameOf(setup);
    if (name.isEmpty())
        return printers.defaultName();
    if (printers.find(name)) {
        if (lastPrintedLabels)
            FormatoStampa::applySetupString(last, printer, printers);
        return name;
    }
    // With no printer at all the printout itself says what to do.
    if (!printers.any())
        return QString();
    // The stored setup may name an office printer that is gone: nothing waits for that one.
    if ((lastPrintedLabels || isLabelPrinterSetup(setup, printers)) && !printElsewhere(name))
        return std::nullopt;
    return printers.defaultName();
}

bool givesLabel(const PrintRequest &request, const ListRow &row, const QString &lastCustomer)
{
    if (row.customerId.isEmpty())
        return false;
    switch (request.option) {
    case OnePerProduct:
    case OnePerProductWithAllProducts:
        return true;
    case OneWithAllProducts:
        return row.customerId != lastCustomer;
    default:
        return false;
    }
}

// The rows of request that give a label, in print order.
QList<ListRow> labelRows(const PrintRequest &request)
{
    QList<ListRow> rows;
    QString lastCustomer;
    for (const ListRow &row : request.rows) {
        if (!givesLabel(request, row, lastCustomer))
            continue;
        lastCustomer = row.customerId;
        rows.append(row);
    }
    return rows;
}

// A label with what it says read from the file.
struct ReadLabel
{
    Customer customer;
    QList<ProductLine> lines;
};

// Every label of request, in print order, each with its own reads; nothing when a read failed
// (said once), so that no label is printed without what the file holds for it.
std::optional<QList<ReadLabel>> readLabels(const PrintRequest &request)
{
    QList<ReadLabel> labels;
    for (const ListRow &row : labelRows(request)) {
        const std::optional<Customer> customer = readCustomer(row.customerId);
        if (!customer)
            return std::nullopt;
        const std::optional<QList<ProductLine>> lines =
            request.option == OnePerProduct ? QList<ProductLine>{productLine(row)}
                                            : readDayLines(row.customerId, request.day);
        if (!lines)
            return std::nullopt;
        labels.append({*customer, *lines});
    }
    return labels;
}

// The labels, read already, on an already set-up printer.
PrintOutcome printRead(QPrinter &printer, const PrintRequest &request,
                       const QList<ReadLabel> &labels)
{
    PrintOutcome outcome;
    const int pageHeight = int(printer.pageLayout().fullRect(QPageLayout::Point).height());
    LabelPlacer placer(request.layout, pageHeight);
    const std::optional<int> sheetLabelWidth = labelWidth(request.layout);
    const qreal paperRight = printableRight(printer);
    // A label's lines end at its own right edge, or where the printer stops if nearer; on the
    // label printer the label is the page.
    const auto widthAt = [&](const QPointF &origin) -> qreal {
        const qreal printable = paperRight - origin.x();
        return sheetLabelWidth ? std::min<qreal>(*sheetLabelWidth, printable) : printable;
    };
    // Begun at the first label, so that a day without labels prints no blank page.
    std::optional<PrinterGraphics> surface;

    for (const ReadLabel &label : labels) {
        LabelPlacer::Place place = placer.nextLabel();
        if (!surface) {
            surface.emplace(printer);
            if (!surface->isActive())
                return outcome;
        } else if (place.newPage) {
            surface->NextPage();
        }
        QPainter &painter = surface->painter();

        const QList<ProductLine> &lines = label.lines;
        drawHeader(painter, place.origin, request.style, label.customer, widthAt(place.origin));
        // All the label's lines in one size, also those on its overflow pages.
        const qreal size = productLinesSize(painter, lines, widthAt(place.origin));
        if (request.option == OnePerProduct) {
            drawProductLine(painter, place.origin, 1, lines.first(), widthAt(place.origin), size);
        } else {
            int slot = 1;
            QPointF origin = place.origin;
            for (const ProductLine &line : lines) {
                if (!placer.fits(slot)) {
                    const LabelPlacer::Place more = placer.continuation();
                    if (more.newPage)
                        surface->NextPage();
                    origin = more.origin;
                    drawInSlot(painter, origin, 0, QString::fromLatin1(ContinuationMark),
                               widthAt(origin));
                    slot = 1;
                }
                drawProductLine(painter, origin, slot, line, widthAt(origin), size);
                ++slot;
            }
        }
        ++outcome.labels;
        outcome.lastPoint = place.point;
        outcome.lastPosition = place.position;
    }
    return outcome;
}

} // namespace

PrintOutcome printLabels(const PrintRequest &request)
{
    const auto printers = PrintDialogs::Printers::ask();
    if (!PrintDialogs::checkPrinterAvailable(printers))
        return {};
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QCoreApplication::translate("Marnu", "Labels %1")
                           .arg(QLocale().toString(request.day, QLocale::LongFormat)));
    const QString stored = FormatoStampa::LeggiFormatoDaPrefs();
    FormatoStampa::applySetupString(stored, printer, printers);
    const bool sheet = request.layout != Layout::LabelPrinter;
    QString printerName;
    if (sheet) {
        // The sheets start where the other A4 printouts do: never on the label printer that the
        // stored setup may name.
        printerName = A4Printer::startPrinter(printers);
        A4Printer::putOnA4(printer, printers);
        setWholeA4(printer);
    } else if (const auto start = labelStartPrinter(printer, stored, printers)) {
        printerName = *start;
    } else {
        return {};
    }
    printer.setFullPage(true);
    const QPageLayout labelPage = printer.pageLayout();
    if (!PrintDialogs::print(printer, printerName, printers))
        return {};
    // A file of labels is on label paper, one label a page, whatever paper the print dialog's
    // choice of a file gives it.
    if (!sheet && printerName.isEmpty())
        PrintDialogs::setPage(printer, labelPage);
    if (sheet) {
        setWholeA4(printer);
        if (!takesA4(printer, printerName, printers)) {
            Messages::show(QCoreApplication::translate(
                               "Marnu", "The printer \"%1\" cannot print on A4 paper, so the label "
                                        "sheets were not printed. Print them on a printer that "
                                        "takes A4 sheets.")
                               .arg(printerName));
            return {};
        }
    }
    // Read once the dialog is closed: the file may have changed while it was open. A printout
    // that is not made keeps no printer.
    const std::optional<QList<ReadLabel>> labels = readLabels(request);
    if (!labels)
        return {};
    if (sheet)
        A4Printer::keep(printerName, printers);
    else if (printsLabels(printer.pageLayout().pageSize(), printerName, printers))
        RememberedPrinters::keepLabelPrinterSetup(FormatoStampa::setupString(printer, printerName));
    printer.setFullPage(true);
    return printRead(printer, request, *labels);
}

bool customersStored(const PrintRequest &request)
{
    QSet<qint64> stored;
    for (const ListRow &row : labelRows(request)) {
        const std::optional<qint64> id = Marnu::idFromText(row.customerId);
        if (!id || stored.contains(*id))
            continue;
        if (!appoggioSQLite::requireRecord(QStringLiteral("clienti"), *id))
            return false;
        stored.insert(*id);
    }
    return true;
}

} // namespace Labels
