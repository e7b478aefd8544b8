// The amounts-due page: every unpaid purchase by customer name then date, the closing rows, the
// marks stored at once, and the printout.
#include "customers/containerscadenziario.h"
#include "customers/monthgrid.h"
#include "monthfixture.h"
#include "../printing/printtopdf.h"

#include "../printing/pdfcheck.h"
#include "controls/listbase.h"

#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace MonthGrid;
using MonthFixture::stored;

// Each test gets a fresh database from init, built by MonthFixture with a customer Carla added,
// and a new page whose list is read through m_list; cleanup drops the page before the database.
class TestContainerScadenziario : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsEmpty();
    void listsUnpaidPurchasesByCustomerThenDate_data();
    void listsUnpaidPurchasesByCustomerThenDate();
    void paidRowGoesOnlyWhenShownAgain();
    void tickingDeliveredStoresOneThenZero();
    void tickOnBlankRowWritesNothing();
    void noUnpaidPurchasesGivesBlankRowsOnly();
    void totalOfZeroOrLessHasNoClosingRows();
    void failedCustomerSelectLeavesTheListEmpty();
    void headingClickKeepsTheOrder();
    void printsColumnsZeroToFour();
    void printedDatesStayWholeInTheirColumn_data();
    void printedDatesStayWholeInTheirColumn();

private:
    // Scans the purchase-id column row by row and returns the first match, or -1 when no row holds
    // that id; tests compare against -1 to show a purchase has left the list.
    int rowOfPurchase(qint64 id) const;
    // Joins cells 0 through upTo inclusive with '|', so firstCells(7) gives eight cells and seven
    // bars per row, and a blank row reads "|||||||".
    QStringList firstCells(int upTo) const;

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ContainerScadenziario> m_page;
    // Borrowed from m_page, not owned: it is only valid while m_page lives, which is why cleanup
    // resets the page before anything else could use it.
    ListBase *m_list = nullptr;
};

void TestContainerScadenziario::initTestCase()
{
    // Fixed US English makes dates print as 3/5/24 and amounts with a dot; every expected string
    // below depends on it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestContainerScadenziario::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    QVERIFY(MonthFixture::build());
    // Carla, id 3, has no purchases, so she gives the lone blank row before the closing rows.
    QVERIFY(TestDatabase::run({"insert into clienti (id, nome) values (3, 'Carla')"}));
    m_page = std::make_unique<ContainerScadenziario>();
    m_list = m_page->ListaMese();
}

void TestContainerScadenziario::cleanup()
{
    // Print tests point the dialogs at a file; this runs in every cleanup, and the page is dropped
    // before the database, the reverse of how init made them.
    PrintToPdf::restoreDialogs();
    m_page.reset();
    m_db.reset();
}

int TestContainerScadenziario::rowOfPurchase(qint64 id) const
{
    for (int row = 0; row < m_list->ListCount(); ++row) {
        if (m_list->Cell(row, ColPurchaseId) == QString::number(id))
            return row;
    }
    return -1;
}

QStringList TestContainerScadenziario::firstCells(int upTo) const
{
    QStringList rows;
    for (int row = 0; row < m_list->ListCount(); ++row)
        rows << m_list->rowCells(row).mid(0, upTo + 1).join('|');
    return rows;
}

void TestContainerScadenziario::startsEmpty()
{
    QCOMPARE(m_page->objectName(), QString("ContainerScadenziario"));
    QCOMPARE(m_list->objectName(), QString("ListaMese"));
    QCOMPARE(m_page->BevelButton3()->objectName(), QString("BevelButton3"));
    QCOMPARE(m_page->BevelButton3()->text(), QString("Print"));
    // Nothing is loaded until RecuperadatidadbElencoMese is called, yet the twelve columns and
    // their headings are already set.
    QCOMPARE(m_list->ListCount(), 0);
    QCOMPARE(m_list->ColumnCount(), 12);
    QCOMPARE(m_list->Heading(0), QString("Code"));
    QCOMPARE(m_list->Heading(6), QString("Paid"));
}

void TestContainerScadenziario::listsUnpaidPurchasesByCustomerThenDate_data()
{
    // Both rows compare against the same expected list, so text-stored amounts must come out
    // formatted exactly like numeric ones.
    QTest::addColumn<bool>("milkAsText");
    QTest::newRow("amounts stored as numbers") << false;
    QTest::newRow("milk's amounts stored as text") << true;
}

void TestContainerScadenziario::listsUnpaidPurchasesByCustomerThenDate()
{
    QFETCH(bool, milkAsText);
    if (milkAsText)
        QVERIFY(MonthFixture::storeMilkAmountsAsText());
    // The spy shows each reload emits elencoMeseRecuperato exactly once.
    QSignalSpy reloaded(m_page.get(), &ContainerScadenziario::elencoMeseRecuperato);
    m_page->RecuperadatidadbElencoMese();
    QCOMPARE(reloaded.size(), 1);
    // Each customer with unpaid purchases gets a name row, those purchases by date with the date
    // in the code column and the purchase id in column 7, then a blank row; after all customers
    // come a dash row, the total and a note. The total is 5.00 + 1.25 + 7.00 + 3.00 + 0.00 + 3.00
    // = 19.25. Bruno's 2/1/24 purchase, with no description and zero amounts, still sorts before
    // his 3/5/24 one.
    QCOMPARE(firstCells(7), QStringList({
        "|Anna||||||",
        "3/5/24|Bread|2.50|2.00|5.00|||1",
        "3/5/24|Milk|1.25|1.00|1.25|||2",
        "3/10/24|Oil|7.00|1.00|7.00|||4",
        "4/2/24|Jam|3.00|1.00|3.00|||5",
        "|||||||",
        "|Bruno||||||",
        "2/1/24||0.00|0.00|0.00|||7",
        "3/5/24|Eggs|0.50|6.00|3.00|||6",
        "|||||||",
        "|||||||", // Carla: no unpaid purchase
        "||||-------|||",
        "||||19.25|||",
        "|Total doesn't include montly service cost||||||",
    }));
    // No product id and no marker on this page.
    for (int row = 0; row < m_list->ListCount(); ++row) {
        QCOMPARE(m_list->Cell(row, ColProductId), QString());
        QCOMPARE(m_list->Cell(row, ColMarker), QString());
    }
    // An invalid QVariant under CheckStateRole means the cell has no check box at all, as opposed
    // to an unchecked one.
    const auto box = [this](int row, int column) {
        return m_list->listModel()->index(row, column).data(Qt::CheckStateRole);
    };
    QVERIFY(m_list->CellBold(0, ColDescription));
    QVERIFY(!box(0, ColDelivered).isValid());
    QCOMPARE(box(1, ColDelivered), QVariant(Qt::Checked));
    QCOMPARE(box(2, ColDelivered), QVariant(Qt::Unchecked));
    QCOMPARE(box(2, ColPaid), QVariant(Qt::Unchecked));
    QCOMPARE(box(5, ColPaid), QVariant(Qt::Unchecked)); // blank rows keep their boxes
    // Rows 11 to 13 are the dash, total and note rows, none of which carries a box.
    for (int row = 11; row <= 13; ++row) {
        QVERIFY(!box(row, ColDelivered).isValid());
        QVERIFY(!box(row, ColPaid).isValid());
    }
    QVERIFY(m_list->CellBold(11, ColTotal));
    QVERIFY(m_list->CellBold(12, ColTotal));
    QVERIFY(m_list->CellBold(13, ColDescription));
    // No row is selected after loading, and no message was shown.
    QCOMPARE(m_list->ListIndex(), -1);
    QVERIFY(m_db->shown.isEmpty());
}

void TestContainerScadenziario::paidRowGoesOnlyWhenShownAgain()
{
    m_page->RecuperadatidadbElencoMese();
    const int milk = rowOfPurchase(2);
    // Ticking Paid on milk is stored at once, but the row stays where it is until the next reload.
    QVERIFY(m_list->listModel()->setData(m_list->listModel()->index(milk, ColPaid), Qt::Checked,
                                         Qt::CheckStateRole));
    QCOMPARE(stored("pagato", 2), QVariant(1));
    QCOMPARE(rowOfPurchase(2), milk);
    // The total leaves it out at once.
    QCOMPARE(m_list->Cell(12, ColTotal), QString("18.00"));
    // After the reload Anna has three purchases, so the dash and total rows move up one, the total
    // to index 11.
    m_page->RecuperadatidadbElencoMese();
    QCOMPARE(rowOfPurchase(2), -1);
    QCOMPARE(m_list->Cell(11, ColTotal), QString("18.00"));
}

void TestContainerScadenziario::tickingDeliveredStoresOneThenZero()
{
    m_page->RecuperadatidadbElencoMese();
    const QModelIndex cell = m_list->listModel()->index(rowOfPurchase(4), ColDelivered);
    // Checked stores 1 and unchecked stores 0 straight away, and the row stays listed throughout.
    QVERIFY(m_list->listModel()->setData(cell, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(stored("consegnato", 4), QVariant(1));
    QVERIFY(m_list->listModel()->setData(cell, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(stored("consegnato", 4), QVariant(0));
    QVERIFY(rowOfPurchase(4) > 0);
}

void TestContainerScadenziario::tickOnBlankRowWritesNothing()
{
    m_page->RecuperadatidadbElencoMese();
    auto before = appoggioSQLite::select("select count(*) from acquisti where pagato=1");
    QVERIFY(before && before->next());
    // Row 5 is the blank row after Anna's purchases: its box ticks in the list, but no purchase is
    // marked paid and no message is shown.
    QVERIFY(m_list->listModel()->setData(m_list->listModel()->index(5, ColPaid), Qt::Checked,
                                         Qt::CheckStateRole));
    QVERIFY(m_list->CellCheck(5, ColPaid));
    auto after = appoggioSQLite::select("select count(*) from acquisti where pagato=1");
    QVERIFY(after && after->next());
    QCOMPARE(after->value(0), before->value(0));
    QVERIFY(m_db->shown.isEmpty());
}

void TestContainerScadenziario::noUnpaidPurchasesGivesBlankRowsOnly()
{
    // With every purchase paid each of the three customers gets only a blank row, with no name row
    // and no closing rows.
    QVERIFY(TestDatabase::run({"update acquisti set pagato=1"}));
    m_page->RecuperadatidadbElencoMese();
    QCOMPARE(firstCells(7), QStringList({"|||||||", "|||||||", "|||||||"}));
}

void TestContainerScadenziario::totalOfZeroOrLessHasNoClosingRows()
{
    // A total of -1 on every purchase leaves 6 rows for Anna, 4 for Bruno and 1 for Carla, 11 in
    // all, with no dash, total or note rows after them.
    QVERIFY(TestDatabase::run({"update acquisti set totale=-1"}));
    m_page->RecuperadatidadbElencoMese();
    QCOMPARE(m_list->ListCount(), 11);
    QCOMPARE(m_list->Cell(10, ColTotal), QString());
}

void TestContainerScadenziario::failedCustomerSelectLeavesTheListEmpty()
{
    m_page->RecuperadatidadbElencoMese();
    // The list was full; once the customer select fails it is cleared rather than left stale, and
    // exactly one message naming clienti is shown.
    QVERIFY(TestDatabase::run({"drop table clienti"}));
    m_page->RecuperadatidadbElencoMese();
    QCOMPARE(m_list->ListCount(), 0);
    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY(m_db->shown.first().contains("clienti"));
}

void TestContainerScadenziario::headingClickKeepsTheOrder()
{
    m_page->RecuperadatidadbElencoMese();
    const QStringList before = firstCells(7);
    // The handler returns true for the click, and neither that nor the emitted signal reorders the
    // rows.
    QVERIFY(m_page->ListaMese_HeaderPressed(1));
    emit m_list->HeaderPressed(1);
    QCOMPARE(firstCells(7), before);
}

void TestContainerScadenziario::printsColumnsZeroToFour()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("due.pdf");
    // From here the print dialogs are answered with this file, so clicking Print writes due.pdf.
    PrintToPdf::answerDialogs(pdf);
    m_page->RecuperadatidadbElencoMese();
    m_page->BevelButton3()->click();
    QCOMPARE(PdfCheck::pages(pdf), 1);
    const auto words = PdfCheck::words(pdf);
    // The words checked are the headings, a name, a date and columns 1 to 4, plus the dash, total
    // and note rows, "montly" spelled as the note spells it.
    for (const char *text : {"Code", "Anna", "3/5/24", "Bread", "2.50", "19.25", "-------",
                             "montly"})
        QVERIFY2(!PdfCheck::wordsNamed(words, text).isEmpty(), text);
    // The dates stand in the code column, left of the descriptions.
    const auto date = PdfCheck::wordsNamed(words, "3/10/24").first();
    const auto oil = PdfCheck::wordsNamed(words, "Oil").first();
    QVERIFY(date.box.right() < oil.box.left());
    // The rounded vertical centres must match, so the date and the description print on the same
    // line.
    QCOMPARE(qRound(date.box.center().y()), qRound(oil.box.center().y()));
    // Ids and marks are not printed.
    QVERIFY(PdfCheck::wordsNamed(words, "X").isEmpty());
}

void TestContainerScadenziario::printedDatesStayWholeInTheirColumn_data()
{
    // Each row prints under a different default locale, giving short dates of different shapes and
    // lengths.
    QTest::addColumn<QLocale>("locale");
    // "17 May 2027": the short date of an English desktop that names no country.
    QTest::newRow("English, no country") << QLocale::c();
    QTest::newRow("English, United States") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("English, United Kingdom") << QLocale(QLocale::English, QLocale::UnitedKingdom);
    QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Italy);
}

// Every printed date stands on one line in the code column, clear of the description beside it,
// whatever its month.
void TestContainerScadenziario::printedDatesStayWholeInTheirColumn()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    // The scope guard puts US English back even when a QVERIFY returns early, so later tests keep
    // their expected dates.
    const auto englishAgain = qScopeGuard(
        [] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
    QList<QDate> dates;
    QStringList rows;
    // Makes 24 unpaid purchases for Carla, days 17 and 28 of each month of 2027, with ids 101
    // upward and a description unique to its date. For example, March 28 is the sixth date, so it
    // gets id 106 and Item0328.
    for (int month = 1; month <= 12; ++month) {
        for (const int day : {17, 28}) {
            const QDate date(2027, month, day);
            dates.append(date);
            rows.append(QStringLiteral("(%1, 3, '%2', %3, %4, 2027, 'X', 'Item%5', 1, 1, 1, 0, 0)")
                            .arg(100 + dates.size())
                            .arg(date.toString(Qt::ISODate))
                            .arg(day)
                            .arg(month)
                            .arg(date.toString(QStringLiteral("MMdd"))));
        }
    }
    // All 24 purchases go in one multi-row insert, so a single failure fails the test.
    QVERIFY(TestDatabase::run({"insert into acquisti (id, idcli, data, giorno, mese, anno, "
                               "codice, descrizione, prezzo, quantita, totale, consegnato, "
                               "pagato) values "
                               + rows.join(QStringLiteral(", "))}));
    // The list's columns take their widths on screen, as the baker sees them.
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("due.pdf");
    PrintToPdf::answerDialogs(pdf);
    // The Print button is clicked with a real mouse event on the shown page.
    QTest::mouseClick(m_page->BevelButton3(), Qt::LeftButton);

    const auto words = PdfCheck::words(pdf);
    QVERIFY(!words.isEmpty());
    for (const QDate &date : dates) {
        const QString item = QStringLiteral("Item") + date.toString(QStringLiteral("MMdd"));
        const auto found = PdfCheck::wordsNamed(words, item);
        // A date that runs into the description makes one word of both.
        QVERIFY2(found.size() == 1, qPrintable(item + QStringLiteral(" is no word of its own")));
        const PdfCheck::Word &description = found.first();
        // The words left of the description on its line, in their order.
        QList<PdfCheck::Word> before;
        // Keeps the words on the description's page whose centre lies within 2 points of its line
        // and that start left of it; this picks up the date's pieces.
        for (const PdfCheck::Word &word : words) {
            if (word.page == description.page
                && qAbs(word.box.center().y() - description.box.center().y()) < 2
                && word.box.left() < description.box.left())
                before.append(word);
        }
        // Sorted by left edge and joined with spaces, the pieces must rebuild the locale's short
        // date exactly, for example "3/17/27" in US English.
        std::sort(before.begin(), before.end(), [](const auto &a, const auto &b) {
            return a.box.left() < b.box.left();
        });
        QStringList shown;
        double right = 0;
        for (const PdfCheck::Word &word : before) {
            shown.append(word.text);
            // right ends up as the rightmost edge of all the date's pieces, which is what must
            // clear the description.
            right = std::max(right, word.box.right());
        }
        const QString expected = locale.toString(date, QLocale::ShortFormat);
        QCOMPARE(shown.join(QLatin1Char(' ')), expected);
        // The description is printed 3 points into its column: the date ends before it.
        QVERIFY2(right <= description.box.left() - 3,
                 qPrintable(QStringLiteral("%1 ends at %2, its description begins at %3")
                                .arg(expected)
                                .arg(right)
                                .arg(description.box.left())));
    }
}

QTEST_MAIN(TestContainerScadenziario)
#include "tst_containerscadenziario.moc"
