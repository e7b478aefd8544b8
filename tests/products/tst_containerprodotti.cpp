// The product catalogue page on a real database: search, choosing, Confirm, Delete and Clear.
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

#include "../desktopclicks.h"
#include "../questions.h"
#include "catalogue.h"
#include "controls/campiperdatabase.h"
#include "controls/listbase.h"
#include "core/database.h"
#include "core/formatting.h"
#include "core/messages.h"
#include "products/containerprodotti.h"

#include <memory>

namespace {

// One product as the file holds it, read back with SQL rather than from the page, so a test can
// check what Confirm or Delete really wrote.
struct StoredProduct
{
    QString codice;
    QString descrizione;
    double prezzo = 0;
};

// Reads every product in id order, so index i is the product with the (i+1)-th smallest id: with
// the seeded catalogue at(3) is T04 (id 4), and after W12 is deleted last() is K11. A select that
// fails, as after the table is renamed, gives an empty list, which productCount then reads as 0.
QList<StoredProduct> storedProducts()
{
    QList<StoredProduct> result;
    QSqlQuery query(appoggioSQLite::db());
    if (!query.exec(QStringLiteral("select codice,descrizione,prezzo from prodotti order by id")))
        return result;
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toString(),
                       query.value(2).toDouble()});
    return result;
}

// Counts the products by reading them all; a failed select counts as 0.
int productCount()
{
    return int(storedProducts().size());
}

// Row of the first list line whose first column (the code) equals codice, or -1 when the list does
// not show it; indexOf gives a qsizetype, hence the cast.
int rowOf(const ListBase *list, const QString &codice)
{
    return int(listColumn(list, 0).indexOf(codice));
}

} // namespace

// Each test gets a freshly seeded database (ids 1 to 12) and a new page built on it; whatever the
// program shows through Messages lands in m_messages instead of on screen, so tests can check both
// the exact text and how many messages there were.
class TestContainerProdotti : public QObject
{
    Q_OBJECT

private slots:
    // Installs the message handler once for the whole run; init only empties the list it fills.
    void initTestCase();
    void init();
    void cleanup();

    void controlsHaveTheirNamesPlacesAndCaptions_data();
    void controlsHaveTheirNamesPlacesAndCaptions();
    void tabMovesFromListToSearchThenCodePriceDescription();
    void listShowsSixRowsOrMore();
    void searchTable_data();
    void searchTable();
    void returnInSearchFieldSearchesAndIsNotTyped();
    void failedSearchKeepsRowsAndShowsDatabaseText();
    void emptyDatabaseOpensEmptyAndConfirmAddsFirstProduct();
    void choosingProductLoadsFormWithStoredNumber();
    void confirmChangesChosenProductAndRefreshes();
    void confirmedChangeThatNoLongerMatchesDropsOut();
    void confirmWithNothingChosenAndEmptyFieldsAddsEmptyProduct();
    void clearKeepsRowHighlightedAndConfirmThenAdds();
    void deleteWithoutChoiceDeletesNothing();
    void deleteRemovesChosenProductAtOnce();
    void deleteOfAProductStandingRowsOrderAsksFirst_data();
    void deleteOfAProductStandingRowsOrderAsksFirst();
    void rowsAProductDeletedHereKeptStayWhenTheNumberIsSetBack();
    void droppingSelectionKeepsTextsAndConfirmAddsSecond();
    void searchAfterChoosingKeepsChosenProduct();
    void priceIsReadByTheUsersLocale_data();
    void priceIsReadByTheUsersLocale();
    void unchangedPriceKeepsItsValueInAnyLocale_data();
    void unchangedPriceKeepsItsValueInAnyLocale();
    void badPriceIsRefusedAndFormKept_data();
    void badPriceIsRefusedAndFormKept();
    void zeroGroupTypedWithPlainSpaceIsRefused();
    void frenchThousandsGroupWithAnySpace_data();
    void frenchThousandsGroupWithAnySpace();
    void failedSelectOnConfirmKeepsFormAndChoice();
    void failedInsertKeepsForm();
    void confirmOfDeletedProductWritesNothing();
    void failedDeleteKeepsFormAndChoice();
    void buttonsActOnMousePress();
    void doubleClickActsOnce_data();
    void doubleClickActsOnce();

private:
    // Chooses a product as a click on its row would, by moving the list index. If the code is not
    // listed, QVERIFY2 fails the test with the code as its text and returns from this helper only,
    // so the calling test goes on.
    void choose(const QString &codice);
    // Sets the three fields with setText, without keystrokes, so no key handling of the fields
    // takes part.
    void fillForm(const QString &codice, const QString &prezzo, const QString &descrizione);

    // Owns the temporary folder and the open database; close() ends both.
    CatalogueHome m_home;
    // Rebuilt by init and by tests that need another file or locale; always reset before m_home
    // closes the database, so the page never outlives the file it reads.
    std::unique_ptr<ContainerProdotti> m_page;
    // Every text shown through Messages, in the order shown.
    QStringList m_messages;
};

// English (US) so that "2.50" and "1,234.50" in the list and "2.75" in the price field read as the
// tests write them.
void TestContainerProdotti::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Messages::setShowHandler([this](const QString &text) { m_messages.append(text); });
}

// The locale is set again because several tests change the default. The database is opened before
// the page is made, so the page's first list already holds the 12 seeded products.
void TestContainerProdotti::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_messages.clear();
    QVERIFY(m_home.open());
    m_page = std::make_unique<ContainerProdotti>();
}

// Page first, then the database: the page must not reach a closed connection.
void TestContainerProdotti::cleanup()
{
    m_page.reset();
    m_home.close();
}

void TestContainerProdotti::choose(const QString &codice)
{
    const int row = rowOf(m_page->ElencoProdotti(), codice);
    QVERIFY2(row >= 0, qPrintable(codice));
    m_page->ElencoProdotti()->setListIndex(row);
}

void TestContainerProdotti::fillForm(const QString &codice, const QString &prezzo,
                                     const QString &descrizione)
{
    m_page->codice()->setText(codice);
    m_page->prezzo()->setText(prezzo);
    m_page->descrizione()->setText(descrizione);
}

// Expected place in pixels and caption of each control; the list and the three edit fields have no
// caption, and only their geometry is checked.
void TestContainerProdotti::controlsHaveTheirNamesPlacesAndCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    QTest::newRow("heading") << "StaticText1" << QRect(20, 14, 578, 20) << "Products";
    QTest::newRow("list") << "ElencoProdotti" << QRect(20, 46, 578, 138) << "";
    QTest::newRow("search field") << "CampoRicerca" << QRect(20, 188, 472, 22) << "";
    QTest::newRow("search") << "BevelButton1" << QRect(495, 188, 103, 22) << "Search";
    QTest::newRow("code") << "codice" << QRect(20, 262, 209, 22) << "";
    QTest::newRow("code label") << "StaticText2" << QRect(20, 236, 191, 20) << "Code";
    QTest::newRow("description") << "descrizione" << QRect(20, 313, 578, 22) << "";
    QTest::newRow("price") << "prezzo" << QRect(421, 262, 177, 22) << "";
    QTest::newRow("description label") << "StaticText3" << QRect(20, 290, 191, 20) << "Description";
    QTest::newRow("price label") << "StaticText4" << QRect(421, 239, 87, 20) << "Price";
    QTest::newRow("clear") << "BevelButton2" << QRect(20, 555, 170, 22) << "Clear";
    QTest::newRow("delete") << "BevelButton3" << QRect(223, 555, 170, 22) << "Delete";
    QTest::newRow("confirm") << "BevelButton4" << QRect(428, 555, 170, 22) << "Confirm";
}

// The page is shown at 618 by 600 so that the geometries are the laid-out ones. Labels and buttons
// are checked for their text too, and every button must have NoFocus, which is why Tab skips them
// in the next test.
void TestContainerProdotti::controlsHaveTheirNamesPlacesAndCaptions()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    QCOMPARE(m_page->objectName(), QStringLiteral("ContainerProdotti"));
    m_page->resize(618, 600);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    auto *control = m_page->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    // qobject_cast gives null for the list and the line edits, so for them only the geometry
    // counts.
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), caption);
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
}

// Starting from the list, four Tab presses must land on search, code, price and description in
// that order. QTRY is used because focus moves through the event loop. The list must have three
// columns, the third headed Price, with widths "20%,*,20%".
void TestContainerProdotti::tabMovesFromListToSearchThenCodePriceDescription()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    const QStringList expected{QStringLiteral("CampoRicerca"), QStringLiteral("codice"),
                               QStringLiteral("prezzo"), QStringLiteral("descrizione")};
    m_page->ElencoProdotti()->setFocus();
    QTRY_VERIFY(m_page->ElencoProdotti()->hasFocus());
    for (const QString &name : expected) {
        // Each Tab goes to whichever widget has focus at that moment, as the keyboard's would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), name);
    }
    QCOMPARE(m_page->ElencoProdotti()->ColumnCount(), 3);
    QCOMPARE(m_page->ElencoProdotti()->Heading(2), QStringLiteral("Price"));
    QCOMPARE(m_page->ElencoProdotti()->ColumnWidths(), QStringLiteral("20%,*,20%"));
}

// At the page's own size the visible part of the list must hold at least six rows of the default
// height. The division is an integer one: a viewport of 130 with rows of 20 gives 6 and passes,
// one of 119 gives 5 and fails.
void TestContainerProdotti::listShowsSixRowsOrMore()
{
    m_page->resize(m_page->size());
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    ListBase *list = m_page->ElencoProdotti();
    QVERIFY(list->ListCount() >= 6);
    // Row 0 exists, since six rows or more were checked just above, and its height must be the
    // list's default, so the count below is in default rows.
    QCOMPARE(list->rowHeight(0), list->DefaultRowHeight());
    QVERIFY2(list->viewport()->height() / list->rowHeight(0) >= 6,
             qPrintable(QString::number(list->viewport()->height())));
}

// Expected codes are in id order. The search looks in code and description, ignores the case of A
// to Z, takes quote, percent, ampersand and backslash literally, but keeps underscore as
// one-character wildcard. Worked cases: "ab" finds XAB1 by code, F02 and C09 by description, and
// AB3 by both yet only once; "50%" and "%" find S05 ("Sconto 50%") and not S06 ("Sconto 500");
// "a_c" finds "abc" and "adc".
void TestContainerProdotti::searchTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");

    QTest::newRow("empty lists all in id order")
        << "" << QStringList{"XAB1", "F02", "AB3", "T04", "S05", "S06", "M07", "M08", "C09", "C10", "K11", "W12"};
    QTest::newRow("ab in code or description, once each")
        << "ab" << QStringList{"XAB1", "F02", "AB3", "C09"};
    QTest::newRow("case of A to Z ignored") << "xAb" << QStringList{"XAB1"};
    QTest::newRow("quote matches a quote") << "O'Neill" << QStringList{"T04"};
    QTest::newRow("percent matches itself") << "50%" << QStringList{"S05"};
    QTest::newRow("lone percent matches itself") << "%" << QStringList{"S05"};
    QTest::newRow("ampersand matches itself") << "a&b" << QStringList{"M07"};
    QTest::newRow("underscore stays a wildcard") << "a_c" << QStringList{"C09", "C10"};
    QTest::newRow("backslash matches itself") << "n\\d" << QStringList{"W12"};
    QTest::newRow("nothing found empties") << "zzz" << QStringList{};
}

// The search runs through a real mouse click on Search; a search that finds nothing must show no
// message either.
void TestContainerProdotti::searchTable()
{
    QFETCH(QString, text);
    QFETCH(QStringList, codes);

    m_page->CampoRicerca()->setText(text);
    QTest::mouseClick(m_page->BevelButton1(), Qt::LeftButton);
    QCOMPARE(listColumn(m_page->ElencoProdotti(), 0), codes);
    QVERIFY(m_messages.isEmpty());
}

// Typing alone does not search, so the list still has all 12 rows; Return runs the search and is
// not typed into the field.
void TestContainerProdotti::returnInSearchFieldSearchesAndIsNotTyped()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTest::keyClicks(m_page->CampoRicerca(), QStringLiteral("O'Neill"));
    QCOMPARE(m_page->ElencoProdotti()->ListCount(), 12);
    QTest::keyClick(m_page->CampoRicerca(), Qt::Key_Return);
    QCOMPARE(m_page->CampoRicerca()->text(), QStringLiteral("O'Neill"));
    QCOMPARE(listColumn(m_page->ElencoProdotti(), 0), QStringList{"T04"});
}

// Renaming the table makes the search's select fail. The list keeps its 12 rows, and exactly one
// message carries SQLite's own text.
void TestContainerProdotti::failedSearchKeepsRowsAndShowsDatabaseText()
{
    QVERIFY(runSql(QStringLiteral("alter table prodotti rename to prodotti_altrove")));
    m_page->CampoRicerca()->setText(QStringLiteral("ab"));
    m_page->BevelButton1_Action();
    QCOMPARE(m_page->ElencoProdotti()->ListCount(), 12);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(QStringLiteral("no such table")),
             qPrintable(m_messages.first()));
}

// The seeded database is replaced by an empty one before the page is made, so the page opens on 0
// rows. The first product added gets id 1, which rowCells gives as a fourth cell after code,
// description and price. Afterwards the form is empty and nothing is chosen.
void TestContainerProdotti::emptyDatabaseOpensEmptyAndConfirmAddsFirstProduct()
{
    m_page.reset();
    m_home.close();
    QVERIFY(m_home.open(false));
    m_page = std::make_unique<ContainerProdotti>();
    QCOMPARE(m_page->ElencoProdotti()->ListCount(), 0);

    fillForm(QStringLiteral("P1"), QStringLiteral("1.25"), QStringLiteral("Pane"));
    QTest::mouseClick(m_page->BevelButton4(), Qt::LeftButton);

    QCOMPARE(m_page->ElencoProdotti()->rowCells(0),
             (QStringList{"P1", "Pane", "1.25", "1"}));
    QVERIFY(m_page->codice()->text().isEmpty());
    QVERIFY(m_page->prezzo()->text().isEmpty());
    QVERIFY(m_page->descrizione()->text().isEmpty());
    QVERIFY(m_page->IdProdottoSelezionato.isEmpty());
}

// The price field shows the stored number as the locale writes it, without padding or grouping
// ("2.5", "1234.5"). The list's price column shows two decimals and groups ("2.50", "1,234.50").
// K11 is row 10 because the empty search lists all products in id order.
void TestContainerProdotti::choosingProductLoadsFormWithStoredNumber()
{
    choose(QStringLiteral("XAB1"));
    QCOMPARE(m_page->IdProdottoSelezionato, QStringLiteral("1"));
    QCOMPARE(m_page->codice()->text(), QStringLiteral("XAB1"));
    QCOMPARE(m_page->descrizione()->text(), QStringLiteral("Pane comune"));
    QCOMPARE(m_page->prezzo()->text(), QStringLiteral("2.5"));
    QCOMPARE(m_page->ElencoProdotti()->Cell(0, 2), QStringLiteral("2.50"));

    choose(QStringLiteral("K11"));
    QCOMPARE(m_page->prezzo()->text(), QStringLiteral("1234.5"));
    QCOMPARE(m_page->ElencoProdotti()->Cell(10, 2), QStringLiteral("1,234.50"));
}

// With F02 chosen, Confirm updates that same row (id 2, index 1), so the count stays 12. The list
// is refilled with the search still "Torta": F02b stays listed because its description is "Torta
// alta". Afterwards nothing is highlighted or chosen and the form is empty.
void TestContainerProdotti::confirmChangesChosenProductAndRefreshes()
{
    m_page->CampoRicerca()->setText(QStringLiteral("Torta"));
    m_page->BevelButton1_Action();
    choose(QStringLiteral("F02"));
    fillForm(QStringLiteral("F02b"), QStringLiteral("3.75"), QStringLiteral("Torta alta"));
    m_page->BevelButton4_Action();

    QCOMPARE(productCount(), 12);
    const StoredProduct changed = storedProducts().at(1);
    QCOMPARE(changed.codice, QStringLiteral("F02b"));
    QCOMPARE(changed.descrizione, QStringLiteral("Torta alta"));
    QCOMPARE(changed.prezzo, 3.75);
    QCOMPARE(listColumn(m_page->ElencoProdotti(), 0), (QStringList{"F02b", "T04"}));
    QCOMPARE(m_page->ElencoProdotti()->Cell(0, 2), QStringLiteral("3.75"));
    QCOMPARE(m_page->ElencoProdotti()->ListIndex(), -1);
    QVERIFY(m_page->codice()->text().isEmpty());
    QVERIFY(m_page->IdProdottoSelezionato.isEmpty());
    QVERIFY(m_messages.isEmpty());
}

// T04 no longer matches "Torta" once its description is "Crostata", since neither its code nor its
// description holds the search text, so the refilled list keeps only F02.
void TestContainerProdotti::confirmedChangeThatNoLongerMatchesDropsOut()
{
    m_page->CampoRicerca()->setText(QStringLiteral("Torta"));
    m_page->BevelButton1_Action();
    choose(QStringLiteral("T04"));
    m_page->descrizione()->setText(QStringLiteral("Crostata"));
    m_page->BevelButton4_Action();
    QCOMPARE(listColumn(m_page->ElencoProdotti(), 0), QStringList{"F02"});
}

// An empty price is not refused: it is stored as 0, beside an empty code and description, as
// product 13.
void TestContainerProdotti::confirmWithNothingChosenAndEmptyFieldsAddsEmptyProduct()
{
    m_page->BevelButton4_Action();
    QCOMPARE(productCount(), 13);
    const StoredProduct added = storedProducts().last();
    QCOMPARE(added.codice, QString(""));
    QCOMPARE(added.descrizione, QString(""));
    QCOMPARE(added.prezzo, 0.0);
    QCOMPARE(m_page->ElencoProdotti()->ListCount(), 13);
}

// Clear empties the form and the chosen id but leaves AB3's row (index 2) highlighted. The
// following Confirm adds product 13 and leaves AB3 as it was, because the chosen id decides
// between add and change, not the highlight.
void TestContainerProdotti::clearKeepsRowHighlightedAndConfirmThenAdds()
{
    choose(QStringLiteral("AB3"));
    QTest::mouseClick(m_page->BevelButton2(), Qt::LeftButton);
    QVERIFY(m_page->codice()->text().isEmpty());
    QVERIFY(m_page->IdProdottoSelezionato.isEmpty());
    QCOMPARE(m_page->ElencoProdotti()->ListIndex(), 2);

    fillForm(QStringLiteral("N13"), QStringLiteral("9"), QStringLiteral("Nuovo"));
    m_page->BevelButton4_Action();
    QCOMPARE(productCount(), 13);
    QCOMPARE(storedProducts().at(2).codice, QStringLiteral("AB3"));
    QCOMPARE(storedProducts().last().codice, QStringLiteral("N13"));
}

// With nothing chosen, Delete removes no product but still empties the form and refills the list
// from the search field: "ab" was never searched, yet the list ends with its 4 rows.
void TestContainerProdotti::deleteWithoutChoiceDeletesNothing()
{
    m_page->CampoRicerca()->setText(QStringLiteral("ab"));
    m_page->codice()->setText(QStringLiteral("scritto"));
    QTest::mouseClick(m_page->BevelButton3(), Qt::LeftButton);
    QCOMPARE(productCount(), 12);
    QVERIFY(m_page->codice()->text().isEmpty());
    QCOMPARE(m_page->ElencoProdotti()->ListCount(), 4);
}

// T04 has no standing rows in the seeded file, so no question is asked and the product goes at the
// first click.
void TestContainerProdotti::deleteRemovesChosenProductAtOnce()
{
    choose(QStringLiteral("T04"));
    m_page->BevelButton3_Action();
    QCOMPARE(productCount(), 11);
    QCOMPARE(rowOf(m_page->ElencoProdotti(), QStringLiteral("T04")), -1);
    QVERIFY(m_page->codice()->text().isEmpty());
    QVERIFY(m_page->IdProdottoSelezionato.isEmpty());
    QVERIFY(m_messages.isEmpty());
}

// Each row builds its own earlier file and can rename T04 and restart before Delete is pressed;
// only the answer Yes, or no question at all, lets the product go.
void TestContainerProdotti::deleteOfAProductStandingRowsOrderAsksFirst_data()
{
    QTest::addColumn<QString>("standingRows"); // idcliente, idprodotto, codice
    QTest::addColumn<QStringList>("earlierChange"); // what an earlier version did to the file
    QTest::addColumn<QString>("renamed"); // the code T04 is given on this page; empty: none
    QTest::addColumn<QString>("restart"); // what was done before the program started again
    QTest::addColumn<QString>("answer"); // a button's text, or how the box was closed
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<bool>("deleted");

    // The rows are in the file this version first opens. T04 is product 4; customer 3 is gone,
    // and his row is filled no more. An older version deleted product 13 (PNT): those rows order
    // no product.
    const QString ordered =
        QStringLiteral("(1,4,'T04'),(1,4,'T04'),(2,4,'T04'),(3,4,'T04'),(2,5,'S05')");
    // Worked from the rows above: customer 3 does not exist, so of the four rows for product 4
    // three count (customers 1, 1 and 2), and the customers are 1 and 2, giving rows: 3,
    // customers: 2.
    const QString question =
        QStringLiteral("The default weeks still order this product (rows: 3, customers: 2).");
    // Empty text: no rename, no restart, no question, or no answer needed, according to the
    // column.
    const QString none;
    // The file exactly as built, with no change by an earlier version.
    const QStringList asMade;
    // The earlier version had already given product 4 the code T4X before this version first opens
    // the file.
    const QStringList renamedBefore{"update prodotti set codice='T4X' where id=4"};
    // No, the default button and closing the box all keep the product, because both the default
    // and the cancel choice of the box are No.
    QTest::newRow("ordered, No") << ordered << asMade << none << none << "No" << question << false;
    QTest::newRow("ordered, default button")
        << ordered << asMade << none << none << "default" << question << false;
    QTest::newRow("ordered, box closed")
        << ordered << asMade << none << none << "closed" << question << false;
    // Only Yes deletes; the standing rows stay either way.
    QTest::newRow("ordered, Yes") << ordered << asMade << none << none << "Yes" << question << true;
    // Rows naming product 13, which does not exist, add nothing: still 3 rows and 2 customers,
    // whatever their code, NULL included.
    QTest::newRow("ordered beside rows of a product deleted before")
        << ordered + ",(1,13,'PNT'),(2,13,'PNT'),(2,13,NULL)" << asMade << none << none << "No"
        << question << false;
    // The only row for product 4 belongs to a customer who does not exist, and the S05 row orders
    // another product, so nothing is asked.
    QTest::newRow("ordered only by a customer gone")
        << "(3,4,'T04'),(1,5,'S05')" << asMade << none << none << "" << "" << true;
    // A row orders the product its id names, under whatever code was typed into it.
    QTest::newRow("ordered under other codes")
        << "(1,4,'PNT'),(2,4,'PNT'),(2,4,'')" << asMade << none << none << "No" << question
        << false;
    // No standing rows at all: nothing asked, the product is deleted. In the next row, 1200 rows
    // from customer 1 are reported as "1,200" with the English group separator.
    QTest::newRow("ordered by none") << "" << asMade << none << none << "" << "" << true;
    // Counted as the desktop writes numbers.
    QTest::newRow("ordered by a thousand rows")
        << QStringList(1200, QStringLiteral("(1,4,'T04')")).join(QLatin1Char(',')) << asMade
        << none << none << "No"
        << "The default weeks still order this product (rows: 1,200, customers: 1)." << false;
    // A rename parts no row from its product, at no later start either.
    QTest::newRow("renamed by an earlier version")
        << ordered << renamedBefore << none << none << "No" << question << false;
    // Restarting does not break the link between rows and the renamed product: the count stays 3
    // rows, 2 customers.
    QTest::newRow("renamed by an earlier version, then started again")
        << ordered << renamedBefore << none << "started again" << "No" << question << false;
    // The rename is done through this page's Confirm, with the rows still under the code T04.
    QTest::newRow("renamed here")
        << ordered << asMade << "T4X" << none << "No" << question << false;
    // The extra row from customer 1 is counted by id like the others: 4 rows, still 2 customers.
    QTest::newRow("renamed here, then started again")
        << ordered + ",(1,4,'PNT')" << asMade << "T4X" << "started again" << "No"
        << "The default weeks still order this product (rows: 4, customers: 2)." << false;
    // Dropping this table before the restart makes the start recreate it and report so once, as
    // the test checks; the question comes out the same.
    QTest::newRow("renamed here, then the months filled dropped by hand")
        << ordered << asMade << "T4X" << "drop table mesiriempiti" << "No" << question << false;
    // Setting the file's number back by hand before the restart changes neither the count nor the
    // question.
    QTest::newRow("renamed here, then the file's number set back by hand")
        << ordered << asMade << "T4X" << "PRAGMA user_version=3" << "No" << question << false;
    // The first start of the version before took such rows off their product: those under its
    // code order it again; Bianchi's under another code stays off it, since an earlier release
    // could have given a deleted product's id to this one.
    QTest::newRow("taken off by the version before")
        << "(1,-4,'T04'),(1,-4,'T04'),(2,-4,'PNT'),(3,-4,'T04'),(2,5,'S05'),(1,-13,'PNT')"
        << QStringList{DatabaseFile::FilledMonthsTable, "PRAGMA user_version=6"} << none << none
        << "No" << "The default weeks still order this product (rows: 2, customers: 1)." << false;
    // T04 is renamed to the code PNT, which the rows of the missing product 13 carry; after the
    // restart those rows still do not count for product 4, so the question stays at 3 rows and Yes
    // deletes it.
    QTest::newRow("renamed to the code of a product deleted before")
        << ordered + ",(1,13,'PNT')" << asMade << "PNT" << "started again" << "Yes" << question
        << true;
}

// The standing rows stay whatever the answer: they are the user's to change.
void TestContainerProdotti::deleteOfAProductStandingRowsOrderAsksFirst()
{
    // Columns are described in the data function; a row with no question also needs no answer.
    QFETCH(QString, standingRows);
    QFETCH(QStringList, earlierChange);
    QFETCH(QString, renamed);
    QFETCH(QString, restart);
    QFETCH(QString, answer);
    QFETCH(QString, question);
    QFETCH(bool, deleted);

    // The seeded home is dropped: this test opens a file built as an earlier version left it.
    m_page.reset();
    m_home.close();
    // Customers 1 and 2 exist; rows that name customer 3 point at a customer who does not.
    QStringList earlierFile{"insert into clienti (id,nome) values (1,'Rossi'),(2,'Bianchi')"};
    // With no standing rows the insert would have no values, so it is left out.
    if (!standingRows.isEmpty())
        earlierFile.append("insert into giornisettimana (idcliente,idprodotto,codice) values "
                           + standingRows);
    // The earlier version's changes run after the rows are written, so a rename or a taking off
    // applies to them.
    earlierFile += earlierChange;
    QVERIFY(m_home.openEarlierFile(earlierFile));
    m_page = std::make_unique<ContainerProdotti>();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Product 4 is at(3) in id order; its code may already be T4X from the earlier file.
    QString code = storedProducts().at(3).codice;
    // The rename goes through the page as a user would do it, and is checked in the file before
    // going on.
    if (!renamed.isEmpty()) {
        choose(code);
        m_page->codice()->setText(renamed);
        QTest::mouseClick(m_page->BevelButton4(), Qt::LeftButton);
        QCOMPARE(storedProducts().at(3).codice, renamed);
        code = renamed;
    }
    // The page is destroyed before any statement runs and before the restart, so nothing reads the
    // file while it is closed. Any value other than "started again" is run as SQL on the open file
    // first.
    if (!restart.isEmpty()) {
        m_page.reset();
        if (restart != QLatin1String("started again"))
            QVERIFY(runSql(restart));
        QVERIFY(m_home.restart());
        // The start that makes the removed record again says so, once.
        if (restart.startsWith(QLatin1String("drop table"))) {
            QCOMPARE(m_messages.size(), 1);
            QVERIFY2(m_messages.first().startsWith(QLatin1String("Another program removed")),
                     qPrintable(m_messages.first()));
            m_messages.clear();
        }
        // A new page is built on the reopened file, as the program would show it after a start.
        m_page = std::make_unique<ContainerProdotti>();
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }
    // Every question asked is recorded in asked and answered with answer; the returned value is
    // kept in scope until the test ends.
    QList<Question> asked;
    const auto restore = answerQuestions(&asked, answer);
    choose(code);
    QTest::mouseClick(m_page->BevelButton3(), Qt::LeftButton);

    // Exactly one question when one is expected, none otherwise.
    QCOMPARE(asked.size(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty()) {
        QCOMPARE(asked[0].message, question);
        QCOMPARE(asked[0].explanation, QStringLiteral("They keep being filled into every month "
                                                      "until they are changed. Delete the "
                                                      "product?"));
        QCOMPARE(asked[0].buttons, (QStringList{"No", "Yes"}));
        // The default and the cancel choice must both be No, so Return or closing the box keeps
        // the product.
        QCOMPARE(asked[0].buttons.value(asked[0].defaultIndex), QStringLiteral("No"));
        QCOMPARE(asked[0].buttons.value(asked[0].cancelIndex), QStringLiteral("No"));
    }
    // Neither answer shows a message; the question is the only thing the user sees.
    QVERIFY(m_messages.isEmpty());
    // 11 left after a delete, all 12 when the answer keeps product 4.
    QCOMPARE(productCount(), deleted ? 11 : 12);
    QCOMPARE(rowOf(m_page->ElencoProdotti(), code) >= 0, !deleted);
    // A kept product stays chosen, as id 4, with its code still in the form.
    QCOMPARE(m_page->IdProdottoSelezionato, deleted ? QString() : QStringLiteral("4"));
    QCOMPARE(m_page->codice()->text(), deleted ? QString() : code);
    QSqlQuery seed(appoggioSQLite::db());
    QVERIFY(seed.exec("select count(*) from giornisettimana"));
    QVERIFY(seed.next());
    // The standing rows are never touched: their number equals the tuples written, counted by
    // their opening brackets, 5 for the plain ordered rows, 1200 for the long list, 0 for none.
    QCOMPARE(seed.value(0).toInt(), int(standingRows.count(QLatin1Char('('))));
}

// Another program sets the file's number back: the start's one-time decisions are not made again
// over the ones the user made since. The row that Pan dolce's delete kept keeps its id, and the
// fill's record keeps its one beginning.
void TestContainerProdotti::rowsAProductDeletedHereKeptStayWhenTheNumberIsSetBack()
{
    // A file with customer 1 and one standing row for W12, product 12.
    m_page.reset();
    m_home.close();
    QVERIFY(m_home.openEarlierFile(
        {"insert into clienti (id,nome) values (1,'Rossi')",
         "insert into giornisettimana (idcliente,idprodotto,codice) values (1,12,'W12')"}));
    m_page = std::make_unique<ContainerProdotti>();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QList<Question> asked;
    // Yes to the one question, so W12 is deleted while its row stays.
    const auto restore = answerQuestions(&asked, QStringLiteral("Yes"));
    choose(QStringLiteral("W12"));
    QTest::mouseClick(m_page->BevelButton3(), Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(productCount(), 11);
    // The page goes before the file's number is set back and the program starts again.
    m_page.reset();
    QVERIFY(runSql(QStringLiteral("PRAGMA user_version=3")));

    // The restart meets the lowered number and must leave the user's earlier choices alone.
    QVERIFY(m_home.restart());

    // The start says nothing: no record was removed.
    QVERIFY(m_messages.isEmpty());
    QSqlQuery file(appoggioSQLite::db());
    // The kept row still names product 12.
    QVERIFY(file.exec(QStringLiteral("select idprodotto from giornisettimana")) && file.next());
    QCOMPARE(file.value(0).toInt(), 12);
    QVERIFY(file.exec(QStringLiteral("select count(*) from iniziomesiriempiti")) && file.next());
    QCOMPARE(file.value(0).toInt(), 1);
}

// Setting the index to -1 drops the choice but leaves the texts in the form, so Confirm adds a
// copy of M07 as product 13 with the same description and price instead of changing M07.
void TestContainerProdotti::droppingSelectionKeepsTextsAndConfirmAddsSecond()
{
    choose(QStringLiteral("M07"));
    m_page->ElencoProdotti()->setListIndex(-1);
    QVERIFY(m_page->IdProdottoSelezionato.isEmpty());
    QCOMPARE(m_page->codice()->text(), QStringLiteral("M07"));
    m_page->BevelButton4_Action();
    QCOMPARE(productCount(), 13);
    const StoredProduct copy = storedProducts().last();
    QCOMPARE(copy.codice, QStringLiteral("M07"));
    QCOMPARE(copy.descrizione, QStringLiteral("Miele a&b"));
    QCOMPARE(copy.prezzo, 5.0);
}

// The choice belongs to the page, not to the list: searches that hide the chosen row leave the id
// and the form as they are.
void TestContainerProdotti::searchAfterChoosingKeepsChosenProduct()
{
    // C09 is product 9, so at(8) in id order is the row checked at the end.
    choose(QStringLiteral("C09"));
    m_page->CampoRicerca()->setText(QStringLiteral("Dolce"));
    m_page->BevelButton1_Action();
    QCOMPARE(m_page->IdProdottoSelezionato, QStringLiteral("9"));
    QCOMPARE(m_page->codice()->text(), QStringLiteral("C09"));
    // Its row is highlighted again, and the form keeps what the user typed.
    QCOMPARE(m_page->ElencoProdotti()->ListIndex(), rowOf(m_page->ElencoProdotti(), "C09"));
    m_page->descrizione()->setText(QStringLiteral("Dolce nuovo"));
    m_page->CampoRicerca()->setText(QStringLiteral("C"));
    m_page->BevelButton1_Action();
    QCOMPARE(m_page->ElencoProdotti()->ListIndex(), rowOf(m_page->ElencoProdotti(), "C09"));
    QCOMPARE(m_page->descrizione()->text(), QStringLiteral("Dolce nuovo"));
    // A list that does not show it highlights nothing; the choice stays.
    m_page->CampoRicerca()->setText(QStringLiteral("Miele"));
    m_page->BevelButton1_Action();
    QCOMPARE(m_page->ElencoProdotti()->ListIndex(), -1);
    QCOMPARE(m_page->IdProdottoSelezionato, QStringLiteral("9"));
    // The description goes back to its stored text, so the final Confirm changes only the price.
    m_page->descrizione()->setText(QStringLiteral("Dolce abc"));

    m_page->prezzo()->setText(QStringLiteral("6.5"));
    // Confirm changes product 9 though the list shows only the Miele rows, and the count stays 12.
    m_page->BevelButton4_Action();
    QCOMPARE(productCount(), 12);
    QCOMPARE(storedProducts().at(8).prezzo, 6.5);
}

// Each typed text is read with the default locale at the moment of Confirm. Italian takes
// "1.234,50" as 1234.5, yet also reads "2.75" from the keypad's point as 2.75; blanks around the
// number are ignored.
void TestContainerProdotti::priceIsReadByTheUsersLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QTest::newRow("english decimal") << english << "2.75" << 2.75;
    QTest::newRow("english grouping") << english << "1,234.50" << 1234.5;
    QTest::newRow("english integer") << english << "7" << 7.0;
    QTest::newRow("italian decimal") << italian << "2,75" << 2.75;
    QTest::newRow("italian grouping") << italian << "1.234,50" << 1234.5;
    QTest::newRow("italian keypad point") << italian << "2.75" << 2.75;
    QTest::newRow("blanks around") << english << " 3.5 " << 3.5;
}

// The locale changes after the page is built, so the reading depends on the locale when Confirm
// runs, not when the page was made.
void TestContainerProdotti::priceIsReadByTheUsersLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(double, stored);

    QLocale::setDefault(locale);
    fillForm(QStringLiteral("P"), typed, QStringLiteral("Prova"));
    m_page->BevelButton4_Action();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(storedProducts().last().prezzo, stored);
}

// The field shows the stored price in the locale without grouping ("1234,5", "1500" in Italian),
// and Confirm with the field untouched must store exactly that value again.
void TestContainerProdotti::unchangedPriceKeepsItsValueInAnyLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("shown");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QTest::newRow("english, three decimals") << english << 12.125 << "12.125";
    QTest::newRow("italian, three decimals") << italian << 12.125 << "12,125";
    QTest::newRow("italian, thousands") << italian << 1234.5 << "1234,5";
    QTest::newRow("italian, whole") << italian << 1500.0 << "1500";
}

void TestContainerProdotti::unchangedPriceKeepsItsValueInAnyLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(double, price);
    QFETCH(QString, shown);

    QLocale::setDefault(locale);
    // The price is written straight into the file, and EseguiRicerca refills the list so that
    // choosing XAB1 loads the new value.
    QVERIFY(appoggioSQLite::execute(QStringLiteral("update prodotti set prezzo=? where id=1"),
                                    {price}));
    m_page->EseguiRicerca();
    choose(QStringLiteral("XAB1"));
    QCOMPARE(m_page->prezzo()->text(), shown);
    m_page->BevelButton4_Action();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(storedProducts().first().prezzo, price);
}

// Every text here is refused, including "nan" and "inf", which a plain number parser could accept.
void TestContainerProdotti::badPriceIsRefusedAndFormKept_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("typed");

    QTest::newRow("new product, letters") << false << "abc";
    QTest::newRow("new product, number then letters") << false << "12x";
    QTest::newRow("new product, two points") << false << "1.2.3";
    QTest::newRow("chosen product, letters") << true << "due euro";
    QTest::newRow("new product, not a number") << false << "nan";
    QTest::newRow("chosen product, infinity") << true << "inf";
}

// A refusal writes nothing: exactly the one message, still 12 products, S06 (index 5) unchanged
// when it was chosen, and the form and the chosen id as they were, so the user can correct the
// price.
void TestContainerProdotti::badPriceIsRefusedAndFormKept()
{
    QFETCH(bool, chosen);
    QFETCH(QString, typed);

    if (chosen)
        choose(QStringLiteral("S06"));
    const QString id = m_page->IdProdottoSelezionato;
    fillForm(QStringLiteral("Z99"), typed, QStringLiteral("Zuppa"));
    m_page->BevelButton4_Action();

    QCOMPARE(m_messages, QStringList{QStringLiteral("The price entered is not a valid number!")});
    QCOMPARE(productCount(), 12);
    QCOMPARE(storedProducts().at(5).codice, QStringLiteral("S06"));
    QCOMPARE(m_page->codice()->text(), QStringLiteral("Z99"));
    QCOMPARE(m_page->prezzo()->text(), typed);
    QCOMPARE(m_page->descrizione()->text(), QStringLiteral("Zuppa"));
    QCOMPARE(m_page->IdProdottoSelezionato, id);
}

// A French desktop groups with a no-break space; the keyboard's space bar types a plain one.
void TestContainerProdotti::zeroGroupTypedWithPlainSpaceIsRefused()
{
    // The page is rebuilt after the locale changes, and the window must be active so that the keys
    // below reach the focused field.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    m_page = std::make_unique<ContainerProdotti>();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));

    desktopClick(m_page->prezzo());
    QVERIFY(m_page->prezzo()->hasFocus());
    // Keys go to the window, which hands them to the field with focus, as real typing would.
    for (const char key : {'0', ' ', '2', '5', '0'})
        QTest::keyClick(m_page->windowHandle(), key);
    // The field keeps the plain space exactly as typed.
    QCOMPARE(m_page->prezzo()->text(), QStringLiteral("0 250"));
    desktopClick(m_page->BevelButton4());

    QCOMPARE(m_messages, QStringList{QStringLiteral("The price entered is not a valid number!")});
    QCOMPARE(productCount(), 12);
    QCOMPARE(m_page->prezzo()->text(), QStringLiteral("0 250"));
}

// listed is the list's price cell: whichever space was typed, the list groups with a narrow
// no-break space and keeps a third decimal ("234,125"). An empty listed means the price is
// refused, as for a first group of 0.
void TestContainerProdotti::frenchThousandsGroupWithAnySpace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("listed"); // empty: refused

    const QString noBreak(QChar(0xa0));
    const QString narrow(QChar(0x202f));
    QTest::newRow("no-break space") << "1" + noBreak + "234,50" << "1" + narrow + "234,50";
    QTest::newRow("narrow no-break space") << "1" + narrow + "234,50" << "1" + narrow + "234,50";
    QTest::newRow("plain space") << "1 234,50" << "1" + narrow + "234,50";
    QTest::newRow("no-break space, third decimal") << "1" + noBreak + "234,125"
                                                   << "1" + narrow + "234,125";
    QTest::newRow("narrow no-break space, third decimal") << "1" + narrow + "234,125"
                                                          << "1" + narrow + "234,125";
    QTest::newRow("zero group, no-break space") << "0" + noBreak + "250" << QString();
    QTest::newRow("zero group, narrow no-break space") << "0" + narrow + "250" << QString();
}

// AltGr+Space types a no-break space, the space bar a plain one, and documents give either or a
// narrow one: each groups thousands on a French desktop, and none makes a first group of 0.
void TestContainerProdotti::frenchThousandsGroupWithAnySpace()
{
    // Each row types into a fresh page with a French default locale, through desktop clicks and
    // typed characters.
    QFETCH(QString, typed);
    QFETCH(QString, listed);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    m_page = std::make_unique<ContainerProdotti>();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));

    desktopClick(m_page->codice());
    typeCharacters(m_page->codice(), QStringLiteral("N1"));
    desktopClick(m_page->prezzo());
    QVERIFY(m_page->prezzo()->hasFocus());
    typeCharacters(m_page->prezzo(), typed);
    // The field keeps what was typed, with its own kind of space.
    QCOMPARE(m_page->prezzo()->text(), typed);
    desktopClick(m_page->BevelButton4());

    // A refused price writes nothing and leaves the typed text in the field.
    if (listed.isEmpty()) {
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("The price entered is not a valid number!")});
        QCOMPARE(productCount(), 12);
        QCOMPARE(m_page->prezzo()->text(), typed);
        return;
    }
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(productCount(), 13);
    QCOMPARE(storedProducts().last().codice, QStringLiteral("N1"));
    // The stored price must be the value of the listed text; a listed text that cannot be read
    // gives -1, which no stored price here can match. Example: "1 234,50" gives 1234.5.
    QCOMPARE(storedProducts().last().prezzo, Marnu::parseMoney(listed).value_or(-1));
    const int row = rowOf(m_page->ElencoProdotti(), QStringLiteral("N1"));
    QVERIFY(row >= 0);
    QCOMPARE(m_page->ElencoProdotti()->Cell(row, 2), listed);
}

// The table is renamed after M08 is chosen and its code edited, so Confirm's select fails. There
// is one message with SQLite's text, and the choice (id 8), the edited code and the loaded
// description all stay.
void TestContainerProdotti::failedSelectOnConfirmKeepsFormAndChoice()
{
    choose(QStringLiteral("M08"));
    m_page->codice()->setText(QStringLiteral("M08x"));
    QVERIFY(runSql(QStringLiteral("alter table prodotti rename to prodotti_altrove")));
    m_page->BevelButton4_Action();

    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(QStringLiteral("no such table")),
             qPrintable(m_messages.first()));
    QCOMPARE(m_page->IdProdottoSelezionato, QStringLiteral("8"));
    QCOMPARE(m_page->codice()->text(), QStringLiteral("M08x"));
    QCOMPARE(m_page->descrizione()->text(), QStringLiteral("Miele a b"));
}

// The trigger makes every insert fail. The message is the trigger's own text and nothing else, no
// product is added, and the form and the 12 listed rows stay.
void TestContainerProdotti::failedInsertKeepsForm()
{
    QVERIFY(runSql(QStringLiteral("create trigger nessuno before insert on prodotti "
                                  "begin select raise(abort, 'catalogo chiuso'); end")));
    fillForm(QStringLiteral("N1"), QStringLiteral("1"), QStringLiteral("Nuovo"));
    m_page->BevelButton4_Action();

    QCOMPARE(m_messages, QStringList{QStringLiteral("catalogo chiuso")});
    QCOMPARE(productCount(), 12);
    QCOMPARE(m_page->codice()->text(), QStringLiteral("N1"));
    QCOMPARE(m_page->ElencoProdotti()->ListCount(), 12);
}

// The product is deleted behind the page's back, after it was chosen.
void TestContainerProdotti::confirmOfDeletedProductWritesNothing()
{
    choose(QStringLiteral("W12"));
    QVERIFY(runSql(QStringLiteral("delete from prodotti where id=12")));
    m_page->codice()->setText(QStringLiteral("W12b"));
    m_page->BevelButton4_Action();

    // The user is told; the form keeps the typing, the list shows what the file holds.
    QCOMPARE(m_messages, QStringList{QStringLiteral("This product no longer exists: it was deleted meanwhile.")});
    // Nothing is written: the count stays 11, and the edited code and id 12 stay in the form.
    QCOMPARE(productCount(), 11);
    QCOMPARE(m_page->codice()->text(), QStringLiteral("W12b"));
    QCOMPARE(m_page->IdProdottoSelezionato, QStringLiteral("12"));
    QCOMPARE(m_page->ElencoProdotti()->ListCount(), 11);
}

// The trigger makes every delete fail. Its text is the only message, and C10 stays in the file,
// chosen and in the form.
void TestContainerProdotti::failedDeleteKeepsFormAndChoice()
{
    QVERIFY(runSql(QStringLiteral("create trigger tieni before delete on prodotti "
                                  "begin select raise(abort, 'non si cancella'); end")));
    choose(QStringLiteral("C10"));
    m_page->BevelButton3_Action();

    QCOMPARE(m_messages, QStringList{QStringLiteral("non si cancella")});
    QCOMPARE(productCount(), 12);
    QCOMPARE(m_page->IdProdottoSelezionato, QStringLiteral("10"));
    QCOMPARE(m_page->codice()->text(), QStringLiteral("C10"));
}

// Each check runs between press and release, so every button must act on the press alone.
void TestContainerProdotti::buttonsActOnMousePress()
{
    // Search
    m_page->CampoRicerca()->setText(QStringLiteral("Torta"));
    QTest::mousePress(m_page->BevelButton1(), Qt::LeftButton);
    QCOMPARE(listColumn(m_page->ElencoProdotti(), 0), (QStringList{"F02", "T04"}));
    QTest::mouseRelease(m_page->BevelButton1(), Qt::LeftButton);

    // Confirm: the press adds the product, the release adds nothing more.
    fillForm(QStringLiteral("N13"), QStringLiteral("9"), QStringLiteral("Nuovo"));
    QTest::mousePress(m_page->BevelButton4(), Qt::LeftButton);
    // Product 13 is added and the form emptied by the press; the release that follows must add
    // nothing more.
    QCOMPARE(productCount(), 13);
    QCOMPARE(storedProducts().last().codice, QStringLiteral("N13"));
    QVERIFY(m_page->codice()->text().isEmpty());
    QTest::mouseRelease(m_page->BevelButton4(), Qt::LeftButton);
    QCOMPARE(productCount(), 13);

    // Clear
    choose(QStringLiteral("T04"));
    QTest::mousePress(m_page->BevelButton2(), Qt::LeftButton);
    QVERIFY(m_page->codice()->text().isEmpty());
    QVERIFY(m_page->IdProdottoSelezionato.isEmpty());
    QTest::mouseRelease(m_page->BevelButton2(), Qt::LeftButton);

    // Delete
    choose(QStringLiteral("F02"));
    // The search "Torta" is still in the field, so the list after deleting F02 shows only T04, and
    // the count drops from 13 to 12.
    QTest::mousePress(m_page->BevelButton3(), Qt::LeftButton);
    QCOMPARE(productCount(), 12);
    QCOMPARE(listColumn(m_page->ElencoProdotti(), 0), QStringList{"T04"});
    QTest::mouseRelease(m_page->BevelButton3(), Qt::LeftButton);
    QVERIFY(m_messages.isEmpty());
}

// searches is how often the list's model is reset during the double click: once for Search, Delete
// and Confirm, never for Clear. Deleting W12 leaves K11 as the last product; Confirm adds N2 as
// product 13.
void TestContainerProdotti::doubleClickActsOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("chosen"); // empty: nothing chosen
    QTest::addColumn<QString>("typed");  // the form's code, empty for none
    QTest::addColumn<int>("products");
    QTest::addColumn<QString>("lastStored");
    QTest::addColumn<int>("searches");

    QTest::newRow("Search") << "BevelButton1" << "Torta" << "" << "" << 12 << "W12" << 1;
    QTest::newRow("Clear") << "BevelButton2" << "" << "T04" << "" << 12 << "W12" << 0;
    QTest::newRow("Delete") << "BevelButton3" << "" << "W12" << "" << 11 << "K11" << 1;
    QTest::newRow("Confirm") << "BevelButton4" << "" << "" << "N2" << 13 << "N2" << 1;
}

// The desktop's double click: press, release, double-click, release. The second press arrives as
// the double-click, and the first press has acted already.
void TestContainerProdotti::doubleClickActsOnce()
{
    QFETCH(QString, button);
    QFETCH(QString, search);
    QFETCH(QString, chosen);
    QFETCH(QString, typed);
    QFETCH(int, products);
    QFETCH(QString, lastStored);
    QFETCH(int, searches);

    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->CampoRicerca()->setText(search);
    if (!chosen.isEmpty())
        choose(chosen);
    if (!typed.isEmpty())
        fillForm(typed, QStringLiteral("2"), QStringLiteral("Nuovo"));
    auto *pushButton = m_page->findChild<QPushButton *>(button);
    QVERIFY(pushButton);
    // Each refill of the list resets its model once, so an action run twice would show as 2
    // resets.
    QSignalSpy refills(m_page->ElencoProdotti()->listModel(), &QAbstractItemModel::modelReset);

    // The press, release, double-click and release must all be delivered.
    QVERIFY(desktopDoubleClick(pushButton));
    QCOMPARE(productCount(), products);
    QCOMPARE(storedProducts().last().codice, lastStored);
    QCOMPARE(refills.size(), searches);
    // Every button leaves the form empty and nothing chosen, whatever was chosen or typed before.
    QVERIFY(m_page->codice()->text().isEmpty());
    QVERIFY(m_page->IdProdottoSelezionato.isEmpty());
    QVERIFY(m_messages.isEmpty());
}

// QTEST_MAIN makes the application the widgets of the page need.
QTEST_MAIN(TestContainerProdotti)
#include "tst_containerprodotti.moc"
