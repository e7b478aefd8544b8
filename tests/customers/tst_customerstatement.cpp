// A customer's monthly statement: built from the month and year boxes for the chosen customer,
// edited and saved row by row, ticked, given an article from the picker, printed.
#include "customers/customerstatement.h"
#include "monthfixture.h"
#include "../printing/printtopdf.h"

#include "../printing/pdfcheck.h"
#include "controls/listboxmodificabili.h"
#include "products/finestraselezionearticolo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QtTest>

#include <memory>

using namespace MonthGrid;
using MonthFixture::stored;

namespace {

// The statement's controls and its handlers wired as the customers page wires them.
struct StatementTab
{
    // Months 1 to 12 fill the month box, and the year box is editable with 2024 offered. List
    // signals are routed to the statement, with a lost cell focus saving that row and key presses
    // asking keyDown whether to swallow them.
    StatementTab()
    {
        for (int m = 1; m <= 12; ++m)
            month.addItem(QString::number(m));
        year.setEditable(true);
        year.addItem("2024");
        statement.setUpList();
        QObject::connect(&list, &ListBase::Change, &statement, &CustomerStatement::selectionChanged);
        QObject::connect(&list, &ListBase::CellTextChange, &statement,
                         &CustomerStatement::textChanged);
        QObject::connect(&list, &ListBase::CellLostFocus, &statement,
                         [this](int row, int) { statement.saveRow(row); });
        QObject::connect(&list, &ListBase::CellAction, &statement,
                         &CustomerStatement::cellAction);
        list.setCellKeyDown2Handler([this](int row, int column, const QString &key) {
            return statement.keyDown(row, column, key);
        });
        list.resize(600, 900);
    }
    // rebuild reads these boxes, so tests choose the month and year first, then call rebuild with
    // a customer id.
    void choose(int m, const QString &y)
    {
        month.setCurrentIndex(m - 1);
        year.setEditText(y);
    }
    // Returns the row holding that purchase id, or -1 when the current build does not list it.
    int rowOfPurchase(qint64 id) const
    {
        for (int row = 0; row < list.ListCount(); ++row) {
            if (purchaseId(&list, row) == id)
                return row;
        }
        return -1;
    }

    ListBoxModificabili list;
    QComboBox month;
    QComboBox year;
    // Declared after list, month and year, so those members already exist when the statement takes
    // their addresses and still exist when it is destroyed first.
    CustomerStatement statement{&list, &month, &year, nullptr};
};

} // namespace

class TestCustomerStatement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buildsTheChosenMonthOfTheCustomer();
    void yearTextThatIsNoYearLeavesTheList_data();
    void yearTextThatIsNoYearLeavesTheList();
    void emptyYearShowsTheCurrentYear();
    void anotherCustomerRebuilds();
    void selectionGivesThePurchaseId();
    void keysOnDayAndSummaryRowsAreSwallowed();
    void tabSavesTheEditIntoTheRowsOwnPurchase();
    void leavingAnUntypedCellWritesNothing();
    void badNumberIsRefusedUntilPutRight();
    void editOpenWhenRebuildingIsSaved();
    void tickedPaidRowGoesAtTheNextBuild();
    void pickerFromACodeCellFillsThatRow();
    void articleForARowNoLongerShownIsDropped();
    void printsCodeToTotal();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<StatementTab> m_tab;
};

void TestCustomerStatement::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestCustomerStatement::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    QVERIFY(MonthFixture::build());
    // Butter, with code BU and id 12, is the article the picker test types; Croissant gives the
    // picker a second product.
    QVERIFY(TestDatabase::run({"insert into prodotti (id, codice, descrizione, prezzo) values"
                               " (12, 'BU', 'Butter', 4.2), (13, 'CR', 'Croissant', 1.1)"}));
    m_tab = std::make_unique<StatementTab>();
    m_tab->choose(3, "2024");
    // Every test starts from March 2024 for customer 1.
    m_tab->statement.rebuild("1");
}

void TestCustomerStatement::cleanup()
{
    // The dialog answers are undone first, then the tab is dropped before the database.
    PrintToPdf::restoreDialogs();
    m_tab.reset();
    m_db.reset();
}

void TestCustomerStatement::buildsTheChosenMonthOfTheCustomer()
{
    // March gives 31 day rows, then 3 of customer 1's purchases, then 3 summary rows ending with
    // the total.
    QCOMPARE(m_tab->list.ListCount(), 31 + 3 + 3);
    QCOMPARE(dayOfRow(&m_tab->list, 0), QDate(2024, 3, 1));
    QVERIFY(m_tab->rowOfPurchase(1) > 0);
    QCOMPARE(m_tab->rowOfPurchase(3), -1);
    QCOMPARE(m_tab->list.Cell(m_tab->list.LastIndex(), ColTotal), QString("23.25"));
    m_tab->choose(4, "2024");
    m_tab->statement.rebuild("1");
    // April has 30 days and just one purchase of customer 1, jam, so 34 rows.
    QCOMPARE(m_tab->list.ListCount(), 30 + 1 + 3);
    QCOMPARE(m_tab->list.Cell(m_tab->list.LastIndex(), ColTotal), QString("13.00"));
}

void TestCustomerStatement::yearTextThatIsNoYearLeavesTheList_data()
{
    QTest::addColumn<QString>("text");
    // Part of a year, letters and a five-digit number are all refused.
    QTest::newRow("first digits typed") << "2";
    QTest::newRow("letters") << "abc";
    QTest::newRow("too large") << "20245";
}

void TestCustomerStatement::yearTextThatIsNoYearLeavesTheList()
{
    QFETCH(QString, text);
    const QStringList before = m_tab->list.rowCells(5);
    m_tab->choose(2, text);
    m_tab->statement.rebuild("1");
    // Nothing was rebuilt for February: the March list keeps its 37 rows and row 5 is unchanged.
    QCOMPARE(m_tab->list.ListCount(), 37);
    QCOMPARE(m_tab->list.rowCells(5), before);
}

void TestCustomerStatement::emptyYearShowsTheCurrentYear()
{
    m_tab->choose(2, "");
    m_tab->statement.rebuild("1");
    // An empty year box falls back to the current year instead of leaving the list as it was.
    QCOMPARE(dayOfRow(&m_tab->list, 0), QDate(QDate::currentDate().year(), 2, 1));
}

void TestCustomerStatement::anotherCustomerRebuilds()
{
    m_tab->statement.rebuild("2");
    QCOMPARE(m_tab->rowOfPurchase(1), -1);
    QVERIFY(m_tab->rowOfPurchase(6) > 0);
    QCOMPARE(m_tab->list.Cell(m_tab->list.LastIndex(), ColTotal), QString("3.00"));
    // No customer: the days alone.
    m_tab->statement.rebuild("");
    QCOMPARE(m_tab->list.ListCount(), 31);
}

void TestCustomerStatement::selectionGivesThePurchaseId()
{
    const int milk = m_tab->rowOfPurchase(2);
    m_tab->list.setListIndex(milk);
    // Only a purchase row gives an id; a day row, the last summary row, and any selection made
    // before a rebuild all give an empty string.
    QCOMPARE(m_tab->statement.selectedPurchaseId(), QString("2"));
    m_tab->list.setListIndex(0);
    QCOMPARE(m_tab->statement.selectedPurchaseId(), QString());
    m_tab->list.setListIndex(milk);
    m_tab->list.setListIndex(m_tab->list.LastIndex());
    QCOMPARE(m_tab->statement.selectedPurchaseId(), QString());
    m_tab->list.setListIndex(milk);
    m_tab->statement.rebuild("1");
    QCOMPARE(m_tab->statement.selectedPurchaseId(), QString());
}

void TestCustomerStatement::keysOnDayAndSummaryRowsAreSwallowed()
{
    CustomerStatement &statement = m_tab->statement;
    // True means the key is swallowed, as on the first day row and the last summary row; on
    // bread's row keys pass through to editing.
    QVERIFY(statement.keyDown(0, ColCode, "a"));
    QVERIFY(statement.keyDown(m_tab->list.LastIndex(), ColDescription, "\r"));
    const int bread = m_tab->rowOfPurchase(1);
    QVERIFY(!statement.keyDown(bread, ColCode, "a"));
    QVERIFY(!statement.keyDown(bread, ColPrice, "\r"));
    QVERIFY(!statement.keyDown(bread, ColQuantity, "\r"));
}

void TestCustomerStatement::tabSavesTheEditIntoTheRowsOwnPurchase()
{
    // The list must be shown for cell editors to open and receive key clicks.
    m_tab->list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_tab->list));
    const int bread = m_tab->rowOfPurchase(1);
    // Milk is selected while bread is edited, to show the save follows the edited row, not the
    // selection.
    m_tab->list.setListIndex(m_tab->rowOfPurchase(2));
    m_tab->list.SelezionaUltimaRIgaInserita(bread, ColPrice);
    QLineEdit *editor = m_tab->list.ActiveTextControl();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "3");
    // The total updates while typing: 3 × bread's quantity of 2.00 = 6.00.
    QCOMPARE(m_tab->list.Cell(bread, ColTotal), QString("6.00"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(m_tab->list.editingRow(), bread);
    QCOMPARE(m_tab->list.editingColumn(), int(ColQuantity));
    editor = m_tab->list.ActiveTextControl();
    editor->selectAll();
    QTest::keyClicks(editor, "5");
    QTest::keyClick(editor, Qt::Key_Tab);
    // The edit moved on to the next row: the first row's purchase has both values.
    QCOMPARE(m_tab->list.editingRow(), bread + 1);
    QCOMPARE(stored("prezzo", 1).toDouble(), 3.0);
    QCOMPARE(stored("quantita", 1).toDouble(), 5.0);
    QCOMPARE(stored("totale", 1).toDouble(), 15.0);
    QCOMPARE(stored("idprodotto", 1).toInt(), 7);
    QCOMPARE(stored("prezzo", 2).toDouble(), 1.25);
}

void TestCustomerStatement::leavingAnUntypedCellWritesNothing()
{
    m_tab->list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_tab->list));
    // The database now differs from the list; tabbing out of a cell without typing must not write
    // the old list text back.
    QVERIFY(TestDatabase::run({"update acquisti set descrizione='Changed elsewhere' where id=2"}));
    const int milk = m_tab->rowOfPurchase(2);
    m_tab->list.SelezionaUltimaRIgaInserita(milk, ColDescription);
    QTest::keyClick(m_tab->list.ActiveTextControl(), Qt::Key_Tab);
    QCOMPARE(stored("descrizione", 2).toString(), QString("Changed elsewhere"));
}

void TestCustomerStatement::badNumberIsRefusedUntilPutRight()
{
    m_tab->list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_tab->list));
    const int milk = m_tab->rowOfPurchase(2);
    m_tab->list.SelezionaUltimaRIgaInserita(milk, ColQuantity);
    QLineEdit *editor = m_tab->list.ActiveTextControl();
    editor->selectAll();
    QTest::keyClicks(editor, "tre");
    QTest::keyClick(editor, Qt::Key_Tab);
    // "tre" is refused with one message and nothing stored; once 3 is typed in the reopened cell,
    // the total becomes 3 × 1.25 = 3.75.
    QCOMPARE(m_db->shown, QStringList({"The value entered is not a valid number!"}));
    QCOMPARE(stored("quantita", 2).toDouble(), 1.0);
    m_tab->list.SelezionaUltimaRIgaInserita(milk, ColQuantity);
    editor = m_tab->list.ActiveTextControl();
    editor->selectAll();
    QTest::keyClicks(editor, "3");
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(stored("quantita", 2).toDouble(), 3.0);
    QCOMPARE(stored("totale", 2).toDouble(), 3.75);
}

void TestCustomerStatement::editOpenWhenRebuildingIsSaved()
{
    m_tab->list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_tab->list));
    const int oil = m_tab->rowOfPurchase(4);
    m_tab->list.SelezionaUltimaRIgaInserita(oil, ColDescription);
    QLineEdit *editor = m_tab->list.ActiveTextControl();
    editor->selectAll();
    QTest::keyClicks(editor, "Olive oil");
    // The description edit is still open when the month changes; the rebuild must save it to oil
    // before the list is replaced.
    m_tab->choose(4, "2024");
    m_tab->statement.rebuild("1");
    QCOMPARE(stored("descrizione", 4).toString(), QString("Olive oil"));
}

void TestCustomerStatement::tickedPaidRowGoesAtTheNextBuild()
{
    const int milk = m_tab->rowOfPurchase(2);
    ListModel *model = m_tab->list.listModel();
    QVERIFY(model->setData(model->index(milk, ColPaid), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(stored("pagato", 2), QVariant(1));
    QCOMPARE(m_tab->rowOfPurchase(2), milk);
    m_tab->statement.rebuild("1");
    QCOMPARE(m_tab->rowOfPurchase(2), -1);
    // Milk is gone after the rebuild, and the total falls from 23.25 to 23.25 - 1.25 = 22.00.
    QCOMPARE(m_tab->list.Cell(m_tab->list.LastIndex(), ColTotal), QString("22.00"));
}

void TestCustomerStatement::pickerFromACodeCellFillsThatRow()
{
    m_tab->list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_tab->list));
    const int oil = m_tab->rowOfPurchase(4);
    const int last = m_tab->list.ListCount() - 1;
    QCOMPARE(m_tab->list.Cell(last, ColTotal), QString("23.25"));
    // Bread is selected while oil's code cell is edited; the article must land on oil, and bread
    // keeps PA.
    m_tab->list.setListIndex(m_tab->rowOfPurchase(1));
    m_tab->list.SelezionaUltimaRIgaInserita(oil, ColCode);
    QLineEdit *editor = m_tab->list.ActiveTextControl();
    editor->selectAll();
    QTest::keyClicks(editor, "BU");
    // Return on a code cell opens the picker with "BU". Its single match fills the row's code,
    // description, price, quantity 1 and total, with the purchase id in column 7 and the product
    // id in column 8.
    QTest::keyClick(editor, Qt::Key_Return);
    // One article matches: the picker hands it over and closes at once.
    QCOMPARE(m_tab->list.rowCells(oil).mid(0, 9),
             QStringList({"BU", "Butter", "4.20", "1.00", "4.20", "", "", "4", "12"}));
    QCOMPARE(stored("codice", 4).toString(), QString("BU"));
    QCOMPARE(stored("idprodotto", 4).toInt(), 12);
    QCOMPARE(stored("totale", 4).toDouble(), 4.2);
    // The total follows the article put in.
    QCOMPARE(m_tab->list.Cell(last, ColTotal), QString("20.45"));
    QCOMPARE(stored("codice", 1).toString(), QString("PA"));
    QVERIFY(m_db->shown.isEmpty());
}

void TestCustomerStatement::articleForARowNoLongerShownIsDropped()
{
    const ChosenArticle butter{"BU", "Butter", "4.20", "12"};
    CustomerStatement &statement = m_tab->statement;
    // After building customer 2, purchase 4 belongs to a row no longer listed, so the article is
    // refused and oil keeps its code.
    statement.rebuild("2");
    QCOMPARE(statement.receiveArticle({&statement, ArticleOrigin::StatementRow, 4}, -1, butter),
             ArticlePlacement::RowNotListed);
    QCOMPARE(stored("codice", 4).toString(), QString("OL"));
    // Another page's kind of row is not this statement's.
    QCOMPARE(statement.receiveArticle({&statement, ArticleOrigin::MonthRow, 6}, -1, butter),
             ArticlePlacement::NotWritten);
    QCOMPARE(stored("codice", 6).toString(), QString("UO"));
    QCOMPARE(statement.receiveArticle({&statement, ArticleOrigin::StatementRow, 6}, -1, butter),
             ArticlePlacement::Written);
    QCOMPARE(stored("codice", 6).toString(), QString("BU"));
}

void TestCustomerStatement::printsCodeToTotal()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("statement.pdf");
    PrintToPdf::answerDialogs(pdf);
    // The PDF must show the headings, the code through total columns and the summary rows.
    m_tab->statement.print(10);
    QVERIFY(PdfCheck::pages(pdf) >= 1);
    const auto words = PdfCheck::words(pdf);
    for (const char *text : {"Code", "PA", "Bread", "2.50", "5.00", "Monthly", "23.25", "-------"})
        QVERIFY2(!PdfCheck::wordsNamed(words, text).isEmpty(), text);
    const auto code = PdfCheck::wordsNamed(words, "PA").first();
    const auto total = PdfCheck::wordsNamed(words, "5.00").first();
    // The code and the total of the same purchase share a line, with the code printed to the left
    // of the total.
    QCOMPARE(qRound(code.box.center().y()), qRound(total.box.center().y()));
    QVERIFY(code.box.right() < total.box.left());
}

QTEST_MAIN(TestCustomerStatement)
#include "tst_customerstatement.moc"
