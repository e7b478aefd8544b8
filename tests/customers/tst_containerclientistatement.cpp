// The statement tab of the customers page: built for the customer chosen in the list and the
// month and year chosen above it, edited, ticked and printed through the page's own handlers.
#include "customers/containerclienti.h"
#include "customers/monthgrid.h"
#include "monthfixture.h"
#include "../controls/pagegoes.h"
#include "../printing/printtopdf.h"

#include "../desktopclicks.h"
#include "../questions.h"
#include "../printing/pdfcheck.h"
#include "controls/campiperdatabase.h"
#include "controls/listboxmodificabili.h"
#include "core/database.h"
#include "core/lingua.h"
#include "core/messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using namespace MonthGrid;
using MonthFixture::stored;

class TestContainerClientiStatement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openingBuildsNoStatement();
    void choosingACustomerBuildsTheChosenMonth_data();
    void choosingACustomerBuildsTheChosenMonth();
    void anotherCustomerRebuilds();
    void yearTypedRebuildsOnlyOnceItIsAYear();
    void paidTickDropsTheRowAtTheNextMonthChange();
    void editSavedByTabIntoItsOwnPurchase();
    void editOpenWhenThePageGoesIsSavedByThePage();
    void selectionSetsIdRigaMese();
    void printButtonPrintsTheStatement();
    void printoutTitleNamesCustomerMonthAndYear_data();
    void printoutTitleNamesCustomerMonthAndYear();
    void serviceCostStoredAsTextIsBilled_data();
    void serviceCostStoredAsTextIsBilled();
    void restOfADoubleClickThatClosedABoxReachesNothing_data();
    void restOfADoubleClickThatClosedABoxReachesNothing();
    void restOfClicksThatClosedABoxOpenedByLeavingACellReachesNothing_data();
    void restOfClicksThatClosedABoxOpenedByLeavingACellReachesNothing();
    void doubleClickOnACellOpensItsEditor_data();
    void doubleClickOnACellOpensItsEditor();
    void clickOnADayOrASummaryRowOpensNoBox_data();
    void clickOnADayOrASummaryRowOpensNoBox();
    void deleteEndsTheOpenEditBeforeItAsks_data();
    void deleteEndsTheOpenEditBeforeItAsks();

private:
    void chooseCustomer(const QString &name);
    // Shows the statement of Anna's March 2024 on screen; false when it is not shown.
    bool showAnnasMarch();
    // A real message box, shown by open (a message of its own by default), closed by a click, or
    // by the first click of a double or triple click, on its OK, which lies over a point of the
    // statement's list; the rest of those clicks is sent after the box has closed. The box's
    // text goes to boxText.
    bool closeABox(const QPoint &overList, int clicks, const std::function<void()> &open = {},
                   QString *boxText = nullptr);
    // Opens the statement of Anna's March 2024 on screen and types over her bread's quantity;
    // false when no editor opened.
    bool typeIntoBreadQuantity(const QString &text);
    int rowOfPurchase(qint64 id) const;

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ContainerClienti> m_page;
};

void TestContainerClientiStatement::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestContainerClientiStatement::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    QVERIFY(MonthFixture::build());
    m_page = std::make_unique<ContainerClienti>();
    m_page->resize(618, 600);
}

void TestContainerClientiStatement::cleanup()
{
    PrintToPdf::restoreDialogs();
    m_page.reset();
    m_db.reset();
}

void TestContainerClientiStatement::chooseCustomer(const QString &name)
{
    ListBase *customers = m_page->ElencoClienti();
    for (int row = 0; row < customers->ListCount(); ++row) {
        if (customers->Cell(row, 0) == name) {
            customers->setListIndex(row);
            return;
        }
    }
    QFAIL(qPrintable("no customer " + name));
}

int TestContainerClientiStatement::rowOfPurchase(qint64 id) const
{
    for (int row = 0; row < m_page->ListaMese()->ListCount(); ++row) {
        if (purchaseId(m_page->ListaMese(), row) == id)
            return row;
    }
    return -1;
}

void TestContainerClientiStatement::openingBuildsNoStatement()
{
    QCOMPARE(m_page->ListaMese()->ListCount(), 0);
    QCOMPARE(m_page->MenuAnno()->count(), 1);
    QCOMPARE(m_page->MenuAnno()->itemText(0), QString("2024"));
}

void TestContainerClientiStatement::choosingACustomerBuildsTheChosenMonth_data()
{
    QTest::addColumn<bool>("milkAsText");
    QTest::newRow("amounts stored as numbers") << false;
    QTest::newRow("milk's amounts stored as text") << true;
}

void TestContainerClientiStatement::choosingACustomerBuildsTheChosenMonth()
{
    QFETCH(bool, milkAsText);
    if (milkAsText)
        QVERIFY(MonthFixture::storeMilkAmountsAsText());
    m_page->MenuMese()->setCurrentIndex(2);
    m_page->MenuAnno()->setEditText("2024");
    QCOMPARE(m_page->ListaMese()->ListCount(), 31); // no customer yet: the days alone
    chooseCustomer("Anna");
    QCOMPARE(m_page->IdClienteSelezionato, QString("1"));
    QCOMPARE(m_page->ListaMese()->ListCount(), 37);
    QVERIFY(rowOfPurchase(1) > 0);
    const QStringList milk = m_page->ListaMese()->rowCells(rowOfPurchase(2));
    QCOMPARE(milk.mid(ColDescription, 4), QStringList({"Milk", "1.25", "1.00", "1.25"}));
    QCOMPARE(m_page->ListaMese()->Cell(m_page->ListaMese()->LastIndex(), ColTotal),
             QString("23.25"));
}

void TestContainerClientiStatement::anotherCustomerRebuilds()
{
    m_page->MenuMese()->setCurrentIndex(2);
    m_page->MenuAnno()->setEditText("2024");
    chooseCustomer("Anna");
    chooseCustomer("Bruno");
    QCOMPARE(rowOfPurchase(1), -1);
    QVERIFY(rowOfPurchase(6) > 0);
}

void TestContainerClientiStatement::yearTypedRebuildsOnlyOnceItIsAYear()
{
    chooseCustomer("Anna");
    m_page->MenuMese()->setCurrentIndex(3);
    m_page->MenuAnno()->setEditText("2024");
    QCOMPARE(m_page->ListaMese()->ListCount(), 30 + 1 + 3);
    m_page->MenuAnno()->setEditText("2");
    m_page->MenuAnno()->setEditText("20");
    QCOMPARE(m_page->ListaMese()->ListCount(), 34);
    QCOMPARE(dayOfRow(m_page->ListaMese(), 0), QDate(2024, 4, 1));
    m_page->MenuAnno()->setEditText("2023");
    QCOMPARE(dayOfRow(m_page->ListaMese(), 0), QDate(2023, 4, 1));
    QCOMPARE(m_page->ListaMese()->ListCount(), 30 + 3); // Anna's service cost alone
}

void TestContainerClientiStatement::paidTickDropsTheRowAtTheNextMonthChange()
{
    m_page->MenuMese()->setCurrentIndex(2);
    m_page->MenuAnno()->setEditText("2024");
    chooseCustomer("Anna");
    ListModel *model = m_page->ListaMese()->listModel();
    const int milk = rowOfPurchase(2);
    QVERIFY(model->setData(model->index(milk, ColPaid), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(stored("pagato", 2), QVariant(1));
    QCOMPARE(rowOfPurchase(2), milk);
    m_page->MenuMese()->setCurrentIndex(3);
    m_page->MenuMese()->setCurrentIndex(2);
    QCOMPARE(rowOfPurchase(2), -1);
}

bool TestContainerClientiStatement::showAnnasMarch()
{
    m_page->MenuMese()->setCurrentIndex(2);
    m_page->MenuAnno()->setEditText("2024");
    chooseCustomer("Anna");
    m_page->TabPanel1()->setCurrentIndex(1);
    m_page->show();
    return QTest::qWaitForWindowExposed(m_page.get());
}

bool TestContainerClientiStatement::typeIntoBreadQuantity(const QString &text)
{
    if (!showAnnasMarch())
        return false;
    ListBoxModificabili *list = m_page->ListaMese();
    list->SelezionaUltimaRIgaInserita(rowOfPurchase(1), ColQuantity);
    QLineEdit *editor = list->ActiveTextControl();
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    return true;
}

void TestContainerClientiStatement::editSavedByTabIntoItsOwnPurchase()
{
    QVERIFY(typeIntoBreadQuantity("4"));
    ListBoxModificabili *list = m_page->ListaMese();
    const int bread = rowOfPurchase(1);
    QCOMPARE(list->Cell(bread, ColTotal), QString("10.00"));
    QTest::keyClick(list->ActiveTextControl(), Qt::Key_Tab);
    QCOMPARE(list->editingRow(), bread + 1);
    QCOMPARE(stored("quantita", 1).toDouble(), 4.0);
    QCOMPARE(stored("totale", 1).toDouble(), 10.0);
    QCOMPARE(stored("idprodotto", 1).toInt(), 7);
    QCOMPARE(stored("quantita", 2).toDouble(), 1.0);
}

void TestContainerClientiStatement::editOpenWhenThePageGoesIsSavedByThePage()
{
    QVERIFY(typeIntoBreadQuantity("4"));
    QCOMPARE(cellsLeftAsThePageGoes(m_page, m_page->ListaMese()), QList<bool>{true});
    QCOMPARE(stored("quantita", 1).toDouble(), 4.0);
    QCOMPARE(stored("totale", 1).toDouble(), 10.0);
}

void TestContainerClientiStatement::selectionSetsIdRigaMese()
{
    m_page->MenuMese()->setCurrentIndex(2);
    m_page->MenuAnno()->setEditText("2024");
    chooseCustomer("Anna");
    m_page->ListaMese()->setListIndex(rowOfPurchase(4));
    QCOMPARE(m_page->IdRigaMese, QString("4"));
    m_page->ListaMese()->setListIndex(0);
    QCOMPARE(m_page->IdRigaMese, QString());
    QVERIFY(m_page->ListaMese_HeaderPressed(0));
}

void TestContainerClientiStatement::printButtonPrintsTheStatement()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("statement.pdf");
    PrintToPdf::answerDialogs(pdf);
    m_page->MenuMese()->setCurrentIndex(2);
    m_page->MenuAnno()->setEditText("2024");
    chooseCustomer("Bruno");
    m_page->BevelButton7()->click();
    const auto words = PdfCheck::words(pdf);
    for (const char *text : {"Code", "UO", "Eggs", "0.50", "6.00", "3.00"})
        QVERIFY2(!PdfCheck::wordsNamed(words, text).isEmpty(), text);
    QVERIFY(PdfCheck::wordsNamed(words, "Bread").isEmpty());
}

void TestContainerClientiStatement::printoutTitleNamesCustomerMonthAndYear_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<int>("monthIndex");
    QTest::addColumn<QString>("renamed"); // stored by another page once the month is built
    QTest::addColumn<QString>("title");

    QTest::newRow("Bruno's March") << "Bruno" << 2 << "" << "Mese: 3 - Anno: 2024 - Cliente: Bruno";
    QTest::newRow("Anna's April") << "Anna" << 3 << "" << "Mese: 4 - Anno: 2024 - Cliente: Anna";
    QTest::newRow("renamed after the build")
        << "Bruno" << 2 << "Bruno Neri & C." << "Mese: 3 - Anno: 2024 - Cliente: Bruno Neri & C.";
}

// Each statement of a month names its customer, month and year above its headings, as the
// standing-orders page's month printout does.
void TestContainerClientiStatement::printoutTitleNamesCustomerMonthAndYear()
{
    QFETCH(QString, customer);
    QFETCH(int, monthIndex);
    QFETCH(QString, renamed);
    QFETCH(QString, title);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("statement.pdf");
    PrintToPdf::answerDialogs(pdf);
    m_page->MenuMese()->setCurrentIndex(monthIndex);
    m_page->MenuAnno()->setEditText("2024");
    chooseCustomer(customer);
    if (!renamed.isEmpty()) {
        QVERIFY(appoggioSQLite::execute(QStringLiteral("update clienti set nome=? where nome=?"),
                                        {renamed, customer}));
    }
    m_page->BevelButton7()->click();

    const auto words = PdfCheck::words(pdf);
    const auto headings = PdfCheck::wordsNamed(words, "Code");
    QVERIFY(!headings.isEmpty());
    QStringList above;
    for (const PdfCheck::Word &w : words) {
        if (w.page == 1 && w.box.bottom() <= headings.first().box.top() + 1)
            above.append(w.text);
    }
    QCOMPARE(above.join(' '), title);
    QCOMPARE(headings.first().page, 1);
}

void TestContainerClientiStatement::serviceCostStoredAsTextIsBilled_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("cost"); // empty: no service-cost row
    QTest::addColumn<QString>("total");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // SQLite keeps a text as text only where it is no plain number: "5.50" or "5" alone, also
    // with blanks around, is stored as the number. A non-breaking space, as pasted with an
    // amount copied from a web page, keeps it text.
    const QString nbsp(QChar(0xa0));
    // Anna's unpaid purchases of March 2024 come to 13.25.
    QTest::newRow("comma") << english << "5,50" << "5.5" << "5.50" << "18.75";
    QTest::newRow("point") << english << nbsp + "5.50" << "5.5" << "5.50" << "18.75";
    QTest::newRow("whole") << english << "5" + nbsp << "5" << "5.00" << "18.25";
    QTest::newRow("blanks") << english << " 5,5 " << "5.5" << "5.50" << "18.75";
    QTest::newRow("empty") << english << "" << "" << "" << "13.25";
    QTest::newRow("letters") << english << "abc" << "abc" << "" << "13.25";
    QTest::newRow("comma, Italian desktop") << italian << "5,50" << "5,5" << "5,50" << "18,75";
    QTest::newRow("point, Italian desktop")
        << italian << "5.50" + nbsp << "5,5" << "5,50" << "18,75";
}

// A file whose customer form stored the cost as typed holds it as text.
void TestContainerClientiStatement::serviceCostStoredAsTextIsBilled()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, stored);
    QFETCH(QString, form);
    QFETCH(QString, cost);
    QFETCH(QString, total);

    QLocale::setDefault(locale);
    QVERIFY(appoggioSQLite::execute("update clienti set costoservizio=? where id=1", {stored}));
    auto type = appoggioSQLite::select("select typeof(costoservizio) from clienti where id=1");
    QVERIFY(type && type->next());
    QCOMPARE(type->value(0).toString(), QString("text"));
    m_page = std::make_unique<ContainerClienti>();
    m_page->MenuMese()->setCurrentIndex(2);
    m_page->MenuAnno()->setEditText("2024");
    chooseCustomer("Anna");

    const ListBase *list = m_page->ListaMese();
    const int purchasesEnd = 31 + 3;
    QCOMPARE(list->ListCount(), purchasesEnd + (cost.isEmpty() ? 2 : 3));
    if (!cost.isEmpty()) {
        QCOMPARE(list->Cell(purchasesEnd, 1), Lingua::kCostoServizioMensile());
        QCOMPARE(list->Cell(purchasesEnd, ColTotal), cost);
    }
    QCOMPARE(list->Cell(list->LastIndex(), ColTotal), total);
    QCOMPARE(list->Cell(list->LastIndex(), ColMarker), summaryMarker());
    // The form shows the cost as one that Confirm reads back.
    QCOMPARE(m_page->costoservizio()->text(), form);
}

bool TestContainerClientiStatement::closeABox(const QPoint &overList, int clicks,
                                              const std::function<void()> &open,
                                              QString *boxText)
{
    const QPoint global = m_page->ListaMese()->viewport()->mapToGlobal(overList);
    std::optional<DesktopClosingDoubleClick> gesture;
    QTimer::singleShot(0, m_page.get(), [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->buttons().size() != 1)
            return;
        if (boxText)
            *boxText = box->text();
        QAbstractButton *ok = box->buttons().constFirst();
        box->move(box->pos() + global - ok->mapToGlobal(ok->rect().center()));
        if (clicks > 1)
            gesture.emplace(ok, clicks);
        else
            desktopClick(ok);
    });
    Messages::setShowHandler({});
    if (open)
        open();
    else
        Messages::show(QStringLiteral("Marnu"));
    // Any later message is caught again, as the database's fixture catches it.
    Messages::setShowHandler([this](const QString &text) { m_db->shown.append(text); });
    if (clicks > 1)
        return gesture && gesture->finish();
    return !QApplication::activeModalWidget();
}

void TestContainerClientiStatement::restOfADoubleClickThatClosedABoxReachesNothing_data()
{
    QTest::addColumn<qint64>("purchase");
    QTest::addColumn<int>("column");
    QTest::newRow("bread's quantity") << qint64(1) << int(ColQuantity);
    QTest::newRow("milk's paid tick") << qint64(2) << int(ColPaid);
}

// The box's OK over a cell of the statement: the double click that closes the box neither opens
// the cell's editor nor toggles and writes its tick.
void TestContainerClientiStatement::restOfADoubleClickThatClosedABoxReachesNothing()
{
    QFETCH(qint64, purchase);
    QFETCH(int, column);
    QVERIFY(showAnnasMarch());
    ListBoxModificabili *list = m_page->ListaMese();
    const int row = rowOfPurchase(purchase);
    const QRect cell = list->visualRect(list->listModel()->index(row, column));
    // The check box sits at the cell's left edge in every style.
    const QPoint at = column == ColPaid ? QPoint(cell.left() + 10, cell.center().y())
                                        : cell.center();
    const bool ticked = list->CellCheck(row, ColPaid);
    const QVariant paid = stored("pagato", purchase);
    QVERIFY(closeABox(at, 2));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!list->ActiveTextControl());
    QCOMPARE(list->CellCheck(row, ColPaid), ticked);
    QCOMPARE(stored("pagato", purchase), paid);
}

void TestContainerClientiStatement::restOfClicksThatClosedABoxOpenedByLeavingACellReachesNothing_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("breadGone");
    for (const bool gone : {false, true}) {
        const char *box = gone ? "bread deleted meanwhile" : "number refused";
        QTest::addRow("%s, single click", box) << 1 << gone;
        QTest::addRow("%s, double click", box) << 2 << gone;
        QTest::addRow("%s, triple click", box) << 3 << gone;
    }
}

// "2x" typed as the bread's quantity, the cell left by a click on the milk's description: the
// refusal's box, or the one telling that the bread was deleted meanwhile, opens while that click
// is handled. However many clicks close it, with its OK over the milk's price, the list is left
// as a single click leaves it: with the milk's description open, or, the list read again without
// the bread, with no cell open. The next key is not written as the milk's price.
void TestContainerClientiStatement::restOfClicksThatClosedABoxOpenedByLeavingACellReachesNothing()
{
    QFETCH(int, clicks);
    QFETCH(bool, breadGone);
    QVERIFY(typeIntoBreadQuantity("2x"));
    if (breadGone)
        QVERIFY(TestDatabase::run({"delete from acquisti where id=1"}));
    ListBoxModificabili *list = m_page->ListaMese();
    const int milk = rowOfPurchase(2);
    const auto centreOf = [list, milk](int column) {
        return list->visualRect(list->listModel()->index(milk, column)).center();
    };
    QString boxText;
    QVERIFY(closeABox(centreOf(ColPrice), clicks,
                      [&] { desktopClick(list->viewport(), centreOf(ColDescription)); },
                      &boxText));
    QVERIFY(!QApplication::activeModalWidget());
    if (breadGone) {
        QCOMPARE(boxText, Messages::displayText(appoggioSQLite::recordGoneText()));
        QCOMPARE(rowOfPurchase(1), -1);
        QVERIFY(!list->ActiveTextControl());
    } else {
        QCOMPARE(boxText, Messages::displayText(purchaseStore().refusal));
        QVERIFY(list->ActiveTextControl());
        QCOMPARE(list->editingRow(), milk);
        QCOMPARE(list->editingColumn(), int(ColDescription));
        QCOMPARE(stored("quantita", 1).toDouble(), 2.0);
    }
    // The keys go to the open cell, or else to the list.
    QWidget *focus = list->ActiveTextControl();
    if (!focus)
        focus = list;
    QTest::keyClick(focus, Qt::Key_3);
    QTest::keyClick(focus, Qt::Key_Tab);
    QCOMPARE(stored("prezzo", 2).toDouble(), 1.25);
    QCOMPARE(stored("totale", 2).toDouble(), 1.25);
    QCOMPARE(m_db->shown, QStringList());
}

void TestContainerClientiStatement::doubleClickOnACellOpensItsEditor_data()
{
    QTest::addColumn<bool>("boxBefore");
    QTest::newRow("no box") << false;
    QTest::newRow("after a box closed by a click") << true;
}

// A double click that closes no box acts as ever, a box closed by a click before or not.
void TestContainerClientiStatement::doubleClickOnACellOpensItsEditor()
{
    QFETCH(bool, boxBefore);
    QVERIFY(showAnnasMarch());
    ListBoxModificabili *list = m_page->ListaMese();
    const int bread = rowOfPurchase(1);
    const QPoint at = list->visualRect(list->listModel()->index(bread, ColQuantity)).center();
    if (boxBefore)
        QVERIFY(closeABox(at, 1));
    QVERIFY(!list->ActiveTextControl());
    sendDesktopDoubleClick(list->viewport(), at);
    QVERIFY(list->ActiveTextControl());
    QCOMPARE(list->editingRow(), bread);
    QCOMPARE(list->editingColumn(), int(ColQuantity));
}

void TestContainerClientiStatement::clickOnADayOrASummaryRowOpensNoBox_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("day's date") << "day" << int(ColCode);
    QTest::newRow("day's name") << "day" << int(ColDescription);
    QTest::newRow("service cost") << "service cost" << int(ColDescription);
    QTest::newRow("separator's price") << "separator" << int(ColPrice);
    QTest::newRow("total's quantity") << "total" << int(ColQuantity);
}

// A day heading, the service cost, the separator and the total are no purchase: a click on one
// opens no box, and what is typed next changes nothing in the list or the file.
void TestContainerClientiStatement::clickOnADayOrASummaryRowOpensNoBox()
{
    QFETCH(QString, row);
    QFETCH(int, column);
    QVERIFY(showAnnasMarch());
    ListBoxModificabili *list = m_page->ListaMese();
    const int last = list->LastIndex();
    const QHash<QString, int> rows{{"day", rowOfPurchase(1) - 1},
                                   {"service cost", last - 2},
                                   {"separator", last - 1},
                                   {"total", last}};
    const int clicked = rows.value(row);
    QCOMPARE(MonthGrid::rowKind(list, clicked), row == "day" ? RowKind::Day : RowKind::Summary);
    QList<QStringList> shown;
    for (int r = 0; r < list->ListCount(); ++r)
        shown.append(list->rowCells(r));
    const QModelIndex cell = list->listModel()->index(clicked, column);
    list->scrollTo(cell);
    desktopClick(list->viewport(), list->visualRect(cell).center());
    QVERIFY(!list->ActiveTextControl());
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : list;
    typeCharacters(focus, QStringLiteral("7"));
    QTest::keyClick(focus, Qt::Key_Tab);
    list->finishEditing();
    QList<QStringList> after;
    for (int r = 0; r < list->ListCount(); ++r)
        after.append(list->rowCells(r));
    QCOMPARE(after, shown);
    QCOMPARE(stored("quantita", 1).toDouble(), 2.0);
    QCOMPARE(m_db->shown, QStringList());
}


void TestContainerClientiStatement::deleteEndsTheOpenEditBeforeItAsks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<double>("breadQuantity");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("question");

    const QString refusal = QStringLiteral("The value entered is not a valid number!");
    QTest::newRow("stored, customer kept")
        << "7" << "No" << 7.0 << QStringList()
        << "The customer has unpaid purchases: 4, for a total of 28.75.";
    QTest::newRow("stored, customer deleted")
        << "7" << "Yes" << 7.0 << QStringList()
        << "The customer has unpaid purchases: 4, for a total of 28.75.";
    QTest::newRow("refused, customer kept")
        << "x" << "No" << 2.0 << QStringList{refusal}
        << "The customer has unpaid purchases: 4, for a total of 16.25.";
}

// "7" (or "x") typed as the bread's quantity on Anna's statement, the cell still open, then
// Delete: the edit is ended first, stored or refused with its own message, and the question
// counts what the file then holds. Kept or deleted, nothing more is said.
void TestContainerClientiStatement::deleteEndsTheOpenEditBeforeItAsks()
{
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(double, breadQuantity);
    QFETCH(QStringList, shown);
    QFETCH(QString, question);
    QVERIFY(showAnnasMarch());
    ListBoxModificabili *list = m_page->ListaMese();
    const QModelIndex cell = list->listModel()->index(rowOfPurchase(1), ColQuantity);
    list->scrollTo(cell);
    desktopClick(list->viewport(), list->visualRect(cell).center());
    QVERIFY(list->ActiveTextControl());
    QTest::keyClick(list->ActiveTextControl(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(list->ActiveTextControl(), typed);
    QList<Question> asked;
    const auto restore = answerQuestions(&asked, answer);

    desktopClick(m_page->BevelButton3());
    QCOMPARE(m_db->shown, shown);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].message, question);
    QCOMPARE(stored("quantita", 1).toDouble(), breadQuantity);
    QVERIFY(!list->ActiveTextControl());
    QCOMPARE(m_page->IdClienteSelezionato.isEmpty(), answer == QLatin1String("Yes"));
}

QTEST_MAIN(TestContainerClientiStatement)
#include "tst_containerclientistatement.moc"
