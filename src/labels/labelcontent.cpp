#include "labelcontent.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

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

void setFont(QPainter &painter, int size, bool bold)
{
    QFont font(fontFamily());
    font.setPointSize(size);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(Qt::black);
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

// Text whose first baseline starts at baseline; a line feed starts a second line. With a right
// edge, each line is cut there.
void drawText(QPainter &painter, const QPointF &baseline, QString text,
              std::optional<qreal> rightEdge = std::nullopt)
{
    if (rightEdge) {
        const QFontMetricsF metrics(painter.font(), painter.device());
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString &line : lines)
            line = cutToWidth(line, metrics, *rightEdge - baseline.x());
        text = lines.join(QLatin1Char('\n'));
    }
    if (!text.contains(QLatin1Char('\n'))) {
        painter.drawText(baseline, text);
        return;
    }
    constexpr qreal unlimited = 1.0e7;
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.drawText(QRectF(baseline.x(), baseline.y() - metrics.ascent(), unlimited, unlimited),
                     Qt::AlignLeft | Qt::AlignTop, text);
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

Customer readCustomer(const QString &customerId)
{
    Customer customer;
    auto query = appoggioSQLite::select(QStringLiteral("select * from clienti where id=?"),
                                        {idValue(customerId)});
    if (!query || !query->next())
        return customer;
    const auto field = [&](const char *name) {
        return EstensioniUtili::definisciCodificaCampo(query->value(QLatin1String(name)));
    };
    customer.name = field("nome");
    customer.address = field("indirizzo") + QLatin1Char('\n') + field("cap") + QLatin1Char(' ')
                       + field("comune") + QLatin1String(" (") + field("prov")
                       + QLatin1Char(')');
    return customer;
}

QList<ProductLine> readDayLines(const QString &customerId, const QDate &day)
{
    QList<ProductLine> lines;
    auto query = appoggioSQLite::select(
        QLatin1String(DayLinesSql),
        {idValue(customerId), day.day(), day.month(), day.year()});
    if (!query)
        return lines;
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
        setFont(painter, 12, true);
        drawText(painter, origin + QPointF(5, 15), customer.name, edge);
        setFont(painter, 12, false);
        drawText(painter, origin + QPointF(5, 30), customer.address, edge);
    } else {
        setFont(painter, 25, true);
        drawText(painter, origin + QPointF(5, 30), customer.name, edge);
    }
}

void drawInSlot(QPainter &painter, const QPointF &origin, int slot, const QString &text,
                std::optional<qreal> width)
{
    setFont(painter, 10, false);
    drawText(painter, origin + slotOffset(slot), text, rightEdge(origin, width));
}

void drawProductLine(QPainter &painter, const QPointF &origin, int slot, const ProductLine &line,
                     std::optional<qreal> width)
{
    QString item = TroncaRigaPerStampa(line.item);
    if (width) {
        setFont(painter, 10, false);
        const QFontMetricsF metrics(painter.font(), painter.device());
        item = cutToWidth(item, metrics, *width - slotOffset(slot).x(), line.amount);
        if (item.isEmpty())
            item = QLatin1String(kCutMark);
    }
    drawInSlot(painter, origin, slot, item + line.amount, width);
}

} // namespace Labels
