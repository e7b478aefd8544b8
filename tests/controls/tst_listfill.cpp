// Filling lists and menus from queries, and the next free id.
#include "controls/listbase.h"
#include "controls/listfill.h"
#include "core/formatting.h"
#include "testdatabase.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace appoggioSQLite;

// Each test function runs on a fresh TestDatabase created in init and dropped in cleanup, so rows
// inserted by one test are gone before the next. Tests compare m_db->shown against the database
// error texts the fill functions are expected to report: no entry after a success, exactly one
// after a failed statement.
class TestListFill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void statementPastesPiecesUnchanged_data();
    void statementPastesPiecesUnchanged();
    void productRowHoldsIdInFirstHiddenCell();
    void moneyAndMissingValuesBecomeCellText_data();
    void moneyAndMissingValuesBecomeCellText();
    void repeatedAmountsKeepTheirText();
    void fieldsAfterIdLandInLaterHiddenCells();
    void conditionBindsValues();
    void emptyResultClearsList();
    void emptyResultLeavesNoLastRow();
    void dateColumnShowsShortDateAndKeepsStoredText_data();
    void dateColumnShowsShortDateAndKeepsStoredText();
    void failedSelectKeepsRowsAndShowsDatabaseTextOnce();
    void fillSelectsNothingAndSignalsOnce();
    void popolalistaAtEndLeavesListAlone();
    void popupListsEmptyZoneAndSelectsNothing();
    void popupWithTwoFieldsTagsRows();
    void popupEmptyResultClearsMenu();
    void popupFailedSelectKeepsRows();
    void yearBoxListsYearsAsGroupBy_data();
    void yearBoxListsYearsAsGroupBy();
    void yearBoxFailedProbeKeepsRows();
    void lastIdIsOneOnEmptyTable();
    void lastIdIsMaxPlusOne();
    void lastIdFailureIsReportedQuietly();

private:
    // Recreated before every test and reset after it. The static TestDatabase::run calls and the
    // fill functions act on whatever database this object has open at the time.
    std::unique_ptr<TestDatabase> m_db;
};

void TestListFill::initTestCase()
{
    // Pinning the default locale to US English fixes the group separator, decimal point and short
    // date format that the expected cell texts rely on, e.g. 1234.5 becomes "1,234.50" and
    // 2022-11-03 becomes "11/3/22".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestListFill::init()
{
    m_db = std::make_unique<TestDatabase>();
    // Stopping here on a failed open gives one clear failure instead of every later statement
    // failing with an indirect message.
    QVERIFY(m_db->isOpen());
}

void TestListFill::cleanup()
{
    // The database goes away before the next init builds another, so no test sees an earlier
    // test's rows.
    m_db.reset();
}

// selectStatement pastes the condition after "where" exactly as given, even when it carries group
// by and order by clauses; an empty condition leaves out the where keyword as well.
void TestListFill::statementPastesPiecesUnchanged_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no condition") << QString() << "select zona from clienti";
    QTest::newRow("grouping behind filter")
        << "id>0 group by zona order by zona"
        << "select zona from clienti where id>0 group by zona order by zona";
}

void TestListFill::statementPastesPiecesUnchanged()
{
    QFETCH(QString, condition);
    QFETCH(QString, expected);
    QCOMPARE(selectStatement("zona", "clienti", condition), expected);
}

// Four fields are selected but only three columns are visible. The fourth field, id, lands in cell
// 3, the first cell past the visible ones, while the model still reports three columns. prezzo
// gets two decimals and a group separator: 2.5 becomes "2.50" and 1234.5 becomes "1,234.50".
void TestListFill::productRowHoldsIdInFirstHiddenCell()
{
    QVERIFY(TestDatabase::run({"insert into prodotti values (7, 'P1', 'Pane', 2.5)",
                               "insert into prodotti values (9, 'P2', 'Grissini', 1234.5)"}));
    ListBase list;
    // The tester watches the model during the whole fill and fails the test if any model signal or
    // invariant is inconsistent.
    QAbstractItemModelTester tester(list.listModel());
    list.setColumnCount(3);
    RiempiElenchi("codice,descrizione,prezzo,id", "prodotti", "", &list);
    QCOMPARE(list.ListCount(), 2);
    QCOMPARE(list.rowCells(0), QStringList({"P1", "Pane", "2.50", "7"}));
    QCOMPARE(list.Cell(1, 2), QString("1,234.50"));
    // An index equal to ColumnCount() addresses the first hidden cell, which holds the id.
    QCOMPARE(list.Cell(1, list.ColumnCount()), QString("9"));
    QCOMPARE(list.listModel()->columnCount(), 3);
    // With two rows the last index is 1; see emptyResultLeavesNoLastRow for the empty case.
    QCOMPARE(list.LastIndex(), 1);
}

// The three amount fields always get two decimals. Missing text fields and a missing idprodotto
// give empty cells, while missing amounts give "0.00"; the quantity 3 also becomes "3.00" because
// it is one of the amounts.
void TestListFill::moneyAndMissingValuesBecomeCellText_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("all missing")
        << "insert into giornisettimana (id) values (1)"
        << QStringList({"", "", "0.00", "0.00", "0.00", "1", ""});
    QTest::newRow("values")
        << "insert into giornisettimana values (1, 3, 12, 2, 'C', 'Cornetto', 0.8, 3, 2.4)"
        << QStringList({"C", "Cornetto", "0.80", "3.00", "2.40", "1", "12"});
    // An older form stored amounts as typed text, which only a number leaves as a number.
    QTest::newRow("amounts stored as text")
        << "insert into giornisettimana values "
           "(1, 3, 12, 2, 'C', 'Cornetto', '0,80', ' 3,00 ', '2,4')"
        << QStringList({"C", "Cornetto", "0.80", "3.00", "2.40", "1", "12"});
    // Empty text, letters, and a point used as a group separator with a comma decimal ("1.234,5")
    // are each not read as an amount, so every cell falls back to "0.00". By contrast, '0,80' and
    // ' 3,00 ' in the row above are accepted despite the comma and the spaces.
    QTest::newRow("text that is no amount")
        << "insert into giornisettimana values "
           "(1, 3, 12, 2, 'C', 'Cornetto', '', 'abc', '1.234,5')"
        << QStringList({"C", "Cornetto", "0.00", "0.00", "0.00", "1", "12"});
}

void TestListFill::moneyAndMissingValuesBecomeCellText()
{
    QFETCH(QString, insert);
    QFETCH(QStringList, cells);
    QVERIFY(TestDatabase::run({insert}));
    ListBase list;
    // Five visible columns leave id and idprodotto, the sixth and seventh fields, in hidden cells
    // 5 and 6.
    list.setColumnCount(5);
    RiempiElenchi("codice,descrizione,prezzo,quantita,totale,id,idprodotto", "giornisettimana",
                  "", &list);
    QCOMPARE(list.ListCount(), 1);
    QCOMPARE(list.rowCells(0), cells);
}

// 2.5 appears at rows 0 and 2 and -1.25 at rows 1 and 4. Every repetition must produce the same
// text as its first appearance, including the sign. Zero still becomes "0.00".
void TestListFill::repeatedAmountsKeepTheirText()
{
    QVERIFY(TestDatabase::run({"insert into prodotti values (1, 'A', 'a', 2.5)",
                               "insert into prodotti values (2, 'B', 'b', -1.25)",
                               "insert into prodotti values (3, 'C', 'c', 2.5)",
                               "insert into prodotti values (4, 'D', 'd', 0)",
                               "insert into prodotti values (5, 'E', 'e', -1.25)"}));
    ListBase list;
    list.setColumnCount(3);
    // The condition orders by id so the expected list of texts has a fixed order.
    RiempiElenchi("prezzo", "prodotti", "id>0 order by id", &list);
    QStringList texts;
    for (int r = 0; r < list.ListCount(); ++r)
        texts << list.Cell(r, 0);
    QCOMPARE(texts, QStringList({"2.50", "-1.25", "2.50", "0.00", "-1.25"}));
}

void TestListFill::fieldsAfterIdLandInLaterHiddenCells()
{
    QVERIFY(TestDatabase::run(
        {"insert into giornisettimana values (4, 3, 12, 2, 'C', 'Cornetto', 0.8, 3, 2.4)"}));
    ListBase list;
    list.setColumnCount(5);
    // The bound values {3, 2} must match the inserted row for it to be returned. On success select
    // gives an engaged optional holding the executed query.
    std::optional<QSqlQuery> records =
        select("select codice,descrizione,prezzo,quantita,totale,id,idprodotto "
               "from giornisettimana where idcliente=? and giornosett=?",
               {3, 2});
    QVERIFY(records);
    // popolalista fills from an already executed query. Fields past the five visible columns go to
    // hidden cells, so cell 5 holds id 4 and cell 6 holds idprodotto 12.
    popolalista(*records, &list);
    QCOMPARE(list.Cell(0, 5), QString("4"));
    QCOMPARE(list.Cell(0, 6), QString("12"));
}

// The name containing an apostrophe reaches the statement only as a bound value, so the quote
// never has to be escaped in the SQL text. The escape clause makes backslash the escape character
// for the pattern built by Marnu::containsPattern.
void TestListFill::conditionBindsValues()
{
    QVERIFY(TestDatabase::run({"insert into clienti (id, nome) values (1, 'O''Brien')",
                               "insert into clienti (id, nome) values (2, 'Rossi')"}));
    ListBase list;
    list.setColumnCount(6);
    // With six visible columns the seventh field, id, lands in hidden cell 6; only client 1
    // matches, so that cell reads "1".
    RiempiElenchi("nome,indirizzo,cap,comune,prov,tel,id", "clienti",
                  "nome like ? escape '\\'", &list, {Marnu::containsPattern("O'B")});
    QCOMPARE(list.ListCount(), 1);
    QCOMPARE(list.Cell(0, 0), QString("O'Brien"));
    QCOMPARE(list.Cell(0, 6), QString("1"));
}

// No prodotti row has an id above 100. The empty result still replaces the earlier "old" row, and
// it counts as no error, so nothing is shown.
void TestListFill::emptyResultClearsList()
{
    ListBase list;
    list.AddRow("old");
    RiempiElenchi("codice,descrizione,prezzo,id", "prodotti", "id>?", &list, {100});
    QCOMPARE(list.ListCount(), 0);
    QVERIFY(m_db->shown.isEmpty());
}

// LastIndex goes from 1 after two rows to -1 after an empty refill, so a caller testing
// LastIndex() >= 0 sees that the list is empty.
void TestListFill::emptyResultLeavesNoLastRow()
{
    QVERIFY(TestDatabase::run({"insert into prodotti values (1, 'A', 'a', 1)",
                               "insert into prodotti values (2, 'B', 'b', 2)"}));
    ListBase list;
    list.setColumnCount(3);
    RiempiElenchi("codice,descrizione,prezzo,id", "prodotti", "", &list);
    QCOMPARE(list.LastIndex(), 1);
    RiempiElenchi("codice,descrizione,prezzo,id", "prodotti", "id>?", &list, {100});
    QCOMPARE(list.ListCount(), 0);
    QCOMPARE(list.LastIndex(), -1);
}

// A date column shows the locale's short date. Under en_US, "2022-11-03" becomes "11/3/22" and the
// leap day 2024-02-29 becomes "2/29/24". An empty stored value gives an empty cell.
void TestListFill::dateColumnShowsShortDateAndKeepsStoredText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a date") << "2022-11-03" << "11/3/22";
    QTest::newRow("leap day") << "2024-02-29" << "2/29/24";
    QTest::newRow("no date") << "" << "";
}

void TestListFill::dateColumnShowsShortDateAndKeepsStoredText()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QVERIFY(TestDatabase::run({"insert into acquisti (id, idcli, data, descrizione) values "
                               "(5, 1, '" + stored + "', 'Pane')"}));
    ListBase list;
    list.setColumnCount(2);
    RiempiElenchi("data,descrizione,id", "acquisti", "idcli=?", &list, {1});
    QCOMPARE(list.ListCount(), 1);
    QCOMPARE(list.rowCells(0), QStringList({shown, "Pane", "5"}));
    // The cell tag keeps the stored text unchanged, so the ISO form survives next to the localized
    // display text.
    QCOMPARE(list.CellTag(0, 0).toString(), stored);
    // A text column is never taken for a date, even when its text looks like one.
    QVERIFY(TestDatabase::run({"update acquisti set descrizione = '2022-11-03'"}));
    RiempiElenchi("data,descrizione,id", "acquisti", "", &list);
    QCOMPARE(list.Cell(0, 1), QString("2022-11-03"));
}

// The unknown column makes the statement fail. The list keeps its "old" row untouched, and the
// database's own message is shown exactly once.
void TestListFill::failedSelectKeepsRowsAndShowsDatabaseTextOnce()
{
    ListBase list;
    list.AddRow("old");
    RiempiElenchi("codice,nosuch", "prodotti", "", &list);
    QCOMPARE(list.ListCount(), 1);
    QCOMPARE(list.Cell(0, 0), QString("old"));
    QCOMPARE(m_db->shown, QStringList({"no such column: nosuch"}));
}

// Refilling replaces "old" with three rows and moves the selection from 0 to -1, raising Change
// once. The rows arrive without any rowsInserted or dataChanged signal.
void TestListFill::fillSelectsNothingAndSignalsOnce()
{
    QVERIFY(TestDatabase::run({"insert into prodotti values (1, 'A', 'a', 1)",
                               "insert into prodotti values (2, 'B', 'b', 2)",
                               "insert into prodotti values (3, 'C', 'c', 3)"}));
    ListBase list;
    list.setColumnCount(3);
    list.AddRow("old");
    list.setListIndex(0);
    QSignalSpy change(&list, &ListBase::Change);
    QSignalSpy inserted(list.listModel(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(list.listModel(), &QAbstractItemModel::dataChanged);
    RiempiElenchi("codice,descrizione,prezzo,id", "prodotti", "", &list);
    QCOMPARE(list.ListCount(), 3);
    QCOMPARE(list.ListIndex(), -1);
    QCOMPARE(change.count(), 1);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(changed.count(), 0);

    // The second fill finds the selection already at -1, so Change does not fire again; it is
    // raised only when the selection actually moves.
    RiempiElenchi("codice,descrizione,prezzo,id", "prodotti", "", &list);
    QCOMPARE(change.count(), 1);
}

// prodotti has no rows, so the query has no record to read. Unlike RiempiElenchi, which clears the
// list on an empty result, popolalista then leaves the existing "old" row in place.
void TestListFill::popolalistaAtEndLeavesListAlone()
{
    ListBase list;
    list.AddRow("old");
    std::optional<QSqlQuery> records = select("select codice from prodotti");
    QVERIFY(records);
    popolalista(*records, &list);
    QCOMPARE(list.ListCount(), 1);
}

// Group by merges the two 'Nord' rows, and ordering by zona puts the empty zone first as a real,
// empty item, giving three items. The loop runs once with a non-editable box and once with an
// editable one.
void TestListFill::popupListsEmptyZoneAndSelectsNothing()
{
    QVERIFY(TestDatabase::run({"insert into clienti (id, zona) values (1, 'Nord')",
                               "insert into clienti (id, zona) values (2, '')",
                               "insert into clienti (id, zona) values (3, 'Centro')",
                               "insert into clienti (id, zona) values (4, 'Nord')"}));
    for (const bool editable : {false, true}) {
        QComboBox menu;
        menu.setEditable(editable);
        menu.addItem("old");
        menu.setCurrentIndex(0);
        QSignalSpy index(&menu, &QComboBox::currentIndexChanged);
        QSignalSpy text(&menu, &QComboBox::currentTextChanged);
        // Before the fill the current index is 0 with text "old". The fill ends at -1 with empty
        // text, yet neither currentIndexChanged nor currentTextChanged is emitted.
        RiempiElenchiPopup("zona", "clienti", "id>0 group by zona order by zona", &menu);
        QCOMPARE(menu.count(), 3);
        QCOMPARE(menu.itemText(0), QString());
        QCOMPARE(menu.itemText(1), QString("Centro"));
        QCOMPARE(menu.itemText(2), QString("Nord"));
        QCOMPARE(menu.currentIndex(), -1);
        QCOMPARE(menu.currentText(), QString());
        QCOMPARE(index.count(), 0);
        QCOMPARE(text.count(), 0);
    }
}

// With two fields, the first becomes the item text and the second the item data. The id 5000000000
// is beyond the 32-bit int range, so the data must keep all 64 bits to read back equal.
void TestListFill::popupWithTwoFieldsTagsRows()
{
    QVERIFY(TestDatabase::run({"insert into clienti (id, nome) values (5000000000, 'Rossi')"}));
    QComboBox menu;
    RiempiElenchiPopup("nome,id", "clienti", "", &menu);
    QCOMPARE(menu.count(), 1);
    QCOMPARE(menu.itemText(0), QString("Rossi"));
    QCOMPARE(menu.itemData(0).toLongLong(), Q_INT64_C(5000000000));
    QCOMPARE(menu.currentIndex(), -1);
}

// Adding the first item made "2021" current. The empty result removes it and leaves the box empty
// without a currentIndexChanged signal.
void TestListFill::popupEmptyResultClearsMenu()
{
    QComboBox menu;
    menu.addItem("2021");
    QSignalSpy index(&menu, &QComboBox::currentIndexChanged);
    RiempiElenchiPopup("anno", "acquisti", "id>0 group by anno order by anno desc", &menu);
    QCOMPARE(menu.count(), 0);
    QCOMPARE(index.count(), 0);
}

// The missing table makes the select fail: the existing item stays, and the database message
// naming the table is shown once.
void TestListFill::popupFailedSelectKeepsRows()
{
    QComboBox menu;
    menu.addItem("2021");
    RiempiElenchiPopup("anno", "nosuchtable", "", &menu);
    QCOMPARE(menu.count(), 1);
    QCOMPARE(m_db->shown, QStringList({"no such table: nosuchtable"}));
}

// Each purchase string is pasted into "values (...)", so null and quoted text become real SQL
// values. Rows with an id of 0 or below are filtered out by id>0, yet a year still appears if any
// row above 0 has it: 2024 survives through id 7. Under descending order a null year comes last
// and is listed as empty text, and text sorts above numbers because SQLite orders text values
// after numeric ones.
void TestListFill::yearBoxListsYearsAsGroupBy_data()
{
    QTest::addColumn<QStringList>("purchases"); // "id, anno" pairs
    QTest::addColumn<QStringList>("years");
    QTest::newRow("no purchases") << QStringList() << QStringList();
    QTest::newRow("newest first, gaps kept out")
        << QStringList{"1, 2019", "2, 2021", "3, 2021", "4, 2025"}
        << QStringList{"2025", "2021", "2019"};
    QTest::newRow("a year of ids 0 and below only is left out")
        << QStringList{"0, 2030", "-5, 2029", "1, 2020"} << QStringList{"2020"};
    QTest::newRow("newest year behind rows of ids 0 and below")
        << QStringList{"-1, 2024", "0, 2024", "7, 2024", "5, 2023", "-2, 2022"}
        << QStringList{"2024", "2023"};
    QTest::newRow("missing year last and empty")
        << QStringList{"1, null", "2, 2024"} << QStringList{"2024", ""};
    QTest::newRow("missing year of id 0 only is left out")
        << QStringList{"0, null", "2, 2024"} << QStringList{"2024"};
    QTest::newRow("year kept as text sorts above numbers")
        << QStringList{"1, 'duemila'", "2, 2024", "3, '2023'"}
        << QStringList{"duemila", "2024", "2023"};
}

// RiempiMenuAnni must leave a box exactly as the group-by fill of the same query leaves an
// identical box: the same items, current index, current text and number of currentTextChanged
// emissions, with no message shown.
void TestListFill::yearBoxListsYearsAsGroupBy()
{
    QFETCH(QStringList, purchases);
    QFETCH(QStringList, years);
    for (const QString &purchase : purchases)
        QVERIFY(TestDatabase::run({"insert into acquisti (id, anno) values (" + purchase + ")"}));

    // The same box filled by the group by it replaces must end up the same, signals included.
    auto makeBox = [] {
        // Both boxes start editable, with "1998" current but "20" typed, so the edit text differs
        // from the current item and both fills must treat that typed text alike.
        auto box = std::make_unique<QComboBox>();
        box->setEditable(true);
        box->addItems({"1999", "1998"});
        box->setCurrentIndex(1);
        box->setEditText("20");
        return box;
    };
    const auto byGroup = makeBox();
    const auto byProbes = makeBox();
    QSignalSpy groupText(byGroup.get(), &QComboBox::currentTextChanged);
    QSignalSpy probeText(byProbes.get(), &QComboBox::currentTextChanged);
    RiempiElenchiPopup("anno", "acquisti", "id>0 group by anno order by anno desc", byGroup.get());
    RiempiMenuAnni(byProbes.get());

    QStringList listed;
    for (int i = 0; i < byProbes->count(); ++i)
        listed.append(byProbes->itemText(i));
    QCOMPARE(listed, years);
    QCOMPARE(byProbes->count(), byGroup->count());
    QCOMPARE(byProbes->currentIndex(), byGroup->currentIndex());
    QCOMPARE(byProbes->currentText(), byGroup->currentText());
    // The number of text-change signals is compared as well, not only the final state.
    QCOMPARE(probeText.count(), groupText.count());
    QCOMPARE(m_db->shown, QStringList());
}

// Dropping the table makes RiempiMenuAnni's query fail. The existing item stays, and one message
// naming the missing table is shown.
void TestListFill::yearBoxFailedProbeKeepsRows()
{
    QVERIFY(TestDatabase::run({"drop table acquisti"}));
    QComboBox menu;
    menu.addItem("2021");
    RiempiMenuAnni(&menu);
    QCOMPARE(menu.count(), 1);
    QCOMPARE(m_db->shown, QStringList({"no such table: acquisti"}));
}

// On an empty table the next id is "1", returned as text inside the optional.
void TestListFill::lastIdIsOneOnEmptyTable()
{
    QCOMPARE(GetLastID("id", "giornisettimana"), std::optional<QString>("1"));
}

// The next id is the largest id plus one: 41 + 1 = 42, not the row count plus one, which would
// give 3.
void TestListFill::lastIdIsMaxPlusOne()
{
    QVERIFY(TestDatabase::run({"insert into giornisettimana (id) values (3)",
                               "insert into giornisettimana (id) values (41)"}));
    QCOMPARE(GetLastID("id", "giornisettimana"), std::optional<QString>("42"));
}

// On failure the result is nullopt and nothing is shown, but lastErrorText still holds the
// database text naming the table, so the caller decides whether to report it.
void TestListFill::lastIdFailureIsReportedQuietly()
{
    QCOMPARE(GetLastID("id", "nosuchtable"), std::nullopt);
    QVERIFY(m_db->shown.isEmpty());
    QVERIFY(lastErrorText().contains("nosuchtable"));
}

QTEST_MAIN(TestListFill)
#include "tst_listfill.moc"
