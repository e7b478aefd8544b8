// A product is written into an order row under its own id, whole, whatever the id: picked in the
// article picker or found by its code typed into the row, on the statement, the month list and
// the default week; and the fill bills the product the default week names.
#include "pagedrivers.h"

#include <QtTest>

using namespace PageDrivers;

// Registers Page as a metatype so QTest::addColumn<Page> and QFETCH can carry it inside the
// QVariant of each data row.
Q_DECLARE_METATYPE(PageDrivers::Page)

namespace {

// Picked reaches the product through a search and the picker window; CodeTyped types the product's
// code over the row's code cell and never opens the picker.
enum class Way { Picked, CodeTyped };

} // namespace

// Way needs the same registration as Page, because every data column value is stored in a
// QVariant.
Q_DECLARE_METATYPE(Way)

class TestWholeIds : public QObject
{
    Q_OBJECT

private slots:
    // init gives each data row a fresh TestDatabase, and cleanup tears it down, so no product or
    // row from one case is seen by the next.
    void init();
    void cleanup();

    void productLandsUnderItsOwnId_data();
    void productLandsUnderItsOwnId();

private:
    // Owned by the test and rebuilt for every row; its shown list collects the messages the
    // program displayed, and the test expects it to be empty after the edit.
    std::unique_ptr<TestDatabase> m_db;
};

void TestWholeIds::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
}

void TestWholeIds::cleanup()
{
    // A Picked row that fails before the Seleziona click leaves the picker open; it is closed and
    // events are processed before the database is reset, so no open window outlives the data it
    // was built on.
    if (FinestraSelezioneArticolo *picker = openPicker())
        picker->close();
    QCoreApplication::processEvents();
    m_db.reset();
}

void TestWholeIds::productLandsUnderItsOwnId_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<Way>("way");
    QTest::addColumn<qint64>("id"); // of bread F9
    QTest::addColumn<qint64>("beside"); // of bread A9, the id a number of 53 bits would come to

    // Three pages times two ways times three ids gives 18 rows, each named like "statement,
    // picked, id 2^53+1".
    const std::pair<const char *, Page> pages[] = {{"statement", Page::Statement},
                                                   {"month list", Page::MonthList},
                                                   {"default week, then the fill", Page::WeekList}};
    const std::pair<const char *, Way> ways[] = {{"picked", Way::Picked},
                                                 {"code typed", Way::CodeTyped}};
    // Each id is paired with a neighbour one away that a double cannot tell apart from it: 2^53+1
    // and 2^53 both convert to the double 2^53, and 2^63-1 and 2^63-2 both convert to 2^63. Where
    // the id went through a double, the row would carry the neighbour's id, which belongs to bread
    // A9, and the exact comparison below catches it.
    const struct
    {
        const char *name;
        qint64 id;
        qint64 beside;
    } ids[] = {
        {"2^53+1", (qint64(1) << 53) + 1, qint64(1) << 53},
        {"2^63-1", std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max() - 1},
        {"negative", -9007199254740993, -9007199254740992},
    };
    for (const auto &[pageName, page] : pages) {
        for (const auto &[wayName, way] : ways) {
            for (const auto &id : ids) {
                QTest::addRow("%s, %s, id %s", pageName, wayName, id.name)
                    << page << way << id.id << id.beside;
            }
        }
    }
}

void TestWholeIds::productLandsUnderItsOwnId()
{
    QFETCH(Page, page);
    QFETCH(Way, way);
    QFETCH(qint64, id);
    QFETCH(qint64, beside);
    // The products are inserted after the driver's seed data and before the page is built.
    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->seed());
    // The values bind in order: beside goes to A9 and id goes to F9. Both descriptions begin with
    // "Pane ", so a search for that text finds both products.
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into prodotti (id,codice,descrizione,prezzo) values "
                       "(?,'A9','Pane A',1), (?,'F9','Pane F',2)"),
        {beside, id}));
    QVERIFY(driver->build());
    QVERIFY(QTest::qWaitForWindowExposed(driver->showList()));
    ListBoxModificabili *list = driver->editedList();
    const int row = driver->editedRow();

    if (way == Way::Picked) {
        searchFromCell(list, row, QStringLiteral("Pane "));
        FinestraSelezioneArticolo *picker = openPicker();
        QVERIFY(picker);
        ListBase *found = picker->ElencoArticoli();
        QCOMPARE(found->ListCount(), 2);
        // The order of the two found rows is not fixed, so bread F9 is chosen by its code in
        // column 0 rather than by its position.
        const int bread = found->Cell(0, 0) == QLatin1String("F9") ? 0 : 1;
        found->setListIndex(bread);
        QTest::mouseClick(picker->BottoneSeleziona(), Qt::LeftButton);
    } else {
        // The code typed over the row's code, which finds bread F9 alone.
        clickCell(list, row, 0);
        // After the click the cell's editor must exist; a null editor means editing never started,
        // and the row fails here.
        QLineEdit *editor = list->ActiveTextControl();
        QVERIFY(editor);
        // Ctrl+A selects the code already in the cell, so the typed "F9" replaces it instead of
        // being appended to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("F9"));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Lets the handling of the pick or the Return run before the stored row is read back.
    QCoreApplication::processEvents();

    // Any message shown fails the row, and the messages joined with '|' become the failure text.
    QVERIFY2(m_db->shown.isEmpty(), qPrintable(m_db->shown.join(QLatin1Char('|'))));
    QCOMPARE(driver->stored(QStringLiteral("codice")).toString(), QStringLiteral("F9"));
    const QVariant product = driver->stored(QStringLiteral("idprodotto"));
    // The id must come back as a LongLong rather than a double, and it must equal id exactly, not
    // the neighbouring id.
    QCOMPARE(product.typeId(), QMetaType::LongLong);
    QCOMPARE(product.toLongLong(), id);
    if (page != Page::WeekList)
        return;

    // April 2024 filled from the default week: its Tuesdays bill bread F9.
    auto *week = static_cast<WeekListDriver *>(driver.get());
    // Index 3 is April when index 0 is January. The year is typed into the combo's edit text.
    week->page->MenuMese()->setCurrentIndex(3);
    week->page->MenuAnno()->setEditText(QStringLiteral("2024"));
    QTest::mouseClick(week->page->BevelButton10(), Qt::LeftButton);
    // The five rows are April 2024's Tuesdays: the 2nd, 9th, 16th, 23rd and 30th.
    QCOMPARE(m_db->shown,
             QStringList{QStringLiteral(
                 "Month filled: April 2024. Customers filled: 1, rows added: 5.\n\n"
                 "Filled for: Anna.")});
    QSqlQuery billed(appoggioSQLite::db());
    // Exactly one group is expected: idprodotto equal to id, stored as LongLong, with count 5. A
    // second group, such as A9's id, fails at the last next().
    QVERIFY(billed.exec(QStringLiteral("select idprodotto, count(*) from acquisti where idcli=1 "
                                       "and anno=2024 and mese=4 group by idprodotto")));
    QVERIFY(billed.next());
    QCOMPARE(billed.value(0).typeId(), QMetaType::LongLong);
    QCOMPARE(billed.value(0).toLongLong(), id);
    QCOMPARE(billed.value(1).toInt(), 5);
    QVERIFY(!billed.next());
}

// Builds the application object and runs every private slot, with each data row run between init
// and cleanup.
QTEST_MAIN(TestWholeIds)
#include "tst_wholeids.moc"
