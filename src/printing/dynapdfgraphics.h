// A drawing surface with the printer surface's operations that draws into a PDF document,
// adding a fixed page offset to every position and keeping the font state and colour itself.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>

#include "pdfdocument.h"

class DynaPDFGraphics
{
public:
    // Begins the first page of document, which must be ready to receive pages. A missing
    // document leaves an adapter that draws nothing.
    DynaPDFGraphics(std::shared_ptr<PdfDocument> document, double offsetX, double offsetY);
    // Ends the page and completes the document.
    ~DynaPDFGraphics();
    Q_DISABLE_COPY_MOVE(DynaPDFGraphics)

    std::shared_ptr<PdfDocument> pdf;

    bool Bold() const { return myBold; }
    void setBold(bool on);
    QColor ForeColor() const { return myForeColor; }
    void setForeColor(const QColor &color);
    // Page height less the vertical offset at top and bottom.
    double Height() const;
    bool Italic() const { return myItalic; }
    void setItalic(bool on);
    double PenHeight() const;
    void setPenHeight(double value);
    double PenWidth() const;
    void setPenWidth(double value);
    void setPixel(int x, int y, const QColor &color);
    double TextAscent() const;
    QString TextFont() const { return myFontname; }
    void setTextFont(const QString &name);
    // The font's cap height, not a line height.
    double TextHeight() const;
    double TextSize() const { return myTextSize; }
    void setTextSize(double size);
    bool Underline() const { return myUnderline; }
    void setUnderline(bool on);
    // Page width less the horizontal offset at left and right, cut to a whole number.
    int Width() const;

    void NextPage();

    void FillOval(double x, double y, double width, double height);
    void DrawOval(double x, double y, double width, double height);
    void FillRect(double x, double y, double width, double height);
    void DrawRect(double x, double y, double width, double height);
    void DrawLine(double x1, double y1, double x2, double y2);
    // Text with its baseline at y.
    void DrawString(const QString &text, double x, double y);
    void DrawRoundRect(double x, double y, double width, double height, double arcWidth,
                       double arcHeight);
    void FillRoundRect(double x, double y, double width, double height, double arcWidth,
                       double arcHeight);
    // Points as x1, y1, x2, y2 ... from index 1; index 0 is not read.
    void FillPolygon(const QList<int> &points);
    void DrawPolygon(const QList<int> &points);
    // Places the picture at (x, y) exactly: this form adds no page offset.
    void DrawPicture(const QImage &picture, int x, int y);
    void DrawPicture(const QImage &picture, int x, int y, int width, int height, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight);
    double StringHeight(const QString &text, int wrapWidth) const;
    double StringWidth(const QString &text) const;
    // Text with its first baseline at y, wrapped at wrapWidth; condense is not used.
    void DrawString(const QString &text, int x, int y, int wrapWidth, bool condense);
    double StringHeight(const QString &text) const;
    void DrawPicture(const QImage &picture, int x, int y, int width, int height);

private:
    void SetFont();
    // Whether points holds whole points after index 0; otherwise the polygon is refused.
    static bool isPolygon(const QList<int> &points);
    void tracePolygon(const QList<int> &points);

    bool myItalic = false;
    bool myUnderline = false;
    bool myBold = false;
    QString myFontname;
    double myTextSize = 0;
    QColor myForeColor = QColor(0, 0, 0);
    double myOffsetX = 0;
    double myOffsetY = 0;
};
