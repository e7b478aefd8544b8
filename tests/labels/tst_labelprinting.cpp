// The day's labels printed to PDF in each layout and read back: labels and pages per option,
// where each element stands, the sheet breaks, lines that run past a label, an empty day.
#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QtTest>

#include "../controls/testdatabase.h"
#include "../printing/pdfcheck.h"
#include "../printing/printtopdf.h"
#include "../testfolders.h"
#include "core/lingua.h"
#include "core/translations.h"
#include "labelday.h"
#include "labels/labelprinting.h"
#include "printing/formatostampa.h"
#include "printing/printdialogs.h"

using Labels::Layout;
using PdfCheck::Word;

// Registers Layout with the meta-type system, so the data functions can add it as a column with
// QTest::addColumn and the tests can read it back with QFETCH.
Q_DECLARE_METATYPE(Labels::Layout)

namespace {

// The day every label is printed for; prepareTwoCustomers also files B9 on the following day, and
// labelsPerOption checks that it never appears.
const QDate kDay(2024, 3, 5);
// English is the language each test starts in, and cleanup switches back to it, so a row that
// moves to Italian does not carry into the next test.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kItalian(QLocale::Italian, QLocale::Italy);

// Texts and numbers as on a desktop in this language.
void useLanguage(const QLocale &locale)
{
    // The expected texts change in both ways between the two languages: the unit after the
    // quantity ("No." against "pz.") and the number format ("12.50" against "12,50"). The
    // translations and the default locale are therefore set together.
    Translations::install(locale);
    QLocale::setDefault(locale);
}

// Measures Arial on a PDF device at 72 dpi, so one device unit is one point, the unit PdfCheck's
// word boxes are compared in. standsAt holds only if the labels print in this same family.
QFontMetricsF metrics(int size, bool bold)
{
    // Static, and declared before the writer: statics are destroyed in reverse order, so the
    // writer closes before its folder is removed. Both are built once and reused on every call.
    static QTemporaryDir dir;
    static QPdfWriter device(dir.filePath(QStringLiteral("m.pdf")));
    device.setResolution(72);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(size);
    font.setBold(bold);
    return QFontMetricsF(font, &device);
}

// Where a word's baseline lies, from its box and the font it was printed in.
double baseline(const Word &word, int size, bool bold = false)
{
    // The box starts at the font's ascent above the baseline. For example, a 12-point bold name
    // that stands at y 15 has its box top at 15 minus the 12-point bold ascent.
    return word.box.top() + metrics(size, bold).ascent();
}

// Where a word's baseline lies whatever size it was printed in: its box reaches the font's ascent
// above the baseline and its descent below, in the same proportion at every size.
double baselineAtAnySize(const Word &word)
{
    // For a box of height h, with ascent a and descent d, the baseline lies at top + h·a/(a+d).
    // The ratio is the same at every size, so this finds lines that were printed smaller to fit.
    const QFontMetricsF m = metrics(10, false);
    return word.box.top() + word.box.height() * m.ascent() / (m.ascent() + m.descent());
}

bool near(double a, double b)
{
    // A third of a point allows for rounding in the coordinates read back from the PDF, while a
    // line one slot off (10 points) still fails.
    return qAbs(a - b) < 0.3;
}

// The one word text on page (from 1); fails the test when it is not there exactly once.
Word wordOn(const QList<Word> &words, int page, const QString &text)
{
    // Collects every match, so that a duplicated word is reported rather than silently taking the
    // first one.
    QList<Word> found;
    for (const Word &w : words) {
        if (w.page == page && w.text == text)
            found.append(w);
    }
    if (found.size() != 1) {
        qWarning("%s found %d times on page %d", qPrintable(text), int(found.size()), page);
        // Off-page, zero-size box: the standsAt that follows fails on position, and the warning
        // already names the count.
        return Word{page, QRectF(-100, -100, 0, 0), text};
    }
    return found.first();
}

bool standsAt(const Word &word, double x, double y, int size, bool bold = false)
{
    // Checks the left edge and the baseline; on a miss, the warning prints the actual and expected
    // positions side by side.
    const bool ok = near(word.box.left(), x) && near(baseline(word, size, bold), y);
    if (!ok)
        qWarning("%s at %g,%g, expected %g,%g", qPrintable(word.text), word.box.left(),
                 baseline(word, size, bold), x, y);
    return ok;
}

QStringList pageOf(const QList<Word> &words, int page)
{
    // Texts appear in the order PdfCheck::words gives them; the tests compare a whole page by
    // joining them with spaces.
    QStringList texts;
    for (const Word &w : words) {
        if (w.page == page)
            texts.append(w.text);
    }
    return texts;
}

QString code(int i)
{
    // Two-digit, zero-padded: code(7) is "P07" and code(11) is "P11", so each customer or line
    // gets a distinct word that wordOn can find exactly once.
    return QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
}

QString name(int i)
{
    return QStringLiteral("N%1").arg(i, 2, 10, QLatin1Char('0'));
}

QString street(int i)
{
    return QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
}

} // namespace

class TestLabelPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void labelsPerOption_data();
    void labelsPerOption();
    void labelPrinterPutsTheHeaderAndLinesAtTheirOffsets();
    void bigNameHasNoAddress_data();
    void bigNameHasNoAddress();
    void labelPrinterOverflowPages_data();
    void labelPrinterOverflowPages();
    void sheetPositionsAndTheNextSheet_data();
    void sheetPositionsAndTheNextSheet();
    void sheetLinesThatDoNotFitGoOnAtTheNextPosition();
    void sheetLabelsKeepToTheirOwnColumn_data();
    void sheetLabelsKeepToTheirOwnColumn();
    void sheetLineTooWideForItsAmountIsCutAtTheEdge();
    void thirdColumnStaysOnThePrintableArea_data();
    void thirdColumnStaysOnThePrintableArea();
    void labelPrinterKeepsLongLinesOnTheLabel();
    void sheetsAreA4WhateverTheStoredSetup();
    void emptyDayPrintsNoPage_data();
    void emptyDayPrintsNoPage();
    void cancelledDialogPrintsNothing();
    void missingCustomerGivesAnEmptyHeaderNotTheLastOne();
    void failedReadPrintsNoLabelAndIsShownOnce_data();
    void failedReadPrintsNoLabelAndIsShownOnce();
    void dayReadIsMadeWhenTheLabelIs();

private:
    void prepareTwoCustomers();
    void prepareLongLines(int customers);
    Labels::PrintRequest request(Layout layout, int option, int style = 0) const;
    QList<Word> printed(const Labels::PrintRequest &request);

    // Opened anew in init and closed in cleanup; its shown list collects the messages a test
    // expects, or expects to stay empty.
    std::unique_ptr<TestDatabase> m_db;
    // A fresh folder per test, so a PDF that exists can only come from the current test; several
    // tests assert that no file exists.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Where the print handler directs the output; PdfCheck reads the words and pages back from
    // here.
    QString m_pdf;
    // What the print handler returns; false has the same effect as cancelling the dialog
    // (cancelledDialogPrintsNothing).
    bool m_printAnswer = true;
    // Counts the print handler's calls; every print request is expected to open the dialog exactly
    // once, even with nothing to print.
    int m_dialogs = 0;
    int m_pageHeight = 0; // points; 0 keeps the stored setup's page
    qreal m_hardwareMargin = 0; // points the printer cannot print at each edge of the paper
    // Set by printed() and by tests that call printLabels directly: the count of labels and the
    // last position used.
    Labels::PrintOutcome m_outcome;
    std::optional<TestFolders> m_folders;
};

void TestLabelPrinting::initTestCase()
{
    // emplace constructs it once for the whole run; the run stops here if it is not valid.
    QVERIFY(m_folders.emplace().isValid());
    QLocale::setDefault(kEnglish);
}

void TestLabelPrinting::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    // A fixture needs no flush to disk after every row.
    QVERIFY(TestDatabase::run({QStringLiteral("PRAGMA synchronous=OFF")}));
    // A new temporary folder replaces the previous test's one, which is removed along with its
    // PDF.
    m_dir = std::make_unique<QTemporaryDir>();
    m_pdf = m_dir->filePath(QStringLiteral("labels.pdf"));
    // Resets the per-test knobs, so that a cancel, a page height or a printer margin set by one
    // test does not reach the next.
    m_printAnswer = true;
    m_dialogs = 0;
    m_pageHeight = 0;
    m_hardwareMargin = 0;

    // The stored setup is label paper, 89 mm x 36 mm, with margins the labels must ignore.
    QPrinter label;
    // 89 mm is about 252 pt and 36 mm about 102 pt: the "252 x 102 pt" page that
    // labelPrinterPutsTheHeaderAndLinesAtTheirOffsets reads back. The 4 mm margins must not move
    // any text, and the A4 sheets must ignore this paper altogether
    // (sheetsAreA4WhateverTheStoredSetup).
    label.setPageSize(QPageSize(QSizeF(89, 36), QPageSize::Millimeter));
    label.setPageOrientation(QPageLayout::Portrait);
    label.setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
    // QSaveFile does not create missing folders, so the prefs folder is made first; commit then
    // puts the whole file in place at once.
    QDir().mkpath(QFileInfo(FormatoStampa::prefsFilePath()).absolutePath());
    QSaveFile file(FormatoStampa::prefsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(FormatoStampa::setupString(label).toUtf8());
    QVERIFY(file.commit());

    // No test should reach page setup: if one does, the warning shows it and the dialog counts as
    // refused.
    PrintDialogs::setPageSetupHandler([](QPrinter &) {
        qWarning("unexpected page-setup dialog");
        return false;
    });
    PrintToPdf::printOnTheOfficePrinter();
    // Answers in place of the print dialog: it counts the call, sends the output to m_pdf as PDF,
    // optionally changes the page, and returns m_printAnswer as the user's choice.
    PrintDialogs::setPrintHandler([this](QPrinter &printer) {
        ++m_dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        if (m_pageHeight > 0)
            printer.setPageSize(QPageSize(QSizeF(252, m_pageHeight), QPageSize::Point));
        if (m_hardwareMargin > 0) {
            // What a printer reports as the part of the paper it cannot reach.
            QPageLayout layout = printer.pageLayout();
            layout.setUnits(QPageLayout::Point);
            const qreal m = m_hardwareMargin;
            layout.setMinimumMargins(QMarginsF(m, m, m, m));
            printer.setPageLayout(layout);
        }
        return m_printAnswer;
    });
}

void TestLabelPrinting::cleanup()
{
    // The language, the page-setup handler and the dialogs are shared by the whole process, so
    // each is restored here before the next test runs.
    useLanguage(kEnglish);
    PrintDialogs::setPageSetupHandler({});
    PrintToPdf::restoreDialogs();
    m_db.reset();
}

// Anna: three purchases on the day; Bruno: one.
void TestLabelPrinting::prepareTwoCustomers()
{
    // Anna's purchases are interleaved with Bruno's, yet labelsPerOption expects all three of
    // Anna's labels before Bruno's.
    appoggioSQLite::Transaction batch;
    QVERIFY(LabelDay::addCustomer(1, QStringLiteral("Anna"), QStringLiteral("Via Roma 1"),
                                  QStringLiteral("00100"), QStringLiteral("Roma"), QStringLiteral("RM")));
    QVERIFY(LabelDay::addCustomer(2, QStringLiteral("Bruno"), QStringLiteral("Piazza Duomo 2"),
                                  QStringLiteral("20100"), QStringLiteral("Milano"), QStringLiteral("MI")));
    QVERIFY(LabelDay::addPurchase(1, kDay, QStringLiteral("A1"), QStringLiteral("Pane")));
    QVERIFY(LabelDay::addPurchase(2, kDay, QStringLiteral("B1"), QStringLiteral("Burro")));
    QVERIFY(LabelDay::addPurchase(1, kDay, QStringLiteral("A2"), QStringLiteral("Latte")));
    QVERIFY(LabelDay::addPurchase(1, kDay, QStringLiteral("A3"), QStringLiteral("Uova")));
    QVERIFY(LabelDay::addPurchase(2, kDay.addDays(1), QStringLiteral("B9"), QStringLiteral("Next")));
    QVERIFY(batch.commit());
}

// Customers 1 to n with a name, an address and a product line each far wider than a label,
// even in the smallest size; every word of customer k holds the digit k and no other.
void TestLabelPrinting::prepareLongLines(int customers)
{
    appoggioSQLite::Transaction batch;
    for (int k = 1; k <= customers; ++k) {
        // Every word holds the digit k only while k has one digit, that is up to 9; the callers
        // use 1 to 3.
        const QString d = QString::number(k);
        QVERIFY(LabelDay::addCustomer(k, (d.repeated(6) + QLatin1Char(' ')).repeated(20).trimmed(),
                                      (QStringLiteral("Via") + d + QLatin1Char(' ')).repeated(30).trimmed(),
                                      d.repeated(5), (QStringLiteral("Comune") + d + QLatin1Char(' ')).repeated(16).trimmed(),
                                      QStringLiteral("P") + d));
        // For k = 1 the price is 1,111,111.11 and the quantity 1,111.11, which is the
        // "1,111.11No." that labelPrinterKeepsLongLinesOnTheLabel expects as the last word.
        QVERIFY(LabelDay::addPurchase(k, kDay, QStringLiteral("C") + d, (QStringLiteral("D") + d).repeated(20),
                                      k * 1111111.11, k * 1111.11));
    }
    QVERIFY(batch.commit());
}

Labels::PrintRequest TestLabelPrinting::request(Layout layout, int option, int style) const
{
    // The rows are listed from the database when the request is built. Tests that change the
    // tables after building it see the old rows, while printLabels reads the tables again.
    return {layout, LabelDay::listRows(kDay), option, style, kDay};
}

QList<Word> TestLabelPrinting::printed(const Labels::PrintRequest &request)
{
    // Keeps the outcome for later checks before parsing the file. When nothing was printed, the
    // file is missing, and callers only look at the outcome.
    m_outcome = Labels::printLabels(request);
    return PdfCheck::words(m_pdf);
}

void TestLabelPrinting::labelsPerOption_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("names"); // in print order
    QTest::addColumn<int>("pages");
    const QString a = QStringLiteral("Anna");
    const QString b = QStringLiteral("Bruno");
    const QList<std::pair<const char *, Layout>> layouts{{"label printer", Layout::LabelPrinter},
                                                         {"two columns", Layout::TwoColumnsA4},
                                                         {"three columns", Layout::ThreeColumnsA4}};
    for (const auto &[title, layout] : layouts) {
        const bool printer = layout == Layout::LabelPrinter;
        // Option 0 prints one label per product, option 1 one per customer with all its products,
        // and option 2 one per product with all its products. The label printer uses one page per
        // label; the four labels at most fit on one sheet.
        QTest::addRow("%s, one per product", title) << layout << 0 << QStringList{a, a, a, b} << (printer ? 4 : 1);
        QTest::addRow("%s, one with all", title) << layout << 1 << QStringList{a, b} << (printer ? 2 : 1);
        QTest::addRow("%s, one per product with all", title) << layout << 2 << QStringList{a, a, a, b} << (printer ? 4 : 1);
    }
}

void TestLabelPrinting::labelsPerOption()
{
    QFETCH(Layout, layout);
    QFETCH(int, option);
    QFETCH(QStringList, names);
    QFETCH(int, pages);
    prepareTwoCustomers();
    const auto words = printed(request(layout, option));
    QCOMPARE(m_dialogs, 1);
    QCOMPARE(PdfCheck::pages(m_pdf), pages);
    QCOMPARE(m_outcome.labels, names.size());

    // Labels in list order, each at its own place; every label with all products carries all
    // three of Anna's lines.
    QStringList found;
    for (const Word &w : words) {
        if (w.text == QLatin1String("Anna") || w.text == QLatin1String("Bruno"))
            found.append(w.text);
    }
    QCOMPARE(found, names);
    // Option 0 puts A1 only on Anna's first label; options 1 and 2 put it on every Anna label,
    // giving 1 and 3 respectively.
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("A1")).size(), option == 0 ? 1 : names.count(QStringLiteral("Anna")));
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("A3")).size(), option == 0 ? 1 : names.count(QStringLiteral("Anna")));
    QVERIFY(PdfCheck::wordsNamed(words, QStringLiteral("B9")).isEmpty());

    for (int i = 0; i < names.size(); ++i) {
        // On the label printer, label i is on page i+1 at 5,15; on a sheet, it is on page 1 at
        // position i+1.
        QPoint point(5, 15);
        int page = i + 1;
        if (layout != Layout::LabelPrinter) {
            point = *(layout == Layout::TwoColumnsA4 ? Labels::positionTwoColumns(i + 1)
                                                     : Labels::positionThreeColumns(i + 1));
            page = 1;
        }
        const auto nameWords = PdfCheck::wordsNamed(words, names.at(i));
        // The occurrence to check: for the third label (i = 2), names.mid(0, 2) already holds two
        // Annas, so the check uses Anna's third word.
        const int nth = names.mid(0, i).count(names.at(i));
        QCOMPARE(nameWords.at(nth).page, page);
        QVERIFY(standsAt(nameWords.at(nth), point.x(), point.y(), 12, true));
    }
    // value_or(QPoint()) makes a missing lastPoint compare as 0,0 and fail, instead of
    // dereferencing an empty optional.
    const QPoint last = layout == Layout::LabelPrinter ? QPoint(5, 15)
                        : layout == Layout::TwoColumnsA4 ? *Labels::positionTwoColumns(names.size())
                                                         : *Labels::positionThreeColumns(names.size());
    QCOMPARE(m_outcome.lastPoint.value_or(QPoint()), last);
}

void TestLabelPrinting::labelPrinterPutsTheHeaderAndLinesAtTheirOffsets()
{
    prepareTwoCustomers();
    auto words = printed(request(Layout::LabelPrinter, 1));
    // Compares only the start of the reported size, the label's 252 by 102 points.
    QCOMPARE(PdfCheck::info(m_pdf, QStringLiteral("Page size")).left(12), QStringLiteral("252 x 102 pt"));
    QVERIFY(standsAt(wordOn(words, 1, QStringLiteral("Anna")), 5, 15, 12, true));
    QVERIFY(standsAt(wordOn(words, 1, QStringLiteral("Via")), 5, 30, 12));
    const Word postcode = wordOn(words, 1, QStringLiteral("00100"));
    QCOMPARE(postcode.box.left(), 5.0);
    // The postcode begins the second address line, one 12-point regular line spacing below the
    // street's baseline at 30.
    QVERIFY(near(baseline(postcode, 12), 30 + metrics(12, false).lineSpacing()));
    QVERIFY(standsAt(wordOn(words, 1, QStringLiteral("A1")), 5, 60, 10));
    QVERIFY(standsAt(wordOn(words, 1, QStringLiteral("A2")), 5, 70, 10));
    QVERIFY(standsAt(wordOn(words, 1, QStringLiteral("A3")), 5, 80, 10));
    QVERIFY(standsAt(wordOn(words, 2, QStringLiteral("Bruno")), 5, 15, 12, true));
    QVERIFY(standsAt(wordOn(words, 2, QStringLiteral("B1")), 5, 60, 10));
    // With no price or quantity given to addPurchase, every line reads "1.50 x 2.00No."; the whole
    // page is compared, word by word, in reading order.
    QCOMPARE(pageOf(words, 1).join(QLatin1Char(' ')),
             QStringLiteral("Anna Via Roma 1 00100 Roma (RM) A1 Pane - 1.50 x 2.00No. "
                            "A2 Latte - 1.50 x 2.00No. A3 Uova - 1.50 x 2.00No."));

    // One per product: each row's own line in slot 1.
    words = printed(request(Layout::LabelPrinter, 0));
    // Anna's second label (page 2) holds only A2, in slot 1 at baseline 60.
    QVERIFY(standsAt(wordOn(words, 2, QStringLiteral("A2")), 5, 60, 10));
    QVERIFY(!pageOf(words, 2).contains(QStringLiteral("A1")));
}

void TestLabelPrinting::bigNameHasNoAddress_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QPoint>("point");
    QTest::newRow("label printer") << Layout::LabelPrinter << QPoint(5, 15);
    QTest::newRow("two columns") << Layout::TwoColumnsA4 << QPoint(10, 20);
    QTest::newRow("three columns") << Layout::ThreeColumnsA4 << QPoint(10, 20);
}

void TestLabelPrinting::bigNameHasNoAddress()
{
    QFETCH(Layout, layout);
    QFETCH(QPoint, point);
    prepareTwoCustomers();
    const auto words = printed(request(layout, 1, 1));
    // The big name stands 15 below the label's point in 25-point bold, and the first line stays 45
    // below it, as in the small style.
    QVERIFY(standsAt(wordOn(words, 1, QStringLiteral("Anna")), point.x(), point.y() + 15, 25, true));
    QVERIFY(PdfCheck::wordsNamed(words, QStringLiteral("Via")).isEmpty());
    QVERIFY(standsAt(wordOn(words, 1, QStringLiteral("A1")), point.x(), point.y() + 45, 10));
}

void TestLabelPrinting::labelPrinterOverflowPages_data()
{
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("onFirstPage");
    // Lines stand at baseline 50 + 10·slot, so the fifth is at 100. It fits on a page 100 points
    // high but not on one 99 high, where only four fit.
    QTest::newRow("stored label of 102") << 0 << 5;
    QTest::newRow("100: the fifth line still fits") << 100 << 5;
    QTest::newRow("99") << 99 << 4;
}

void TestLabelPrinting::labelPrinterOverflowPages()
{
    QFETCH(int, pageHeight);
    QFETCH(int, onFirstPage);
    m_pageHeight = pageHeight;
    appoggioSQLite::Transaction batch;
    QVERIFY(LabelDay::addCustomer(1, QStringLiteral("Anna")));
    QVERIFY(LabelDay::addCustomer(2, QStringLiteral("Bruno")));
    for (int i = 1; i <= 11; ++i)
        QVERIFY(LabelDay::addPurchase(1, kDay, code(i), QStringLiteral("Item")));
    QVERIFY(LabelDay::addPurchase(2, kDay, QStringLiteral("B1"), QStringLiteral("Burro")));
    QVERIFY(batch.commit());

    const auto words = printed(request(Layout::LabelPrinter, 1));
    // An overflow page holds as many lines as the label's own page.
    int page = 1;
    int slot = 1;
    for (int i = 1; i <= 11; ++i) {
        if (slot > onFirstPage) {
            ++page;
            slot = 1;
            QVERIFY(standsAt(wordOn(words, page, QStringLiteral("%")), 5, 50, 10));
            QVERIFY(!pageOf(words, page).contains(QStringLiteral("Anna")));
        }
        QVERIFY2(standsAt(wordOn(words, page, code(i)), 5, 50 + 10 * slot, 10), qPrintable(code(i)));
        ++slot;
    }
    // The next label begins on its own page, with its first line in slot 1.
    QVERIFY(standsAt(wordOn(words, page + 1, QStringLiteral("Bruno")), 5, 15, 12, true));
    QVERIFY(standsAt(wordOn(words, page + 1, QStringLiteral("B1")), 5, 60, 10));
    QCOMPARE(PdfCheck::pages(m_pdf), page + 1);
    QCOMPARE(m_outcome.labels, 2);
}

void TestLabelPrinting::sheetPositionsAndTheNextSheet_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("pages");
    // A full sheet holds 14 labels in two columns or 24 in three; one label more starts a second
    // sheet.
    QTest::newRow("two columns, a full sheet") << Layout::TwoColumnsA4 << 14 << 1;
    QTest::newRow("two columns, the 15th label") << Layout::TwoColumnsA4 << 15 << 2;
    QTest::newRow("three columns, a full sheet") << Layout::ThreeColumnsA4 << 24 << 1;
    QTest::newRow("three columns, the 25th label") << Layout::ThreeColumnsA4 << 25 << 2;
}

void TestLabelPrinting::sheetPositionsAndTheNextSheet()
{
    QFETCH(Layout, layout);
    QFETCH(int, labels);
    QFETCH(int, pages);
    appoggioSQLite::Transaction batch;
    for (int i = 1; i <= labels; ++i) {
        QVERIFY(LabelDay::addCustomer(i, name(i), street(i)));
        QVERIFY(LabelDay::addPurchase(i, kDay, code(i), QStringLiteral("Item")));
    }
    QVERIFY(batch.commit());
    // Every customer has a single product, so all three options give one label per customer at the
    // same positions.
    for (int option = 0; option <= 2; ++option) {
        const auto words = printed(request(layout, option));
        QCOMPARE(PdfCheck::pages(m_pdf), pages);
        const int perSheet = Labels::labelsPerPage(layout);
        for (int i = 1; i <= labels; ++i) {
            // Positions restart on each sheet: in two columns, label 15 gets position 1 on page 2.
            const int position = (i - 1) % perSheet + 1;
            const QPoint p = *(layout == Layout::TwoColumnsA4 ? Labels::positionTwoColumns(position)
                                                              : Labels::positionThreeColumns(position));
            const int page = (i - 1) / perSheet + 1;
            QVERIFY(standsAt(wordOn(words, page, name(i)), p.x(), p.y(), 12, true));
            QVERIFY(standsAt(wordOn(words, page, street(i)), p.x(), p.y() + 15, 12));
            QVERIFY(standsAt(wordOn(words, page, code(i)), p.x(), p.y() + 45, 10));
        }
    }
}

void TestLabelPrinting::sheetLinesThatDoNotFitGoOnAtTheNextPosition()
{
    // Anna's seven lines fill position 1 and go on at position 2; Bruno takes position 3.
    {
        // The braces end this transaction before the tables are cleared; they also allow the
        // second transaction below to be named batch again.
        appoggioSQLite::Transaction batch;
        QVERIFY(LabelDay::addCustomer(1, QStringLiteral("Anna")));
        QVERIFY(LabelDay::addCustomer(2, QStringLiteral("Bruno")));
        for (int i = 1; i <= 7; ++i)
            QVERIFY(LabelDay::addPurchase(1, kDay, code(i), QStringLiteral("Item")));
        QVERIFY(LabelDay::addPurchase(2, kDay, QStringLiteral("B1"), QStringLiteral("Burro")));
        QVERIFY(batch.commit());
    }

    auto words = printed(request(Layout::TwoColumnsA4, 1));
    QCOMPARE(PdfCheck::pages(m_pdf), 1);
    for (int i = 1; i <= 5; ++i)
        QVERIFY(standsAt(wordOn(words, 1, code(i)), 10, 20 + 35 + 10 * i, 10));
    QVERIFY(standsAt(wordOn(words, 1, QStringLiteral("%")), 307, 55, 10));
    QVERIFY(standsAt(wordOn(words, 1, code(6)), 307, 65, 10));
    QVERIFY(standsAt(wordOn(words, 1, code(7)), 307, 75, 10));
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("Anna")).size(), 1);
    // Anna used positions 1 and 2, so Bruno starts position 3 at 10,124, the first label of the
    // second row.
    QVERIFY(standsAt(wordOn(words, 1, QStringLiteral("Bruno")), 10, 124, 12, true));

    // In the last row of a sheet the lines go on at the top of the next sheet, never below its
    // edge.
    TestDatabase::run({QStringLiteral("delete from acquisti"), QStringLiteral("delete from clienti")});
    appoggioSQLite::Transaction batch;
    for (int i = 1; i <= 23; ++i) {
        QVERIFY(LabelDay::addCustomer(i, name(i)));
        QVERIFY(LabelDay::addPurchase(i, kDay, QStringLiteral("X"), QStringLiteral("Item")));
    }
    QVERIFY(LabelDay::addCustomer(30, QStringLiteral("Zeno")));
    for (int i = 1; i <= 6; ++i)
        QVERIFY(LabelDay::addPurchase(30, kDay, code(i), QStringLiteral("Item")));
    QVERIFY(batch.commit());
    words = printed(request(Layout::ThreeColumnsA4, 1));
    QCOMPARE(PdfCheck::pages(m_pdf), 2);
    // After the 23 one-line labels, Zeno is expected at position 24, the last on the sheet at
    // 406,748. His fifth line is at 748 + 35 + 50 = 833.
    QVERIFY(standsAt(wordOn(words, 1, QStringLiteral("Zeno")), 406, 748, 12, true));
    QVERIFY(standsAt(wordOn(words, 1, code(5)), 406, 748 + 85, 10));
    QVERIFY(standsAt(wordOn(words, 2, QStringLiteral("%")), 10, 55, 10));
    QVERIFY(standsAt(wordOn(words, 2, code(6)), 10, 65, 10));
    // 842 points is the height of A4, so no word may reach below the sheet.
    for (const Word &w : words)
        QVERIFY(w.box.bottom() < 842);
}

void TestLabelPrinting::sheetLabelsKeepToTheirOwnColumn_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("option");
    QTest::addColumn<QLocale>("language");
    QTest::newRow("two columns, name and address") << Layout::TwoColumnsA4 << 0 << 0 << kEnglish;
    QTest::newRow("two columns, big name") << Layout::TwoColumnsA4 << 1 << 0 << kEnglish;
    QTest::newRow("two columns, the day read") << Layout::TwoColumnsA4 << 0 << 1 << kEnglish;
    QTest::newRow("two columns, the day read, Italian") << Layout::TwoColumnsA4 << 0 << 1 << kItalian;
    QTest::newRow("three columns, name and address") << Layout::ThreeColumnsA4 << 0 << 0 << kEnglish;
    QTest::newRow("three columns, big name") << Layout::ThreeColumnsA4 << 1 << 0 << kEnglish;
    QTest::newRow("three columns, the day read") << Layout::ThreeColumnsA4 << 0 << 1 << kEnglish;
    QTest::newRow("three columns, the day read, Italian") << Layout::ThreeColumnsA4 << 0 << 1 << kItalian;
}

void TestLabelPrinting::sheetLabelsKeepToTheirOwnColumn()
{
    QFETCH(Layout, layout);
    QFETCH(int, style);
    QFETCH(int, option);
    QFETCH(QLocale, language);
    useLanguage(language);
    const int columns = layout == Layout::TwoColumnsA4 ? 2 : 3;
    // Label widths in points; each label begins 5 points left of the point where its text starts.
    const double width = layout == Layout::TwoColumnsA4 ? 252 : 198;
    prepareLongLines(columns);
    const auto words = printed(request(layout, option, style));
    QVERIFY(!words.isEmpty());
    // Pairs of start and end for each column: column k's label spans edges 2(k-1) to 2k-1.
    QList<double> edges; // where each column's label begins and ends
    QList<QList<Word>> productLines(columns);
    for (int k = 1; k <= columns; ++k) {
        const QPoint p = *(layout == Layout::TwoColumnsA4 ? Labels::positionTwoColumns(k)
                                                          : Labels::positionThreeColumns(k));
        edges << p.x() - 5 << p.x() - 5 + width;
        for (const Word &w : words) {
            // The product line is the one whose baseline lies 45 below the label's point; the
            // baseline is measured at any size, because a shortened line may be printed smaller.
            if (near(baselineAtAnySize(w), p.y() + 45) && w.box.left() >= edges.at(2 * (k - 1))
                && w.box.left() < edges.at(2 * k - 1))
                productLines[k - 1].append(w);
        }
    }
    QList<int> cutLines(columns, 0);
    for (const Word &w : words) {
        const QString where = QStringLiteral("%1 from %2 to %3").arg(w.text).arg(w.box.left()).arg(w.box.right());
        for (const double edge : std::as_const(edges))
            QVERIFY2(!(w.box.left() < edge && w.box.right() > edge), qPrintable(where));
        // The first digit in a word tells which customer it belongs to; prepareLongLines put only
        // that digit in that customer's words.
        const auto digit = std::find_if(w.text.cbegin(), w.text.cend(), [](QChar c) { return c.isDigit(); });
        if (digit != w.text.cend()) {
            const int k = digit->digitValue();
            QVERIFY2(w.box.left() >= edges.at(2 * (k - 1)) && w.box.right() <= edges.at(2 * k - 1),
                     qPrintable(where));
        }
        for (int c = 0; c < columns; ++c) {
            if (w.box.left() >= edges.at(2 * c) && w.box.left() < edges.at(2 * c + 1)
                && w.text.endsWith(QLatin1String("...")))
                ++cutLines[c];
        }
    }
    // Each label keeps its start and shows that its lines were cut: name, the two address
    // lines and the product line's description, or the big name and the description.
    for (int c = 0; c < columns; ++c) {
        // The six-digit first word of each name survives the cut, so every label keeps its start.
        QCOMPARE(PdfCheck::wordsNamed(words, QString::number(c + 1).repeated(6)).size() > 0, true);
        // Counts the words ending in "...": four in style 0 (name, street, town line and
        // description), two in style 1 (big name and description).
        QVERIFY2(cutLines.at(c) >= (style == 0 ? 4 : 2), qPrintable(QString::number(cutLines.at(c))));
    }
    // Only the code and description are shortened: price and quantity stand whole at the end.
    for (int c = 0; c < columns; ++c) {
        auto line = productLines.at(c);
        std::sort(line.begin(), line.end(),
                  [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const Word &w : std::as_const(line))
            texts.append(w.text);
        const QString shown = texts.join(QLatin1Char(' '));
        const int k = c + 1;
        // The leading dots match the end of the shortened description word; after them, the price
        // and the quantity with its unit must stand whole.
        const QString amount = QStringLiteral("... - %1 x %2%3")
                                   .arg(FormattaNumeri::FormattaEuro(k * 1111111.11),
                                        FormattaNumeri::FormattaEuro(k * 1111.11), Lingua::kPezzi());
        QVERIFY2(shown.startsWith(QStringLiteral("C%1 D%1").arg(k)) && shown.endsWith(amount), qPrintable(shown));
    }
}

void TestLabelPrinting::sheetLineTooWideForItsAmountIsCutAtTheEdge()
{
    QVERIFY(LabelDay::addCustomer(1, QStringLiteral("Anna")));
    // The price is 1e18 and the quantity 1e21: too wide for a three-column label at any size.
    QVERIFY(LabelDay::addPurchase(1, kDay, QStringLiteral("P1"), QStringLiteral("Pane"), 1e18, 1e21));
    QStringList line;
    for (const Word &w : printed(request(Layout::ThreeColumnsA4, 0))) {
        // Baseline 65 is the first line of position 1 (20 + 45); the label ends at 5 + 198.
        if (near(baselineAtAnySize(w), 65)) {
            line.append(w.text);
            QVERIFY2(w.box.right() <= 5 + 198, qPrintable(w.text));
        }
    }
    // Too wide even in the smallest size: the description gives way first, then the line ends
    // at the label's edge.
    QCOMPARE(line.mid(0, 3), QStringList({QStringLiteral("..."), QStringLiteral("-"),
                                          QStringLiteral("1,000,000,000,000,000,000.00")}));
    QVERIFY2(line.last().endsWith(QLatin1String("...")), qPrintable(line.join(QLatin1Char(' '))));
}

void TestLabelPrinting::thirdColumnStaysOnThePrintableArea_data()
{
    QTest::addColumn<QLocale>("language");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<qreal>("hardwareMargin");
    QTest::addColumn<QString>("amount"); // how the product line must end
    const QString englishAmount = QStringLiteral("- 12.50 x 1,000.00No.");
    const QString italianAmount = QStringLiteral("- 12,50 x 0,25 pz.");
    // English gives 1000 as "1,000.00No."; Italian gives 0.25 as "0,25 pz.". A margin of 12 points
    // moves the right edge of the printable area inwards.
    QTest::newRow("English, the paper's edge") << kEnglish << 1000.0 << qreal(0) << englishAmount;
    QTest::newRow("English, a printer's margin") << kEnglish << 1000.0 << qreal(12) << englishAmount;
    QTest::newRow("Italian, the paper's edge") << kItalian << 0.25 << qreal(0) << italianAmount;
    QTest::newRow("Italian, a printer's margin") << kItalian << 0.25 << qreal(12) << italianAmount;
}

void TestLabelPrinting::thirdColumnStaysOnThePrintableArea()
{
    QFETCH(QLocale, language);
    QFETCH(double, quantity);
    QFETCH(qreal, hardwareMargin);
    QFETCH(QString, amount);
    useLanguage(language);
    m_hardwareMargin = hardwareMargin;
    {
        appoggioSQLite::Transaction batch;
        for (int k = 1; k <= 3; ++k) {
            QVERIFY(LabelDay::addCustomer(k, QStringLiteral("Panificio Fratelli Bianchi e Figli"),
                                          QStringLiteral("Via Giuseppe Garibaldi 128"), QStringLiteral("26041"),
                                          QStringLiteral("Casalmaggiore"), QStringLiteral("CR")));
            QVERIFY(LabelDay::addPurchase(k, kDay, QStringLiteral("FOC"),
                                          QStringLiteral("Focaccia genovese all'olio"), 12.5, quantity));
        }
        QVERIFY(batch.commit());
    }
    const auto words = printed(request(Layout::ThreeColumnsA4, 0));
    const QString pageSize = PdfCheck::info(m_pdf, QStringLiteral("Page size"));
    QVERIFY2(pageSize.contains(QLatin1String("(A4)")), qPrintable(pageSize));
    // The page width is the first token of the reported size; the printer's minimum margin is
    // taken off it.
    const double printableRight = pageSize.section(QLatin1Char(' '), 0, 0).toDouble() - hardwareMargin;

    const QPoint third = *Labels::positionThreeColumns(3);
    QStringList line;
    for (const Word &w : words) {
        QVERIFY2(w.box.right() <= printableRight,
                 qPrintable(QStringLiteral("%1 ends at %2").arg(w.text).arg(w.box.right())));
        // Words of the third column's product line: from its label's start, with the baseline 45
        // below its point.
        if (w.box.left() >= third.x() - 5 && near(baselineAtAnySize(w), third.y() + 45))
            line.append(w.text);
    }
    // Only the code and description give way; price and quantity print whole.
    const QString shown = line.join(QLatin1Char(' '));
    QVERIFY2(shown.startsWith(QLatin1String("FOC")) && shown.endsWith(amount), qPrintable(shown));
}

void TestLabelPrinting::labelPrinterKeepsLongLinesOnTheLabel()
{
    prepareLongLines(1);
    const auto words = printed(request(Layout::LabelPrinter, 0));
    // Lines too wide even in the smallest size end at the page's edge, shortened: the name, both
    // address lines and the description. Price and quantity print whole.
    QStringList cut;
    for (const Word &w : words) {
        // 252 points is the label page's width, the edge no shortened line may pass.
        QVERIFY2(w.box.right() <= 252, qPrintable(QStringLiteral("%1 ends at %2").arg(w.text).arg(w.box.right())));
        if (w.text.endsWith(QLatin1String("...")))
            cut.append(w.text);
    }
    QCOMPARE(cut.size(), 4);
    // The description keeps fourteen whole "D1" pairs and ends in "D...".
    QCOMPARE(cut.last(), QStringLiteral("D1").repeated(14) + QStringLiteral("D..."));
    // The name is shortened, not dropped: several of its six-digit words still print.
    QVERIFY(PdfCheck::wordsNamed(words, QStringLiteral("111111")).size() > 1);
    QCOMPARE(words.last().text, QStringLiteral("1,111.11No."));
}

void TestLabelPrinting::sheetsAreA4WhateverTheStoredSetup()
{
    prepareTwoCustomers();
    for (const Layout layout : {Layout::TwoColumnsA4, Layout::ThreeColumnsA4}) {
        const auto words = printed(request(layout, 0));
        QVERIFY2(PdfCheck::info(m_pdf, QStringLiteral("Page size")).contains(QLatin1String("(A4)")),
                 qPrintable(PdfCheck::info(m_pdf, QStringLiteral("Page size"))));
        // No margin moves the first label.
        QVERIFY(standsAt(wordOn(words, 1, QStringLiteral("A1")), 10, 65, 10));
    }
}

void TestLabelPrinting::emptyDayPrintsNoPage_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("headingsOnly");
    QTest::newRow("label printer, no rows") << Layout::LabelPrinter << false;
    QTest::newRow("label printer, heading and total rows") << Layout::LabelPrinter << true;
    QTest::newRow("two columns, heading and total rows") << Layout::TwoColumnsA4 << true;
    QTest::newRow("three columns, no rows") << Layout::ThreeColumnsA4 << false;
}

void TestLabelPrinting::emptyDayPrintsNoPage()
{
    QFETCH(Layout, layout);
    QFETCH(bool, headingsOnly);
    Labels::PrintRequest job{layout, {}, 1, 0, kDay};
    if (headingsOnly)
        job.rows = {{QString(), QStringLiteral("Anna"), {}, {}, {}}, {QString(), {}, QStringLiteral("Total"), {}, {}}};
    m_outcome = Labels::printLabels(job);
    // The dialog still opens once, but no page is printed, so no file is written and no message is
    // shown.
    QCOMPARE(m_dialogs, 1);
    QCOMPARE(m_outcome.labels, 0);
    QVERIFY(!QFile::exists(m_pdf));
    QVERIFY(m_db->shown.isEmpty());
}

void TestLabelPrinting::cancelledDialogPrintsNothing()
{
    prepareTwoCustomers();
    m_printAnswer = false;
    m_outcome = Labels::printLabels(request(Layout::LabelPrinter, 0));
    QCOMPARE(m_dialogs, 1);
    QCOMPARE(m_outcome.labels, 0);
    QVERIFY(!QFile::exists(m_pdf));
    QVERIFY(m_db->shown.isEmpty());
}

void TestLabelPrinting::missingCustomerGivesAnEmptyHeaderNotTheLastOne()
{
    prepareTwoCustomers();
    auto job = request(Layout::LabelPrinter, 0);
    // The request was built while customer 2 still existed; his label must print its product line
    // under an empty header, not under Anna's.
    TestDatabase::run({QStringLiteral("delete from clienti where id=2")});
    const auto words = printed(job);
    QCOMPARE(PdfCheck::pages(m_pdf), 4);
    QCOMPARE(pageOf(words, 4).join(QLatin1Char(' ')), QStringLiteral("B1 Burro - 1.50 x 2.00No."));
    QVERIFY(m_db->shown.isEmpty());
}

void TestLabelPrinting::failedReadPrintsNoLabelAndIsShownOnce_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("gone"); // the table that can no longer be read
    // Each row drops one table after the request is built and pairs it with a different layout and
    // option.
    QTest::newRow("label printer, customers") << Layout::LabelPrinter << 0 << "clienti";
    QTest::newRow("label printer, purchases") << Layout::LabelPrinter << 1 << "acquisti";
    QTest::newRow("two columns, customers") << Layout::TwoColumnsA4 << 1 << "clienti";
    QTest::newRow("three columns, purchases") << Layout::ThreeColumnsA4 << 2 << "acquisti";
}

// Read after the dialog: the file may have changed while it was open. A label without what the
// file holds for it would go out with no name or no products.
void TestLabelPrinting::failedReadPrintsNoLabelAndIsShownOnce()
{
    QFETCH(Layout, layout);
    QFETCH(int, option);
    QFETCH(QString, gone);
    prepareTwoCustomers();
    // The rows are listed first, so the failure comes only from the read made after the dialog.
    const auto job = request(layout, option);
    TestDatabase::run({QStringLiteral("drop table ") + gone});
    printed(job);
    QCOMPARE(m_dialogs, 1);
    QCOMPARE(m_outcome.labels, 0);
    // Not even the labels that came before the failing read are printed: no count, no last
    // position and no file. Exactly one message is shown, and it names the table.
    QVERIFY(!m_outcome.lastPoint);
    QVERIFY(!QFile::exists(m_pdf));
    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY2(m_db->shown.first().contains(gone), qPrintable(m_db->shown.first()));
}

void TestLabelPrinting::dayReadIsMadeWhenTheLabelIs()
{
    prepareTwoCustomers();
    const auto job = request(Layout::LabelPrinter, 1);
    // After the request is built, Bruno's purchases are deleted and A2 becomes C2, so the printed
    // lines show whether the day was read again.
    TestDatabase::run({QStringLiteral("delete from acquisti where idcli=2"),
                       QStringLiteral("update acquisti set codice='C2' where codice='A2'")});
    const auto words = printed(job);
    QCOMPARE(PdfCheck::pages(m_pdf), 2);
    // Option 1 prints the day as read at print time: C2 in slot 2 at baseline 70.
    QVERIFY(standsAt(wordOn(words, 1, QStringLiteral("C2")), 5, 70, 10));
    // Bruno's label still prints from the request's row, but without the deleted B1.
    QCOMPARE(pageOf(words, 2).first(), QStringLiteral("Bruno"));
    QVERIFY(!pageOf(words, 2).contains(QStringLiteral("B1")));
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is defined in
// this source file.
QTEST_MAIN(TestLabelPrinting)
#include "tst_labelprinting.moc"
