// What a delivery label says, read from the customer register and the day's purchases, and how
// it is drawn from its origin on any painter.
#pragma once

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

namespace Labels {

// The label option popup's items.
enum Option { OnePerProduct = 0, OneWithAllProducts = 1, OnePerProductWithAllProducts = 2 };

// The label style popup's items; any other value draws as BigName.
enum Style { NameAndAddress = 0, BigName = 1 };

// One row of the day list, as a label reads it.
struct ListRow
{
    QString customerId; // empty on heading and total rows
    QString code;
    QString description;
    QString price;
    QString quantity;
};

// Name and address of a customer; both empty when the read found nobody.
struct Customer
{
    QString name;
    QString address; // two lines
};

// A text of more than 35 characters as its first 32 and "..."; what a reader sees as one
// character is never split.
QString TroncaRigaPerStampa(const QString &text);

// A product line: code and description, then price, quantity and the unit text. Only the first
// part is ever shortened.
struct ProductLine
{
    QString item;   // code, a blank and description, whole
    QString amount; // " - ", price, " x ", quantity and the unit text
    // As printed where nothing limits its width: the item shortened by TroncaRigaPerStampa.
    QString text() const;
};

ProductLine productLine(const QString &code, const QString &description, const QString &price,
                        const QString &quantity);
// The row's own product line, from its cells as the list shows them.
ProductLine productLine(const ListRow &row);

// The customer with this id, empty when the file holds none; nothing when the query failed (its
// failure is shown).
std::optional<Customer> readCustomer(const QString &customerId);

// The select of readDayLines (customer, day, month, year bound).
inline constexpr char DayLinesSql[] = "select codice,descrizione,prezzo,quantita from acquisti "
                                      "clienti where idcli=? and giorno=? and mese=? and anno=? "
                                      "order by id";

// The product lines of the customer's purchases on day, in the order they were entered; nothing
// when the query failed (its failure is shown).
std::optional<QList<ProductLine>> readDayLines(const QString &customerId, const QDate &day);

// Baseline offset from the origin of product line slot k; slot 0 holds the continuation mark.
QPointF slotOffset(int slot);

// The continuation mark of a label whose lines go on past its room.
inline constexpr char ContinuationMark[] = "%";

// The name (and the address in NameAndAddress), in black Arial. With a width, a name and address
// too wide for the label are drawn smaller together, down to a size that still reads, and only
// then a line is cut by whole characters at the label's right edge, so it never runs off the
// label or onto a neighbour.
void drawHeader(QPainter &painter, const QPointF &origin, int style, const Customer &customer,
                std::optional<qreal> width = std::nullopt);
// text in line slot k, 10-point Arial, fitted as the header is.
void drawInSlot(QPainter &painter, const QPointF &origin, int slot, const QString &text,
                std::optional<qreal> width = std::nullopt);
// The size of product lines where nothing limits their width.
inline constexpr qreal ProductLineSize = 10;

// The one size a label's product lines are drawn in: the largest up to ProductLineSize at which
// every one of them fits in width, down to a size that still reads.
qreal productLinesSize(QPainter &painter, const QList<ProductLine> &lines,
                       std::optional<qreal> width);

// A product line in slot k, in size. With a width, a line too wide is drawn smaller as the
// header is; at the smallest size the item gives up whole characters until price and quantity
// fit, and a line too wide even then is cut at the edge.
void drawProductLine(QPainter &painter, const QPointF &origin, int slot, const ProductLine &line,
                     std::optional<qreal> width = std::nullopt, qreal size = ProductLineSize);

} // namespace Labels
