// Prints the rows of a list as a table: headings with a rule on every page, shaded even rows,
// check boxes as "X" and "O", grid lines at the columns' left edges. On a printer a row that does
// not fit under the rows of its page starts the next one, and on a page too short for the
// headings and a line the headings give way. Also onto the PDF drawing adapter.
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

class DynaPDFGraphics;
class ListBase;
class PrinterGraphics;

class ListboxPrinter
{
public:
    ListboxPrinter();
    Q_DISABLE_COPY_MOVE(ListboxPrinter)

    // Printed above the headings on every page by printColonne, when not empty.
    QString StringaIntestazione;
    int StringaIntestazioneDimensione = 10;
    // What the printout is called: its print job's name, and its file's when it is saved.
    QString jobName;
    // Columns whose lines print whole on the printer (dates): fitted to the page, such a column
    // is widened to its widest line, and the other columns share what is left.
    QList<int> wholeLineColumns;

    // Every column, after the page-setup and print dialogs; fit scales the columns to the
    // printable width.
    void print(const ListBase &lb, bool fit);
    // Cells of columns 0 to lastCol in textSize, headings of every column, after the dialogs.
    void printColonne(const ListBase &lb, bool fit, int lastCol, int textSize);
    // Every column with the table from top, grid lines from top to top + height.
    void printModificato(const ListBase &lb, bool fit, int top, int height, int textSize);
    // Columns 0 to lastCol (every column when lastCol < 0) on the caller's surface, which it
    // gets back with the print job still open.
    PrinterGraphics &printModificatoRitorno(PrinterGraphics &g, const ListBase &lb, bool fit,
                                            int top, int height, int lastCol, int textSize);
    // As printModificatoRitorno, on the PDF drawing adapter, in the font fontName.
    DynaPDFGraphics &printModificatoRitornoPDF(DynaPDFGraphics &g, const ListBase &lb, bool fit,
                                               int top, int height, int lastCol, int textSize,
                                               const QString &fontName);

protected:
    void printCell(int row, int col, PrinterGraphics &g, int x, int y, int width, int &height,
                   int textSize);
    int printHeaders(int startCol, PrinterGraphics &g, float scale, QList<int> &xs, int y);
    int printHeadersModificato(int startCol, PrinterGraphics &g, float scale, QList<int> &xs,
                               int y, int lastCol, int textSize);
    int printHeadersModificatoPDF(int startCol, DynaPDFGraphics &g, float scale, QList<int> &xs,
                                  int y, int lastCol, int textSize, const QString &fontName);
    void printCellPDF(int row, int col, DynaPDFGraphics &g, int x, int y, int width, int &height,
                      int textSize, const QString &fontName);

    const ListBase *source = nullptr;
    QColor lineColor;
    QColor TextColor;
    QColor backColor;

private:
    QHash<int, double> m_widened;
    struct Table
    {
        int lastPrinted = -1;
        double cellScale = 1;
        double pageHeight = 0;
        double gridTop = 0;
        double gridBottom = 0;
        // Where the table starts: the rows start there on a page whose headings give way.
        int top = 0;
    };

    template<class Surface>
    void setCellFont(Surface &g, const QString &fontName, int row, int col, int textSize);
    // Shading and text of a cell whose font is set, text in place of the cell's own.
    template<class Surface>
    void paintCell(Surface &g, int row, int col, int x, int y, int width, const QString &text,
                   int height);
    bool isCheckBox(int row, int col) const;
    // A column's width as printed before the fit's scale: its width in the list, or wider.
    double printWidth(int col) const;
    double fitScale(bool fit, int lastCol, int width) const;
    void widenWholeLineColumns(PrinterGraphics &g, bool fit, int lastCol, int textSize);
    template<class Surface>
    void drawCell(Surface &g, const QString &fontName, int row, int col, int x, int y, int width,
                  int &height, int textSize);
    template<class Surface>
    int drawHeadings(Surface &g, const QString &fontName, int startCol, float scale,
                     QList<int> &xs, int y, int lastCol, int textSize, bool draw = true);
    // The printer's heading row from column 0, drawn or only measured; xs is filled either way.
    int headingRow(PrinterGraphics &g, float scale, QList<int> &xs, int y, int lastCol,
                   int textSize, bool draw);
    template<class Surface>
    void drawGridLines(Surface &g, const QList<int> &xs, double from, double to);
    template<class Surface, class DrawTop, class DrawCell>
    void printTable(Surface &g, QList<int> &xs, const Table &table, DrawTop drawTop,
                    DrawCell drawCell);
    // The printer's rows: each measured before it is drawn, so that no word runs off a page, and
    // every page takes a line of a row. drawTop(draw) gives the y where the rows begin under the
    // page's title and headings, and draws them when draw is true.
    template<class DrawTop>
    void printRows(PrinterGraphics &g, QList<int> &xs, const Table &table, DrawTop drawTop,
                   int textSize);

    // The three variants that show the dialogs; only printColonne has a title.
    enum class DialogVariant { Print, Colonne, Modificato };
    void printWithDialogs(const ListBase &lb, bool fit, int lastCol, int textSize, int top,
                          int height, DialogVariant variant);
};
