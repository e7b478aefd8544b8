// Opening, creating and upgrading the database file, and the layer pages run their SQL through.
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "../databasefile.h"
#include "core/database.h"
#include "core/formatting.h"
#include "core/lingua.h"
#include "core/messages.h"

using namespace appoggioSQLite;
using namespace DatabaseFile;

namespace {

QStringList schemaOf(const QString &type)
{
    QStringList statements;
    QSqlQuery query(db());
    query.exec(QStringLiteral("select sql from sqlite_master where type='%1' order by rowid")
                   .arg(type));
    while (query.next())
        statements.append(query.value(0).toString());
    return statements;
}

// What the user is told about a record deleted meanwhile.
const QString RowGone = QStringLiteral("This row no longer exists: it was deleted meanwhile.");
const QString ProductGone = QStringLiteral("This product no longer exists: it was deleted meanwhile.");
const QString CustomerGone =
    QStringLiteral("This customer no longer exists: it was deleted meanwhile.");

// Builds a file as an earlier version left it: clienti without the service cost.
void writeOldFile(const QString &path, bool withServiceCost)
{
    {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                     QStringLiteral("old"));
        old.setDatabaseName(path);
        QVERIFY(old.open());
        QSqlQuery query(old);
        QVERIFY(query.exec(QStringLiteral(
            "CREATE TABLE clienti (id integer, nome text, indirizzo text, cap varchar, comune "
            "varchar, prov varchar, tel varchar, note text, zona varchar%1, PRIMARY KEY(id))")
                               .arg(withServiceCost ? QStringLiteral(", costoservizio double")
                                                    : QString())));
        QVERIFY(query.exec(QStringLiteral("insert into clienti (nome, cap) values ('Rossi', '01234')")));
        old.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
}

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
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
    std::unique_ptr<QTemporaryDir> m_home;
    QStringList m_shown;
};

void TestDatabase::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
    m_shown.clear();
    Messages::setShowHandler([this](const QString &text) { m_shown.append(text); });
}

void TestDatabase::cleanup()
{
    closeAtShutdown();
    Messages::setShowHandler({});
}

void TestDatabase::firstStartCreatesTheFourTables()
{
    QVERIFY(openAtStartup());
    QCOMPARE(nomedb(), QStringLiteral("marnu_db.sdb"));
    QCOMPARE(dbfile(), m_home->filePath(QStringLiteral("data/marnu_db.sdb")));
    QVERIFY(QFileInfo::exists(dbfile()));
    QVERIFY(db().isOpen());
    QVERIFY(m_shown.isEmpty());

    QCOMPARE(schemaOf(QStringLiteral("table")), NewFileTables);
    QCOMPARE(schemaOf(QStringLiteral("index")).size(), 4);

    for (const char *table : {"prodotti", "clienti", "giornisettimana", "acquisti"}) {
        auto rows = select(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
        QVERIFY(rows && rows->next());
        QCOMPARE(rows->value(0).toInt(), 0);
    }
}

void TestDatabase::fileWithoutTheTablesIsMadeAsANewFile_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("ownTables");
    // A first start stopped before its tables were committed leaves an empty file.
    QTest::newRow("empty file") << QStringList() << QStringList();
    QTest::newRow("database without tables") << QStringList({"PRAGMA user_version=7"})
                                             << QStringList();
    QTest::newRow("database with a table of its own")
        << QStringList({"create table appunti (testo text)", "insert into appunti values ('x')"})
        << QStringList({"CREATE TABLE appunti (testo text)"});
}

void TestDatabase::fileWithoutTheTablesIsMadeAsANewFile()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, ownTables);
    const QString path = m_home->filePath(QStringLiteral("data/marnu_db.sdb"));
    QDir().mkpath(m_home->filePath(QStringLiteral("data")));
    QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    runOnFile(path, statements);
    QCOMPARE(QFileInfo(path).size() == 0, statements.isEmpty());

    QVERIFY(openAtStartup());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(u'|')));
    QCOMPARE(schemaOf(QStringLiteral("table")), ownTables + NewFileTables);
    for (const char *table : {"prodotti", "clienti", "giornisettimana", "acquisti"})
        QVERIFY(execute(QStringLiteral("insert into %1 (id) values (1)").arg(QLatin1String(table))));
    if (!ownTables.isEmpty()) {
        auto rows = select(QStringLiteral("select testo from appunti"));
        QVERIFY(rows && rows->next());
        QCOMPARE(rows->value(0).toString(), QStringLiteral("x"));
    }
}

void TestDatabase::fileWithTheTablesKeepsItsRows()
{
    QVERIFY(openAtStartup());
    QVERIFY(execute(QStringLiteral("insert into clienti (nome) values ('Rossi')")));
    closeAtShutdown();

    QVERIFY(openAtStartup());
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(schemaOf(QStringLiteral("table")), NewFileTables);
    auto rows = select(QStringLiteral("select nome from clienti"));
    QVERIFY(rows && rows->next());
    QCOMPARE(rows->value(0).toString(), QStringLiteral("Rossi"));
    QVERIFY(!rows->next());
}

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
    QCOMPARE(query.value(QStringLiteral("cap")).toString(), QStringLiteral("01234"));
}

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
    QCOMPARE(indexes, QStringList({"acquisti_cliente_giorno", "acquisti_cliente_non_pagati",
                                   "acquisti_giorno", "acquisti_non_pagati"}));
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

void TestDatabase::probeFailingForAnotherReasonIsShown()
{
    // Customers that cannot be read for another reason than the missing column: nothing to
    // alter, and the user is told why.
    QVERIFY(openAtStartup());
    QVERIFY(execute(QStringLiteral("drop table clienti")));
    QVERIFY(execute(QStringLiteral("create table vecchi (nome text)")));
    QVERIFY(execute(QStringLiteral("create view clienti as select nome from vecchi")));
    QVERIFY(execute(QStringLiteral("drop table vecchi")));

    AggiornamentoDatabase();
    QCOMPARE(m_shown, QStringList({QStringLiteral("no such table: main.vecchi")}));
}

void TestDatabase::tablesThatCannotAllBeMadeAreNotMadeAtAll()
{
    // The name of the purchases is taken by an index, so the last table cannot be made.
    const QString path = m_home->filePath(QStringLiteral("data/marnu_db.sdb"));
    QDir().mkpath(m_home->filePath(QStringLiteral("data")));
    runOnFile(path, {NewFileTables.first(), QStringLiteral("create index acquisti on prodotti (codice)")});

    QVERIFY(!openAtStartup());
    QCOMPARE(m_shown, QStringList({QStringLiteral("there is already an index named acquisti"),
                                   ConnectionFailed}));
    QVERIFY(!db().isOpen());
    QVERIFY(db().open());
    QCOMPARE(schemaOf(QStringLiteral("table")), QStringList({NewFileTables.first()}));
}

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

void TestDatabase::unopenableFileReportsTheConnectionFailure()
{
    // A folder where the file should be cannot be opened as a database.
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("data/marnu_db.sdb"))));

    QVERIFY(!openAtStartup());
    QCOMPARE(m_shown, QStringList({ConnectionFailed}));
}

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
    QTest::newRow("the last customer deleted")
        << QStringList{"insert into clienti (id) values (4),(5)",
                       "insert into acquisti (idcli) values (5)",
                       "insert into giornisettimana (idcliente) values (5)",
                       "delete from clienti where id=5"}
        << 6LL;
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
    for (const QString &sql : std::as_const(rows))
        QVERIFY2(execute(sql), qPrintable(sql));
    DatabaseRecord record;
    record.setColumn(QStringLiteral("nome"), QStringLiteral("Neri Paolo"));

    QCOMPARE(insertRecord(QStringLiteral("clienti"), record), std::optional<qint64>(id));
    auto stored = select(QStringLiteral("select nome from clienti where id=?"), {id});
    QVERIFY(stored && stored->next());
    QCOMPARE(stored->value(0).toString(), QStringLiteral("Neri Paolo"));
    QVERIFY(m_shown.isEmpty());
}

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

void TestDatabase::failedSelectGivesNothingAndShowsTheDatabaseText()
{
    QVERIFY(openAtStartup());
    QVERIFY(!select(QStringLiteral("select x from nowhere")));
    QCOMPARE(m_shown, QStringList({QStringLiteral("no such table: nowhere")}));
    QCOMPARE(lastErrorText(), QStringLiteral("no such table: nowhere"));

    m_shown.clear();
    QVERIFY(!select(QStringLiteral("select x from nowhere"), {}, Report::Quiet));
    QVERIFY(m_shown.isEmpty());
}

void TestDatabase::failedWriteIsShownAndReported()
{
    QVERIFY(openAtStartup());
    DatabaseRecord record;
    record.setColumn(QStringLiteral("nonexistent"), 1);
    QVERIFY(!insertRecord(QStringLiteral("prodotti"), record));
    QVERIFY(!updateRecord(QStringLiteral("prodotti"), 1, record));
    QVERIFY(!execute(QStringLiteral("delete from nowhere")));
    QCOMPARE(m_shown.size(), 3);
    QVERIFY(m_shown.last().contains(QLatin1String("nowhere")));
}

void TestDatabase::updateThatReachesNoRecordFails_data()
{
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

void TestDatabase::updateThatReachesNoRecordFails()
{
    QFETCH(int, report);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, message);
    QVERIFY(openAtStartup());
    DatabaseRecord record;
    record.setColumn(column, QStringLiteral("Rossi"));
    const auto kept = insertRecord(table, record);
    QVERIFY(kept);

    DatabaseRecord change;
    change.setColumn(column, QStringLiteral("Bianchi"));
    QVERIFY(!updateRecord(table, *kept + 1, change, Report(report)));
    QVERIFY(recordWasGone());
    QCOMPARE(lastErrorText(), message);
    QCOMPARE(m_shown, Report(report) == Report::Show ? QStringList{message} : QStringList());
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
    QCOMPARE(m_shown.size(), 1);
}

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

void TestDatabase::quotedTextComparesByAffinity()
{
    QVERIFY(openAtStartup());
    QVERIFY(execute(QStringLiteral("insert into acquisti (idcli) values (12)")));
    auto rows = select(QStringLiteral("select count(*) from acquisti where idcli=?"),
                       {QStringLiteral("12")});
    QVERIFY(rows && rows->next());
    QCOMPARE(rows->value(0).toInt(), 1);
}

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
    for (const char *text : {"50% off", "500", "l'orto", "a\\b", "A&B"})
        QVERIFY(execute(QStringLiteral("insert into prodotti (descrizione) values (?)"),
                        {QString::fromLatin1(text)}));

    auto rows = select(QStringLiteral("select descrizione from prodotti where descrizione "
                                      "like ? escape '\\' order by id"),
                       {Marnu::containsPattern(search)});
    QVERIFY(rows);
    QStringList actual;
    while (rows->next())
        actual.append(rows->value(0).toString());
    QCOMPARE(actual, found);
}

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

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
