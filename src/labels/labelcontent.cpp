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

// Text whose first baseline starts at baseline; a line feed starts a second line.
void drawText(QPainter &painter, const QPointF &baseline, const QString &text)
{
    if (!text.contains(QLatin1Char('\n'))) {
        painter.drawText(baseline, text);
        return;
    }
    constexpr qreal unlimited = 1.0e7;
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.drawText(QRectF(baseline.x(), baseline.y() - metrics.ascent(), unlimited, unlimited),
                     Qt::AlignLeft | Qt::AlignTop, text);
}

// Ids bind as integers; a text that is no number binds as itself and finds nobody.
QVariant idValue(const QString &id)
{
    bool ok = false;
    const qlonglong value = id.toLongLong(&ok);
    return ok ? QVariant(value) : QVariant(id);
}

} // namespace

QString TroncaRigaPerStampa(const QString &text)
{
    // Never more characters than code units.
    if (text.size() <= kLongestUncut)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int characters = 0;
    qsizetype cutAt = 0;
    while (finder.toNextBoundary() >= 0) {
        ++characters;
        if (characters == kKeptWhenCut)
            cutAt = finder.position();
        if (characters > kLongestUncut)
            return text.left(cutAt) + QLatin1String("...");
    }
    return text;
}

QString productLine(const QString &code, const QString &description, const QString &price,
                    const QString &quantity)
{
    return TroncaRigaPerStampa(code + QLatin1Char(' ') + description) + QLatin1String(" - ")
           + price + QLatin1String(" x ") + quantity + Lingua::kPezzi();
}

QString productLine(const ListRow &row)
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

QStringList readDayLines(const QString &customerId, const QDate &day)
{
    QStringList lines;
    auto query = appoggioSQLite::select(
        QLatin1String(DayLinesSql),
        {idValue(customerId), day.day(), day.month(), day.year()});
    if (!query)
        return lines;
    while (query->next()) {
        lines.append(productLine(EstensioniUtili::definisciCodificaCampo(query->value(0)),
                                 EstensioniUtili::definisciCodificaCampo(query->value(1)),
                                 FormattaNumeri::FormattaEuro(query->value(2).toDouble()),
                                 FormattaNumeri::FormattaEuro(query->value(3).toDouble())));
    }
    return lines;
}

QPointF slotOffset(int slot)
{
    return QPointF(5, 50 + 10 * slot);
}

void drawHeader(QPainter &painter, const QPointF &origin, int style, const Customer &customer)
{
    if (style == NameAndAddress) {
        setFont(painter, 12, true);
        drawText(painter, origin + QPointF(5, 15), customer.name);
        setFont(painter, 12, false);
        drawText(painter, origin + QPointF(5, 30), customer.address);
    } else {
        setFont(painter, 25, true);
        drawText(painter, origin + QPointF(5, 30), customer.name);
    }
}

void drawInSlot(QPainter &painter, const QPointF &origin, int slot, const QString &text)
{
    setFont(painter, 10, false);
    drawText(painter, origin + slotOffset(slot), text);
}

} // namespace Labels
