// The article picker on a real catalogue: searches, the single-hit delivery, Select, Cancel,
// double click, and delivery to the page and row that asked only.
#include <QLocale>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include "catalogue.h"
#include "controls/listbase.h"
#include "core/messages.h"
#include "products/articlereceiver.h"
#include "products/finestraselezionearticolo.h"

#include <memory>

namespace {

// Drives the article picker window, FinestraSelezioneArticolo, against the catalogue database,
// searching by code or by description and checking both what the list shows and what is handed
// back to the page that asked. Two TestReceiver objects stand in for the asking pages, and each
// records every article it is given as a Delivery. A Delivery holds the target's origin and row
// id, the list index passed to the search, and the chosen article. The picker is reached through
// instance(), which returns the open picker or a new one. cleanup closes it and waits for its
// deletion before freeing the receivers and closing the catalogue. Messages::setShowHandler routes
// every user message into m_messages, so tests assert on text instead of facing dialogs.
struct Delivery
{
    // Copied from the ArticleTarget the search was given, so a test can tell which kind of row the
    // picker answered.
    ArticleOrigin origin;
    // Row id from the target; the default targets use 7 for weekday rows and 5 for statement rows.
    qint64 rowId;
    // The list index passed to the search, delivered back unchanged, including -1.
    int listIndex;
    // Code, description, price text and product id, all as strings, as the picker sent them.
    ChosenArticle article;
};

// Stands in for the pages whose order rows open the picker.
class TestReceiver : public QObject, public ArticleReceiver
{
    Q_OBJECT
    Q_INTERFACES(ArticleReceiver)

public:
    // Records the call and always answers Written, so the picker never sees a refused placement
    // here.
    ArticlePlacement receiveArticle(const ArticleTarget &target, int listIndex,
                                    const ChosenArticle &article) override
    {
        deliveries.append({target.origin, target.rowId, listIndex, article});
        return ArticlePlacement::Written;
    }

    // Kept in arrival order; tests read first() and last() to tell successive deliveries apart.
    QList<Delivery> deliveries;
};

} // namespace

class TestFinestraSelezioneArticolo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensAsTheWindowItIs();
    void codesAndPricesShowWhole();
    void searches_data();
    void searches();
    void singleHitIsDeliveredAtOnceWithMoneyText();
    void priceStoredAsTextIsListedAndDelivered();
    void priceOfThreeDecimalsIsListedWithThem();
    void singleHitAlsoClosesAPickerWithEarlierRows();
    void severalHitsWaitForSelect();
    void selectionEnablesAndDisablesSelect();
    void doubleClickDeliversThatRow();
    void cancelDeliversNothing();
    void noSelectionShowsMessageAndStaysOpen();
    void noHitKeepsPickerOpen();
    void secondSearchReplacesRowsAndTarget();
    void deliveryGoesToTheOriginThatAsked_data();
    void deliveryGoesToTheOriginThatAsked();
    void goneReceiverGetsNothingAndPickerCloses();
    void failedSearchShowsDatabaseTextAndListsNothing();
    void accessorReturnsTheOpenPickerAndANewOneAfterClosing();

private:
    // Targets the standing-orders receiver as a weekday row; most tests use it with row id 7.
    ArticleTarget weekdayTarget(qint64 rowId = 7) const
    {
        return {m_standingOrders.get(), ArticleOrigin::WeekdayRow, rowId};
    }
    // Targets the statement receiver, used where a delivery must not reach the standing-orders
    // page.
    ArticleTarget statementTarget(qint64 rowId = 5) const
    {
        return {m_statement.get(), ArticleOrigin::StatementRow, rowId};
    }

    // Opened in init and closed in cleanup, so rows a test inserts or updates and tables it
    // renames do not reach the next test; searches relies on this after codesAndPricesShowWhole
    // adds a row.
    CatalogueHome m_home;
    // Recreated for each test so deliveries start empty; held by pointer so a test can destroy one
    // mid-way.
    std::unique_ptr<TestReceiver> m_standingOrders;
    std::unique_ptr<TestReceiver> m_statement;
    // Every text passed to Messages since init, in order.
    QStringList m_messages;
};

void TestFinestraSelezioneArticolo::initTestCase()
{
    // With a US locale, money shows a comma for thousands and a point for decimals, so 1234.5
    // becomes 1,234.50; every expected price string depends on this.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Captures messages instead of showing them, so a test can count them and read their text
    // without a blocking dialog.
    Messages::setShowHandler([this](const QString &text) { m_messages.append(text); });
}

void TestFinestraSelezioneArticolo::init()
{
    // Messages from the previous test would otherwise be counted here.
    m_messages.clear();
    QVERIFY(m_home.open());
    m_standingOrders = std::make_unique<TestReceiver>();
    m_statement = std::make_unique<TestReceiver>();
}

void TestFinestraSelezioneArticolo::cleanup()
{
    // instance() creates a picker if none is open, so there is always one to close; the QPointer
    // turns null once closing has deleted it, and the wait lets the next test start with no
    // picker.
    QPointer<FinestraSelezioneArticolo> picker = FinestraSelezioneArticolo::instance();
    picker->close();
    QTRY_VERIFY(picker.isNull());
    m_standingOrders.reset();
    m_statement.reset();
    m_home.close();
}

void TestFinestraSelezioneArticolo::opensAsTheWindowItIs()
{
    // Asking for the picker is enough to show it: it is visible before any search.
    FinestraSelezioneArticolo *picker = FinestraSelezioneArticolo::instance();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->objectName(), QStringLiteral("FinestraSelezioneArticolo"));
    QCOMPARE(picker->windowTitle(), QStringLiteral("Found items"));
    QCOMPARE(picker->size(), QSize(400, 300));
    QCOMPARE(picker->minimumSize(), QSize(64, 64));
    const Qt::WindowFlags flags = picker->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    // Without a close button the window is left through Cancel, Select or a single-hit delivery.
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!picker->isModal());
    // Not quitting on close keeps the application running when the picker is the last window shut.
    QVERIFY(!picker->testAttribute(Qt::WA_QuitOnClose));

    QCOMPARE(picker->ElencoArticoli()->objectName(), QStringLiteral("ElencoArticoli"));
    // Margins of 20 pixels: 20+360 leaves 20 on the right of 400, and 42+238=280 leaves 20 below
    // 300.
    QCOMPARE(picker->ElencoArticoli()->geometry(), QRect(20, 42, 360, 238));
    QCOMPARE(picker->ElencoArticoli()->ListCount(), 0);
    QCOMPARE(picker->ElencoArticoli()->ColumnCount(), 3);
    QCOMPARE(picker->ElencoArticoli()->ColumnWidths(), QStringLiteral("10%,70%,*"));
    QCOMPARE(picker->ElencoArticoli()->Heading(0), QStringLiteral("Code"));
    QCOMPARE(picker->BottoneSeleziona()->objectName(), QStringLiteral("BottoneSeleziona"));
    QCOMPARE(picker->BottoneSeleziona()->text(), QStringLiteral("Select"));
    // Select is right-aligned: 302+78=380, 20 pixels in from the right edge.
    QCOMPARE(picker->BottoneSeleziona()->geometry(), QRect(302, 9, 78, 24));
    QVERIFY(!picker->BottoneSeleziona()->isEnabled());
    QCOMPARE(picker->PushButton2()->objectName(), QStringLiteral("PushButton2"));
    QCOMPARE(picker->PushButton2()->text(), QStringLiteral("Cancel"));
    QCOMPARE(picker->PushButton2()->geometry(), QRect(20, 9, 69, 24));
    // Both buttons follow the list in the window's tab order; neither is a default button.
    for (QPushButton *button : {picker->BottoneSeleziona(), picker->PushButton2()}) {
        QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
        QVERIFY(!button->autoDefault());
        QVERIFY(!button->isDefault());
    }

    // Growing the window by 100 in each direction enlarges the list by the same amount to 460x338,
    // moves Select right by 100 to 402 and leaves Cancel in place; QTRY waits because the layout
    // follows the resize event.
    picker->resize(500, 400);
    QTRY_COMPARE(picker->ElencoArticoli()->geometry(), QRect(20, 42, 460, 338));
    QCOMPARE(picker->BottoneSeleziona()->geometry(), QRect(402, 9, 78, 24));
    QCOMPARE(picker->PushButton2()->geometry(), QRect(20, 9, 69, 24));
}

// Adds a row whose six-letter code and thousands-separated price are the widest texts in the list,
// then checks that each code and price cell fits its column whole.
void TestFinestraSelezioneArticolo::codesAndPricesShowWhole()
{
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into prodotti values (13, 'XAB123', 'Pane grande', 1234.5)")));
    FinestraSelezioneArticolo *picker = FinestraSelezioneArticolo::instance();
    picker->RicercaCodice(QStringLiteral("XAB"), 1, 0, weekdayTarget());
    ListBase *list = picker->ElencoArticoli();
    // XAB matches XAB1 and XAB123; ordering by description puts Pane comune before Pane grande, so
    // the new row is row 1.
    QCOMPARE(list->ListCount(), 2);
    // Waits for exposure before measuring, since the widths checked are those of the window as
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    // The sizes are pixels, as everywhere in the program.
    QCOMPARE(list->font().pixelSize(), 12);
    QCOMPARE(picker->BottoneSeleziona()->font().pixelSize(), 10);
    QCOMPARE(picker->PushButton2()->font().pixelSize(), 10);
    const QFontMetrics metrics(list->font());
    // Room a cell needs beyond its text: the focus frame margin plus one, on each side.
    const int margins =
        2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (int row = 0; row < list->ListCount(); ++row) {
        for (int column : {0, 2}) {
            const QString text = list->Cell(row, column);
            QVERIFY2(metrics.horizontalAdvance(text) + margins <= list->columnWidth(column),
                     qPrintable(text));
        }
    }
    QCOMPARE(list->Cell(1, 0), QStringLiteral("XAB123"));
    // 1234.5 is listed with grouping and two decimals under the US locale.
    QCOMPARE(list->Cell(1, 2), QStringLiteral("1,234.50"));
    // Same check for the Code heading, using the header font and its own margin on each side.
    const int headingMargins =
        2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list);
    QVERIFY(QFontMetrics(list->horizontalHeader()->font()).horizontalAdvance(list->Heading(0))
                + headingMargins
            <= list->columnWidth(0));
    // The description gives the room and is still the widest column.
    QVERIFY(list->columnWidth(1) > list->columnWidth(0) + list->columnWidth(2));
}

// Each row gives the kind of search, the text, and the codes expected in list order; hits are
// ordered by description, not by code.
void TestFinestraSelezioneArticolo::searches_data()
{
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");

    // Code matching ignores case and matches anywhere in the code: ab finds AB3 and XAB1.
    QTest::newRow("code, lower case finds upper, by description")
        << true << "ab" << QStringList{"AB3", "XAB1"};
    // An empty text matches every product, twelve in this catalogue.
    QTest::newRow("code, empty lists all by description")
        << true << "" << QStringList{"K11", "AB3", "C09", "C10", "M08", "M07", "W12", "XAB1", "S05", "S06", "T04", "F02"};
    // The search text is not escaped, so % and _ keep their SQL LIKE meaning.
    QTest::newRow("code, percent is a wildcard")
        << true << "%" << QStringList{"K11", "AB3", "C09", "C10", "M08", "M07", "W12", "XAB1", "S05", "S06", "T04", "F02"};
    QTest::newRow("code, underscore is a wildcard") << true << "C_" << QStringList{"C09", "C10"};
    // Also finds Sconto 500, since the % inside matches any run of characters.
    QTest::newRow("description, percent inside is a wildcard")
        << false << "Sconto 50%" << QStringList{"S05", "S06"};
    QTest::newRow("description, underscore is a wildcard")
        << false << "a_c" << QStringList{"C09", "C10"};
    // Per the row name, ordering puts upper case before lower even though matching ignores case,
    // so T04 comes before F02.
    QTest::newRow("description, upper case order before lower")
        << false << "torta" << QStringList{"T04", "F02"};
}

// Every row here has at least two hits, so the picker must list them, select nothing, deliver
// nothing and show no message.
void TestFinestraSelezioneArticolo::searches()
{
    QFETCH(bool, byCode);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);

    FinestraSelezioneArticolo *picker = FinestraSelezioneArticolo::instance();
    if (byCode)
        picker->RicercaCodice(text, 1, 0, weekdayTarget());
    else
        picker->RicercaDescrizione(text, 1, 0, weekdayTarget());
    QCOMPARE(listColumn(picker->ElencoArticoli(), 0), codes);
    QCOMPARE(picker->ElencoArticoli()->ListIndex(), -1);
    QVERIFY(m_standingOrders->deliveries.isEmpty());
    QCOMPARE(picker->StatoFinestra, 1);
    QVERIFY(m_messages.isEmpty());
}

// A search with exactly one hit delivers it without waiting for Select, then closes the picker.
void TestFinestraSelezioneArticolo::singleHitIsDeliveredAtOnceWithMoneyText()
{
    QPointer<FinestraSelezioneArticolo> picker = FinestraSelezioneArticolo::instance();
    // The apostrophe must reach the query intact, and the lower-case text still matches Torta
    // O'Neill; 3 is the list index to be handed back.
    picker->RicercaDescrizione(QStringLiteral("o'neill"), 1, 3, weekdayTarget(41));
    QCOMPARE(m_standingOrders->deliveries.size(), 1);
    const Delivery d = m_standingOrders->deliveries.first();
    QCOMPARE(d.article.codice, QStringLiteral("T04"));
    QCOMPARE(d.article.descrizione, QStringLiteral("Torta O'Neill"));
    // The price arrives as money text with two decimals, and the product id arrives as text.
    QCOMPARE(d.article.prezzo, QStringLiteral("12.00"));
    QCOMPARE(d.article.idProdotto, QStringLiteral("4"));
    QCOMPARE(d.rowId, 41);
    QCOMPARE(d.listIndex, 3);
    // Hidden at once but deleted later, which QTRY waits for.
    QVERIFY(!picker->isVisible());
    QTRY_VERIFY(picker.isNull());

    // The old picker is gone, so instance() gives a new one for the next request.
    picker = FinestraSelezioneArticolo::instance();
    picker->RicercaCodice(QStringLiteral("K1"), 1, -1,
                          {m_standingOrders.get(), ArticleOrigin::MonthRow, 9});
    QCOMPARE(m_standingOrders->deliveries.size(), 2);
    // A price of 1234.5 is delivered with its thousands separator, the same text as listed.
    QCOMPARE(m_standingOrders->deliveries.last().article.prezzo, QStringLiteral("1,234.50"));
    QCOMPARE(m_standingOrders->deliveries.last().listIndex, -1);
    QTRY_VERIFY(picker.isNull());
}

// An older form stored the price as typed on an Italian desktop.
void TestFinestraSelezioneArticolo::priceStoredAsTextIsListedAndDelivered()
{
    // The price is bound as the text 2,75; it is read with the comma as decimal point, then listed
    // and delivered as 2.75.
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("update prodotti set prezzo=? where codice in ('XAB1', 'AB3')"),
        {QStringLiteral("2,75")}));
    FinestraSelezioneArticolo *picker = FinestraSelezioneArticolo::instance();
    picker->RicercaCodice(QStringLiteral("AB"), 1, 0, weekdayTarget());
    const ListBase *list = picker->ElencoArticoli();
    QCOMPARE(list->ListCount(), 2);
    QCOMPARE(list->Cell(0, 2), QStringLiteral("2.75"));
    QCOMPARE(list->Cell(1, 2), QStringLiteral("2.75"));
    // A single hit delivers the same normalized text that was listed.
    picker->RicercaCodice(QStringLiteral("XAB1"), 1, 0, weekdayTarget());
    QCOMPARE(m_standingOrders->deliveries.size(), 1);
    QCOMPARE(m_standingOrders->deliveries.first().article.prezzo, QStringLiteral("2.75"));
}

// Prices keep a third decimal when they have one, while whole prices still show two.
void TestFinestraSelezioneArticolo::priceOfThreeDecimalsIsListedWithThem()
{
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("update prodotti set prezzo=1.125 where codice='XAB1'")));
    FinestraSelezioneArticolo *picker = FinestraSelezioneArticolo::instance();
    picker->RicercaCodice(QStringLiteral("AB"), 1, 0, weekdayTarget());
    const ListBase *list = picker->ElencoArticoli();
    QCOMPARE(list->ListCount(), 2);
    // rowCells may hold more than the three shown columns, so only those are compared.
    QCOMPARE(list->rowCells(0).mid(0, 3), QStringList({"AB3", "Ciambella ab", "4.00"}));
    // 1.125 is not rounded to 1.13.
    QCOMPARE(list->rowCells(1).mid(0, 3), QStringList({"XAB1", "Pane comune", "1.125"}));
}

void TestFinestraSelezioneArticolo::singleHitAlsoClosesAPickerWithEarlierRows()
{
    QPointer<FinestraSelezioneArticolo> picker = FinestraSelezioneArticolo::instance();
    // M matches M08 and M07, so the picker stays open with two rows.
    picker->RicercaCodice(QStringLiteral("M"), 1, 0, weekdayTarget());
    QCOMPARE(picker->ElencoArticoli()->ListCount(), 2);
    // While the picker is open, instance() keeps returning the same window.
    QCOMPARE(FinestraSelezioneArticolo::instance(), picker.data());
    // A later single-hit search still delivers and closes, even though the list already held rows.
    picker->RicercaCodice(QStringLiteral("W12"), 1, 0, weekdayTarget());
    QCOMPARE(m_standingOrders->deliveries.size(), 1);
    QCOMPARE(m_standingOrders->deliveries.first().article.codice, QStringLiteral("W12"));
    QTRY_VERIFY(picker.isNull());
}

void TestFinestraSelezioneArticolo::severalHitsWaitForSelect()
{
    QPointer<FinestraSelezioneArticolo> picker = FinestraSelezioneArticolo::instance();
    // 6 is the list index and 3 the row id that the delivery must carry back.
    picker->RicercaCodice(QStringLiteral("S0"), 1, 6, weekdayTarget(3));
    QCOMPARE(picker->ElencoArticoli()->ListCount(), 2);
    QVERIFY(m_standingOrders->deliveries.isEmpty());
    QVERIFY(picker->isVisible());

    // Picks the second row, S06, which follows S05 in description order.
    picker->ElencoArticoli()->setListIndex(1);
    QTest::mouseClick(picker->BottoneSeleziona(), Qt::LeftButton);
    QCOMPARE(m_standingOrders->deliveries.size(), 1);
    const Delivery d = m_standingOrders->deliveries.first();
    QCOMPARE(d.article.codice, QStringLiteral("S06"));
    QCOMPARE(d.article.descrizione, QStringLiteral("Sconto 500"));
    QCOMPARE(d.article.prezzo, QStringLiteral("1.00"));
    QCOMPARE(d.article.idProdotto, QStringLiteral("6"));
    QCOMPARE(d.listIndex, 6);
    QCOMPARE(d.rowId, 3);
    QTRY_VERIFY(picker.isNull());
}

void TestFinestraSelezioneArticolo::selectionEnablesAndDisablesSelect()
{
    FinestraSelezioneArticolo *picker = FinestraSelezioneArticolo::instance();
    // Two hits, so no row is selected and Select starts disabled.
    picker->RicercaCodice(QStringLiteral("ab"), 1, 0, weekdayTarget());
    QVERIFY(!picker->BottoneSeleziona()->isEnabled());
    // Selecting a row enables Select and copies that row into the fields a later Select delivers.
    picker->ElencoArticoli()->setListIndex(0);
    QVERIFY(picker->BottoneSeleziona()->isEnabled());
    QCOMPARE(picker->CodiceArticoloDaInviare, QStringLiteral("AB3"));
    QCOMPARE(picker->PrezzoArticoloDaInviare, QStringLiteral("4.00"));
    // Clearing the selection disables Select again and empties those fields.
    picker->ElencoArticoli()->setListIndex(-1);
    QVERIFY(!picker->BottoneSeleziona()->isEnabled());
    QVERIFY(picker->CodiceArticoloDaInviare.isEmpty());
    QVERIFY(picker->DescrizioneArticoloDaInviare.isEmpty());
}

void TestFinestraSelezioneArticolo::doubleClickDeliversThatRow()
{
    QPointer<FinestraSelezioneArticolo> picker = FinestraSelezioneArticolo::instance();
    // Miele has two hits; row 1 is M07.
    picker->RicercaDescrizione(QStringLiteral("Miele"), 1, 0, weekdayTarget());
    QVERIFY(QTest::qWaitForWindowExposed(picker.data()));
    ListBase *list = picker->ElencoArticoli();
    // Aims at the description cell of row 1.
    const QRect cell = list->visualRect(list->model()->index(1, 1));
    // The single click selects the row; the double click on the same spot then delivers it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_standingOrders->deliveries.size(), 1);
    QCOMPARE(m_standingOrders->deliveries.first().article.codice, QStringLiteral("M07"));
    QTRY_VERIFY(picker.isNull());
}

void TestFinestraSelezioneArticolo::cancelDeliversNothing()
{
    QPointer<FinestraSelezioneArticolo> picker = FinestraSelezioneArticolo::instance();
    picker->RicercaCodice(QStringLiteral("ab"), 1, 0, weekdayTarget());
    picker->ElencoArticoli()->setListIndex(0);
    // Cancel closes the picker even with a row selected, delivers nothing and shows no message.
    QTest::mouseClick(picker->PushButton2(), Qt::LeftButton);
    QTRY_VERIFY(picker.isNull());
    QVERIFY(m_standingOrders->deliveries.isEmpty());
    QVERIFY(m_messages.isEmpty());
}

void TestFinestraSelezioneArticolo::noSelectionShowsMessageAndStaysOpen()
{
    QPointer<FinestraSelezioneArticolo> picker = FinestraSelezioneArticolo::instance();
    picker->RicercaCodice(QStringLiteral("ab"), 1, 0, weekdayTarget());
    // Called directly because Select is disabled without a selection, so a click on it would not
    // reach the handler.
    picker->BottoneSeleziona_Action();
    // Exactly one message, the no-selection text as the program shows it.
    QCOMPARE(m_messages, QStringList{QStringLiteral("Non hai selezionato nessun articolo!")});
    QVERIFY(m_standingOrders->deliveries.isEmpty());
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->ElencoArticoli()->ListCount(), 2);

    // A double click with nothing selected says nothing and delivers nothing.
    picker->ElencoArticoli_DoubleClick();
    // Still only the one message left by Select.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_standingOrders->deliveries.isEmpty());
}

void TestFinestraSelezioneArticolo::noHitKeepsPickerOpen()
{
    FinestraSelezioneArticolo *picker = FinestraSelezioneArticolo::instance();
    picker->RicercaCodice(QStringLiteral("ab"), 1, 0, weekdayTarget());
    // A search with no hit clears the earlier rows but, unlike a single hit, leaves the picker
    // open.
    picker->RicercaCodice(QStringLiteral("nessuno"), 1, 0, weekdayTarget());
    QCOMPARE(picker->ElencoArticoli()->ListCount(), 0);
    QVERIFY(picker->isVisible());
    QVERIFY(!picker->BottoneSeleziona()->isEnabled());
    QVERIFY(m_standingOrders->deliveries.isEmpty());
}

void TestFinestraSelezioneArticolo::secondSearchReplacesRowsAndTarget()
{
    QPointer<FinestraSelezioneArticolo> picker = FinestraSelezioneArticolo::instance();
    // List index 2 and the weekday target, both to be replaced by the next search.
    picker->RicercaCodice(QStringLiteral("ab"), 1, 2, weekdayTarget());
    picker->ElencoArticoli()->setListIndex(0);
    // Replaces rows, list index and target; the earlier selection is dropped, so Select is
    // disabled again.
    picker->RicercaDescrizione(QStringLiteral("Dolce a"), 1, -1, statementTarget(77));
    QCOMPARE(listColumn(picker->ElencoArticoli(), 0), (QStringList{"C09", "C10"}));
    QVERIFY(!picker->BottoneSeleziona()->isEnabled());

    // Row 1 is C10.
    picker->ElencoArticoli()->setListIndex(1);
    picker->BottoneSeleziona_Action();
    // The standing-orders page asked first but must get nothing.
    QVERIFY(m_standingOrders->deliveries.isEmpty());
    QCOMPARE(m_statement->deliveries.size(), 1);
    QCOMPARE(m_statement->deliveries.first().origin, ArticleOrigin::StatementRow);
    QCOMPARE(m_statement->deliveries.first().rowId, 77);
    QCOMPARE(m_statement->deliveries.first().article.codice, QStringLiteral("C10"));
}

// Covers each origin: weekday rows with the first and last list index, and the month and statement
// rows with -1.
void TestFinestraSelezioneArticolo::deliveryGoesToTheOriginThatAsked_data()
{
    // Held as int and converted back, so QTest needs no metatype for the enum.
    QTest::addColumn<int>("origin");
    QTest::addColumn<int>("listIndex");

    QTest::newRow("Sunday list") << int(ArticleOrigin::WeekdayRow) << 0;
    QTest::newRow("Saturday list") << int(ArticleOrigin::WeekdayRow) << 6;
    QTest::newRow("month list") << int(ArticleOrigin::MonthRow) << -1;
    QTest::newRow("customer's statement") << int(ArticleOrigin::StatementRow) << -1;
}

void TestFinestraSelezioneArticolo::deliveryGoesToTheOriginThatAsked()
{
    QFETCH(int, origin);
    QFETCH(int, listIndex);

    const auto kind = ArticleOrigin(origin);
    // Statement rows belong to the statement page and every other origin to the standing-orders
    // page; other is the receiver that must stay empty.
    TestReceiver *asked = kind == ArticleOrigin::StatementRow ? m_statement.get()
                                                              : m_standingOrders.get();
    TestReceiver *other = asked == m_statement.get() ? m_standingOrders.get() : m_statement.get();
    // XAB has a single hit in the unchanged catalogue, so the delivery happens at once.
    FinestraSelezioneArticolo::instance()->RicercaCodice(QStringLiteral("XAB"), 1, listIndex,
                                                         {asked, kind, 12});
    QCOMPARE(asked->deliveries.size(), 1);
    QCOMPARE(asked->deliveries.first().origin, kind);
    QCOMPARE(asked->deliveries.first().listIndex, listIndex);
    QCOMPARE(asked->deliveries.first().rowId, 12);
    QVERIFY(other->deliveries.isEmpty());
}

void TestFinestraSelezioneArticolo::goneReceiverGetsNothingAndPickerCloses()
{
    QPointer<FinestraSelezioneArticolo> picker = FinestraSelezioneArticolo::instance();
    picker->RicercaCodice(QStringLiteral("ab"), 1, 0, weekdayTarget());
    picker->ElencoArticoli()->setListIndex(0);
    // Destroys the receiver that asked while its row is still selected.
    m_standingOrders.reset();
    // The picker still closes, with no message and no delivery.
    picker->BottoneSeleziona_Action();
    QTRY_VERIFY(picker.isNull());
    QVERIFY(m_messages.isEmpty());
    m_standingOrders = std::make_unique<TestReceiver>();
}

void TestFinestraSelezioneArticolo::failedSearchShowsDatabaseTextAndListsNothing()
{
    FinestraSelezioneArticolo *picker = FinestraSelezioneArticolo::instance();
    picker->RicercaCodice(QStringLiteral("ab"), 1, 0, weekdayTarget());
    picker->ElencoArticoli()->setListIndex(0);
    // Renaming the products table makes the next search fail inside the database.
    QVERIFY(runSql(QStringLiteral("alter table prodotti rename to prodotti_altrove")));
    // The failed search also carries a new target, and neither receiver may be reached.
    picker->RicercaCodice(QStringLiteral("ab"), 1, -1, statementTarget());
    QCOMPARE(m_messages.size(), 1);
    // The message carries the database's own error text.
    QVERIFY2(m_messages.first().contains(QStringLiteral("no such table")),
             qPrintable(m_messages.first()));
    // The old rows and selection are cleared, and the picker stays open.
    QCOMPARE(picker->ElencoArticoli()->ListCount(), 0);
    QVERIFY(!picker->BottoneSeleziona()->isEnabled());
    QVERIFY(picker->isVisible());
    QVERIFY(m_standingOrders->deliveries.isEmpty());
    QVERIFY(m_statement->deliveries.isEmpty());
}

void TestFinestraSelezioneArticolo::accessorReturnsTheOpenPickerAndANewOneAfterClosing()
{
    QPointer<FinestraSelezioneArticolo> first = FinestraSelezioneArticolo::instance();
    QCOMPARE(FinestraSelezioneArticolo::instance(), first.data());
    first->RicercaCodice(QStringLiteral("ab"), 1, 0, weekdayTarget());
    first->PushButton2_Action();
    // Closed but not yet deleted: a new request already gets a fresh, empty picker.
    FinestraSelezioneArticolo *second = FinestraSelezioneArticolo::instance();
    QVERIFY(second != first.data());
    QCOMPARE(second->ElencoArticoli()->ListCount(), 0);
    QCOMPARE(second->IndiceTabellaRitorno, 0);
    // cleanup then closes the second picker.
    QTRY_VERIFY(first.isNull());
}

// Creates the application the widgets need and runs every private slot, with init and cleanup
// around each one.
QTEST_MAIN(TestFinestraSelezioneArticolo)
#include "tst_finestraselezionearticolo.moc"
