/*
 * Implements PdfDocument on a QPdfWriter and a QPainter that begins on the first Append, so every
 * later Append starts a new page. m_pageOpen gates every drawing call, and m_closed stops further
 * pages once CloseFile has run. Font, colour and line width are kept in members and put back on
 * the painter whenever it is active and again on each Append. MoveTo and LineTo only build m_path;
 * StrokePath or ClosePath paints it and clears it. CloseFile ends the painter, which completes the
 * file, and the destructor calls it once more in case the caller did not.
 */
#include "pdfdocument.h"

#include <QFontMetricsF>

namespace {

// Stands for "no limit" in layout rectangles, for when the caller gives no width or height.
constexpr double kUnlimited = 1.0e7;

// Maps align 1 to centred and 2 to right-aligned; every other value is left-aligned.
int alignmentFlags(int align)
{
    switch (align) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

PdfWriterDocument::PdfWriterDocument(const QString &fileName, const QPageSize &pageSize)
    : m_writer(fileName)
{
    // One device unit is one point, the page unit of every operation.
    m_writer.setResolution(72);
    m_writer.setPageSize(pageSize);
    // With zero margins the painter's origin is the paper's top left corner, which is the only
    // coordinate mode SetPageCoords accepts.
    m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    m_font.setFamily(QStringLiteral("Arial"));
    m_font.setPointSizeF(12);
}

PdfWriterDocument::~PdfWriterDocument()
{
    CloseFile();
}

bool PdfWriterDocument::SetPageCoords(int pageCoords)
{
    // Qt's painter already measures from the top left; that is the only mode callers use.
    return pageCoords == 1;
}

bool PdfWriterDocument::Append()
{
    // Refuses a new page while one is still open (EndPage must come first) and after CloseFile.
    if (m_closed || m_pageOpen)
        return false;
    // Beginning the painter opens the first page itself; only the pages after it need newPage.
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&m_writer))
            return false;
    } else if (!m_writer.newPage()) {
        return false;
    }
    // Pen and font are set again on each new page, and m_path is cleared so that a path left
    // unpainted never carries over to the next page.
    m_painter.setFont(m_font);
    m_painter.setPen(QPen(m_color, m_lineWidth));
    m_path = QPainterPath();
    m_pageOpen = true;
    return true;
}

bool PdfWriterDocument::EndPage()
{
    // Only marks the page closed; the writer emits the page on the next newPage or at end.
    if (!m_pageOpen)
        return false;
    m_pageOpen = false;
    return true;
}

bool PdfWriterDocument::CloseFile()
{
    if (m_closed)
        return false;
    m_closed = true;
    m_pageOpen = false;
    // A document that never had a page never began the painter, so there is nothing to end and
    // this returns true.
    return !m_painter.isActive() || m_painter.end();
}

int PdfWriterDocument::SetFont(const QString &name, int style, double size, bool embed,
                               int codePage)
{
    Q_UNUSED(embed) // Qt embeds the fonts it uses.
    Q_UNUSED(codePage) // text is Unicode throughout
    if (size <= 0)
        return -1;
    m_font.setFamily(name);
    m_font.setPointSizeF(size);
    // The weight sits above bit 20. For example, kStyleBold gives 700 after the shift, which is at
    // least 600 and so bold. Italic (1) and underline (4) are the low bits.
    m_font.setWeight((style >> 20) >= 600 ? QFont::Bold : QFont::Normal);
    m_font.setItalic(style & kStyleItalic);
    m_font.setUnderline(style & kStyleUnderline);
    if (m_painter.isActive())
        m_painter.setFont(m_font);
    return 0;
}

bool PdfWriterDocument::SetColors(int colorValue)
{
    // Takes only 0x000000 to 0xFFFFFF, the packing that PdfDocument::RGB produces.
    if (colorValue < 0 || colorValue > 0xffffff)
        return false;
    m_color = QColor::fromRgb(QRgb(colorValue));
    if (m_painter.isActive())
        m_painter.setPen(QPen(m_color, m_lineWidth));
    return true;
}

double PdfWriterDocument::GetPageWidth()
{
    return m_writer.pageLayout().fullRectPoints().width();
}

double PdfWriterDocument::GetPageHeight()
{
    return m_writer.pageLayout().fullRectPoints().height();
}

double PdfWriterDocument::GetLineWidth()
{
    return m_lineWidth;
}

bool PdfWriterDocument::SetLineWidth(double value)
{
    if (value < 0)
        return false;
    m_lineWidth = value;
    if (m_painter.isActive())
        m_painter.setPen(QPen(m_color, m_lineWidth));
    return true;
}

double PdfWriterDocument::GetAscent()
{
    // Metrics are measured on the writer at 72 dpi, so every value is in points.
    return QFontMetricsF(m_font, &m_writer).ascent();
}

double PdfWriterDocument::GetCapHeight()
{
    return QFontMetricsF(m_font, &m_writer).capHeight();
}

double PdfWriterDocument::GetTextWidth(const QString &text)
{
    return QFontMetricsF(m_font, &m_writer).horizontalAdvance(text);
}

double PdfWriterDocument::textHeight(double width, const QString &text) const
{
    // A width of zero or less lays the text out unwrapped, so only its own line breaks add lines.
    const int flags = Qt::AlignLeft | Qt::AlignTop | (width > 0 ? Qt::TextWordWrap : 0);
    return QFontMetricsF(m_font, &m_writer)
        .boundingRect(QRectF(0, 0, width > 0 ? width : kUnlimited, kUnlimited), flags, text)
        .height();
}

double PdfWriterDocument::GetFTextHeight(int align, const QString &text)
{
    Q_UNUSED(align) // alignment moves lines sideways, never changes their height
    return textHeight(0, text);
}

double PdfWriterDocument::GetFTextHeightEx(double width, int align, const QString &text)
{
    Q_UNUSED(align)
    return textHeight(width, text);
}

bool PdfWriterDocument::WriteText(double posX, double posY, const QString &text)
{
    return WriteFTextEx(posX, posY, 0, -1, 0, text);
}

bool PdfWriterDocument::WriteFTextEx(double posX, double posY, double width, double height,
                                     int align, const QString &text)
{
    if (!m_pageOpen)
        return false;
    // The position is the top of the em box; Qt lays a text rectangle out from its ascent.
    const double top = posY + m_font.pointSizeF() - QFontMetricsF(m_font, &m_writer).ascent();
    // For a 12-point font with ascent 11, text at posY 100 starts its box at 101, which puts the
    // baseline at 112, that is posY plus the size.
    const QRectF box(posX, top, width > 0 ? width : kUnlimited, height < 0 ? kUnlimited : height);
    const int flags = Qt::AlignTop | alignmentFlags(align) | (width > 0 ? Qt::TextWordWrap : 0);
    // The save and restore keep the clip from reaching any later drawing.
    m_painter.save();
    if (height >= 0)
        m_painter.setClipRect(box);
    m_painter.drawText(box, flags, text);
    m_painter.restore();
    return true;
}

bool PdfWriterDocument::MoveTo(double posX, double posY)
{
    if (!m_pageOpen)
        return false;
    m_path.moveTo(posX, posY);
    return true;
}

bool PdfWriterDocument::LineTo(double posX, double posY)
{
    if (!m_pageOpen)
        return false;
    m_path.lineTo(posX, posY);
    return true;
}

bool PdfWriterDocument::paint(const QPainterPath &path, int fillMode)
{
    if (!m_pageOpen)
        return false;
    // Modes other than kFill and kStroke draw nothing and return false.
    switch (fillMode) {
    case kFill:
        m_painter.fillPath(path, m_color);
        return true;
    case kStroke:
        m_painter.strokePath(path, QPen(m_color, m_lineWidth));
        return true;
    default:
        return false;
    }
}

bool PdfWriterDocument::StrokePath()
{
    const bool done = paint(m_path, kStroke);
    // Cleared even when painting failed, so the next path starts empty.
    m_path = QPainterPath();
    return done;
}

bool PdfWriterDocument::ClosePath(int fillMode)
{
    // Joins the last point back to the start before the path is filled or stroked.
    m_path.closeSubpath();
    const bool done = paint(m_path, fillMode);
    m_path = QPainterPath();
    return done;
}

bool PdfWriterDocument::Rectangle(double posX, double posY, double width, double height,
                                  int fillMode)
{
    // Shapes are drawn from a path of their own and leave m_path as it was.
    QPainterPath path;
    path.addRect(posX, posY, width, height);
    return paint(path, fillMode);
}

bool PdfWriterDocument::Ellipse(double posX, double posY, double width, double height,
                                int fillMode)
{
    QPainterPath path;
    path.addEllipse(posX, posY, width, height);
    return paint(path, fillMode);
}

bool PdfWriterDocument::RoundRectEx(double posX, double posY, double width, double height,
                                    double rWidth, double rHeight, int fillMode)
{
    QPainterPath path;
    path.addRoundedRect(posX, posY, width, height, rWidth, rHeight);
    return paint(path, fillMode);
}

int PdfWriterDocument::InsertPicture(const QImage &pic, double posX, double posY,
                                     double scaleWidth, double scaleHeight)
{
    // Returns -1 when no page is open or the image is null, and 0 once the image is drawn.
    if (!m_pageOpen || pic.isNull())
        return -1;
    m_painter.drawImage(QRectF(posX, posY, scaleWidth, scaleHeight), pic);
    return 0;
}
