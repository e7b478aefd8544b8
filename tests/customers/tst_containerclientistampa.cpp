// The customers page's printouts read back from PDF: the customer list as a table, and the
// customer sheets in name order with their page breaks.
#include <QComboBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "../printing/fakeprinters.h"
#include "../printing/pdfcheck.h"
#include "../printing/printoutguard.h"
#include "../printing/printtopdf.h"
#include "../questions.h"
#include "../testfolders.h"
#include "customers/containerclienti.h"
#include "printing/formatostampa.h"
#include "printing/printdialogs.h"
#include "register.h"

namespace {

// Page margins in points, set on every printer by both handlers in init; the checks measure
// positions against it, e.g. the lowest allowed word bottom on an A4 page (842 points high) is 842
// - 20 = 822.
constexpr double Margin = 20;

// The words in reading order: page, then line, then left to right.
QList<PdfCheck::Word> readingOrder(QList<PdfCheck::Word> words)
{
    // A stable sort keeps words that compare equal in the order the PDF gave them, so words at the
    // same spot on the same line keep their relative order.
    std::stable_sort(words.begin(), words.end(), [](const auto &a, const auto &b) {
        if (a.page != b.page)
            return a.page < b.page;
        // Bottoms within 2 points count as one line, so small baseline shifts don't split it:
        // bottoms 100.0 and 101.5 are ordered by left edge, while 100 and 103 put the 100 word
        // first.
        if (qAbs(a.box.bottom() - b.box.bottom()) > 2)
            return a.box.bottom() < b.box.bottom();
        return a.box.left() < b.box.left();
    });
    // The list is taken by value, so the caller's copy keeps the PDF's own order.
    return words;
}

// One printed sheet: where its first and last words stand.
struct Sheet
{
    // The word that follows "Cliente:", the first word of the printed name, used to check the name
    // order of the sheets.
    QString firstNameWord;
    // The "Cliente:" label itself, whose page and box mark where the sheet begins.
    PdfCheck::Word cliente;
    // The "Note:" label, the sheet's last label; it stays default-built if no "Note:" follows
    // before the next "Cliente:".
    PdfCheck::Word note;
};

// Scans the words in the order given, so callers pass readingOrder's output; each "Cliente:" with
// a word after it opens a sheet, and each "Note:" fills the sheet opened last, a later one
// overwriting an earlier.
QList<Sheet> sheets(const QList<PdfCheck::Word> &words)
{
    QList<Sheet> found;
    for (int i = 0; i < words.size(); ++i) {
        // A "Cliente:" that is the very last word opens no sheet, and a "Note:" before any
        // "Cliente:" is dropped by the else branch's isEmpty check.
        if (words.at(i).text == QLatin1String("Cliente:") && i + 1 < words.size())
            found.append({words.at(i + 1).text, words.at(i), {}});
        else if (words.at(i).text == QLatin1String("Note:") && !found.isEmpty())
            found.last().note = words.at(i);
    }
    return found;
}

// The sheets' first name words in printed order, compared against expected name orders such as
// {"Casa", "D'Angelo", "Verdi"}.
QStringList firstNameWords(const QList<Sheet> &printed)
{
    QStringList names;
    for (const Sheet &s : printed)
        names.append(s.firstNameWord);
    return names;
}

} // namespace

// Each test function drives a fresh ContainerClienti over a freshly seeded database, with both
// print dialogs replaced by handlers that count their calls, set the page and send the output to a
// PDF named after the test.
class TestContainerClientiStampa : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, then init before and cleanup after every test function
    // below.
    void initTestCase();
    void init();
    void cleanup();

    void listPrintsVisibleColumnsOfShownRows();
    void cancelledListSetupPrintsNothing();
    void longListOfTallRowsLosesNoWord();
    // Each _data slot supplies the rows its test of the same name runs once per row.
    void listOnAShortPagePutsALineOfARowOnEveryPage_data();
    void listOnAShortPagePutsALineOfARowOnEveryPage();
    void emptyListOnAPageShorterThanItsHeadingsPrintsOnePage();
    void lineFeedInAnAddressEndsItsLine();
    void sheetsFollowSearchFieldsInNameOrder();
    void sheetShowsAProvinceOnlyWhereThereIsOne_data();
    void sheetShowsAProvinceOnlyWhereThereIsOne();
    void sheetsOfWholeRegisterStartAtTopOfFirstPage();
    void sheetsBreakPagesByWholeBlocks();
    void tallFirstSheetStartsOnFirstPageAndGoesOn();
    void confirmedSetupIsUsedBySameSheetPrintout();
    void pageComesFromPrinterChosenInDialog();
    void cancelledPrintDialogPrintsNoSheet();
    void sheetsLeaveTheLabelSetupAsStored_data();
    void sheetsLeaveTheLabelSetupAsStored();
    void noMatchingCustomerOpensNoDialog();
    void failedSelectShowsDatabaseText();

private:
    // Made anew in init and reset in cleanup after the page; its shown list holds the texts the
    // page shows, checked to be empty on success and cancel.
    std::unique_ptr<TestDatabase> m_db;
    // Some tests replace it after adding customers, so the new page's list loads the added rows.
    std::unique_ptr<ContainerClienti> m_page;
    // Holds every PDF of the run; each test writes its own file inside it.
    QTemporaryDir m_dir;
    QString m_pdf;
    // Value returned by the page-setup handler: false acts as a cancelled dialog. Reset to false
    // before every test.
    bool m_setupAnswer = false;
    // Value returned by the print handler: false acts as a cancelled print dialog.
    bool m_printAnswer = true;
    // Times the page-setup handler ran in this test, used to prove a dialog did or did not open.
    int m_setupCalls = 0;
    int m_printCalls = 0;
    // The page setup the page-setup dialog confirms, and the page the print dialog picks (an
    // invalid size keeps what the printer has).
    QPageSize m_setupSize;
    QPageSize m_printSize;
    // Applied only together with a valid m_printSize.
    QPageLayout::Orientation m_printOrientation = QPageLayout::Portrait;
    // Set in points on the printer by both handlers, so the PDF always has these margins whatever
    // the page.
    QMarginsF m_margins;
    // Optional so it can be emplaced once in initTestCase and live for the whole run.
    std::optional<TestFolders> m_folders;
};

void TestContainerClientiStampa::initTestCase()
{
    QVERIFY(m_folders.emplace().isValid());
}

void TestContainerClientiStampa::init()
{
    // A fixed English (US) default locale for every test, so locale-dependent text does not vary
    // with the machine running it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    // Seeds nine customers: the counts below add them to the rows a test adds, e.g. 300 + 9 = 309.
    QVERIFY(seedRegister());
    // Built after seeding so its list starts with the seeded rows.
    m_page = std::make_unique<ContainerClienti>();
    // Clears the stored print format, so a setup confirmed in one test is not reused by the next.
    FormatoStampa::formatodistampa.clear();
    // One file per test function, e.g. "cancelledListSetupPrintsNothing.pdf"; removed first so a
    // file left by an earlier run cannot satisfy a check that expects one, nor hide that none was
    // written.
    m_pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentTestFunction()));
    QFile::remove(m_pdf);
    m_setupAnswer = false;
    m_printAnswer = true;
    m_setupCalls = 0;
    m_printCalls = 0;
    m_setupSize = QPageSize(QPageSize::A4);
    m_printSize = QPageSize();
    m_printOrientation = QPageLayout::Portrait;
    m_margins = QMarginsF(Margin, Margin, Margin, Margin);
    // Stands in for the page-setup dialog: counts the call, applies the chosen size and the
    // margins, and confirms or cancels as m_setupAnswer says.
    PrintDialogs::setPageSetupHandler([this](QPrinter &printer) {
        ++m_setupCalls;
        printer.setPageSize(m_setupSize);
        printer.setPageMargins(m_margins, QPageLayout::Point);
        return m_setupAnswer;
    });
    PrintToPdf::printOnTheOfficePrinter();
    // Stands in for the print dialog: counts the call, turns the printer into a PDF writer at
    // m_pdf and confirms or cancels as m_printAnswer says.
    PrintDialogs::setPrintHandler([this](QPrinter &printer) {
        ++m_printCalls;
        // The layout is saved before the output switch and put back after it, so the page chosen
        // in the setup reaches the PDF unless m_printSize overrides it.
        const QPageLayout chosen = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        printer.setPageLayout(chosen);
        // An invalid size, as set in init, keeps the page the printer already has; a valid one
        // imitates picking another page, and orientation, in the print dialog.
        if (m_printSize.isValid()) {
            printer.setPageSize(m_printSize);
            printer.setPageOrientation(m_printOrientation);
        }
        // Margins are set again after any page change, so every PDF keeps 20-point margins.
        printer.setPageMargins(m_margins, QPageLayout::Point);
        return m_printAnswer;
    });
}

// Handlers and fake printers are removed so no test's dialogs leak into the next; the page goes
// before the database it reads.
void TestContainerClientiStampa::cleanup()
{
    PrintDialogs::setPageSetupHandler({});
    PrintToPdf::restoreDialogs();
    FakePrinters::uninstall();
    m_page.reset();
    m_db.reset();
}

void TestContainerClientiStampa::listPrintsVisibleColumnsOfShownRows()
{
    m_setupAnswer = true;
    // BevelButton1 runs the search, so the list shows only the rows matching "Sconto".
    m_page->CampoRicerca()->setText(QStringLiteral("Sconto"));
    m_page->BevelButton1_Action();
    // Typed but not searched: the list printout holds the rows shown.
    m_page->CampoRicerca()->setText(QStringLiteral("Rossi"));
    // Prints the list with A4 from the confirmed setup.
    m_page->BevelButton5_Action();

    const auto words = PdfCheck::words(m_pdf);
    QCOMPARE(PdfCheck::pages(m_pdf), 1);
    const QStringList headings{"Customer", "Address", "Zip", "City", "State", "Phone"};
    double left = 0;
    // Each heading appears once and lies right of the one before, so the columns print in this
    // order.
    for (const QString &heading : headings) {
        const auto found = PdfCheck::wordsNamed(words, heading);
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().box.left() > left, qPrintable(heading));
        left = found.first().box.left();
    }
    // Fitted to the page: the last column starts in the page's right half.
    QVERIFY(left > 595 / 2.0);
    const auto city = PdfCheck::wordsNamed(words, QStringLiteral("Milano"));
    QCOMPARE(city.size(), 1);
    // The city value lies below its heading, so it prints on a row under the headings.
    QVERIFY(city.first().box.top() > PdfCheck::wordsNamed(words, QStringLiteral("City")).first().box.bottom());
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("Sconto")).size(), 1);
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("20121")).size(), 1);
    QVERIFY(PdfCheck::wordsNamed(words, QStringLiteral("Rossi")).isEmpty());
    // The hidden id (4) is not printed.
    QVERIFY(PdfCheck::wordsNamed(words, QStringLiteral("4")).isEmpty());
}

void TestContainerClientiStampa::cancelledListSetupPrintsNothing()
{
    m_setupAnswer = false;
    m_page->BevelButton5_Action();
    // The cancelled setup ends the action before the print dialog would open.
    QCOMPARE(m_setupCalls, 1);
    QCOMPARE(m_printCalls, 0);
    QVERIFY(!QFile::exists(m_pdf));
}

void TestContainerClientiStampa::longListOfTallRowsLosesNoWord()
{
    // Names and addresses that wrap to three or four lines, each word printed once.
    QSet<QString> expected;
    for (int i = 0; i < 300; ++i) {
        // Three digits with leading zeros make every word unique, e.g. i = 7 gives "Panetteria007"
        // and "Interno007".
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        QStringList name;
        QStringList address;
        for (const char *word : {"Panetteria", "Forno", "Bianchi", "Giuseppe", "Antonio"})
            name.append(QLatin1String(word) + n);
        for (const char *word : {"Via", "Giuseppina", "Garibaldi", "Angolo", "Piazza", "Mazzini", "Interno"})
            address.append(QLatin1String(word) + n);
        const QByteArray nome = name.join(QLatin1Char(' ')).toUtf8();
        const QByteArray indirizzo = address.join(QLatin1Char(' ')).toUtf8();
        // Only name, address and the zone "NORD" are filled; the other text fields stay empty.
        QVERIFY(addCustomer({nome.constData(), indirizzo.constData(), "", "", "", "", "", "NORD", 0}));
        for (const QString &word : name + address)
            expected.insert(word);
    }
    // A new page loads the 300 rows just added.
    m_page = std::make_unique<ContainerClienti>();
    m_page->show();
    // 300 added customers plus the 9 seeded ones.
    QCOMPARE(m_page->ElencoClienti()->ListCount(), 309);
    m_setupAnswer = true;
    auto *print = m_page->findChild<QPushButton *>(QStringLiteral("BevelButton5"));
    QVERIFY(print);
    // The real button is clicked, so the printout runs through the button's connection rather than
    // a direct call.
    print->click();

    const int pages = PdfCheck::pages(m_pdf);
    QVERIFY(pages > 10);
    const auto words = PdfCheck::words(m_pdf);
    // The heading row repeats on each page, so "Customer" appears once per page.
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("Customer")).size(), pages);
    QHash<QString, int> printed;
    for (const auto &w : words) {
        if (!expected.contains(w.text))
            continue;
        ++printed[w.text];
        // No word goes below the bottom margin: 842 - 20 = 822, with half a point of tolerance.
        QVERIFY2(w.box.bottom() <= 842 - Margin + 0.5,
                 qPrintable(QStringLiteral("%1 on page %2 ends at %3").arg(w.text).arg(w.page).arg(w.box.bottom())));
    }
    // Exactly once per word: none lost at a page break and none printed again on the next page.
    for (const QString &word : expected)
        QVERIFY2(printed.value(word) == 1, qPrintable(QStringLiteral("%1 printed %2 times").arg(word).arg(printed.value(word))));
}

void TestContainerClientiStampa::listOnAShortPagePutsALineOfARowOnEveryPage_data()
{
    // Both rows leave room for far less than one customer row, so rows must be split line by line
    // across pages.
    QTest::addColumn<double>("printable"); // points between the top and bottom margins
    QTest::newRow("12 points: less than the headings and a line") << 12.0;
    QTest::newRow("18 points: a line, but not under the headings") << 18.0;
}

void TestContainerClientiStampa::listOnAShortPagePutsALineOfARowOnEveryPage()
{
    QFETCH(double, printable);
    // The leftover height is split evenly: for 12 printable points, (842 - 12) / 2 = 415 points
    // top and bottom.
    const double margin = (842 - printable) / 2;
    m_margins = QMarginsF(Margin, margin, Margin, margin);
    m_setupAnswer = true;
    m_page->show();
    auto *print = m_page->findChild<QPushButton *>(QStringLiteral("BevelButton5"));
    QVERIFY(print);
    {
        PrintoutGuard guard(30);
        print->click();
    }

    // Every word of the printed columns once, between the margins; one line on each page.
    const ListBase *list = m_page->ElencoClienti();
    QStringList expected;
    // Columns 0 to 5 are the printed ones, split into words as the PDF reads them back.
    for (int row = 0; row < list->ListCount(); ++row) {
        for (int column = 0; column <= 5; ++column)
            expected += list->Cell(row, column).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    const int pages = PdfCheck::pages(m_pdf);
    // At least one page per row, since every page holds one line, and at most one page per word.
    QVERIFY2(pages >= list->ListCount() && pages <= expected.size(), qPrintable(QString::number(pages)));
    QStringList printed;
    QHash<int, double> lineOfPage;
    for (const auto &w : PdfCheck::words(m_pdf)) {
        printed.append(w.text);
        QVERIFY2(w.box.top() >= margin - 0.5 && w.box.bottom() <= margin + printable + 0.5,
                 qPrintable(QStringLiteral("%1 on page %2 from %3 to %4")
                                .arg(w.text).arg(w.page).arg(w.box.top()).arg(w.box.bottom())));
        // Every word on a page shares, within 1 point, the top of the first word read from that
        // page, so each page carries a single line.
        QVERIFY(qAbs(lineOfPage.value(w.page, w.box.top()) - w.box.top()) < 1);
        lineOfPage.insert(w.page, w.box.top());
    }
    // Each page holds at least one word, so no page is blank.
    QCOMPARE(lineOfPage.size(), pages);
    // The headings give way to the rows.
    printed.sort();
    expected.sort();
    QCOMPARE(printed, expected);
}

void TestContainerClientiStampa::emptyListOnAPageShorterThanItsHeadingsPrintsOnePage()
{
    // 12 points between the margins: less than the heading row.
    const double margin = (842 - 12) / 2.0;
    m_margins = QMarginsF(Margin, margin, Margin, margin);
    m_setupAnswer = true;
    m_page->show();
    m_page->CampoRicerca()->setText(QStringLiteral("nessuno"));
    // A search that matches nobody leaves the list empty before it is printed.
    QTest::mouseClick(m_page->BevelButton1(), Qt::LeftButton);
    QCOMPARE(m_page->ElencoClienti()->ListCount(), 0);
    auto *print = m_page->findChild<QPushButton *>(QStringLiteral("BevelButton5"));
    QVERIFY(print);
    {
        PrintoutGuard guard(30);
        print->click();
    }

    QCOMPARE(PdfCheck::pages(m_pdf), 1);
    QStringList printed;
    for (const auto &w : PdfCheck::words(m_pdf))
        printed.append(w.text);
    // The headings alone, once and in column order, even though they do not fit between the
    // margins.
    QCOMPARE(printed, (QStringList{"Customer", "Address", "Zip", "City", "State", "Phone"}));
}

void TestContainerClientiStampa::lineFeedInAnAddressEndsItsLine()
{
    QVERIFY(addCustomer({"Aaa Forno", "Via Garibaldi 12\nCasalmaggiore (CR)", "", "", "", "", "", "NORD", 0}));
    m_page = std::make_unique<ContainerClienti>();
    m_page->show();
    m_setupAnswer = true;
    // A5 makes the address column narrower, so the first address line wraps.
    m_setupSize = QPageSize(QPageSize::A5);
    auto *print = m_page->findChild<QPushButton *>(QStringLiteral("BevelButton5"));
    QVERIFY(print);
    print->click();

    const auto words = PdfCheck::words(m_pdf);
    for (const char *word : {"Garibaldi", "12", "Casalmaggiore", "(CR)"})
        QVERIFY2(PdfCheck::wordsNamed(words, QLatin1String(word)).size() == 1, word);
    const auto garibaldi = PdfCheck::wordsNamed(words, QStringLiteral("Garibaldi")).first();
    const auto number = PdfCheck::wordsNamed(words, QStringLiteral("12")).first();
    const auto town = PdfCheck::wordsNamed(words, QStringLiteral("Casalmaggiore")).first();
    const auto province = PdfCheck::wordsNamed(words, QStringLiteral("(CR)")).first();
    // Other customers' addresses hold "Via" too; only the one on the same line as "Garibaldi" and
    // left of it marks where this address's lines start.
    double lineStart = garibaldi.box.left();
    for (const auto &via : PdfCheck::wordsNamed(words, QStringLiteral("Via"))) {
        if (qAbs(via.box.top() - garibaldi.box.top()) < 1 && via.box.right() < garibaldi.box.left())
            lineStart = via.box.left();
    }
    // Fails if that "Via" was not found on Garibaldi's line.
    QVERIFY(lineStart < garibaldi.box.left());
    // The column wraps "Via Garibaldi 12" as it needs; the town starts the line after the "12".
    QVERIFY(number.box.top() > garibaldi.box.top() - 1);
    QVERIFY(town.box.top() > number.box.bottom() - 1);
    // The town starts at the column's left edge rather than after the end of the "12" line.
    QVERIFY(qAbs(town.box.left() - lineStart) < 0.5);
    QVERIFY(province.box.top() > town.box.top() - 1);
}

void TestContainerClientiStampa::sheetsFollowSearchFieldsInNameOrder()
{
    // The fields as they are now, although the list still shows every customer.
    m_page->CampoRicerca()->setText(QStringLiteral("a"));
    // The zone field is set as edited text, not by picking an item.
    m_page->ZonaRicerca()->setEditText(QStringLiteral("sud"));
    // BevelButton6 prints the customer sheets from the search fields, not from the rows the list
    // shows.
    m_page->BevelButton6_Action();

    QCOMPARE(m_setupCalls, 1);
    const auto words = readingOrder(PdfCheck::words(m_pdf));
    QCOMPARE(firstNameWords(sheets(words)), (QStringList{"Casa", "D'Angelo", "Verdi"}));
    QStringList text;
    for (const auto &w : words)
        text.append(w.text);
    const QString all = text.join(QLatin1Char(' '));
    // The first two sheets word for word: label, name, address, zip, town, province in brackets,
    // and an empty note.
    QVERIFY2(all.startsWith(QStringLiteral(
                 "Cliente: Casa abc - Indirizzo: Via Nuova 70100 Bari (BA) Note: Cliente: "
                 "D'Angelo Luca - Indirizzo: Via dell'Orto 3 00100 Roma (RM) Note:")),
             qPrintable(all));
}

void TestContainerClientiStampa::sheetShowsAProvinceOnlyWhereThereIsOne_data()
{
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("address");
    // The expected text after "Indirizzo: ": with no province, the town runs straight into
    // "Note:".
    QTest::newRow("empty") << "" << "Via Roma 1 80804 München Note:";
    // A province of spaces only counts as none.
    QTest::newRow("blank") << "  " << "Via Roma 1 80804 München Note:";
    QTest::newRow("given") << "BY" << "Via Roma 1 80804 München (BY) Note:";
}

// The customer sheets print a province in brackets after the town where there is one, and no
// empty brackets where there is none.
void TestContainerClientiStampa::sheetShowsAProvinceOnlyWhereThereIsOne()
{
    QFETCH(QString, province);
    QFETCH(QString, address);
    // A direct insert binds the province to the placeholder, so empty and blank values are stored
    // exactly as given.
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into clienti (nome,indirizzo,cap,comune,prov,zona) "
                       "values ('Huber Anna','Via Roma 1','80804','München',?,'EST')"),
        {province}));
    m_page = std::make_unique<ContainerClienti>();
    m_page->show();
    // Typing the name and pressing Return runs the search, as a user would.
    QTest::keyClicks(m_page->CampoRicerca(), QStringLiteral("Huber"));
    QTest::keyClick(m_page->CampoRicerca(), Qt::Key_Return);
    QCOMPARE(m_page->ElencoClienti()->ListCount(), 1);
    QTest::mouseClick(m_page->BevelButton6(), Qt::LeftButton);

    // One print dialog, so a single sheet printout ran.
    QCOMPARE(m_printCalls, 1);
    QStringList text;
    for (const auto &w : readingOrder(PdfCheck::words(m_pdf)))
        text.append(w.text);
    // The whole page's text must match, so any extra word such as "()" fails it.
    QCOMPARE(text.join(QLatin1Char(' ')),
             QStringLiteral("Cliente: Huber Anna - Indirizzo: ") + address);
}

void TestContainerClientiStampa::sheetsOfWholeRegisterStartAtTopOfFirstPage()
{
    // Nothing typed in the search fields, so every customer gets a sheet.
    m_page->BevelButton6_Action();
    const auto words = readingOrder(PdfCheck::words(m_pdf));
    const QList<Sheet> printed = sheets(words);
    // Name order includes both customers whose names start "Casa"; the C++ literal holds a single
    // backslash in "Pan\dolce".
    QCOMPARE(firstNameWords(printed),
             (QStringList{"Bianchi", "Casa", "Casa", "D'Angelo", "Gialli", "Pan\\dolce", "Rossi",
                          "Sconto", "Verdi"}));
    QCOMPARE(PdfCheck::pages(m_pdf), 1);
    // The first baseline 30 below the printable top, the name line over the note line.
    const QRectF first = printed.first().cliente.box;
    // The "Cliente:" box straddles 20 + 30 = 50 points, where its baseline lies.
    QVERIFY2(first.top() < Margin + 30 && first.bottom() > Margin + 30, qPrintable(QString::number(first.top())));
    // Text starts 5 points in from the left margin: 20 + 5 = 25.
    QCOMPARE(printed.first().cliente.box.left(), Margin + 5);
    for (const Sheet &s : printed) {
        QVERIFY(s.note.box.top() > s.cliente.box.bottom() - 1);
        QCOMPARE(s.note.page, s.cliente.page);
    }
    const auto note = PdfCheck::wordsNamed(words, QStringLiteral("Suonare"));
    QCOMPARE(note.size(), 1);

    // A rule across the page under each sheet, and the closing rule 20 below the last one.
    const QImage page = PdfCheck::render(m_pdf, 1);
    QVERIFY(!page.isNull());
    QList<int> rules;
    // Rows are sampled near both side margins; a row grey at both is a rule across the page, and a
    // row right after the last rule found counts as part of it.
    for (int y = 0; y < page.height(); ++y) {
        // A rule one point high falls between two rows of pixels: both come out grey.
        if (qGray(page.pixel(int(Margin) + 10, y)) < 230
            && qGray(page.pixel(page.width() - int(Margin) - 10, y)) < 230
            && (rules.isEmpty() || y > rules.last() + 1))
            rules.append(y);
    }
    // One rule under each of the nine sheets plus the closing rule.
    QCOMPARE(rules.size(), printed.size() + 1);
    for (int i = 0; i < printed.size(); ++i) {
        QVERIFY(rules.at(i) > printed.at(i).note.box.bottom());
        if (i + 1 < printed.size())
            QVERIFY(rules.at(i) < printed.at(i + 1).cliente.box.top());
    }
    // The closing rule sits 20 below the last sheet's rule, within one row.
    QVERIFY(qAbs(rules.last() - rules.at(rules.size() - 2) - 20) <= 1);
}

void TestContainerClientiStampa::sheetsBreakPagesByWholeBlocks()
{
    // Forty customers named Zeta00 to Zeta39 sort after every seeded name, each with a two-line
    // note, so they are taller than the seeded sheets.
    for (int i = 0; i < 40; ++i) {
        const QByteArray name = QStringLiteral("Zeta%1 Cliente").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        QVERIFY(addCustomer({name.constData(), "Via Lunga", "00000", "Roma", "RM", "", "Due righe\nper nota",
                             "EST", 0}));
    }
    m_page->BevelButton6_Action();
    const auto words = readingOrder(PdfCheck::words(m_pdf));
    const QList<Sheet> printed = sheets(words);
    // 40 added plus 9 seeded sheets.
    QCOMPARE(printed.size(), 49);
    // Index 9 is the first sheet after the nine seeded ones.
    QCOMPARE(printed.at(9).firstNameWord, QStringLiteral("Zeta00"));
    QCOMPARE(printed.last().firstNameWord, QStringLiteral("Zeta39"));
    const int pages = PdfCheck::pages(m_pdf);
    QVERIFY(pages >= 3);
    QCOMPARE(printed.last().cliente.page, pages);

    const double pageBottom = 842 - Margin;
    // Distance from one Zeta sheet's top to the next's, taken from two sheets expected on the same
    // page.
    const double blockStep = printed.at(11).cliente.box.top() - printed.at(10).cliente.box.top();
    for (int i = 0; i < printed.size(); ++i) {
        const Sheet &s = printed.at(i);
        // A block never splits: its last line is on the page of its first, inside the page.
        QCOMPARE(s.note.page, s.cliente.page);
        QVERIFY(s.note.box.bottom() < pageBottom);
        if (i == 0 || printed.at(i - 1).cliente.page == s.cliente.page)
            continue;
        // A new page starts 20 below the printable top, and only when the block did not fit.
        QVERIFY2(s.cliente.box.top() < Margin + 20 && s.cliente.box.bottom() > Margin + 20,
                 qPrintable(QString::number(s.cliente.box.top())));
        // Where the next block would start, plus one more step, lies past the bottom, so the block
        // could not have fitted on the earlier page.
        QVERIFY(printed.at(i - 1).cliente.box.top() + 2 * blockStep > pageBottom);
    }
}

void TestContainerClientiStampa::tallFirstSheetStartsOnFirstPageAndGoesOn()
{
    QStringList lines;
    // Eighty one-word lines, riga1 to riga80, make a note taller than one page.
    for (int i = 1; i <= 80; ++i)
        lines.append(QStringLiteral("riga%1").arg(i));
    const QByteArray note = lines.join(QLatin1Char('\n')).toUtf8();
    // "Aaa Primo" sorts before every seeded name, so its sheet comes first.
    QVERIFY(addCustomer({"Aaa Primo", "Via Alta", "", "Roma", "RM", "", note.constData(), "NORD", 0}));
    m_page->BevelButton6_Action();

    const auto words = readingOrder(PdfCheck::words(m_pdf));
    const QList<Sheet> printed = sheets(words);
    // The tall sheet plus the 9 seeded ones.
    QCOMPARE(printed.size(), 10);
    QCOMPARE(printed.first().firstNameWord, QStringLiteral("Aaa"));
    QCOMPARE(printed.first().cliente.page, 1);
    for (const QString &line : lines)
        QCOMPARE(PdfCheck::wordsNamed(words, line).size(), 1);
    const auto last = PdfCheck::wordsNamed(words, QStringLiteral("riga80")).first();
    QCOMPARE(last.page, 2);
    QVERIFY(PdfCheck::wordsNamed(words, QStringLiteral("riga1")).first().page == 1);
    // Page 1 is filled to its foot before the note goes on.
    double lowest = 0;
    for (const auto &w : words) {
        if (w.page == 1)
            lowest = std::max(lowest, w.box.bottom());
    }
    // The lowest word on page 1 ends between 842 - 20 - 30 = 792 and 822 points, so the page is
    // filled close to its foot.
    QVERIFY(lowest > 842 - Margin - 30);
    QVERIFY(lowest < 842 - Margin);
    // The next sheet follows on the page where the tall one ended.
    QCOMPARE(printed.at(1).cliente.page, 2);
    // The next sheet starts below riga80, on the same page.
    QVERIFY(printed.at(1).cliente.box.top() > last.box.bottom());
}

void TestContainerClientiStampa::confirmedSetupIsUsedBySameSheetPrintout()
{
    m_setupAnswer = true;
    m_setupSize = QPageSize(QPageSize::A5);
    m_page->BevelButton6_Action();
    // Confirming the setup stores a print format.
    QVERIFY(!FormatoStampa::formatodistampa.isEmpty());
    // "420 x 595" points is A5: the page from the setup reaches the PDF, since the print handler
    // keeps it when m_printSize is invalid.
    QVERIFY(PdfCheck::info(m_pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("420 x 595")));
}

void TestContainerClientiStampa::pageComesFromPrinterChosenInDialog()
{
    m_setupAnswer = true;
    m_setupSize = QPageSize(QPageSize::A5);
    m_printSize = QPageSize(QPageSize::A4);
    // The print dialog picks A4 landscape, different from the A5 confirmed in the setup.
    m_printOrientation = QPageLayout::Landscape;
    QByteArray note;
    // Sixty words on one note line are long enough to wrap at the page's width.
    for (int i = 0; i < 60; ++i)
        note += "parola ";
    QVERIFY(addCustomer({"Aaa Lungo", "", "", "", "", "", note.constData(), "NORD", 0}));
    m_page->BevelButton6_Action();

    const auto words = PdfCheck::words(m_pdf);
    double right = 0;
    for (const auto &w : words)
        right = std::max(right, w.box.right());
    // Wrapped at the landscape page's width, inside its right margin.
    QVERIFY2(right > 595, qPrintable(QString::number(right)));
    // 842 - 20 - 5 + 0.5 = 817.5: the right margin less the same 5-point inset seen on the left.
    QVERIFY2(right <= 842 - Margin - 5 + 0.5, qPrintable(QString::number(right)));
}

void TestContainerClientiStampa::cancelledPrintDialogPrintsNoSheet()
{
    m_printAnswer = false;
    m_page->BevelButton6_Action();
    // The setup ran first; the cancel came from the print dialog after it.
    QCOMPARE(m_setupCalls, 1);
    QCOMPARE(m_printCalls, 1);
    QVERIFY(!QFile::exists(m_pdf));
    // A cancel shows no message.
    QVERIFY(m_db->shown.isEmpty());
}

void TestContainerClientiStampa::sheetsLeaveTheLabelSetupAsStored_data()
{
    // Column value: the setup handler's answer.
    QTest::addColumn<bool>("confirmed"); // the sheets' page-setup dialog
    QTest::addColumn<bool>("printers");  // else the print service is stopped
    QTest::newRow("setup confirmed") << true << true;
    QTest::newRow("setup cancelled") << false << true;
    QTest::newRow("setup confirmed, no printer") << true << false;
    QTest::newRow("setup cancelled, no printer") << false << false;
}

// The label printer's paper and name stay stored whatever the sheets' printout chooses.
void TestContainerClientiStampa::sheetsLeaveTheLabelSetupAsStored()
{
    QFETCH(bool, confirmed);
    QFETCH(bool, printers);
    QPrinter label;
    label.setPageSize(FakePrinters::labelPaper());
    // The label printer's setup as stored text, written to the prefs file and compared again at
    // the end.
    const QByteArray stored = FormatoStampa::setupString(label, FakePrinters::Labels).toUtf8();
    const QString prefs = FormatoStampa::prefsFilePath();
    // The prefs folder may not exist yet in the test folders.
    QDir().mkpath(QFileInfo(prefs).absolutePath());
    QFile file(prefs);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The whole string must be written, or the later comparison would test a partial file.
    QCOMPARE(file.write(stored), stored.size());
    file.close();

    m_setupAnswer = confirmed;
    FakePrinters dialog;
    if (printers) {
        // Lists an office printer and a label printer as the available printers.
        FakePrinters::setPrinters({FakePrinters::office(), FakePrinters::labelPrinter()});
    } else {
        dialog.toFile = false;
        dialog.install({});
    }
    QList<Question> asked;
    // Questions the page shows are collected in asked and answered "OK".
    const auto answered = answerQuestions(&asked, QStringLiteral("OK"));
    m_page->BevelButton6()->click();
    // With no printer, no dialog opens: the print dialog would offer only a file.
    QCOMPARE(m_setupCalls, printers ? 1 : 0);
    QVERIFY(m_db->shown.isEmpty());
    if (printers) {
        QVERIFY(!sheets(PdfCheck::words(m_pdf)).isEmpty());
        QVERIFY(asked.isEmpty());
    } else {
        QCOMPARE(dialog.opened, 0);
        QVERIFY(!QFile::exists(m_pdf));
        // Exactly one message: the notice that nothing was printed.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().message,
                 QStringLiteral("No printer is available, so nothing was printed. Install or "
                                "switch on a printer, then print again."));
    }
    // The file's bytes are unchanged, and so is the setup read back through FormatoStampa.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), stored);
    QCOMPARE(FormatoStampa::LeggiFormatoDaPrefs().toUtf8(), stored);
}

void TestContainerClientiStampa::noMatchingCustomerOpensNoDialog()
{
    m_page->CampoRicerca()->setText(QStringLiteral("nessuno"));
    // No customer matches, so neither dialog opens.
    m_page->BevelButton6_Action();
    QCOMPARE(m_setupCalls, 0);
    QCOMPARE(m_printCalls, 0);
    // No message is shown for an empty result.
    QVERIFY(m_db->shown.isEmpty());
}

void TestContainerClientiStampa::failedSelectShowsDatabaseText()
{
    // Renaming the table makes the page's select fail.
    QVERIFY(TestDatabase::run({QStringLiteral("alter table clienti rename to clienti_altrove")}));
    m_page->BevelButton6_Action();
    // The failure stops the action before any dialog.
    QCOMPARE(m_setupCalls, 0);
    QCOMPARE(m_db->shown.size(), 1);
    // The shown text carries SQLite's own error, which names the missing table.
    QVERIFY2(m_db->shown.first().contains(QStringLiteral("no such table")),
             qPrintable(m_db->shown.first()));
}

// Builds main for this test object; Qt Test runs the private slots in their declared order.
QTEST_MAIN(TestContainerClientiStampa)
#include "tst_containerclientistampa.moc"
