// A list row whose typed value was refused, or could not be written to a file made read-only
// while the program runs, shows what the file holds, on screen and on paper; the message stays.
// A row, customer or product deleted meanwhile (by another program on the file, or on another
// page) is reported when the user writes to it, nothing is stored, and the list shows the file.
// A row save writes only the cells typed into, and the totals follow every stored change.
#include "pagedrivers.h"
#include "../databasefile.h"
#include "../printing/pdfcheck.h"
#include "../printing/printtopdf.h"
#include "products/finestraselezionearticolo.h"
#include "standingorders/finestraselezionagiorno.h"

#include <QApplication>
#include <QLocale>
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

FinestraSelezioneArticolo *openPicker()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *picker = qobject_cast<FinestraSelezioneArticolo *>(window);
            picker && picker->isVisible())
            return picker;
    }
    return nullptr;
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

bool printed(const QString &pdf, const QString &word)
{
    return !PdfCheck::wordsNamed(PdfCheck::words(pdf), word).isEmpty();
}

} // namespace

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
    void articleDeletedMeanwhileIsWrittenNowhere_data();
    void articleDeletedMeanwhileIsWrittenNowhere();
    void articleChosenKeepsItsStoredPrice_data();
    void articleChosenKeepsItsStoredPrice();
    void totalFollowsAStoredEdit_data();
    void totalFollowsAStoredEdit();
    void saveWritesOnlyTheCellsTypedInto_data();
    void saveWritesOnlyTheCellsTypedInto();
    void paidTickLeavesTheBill_data();
    void paidTickLeavesTheBill();

private:
    // Builds the driver's page over a catalogue of products (SQL values) and searches it for text
    // with Return in the description cell of the driver's row, as the user does.
    void searchCatalogueFromRow(PageDriver *driver, const char *products, const QString &text);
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
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("message");

    const QString readOnly = QStringLiteral("attempt to write a readonly database");
    for (const EditedList &list : Lists) {
        const QString refusal = QString::fromUtf8(list.refusal);
        QTest::addRow("%s, quantity refused", list.name)
            << list.page << "quantita" << "2x" << false << refusal;
        QTest::addRow("%s, price refused", list.name)
            << list.page << "prezzo" << "abc" << false << refusal;
        QTest::addRow("%s, quantity not written", list.name)
            << list.page << "quantita" << "3" << true << readOnly;
        QTest::addRow("%s, description not written", list.name)
            << list.page << "descrizione" << "Torta" << true << readOnly;
    }
}

void TestStoredRows::rowLeftUnstoredShowsWhatTheFileHolds()
{
    QFETCH(Page, page);
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(QString, message);

    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->open());
    QWidget *shown = driver->showList();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    ListBoxModificabili *list = driver->editedList();
    const int row = driver->editedRow();
    QCOMPARE(lineShown(list, row), StoredLine);
    const QVariant before = driver->stored(column);

    if (readOnly) {
        QSqlDatabase connection = appoggioSQLite::db();
        connection.close();
        connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(connection.open());
    }
    clickCell(list, row, cellOfColumn(column));
    QLineEdit *editor = list->ActiveTextControl();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    // Clicking another cell of the row leaves the one typed into.
    clickCell(list, row, 0);
    QCOMPARE(list->editingColumn(), 0);

    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY2(m_db->shown.first().contains(message), qPrintable(m_db->shown.first()));
    QCOMPARE(driver->stored(column), before);
    QCOMPARE(lineShown(list, row), StoredLine);

    const QString pdf = printList(*driver);
    if (!pdf.isEmpty())
        QCOMPARE(printedLine(pdf, StoredLine.first()), StoredLine);
}

void TestStoredRows::rowDeletedMeanwhileIsReportedAndLeavesTheList_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("tick");
    for (const EditedList &list : Lists)
        QTest::addRow("%s, typed", list.name) << list.page << false;
    QTest::newRow("statement, ticked") << Page::Statement << true;
    QTest::newRow("month list, ticked") << Page::MonthList << true;
    QTest::newRow("daily list, ticked") << Page::DailyList << true;
    QTest::newRow("amounts due, ticked") << Page::AmountsDue << true;
}

void TestStoredRows::rowDeletedMeanwhileIsReportedAndLeavesTheList()
{
    QFETCH(Page, page);
    QFETCH(bool, tick);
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
        QTest::keyClicks(editor, QStringLiteral("7"));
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

void TestStoredRows::searchCatalogueFromRow(PageDriver *driver, const char *products,
                                            const QString &text)
{
    QVERIFY(driver->seed());
    QVERIFY(TestDatabase::run(
        {QStringLiteral("insert into prodotti (id,codice,descrizione,prezzo) values ")
         + QLatin1String(products)}));
    QVERIFY(driver->build());
    QVERIFY(QTest::qWaitForWindowExposed(driver->showList()));
    ListBoxModificabili *list = driver->editedList();
    clickCell(list, driver->editedRow(), 1);
    QLineEdit *editor = list->ActiveTextControl();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

void TestStoredRows::articleDeletedMeanwhileIsWrittenNowhere_data()
{
    addPages({{"weekday list", Page::WeekList},
              {"statement", Page::Statement},
              {"month list", Page::MonthList}});
}

void TestStoredRows::articleDeletedMeanwhileIsWrittenNowhere()
{
    QFETCH(Page, page);
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    // Two hits wait for a choice.
    searchCatalogueFromRow(driver.get(),
                           "(31,'PB','Pane bianco',2.5),(32,'PN','Pane nero',3)", "Pane ");
    if (QTest::currentTestFailed())
        return;
    FinestraSelezioneArticolo *picker = openPicker();
    QVERIFY(picker);
    QCOMPARE(picker->ElencoArticoli()->ListCount(), 2);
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
    addPages({{"weekday list", Page::WeekList},
              {"statement", Page::Statement},
              {"month list", Page::MonthList}});
}

// The picker shows prices as money text; the row takes the price the catalogue holds.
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
    QCOMPARE(driver->stored(QStringLiteral("totale")).toDouble(), 1.125);
    QCOMPARE(driver->editedList()->Cell(driver->editedRow(), 2), QStringLiteral("1.13"));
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
    QTest::addColumn<Page>("page");
    for (const EditedList &list : Lists)
        QTest::newRow(list.name) << list.page;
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
    // 0.375 kg at 3.45: the list shows 0.38 and 1.29.
    QVERIFY(setStored("prezzo=3.45, quantita=0.375, totale=1.29375"));
    QVERIFY(driver->build());
    QWidget *shown = driver->showList();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    ListBoxModificabili *list = driver->editedList();
    const int row = driver->editedRow();
    QCOMPARE(list->rowCells(row).mid(2, 3), QStringList({"3.45", "0.38", "1.29"}));

    // Into the quantity and away without typing: nothing is written.
    clickCell(list, row, cellOfColumn("quantita"));
    clickCell(list, row, 0);
    QCOMPARE(storedLine(), QVariantList({"Pane", 3.45, 0.375, 1.29375}));

    // Another page stores a new price after this list was read; only the description is typed.
    QVERIFY(setStored("prezzo=4, totale=1.5"));
    typeAndLeave(list, row, cellOfColumn("descrizione"), "Segale");
    QCOMPARE(storedLine(), QVariantList({"Segale", 4.0, 0.375, 1.5}));
    QCOMPARE(list->rowCells(row).mid(1, 4), QStringList({"Segale", "4.00", "0.38", "1.50"}));

    // A typed quantity or price makes the total with the other's stored value.
    typeAndLeave(list, row, cellOfColumn("quantita"), "0.125");
    QCOMPARE(storedLine(), QVariantList({"Segale", 4.0, 0.125, 0.5}));
    typeAndLeave(list, row, cellOfColumn("prezzo"), "3.456");
    QCOMPARE(storedLine(), QVariantList({"Segale", 3.456, 0.125, 0.432}));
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

QTEST_MAIN(TestStoredRows)
#include "tst_storedrows.moc"
