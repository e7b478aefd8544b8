// The pages of the main window's panel on their own: start page, manual page, the later pages.
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>

#include "core/messages.h"
#include "customers/containerclienti.h"
#include "customers/containerscadenziario.h"
#include "deliveries/containercalendariogiorno.h"
#include "mainwindow/containermanuale.h"
#include "mainwindow/makerheading.h"
#include "mainwindow/startpage.h"
#include "standingorders/containercalendario.h"

// Each slot builds its own page, so the tests share only what initTestCase sets for all of them:
// the default locale and the message handler.
class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startPageShowsHeadingAndButtons();
    void manualPageShowsHeadingAndComingSoon();
    void manualPageLabelsKeepPlaceWhenPageGrows();
    void laterPagesHaveTheirSizeAndHeading_data();
    void laterPagesHaveTheirSizeAndHeading();
};

void TestPages::initTestCase()
{
    // The texts compared below are English, so the default locale is fixed before any page is
    // built.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // No database is open here: a page that reads at opening reports it in a message box.
    Messages::setShowHandler([](const QString &) {});
}

void TestPages::startPageShowsHeadingAndButtons()
{
    QWidget page;
    // The page gets the 618 by 600 size of the other pages before the start page is built on it.
    // Canvas2's x of 9 and width of 600 then leave 9 on each side: 9 + 600 + 9 = 618.
    page.resize(618, 600);
    const StartPage start = buildStartPage(&page);

    QCOMPARE(start.Canvas2->objectName(), QStringLiteral("Canvas2"));
    QCOMPARE(start.Canvas2->geometry(), QRect(9, 14, 600, 158));
    QCOMPARE(start.TestoVersione->parentWidget(), start.Canvas2);
    // TestoVersione sits inside Canvas2, so its corner is mapped to the page. Canvas2 starts at
    // (9, 14), so (12, 149) is (3, 135) within the canvas.
    QCOMPARE(start.TestoVersione->mapTo(&page, QPoint(0, 0)), QPoint(12, 149));
    QCOMPARE(start.StaticText1->text(), QStringLiteral("Velcaro - Marnu"));
    QCOMPARE(start.StaticText1->geometry(), QRect(9, 174, 600, 20));
    QCOMPARE(start.StaticText2->geometry(), QRect(29, 206, 560, 82));
    QVERIFY(start.StaticText2->wordWrap());
    QCOMPARE(start.BevelButton1->text(), QStringLiteral("Contact us"));
    QCOMPARE(start.BevelButton1->geometry(), QRect(137, 539, 129, 22));
    QVERIFY(!start.BevelButton1->font().bold());
    QCOMPARE(start.BevelButton2->text(), QStringLiteral("Other softwares"));
    QCOMPARE(start.BevelButton2->geometry(), QRect(265, 539, 216, 22));
    QVERIFY(start.BevelButton2->font().bold());
}

void TestPages::manualPageShowsHeadingAndComingSoon()
{
    ContainerManuale page;
    // Activating the layout places the children now, without showing the page, so their geometries
    // can be compared.
    page.layout()->activate();
    QCOMPARE(page.size(), QSize(618, 600));
    QCOMPARE(page.StaticText1()->text(), QStringLiteral("User's manual"));
    QCOMPARE(page.StaticText1()->alignment(), Qt::AlignCenter);
    // The width of 578 is the page's 618 less 20 on each side.
    QCOMPARE(page.StaticText1()->geometry(), QRect(20, 14, 578, 20));
    QCOMPARE(page.StaticText2()->text(), QStringLiteral("Coming soon"));
    QCOMPARE(page.StaticText2()->geometry(), QRect(94, 177, 497, 20));
}

void TestPages::manualPageLabelsKeepPlaceWhenPageGrows()
{
    ContainerManuale page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The resize is compared with QTRY_COMPARE because the window system may apply it only after
    // the call returns.
    page.resize(900, 800);
    QTRY_COMPARE(page.size(), QSize(900, 800));
    // These labels keep their geometry from the 618 by 600 page: they neither move nor stretch as
    // the page grows.
    QCOMPARE(page.StaticText1()->geometry(), QRect(20, 14, 578, 20));
    QCOMPARE(page.StaticText2()->geometry(), QRect(94, 177, 497, 20));
}

void TestPages::laterPagesHaveTheirSizeAndHeading_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("text");
    QTest::newRow("customers") << "ContainerClienti" << "StaticText1" << "Customers";
    QTest::newRow("standing orders") << "ContainerCalendario" << "StaticText1" << "Manage Calendar";
    QTest::newRow("daily deliveries") << "ContainerCalendarioGiorno" << "Titolo" << "Daily calendar";
    // An empty heading makes the test check only the page's name and size, then return before any
    // label is looked up.
    QTest::newRow("amounts due") << "ContainerScadenziario" << "" << "";
}

void TestPages::laterPagesHaveTheirSizeAndHeading()
{
    QFETCH(QString, page);
    QFETCH(QString, heading);
    QFETCH(QString, text);
    std::unique_ptr<QWidget> container;
    // Any name not matched here builds ContainerScadenziario, which is what the "amounts due" row
    // relies on.
    if (page == QLatin1String("ContainerClienti"))
        container = std::make_unique<ContainerClienti>();
    else if (page == QLatin1String("ContainerCalendario"))
        container = std::make_unique<ContainerCalendario>();
    else if (page == QLatin1String("ContainerCalendarioGiorno"))
        container = std::make_unique<ContainerCalendarioGiorno>();
    else
        container = std::make_unique<ContainerScadenziario>();
    // Each page is expected to carry its class name as its object name.
    QCOMPARE(container->objectName(), page);
    QCOMPARE(container->size(), QSize(618, 600));
    if (heading.isEmpty())
        return;
    auto *label = container->findChild<QLabel *>(heading);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    container->show();
    QVERIFY(QTest::qWaitForWindowExposed(container.get()));
    QCOMPARE(label->geometry(), QRect(20, 14, 578, 20));
    container->resize(718, 700);
    // Unlike the manual page's labels, this heading stretches with the page. A page 100 wider
    // takes the width from 578 to 678, while the left of 20 and the top of 14 stay.
    QTRY_COMPARE(label->geometry(), QRect(20, 14, 678, 20));
}

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
