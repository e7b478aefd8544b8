// The whole program in-process: start-up opens the database and the main window, Quit asks and
// ends the run, the close event closes the database. A file that lacks some of the tables gets
// them; one that cannot take them says why and ends the program.
#include "../databasefile.h"
#include "../testfolders.h"
#include "../unchangeable.h"
#include "core/app.h"
#include "core/database.h"
#include "core/menubar.h"
#include "core/messages.h"
#include "controls/campiperdatabase.h"
#include "controls/listbase.h"
#include "controls/listboxmodificabili.h"
#include "core/startupwait.h"
#include "mainwindow/finestrawait.h"
#include "mainwindow/window1.h"
#include "navigationclicks.h"
#include "waitwindows.h"
#include "customers/containerclienti.h"
#include "products/containerprodotti.h"
#include "standingorders/containercalendario.h"
#include "standingorders/finestraselezionagiorno.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QSettings>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

using namespace DatabaseFile;

namespace {

const QStringList TableNames = {"prodotti", "clienti", "giornisettimana", "acquisti"};

// What a start says of a file another program holds while it must be changed, and of a file that
// cannot be changed.
const QString BusyAtStart = QStringLiteral(
    "Another program is using the data file: start Marnu again once that program is closed.");
const QString ReadOnly = QStringLiteral(
    "The data file cannot be changed: you can look, nothing you change will be saved.");
// What a start says of a file that a change refused half way keeps from being read.
const QString UnreadableAtStart = QStringLiteral(
    "The data file cannot be read until Marnu may change it and the folder it is in again: a "
    "change that was not saved waits beside it to be taken back. Give Marnu back the right to "
    "change the data file and its folder, then start Marnu again.");

// Whether the data file at path, opened alone, is whole and holds the purchases given, each as it
// was saved.
bool holdsWhole(const QString &path, int purchases)
{
    bool whole = false;
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                      QStringLiteral("copy"));
        copy.setDatabaseName(path);
        QSqlQuery check(copy);
        whole = copy.open() && check.exec(QStringLiteral("pragma integrity_check")) && check.next()
            && check.value(0).toString() == QLatin1String("ok")
            && check.exec(QStringLiteral("select count(*), sum(descrizione = 'Pane') from acquisti"))
            && check.next() && check.value(0).toInt() == purchases
            && check.value(1).toInt() == purchases;
        copy.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy"));
    return whole;
}

// What a start says of a file a later version made, and at every change refused on it.
const QString LaterVersion = QStringLiteral(
    "This data file was made by a later version of Marnu. You can look at it; to change it, use "
    "that version.");
const QString LaterVersionRefused = QStringLiteral(
    "This data file was made by a later version of Marnu: the change was not saved. You can look "
    "at it; to change it, use that version.");

// Where the program remembers the data file it opened.
QString dataFileSettings()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/marnudatafile.conf");
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// The customers as an earlier version made them, without the service cost.
const QString OldCustomers = QStringLiteral(
    "CREATE TABLE clienti (id integer, nome text, indirizzo text, cap varchar, comune varchar, "
    "prov varchar, tel varchar, note text, zona varchar, PRIMARY KEY(id))");

// The text column of a table's seeded row.
QString textColumn(const QString &table)
{
    return table == QLatin1String("clienti") ? QStringLiteral("nome") : QStringLiteral("codice");
}

QString databaseFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("marnu_db.sdb"));
}

// "name: sql" of every table or index of the program's file, in the order they were made.
QStringList schemaOf(const QString &type)
{
    QStringList schema;
    QSqlQuery query(appoggioSQLite::db());
    // SQLite's own tables (the highest ids given) are not the program's.
    query.prepare(QStringLiteral("select name, sql from sqlite_master where type=? and name not "
                                 "like 'sqlite\\_%' escape '\\' order by rowid"));
    query.addBindValue(type);
    query.exec();
    while (query.next())
        schema.append(query.value(0).toString() + QStringLiteral(": ") + query.value(1).toString());
    return schema;
}

// What a start says once another program removed the fill's record, or part of it.
const QString FillRecordRemade = QStringLiteral(
    "Another program removed Marnu's record of the months it filled, or part of it, from the data "
    "file. It was made again from what the file holds now: in a month where it can no longer tell "
    "whom Marnu filled, Autocompile asks you about each customer without rows before it fills.");

// An earlier version's file with years of purchases and none of the indexes.
void writeFileOfYears(const QString &path)
{
    runOnFile(path, OldFileTables + QStringList{QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<20000) "
        "INSERT INTO acquisti (idcli, idprodotto, data, giorno, mese, anno, codice, descrizione, "
        "prezzo, quantita, totale) SELECT i%40+1, i%12+1, date('2020-01-01', '+'||(i/11)||' days'), "
        "1, 1, 2020, 'PA', 'Pane', 1.5, 2, 3 FROM n")});
}

// The settings folder, where the program notes its data file.
QString settingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// How the way to the data file leads to a folder that is not there.
enum class BrokenWay { FileLinkedIntoIt, DataFolderLinkedToIt };

} // namespace

Q_DECLARE_METATYPE(BrokenWay)

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void runOpensTheMainWindowAndQuitEndsIt();
    void fileWithSomeOfTheTablesGetsTheOthers_data();
    void fileWithSomeOfTheTablesGetsTheOthers();
    void emptyFileThatCannotTakeTheTablesSaysWhyAndEnds_data();
    void emptyFileThatCannotTakeTheTablesSaysWhyAndEnds();
    void earlierStandingRowShowsTheTotalItBills_data();
    void earlierStandingRowShowsTheTotalItBills();
    void standingTotalsThatCannotAllBeCorrectedStayAsTheyWere();
    void oneTimeStepThatTakesMoreThanAMomentShowsTheWaitWindow_data();
    void oneTimeStepThatTakesMoreThanAMomentShowsTheWaitWindow();
    void fileAloneCopiesWholeOnceAStartEndedAWriteCutShort_data();
    void fileAloneCopiesWholeOnceAStartEndedAWriteCutShort();
    void newProductAndCustomerTakeNoIdTheFileStillHolds_data();
    void newProductAndCustomerTakeNoIdTheFileStillHolds();
    void newProductAndCustomerTakeIdsWholeAndInRange_data();
    void newProductAndCustomerTakeIdsWholeAndInRange();
    void recordOfIdsEmptiedElsewhereGivesNoIdOfADeletedRow_data();
    void recordOfIdsEmptiedElsewhereGivesNoIdOfADeletedRow();
    void recordOfIdsThatCannotBeMadeRightIsSaidAndAddsGoOn();
    void laterVersionsFileIsOnlyLookedAt_data();
    void laterVersionsFileIsOnlyLookedAt();
    void dataFileMovedAwayIsSaidBeforeANewOneIsMade();
    void fillRecordRemovedIsSaidOnceAndMadeAgain_data();
    void fillRecordRemovedIsSaidOnceAndMadeAgain();
    void fillRecordOfAFileThisVersionMadeIsSaidRemovedOnlyOnce_data();
    void fillRecordOfAFileThisVersionMadeIsSaidRemovedOnlyOnce();
    void startThatCannotNoteItsDataFileSaysSoAndMakesNoneInItsPlace();
    void startThatCannotReachItsDataFileSaysSoOnceAndMakesNothing_data();
    void startThatCannotReachItsDataFileSaysSoOnceAndMakesNothing();
    void startOnAFileUnreadableUntilItMayBeChangedSaysSoOnceAndEnds_data();
    void startOnAFileUnreadableUntilItMayBeChangedSaysSoOnceAndEnds();

private:
    // Starts the program as main does, on the file as it is, catching the message boxes. The
    // main window is the test's own: the program's one window is made only once per process.
    bool startUp();
    // Closes the program and starts it again: the start says nothing and leaves the file as it
    // was, byte for byte.
    void restartOnlyReads();
    // The weekday list of the standing-orders page once the customer is chosen there with a click.
    ListBoxModificabili *weekdayListOf(const QString &customer, int index);
    // Adds a product with this code, or a customer with this name, on its page as the user does:
    // the page shown with a click, nothing chosen, the field typed and Confirm pressed.
    void addProduct(const QString &code);
    void addCustomer(const QString &name);
    // Closes the program, then another program runs the statements on its file.
    void closeAndChangeElsewhere(const QStringList &statements);
    // The id of the row of the table whose column holds text; 0 when there is none.
    static qint64 idOf(const QString &table, const QString &column, const QString &text);

    std::optional<TestFolders> m_folders;
    QPointer<Window1> m_window;
    QStringList m_shown;
    // Whether a message came while the wait window was still open.
    bool m_saidOverTheWaitWindow = false;
    // Whether the data file was there when each message came.
    QList<bool> m_fileThereWhenSaid;
    FileLock m_lock;
    // A folder the test made unchangeable, changeable again after it.
    QString m_unchangeable;
};

void TestStartup::initTestCase()
{
    QVERIFY(m_folders.emplace().isValid());
    QVERIFY(QDir().mkpath(QFileInfo(databaseFile()).absolutePath()));
}

void TestStartup::cleanup()
{
    if (!m_unchangeable.isEmpty())
        Unchangeable::mark(m_unchangeable, false);
    m_unchangeable.clear();
    StartupWait::setWindowMaker({});
    StartupWait::setMoment(StartupWait::UsualMoment);
    delete m_window;
    App::instance()->Event_Close();
    m_lock.release();
    Messages::setShowHandler({});
    appoggioSQLite::setConnectOptions(QString());
    QFile::setPermissions(databaseFile(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(databaseFile());
    // The next test's first start finds no file where this one had one: not a file moved away.
    QFile::remove(dataFileSettings());
}

bool TestStartup::startUp()
{
    m_shown.clear();
    m_saidOverTheWaitWindow = false;
    m_fileThereWhenSaid.clear();
    Messages::setShowHandler([this](const QString &text) {
        m_shown.append(text);
        m_fileThereWhenSaid.append(QFileInfo::exists(databaseFile()));
        m_saidOverTheWaitWindow = m_saidOverTheWaitWindow || waitWindowOpen();
    });
    App::instance()->setMainWindowProvider([this]() -> MainWindowLink * {
        if (!m_window)
            m_window = new Window1;
        return m_window;
    });
    const bool started = App::instance()->start();
    // What a page reports after its first fill comes with the events that follow it.
    QCoreApplication::processEvents();
    return started;
}

void TestStartup::runOpensTheMainWindowAndQuitEndsIt()
{
    App *app = App::instance();
    app->setMainWindowProvider([]() -> MainWindowLink * { return Window1::instance(); });
    int asked = 0;
    Messages::setAskHandler([&](const QString &, const QString &, const QStringList &, int, int) {
        // First "Cancel", then "Quit!".
        return asked++ == 0 ? 0 : 1;
    });
    QPointer<Window1> seen;
    bool connectedWhileRunning = false;
    bool darkMatchesDesktop = false;
    QTimer::singleShot(0, app, [&] {
        seen = Window1::instance();
        connectedWhileRunning = appoggioSQLite::db().isOpen();
        darkMatchesDesktop = seen && seen->isDark() == App::isDarkAppearance(QApplication::palette());
        // The shortcut first (answered "Cancel"), then the menu item (answered "Quit!").
        if (seen && QTest::qWaitForWindowActive(seen))
            QTest::keySequence(seen, QKeySequence(QStringLiteral("Ctrl+Q")));
        QAction *quit = MenuBar1::instance()->item(QStringLiteral("FileQuit"));
        QTimer::singleShot(0, app, [quit] { quit->trigger(); });
    });

    const int code = app->run();

    QCOMPARE(code, 0);
    QVERIFY(connectedWhileRunning);
    QVERIFY(darkMatchesDesktop);
    QCOMPARE(asked, 2);
    QVERIFY(!seen);
    QVERIFY(!Window1::instance());
    QVERIFY(QFileInfo::exists(appoggioSQLite::dbfile()));
    QVERIFY(!appoggioSQLite::db().isOpen());
    Messages::setAskHandler({});
}

void TestStartup::fileWithSomeOfTheTablesGetsTheOthers_data()
{
    QTest::addColumn<QStringList>("present");
    // Every choice of one to three of the four tables.
    for (int chosen = 1; chosen < 15; ++chosen) {
        QStringList present;
        for (int i = 0; i < TableNames.size(); ++i) {
            if (chosen & (1 << i))
                present.append(TableNames.at(i));
        }
        QTest::newRow(qPrintable(present.join(QLatin1Char('+')))) << present;
    }
}

void TestStartup::fileWithSomeOfTheTablesGetsTheOthers()
{
    QFETCH(QStringList, present);
    // A table of the user's own, and the file's tables, each with a row; the customers in the
    // form of an earlier version.
    QStringList statements = {QStringLiteral("create table appunti (testo text)"),
                              QStringLiteral("insert into appunti values ('x')")};
    QStringList expectedTables = {QStringLiteral("appunti: CREATE TABLE appunti (testo text)")};
    QStringList missing;
    for (int i = 0; i < TableNames.size(); ++i) {
        const QString &name = TableNames.at(i);
        if (!present.contains(name)) {
            missing.append(name + QStringLiteral(": ") + NewFileTables.at(i));
            continue;
        }
        const QString create = name == QLatin1String("clienti") ? OldCustomers : NewFileTables.at(i);
        statements << create
                   << QStringLiteral("insert into %1 (id, %2) values (7, 'kept')")
                          .arg(name, textColumn(name));
        // The upgrade puts the service cost where a new file has it.
        expectedTables.append(name + QStringLiteral(": ") + NewFileTables.at(i));
    }
    runOnFile(databaseFile(), statements);

    QVERIFY(startUp());
    QVERIFY(m_window && m_window->isVisible());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    const QStringList record{QStringLiteral("mesiriempiti: ") + FilledMonthsTable,
                             QStringLiteral("iniziomesiriempiti: ") + RecordBeginningTable,
                             QStringLiteral("mesiscrittiprima: ") + MonthsWrittenBeforeTable,
                             QStringLiteral("contomesiriempiti: ") + RecordAccountTable,
                             QStringLiteral("mesiprimadelregistro: ") + MonthsBeforeRecordTable,
                             QStringLiteral("clienticonsettimana: ") + CustomersWithWeekTable,
                             QStringLiteral("idassegnati: ") + IdsGivenTable};
    QCOMPARE(schemaOf(QStringLiteral("table")), expectedTables + missing + record);
    for (const QString &name : std::as_const(present)) {
        QSqlQuery rows(appoggioSQLite::db());
        QVERIFY(rows.exec(QStringLiteral("select id, %1 from %2").arg(textColumn(name), name)));
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toInt(), 7);
        QCOMPARE(rows.value(1).toString(), QStringLiteral("kept"));
        QVERIFY(!rows.next());
    }
    QSqlQuery own(appoggioSQLite::db());
    QVERIFY(own.exec(QStringLiteral("select testo from appunti")) && own.next());
    QCOMPARE(own.value(0).toString(), QStringLiteral("x"));
    QStringList indexes = schemaOf(QStringLiteral("index"));
    for (QString &index : indexes)
        index = index.section(QLatin1Char(':'), 0, 0);
    indexes.sort();
    QCOMPARE(indexes, QStringList({"acquisti_cliente_giorno", "acquisti_cliente_non_pagati",
                                   "acquisti_giorno", "acquisti_non_pagati",
                                   "acquisti_prodotto", "giornisettimana_cliente",
                                   "giornisettimana_prodotto", "mesiriempiti_cliente",
                                   "mesiscrittiprima_cliente"}));
}

void TestStartup::emptyFileThatCannotTakeTheTablesSaysWhyAndEnds_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("locked by another program") << true << QStringList{BusyAtStart};
    QTest::newRow("read-only") << false << QStringList{ReadOnly, ConnectionFailed};
}

void TestStartup::emptyFileThatCannotTakeTheTablesSaysWhyAndEnds()
{
    QFETCH(bool, locked);
    QFETCH(QStringList, messages);
    QVERIFY(QFile(databaseFile()).open(QIODevice::WriteOnly));
    if (locked) {
        // A connection of its own holds the file as another program writing it would; the
        // program waits less for it here than for real.
        QVERIFY(m_lock.take(databaseFile(), QStringLiteral("BEGIN EXCLUSIVE")));
        appoggioSQLite::setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
    } else {
        QVERIFY(QFile::setPermissions(databaseFile(), QFile::ReadOwner | QFile::ReadGroup
                                                           | QFile::ReadOther));
        // Root writes to a read-only file all the same: it is opened read-only, as SQLite
        // opens a file that its user may only read.
        if (geteuid() == 0)
            appoggioSQLite::setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }

    StartupWait::setWindowMaker(
        [](StartupWait::Work work) -> QWidget * { return FinestraWait::forWork(work); });
    QVERIFY(!startUp());
    QVERIFY(!m_window);
    QCOMPARE(m_shown, messages);
    QVERIFY(!m_saidOverTheWaitWindow);
    QVERIFY(!waitWindowOpen());
    QCOMPARE(QFileInfo(databaseFile()).size(), 0);

    // Once the file may be written, the next start makes its tables: the four, the fill's record
    // and the record of the ids given.
    m_lock.release();
    appoggioSQLite::setConnectOptions(QString());
    QVERIFY(QFile::setPermissions(databaseFile(), QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(startUp());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    QCOMPARE(schemaOf(QStringLiteral("table")).size(), 11);
}

ListBoxModificabili *TestStartup::weekdayListOf(const QString &customer, int index)
{
    if (!m_window || !QTest::qWaitForWindowExposed(m_window))
        return nullptr;
    NavSourceList *navigation = m_window->MenuPrincipale();
    NavigationClicks::clickRow(navigation,
                               NavigationClicks::rowOfItem(navigation, QStringLiteral("Manage Calendar")),
                               60);
    ContainerCalendario *page = m_window->myccContainerCalendario;
    if (!page || !page->isVisible())
        return nullptr;
    ListBase *customers = page->ElencoClienti();
    for (int row = 0; row < customers->ListCount(); ++row) {
        if (customers->Cell(row, 0) != customer)
            continue;
        const QModelIndex cell = customers->listModel()->index(row, 0);
        customers->scrollTo(cell);
        QTest::mouseClick(customers->viewport(), Qt::LeftButton, {},
                          customers->visualRect(cell).center());
        return customers->Selected(row) ? page->ListaGiorno(index) : nullptr;
    }
    return nullptr;
}

void TestStartup::earlierStandingRowShowsTheTotalItBills_data()
{
    QTest::addColumn<QString>("row"); // prezzo, quantita, totale as an earlier version stored them
    QTest::addColumn<QStringList>("shown"); // price, quantity and total cells
    QTest::addColumn<QVariant>("stored"); // the total the file then holds

    QTest::newRow("half a cent") << "0.85, 0.5, 0.425" << QStringList{"0.85", "0.50", "0.43"}
                                 << QVariant(0.43);
    QTest::newRow("weighed price") << "1.275, 3, 3.825" << QStringList{"1.275", "3.00", "3.83"}
                                   << QVariant(3.83);
    QTest::newRow("total stored as text") << "'0,85', '0,5', '0,425'"
                                          << QStringList{"0.85", "0.50", "0.43"} << QVariant(0.43);
    QTest::newRow("negative half cent") << "-0.85, 0.5, -0.425"
                                        << QStringList{"-0.85", "0.50", "-0.43"} << QVariant(-0.43);
    QTest::newRow("total gone astray") << "1.5, 2, 30" << QStringList{"1.50", "2.00", "3.00"}
                                       << QVariant(3.0);
    QTest::newRow("right to the cent") << "2.5, 3, 7.5" << QStringList{"2.50", "3.00", "7.50"}
                                       << QVariant(7.5);
    QTest::newRow("never completed") << "NULL, NULL, NULL" << QStringList{"0.00", "0.00", "0.00"}
                                     << QVariant();
}

// A standing row an earlier version stored shows, from the first start on, the total the fill
// and "Repeat for all week" bill for it; the purchases already made keep what they hold.
void TestStartup::earlierStandingRowShowsTheTotalItBills()
{
    QFETCH(QString, row);
    QFETCH(QStringList, shown);
    QFETCH(QVariant, stored);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    runOnFile(databaseFile(),
              OldFileTables
                  + QStringList{
                      "insert into clienti (id, nome) values (1, 'Gallo')",
                      "insert into giornisettimana (id, idcliente, idprodotto, giornosett, codice, "
                      "descrizione, prezzo, quantita, totale) values (1, 1, 3, 2, 'P3', 'Pane', "
                          + row + ")",
                      "insert into acquisti (id, idcli, idprodotto, data, giorno, mese, anno, "
                      "codice, descrizione, prezzo, quantita, totale) values (1, 1, 3, "
                      "'2024-05-06', 6, 5, 2024, 'P3', 'Pane', " + row + ")"});
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("before"))
        .setDatabaseName(databaseFile());
    QStringList purchaseBefore;
    {
        QSqlDatabase before = QSqlDatabase::database(QStringLiteral("before"));
        QSqlQuery purchase(before);
        QVERIFY(purchase.exec(QStringLiteral("select * from acquisti")) && purchase.next());
        for (int i = 0; i < purchase.record().count(); ++i)
            purchaseBefore.append(purchase.value(i).toString());
        before.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("before"));

    QVERIFY(startUp());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    ListBoxModificabili *monday = weekdayListOf(QStringLiteral("Gallo"), 1);
    QVERIFY(monday);
    QCOMPARE(monday->ListCount(), 1);
    QCOMPARE(monday->rowCells(0).mid(2, 3), shown);

    QSqlQuery file(appoggioSQLite::db());
    QVERIFY(file.exec(QStringLiteral("select totale from giornisettimana")) && file.next());
    if (stored.isNull())
        QVERIFY(file.value(0).isNull());
    else
        QCOMPARE(file.value(0), stored);
    QVERIFY(file.exec(QStringLiteral("select * from acquisti")) && file.next());
    QStringList purchaseAfter;
    for (int i = 0; i < file.record().count(); ++i)
        purchaseAfter.append(file.value(i).toString());
    QCOMPARE(purchaseAfter, purchaseBefore);
}

// A row whose total cannot be written keeps every other row as it was too; the program starts.
void TestStartup::standingTotalsThatCannotAllBeCorrectedStayAsTheyWere()
{
    runOnFile(databaseFile(),
              OldFileTables
                  + QStringList{
                      "insert into clienti (id, nome) values (1, 'Gallo')",
                      "insert into giornisettimana (id, idcliente, giornosett, prezzo, quantita, "
                      "totale) values (1, 1, 2, 0.85, 0.5, 0.425)",
                      "insert into giornisettimana (id, idcliente, giornosett, prezzo, quantita, "
                      "totale) values (2, 1, 3, 1.275, 3, 3.825)",
                      "create trigger refuse before update on giornisettimana when new.id = 2 "
                      "begin select raise(abort, 'disk says no'); end"});

    QVERIFY(startUp());
    QVERIFY(m_window && m_window->isVisible());
    const auto totals = [] {
        QList<double> stored;
        QSqlQuery file(appoggioSQLite::db());
        file.exec(QStringLiteral("select totale from giornisettimana order by id"));
        while (file.next())
            stored.append(file.value(0).toDouble());
        return stored;
    };
    QCOMPARE(totals(), (QList<double>{0.425, 3.825}));

    // Once the row may be written, the next start corrects both.
    delete m_window;
    App::instance()->Event_Close();
    runOnFile(databaseFile(), {QStringLiteral("drop trigger refuse")});
    QVERIFY(startUp());
    QCOMPARE(totals(), (QList<double>{0.43, 3.83}));
}

void TestStartup::oneTimeStepThatTakesMoreThanAMomentShowsTheWaitWindow_data()
{
    QTest::addColumn<bool>("heldByAnotherProgram");
    QTest::newRow("the change of an earlier file of years") << false;
    QTest::newRow("another program holds the file a moment") << true;
}

// The first start on years of purchases, or on a file another program holds for a moment: the
// wait window shows before the main window, and is gone once the main window is there.
void TestStartup::oneTimeStepThatTakesMoreThanAMomentShowsTheWaitWindow()
{
    QFETCH(bool, heldByAnotherProgram);
    writeFileOfYears(databaseFile());
    StartupWait::setWindowMaker(
        [](StartupWait::Work work) -> QWidget * { return FinestraWait::forWork(work); });
    // Whatever this computer's speed, the change counts as taking more than a moment.
    if (!heldByAnotherProgram)
        StartupWait::setMoment(0);
    WaitWindowsShown shown;
    std::optional<BriefHold> hold;
    if (heldByAnotherProgram) {
        hold.emplace(databaseFile(), QStringList{QStringLiteral("BEGIN IMMEDIATE")},
                     std::chrono::milliseconds(300));
        QVERIFY(hold->taken());
    }

    QVERIFY(startUp());

    QCOMPARE(shown.texts,
             QStringList{QStringLiteral("Getting the data file ready...\nPlease wait for a while")});
    QVERIFY(shown.beforeTheMainWindow);
    QVERIFY(!waitWindowOpen());
    QVERIFY(m_window && m_window->isVisible());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    QCOMPARE(schemaOf(QStringLiteral("table")).filter(QStringLiteral("AUTOINCREMENT")).size(), 4);
    QCOMPARE(schemaOf(QStringLiteral("index")).size(), 9);
}

void TestStartup::addProduct(const QString &code)
{
    QVERIFY(m_window && QTest::qWaitForWindowExposed(m_window));
    NavigationClicks::clickItem(m_window->MenuPrincipale(), QStringLiteral("Products"));
    ContainerProdotti *page = m_window->myccContainerProdotti;
    QVERIFY(page && page->isVisible());
    QVERIFY(page->IdProdottoSelezionato.isEmpty());
    page->codice()->setText(code);
    QTest::mouseClick(page->BevelButton4(), Qt::LeftButton);
}

void TestStartup::addCustomer(const QString &name)
{
    QVERIFY(m_window && QTest::qWaitForWindowExposed(m_window));
    NavigationClicks::clickItem(m_window->MenuPrincipale(), QStringLiteral("Customers"));
    ContainerClienti *page = m_window->myccContainerClienti;
    QVERIFY(page && page->isVisible());
    QVERIFY(page->IdClienteSelezionato.isEmpty());
    page->nome()->setText(name);
    QTest::mouseClick(page->BevelButton4(), Qt::LeftButton);
}

void TestStartup::closeAndChangeElsewhere(const QStringList &statements)
{
    delete m_window;
    App::instance()->Event_Close();
    runOnFile(databaseFile(), statements);
}

qint64 TestStartup::idOf(const QString &table, const QString &column, const QString &text)
{
    QSqlQuery query(appoggioSQLite::db());
    query.prepare(QStringLiteral("select id from %1 where %2=?").arg(table, column));
    query.addBindValue(text);
    return query.exec() && query.next() ? query.value(0).toLongLong() : 0;
}

void TestStartup::newProductAndCustomerTakeNoIdTheFileStillHolds_data()
{
    QTest::addColumn<bool>("earlier"); // made by an earlier version, or by this one
    QTest::addColumn<QStringList>("file"); // what the file holds, or what was done to it since
    QTest::addColumn<qint64>("product"); // the id the next product takes
    QTest::addColumn<qint64>("customer"); // the id the next customer takes

    // Products 1 to 11 and customers 1 and 2 are in the file. Pizza, 12, is gone while a standing
    // row orders it; an older version took product 13 off a row, and purchases name product 14
    // and customer 6; the fill's record names customer 9, whose month was deleted since.
    const QStringList earlierRows{
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<11) "
        "INSERT INTO prodotti (id, codice) SELECT i, 'P'||i FROM n",
        "insert into clienti (id, nome) values (1, 'Rossi'), (2, 'Bianchi')",
        "insert into giornisettimana (idcliente, idprodotto, giornosett, codice, descrizione) "
        "values (1, 12, 1, 'PIZ', 'Pizza'), (2, -13, 2, 'FOC', 'Focaccia')",
        "insert into acquisti (idcli, idprodotto, codice) values (6, 14, 'GRI'), (2, 3, 'P3')"};
    QStringList ownRows = earlierRows;
    ownRows.append("insert into prodotti (id, codice) values (12, 'PIZ')");
    ownRows.append("delete from prodotti where id=12");
    ownRows.append("insert into mesiriempiti (anno, mese, idcli) values (2024, 5, 9)");
    QTest::newRow("earlier file") << true << OldFileTables + earlierRows << qint64(15) << qint64(7);
    QTest::newRow("this version's file, its record of the ids emptied")
        << false << ownRows + QStringList{"delete from sqlite_sequence"} << qint64(15) << qint64(10);
    QTest::newRow("this version's file, products made anew without that record")
        << false
        << ownRows
               + QStringList{"create table copia (id integer primary key, codice text, "
                             "descrizione text, prezzo double)",
                             "insert into copia select * from prodotti", "drop table prodotti",
                             "alter table copia rename to prodotti"}
        << qint64(15) << qint64(10);
    QTest::newRow("this version's file, customers made anew without that record")
        << false
        << ownRows
               + QStringList{"create table copia (id integer primary key, nome text, "
                             "indirizzo text, cap varchar, comune varchar, prov varchar, "
                             "tel varchar, note text, zona varchar, costoservizio double)",
                             "insert into copia select * from clienti", "drop table clienti",
                             "alter table copia rename to clienti"}
        << qint64(15) << qint64(10);
    // Customer 11, gone with his rows, held April's rows when this version first opened the file.
    QTest::newRow("this version's file, a customer of the months written before gone, its record "
                  "of the ids emptied")
        << false
        << ownRows
               + QStringList{"insert into mesiscrittiprima (anno, mese, idcli) values (2024, 4, 11)",
                             "delete from sqlite_sequence"}
        << qint64(15) << qint64(12);
}

// Whatever another program or an earlier version did to the file's record of the ids, a product or
// customer added takes no id that a standing row, a purchase or the fill's record still names:
// Pizza's standing row never comes to order the next product.
void TestStartup::newProductAndCustomerTakeNoIdTheFileStillHolds()
{
    QFETCH(bool, earlier);
    QFETCH(QStringList, file);
    QFETCH(qint64, product);
    QFETCH(qint64, customer);
    if (!earlier)
        QVERIFY(startUp());
    closeAndChangeElsewhere(file);

    QVERIFY(startUp());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    // Once right, the file is only read at the next start.
    delete m_window;
    App::instance()->Event_Close();
    const QByteArray right = bytesOf(databaseFile());
    QVERIFY(startUp());
    QCOMPARE(bytesOf(databaseFile()), right);

    addProduct(QStringLiteral("NEW"));
    addCustomer(QStringLiteral("Nuovo"));

    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    const QList<qint64> given{
        idOf(QStringLiteral("prodotti"), QStringLiteral("codice"), QStringLiteral("NEW")),
        idOf(QStringLiteral("clienti"), QStringLiteral("nome"), QStringLiteral("Nuovo"))};
    QCOMPARE(given, (QList<qint64>{product, customer}));
    // Pizza's row orders no product, under its own name.
    QSqlQuery pizza(appoggioSQLite::db());
    QVERIFY(pizza.exec(QStringLiteral("select count(*) from giornisettimana g join prodotti p on "
                                      "p.id=g.idprodotto where g.codice='PIZ'")));
    QVERIFY(pizza.next());
    QCOMPARE(pizza.value(0).toInt(), 0);
}

void TestStartup::newProductAndCustomerTakeIdsWholeAndInRange_data()
{
    QTest::addColumn<QStringList>("file"); // what another program wrote since the first start
    QTest::addColumn<QString>("added"); // "product" or "customer", added on its page
    QTest::addColumn<qint64>("id"); // the id it takes; 0: none, it is not added
    QTest::addColumn<QStringList>("said");

    const QString noProduct = QStringLiteral(
        "No product was added: the data file has no number left for a new product.");
    const QString noCustomer = QStringLiteral(
        "No customer was added: the data file has no number left for a new customer.");
    QTest::newRow("after product 2^53+1")
        << QStringList{"insert into prodotti (id, codice) values (9007199254740993, 'F9')"}
        << "product" << qint64(9007199254740994) << QStringList();
    QTest::newRow("after customer 2^53+1")
        << QStringList{"insert into clienti (id, nome) values (9007199254740993, 'Rossi')"}
        << "customer" << qint64(9007199254740994) << QStringList();
    QTest::newRow("after product 2^63-1")
        << QStringList{"insert into prodotti (id, codice) values (9223372036854775807, 'Z')"}
        << "product" << qint64(0) << QStringList{noProduct};
    QTest::newRow("after customer 2^63-1")
        << QStringList{"insert into clienti (id, nome) values (9223372036854775807, 'Rossi')"}
        << "customer" << qint64(0) << QStringList{noCustomer};
    QTest::newRow("a purchase naming product 2^63-1")
        << QStringList{"insert into prodotti (id, codice) values (3, 'P3')",
                       "insert into acquisti (idcli, idprodotto) values (1, 9223372036854775807)"}
        << "product" << qint64(0) << QStringList{noProduct};
    QTest::newRow("a standing row naming product -2^63")
        << QStringList{"insert into prodotti (id, codice) values (3, 'P3')",
                       "insert into giornisettimana (idcliente, idprodotto, giornosett) values "
                       "(1, -9223372036854775808, 2)"}
        << "product" << qint64(4) << QStringList();
    QTest::newRow("a purchase naming product -2^63")
        << QStringList{"insert into prodotti (id, codice) values (3, 'P3')",
                       "insert into acquisti (idcli, idprodotto) values "
                       "(1, -9223372036854775808)"}
        << "product" << qint64(4) << QStringList();
    QTest::newRow("a purchase naming product -(2^53+1)")
        << QStringList{"insert into prodotti (id, codice) values (3, 'P3')",
                       "insert into acquisti (idcli, idprodotto) values (1, -9007199254740993)"}
        << "product" << qint64(9007199254740994) << QStringList();
    // As the version before left a file whose standing row named product -2^63.
    QTest::newRow("a decimal in SQLite's record of the products")
        << QStringList{"insert into prodotti (id, codice) values (3, 'P3')",
                       "update sqlite_sequence set seq=9223372036854775808.0 where name='prodotti'"}
        << "product" << qint64(4) << QStringList();
}

// An id is a whole number from the file to the page and back: the next product or customer takes
// the id after the highest, exactly, and where there is none after it the page says what was not
// added, never that the disk is full.
void TestStartup::newProductAndCustomerTakeIdsWholeAndInRange()
{
    QFETCH(QStringList, file);
    QFETCH(QString, added);
    QFETCH(qint64, id);
    QFETCH(QStringList, said);
    QVERIFY(startUp());
    closeAndChangeElsewhere(file);

    QVERIFY(startUp());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    QSqlQuery decimals(appoggioSQLite::db());
    QVERIFY(decimals.exec(QStringLiteral(
        "select count(*) from sqlite_sequence where typeof(seq)<>'integer'")));
    QVERIFY(decimals.next());
    QCOMPARE(decimals.value(0).toInt(), 0);

    if (added == QLatin1String("product"))
        addProduct(QStringLiteral("NEW"));
    else
        addCustomer(QStringLiteral("Nuovo"));

    QCOMPARE(m_shown, said);
    QCOMPARE(added == QLatin1String("product")
                 ? idOf(QStringLiteral("prodotti"), QStringLiteral("codice"), QStringLiteral("NEW"))
                 : idOf(QStringLiteral("clienti"), QStringLiteral("nome"), QStringLiteral("Nuovo")),
             id);
}

void TestStartup::recordOfIdsEmptiedElsewhereGivesNoIdOfADeletedRow_data()
{
    QTest::addColumn<QStringList>("records"); // what another program did to the records of ids
    QTest::addColumn<QString>("added"); // on its page, or "fill": July filled from the week
    QTest::addColumn<qint64>("next"); // the id the row added takes, the lowest of the fill's

    // The program's record of the ids made anew by another program: without its key, with other
    // columns, its rows the same.
    const auto remade = [](const QString &columns) {
        return QStringList{QStringLiteral("create table copia (%1)").arg(columns),
                           "insert into copia select * from idassegnati",
                           "drop table idassegnati", "alter table copia rename to idassegnati"};
    };
    const QStringList emptied{"delete from sqlite_sequence"};
    const struct
    {
        const char *name;
        QStringList records;
        // Whether a record of the ids still tells that product and standing row 2 were given.
        bool allNamed;
    } records[] = {
        {"SQLite's record emptied", emptied, true},
        {"both records emptied", emptied + QStringList{"delete from idassegnati"}, false},
        {"the program's record dropped, SQLite's emptied",
         emptied + QStringList{"drop table idassegnati"}, false},
        {"the program's record rebuilt without its key, SQLite's emptied",
         remade("tabella text, ultimo integer") + emptied, true},
        {"the program's record rebuilt with other columns", remade("nome text, valore integer"),
         true},
        {"the program's record's names upper-cased, SQLite's emptied",
         QStringList{"update idassegnati set tabella=upper(tabella)"} + emptied, true},
    };
    for (const auto &record : records) {
        for (const char *added : {"product", "customer", "standing row", "purchase", "fill"}) {
            // With both records gone, the fill's record still names the highest customer and
            // purchase of its beginning; nothing left in the file tells that product or standing
            // row 2 was ever given.
            const bool named = record.allNamed
                || (qstrcmp(added, "product") != 0 && qstrcmp(added, "standing row") != 0);
            QTest::addRow("%s, %s", record.name, added)
                << record.records << added << qint64(named ? 3 : 2);
        }
    }
}

// An earlier version's file with each table's rows 1 and 2, opened by this version; another
// program then deletes the second rows and does to the records of the ids what the row says.
// After a start, which says nothing and leaves a file the next start only reads, the row added
// takes no id a row held before, wherever the file still tells it: in either record of the ids,
// or in the fill's record of the highest customer and purchase when this version first opened
// the file.
void TestStartup::recordOfIdsEmptiedElsewhereGivesNoIdOfADeletedRow()
{
    QFETCH(QStringList, records);
    QFETCH(QString, added);
    QFETCH(qint64, next);
    runOnFile(databaseFile(),
              OldFileTables
                  + QStringList{
                      "insert into prodotti (id, codice) values (1, 'P1'), (2, 'P2')",
                      "insert into clienti (id, nome) values (1, 'Rossi'), (2, 'Bianchi')",
                      "insert into giornisettimana (id, idcliente, idprodotto, giornosett, codice, "
                      "descrizione, prezzo, quantita, totale) values "
                      "(1, 1, 1, 2, 'P1', 'Pane', 1, 1, 1), (2, 1, 2, 2, 'P2', 'Latte', 1, 1, 1)",
                      "insert into acquisti (id, idcli, idprodotto, data, giorno, mese, anno, "
                      "descrizione) values (1, 1, 1, '2024-05-06', 6, 5, 2024, 'Pane'), "
                      "(2, 1, 1, '2024-05-07', 7, 5, 2024, 'Pane')"});
    QVERIFY(startUp());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    closeAndChangeElsewhere(QStringList{"delete from prodotti where id=2",
                                        "delete from clienti where id=2",
                                        "delete from giornisettimana where id=2",
                                        "delete from acquisti where id=2"}
                            + records);

    QVERIFY(startUp());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    // Made right once: the next start only reads the file.
    delete m_window;
    App::instance()->Event_Close();
    const QByteArray right = bytesOf(databaseFile());
    QVERIFY(startUp());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    QCOMPARE(bytesOf(databaseFile()), right);
    QString table;
    if (added == QLatin1String("product")) {
        table = QStringLiteral("prodotti");
        addProduct(QStringLiteral("NEW"));
    } else if (added == QLatin1String("customer")) {
        table = QStringLiteral("clienti");
        addCustomer(QStringLiteral("Nuovo"));
    } else {
        ListBoxModificabili *monday = weekdayListOf(QStringLiteral("Rossi"), 1);
        QVERIFY(monday);
        ContainerCalendario *page = m_window->myccContainerCalendario;
        if (added == QLatin1String("standing row")) {
            table = QStringLiteral("giornisettimana");
            QTest::mouseClick(page->BevelButton2(), Qt::LeftButton);
        } else if (added == QLatin1String("purchase")) {
            table = QStringLiteral("acquisti");
            page->TabPanel1()->setCurrentIndex(1);
            page->MenuMese()->setCurrentIndex(4);
            page->MenuAnno()->setEditText(QStringLiteral("2024"));
            FinestraSelezionaGIorno::setExecHandler([](FinestraSelezionaGIorno &sheet) {
                sheet.BevelButton1()->click();
                return sheet.result();
            });
            const auto noSheet = qScopeGuard([] { FinestraSelezionaGIorno::setExecHandler({}); });
            QTest::mouseClick(page->BevelButton11(), Qt::LeftButton);
        } else {
            table = QStringLiteral("acquisti");
            page->TabPanel1()->setCurrentIndex(1);
            page->MenuMese()->setCurrentIndex(6);
            page->MenuAnno()->setEditText(QStringLiteral("2024"));
            QTest::mouseClick(page->BevelButton10(), Qt::LeftButton);
            // Rossi's five Mondays of July.
            QCOMPARE(m_shown, QStringList{QStringLiteral(
                                  "Month filled: July 2024. Customers filled: 1, rows added: 5."
                                  "\n\nFilled for: Rossi.")});
            m_shown.clear();
        }
    }

    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    QSqlQuery ids(appoggioSQLite::db());
    QVERIFY(ids.exec(QStringLiteral("select min(id), count(*) from %1 where id<>1").arg(table)));
    QVERIFY(ids.next());
    QCOMPARE(ids.value(0).toLongLong(), next);
    QCOMPARE(ids.value(1).toInt(), added == QLatin1String("fill") ? 5 : 1);
}

// Another program put a view of its own where the program's record of the ids was: the start
// says in the baker's words that it could not make the record right, once, and every add goes on
// with SQLite's record alone.
void TestStartup::recordOfIdsThatCannotBeMadeRightIsSaidAndAddsGoOn()
{
    QVERIFY(startUp());
    addCustomer(QStringLiteral("Rossi"));
    addCustomer(QStringLiteral("Bianchi"));
    closeAndChangeElsewhere({"delete from clienti where nome='Bianchi'", "drop table idassegnati",
                             "create view idassegnati as select 1 as tabella, 2 as ultimo"});

    QVERIFY(startUp());

    QCOMPARE(m_shown,
             QStringList{QStringLiteral(
                 "Marnu could not make right its own record of the numbers given to new "
                 "customers, products and rows, and goes on without it; it tries again at the "
                 "next start. The data file said: view idassegnati already exists")});
    m_shown.clear();
    addCustomer(QStringLiteral("Nuovo"));
    addProduct(QStringLiteral("NEW"));
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    QCOMPARE(idOf(QStringLiteral("clienti"), QStringLiteral("nome"), QStringLiteral("Nuovo")), 3);
    QCOMPARE(idOf(QStringLiteral("prodotti"), QStringLiteral("codice"), QStringLiteral("NEW")), 1);
}

void TestStartup::laterVersionsFileIsOnlyLookedAt_data()
{
    QTest::addColumn<QString>("change"); // what the user tries: a product or a customer added
    QTest::addColumn<bool>("readOnly"); // whether its user may only read the file, too
    QTest::newRow("a product added") << "product" << false;
    QTest::newRow("a customer added") << "customer" << false;
    QTest::newRow("a product added to a file that may only be read") << "product" << true;
}

// A file whose number is above every step this version knows is said at the start, left as it is
// whatever this version would make right in it (here the indexes it lacks), and every change is
// refused in the same words, which say that it was not saved.
void TestStartup::laterVersionsFileIsOnlyLookedAt()
{
    QFETCH(QString, change);
    QFETCH(bool, readOnly);
    runOnFile(databaseFile(),
              NewFileTables + FillRecordTables
                  + QStringList{"insert into prodotti (codice) values ('PA')",
                                "insert into clienti (nome) values ('Rossi')",
                                "PRAGMA user_version=9999"});
    const QByteArray before = bytesOf(databaseFile());
    if (readOnly) {
        QVERIFY(QFile::setPermissions(databaseFile(), QFile::ReadOwner | QFile::ReadGroup
                                                           | QFile::ReadOther));
        // Root writes to a read-only file all the same: it is opened as SQLite opens a file that
        // its user may only read.
        if (geteuid() == 0)
            appoggioSQLite::setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }

    QVERIFY(startUp());
    QCOMPARE(m_shown, QStringList{LaterVersion});
    QVERIFY(m_window && m_window->isVisible());
    QCOMPARE(bytesOf(databaseFile()), before);

    m_shown.clear();
    if (change == QLatin1String("product"))
        addProduct(QStringLiteral("NEW"));
    else
        addCustomer(QStringLiteral("Nuovo"));

    QCOMPARE(m_shown, QStringList{LaterVersionRefused});
    delete m_window;
    App::instance()->Event_Close();
    QCOMPARE(bytesOf(databaseFile()), before);
}

// A data file moved away while the program was closed: the next start says where it was and
// that a new, empty one is made there, then makes it; the start after that says nothing more.
void TestStartup::dataFileMovedAwayIsSaidBeforeANewOneIsMade()
{
    QVERIFY(startUp());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    addProduct(QStringLiteral("PA"));
    delete m_window;
    App::instance()->Event_Close();
    const QString moved = databaseFile() + QStringLiteral(".moved");
    QFile::remove(moved);
    QVERIFY(QFile::rename(databaseFile(), moved));

    QVERIFY(startUp());

    QCOMPARE(m_shown,
             QStringList{QStringLiteral(
                             "The data file was not found at %1, where Marnu kept its data until "
                             "now. A new, empty data file is made there: what you type into it "
                             "will not be in your old file. To go on with your data, close Marnu "
                             "and put the file (or a copy of it) back there, as chapter 14 of the "
                             "manual, \"Your data file\", tells.")
                             .arg(databaseFile())});
    QCOMPARE(m_fileThereWhenSaid, QList<bool>{false});
    QVERIFY(QFileInfo::exists(databaseFile()));
    QCOMPARE(idOf(QStringLiteral("prodotti"), QStringLiteral("codice"), QStringLiteral("PA")), 0);
    delete m_window;
    App::instance()->Event_Close();
    QVERIFY(startUp());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    QFile::remove(moved);
}

void TestStartup::fillRecordRemovedIsSaidOnceAndMadeAgain_data()
{
    QTest::addColumn<QStringList>("removed"); // what another program did to the record
    QTest::addColumn<QString>("said"); // at the next start

    const QString remade = FillRecordRemade;
    for (const QString &table :
         {QStringLiteral("mesiriempiti"), QStringLiteral("iniziomesiriempiti"),
          QStringLiteral("mesiscrittiprima"), QStringLiteral("contomesiriempiti"),
          QStringLiteral("mesiprimadelregistro"), QStringLiteral("clienticonsettimana")}) {
        QTest::addRow("%s dropped", qPrintable(table))
            << QStringList{QStringLiteral("drop table ") + table} << remade;
    }
    for (const QString &table : {QStringLiteral("iniziomesiriempiti"),
                                 QStringLiteral("mesiscrittiprima"),
                                 QStringLiteral("contomesiriempiti")}) {
        QTest::addRow("%s emptied", qPrintable(table))
            << QStringList{QStringLiteral("delete from ") + table} << remade;
    }
    // The record only grows: rows another program adds take nothing away.
    QTest::newRow("a month added to the months filled")
        << QStringList{"insert into mesiriempiti (anno, mese, idcli) values (2024, 5, 1)"}
        << QString();
}

// The months written before come from an earlier file's purchase; whatever another program
// removes of the record, the next start says so, makes it again, and the start after only reads
// the file.
void TestStartup::fillRecordRemovedIsSaidOnceAndMadeAgain()
{
    QFETCH(QStringList, removed);
    QFETCH(QString, said);
    runOnFile(databaseFile(),
              NewFileTables
                  + QStringList{"insert into clienti (id, nome) values (1, 'Rossi')",
                                "insert into acquisti (idcli, data, giorno, mese, anno) values "
                                "(1, '2024-04-02', 2, 4, 2024)"});
    QVERIFY(startUp());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    delete m_window;
    App::instance()->Event_Close();
    runOnFile(databaseFile(), removed);

    QVERIFY(startUp());

    QCOMPARE(m_shown, said.isEmpty() ? QStringList() : QStringList{said});
    QStringList tables = schemaOf(QStringLiteral("table"));
    QStringList whole{QStringLiteral("mesiriempiti: ") + FilledMonthsTable,
                      QStringLiteral("iniziomesiriempiti: ") + RecordBeginningTable,
                      QStringLiteral("mesiscrittiprima: ") + MonthsWrittenBeforeTable,
                      QStringLiteral("contomesiriempiti: ") + RecordAccountTable,
                      QStringLiteral("mesiprimadelregistro: ") + MonthsBeforeRecordTable,
                      QStringLiteral("clienticonsettimana: ") + CustomersWithWeekTable,
                      QStringLiteral("idassegnati: ") + IdsGivenTable};
    for (int i = 0; i < TableNames.size(); ++i)
        whole.append(TableNames.at(i) + QStringLiteral(": ") + NewFileTables.at(i));
    tables.sort();
    whole.sort();
    QCOMPARE(tables, whole);
    QSqlQuery noted(appoggioSQLite::db());
    QVERIFY(noted.exec(QStringLiteral("select anno, mese, idcli from mesiscrittiprima")));
    QVERIFY(noted.next());
    QCOMPARE(QStringList({noted.value(0).toString(), noted.value(1).toString(),
                          noted.value(2).toString()}),
             QStringList({"2024", "4", "1"}));
    restartOnlyReads();
}

void TestStartup::restartOnlyReads()
{
    delete m_window;
    App::instance()->Event_Close();
    const QByteArray right = bytesOf(databaseFile());
    QVERIFY(startUp());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    QCOMPARE(bytesOf(databaseFile()), right);
}

void TestStartup::fillRecordOfAFileThisVersionMadeIsSaidRemovedOnlyOnce_data()
{
    QTest::addColumn<QStringList>("changed"); // what another program did to the file
    QTest::addColumn<bool>("said"); // whether the next start says the record was removed

    QTest::newRow("the record's beginning dropped")
        << QStringList{"drop table iniziomesiriempiti"} << true;
    QTest::newRow("the record's beginning emptied")
        << QStringList{"delete from iniziomesiriempiti"} << true;
    const QString purchase = QStringLiteral(
        "insert into acquisti (id, idcli, data, giorno, mese, anno) "
        "values (%1, 1, '2024-05-02', 2, 5, 2024)");
    QTest::newRow("a purchase with id -7 added") << QStringList{purchase.arg(-7)} << false;
    QTest::newRow("a purchase with id 0 added") << QStringList{purchase.arg(0)} << false;
}

// A file this version made, with a customer's purchase typed in it: whatever another program
// does, the record removed is said at the next start alone, and the four starts after it only
// read the file; a purchase with an odd id is no record removed.
void TestStartup::fillRecordOfAFileThisVersionMadeIsSaidRemovedOnlyOnce()
{
    QFETCH(QStringList, changed);
    QFETCH(bool, said);
    QVERIFY(startUp());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    delete m_window;
    App::instance()->Event_Close();
    runOnFile(databaseFile(), {"insert into clienti (nome) values ('Rossi')",
                               "insert into acquisti (idcli, data, giorno, mese, anno) "
                               "values (1, '2024-04-02', 2, 4, 2024)"});
    runOnFile(databaseFile(), changed);

    QVERIFY(startUp());

    QCOMPARE(m_shown, said ? QStringList{FillRecordRemade} : QStringList());
    for (int start = 0; start < 4; ++start)
        restartOnlyReads();
}

// The settings folder may not be written: a start on the data file says once that Marnu cannot
// note where it is, and goes on; once the file is moved away, the next start cannot tell a first
// start from a file gone, says so once and makes no new, empty file in its place.
void TestStartup::startThatCannotNoteItsDataFileSaysSoAndMakesNoneInItsPlace()
{
    QVERIFY(startUp());
    addProduct(QStringLiteral("PA"));
    delete m_window;
    App::instance()->Event_Close();
    // The file was put there by hand, or by a start that could not note it.
    QVERIFY(QFile::remove(dataFileSettings()));
    m_unchangeable = settingsFolder();
    if (!Unchangeable::mark(m_unchangeable, true))
        QSKIP("This user cannot make a folder unchangeable here.");
    const QString folder = QDir::toNativeSeparators(settingsFolder());
    const QString file = QDir::toNativeSeparators(databaseFile());

    QVERIFY(startUp());
    QCOMPARE(m_shown,
             QStringList{QStringLiteral(
                             "Marnu cannot write in %1, where it notes where its data file is. It "
                             "goes on with the data file at %2, but should that file be moved "
                             "away, Marnu could not tell you so. Give Marnu the right to write "
                             "in %1.")
                             .arg(folder, file)});
    QVERIFY(idOf(QStringLiteral("prodotti"), QStringLiteral("codice"), QStringLiteral("PA")) > 0);
    delete m_window;
    App::instance()->Event_Close();

    const QString moved = databaseFile() + QStringLiteral(".moved");
    QFile::remove(moved);
    QVERIFY(QFile::rename(databaseFile(), moved));
    QVERIFY(!startUp());
    QCOMPARE(m_shown,
             QStringList{QStringLiteral(
                             "There is no data file at %2, and Marnu cannot tell whether it kept "
                             "one there before: it cannot write in %1, where it notes where its "
                             "data file is. Nothing was made. If your data file was moved, put it "
                             "back at %2; give Marnu the right to write in %1, then start Marnu "
                             "again.")
                             .arg(folder, file)});
    QVERIFY(!QFileInfo::exists(databaseFile()));
    QVERIFY(!m_window);

    // Put back, it opens as before.
    QVERIFY(QFile::rename(moved, databaseFile()));
    Unchangeable::mark(m_unchangeable, false);
    m_unchangeable.clear();
    QVERIFY(startUp());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    QVERIFY(idOf(QStringLiteral("prodotti"), QStringLiteral("codice"), QStringLiteral("PA")) > 0);
}

void TestStartup::startOnAFileUnreadableUntilItMayBeChangedSaysSoOnceAndEnds_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("the file still unchangeable") << false;
    QTest::newRow("its folder unchangeable") << true;
}

// A product added while the data file could not be changed leaves beside it the change SQLite
// could not take back. A start while the file, or then its folder, still may not be changed says
// once that the file cannot be read until it may, and what to do, and ends; once the right is
// back, the next start opens the file as it was last saved.
void TestStartup::startOnAFileUnreadableUntilItMayBeChangedSaysSoOnceAndEnds()
{
    QFETCH(bool, folder);
    QVERIFY(startUp());
    addProduct(QStringLiteral("PA"));
    m_unchangeable = databaseFile();
    if (!Unchangeable::mark(m_unchangeable, true))
        QSKIP("This user cannot make a file unchangeable here.");
    m_shown.clear();
    addProduct(QStringLiteral("PB"));
    QCOMPARE(m_shown.size(), 1);
    delete m_window;
    App::instance()->Event_Close();
    const QString journal = databaseFile() + QStringLiteral("-journal");
    QVERIFY(QFileInfo::exists(journal));
    if (folder) {
        Unchangeable::mark(m_unchangeable, false);
        m_unchangeable = QFileInfo(databaseFile()).absolutePath();
        if (!Unchangeable::mark(m_unchangeable, true))
            QSKIP("This user cannot make a folder unchangeable here.");
    }

    QVERIFY(!startUp());
    QCOMPARE(m_shown, QStringList{UnreadableAtStart});
    QVERIFY(!m_window);
    QVERIFY(!appoggioSQLite::db().isOpen());

    Unchangeable::mark(m_unchangeable, false);
    m_unchangeable.clear();
    QVERIFY(startUp());
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
    QVERIFY(idOf(QStringLiteral("prodotti"), QStringLiteral("codice"), QStringLiteral("PA")) > 0);
    QCOMPARE(idOf(QStringLiteral("prodotti"), QStringLiteral("codice"), QStringLiteral("PB")), 0);
    QVERIFY(!QFileInfo::exists(journal));
}

void TestStartup::startThatCannotReachItsDataFileSaysSoOnceAndMakesNothing_data()
{
    QTest::addColumn<BrokenWay>("way");
    QTest::addColumn<bool>("noted");
    for (const bool noted : {true, false}) {
        const char *const note = noted ? "noted before" : "never noted";
        QTest::addRow("the data file a link into a removed folder, %s", note)
            << BrokenWay::FileLinkedIntoIt << noted;
        QTest::addRow("the data folder a link to a removed folder, %s", note)
            << BrokenWay::DataFolderLinkedToIt << noted;
    }
}

// The data file is reached through a link, and the folder the link leads to was removed (or its
// disk is not connected): the start says so once, makes nothing, and ends.
void TestStartup::startThatCannotReachItsDataFileSaysSoOnceAndMakesNothing()
{
    QFETCH(BrokenWay, way);
    QFETCH(bool, noted);
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString removed = elsewhere.filePath(QStringLiteral("removed"));
    if (noted) {
        // A start made the file there and noted it; then the file went with its folder.
        QVERIFY(startUp());
        delete m_window;
        App::instance()->Event_Close();
        QVERIFY(QFile::remove(databaseFile()));
    }
    const QString dataFolder = QFileInfo(databaseFile()).absolutePath();
    // The data folder, kept aside while a link stands in its place.
    const QString keptAside = dataFolder + QStringLiteral(".aside");
    if (way == BrokenWay::FileLinkedIntoIt) {
        QVERIFY(QFile::link(QDir(removed).filePath(QStringLiteral("marnu_db.sdb")),
                            databaseFile()));
    } else {
        QVERIFY(QDir().rename(dataFolder, keptAside));
        QVERIFY(QFile::link(removed, dataFolder));
    }
    const auto putBack = qScopeGuard([&] {
        if (way == BrokenWay::DataFolderLinkedToIt) {
            QFile::remove(dataFolder);
            QDir().rename(keptAside, dataFolder);
        }
    });
    const QByteArray notes = bytesOf(dataFileSettings());

    QVERIFY(!startUp());

    QCOMPARE(m_shown,
             QStringList{QStringLiteral(
                             "Marnu cannot reach its data file %1: the way to it leads to %2, "
                             "which is not there (a folder removed, a disk not connected). Nothing "
                             "was made. Put that folder back, then start Marnu again.")
                             .arg(QDir::toNativeSeparators(databaseFile()),
                                  QDir::toNativeSeparators(removed))});
    QVERIFY(!QFileInfo::exists(removed));
    QCOMPARE(bytesOf(dataFileSettings()), notes);
    QVERIFY(!m_window);
}

void TestStartup::fileAloneCopiesWholeOnceAStartEndedAWriteCutShort_data()
{
    QTest::addColumn<bool>("startedFirst");
    QTest::newRow("Marnu started and closed before the copy") << true;
    QTest::newRow("copied as the power cut left it") << false;
}

// A write cut short (a power cut) leaves the file half changed, and beside it the journal that
// puts it back as it was saved; the next start of Marnu does so. Copied before that start, the
// file alone is no backup.
void TestStartup::fileAloneCopiesWholeOnceAStartEndedAWriteCutShort()
{
    QFETCH(bool, startedFirst);
    const QString journal = databaseFile() + QStringLiteral("-journal");
    const auto noJournal = qScopeGuard([&journal] { QFile::remove(journal); });
    QVERIFY(startUp());
    delete m_window;
    App::instance()->Event_Close();
    const int purchases = 3000;
    runOnFile(databaseFile(),
              {QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                              "where i < %1) insert into acquisti (idcli, descrizione, prezzo, "
                              "quantita, totale) select 1, 'Pane', 2, 1, 2 from n")
                   .arg(purchases)});

    // A change too large to wait in memory goes to the file before it is saved; the files as
    // they are then are what a power cut leaves.
    QTemporaryDir cut;
    QVERIFY(cut.isValid());
    QVERIFY(m_lock.take(databaseFile(), QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(m_lock.run(QStringLiteral("pragma cache_size = 5")));
    QVERIFY(m_lock.run(QStringLiteral("update acquisti set descrizione = 'Pane casereccio "
                                      "all''olio', quantita = 3")));
    QVERIFY(m_lock.run(QStringLiteral("insert into acquisti (idcli, descrizione) select idcli, "
                                      "descrizione from acquisti where id <= 63")));
    QVERIFY(QFile::copy(databaseFile(), cut.filePath(QStringLiteral("marnu_db.sdb"))));
    QVERIFY(QFile::copy(journal, cut.filePath(QStringLiteral("marnu_db.sdb-journal"))));
    m_lock.release();
    QVERIFY(QFile::remove(databaseFile()));
    QVERIFY(QFile::copy(cut.filePath(QStringLiteral("marnu_db.sdb")), databaseFile()));
    QVERIFY(QFile::copy(cut.filePath(QStringLiteral("marnu_db.sdb-journal")), journal));

    if (startedFirst) {
        QVERIFY(startUp());
        QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join(QLatin1Char('|'))));
        delete m_window;
        App::instance()->Event_Close();
        QVERIFY(!QFileInfo::exists(journal));
    }
    QTemporaryDir backup;
    QVERIFY(backup.isValid());
    const QString copy = backup.filePath(QStringLiteral("marnu_db.sdb"));
    QVERIFY(QFile::copy(databaseFile(), copy));
    QCOMPARE(holdsWhole(copy, purchases), startedFirst);
}

int main(int argc, char *argv[])
{
    App app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
