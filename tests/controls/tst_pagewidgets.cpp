// The builders every page places its buttons, labels and heading with.
#include "controls/pageheading.h"
#include "controls/pagewidgets.h"
#include "core/anchorlayout.h"

#include "../desktopclicks.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleHints>
#include <QtTest>

// Checks the shared builders for buttons, labels, headings, fonts, text colours and caption
// fitting.
class TestPageWidgets : public QObject
{
    Q_OBJECT

private slots:
    void pushButtonIsNamedFocusLessAndNeverDefault();
    void pushButtonActsOnceForADoubleOrTripleClickAndTwiceForTwoClicks();
    void labelIsNamedAndCannotBeSelected();
    void pageHeadingIsCentredAndCannotBeSelected();
    void systemFontSizeIsInPixels_data();
    void systemFontSizeIsInPixels();
    void textColourReachesLabelsAndButtons();
    void fitCaptionShrinksOnlyWhatIsCutAndNotBelowNinePixels_data();
    void fitCaptionShrinksOnlyWhatIsCutAndNotBelowNinePixels();
};

void TestPageWidgets::pushButtonIsNamedFocusLessAndNeverDefault()
{
    QWidget page;
    // The button must keep the given parent, name and text, take no focus, and never be default or
    // auto-default.
    QPushButton *button = makePushButton(&page, QStringLiteral("BevelButton1"), QStringLiteral("Search"));
    QCOMPARE(button->parent(), &page);
    QCOMPARE(button->objectName(), QStringLiteral("BevelButton1"));
    QCOMPARE(button->text(), QStringLiteral("Search"));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QVERIFY(!button->autoDefault());
    QVERIFY(!button->isDefault());
}

void TestPageWidgets::pushButtonActsOnceForADoubleOrTripleClickAndTwiceForTwoClicks()
{
    QWidget page;
    page.resize(200, 100);
    QPushButton *button = makePushButton(&page, QStringLiteral("BevelButton1"), QStringLiteral("Add"));
    button->setGeometry(10, 10, 100, 22);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy clicks(button, &QPushButton::clicked);

    // A double click acts once and leaves the button released. Two separate clicks then add two
    // more, for 3 in total.
    QVERIFY(desktopDoubleClick(button));
    QCOMPARE(clicks.size(), 1);
    QVERIFY(!button->isDown());

    desktopClick(button);
    desktopClick(button);
    QCOMPARE(clicks.size(), 3);

    // A triple click's third press is a plain press: the gesture still acts once.
    const int quick = QGuiApplication::styleHints()->mouseDoubleClickInterval() * 3 / 8;
    desktopClicks(button, 3, quick);
    QCOMPARE(clicks.size(), 4);
    QVERIFY(!button->isDown());
}

void TestPageWidgets::labelIsNamedAndCannotBeSelected()
{
    QWidget page;
    QLabel *label = makeLabel(&page, QStringLiteral("StaticText2"), QStringLiteral("Code"));
    QCOMPARE(label->parent(), &page);
    QCOMPARE(label->objectName(), QStringLiteral("StaticText2"));
    QCOMPARE(label->text(), QStringLiteral("Code"));
    // No text interaction means the label's text cannot be selected or edited.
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
    // The layout's design width is 618, so 20 pixels on each side leave 578. QTRY_COMPARE waits
    // for the layout to be applied after show().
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

// The size is set in pixels rather than points, and the family follows the application font.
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
    // Labels take the colour as WindowText and push buttons as ButtonText.
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(Qt::black));
}

void TestPageWidgets::fitCaptionShrinksOnlyWhatIsCutAndNotBelowNinePixels_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pixels");
    // Text that fits keeps its 10 pixels, and text that is cut shrinks only down to 9. Editable
    // combo boxes and wrapping labels are left at 10. A menu is judged by its longest row, not by
    // the short current one.
    QTest::newRow("button that fits") << "button" << 200 << 10;
    QTest::newRow("label that fits") << "label" << 200 << 10;
    QTest::newRow("button far too narrow") << "button" << 30 << 9;
    QTest::newRow("label far too narrow") << "label" << 30 << 9;
    QTest::newRow("radio button far too narrow") << "radio" << 40 << 9;
    QTest::newRow("menu whose longest row is far too long") << "menu" << 40 << 9;
    QTest::newRow("typed combo box") << "typed" << 30 << 10;
    QTest::newRow("wrapping label") << "wrapping" << 30 << 10;
}

void TestPageWidgets::fitCaptionShrinksOnlyWhatIsCutAndNotBelowNinePixels()
{
    QFETCH(QString, kind);
    QFETCH(int, width);
    QFETCH(int, pixels);
    const QString text = QStringLiteral("Autocompile selected month");
    QWidget page;
    QWidget *control = nullptr;
    if (kind == QLatin1String("button"))
        control = makePushButton(&page, QStringLiteral("BevelButton10"), text);
    else if (kind == QLatin1String("radio"))
        control = new QRadioButton(text, &page);
    else if (kind == QLatin1String("menu") || kind == QLatin1String("typed")) {
        auto *box = new QComboBox(&page);
        // Index 0 shows "May", so only the longer row can be too wide.
        box->addItems({QStringLiteral("May"), text});
        box->setCurrentIndex(0);
        box->setEditable(kind == QLatin1String("typed"));
        control = box;
    } else {
        QLabel *label = makeLabel(&page, QStringLiteral("StaticText4"), text);
        label->setWordWrap(kind == QLatin1String("wrapping"));
        control = label;
    }
    // Every control starts at 10 pixels and the row's width before fitCaption() decides.
    control->setFont(systemFontOfSize(10));
    control->setGeometry(0, 0, width, 22);
    fitCaption(control);
    QCOMPARE(control->font().pixelSize(), pixels);
}

QTEST_MAIN(TestPageWidgets)
#include "tst_pagewidgets.moc"
