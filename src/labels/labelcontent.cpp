#include "labelcontent.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

#include "core/database.h"
#include "core/formatting.h"
#include "core/lingua.h"

namespace Labels {
namespace {

constexpr int kLongestUncut = 35;
constexpr int kKeptWhenCut = 32;
// Ends a text that was cut short.
constexpr char kCutMark[] = "...";

const QString &fontFamily()
{
    static const QString family = QStringLiteral("Arial");
    return family;
}

// A line too wide for its label is drawn smaller, but never below this: 6-point Arial keeps
// letters about 1.1 mm high, which still read at arm's length on a label printer's paper.
constexpr qreal kSmallestSize = 6;
// How much smaller a line gets at each try.
constexpr qreal kSizeStep = 0.5;

// Where the name and address begin, as product lines do.
constexpr qreal kTextIndent = 5;
constexpr qreal kHeaderSize = 12;

void setFont(QPainter &painter, qreal size, bool bold)
{
    QFont font(fontFamily());
    font.setPointSizeF(size);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(Qt::black);
}

qreal widthOf(const QPainter &painter, const QString &text)
{
    return QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
}

// Sets the painter's font to the largest size from size down to the smallest at which text is
// no wider than room; the smallest when none is. Returns that size.
qreal fitFont(QPainter &painter, qreal size, bool bold, const QString &text, qreal room)
{
    setFont(painter, size, bold);
    const qreal width = widthOf(painter, text);
    if (width <= room)
        return size;
    // Widths grow with the size: start near the size that fits and step down from there.
    qreal fitted = std::max(kSmallestSize, std::floor(size * room / width / kSizeStep) * kSizeStep);
    setFont(painter, fitted, bold);
    while (fitted > kSmallestSize && widthOf(painter, text) > room) {
        fitted = std::max(kSmallestSize, fitted - kSizeStep);
        setFont(painter, fitted, bold);
    }
    return fitted;
}

// A line of a block that is drawn in one size.
struct BlockLine
{
    QString text;
    bool bold = false;
};

// The largest size from size down at which every line of the block fits in room, so that no
// line of it is drawn in a size of its own.
qreal blockSize(QPainter &painter, qreal size, const QList<BlockLine> &lines, qreal room)
{
    qreal fitted = size;
    for (const BlockLine &line : lines)
        fitted = std::min(fitted, fitFont(painter, size, line.bold, line.text, room));
    return fitted;
}

// Where each character ends, as a reader counts them: an accented letter is one.
QList<qsizetype> characterEnds(const QString &text)
{
    QList<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() >= 0)
        ends.append(finder.position());
    return ends;
}

// The longest run of whole characters of text that, with the cut mark and then after, is no
// wider than room; text itself when it fits whole.
QString cutToWidth(const QString &text, const QFontMetricsF &metrics, qreal room,
                   const QString &after = QString())
{
    if (metrics.horizontalAdvance(text + after) <= room)
        return text;
    QString kept;
    for (const qsizetype end : characterEnds(text)) {
        QString longer = text.left(end) + QLatin1String(kCutMark);
        if (metrics.horizontalAdvance(longer + after) > room)
            break;
        kept = std::move(longer);
    }
    return kept;
}

// text, then after it whole where it can be, on one line with room to its right: drawn in a
// smaller size while too wide, and shortened by whole characters of text only at the smallest
// size. The painter is left in the font to draw it in.
QString fitLine(QPainter &painter, qreal size, bool bold, const QString &text, qreal room,
                const QString &after = QString())
{
    fitFont(painter, size, bold, text + after, room);
    const QFontMetricsF metrics(painter.font(), painter.device());
    QString kept = cutToWidth(text, metrics, room, after);
    if (after.isEmpty())
        return kept;
    if (kept.isEmpty())
        kept = QLatin1String(kCutMark);
    return cutToWidth(kept + after, metrics, room);
}

// Text whose first baseline starts at baseline; a line feed starts a second line, one line of
// size lower. With a right edge, each line is drawn in fitted and cut there if still too wide.
void drawText(QPainter &painter, const QPointF &baseline, const QString &text, qreal size,
              bool bold, std::optional<qreal> rightEdge = std::nullopt,
              std::optional<qreal> fitted = std::nullopt)
{
    setFont(painter, size, bold);
    const qreal lineStep = QFontMetricsF(painter.font(), painter.device()).lineSpacing();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (rightEdge)
            line = fitLine(painter, fitted.value_or(size), bold, line, *rightEdge - baseline.x());
        painter.drawText(baseline + QPointF(0, lineStep * i), line);
    }
}

// Where a label of this width ends; none when it has no width to keep to.
std::optional<qreal> rightEdge(const QPointF &origin, std::optional<qreal> width)
{
    if (!width)
        return std::nullopt;
    return origin.x() + *width;
}

// Ids bind as integers; a text that is no number binds as itself and finds nobody.
QVariant idValue(const QString &id)
{
    bool ok = false;
    const qlonglong value = id.toLongLong(&ok);
    return ok ? QVariant(value) : QVariant(id);
}

// A text that an older form stored ("0,80") is the amount the lists show, not 0.
QString amountText(const QVariant &stored)
{
    return Marnu::amountText(Marnu::storedAmountOrZero(stored));
}

} // namespace

QString TroncaRigaPerStampa(const QString &text)
{
    // Never more characters than code units.
    if (text.size() <= kLongestUncut)
        return text;
    const QList<qsizetype> ends = characterEnds(text);
    if (ends.size() <= kLongestUncut)
        return text;
    return text.left(ends.at(kKeptWhenCut - 1)) + QLatin1String(kCutMark);
}

QString ProductLine::text() const
{
    return TroncaRigaPerStampa(item) + amount;
}

ProductLine productLine(const QString &code, const QString &description, const QString &price,
                        const QString &quantity)
{
    return {code + QLatin1Char(' ') + description,
            QLatin1String(" - ") + price + QLatin1String(" x ") + quantity + Lingua::kPezzi()};
}

ProductLine productLine(const ListRow &row)
{
    return productLine(row.code, row.description, row.price, row.quantity);
}

std::optional<Customer> readCustomer(const QString &customerId)
{
    auto query = appoggioSQLite::select(QStringLiteral("select * from clienti where id=?"),
                                        {idValue(customerId)});
    if (!query)
        return std::nullopt;
    Customer customer;
    if (!query->next())
        return customer;
    const auto field = [&](const char *name) {
        return EstensioniUtili::definisciCodificaCampo(query->value(QLatin1String(name)));
    };
    customer.name = field("nome");
    customer.address = field("indirizzo") + QLatin1Char('\n') + field("cap") + QLatin1Char(' ')
                       + field("comune");
    // A province only where it has one: "80331 München", not "80331 München ()".
    if (const QString prov = field("prov"); !prov.trimmed().isEmpty())
        customer.address += QLatin1String(" (") + prov + QLatin1Char(')');
    return customer;
}

std::optional<QList<ProductLine>> readDayLines(const QString &customerId, const QDate &day)
{
    auto query = appoggioSQLite::select(
        QLatin1String(DayLinesSql),
        {idValue(customerId), day.day(), day.month(), day.year()});
    if (!query)
        return std::nullopt;
    QList<ProductLine> lines;
    while (query->next()) {
        lines.append(productLine(EstensioniUtili::definisciCodificaCampo(query->value(0)),
                                 EstensioniUtili::definisciCodificaCampo(query->value(1)),
                                 amountText(query->value(2)), amountText(query->value(3))));
    }
    return lines;
}

QPointF slotOffset(int slot)
{
    return QPointF(5, 50 + 10 * slot);
}

void drawHeader(QPainter &painter, const QPointF &origin, int style, const Customer &customer,
                std::optional<qreal> width)
{
    const std::optional<qreal> edge = rightEdge(origin, width);
    if (style == NameAndAddress) {
        // The name and the address lines are one block in one size.
        std::optional<qreal> size;
        if (width) {
            QList<BlockLine> block{{customer.name, true}};
            for (const QString &line : customer.address.split(QLatin1Char('\n')))
                block.append({line, false});
            size = blockSize(painter, kHeaderSize, block, *width - kTextIndent);
        }
        drawText(painter, origin + QPointF(kTextIndent, 15), customer.name, kHeaderSize, true,
                 edge, size);
        drawText(painter, origin + QPointF(kTextIndent, 30), customer.address, kHeaderSize, false,
                 edge, size);
    } else {
        drawText(painter, origin + QPointF(kTextIndent, 30), customer.name, 25, true, edge);
    }
}

void drawInSlot(QPainter &painter, const QPointF &origin, int slot, const QString &text,
                std::optional<qreal> width)
{
    drawText(painter, origin + slotOffset(slot), text, ProductLineSize, false,
             rightEdge(origin, width));
}

qreal productLinesSize(QPainter &painter, const QList<ProductLine> &lines,
                       std::optional<qreal> width)
{
    if (!width)
        return ProductLineSize;
    QList<BlockLine> block;
    for (const ProductLine &line : lines)
        block.append({line.text(), false});
    return blockSize(painter, ProductLineSize, block, *width - slotOffset(1).x());
}

void drawProductLine(QPainter &painter, const QPointF &origin, int slot, const ProductLine &line,
                     std::optional<qreal> width, qreal size)
{
    const QString item = TroncaRigaPerStampa(line.item);
    const QPointF offset = slotOffset(slot);
    if (!width) {
        drawText(painter, origin + offset, item + line.amount, size, false);
        return;
    }
    painter.drawText(origin + offset,
                     fitLine(painter, size, false, item, *width - offset.x(), line.amount));
}

} // namespace Labels
