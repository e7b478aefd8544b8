// Printing a list onto the PDF drawing adapter: the calls a recording document receives, and
// one list written through the real PDF document and read back.
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "controls/listbase.h"
#include "pdfcheck.h"
#include "printing/dynapdfgraphics.h"
#include "printing/listboxprinter.h"
#include "testlists.h"
#include "recordingpdfdocument.h"

namespace {

// The text writes of the recording, as "x,y,wrap,text".
QStringList textWrites(const RecordingPdfDocument &doc)
{
    // Collects the text writes in recorded order, keeping only the fields the tests compare.
    QStringList writes;
    // The call is taken by value so its prefix and closing parenthesis can be cut off in place.
    for (QString call : doc.callsOf(QStringLiteral("WriteFTextEx("))) {
        call = call.mid(QStringLiteral("WriteFTextEx(").size());
        call.chop(1);
        const QStringList parts = call.split(QLatin1Char(','));
        // Fields 0, 1, 2 and 5 of each recorded argument list become x, y, wrap and text; fields 3
        // and 4 are dropped.
        writes.append(QStringList({parts.at(0), parts.at(1), parts.at(2), parts.at(5)}).join(QLatin1Char(',')));
    }
    return writes;
}

} // namespace

// Each private slot is one Qt Test function, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestListboxPrinterPdf : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function, so each test starts from a new recording.
    void init();
    void textGoesToWholeBaselinePlusOffsetMinusSize();
    void fittedColumnsUseTheSingleScale_data();
    void fittedColumnsUseTheSingleScale();
    void everyCellSelectsTheFontFiveTimes();
    void headingsTakeTheAdaptersStylesThenTheLastCells();
    void evenRowsAreShadedInTheBackColour();
    void returnsTheSameAdapter();
    void listReadBackFromARealPdf();

private:
    // Shared with the adapter each test builds, so the test can read the calls the printer made
    // through it.
    std::shared_ptr<RecordingPdfDocument> m_doc;
};

void TestListboxPrinterPdf::init()
{
    // The font metrics set below are what the expected positions in the tests are computed from.
    m_doc = std::make_shared<RecordingPdfDocument>();
    m_doc->ascent = 9.6;
    m_doc->lineHeight = 11.5;
    m_doc->capHeight = 7;
}

void TestListboxPrinterPdf::textGoesToWholeBaselinePlusOffsetMinusSize()
{
    // Headings 11 high at top 86: the first row starts at 86 + 11 + 3 = 100.
    auto lb = makeList(QStringLiteral("100"), QStringLiteral("H"), 1);
    // The two 20s are added to every position. The cell's 3 in lands at x 23, and its baseline 109
    // is written at 109 + 20 - 10 = 119, with 10 being the font size.
    DynaPDFGraphics g(m_doc, 20, 20);
    ListboxPrinter printer;
    printer.printModificatoRitornoPDF(g, *lb, false, 86, 500, -1, 10, QStringLiteral("Helvetica"));
    // Heading: centred, baseline 86 + 9.6 cut to 95; cell: 3 in, baseline 109.
    QCOMPARE(textWrites(*m_doc), QStringList({"67,105,100,H", "23,119,100,r0c0"}));
}

void TestListboxPrinterPdf::fittedColumnsUseTheSingleScale_data()
{
    QTest::addColumn<double>("pageWidth");
    QTest::addColumn<QString>("widths");
    QTest::addColumn<QStringList>("cells"); // x,wrap of row 0's cells
    QTest::addColumn<QStringList>("lines"); // grid line x on the page
    // 595 less 40 leaves 555 for 600 of widths, a scale of 0.925. That gives wraps 92, 185 and 277
    // after cutting, left edges 20, 112 and 297, and cells 3 further in.
    QTest::newRow("555 over 100, 200, 300") << 595.0 << QStringLiteral("100,200,300")
                                            << QStringList({"23,92", "115,185", "300,277"})
                                            << QStringList({"20", "112", "297"});
    QTest::newRow("300 over one column of 310") << 340.0 << QStringLiteral("310")
                                                << QStringList({"23,299"}) << QStringList({"20"});
}

void TestListboxPrinterPdf::fittedColumnsUseTheSingleScale()
{
    QFETCH(double, pageWidth);
    QFETCH(QString, widths);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, lines);
    m_doc->pageWidth = pageWidth;
    m_doc->charWidth = 0.1; // no text wraps
    auto lb = makeList(widths, QStringLiteral("A\tB\tC"), 1);
    DynaPDFGraphics g(m_doc, 20, 20);
    ListboxPrinter printer;
    // Top 0 and height 100, moved by the adapter's 20, put the vertical grid lines from y 20 to y
    // 120.
    printer.printModificatoRitornoPDF(g, *lb, true, 0, 100, -1, 10, QStringLiteral("Arial"));

    QStringList headingWraps;
    QStringList cellPlaces;
    for (const QString &write : textWrites(*m_doc)) {
        const QStringList parts = write.split(QLatin1Char(','));
        // With a single row, every write not named after row 0 is a heading.
        if (parts.at(3).startsWith(QLatin1String("r0")))
            cellPlaces.append(parts.at(0) + QLatin1Char(',') + parts.at(2));
        else
            headingWraps.append(parts.at(2));
    }
    QCOMPARE(cellPlaces, cells);
    // Each heading must wrap at the same width as the cell below it.
    for (int c = 0; c < cells.size(); ++c)
        QCOMPARE(headingWraps.at(c), cells.at(c).section(QLatin1Char(','), 1));

    // Vertical grid lines from top to top + height, at each column's left edge.
    QStringList gridX;
    // Stops one short of the end so the call after a MoveTo can always be read. Only a MoveTo at y
    // 20 followed by a LineTo at the same x and y 120 counts as a grid line.
    for (int i = 0; i + 1 < m_doc->calls.size(); ++i) {
        const QString &move = m_doc->calls.at(i);
        if (move.startsWith(QLatin1String("MoveTo(")) && move.endsWith(QLatin1String(",20)"))
            && m_doc->calls.at(i + 1) == QStringLiteral("LineTo(%1,120)").arg(move.section(QLatin1Char('('), 1).section(QLatin1Char(','), 0, 0)))
            gridX.append(move.section(QLatin1Char('('), 1).section(QLatin1Char(','), 0, 0));
    }
    QCOMPARE(gridX, lines);
    // The rule under the headings runs to the adapter's width.
    QVERIFY(m_doc->calls.contains(QStringLiteral("LineTo(%1,31)").arg(20 + g.Width())));
}

void TestListboxPrinterPdf::everyCellSelectsTheFontFiveTimes()
{
    auto lb = makeList(QStringLiteral("100,100"), QStringLiteral("A\tB"), 1);
    lb->setCellBold(0, 1, true);
    DynaPDFGraphics g(m_doc, 0, 0);
    // Cleared after the adapter is built, so only the printer's calls are counted.
    m_doc->calls.clear();
    ListboxPrinter printer;
    printer.printModificatoRitornoPDF(g, *lb, false, 0, 100, -1, 9, QStringLiteral("Courier"));
    // Only the last three calls carry the style that follows the bold set on row 0, column 1.
    QCOMPARE(m_doc->callsOf(QStringLiteral("SetFont(")),
             QStringList({"SetFont(Courier,0,12,1,2)", "SetFont(Courier,0,9,1,2)",
                          "SetFont(Courier,0,9,1,2)", "SetFont(Courier,0,9,1,2)",
                          "SetFont(Courier,0,9,1,2)", "SetFont(Courier,0,9,1,2)",
                          "SetFont(Courier,0,9,1,2)",
                          "SetFont(Courier,0,9,1,2)", "SetFont(Courier,0,9,1,2)",
                          "SetFont(Courier,2bc00000,9,1,2)", "SetFont(Courier,2bc00000,9,1,2)",
                          "SetFont(Courier,2bc00000,9,1,2)"}));
}

void TestListboxPrinterPdf::headingsTakeTheAdaptersStylesThenTheLastCells()
{
    // Rows start at 14 and take 13 each: after row 1, 40 + 9.6 passes a height of 49.
    m_doc->pageHeight = 49;
    auto lb = makeList(QStringLiteral("100"), QStringLiteral("H"), 3);
    lb->setCellBold(1, 0, true);
    DynaPDFGraphics g(m_doc, 0, 0);
    // The style 1 expected in the first font calls comes from this italic.
    g.setItalic(true);
    m_doc->calls.clear();
    ListboxPrinter printer;
    printer.printModificatoRitornoPDF(g, *lb, false, 0, 50, -1, 10, QStringLiteral("Arial"));

    const QStringList calls = m_doc->calls;
    // The page break is the anchor for the calls checked after it.
    const qsizetype page = calls.indexOf(QStringLiteral("EndPage()"));
    QVERIFY(page > 0);
    // After the break a new page is appended, and the font is selected again in row 1's bold.
    QCOMPARE(calls.mid(page, 3), QStringList({"EndPage()", "Append()", "SetFont(Arial,2bc00000,10,1,2)"}));
    QCOMPARE(calls.mid(0, 2), QStringList({"SetFont(Arial,1,12,1,2)", "SetFont(Arial,1,10,1,2)"}));
    // The headings of page 2 come in the bold of row 1, the last cell before the break.
    QCOMPARE(calls.mid(page + 3, 2), QStringList({"SetFont(Arial,2bc00000,10,1,2)", "SetFont(Arial,2bc00000,10,1,2)"}));
    // The heading H is written once on each page; no cell name contains ",H".
    QCOMPARE(textWrites(*m_doc).filter(QStringLiteral(",H")).size(), 2);
    // Three rows within a height of 49 need exactly one break.
    QCOMPARE(m_doc->callsOf(QStringLiteral("EndPage()")).size(), 1);
}

void TestListboxPrinterPdf::evenRowsAreShadedInTheBackColour()
{
    auto lb = makeList(QStringLiteral("100"), QStringLiteral("H"), 2);
    DynaPDFGraphics g(m_doc, 10, 10);
    m_doc->calls.clear();
    ListboxPrinter printer;
    printer.printModificatoRitornoPDF(g, *lb, false, 0, 100, -1, 10, QStringLiteral("Arial"));
    // Only row 0 is shaded, which is the even one of two. Its y of 24 is the offset 10 plus the 14
    // where rows start for top 0, and its width is the column's 100.
    QCOMPARE(m_doc->callsOf(QStringLiteral("Rectangle(")), QStringList({"Rectangle(10,24,100,11,3)"}));
    const qsizetype fill = m_doc->calls.indexOf(QStringLiteral("Rectangle(10,24,100,11,3)"));
    // The fill colour is set just before the rectangle, and black is restored just after.
    QCOMPARE(m_doc->calls.at(fill - 1), QStringLiteral("SetColors(f5f5f5)"));
    QCOMPARE(m_doc->calls.at(fill + 1), QStringLiteral("SetColors(000000)"));
}

void TestListboxPrinterPdf::returnsTheSameAdapter()
{
    auto lb = makeList(QStringLiteral("100"), QStringLiteral("H"), 0);
    DynaPDFGraphics g(m_doc, 0, 0);
    ListboxPrinter printer;
    // Compared by address: the returned reference must be the adapter passed in, here with no rows
    // at all.
    QCOMPARE(&printer.printModificatoRitornoPDF(g, *lb, true, 0, 100, 5, 10, QStringLiteral("Arial")), &g);
}

void TestListboxPrinterPdf::listReadBackFromARealPdf()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.pdf"));
    auto lb = makeList(QStringLiteral("100,200,50"), QStringLiteral("Code\tDescription\tPaid"), 60);
    // In the checkbox column, the checked cell of row 0 reads back as the one X and the other 59
    // as O.
    lb->setColumnType(2, ListModel::TypeCheckbox);
    lb->setCellCheck(0, 2, true);
    {
        // The braces end the adapter and the document before the file is read back.
        auto doc = std::make_shared<PdfWriterDocument>(file, QPageSize(QPageSize::A4));
        DynaPDFGraphics g(doc, 30, 30);
        ListboxPrinter printer;
        // The height given is the whole adapter height, so 60 rows spill onto a second page.
        printer.printModificatoRitornoPDF(g, *lb, true, 20, int(g.Height()), 2, 10, QStringLiteral("Arial"));
    }
    QCOMPARE(PdfCheck::pages(file), 2);
    const auto words = PdfCheck::words(file);
    const auto code = PdfCheck::wordsNamed(words, QStringLiteral("Code"));
    QCOMPARE(code.size(), 2);
    // The headings are repeated at the top of page 2.
    QCOMPARE(code.at(1).page, 2);
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("Description")).size(), 2);
    const auto first = PdfCheck::wordsNamed(words, QStringLiteral("r0c0"));
    QCOMPARE(first.size(), 1);
    // The offset 30 plus the cell's 3 in puts the first cell near x 33.
    QVERIFY(qAbs(first.first().box.left() - 33) < 0.5);
    QVERIFY(first.first().box.top() > code.first().box.bottom());
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("r59c1")).size(), 1);
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("X")).size(), 1);
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("O")).size(), 59);
}

// QTEST_MAIN creates the application and runs every test slot in turn.
QTEST_MAIN(TestListboxPrinterPdf)
#include "tst_listboxprinterpdf.moc"
