#include "labelprinting.h"

#include <QCoreApplication>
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
#include "printing/rememberedprinters.h"

namespace Labels {
namespace {

// Sheets of ready-cut labels are A4 whatever the stored setup holds (after the label printer
// has been set up it holds label paper). The printer's own unprintable margins stay known.
void setWholeA4(QPrinter &printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setPageSize(QPageSize(QPageSize::A4), layout.minimumMargins());
    layout.setOrientation(QPageLayout::Portrait);
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(QMarginsF());
    printer.setPageLayout(layout);
}

// Where the printer stops printing, in points from the paper's left edge.
qreal printableRight(const QPrinter &printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    return layout.fullRect().right() - layout.minimumMargins().right();
}

// Ready-cut A4 sheets on a printer without A4 would be shrunk onto whatever paper it has.
bool takesA4(const QPrinter &printer, const QString &printerName)
{
    const QPageSize a4(QPageSize::A4);
    if (!PrintDialogs::samePaper(printer.pageLayout().pageSize(), a4))
        return false;
    const auto description = PrintDialogs::availablePrinter(printerName);
    return !description || PrintDialogs::givesPaper(*description, a4);
}

// The label printer's paper: what an office printer gives is no label, and one label on each of
// its sheets does not make it the label printer.
bool isLabelPaper(const QPageSize &paper)
{
    static const QList<QPageSize> sheets{
        QPageSize(QPageSize::A3),     QPageSize(QPageSize::A4),     QPageSize(QPageSize::A5),
        QPageSize(QPageSize::B5),     QPageSize(QPageSize::Letter), QPageSize(QPageSize::Legal),
        QPageSize(QPageSize::Executive)};
    return paper.isValid()
           && std::none_of(sheets.cbegin(), sheets.cend(), [&paper](const QPageSize &sheet) {
                  return PrintDialogs::samePaper(paper, sheet);
              });
}

// Whether labels on this paper and printer came out on labels: the paper is label paper and the
// printer, where it is listed, gives it. A printer that is gone is taken at the paper.
bool printsLabels(const QPageSize &paper, const QString &printerName)
{
    if (printerName.isEmpty() || !isLabelPaper(paper))
        return false;
    const auto printer = PrintDialogs::availablePrinter(printerName);
    return !printer || PrintDialogs::givesPaper(*printer, paper);
}

bool isLabelPrinterSetup(const QString &setup)
{
    QPrinter printer;
    return FormatoStampa::applySetupString(setup, printer)
           && printsLabels(printer.pageLayout().pageSize(), FormatoStampa::printerNameOf(setup));
}

// Whether the baker prints the labels elsewhere now, rather than waiting for the label printer.
bool printElsewhere(const QString &labelPrinter)
{
    const QStringList buttons{QCoreApplication::translate("Marnu", "OK"),
                              QCoreApplication::translate("Marnu", "Another Printer...")};
    return Messages::ask(QCoreApplication::translate(
                             "Marnu", "The label printer \"%1\" is not available.")
                             .arg(labelPrinter),
                         QCoreApplication::translate(
                             "Marnu", "Switch it on or connect it, then print the labels again."),
                         buttons, 0, 0, Messages::Icon::Caution)
           == 1;
}

// The printer the label printer's run starts on, with the printer and paper of the last run that
// printed on labels, else of the stored setup. A label printer that is gone is named; none when
// the baker then waits for it.
std::optional<QString> labelStartPrinter(QPrinter &printer, const QString &storedSetup)
{
    const QString last = RememberedPrinters::labelPrinterSetup();
    const bool lastPrintedLabels = isLabelPrinterSetup(last);
    const QString setup = lastPrintedLabels ? last : storedSetup;
    const QString name = FormatoStampa::printerNameOf(setup);
    if (name.isEmpty())
        return PrintDialogs::defaultPrinterName();
    if (PrintDialogs::availablePrinter(name)) {
        if (lastPrintedLabels)
            FormatoStampa::applySetupString(last, printer);
        return name;
    }
    // With no printer at all the printout itself says what to do.
    if (!PrintDialogs::anyPrinter())
        return QString();
    // The stored setup may name an office printer that is gone: nothing waits for that one.
    if ((lastPrintedLabels || isLabelPrinterSetup(setup)) && !printElsewhere(name))
        return std::nullopt;
    return PrintDialogs::defaultPrinterName();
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

} // namespace

PrintOutcome printLabels(const PrintRequest &request)
{
    if (!PrintDialogs::checkPrinterAvailable())
        return {};
    QPrinter printer(QPrinter::HighResolution);
    const QString stored = FormatoStampa::LeggiFormatoDaPrefs();
    FormatoStampa::applySetupString(stored, printer);
    const bool sheet = request.layout != Layout::LabelPrinter;
    QString printerName;
    if (sheet) {
        // The sheets start where the other A4 printouts do: never on the label printer that the
        // stored setup may name.
        printerName = A4Printer::startPrinter();
        setWholeA4(printer);
    } else if (const auto start = labelStartPrinter(printer, stored)) {
        printerName = *start;
    } else {
        return {};
    }
    printer.setFullPage(true);
    if (!PrintDialogs::print(printer, printerName))
        return {};
    if (sheet) {
        setWholeA4(printer);
        if (!takesA4(printer, printerName)) {
            Messages::show(QCoreApplication::translate(
                               "Marnu", "The printer \"%1\" cannot print on A4 paper, so the label "
                                        "sheets were not printed. Print them on a printer that "
                                        "takes A4 sheets.")
                               .arg(printerName));
            return {};
        }
        A4Printer::keep(printerName);
    } else if (printsLabels(printer.pageLayout().pageSize(), printerName)) {
        RememberedPrinters::keepLabelPrinterSetup(FormatoStampa::setupString(printer, printerName));
    }
    printer.setFullPage(true);
    return printLabelsOn(printer, request);
}

PrintOutcome printLabelsOn(QPrinter &printer, const PrintRequest &request)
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
    QString lastCustomer;

    for (const ListRow &row : request.rows) {
        if (!givesLabel(request, row, lastCustomer))
            continue;
        lastCustomer = row.customerId;

        LabelPlacer::Place place = placer.nextLabel();
        if (!surface) {
            surface.emplace(printer);
            if (!surface->isActive())
                return outcome;
        } else if (place.newPage) {
            surface->NextPage();
        }
        QPainter &painter = surface->painter();

        const Customer customer = readCustomer(row.customerId);
        const QList<ProductLine> lines = request.option == OnePerProduct
                                             ? QList<ProductLine>{productLine(row)}
                                             : readDayLines(row.customerId, request.day);
        drawHeader(painter, place.origin, request.style, customer, widthAt(place.origin));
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

bool customersStored(const PrintRequest &request)
{
    QSet<qint64> stored;
    QString lastCustomer;
    for (const ListRow &row : request.rows) {
        if (!givesLabel(request, row, lastCustomer))
            continue;
        lastCustomer = row.customerId;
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
