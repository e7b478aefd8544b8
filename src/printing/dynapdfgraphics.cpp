/*
 * Turns drawing calls into calls on a PdfDocument. The constructor opens the first page with a
 * 12-point Arial font, and the destructor ends the page and closes the file, so the object's
 * lifetime spans the whole document. The font family, size and style are kept in members, and each
 * font setter rebuilds the PDF font through SetFont. NextPage calls SetFont again on every new
 * page. Most positions get the offsets added. With no document, every call draws nothing and every
 * measure is 0.
 */
#include "dynapdfgraphics.h"

#include <QPainter>

#include <cmath>

namespace {

// Only red, green and blue are passed: a colour's alpha is dropped.
int colorValue(const QColor &color)
{
    return PdfDocument::RGB(color.red(), color.green(), color.blue());
}

} // namespace

DynaPDFGraphics::DynaPDFGraphics(std::shared_ptr<PdfDocument> document, double offsetX,
                                 double offsetY)
    : pdf(std::move(document))
{
    // With no document the fields keep their declared defaults and the destructor does nothing.
    if (!pdf)
        return;
    pdf->SetPageCoords(1);
    pdf->Append();
    // Set before SetFont so the first page already has a font.
    myTextSize = 12;
    myFontname = QStringLiteral("Arial");
    myOffsetX = offsetX;
    myOffsetY = offsetY;
    SetFont();
}

DynaPDFGraphics::~DynaPDFGraphics()
{
    if (!pdf)
        return;
    pdf->EndPage();
    pdf->CloseFile();
}

void DynaPDFGraphics::SetFont()
{
    if (!pdf)
        return;
    // Each flag is added at most once, one per style member.
    int style = 0;
    if (myBold)
        style += PdfDocument::kStyleBold;
    if (myUnderline)
        style += PdfDocument::kStyleUnderline;
    if (myItalic)
        style += PdfDocument::kStyleItalic;
    pdf->SetFont(myFontname, style, myTextSize, true, 2);
}

void DynaPDFGraphics::setBold(bool on)
{
    myBold = on;
    SetFont();
}

void DynaPDFGraphics::setForeColor(const QColor &color)
{
    // The colour is recorded only when the document accepts it, so ForeColor, and the colour
    // setPixel restores, is the one in use.
    if (pdf && pdf->SetColors(colorValue(color)))
        myForeColor = color;
}

double DynaPDFGraphics::Height() const
{
    // For a page 842 high with offsetY 36 this gives 842 - 72 = 770.
    return pdf ? pdf->GetPageHeight() - 2 * myOffsetY : 0;
}

void DynaPDFGraphics::setItalic(bool on)
{
    myItalic = on;
    SetFont();
}

double DynaPDFGraphics::PenHeight() const
{
    return pdf ? pdf->GetLineWidth() : 0;
}

void DynaPDFGraphics::setPenHeight(double value)
{
    if (pdf)
        pdf->SetLineWidth(value);
}

double DynaPDFGraphics::PenWidth() const
{
    // Width and height share the one PDF line width, so setting either changes both.
    return PenHeight();
}

void DynaPDFGraphics::setPenWidth(double value)
{
    setPenHeight(value);
}

void DynaPDFGraphics::setPixel(int x, int y, const QColor &color)
{
    // A colour the document refuses draws nothing and leaves the current colour alone.
    if (!pdf || !pdf->SetColors(colorValue(color)))
        return;
    // A zero-length stroke at the offset point, then the foreground colour comes back.
    DrawLine(x, y, x, y);
    pdf->SetColors(colorValue(myForeColor));
}

double DynaPDFGraphics::TextAscent() const
{
    return pdf ? pdf->GetAscent() : 0;
}

void DynaPDFGraphics::setTextFont(const QString &name)
{
    myFontname = name;
    SetFont();
}

double DynaPDFGraphics::TextHeight() const
{
    return pdf ? pdf->GetCapHeight() : 0;
}

void DynaPDFGraphics::setTextSize(double size)
{
    myTextSize = size;
    SetFont();
}

void DynaPDFGraphics::setUnderline(bool on)
{
    myUnderline = on;
    SetFont();
}

int DynaPDFGraphics::Width() const
{
    // A page 595.3 wide with offsetX 20 gives 555.3, cut to 555.
    return pdf ? int(std::trunc(pdf->GetPageWidth() - 2 * myOffsetX)) : 0;
}

void DynaPDFGraphics::NextPage()
{
    // A new page needs its font set again; if ending or appending fails, the font is not
    // reapplied.
    if (pdf && pdf->EndPage() && pdf->Append())
        SetFont();
}

void DynaPDFGraphics::FillOval(double x, double y, double width, double height)
{
    if (pdf)
        pdf->Ellipse(x + myOffsetX, y + myOffsetY, width, height, PdfDocument::kFill);
}

void DynaPDFGraphics::DrawOval(double x, double y, double width, double height)
{
    if (pdf)
        pdf->Ellipse(x + myOffsetX, y + myOffsetY, width, height, PdfDocument::kStroke);
}

void DynaPDFGraphics::FillRect(double x, double y, double width, double height)
{
    if (pdf)
        pdf->Rectangle(x + myOffsetX, y + myOffsetY, width, height, PdfDocument::kFill);
}

void DynaPDFGraphics::DrawRect(double x, double y, double width, double height)
{
    if (pdf)
        pdf->Rectangle(x + myOffsetX, y + myOffsetY, width, height, PdfDocument::kStroke);
}

void DynaPDFGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    if (!pdf)
        return;
    pdf->MoveTo(x1 + myOffsetX, y1 + myOffsetY);
    pdf->LineTo(x2 + myOffsetX, y2 + myOffsetY);
    pdf->StrokePath();
}

void DynaPDFGraphics::DrawString(const QString &text, double x, double y)
{
    // The text size is taken off y: y 100, offsetY 10 and size 12 give 98.
    if (pdf)
        pdf->WriteText(x + myOffsetX, y + myOffsetY - myTextSize, text);
}

void DynaPDFGraphics::DrawRoundRect(double x, double y, double width, double height,
                                    double arcWidth, double arcHeight)
{
    // Both arc sizes are halved first: arcWidth 10 is passed as 5.
    if (pdf)
        pdf->RoundRectEx(x + myOffsetX, y + myOffsetY, width, height, arcWidth / 2,
                         arcHeight / 2, PdfDocument::kStroke);
}

void DynaPDFGraphics::FillRoundRect(double x, double y, double width, double height,
                                    double arcWidth, double arcHeight)
{
    if (pdf)
        pdf->RoundRectEx(x + myOffsetX, y + myOffsetY, width, height, arcWidth / 2,
                         arcHeight / 2, PdfDocument::kFill);
}

bool DynaPDFGraphics::isPolygon(const QList<int> &points)
{
    const qsizetype upperBound = points.size() - 1;
    // Index 0 is skipped, so the size must be odd and at least 3. Size 3 is one point and size 7
    // is three; size 4 is refused.
    return upperBound >= 2 && upperBound % 2 == 0;
}

void DynaPDFGraphics::tracePolygon(const QList<int> &points)
{
    pdf->MoveTo(points.at(1) + myOffsetX, points.at(2) + myOffsetY);
    // The i + 1 bound stops before a trailing x that has no y.
    for (qsizetype i = 3; i + 1 < points.size(); i += 2)
        pdf->LineTo(points.at(i) + myOffsetX, points.at(i + 1) + myOffsetY);
}

void DynaPDFGraphics::FillPolygon(const QList<int> &points)
{
    if (!pdf || !isPolygon(points))
        return;
    tracePolygon(points);
    pdf->ClosePath(PdfDocument::kFill);
}

void DynaPDFGraphics::DrawPolygon(const QList<int> &points)
{
    if (!pdf || !isPolygon(points))
        return;
    tracePolygon(points);
    // The outline is closed by a line back to the first point before it is stroked.
    pdf->LineTo(points.at(1) + myOffsetX, points.at(2) + myOffsetY);
    pdf->StrokePath();
}

void DynaPDFGraphics::DrawPicture(const QImage &picture, int x, int y)
{
    if (pdf && !picture.isNull())
        pdf->InsertPicture(picture, x, y, picture.width(), picture.height());
}

void DynaPDFGraphics::DrawPicture(const QImage &picture, int x, int y, int width, int height,
                                  int sourceX, int sourceY, int sourceWidth, int sourceHeight)
{
    if (!pdf || picture.isNull() || width <= 0 || height <= 0)
        return;
    // Cropping and scaling happen here: the source rectangle is drawn to fill width by height, and
    // transparency remains wherever it lies outside picture.
    QImage part(width, height, QImage::Format_ARGB32);
    part.fill(Qt::transparent);
    {
        QPainter painter(&part);
        painter.drawImage(QRectF(0, 0, width, height), picture,
                          QRectF(sourceX, sourceY, sourceWidth, sourceHeight));
    }
    pdf->InsertPicture(part, x + myOffsetX, y + myOffsetY, part.width(), part.height());
}

double DynaPDFGraphics::StringHeight(const QString &text, int wrapWidth) const
{
    return pdf ? pdf->GetFTextHeightEx(wrapWidth, 0, text) : 0;
}

double DynaPDFGraphics::StringWidth(const QString &text) const
{
    return pdf ? pdf->GetTextWidth(text) : 0;
}

void DynaPDFGraphics::DrawString(const QString &text, int x, int y, int wrapWidth, bool condense)
{
    Q_UNUSED(condense)
    if (pdf)
        pdf->WriteFTextEx(x + myOffsetX, y + myOffsetY - myTextSize, wrapWidth, -1, 0, text);
}

double DynaPDFGraphics::StringHeight(const QString &text) const
{
    return pdf ? pdf->GetFTextHeight(0, text) : 0;
}

void DynaPDFGraphics::DrawPicture(const QImage &picture, int x, int y, int width, int height)
{
    if (pdf && !picture.isNull())
        pdf->InsertPicture(picture, x + myOffsetX, y + myOffsetY, width, height);
}
