// The main window: its names, the appearance of its navigation list and the quit confirmation.
#include "core/menubar.h"
#include "core/messages.h"
#include "mainwindow/finestrainfo.h"
#include "mainwindow/window1.h"
#include "printing/printdialogs.h"

#include <QListWidget>
#include <QPointer>
#include <QtTest>

class TestWindow1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void namesTitleAndMenuBar();
    void navigationListColoursFollowIsDark_data();
    void navigationListColoursFollowIsDark();
    void closingAsksFirst_data();
    void closingAsksFirst();
    void menuBarOutlivesTheWindow();
    void pageSetupOpensFromItemAndShortcut();
    void aboutItemShowsTheAboutWindow();

private:
    QPointer<Window1> m_window;
};

void TestWindow1::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestWindow1::cleanup()
{
    delete m_window;
    Messages::setAskHandler({});
}

void TestWindow1::namesTitleAndMenuBar()
{
    m_window = new Window1;
    m_window->show();

    QCOMPARE(m_window->objectName(), QStringLiteral("Window1"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Marnu"));
    QCOMPARE(m_window->menuBar(), MenuBar1::instance());
    QVERIFY(!m_window->isDark());
    QCOMPARE(m_window->findChild<QListWidget *>(QStringLiteral("MenuPrincipale")),
             m_window->MenuPrincipale());
    QVERIFY(m_window->centralWidget()->width() >= 800);
    QVERIFY(m_window->centralWidget()->height() >= 600);
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
}

void TestWindow1::navigationListColoursFollowIsDark_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("background");
    QTest::newRow("dark") << true << QColor(0x00, 0x00, 0x00);
    QTest::newRow("light") << false << QColor(0xCC, 0xCC, 0xCC);
}

void TestWindow1::navigationListColoursFollowIsDark()
{
    QFETCH(bool, dark);
    QFETCH(QColor, background);
    m_window = new Window1;
    m_window->MenuPrincipale()->addItem(QStringLiteral("Clienti"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));

    m_window->setDark(!dark);
    m_window->refreshNavigationList();
    m_window->setDark(dark);
    m_window->refreshNavigationList();

    QCOMPARE(m_window->isDark(), dark);
    QWidget *viewport = m_window->MenuPrincipale()->viewport();
    const QImage shot = viewport->grab().toImage();
    QCOMPARE(QColor(shot.pixel(shot.width() / 2, shot.height() - 5)), background);
    if (dark)
        QCOMPARE(m_window->MenuPrincipale()->palette().color(QPalette::Text), QColor(Qt::white));
}

void TestWindow1::closingAsksFirst_data()
{
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("stays");
    QTest::newRow("Cancel") << 0 << true;
    QTest::newRow("Quit!") << 1 << false;
}

void TestWindow1::closingAsksFirst()
{
    QFETCH(int, pressed);
    QFETCH(bool, stays);
    QString message;
    QString explanation;
    QStringList buttons;
    int defaultIndex = -1;
    Messages::setAskHandler([&](const QString &m, const QString &e, const QStringList &b, int d, int) {
        message = m;
        explanation = e;
        buttons = b;
        defaultIndex = d;
        return pressed;
    });
    m_window = new Window1;
    m_window->show();

    m_window->close();

    QCOMPARE(message, QStringLiteral("Are you really want to close Marnu?"));
    QCOMPARE(explanation, QStringLiteral("Any not confirmed data will be lost"));
    QCOMPARE(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Quit!")}));
    QCOMPARE(defaultIndex, 0);
    QCOMPARE(m_window && m_window->isVisible(), stays);
    if (!stays)
        QTRY_VERIFY(!m_window);
}

void TestWindow1::menuBarOutlivesTheWindow()
{
    MenuBar1 *bar = MenuBar1::instance();
    m_window = new Window1;
    QCOMPARE(bar->parent(), m_window.data());

    delete m_window;

    QCOMPARE(MenuBar1::instance(), bar);
    QVERIFY(!bar->parent());
}

void TestWindow1::pageSetupOpensFromItemAndShortcut()
{
    int shown = 0;
    PrintDialogs::setPageSetupHandler([&](QPrinter &) {
        ++shown;
        return false;
    });
    m_window = new Window1;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    MenuBar1::instance()->item(QStringLiteral("ArchivioFormatodistampa"))->trigger();
    QCOMPARE(shown, 1);
    QTest::keySequence(m_window, QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    QCOMPARE(shown, 2);
    QVERIFY(m_window->isVisible());
    PrintDialogs::setPageSetupHandler({});
}

void TestWindow1::aboutItemShowsTheAboutWindow()
{
    m_window = new Window1;
    m_window->show();

    MenuBar1::instance()->item(QStringLiteral("ArchivioInfosuMarnu"))->trigger();

    QPointer<QWidget> about = FinestraInfo::instance();
    QVERIFY(about->isVisible());
    QCOMPARE(about->objectName(), QStringLiteral("FinestraInfo"));
    QVERIFY(m_window->isVisible());
    about->close();
    QTRY_VERIFY(!about);
}

QTEST_MAIN(TestWindow1)
#include "tst_window1.moc"
