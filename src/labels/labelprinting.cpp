#include "labelprinting.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "printing/formatostampa.h"
#include "printing/printdialogs.h"
#include "printing/printergraphics.h"

namespace Labels {
namespace {

// Sheets of ready-cut labels are A4 whatever the stored setup holds (after the label printer
// has been set up it holds label paper).
void setWholeA4(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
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
    QPrinter printer(QPrinter::HighResolution);
    FormatoStampa::applySetupString(FormatoStampa::LeggiFormatoDaPrefs(), printer);
    const bool sheet = request.layout != Layout::LabelPrinter;
    if (sheet)
        setWholeA4(printer);
    printer.setFullPage(true);
    if (!PrintDialogs::print(printer))
        return {};
    if (sheet)
        setWholeA4(printer);
    printer.setFullPage(true);
    return printLabelsOn(printer, request);
}

PrintOutcome printLabelsOn(QPrinter &printer, const PrintRequest &request)
{
    PrintOutcome outcome;
    const int pageHeight = int(printer.pageLayout().fullRect(QPageLayout::Point).height());
    LabelPlacer placer(request.layout, pageHeight);
    const std::optional<int> width = labelWidth(request.layout);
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
        drawHeader(painter, place.origin, request.style, customer, width);
        if (request.option == OnePerProduct) {
            drawProductLine(painter, place.origin, 1, lines.first(), width);
        } else {
            int slot = 1;
            QPointF origin = place.origin;
            for (const ProductLine &line : lines) {
                if (!placer.fits(slot)) {
                    const LabelPlacer::Place more = placer.continuation();
                    if (more.newPage)
                        surface->NextPage();
                    origin = more.origin;
                    drawInSlot(painter, origin, 0, QString::fromLatin1(ContinuationMark), width);
                    slot = 1;
                }
                drawProductLine(painter, origin, slot, line, width);
                ++slot;
            }
        }
        ++outcome.labels;
        outcome.lastPoint = place.point;
        outcome.lastPosition = place.position;
    }
    return outcome;
}

} // namespace Labels
