#include "labelpreview.h"

#include <QPainter>

namespace Labels {
namespace {

constexpr int kCardLines = 5;
// Units of the card are the printed label's points: one pixel a point.
constexpr int kDotsPerMetreAt72Dpi = 2835;

} // namespace

QImage emptyCard(const QSize &size)
{
    QImage card(size, QImage::Format_RGB32);
    card.setDotsPerMeterX(kDotsPerMetreAt72Dpi);
    card.setDotsPerMeterY(kDotsPerMetreAt72Dpi);
    card.fill(Qt::white);
    QPainter painter(&card);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(204, 204, 204));
    // Corner arcs 10 wide and high: radius 5.
    painter.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 5, 5);
    return card;
}

std::optional<QImage> labelCard(const QSize &size, const ListRow &row, int option, int style,
                                const QDate &day)
{
    // A read that failed was said; the card is drawn all the same.
    const Customer customer = readCustomer(row.customerId).value_or(Customer());
    const QList<ProductLine> dayLines =
        readDayLines(row.customerId, day).value_or(QList<ProductLine>());
    if (option < 0)
        return std::nullopt;
    const QList<ProductLine> lines = option == OnePerProduct ? QList<ProductLine>{productLine(row)}
                                                             : dayLines;

    QImage card = emptyCard(size);
    QPainter painter(&card);
    const QPointF origin(0, 0);
    // As the label printer prints it: lines fitted to the label's width.
    const qreal width = size.width();
    drawHeader(painter, origin, style, customer, width);
    const qreal lineSize = productLinesSize(painter, lines, width);
    for (int i = 0; i < lines.size() && i < kCardLines; ++i)
        drawProductLine(painter, origin, i + 1, lines.at(i), width, lineSize);
    return card;
}

} // namespace Labels
