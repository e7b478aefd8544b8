// The navigation source list: drawing of rows, sections, items, badges and buttons.
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include "controls/navsourcelist.h"

namespace {

// Fills and text share one colour, as on the surfaces these rows were designed for.
void setColour(QPainter &g, const QColor &colour)
{
    g.setPen(colour);
    g.setBrush(colour);
}

// Sizes are pixel sizes: the row geometry is laid out in pixels.
void setTextSize(QPainter &g, int pixels)
{
    QFont font = g.font();
    font.setPixelSize(pixels);
    g.setFont(font);
}

void setBold(QPainter &g, bool bold)
{
    QFont font = g.font();
    font.setBold(bold);
    g.setFont(font);
}

void setFontFamily(QPainter &g, const QString &family)
{
    QFont font = g.font();
    font.setFamily(family);
    g.setFont(font);
}

QFontMetricsF metricsOf(const QPainter &g)
{
    return QFontMetricsF(g.font(), g.device());
}

double textHeight(const QPainter &g)
{
    return metricsOf(g).height();
}

double stringWidth(const QPainter &g, const QString &text)
{
    return metricsOf(g).horizontalAdvance(text);
}

void drawText(QPainter &g, double x, double baseline, const QString &text)
{
    g.drawText(QPointF(x, baseline), text);
}

// Reads coordinates in x,y pairs from index 1 on, so index 0 is skipped and an odd element left at
// the end is dropped; {0,3,6,11,6,7,14} gives (3,6), (11,6) and (7,14).
void fillPolygon(QPainter &g, const QList<int> &points)
{
    QPolygon polygon;
    for (qsizetype i = 1; i + 1 < points.size(); i += 2)
        polygon << QPoint(points.at(i), points.at(i + 1));
    g.drawPolygon(polygon);
}

// Antialiased and without outline, in the current brush; save and restore hand the caller its
// hints and pen back.
void fillOval(QPainter &g, const QRect &box)
{
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Qt::NoPen);
    g.drawEllipse(box);
    g.restore();
}

int pictureWidth(const QPixmap &picture)
{
    // Logical width, so a high-density pixmap counts at its device-independent size.
    return static_cast<int>(picture.deviceIndependentSize().width());
}

struct HighlightColours
{
    QRgb top;
    QRgb bottom;
    QRgb topLine;
};

// Gradient top, bottom and top-line colours per style, each with a focused and an unfocused set;
// an unknown style gets black.
HighlightColours highlightColours(int style, bool focused)
{
    switch (style) {
    case 0:
        return focused ? HighlightColours{0x5B92D5, 0x1C58AE, 0x4580C8}
                       : HighlightColours{0xB0BED6, 0x8498B6, 0xA2B0CA};
    case 1:
        return focused ? HighlightColours{0x5B92D5, 0x1C58AE, 0x4580C8}
                       : HighlightColours{0xC2C2C2, 0x9B9B9B, 0xA8A8A8};
    case 2:
        return focused ? HighlightColours{0xADBBD4, 0x8296B6, 0xA2B0C9}
                       : HighlightColours{0xBEBEBE, 0x9C9C9C, 0xA8A8A8};
    default:
        return HighlightColours{0x000000, 0x000000, 0x000000};
    }
}

} // namespace

bool NavSourceList::hasEnabledLook() const
{
    // The enabled fill needs both an active window and an enabled control; changeEvent repaints
    // when either changes.
    return isActiveWindow() && isEnabled();
}

void NavSourceList::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const int rowHeight = mDefaultRowHeight;
    // Ceiling division: 101 pixels of height with rows of 20 gives 6 slots, so a partly shown last
    // slot is painted too.
    const int rowSlots = (height() + rowHeight - 1) / rowHeight;
    const QFontMetricsF listMetrics(font(), this);
    // Where the list would put a cell's own text: left edge, baseline centred in the row.
    const int textX = 0;
    // With row height 20, ascent 12 and descent 3 the baseline lands at (20 + 12 - 3) / 2 = 14.
    const int textY = static_cast<int>((rowHeight + listMetrics.ascent() - listMetrics.descent()) / 2);
    // Every row slot gets its background, the rows below the last one too, as in any list.
    for (int row = 0; row < qMax(rowSlots, ListCount()); ++row) {
        const QRect cell(0, row * rowHeight, width(), rowHeight);
        // Only cells touching the damaged region are painted.
        if (!event->rect().intersects(cell))
            continue;
        // Each cell is drawn in its own coordinates: origin at its top left, clipped to it, with
        // the widget's font and text colour set afresh for both passes.
        const auto prepare = [&] {
            painter.translate(cell.topLeft());
            painter.setClipRect(0, 0, cell.width(), cell.height());
            painter.setFont(font());
            setColour(painter, palette().color(QPalette::Text));
        };
        painter.save();
        prepare();
        listCellBackgroundPaint(painter, row, 0);
        painter.restore();
        if (row < ListCount()) {
            painter.save();
            prepare();
            listCellTextPaint(painter, row, 0, textX, textY);
            painter.restore();
        }
    }
}

bool NavSourceList::listCellBackgroundPaint(QPainter &g, int row, int column)
{
    const int w = width();
    const int h = mDefaultRowHeight;
    // The row fill follows hasEnabledLook; a selected item row then gets the gradient over it,
    // while sections keep the plain fill.
    g.fillRect(0, 0, w, h, QColor(hasEnabledLook() ? 0xD1D7DF : 0xEDEDED));
    if (Selected(row)) {
        // A selected row that has lost its node keeps the plain fill.
        const NavSourceListItemPtr item = ItemAtRowNumber(row);
        if (item && !item->Section)
            HighlightRow(g);
    }
    setColour(g, QColor(0x9F9F9F));
    g.drawLine(w - 1, 0, w - 1, h - 1);
    // Emitted last so a host's drawing lands on top of the fill, highlight and edge line.
    emit CellBackgroundPaint(&g, row, column);
    return true;
}

bool NavSourceList::listCellTextPaint(QPainter &g, int row, int column, int x, int y)
{
    const NavSourceListItemPtr item = ItemAtRowNumber(row);
    if (!item) {
        // A row without a node records error 2 and still reports the paint handled.
        setError(2, QStringLiteral("CellTextPaint: item = nil."));
        return true;
    }
    if (item->Section)
        DrawSection(item, g, row);
    else
        DrawItem(item, g, row);
    emit CellTextPaint(&g, row, column, x, y);
    return true;
}

void NavSourceList::HighlightRow(QPainter &g)
{
    const HighlightColours colours = highlightColours(mStyle, isFocusedLook());
    const double h = mDefaultRowHeight;
    const int w = width();
    // Linear blend from the top colour at y 0 to the bottom at y h; with h 20 and y 5, each
    // channel is three quarters top and one quarter bottom.
    const auto blend = [h](int bottom, int top, int y) {
        return static_cast<int>(bottom * (y / h) + top * ((h - y) / h));
    };
    // The loop reaches y = h, one line below the row, which the cell clip cuts off; the top line
    // is then drawn over the first gradient line.
    for (int y = 0; y <= h; ++y) {
        const QColor colour(blend(qRed(colours.bottom), qRed(colours.top), y),
                            blend(qGreen(colours.bottom), qGreen(colours.top), y),
                            blend(qBlue(colours.bottom), qBlue(colours.top), y));
        setColour(g, colour);
        g.drawLine(0, y, w, y);
    }
    setColour(g, QColor(colours.topLine));
    g.drawLine(0, 0, w, 0);
}

QList<int> NavSourceList::ExpandedDisclosedTriangle(int offset)
{
    // Points for fillPolygon after a leading element it skips: a downward triangle from (offset+3,
    // 6) and (offset+11, 6) to (offset+7, 14).
    return {0, offset + 3, 6, offset + 11, 6, offset + 7, 14};
}

QList<int> NavSourceList::CollapsedDisclosedTriangle(int offset)
{
    // A right-pointing triangle whose upright side runs at offset+3 from y 6 to 14, with its tip
    // at (offset+11, 10).
    return {0, offset + 3, 6, offset + 3, 14, offset + 11, 10};
}

void NavSourceList::DrawSection(const NavSourceListItemPtr &item, QPainter &g, int /*row*/)
{
    switch (mStyle) {
    case 0: {
        setBold(g, true);
        setTextSize(g, 11);
        setColour(g, QColor(0x515F6E));
        drawText(g, 1, textHeight(g) + 2, item->Name);
        // The Hide/Show hint shows only while the pointer is over a collapsible section, near the
        // right edge where style 0 takes toggling clicks.
        if (item->Collapsible && ItemUnderMouse() == item) {
            setColour(g, QColor(0x727481));
            setTextSize(g, 10);
            const QString text = item->Expanded() ? QStringLiteral("Hide") : QStringLiteral("Show");
            drawText(g, width() - stringWidth(g, text) - 5, textHeight(g) + 2, text);
        }
        break;
    }
    case 1:
    case 2: {
        // Styles 1 and 2 shift the triangle by 0 or 3 and start the name at 1 or 7, moving it past
        // the triangle to 15 or 18 when the section can collapse.
        const int offset = mStyle == 1 ? 0 : 3;
        int textX = mStyle == 1 ? 1 : 7;
        if (item->Collapsible) {
            setColour(g, QColor(0x818F9D));
            fillPolygon(g, item->Expanded() ? ExpandedDisclosedTriangle(offset)
                                            : CollapsedDisclosedTriangle(offset));
            textX = mStyle == 1 ? 15 : 18;
        }
        setBold(g, true);
        setColour(g, QColor(0x515F6E));
        setTextSize(g, 11);
        drawText(g, textX, textHeight(g) + 1, item->Name);
        break;
    }
    default:
        break;
    }
}

void NavSourceList::DrawItem(const NavSourceListItemPtr &item, QPainter &g, int row)
{
    const int indent = indentOf(item);
    const bool selected = Selected(row);
    // The triangle appears for any item with descendants; its colour follows the row's selection.
    if (item->NumberOfChildren() > 0) {
        setColour(g, QColor(selected ? 0xE5EEF7 : 0x818F9D));
        fillPolygon(g, item->Expanded() ? ExpandedDisclosedTriangle(indent)
                                        : CollapsedDisclosedTriangle(indent));
    }
    if (item->EjectButton())
        DrawEjectButton(g, item, selected);
    // Eject button and badge share the right edge, so an item with an eject button shows no badge.
    if (item->TotalBadgeCount() > 0 && item->ShowBadge && !item->EjectButton())
        DrawBadge(item, g, selected);
    if (item->Button)
        DrawCustomButton(g, item);

    setTextSize(g, 11);
    setBold(g, selected);
    setColour(g, QColor(selected ? 0xFFFFFF : 0x000000));
    // An item can come in without an icon (inserted, or a child appended along with its parent).
    if (!item->Icon.isNull())
        g.drawPixmap(indent + 14, 2, item->Icon);

    const int w = width();
    const bool image = item->Button && !item->ButtonImage.isNull();
    const int imageWidth = image ? pictureWidth(item->ButtonImage) : 0;
    const int badgeWidth = static_cast<int>(item->BadgeWidth());
    // The name's room is the width right of the indent less what the right edge holds: width 200,
    // indent 16, a 30-pixel badge and no image give 200 - 16 - 30 - 47 = 107.
    int room = w - indent;
    if (item->EjectButton())
        room = w - indent - imageWidth - 65;
    else if (item->ShowBadge)
        room = image ? w - indent - badgeWidth - imageWidth - 55 : w - indent - badgeWidth - 47;
    else if (image)
        room = w - indent - imageWidth - 45;
    // qMax keeps room from going negative on a narrow list.
    const QString name = metricsOf(g).elidedText(item->Name, Qt::ElideRight, qMax(room, 0));
    drawText(g, indent + 35, 14, name);
}

void NavSourceList::DrawEjectButton(QPainter &g, const NavSourceListItemPtr &item, bool selected)
{
    setFontFamily(g, QStringLiteral("Lucida Grande"));
    if (mStyle == 0)
        setTextSize(g, 12);
    else if (mStyle == 1 || mStyle == 2)
        setTextSize(g, 14);
    else
        return;
    const int w = width();
    // Hover counts only for the item under the pointer, with x strictly between w-20 and w-7.
    const bool hover = ItemUnderMouse() == item && w - 20 < mMouseX && mMouseX < w - 7;
    QColor circle;
    QColor glyph(0xFFFFFF);
    // Style 0 always draws a filled circle; styles 1 and 2 draw one only on hover and otherwise
    // recolour the glyph.
    if (mStyle == 0) {
        if (!selected)
            circle = QColor(hover ? 0x6482A0 : 0x99AAC5);
        else if (hover)
            circle = QColor(0x1C58AE);
        else {
            circle = QColor(0xFFFFFF);
            glyph = QColor(0x1C58AE);
        }
        setColour(g, circle);
        fillOval(g, QRect(w - 21, 3, 14, 14));
    } else {
        if (hover) {
            setColour(g, QColor(selected ? 0x365A7C : 0x7F8285));
            fillOval(g, QRect(w - 22, 1, 18, 18));
        } else {
            glyph = QColor(selected ? 0xD3E3F2 : 0x4D4F51);
        }
    }
    setColour(g, glyph);
    drawText(g, w - 19, textHeight(g) - (mStyle == 0 ? 1 : 2), EjectIcon());
}

void NavSourceList::DrawBadge(const NavSourceListItemPtr &item, QPainter &g, bool selected)
{
    // An expanded item shows only its own count, since its children show theirs; a collapsed one
    // sums all its descendants.
    const qint64 count = item->Expanded() ? item->BadgeCount : item->TotalBadgeCount();
    if (count == 0)
        return;
    setTextSize(g, 11);
    setBold(g, true);
    const int badgeWidth = static_cast<int>(item->BadgeWidth());
    const int badgeHeight = static_cast<int>(textHeight(g) + 1);
    if (badgeWidth <= 0 || badgeHeight <= 0)
        return;

    // The badge is drawn on a transparent offscreen image, its rounded body clipping the digits,
    // and then copied into the row.
    QImage badge(badgeWidth, badgeHeight, QImage::Format_ARGB32_Premultiplied);
    badge.fill(Qt::transparent);
    QPainter picture(&badge);
    picture.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, badgeWidth, badgeHeight), 6.5, 6.5);
    // A selected row's badge has an opaque white body behind its coloured digits.
    picture.fillPath(shape, selected ? QColor(Qt::white) : item->BadgeColor());
    picture.setClipPath(shape);

    QFont font(QStringLiteral("Arial Bold"));
    font.setBold(true);
    font.setPixelSize(11);
    picture.setFont(font);
    picture.setPen(QColor(Qt::black));
    const bool focused = isFocusedLook();
    // Unselected rows get white digits; selected ones a colour by style and focus, and the range
    // check keeps mStyle within the three-entry tables.
    if (!selected) {
        picture.setPen(QColor(0xFFFFFF));
    } else if (mStyle >= 0 && mStyle <= 2) {
        static const int focusedColours[] = {0x1C58AE, 0x1C58AE, 0x8296B6};
        static const int unfocusedColours[] = {0x8498B6, 0x9B9B9B, 0x9C9C9C};
        picture.setPen(QColor(focused ? focusedColours[mStyle] : unfocusedColours[mStyle]));
    }
    const QString text = QString::number(count);
    const int textWidth = static_cast<int>(QFontMetricsF(font, &badge).horizontalAdvance(text));
    // Digits are centred across the badge, with the baseline half the 11-pixel size below the
    // middle, less one.
    picture.drawText(QPointF(badgeWidth / 2.0 - textWidth / 2.0,
                             11 / 2.0 + badgeHeight / 2.0 - 1),
                     text);
    picture.end();

    // Placed 5 pixels from the right edge and centred vertically in the row.
    g.drawImage(QPoint(width() - badgeWidth - 5,
                       static_cast<int>(mDefaultRowHeight / 2.0 - badgeHeight / 2.0)),
                badge);
}

// The custom button's right edge: left of an eject button at w-26, else left of a badge whose own
// count is above 0, else 5 pixels from the edge.
int NavSourceList::customButtonRight(const NavSourceListItemPtr &item) const
{
    const int w = width();
    if (item->EjectButton())
        return w - 26;
    if (item->ShowBadge && item->BadgeCount > 0)
        return w - static_cast<int>(item->BadgeWidth()) - 10;
    return w - 5;
}

bool NavSourceList::onCustomButton(const NavSourceListItemPtr &item, int x) const
{
    const int right = customButtonRight(item);
    // An open interval: width 200 and a 30-pixel badge give right 160, so a 16-pixel image takes x
    // from 145 to 159.
    return right - pictureWidth(item->ButtonImage) < x && x < right;
}

void NavSourceList::DrawCustomButton(QPainter &g, const NavSourceListItemPtr &item)
{
    if (item->ButtonImage.isNull())
        return;
    // The hover image is used only when one is set and the pointer is over the button.
    const bool hover = !item->ButtonHoverImage.isNull() && ItemUnderMouse() == item
        && onCustomButton(item, mMouseX);
    const QPixmap &picture = hover ? item->ButtonHoverImage : item->ButtonImage;
    g.drawPixmap(customButtonRight(item) - pictureWidth(picture), 2, picture);
}
