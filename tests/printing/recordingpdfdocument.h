// A PDF document that records every call the adapter makes, with answers a test can set.
#pragma once

#include <QStringList>

#include "printing/pdfdocument.h"

// Each call is stored in calls as one line of text, in call order, such as "SetColors(ff0000)".
// Queries answer from the public fields below, which a test sets before it acts. Every drawing
// call answers true. Append, EndPage and SetColors answer as appendResult, endPageResult and
// refusedColor say.
class RecordingPdfDocument final : public PdfDocument
{
public:
    QStringList calls;
    // What Append and EndPage return. Each call is recorded whatever it returns, so a test can
    // make a page change fail and still see that it was tried.
    bool appendResult = true;
    bool endPageResult = true;
    // With the default of -1, any colour value other than -1 is accepted.
    int refusedColor = -1; // SetColors answers false for this value
    // The page is 595 by 842 points, the A4 size, unless a test changes it before the adapter is
    // built.
    double pageWidth = 595;
    double pageHeight = 842;
    double ascent = 9.6;
    double capHeight = 7;
    double lineHeight = 11.5; // one line of the text height queries
    double charWidth = 5;     // text width per character
    double lineWidth = 1;
    // Each image handed to InsertPicture, in order, so a test can look at the pixels the adapter
    // placed and not only at the coordinates.
    QList<QImage> pictures;

    bool SetPageCoords(int pageCoords) override { return record(QStringLiteral("SetPageCoords(%1)").arg(pageCoords)); }
    bool Append() override { record(QStringLiteral("Append()")); return appendResult; }
    bool EndPage() override { record(QStringLiteral("EndPage()")); return endPageResult; }
    bool CloseFile() override { return record(QStringLiteral("CloseFile()")); }
    int SetFont(const QString &name, int style, double size, bool embed, int codePage) override
    {
        // The style is written in hex without a prefix, so 0x2bc00001 becomes "2bc00001", and
        // embed becomes 0 or 1. The result is always 0.
        record(QStringLiteral("SetFont(%1,%2,%3,%4,%5)")
                   .arg(name, QString::number(style, 16), num(size))
                   .arg(int(embed))
                   .arg(codePage));
        return 0;
    }
    bool SetColors(int colorValue) override
    {
        // Six hex digits, padded with zeros, so a value of 0x010203 is recorded as "010203".
        record(QStringLiteral("SetColors(%1)").arg(colorValue, 6, 16, QLatin1Char('0')));
        return colorValue != refusedColor;
    }
    double GetPageWidth() override { return pageWidth; }
    double GetPageHeight() override { return pageHeight; }
    double GetLineWidth() override { return lineWidth; }
    bool SetLineWidth(double value) override
    {
        // Stored first, so a later GetLineWidth answers the new width.
        lineWidth = value;
        return record(QStringLiteral("SetLineWidth(%1)").arg(num(value)));
    }
    double GetAscent() override { return ascent; }
    double GetCapHeight() override { return capHeight; }
    // Each character counts the same, so "abc" is 15 wide with the default charWidth.
    double GetTextWidth(const QString &text) override { return charWidth * text.size(); }
    double GetFTextHeight(int, const QString &) override { return lineHeight; }
    double GetFTextHeightEx(double width, int, const QString &text) override
    {
        const double textWidth = charWidth * text.size();
        // A width of 0 or less, or text that fits, gives one line. Otherwise the count is the
        // whole quotient plus one. With width 12, "abcde" is 25 wide, int(2.08) + 1 gives 3 lines,
        // and the height is 34.5.
        const int lines = width > 0 && textWidth > width ? int(textWidth / width) + 1 : 1;
        return lineHeight * lines;
    }
    bool WriteText(double posX, double posY, const QString &text) override
    {
        return record(QStringLiteral("WriteText(%1,%2,%3)").arg(num(posX), num(posY), text));
    }
    bool WriteFTextEx(double posX, double posY, double width, double height, int align,
                      const QString &text) override
    {
        return record(QStringLiteral("WriteFTextEx(%1,%2,%3,%4,%5,%6)")
                          .arg(num(posX), num(posY), num(width), num(height))
                          .arg(align)
                          .arg(text));
    }
    bool MoveTo(double x, double y) override { return record(QStringLiteral("MoveTo(%1,%2)").arg(num(x), num(y))); }
    bool LineTo(double x, double y) override { return record(QStringLiteral("LineTo(%1,%2)").arg(num(x), num(y))); }
    bool StrokePath() override { return record(QStringLiteral("StrokePath()")); }
    bool ClosePath(int fillMode) override { return record(QStringLiteral("ClosePath(%1)").arg(fillMode)); }
    bool Rectangle(double x, double y, double w, double h, int fillMode) override
    {
        return record(QStringLiteral("Rectangle(%1,%2,%3,%4,%5)").arg(num(x), num(y), num(w), num(h)).arg(fillMode));
    }
    bool Ellipse(double x, double y, double w, double h, int fillMode) override
    {
        return record(QStringLiteral("Ellipse(%1,%2,%3,%4,%5)").arg(num(x), num(y), num(w), num(h)).arg(fillMode));
    }
    bool RoundRectEx(double x, double y, double w, double h, double rw, double rh, int fillMode) override
    {
        return record(QStringLiteral("RoundRectEx(%1,%2,%3,%4,%5,%6,%7)")
                          .arg(num(x), num(y), num(w), num(h), num(rw), num(rh))
                          .arg(fillMode));
    }
    int InsertPicture(const QImage &pic, double x, double y, double w, double h) override
    {
        // The image is kept while only its placement is recorded. The result is always 0.
        pictures.append(pic);
        record(QStringLiteral("InsertPicture(%1,%2,%3,%4)").arg(num(x), num(y), num(w), num(h)));
        return 0;
    }

    // The recorded calls whose text starts with prefix.
    QStringList callsOf(const QString &prefix) const
    {
        QStringList found;
        for (const QString &call : calls) {
            if (call.startsWith(prefix))
                found.append(call);
        }
        return found;
    }

private:
    // Up to ten significant digits with no trailing zeros, so 12.0 prints "12" and 8.5 prints
    // "8.5", which keeps the expected call strings short.
    static QString num(double value) { return QString::number(value, 'g', 10); }
    // Always true, so the one-line overrides can return its result directly.
    bool record(const QString &call)
    {
        calls.append(call);
        return true;
    }
};
