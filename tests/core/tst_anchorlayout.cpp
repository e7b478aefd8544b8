// Pages keep their controls at their distance to the anchored edges when they are resized.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/anchorlayout.h"

// Checks AnchorLayout::place() against a fixed design rectangle, then real widgets being resized.
class TestAnchorLayout : public QObject
{
    Q_OBJECT
private slots:
    void place_data();
    void place();
    void widgetsFollowTheirEdgesExactly();
};

void TestAnchorLayout::place_data()
{
    // Design size 618x600 and design rectangle (20, 188, 100, 22). At width 700 the page is 82
    // wider: left|right grows the width to 182, and right alone moves x to 102. 50 taller moves y
    // to 238. At width 100, 100 - 518 stays at width 0.
    QTest::addColumn<int>("edges");
    QTest::addColumn<QSize>("actual");
    QTest::addColumn<QRect>("expected");

    const auto e = [](AnchorLayout::Edges edges) { return int(edges); };
    using A = AnchorLayout;
    QTest::newRow("left top stays") << e(A::Left | A::Top) << QSize(700, 650) << QRect(20, 188, 100, 22);
    QTest::newRow("left right grows") << e(A::Left | A::Right) << QSize(700, 600) << QRect(20, 188, 182, 22);
    QTest::newRow("right only moves") << e(A::Right) << QSize(700, 600) << QRect(102, 188, 100, 22);
    QTest::newRow("bottom only moves") << e(A::Left | A::Bottom) << QSize(618, 650) << QRect(20, 238, 100, 22);
    QTest::newRow("all four grows") << e(A::AllEdges) << QSize(718, 700) << QRect(20, 188, 200, 122);
    QTest::newRow("shrinking never goes negative") << e(A::Left | A::Right) << QSize(100, 600) << QRect(20, 188, 0, 22);
    QTest::newRow("no edge stays") << 0 << QSize(900, 900) << QRect(20, 188, 100, 22);
}

void TestAnchorLayout::place()
{
    QFETCH(int, edges);
    QFETCH(QSize, actual);
    QFETCH(QRect, expected);
    const QRect design(20, 188, 100, 22);
    QCOMPARE(AnchorLayout::place(design, AnchorLayout::Edges(edges), QSize(618, 600), actual),
             expected);
}

// Growing the page by 100x50 stretches the field from 472 to 572 and moves it down 50. The button,
// anchored right and bottom, moves by 100 and 50 without changing size.
void TestAnchorLayout::widgetsFollowTheirEdgesExactly()
{
    QWidget page;
    auto *layout = new AnchorLayout(QSize(618, 600), &page);
    auto *field = new QLineEdit(&page);
    auto *button = new QPushButton(QStringLiteral("Search"), &page);
    layout->addWidget(field, QRect(20, 188, 472, 22),
                      AnchorLayout::Left | AnchorLayout::Right | AnchorLayout::Bottom);
    layout->addWidget(button, QRect(495, 188, 103, 22), AnchorLayout::Right | AnchorLayout::Bottom);
    page.resize(618, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // At the design size, the widgets sit exactly on their design rectangles.
    QCOMPARE(button->geometry(), QRect(495, 188, 103, 22));
    page.resize(718, 650);
    // QTRY_COMPARE waits until the resize reaches the layout.
    QTRY_COMPARE(field->geometry(), QRect(20, 238, 572, 22));
    QCOMPARE(button->geometry(), QRect(595, 238, 103, 22));
}

QTEST_MAIN(TestAnchorLayout)
#include "tst_anchorlayout.moc"
