// A drawing surface on a printer, in points from the top left of the printable area, with text
// placed by its baseline and the font state kept between pages.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "rememberedprinters.h"

class QPrinter;
class QTemporaryFile;

namespace StartupWait {
class Watch;
}

class PrinterGraphics
{
public:
    // Starts painting on printer at 72 dots per inch, so one unit is one point.
    explicit PrinterGraphics(QPrinter &printer);
    // Ends the print job: names the file when the user chose one, else sends the pages to the
    // printer and says so when the print service does not take them. Pages whose file could not
    // be written whole are neither sent nor kept, and that is said. A file holds the pages the
    // print dialog chose, as a printer prints them. A choice that leaves no page (a range beyond
    // the last page, the even pages of one page) is said, and nothing is sent or kept; pages
    // chosen beyond the last are said once the others are printed. A printout of many pages that
    // takes more than a moment shows the wait window until it is sent or kept, never behind a box.
    ~PrinterGraphics();
    Q_DISABLE_COPY_MOVE(PrinterGraphics)

    // False when the printer refused to start.
    bool isActive() const;
    // For drawing in the same units with QPainter's own calls.
    QPainter &painter() { return m_painter; }

    QString TextFont() const { return m_font.family(); }
    void setTextFont(const QString &name);
    double TextSize() const { return m_font.pointSizeF(); }
    void setTextSize(double size);
    bool Bold() const { return m_font.bold(); }
    void setBold(bool on);
    bool Italic() const { return m_font.italic(); }
    void setItalic(bool on);
    bool Underline() const { return m_font.underline(); }
    void setUnderline(bool on);
    QColor ForeColor() const { return m_color; }
    void setForeColor(const QColor &color);

    // Width and height of the printable area.
    int Width() const;
    int Height() const;

    double TextAscent() const;
    // Height of one line of text.
    double TextHeight() const;
    double StringWidth(const QString &text) const;
    // Height of text wrapped at wrapWidth (no wrapping when wrapWidth is 0 or less).
    double StringHeight(const QString &text, int wrapWidth) const;

    // Draws text with its first baseline at y, wrapped at wrapWidth (none when 0 or less).
    void DrawString(const QString &text, double x, double y, int wrapWidth = 0);
    void DrawLine(double x1, double y1, double x2, double y2);
    void FillRect(double x, double y, double width, double height);

    // Ends the page and begins the next; the font and colour stay as they were.
    void NextPage();

private:
    void applyFont();
    QRectF textRect(const QString &text, int wrapWidth) const;
    // Sends the chosen pages; beyond says those chosen beyond the last page, when any were.
    void sendJob(bool ended, const QList<int> &chosen, const QString &beyond);
    // Throws the ended job away, nothing sent or kept: the pages' file is removed, and the
    // printers to start on are as they were before the printout.
    void discard();
    // What keeps the wait window painted while the pages are read back.
    std::function<void()> keepWaitPainted();
    // Closes the wait window, then says text.
    void say(const QString &text);

    QPrinter &m_printer;
    QPainter m_painter;
    QFont m_font;
    QColor m_color = Qt::black;
    QString m_chosenFile;
    // The file the pages are saved in, once those the print dialog chose are whole.
    QString m_file;
    // The pages drawn so far.
    int m_pages = 1;
    // The printer the pages go to, and what was remembered before the printout chose it.
    QString m_jobPrinter;
    RememberedPrinters::Kept m_remembered;
    // What the print dialog left for the print service; a file takes its pages from it.
    QStringList m_jobOptions;
    // The pages for the printer, sent when they are all drawn.
    std::unique_ptr<QTemporaryFile> m_spool;
    // Shows the wait window while the pages are drawn, read back and sent, once that takes long.
    std::unique_ptr<StartupWait::Watch> m_wait;
};
