#include "listboxprinter.h"

#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "controls/listbase.h"
#include "dynapdfgraphics.h"
#include "printdialogs.h"
#include "printergraphics.h"

namespace {

enum Alignment { AlignDefault = 0, AlignCentre = 2, AlignRight = 3 };

int truncated(double value)
{
    return int(std::trunc(value));
}

int columnAlignment(const ListBase &lb, int column)
{
    const Qt::Alignment horizontal = lb.ColumnAlignment(column) & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return AlignCentre;
    if (horizontal & Qt::AlignRight)
        return AlignRight;
    return AlignDefault;
}

int widthActual(const ListBase &lb, int column)
{
    return lb.isColumnHidden(column) ? 0 : lb.columnWidth(column);
}

// The last column that exists: lastCol, or the list's last column when lastCol is negative or
// beyond the list.
int lastColumn(const ListBase &lb, int lastCol)
{
    const int last = lb.ColumnCount() - 1;
    return lastCol < 0 ? last : std::min(lastCol, last);
}

// Printable width over the summed on-screen widths; columns of no width keep their widths.
double fitScale(const ListBase &lb, bool fit, int lastCol, int width)
{
    if (!fit)
        return 1;
    double sum = 0;
    for (int c = 0; c <= lastCol; ++c)
        sum += widthActual(lb, c);
    return sum > 0 ? width / sum : 1;
}

// The printer surface keeps the baseline's fraction; the PDF adapter takes whole numbers.
void drawText(PrinterGraphics &g, const QString &text, int x, double baseline, int wrapWidth)
{
    g.DrawString(text, x, baseline, wrapWidth);
}

void drawText(DynaPDFGraphics &g, const QString &text, int x, double baseline, int wrapWidth)
{
    g.DrawString(text, x, truncated(baseline), wrapWidth, false);
}

template<class Surface>
int textBlockHeight(const Surface &g, const QString &text, int wrapWidth)
{
    int height = truncated(g.StringHeight(text, wrapWidth));
    if (g.TextHeight() > height)
        height = truncated(g.TextHeight());
    return height;
}

// Start of a text of width sw centred in a column, or 3 into the column when that falls left.
int centredStart(int x, int width, int sw)
{
    const int tx = truncated(x + 3 + width / 2.0 - sw / 2.0);
    return tx < x ? x + 3 : tx;
}

} // namespace

ListboxPrinter::ListboxPrinter()
    : lineColor(221, 221, 221)
    , TextColor(0, 0, 0)
    , backColor(245, 245, 245)
{
}

template<class Surface>
void ListboxPrinter::drawCell(Surface &g, const QString &fontName, int row, int col, int x, int y,
                              int width, int &height, int textSize)
{
    const QString text = source->Cell(row, col);
    g.setTextFont(fontName);
    g.setTextSize(textSize);
    g.setBold(source->CellBold(row, col));
    // The list keeps no italic or underlined cells.
    g.setItalic(false);
    g.setUnderline(false);

    height = textBlockHeight(g, text, width);
    if (row % 2 == 0) {
        g.setForeColor(backColor);
        g.FillRect(x, y, width, height);
    }
    g.setForeColor(TextColor);

    if (source->listModel()->effectiveCellType(row, col) == ListModel::TypeCheckbox) {
        const QString mark = source->CellCheck(row, col) ? QStringLiteral("X")
                                                         : QStringLiteral("O");
        const int sw = truncated(g.StringWidth(mark));
        drawText(g, mark, centredStart(x, width, sw), y + g.TextAscent(), width);
        return;
    }

    const int sw = truncated(g.StringWidth(text));
    int tx = x + 3;
    switch (columnAlignment(*source, col)) {
    case AlignCentre:
        tx = centredStart(x, width, sw);
        break;
    case AlignRight:
        tx = x + width - sw - 3;
        if (tx < x)
            tx = x - 3;
        break;
    default:
        break;
    }
    drawText(g, text, tx, y + g.TextAscent(), width);
}

template<class Surface>
int ListboxPrinter::drawHeadings(Surface &g, const QString &fontName, int startCol, float scale,
                                 QList<int> &xs, int y, int lastCol, int textSize)
{
    // A list without a heading row still gets its column positions, so its rows print.
    const bool drawn = source->HasHeading();
    xs.clear();
    g.setTextFont(fontName);
    g.setTextSize(textSize);
    int sum = 0;
    int rowHeight = 0;
    for (int c = startCol; c <= lastCol; ++c) {
        const int w = truncated(double(scale) * widthActual(*source, c));
        if (drawn) {
            const QString heading = source->Heading(c);
            const int h = textBlockHeight(g, heading, w);
            const double sw = g.StringWidth(heading);
            const int indent = w > sw ? truncated(w / 2.0 - sw / 2.0) : 3;
            drawText(g, heading, sum + indent, y + g.TextAscent(), w);
            rowHeight = std::max(rowHeight, h);
        }
        xs.append(sum);
        sum += w;
    }
    if (!drawn)
        return 0;
    g.setForeColor(lineColor);
    g.DrawLine(0, y + rowHeight, g.Width(), y + rowHeight);
    g.setForeColor(TextColor);
    return rowHeight;
}

template<class Surface>
void ListboxPrinter::drawGridLines(Surface &g, const QList<int> &xs, double from, double to)
{
    for (const int p : xs) {
        g.setForeColor(lineColor);
        g.DrawLine(p, from, p, to);
        g.setForeColor(TextColor);
    }
}

template<class Surface, class DrawTop, class DrawCell>
void ListboxPrinter::printTable(Surface &g, QList<int> &xs, const Table &table, DrawTop drawTop,
                                DrawCell drawCell)
{
    int y = drawTop();
    for (int r = 0; r < source->ListCount(); ++r) {
        int rowHeight = 0;
        for (int c = 0; c <= table.lastPrinted && c < xs.size(); ++c) {
            const int w = truncated(table.cellScale * widthActual(*source, c));
            int h = 0;
            drawCell(r, c, xs.at(c), y, w, h);
            rowHeight = std::max(rowHeight, h);
        }
        y += rowHeight + 2;
        // Only where the next row's first baseline would fall counts; a tall row runs over.
        if (y + g.TextAscent() > table.pageHeight) {
            drawGridLines(g, xs, table.gridTop, table.gridBottom);
            g.NextPage();
            y = drawTop();
        }
    }
    drawGridLines(g, xs, table.gridTop, table.gridBottom);
}

void ListboxPrinter::printCell(int row, int col, PrinterGraphics &g, int x, int y, int width,
                               int &height, int textSize)
{
    drawCell(g, source->font().family(), row, col, x, y, width, height, textSize);
}

int ListboxPrinter::printHeaders(int startCol, PrinterGraphics &g, float scale, QList<int> &xs,
                                 int y)
{
    return printHeadersModificato(startCol, g, scale, xs, y, source->ColumnCount() - 1, 10);
}

int ListboxPrinter::printHeadersModificato(int startCol, PrinterGraphics &g, float scale,
                                           QList<int> &xs, int y, int lastCol, int textSize)
{
    return drawHeadings(g, source->font().family(), startCol, scale, xs, y, lastCol, textSize);
}

int ListboxPrinter::printHeadersModificatoPDF(int startCol, DynaPDFGraphics &g, float scale,
                                              QList<int> &xs, int y, int lastCol, int textSize,
                                              const QString &fontName)
{
    return drawHeadings(g, fontName, startCol, scale, xs, y, lastCol, textSize);
}

void ListboxPrinter::printCellPDF(int row, int col, DynaPDFGraphics &g, int x, int y, int width,
                                  int &height, int textSize, const QString &fontName)
{
    drawCell(g, fontName, row, col, x, y, width, height, textSize);
}

void ListboxPrinter::print(const ListBase &lb, bool fit)
{
    printWithDialogs(lb, fit, -1, 10, 0, 0, DialogVariant::Print);
}

void ListboxPrinter::printColonne(const ListBase &lb, bool fit, int lastCol, int textSize)
{
    printWithDialogs(lb, fit, lastCol, textSize, 0, 0, DialogVariant::Colonne);
}

void ListboxPrinter::printModificato(const ListBase &lb, bool fit, int top, int height,
                                     int textSize)
{
    printWithDialogs(lb, fit, -1, textSize, top, height, DialogVariant::Modificato);
}

void ListboxPrinter::printWithDialogs(const ListBase &lb, bool fit, int lastCol, int textSize,
                                      int top, int height, DialogVariant variant)
{
    source = &lb;
    QList<int> xs;
    QPrinter printer(QPrinter::HighResolution);
    if (!PrintDialogs::pageSetup(printer) || !PrintDialogs::print(printer))
        return;
    PrinterGraphics g(printer);
    if (!g.isActive())
        return;

    Table table;
    table.lastPrinted = lastColumn(lb, lastCol);
    table.pageHeight = g.Height();
    if (variant == DialogVariant::Modificato) {
        table.cellScale = fitScale(lb, fit, table.lastPrinted, g.Width());
        table.gridTop = top;
        table.gridBottom = top + height;
        const auto drawTop = [&] {
            return top + printHeadersModificato(0, g, float(table.cellScale), xs, top,
                                                lb.ColumnCount() - 1, 10) + 3;
        };
        printTable(g, xs, table, drawTop, [&](int r, int c, int x, int y, int w, int &h) {
            printCell(r, c, g, x, y, w, h, textSize);
        });
        return;
    }

    const float scale = float(fitScale(lb, fit, table.lastPrinted, g.Width()));
    table.cellScale = scale;
    table.gridBottom = g.Height();
    const auto drawTop = [&] {
        if (variant == DialogVariant::Print || StringaIntestazione.isEmpty())
            return printHeaders(0, g, scale, xs, 0) + 3;
        // The title keeps the surface's font: its own on the first page, the list's later.
        const int wrap = g.Width() - 10;
        g.setTextSize(StringaIntestazioneDimensione);
        g.setBold(true);
        g.DrawString(StringaIntestazione, 0, 15, wrap);
        const int titleBlock = truncated(g.StringHeight(StringaIntestazione, wrap) + 15);
        table.gridTop = titleBlock;
        return titleBlock + printHeaders(0, g, scale, xs, titleBlock) + 5;
    };
    printTable(g, xs, table, drawTop, [&](int r, int c, int x, int y, int w, int &h) {
        printCell(r, c, g, x, y, w, h, textSize);
    });
}

PrinterGraphics &ListboxPrinter::printModificatoRitorno(PrinterGraphics &g, const ListBase &lb,
                                                        bool fit, int top, int height,
                                                        int lastCol, int textSize)
{
    source = &lb;
    QList<int> xs;
    Table table;
    table.lastPrinted = lastColumn(lb, lastCol);
    table.cellScale = fitScale(lb, fit, table.lastPrinted, g.Width());
    table.pageHeight = g.Height();
    table.gridTop = top;
    table.gridBottom = top + height;
    const auto drawTop = [&] {
        return top + printHeadersModificato(0, g, float(table.cellScale), xs, top,
                                            table.lastPrinted, textSize) + 3;
    };
    printTable(g, xs, table, drawTop, [&](int r, int c, int x, int y, int w, int &h) {
        printCell(r, c, g, x, y, w, h, textSize);
    });
    return g;
}

DynaPDFGraphics &ListboxPrinter::printModificatoRitornoPDF(DynaPDFGraphics &g, const ListBase &lb,
                                                           bool fit, int top, int height,
                                                           int lastCol, int textSize,
                                                           const QString &fontName)
{
    source = &lb;
    QList<int> xs;
    Table table;
    table.lastPrinted = lastColumn(lb, lastCol);
    // Held as a float from the start, for the cells as for the headings.
    const float scale = float(fitScale(lb, fit, table.lastPrinted, g.Width()));
    table.cellScale = scale;
    table.pageHeight = g.Height();
    table.gridTop = top;
    table.gridBottom = top + height;
    const auto drawTop = [&] {
        return top + printHeadersModificatoPDF(0, g, scale, xs, top, table.lastPrinted, textSize,
                                               fontName) + 3;
    };
    printTable(g, xs, table, drawTop, [&](int r, int c, int x, int y, int w, int &h) {
        printCellPDF(r, c, g, x, y, w, h, textSize, fontName);
    });
    return g;
}
