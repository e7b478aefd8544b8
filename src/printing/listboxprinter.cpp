#include "listboxprinter.h"

#include <QPrinter>
#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

#include "a4printer.h"
#include "controls/listbase.h"
#include "dynapdfgraphics.h"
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

QString withoutTrailingSpace(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// The places where a line of text may break, up to its end: after every line feed, and between
// line feeds where the line-break finder allows. The text is split at its line feeds first, since
// the finder sees no break after a line feed that follows a digit.
QList<qsizetype> lineBreaks(const QString &text)
{
    QList<qsizetype> breaks;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype feed = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype end = feed < 0 ? text.size() : feed;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text.mid(start, end - start));
        for (qsizetype b = finder.toNextBoundary(); b > 0 && start + b < end;
             b = finder.toNextBoundary())
            breaks.append(start + b);
        start = feed < 0 ? end : end + 1;
        breaks.append(start);
    }
    return breaks;
}

// Cuts word between its characters into lines no wider than room, at least one character a line.
QString brokenWord(const PrinterGraphics &g, const QString &word, double room)
{
    QString lines;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
    qsizetype lineStart = 0;
    qsizetype fitting = 0;
    for (qsizetype b = characters.toNextBoundary(); b > 0; b = characters.toNextBoundary()) {
        // Only the line being filled is measured again, never the word from its start.
        if (fitting > lineStart && g.StringWidth(word.mid(lineStart, b - lineStart)) > room) {
            lines += word.mid(lineStart, fitting - lineStart) + QLatin1Char('\n');
            lineStart = fitting;
        }
        fitting = b;
    }
    return lines + word.mid(lineStart);
}

// Cuts every word of text that is wider than its column's room (the width less the 3 points the
// text starts in) between its characters, so that it wraps inside the column instead of running
// over the next one. A width of 0 wraps nothing.
QString breakLongWords(const PrinterGraphics &g, const QString &text, int width)
{
    const double room = width - 3;
    if (width <= 0 || g.StringWidth(text) <= room)
        return text;
    QString broken;
    qsizetype start = 0;
    for (const qsizetype end : lineBreaks(text)) {
        const QString piece = text.mid(start, end - start);
        const QString word = withoutTrailingSpace(piece);
        if (g.StringWidth(word) <= room) {
            broken += piece;
        } else {
            if (!broken.isEmpty() && !broken.endsWith(QLatin1Char('\n')))
                broken += QLatin1Char('\n');
            broken += brokenWord(g, word, room) + piece.mid(word.size());
        }
        start = end;
    }
    return broken;
}

// How much of text, cut where a line may break, prints within room at the given wrap width; at
// least its first line, which a page with nothing else on it must take however tall it is.
qsizetype fittingLength(const PrinterGraphics &g, const QString &text, int width, double room)
{
    const QList<qsizetype> breaks = lineBreaks(text);
    if (breaks.isEmpty())
        return text.size();
    // Heights grow with the length, so the longest start that fits is found by halving.
    qsizetype low = 0;
    qsizetype high = breaks.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        const QString start = withoutTrailingSpace(text.left(breaks.at(middle)));
        if (textBlockHeight(g, start, width) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    return breaks.at(low);
}

// The grid's foot, top + height, kept on the printable area: the month printout passes the page's
// height below its title.
int gridBottom(int top, int height, int pageHeight)
{
    return std::min(top + height, pageHeight);
}

// The width of text's widest line: a line feed ends a line.
template<class Surface>
double widestLine(const Surface &g, const QString &text)
{
    double widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, g.StringWidth(line));
    return widest;
}

// The font that the last cell drawn leaves on the surface, which the next page's headings take.
struct FontState
{
    QString family;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

FontState fontState(const PrinterGraphics &g)
{
    return {g.TextFont(), g.TextSize(), g.Bold(), g.Italic(), g.Underline()};
}

void setFontState(PrinterGraphics &g, const FontState &state)
{
    g.setTextFont(state.family);
    g.setTextSize(state.size);
    g.setBold(state.bold);
    g.setItalic(state.italic);
    g.setUnderline(state.underline);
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
void ListboxPrinter::setCellFont(Surface &g, const QString &fontName, int row, int col,
                                 int textSize)
{
    g.setTextFont(fontName);
    g.setTextSize(textSize);
    g.setBold(source->CellBold(row, col));
    // The list keeps no italic or underlined cells.
    g.setItalic(false);
    g.setUnderline(false);
}

template<class Surface>
void ListboxPrinter::paintCell(Surface &g, int row, int col, int x, int y, int width,
                               const QString &text, int height)
{
    if (row % 2 == 0) {
        g.setForeColor(backColor);
        g.FillRect(x, y, width, height);
    }
    g.setForeColor(TextColor);

    if (isCheckBox(row, col)) {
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
        // The widest line ends 3 points before the column's right edge.
        tx = x + width - truncated(widestLine(g, text)) - 3;
        if (tx < x)
            tx = x - 3;
        break;
    default:
        break;
    }
    drawText(g, text, tx, y + g.TextAscent(), width);
}

template<class Surface>
void ListboxPrinter::drawCell(Surface &g, const QString &fontName, int row, int col, int x, int y,
                              int width, int &height, int textSize)
{
    setCellFont(g, fontName, row, col, textSize);
    const QString text = source->Cell(row, col);
    height = textBlockHeight(g, text, width);
    paintCell(g, row, col, x, y, width, text, height);
}

double ListboxPrinter::printWidth(int col) const
{
    return m_widened.value(col, widthActual(*source, col));
}

// Printable width over the summed widths; columns of no width keep their widths.
double ListboxPrinter::fitScale(bool fit, int lastCol, int width) const
{
    if (!fit)
        return 1;
    double sum = 0;
    for (int c = 0; c <= lastCol; ++c)
        sum += printWidth(c);
    return sum > 0 ? width / sum : 1;
}

void ListboxPrinter::widenWholeLineColumns(PrinterGraphics &g, bool fit, int lastCol,
                                           int textSize)
{
    m_widened.clear();
    if (!fit)
        return;
    const FontState kept = fontState(g);
    const QString fontName = source->font().family();
    const double page = g.Width();
    for (const int col : wholeLineColumns) {
        if (col > lastCol || widthActual(*source, col) == 0)
            continue;
        // A list repeats a few texts (dates) over many rows: each is measured once.
        QSet<QString> measured[2];
        double widest = 0;
        for (int r = 0; r < source->ListCount(); ++r) {
            const QString text = source->Cell(r, col);
            const bool bold = source->CellBold(r, col);
            if (text.isEmpty() || isCheckBox(r, col) || measured[bold].contains(text))
                continue;
            measured[bold].insert(text);
            setCellFont(g, fontName, r, col, textSize);
            widest = std::max(widest, widestLine(g, text));
        }
        // The text starts 3 in and keeps 3 clear of the next column; a point more for the
        // widths' rounding down.
        const double needed = std::ceil(widest) + 7;
        double others = 0;
        for (int c = 0; c <= lastCol; ++c)
            others += c == col ? 0 : printWidth(c);
        const double printed = page * printWidth(col) / (others + printWidth(col));
        if (printed >= needed || needed >= page || others <= 0)
            continue;
        // The width that, fitted with the others to the page, prints as needed: the other
        // columns share what is left in their own proportions.
        m_widened.insert(col, needed * others / (page - needed));
    }
    setFontState(g, kept);
}

bool ListboxPrinter::isCheckBox(int row, int col) const
{
    return source->listModel()->effectiveCellType(row, col) == ListModel::TypeCheckbox;
}

template<class Surface>
int ListboxPrinter::drawHeadings(Surface &g, const QString &fontName, int startCol, float scale,
                                 QList<int> &xs, int y, int lastCol, int textSize, bool draw)
{
    // A list without a heading row still gets its column positions, so its rows print.
    const bool drawn = source->HasHeading();
    xs.clear();
    g.setTextFont(fontName);
    g.setTextSize(textSize);
    int sum = 0;
    int rowHeight = 0;
    for (int c = startCol; c <= lastCol; ++c) {
        const int w = truncated(double(scale) * printWidth(c));
        if (drawn) {
            const QString heading = source->Heading(c);
            const int h = textBlockHeight(g, heading, w);
            const double sw = g.StringWidth(heading);
            const int indent = w > sw ? truncated(w / 2.0 - sw / 2.0) : 3;
            if (draw)
                drawText(g, heading, sum + indent, y + g.TextAscent(), w);
            rowHeight = std::max(rowHeight, h);
        }
        xs.append(sum);
        sum += w;
    }
    if (!drawn || !draw)
        return drawn ? rowHeight : 0;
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
            const int w = truncated(table.cellScale * printWidth(c));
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

template<class DrawTop>
void ListboxPrinter::printRows(PrinterGraphics &g, QList<int> &xs, const Table &table,
                               DrawTop drawTop, int textSize)
{
    const QString fontName = source->font().family();
    const double pageHeight = table.pageHeight;
    // The headings take the font the last cell drawn left, the surface's own before any cell.
    FontState carried = fontState(g);
    drawTop(false);
    setFontState(g, carried);
    const int columns = std::min(table.lastPrinted + 1, int(xs.size()));
    const auto widthOf = [&](int c) { return truncated(table.cellScale * printWidth(c)); };

    int y = 0;
    double gridTop = table.gridTop;
    bool firstPage = true;
    bool pageOpen = false;
    bool pageHasHeadings = false;
    bool pageHasRows = false;
    // A page begins with the headings when they and a line of the row that follows fit on it.
    // Otherwise they give way: the rows start at the table's top, or on a page after the first,
    // whose band above the table is empty, at the page's top when not even a line fits there.
    const auto openPage = [&](int line) {
        setFontState(g, carried);
        const int belowHeadings = drawTop(false);
        setFontState(g, carried);
        pageHasHeadings = line == 0 || belowHeadings + line <= pageHeight;
        if (pageHasHeadings) {
            y = drawTop(true);
            gridTop = table.gridTop;
        } else {
            y = firstPage || table.top + line <= pageHeight ? table.top : 0;
            gridTop = std::min<double>(table.gridTop, y);
        }
        pageOpen = true;
    };
    const auto endPage = [&] {
        if (pageHasHeadings || pageHasRows)
            drawGridLines(g, xs, gridTop, table.gridBottom);
        g.NextPage();
        firstPage = false;
        pageOpen = false;
        pageHasRows = false;
    };
    // line: the height of the next row's first line; 0 when no row follows.
    const auto beginPage = [&](int line) {
        if (pageOpen)
            return;
        openPage(line);
        // The first page keeps the caller's band above the table; when no line fits below it,
        // the rows begin on the next page. Without a row to come, the headings stay where they are.
        if (line > 0 && y > 0 && y + line > pageHeight) {
            endPage();
            openPage(line);
        }
    };

    // Each cell's text still to print and its height, 0 once the cell is printed.
    QList<QString> texts(columns);
    QList<int> heights(columns);
    // The height of the first line that row r's cells still have to print: the least part of
    // them that a page takes.
    const auto firstLineHeight = [&](int r) {
        int line = 0;
        for (int c = 0; c < columns; ++c) {
            if (heights.at(c) == 0)
                continue;
            setCellFont(g, fontName, r, c, textSize);
            if (isCheckBox(r, c)) {
                line = std::max(line, heights.at(c));
                continue;
            }
            const QString &text = texts.at(c);
            const qsizetype least = fittingLength(g, text, widthOf(c), 0);
            line = std::max(line, textBlockHeight(g, withoutTrailingSpace(text.left(least)),
                                                  widthOf(c)));
        }
        return line;
    };

    for (int r = 0; r < source->ListCount(); ++r) {
        int rowHeight = 0;
        for (int c = 0; c < columns; ++c) {
            setCellFont(g, fontName, r, c, textSize);
            texts[c] = source->Cell(r, c);
            if (!isCheckBox(r, c))
                texts[c] = breakLongWords(g, texts.at(c), widthOf(c));
            heights[c] = textBlockHeight(g, texts.at(c), widthOf(c));
            rowHeight = std::max(rowHeight, heights.at(c));
        }
        // A row that does not fit under the rows of its page starts the next one.
        if (pageOpen && pageHasRows && y + rowHeight > pageHeight)
            endPage();
        // Measured only for a page to open: most rows go under others on an open page.
        if (!pageOpen)
            beginPage(firstLineHeight(r));
        // Only a row taller than what a page leaves it goes on down the next ones, cut between
        // lines; every page takes at least one line of it, so the printout comes to an end.
        while (y + rowHeight > pageHeight) {
            int printed = 0;
            rowHeight = 0;
            for (int c = 0; c < columns; ++c) {
                if (heights.at(c) == 0)
                    continue;
                setCellFont(g, fontName, r, c, textSize);
                if (isCheckBox(r, c)) {
                    paintCell(g, r, c, xs.at(c), y, widthOf(c), texts.at(c), heights.at(c));
                    printed = std::max(printed, heights.at(c));
                    heights[c] = 0;
                    continue;
                }
                const QString &text = texts.at(c);
                const qsizetype cut = fittingLength(g, text, widthOf(c), pageHeight - y);
                const QString part = withoutTrailingSpace(text.left(cut));
                const int partHeight = textBlockHeight(g, part, widthOf(c));
                paintCell(g, r, c, xs.at(c), y, widthOf(c), part, partHeight);
                printed = std::max(printed, partHeight);
                texts[c] = text.mid(cut);
                heights[c] = texts.at(c).isEmpty() ? 0 : textBlockHeight(g, texts.at(c), widthOf(c));
                rowHeight = std::max(rowHeight, heights.at(c));
            }
            carried = fontState(g);
            pageHasRows = true;
            if (rowHeight == 0) {
                // Its last line did not fit even on a page of its own.
                y += printed;
                break;
            }
            endPage();
            beginPage(firstLineHeight(r));
        }
        for (int c = 0; c < columns; ++c) {
            if (heights.at(c) == 0)
                continue;
            setCellFont(g, fontName, r, c, textSize);
            paintCell(g, r, c, xs.at(c), y, widthOf(c), texts.at(c), heights.at(c));
        }
        carried = fontState(g);
        y += rowHeight + 2;
        pageHasRows = true;
    }
    // Only an empty list prints a page of headings alone.
    beginPage(0);
    drawGridLines(g, xs, gridTop, table.gridBottom);
}

int ListboxPrinter::headingRow(PrinterGraphics &g, float scale, QList<int> &xs, int y,
                               int lastCol, int textSize, bool draw)
{
    return draw ? printHeadersModificato(0, g, scale, xs, y, lastCol, textSize)
                : drawHeadings(g, source->font().family(), 0, scale, xs, y, lastCol, textSize,
                               false);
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
    printer.setDocName(jobName);
    if (!A4Printer::choose(printer, true))
        return;
    PrinterGraphics g(printer);
    if (!g.isActive())
        return;

    Table table;
    table.lastPrinted = lastColumn(lb, lastCol);
    table.pageHeight = g.Height();
    widenWholeLineColumns(g, fit, table.lastPrinted, textSize);
    if (variant == DialogVariant::Modificato) {
        table.cellScale = fitScale(fit, table.lastPrinted, g.Width());
        table.top = top;
        table.gridTop = top;
        table.gridBottom = gridBottom(top, height, g.Height());
        const auto drawTop = [&](bool draw) {
            return top + headingRow(g, float(table.cellScale), xs, top, lb.ColumnCount() - 1, 10,
                                    draw) + 3;
        };
        printRows(g, xs, table, drawTop, textSize);
        return;
    }

    const float scale = float(fitScale(fit, table.lastPrinted, g.Width()));
    table.cellScale = scale;
    table.gridBottom = g.Height();
    const int lastHeading = lb.ColumnCount() - 1;
    const auto drawTop = [&](bool draw) {
        if (variant == DialogVariant::Print || StringaIntestazione.isEmpty())
            return headingRow(g, scale, xs, 0, lastHeading, 10, draw) + 3;
        // The title keeps the surface's font: its own on the first page, the list's later.
        const int wrap = g.Width() - 10;
        g.setTextSize(StringaIntestazioneDimensione);
        g.setBold(true);
        if (draw)
            g.DrawString(StringaIntestazione, 0, 15, wrap);
        const int titleBlock = truncated(g.StringHeight(StringaIntestazione, wrap) + 15);
        table.gridTop = titleBlock;
        return titleBlock + headingRow(g, scale, xs, titleBlock, lastHeading, 10, draw) + 5;
    };
    printRows(g, xs, table, drawTop, textSize);
}

PrinterGraphics &ListboxPrinter::printModificatoRitorno(PrinterGraphics &g, const ListBase &lb,
                                                        bool fit, int top, int height,
                                                        int lastCol, int textSize)
{
    source = &lb;
    QList<int> xs;
    Table table;
    table.lastPrinted = lastColumn(lb, lastCol);
    widenWholeLineColumns(g, fit, table.lastPrinted, textSize);
    table.cellScale = fitScale(fit, table.lastPrinted, g.Width());
    table.pageHeight = g.Height();
    table.top = top;
    table.gridTop = top;
    table.gridBottom = gridBottom(top, height, g.Height());
    const auto drawTop = [&](bool draw) {
        return top + headingRow(g, float(table.cellScale), xs, top, table.lastPrinted, textSize,
                                draw) + 3;
    };
    printRows(g, xs, table, drawTop, textSize);
    return g;
}

DynaPDFGraphics &ListboxPrinter::printModificatoRitornoPDF(DynaPDFGraphics &g, const ListBase &lb,
                                                           bool fit, int top, int height,
                                                           int lastCol, int textSize,
                                                           const QString &fontName)
{
    source = &lb;
    m_widened.clear();
    QList<int> xs;
    Table table;
    table.lastPrinted = lastColumn(lb, lastCol);
    // Held as a float from the start, for the cells as for the headings.
    const float scale = float(fitScale(fit, table.lastPrinted, g.Width()));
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
