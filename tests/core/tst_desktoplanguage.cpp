// The program speaks the desktop's language from its start: run under an Italian locale.
#include <QtTest>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include "../desktopclicks.h"
#include "../printing/printtopdf.h"
#include "../testfolders.h"
#include "controls/campiperdatabase.h"
#include "controls/navsourcelist.h"
#include "core/app.h"
#include "core/database.h"
#include "core/lingua.h"
#include "core/menubar.h"
#include "core/messages.h"
#include "customers/containerclienti.h"
#include "mainwindow/window1.h"
#include "printing/printdialogs.h"
#include "products/containerprodotti.h"

class TestDesktopLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void menuBarIsBuiltInItalian();
    void messagesAndStandardButtonsAreItalian();
    void ownMessagesOfThePagesAreItalian_data();
    void ownMessagesOfThePagesAreItalian();

private:
    // The page with that caption, chosen in the shown main window's navigation list.
    void choose(const QString &caption);

    // Kept empty until initTestCase builds it with emplace, so its validity can be checked with
    // QVERIFY before the database is opened.
    std::optional<TestFolders> m_folders;
    QTemporaryDir m_dir;
    // A QPointer turns null once the window is gone, so the delete in cleanup does nothing for a
    // test that made no window or already lost it.
    QPointer<Window1> m_window;
    // The texts handed to the Messages show handler during one data row, in the order they were
    // shown; each row clears it first.
    QStringList m_shown;
};

void TestDesktopLanguage::initTestCase()
{
    QVERIFY(m_folders.emplace().isValid());
    QVERIFY(m_dir.isValid());
    // The database opens only after the folders are valid, and one customer is inserted so the
    // customers page has a row to work with.
    QVERIFY(appoggioSQLite::openAtStartup());
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into clienti (id,nome,indirizzo) values (?,?,?)"),
        {1, QStringLiteral("Rossi"), QStringLiteral("Via Roma 1")}));
}

void TestDesktopLanguage::cleanup()
{
    // Runs after every test function and data row: the window goes first, then each handler is
    // reset, so the next row starts without the previous row's window or dialogs.
    delete m_window;
    Messages::setShowHandler({});
    PrintDialogs::setPageSetupHandler({});
    // Undoes PrintToPdf::printOnTheOfficePrinter, which each row of
    // ownMessagesOfThePagesAreItalian calls.
    PrintToPdf::restoreDialogs();
}

void TestDesktopLanguage::choose(const QString &caption)
{
    NavSourceList *list = m_window->MenuPrincipale();
    // Walks the list row by row and selects the first item that is not a section header and whose
    // name equals the caption exactly.
    for (int row = 0; row < list->ListCount(); ++row) {
        NavSourceListItemPtr node = list->ItemAtRowNumber(row);
        if (node && !node->Section && node->Name == caption) {
            m_window->MenuPrincipale_SelectedItem(node);
            return;
        }
    }
    // Reached only when no row matched; the caption itself is the failure message.
    QFAIL(qPrintable(caption));
}

void TestDesktopLanguage::menuBarIsBuiltInItalian()
{
    // Without an Italian system locale the comparisons below would prove nothing about the
    // desktop's language, so this is checked first.
    QCOMPARE(QLocale::system().language(), QLocale::Italian);
    const MenuBar1 *bar = MenuBar1::instance();
    const auto *file = bar->findChild<QMenu *>(QStringLiteral("FileMenu"));
    QVERIFY(file);
    // The File menu is found by its object name, so only its title depends on the language.
    QCOMPARE(file->title(), QStringLiteral("Archivio"));
    QCOMPARE(bar->item(QStringLiteral("ManutenzioneConsolidazone"))->text(),
             QStringLiteral("Consolida le zone"));
}

void TestDesktopLanguage::messagesAndStandardButtonsAreItalian()
{
    QCOMPARE(Lingua::kConfermaQuit1(), QStringLiteral("Vuoi davvero chiudere Marnu?"));
    // Asks Qt's own translation of a standard button text, which comes out Italian only if Qt's
    // translations for the locale are loaded.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
}

void TestDesktopLanguage::ownMessagesOfThePagesAreItalian_data()
{
    QTest::addColumn<QString>("doing");
    QTest::addColumn<QString>("expected");
    // The same path at which the page-setup row creates a plain file; the expected message names
    // the settings folder beneath it, in the platform's separators.
    const QString blocked = m_dir.filePath(QStringLiteral("file"));
    QTest::newRow("printer that cannot start")
        << QStringLiteral("print customers")
        << QString::fromUtf8("Impossibile avviare la stampante: non è stato stampato nulla.");
    QTest::newRow("page setup that cannot be saved")
        << QStringLiteral("page setup")
        << QString::fromUtf8("Impossibile salvare il formato di stampa in %1: impossibile creare "
                             "la cartella")
               .arg(QDir::toNativeSeparators(blocked + QStringLiteral("/config/marnuprintprefs")));
    QTest::newRow("price that is no number")
        << QStringLiteral("confirm product")
        << QString::fromUtf8("Il prezzo inserito non è un numero valido!");
}

// What the user does, through the real window, answered by the dialogs as a user would.
void TestDesktopLanguage::ownMessagesOfThePagesAreItalian()
{
    QFETCH(QString, doing);
    QFETCH(QString, expected);
    m_shown.clear();
    // Messages are collected instead of shown, so no dialog waits for a click and the row can
    // compare every text that came up.
    Messages::setShowHandler([this](const QString &text) { m_shown.append(text); });
    // Every printout goes to a PDF file in a folder that does not exist: the printer cannot start.
    const QString pdf = m_dir.filePath(QStringLiteral("missing/printout.pdf"));
    // Whatever printer a page sets up is sent to a PDF in a folder that was never created;
    // returning true answers the page-setup dialog as accepted.
    PrintDialogs::setPageSetupHandler([pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    PrintToPdf::printOnTheOfficePrinter();
    // The print dialog is accepted unchanged, so printing goes on to start the printer and meets
    // the missing folder.
    PrintDialogs::setPrintHandler([](QPrinter &) { return true; });
    m_window = new Window1;
    m_window->show();
    // Clicks and key presses reach the window only once it is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));

    if (doing == QLatin1String("print customers")) {
        choose(QStringLiteral("Clienti"));
        desktopClick(m_window->myccContainerClienti->BevelButton5());
    } else if (doing == QLatin1String("page setup")) {
        // The settings folder lies under a plain file, where no folder can be made.
        QFile file(m_dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        // The settings path now passes through a plain file, so creating the folder fails and the
        // page-setup command has to report it.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(file.fileName() + QStringLiteral("/config")));
        MenuBar1::instance()->item(QStringLiteral("ArchivioFormatodistampa"))->trigger();
        // The old value is put back straight after the command, so later rows read their settings
        // from the usual place.
        qputenv("XDG_CONFIG_HOME", config);
    } else {
        choose(QStringLiteral("Prodotti"));
        ContainerProdotti *page = m_window->myccContainerProdotti;
        // Types a product code and then a price that is not a number, before the confirm button is
        // clicked.
        QTest::keyClicks(page->codice(), QStringLiteral("P1"));
        QTest::keyClicks(page->prezzo(), QStringLiteral("due euro"));
        desktopClick(page->BevelButton4());
    }
    // Exactly one message, the expected one: any extra or English text fails the row.
    QCOMPARE(m_shown, QStringList{expected});
}

int main(int argc, char *argv[])
{
    // The application object has to exist before the test object and before qExec runs the slots.
    App app(argc, argv);
    TestDesktopLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktoplanguage.moc"
