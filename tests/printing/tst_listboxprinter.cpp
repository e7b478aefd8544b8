// Printing a list to a PDF printer and reading the pages back with poppler's tools.
#include <QApplication>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

#include "controls/listbase.h"
#include "pdfcheck.h"
#include "core/messages.h"
#include "printing/listboxprinter.h"
#include "testlists.h"
#include "printing/printdialogs.h"
#include "printing/printergraphics.h"
#include "printtopdf.h"

namespace {

// Margin in points on each side of the A4 test page.
constexpr double kMargin = 36;

// Truncation toward zero, used wherever an expected position takes an integer part.
int whole(double v)
{
    return int(std::trunc(v));
}

// Text measures at one unit a point, as the printer surface measures them.
QFontMetricsF metrics(int size, bool bold = false)
{
    // One static device for the whole run; at 72 dots per inch, one device unit is one point.
    static QTemporaryDir dir;
    static QPdfWriter device(dir.filePath(QStringLiteral("m.pdf")));
    device.setResolution(72);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(size);
    font.setBold(bold);
    return QFontMetricsF(font, &device);
}

int lineHeight(int size)
{
    return whole(metrics(size).height());
}

// A4 portrait in PDF with 36-point margins; the page setup handler applies the same layout, so
// these measures match the printed page.
void preparePdf(QPrinter &printer, const QString &file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point);
}

int printableWidth()
{
    QPrinter printer;
    // Only the layout is read; nothing is printed to this file.
    preparePdf(printer, QStringLiteral("/dev/null"));
    // The page less the margins at 72 dots per inch: about 595 less 72, so roughly 523 points
    // wide, and about 842 less 72, so roughly 770 high.
    return printer.pageLayout().paintRectPixels(72).width();
}

int printableHeight()
{
    QPrinter printer;
    preparePdf(printer, QStringLiteral("/dev/null"));
    return printer.pageLayout().paintRectPixels(72).height();
}

// Column left edges when the first columns are fitted to the printable width.
QList<int> fittedColumns(const QList<int> &widths, int summed)
{
    double sum = 0;
    for (int c = 0; c < summed; ++c)
        sum += widths.at(c);
    // The scale is rounded to float before being applied. With widths 100, 200, 300 and 50 and the
    // first three summed, it is about 523/600, roughly 0.872.
    const float scale = float(printableWidth() / sum);
    QList<int> xs;
    int x = 0;
    for (const int w : widths) {
        xs.append(x);
        // Each column is truncated on its own. With the example scale the edges come to about 0,
        // 87, 261, 522 and 565, so the fitted columns fall short of the printable width by under a
        // point each, and later columns run past it.
        x += whole(double(scale) * w);
    }
    xs.append(x);
    return xs;
}

// How many rows of one line fit on a page whose table starts at first.
int rowsPerPage(int first, int size)
{
    int y = first;
    int rows = 0;
    // The do-while counts at least one row; y becomes the top of the next row, and counting stops
    // once that row's ascent would pass the printable height.
    do {
        y += lineHeight(size) + 2;
        ++rows;
    } while (!(y + metrics(size).ascent() > printableHeight()));
    return rows;
}

// One row of the two columns H and I, unfitted, with text in column aligned as given.
void printOneRow(const QString &widths, int column, int alignment, const QString &text)
{
    // One data row, two columns; false leaves widths in points, so column 1 starts 40 or 60 points
    // in.
    auto lb = makeList(widths, QStringLiteral("H\tI"), 1);
    lb->setColumnAlignment(column, Qt::Alignment(alignment));
    lb->setCell(0, column, text);
    ListboxPrinter printer;
    printer.printColonne(*lb, false, 1, 10);
}

} // namespace

class TestListboxPrinter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void columnsFillThePrintableWidth();
    void headingsOnEveryPageAndPageBreakRule();
    void lastRowFillingAPageLeavesNoPageOfHeadings();
    void emptyListPrintsOnePageOfHeadings();
    void evenRowsAreShadedAndGridLinesDrawn();
    void alignments_data();
    void alignments();
    void checkBoxesPrintXAndO();
    void boldRowMakesNextHeadingsBold();
    void cancelledDialogPrintsNothing_data();
    void cancelledDialogPrintsNothing();
    void printerThatCannotStartIsReported();
    void printModificatoRitornoDrawsBelowCallersTitle();
    void titleAboveHeadings();
    void printHasNoTitle();
    void oddListsPrintWithoutFailing_data();
    void oddListsPrintWithoutFailing();
    void wideHeadingStartsThreeInAndWraps();
    void printModificatoDrawsTheTableFromTop();
    void tallRowsLoseNoWordAtTheFootOfAPage_data();
    void tallRowsLoseNoWordAtTheFootOfAPage();
    void longWordWrapsInsideItsColumn_data();
    void longWordWrapsInsideItsColumn();
    void brokenWordsOfARowTallerThanAPageStayOnThePaper();

private:
    // Read by the page setup handler at call time, so a test that changes it redirects the output.
    QString m_pdf;
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_setupAnswer = true;
    bool m_printAnswer = true;
};

void TestListboxPrinter::init()
{
    // A new folder for each test, so no test ever reads another test's PDF.
    m_dir = std::make_unique<QTemporaryDir>();
    m_pdf = m_dir->filePath(QStringLiteral("list.pdf"));
    m_setupAnswer = true;
    m_printAnswer = true;
    // Every page setup dialog prepares the PDF layout and answers with m_setupAnswer, which tests
    // can set before printing.
    PrintDialogs::setPageSetupHandler([this](QPrinter &printer) {
        preparePdf(printer, m_pdf);
        return m_setupAnswer;
    });
    PrintToPdf::printOnTheOfficePrinter();
    PrintDialogs::setPrintHandler([this](QPrinter &) { return m_printAnswer; });
}

void TestListboxPrinter::cleanup()
{
    PrintDialogs::setPageSetupHandler({});
    PrintToPdf::restoreDialogs();
}

void TestListboxPrinter::columnsFillThePrintableWidth()
{
    // Column 3 is beyond lastCol: its heading still prints, past the fitted width.
    auto lb = makeList(QStringLiteral("100,200,300,50"), QStringLiteral("A\tB\tC\tD"), 2);
    ListboxPrinter printer;
    printer.printColonne(*lb, true, 2, 10);

    const auto words = PdfCheck::words(m_pdf);
    const QList<int> xs = fittedColumns({100, 200, 300, 50}, 3);
    // Per-column truncation leaves at most about a point each, so three columns miss the edge by
    // under 3.
    QVERIFY(printableWidth() - xs.at(3) < 3);
    for (int c = 0; c < 3; ++c) {
        const auto cell = PdfCheck::wordsNamed(words, QStringLiteral("r0c%1").arg(c));
        QCOMPARE(cell.size(), 1);
        // Cell text starts 3 points inside its column.
        QVERIFY2(qAbs(cell.first().box.left() - (kMargin + xs.at(c) + 3)) < 0.5,
                 qPrintable(QString::number(cell.first().box.left())));
        const QString heading = QString(QChar('A' + c));
        const int w = xs.at(c + 1) - xs.at(c);
        const double sw = metrics(10).horizontalAdvance(heading);
        const auto head = PdfCheck::wordsNamed(words, heading);
        QCOMPARE(head.size(), 1);
        // Headings are centred: the column's left edge plus the truncated half of the width less
        // half the text's advance.
        QVERIFY(qAbs(head.first().box.left() - (kMargin + xs.at(c) + whole(w / 2.0 - sw / 2.0))) < 0.5);
    }
    QVERIFY(PdfCheck::wordsNamed(words, QStringLiteral("r0c3")).isEmpty());
    QVERIFY(PdfCheck::wordsNamed(words, QStringLiteral("id0")).isEmpty());

    // Rows follow each other at a line and 2 points.
    const auto row0 = PdfCheck::wordsNamed(words, QStringLiteral("r0c0")).first();
    const auto row1 = PdfCheck::wordsNamed(words, QStringLiteral("r1c0")).first();
    // Rows follow at line height plus 2; the first row sits line height plus 3 below the headings.
    QVERIFY(qAbs(row1.box.top() - row0.box.top() - (lineHeight(10) + 2)) < 0.5);
    const auto headA = PdfCheck::wordsNamed(words, QStringLiteral("A")).first();
    QVERIFY(qAbs(row0.box.top() - headA.box.top() - (lineHeight(10) + 3)) < 0.5);
}

void TestListboxPrinter::headingsOnEveryPageAndPageBreakRule()
{
    // The table starts line height plus 3 from the top, below one line of headings.
    const int perPage = rowsPerPage(lineHeight(10) + 3, 10);
    // Two full pages plus 5 rows, so exactly three pages are expected.
    const int rows = perPage * 2 + 5;
    auto lb = makeList(QStringLiteral("100,100"), QStringLiteral("Code\tName"), rows);
    ListboxPrinter printer;
    printer.printColonne(*lb, true, 1, 10);

    QCOMPARE(PdfCheck::pages(m_pdf), 3);
    const auto words = PdfCheck::words(m_pdf);
    const auto headings = PdfCheck::wordsNamed(words, QStringLiteral("Code"));
    QCOMPARE(headings.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(headings.at(i).page, i + 1);
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("r%1c0").arg(perPage - 1)).first().page, 1);
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("r%1c0").arg(perPage)).first().page, 2);
    const auto firstOnPage2 = PdfCheck::wordsNamed(words, QStringLiteral("r%1c0").arg(perPage)).first();
    const auto firstOnPage1 = PdfCheck::wordsNamed(words, QStringLiteral("r0c0")).first();
    // The first row on page 2 lies at the same height as on page 1, below repeated headings.
    QVERIFY(qAbs(firstOnPage2.box.top() - firstOnPage1.box.top()) < 0.5);
}

void TestListboxPrinter::lastRowFillingAPageLeavesNoPageOfHeadings()
{
    const int perPage = rowsPerPage(lineHeight(10) + 3, 10);
    // Exactly one page of rows; a page break after the last row would add a page of headings
    // alone.
    auto lb = makeList(QStringLiteral("100,100"), QStringLiteral("Code\tName"), perPage);
    ListboxPrinter printer;
    printer.printColonne(*lb, true, 1, 10);

    QCOMPARE(PdfCheck::pages(m_pdf), 1);
    const auto last = PdfCheck::wordsNamed(PdfCheck::words(m_pdf), QStringLiteral("r%1c1").arg(perPage - 1));
    QCOMPARE(last.size(), 1);
    // The last row ends inside the printable area.
    QVERIFY(last.first().box.bottom() <= kMargin + printableHeight() + 0.5);
}

void TestListboxPrinter::emptyListPrintsOnePageOfHeadings()
{
    auto lb = makeList(QStringLiteral("100,100"), QStringLiteral("Code\tName"), 0);
    ListboxPrinter printer;
    printer.printColonne(*lb, true, 1, 10);
    QCOMPARE(PdfCheck::pages(m_pdf), 1);
    QStringList texts;
    for (const auto &w : PdfCheck::words(m_pdf))
        texts.append(w.text);
    QCOMPARE(texts, QStringList({"Code", "Name"}));
    // The grid line at the second column runs down the page.
    const QImage page = PdfCheck::render(m_pdf, 1);
    const int x = int(kMargin) + fittedColumns({100, 100}, 2).at(1);
    // 400 points below the top margin, far under the headings, where only the grid line can be.
    const int y = int(kMargin) + 400;
    // The line may land on either side of the column boundary, so either of the two pixels may be
    // the dark one.
    QVERIFY(qMin(page.pixelColor(x - 1, y).red(), page.pixelColor(x, y).red()) < 250);
}

void TestListboxPrinter::evenRowsAreShadedAndGridLinesDrawn()
{
    auto lb = makeList(QStringLiteral("100,100"), QStringLiteral("Code\tName"), 3);
    ListboxPrinter printer;
    printer.printColonne(*lb, false, 1, 10);
    const QImage page = PdfCheck::render(m_pdf, 1);

    const int first = lineHeight(10) + 3;
    const int pitch = lineHeight(10) + 2;
    const auto pixelInRow = [&](int row, int dy) {
        return page.pixelColor(int(kMargin) + 60, int(kMargin) + first + row * pitch + dy);
    };
    // Even rows are shaded in grey 245 and odd rows stay white.
    QCOMPARE(pixelInRow(0, 1), QColor(245, 245, 245));
    QCOMPARE(pixelInRow(1, 1), QColor(Qt::white));
    QCOMPARE(pixelInRow(2, 1), QColor(245, 245, 245));
    // The 2 points after a shaded row stay white.
    QCOMPARE(pixelInRow(0, lineHeight(10) + 1), QColor(Qt::white));

    // The rule under the headings spans the page in the line colour.
    const int ruleY = int(kMargin) + lineHeight(10);
    // The rule may fall on this pixel row or the one above; whichever is darker is checked.
    const QColor rule = page.pixelColor(int(kMargin) + 300, ruleY).red() < 250
        ? page.pixelColor(int(kMargin) + 300, ruleY)
        : page.pixelColor(int(kMargin) + 300, ruleY - 1);
    // Darker than white but no darker than red 221: a light line, not black.
    QVERIFY2(rule.red() < 250 && rule.red() >= 221, qPrintable(rule.name()));
}

void TestListboxPrinter::alignments_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedOffset"); // from the column's left edge; INT_MIN: compute
    QTest::addColumn<bool>("breaks"); // one word wider than the column, cut into lines
    QTest::newRow("left") << int(Qt::AlignLeft) << QStringLiteral("abc") << 3 << false;
    QTest::newRow("right") << int(Qt::AlignRight) << QStringLiteral("abc") << INT_MIN << false;
    QTest::newRow("centre") << int(Qt::AlignHCenter) << QStringLiteral("abc") << INT_MIN << false;
    // Two words that fit the column alone: the text wraps, its first word placed as a whole.
    QTest::newRow("right, too wide") << int(Qt::AlignRight) << QStringLiteral("abcdefghijklmno pqrstuvwxyzabcd") << -3 << false;
    QTest::newRow("centre, too wide") << int(Qt::AlignHCenter) << QStringLiteral("abcdefghijklmno pqrstuvwxyzabcd") << 3 << false;
    // Its lines start where the widest of them ends 3 points before the column's right edge.
    QTest::newRow("right, a word that must break") << int(Qt::AlignRight)
                                                   << QStringLiteral("Panificiosenzaspazidavverolunghissimo") << INT_MIN << true;
}

void TestListboxPrinter::alignments()
{
    QFETCH(int, alignment);
    QFETCH(QString, text);
    QFETCH(int, expectedOffset);
    QFETCH(bool, breaks);
    printOneRow(QStringLiteral("40,100"), 1, alignment, text);

    // Unfitted, so column 1 begins 40 points in and is 100 points wide.
    const int x = 40;
    const int w = 100;
    if (breaks) {
        QList<PdfCheck::Word> lines;
        QString joined;
        double widest = 0;
        for (const auto &word : PdfCheck::words(m_pdf)) {
            // Skips the word in column 0, allowing 5 points of tolerance, and the heading I.
            if (word.box.left() < kMargin + x - 5 || word.text == QLatin1String("I"))
                continue;
            lines.append(word);
            joined += word.text;
            widest = qMax(widest, metrics(10).horizontalAdvance(word.text));
        }
        QVERIFY(lines.size() > 1);
        // The pieces joined give back the word, so breaking drops no character.
        QCOMPARE(joined, text);
        for (const auto &line : lines) {
            // Every piece starts at the same x, set by the widest piece ending 3 points before the
            // column's right edge.
            QVERIFY2(qAbs(line.box.left() - (kMargin + x + w - whole(widest) - 3)) < 0.5,
                     qPrintable(QString::number(line.box.left() - kMargin - x)));
            QVERIFY(line.box.right() <= kMargin + x + w + 0.5);
        }
        return;
    }
    const int sw = whole(metrics(10).horizontalAdvance(text));
    if (expectedOffset == INT_MIN) {
        // For example, with an advance of 15, right alignment gives 100 - 15 - 3 = 82, and
        // centring gives whole(3 + 50 - 7.5) = 45.
        expectedOffset = alignment == Qt::AlignRight ? w - sw - 3
                                                     : whole(3 + w / 2.0 - sw / 2.0);
    }
    // Only the first word is searched for, because wrapped text comes back as separate words.
    const auto found = PdfCheck::wordsNamed(PdfCheck::words(m_pdf), text.section(QLatin1Char(' '), 0, 0));
    QCOMPARE(found.size(), 1);
    QVERIFY2(qAbs(found.first().box.left() - (kMargin + x + expectedOffset)) < 0.5,
             qPrintable(QString::number(found.first().box.left() - kMargin - x)));
}

void TestListboxPrinter::checkBoxesPrintXAndO()
{
    auto lb = makeList(QStringLiteral("40,60"), QStringLiteral("H\tPaid"), 2);
    lb->setColumnType(1, ListModel::TypeCheckbox);
    // Row 0 is ticked and prints X; row 1 is not ticked and prints O.
    lb->setCellCheck(0, 1, true);
    ListboxPrinter printer;
    printer.printColonne(*lb, false, 1, 10);

    const auto words = PdfCheck::words(m_pdf);
    const auto ticked = PdfCheck::wordsNamed(words, QStringLiteral("X"));
    const auto empty = PdfCheck::wordsNamed(words, QStringLiteral("O"));
    QCOMPARE(ticked.size(), 1);
    QCOMPARE(empty.size(), 1);
    QVERIFY(ticked.first().box.top() < empty.first().box.top());
    const int sw = whole(metrics(10).horizontalAdvance(QStringLiteral("X")));
    // The mark is centred in the 60-point column: 40 + whole(3 + 30 - half its advance).
    QVERIFY(qAbs(ticked.first().box.left() - (kMargin + 40 + whole(3 + 30 - sw / 2.0))) < 0.5);
    // The cell text of a checkbox column never prints.
    QVERIFY(PdfCheck::wordsNamed(words, QStringLiteral("r0c1")).isEmpty());
}

void TestListboxPrinter::boldRowMakesNextHeadingsBold()
{
    const int perPage = rowsPerPage(lineHeight(10) + 3, 10);
    auto lb = makeList(QStringLiteral("100,100"), QStringLiteral("Code\tName"), perPage + 1);
    // A bold cell in the last row of page 1 makes the headings of page 2 bold.
    lb->setCellBold(perPage - 1, 1, true);
    ListboxPrinter printer;
    printer.printColonne(*lb, false, 1, 10);

    const auto headings = PdfCheck::wordsNamed(PdfCheck::words(m_pdf), QStringLiteral("Name"));
    QCOMPARE(headings.size(), 2);
    const double plain = metrics(10).horizontalAdvance(QStringLiteral("Name"));
    const double bold = metrics(10, true).horizontalAdvance(QStringLiteral("Name"));
    // Bold is told apart by width: page 1's heading has the plain advance, page 2's the bold one.
    QVERIFY(qAbs(headings.at(0).box.width() - plain) < 0.5);
    QVERIFY(qAbs(headings.at(1).box.width() - bold) < 0.5);
}

void TestListboxPrinter::cancelledDialogPrintsNothing_data()
{
    QTest::addColumn<bool>("setup");
    QTest::addColumn<bool>("print");
    QTest::newRow("page setup cancelled") << false << true;
    QTest::newRow("print dialog cancelled") << true << false;
}

void TestListboxPrinter::cancelledDialogPrintsNothing()
{
    QFETCH(bool, setup);
    QFETCH(bool, print);
    m_setupAnswer = setup;
    m_printAnswer = print;
    auto lb = makeList(QStringLiteral("100,100"), QStringLiteral("Code\tName"), 3);
    ListboxPrinter printer;
    printer.printColonne(*lb, true, 1, 10);
    // Cancelling either dialog means no PDF is even created.
    QVERIFY(!QFile::exists(m_pdf));
}

void TestListboxPrinter::printerThatCannotStartIsReported()
{
    // The folder does not exist, so the printer cannot start; the page setup handler reads this
    // new path when it runs.
    m_pdf = m_dir->filePath(QStringLiteral("missing-folder/list.pdf"));
    QStringList shown;
    Messages::setShowHandler([&shown](const QString &text) { shown.append(text); });
    auto lb = makeList(QStringLiteral("100,100"), QStringLiteral("Code\tName"), 3);
    ListboxPrinter printer;
    printer.printColonne(*lb, true, 1, 10);
    // The handler is removed before the checks, because it captures a local list.
    Messages::setShowHandler({});
    QVERIFY(!QFile::exists(m_pdf));
    QCOMPARE(shown.size(), 1);
}

void TestListboxPrinter::printModificatoRitornoDrawsBelowCallersTitle()
{
    auto lb = makeList(QStringLiteral("100,200,300"), QStringLiteral("A\tB\tC"), 2);
    QPrinter qprinter;
    preparePdf(qprinter, m_pdf);
    {
        PrinterGraphics g(qprinter);
        g.setTextSize(12);
        g.setBold(true);
        g.DrawString(QStringLiteral("Title"), 0, 13);
        g.setBold(false);
        ListboxPrinter printer;
        PrinterGraphics &back = printer.printModificatoRitorno(g, *lb, true, 20, g.Height(), -1, 8);
        // The same graphics object is returned, so the caller can go on drawing on the same page.
        QCOMPARE(&back, &g);
        g.DrawString(QStringLiteral("After"), 0, 700);
    }
    const auto words = PdfCheck::words(m_pdf);
    const QList<int> xs = fittedColumns({100, 200, 300}, 3);
    const auto c2 = PdfCheck::wordsNamed(words, QStringLiteral("r0c2"));
    QCOMPARE(c2.size(), 1);
    QVERIFY(qAbs(c2.first().box.left() - (kMargin + xs.at(2) + 3)) < 0.5);
    const auto head = PdfCheck::wordsNamed(words, QStringLiteral("A")).first();
    const auto title = PdfCheck::wordsNamed(words, QStringLiteral("Title")).first();
    // The table starts at least 20 points below the top margin, under the caller's title.
    QVERIFY(head.box.top() >= kMargin + 20 - 0.5);
    QVERIFY(title.box.bottom() <= head.box.top() + 1);
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("After")).size(), 1);
    // Cells in size 8: one line of 8-point text and 2 points per row.
    const auto r0 = PdfCheck::wordsNamed(words, QStringLiteral("r0c0")).first();
    const auto r1 = PdfCheck::wordsNamed(words, QStringLiteral("r1c0")).first();
    // The size argument of 8 sets the cell text size and therefore the row pitch.
    QVERIFY(qAbs(r1.box.top() - r0.box.top() - (lineHeight(8) + 2)) < 0.5);
}

void TestListboxPrinter::titleAboveHeadings()
{
    auto lb = makeList(QStringLiteral("100,100"), QStringLiteral("Code\tName"), 1);
    ListboxPrinter printer;
    printer.StringaIntestazione = QStringLiteral("Elenco");
    printer.printColonne(*lb, true, 1, 10);
    const auto words = PdfCheck::words(m_pdf);
    const auto title = PdfCheck::wordsNamed(words, QStringLiteral("Elenco")).first();
    const auto head = PdfCheck::wordsNamed(words, QStringLiteral("Code")).first();
    const auto cell = PdfCheck::wordsNamed(words, QStringLiteral("r0c0")).first();
    QVERIFY(qAbs(title.box.left() - kMargin) < 0.5);
    QVERIFY(title.box.bottom() <= head.box.top() + 1);
    // A title takes its bold line height plus 15 points before the headings.
    const int titleBlock = whole(metrics(10, true).height() + 15);
    const int headHeight = whole(metrics(10, true).height());
    // After a title, rows begin bold heading height plus 5 below the headings, instead of line
    // height plus 3.
    QVERIFY(qAbs(cell.box.top() - head.box.top() - (headHeight + 5)) < 0.5);
    QVERIFY(head.box.top() >= kMargin + titleBlock - 0.5);
    // The headings after a title are bold.
    QVERIFY(qAbs(head.box.width() - metrics(10, true).horizontalAdvance(QStringLiteral("Code"))) < 0.5);
}

void TestListboxPrinter::printHasNoTitle()
{
    auto lb = makeList(QStringLiteral("100,100"), QStringLiteral("Code\tName"), 1);
    ListboxPrinter printer;
    printer.StringaIntestazione = QStringLiteral("Elenco");
    // print ignores StringaIntestazione: no title, and headings at the top.
    printer.print(*lb, true);
    const auto words = PdfCheck::words(m_pdf);
    QVERIFY(PdfCheck::wordsNamed(words, QStringLiteral("Elenco")).isEmpty());
    const auto head = PdfCheck::wordsNamed(words, QStringLiteral("Code")).first();
    const auto cell = PdfCheck::wordsNamed(words, QStringLiteral("r0c0")).first();
    QVERIFY(head.box.top() < kMargin + 3);
    QVERIFY(qAbs(cell.box.top() - head.box.top() - (lineHeight(10) + 3)) < 0.5);
}

void TestListboxPrinter::oddListsPrintWithoutFailing_data()
{
    QTest::addColumn<QString>("widths");
    QTest::addColumn<bool>("headings");
    QTest::addColumn<int>("lastCol");
    QTest::newRow("no heading row") << QStringLiteral("100,100") << false << 1;
    QTest::newRow("last column beyond the list") << QStringLiteral("100,100") << true << 7;
    QTest::newRow("columns of no width") << QStringLiteral("0,0") << true << 1;
}

void TestListboxPrinter::oddListsPrintWithoutFailing()
{
    QFETCH(QString, widths);
    QFETCH(bool, headings);
    QFETCH(int, lastCol);
    auto lb = makeList(widths, QStringLiteral("Code\tName"), 2);
    lb->setHasHeading(headings);
    ListboxPrinter printer;
    printer.printColonne(*lb, true, lastCol, 10);
    QCOMPARE(PdfCheck::pages(m_pdf), 1);
    const auto words = PdfCheck::words(m_pdf);
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("Code")).size(), headings ? 1 : 0);
    // Columns of no width may print no cell text, so only the heading count is checked there.
    if (widths != QLatin1String("0,0"))
        QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("r1c1")).size(), 1);
}

void TestListboxPrinter::wideHeadingStartsThreeInAndWraps()
{
    auto lb = makeList(QStringLiteral("40,100"), QStringLiteral("Long title\tName"), 1);
    ListboxPrinter printer;
    printer.printColonne(*lb, false, 1, 10);

    const auto words = PdfCheck::words(m_pdf);
    const auto first = PdfCheck::wordsNamed(words, QStringLiteral("Long"));
    const auto second = PdfCheck::wordsNamed(words, QStringLiteral("title"));
    QCOMPARE(first.size(), 1);
    QCOMPARE(second.size(), 1);
    QVERIFY(qAbs(first.first().box.left() - (kMargin + 3)) < 0.5);
    QVERIFY(qAbs(second.first().box.left() - (kMargin + 3)) < 0.5);
    QVERIFY(second.first().box.top() > first.first().box.bottom() - 0.5);

    // The heading row is as high as the wrapped heading; the first row follows 3 points below.
    const int headHeight = whole(metrics(10)
                                     .boundingRect(QRectF(0, 0, 40, 1.0e7),
                                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                                   QStringLiteral("Long title"))
                                     .height());
    QVERIFY(headHeight >= 2 * lineHeight(10));
    const auto cell = PdfCheck::wordsNamed(words, QStringLiteral("r0c0")).first();
    // The first row begins 3 points below the whole wrapped heading, not below its first line.
    QVERIFY2(qAbs(cell.box.top() - first.first().box.top() - (headHeight + 3)) < 0.5,
             qPrintable(QString::number(cell.box.top() - first.first().box.top())));
}

void TestListboxPrinter::printModificatoDrawsTheTableFromTop()
{
    const int top = 50;
    const int height = 200;
    auto lb = makeList(QStringLiteral("100,100"), QStringLiteral("Code\tName"), 2);
    ListboxPrinter printer;
    // Heading at y 50 from the top margin, table 200 points high, cells in size 8.
    printer.printModificato(*lb, true, top, height, 8);

    QCOMPARE(PdfCheck::pages(m_pdf), 1);
    const auto words = PdfCheck::words(m_pdf);
    const auto head = PdfCheck::wordsNamed(words, QStringLiteral("Code")).first();
    QVERIFY(head.box.top() >= kMargin + top - 0.5);
    QVERIFY(head.box.top() < kMargin + top + 3);
    // Headings in size 10, cells in the size given.
    QVERIFY(qAbs(head.box.width() - metrics(10).horizontalAdvance(QStringLiteral("Code"))) < 0.5);
    const auto r0 = PdfCheck::wordsNamed(words, QStringLiteral("r0c0")).first();
    const auto r1 = PdfCheck::wordsNamed(words, QStringLiteral("r1c0")).first();
    QVERIFY(qAbs(r0.box.width() - metrics(8).horizontalAdvance(QStringLiteral("r0c0"))) < 0.5);
    QVERIFY(qAbs(r1.box.top() - r0.box.top() - (lineHeight(8) + 2)) < 0.5);
    QVERIFY(r0.box.top() > head.box.top() + lineHeight(10));

    // The grid line at the second column runs from top to top + height only.
    const QImage page = PdfCheck::render(m_pdf, 1);
    const int x = int(kMargin) + fittedColumns({100, 100}, 2).at(1);
    const auto darkAt = [&](int y) {
        return qMin(page.pixelColor(x - 1, int(kMargin) + y).red(),
                    page.pixelColor(x, int(kMargin) + y).red()) < 250;
    };
    // Checked 10 points above the top, 10 inside the bottom and 10 below it.
    QVERIFY(!darkAt(top - 10));
    QVERIFY(darkAt(top + height - 10));
    QVERIFY(!darkAt(top + height + 10));
}

void TestListboxPrinter::tallRowsLoseNoWordAtTheFootOfAPage_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("tallRow");    // the row that holds wordsInTall words
    QTest::addColumn<int>("wordsPerRow");
    QTest::addColumn<int>("wordsInTall");
    QTest::addColumn<int>("minPages");
    QTest::newRow("rows of three and four lines") << 120 << -1 << 5 << 0 << 5;
    QTest::newRow("a row taller than a page") << 5 << 2 << 3 << 400 << 3;
}

void TestListboxPrinter::tallRowsLoseNoWordAtTheFootOfAPage()
{
    QFETCH(int, rows);
    QFETCH(int, tallRow);
    QFETCH(int, wordsPerRow);
    QFETCH(int, wordsInTall);
    QFETCH(int, minPages);
    auto lb = makeList(QStringLiteral("60,90"), QStringLiteral("Code\tName"), rows);
    QStringList expected;
    for (int r = 0; r < rows; ++r) {
        // Rows alternate between three and four lines in the 90-point column.
        QStringList cell;
        // Odd rows get two more words: with 5 per row, row 3 holds 7 and row 4 holds 5; the tall
        // row gets its own count.
        const int count = r == tallRow ? wordsInTall : wordsPerRow + (r % 2) * 2;
        for (int i = 0; i < count; ++i)
            cell.append(QStringLiteral("word%1x%2").arg(r).arg(i));
        lb->setCell(r, 1, cell.join(QLatin1Char(' ')));
        expected += cell;
        expected.append(QStringLiteral("r%1c0").arg(r));
    }
    ListboxPrinter printer;
    printer.printColonne(*lb, false, 1, 10);

    const int pages = PdfCheck::pages(m_pdf);
    QVERIFY2(pages >= minPages, qPrintable(QString::number(pages)));
    const auto words = PdfCheck::words(m_pdf);
    // Each page repeats the Code heading once.
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("Code")).size(), pages);
    QStringList printed;
    for (const auto &w : words) {
        if (w.text == QLatin1String("Code") || w.text == QLatin1String("Name"))
            continue;
        printed.append(w.text);
        // Every word lies vertically inside the printable area of its page.
        QVERIFY2(w.box.top() >= kMargin - 0.5 && w.box.bottom() <= kMargin + printableHeight() + 0.5,
                 qPrintable(QStringLiteral("%1 on page %2 at %3").arg(w.text).arg(w.page).arg(w.box.bottom())));
    }
    printed.sort();
    expected.sort();
    // Sorted lists compared: every word printed once, none lost at a page foot and none repeated.
    QCOMPARE(printed, expected);
}

void TestListboxPrinter::longWordWrapsInsideItsColumn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::newRow("alone") << QStringLiteral("Panificiosenzaspazidavverolungo") << int(Qt::AlignLeft);
    QTest::newRow("among other words") << QStringLiteral("Via Panificiosenzaspazidavverolungo 7") << int(Qt::AlignLeft);
    QTest::newRow("centred") << QStringLiteral("Panificiosenzaspazidavverolungo") << int(Qt::AlignHCenter);
}

void TestListboxPrinter::longWordWrapsInsideItsColumn()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    // The text goes in column 0, which is 60 points wide, unfitted.
    printOneRow(QStringLiteral("60,100"), 0, alignment, text);

    QStringList inColumn;
    for (const auto &w : PdfCheck::words(m_pdf)) {
        if (w.text == QLatin1String("H") || w.text == QLatin1String("I") || w.text == QLatin1String("r0c1"))
            continue;
        inColumn.append(w.text);
        QVERIFY2(w.box.left() >= kMargin - 0.5 && w.box.right() <= kMargin + 60 + 0.5,
                 qPrintable(QStringLiteral("%1 from %2 to %3").arg(w.text).arg(w.box.left()).arg(w.box.right())));
    }
    QVERIFY(inColumn.size() > 1);
    // The pieces in reading order give back the text without its spaces, so breaks keep every
    // character.
    QCOMPARE(inColumn.join(QString()), QString(text).remove(QLatin1Char(' ')));
    QCOMPARE(PdfCheck::wordsNamed(PdfCheck::words(m_pdf), QStringLiteral("r0c1")).size(), 1);
}

void TestListboxPrinter::brokenWordsOfARowTallerThanAPageStayOnThePaper()
{
    // Every word is wider than the 40-point column, so it is cut into two lines, and the row of
    // 61 of them runs over two pages.
    QStringList cell;
    for (int i = 0; i <= 60; ++i)
        cell.append(QStringLiteral("CCC%1").arg(i, 3, 10, QLatin1Char('0')));
    // Precondition: each word is wider than the column less its 3-point inset, so each must be
    // broken.
    QVERIFY(metrics(10).horizontalAdvance(cell.first()) > 40 - 3);
    auto lb = makeList(QStringLiteral("60,40"), QStringLiteral("Code\tName"), 1);
    lb->setCell(0, 1, cell.join(QLatin1Char(' ')));
    ListboxPrinter printer;
    printer.printColonne(*lb, false, 1, 10);

    QCOMPARE(PdfCheck::pages(m_pdf), 2);
    QList<PdfCheck::Word> words = PdfCheck::words(m_pdf);
    // Ordered by page, then by top, so the pieces join in reading order; stable order keeps pieces
    // that share a top in their original order.
    std::stable_sort(words.begin(), words.end(), [](const auto &a, const auto &b) {
        return a.page != b.page ? a.page < b.page : a.box.top() < b.box.top();
    });
    QString joined;
    for (const auto &w : words) {
        // Skips column 0, whose left edge is before 60 points, and the heading.
        if (w.box.left() < kMargin + 60 || w.text == QLatin1String("Name"))
            continue;
        joined += w.text;
        // Each piece stays on the paper vertically and ends before column 1's right edge at 60 +
        // 40 = 100 points.
        QVERIFY2(w.box.top() >= kMargin - 0.5 && w.box.bottom() <= kMargin + printableHeight() + 0.5
                     && w.box.right() <= kMargin + 100 + 0.5,
                 qPrintable(QStringLiteral("%1 on page %2 at %3").arg(w.text).arg(w.page).arg(w.box.bottom())));
    }
    QCOMPARE(joined, cell.join(QString()));
}

QTEST_MAIN(TestListboxPrinter)
#include "tst_listboxprinter.moc"
