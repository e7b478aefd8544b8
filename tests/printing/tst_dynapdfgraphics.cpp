// The PDF drawing adapter: the calls it makes on its document, with offsets and font state.
#include <QtTest>

#include <functional>
#include <memory>

#include "pdfcheck.h"
#include "printing/dynapdfgraphics.h"
#include "recordingpdfdocument.h"

namespace {

using Action = std::function<void(DynaPDFGraphics &g)>;

// A solid image in a 32-bit format, used as picture input for the adapter.
QImage picture(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

} // namespace

// Most tests build a DynaPDFGraphics on a RecordingPdfDocument and compare the call strings it
// recorded. The last test writes a real file through PdfWriterDocument and reads it back with
// PdfCheck.
class TestDynaPDFGraphics : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newAdapterSelectsArialTwelve();
    void styleFlags_data();
    void styleFlags();
    void drawingCallsAddOffsets_data();
    void drawingCallsAddOffsets();
    void polygons_data();
    void polygons();
    void widthAndHeightLeaveTheOffsetsOnBothSides();
    void pictureInsideSourceRectangleIsScaled();
    void refusedColourKeepsForeColor();
    void pixelDrawsAndRestoresColour();
    void refusedPixelColourDrawsNothing();
    void penWidthIsPenHeight();
    void nextPage_data();
    void nextPage();
    void destructionEndsPageAndClosesFile();
    void missingDocumentIsRefusedQuietly();
    void writerDocumentPlacesTextAndPages();

private:
    std::shared_ptr<RecordingPdfDocument> m_doc;
};

void TestDynaPDFGraphics::init()
{
    // QtTest runs init before each test function. Each test therefore starts with no recorded
    // calls and with the default answers.
    m_doc = std::make_shared<RecordingPdfDocument>();
}

void TestDynaPDFGraphics::newAdapterSelectsArialTwelve()
{
    DynaPDFGraphics g(m_doc, 20, 30);
    // The constructor sets page coordinates, opens the first page and selects Arial at size 12, in
    // that order.
    QCOMPARE(m_doc->calls, QStringList({"SetPageCoords(1)", "Append()", "SetFont(Arial,0,12,1,2)"}));
    QCOMPARE(g.TextFont(), QStringLiteral("Arial"));
    QCOMPARE(g.TextSize(), 12.0);
    QVERIFY(!g.Bold());
    QVERIFY(!g.Italic());
    QVERIFY(!g.Underline());
    QCOMPARE(g.ForeColor(), QColor(0, 0, 0));
}

void TestDynaPDFGraphics::styleFlags_data()
{
    // Each row is an action on the adapter and the SetFont calls it must cause. The expected lists
    // show that each style or font setter sends one SetFont carrying the whole current style.
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("fonts");
    QTest::newRow("bold and italic") << Action([](DynaPDFGraphics &g) {
        g.setBold(true);
        g.setItalic(true);
    }) << QStringList({"SetFont(Arial,2bc00000,12,1,2)", "SetFont(Arial,2bc00001,12,1,2)"});
    QTest::newRow("then underline, then bold off") << Action([](DynaPDFGraphics &g) {
        g.setBold(true);
        g.setItalic(true);
        g.setUnderline(true);
        // Turning bold off keeps the other flags, so the style drops from 2bc00005 to 5.
        g.setBold(false);
    }) << QStringList({"SetFont(Arial,2bc00000,12,1,2)", "SetFont(Arial,2bc00001,12,1,2)",
                       "SetFont(Arial,2bc00005,12,1,2)", "SetFont(Arial,5,12,1,2)"});
    QTest::newRow("same size again") << Action([](DynaPDFGraphics &g) {
        // Setting the size it already has still sends a SetFont, so the adapter does not skip a
        // state that is unchanged.
        g.setTextSize(12);
    }) << QStringList({"SetFont(Arial,0,12,1,2)"});
    QTest::newRow("font and size") << Action([](DynaPDFGraphics &g) {
        g.setTextFont(QStringLiteral("Courier"));
        g.setTextSize(8.5);
    }) << QStringList({"SetFont(Courier,0,12,1,2)", "SetFont(Courier,0,8.5,1,2)"});
}

void TestDynaPDFGraphics::styleFlags()
{
    QFETCH(Action, action);
    QFETCH(QStringList, fonts);
    DynaPDFGraphics g(m_doc, 0, 0);
    // The calls made by the constructor are cleared, so only the action's own calls are compared.
    m_doc->calls.clear();
    action(g);
    QCOMPARE(m_doc->calls, fonts);
}

void TestDynaPDFGraphics::drawingCallsAddOffsets_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("calls");
    const QImage pic = picture(7, 9, Qt::red);
    // Offsets 20 and 30 are added to every point: (0,0) to (100,0) becomes MoveTo(20,30) and
    // LineTo(120,30).
    QTest::newRow("line") << Action([](DynaPDFGraphics &g) { g.DrawLine(0, 0, 100, 0); })
                          << QStringList({"MoveTo(20,30)", "LineTo(120,30)", "StrokePath()"});
    // The expected lists use fill mode 3 for the Fill methods and 4 for the Draw methods.
    QTest::newRow("fill rect") << Action([](DynaPDFGraphics &g) { g.FillRect(1, 2, 3, 4); })
                               << QStringList({"Rectangle(21,32,3,4,3)"});
    QTest::newRow("draw rect") << Action([](DynaPDFGraphics &g) { g.DrawRect(1, 2, 3, 4); })
                               << QStringList({"Rectangle(21,32,3,4,4)"});
    QTest::newRow("fill oval") << Action([](DynaPDFGraphics &g) { g.FillOval(1, 2, 3, 4); })
                               << QStringList({"Ellipse(21,32,3,4,3)"});
    QTest::newRow("draw oval") << Action([](DynaPDFGraphics &g) { g.DrawOval(1, 2, 3, 4); })
                               << QStringList({"Ellipse(21,32,3,4,4)"});
    // The arc sizes are halved before they are passed on: 10 and 6 become 5 and 3.
    QTest::newRow("round rect halves the arcs")
        << Action([](DynaPDFGraphics &g) { g.DrawRoundRect(1, 2, 30, 40, 10, 6); })
        << QStringList({"RoundRectEx(21,32,30,40,5,3,4)"});
    QTest::newRow("filled round rect")
        << Action([](DynaPDFGraphics &g) { g.FillRoundRect(1, 2, 30, 40, 10, 6); })
        << QStringList({"RoundRectEx(21,32,30,40,5,3,3)"});
    // The expected y equals y plus the offset minus the text size: 30 + 30 - 12 gives 48. In the
    // wrapped row below, 100 + 30 - 10 gives 120.
    QTest::newRow("text by baseline")
        << Action([](DynaPDFGraphics &g) { g.DrawString(QStringLiteral("abc"), 5.0, 30.0); })
        << QStringList({"WriteText(25,48,abc)"});
    QTest::newRow("wrapped text by baseline")
        << Action([](DynaPDFGraphics &g) {
               g.setTextSize(10);
               g.DrawString(QStringLiteral("abc"), 5, 100, 80, true);
           })
        << QStringList({"SetFont(Arial,0,10,1,2)", "WriteFTextEx(25,120,80,-1,0,abc)"});
    // Placed at the given point with the image's own 7 by 9 size, and no offsets added.
    QTest::newRow("picture at a point ignores offsets")
        << Action([pic](DynaPDFGraphics &g) { g.DrawPicture(pic, 10, 10); })
        << QStringList({"InsertPicture(10,10,7,9)"});
    // The rectangle does get the offsets: 10 + 20 gives 30 and 10 + 30 gives 40.
    QTest::newRow("picture in a rectangle")
        << Action([pic](DynaPDFGraphics &g) { g.DrawPicture(pic, 10, 10, 50, 50); })
        << QStringList({"InsertPicture(30,40,50,50)"});
    QTest::newRow("no picture") << Action([](DynaPDFGraphics &g) {
        // A null image makes no document call in any of the three forms.
        g.DrawPicture(QImage(), 10, 10);
        g.DrawPicture(QImage(), 10, 10, 50, 50);
        g.DrawPicture(QImage(), 10, 10, 50, 50, 0, 0, 5, 5);
    }) << QStringList();
}

void TestDynaPDFGraphics::drawingCallsAddOffsets()
{
    QFETCH(Action, action);
    QFETCH(QStringList, calls);
    DynaPDFGraphics g(m_doc, 20, 30);
    m_doc->calls.clear();
    action(g);
    QCOMPARE(m_doc->calls, calls);
}

void TestDynaPDFGraphics::polygons_data()
{
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<QStringList>("filled");
    QTest::addColumn<QStringList>("drawn");
    // The first number is skipped and the pairs follow it, so {0,5} holds no point and
    // {99,0,0,...} starts at (0,0). The filled form ends with ClosePath(3). The drawn form returns
    // to the first point and strokes.
    QTest::newRow("upper bound 1") << QList<int>({0, 5}) << QStringList() << QStringList();
    QTest::newRow("one point") << QList<int>({0, 5, 6}) << QStringList({"MoveTo(25,36)", "ClosePath(3)"})
                               << QStringList({"MoveTo(25,36)", "LineTo(25,36)", "StrokePath()"});
    QTest::newRow("triangle")
        << QList<int>({99, 0, 0, 10, 0, 0, 10})
        << QStringList({"MoveTo(20,30)", "LineTo(30,30)", "LineTo(20,40)", "ClosePath(3)"})
        << QStringList({"MoveTo(20,30)", "LineTo(30,30)", "LineTo(20,40)", "LineTo(20,30)", "StrokePath()"});
    // An odd count of numbers after the first one leaves a lone x, and then neither form draws
    // anything.
    QTest::newRow("lone trailing x") << QList<int>({0, 0, 0, 10, 0, 7}) << QStringList() << QStringList();
}

void TestDynaPDFGraphics::polygons()
{
    QFETCH(QList<int>, points);
    QFETCH(QStringList, filled);
    QFETCH(QStringList, drawn);
    DynaPDFGraphics g(m_doc, 20, 30);
    m_doc->calls.clear();
    g.FillPolygon(points);
    QCOMPARE(m_doc->calls, filled);
    m_doc->calls.clear();
    g.DrawPolygon(points);
    QCOMPARE(m_doc->calls, drawn);
}

void TestDynaPDFGraphics::widthAndHeightLeaveTheOffsetsOnBothSides()
{
    m_doc->pageWidth = 600;
    m_doc->pageHeight = 842;
    DynaPDFGraphics g(m_doc, 20.6, 20);
    // 600 - 2 × 20.6 gives 558.8, and Width answers 558, so the fraction is cut off. Height keeps
    // its fraction: 842 - 40 gives 802.0.
    QCOMPARE(g.Width(), 558);
    QCOMPARE(g.Height(), 802.0);
}

void TestDynaPDFGraphics::pictureInsideSourceRectangleIsScaled()
{
    // The left half is blue and the right half, x from 10 to 19, is green. The source rectangle
    // (10,0,10,10) takes only the green half.
    QImage source = picture(20, 10, Qt::blue);
    for (int y = 0; y < 10; ++y) {
        for (int x = 10; x < 20; ++x)
            source.setPixelColor(x, y, Qt::green);
    }
    DynaPDFGraphics g(m_doc, 20, 30);
    m_doc->calls.clear();
    g.DrawPicture(source, 1, 2, 40, 30, 10, 0, 10, 10);
    QCOMPARE(m_doc->calls, QStringList({"InsertPicture(21,32,40,30)"}));
    const QImage placed = m_doc->pictures.constLast();
    // The green half is scaled to the 40 by 30 target, so its corners are green and no blue comes
    // in.
    QCOMPARE(placed.size(), QSize(40, 30));
    QCOMPARE(placed.depth(), 32);
    QCOMPARE(placed.pixelColor(0, 0), QColor(Qt::green));
    QCOMPARE(placed.pixelColor(39, 29), QColor(Qt::green));
}

void TestDynaPDFGraphics::refusedColourKeepsForeColor()
{
    DynaPDFGraphics g(m_doc, 0, 0);
    g.setForeColor(QColor(1, 2, 3));
    QCOMPARE(g.ForeColor(), QColor(1, 2, 3));
    // The refused value is built with PdfDocument::RGB, so it matches the value the adapter passes
    // to SetColors for the colour (9,9,9).
    m_doc->refusedColor = PdfDocument::RGB(9, 9, 9);
    g.setForeColor(QColor(9, 9, 9));
    QCOMPARE(g.ForeColor(), QColor(1, 2, 3));
}

void TestDynaPDFGraphics::pixelDrawsAndRestoresColour()
{
    DynaPDFGraphics g(m_doc, 20, 30);
    g.setForeColor(QColor(1, 2, 3));
    m_doc->calls.clear();
    g.setPixel(4, 5, QColor(255, 0, 0));
    // A pixel is a line of zero length at the offset point, drawn in its colour. After it, the
    // previous fore colour is sent again.
    QCOMPARE(m_doc->calls, QStringList({"SetColors(ff0000)", "MoveTo(24,35)", "LineTo(24,35)",
                                        "StrokePath()", "SetColors(010203)"}));
}

void TestDynaPDFGraphics::refusedPixelColourDrawsNothing()
{
    DynaPDFGraphics g(m_doc, 20, 30);
    m_doc->refusedColor = PdfDocument::RGB(255, 0, 0);
    m_doc->calls.clear();
    g.setPixel(4, 5, QColor(255, 0, 0));
    // When its colour is refused, the pixel stops after SetColors: there is no line and no
    // restoring call.
    QCOMPARE(m_doc->calls, QStringList({"SetColors(ff0000)"}));
}

void TestDynaPDFGraphics::penWidthIsPenHeight()
{
    // Pen width and pen height are one value: setting either one changes both.
    DynaPDFGraphics g(m_doc, 0, 0);
    g.setPenWidth(2.5);
    QCOMPARE(g.PenHeight(), 2.5);
    g.setPenHeight(0.5);
    QCOMPARE(g.PenWidth(), 0.5);
}

void TestDynaPDFGraphics::nextPage_data()
{
    QTest::addColumn<bool>("endPage");
    QTest::addColumn<bool>("append");
    QTest::addColumn<QStringList>("calls");
    // When the page change succeeds, the font is selected again with the current style, so bold
    // survives. A failed EndPage stops before Append. A failed Append stops before SetFont.
    QTest::newRow("new page") << true << true
                              << QStringList({"EndPage()", "Append()", "SetFont(Arial,2bc00000,12,1,2)"});
    QTest::newRow("page not ended") << false << true << QStringList({"EndPage()"});
    QTest::newRow("no new page") << true << false << QStringList({"EndPage()", "Append()"});
}

void TestDynaPDFGraphics::nextPage()
{
    QFETCH(bool, endPage);
    QFETCH(bool, append);
    QFETCH(QStringList, calls);
    DynaPDFGraphics g(m_doc, 0, 0);
    g.setBold(true);
    m_doc->calls.clear();
    m_doc->endPageResult = endPage;
    m_doc->appendResult = append;
    g.NextPage();
    QCOMPARE(m_doc->calls, calls);
    // The bold flag is kept in every row, even when no new font was selected.
    QVERIFY(g.Bold());
}

void TestDynaPDFGraphics::destructionEndsPageAndClosesFile()
{
    {
        DynaPDFGraphics g(m_doc, 0, 0);
        m_doc->calls.clear();
    }
    // Leaving the scope ends the open page and then closes the file, in that order.
    QCOMPARE(m_doc->calls, QStringList({"EndPage()", "CloseFile()"}));
}

void TestDynaPDFGraphics::missingDocumentIsRefusedQuietly()
{
    // With no document, every call returns without effect. The bold flag is still stored, but the
    // colour stays black and the sizes answer 0.
    DynaPDFGraphics g(nullptr, 10, 10);
    g.setBold(true);
    g.setForeColor(Qt::red);
    g.DrawLine(0, 0, 1, 1);
    g.DrawString(QStringLiteral("x"), 1, 1, 10, false);
    g.FillPolygon({0, 1, 2});
    g.NextPage();
    QVERIFY(g.Bold());
    QCOMPARE(g.ForeColor(), QColor(0, 0, 0));
    QCOMPARE(g.Width(), 0);
    QCOMPARE(g.StringWidth(QStringLiteral("abc")), 0.0);
}

void TestDynaPDFGraphics::writerDocumentPlacesTextAndPages()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    {
        auto doc = std::make_shared<PdfWriterDocument>(file, QPageSize(QPageSize::A4));
        DynaPDFGraphics g(doc, 20, 30);
        // The A4 width of 595 points, less 20 on each side, gives 555.
        QCOMPARE(g.Width(), 555);
        g.setTextSize(10);
        g.DrawString(QStringLiteral("Primo"), 10, 100, 200, false);
        g.setForeColor(QColor(200, 0, 0));
        g.FillRect(0, 200, 100, 50);
        g.NextPage();
        g.DrawString(QStringLiteral("Secondo"), 0.0, 50.0);
    }
    // Two pages: one is opened by the constructor and one by NextPage.
    QCOMPARE(PdfCheck::pages(file), 2);
    QVERIFY(PdfCheck::info(file, QStringLiteral("Page size")).startsWith(QLatin1String("595")));

    const auto words = PdfCheck::words(file);
    QCOMPARE(words.size(), 2);
    QCOMPARE(words.at(0).text, QStringLiteral("Primo"));
    QCOMPARE(words.at(0).page, 1);
    // The text lands at x 10 + 20, giving 30, with its baseline at y 100 + 30, giving 130. The
    // boxes from PdfCheck are measured from the top left.
    QVERIFY(qAbs(words.at(0).box.left() - 30) < 0.5);
    // The baseline lies between the box's top and bottom, below the top by less than the size.
    QVERIFY(words.at(0).box.top() < 130 && words.at(0).box.bottom() > 130);
    QCOMPARE(words.at(1).page, 2);
    // On page 2 the text starts at x 0 + 20 and its baseline is at y 50 + 30, giving 80.
    QVERIFY(qAbs(words.at(1).box.left() - 20) < 0.5);
    QVERIFY(words.at(1).box.top() < 80 && words.at(1).box.bottom() > 80);

    // One pixel is one point. FillRect(0,200,100,50) with offsets covers x 20 to 120 and y 230 to
    // 280, so (70,255) is inside it and (70,285) is below it.
    const QImage page = PdfCheck::render(file, 1);
    QCOMPARE(page.pixelColor(70, 255), QColor(200, 0, 0));
    QCOMPARE(page.pixelColor(70, 285), QColor(Qt::white));
}

// QTEST_MAIN gives the test program a main function that runs the private slots of
// TestDynaPDFGraphics.
QTEST_MAIN(TestDynaPDFGraphics)
#include "tst_dynapdfgraphics.moc"
