// Opening, creating and upgrading the database file, and the layer pages run their SQL through.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "../databasefile.h"
#include "core/database.h"
#include "core/formatting.h"
#include "core/lingua.h"
#include "core/messages.h"
#include "core/startupwait.h"

using namespace appoggioSQLite;
using namespace DatabaseFile;

namespace {

// Returns the CREATE statement of each object of the given type ('table' or 'index') in the data
// file, read through the shared connection db() in sqlite_master's rowid order. The tests compare
// this list to the statement lists from databasefile.h, so the order matters wherever it is not
// sorted first. The exec result is not checked: a failing query simply yields an empty list, which
// then shows up as a mismatch in the caller's QCOMPARE.
QStringList schemaOf(const QString &type)
{
    QStringList statements;
    QSqlQuery query(db());
    // SQLite's own tables (the highest ids given) are not the program's.
    query.exec(QStringLiteral("select sql from sqlite_master where type='%1' and name not like "
                              "'sqlite\\_%' escape '\\' order by rowid")
                   .arg(type));
    while (query.next())
        statements.append(query.value(0).toString());
    return statements;
}

// What the user is told about a record deleted meanwhile.
const QString RowGone = QStringLiteral("This row no longer exists: it was deleted meanwhile.");
// Each gone-record text is tied to a table: products get ProductGone, customers CustomerGone, and
// purchases and default-week rows share RowGone. The tests compare these texts both to what was
// shown and to lastErrorText().
const QString ProductGone = QStringLiteral("This product no longer exists: it was deleted meanwhile.");
const QString CustomerGone =
    QStringLiteral("This customer no longer exists: it was deleted meanwhile.");

// Builds a file as an earlier version left it: clienti without the service cost.
void writeOldFile(const QString &path, bool withServiceCost)
{
    {
        // The old file is written through a connection of its own, named "old", so the program's
        // default connection is left untouched. The inner block destroys this QSqlDatabase handle
        // before removeDatabase runs; otherwise Qt warns that the connection is still in use.
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                     QStringLiteral("old"));
        old.setDatabaseName(path);
        // A failing QVERIFY here returns from this helper only. QtTest still records the failure,
        // and the calling test goes on with its own checks.
        QVERIFY(old.open());
        QSqlQuery query(old);
        // Without the service cost the table has nine columns; with it, ", costoservizio double"
        // is spliced in before the key, giving ten. currentFileIsLeftAlone counts exactly ten.
        QVERIFY(query.exec(QStringLiteral(
            "CREATE TABLE clienti (id integer, nome text, indirizzo text, cap varchar, comune "
            "varchar, prov varchar, tel varchar, note text, zona varchar%1, PRIMARY KEY(id))")
                               .arg(withServiceCost ? QStringLiteral(", costoservizio double")
                                                    : QString())));
        // The cap is stored as the text '01234'. oldFileGetsTheServiceCostColumn reads it back
        // after the upgrade to show the leading zero survived, which it would not if the value had
        // been turned into the number 1234.
        QVERIFY(query.exec(QStringLiteral("insert into clienti (nome, cap) values ('Rossi', '01234')")));
        old.close();
    }
    // Runs only after the block above has ended, so no handle to "old" is still alive when the
    // connection is dropped.
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
}

// Every row of the table as SQLite quotes its values, type and all, in id order.
QStringList rowsOf(const QSqlDatabase &connection, const QString &table)
{
    QStringList columns;
    QSqlQuery info(connection);
    info.exec(QStringLiteral("select name from pragma_table_info('%1')").arg(table));
    while (info.next())
        columns.append(QStringLiteral("quote(%1)").arg(info.value(0).toString()));
    QStringList rows;
    QSqlQuery query(connection);
    // If the select fails, for instance because the table is missing and no columns were found,
    // the result is a one-element list holding SQLite's error text. Any comparison against real
    // rows then fails and shows why.
    if (!query.exec(QStringLiteral("select %1 from %2 order by id")
                        .arg(columns.join(QLatin1String("||','||")), table)))
        return {query.lastError().text()};
    while (query.next())
        rows.append(query.value(0).toString());
    return rows;
}

// The whole schema, SQLite's own tables included.
QStringList everyObject()
{
    // Each object becomes one "type|name|tbl_name|sql" line, sqlite_sequence and automatic indexes
    // included. Objects without SQL end in an empty field. These lines are compared whole to prove
    // a second start changed nothing, searched by suffix for given statements, and filtered for
    // AUTOINCREMENT.
    QStringList objects;
    QSqlQuery query(db());
    query.exec(QStringLiteral("select type, name, tbl_name, sql from sqlite_master order by rowid"));
    while (query.next()) {
        objects.append(QStringList{query.value(0).toString(), query.value(1).toString(),
                                   query.value(2).toString(), query.value(3).toString()}
                           .join(QLatin1Char('|')));
    }
    return objects;
}

// The program's four tables, in the order the row-by-row comparisons and the per-table data rows
// walk them.
const QStringList OwnTables{"prodotti", "clienti", "giornisettimana", "acquisti"};

// A file as earlier versions left it, whose tables let SQLite give an id again, with rows of
// odd kinds (amounts stored as text, marks NULL or '0'), the program's indexes and the user's own
// table, index, view and trigger.
QStringList oldFileStatements()
{
    // Builds an earlier-version file: OldFileTables first, then exactly four inserts, then the
    // program's three indexes, then the user's table, index, view and trigger.
    // earlierFileIsChangedOnceKeepingEverything skips OldFileTables.size() + 4 entries by
    // position, so adding an insert here means changing that offset too. The highest ids named
    // anywhere are product 9, customer 15 (in a default-week row), default-week row 7 and purchase
    // 21; the changedTableGivesIdsAboveEveryIdItHeld rows are built on these.
    return OldFileTables
        + QStringList{
            "insert into prodotti values (3,'PA','Pane',2.5),(9,'TO','Torta','4,50')",
            "insert into clienti values (4,'Rossi','Via Po 1','01234','Torino','TO',NULL,"
            "'note','NORD','5,50'),(2,'Bianchi',NULL,NULL,NULL,NULL,NULL,NULL,NULL,3)",
            "insert into giornisettimana values (2,4,3,2,'PA','Pane',2.5,2,5),"
            "(7,15,9,3,'TO','Torta',4.5,1,4.5)",
            "insert into acquisti values (21,4,3,'2024-05-06',6,5,2024,'PA','Pane',1.5,2,3,NULL,"
            "'0'),(5,12,9,'2024-05-07',7,5,2024,'TO','Torta',4.5,1,4.5,1,1)",
            "CREATE INDEX acquisti_giorno ON acquisti (anno, mese, giorno)",
            "CREATE INDEX acquisti_cliente_giorno ON acquisti (idcli, anno, mese, giorno)",
            QLatin1String("CREATE INDEX acquisti_non_pagati ON acquisti (data) WHERE ")
                + QLatin1String(UnpaidCondition),
            "CREATE TABLE appunti (testo text)",
            "CREATE INDEX prodotti_codice ON prodotti (codice)",
            "CREATE VIEW dovuto AS SELECT idcli, sum(totale) AS somma FROM acquisti GROUP BY idcli",
            "CREATE TRIGGER prodotti_tolti AFTER DELETE ON prodotti BEGIN "
            "INSERT INTO appunti VALUES (old.codice); END",
        };
}

// Writes the earlier file under the name marnu_db.sdb in the folder the program's start looks in,
// creating the folder first if it is missing.
void writeEarlierFile(const QString &folder)
{
    QDir().mkpath(folder);
    runOnFile(QDir(folder).filePath(QStringLiteral("marnu_db.sdb")), oldFileStatements());
}

// A text column of the table: the customer's name, or the description.
QString textColumnOf(const QString &table)
{
    // Picks a text column the given table has, so that one DatabaseRecord or plain insert fits
    // each of the four tables. Customers have nome; the other three all have descrizione.
    return table == QLatin1String("clienti") ? QStringLiteral("nome")
                                             : QStringLiteral("descrizione");
}

// The id that a plain insert without one gets, made by another program on the file.
qint64 idOfAnotherProgramsInsert(const QString &table)
{
    // The insert runs through runOnFile on dbfile() rather than through db() and gives no id, so
    // SQLite picks the id by its own rules for the table as it stands in the file.
    runOnFile(dbfile(), {QStringLiteral("insert into %1 (%2) values ('altro')")
                             .arg(table, textColumnOf(table))});
    // Reads the id back as the table's highest one. That is the row just added, unless the table
    // already held a higher id. If the select fails, -1 is returned, which matches no expected id.
    auto id = select(QStringLiteral("select max(id) from %1").arg(table));
    return id && id->next() ? id->value(0).toLongLong() : -1;
}

// What the user is told when a table has no id left to give, by table: what was not added.
QString idsUsedUp(const QString &table)
{
    // The expected user text for an id overflow, keyed by table. A table not in the map yields an
    // empty string, which would fail the comparison rather than pass it.
    const QMap<QString, QString> said{
        {"prodotti", "No product was added: the data file has no number left for a new product."},
        {"clienti",
         "No customer was added: the data file has no number left for a new customer."},
        {"giornisettimana", "No row was added to the default week: the data file has no number "
                            "left for a new row of a default week."},
        {"acquisti", "No purchase row was added: the data file has no number left for a new "
                     "purchase row."}};
    return said.value(table);
}

// What a start says of a file that must be changed while another program holds it.
const QString BusyAtStart = QStringLiteral(
    "Another program is using the data file: start Marnu again once that program is closed.");

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

// Each test function and data row runs against its own temporary home directory, set up by init.
// It opens the program's connection through openAtStartup and collects every text the program
// would show in m_shown.
class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test function, once per data row.
    void init();
    void cleanup();

    void firstStartCreatesTheFourTables();
    void fileWithoutTheTablesIsMadeAsANewFile_data();
    void fileWithoutTheTablesIsMadeAsANewFile();
    void fileWithTheTablesKeepsItsRows();
    void oldFileGetsTheServiceCostColumn();
    void currentFileIsLeftAlone();
    void oldPurchasesGainTheCurrentIndexes();
    void probeFailingForAnotherReasonIsShown();
    void tablesThatCannotAllBeMadeAreNotMadeAtAll();
    void unwritableFolderReportsCreationThenConnection();
    void unopenableFileReportsTheConnectionFailure();

    // These start on files that an earlier version, another program holding the file, or a hand
    // edit left behind.
    void earlierFileIsChangedOnceKeepingEverything();
    void changedTableGivesIdsAboveEveryIdItHeld_data();
    void changedTableGivesIdsAboveEveryIdItHeld();
    void startOnAFileAnotherProgramHoldsEndsAndTouchesNothing();
    void upToDateFileOpensBesideAnotherProgram_data();
    void upToDateFileOpensBesideAnotherProgram();
    void startWithAStepDueLetsGoOfTheFileBeforeItSaysSo_data();
    void startWithAStepDueLetsGoOfTheFileBeforeItSaysSo();
    void writeOfAnotherProgramGoesThroughWhileTheStartWaits();
    void fileChangedByHandIsMadeRightAgain_data();
    void fileChangedByHandIsMadeRightAgain();
    void fileWhoseNumberWasSetByHandIsMadeRight_data();
    void fileWhoseNumberWasSetByHandIsMadeRight();
    void noIdIsGivenTwice_data();
    void noIdIsGivenTwice();
    void idThatCannotGrowIsToldPlainly_data();
    void idThatCannotGrowIsToldPlainly();

    // These go through the layer the pages use: select, execute, insertRecord, updateRecord,
    // requireRecord and Transaction.
    void insertGivesTheNewId();
    void newCustomerTakesAnIdNoStoredRowNames_data();
    void newCustomerTakesAnIdNoStoredRowNames();
    void updateChangesOnlyThatRow();
    void failedSelectGivesNothingAndShowsTheDatabaseText();
    void failedWriteIsShownAndReported();
    void updateThatReachesNoRecordFails_data();
    void updateThatReachesNoRecordFails();
    void insertForAnOwnerGoneStoresNothing();
    void requiredRecordGoneIsReported();
    void quotedTextComparesByAffinity();
    void likeWithEscapeMatchesLiterally_data();
    void likeWithEscapeMatchesLiterally();
    void datesSortAndReadBack();
    void transactionRollsBackUnlessCommitted();

private:
    // Replaced in each init. The previous QTemporaryDir then removes its folder on destruction, so
    // no data file carries over from one test to the next.
    std::unique_ptr<QTemporaryDir> m_home;
    // Every text the program passed to the show handler during the current test, in the order
    // given. Tests compare it whole, so an extra message fails them.
    QStringList m_shown;
};

// XDG_DATA_HOME must point into the new folder before openAtStartup runs, since the data file is
// found under it. firstStartCreatesTheFourTables checks the resulting path, data/marnu_db.sdb,
// inside m_home.
void TestDatabase::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
    m_shown.clear();
    // Sends each shown text into m_shown. The lambda captures this, which is why cleanup clears
    // the handler again.
    Messages::setShowHandler([this](const QString &text) { m_shown.append(text); });
}

// Closing here means the next test's openAtStartup finds the data file under its own fresh folder.
// Resetting the connect options stops a short busy timeout set by one test from carrying into the
// others.
void TestDatabase::cleanup()
{
    closeAtShutdown();
    setConnectOptions(QString());
    Messages::setShowHandler({});
}

// A first start on an empty home creates the file and the full schema, and shows nothing.
void TestDatabase::firstStartCreatesTheFourTables()
{
    QVERIFY(openAtStartup());
    QCOMPARE(nomedb(), QStringLiteral("marnu_db.sdb"));
    QCOMPARE(dbfile(), m_home->filePath(QStringLiteral("data/marnu_db.sdb")));
    QVERIFY(QFileInfo::exists(dbfile()));
    QVERIFY(db().isOpen());
    QVERIFY(m_shown.isEmpty());

    // The order is rowid order: the program's tables first, then FillRecordTables, then the table
    // of ids given.
    QCOMPARE(schemaOf(QStringLiteral("table")),
             NewFileTables + FillRecordTables + QStringList{IdsGivenTable});
    // The pages' six, and the three more the id check at every start reads through.
    QCOMPARE(schemaOf(QStringLiteral("index")).size(), 9);

    // Each table starts empty. A failed select returns nothing, and the && stops before next() is
    // called.
    for (const char *table : {"prodotti", "clienti", "giornisettimana", "acquisti"}) {
        auto rows = select(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
        QVERIFY(rows && rows->next());
        QCOMPARE(rows->value(0).toInt(), 0);
    }
}

// Each row gives the statements run on the file before the start, and the CREATE statements of the
// user's own tables expected to come first in the schema.
void TestDatabase::fileWithoutTheTablesIsMadeAsANewFile_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("ownTables");
    // A first start stopped before its tables were committed leaves an empty file.
    QTest::newRow("empty file") << QStringList() << QStringList();
    // Setting user_version writes a database header, so the file is not empty, yet it holds no
    // table.
    QTest::newRow("database without tables") << QStringList({"PRAGMA user_version=7"})
                                             << QStringList();
    QTest::newRow("database with a table of its own")
        << QStringList({"create table appunti (testo text)", "insert into appunti values ('x')"})
        << QStringList({"CREATE TABLE appunti (testo text)"});
}

// The start should treat a file lacking the program's tables as new and create everything, while
// keeping whatever the user put in it.
void TestDatabase::fileWithoutTheTablesIsMadeAsANewFile()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, ownTables);
    const QString path = m_home->filePath(QStringLiteral("data/marnu_db.sdb"));
    QDir().mkpath(m_home->filePath(QStringLiteral("data")));
    // The temporary QFile is closed when the statement ends, leaving a zero-byte file for
    // runOnFile to fill, or to leave empty.
    QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    runOnFile(path, statements);
    // Guards the setup itself: only the row with no statements leaves zero bytes on disk.
    QCOMPARE(QFileInfo(path).size() == 0, statements.isEmpty());

    QVERIFY(openAtStartup());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(u'|')));
    // The user's table comes first because it has the lowest rowid in sqlite_master.
    QCOMPARE(schemaOf(QStringLiteral("table")),
             ownTables + NewFileTables + FillRecordTables + QStringList{IdsGivenTable});
    // Inserting id 1 into each table shows that all four were really made and accept rows.
    for (const char *table : {"prodotti", "clienti", "giornisettimana", "acquisti"})
        QVERIFY(execute(QStringLiteral("insert into %1 (id) values (1)").arg(QLatin1String(table))));
    // The user's own row must still be readable after the program's tables were added around it.
    if (!ownTables.isEmpty()) {
        auto rows = select(QStringLiteral("select testo from appunti"));
        QVERIFY(rows && rows->next());
        QCOMPARE(rows->value(0).toString(), QStringLiteral("x"));
    }
}

// A second start on a file that already has the tables keeps its rows and changes no table.
void TestDatabase::fileWithTheTablesKeepsItsRows()
{
    QVERIFY(openAtStartup());
    QVERIFY(execute(QStringLiteral("insert into clienti (nome) values ('Rossi')")));
    closeAtShutdown();

    QVERIFY(openAtStartup());
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(schemaOf(QStringLiteral("table")),
             NewFileTables + FillRecordTables + QStringList{IdsGivenTable});
    auto rows = select(QStringLiteral("select nome from clienti"));
    QVERIFY(rows && rows->next());
    QCOMPARE(rows->value(0).toString(), QStringLiteral("Rossi"));
    // Exactly one row, so reopening neither duplicated nor lost anything.
    QVERIFY(!rows->next());
}

// An old customers table without the service cost gains that column as its last one. The existing
// row gets NULL in it.
void TestDatabase::oldFileGetsTheServiceCostColumn()
{
    QDir().mkpath(m_home->filePath(QStringLiteral("data")));
    writeOldFile(m_home->filePath(QStringLiteral("data/marnu_db.sdb")), false);

    QVERIFY(openAtStartup());
    QVERIFY(m_shown.isEmpty());
    QSqlQuery query(db());
    QVERIFY(query.exec(QStringLiteral("select * from clienti")));
    const QSqlRecord record = query.record();
    QCOMPARE(record.fieldName(record.count() - 1), QStringLiteral("costoservizio"));
    QVERIFY(query.next());
    QVERIFY(query.value(QStringLiteral("costoservizio")).isNull());
    // The leading zero shows the cap kept its text value through the change.
    QCOMPARE(query.value(QStringLiteral("cap")).toString(), QStringLiteral("01234"));
}

// The file already has the service cost: customers keep their ten columns and nothing is shown.
void TestDatabase::currentFileIsLeftAlone()
{
    QDir().mkpath(m_home->filePath(QStringLiteral("data")));
    writeOldFile(m_home->filePath(QStringLiteral("data/marnu_db.sdb")), true);

    QVERIFY(openAtStartup());
    QVERIFY(m_shown.isEmpty());
    QSqlQuery query(db());
    QVERIFY(query.exec(QStringLiteral("select * from clienti")));
    QCOMPARE(query.record().count(), 10);
}

// An old purchases table, with pagato values of mixed kinds and an index of an earlier version, is
// brought to the current five indexes.
void TestDatabase::oldPurchasesGainTheCurrentIndexes()
{
    QDir().mkpath(m_home->filePath(QStringLiteral("data")));
    writeOldFile(m_home->filePath(QStringLiteral("data/marnu_db.sdb")), true);
    {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                     QStringLiteral("old"));
        old.setDatabaseName(m_home->filePath(QStringLiteral("data/marnu_db.sdb")));
        QVERIFY(old.open());
        QSqlQuery query(old);
        QVERIFY(query.exec(QStringLiteral(
            "CREATE TABLE acquisti (id integer, idcli integer, idprodotto integer, data date, "
            "giorno integer, mese integer, anno integer, codice text, descrizione text, prezzo "
            "double, quantita double, totale double, consegnato boolean, pagato boolean, "
            "PRIMARY KEY(id))")));
        // Five rows with pagato 1, 0, NULL, '0' and 2. The unpaid rows are expected to be exactly
        // the three holding 0, NULL and '0'.
        QVERIFY(query.exec(QStringLiteral(
            "insert into acquisti (data, pagato) values ('2024-01-03', 1), ('2024-01-02', 0), "
            "('2024-01-01', null), ('2024-01-04', '0'), ('2024-01-05', 2)")));
        QVERIFY(query.exec(QStringLiteral(
            "CREATE INDEX acquisti_cliente_mese ON acquisti (idcli, anno, mese)")));
        old.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));

    QVERIFY(openAtStartup());
    QVERIFY(m_shown.isEmpty());
    // The customer's index without the day gives way to the one with it.
    auto names = select(QStringLiteral(
        "select name from sqlite_master where type='index' and tbl_name='acquisti' order by name"));
    QVERIFY(names);
    QStringList indexes;
    while (names->next())
        indexes.append(names->value(0).toString());
    // Names sorted; acquisti_cliente_mese must no longer be listed.
    QCOMPARE(indexes, QStringList({"acquisti_cliente_giorno", "acquisti_cliente_non_pagati",
                                   "acquisti_giorno", "acquisti_non_pagati",
                                   "acquisti_prodotto"}));
    // The index holds exactly the rows the unpaid test picks, in date order.
    auto rows = select(QStringLiteral("select data from acquisti indexed by acquisti_non_pagati "
                                      "where ")
                       + QLatin1String(UnpaidCondition));
    QVERIFY(rows);
    QStringList dates;
    while (rows->next())
        dates.append(rows->value(0).toString());
    QCOMPARE(dates, QStringList({"2024-01-01", "2024-01-02", "2024-01-04"}));
    // So does the one by customer.
    rows = select(QStringLiteral("select data from acquisti indexed by acquisti_cliente_non_pagati "
                                 "where ")
                  + QLatin1String(UnpaidCondition) + QStringLiteral(" order by data"));
    QVERIFY(rows);
    dates.clear();
    while (rows->next())
        dates.append(rows->value(0).toString());
    QCOMPARE(dates, QStringList({"2024-01-01", "2024-01-02", "2024-01-04"}));
}

// The failure to read customers here is not a missing column, so AggiornamentoDatabase must show
// SQLite's text and alter nothing.
void TestDatabase::probeFailingForAnotherReasonIsShown()
{
    // Customers that cannot be read for another reason than the missing column: nothing to
    // alter, and the user is told why.
    QVERIFY(openAtStartup());
    // Customers become a view over a table that is then dropped, so every read of clienti fails.
    QVERIFY(execute(QStringLiteral("drop table clienti")));
    QVERIFY(execute(QStringLiteral("create table vecchi (nome text)")));
    QVERIFY(execute(QStringLiteral("create view clienti as select nome from vecchi")));
    QVERIFY(execute(QStringLiteral("drop table vecchi")));

    // Called directly rather than through openAtStartup, so only the upgrade step runs.
    AggiornamentoDatabase();
    QCOMPARE(m_shown, QStringList({QStringLiteral("no such table: main.vecchi")}));
}

// If any of the program's tables cannot be created, none is kept and the start fails.
void TestDatabase::tablesThatCannotAllBeMadeAreNotMadeAtAll()
{
    // The name of the purchases is taken by an index, so the last table cannot be made.
    const QString path = m_home->filePath(QStringLiteral("data/marnu_db.sdb"));
    QDir().mkpath(m_home->filePath(QStringLiteral("data")));
    // The file holds only the first of NewFileTables, plus an index that takes the name the
    // purchases table needs.
    runOnFile(path, {NewFileTables.first(), QStringLiteral("create index acquisti on prodotti (codice)")});

    QVERIFY(!openAtStartup());
    // First SQLite's own text, then the general connection failure, in that order.
    QCOMPARE(m_shown, QStringList({QStringLiteral("there is already an index named acquisti"),
                                   ConnectionFailed}));
    QVERIFY(!db().isOpen());
    // The test reopens the same connection itself, only to inspect what the failed start left
    // behind.
    QVERIFY(db().open());
    // The prodotti table made beforehand is still the only table: the three the start tried to add
    // were all rolled back.
    QCOMPARE(schemaOf(QStringLiteral("table")), QStringList({NewFileTables.first()}));
}

// A file sits where the data folder should go, so the folder cannot be created and both messages
// are expected in order.
void TestDatabase::unwritableFolderReportsCreationThenConnection()
{
    // The data folder's place is taken by a file, so nothing can be created in it.
    QFile blocker(m_home->filePath(QStringLiteral("data")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QVERIFY(!openAtStartup());
    QCOMPARE(m_shown, QStringList({Lingua::kErroreCreazioneDB(),
                                   ConnectionFailed}));
}

// With a folder at the file's path, only the connection failure is shown.
void TestDatabase::unopenableFileReportsTheConnectionFailure()
{
    // A folder where the file should be cannot be opened as a database.
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("data/marnu_db.sdb"))));

    QVERIFY(!openAtStartup());
    QCOMPARE(m_shown, QStringList({ConnectionFailed}));
}

// Upgrades an earlier file once, keeping every row exactly, type included, along with the user's
// own objects. A second start must then find nothing to do.
void TestDatabase::earlierFileIsChangedOnceKeepingEverything()
{
    const QString folder = m_home->filePath(QStringLiteral("data"));
    writeEarlierFile(folder);
    QMap<QString, QStringList> before;
    {
        // Rows are read before the start through a separate "old" connection, so the program's
        // connection is not opened early.
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                     QStringLiteral("old"));
        old.setDatabaseName(QDir(folder).filePath(QStringLiteral("marnu_db.sdb")));
        QVERIFY(old.open());
        for (const QString &table : OwnTables)
            before[table] = rowsOf(old, table);
        old.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    // Guards the setup: the earlier file must hold its two purchases.
    QCOMPARE(before.value(QStringLiteral("acquisti")).size(), 2);

    QVERIFY(openAtStartup());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(u'|')));
    QStringList tables = schemaOf(QStringLiteral("table"));
    // Sorted on both sides, because rebuilt tables may take new places in sqlite_master.
    tables.sort();
    QStringList expected =
        NewFileTables + QStringList{"CREATE TABLE appunti (testo text)"} + FillRecordTables
        + QStringList{IdsGivenTable};
    expected.sort();
    QCOMPARE(tables, expected);
    for (const QString &table : OwnTables)
        QCOMPARE(rowsOf(db(), table), before.value(table));
    // The user's own index, view and trigger are there and work on the new tables.
    const QStringList objects = everyObject();
    // Skips OldFileTables and the four inserts, so the program's three indexes and the user's four
    // objects are each looked for. everyObject lines end with the object's SQL, hence the suffix
    // match.
    for (const QString &statement : oldFileStatements().mid(OldFileTables.size() + 4)) {
        QVERIFY2(std::any_of(objects.begin(), objects.end(),
                             [&](const QString &object) { return object.endsWith(statement); }),
                 qPrintable(statement));
    }
    // Deleting product 9 fires the user's trigger, which writes that product's code 'TO' into
    // appunti. This proves the trigger is attached to the new products table.
    QVERIFY(execute(QStringLiteral("delete from prodotti where id=9")));
    auto noted = select(QStringLiteral("select testo from appunti"));
    QVERIFY(noted && noted->next());
    QCOMPARE(noted->value(0).toString(), QStringLiteral("TO"));
    // finish() ends the active statement, so it does not stay open across the following reads and
    // writes.
    noted->finish();
    auto owed = select(QStringLiteral("select somma from dovuto where idcli=4"));
    QVERIFY(owed && owed->next());
    // The view sums totale per customer. Customer 4 has one purchase, row 21, with totale 3, so
    // the sum is 3.0.
    QCOMPARE(owed->value(0).toDouble(), 3.0);
    owed->finish();
    // Puts product 9 back before the schema is snapshotted.
    QVERIFY(execute(QStringLiteral("insert into prodotti (id, codice) values (9, 'TO')")));

    // Once: the next start finds nothing to change.
    const QStringList changed = everyObject();
    closeAtShutdown();
    QVERIFY(openAtStartup());
    QVERIFY(m_shown.isEmpty());
    // The whole schema, sqlite_sequence included, must be identical after the restart.
    QCOMPARE(everyObject(), changed);
}

// For each table, the id a plain insert gets after the table's highest row is deleted.
void TestDatabase::changedTableGivesIdsAboveEveryIdItHeld_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<qint64>("id");
    // Products 3 and 9: with 9 deleted, 3 remains, but the next id is still 10.
    QTest::newRow("products") << "prodotti" << 10LL;
    // Purchases of customer 12 and standing rows of customer 15 stay after both were deleted.
    QTest::newRow("customers") << "clienti" << 16LL;
    // Default-week rows 2 and 7 give 8 next; purchases 5 and 21 give 22.
    QTest::newRow("standing rows") << "giornisettimana" << 8LL;
    QTest::newRow("purchases") << "acquisti" << 22LL;
}

// Kept in the file: another program's insert gets the id too.
void TestDatabase::changedTableGivesIdsAboveEveryIdItHeld()
{
    // The delete runs on the upgraded file, and the restart shows that the id given next survives
    // closing. SQLite keeps an AUTOINCREMENT table's highest id in sqlite_sequence.
    QFETCH(QString, table);
    QFETCH(qint64, id);
    writeEarlierFile(m_home->filePath(QStringLiteral("data")));
    QVERIFY(openAtStartup());
    QVERIFY(execute(QStringLiteral("delete from %1 where id=(select max(id) from %1)").arg(table)));
    closeAtShutdown();
    QVERIFY(openAtStartup());
    QCOMPARE(idOfAnotherProgramsInsert(table), id);
    QVERIFY(m_shown.isEmpty());
}

// Going on with the old tables would give a deleted record's id to the next new one: the start
// says who holds the file and ends, and the next start makes the change.
void TestDatabase::startOnAFileAnotherProgramHoldsEndsAndTouchesNothing()
{
    // Another program writes the file the whole time the start waits for it.
    const QString folder = m_home->filePath(QStringLiteral("data"));
    writeEarlierFile(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("marnu_db.sdb"));
    // Bytes taken before the other program's lock, compared once it is released.
    const QByteArray before = contentsOf(path);
    FileLock lock;
    // BEGIN IMMEDIATE takes the file's write lock through a connection of the test's own and holds
    // it until release().
    QVERIFY(lock.take(path, QStringLiteral("BEGIN IMMEDIATE")));
    // QSQLITE_BUSY_TIMEOUT is in milliseconds. At 50 ms the start gives up quickly instead of
    // waiting long for the lock.
    setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=50"));
    QVERIFY(!openAtStartup());
    QCOMPARE(m_shown, QStringList{BusyAtStart});
    QVERIFY(!db().isOpen());
    lock.release();
    QCOMPARE(contentsOf(path), before);

    m_shown.clear();
    // With the lock gone, the next start makes the change: all four tables use AUTOINCREMENT.
    QVERIFY(openAtStartup());
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(everyObject().filter(QLatin1String("AUTOINCREMENT")).size(), 4);
    DatabaseRecord record;
    record.setColumn(QStringLiteral("nome"), QStringLiteral("Neri"));
    // 16, one above customer 15 named by a default-week row, although no customer above 4 is
    // stored.
    QCOMPARE(insertRecord(QStringLiteral("clienti"), record), std::optional<qint64>(16));
}

// The other program holds either a read transaction, or a write transaction with an insert not yet
// committed.
void TestDatabase::upToDateFileOpensBesideAnotherProgram_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("reading") << QStringList{"BEGIN", "select count(*) from prodotti"};
    QTest::newRow("writing")
        << QStringList{"BEGIN IMMEDIATE", "insert into prodotti (codice) values ('ALT')"};
}

// A start whose file has had every one-time step only reads it: no wait, no window, nothing
// written, and no lock kept that another program's write would wait for.
void TestDatabase::upToDateFileOpensBesideAnotherProgram()
{
    QFETCH(QStringList, statements);
    // A first start makes a file that has had every one-time step; closing it leaves nothing
    // pending.
    QVERIFY(openAtStartup());
    closeAtShutdown();
    const QString path = m_home->filePath(QStringLiteral("data/marnu_db.sdb"));
    const QByteArray before = contentsOf(path);
    FileLock other;
    // The first statement opens the other program's transaction; the rest run inside it.
    QVERIFY(other.take(path, statements.constFirst()));
    for (const QString &sql : statements.mid(1))
        QVERIFY(other.run(sql));
    setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=50"));
    int windows = 0;
    // Counts any wait window the start asks for. Returning nullptr means none is shown.
    StartupWait::setWindowMaker([&windows](StartupWait::Work) -> QWidget * {
        ++windows;
        return nullptr;
    });

    const bool opened = openAtStartup();
    // Reset before the checks, since a failing QVERIFY returns at once and would leave the window
    // maker set for later tests.
    StartupWait::setWindowMaker({});

    QVERIFY(opened);
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(u'|')));
    QCOMPARE(windows, 0);
    QCOMPARE(contentsOf(path), before);
    // The program can read while the other transaction is still open.
    auto rows = select(QStringLiteral("select count(*) from clienti"));
    QVERIFY(rows && rows->next());
    rows->finish();
    // With no busy wait, the other program's COMMIT fails at once if the program still held any
    // lock, so a successful COMMIT proves it held none.
    QVERIFY(other.run(QStringLiteral("PRAGMA busy_timeout=0")));
    QVERIFY(other.run(QStringLiteral("COMMIT")));
}

// Same two rows: another program reading, or writing.
void TestDatabase::startWithAStepDueLetsGoOfTheFileBeforeItSaysSo_data()
{
    upToDateFileOpensBesideAnotherProgram_data();
}

// Another program reading or writing the file while an earlier file waits for its change: the
// start lets go of the file before it says so, and the other program's write goes through
// meanwhile.
void TestDatabase::startWithAStepDueLetsGoOfTheFileBeforeItSaysSo()
{
    // Same cases on an earlier file, which needs its one-time change and so cannot go on while the
    // other program is inside its transaction.
    QFETCH(QStringList, statements);
    const QString folder = m_home->filePath(QStringLiteral("data"));
    writeEarlierFile(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("marnu_db.sdb"));
    FileLock other;
    QVERIFY(other.take(path, statements.constFirst()));
    for (const QString &sql : statements.mid(1))
        QVERIFY(other.run(sql));
    // The other side waits for nothing, so its insert and COMMIT inside the show handler succeed
    // only if the start has already let go of the file.
    QVERIFY(other.run(QStringLiteral("PRAGMA busy_timeout=0")));
    setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=50"));
    bool committedWhileSaid = false;
    // Replaces init's handler but still records the text. When the busy message is shown, the
    // other program writes and commits, and the flag records whether that worked.
    Messages::setShowHandler([&](const QString &text) {
        m_shown.append(text);
        committedWhileSaid =
            other.run(QStringLiteral("insert into prodotti (codice) values ('SEC')"))
            && other.run(QStringLiteral("COMMIT"));
    });

    // The start fails, showing exactly the busy text, and leaves the connection closed.
    QVERIFY(!openAtStartup());

    QCOMPARE(m_shown, QStringList{BusyAtStart});
    QVERIFY(committedWhileSaid);
    QVERIFY(!db().isOpen());
}

// Another program's write of a moment while a start waits to make its steps: the start lets go of
// the file between its attempts, so the write is saved, and the start goes on once it is.
void TestDatabase::writeOfAnotherProgramGoesThroughWhileTheStartWaits()
{
    const QString folder = m_home->filePath(QStringLiteral("data"));
    writeEarlierFile(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("marnu_db.sdb"));
    // The start's own busy wait, 3000 ms, is long enough to outlast the other program's hold.
    setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    // BriefHold is given a 500 ms busy wait, a write transaction with one insert, a 300 ms span,
    // and COMMIT to end with.
    BriefHold write(path,
                    {QStringLiteral("PRAGMA busy_timeout=500"), QStringLiteral("BEGIN IMMEDIATE"),
                     QStringLiteral("insert into prodotti (codice) values ('ALT')")},
                    std::chrono::milliseconds(300), QStringLiteral("COMMIT"));
    // The other program must hold its transaction before the start begins, or the test would prove
    // nothing.
    QVERIFY(write.taken());

    QVERIFY(openAtStartup());

    // The other program's COMMIT went through, so the start did not keep the file locked while it
    // waited.
    QVERIFY(write.finish());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(u'|')));
    auto written = select(QStringLiteral("select count(*) from prodotti where codice='ALT'"));
    QVERIFY(written && written->next());
    // The other program's row is saved exactly once, and the start succeeded after it.
    QCOMPARE(written->value(0).toInt(), 1);
}

// Each row is one hand edit, made after a full first start.
void TestDatabase::fileChangedByHandIsMadeRightAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("an index dropped") << "DROP INDEX acquisti_giorno";
    // An index of an earlier version, here with its columns in a different order, must be dropped
    // again.
    QTest::newRow("the index of an earlier version made again")
        << "CREATE INDEX acquisti_cliente_mese ON acquisti (idcli, mese, anno)";
    QTest::newRow("the service cost dropped") << "ALTER TABLE clienti DROP COLUMN costoservizio";
    QTest::newRow("a table dropped") << "DROP TABLE giornisettimana";
}

// A file whose number says it had every step, but which was changed by hand since, is judged
// again by SQLite and made right, without a word.
void TestDatabase::fileChangedByHandIsMadeRightAgain()
{
    QFETCH(QString, change);
    // Sorted, because rebuilt objects may come back at other rowids.
    const auto sortedSchemaOf = [](const QString &type) {
        QStringList schema = schemaOf(type);
        schema.sort();
        return schema;
    };
    QVERIFY(openAtStartup());
    const QStringList tables = sortedSchemaOf(QStringLiteral("table"));
    const QStringList indexes = sortedSchemaOf(QStringLiteral("index"));
    closeAtShutdown();
    // The hand edit runs while the program's connection is closed.
    runOnFile(m_home->filePath(QStringLiteral("data/marnu_db.sdb")), {change});

    QVERIFY(openAtStartup());

    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(u'|')));
    // Tables and indexes must match the snapshot from before the edit, with no message shown.
    QCOMPARE(sortedSchemaOf(QStringLiteral("table")), tables);
    QCOMPARE(sortedSchemaOf(QStringLiteral("index")), indexes);
}

// Two file kinds times two numbers times with or without purchases dropped gives eight rows.
void TestDatabase::fileWhoseNumberWasSetByHandIsMadeRight_data()
{
    QTest::addColumn<bool>("earlier"); // made by an earlier version, or by this one
    QTest::addColumn<int>("number"); // the number another program set
    QTest::addColumn<QString>("dropped"); // a table dropped by hand; empty: none
    for (const bool earlier : {true, false}) {
        const char *const made = earlier ? "earlier file" : "current file";
        for (const int number : {3, 4}) {
            // Row names read, for example, "earlier file at 3, purchases dropped".
            QTest::addRow("%s at %d", made, number) << earlier << number << QString();
            QTest::addRow("%s at %d, purchases dropped", made, number)
                << earlier << number << QStringLiteral("acquisti");
        }
    }
}

// The number says which one-time steps a file had, not what its schema is: the tables, ids given
// once and the rest are judged by SQLite whatever it says.
void TestDatabase::fileWhoseNumberWasSetByHandIsMadeRight()
{
    QFETCH(bool, earlier);
    QFETCH(int, number);
    QFETCH(QString, dropped);
    const QString folder = m_home->filePath(QStringLiteral("data"));
    const QString path = QDir(folder).filePath(QStringLiteral("marnu_db.sdb"));
    // The current file gets products 3 and 9 and one purchase, so both kinds hold a product 9 to
    // delete below.
    if (earlier) {
        writeEarlierFile(folder);
    } else {
        QVERIFY(openAtStartup());
        QVERIFY(execute(QStringLiteral("insert into prodotti values (3,'PA','Pane',2.5),"
                                       "(9,'TO','Torta',4.5)")));
        QVERIFY(execute(QStringLiteral("insert into acquisti (idcli, descrizione) values "
                                       "(4, 'Pane')")));
        closeAtShutdown();
    }
    // Sets the version number by hand and optionally drops a table, behind the program's back.
    QStringList byHand{QStringLiteral("PRAGMA user_version=%1").arg(number)};
    if (!dropped.isEmpty())
        byHand.append(QStringLiteral("DROP TABLE %1").arg(dropped));
    runOnFile(path, byHand);
    QMap<QString, QStringList> before;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                      QStringLiteral("file"));
        file.setDatabaseName(path);
        QVERIFY(file.open());
        for (const QString &table : OwnTables)
            before[table] = table == dropped ? QStringList() : rowsOf(file, table);
        file.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("file"));

    QVERIFY(openAtStartup());

    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(u'|')));
    for (const QString &table : OwnTables)
        QCOMPARE(rowsOf(db(), table), before.value(table));
    // Whatever the number said, the four tables end with AUTOINCREMENT and purchases with five
    // indexes. The spaces around " ON acquisti " keep other tables out of the count.
    QCOMPARE(everyObject().filter(QLatin1String("AUTOINCREMENT")).size(), 4);
    QCOMPARE(schemaOf(QStringLiteral("index")).filter(QLatin1String(" ON acquisti ")).size(), 5);
    // The product deleted last gives its id to no other, whoever inserts the next one.
    QVERIFY(execute(QStringLiteral("delete from prodotti where id=9")));
    closeAtShutdown();
    QVERIFY(openAtStartup());
    // Products 3 and 9: after 9 is deleted and the program restarts, another program's insert gets
    // 10, not 4.
    QCOMPARE(idOfAnotherProgramsInsert(QStringLiteral("prodotti")), 10);
    QVERIFY(m_shown.isEmpty());
}

// Four tables times three ways of inserting gives twelve rows.
void TestDatabase::noIdIsGivenTwice_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("insertedBy");
    for (const QString &table : OwnTables) {
        for (const char *by : {"the program", "another program", "the program after a restart"})
            QTest::addRow("%s, %s", qPrintable(table), by) << table << QString::fromLatin1(by);
    }
}

// The highest record deleted: the next one never takes its id.
void TestDatabase::noIdIsGivenTwice()
{
    // In a fresh file the first two inserts get ids 1 and 2. With 2 deleted, every path must give
    // 3 next.
    QFETCH(QString, table);
    QFETCH(QString, insertedBy);
    QVERIFY(openAtStartup());
    DatabaseRecord record;
    record.setColumn(textColumnOf(table), QStringLiteral("Pane"));
    QCOMPARE(insertRecord(table, record), std::optional<qint64>(1));
    QCOMPARE(insertRecord(table, record), std::optional<qint64>(2));
    QVERIFY(execute(QStringLiteral("delete from %1 where id=2").arg(table)));

    // This path checks the id through a plain insert on the file, then the test ends.
    if (insertedBy == QLatin1String("another program")) {
        QCOMPARE(idOfAnotherProgramsInsert(table), 3);
        return;
    }
    if (insertedBy.endsWith(QLatin1String("restart"))) {
        closeAtShutdown();
        QVERIFY(openAtStartup());
    }
    QCOMPARE(insertRecord(table, record), std::optional<qint64>(3));
    QVERIFY(m_shown.isEmpty());
}

// 9223372036854775807 is the largest signed 64-bit integer, so no id can go above it.
void TestDatabase::idThatCannotGrowIsToldPlainly_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("highest");
    const QString top = QStringLiteral("9223372036854775807");
    for (const QString &table : OwnTables) {
        // One row per table stores a row at that highest id.
        QTest::addRow("%s", qPrintable(table))
            << table << QStringLiteral("insert into %1 (id) values (%2)").arg(table, top);
    }
    // No customer is stored at the top, but a purchase names that id, and new customers must get
    // an id above any customer id a row names.
    QTest::newRow("customers, named by a purchase")
        << "clienti" << QStringLiteral("insert into acquisti (idcli) values (%1)").arg(top);
}

void TestDatabase::idThatCannotGrowIsToldPlainly()
{
    QFETCH(QString, table);
    QFETCH(QString, highest);
    QVERIFY(openAtStartup());
    QVERIFY(execute(highest));
    auto count = [&table] {
        auto rows = select(QStringLiteral("select count(*) from %1").arg(table));
        return rows && rows->next() ? rows->value(0).toInt() : -1;
    };
    const int before = count();
    DatabaseRecord record;
    record.setColumn(textColumnOf(table), QStringLiteral("Nuovo"));

    // The insert fails with the table's own text, shown and kept as the last error. It is not
    // taken for a record gone, and no row is added.
    QVERIFY(!insertRecord(table, record));
    QCOMPARE(m_shown, QStringList{idsUsedUp(table)});
    QCOMPARE(lastErrorText(), idsUsedUp(table));
    QVERIFY(!recordWasGone());
    QCOMPARE(count(), before);
}

// Consecutive inserts get consecutive ids, and a double is stored with SQLite's real type.
void TestDatabase::insertGivesTheNewId()
{
    QVERIFY(openAtStartup());
    DatabaseRecord record;
    record.setColumn(QStringLiteral("codice"), QStringLiteral("P1"));
    record.setColumn(QStringLiteral("prezzo"), 1.5);
    const auto first = insertRecord(QStringLiteral("prodotti"), record);
    const auto second = insertRecord(QStringLiteral("prodotti"), record);
    QVERIFY(first && second);
    QCOMPARE(*second, *first + 1);

    auto rows = select(QStringLiteral("select prezzo, typeof(prezzo) from prodotti where id=?"),
                       {*second});
    QVERIFY(rows && rows->next());
    QCOMPARE(rows->value(0).toDouble(), 1.5);
    QCOMPARE(rows->value(1).toString(), QStringLiteral("real"));
}

// A new customer's id is one above the highest customer id stored, named by a purchase or
// default-week row, or given before. Traced: stored 2 and 4 give 5; purchases naming 7 and 3 give
// 8; a default-week row naming 9 gives 10; 5 given and then deleted gives 6.
void TestDatabase::newCustomerTakesAnIdNoStoredRowNames_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<qint64>("id");

    QTest::newRow("empty file") << QStringList() << 1LL;
    QTest::newRow("customers only") << QStringList{"insert into clienti (id) values (2),(4)"} << 5LL;
    QTest::newRow("purchases of a deleted customer")
        << QStringList{"insert into clienti (id) values (4)",
                       "insert into acquisti (idcli) values (7),(3)"}
        << 8LL;
    QTest::newRow("standing rows of a deleted customer")
        << QStringList{"insert into clienti (id) values (4)",
                       "insert into giornisettimana (idcliente) values (9)"}
        << 10LL;
    QTest::newRow("the last customer deleted, with no rows")
        << QStringList{"insert into clienti (id) values (4),(5)", "delete from clienti where id=5"}
        << 6LL;
    QTest::newRow("the last customer deleted")
        << QStringList{"insert into clienti (id) values (4),(5)",
                       "insert into acquisti (idcli) values (5)",
                       "insert into giornisettimana (idcliente) values (5)",
                       "delete from clienti where id=5"}
        << 6LL;
    // Text and NULL in the customer columns name no number, so only customer 4 counts and the next
    // id is 5.
    QTest::newRow("a text in the customer column names nobody")
        << QStringList{"insert into clienti (id) values (4)",
                       "insert into acquisti (idcli) values ('Rossi'),(NULL)",
                       "insert into giornisettimana (idcliente) values ('x')"}
        << 5LL;
}

void TestDatabase::newCustomerTakesAnIdNoStoredRowNames()
{
    QFETCH(QStringList, rows);
    QFETCH(qint64, id);
    QVERIFY(openAtStartup());
    // as_const keeps the range-for from detaching the fetched list.
    for (const QString &sql : std::as_const(rows))
        QVERIFY2(execute(sql), qPrintable(sql));
    DatabaseRecord record;
    record.setColumn(QStringLiteral("nome"), QStringLiteral("Neri Paolo"));

    // The returned id is also where the name is stored.
    QCOMPARE(insertRecord(QStringLiteral("clienti"), record), std::optional<qint64>(id));
    auto stored = select(QStringLiteral("select nome from clienti where id=?"), {id});
    QVERIFY(stored && stored->next());
    QCOMPARE(stored->value(0).toString(), QStringLiteral("Neri Paolo"));
    QVERIFY(m_shown.isEmpty());
}

// Of two equal rows, only the one whose id is given changes.
void TestDatabase::updateChangesOnlyThatRow()
{
    QVERIFY(openAtStartup());
    DatabaseRecord record;
    record.setColumn(QStringLiteral("nome"), QStringLiteral("Rossi"));
    const auto first = insertRecord(QStringLiteral("clienti"), record);
    const auto second = insertRecord(QStringLiteral("clienti"), record);
    QVERIFY(first && second);

    DatabaseRecord change;
    change.setColumn(QStringLiteral("nome"), QStringLiteral("Bianchi"));
    QVERIFY(updateRecord(QStringLiteral("clienti"), *second, change));
    auto rows = select(QStringLiteral("select nome from clienti order by id"));
    QVERIFY(rows);
    QStringList names;
    while (rows->next())
        names.append(rows->value(0).toString());
    QCOMPARE(names, QStringList({"Rossi", "Bianchi"}));
}

// A failed select returns nothing, shows SQLite's text and keeps it as the last error.
void TestDatabase::failedSelectGivesNothingAndShowsTheDatabaseText()
{
    QVERIFY(openAtStartup());
    QVERIFY(!select(QStringLiteral("select x from nowhere")));
    QCOMPARE(m_shown, QStringList({QStringLiteral("no such table: nowhere")}));
    QCOMPARE(lastErrorText(), QStringLiteral("no such table: nowhere"));

    m_shown.clear();
    // The empty braces are the bound values. Report::Quiet fails the same way but shows nothing.
    QVERIFY(!select(QStringLiteral("select x from nowhere"), {}, Report::Quiet));
    QVERIFY(m_shown.isEmpty());
}

// Each of the three failures shows one message, including insert and update with an unknown
// column.
void TestDatabase::failedWriteIsShownAndReported()
{
    QVERIFY(openAtStartup());
    DatabaseRecord record;
    record.setColumn(QStringLiteral("nonexistent"), 1);
    QVERIFY(!insertRecord(QStringLiteral("prodotti"), record));
    QVERIFY(!updateRecord(QStringLiteral("prodotti"), 1, record));
    QVERIFY(!execute(QStringLiteral("delete from nowhere")));
    QCOMPARE(m_shown.size(), 3);
    // The last message is SQLite's text for the missing table, naming it.
    QVERIFY(m_shown.last().contains(QLatin1String("nowhere")));
}

void TestDatabase::updateThatReachesNoRecordFails_data()
{
    // The report is carried as an int and cast back with Report(report).
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("message");
    QTest::newRow("customer, shown") << int(Report::Show) << "clienti" << "nome" << CustomerGone;
    QTest::newRow("customer, quiet") << int(Report::Quiet) << "clienti" << "nome" << CustomerGone;
    QTest::newRow("product") << int(Report::Show) << "prodotti" << "descrizione" << ProductGone;
    QTest::newRow("purchase") << int(Report::Show) << "acquisti" << "descrizione" << RowGone;
    QTest::newRow("standing-order row")
        << int(Report::Show) << "giornisettimana" << "descrizione" << RowGone;
}

// An update whose id matches no row fails and is marked as a record gone, with the table's own
// text. The one row stored is left unchanged.
void TestDatabase::updateThatReachesNoRecordFails()
{
    QFETCH(int, report);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, message);
    QVERIFY(openAtStartup());
    DatabaseRecord record;
    record.setColumn(column, QStringLiteral("Rossi"));
    // A customer's row, of a customer the file holds.
    const QString customerColumn = table == QLatin1String("acquisti") ? QStringLiteral("idcli")
                                                                      : QStringLiteral("idcliente");
    if (table == QLatin1String("acquisti") || table == QLatin1String("giornisettimana")) {
        QVERIFY(execute(QStringLiteral("insert into clienti (id, nome) values (3, 'Rossi')")));
        record.setColumn(customerColumn, 3);
    }
    // Inserted into an otherwise empty table, so this is the only row and kept + 1 matches none.
    const auto kept = insertRecord(table, record);
    QVERIFY(kept);

    DatabaseRecord change;
    change.setColumn(column, QStringLiteral("Bianchi"));
    QVERIFY(!updateRecord(table, *kept + 1, change, Report(report)));
    QVERIFY(recordWasGone());
    QCOMPARE(lastErrorText(), message);
    // Report::Show adds the text to m_shown; Report::Quiet only sets it as the last error.
    QCOMPARE(m_shown, Report(report) == Report::Show ? QStringList{message} : QStringList());
    // Still a single row, holding its original value.
    auto rows = select(QStringLiteral("select count(*), max(%1) from %2").arg(column, table));
    QVERIFY(rows && rows->next());
    QCOMPARE(rows->value(0).toInt(), 1);
    QCOMPARE(rows->value(1).toString(), QStringLiteral("Rossi"));

    // A failure of another kind is not taken for a record gone.
    QVERIFY(!execute(QStringLiteral("delete from nowhere"), {}, Report::Quiet));
    QVERIFY(!recordWasGone());
    // An update that writes the values the record already holds still reaches it.
    QVERIFY(updateRecord(table, *kept, record));
}

// An insert tied to an Owner that does not exist stores nothing and reports the customer gone.
// Once the customer exists, the same insert goes through.
void TestDatabase::insertForAnOwnerGoneStoresNothing()
{
    QVERIFY(openAtStartup());
    DatabaseRecord row;
    row.setColumn(QStringLiteral("idcliente"), 5);
    row.setColumn(QStringLiteral("descrizione"), QStringLiteral("New row"));
    const Owner owner{QStringLiteral("clienti"), 5};
    QVERIFY(!insertRecord(QStringLiteral("giornisettimana"), row, owner));
    QVERIFY(recordWasGone());
    QCOMPARE(m_shown, QStringList{CustomerGone});
    auto count = select(QStringLiteral("select count(*) from giornisettimana"));
    QVERIFY(count && count->next());
    QCOMPARE(count->value(0).toInt(), 0);

    QVERIFY(execute(QStringLiteral("insert into clienti (id, nome) values (5, 'Rossi')")));
    const auto id = insertRecord(QStringLiteral("giornisettimana"), row, owner);
    QVERIFY(id);
    auto stored = select(QStringLiteral("select idcliente, descrizione from giornisettimana "
                                        "where id=?"),
                         {*id});
    QVERIFY(stored && stored->next());
    QCOMPARE(stored->value(0).toInt(), 5);
    QCOMPARE(stored->value(1).toString(), QStringLiteral("New row"));
    // Still one message: the successful insert showed nothing.
    QCOMPARE(m_shown.size(), 1);
}

// Product 31 exists and passes quietly; 32 does not, and is reported as gone.
void TestDatabase::requiredRecordGoneIsReported()
{
    QVERIFY(openAtStartup());
    QVERIFY(execute(QStringLiteral("insert into prodotti (id, codice) values (31, 'P')")));
    QVERIFY(requireRecord(QStringLiteral("prodotti"), 31));
    QVERIFY(m_shown.isEmpty());
    QVERIFY(!requireRecord(QStringLiteral("prodotti"), 32));
    QVERIFY(recordWasGone());
    QCOMPARE(m_shown, QStringList{ProductGone});
}

// The bound text "12" matches the integer 12: in a comparison with a column of integer affinity,
// SQLite applies that affinity to an operand that has none.
void TestDatabase::quotedTextComparesByAffinity()
{
    QVERIFY(openAtStartup());
    QVERIFY(execute(QStringLiteral("insert into acquisti (idcli) values (12)")));
    auto rows = select(QStringLiteral("select count(*) from acquisti where idcli=?"),
                       {QStringLiteral("12")});
    QVERIFY(rows && rows->next());
    QCOMPARE(rows->value(0).toInt(), 1);
}

// Percent, quote, backslash and ampersand are matched as they stand. The underscore still matches
// any one character, so "5_" finds both texts that begin with 5 and have at least two characters.
// An empty search finds every row.
void TestDatabase::likeWithEscapeMatchesLiterally_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("percent") << "50%" << QStringList({"50% off"});
    QTest::newRow("quote") << "l'orto" << QStringList({"l'orto"});
    QTest::newRow("backslash") << "a\\b" << QStringList({"a\\b"});
    QTest::newRow("ampersand") << "A&B" << QStringList({"A&B"});
    QTest::newRow("underscore wildcard") << "5_" << QStringList({"50% off", "500"});
    QTest::newRow("empty matches all") << "" << QStringList({"50% off", "500", "l'orto", "a\\b", "A&B"});
}

void TestDatabase::likeWithEscapeMatchesLiterally()
{
    QFETCH(QString, search);
    QFETCH(QStringList, found);
    QVERIFY(openAtStartup());
    // The five texts get ids in this order, and ORDER BY id keeps the expected lists in that
    // order.
    for (const char *text : {"50% off", "500", "l'orto", "a\\b", "A&B"})
        QVERIFY(execute(QStringLiteral("insert into prodotti (descrizione) values (?)"),
                        {QString::fromLatin1(text)}));

    // In the C++ literal, '\\' becomes '\' in SQL, the escape character that containsPattern's
    // output is read with.
    auto rows = select(QStringLiteral("select descrizione from prodotti where descrizione "
                                      "like ? escape '\\' order by id"),
                       {Marnu::containsPattern(search)});
    QVERIFY(rows);
    QStringList actual;
    while (rows->next())
        actual.append(rows->value(0).toString());
    QCOMPARE(actual, found);
}

// Dates inserted out of order across a year end must sort by calendar through ORDER BY and read
// back as QDate values.
void TestDatabase::datesSortAndReadBack()
{
    QVERIFY(openAtStartup());
    for (const QDate date : {QDate(2023, 1, 2), QDate(2022, 12, 31), QDate(2023, 1, 10)}) {
        DatabaseRecord record;
        record.setColumn(QStringLiteral("data"), date);
        QVERIFY(insertRecord(QStringLiteral("acquisti"), record));
    }
    auto rows = select(QStringLiteral("select data from acquisti order by data"));
    QVERIFY(rows);
    QList<QDate> dates;
    while (rows->next())
        dates.append(rows->value(0).toDate());
    QCOMPARE(dates, QList<QDate>({QDate(2022, 12, 31), QDate(2023, 1, 2), QDate(2023, 1, 10)}));
}

// A Transaction destroyed without commit() rolls its insert back; a committed one keeps it. Only
// the second code is left.
void TestDatabase::transactionRollsBackUnlessCommitted()
{
    QVERIFY(openAtStartup());
    {
        Transaction transaction;
        QVERIFY(transaction.isActive());
        QVERIFY(execute(QStringLiteral("insert into prodotti (codice) values ('lost')")));
    }
    {
        Transaction transaction;
        QVERIFY(execute(QStringLiteral("insert into prodotti (codice) values ('kept')")));
        QVERIFY(transaction.commit());
    }
    auto rows = select(QStringLiteral("select codice from prodotti"));
    QVERIFY(rows && rows->next());
    QCOMPARE(rows->value(0).toString(), QStringLiteral("kept"));
    QVERIFY(!rows->next());
}

// Unlike the guiless main, QTEST_MAIN creates a QApplication when the widgets module is linked, as
// the startup's QWidget wait window would need.
QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
