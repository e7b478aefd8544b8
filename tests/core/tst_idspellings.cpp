// Files whose tables were written by hand or by other tools, in every spelling SQLite takes: the
// first start keeps every id and row as it was, and from then on no id is given twice.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "../databasefile.h"
#include "core/database.h"
#include "core/idsgivenonce.h"
#include "core/messages.h"
#include "controls/listbase.h"
#include "standingorders/containercalendario.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

using namespace appoggioSQLite;
using namespace DatabaseFile;

namespace {

// clienti keeps its text in nome and every other table these tests fill keeps it in descrizione;
// describe, insertNew, textOf and the row inserts all pick the column here, so a new table in the
// rows needs its column added.
QString textColumnOf(const QString &table)
{
    return table == QLatin1String("clienti") ? QStringLiteral("nome")
                                             : QStringLiteral("descrizione");
}

// What the statements read of the table, through a connection of the test's own: %1 stands for
// the table, %2 for its text column.
QStringList readOfTable(const QString &path, const QString &table, const QStringList &statements)
{
    QStringList read;
    {
        // The handle lives in an inner block so that it is destroyed before removeDatabase below;
        // Qt warns and leaves the connection in use if a copy of the handle is still alive at that
        // point.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                       QStringLiteral("describe"));
        other.setDatabaseName(path);
        // A file that cannot be opened gives an empty list, which no comparison with a filled read
        // will match.
        if (other.open()) {
            for (const QString &statement : statements) {
                QSqlQuery query(other);
                // Not every statement names both: arg() would warn of the one missing.
                QString sql = statement;
                sql.replace(QLatin1String("%1"), table).replace(QLatin1String("%2"),
                                                                textColumnOf(table));
                // A failing statement puts its error text in the list in place of rows, so two
                // reads still differ when a statement starts failing, for example once a table has
                // gone.
                if (!query.exec(sql))
                    read.append(query.lastError().text());
                while (query.next())
                    read.append(query.value(0).toString());
            }
            other.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("describe"));
    return read;
}

// What SQLite says of the table (the indexes the program makes aside), and its rows.
QStringList describe(const QString &path, const QString &table)
{
    // Gives, in order: a line per column (hidden ones included), a line per index but the
    // program's own, one line per row such as "3|'Pane'", one line per purchase, and "ok" last
    // from the integrity check on a sound file. The backslash escape makes _ a plain underscore in
    // LIKE instead of any single character, and quote() keeps NULL apart from an empty text and 3
    // apart from '3'.
    return readOfTable(
        path, table,
        {QStringLiteral("select cid||'|'||name||'|'||type||'|'||\"notnull\"||'|'||"
                        "quote(dflt_value)||'|'||pk||'|'||hidden from pragma_table_xinfo('%1')"),
         QStringLiteral("select seq||'|'||name||'|'||\"unique\"||'|'||origin||'|'||partial "
                        "from pragma_index_list('%1') "
                        "where name not like 'acquisti\\_%' escape '\\' "
                        "and name not like 'giornisettimana\\_%' escape '\\'"),
         QStringLiteral("select quote(id)||'|'||quote(%2) from %1 order by id"),
         QStringLiteral("select quote(idprodotto)||'|'||quote(idcli) from acquisti "
                        "order by idprodotto"),
         QStringLiteral("pragma integrity_check")});
}

// The references of the table and its statement's CHECKs.
QStringList constraintsOf(const QString &path, const QString &table)
{
    // Each statement gives one line when the table exists, so the tests expect two: foreign keys
    // as table|from|to joined by commas, or an empty text, and the stored statement from its first
    // CHECK to its end. instr is case-sensitive, so only an uppercase CHECK is found.
    return readOfTable(
        path, table,
        {QStringLiteral("select ifnull(group_concat(\"table\"||'|'||\"from\"||'|'||\"to\"), '') "
                        "from pragma_foreign_key_list('%1')"),
         QStringLiteral("select iif(instr(sql, 'CHECK'), substr(sql, instr(sql, 'CHECK')), '') "
                        "from sqlite_master where name='%1'")});
}

// The tables of an earlier version but the one named.
QStringList earlierTablesBut(const QString &table)
{
    QStringList file;
    for (const QString &old : OldFileTables) {
        // Only an entry that starts with exactly "CREATE TABLE <table> " with one space is left
        // out; an entry spelled any other way stays in the list.
        if (!old.startsWith(QStringLiteral("CREATE TABLE %1 ").arg(table)))
            file.append(old);
    }
    return file;
}

// Only the text column is set, so the id is left for insertRecord to choose; the tests compare
// what it returns with the id they expect.
std::optional<qint64> insertNew(const QString &table, const QString &text)
{
    DatabaseRecord record;
    record.setColumn(textColumnOf(table), text);
    return insertRecord(table, record);
}

QString textOf(const QString &table, qint64 id)
{
    auto row = select(
        QStringLiteral("select %1 from %2 where id=?").arg(textColumnOf(table), table), {id});
    // An empty text both when no row has the id and when the select fails, so the tests only
    // compare it with a non-empty text.
    return row && row->next() ? row->value(0).toString() : QString();
}

} // namespace

// init points XDG_DATA_HOME at a fresh temporary folder, dataFile builds the data file's path
// inside that same folder, and cleanup closes the program's database and clears the handler, so
// each test function starts from an empty folder.
class TestIdSpellings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tableKeepsItsIdsAndGivesEachOnce_data();
    void tableKeepsItsIdsAndGivesEachOnce();
    void monthFilledIntoPurchasesWithNoKeyGivesEachIdOnce();
    void tableLeftAsItIsIsNotWrittenAtEveryStart();
    void constraintsOfTheTableHoldAfterTheStart_data();
    void constraintsOfTheTableHoldAfterTheStart();
    void statementReadDifferentlyIsRolledBack_data();
    void statementReadDifferentlyIsRolledBack();

private:
    // The program's data file in the test's folder.
    QString dataFile() const
    {
        const QString folder = m_home->filePath(QStringLiteral("data"));
        // The folder must exist before runOnFile writes the file into it.
        QDir().mkpath(folder);
        return QDir(folder).filePath(QStringLiteral("marnu_db.sdb"));
    }

    // A new QTemporaryDir for each test; replacing the old one destroys it, and that removes its
    // folder with the file in it.
    std::unique_ptr<QTemporaryDir> m_home;
    // Every text the program hands to Messages during a test; each start is expected to leave it
    // empty, and it is joined with | into the failure message.
    QStringList m_shown;
};

void TestIdSpellings::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // The same folder dataFile writes the data file into.
    qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
    m_shown.clear();
    // The handler captures this; cleanup sets an empty handler so no message reaches the test
    // object after its test has ended.
    Messages::setShowHandler([this](const QString &text) { m_shown.append(text); });
}

void TestIdSpellings::cleanup()
{
    // Runs after a failed check as well, which returns from the test early, so the next test
    // always opens its own file; the connect options go back to empty.
    closeAtShutdown();
    setConnectOptions(QString());
    Messages::setShowHandler({});
}

void TestIdSpellings::tableKeepsItsIdsAndGivesEachOnce_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("statements");
    // Whether the file itself then gives each id once, to another program too.
    QTest::addColumn<bool>("byTheFile");

    // For example, productTable("id integer", ", PRIMARY KEY(id)") gives "CREATE TABLE prodotti
    // (id integer, codice text, descrizione text, prezzo double, PRIMARY KEY(id))".
    const QString products = QStringLiteral("codice text, descrizione text, prezzo double");
    auto productTable = [&products](const QString &before, const QString &after = QString()) {
        return QStringLiteral("CREATE TABLE prodotti (%1, %2%3)").arg(before, products, after);
    };
    // SQLite reads no key here, since the clause is inside a block comment; the same holds for the
    // line comment of the purchases and the block comment of the standing rows below.
    QTest::newRow("no key, its clause in a comment")
        << "prodotti" << QStringList{productTable("id integer", " /* , PRIMARY KEY(id) */")}
        << false;
    QTest::newRow("purchases with no key")
        << "acquisti"
        << QStringList{"CREATE TABLE acquisti (id integer, idcli integer, idprodotto integer, data "
                       "date, giorno integer, mese integer, anno integer, codice text, descrizione "
                       "text, prezzo double, quantita double, totale double, consegnato boolean, "
                       "pagato boolean) -- PRIMARY KEY(id)"}
        << false;
    QTest::newRow("standing rows with no key")
        << "giornisettimana"
        << QStringList{"CREATE TABLE giornisettimana (id integer /* primary key */, idcliente "
                       "integer, idprodotto integer, giornosett integer, codice text, descrizione "
                       "text, prezzo double, quantita double, totale double)"}
        << false;
    // SQLite takes the quoted text as the plain default of codice; the only key is the table
    // clause at the end.
    QTest::newRow("a default text that reads like a key")
        << "prodotti"
        << QStringList{"CREATE TABLE prodotti (codice text DEFAULT ', id integer primary key)', id "
                       "integer, descrizione text, prezzo double, PRIMARY KEY(id))"}
        << true;
    // SQLite names are case-insensitive, so the queries that say clienti find this table;
    // earlierTablesBut still leaves out only the lowercase spelling of the older statement.
    QTest::newRow("customers named Clienti")
        << "clienti"
        << QStringList{"CREATE TABLE Clienti (id integer, nome text, indirizzo text, cap varchar, "
                       "comune varchar, prov varchar, tel varchar, note text, zona varchar, "
                       "costoservizio double, PRIMARY KEY(id))"}
        << true;
    QTest::newRow("customers named CLIENTI")
        << "clienti"
        << QStringList{"CREATE TABLE CLIENTI (id INTEGER PRIMARY KEY, nome text, indirizzo text, "
                       "cap varchar, comune varchar, prov varchar, tel varchar, note text, zona "
                       "varchar, costoservizio double)"}
        << true;
    QTest::newRow("bracket names") << "prodotti"
        << QStringList{"CREATE TABLE [prodotti] ([id] integer PRIMARY KEY, [codice] text, "
                       "[descrizione] text, [prezzo] double)"}
        << true;
    QTest::newRow("backtick names") << "prodotti"
        << QStringList{"CREATE TABLE `prodotti` (`id` integer, `codice` text, `descrizione` text, "
                       "`prezzo` double, PRIMARY KEY(`id`))"}
        << true;
    QTest::newRow("quoted names") << "prodotti"
        << QStringList{"CREATE TABLE \"prodotti\" (\"id\" INTEGER primary key, \"codice\" text, "
                       "\"descrizione\" text, \"prezzo\" double)"}
        << true;
    QTest::newRow("key ascending") << "prodotti"
        << QStringList{productTable("id INTEGER PRIMARY KEY ASC")} << true;
    QTest::newRow("not null key") << "prodotti"
        << QStringList{productTable("id integer NOT NULL PRIMARY KEY")} << true;
    QTest::newRow("named key constraint") << "prodotti"
        << QStringList{productTable("id integer", ", CONSTRAINT pk PRIMARY KEY(id)")} << true;
    QTest::newRow("table key descending") << "prodotti"
        << QStringList{productTable("id integer", ", PRIMARY KEY(id DESC)")} << true;
    QTest::newRow("line comments") << "prodotti"
        << QStringList{"CREATE TABLE prodotti ( -- the products\n id integer -- their number\n "
                       "PRIMARY KEY, -- always there\n codice text, descrizione text, prezzo "
                       "double)"}
        << true;
    QTest::newRow("key on conflict") << "prodotti"
        << QStringList{productTable("id integer PRIMARY KEY ON CONFLICT REPLACE")} << true;
    QTest::newRow("table key on conflict") << "prodotti"
        << QStringList{productTable("id integer", ", PRIMARY KEY(id) ON CONFLICT ABORT")} << true;
    QTest::newRow("a key commented out before the real one") << "prodotti"
        << QStringList{productTable("id integer /* PRIMARY KEY */", ", PRIMARY KEY (id)")} << true;
    // WITHOUT and ROWID are split by a line feed, which SQLite reads like any other space.
    QTest::newRow("without rowid over two lines") << "prodotti"
        << QStringList{productTable("id integer PRIMARY KEY") + QStringLiteral(" WITHOUT\nROWID")}
        << false;
    // The view is read back after the start by the loop over every view in the test.
    QTest::newRow("key with a collation, an index and a view on it") << "prodotti"
        << QStringList{productTable("id integer NOT NULL", ", PRIMARY KEY(id COLLATE BINARY)"),
                       "CREATE INDEX prodotti_codice ON prodotti (codice)",
                       "CREATE VIEW listino AS SELECT codice, prezzo FROM prodotti"}
        << true;
    QTest::newRow("table constraints without commas between them") << "prodotti"
        << QStringList{productTable("id integer",
                                    ", PRIMARY KEY(id) UNIQUE(codice) CHECK(prezzo >= 0)")}
        << true;
    QTest::newRow("a key after another constraint without a comma") << "prodotti"
        << QStringList{productTable("id integer", ", UNIQUE(codice) PRIMARY KEY(id)")} << true;
    QTest::newRow("key with a collation beside a CHECK") << "prodotti"
        << QStringList{productTable("id integer", ", PRIMARY KEY(id COLLATE NOCASE), "
                                                  "CHECK(prezzo >= 0)")}
        << true;
    QTest::newRow("key with a collation beside a UNIQUE") << "prodotti"
        << QStringList{productTable("id integer", ", PRIMARY KEY(id COLLATE BINARY DESC) "
                                                  "UNIQUE(descrizione)")}
        << true;
    // The file already holds a table of that name with a row of its own before prodotti is made.
    QTest::newRow("a table of the user's named marnu_ids") << "prodotti"
        << QStringList{"CREATE TABLE marnu_ids (nota text)",
                       "INSERT INTO marnu_ids VALUES ('mia')",
                       productTable("id integer", ", PRIMARY KEY(id)")}
        << true;
}

// Ids 3 and 9 are held, the row numbers are 1 and 2; a purchase names product 3 and customer 3.
void TestIdSpellings::tableKeepsItsIdsAndGivesEachOnce()
{
    QFETCH(QString, table);
    QFETCH(QStringList, statements);
    QFETCH(bool, byTheFile);
    const QString path = dataFile();
    // The older tables but this one, then this row's spelling of it; its own indexes and views
    // come with the statements.
    QStringList file = earlierTablesBut(table) + statements;
    file.append(QStringLiteral("insert into %1 (id, %2) values (3, 'Pane'), (9, 'Torta')")
                    .arg(table, textColumnOf(table)));
    // For acquisti the insert above already writes purchases; every other table gets a purchase of
    // product 3 by customer 3, which describe reads back.
    if (table != QLatin1String("acquisti"))
        file.append(QStringLiteral("insert into acquisti (idprodotto, idcli) values (3, 3)"));
    runOnFile(path, file);
    const QStringList before = describe(path, table);
    // The file as written must already hold the row and pass the integrity check, or the
    // comparison after the start would prove nothing.
    QVERIFY(before.contains(QStringLiteral("3|'Pane'")));
    QCOMPARE(before.constLast(), QStringLiteral("ok"));

    QVERIFY(openAtStartup());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(u'|')));
    // Nothing SQLite reports for the table may change at the start: columns, indexes but the
    // program's own, rows with their ids, purchases, and the integrity check.
    QCOMPARE(describe(path, table), before);
    // The user's views still read the table.
    auto views = select(QStringLiteral("select name from sqlite_master where type='view'"));
    QVERIFY(views);
    while (views->next()) {
        const QString view = views->value(0).toString();
        // The view's name is put in double quotes, so any name the user gave is read as a name.
        QVERIFY2(select(QStringLiteral("select count(*) from \"%1\"").arg(view)),
                 qPrintable(lastErrorText()));
    }

    // Above every id held; a deleted id is not given again, in this session or the next.
    QCOMPARE(insertNew(table, QStringLiteral("Nuovo")), std::optional<qint64>(10));
    QCOMPARE(textOf(table, 10), QStringLiteral("Nuovo"));
    QVERIFY(execute(QStringLiteral("delete from %1 where id=10").arg(table)));
    // 11 and not 10: the id just deleted is not given again.
    QCOMPARE(insertNew(table, QStringLiteral("Altro")), std::optional<qint64>(11));
    QCOMPARE(textOf(table, 11), QStringLiteral("Altro"));
    QVERIFY(execute(QStringLiteral("delete from %1 where id=11").arg(table)));
    closeAtShutdown();

    QVERIFY(openAtStartup());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(u'|')));
    QCOMPARE(textOf(table, 3), QStringLiteral("Pane"));
    // After a restart the highest id in the table is 9 again, yet 12 comes next, so ids 10 and 11
    // are remembered across sessions.
    QCOMPARE(insertNew(table, QStringLiteral("Terzo")), std::optional<qint64>(12));
    QVERIFY(execute(QStringLiteral("delete from %1 where id=12").arg(table)));
    closeAtShutdown();

    // The file is written by a plain insert with no id, outside the program. With 10, 11 and 12
    // deleted, max(id) is 9, so a plain rowid key would give 10; 13 shows that the file itself
    // remembers 12 was given.
    if (byTheFile) {
        runOnFile(path, {QStringLiteral("insert into %1 (%2) values ('altro')")
                             .arg(table, textColumnOf(table))});
        // select goes through the program's connection, so the program is started again before the
        // read.
        QVERIFY(openAtStartup());
        auto highest = select(QStringLiteral("select max(id) from %1").arg(table));
        QVERIFY(highest && highest->next());
        QCOMPARE(highest->value(0).toLongLong(), 13);
    }
}

// The month fill writes many purchases at once: each gets an id of its own, above every id held.
void TestIdSpellings::monthFilledIntoPurchasesWithNoKeyGivesEachIdOnce()
{
    const QString folder = m_home->filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("marnu_db.sdb"));
    // The first three of the older tables; acquisti is then written here with no key at all.
    QStringList file = OldFileTables.mid(0, 3);
    file += QStringList{
        "CREATE TABLE acquisti (id integer, idcli integer, idprodotto integer, data date, giorno "
        "integer, mese integer, anno integer, codice text, descrizione text, prezzo double, "
        "quantita double, totale double, consegnato boolean, pagato boolean)",
        "insert into clienti (id, nome) values (1, 'Rossi')",
        "insert into prodotti (id, codice, descrizione, prezzo) values (7, 'PAN', 'Pane', 1.5)",
        // Thursdays.
        "insert into giornisettimana (idcliente, idprodotto, giornosett, codice, descrizione, "
        "prezzo, quantita, totale) values (1, 7, 5, 'PAN', 'Pane', 1.5, 2, 3)",
        "insert into acquisti (id, idcli, data, giorno, mese, anno, descrizione) values "
        "(3, 1, '2024-01-04', 4, 1, 2024, 'Pane'), (9, 1, '2024-01-11', 11, 1, 2024, 'Torta')",
    };
    runOnFile(path, file);
    QVERIFY(openAtStartup());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(u'|')));

    // The page reads the file that was just opened, so it is built only after openAtStartup.
    ContainerCalendario page;
    page.TabPanel1()->setCurrentIndex(1);
    page.show();
    // 2024 is the year of the purchases already held.
    QCOMPARE(page.MenuAnno()->currentText(), QStringLiteral("2024"));
    ListBase *customers = page.ElencoClienti();
    QCOMPARE(customers->ListCount(), 1);
    customers->setListIndex(0);
    // Index 1 is the month the counts below read as mese=2.
    page.MenuMese()->setCurrentIndex(1);
    page.BevelButton10()->click();

    // February 2024 has five Thursdays.
    auto filled = select(QStringLiteral("select count(*), count(distinct id), min(id), max(id) "
                                        "from acquisti where mese=2 and anno=2024"));
    QVERIFY(filled && filled->next());
    // The Thursdays are the 1st, 8th, 15th, 22nd and 29th: five rows, five distinct ids, from 10,
    // one above the 9 held, through 14, with none skipped.
    QCOMPARE(filled->value(0).toInt(), 5);
    QCOMPARE(filled->value(1).toInt(), 5);
    QCOMPARE(filled->value(2).toLongLong(), 10);
    QCOMPARE(filled->value(3).toLongLong(), 14);
    // Releases the result set before the program reads and writes again.
    filled->finish();
    // The January purchases keep their ids and rows.
    QCOMPARE(textOf(QStringLiteral("acquisti"), 9), QStringLiteral("Torta"));

    QVERIFY(execute(QStringLiteral("delete from acquisti where id=14")));
    // 15 and not 14: the id deleted just before is not given again.
    QCOMPARE(insertNew(QStringLiteral("acquisti"), QStringLiteral("Nuovo")),
             std::optional<qint64>(15));
}

// Once its highest id is recorded, a start only reads such a file: SQLite's count of the file's
// changes stays where it was.
void TestIdSpellings::tableLeftAsItIsIsNotWrittenAtEveryStart()
{
    const QString folder = m_home->filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("marnu_db.sdb"));
    runOnFile(path, OldFileTables.mid(1) + QStringList{
        "CREATE TABLE prodotti (id integer, codice text, descrizione text, prezzo double)",
        "insert into prodotti (id, descrizione) values (3, 'Pane'), (9, 'Torta')"});
    // The first start may write to the file; only the second start is measured.
    QVERIFY(openAtStartup());
    closeAtShutdown();
    QVERIFY(m_shown.isEmpty());

    // The file change counter of the database header, raised by every transaction that writes.
    const auto changes = [&path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        // Bytes 24 to 27 of the SQLite header; the four raw bytes are compared and never read as a
        // number.
        return file.read(28).mid(24, 4);
    };
    const QByteArray before = changes();
    // An empty read would make the comparison below pass on two failures.
    QVERIFY(!before.isEmpty());
    QVERIFY(openAtStartup());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(u'|')));
    // A read in between shows the second start opened the file and serves it.
    QCOMPARE(textOf(QStringLiteral("prodotti"), 9), QStringLiteral("Torta"));
    closeAtShutdown();
    QCOMPARE(changes(), before);
}

void TestIdSpellings::constraintsOfTheTableHoldAfterTheStart_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("statement");
    // A row the table refuses, before the start and after it; empty where none is refused.
    QTest::addColumn<QString>("refused");

    // SQLite takes table constraints with no comma between them; the CHECK follows the key
    // directly.
    QTest::newRow("a CHECK without a comma after the key")
        << "prodotti"
        << "CREATE TABLE prodotti (id integer, codice text, descrizione text, prezzo double, "
           "PRIMARY KEY(id) CHECK(prezzo >= 0))"
        << "insert into prodotti (codice, prezzo) values ('NEG', -1)";
    QTest::newRow("a CHECK after a key with a collation")
        << "prodotti"
        << "CREATE TABLE prodotti (id integer, codice text, descrizione text, prezzo double, "
           "PRIMARY KEY(id COLLATE BINARY) CHECK(prezzo >= 0))"
        << "insert into prodotti (codice, prezzo) values ('NEG', -1)";
    // The row has no CHECK, and the refused-row check looks for CHECK in the error, so no refused
    // row is given.
    QTest::newRow("a FOREIGN KEY without a comma after the key")
        << "giornisettimana"
        << "CREATE TABLE giornisettimana (id integer, idcliente integer, idprodotto integer, "
           "giornosett integer, codice text, descrizione text, prezzo double, quantita double, "
           "totale double, PRIMARY KEY(id) FOREIGN KEY(idcliente) REFERENCES clienti(id))"
        << QString();
}

// A table that cannot be changed in place is copied only where the copy keeps every constraint.
void TestIdSpellings::constraintsOfTheTableHoldAfterTheStart()
{
    QFETCH(QString, table);
    QFETCH(QString, statement);
    QFETCH(QString, refused);
    const QString path = dataFile();
    runOnFile(path, earlierTablesBut(table) << statement);
    const QStringList before = constraintsOf(path, table);
    // One line of references and one of CHECKs, as constraintsOf gives for an existing table.
    QCOMPARE(before.size(), 2);

    QVERIFY(openAtStartup());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(u'|')));
    QCOMPARE(constraintsOf(path, table), before);
    if (!refused.isEmpty()) {
        // The error must name CHECK, so the refusal comes from the constraint and not from some
        // other failure of the insert.
        QVERIFY(!execute(refused, {}, Report::Quiet));
        QVERIFY2(lastErrorText().contains(QLatin1String("CHECK"), Qt::CaseInsensitive),
                 qPrintable(lastErrorText()));
    }
    auto changed = select(QStringLiteral("select sql from sqlite_master where name=?"), {table});
    QVERIFY(changed && changed->next());
    // AUTOINCREMENT in the stored statement shows the table was in fact changed by the start, not
    // left as it was.
    QVERIFY2(changed->value(0).toString().contains(QLatin1String("AUTOINCREMENT")),
             qPrintable(changed->value(0).toString()));
}

void TestIdSpellings::statementReadDifferentlyIsRolledBack_data()
{
    QTest::addColumn<QString>("changed");

    // Each row differs from the stored statement in one thing only, and each thing changes how
    // SQLite reads the table: a column's affinity, the CHECK, a NOT NULL, a reference, the key, or
    // the number of columns.
    const QString head = QStringLiteral("CREATE TABLE prodotti (id integer PRIMARY KEY "
                                        "AUTOINCREMENT, ");
    QTest::newRow("a column of another type")
        << head + "codice text, descrizione text, prezzo text CHECK(prezzo >= 0))";
    QTest::newRow("the CHECK left out") << head + "codice text, descrizione text, prezzo double)";
    QTest::newRow("another CHECK")
        << head + "codice text, descrizione text, prezzo double CHECK(prezzo > 0))";
    QTest::newRow("a column made NOT NULL")
        << head + "codice text NOT NULL, descrizione text, prezzo double CHECK(prezzo >= 0))";
    QTest::newRow("a reference added")
        << head + "codice text REFERENCES clienti(id), descrizione text, prezzo double "
                  "CHECK(prezzo >= 0))";
    // Without the key, AUTOINCREMENT cannot stay either, so it goes as well.
    QTest::newRow("the id no longer the key")
        << "CREATE TABLE prodotti (id integer, codice text, descrizione text, prezzo double "
           "CHECK(prezzo >= 0))";
    QTest::newRow("a column left out")
        << head + "codice text, prezzo double CHECK(prezzo >= 0))";
}

// The in-place change of a table's statement keeps nothing that SQLite reads differently: the
// statement, the rows and their ids stay as they were.
void TestIdSpellings::statementReadDifferentlyIsRolledBack()
{
    QFETCH(QString, changed);
    const QString path = dataFile();
    const QString stored = QStringLiteral(
        "CREATE TABLE prodotti (id integer PRIMARY KEY AUTOINCREMENT, codice text, descrizione "
        "text, prezzo double CHECK(prezzo >= 0))");
    // Product 9 has a NULL code, which a NOT NULL code would refuse; both prices pass either
    // CHECK.
    runOnFile(path, OldFileTables.mid(1) + QStringList{
        stored, "insert into prodotti (id, codice, descrizione, prezzo) values "
                "(3, 'PAN', 'Pane', 1.5), (9, NULL, 'Torta', 12)"});
    QVERIFY(openAtStartup());
    const QStringList before = describe(path, QStringLiteral("prodotti"));

    // changeInPlace must refuse every one of these statements.
    QVERIFY(!changeInPlace(QStringLiteral("prodotti"), changed));

    QCOMPARE(describe(path, QStringLiteral("prodotti")), before);
    auto statement = select(QStringLiteral("select sql from sqlite_master where name='prodotti'"));
    QVERIFY(statement && statement->next());
    // The stored text stays word for word, not just something SQLite reads the same way.
    QCOMPARE(statement->value(0).toString(), stored);
    statement->finish();
    // The CHECK still refuses a negative price.
    QVERIFY(!execute(QStringLiteral("insert into prodotti (prezzo) values (-1)"), {},
                     Report::Quiet));
    // 10: the id sequence still runs on from 9.
    QCOMPARE(insertNew(QStringLiteral("prodotti"), QStringLiteral("Nuovo")),
             std::optional<qint64>(10));
}

// The full application, not the GUI-less one, since the month test shows a widget page.
QTEST_MAIN(TestIdSpellings)
#include "tst_idspellings.moc"
