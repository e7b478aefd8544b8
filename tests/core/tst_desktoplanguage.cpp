// The program speaks the desktop's language from its start: run under an Italian locale.
#include <QtTest>

#include <QMenu>

#include "core/app.h"
#include "core/lingua.h"
#include "core/menubar.h"

class TestDesktopLanguage : public QObject
{
    Q_OBJECT

private slots:
    void menuBarIsBuiltInItalian();
    void messagesAndStandardButtonsAreItalian();
};

void TestDesktopLanguage::menuBarIsBuiltInItalian()
{
    QCOMPARE(QLocale::system().language(), QLocale::Italian);
    const MenuBar1 *bar = MenuBar1::instance();
    const auto *file = bar->findChild<QMenu *>(QStringLiteral("FileMenu"));
    QVERIFY(file);
    QCOMPARE(file->title(), QStringLiteral("Archivio"));
    QCOMPARE(bar->item(QStringLiteral("ManutenzioneConsolidazone"))->text(),
             QStringLiteral("Consolida le zone"));
}

void TestDesktopLanguage::messagesAndStandardButtonsAreItalian()
{
    QCOMPARE(Lingua::kConfermaQuit1(), QStringLiteral("Vuoi davvero chiudere Marnu?"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
}

int main(int argc, char *argv[])
{
    App app(argc, argv);
    TestDesktopLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktoplanguage.moc"
