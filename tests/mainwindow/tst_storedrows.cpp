// A list row whose typed value was refused, or could not be written to a file made read-only
// while the program runs or held by another program, shows what the file holds (what it showed
// before the typing, where the file cannot be read), on screen and on paper, with its totals; the
// message says the change was not saved, and stays.
// A row, customer or product deleted meanwhile (by another program on the file, or on another
// page) is reported when the user writes to it, nothing is stored, and the list shows the file.
// A row save writes only the cells typed into, and the totals follow every stored change.
#include "pagedrivers.h"
#include "../desktopclicks.h"
#include "../databasefile.h"
#include "../printing/pdfcheck.h"
#include "../printing/printtopdf.h"
#include "core/lingua.h"
#include "navigationclicks.h"
#include "mainwindow/window1.h"
#include "standingorders/finestraselezionagiorno.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace PageDrivers;

Q_DECLARE_METATYPE(PageDrivers::Page)

namespace {

// The seeded row of every list: code, description, price, quantity and total.
const QStringList StoredLine{"P1", "Pane", "2.00", "2.00", "4.00"};

const char *const MonthGridRefusal = "The value entered is not a valid number!";

struct EditedList
{
    Page page;
    const char *name;
    const char *refusal;
};

const EditedList Lists[] = {
    {Page::Statement, "statement", MonthGridRefusal},
    {Page::MonthList, "month list", MonthGridRefusal},
    {Page::WeekList, "weekday list",
     "The price or quantity entered is not a valid number!"},
    {Page::DailyList, "daily list", MonthGridRefusal},
};

QStringList lineShown(const ListBase *list, int row)
{
    return list->rowCells(row).mid(0, StoredLine.size());
}

// The words printed on the line of the row whose code is code, left to right.
QStringList printedLine(const QString &pdf, const QString &code)
{
    const QList<PdfCheck::Word> words = PdfCheck::words(pdf);
    const QList<PdfCheck::Word> codes = PdfCheck::wordsNamed(words, code);
    if (codes.size() != 1)
        return {QStringLiteral("%1 printed %2 times").arg(code).arg(codes.size())};
    const PdfCheck::Word &first = codes.first();
    QList<PdfCheck::Word> line;
    for (const PdfCheck::Word &word : words) {
        if (word.page == first.page
            && qAbs(word.box.center().y() - first.box.center().y()) < first.box.height() / 2)
            line.append(word);
    }
    std::sort(line.begin(), line.end(), [](const PdfCheck::Word &a, const PdfCheck::Word &b) {
        return a.box.left() < b.box.left();
    });
    QStringList texts;
    for (const PdfCheck::Word &word : std::as_const(line))
        texts.append(word.text);
    return texts;
}

// Deletes a record as another program on the same file does.
bool deleteElsewhere(const QString &table, qint64 id)
{
    DatabaseFile::runOnFile(appoggioSQLite::dbfile(),
                            {QStringLiteral("delete from %1 where id=%2").arg(table).arg(id)});
    return !QTest::currentTestFailed() && storedValue(table, QStringLiteral("id"), id).isNull();
}

// The box of a check-box cell sits at the cell's left edge.
void clickBox(ListBase *list, int row, int column)
{
    const QModelIndex index = list->listModel()->index(row, column);
    list->scrollTo(index);
    const QRect cell = list->visualRect(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(cell.left() + 10, cell.center().y()));
}

QList<QStringList> allRows(const ListBase *list)
{
    QList<QStringList> rows;
    for (int row = 0; row < list->ListCount(); ++row)
        rows.append(list->rowCells(row));
    return rows;
}

// Whether a row of the list shows the description (the amounts due show a date for the code).
bool showsDescription(const ListBase *list, const QString &description)
{
    for (int row = 0; row < list->ListCount(); ++row) {
        if (list->Cell(row, 1) == description)
            return true;
    }
    return false;
}

// A second purchase on the day of purchase 10, which stays: the lists' totals must follow.
const char *const SecondPurchase =
    "insert into acquisti (id,idcli,data,giorno,mese,anno,codice,descrizione,prezzo,quantita,"
    "totale,consegnato,pagato) select 11,idcli,data,giorno,mese,anno,'P2','Latte',1,3,3,0,0 "
    "from acquisti where id=10";

// Seeds the driver's page with purchase 11 beside purchase 10 and builds it.
bool openWithSecondPurchase(PageDriver *driver)
{
    return driver->seed()
        && (driver->table() != QLatin1String("acquisti")
            || TestDatabase::run({QString::fromLatin1(SecondPurchase)}))
        && driver->build();
}

// A data table of one column, the page.
// What the user is told when the product or the customer a write is for was deleted meanwhile.
const QString ProductGone = QStringLiteral("This product no longer exists: it was deleted meanwhile.");
const QString CustomerGone =
    QStringLiteral("This customer no longer exists: it was deleted meanwhile.");

void addPages(std::initializer_list<std::pair<const char *, Page>> pages)
{
    QTest::addColumn<Page>("page");
    for (const auto &[name, page] : pages)
        QTest::newRow(name) << page;
}

// A data table of one column, the four lists a row is typed into.
void addEditedLists()
{
    QTest::addColumn<Page>("page");
    for (const EditedList &list : Lists)
        QTest::newRow(list.name) << list.page;
}

// Clicks into the cell, types text over what it shows and clicks into leaveTo of the same row.
void typeAndLeave(ListBoxModificabili *list, int row, int column, const QString &text,
                  int leaveTo = 0)
{
    clickCell(list, row, column);
    QLineEdit *editor = list->ActiveTextControl();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    clickCell(list, row, leaveTo);
    QCOMPARE(list->editingColumn(), leaveTo);
}

// The weighed purchase 11, 0.375 kg at 3.45, next to the drivers' purchase 10 (2 x 2.00) on
// the day the page lists.
bool seedWeighedPurchase(Page page)
{
    const QDate day = page == Page::DailyList ? QDate::currentDate() : QDate(2024, 3, 5);
    return appoggioSQLite::execute(
        QStringLiteral("insert into acquisti (id,idcli,data,giorno,mese,anno,codice,descrizione,"
                       "prezzo,quantita,totale,consegnato,pagato) "
                       "values (11,1,?,?,?,?,'F1','Formaggio',3.45,0.375,1.29375,0,0)"),
        {day, day.day(), day.month(), day.year()});
}

// The total of a list: the last row, or the one under the separator on the amounts due.
QString totalShown(const ListBase *list)
{
    for (int r = 0; r + 1 < list->ListCount(); ++r) {
        if (list->Cell(r, MonthGrid::ColTotal) == MonthGrid::separatorText())
            return list->Cell(r + 1, MonthGrid::ColTotal);
    }
    return QStringLiteral("<no total>");
}

// Seeds the driver's page with a second record listed right after the edited one, and builds
// it; the second record's id.
qint64 openWithNextRecord(PageDriver *driver)
{
    if (driver->table() == QLatin1String("acquisti"))
        return openWithSecondPurchase(driver) ? 11 : 0;
    return driver->seed()
            && TestDatabase::run({"insert into giornisettimana (id,idcliente,giornosett,codice,"
                                  "descrizione,prezzo,quantita,totale) "
                                  "values (2,1,3,'P2','Latte',1,3,3)"})
            && driver->build()
        ? 2
        : 0;
}

// A click on a tab of the tab widget, as the user makes it.
void clickTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(tabs->currentIndex(), index);
}

bool printed(const QString &pdf, const QString &word)
{
    return !PdfCheck::wordsNamed(PdfCheck::words(pdf), word).isEmpty();
}

int timesPrinted(const QString &pdf, const QString &word)
{
    return int(PdfCheck::wordsNamed(PdfCheck::words(pdf), word).size());
}

// Purchases first..last on the day of purchase 10, with codes "F<id>" and the given amounts.
bool seedPurchasesBeside(int first, int last, const QString &price, const QString &quantity,
                         const QString &total)
{
    QStringList inserts;
    for (int id = first; id <= last; ++id) {
        inserts.append(QStringLiteral("insert into acquisti (id,idcli,data,giorno,mese,anno,codice,"
                                      "descrizione,prezzo,quantita,totale,consegnato,pagato) "
                                      "select %1,idcli,data,giorno,mese,anno,'F%1','Formaggio',"
                                      "%2,%3,%4,0,0 from acquisti where id=10")
                           .arg(QString::number(id), price, quantity, total));
    }
    return TestDatabase::run(inserts);
}

// The hidden purchase id: the daily list keeps it before where the month grid has it.
int purchaseIdColumn(const ListBase *list)
{
    return list->ColumnCount() == MonthGrid::ColumnCount
        ? int(MonthGrid::ColPurchaseId)
        : int(ContainerCalendarioGiorno::ColIdAcquisto);
}

int rowOfPurchaseShown(const ListBase *list, qint64 id)
{
    for (int row = 0; row < list->ListCount(); ++row) {
        if (list->Cell(row, purchaseIdColumn(list)) == QString::number(id))
            return row;
    }
    return -1;
}

// How the user writes to a row of a customer's.
enum class RowWrite { PriceTyped, Ticked, OkAll, PaidAll, Picked };

// The data file as a typed value is left: free, opened read-only, or held by another program from
// reading and writing, or from writing alone.
enum class FileState { Free, ReadOnly, Held, HeldForWriting };
// How the cell typed into is left: a click on another cell of its row, Tab, or a click on the row
// below.
enum class Leave { CellOfRow, Tab, NextRow };

// What the list's purchase lines add up to, as they read.
double sumOfLinesShown(const ListBase *list)
{
    double sum = 0;
    for (int row = 0; row < list->ListCount(); ++row) {
        if (!list->Cell(row, purchaseIdColumn(list)).isEmpty())
            sum += QLocale().toDouble(list->Cell(row, MonthGrid::ColTotal));
    }
    return sum;
}

// How the user adds a row: after deleting the one the picker waits for, or in a file whose table
// holds the highest id there is.
enum class RowAdded { WeekdayPlus, RepeatForAllWeek, AddRow, Autocompile, ProductForm, CustomerForm };

// Rossi and Bianchi, two breads in the catalogue, a Monday row of each and two purchases of
// Bianchi in May 2024, the second the highest of the file.
const QStringList TwoCustomers{
    "insert into clienti (id,nome,zona) values (1,'Rossi','NORD'),(2,'Bianchi','NORD')",
    "insert into prodotti (id,codice,descrizione,prezzo) values "
    "(31,'PB','Pane bianco',2.5),(32,'PN','Pane nero',3)",
    "insert into giornisettimana (id,idcliente,giornosett,codice,descrizione,prezzo,quantita,"
    "totale) values (1,1,2,'P1','Pane',1.5,2,3),(2,2,2,'P2','Latte',1,1,1)",
    "insert into acquisti (id,idcli,data,giorno,mese,anno,codice,descrizione,prezzo,quantita,"
    "totale,consegnato,pagato) values (20,2,'2024-05-02',2,5,2024,'P2','Latte',1,1,1,0,0),"
    "(21,2,'2024-05-03',3,5,2024,'P2','Latte',1,1,1,0,0)"};

void chooseCustomer(ListBase *customers, const QString &name)
{
    for (int row = 0; row < customers->ListCount(); ++row) {
        if (customers->Cell(row, 0) == name) {
            clickCell(customers, row, 0);
            QVERIFY(customers->Selected(row));
            return;
        }
    }
    QFAIL(qPrintable(name));
}

// How many rows of the table hold the product.
int rowsHolding(const QString &table, qint64 product)
{
    QSqlQuery query(appoggioSQLite::db());
    return query.exec(QStringLiteral("select count(*) from %1 where idprodotto=%2")
                          .arg(table)
                          .arg(product))
            && query.next()
        ? query.value(0).toInt()
        : -1;
}

} // namespace

Q_DECLARE_METATYPE(RowAdded)
Q_DECLARE_METATYPE(RowWrite)
Q_DECLARE_METATYPE(FileState)
Q_DECLARE_METATYPE(Leave)

class TestStoredRows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowLeftUnstoredShowsWhatTheFileHolds_data();
    void rowLeftUnstoredShowsWhatTheFileHolds();
    void rowDeletedMeanwhileIsReportedAndLeavesTheList_data();
    void rowDeletedMeanwhileIsReportedAndLeavesTheList();
    void formOfRecordDeletedMeanwhileKeepsTheTypingAndLeavesTheList_data();
    void formOfRecordDeletedMeanwhileKeepsTheTypingAndLeavesTheList();
    void newWeekdayRowsForCustomerDeletedMeanwhileStoreNothing_data();
    void newWeekdayRowsForCustomerDeletedMeanwhileStoreNothing();
    void newMonthRowForCustomerDeletedMeanwhileStoresNothing();
    void rowOfCustomerDeletedMeanwhileStoresNothing_data();
    void rowOfCustomerDeletedMeanwhileStoresNothing();
    void spaceOnACheckCellTicksItAsAClickDoes_data();
    void spaceOnACheckCellTicksItAsAClickDoes();
    void customerDeletedMeanwhileIsPrintedNowhere_data();
    void customerDeletedMeanwhileIsPrintedNowhere();
    void articleDeletedMeanwhileIsWrittenNowhere_data();
    void articleDeletedMeanwhileIsWrittenNowhere();
    void articleChosenKeepsItsStoredPrice_data();
    void articleChosenKeepsItsStoredPrice();
    void articleChosenForARowGoneFromItsListIsReported_data();
    void articleChosenForARowGoneFromItsListIsReported();
    void articleChosenWhileTheFileIsHeldIsShownNowhere_data();
    void articleChosenWhileTheFileIsHeldIsShownNowhere();
    void articleChangedInTheCatalogueIsWrittenAsItStands_data();
    void articleChangedInTheCatalogueIsWrittenAsItStands();
    void totalFollowsAStoredEdit_data();
    void totalFollowsAStoredEdit();
    void saveWritesOnlyTheCellsTypedInto_data();
    void saveWritesOnlyTheCellsTypedInto();
    void paidTickLeavesTheBill_data();
    void paidTickLeavesTheBill();
    void typedPriceStoresTheLineInWholeCents_data();
    void typedPriceStoresTheLineInWholeCents();
    void typedWeighedLinesAddUpToTheTotal_data();
    void typedWeighedLinesAddUpToTheTotal();
    void fileHoldingFractionsOfACentBillsItsLinesAsShown_data();
    void fileHoldingFractionsOfACentBillsItsLinesAsShown();
    void thirdDecimalIsShownAndPrinted_data();
    void thirdDecimalIsShownAndPrinted();
    void frenchThousandsGroupWithAnySpace_data();
    void frenchThousandsGroupWithAnySpace();
    void quantityTypedAfterAPickIsStoredHoweverTheCellIsLeft_data();
    void quantityTypedAfterAPickIsStoredHoweverTheCellIsLeft();
    void typingAfterARowGoneReachesNoOtherRecord_data();
    void typingAfterARowGoneReachesNoOtherRecord();
    void cellTypedBackOrEscapedWritesNothing_data();
    void cellTypedBackOrEscapedWritesNothing();
    void articleChosenForARowGoneReachesNoRowAddedSince_data();
    void articleChosenForARowGoneReachesNoRowAddedSince();
    void productGoneIsNamedThoughAnotherWasAddedSince_data();
    void productGoneIsNamedThoughAnotherWasAddedSince();
    void typingOnARowGoneReachesNoRowAnotherProgramAdded_data();
    void typingOnARowGoneReachesNoRowAnotherProgramAdded();
    void clickThatLeftACellReachesNoOtherListReadAgain_data();
    void clickThatLeftACellReachesNoOtherListReadAgain();
    void idThatCannotGrowIsToldAndNothingStored_data();
    void idThatCannotGrowIsToldAndNothingStored();

private:
    // Builds the driver's page over a catalogue of products (SQL values) and searches it for text
    // with Return in the description cell of the driver's row, as the user does.
    void searchCatalogueFromRow(PageDriver *driver, const char *products, const QString &text);
    static void addPickingLists();
    // The same over two breads, searched as "Pane ": the picker waiting for a choice, or null.
    FinestraSelezioneArticolo *searchTwoBreads(PageDriver *driver);
    // Prints the driver's list to a PDF named after the data row; empty when the page has no
    // print button for it.
    QString printList(PageDriver &driver);

    std::unique_ptr<TestDatabase> m_db;
    QTemporaryDir m_pdfDir;
};

QString TestStoredRows::printList(PageDriver &driver)
{
    QPushButton *print = driver.printButton();
    if (!print)
        return QString();
    const QString pdf = m_pdfDir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    PrintToPdf::answerDialogs(pdf);
    QTest::mouseClick(print, Qt::LeftButton);
    return pdf;
}

void TestStoredRows::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
}

void TestStoredRows::cleanup()
{
    if (FinestraSelezioneArticolo *picker = openPicker()) {
        picker->close();
        delete picker;
    }
    FinestraSelezionaGIorno::setExecHandler({});
    PrintToPdf::restoreDialogs();
    appoggioSQLite::db().setConnectOptions(QString());
    m_db.reset();
}

void TestStoredRows::rowLeftUnstoredShowsWhatTheFileHolds_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<FileState>("file");
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<QString>("message");

    const QString readOnly = QStringLiteral(
        "The data file cannot be changed: you can look, nothing you change will be saved.");
    const QString notSaved =
        QStringLiteral("Another program is using the data file: the change was not saved.");
    for (const EditedList &list : Lists) {
        const QString refusal = QString::fromUtf8(list.refusal);
        QTest::addRow("%s, quantity refused", list.name)
            << list.page << "quantita" << "2x" << FileState::Free << Leave::CellOfRow << refusal;
        QTest::addRow("%s, price refused", list.name)
            << list.page << "prezzo" << "abc" << FileState::Free << Leave::CellOfRow << refusal;
        QTest::addRow("%s, quantity not written", list.name)
            << list.page << "quantita" << "3" << FileState::ReadOnly << Leave::CellOfRow
            << readOnly;
        QTest::addRow("%s, description not written", list.name)
            << list.page << "descrizione" << "Torta" << FileState::ReadOnly << Leave::CellOfRow
            << readOnly;
        // Another program holding the file keeps it from being read too: the row shows what it
        // showed before the typing.
        QTest::addRow("%s, quantity while held", list.name)
            << list.page << "quantita" << "7" << FileState::Held << Leave::CellOfRow << notSaved;
        QTest::addRow("%s, quantity while held, left by Tab", list.name)
            << list.page << "quantita" << "7" << FileState::Held << Leave::Tab << notSaved;
        QTest::addRow("%s, price while held, left for the next row", list.name)
            << list.page << "prezzo" << "9" << FileState::Held << Leave::NextRow << notSaved;
        QTest::addRow("%s, quantity refused while held", list.name)
            << list.page << "quantita" << "2x" << FileState::Held << Leave::CellOfRow
            << notSaved;
        QTest::addRow("%s, quantity while held for writing, left by Tab", list.name)
            << list.page << "quantita" << "7" << FileState::HeldForWriting << Leave::Tab
            << notSaved;
    }
}

void TestStoredRows::rowLeftUnstoredShowsWhatTheFileHolds()
{
    QFETCH(Page, page);
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(FileState, file);
    QFETCH(Leave, leave);
    QFETCH(QString, message);

    const std::unique_ptr<PageDriver> driver = driverFor(page);
    // Tab and a click on the next row leave for the row of another record.
    const qint64 next = leave == Leave::CellOfRow ? 0 : openWithNextRecord(driver.get());
    QVERIFY(leave == Leave::CellOfRow ? driver->open() : next > 0);
    QWidget *shown = driver->showList();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    ListBoxModificabili *list = driver->editedList();
    const int row = driver->editedRow();
    QCOMPARE(lineShown(list, row), StoredLine);
    const QList<QStringList> rowsBefore = allRows(list);
    const QVariant before = driver->stored(column);

    clickCell(list, row, cellOfColumn(column));
    QLineEdit *editor = list->ActiveTextControl();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    // The file turns unchangeable or busy while the user types.
    DatabaseFile::FileLock hold;
    switch (file) {
    case FileState::Free:
        break;
    case FileState::ReadOnly: {
        QSqlDatabase connection = appoggioSQLite::db();
        connection.close();
        connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(connection.open());
        break;
    }
    case FileState::Held:
    case FileState::HeldForWriting:
        // The program gives up on the file at once instead of waiting for it.
        QVERIFY(appoggioSQLite::execute(QStringLiteral("PRAGMA busy_timeout=0")));
        QVERIFY(hold.take(appoggioSQLite::dbfile(),
                          file == FileState::Held ? QStringLiteral("BEGIN EXCLUSIVE")
                                                  : QStringLiteral("BEGIN IMMEDIATE")));
        break;
    }
    switch (leave) {
    case Leave::CellOfRow:
        clickCell(list, row, 0);
        QCOMPARE(list->editingColumn(), 0);
        break;
    case Leave::Tab:
        QTest::keyClick(editor, Qt::Key_Tab);
        QVERIFY(list->editingRow() >= row);
        break;
    case Leave::NextRow:
        clickCell(list, row + 1, cellOfColumn(QStringLiteral("descrizione")));
        QCOMPARE(list->editingRow(), row + 1);
        break;
    }

    QVERIFY(!m_db->shown.isEmpty());
    QVERIFY2(m_db->shown.first().contains(message), qPrintable(m_db->shown.first()));
    // A click or Tab into another row also shows that row, whose reading may say more.
    if (leave == Leave::CellOfRow)
        QCOMPARE(m_db->shown.size(), 1);
    const qsizetype boxes = m_db->shown.size();
    hold.release();
    QCOMPARE(driver->stored(column), before);
    QCOMPARE(lineShown(list, row), StoredLine);
    // Every other row and the totals as before: nothing was stored.
    list->finishEditing();
    QCOMPARE(allRows(list), rowsBefore);
    QCOMPARE(m_db->shown.size(), boxes);

    const QString pdf = printList(*driver);
    if (!pdf.isEmpty())
        QCOMPARE(printedLine(pdf, StoredLine.first()), StoredLine);
}

void TestStoredRows::rowDeletedMeanwhileIsReportedAndLeavesTheList_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("text");
    for (const EditedList &list : Lists) {
        QTest::addRow("%s, typed", list.name) << list.page << false << "7";
        // The row gone wins over the number refused: the list shows the file, not "2x".
        QTest::addRow("%s, no number typed", list.name) << list.page << false << "2x";
    }
    QTest::newRow("statement, ticked") << Page::Statement << true << "";
    QTest::newRow("month list, ticked") << Page::MonthList << true << "";
    QTest::newRow("daily list, ticked") << Page::DailyList << true << "";
    QTest::newRow("amounts due, ticked") << Page::AmountsDue << true << "";
}

void TestStoredRows::rowDeletedMeanwhileIsReportedAndLeavesTheList()
{
    QFETCH(Page, page);
    QFETCH(bool, tick);
    QFETCH(QString, text);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(openWithSecondPurchase(driver.get()));
    QVERIFY(QTest::qWaitForWindowExposed(driver->showList()));
    ListBase *list = driver->tickedList();
    const int row = driver->editedRow();
    QCOMPARE(list->Cell(row, 1), StoredLine.at(1));
    QVERIFY(deleteElsewhere(driver->table(), driver->rowId()));

    if (tick) {
        clickBox(list, row, MonthGrid::ColDelivered);
    } else {
        ListBoxModificabili *edited = driver->editedList();
        clickCell(edited, row, cellOfColumn(QStringLiteral("quantita")));
        QLineEdit *editor = edited->ActiveTextControl();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        clickCell(edited, row, 0);
    }

    QCOMPARE(m_db->shown, QStringList{appoggioSQLite::recordGoneText()});
    QVERIFY(driver->stored(QStringLiteral("id")).isNull());
    QVERIFY(!showsDescription(list, StoredLine.at(1)));
    // Rows and totals as a page built on the file shows them.
    const std::unique_ptr<PageDriver> fresh = driverFor(page);
    fresh->build();
    QCOMPARE(allRows(list), allRows(fresh->tickedList()));

    const QString pdf = printList(*driver);
    if (pdf.isEmpty())
        return;
    const QList<PdfCheck::Word> words = PdfCheck::words(pdf);
    QVERIFY(PdfCheck::wordsNamed(words, StoredLine.first()).isEmpty());
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("P2")).size(), 1);
}

void TestStoredRows::formOfRecordDeletedMeanwhileKeepsTheTypingAndLeavesTheList_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("message");
    QTest::newRow("products") << Page::Products << ProductGone;
    QTest::newRow("customers") << Page::Customers << CustomerGone;
}

void TestStoredRows::formOfRecordDeletedMeanwhileKeepsTheTypingAndLeavesTheList()
{
    QFETCH(Page, page);
    QFETCH(QString, message);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->open());
    QVERIFY(deleteElsewhere(driver->table(), driver->rowId()));

    driver->write();

    QCOMPARE(m_db->shown, QStringList{message});
    QCOMPARE(driver->storedRowCount(), 0);
    // The form is not cleared as if it had saved; the list has lost the record.
    QCOMPARE(driver->shown(driver->writtenColumn()), QStringLiteral("Nuovo"));
    QCOMPARE(driver->searchList()->ListCount(), 0);
}

void TestStoredRows::newWeekdayRowsForCustomerDeletedMeanwhileStoreNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("+ of Tuesday") << "BevelButton4";
    QTest::newRow("repeat for all week") << "BevelButton14";
}

void TestStoredRows::newWeekdayRowsForCustomerDeletedMeanwhileStoreNothing()
{
    QFETCH(QString, button);
    WeekListDriver driver;
    QVERIFY(driver.seed());
    // A Monday row that "Repeat for all week" copies.
    QVERIFY(TestDatabase::run({"insert into giornisettimana (id,idcliente,giornosett,codice) "
                               "values (2,1,2,'P2')"}));
    QVERIFY(driver.build());
    QVERIFY(QTest::qWaitForWindowExposed(driver.showList()));
    QVERIFY(deleteElsewhere(QStringLiteral("clienti"), 1));

    QTest::mouseClick(driver.page->findChild<QPushButton *>(button), Qt::LeftButton);

    QCOMPARE(m_db->shown, QStringList{CustomerGone});
    QCOMPARE(driver.storedRowCount(), 2);
    // He leaves the page: nobody is chosen, and his week is shown no more.
    QCOMPARE(driver.page->ElencoClienti()->ListCount(), 0);
    QCOMPARE(driver.page->IdClienteSelezionato, QString());
    QCOMPARE(driver.editedList()->ListCount(), 0);
    QTest::mouseClick(driver.page->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(m_db->shown.size(), 1);
}

void TestStoredRows::newMonthRowForCustomerDeletedMeanwhileStoresNothing()
{
    MonthListDriver<ContainerCalendario> driver;
    QVERIFY(driver.open());
    QVERIFY(QTest::qWaitForWindowExposed(driver.showList()));
    QVERIFY(deleteElsewhere(QStringLiteral("clienti"), 1));
    int answer = -1;
    FinestraSelezionaGIorno::setExecHandler([&answer](FinestraSelezionaGIorno &sheet) {
        sheet.MenuGiorno()->setCurrentIndex(9);
        sheet.BevelButton1()->click();
        answer = sheet.result();
        return answer;
    });

    driver.page->BevelButton11()->click();

    QCOMPARE(m_db->shown, QStringList{CustomerGone});
    QCOMPARE(driver.storedRowCount(), 1);
    QCOMPARE(answer, int(QDialog::Rejected));
    QCOMPARE(driver.page->ElencoClienti()->ListCount(), 0);
    QCOMPARE(driver.page->IdClienteSelezionato, QString());
    const QList<QStringList> rows = allRows(driver.page->ListaMese());
    QVERIFY(std::none_of(rows.begin(), rows.end(), [](const QStringList &cells) {
        return cells.contains(QStringLiteral("New row"));
    }));
}

void TestStoredRows::rowOfCustomerDeletedMeanwhileStoresNothing_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<RowWrite>("write");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    for (const EditedList &list : Lists) {
        QTest::addRow("%s, price typed", list.name)
            << list.page << RowWrite::PriceTyped << "prezzo" << QVariant(2.0);
    }
    for (const auto &[name, page] : {std::pair("statement", Page::Statement),
                                     std::pair("month list", Page::MonthList),
                                     std::pair("daily list", Page::DailyList),
                                     std::pair("amounts due", Page::AmountsDue)}) {
        QTest::addRow("%s, delivered ticked", name)
            << page << RowWrite::Ticked << "consegnato" << QVariant(0);
    }
    QTest::newRow("month list, Ok all")
        << Page::MonthList << RowWrite::OkAll << "consegnato" << QVariant(0);
    QTest::newRow("month list, Paid all")
        << Page::MonthList << RowWrite::PaidAll << "pagato" << QVariant(0);
    for (const auto &[name, page] : {std::pair("statement", Page::Statement),
                                     std::pair("month list", Page::MonthList),
                                     std::pair("weekday list", Page::WeekList)}) {
        QTest::addRow("%s, article picked", name)
            << page << RowWrite::Picked << "codice" << QVariant(QStringLiteral("P1"));
    }
}

// Another copy of the program deletes the customer whose rows a page shows: whatever the user
// then writes to one of them is refused with the customer's message, and nothing is stored on
// a row no page would show again.
void TestStoredRows::rowOfCustomerDeletedMeanwhileStoresNothing()
{
    QFETCH(Page, page);
    QFETCH(RowWrite, write);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    FinestraSelezioneArticolo *picker = nullptr;
    if (write == RowWrite::Picked) {
        picker = searchTwoBreads(driver.get());
        QVERIFY(picker);
    } else {
        QVERIFY(driver->open());
        QVERIFY(QTest::qWaitForWindowExposed(driver->showList()));
    }
    ListBase *list = write == RowWrite::PriceTyped ? driver->editedList() : driver->tickedList();
    // The row by its code, or by its description where the first cell is a date.
    const auto rowShown = [list] {
        const QList<QStringList> rows = allRows(list);
        return std::any_of(rows.cbegin(), rows.cend(), [](const QStringList &cells) {
            return cells.value(0) == StoredLine.at(0) || cells.value(1) == StoredLine.at(1);
        });
    };
    QVERIFY(rowShown());
    QVERIFY(deleteElsewhere(QStringLiteral("clienti"), 1));

    switch (write) {
    case RowWrite::PriceTyped: {
        ListBoxModificabili *edited = driver->editedList();
        clickCell(edited, driver->editedRow(), cellOfColumn(column));
        QLineEdit *editor = edited->ActiveTextControl();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("7"));
        clickCell(edited, driver->editedRow(), 0);
        break;
    }
    case RowWrite::Ticked:
        clickBox(list, driver->editedRow(), MonthGrid::ColDelivered);
        break;
    case RowWrite::OkAll:
    case RowWrite::PaidAll: {
        auto *month = static_cast<MonthListDriver<ContainerCalendario> *>(driver.get());
        QTest::mouseClick(write == RowWrite::OkAll ? month->page->BevelButton15()
                                                   : month->page->BevelButton16(),
                          Qt::LeftButton);
        break;
    }
    case RowWrite::Picked:
        picker->ElencoArticoli()->setListIndex(0);
        QCOMPARE(picker->CodiceArticoloDaInviare, QStringLiteral("PB"));
        picker->BottoneSeleziona()->click();
        break;
    }

    QCOMPARE(m_db->shown, QStringList{CustomerGone});
    QCOMPARE(driver->stored(column), stored);
    // His rows have left the page.
    QVERIFY(!rowShown());
}

void TestStoredRows::spaceOnACheckCellTicksItAsAClickDoes_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("space");
    for (const auto &[name, page] : {std::pair("statement", Page::Statement),
                                     std::pair("month list", Page::MonthList),
                                     std::pair("daily list", Page::DailyList),
                                     std::pair("amounts due", Page::AmountsDue)}) {
        QTest::addRow("%s, clicked", name) << page << false;
        QTest::addRow("%s, Space", name) << page << true;
    }
}

// The delivered box of a row, ticked with a click on it or with Space once its cell has the focus,
// is stored and shown ticked; ticked again, it is stored and shown unticked.
void TestStoredRows::spaceOnACheckCellTicksItAsAClickDoes()
{
    QFETCH(Page, page);
    QFETCH(bool, space);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->open());
    QVERIFY(QTest::qWaitForWindowExposed(driver->showList()));
    ListBase *list = driver->tickedList();
    const int row = driver->editedRow();
    const QModelIndex index = list->listModel()->index(row, MonthGrid::ColDelivered);
    QVERIFY(!list->CellCheck(row, MonthGrid::ColDelivered));
    QCOMPARE(driver->stored(QStringLiteral("consegnato")).toInt(), 0);
    const auto tick = [&] {
        if (!space) {
            clickBox(list, row, MonthGrid::ColDelivered);
            return;
        }
        // The cell clicked beside its box has the focus, and keeps it: Space ticks it.
        if (list->currentIndex() != index) {
            const QRect cell = list->visualRect(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              QPoint(cell.right() - 2, cell.center().y()));
        }
        QCOMPARE(list->currentIndex(), index);
        QCOMPARE(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Space);
    };

    tick();
    QVERIFY(list->CellCheck(row, MonthGrid::ColDelivered));
    QCOMPARE(driver->stored(QStringLiteral("consegnato")).toInt(), 1);
    tick();
    QVERIFY(!list->CellCheck(row, MonthGrid::ColDelivered));
    QCOMPARE(driver->stored(QStringLiteral("consegnato")).toInt(), 0);
    QVERIFY(m_db->shown.isEmpty());
}

void TestStoredRows::customerDeletedMeanwhileIsPrintedNowhere_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("refused");
    QTest::newRow("statement") << Page::Statement << "BevelButton7" << true;
    QTest::newRow("month list, Print") << Page::MonthList << "BevelButton13" << true;
    QTest::newRow("month list, Print all") << Page::MonthList << "BevelButton17" << true;
    QTest::newRow("daily list") << Page::DailyList << "BevelButton3" << false;
    QTest::newRow("daily labels") << Page::DailyList << "BevelButton2" << true;
}

// Another copy of the program deletes the customer whose rows a page shows, then the user prints:
// his statement, month or labels are refused with the customer's message, the page reads the file
// again and nothing is printed; the daily list prints the day as the file now holds it.
void TestStoredRows::customerDeletedMeanwhileIsPrintedNowhere()
{
    QFETCH(Page, page);
    QFETCH(QString, button);
    QFETCH(bool, refused);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->seed());
    QVERIFY(TestDatabase::run({"update clienti set costoservizio=10 where id=1"}));
    // On the daily list, Bruno buys on the same day and stays.
    QVERIFY(refused
            || TestDatabase::run(
                {"insert into clienti (id,nome,zona) values (2,'Bruno','NORD')",
                 "insert into acquisti (id,idcli,data,giorno,mese,anno,codice,descrizione,"
                 "prezzo,quantita,totale,consegnato,pagato) select 20,2,data,giorno,mese,anno,"
                 "'B2','Burro',3,1,3,0,0 from acquisti where id=10"}));
    QVERIFY(driver->build());
    QWidget *shown = driver->showList();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    ListBase *list = driver->tickedList();
    const auto rowShown = [list] {
        const QList<QStringList> rows = allRows(list);
        return std::any_of(rows.cbegin(), rows.cend(), [](const QStringList &cells) {
            return cells.value(0) == StoredLine.at(0);
        });
    };
    QVERIFY(rowShown());
    QVERIFY(deleteElsewhere(QStringLiteral("clienti"), 1));

    auto *print = shown->findChild<QPushButton *>(button);
    QVERIFY(print);
    const QString pdf = m_pdfDir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    PrintToPdf::answerDialogs(pdf);
    QTest::mouseClick(print, Qt::LeftButton);

    QCOMPARE(m_db->shown, refused ? QStringList{CustomerGone} : QStringList());
    // His rows have left the page.
    QVERIFY(!rowShown());
    if (refused) {
        QVERIFY(!QFileInfo::exists(pdf));
        return;
    }
    QVERIFY(printed(pdf, QStringLiteral("B2")));
    QVERIFY(printed(pdf, QStringLiteral("Bruno")));
    QVERIFY(!printed(pdf, QStringLiteral("Anna")));
    QVERIFY(!printed(pdf, StoredLine.at(0)));
    QVERIFY(!printed(pdf, QStringLiteral("7.00")));
}

// A data table of the lists whose rows open the article picker.
void TestStoredRows::addPickingLists()
{
    addPages({{"weekday list", Page::WeekList},
              {"statement", Page::Statement},
              {"month list", Page::MonthList}});
}

void TestStoredRows::searchCatalogueFromRow(PageDriver *driver, const char *products,
                                            const QString &text)
{
    QVERIFY(driver->seed());
    QVERIFY(TestDatabase::run(
        {QStringLiteral("insert into prodotti (id,codice,descrizione,prezzo) values ")
         + QLatin1String(products)}));
    QVERIFY(driver->build());
    QVERIFY(QTest::qWaitForWindowExposed(driver->showList()));
    searchFromCell(driver->editedList(), driver->editedRow(), text);
}

FinestraSelezioneArticolo *TestStoredRows::searchTwoBreads(PageDriver *driver)
{
    searchCatalogueFromRow(driver, "(31,'PB','Pane bianco',2.5),(32,'PN','Pane nero',3)",
                           QStringLiteral("Pane "));
    FinestraSelezioneArticolo *picker = QTest::currentTestFailed() ? nullptr : openPicker();
    return picker && picker->ElencoArticoli()->ListCount() == 2 ? picker : nullptr;
}

void TestStoredRows::articleDeletedMeanwhileIsWrittenNowhere_data()
{
    addPickingLists();
}

void TestStoredRows::articleDeletedMeanwhileIsWrittenNowhere()
{
    QFETCH(Page, page);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    FinestraSelezioneArticolo *picker = searchTwoBreads(driver.get());
    QVERIFY(picker);
    const QVariant description = driver->stored(QStringLiteral("descrizione"));

    // Meanwhile the products page deletes the white bread.
    ContainerProdotti products;
    products.ElencoProdotti()->setListIndex(0);
    QCOMPARE(products.IdProdottoSelezionato, QStringLiteral("31"));
    products.BevelButton3()->click();
    QVERIFY(m_db->shown.isEmpty());

    picker->ElencoArticoli()->setListIndex(0);
    QCOMPARE(picker->CodiceArticoloDaInviare, QStringLiteral("PB"));
    picker->BottoneSeleziona()->click();

    QCOMPARE(m_db->shown, QStringList{ProductGone});
    QCOMPARE(driver->stored(QStringLiteral("codice")), QVariant(QStringLiteral("P1")));
    QCOMPARE(driver->stored(QStringLiteral("idprodotto")).toLongLong(), 0);
    QCOMPARE(driver->stored(QStringLiteral("descrizione")), description);
    // The picker stays open on what the catalogue holds.
    QCOMPARE(openPicker(), picker);
    QCOMPARE(picker->ElencoArticoli()->ListCount(), 1);
    QCOMPARE(picker->ElencoArticoli()->Cell(0, 0), QStringLiteral("PN"));
}

void TestStoredRows::articleChosenKeepsItsStoredPrice_data()
{
    addPickingLists();
}

// The row takes the price the catalogue holds, and shows it as stored.
void TestStoredRows::articleChosenKeepsItsStoredPrice()
{
    QFETCH(Page, page);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    // One hit is chosen at once.
    searchCatalogueFromRow(driver.get(), "(33,'LV','Lievito',1.125)", "Lievito");
    if (QTest::currentTestFailed())
        return;

    QVERIFY(m_db->shown.isEmpty());
    QCOMPARE(driver->stored(QStringLiteral("codice")), QVariant(QStringLiteral("LV")));
    QCOMPARE(driver->stored(QStringLiteral("prezzo")).toDouble(), 1.125);
    QCOMPARE(driver->stored(QStringLiteral("quantita")).toDouble(), 1.0);
    // The line to the cent, half a cent up.
    QCOMPARE(driver->stored(QStringLiteral("totale")).toDouble(), 1.13);
    QCOMPARE(driver->editedList()->Cell(driver->editedRow(), MonthGrid::ColTotal),
             QStringLiteral("1.13"));
    QCOMPARE(driver->editedList()->Cell(driver->editedRow(), 2), QStringLiteral("1.125"));
}

void TestStoredRows::articleChosenWhileTheFileIsHeldIsShownNowhere_data()
{
    addPickingLists();
}

// Another program takes the file while the picker waits: the choice is not saved, says so, and
// the row and the totals show what they showed before it.
void TestStoredRows::articleChosenWhileTheFileIsHeldIsShownNowhere()
{
    QFETCH(Page, page);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    FinestraSelezioneArticolo *picker = searchTwoBreads(driver.get());
    QVERIFY(picker);
    const QList<QStringList> rowsBefore = allRows(driver->editedList());
    const QVariant codeBefore = driver->stored(QStringLiteral("codice"));
    m_db->shown.clear();

    DatabaseFile::FileLock hold;
    QVERIFY(appoggioSQLite::execute(QStringLiteral("PRAGMA busy_timeout=0")));
    QVERIFY(hold.take(appoggioSQLite::dbfile(), QStringLiteral("BEGIN EXCLUSIVE")));
    picker->ElencoArticoli()->setListIndex(0);
    QCOMPARE(picker->CodiceArticoloDaInviare, QStringLiteral("PB"));
    picker->BottoneSeleziona()->click();
    QCOMPARE(m_db->shown,
             QStringList{"Another program is using the data file: the change was not saved."});
    hold.release();

    QCOMPARE(driver->stored(QStringLiteral("codice")), codeBefore);
    driver->editedList()->finishEditing();
    QCOMPARE(allRows(driver->editedList()), rowsBefore);
}

void TestStoredRows::articleChosenForARowGoneFromItsListIsReported_data()
{
    addPickingLists();
}

// While the picker waits for a choice the row is deleted and leaves its list: the choice says
// so, and the picker closes having written nothing.
void TestStoredRows::articleChosenForARowGoneFromItsListIsReported()
{
    QFETCH(Page, page);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    FinestraSelezioneArticolo *picker = searchTwoBreads(driver.get());
    QVERIFY(picker);

    switch (page) {
    case Page::WeekList: {
        auto *weekList = static_cast<WeekListDriver *>(driver.get());
        QCOMPARE(weekList->page->IdRigaGiorno, QStringLiteral("1"));
        // Tuesday's "-".
        QTest::mouseClick(weekList->page->BottoneEliminaRigaGiorno1(), Qt::LeftButton);
        break;
    }
    case Page::MonthList: {
        auto *monthList = static_cast<MonthListDriver<ContainerCalendario> *>(driver.get());
        QCOMPARE(monthList->page->IdRigaMese, QStringLiteral("10"));
        QTest::mouseClick(monthList->page->BevelButton12(), Qt::LeftButton);
        break;
    }
    default: {
        // Deleted by another program; the statement is read again with another month and back.
        auto *statement = static_cast<MonthListDriver<ContainerClienti> *>(driver.get());
        QVERIFY(deleteElsewhere(QStringLiteral("acquisti"), 10));
        statement->page->MenuMese()->setCurrentIndex(3);
        statement->page->MenuMese()->setCurrentIndex(2);
        break;
    }
    }
    // The row has left its list.
    QVERIFY(page == Page::WeekList ? driver->editedList()->ListCount() == 0
                                   : driver->editedRow() < 0);
    QVERIFY(m_db->shown.isEmpty());

    picker->ElencoArticoli()->setListIndex(0);
    QCOMPARE(picker->CodiceArticoloDaInviare, QStringLiteral("PB"));
    picker->BottoneSeleziona()->click();
    QCOMPARE(m_db->shown, QStringList{"The row this product was chosen for is no longer in its "
                                      "list: nothing was saved."});
    QVERIFY(!openPicker());
    QVERIFY(driver->stored(QStringLiteral("id")).isNull());
    QSqlQuery written(appoggioSQLite::db());
    QVERIFY(written.exec(QStringLiteral("select count(*) from %1 where idprodotto=31")
                             .arg(driver->table())));
    QVERIFY(written.next());
    QCOMPARE(written.value(0).toInt(), 0);
}

void TestStoredRows::articleChangedInTheCatalogueIsWrittenAsItStands_data()
{
    addPickingLists();
}

// While the picker waits for a choice the products page renames and reprices the product: the
// row takes code, description and price as the catalogue holds them now, together.
void TestStoredRows::articleChangedInTheCatalogueIsWrittenAsItStands()
{
    QFETCH(Page, page);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    FinestraSelezioneArticolo *picker = searchTwoBreads(driver.get());
    QVERIFY(picker);

    ContainerProdotti products;
    products.ElencoProdotti()->setListIndex(0);
    QCOMPARE(products.IdProdottoSelezionato, QStringLiteral("31"));
    for (const auto &[field, text] :
         {std::pair("codice", "PI"), std::pair("descrizione", "Pane integrale"),
          std::pair("prezzo", "2.80")})
        products.findChild<CampiPerDataBase *>(QLatin1String(field))->setText(QLatin1String(text));
    products.BevelButton4()->click();
    QVERIFY(m_db->shown.isEmpty());

    picker->ElencoArticoli()->setListIndex(0);
    QCOMPARE(picker->DescrizioneArticoloDaInviare, QStringLiteral("Pane bianco"));
    picker->BottoneSeleziona()->click();
    QVERIFY(m_db->shown.isEmpty());
    QCOMPARE(driver->stored(QStringLiteral("codice")), QVariant(QStringLiteral("PI")));
    QCOMPARE(driver->stored(QStringLiteral("descrizione")),
             QVariant(QStringLiteral("Pane integrale")));
    QCOMPARE(driver->stored(QStringLiteral("prezzo")).toDouble(), 2.8);
    QCOMPARE(driver->stored(QStringLiteral("idprodotto")).toLongLong(), 31);
    QCOMPARE(lineShown(driver->editedList(), driver->editedRow()).mid(0, 3),
             (QStringList{"PI", "Pane integrale", "2.80"}));
}

void TestStoredRows::totalFollowsAStoredEdit_data()
{
    QTest::addColumn<Page>("page");
    QTest::newRow("statement") << Page::Statement;
    QTest::newRow("month list") << Page::MonthList;
    QTest::newRow("daily list") << Page::DailyList;
}

void TestStoredRows::totalFollowsAStoredEdit()
{
    QFETCH(Page, page);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->seed());
    QVERIFY(seedWeighedPurchase(page));
    QVERIFY(driver->build());
    QWidget *shown = driver->showList();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    ListBoxModificabili *list = driver->editedList();
    const int row = driver->editedRow();
    QCOMPARE(totalShown(list), QStringLiteral("5.29"));
    const QStringList before = list->rowCells(row + 1);

    // Quantity 2 -> 7, left by clicking into the next purchase's description.
    clickCell(list, row, cellOfColumn("quantita"));
    QTest::keyClick(list->ActiveTextControl(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(list->ActiveTextControl(), "7");
    clickCell(list, row + 1, cellOfColumn("descrizione"));

    QCOMPARE(driver->stored("quantita"), QVariant(7.0));
    QCOMPARE(totalShown(list), QStringLiteral("15.29"));
    QCOMPARE(list->rowCells(row).mid(2, 3), QStringList({"2.00", "7.00", "14.00"}));
    // The cell moved to stays open, and the other rows stay where they were.
    QCOMPARE(list->editingRow(), row + 1);
    QCOMPARE(list->editingColumn(), cellOfColumn("descrizione"));
    QCOMPARE(list->rowCells(row + 1), before);
    QVERIFY(m_db->shown.isEmpty());

    const QString pdf = m_pdfDir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    PrintToPdf::answerDialogs(pdf);
    QTest::mouseClick(driver->printButton(), Qt::LeftButton);
    QVERIFY(printed(pdf, "15.29"));
    QVERIFY(!printed(pdf, "5.29"));
}

void TestStoredRows::saveWritesOnlyTheCellsTypedInto_data()
{
    addEditedLists();
}

void TestStoredRows::saveWritesOnlyTheCellsTypedInto()
{
    QFETCH(Page, page);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->seed());
    const auto storedLine = [&driver] {
        QVariantList line;
        for (const char *field : {"descrizione", "prezzo", "quantita", "totale"})
            line.append(driver->stored(QString::fromLatin1(field)));
        return line;
    };
    const auto setStored = [&driver](const QString &assignments) {
        return appoggioSQLite::execute(QStringLiteral("update %1 set %2 where id=?")
                                           .arg(driver->table(), assignments),
                                       {driver->rowId()});
    };
    // 0.375 kg at 3.45: the list shows 0.375 and 1.29.
    QVERIFY(setStored("prezzo=3.45, quantita=0.375, totale=1.29375"));
    QVERIFY(driver->build());
    QWidget *shown = driver->showList();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    ListBoxModificabili *list = driver->editedList();
    const int row = driver->editedRow();
    QCOMPARE(list->rowCells(row).mid(2, 3), QStringList({"3.45", "0.375", "1.29"}));

    // Into the quantity and away without typing: nothing is written.
    clickCell(list, row, cellOfColumn("quantita"));
    clickCell(list, row, 0);
    QCOMPARE(storedLine(), QVariantList({"Pane", 3.45, 0.375, 1.29375}));

    // Another page stores a new price after this list was read; only the description is typed.
    QVERIFY(setStored("prezzo=4, totale=1.5"));
    typeAndLeave(list, row, cellOfColumn("descrizione"), "Segale");
    QCOMPARE(storedLine(), QVariantList({"Segale", 4.0, 0.375, 1.5}));
    QCOMPARE(list->rowCells(row).mid(1, 4), QStringList({"Segale", "4.00", "0.375", "1.50"}));

    // A typed quantity or price makes the total with the other's stored value.
    typeAndLeave(list, row, cellOfColumn("quantita"), "0.125");
    QCOMPARE(storedLine(), QVariantList({"Segale", 4.0, 0.125, 0.5}));
    typeAndLeave(list, row, cellOfColumn("prezzo"), "3.456");
    QCOMPARE(storedLine(), QVariantList({"Segale", 3.456, 0.125, 0.43}));
    QVERIFY(m_db->shown.isEmpty());
}

void TestStoredRows::paidTickLeavesTheBill_data()
{
    QTest::addColumn<Page>("page");
    QTest::newRow("statement") << Page::Statement;
    QTest::newRow("amounts due") << Page::AmountsDue;
}

void TestStoredRows::paidTickLeavesTheBill()
{
    QFETCH(Page, page);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->seed());
    QVERIFY(seedWeighedPurchase(page));
    QVERIFY(driver->build());
    ListBase *list = nullptr;
    QPushButton *print = nullptr;
    QWidget *shown = nullptr;
    if (auto *due = dynamic_cast<AmountsDueDriver *>(driver.get())) {
        list = due->page->ListaMese();
        print = due->page->BevelButton3();
        due->page->show();
        shown = due->page.get();
    } else {
        list = driver->editedList();
        print = driver->printButton();
        shown = driver->showList();
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const int weighed = rowOfPurchase(list, 11);
    QVERIFY(weighed >= 0);
    QCOMPARE(totalShown(list), QStringLiteral("5.29"));

    // As a click on the box ticks it.
    ListModel *model = list->listModel();
    const QModelIndex paid = model->index(weighed, MonthGrid::ColPaid);
    QVERIFY(model->setData(paid, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(driver->stored("pagato"), QVariant(0));
    QCOMPARE(PageDrivers::storedValue("acquisti", "pagato", 11), QVariant(1));
    // The row stays, ticked, so that the tick can be undone; the total leaves it out.
    QCOMPARE(rowOfPurchase(list, 11), weighed);
    QCOMPARE(totalShown(list), QStringLiteral("4.00"));
    QVERIFY(model->setData(paid, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(totalShown(list), QStringLiteral("5.29"));
    QVERIFY(model->setData(paid, Qt::Checked, Qt::CheckStateRole));

    const QString pdf = m_pdfDir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    PrintToPdf::answerDialogs(pdf);
    QTest::mouseClick(print, Qt::LeftButton);
    QVERIFY(printed(pdf, "Pane"));
    QVERIFY(!printed(pdf, "Formaggio"));
    QVERIFY(printed(pdf, "4.00"));
    QVERIFY(!printed(pdf, "5.29"));
    QVERIFY(m_db->shown.isEmpty());
}

void TestStoredRows::typedPriceStoresTheLineInWholeCents_data()
{
    addEditedLists();
}

// 18.90 typed on a row of 0.375 kg: price and quantity as typed, the line to the cent.
void TestStoredRows::typedPriceStoresTheLineInWholeCents()
{
    QFETCH(Page, page);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->seed());
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("update %1 set quantita=0.375, totale=0.75 where id=?").arg(driver->table()),
        {driver->rowId()}));
    QVERIFY(driver->build());
    QWidget *shown = driver->showList();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    ListBoxModificabili *list = driver->editedList();
    const int row = driver->editedRow();

    typeAndLeave(list, row, cellOfColumn("prezzo"), "18.90");
    QCOMPARE(driver->stored("prezzo").toDouble(), 18.9);
    QCOMPARE(driver->stored("quantita").toDouble(), 0.375);
    QCOMPARE(driver->stored("totale").toDouble(), 7.09);
    QCOMPARE(list->Cell(driver->editedRow(), MonthGrid::ColTotal), QStringLiteral("7.09"));
    QVERIFY(m_db->shown.isEmpty());
}

void TestStoredRows::typedWeighedLinesAddUpToTheTotal_data()
{
    addPages({{"statement", Page::Statement},
              {"month list", Page::MonthList},
              {"daily list", Page::DailyList}});
}

// Ten lines of 3.45 given 0.375 kg each beside purchase 10 (4.00): ten times 1.29 and 4.00 make
// the total, on screen and on paper.
void TestStoredRows::typedWeighedLinesAddUpToTheTotal()
{
    QFETCH(Page, page);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->seed());
    QVERIFY(seedPurchasesBeside(11, 20, "3.45", "1", "3.45"));
    QVERIFY(driver->build());
    QWidget *shown = driver->showList();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    ListBoxModificabili *list = driver->editedList();

    for (int id = 11; id <= 20; ++id) {
        const int row = rowOfPurchaseShown(list, id);
        QVERIFY(row >= 0);
        typeAndLeave(list, row, cellOfColumn("quantita"), "0.375");
        QCOMPARE(PageDrivers::storedValue("acquisti", "totale", id).toDouble(), 1.29);
        QCOMPARE(list->Cell(row, MonthGrid::ColTotal), QStringLiteral("1.29"));
    }
    QCOMPARE(totalShown(list), QStringLiteral("16.90"));
    QCOMPARE(QLocale().toString(sumOfLinesShown(list), 'f', 2), QStringLiteral("16.90"));
    QVERIFY(m_db->shown.isEmpty());

    const QString pdf = printList(*driver);
    QCOMPARE(timesPrinted(pdf, "1.29"), 10);
    QVERIFY(printed(pdf, "16.90"));
    QVERIFY(!printed(pdf, "16.94"));
}

void TestStoredRows::fileHoldingFractionsOfACentBillsItsLinesAsShown_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("total");
    // The month lists add the customer's service cost of 5.00; the others leave it out.
    QTest::newRow("statement") << Page::Statement << "26.27";
    QTest::newRow("month list") << Page::MonthList << "26.27";
    QTest::newRow("daily list") << Page::DailyList << "21.27";
    QTest::newRow("amounts due") << Page::AmountsDue << "21.27";
}

// Purchase 10 and two more of its day hold 18.90 x 0.375 unrounded, 7.0875, as saves of an
// earlier version or another program left them: each line reads 7.09, and so it adds up.
void TestStoredRows::fileHoldingFractionsOfACentBillsItsLinesAsShown()
{
    QFETCH(Page, page);
    QFETCH(QString, total);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->seed());
    QVERIFY(TestDatabase::run(
        {"update acquisti set prezzo=18.9, quantita=0.375, totale=7.0875 where id=10",
         "update clienti set costoservizio=5 where id=1"}));
    QVERIFY(seedPurchasesBeside(11, 12, "18.9", "0.375", "7.0875"));
    QVERIFY(driver->build());
    QWidget *shown = driver->showList();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    ListBase *list = driver->tickedList();

    for (int id = 10; id <= 12; ++id)
        QCOMPARE(list->Cell(rowOfPurchaseShown(list, id), MonthGrid::ColTotal),
                 QStringLiteral("7.09"));
    QCOMPARE(totalShown(list), total);

    QPushButton *print = driver->printButton();
    if (auto *due = dynamic_cast<AmountsDueDriver *>(driver.get()))
        print = due->page->BevelButton3();
    const QString pdf = m_pdfDir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    PrintToPdf::answerDialogs(pdf);
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(timesPrinted(pdf, "7.09"), 3);
    QVERIFY(printed(pdf, total));
    QVERIFY(m_db->shown.isEmpty());
}

void TestStoredRows::thirdDecimalIsShownAndPrinted_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("line"); // price, quantity and total

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    const QStringList inEnglish{"3.125", "0.375", "1.17"};
    const QStringList inItalian{"3,125", "0,375", "1,17"};
    for (const EditedList &list : Lists)
        QTest::newRow(list.name) << list.page << english << inEnglish;
    QTest::newRow("amounts due") << Page::AmountsDue << english << inEnglish;
    QTest::newRow("statement, Italian") << Page::Statement << italian << inItalian;
    QTest::newRow("daily list, Italian") << Page::DailyList << italian << inItalian;
}

// A weighed quantity and a price of three decimals show and print as stored; the line total
// shows cents.
void TestStoredRows::thirdDecimalIsShownAndPrinted()
{
    QFETCH(Page, page);
    QFETCH(QLocale, locale);
    QFETCH(QStringList, line);
    QLocale::setDefault(locale);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->seed());
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("update %1 set prezzo=3.125, quantita=0.375, totale=1.171875 where id=?")
            .arg(driver->table()),
        {driver->rowId()}));
    QVERIFY(driver->build());
    ListBase *list = driver->tickedList();
    QPushButton *print = driver->printButton();
    QWidget *shown = driver->showList();
    if (auto *due = dynamic_cast<AmountsDueDriver *>(driver.get()))
        print = due->page->BevelButton3();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(list->rowCells(driver->editedRow()).mid(2, 3), line);

    if (ListBoxModificabili *edited = driver->editedList()) {
        // A save shows the row as the file holds it.
        typeAndLeave(edited, driver->editedRow(), cellOfColumn("descrizione"), "Segale");
        QCOMPARE(driver->stored("descrizione"), QVariant(QStringLiteral("Segale")));
        QCOMPARE(edited->rowCells(driver->editedRow()).mid(2, 3), line);
    }
    QVERIFY(m_db->shown.isEmpty());

    if (!print)
        return;
    const QString pdf = m_pdfDir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    PrintToPdf::answerDialogs(pdf);
    QTest::mouseClick(print, Qt::LeftButton);
    const QStringList printedWords = printedLine(pdf, driver->editedList() ? "Segale" : "Pane");
    QVERIFY2(printedWords.size() >= 3 && printedWords.mid(printedWords.size() - 3) == line,
             qPrintable(printedWords.join(QLatin1Char(' '))));
}

void TestStoredRows::frenchThousandsGroupWithAnySpace_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored"); // 0: refused
    QTest::addColumn<QString>("shown");

    const QString noBreak(QChar(0xa0));
    const QString narrow(QChar(0x202f));
    for (const EditedList &list : Lists) {
        QTest::addRow("%s, no-break space", list.name)
            << list.page << "1" + noBreak + "250,5" << 1250.5 << "1" + narrow + "250,50";
        QTest::addRow("%s, narrow no-break space", list.name)
            << list.page << "1" + narrow + "250" << 1250.0 << "1" + narrow + "250,00";
        QTest::addRow("%s, zero group, no-break space", list.name)
            << list.page << "0" + noBreak + "250" << 0.0 << "2,00";
    }
}

// AltGr+Space types a no-break space; every list of a French desktop reads it as grouping,
// as it reads the narrow one and the space bar's.
void TestStoredRows::frenchThousandsGroupWithAnySpace()
{
    QFETCH(Page, page);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->open());
    QVERIFY(QTest::qWaitForWindowExposed(driver->showList()));
    ListBoxModificabili *list = driver->editedList();
    const int row = driver->editedRow();

    clickCell(list, row, cellOfColumn("quantita"));
    QLineEdit *editor = list->ActiveTextControl();
    QVERIFY(editor);
    editor->selectAll();
    typeCharacters(editor, typed);
    QCOMPARE(editor->text(), typed);
    clickCell(list, row, 0);

    QCOMPARE(list->Cell(row, cellOfColumn("quantita")), shown);
    if (stored == 0) {
        QCOMPARE(m_db->shown.size(), 1);
        QCOMPARE(driver->stored("quantita").toDouble(), 2.0);
        return;
    }
    QVERIFY2(m_db->shown.isEmpty(), qPrintable(m_db->shown.join(QLatin1Char('\n'))));
    QCOMPARE(driver->stored("quantita").toDouble(), stored);
}

void TestStoredRows::quantityTypedAfterAPickIsStoredHoweverTheCellIsLeft_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("leaveBy");
    QTest::newRow("weekday list, another day's list") << Page::WeekList << "Monday's list";
    QTest::newRow("weekday list, another tab") << Page::WeekList << "month tab";
    QTest::newRow("month list, another tab") << Page::MonthList << "default week tab";
    QTest::newRow("weekday list, a button") << Page::WeekList << "Monday's +";
    QTest::newRow("month list, a button") << Page::MonthList << "Ok all";
    QTest::newRow("statement, another row") << Page::Statement << "its day row";
    QTest::newRow("statement, another tab") << Page::Statement << "customer tab";
    QTest::newRow("statement, a button") << Page::Statement << "Print";
}

// The picker takes the activation from the page and gives it back; the quantity cell it opened
// is the one typed into, and left like any other.
void TestStoredRows::quantityTypedAfterAPickIsStoredHoweverTheCellIsLeft()
{
    QFETCH(Page, page);
    QFETCH(QString, leaveBy);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(TestDatabase::run({"insert into giornisettimana (id,idcliente,giornosett,codice,"
                               "descrizione,prezzo,quantita,totale) "
                               "values (5,1,2,'P2','Latte',1,1,1)"}));
    // One hit is chosen at once.
    searchCatalogueFromRow(driver.get(), "(40,'TAR','Torta',12.5)", "Torta");
    if (QTest::currentTestFailed())
        return;
    // The desktop delivers the window activations the picker asked for.
    QTest::qWait(20);
    ListBoxModificabili *list = driver->editedList();
    const int row = driver->editedRow();
    QVERIFY(list->ActiveTextControl());
    QCOMPARE(list->editingRow(), row);
    QCOMPARE(list->editingColumn(), cellOfColumn("quantita"));
    QCOMPARE(QApplication::focusWidget(), list->ActiveTextControl());
    QTest::keyClicks(QApplication::focusWidget(), "3");

    QWidget *shown = driver->showList();
    auto *orders = qobject_cast<ContainerCalendario *>(shown);
    if (leaveBy == QLatin1String("Monday's list")) {
        clickCell(orders->ListaGiorno(1), 0, 1);
    } else if (leaveBy == QLatin1String("Monday's +")) {
        QTest::mouseClick(orders->BevelButton2(), Qt::LeftButton);
    } else if (leaveBy == QLatin1String("Ok all")) {
        QTest::mouseClick(orders->BevelButton15(), Qt::LeftButton);
    } else if (leaveBy == QLatin1String("its day row")) {
        clickCell(list, row - 1, 1);
    } else if (leaveBy == QLatin1String("Print")) {
        const QString pdf = printList(*driver);
        QVERIFY(printed(pdf, "37.50"));
    } else {
        auto *tabs = shown->findChild<QTabWidget *>(QStringLiteral("TabPanel1"));
        QVERIFY(tabs);
        clickTab(tabs, tabs->currentIndex() == 0 ? 1 : 0);
    }

    QCOMPARE(driver->stored("quantita"), QVariant(3.0));
    QCOMPARE(driver->stored("totale").toDouble(), 37.5);
    QCOMPARE(list->rowCells(row).mid(0, 5),
             QStringList({"TAR", "Torta", "12.50", "3.00", "37.50"}));
    QVERIFY(m_db->shown.isEmpty());
}

void TestStoredRows::typingAfterARowGoneReachesNoOtherRecord_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("byClick");
    for (const EditedList &list : Lists) {
        QTest::addRow("%s, Tab", list.name) << list.page << false;
        QTest::addRow("%s, a click on the row's price", list.name) << list.page << true;
    }
}

// The list is read again while the cell is left; the cell Tab would open next, or the one
// clicked, now belongs to the next record.
void TestStoredRows::typingAfterARowGoneReachesNoOtherRecord()
{
    QFETCH(Page, page);
    QFETCH(bool, byClick);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    const qint64 next = openWithNextRecord(driver.get());
    QVERIFY(next > 0);
    QVERIFY(QTest::qWaitForWindowExposed(driver->showList()));
    ListBoxModificabili *list = driver->editedList();
    const int row = driver->editedRow();
    QVERIFY(deleteElsewhere(driver->table(), driver->rowId()));

    clickCell(list, row, cellOfColumn("descrizione"));
    QLineEdit *editor = list->ActiveTextControl();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Torta");
    if (byClick)
        clickCell(list, row, cellOfColumn("prezzo"));
    else
        QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(m_db->shown, QStringList{appoggioSQLite::recordGoneText()});
    QVERIFY(!list->ActiveTextControl());

    if (QWidget *focus = QApplication::focusWidget()) {
        QTest::keyClicks(focus, "9");
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(storedValue(driver->table(), "prezzo", next), QVariant(1.0));
    QCOMPARE(storedValue(driver->table(), "descrizione", next), QVariant("Latte"));
    QCOMPARE(m_db->shown.size(), 1);
    // The next click opens the cell clicked.
    const int nextRow = page == Page::WeekList ? 0 : rowOfPurchaseShown(list, next);
    QVERIFY(nextRow >= 0);
    clickCell(list, nextRow, cellOfColumn("prezzo"));
    QCOMPARE(list->editingRow(), nextRow);
    QCOMPARE(list->editingColumn(), cellOfColumn("prezzo"));
}

void TestStoredRows::cellTypedBackOrEscapedWritesNothing_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("escape");
    for (const EditedList &list : Lists) {
        QTest::addRow("%s, typed back", list.name) << list.page << false;
        QTest::addRow("%s, typed back and Escape", list.name) << list.page << true;
    }
}

void TestStoredRows::cellTypedBackOrEscapedWritesNothing()
{
    QFETCH(Page, page);
    QFETCH(bool, escape);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    const qint64 next = openWithNextRecord(driver.get());
    QVERIFY(next > 0);
    // A weighed 0.375 kg at 3.45, shown with fewer digits than stored.
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("update %1 set prezzo=3.45, quantita=0.375, totale=1.29375 where id=?")
            .arg(driver->table()),
        {driver->rowId()}));
    QVERIFY(driver->build());
    QVERIFY(QTest::qWaitForWindowExposed(driver->showList()));
    ListBoxModificabili *list = driver->editedList();
    const int row = driver->editedRow();
    const QStringList shown = lineShown(list, row);

    clickCell(list, row, cellOfColumn("quantita"));
    QLineEdit *editor = list->ActiveTextControl();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "x");
    QTest::keyClick(editor, Qt::Key_Backspace);
    if (escape)
        QTest::keyClick(editor, Qt::Key_Escape);
    // A click on the next record's description.
    clickCell(list, row + 1, cellOfColumn("descrizione"));

    QCOMPARE(driver->stored("prezzo"), QVariant(3.45));
    QCOMPARE(driver->stored("quantita"), QVariant(0.375));
    QCOMPARE(driver->stored("totale"), QVariant(1.29375));
    QCOMPARE(lineShown(list, row), shown);
    QVERIFY(m_db->shown.isEmpty());
}

void TestStoredRows::articleChosenForARowGoneReachesNoRowAddedSince_data()
{
    QTest::addColumn<RowAdded>("added");
    QTest::newRow("another customer's +") << RowAdded::WeekdayPlus;
    QTest::newRow("another customer's Repeat for all week") << RowAdded::RepeatForAllWeek;
    QTest::newRow("Add row for another customer") << RowAdded::AddRow;
    QTest::newRow("Autocompile") << RowAdded::Autocompile;
}

// The picker waits for a choice for a row the user then deletes and, for another customer,
// adds a row in its place: the new row never takes the deleted one's id, so the choice reaches
// nothing and says so.
void TestStoredRows::articleChosenForARowGoneReachesNoRowAddedSince()
{
    QFETCH(RowAdded, added);
    QVERIFY(TestDatabase::run(TwoCustomers));
    ContainerCalendario page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    ListBase *customers = page.ElencoClienti();
    const bool weekday = added == RowAdded::WeekdayPlus || added == RowAdded::RepeatForAllWeek;
    const QString table = weekday ? QStringLiteral("giornisettimana") : QStringLiteral("acquisti");
    int answer = -1;
    FinestraSelezionaGIorno::setExecHandler([&answer](FinestraSelezionaGIorno &sheet) {
        sheet.MenuGiorno()->setCurrentIndex(5);
        sheet.BevelButton1()->click();
        answer = sheet.result();
        return answer;
    });

    if (weekday) {
        // Rossi's new Tuesday row, the highest of the file, searched from and deleted.
        chooseCustomer(customers, QStringLiteral("Rossi"));
        ListBoxModificabili *tuesday = page.ListaGiorno(2);
        QTest::mouseClick(page.BevelButton4(), Qt::LeftButton);
        QCOMPARE(tuesday->ListCount(), 1);
        QCOMPARE(tuesday->Cell(0, 5), QStringLiteral("3"));
        searchFromCell(tuesday, 0, QStringLiteral("Pane "));
        QVERIFY(openPicker());
        QTest::mouseClick(page.BottoneEliminaRigaGiorno1(), Qt::LeftButton);
        QCOMPARE(tuesday->ListCount(), 0);
        chooseCustomer(customers, QStringLiteral("Bianchi"));
        QTest::mouseClick(added == RowAdded::WeekdayPlus ? page.BevelButton4() : page.BevelButton14(),
                          Qt::LeftButton);
        QCOMPARE(tuesday->ListCount(), 1);
    } else {
        // Bianchi's purchase 21 in May, searched from and deleted.
        page.TabPanel1()->setCurrentIndex(1);
        page.MenuMese()->setCurrentIndex(4);
        page.MenuAnno()->setEditText(QStringLiteral("2024"));
        chooseCustomer(customers, QStringLiteral("Bianchi"));
        const int row = rowOfPurchase(page.ListaMese(), 21);
        QVERIFY(row >= 0);
        searchFromCell(page.ListaMese(), row, QStringLiteral("Pane "));
        QVERIFY(openPicker());
        QCOMPARE(page.IdRigaMese, QStringLiteral("21"));
        QTest::mouseClick(page.BevelButton12(), Qt::LeftButton);
        QCOMPARE(rowOfPurchase(page.ListaMese(), 21), -1);
        chooseCustomer(customers, QStringLiteral("Rossi"));
        if (added == RowAdded::AddRow) {
            QTest::mouseClick(page.BevelButton11(), Qt::LeftButton);
            QCOMPARE(answer, int(QDialog::Accepted));
        } else {
            QTest::mouseClick(page.BevelButton10(), Qt::LeftButton);
            // Bianchi keeps the month he has; Rossi is filled.
            QCOMPARE(m_db->shown,
                     QStringList{QStringLiteral("Month filled: May 2024. Customers filled: 1, "
                                                "rows added: 4.\n\nFilled for: Rossi.\n\nNot "
                                                "filled, because his month already had rows: "
                                                "Bianchi.")});
            m_db->shown.clear();
        }
        QVERIFY(page.ListaMese()->ListCount() > 0);
    }
    QVERIFY(m_db->shown.isEmpty());
    const QList<QStringList> rowsBefore = allRows(weekday ? page.ListaGiorno(2) : page.ListaMese());

    FinestraSelezioneArticolo *picker = openPicker();
    QVERIFY(picker);
    picker->ElencoArticoli()->setListIndex(0);
    QCOMPARE(picker->CodiceArticoloDaInviare, QStringLiteral("PB"));
    picker->BottoneSeleziona()->click();

    QCOMPARE(m_db->shown, QStringList{FinestraSelezioneArticolo::rowNotListedText()});
    QCOMPARE(rowsHolding(table, 31), 0);
    QCOMPARE(allRows(weekday ? page.ListaGiorno(2) : page.ListaMese()), rowsBefore);
}

void TestStoredRows::productGoneIsNamedThoughAnotherWasAddedSince_data()
{
    addPickingLists();
}

// While the picker lists the black bread, the highest product, the products page deletes it and
// adds a focaccia, which never takes its id: choosing the bread names it gone.
void TestStoredRows::productGoneIsNamedThoughAnotherWasAddedSince()
{
    QFETCH(Page, page);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    FinestraSelezioneArticolo *picker = searchTwoBreads(driver.get());
    QVERIFY(picker);
    const QVariant description = driver->stored(QStringLiteral("descrizione"));

    ContainerProdotti products;
    products.ElencoProdotti()->setListIndex(1);
    QCOMPARE(products.IdProdottoSelezionato, QStringLiteral("32"));
    products.BevelButton3()->click();
    products.BevelButton2()->click();
    for (const auto &[field, text] :
         {std::pair("codice", "FO"), std::pair("descrizione", "Focaccia"),
          std::pair("prezzo", "4.00")})
        products.findChild<CampiPerDataBase *>(QLatin1String(field))->setText(QLatin1String(text));
    products.BevelButton4()->click();
    QVERIFY(m_db->shown.isEmpty());
    QCOMPARE(storedValue(QStringLiteral("prodotti"), QStringLiteral("descrizione"), 33),
             QVariant(QStringLiteral("Focaccia")));

    picker->ElencoArticoli()->setListIndex(1);
    QCOMPARE(picker->CodiceArticoloDaInviare, QStringLiteral("PN"));
    picker->BottoneSeleziona()->click();

    QCOMPARE(m_db->shown, QStringList{ProductGone});
    QCOMPARE(driver->stored(QStringLiteral("codice")), QVariant(QStringLiteral("P1")));
    QCOMPARE(driver->stored(QStringLiteral("idprodotto")).toLongLong(), 0);
    QCOMPARE(driver->stored(QStringLiteral("descrizione")), description);
}

void TestStoredRows::typingOnARowGoneReachesNoRowAnotherProgramAdded_data()
{
    addEditedLists();
}

// Another program deletes the row, the highest of its table, and adds one for another
// customer, which never takes its id: a quantity typed on the row gone is stored nowhere.
void TestStoredRows::typingOnARowGoneReachesNoRowAnotherProgramAdded()
{
    QFETCH(Page, page);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->open());
    QVERIFY(QTest::qWaitForWindowExposed(driver->showList()));
    ListBoxModificabili *list = driver->editedList();
    const int row = driver->editedRow();
    const bool purchases = driver->table() == QLatin1String("acquisti");
    // A purchase of Rossi's from before stands below the row, so that the row is the highest
    // but not the only one.
    if (purchases)
        QVERIFY(TestDatabase::run({"insert into acquisti (id,idcli,codice) values (9,2,'P8')"}));
    DatabaseFile::runOnFile(
        appoggioSQLite::dbfile(),
        {QStringLiteral("delete from %1 where id=%2").arg(driver->table()).arg(driver->rowId()),
         "insert into clienti (id,nome) values (2,'Rossi')",
         purchases ? "insert into acquisti (idcli,codice,descrizione,prezzo,quantita,totale) "
                     "values (2,'P7','Torta',5,1,5)"
                   : "insert into giornisettimana (idcliente,giornosett,codice,descrizione,"
                     "prezzo,quantita,totale) values (2,5,'P7','Torta',5,1,5)"});
    const QString rossisRow = QStringLiteral("select id, quantita from %1 where %2=2 "
                                             "order by id desc")
                                  .arg(driver->table(), purchases ? "idcli" : "idcliente");
    auto before = appoggioSQLite::select(rossisRow);
    QVERIFY(before && before->next());
    const qint64 rossisId = before->value(0).toLongLong();
    before->finish();

    clickCell(list, row, cellOfColumn(QStringLiteral("quantita")));
    QLineEdit *editor = list->ActiveTextControl();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("7"));
    clickCell(list, row, 0);

    QCOMPARE(m_db->shown, QStringList{appoggioSQLite::recordGoneText()});
    QCOMPARE(storedValue(driver->table(), QStringLiteral("quantita"), rossisId), QVariant(1.0));
    QVERIFY(rossisId != driver->rowId());
}

void TestStoredRows::idThatCannotGrowIsToldAndNothingStored_data()
{
    QTest::addColumn<RowAdded>("added");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("said"); // what was not added
    const QString standing = QStringLiteral("No row was added to the default week: the data file "
                                            "has no number left for a new row of a default week.");
    const QString purchase = QStringLiteral(
        "No purchase row was added: the data file has no number left for a new purchase row.");
    QTest::newRow("weekday +") << RowAdded::WeekdayPlus << "giornisettimana" << standing;
    QTest::newRow("Repeat for all week")
        << RowAdded::RepeatForAllWeek << "giornisettimana" << standing;
    QTest::newRow("Add row") << RowAdded::AddRow << "acquisti" << purchase;
    QTest::newRow("Autocompile") << RowAdded::Autocompile << "acquisti" << purchase;
    QTest::newRow("product form")
        << RowAdded::ProductForm << "prodotti"
        << "No product was added: the data file has no number left for a new product.";
    QTest::newRow("customer form")
        << RowAdded::CustomerForm << "clienti"
        << "No customer was added: the data file has no number left for a new customer.";
}

// A table whose last id is the highest there is (another program wrote it): the page says so in
// the user's words instead of "datatype mismatch" or a full disk, and stores nothing.
void TestStoredRows::idThatCannotGrowIsToldAndNothingStored()
{
    QFETCH(RowAdded, added);
    QFETCH(QString, table);
    QFETCH(QString, said);
    QVERIFY(TestDatabase::run(TwoCustomers));
    QVERIFY(TestDatabase::run(
        {QStringLiteral("insert into %1 (id) values (9223372036854775807)").arg(table)}));
    auto count = [&table] {
        QSqlQuery query(appoggioSQLite::db());
        return query.exec(QStringLiteral("select count(*) from %1").arg(table)) && query.next()
            ? query.value(0).toInt()
            : -1;
    };
    const int before = count();
    FinestraSelezionaGIorno::setExecHandler([](FinestraSelezionaGIorno &sheet) {
        sheet.BevelButton1()->click();
        return sheet.result();
    });

    if (added == RowAdded::ProductForm) {
        ContainerProdotti products;
        products.BevelButton2()->click();
        products.findChild<CampiPerDataBase *>(QStringLiteral("descrizione"))
            ->setText(QStringLiteral("Focaccia"));
        products.BevelButton4()->click();
    } else if (added == RowAdded::CustomerForm) {
        ContainerClienti customers;
        customers.BevelButton2()->click();
        customers.nome()->setText(QStringLiteral("Neri"));
        customers.BevelButton4()->click();
    } else {
        ContainerCalendario page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.MenuMese()->setCurrentIndex(4);
        page.MenuAnno()->setEditText(QStringLiteral("2024"));
        chooseCustomer(page.ElencoClienti(), QStringLiteral("Rossi"));
        QPushButton *button = added == RowAdded::WeekdayPlus        ? page.BevelButton4()
                            : added == RowAdded::RepeatForAllWeek ? page.BevelButton14()
                            : added == RowAdded::AddRow           ? page.BevelButton11()
                                                                  : page.BevelButton10();
        if (added == RowAdded::AddRow || added == RowAdded::Autocompile)
            page.TabPanel1()->setCurrentIndex(1);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(page.ListaGiorno(2)->ListCount(), 0);
    }

    QCOMPARE(m_db->shown, QStringList{said});
    QCOMPARE(count(), before);
}

QTEST_MAIN(TestStoredRows)
void TestStoredRows::clickThatLeftACellReachesNoOtherListReadAgain_data()
{
    QTest::addColumn<QString>("leftOn");
    QTest::newRow("Tuesday's first row") << "row";
    QTest::newRow("Tuesday's heading") << "heading";
    QTest::newRow("Tuesday's scroll bar") << "scroll bar";
}

// Monday's bread and Tuesday's "Aaa" deleted by another program; "9" typed as Monday's quantity,
// the cell left by a click on "Aaa", on Tuesday's heading or on its scroll bar. The box telling
// that the row is gone reads all seven lists again, "Bbb" now where "Aaa" was: the click opens no
// cell on it, and what is typed next is stored nowhere. That click is all that is swallowed: the
// next click on a Tuesday row opens the cell clicked.
void TestStoredRows::clickThatLeftACellReachesNoOtherListReadAgain()
{
    QFETCH(QString, leftOn);
    QVERIFY(TestDatabase::run(
        {"insert into clienti (id,nome,zona) values (1,'Anna','NORD')",
         "insert into giornisettimana (id,idcliente,giornosett,codice,descrizione,prezzo,"
         "quantita,totale) values (1,1,2,'P1','Pane',2,2,4),(2,1,3,'A1','Aaa',1,1,1),"
         "(3,1,3,'B1','Bbb',1,1,1),(4,1,3,'C1','Ccc',1,1,1),(5,1,3,'D1','Ddd',1,1,1)"}));
    Window1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    NavSourceList *navigation = window.MenuPrincipale();
    NavigationClicks::clickRow(
        navigation, NavigationClicks::rowOfItem(navigation, QStringLiteral("Manage Calendar")),
        60);
    ContainerCalendario *page = window.myccContainerCalendario;
    QVERIFY(page->isVisible());
    clickCell(page->ElencoClienti(), 0, 0);
    ListBoxModificabili *monday = page->ListaGiorno(1);
    ListBoxModificabili *tuesday = page->ListaGiorno(2);
    QCOMPARE(tuesday->Cell(0, 1), QStringLiteral("Aaa"));
    QTRY_VERIFY(tuesday->verticalScrollBar()->isVisible());
    QVERIFY(deleteElsewhere(QStringLiteral("giornisettimana"), 1));
    QVERIFY(deleteElsewhere(QStringLiteral("giornisettimana"), 2));

    clickCell(monday, 0, cellOfColumn("quantita"));
    QVERIFY(monday->ActiveTextControl());
    QTest::keyClick(monday->ActiveTextControl(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(monday->ActiveTextControl(), "9");
    // The box is answered with a click on its OK.
    QString boxText;
    QTimer::singleShot(0, page, [&boxText] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxText = box->text();
            desktopClick(box->buttons().constFirst());
        }
    });
    Messages::setShowHandler({});
    if (leftOn == QLatin1String("heading")) {
        QHeaderView *heading = tuesday->horizontalHeader();
        desktopClick(heading->viewport(),
                     QPoint(heading->sectionViewportPosition(1) + heading->sectionSize(1) / 2,
                            heading->height() / 2));
    } else if (leftOn == QLatin1String("scroll bar")) {
        QScrollBar *bar = tuesday->verticalScrollBar();
        desktopClick(bar, QPoint(bar->width() / 2, bar->height() * 3 / 4));
    } else {
        desktopClick(tuesday->viewport(),
                     tuesday->visualRect(tuesday->listModel()->index(0, 1)).center());
    }
    Messages::setShowHandler([this](const QString &text) { m_db->shown.append(text); });
    QCOMPARE(boxText, Messages::displayText(appoggioSQLite::recordGoneText()));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(tuesday->Cell(0, 1), QStringLiteral("Bbb"));
    QCOMPARE(monday->ListCount(), 0);
    QVERIFY(!tuesday->ActiveTextControl());

    if (QWidget *focus = QApplication::focusWidget()) {
        QTest::keyClicks(focus, "Zed");
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(storedValue(QStringLiteral("giornisettimana"), QStringLiteral("descrizione"), 3),
             QVariant("Bbb"));
    QCOMPARE(m_db->shown, QStringList());
    clickCell(tuesday, 0, cellOfColumn("prezzo"));
    QCOMPARE(tuesday->editingRow(), 0);
    QCOMPARE(tuesday->editingColumn(), cellOfColumn("prezzo"));
}

#include "tst_storedrows.moc"
