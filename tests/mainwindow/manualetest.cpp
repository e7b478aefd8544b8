// The user's manual: where it is installed, opening it, the download handlers and the wait window.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include "../testfolders.h"
#include "core/desktop.h"
#include "core/messages.h"
#include "core/resources.h"
#include "mainwindow/finestrawait.h"
#include "mainwindow/manuale.h"

namespace {

// Translates one key of the program's texts, as an installed translation would.
class OneKeyTranslator : public QTranslator
{
public:
    // Keeps the key as bytes so that translate can compare it directly with the raw source text it
    // is handed.
    OneKeyTranslator(const char *key, const QString &text) : m_key(key), m_text(text) {}
    // Reports itself as holding text even though no translation file was ever loaded into it.
    bool isEmpty() const override { return false; }
    // Only the one key gets a translation. Every other key gets a null string, which leaves its
    // text to other translators or to the untranslated source.
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(context)
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        return QByteArray(sourceText) == m_key ? m_text : QString();
    }

private:
    QByteArray m_key;
    QString m_text;
};

// Creates any missing parent folders first, because init removes the resources folder before each
// test. A failed QVERIFY returns only from this helper, so the caller keeps running, but the test
// is still marked failed.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncate makes a shorter content replace a longer file that a test wrote earlier, rather
    // than leaving its tail behind.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The smallest content the download test expects to be accepted as a PDF: a header with a version
// and an end marker. A bare "%PDF" is expected to be rejected.
const QByteArray kSmallPdf = "%PDF-1.4\n%%EOF\n";

// The manual the build installs beside the program.
QString builtManual()
{
    // MARNU_PROGRAM_RESOURCES comes from the build. The file name is NomeFileManualeRemoto with
    // its default argument, the same name manualPath() ends with in the English case.
    return QDir(QStringLiteral(MARNU_PROGRAM_RESOURCES))
        .absoluteFilePath(Manuale::NomeFileManualeRemoto());
}

// A PDF of the manual's tool made from the Markdown given, in the folder given.
QString manualOf(const QString &markdown, const QTemporaryDir &folder)
{
    // Both files live in the temporary folder, so they are removed when the caller's QTemporaryDir
    // goes out of scope.
    const QString source = folder.filePath(QStringLiteral("manual.md"));
    const QString pdf = folder.filePath(QStringLiteral("manual.pdf"));
    writeFile(source, markdown.toUtf8());
    QProcess tool;
    // The tool is run with the Markdown source first and the PDF to write second.
    tool.start(QStringLiteral(MARNU_MANUAL_TOOL), {source, pdf});
    // A tool that fails to start, passes waitForFinished's default timeout or exits nonzero gives
    // an empty path. Every caller checks for this with QVERIFY(!pdf.isEmpty()).
    if (!tool.waitForFinished() || tool.exitCode() != 0)
        return QString();
    return pdf;
}

// The pages of a PDF as pdftotext lays them out, column beside column.
QStringList pagesOf(const QString &pdf)
{
    QProcess text;
    // -layout keeps table columns side by side, so a heading row comes out as one text line. "-"
    // sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // An empty list makes later searches find nothing, so the test fails on its own checks rather
    // than reading bad pages.
    if (!text.waitForFinished())
        return {};
    // pdftotext separates pages with form feeds, so splitting on '\f' gives one string per page,
    // in page order.
    return QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
}

// A table of the manual's kind, long enough to go on over the next page.
QString longTable()
{
    // The heading row matches the heading pattern the tests search for: "where", "Italian" and "in
    // English" on one line.
    QString markdown = QStringLiteral("| where | Italian | in English |\n|---|---|---|\n");
    // Ninety rows; the heading test expects the last row, "place 90 ", on a page after the one
    // where the heading first appears.
    for (int row = 1; row <= 90; ++row)
        markdown += QStringLiteral("| place %1 | riga %1 | row %1 |\n").arg(row);
    return markdown;
}

// A table of the manual's kind whose rows run over one to five lines, long enough to go on over
// two pages; each row begins with "startN" and its longest cell ends with "endN".
QString tallRowsTable()
{
    QString markdown = QStringLiteral("| where | Italian | in English |\n|---|---|---|\n");
    for (int row = 1; row <= 40; ++row) {
        // The word count is 8 + (row % 5) * 6, so rows cycle through 14, 20, 26, 32 and 8 words.
        // For example, row 5 has 8 words and row 9 has 32.
        QStringList words(8 + (row % 5) * 6, QStringLiteral("parola"));
        // "startN" opens the first cell and "endN" closes the long second cell. The test checks
        // that both land on the same single page.
        markdown += QStringLiteral("| start%1 place | %2 end%1 | row %1 |\n")
                        .arg(row)
                        .arg(words.join(QLatin1Char(' ')));
    }
    return markdown;
}

// Paragraphs naming the button "-" at every place of their lines, the words before it growing
// one letter at a time.
QString dashesEverywhere()
{
    QString markdown;
    // Forty paragraphs of twelve phrases give 480 bolded dashes to place across line positions.
    for (int paragraph = 0; paragraph < 40; ++paragraph) {
        QString text;
        // The run of a's before each phrase is 1 + (paragraph + word) % 9 long. Paragraph 0 word 8
        // gives nine a's, and word 9 wraps back to one. Each paragraph starts one longer than the
        // last, so the dash shifts along the line.
        for (int word = 0; word < 12; ++word)
            text += QString(1 + (paragraph + word) % 9, QLatin1Char('a'))
                    + QStringLiteral(" press **-** first, then ");
        markdown += text + QStringLiteral("stop.\n\n");
    }
    return markdown;
}

} // namespace

// init replaces the desktop opener and the message display with handlers that record into the
// members below. The tests can then check what would have been opened or shown, without any real
// window or viewer.
class ManualeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileNamesHaveTheirEnglishDefaults();
    void resourcesFolderIsBesideTheExecutable();
    void buildInstallsTheManualInTheProgramsResources();
    void tablesShowTheirHeadingOnEveryPage_data();
    void tablesShowTheirHeadingOnEveryPage();
    void tableRowsStandWholeOnOnePage();
    void aLoneDashNeitherEndsNorBeginsALine_data();
    void aLoneDashNeitherEndsNorBeginsALine();
    void apriManualeHandsTheFileToTheSystemEachTime();
    void apriManualeFollowsASymbolicLink();
    void apriManualeWithoutTheFileShowsTheMessageOnly_data();
    void apriManualeWithoutTheFileShowsTheMessageOnly();
    void translatedNameChangesTheFileLookedFor();
    void createMySocketIsIdleWithNoAddress();
    void connectedShowsOneWaitWindow();
    void waitWindowSettings();
    void waitWindowCannotBeClosedByTheUser();
    void errorClosesTheWaitWindowAndSaysError();
    void downloadCompleteOpensOnlyARealPdf_data();
    void downloadCompleteOpensOnlyARealPdf();

private:
    // Every URL passed to the open handler, in call order.
    QList<QUrl> m_opened;
    // Every text passed to the message handler, in call order.
    QStringList m_messages;
    // Built once in initTestCase, where QVERIFY can fail the whole run if the folders are
    // unusable, and kept until the object is destroyed.
    std::optional<TestFolders> m_folders;
};

void ManualeTest::initTestCase()
{
    QVERIFY(m_folders.emplace().isValid());
}

void ManualeTest::init()
{
    m_opened.clear();
    m_messages.clear();
    // Returning true tells the caller that the open succeeded.
    Desktop::setOpenHandler([this](const QUrl &url) {
        m_opened.append(url);
        return true;
    });
    Messages::setShowHandler([this](const QString &text) { m_messages.append(text); });
    // Each test starts with no manual installed and no downloaded copy. The "missing file" cases
    // rely on this.
    QDir(resourcesFolder()).removeRecursively();
    QFile::remove(Manuale::downloadedManualPath());
}

void ManualeTest::cleanup()
{
    // Empty handlers are set so that the lambdas capturing this are no longer called once the test
    // is over.
    Desktop::setOpenHandler({});
    Messages::setShowHandler({});
    QDir(resourcesFolder()).removeRecursively();
    QFile::remove(Manuale::downloadedManualPath());
    // Closes any wait window a test left open, so the next test does not find it visible.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<FinestraWait *>(widget))
            widget->close();
    }
    // Deletions queued by closing are carried out now, so the next test's FinestraWait::instance()
    // cannot return a window from this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ManualeTest::fileNamesHaveTheirEnglishDefaults()
{
    // An empty language argument gives the English names. The remote name is what manualPath()
    // uses; the other name is used for the downloaded copy.
    QCOMPARE(Manuale::NomeFileManualeRemoto(QString()), QStringLiteral("manualemarnu1_0_0_en.pdf"));
    QCOMPARE(Manuale::NomeFileManuale(QString()), QStringLiteral("Marnu user manual 1_0_0_en.pdf"));
}

void ManualeTest::resourcesFolderIsBesideTheExecutable()
{
    QCOMPARE(resourcesFolder(),
             QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("resources"));
    // The installed manual and the downloaded copy have different names and folders. A file under
    // the downloaded name inside resources is therefore not the one opened, as a later test
    // checks.
    QCOMPARE(Manuale::manualPath(),
             resourcesFolder() + QStringLiteral("/manualemarnu1_0_0_en.pdf"));
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QCOMPARE(Manuale::downloadedManualPath(),
             dataFolder + QStringLiteral("/Marnu user manual 1_0_0_en.pdf"));
}

void ManualeTest::buildInstallsTheManualInTheProgramsResources()
{
    const QString pdf = builtManual();
    // On failure the path is printed, showing where the manual was looked for.
    QVERIFY2(Manuale::isPdfFile(pdf), qPrintable(pdf));

    QProcess info;
    // pdfinfo's output carries the document title and a "Pages:" line, both checked below.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished());
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY(infoText.contains(QStringLiteral("Marnu user's manual")));
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(infoText);
    QVERIFY(pages.hasMatch());
    // For example, "Pages:   12" captures 12, which passes; a one-page manual fails.
    QVERIFY(pages.captured(1).toInt() >= 2);

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    const QString lines = QString::fromUtf8(text.readAllStandardOutput());
    // simplified() joins wrapped lines and collapses spacing, so a phrase broken over two lines
    // still matches.
    const QString body = lines.simplified();
    for (const char *expected : {"Products", "Customers", "The default week", "Filling a month",
                                 "Autocompile selected month", "The daily round", "Dymo 99012",
                                 "89mm x 36mm su A4", "The monthly statement", "Amounts due",
                                 "Printing"}) {
        QVERIFY2(body.contains(QLatin1String(expected)), expected);
    }
    // The quit question is answered with the buttons it has.
    QVERIFY(body.contains(QLatin1String("press Quit! to close Marnu, or Cancel")));
    QVERIFY(!body.contains(QLatin1String("answer yes")));
    // A command to type stands whole on a line of its own: typed as a line breaks it, without the
    // printer's name, it cancels what waits on every printer. A page may begin with it (a form
    // feed before it).
    QVERIFY(QString(lines).remove(QLatin1Char('\f')).split(QLatin1Char('\n')).contains(
        QLatin1String("cancel -a Dymo")));
}

void ManualeTest::tablesShowTheirHeadingOnEveryPage_data()
{
    // An empty markdown cell means the installed manual is tested. lastRow is text from the
    // table's final row.
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("lastRow");
    // Empty markdown selects the installed manual instead of building one from text.
    QTest::newRow("the manual's Italian words") << QString() << QStringLiteral("when the data file");
    QTest::newRow("a long table") << longTable() << QStringLiteral("place 90 ");
}

// A page that goes on with a table says which column is which.
void ManualeTest::tablesShowTheirHeadingOnEveryPage()
{
    QFETCH(QString, markdown);
    QFETCH(QString, lastRow);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Empty markdown takes the installed manual; otherwise the Markdown is built into a PDF in the
    // temporary folder.
    const QString pdf = markdown.isEmpty() ? builtManual() : manualOf(markdown, folder);
    QVERIFY(!pdf.isEmpty());
    const QStringList pages = pagesOf(pdf);
    static const QRegularExpression heading(
        QStringLiteral("^\\s*where\\s+Italian\\s+in English\\s*$"),
        QRegularExpression::MultilineOption);
    // Returns the index of the first page, from `from` onward, containing the text or pattern;
    // returns -1 if there is none. The generic parameter lets one lambda take both a regex and a
    // string.
    const auto firstPage = [&pages](const auto &text, qsizetype from) {
        for (qsizetype page = from; page < pages.size(); ++page) {
            if (pages.at(page).contains(text))
                return page;
        }
        return qsizetype(-1);
    };
    const qsizetype first = firstPage(heading, 0);
    QVERIFY(first >= 0);
    // The search starts at the heading's page, so a mention of the last row before the table is
    // not taken for it.
    const qsizetype last = firstPage(lastRow, first);
    QVERIFY(last >= first);
    // For example, a heading first on index 2 and "place 90 " on index 4 means indexes 2, 3 and 4
    // must each hold a heading line. The failure message numbers pages from 1.
    for (qsizetype page = first; page <= last; ++page)
        QVERIFY2(pages.at(page).contains(heading), qPrintable(QString::number(page + 1)));
}

// A row begun at the foot of a page goes on the next whole, under the table's heading: its lines
// split over two pages read as two rows.
void ManualeTest::tableRowsStandWholeOnOnePage()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = manualOf(tallRowsTable(), folder);
    QVERIFY(!pdf.isEmpty());
    const QStringList pages = pagesOf(pdf);
    const auto pagesWith = [&pages](const QString &word) {
        QList<qsizetype> found;
        // Word boundaries keep "start1" from matching inside "start10" and "end4" from matching
        // inside "end40".
        const QRegularExpression whole(QStringLiteral("\\b%1\\b").arg(word));
        for (qsizetype page = 0; page < pages.size(); ++page) {
            if (pages.at(page).contains(whole))
                found.append(page);
        }
        return found;
    };
    // value(0) gives 0 when the list is empty, so this fails both when end40 is missing and when
    // it sits on the first page. The table must really cross a page.
    QVERIFY(pagesWith(QStringLiteral("end40")).value(0) > 0);
    // Each row must begin on exactly one page, and its end must appear on that same page and no
    // other. A row split across a page break fails.
    for (int row = 1; row <= 40; ++row) {
        const QList<qsizetype> begins = pagesWith(QStringLiteral("start%1").arg(row));
        QCOMPARE(begins.size(), 1);
        QCOMPARE(pagesWith(QStringLiteral("end%1").arg(row)), begins);
    }
    static const QRegularExpression heading(
        QStringLiteral("^\\s*where\\s+Italian\\s+in English\\s*$"),
        QRegularExpression::MultilineOption);
    // Any page carrying a row must also carry the heading line.
    for (const QString &page : pages) {
        if (page.contains(QLatin1String("start")))
            QVERIFY(page.contains(heading));
    }
}

void ManualeTest::aLoneDashNeitherEndsNorBeginsALine_data()
{
    QTest::addColumn<QString>("markdown");
    // Empty markdown selects the installed manual.
    QTest::newRow("the manual") << QString();
    QTest::newRow("a dash at every place of a line") << dashesEverywhere();
}

// A dash set apart, at a line's end or a column's, reads as a word broken off; at a line's start,
// as an item of a list.
void ManualeTest::aLoneDashNeitherEndsNorBeginsALine()
{
    QFETCH(QString, markdown);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = markdown.isEmpty() ? builtManual() : manualOf(markdown, folder);
    QVERIFY(!pdf.isEmpty());
    const QString text = pagesOf(pdf).join(QLatin1Char('\f'));
    // Guards against passing on text with almost no dashes, such as a failed or empty extraction.
    QVERIFY(text.count(QLatin1Char('-')) > 10);
    // The first alternative matches a dash with a space or line start before it, and a column gap
    // of two or more spaces or the line end after it. The second matches a dash opening a line
    // after only spaces or form feeds. For example, "press -" at a line end matches, but "press -
    // first" does not.
    static const QRegularExpression loneDash(
        QStringLiteral("(?:^|\\s)-(?:\\s{2,}|$)|^[ \\f]*-\\s"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = loneDash.match(text);
    // On failure, prints up to 90 characters starting 80 before the match; qMax keeps the start at
    // zero or above.
    QVERIFY2(!match.hasMatch(),
             qPrintable(text.mid(qMax(0, match.capturedStart() - 80), 90)));
}

void ManualeTest::apriManualeHandsTheFileToTheSystemEachTime()
{
    // Two calls check that each one hands the same file to the desktop again, with nothing
    // remembered between calls.
    writeFile(Manuale::manualPath(), kSmallPdf);
    Manuale::ApriManuale();
    Manuale::ApriManuale();
    const QUrl expected = QUrl::fromLocalFile(Manuale::manualPath());
    QCOMPARE(m_opened, QList<QUrl>({expected, expected}));
    QVERIFY(m_messages.isEmpty());
}

void ManualeTest::apriManualeFollowsASymbolicLink()
{
    // The target sits outside the resources folder, so it is removed here: cleanup only clears
    // resources and the downloaded copy.
    const QString target = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("real.pdf");
    writeFile(target, kSmallPdf);
    QDir().mkpath(resourcesFolder());
    QVERIFY(QFile::link(target, Manuale::manualPath()));
    Manuale::ApriManuale();
    QFile::remove(target);
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(m_messages.isEmpty());
}

void ManualeTest::apriManualeWithoutTheFileShowsTheMessageOnly_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("no resources folder") << QString();
    QTest::newRow("empty resources folder") << QStringLiteral("folder");
    QTest::newRow("only the downloaded name") << QStringLiteral("downloaded name");
    QTest::newRow("dangling link") << QStringLiteral("dangling link");
}

void ManualeTest::apriManualeWithoutTheFileShowsTheMessageOnly()
{
    QFETCH(QString, setup);
    // Every non-empty setup creates the folder. An empty one leaves it absent, as init removed it.
    if (!setup.isEmpty())
        QDir().mkpath(resourcesFolder());
    // A manual under the downloaded name inside resources must not count as installed.
    if (setup == QLatin1String("downloaded name"))
        writeFile(QDir(resourcesFolder()).absoluteFilePath(Manuale::NomeFileManuale()),
                  kSmallPdf);
    // A link with the right name whose target does not exist.
    if (setup == QLatin1String("dangling link"))
        QVERIFY(QFile::link(QStringLiteral("/nonexistent/manual.pdf"), Manuale::manualPath()));

    Manuale::ApriManuale();
    // Every case yields exactly this one message and no open.
    QCOMPARE(m_messages, QStringList{QStringLiteral("Errore: manuale non trovato")});
    QVERIFY(m_opened.isEmpty());
}

void ManualeTest::translatedNameChangesTheFileLookedFor()
{
    // Translating this key changes the installed name ApriManuale looks for. The English file
    // written next is then not found.
    OneKeyTranslator translator("Window1.NomeFileManualeRemoto", QStringLiteral("manuale_it.pdf"));
    QCoreApplication::installTranslator(&translator);
    writeFile(QDir(resourcesFolder()).absoluteFilePath("manualemarnu1_0_0_en.pdf"),
              kSmallPdf);
    Manuale::ApriManuale();
    QCOMPARE(m_messages, QStringList{QStringLiteral("Errore: manuale non trovato")});

    m_messages.clear();
    const QString translated = QDir(resourcesFolder()).absoluteFilePath("manuale_it.pdf");
    writeFile(translated, kSmallPdf);
    Manuale::ApriManuale();
    // Removed before the comparisons, so that even if one fails and returns, later tests see
    // untranslated names.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(translated)});
    QVERIFY(m_messages.isEmpty());
}

void ManualeTest::createMySocketIsIdleWithNoAddress()
{
    QObject owner;
    // The socket is parented to owner and named, so findChild can reach it. A new socket has no
    // address, port 0, no proxy and yield off.
    HttpSocket *socket = Manuale::createMySocket(&owner);
    QCOMPARE(socket->parent(), &owner);
    QCOMPARE(socket->objectName(), QStringLiteral("MySocket"));
    QCOMPARE(owner.findChild<HttpSocket *>(QStringLiteral("MySocket")), socket);
    QVERIFY(socket->address().isEmpty());
    QCOMPARE(socket->port(), 0);
    QVERIFY(socket->httpProxyAddress().isEmpty());
    QCOMPARE(socket->httpProxyPort(), 0);
    QVERIFY(!socket->yield());
}

void ManualeTest::connectedShowsOneWaitWindow()
{
    HttpSocket socket;
    Manuale::MySocket_Connected(&socket);
    FinestraWait *wait = FinestraWait::instance();
    QVERIFY(wait->isVisible());
    // A second connection reuses the same instance, so exactly one wait window is visible.
    Manuale::MySocket_Connected(&socket);
    QCOMPARE(FinestraWait::instance(), wait);
    int open = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        open += qobject_cast<FinestraWait *>(widget) && widget->isVisible() ? 1 : 0;
    QCOMPARE(open, 1);
    QVERIFY(m_opened.isEmpty());
    QVERIFY(m_messages.isEmpty());
}

void ManualeTest::waitWindowSettings()
{
    // Asked for without any connection: instance() alone yields a window. Size, minimum and
    // maximum are equal, so the window cannot be resized.
    FinestraWait *wait = FinestraWait::instance();
    QCOMPARE(wait->objectName(), QStringLiteral("FinestraWait"));
    QCOMPARE(wait->windowTitle(), QStringLiteral("Attendere"));
    QVERIFY(wait->isModal());
    QCOMPARE(wait->size(), QSize(239, 100));
    QCOMPARE(wait->minimumSize(), QSize(239, 100));
    QCOMPARE(wait->maximumSize(), QSize(239, 100));
    const Qt::WindowFlags flags = wait->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowFullscreenButtonHint));

    QLabel *label = wait->StaticText1();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Downloading user manual...\nPlease wait for a while"));
    QCOMPARE(label->geometry(), QRect(13, 31, 206, 39));
    QVERIFY(label->wordWrap());
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
}

void ManualeTest::waitWindowCannotBeClosedByTheUser()
{
    FinestraWait *wait = FinestraWait::instance();
    // Escape must leave the window shown and the same instance in place.
    QTest::keyClick(wait, Qt::Key_Escape);
    QVERIFY(wait->isVisible());

    QCOMPARE(FinestraWait::instance(), wait);
}

void ManualeTest::errorClosesTheWaitWindowAndSaysError()
{
    HttpSocket socket;
    Manuale::MySocket_Connected(&socket);
    // QPointer becomes null if the error handler deletes the window.
    QPointer<FinestraWait> wait = FinestraWait::instance();
    Manuale::MySocket_Error(&socket, 102);
    // Accepts either a deleted window or a hidden one.
    QVERIFY(!wait || !wait->isVisible());
    QCOMPARE(m_messages, QStringList{QStringLiteral("Error")});
    QVERIFY(m_opened.isEmpty());

    // The next use after closing is a new window.
    FinestraWait *next = FinestraWait::instance();
    // After the error, instance() makes a new window and shows it, rather than reusing the closed
    // one.
    QVERIFY(next != wait.data());
    QVERIFY(next->isVisible());
    // Running queued deletions clears the pointer, showing that closing queued the old window's
    // deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(wait.isNull());

    // An error with no wait window open makes one and closes it at once.
    next->close();
    m_messages.clear();
    // With no window open, the error still shows "Error", and afterwards no wait window is
    // visible.
    Manuale::MySocket_Error(&socket, 0);
    QCOMPARE(m_messages, QStringList{QStringLiteral("Error")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<FinestraWait *>(widget) || !widget->isVisible());
}

void ManualeTest::downloadCompleteOpensOnlyARealPdf_data()
{
    // present says whether a file is written at the downloaded path, content is what it holds, and
    // opened is whether it should be handed to the desktop.
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("opened");
    QTest::newRow("a pdf") << true << kSmallPdf << true;
    QTest::newRow("no file") << false << QByteArray() << false;
    QTest::newRow("an error page") << true << QByteArray("<html>404 Not Found</html>") << false;
    QTest::newRow("an empty file") << true << QByteArray() << false;
    // Four header bytes only, with no version or end marker.
    QTest::newRow("a truncated header") << true << QByteArray("%PDF") << false;
}

void ManualeTest::downloadCompleteOpensOnlyARealPdf()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QFETCH(bool, opened);
    // Written at downloadedManualPath, not at the path passed to the handler below.
    if (present)
        writeFile(Manuale::downloadedManualPath(), content);

    HttpSocket socket;
    Manuale::MySocket_Connected(&socket);
    QPointer<FinestraWait> wait = FinestraWait::instance();
    // The arguments of the event are not where the handler looks.
    Manuale::MySocket_DownloadComplete(&socket, QStringLiteral("https://example.com/x.pdf"), 200,
                                       {}, Manuale::manualPath());
    // The wait window ends closed in every row, whether or not the file opens.
    QVERIFY(!wait || !wait->isVisible());
    if (opened) {
        // The downloaded path is opened even though manualPath() was passed to the handler.
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(Manuale::downloadedManualPath())});
        QVERIFY(m_messages.isEmpty());
    } else {
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(m_messages, QStringList{QStringLiteral("Errore download manuale")});
    }
}

// Creates the application object the wait window needs and runs every private slot, with init and
// cleanup around each one.
QTEST_MAIN(ManualeTest)
#include "manualetest.moc"
