// The stored page setup: its text form, the dialog's confirm and cancel rules and the file.
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "../smallfilesystem.h"
#include "../testfolders.h"
#include "core/messages.h"
#include "printing/formatostampa.h"
#include "printing/printdialogs.h"

namespace {

// Returns the marker text "<absent>" when the file cannot be opened, so a missing file never
// compares equal to expected bytes, not even to an empty file's.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

// Creates the parent folders first, because the preferences folder may not exist yet; if open
// fails, QVERIFY records the failure and returns from this helper only.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The setup text of a freshly constructed printer: what cancelling with no stored file writes, and
// what the dialog shows before anything is confirmed in a run.
QString defaultSetup()
{
    QPrinter printer;
    return FormatoStampa::setupString(printer);
}

// The page setup a user would choose in the dialog.
void chooseA5Landscape(QPrinter &printer)
{
    // Margins are left, top, right and bottom in millimetres, and the round-trip test expects
    // exactly these four numbers back.
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(12, 15, 18, 20), QPageLayout::Millimeter);
}

} // namespace

class TestFormatoStampa : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void setupStringRoundTrip();
    void sizeNearAStandardOneIsKeptExactly_data();
    void sizeNearAStandardOneIsKeptExactly();
    void storedPrinterNameReadsBack();
    void unreadableSetupLeavesPrinterAsItWas_data();
    void unreadableSetupLeavesPrinterAsItWas();
    void confirmStoresInMemoryAndFile();
    void cancelWithoutFileWritesDefaultSetup();
    void cancelKeepsStoredFile();
    void cancelAfterConfirmKeepsConfirmedSetup();
    void dialogOpensWithSetupConfirmedInThisRun();
    void readWithoutReadableFileAsksOnce_data();
    void readWithoutReadableFileAsksOnce();
    void readReturnsStoredBytesWithoutDialog();
    void emptyFileGivesEmptyTextWithoutDialog();
    void unwritableFolderKeepsTheSetupForTheRun_data();
    void unwritableFolderKeepsTheSetupForTheRun();
    void fullDiskKeepsTheStoredSetup();

private:
    void answerA5Landscape(bool confirm);

    // Incremented by every page setup handler the tests install, so each test can check how often
    // the dialog would have opened.
    int m_dialogs = 0;
    QStringList m_messages;
    // Resolved in init under the environment the test starts with; tests that change
    // XDG_CONFIG_HOME resolve their own path or read this one only after restoring it.
    QString m_prefs;
    std::optional<TestFolders> m_folders;
};

// The page setup dialog, counted, chooses A5 landscape and is confirmed or cancelled.
void TestFormatoStampa::answerA5Landscape(bool confirm)
{
    // Replaces the cancelling handler that init installs; confirm is captured by value, so the
    // answer stays fixed for every later dialog in the test.
    PrintDialogs::setPageSetupHandler([this, confirm](QPrinter &printer) {
        ++m_dialogs;
        chooseA5Landscape(printer);
        return confirm;
    });
}

void TestFormatoStampa::initTestCase()
{
    // Built once for the whole test case; if it is not valid, the whole case stops here.
    QVERIFY(m_folders.emplace().isValid());
}

void TestFormatoStampa::init()
{
    m_dialogs = 0;
    m_messages.clear();
    // The stored setup is static and outlives each test, so it is cleared here; together with
    // removing the file, every test starts with nothing confirmed and no file.
    FormatoStampa::formatodistampa.clear();
    m_prefs = FormatoStampa::prefsFilePath();
    QFile::remove(m_prefs);
    Messages::setShowHandler([this](const QString &text) { m_messages.append(text); });
    // The default dialog counts itself and cancels without touching the printer.
    PrintDialogs::setPageSetupHandler([this](QPrinter &) {
        ++m_dialogs;
        return false;
    });
}

void TestFormatoStampa::cleanup()
{
    // Handlers capture this, so they are reset to empty functions before the next test object or
    // test runs.
    PrintDialogs::setPageSetupHandler({});
    Messages::setShowHandler({});
}

void TestFormatoStampa::setupStringRoundTrip()
{
    QPrinter chosen;
    chooseA5Landscape(chosen);
    const QString text = FormatoStampa::setupString(chosen);
    // The first line is a format header with version 1; the "other version" row below changes only
    // this "/1".
    QVERIFY(text.startsWith(QLatin1String("MarnuPageSetup/1\n")));

    QPrinter printer;
    QVERIFY(FormatoStampa::applySetupString(text, printer));
    const QPageLayout layout = printer.pageLayout();
    QCOMPARE(layout.pageSize().id(), QPageSize::A5);
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    QCOMPARE(m, QMarginsF(12, 15, 18, 20));
    // Writing out the printer that was just applied gives the same text, so a stored setup
    // survives any number of reads and writes unchanged.
    QCOMPARE(FormatoStampa::setupString(printer), text);
}

void TestFormatoStampa::sizeNearAStandardOneIsKeptExactly_data()
{
    QTest::addColumn<QString>("text");
    // Snapped to A4 (210 mm), this left margin would leave no printable width.
    QTest::newRow("a millimetre wider than A4")
        << QStringLiteral("MarnuPageSetup/1\nsize=211.000x297.000\norientation=portrait\nmargins=210.000,10.000,0.000,10.000\nprinter=\n");
    // 211 mm is one millimetre more than A5's long side; the size stays width by height as written
    // even though the orientation is landscape.
    QTest::newRow("a millimetre taller than A5, landscape")
        << QStringLiteral("MarnuPageSetup/1\nsize=148.000x211.000\norientation=landscape\nmargins=5.000,5.000,5.000,5.000\nprinter=\n");
}

void TestFormatoStampa::sizeNearAStandardOneIsKeptExactly()
{
    QFETCH(QString, text);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Both rows must apply and then write out the same three-decimal numbers, so no size is
    // replaced by the nearest standard one.
    QVERIFY(FormatoStampa::applySetupString(text, printer));
    QCOMPARE(FormatoStampa::setupString(printer), text);
}

// A file as this version stores it for the label printer, named in it.
void TestFormatoStampa::storedPrinterNameReadsBack()
{
    // The printer name is stored percent-encoded: %20 is a space and %3D an equals sign, which
    // would otherwise clash with the key=value lines.
    const QString text = QStringLiteral("MarnuPageSetup/1\nsize=89.000x36.000\norientation=portrait\n"
                                        "margins=3.530,3.530,3.530,3.530\nprinter=Label%20printer%3D1\n");
    QCOMPARE(FormatoStampa::printerNameOf(text), QStringLiteral("Label printer=1"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QVERIFY(FormatoStampa::applySetupString(text, printer));
    // The name is passed to setupString as a second argument; the printer line is then written
    // exactly as read.
    QCOMPARE(FormatoStampa::setupString(printer, QStringLiteral("Label printer=1")), text);
    // Text that does not parse yields an empty name rather than a failure.
    QCOMPARE(FormatoStampa::printerNameOf(QStringLiteral("garbage")), QString());
}

void TestFormatoStampa::unreadableSetupLeavesPrinterAsItWas_data()
{
    QTest::addColumn<QString>("text");
    // Each row below damages one part of an otherwise valid default setup.
    const QString good = defaultSetup();
    QTest::newRow("garbage") << QStringLiteral("garbage");
    QTest::newRow("other version") << QString(good).replace(QLatin1String("/1"), QLatin1String("/2"));
    QTest::newRow("key missing") << QString(good).remove(QRegularExpression(QStringLiteral("orientation=[a-z]+\n")));
    QTest::newRow("key twice") << good + QStringLiteral("printer=\n");
    QTest::newRow("unknown orientation") << QString(good).replace(QLatin1String("portrait"), QLatin1String("sideways"));
    // Only the first margin, the left one, becomes negative.
    QTest::newRow("negative margin") << QString(good).replace(QLatin1String("margins="), QLatin1String("margins=-"));
    // Left and right margins add up to the 100 mm width, leaving no printable width.
    QTest::newRow("margins fill the page")
        << QStringLiteral("MarnuPageSetup/1\nsize=100.000x100.000\norientation=portrait\n"
                          "margins=50.000,1.000,50.000,1.000\nprinter=\n");
    QTest::newRow("zero size")
        << QStringLiteral("MarnuPageSetup/1\nsize=0.000x100.000\norientation=portrait\n"
                          "margins=1.000,1.000,1.000,1.000\nprinter=\n");
}

void TestFormatoStampa::unreadableSetupLeavesPrinterAsItWas()
{
    QFETCH(QString, text);
    QPrinter printer;
    // The printer starts as A5 landscape, so any partial application of a rejected text would show
    // up as a changed setup string.
    chooseA5Landscape(printer);
    const QString before = FormatoStampa::setupString(printer);
    // The validity check and apply must agree: neither accepts these texts.
    QVERIFY(!FormatoStampa::isValidSetupString(text));
    QVERIFY(!FormatoStampa::applySetupString(text, printer));
    QCOMPARE(FormatoStampa::setupString(printer), before);
}

void TestFormatoStampa::confirmStoresInMemoryAndFile()
{
    answerA5Landscape(true);
    // Opens the dialog once; a confirmed setup becomes both the in-memory text and the file's
    // UTF-8 bytes, with no message shown.
    FormatoStampa::GeneraFormatoDiStampa();

    QCOMPARE(m_dialogs, 1);
    QPrinter expected;
    chooseA5Landscape(expected);
    QCOMPARE(FormatoStampa::formatodistampa, FormatoStampa::setupString(expected));
    QCOMPARE(fileBytes(m_prefs), FormatoStampa::formatodistampa.toUtf8());
    QVERIFY(m_messages.isEmpty());
}

void TestFormatoStampa::cancelWithoutFileWritesDefaultSetup()
{
    // Cancelling leaves the in-memory setup empty, but with no file present the default printer's
    // setup is written so later reads find one.
    FormatoStampa::GeneraFormatoDiStampa();
    QCOMPARE(m_dialogs, 1);
    QVERIFY(FormatoStampa::formatodistampa.isEmpty());
    QCOMPARE(fileBytes(m_prefs), defaultSetup().toUtf8());
}

void TestFormatoStampa::cancelKeepsStoredFile()
{
    QPrinter stored;
    chooseA5Landscape(stored);
    const QByteArray bytes = FormatoStampa::setupString(stored).toUtf8();
    writeFile(m_prefs, bytes);

    // With a file already present, cancelling neither writes it nor fills the in-memory setup.
    FormatoStampa::GeneraFormatoDiStampa();
    QCOMPARE(m_dialogs, 1);
    QVERIFY(FormatoStampa::formatodistampa.isEmpty());
    QCOMPARE(fileBytes(m_prefs), bytes);
}

void TestFormatoStampa::cancelAfterConfirmKeepsConfirmedSetup()
{
    PrintDialogs::setPageSetupHandler([](QPrinter &printer) {
        chooseA5Landscape(printer);
        return true;
    });
    FormatoStampa::GeneraFormatoDiStampa();
    const QString confirmed = FormatoStampa::formatodistampa;

    PrintDialogs::setPageSetupHandler([](QPrinter &printer) {
        printer.setPageSize(QPageSize(QPageSize::Letter));
        return false;
    });
    // The cancelled dialog has changed the page to Letter; neither memory nor file may take that
    // change.
    FormatoStampa::GeneraFormatoDiStampa();
    QCOMPARE(FormatoStampa::formatodistampa, confirmed);
    QCOMPARE(fileBytes(m_prefs), confirmed.toUtf8());
}

void TestFormatoStampa::dialogOpensWithSetupConfirmedInThisRun()
{
    // A stored file from an earlier run does not preset the dialog.
    QPrinter stored;
    chooseA5Landscape(stored);
    writeFile(m_prefs, FormatoStampa::setupString(stored).toUtf8());
    QString shown;
    PrintDialogs::setPageSetupHandler([&shown](QPrinter &printer) {
        shown = FormatoStampa::setupString(printer);
        printer.setPageSize(QPageSize(QPageSize::B5));
        return true;
    });
    FormatoStampa::GeneraFormatoDiStampa();
    // The dialog starts from the default setup, not from the A5 file.
    QCOMPARE(shown, defaultSetup());

    FormatoStampa::GeneraFormatoDiStampa();
    // The second dialog starts from the B5 setup confirmed by the first call, captured before this
    // handler sets B5 again.
    QCOMPARE(shown, FormatoStampa::formatodistampa);
    QPrinter reread;
    QVERIFY(FormatoStampa::applySetupString(shown, reread));
    QCOMPARE(reread.pageLayout().pageSize().id(), QPageSize::B5);
}

void TestFormatoStampa::readWithoutReadableFileAsksOnce_data()
{
    // A null text stands for no file.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("confirm");
    // An explicit length of 12 keeps the embedded zero byte and everything after it.
    const QByteArray binary("\x00\x01\xff\xfe garbage", 12);
    // The first 30 bytes cut the default text mid-way, so required keys are missing.
    const QByteArray truncated = defaultSetup().toUtf8().left(30);
    QTest::newRow("no file, confirmed") << QByteArray() << true;
    QTest::newRow("no file, cancelled") << QByteArray() << false;
    QTest::newRow("binary, confirmed") << binary << true;
    QTest::newRow("binary, cancelled") << binary << false;
    QTest::newRow("truncated, confirmed") << truncated << true;
    QTest::newRow("truncated, cancelled") << truncated << false;
}

void TestFormatoStampa::readWithoutReadableFileAsksOnce()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, confirm);
    // A null array means no file at all; an empty file is a separate case with its own test.
    if (!stored.isNull())
        writeFile(m_prefs, stored);
    answerA5Landscape(confirm);
    const QString setup = FormatoStampa::LeggiFormatoDaPrefs();
    QCOMPARE(m_dialogs, 1);
    // An unreadable or missing file opens the dialog once, and whatever it yields is both returned
    // and written, so the returned text equals the new file.
    QCOMPARE(setup.toUtf8(), fileBytes(m_prefs));
    // Relies on A5 landscape differing from the default setup: cancelled gives the default,
    // confirmed gives A5.
    QCOMPARE(setup == defaultSetup(), !confirm);

    // The second call reads the file.
    QCOMPARE(FormatoStampa::LeggiFormatoDaPrefs(), setup);
    QCOMPARE(m_dialogs, 1);
}

void TestFormatoStampa::readReturnsStoredBytesWithoutDialog()
{
    QPrinter stored;
    chooseA5Landscape(stored);
    const QString text = FormatoStampa::setupString(stored);
    writeFile(m_prefs, text.toUtf8());
    // A valid file is returned as stored, with no dialog, and does not fill the in-memory setup.
    QCOMPARE(FormatoStampa::LeggiFormatoDaPrefs(), text);
    QCOMPARE(m_dialogs, 0);
    QVERIFY(FormatoStampa::formatodistampa.isEmpty());
}

void TestFormatoStampa::emptyFileGivesEmptyTextWithoutDialog()
{
    writeFile(m_prefs, QByteArray());
    // An empty file counts as read: it gives empty text and no dialog, unlike the unreadable
    // cases.
    QCOMPARE(FormatoStampa::LeggiFormatoDaPrefs(), QString());
    QCOMPARE(m_dialogs, 0);
}

void TestFormatoStampa::unwritableFolderKeepsTheSetupForTheRun_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TestFormatoStampa::unwritableFolderKeepsTheSetupForTheRun()
{
    QFETCH(bool, confirm);
    // A regular file where the preferences folder should be: nothing can be created below it,
    // whatever rights the test runs with.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath(QStringLiteral("blocked")), "not a folder");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // The config folder would sit below a regular file, so no folder or file can be created there.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("blocked/config")).toLocal8Bit());

    answerA5Landscape(confirm);
    const QString setup = FormatoStampa::LeggiFormatoDaPrefs();
    // The second read opens no dialog; the setup chosen in the first is kept in memory for the
    // run.
    const QString again = FormatoStampa::LeggiFormatoDaPrefs();
    qputenv("XDG_CONFIG_HOME", oldConfig);
    // Stored once more where it can be: the file is read again from then on.
    FormatoStampa::GeneraFormatoDiStampa();

    // Asked once and told once; the run goes on with what the file should have held.
    QCOMPARE(m_dialogs, 2);
    // Two reads failed to store, yet only one message names the preferences file.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(QLatin1String("marnuprintprefs")));
    QPrinter expected;
    if (confirm)
        chooseA5Landscape(expected);
    QCOMPARE(setup, FormatoStampa::setupString(expected));
    QCOMPARE(again, setup);
    QCOMPARE(FormatoStampa::LeggiFormatoDaPrefs().toUtf8(), fileBytes(m_prefs));
}

// The disk holds the stored setup and has no room left: a new one confirmed is said unsaved, and
// the stored one stays whole.
void TestFormatoStampa::fullDiskKeepsTheStoredSetup()
{
    // If the small file system cannot be set up, the test is skipped rather than failed.
    SmallFileSystem disk(12 * 1024, 4096);
    if (!disk.isReady())
        QSKIP("This user cannot mount a small file system here.");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", disk.path().toLocal8Bit());
    // Restores the environment even when a later check returns early, which a plain qputenv at the
    // end would miss.
    const auto restored = qScopeGuard([&oldConfig] { qputenv("XDG_CONFIG_HOME", oldConfig); });
    // Resolved after the environment change, so the path lies on the small disk.
    const QString prefs = FormatoStampa::prefsFilePath();
    const QByteArray stored = defaultSetup().toUtf8();
    writeFile(prefs, stored);
    answerA5Landscape(true);
    FormatoStampa::GeneraFormatoDiStampa();
    QCOMPARE(m_dialogs, 1);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(QLatin1String("marnuprintprefs")));
    // The old bytes stay whole after the failed write of the new setup.
    QCOMPARE(fileBytes(prefs), stored);
    // Only the preferences file is left on the disk, with no partial or extra file beside it.
    QCOMPARE(disk.files(), QStringList{QStringLiteral("marnuprintprefs")});
}

QTEST_MAIN(TestFormatoStampa)
#include "tst_formatostampa.moc"
