// The About window: one instance, its texts, its buttons.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "buildsettings.h"
#include "core/desktop.h"
#include "mainwindow/finestrainfo.h"
#include "mainwindow/makerheading.h"

// Each test asks FinestraInfo::instance() for the About window and checks it; init and cleanup
// give every test a fresh record of opened addresses and leave no About window behind.
class TestFinestraInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTextsAndVersion();
    void secondRequestGivesSameWindow();
    void closeButtonDestroysAndNextRequestBuildsNew();
    void contactAndSiteButtonsOpenAddressesAndStayOpen_data();
    void contactAndSiteButtonsOpenAddressesAndStayOpen();
    void versionTextWritesPlainNumbers_data();
    void versionTextWritesPlainNumbers();

private:
    // Addresses the desktop open handler received during the current test, in order; init empties
    // it.
    QList<QUrl> m_opened;
};

void TestFinestraInfo::initTestCase()
{
    // A fixed English (US) locale keeps the compared texts and number formats the same on every
    // machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestFinestraInfo::init()
{
    m_opened.clear();
    // The desktop opener is replaced for the test: each address is recorded instead of opened, and
    // returning true reports success.
    Desktop::setOpenHandler([this](const QUrl &url) {
        m_opened.append(url);
        return true;
    });
}

void TestFinestraInfo::cleanup()
{
    // Deleting every About window still open makes the next test's instance() call build a new
    // window rather than reuse this one.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<FinestraInfo *>(w))
            delete w;
    }
    // An empty handler is set back so later code records nothing into this test object.
    Desktop::setOpenHandler({});
}

void TestFinestraInfo::showsTextsAndVersion()
{
    FinestraInfo *info = FinestraInfo::instance();
    QVERIFY(info->isVisible());
    QCOMPARE(info->objectName(), QStringLiteral("FinestraInfo"));
    QCOMPARE(info->windowTitle(), QStringLiteral("About"));
    QCOMPARE(info->size(), QSize(600, 308));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(info->minimumSize(), info->maximumSize());
    // Without the close hint the title bar offers no close button, so the Close button is the way
    // out.
    QVERIFY(!(info->windowFlags() & Qt::WindowCloseButtonHint));

    // The label is "v" followed by versionText of the build numbers: 2022, 11, 1 gives
    // "v2022.11.1".
    QCOMPARE(info->TestoVersione()->text(), QStringLiteral("v2022.11.1"));
    QCOMPARE(info->TestoVersione()->parentWidget(), info->Canvas1());
    QCOMPARE(info->StaticText1()->text(), QStringLiteral("Velcaro - Marnu"));
    QVERIFY(info->StaticText2()->text().startsWith(
        QStringLiteral("Marnu, is a software that allows you to easily manage")));
    QVERIFY(!info->StaticText2()->text().contains(QLatin1Char('\r')));
    QCOMPARE(info->BevelButton2()->text(), QStringLiteral("Contact us"));
    QCOMPARE(info->BevelButton3()->text(), QStringLiteral("Other softwares"));
    QCOMPARE(info->BevelButton4()->text(), QStringLiteral("Close"));
    QCOMPARE(info->BevelButton3()->geometry(), QRect(256, 286, 216, 22));
    QVERIFY(info->BevelButton3()->font().bold());
    QCOMPARE(info->BevelButton4()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(info->findChild<QWidget *>(QStringLiteral("Canvas1"))->geometry(),
             QRect(0, 0, 600, 158));
}

void TestFinestraInfo::secondRequestGivesSameWindow()
{
    FinestraInfo *first = FinestraInfo::instance();
    FinestraInfo *second = FinestraInfo::instance();
    QCOMPARE(second, first);
    int windows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows += qobject_cast<FinestraInfo *>(w) != nullptr;
    QCOMPARE(windows, 1);
}

void TestFinestraInfo::closeButtonDestroysAndNextRequestBuildsNew()
{
    QPointer<FinestraInfo> first = FinestraInfo::instance();
    QTest::mouseClick(first->BevelButton4(), Qt::LeftButton);
    // QTRY_VERIFY lets events run until the guarded pointer turns null, so a deletion carried out
    // through the event loop also passes.
    QTRY_VERIFY(first.isNull());

    FinestraInfo *next = FinestraInfo::instance();
    QVERIFY(next->isVisible());
    QCOMPARE(next->TestoVersione()->text(), QStringLiteral("v2022.11.1"));
}

void TestFinestraInfo::contactAndSiteButtonsOpenAddressesAndStayOpen_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QUrl>("address");
    // Adjacent string literals join at compile time, so the contact row expects "mailto:" followed
    // by the maker's mail.
    QTest::newRow("contact") << "BevelButton2" << QUrl(QStringLiteral("mailto:" MARNU_MAKER_MAIL));
    QTest::newRow("web site") << "BevelButton3" << QUrl(QStringLiteral(MARNU_MAKER_SITE));
}

void TestFinestraInfo::contactAndSiteButtonsOpenAddressesAndStayOpen()
{
    QFETCH(QString, button);
    QFETCH(QUrl, address);
    FinestraInfo *info = FinestraInfo::instance();
    QTest::mouseClick(info->findChild<QPushButton *>(button), Qt::LeftButton);
    // One click opens one address, and the window stays visible afterwards.
    QCOMPARE(m_opened, QList<QUrl>{address});
    QVERIFY(info->isVisible());
}

void TestFinestraInfo::versionTextWritesPlainNumbers_data()
{
    QTest::addColumn<qint64>("major");
    QTest::addColumn<qint64>("minor");
    QTest::addColumn<qint64>("bug");
    QTest::addColumn<QString>("text");
    QTest::newRow("release") << qint64(2022) << qint64(11) << qint64(1) << "2022.11.1";
    // A zero minor is written as a plain "0": 3, 0, 12 gives "3.0.12".
    QTest::newRow("zero minor") << qint64(3) << qint64(0) << qint64(12) << "3.0.12";
}

void TestFinestraInfo::versionTextWritesPlainNumbers()
{
    QFETCH(qint64, major);
    QFETCH(qint64, minor);
    QFETCH(qint64, bug);
    QFETCH(QString, text);
    QCOMPARE(versionText(major, minor, bug), text);
}

// QTEST_MAIN builds the application and runs every private slot, with init before and cleanup
// after each test.
QTEST_MAIN(TestFinestraInfo)
#include "tst_finestrainfo.moc"
