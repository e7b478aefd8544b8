// Where the labels of a job go in each layout, worked out without a printer.
#include <QtTest>

#include "labels/labellayout.h"

using Labels::LabelPlacer;
using Labels::Layout;

// This registration lets Layout be a column type in the data-driven tests below.
Q_DECLARE_METATYPE(Labels::Layout)

class TestLabelLayout : public QObject
{
    Q_OBJECT

private slots:
    void sheetPositions_data();
    void sheetPositions();
    void positionsOutsideTheSheetAreNone_data();
    void positionsOutsideTheSheetAreNone();
    void labelPrinterBeginsAPageBeforeEveryLabelButTheFirst();
    void labelPrinterRoomIsThePageHeight_data();
    void labelPrinterRoomIsThePageHeight();
    void sheetBreaksOnlyBeforeTheLabelAfterAFullSheet_data();
    void sheetBreaksOnlyBeforeTheLabelAfterAFullSheet();
    void sheetLabelHoldsFiveLinesWhateverThePage();
    void sheetContinuationTakesTheNextPosition();
    void continuationFromTheLastPositionStartsANewSheet();
};

void TestLabelLayout::sheetPositions_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("point");
    const auto two = Layout::TwoColumnsA4;
    const auto three = Layout::ThreeColumnsA4;
    // The two-column sheet has x at 10 and 307 and rows every 104 from y 20. For example, position
    // 7 starts the fourth row at 20 + 3·104 = 332, and position 14 ends the seventh row at 644.
    QTest::newRow("two, 1") << two << 1 << QPoint(10, 20);
    QTest::newRow("two, 2") << two << 2 << QPoint(307, 20);
    QTest::newRow("two, 7") << two << 7 << QPoint(10, 332);
    QTest::newRow("two, 8") << two << 8 << QPoint(307, 332);
    QTest::newRow("two, 14") << two << 14 << QPoint(307, 644);
    // The three-column sheet has x at 10, 208 and 406. Position 24 is the third label of the
    // eighth row, at 20 + 7·104 = 748.
    QTest::newRow("three, 2") << three << 2 << QPoint(208, 20);
    QTest::newRow("three, 3") << three << 3 << QPoint(406, 20);
    QTest::newRow("three, 4") << three << 4 << QPoint(10, 124);
    QTest::newRow("three, 24") << three << 24 << QPoint(406, 748);
}

void TestLabelLayout::sheetPositions()
{
    QFETCH(Layout, layout);
    QFETCH(int, position);
    QFETCH(QPoint, point);
    const auto found = layout == Layout::TwoColumnsA4 ? Labels::positionTwoColumns(position)
                                                      : Labels::positionThreeColumns(position);
    QVERIFY(found);
    QCOMPARE(*found, point);

    // The placer hands out the same point, the origin 5 left and 15 up.
    LabelPlacer placer(layout, 842);
    LabelPlacer::Place place;
    for (int i = 0; i < position; ++i)
        place = placer.nextLabel();
    QCOMPARE(place.point, point);
    QCOMPARE(place.origin, QPointF(point - QPoint(5, 15)));
    QCOMPARE(place.position, position);
    QVERIFY(!place.newPage);
}

void TestLabelLayout::positionsOutsideTheSheetAreNone_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("position");
    // Positions count from 1. For two columns, 15 would need an eighth row; for three columns, 25
    // would need a ninth.
    QTest::newRow("two, 0") << Layout::TwoColumnsA4 << 0;
    QTest::newRow("two, 15 (no eighth row)") << Layout::TwoColumnsA4 << 15;
    QTest::newRow("three, -1") << Layout::ThreeColumnsA4 << -1;
    QTest::newRow("three, 25") << Layout::ThreeColumnsA4 << 25;
}

void TestLabelLayout::positionsOutsideTheSheetAreNone()
{
    QFETCH(Layout, layout);
    QFETCH(int, position);
    const auto found = layout == Layout::TwoColumnsA4 ? Labels::positionTwoColumns(position)
                                                      : Labels::positionThreeColumns(position);
    QVERIFY(!found);
}

void TestLabelLayout::labelPrinterBeginsAPageBeforeEveryLabelButTheFirst()
{
    // On a label printer every label has its own page. So only the first label starts without
    // newPage, and each one is drawn at origin 0,0 with position 0.
    LabelPlacer placer(Layout::LabelPrinter, 102);
    for (int i = 0; i < 3; ++i) {
        const auto place = placer.nextLabel();
        QCOMPARE(place.newPage, i > 0);
        QCOMPARE(place.origin, QPointF(0, 0));
        QCOMPARE(place.point, QPoint(5, 15));
        QCOMPARE(place.position, 0);
    }
    // A continuation on the label printer always takes a new page.
    const auto more = placer.continuation();
    QVERIFY(more.newPage);
    QCOMPARE(more.origin, QPointF(0, 0));
}

void TestLabelLayout::labelPrinterRoomIsThePageHeight_data()
{
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("lastSlot");
    QTest::newRow("label of 102") << 102 << 5;
    // A height of 100 still holds slot 5, but one point less leaves only 4. At 40 not even slot 1
    // fits.
    QTest::newRow("exactly 100: slot 5 still fits") << 100 << 5;
    QTest::newRow("99") << 99 << 4;
    QTest::newRow("A4") << 842 << 79;
    QTest::newRow("too low for any line") << 40 << 0;
}

void TestLabelLayout::labelPrinterRoomIsThePageHeight()
{
    QFETCH(int, pageHeight);
    QFETCH(int, lastSlot);
    LabelPlacer placer(Layout::LabelPrinter, pageHeight);
    // For a height that fits no line, only the check that slot 1 does not fit is made.
    if (lastSlot > 0)
        QVERIFY(placer.fits(lastSlot));
    QVERIFY(!placer.fits(lastSlot + 1));
}

void TestLabelLayout::sheetBreaksOnlyBeforeTheLabelAfterAFullSheet_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("perSheet");
    QTest::newRow("two columns") << Layout::TwoColumnsA4 << 14;
    QTest::newRow("three columns") << Layout::ThreeColumnsA4 << 24;
}

void TestLabelLayout::sheetBreaksOnlyBeforeTheLabelAfterAFullSheet()
{
    QFETCH(Layout, layout);
    QFETCH(int, perSheet);
    QCOMPARE(Labels::labelsPerPage(layout), perSheet);
    LabelPlacer placer(layout, 842);
    // The job has two full sheets and one more label. newPage is set only on the first label of
    // the second and third sheets, and that label goes back to position 1 at 10,20.
    for (int i = 1; i <= 2 * perSheet + 1; ++i) {
        const auto place = placer.nextLabel();
        QCOMPARE(place.newPage, i == perSheet + 1 || i == 2 * perSheet + 1);
        if (place.newPage)
            QCOMPARE(place.point, QPoint(10, 20));
    }
}

void TestLabelLayout::sheetLabelHoldsFiveLinesWhateverThePage()
{
    // On a sheet a label always holds 5 lines, whatever the page height.
    for (const int pageHeight : {100, 842, 5000}) {
        LabelPlacer placer(Layout::ThreeColumnsA4, pageHeight);
        QVERIFY(placer.fits(5));
        QVERIFY(!placer.fits(6));
    }
}

void TestLabelLayout::sheetContinuationTakesTheNextPosition()
{
    LabelPlacer placer(Layout::TwoColumnsA4, 842);
    QCOMPARE(placer.nextLabel().point, QPoint(10, 20));
    // A continuation uses up the next position, 307,20. The following label therefore takes
    // position 3, which starts the second row.
    const auto more = placer.continuation();
    QVERIFY(!more.newPage);
    QCOMPARE(more.point, QPoint(307, 20));
    QCOMPARE(placer.nextLabel().point, QPoint(10, 124));
}

void TestLabelLayout::continuationFromTheLastPositionStartsANewSheet()
{
    LabelPlacer placer(Layout::ThreeColumnsA4, 842);
    for (int i = 0; i < 24; ++i)
        placer.nextLabel();
    // After all 24 positions are used, a continuation starts a new sheet at position 1. The next
    // label then takes position 2 on that same sheet, with no further page break.
    const auto more = placer.continuation();
    QVERIFY(more.newPage);
    QCOMPARE(more.point, QPoint(10, 20));
    const auto next = placer.nextLabel();
    QVERIFY(!next.newPage);
    QCOMPARE(next.point, QPoint(208, 20));
}

QTEST_GUILESS_MAIN(TestLabelLayout)
#include "tst_labellayout.moc"
