// The builders every page places its buttons, labels and heading with.
#include "controls/pageheading.h"
#include "controls/pagewidgets.h"
#include "core/anchorlayout.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestPageWidgets : public QObject
{
    Q_OBJECT

private slots:
    void pushButtonIsNamedFocusLessAndNeverDefault();
    void labelIsNamedAndCannotBeSelected();
    void pageHeadingIsCentredAndCannotBeSelected();
    void systemFontSizeIsInPixels_data();
    void systemFontSizeIsInPixels();
    void textColourReachesLabelsAndButtons();
};

void TestPageWidgets::pushButtonIsNamedFocusLessAndNeverDefault()
{
    QWidget page;
    QPushButton *button = makePushButton(&page, QStringLiteral("BevelButton1"), QStringLiteral("Search"));
    QCOMPARE(button->parent(), &page);
    QCOMPARE(button->objectName(), QStringLiteral("BevelButton1"));
    QCOMPARE(button->text(), QStringLiteral("Search"));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QVERIFY(!button->autoDefault());
    QVERIFY(!button->isDefault());
}

void TestPageWidgets::labelIsNamedAndCannotBeSelected()
{
    QWidget page;
    QLabel *label = makeLabel(&page, QStringLiteral("StaticText2"), QStringLiteral("Code"));
    QCOMPARE(label->parent(), &page);
    QCOMPARE(label->objectName(), QStringLiteral("StaticText2"));
    QCOMPARE(label->text(), QStringLiteral("Code"));
    QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
}

void TestPageWidgets::pageHeadingIsCentredAndCannotBeSelected()
{
    QWidget page;
    auto *layout = new AnchorLayout(QSize(618, 600), &page);
    QLabel *heading = addPageHeading(&page, layout, QStringLiteral("StaticText1"),
                                     QStringLiteral("Products"));
    page.resize(618, 600);
    page.show();
    QCOMPARE(heading->objectName(), QStringLiteral("StaticText1"));
    QCOMPARE(heading->text(), QStringLiteral("Products"));
    QCOMPARE(heading->alignment(), Qt::AlignCenter);
    QCOMPARE(heading->textInteractionFlags(), Qt::NoTextInteraction);
    QTRY_COMPARE(heading->geometry(), QRect(20, 14, 578, 20));
}

void TestPageWidgets::systemFontSizeIsInPixels_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("10 plain") << 10 << false;
    QTest::newRow("10 bold") << 10 << true;
    QTest::newRow("12 plain") << 12 << false;
}

void TestPageWidgets::systemFontSizeIsInPixels()
{
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    const QFont font = systemFontOfSize(pixels, bold);
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.family(), QApplication::font().family());
}

void TestPageWidgets::textColourReachesLabelsAndButtons()
{
    QWidget page;
    QLabel *label = makeLabel(&page, QStringLiteral("StaticText1"), QStringLiteral("v1"));
    QPushButton *button = makePushButton(&page, QStringLiteral("BevelButton1"), QStringLiteral("Ok"));
    setTextColour(label, Qt::white);
    setTextColour(button, Qt::black);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(Qt::black));
}

QTEST_MAIN(TestPageWidgets)
#include "tst_pagewidgets.moc"
