// One gesture of the user that meets a data file it cannot use, because another program holds it
// or because it was made unchangeable while the program runs, says so in one box and reads and
// writes nothing more: every page keeps the rows it showed, and a printout whose fresh read fails
// prints nothing.
#include "navigationclicks.h"
#include "pagedrivers.h"
#include "../comboboxpick.h"
#include "../databasefile.h"
#include "../desktopclicks.h"
#include "../printing/printtopdf.h"
#include "../smallfilesystem.h"
#include "../unchangeable.h"
#include "core/app.h"
#include "mainwindow/window1.h"
#include "printing/printservice.h"
#include "printing/rememberedprinters.h"
#include "standingorders/finestraselezionagiorno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QRadioButton>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <optional>

#include <cstdio>

#include <sqlite3.h>

using namespace PageDrivers;

namespace {

const QString BusyRead = QStringLiteral(
    "Another program is using the data file: it could not be read. Try again in a moment.");
const QString BusyWrite =
    QStringLiteral("Another program is using the data file: the change was not saved.");
const QString ReadOnly = QStringLiteral(
    "The data file cannot be changed: you can look, nothing you change will be saved.");
// A file that cannot be changed, once a change refused half way keeps SQLite from reading it: at
// the change, and at a later read.
const QString Unreadable = QStringLiteral(
    "The data file cannot be changed, and now it cannot be read either: the change was not saved. "
    "Give Marnu back the right to change the data file and the folder it is in, then try again.");
const QString UnreadableRead = QStringLiteral(
    "The data file cannot be changed, and now it cannot be read either. Give Marnu back the right "
    "to change the data file and the folder it is in, then try again.");
// A change refused on a file Marnu could change until now, which it still reads.
const QString ChangeRefused = QStringLiteral(
    "The data file cannot be changed: the change was not saved. Give Marnu back the right to "
    "change the data file and the folder it is in, then try again.");
const QString NothingCopied = QStringLiteral("Nothing was copied. ");
const QString Moved = QStringLiteral(
    "The data file was replaced or moved while Marnu was open: close Marnu and start it again. "
    "Nothing you change now is saved.");
const QString DiskFull = QStringLiteral(
    "The disk is full: the change was not saved. Free some space, then try again.");

// A click after a change refused on a file made unchangeable: another customer chosen, the
// standing orders page shown again, another month chosen, Ok all or Repeat for all week pressed.
enum class ClickAfter { OtherCustomer, PageShownAgain, OtherMonth, OkAll, RepeatWeek };

// How the data file comes to refuse every change while the program runs.
enum class Unusable {
    MadeUnchangeable,
    FolderMadeUnchangeable,
    Replaced,
    FolderMadeAgain,
    DiskFull,
};
// The disk that fills up, room enough for the program's file.
constexpr qint64 DiskSize = 256 * 1024;

enum class Gesture {
    ShowCustomers,
    ShowCalendar,
    ShowSchedule,
    ShowDaily,
    ArrowKey,
    AddRow,
    Autocompile,
    WeekdayMinus,
    OkAll,
    PaidAll,
    DeleteRow,
    RepeatWeek,
    DailyPrint,
    SchedulePrint,
    StatementPrint,
    MonthPrint,
    LabelPrint,
    LabelSheetsPrint,
    CustomerDelete,
    ProductDelete,
};

struct GestureCase
{
    Gesture gesture;
    const char *name;
    // Whether the gesture means to change the file.
    bool changes;
};

const GestureCase Gestures[] = {
    {Gesture::ShowCustomers, "customers page shown", false},
    {Gesture::ShowCalendar, "calendar page shown", false},
    {Gesture::ShowSchedule, "schedule shown", false},
    {Gesture::ShowDaily, "daily calendar shown", false},
    {Gesture::ArrowKey, "arrow key on the customers", false},
    {Gesture::AddRow, "Add row", true},
    {Gesture::Autocompile, "Autocompile", true},
    {Gesture::WeekdayMinus, "weekday -", true},
    {Gesture::OkAll, "Ok all", true},
    {Gesture::PaidAll, "Paid all", true},
    {Gesture::DeleteRow, "Delete row", true},
    {Gesture::RepeatWeek, "Repeat for all week", true},
    {Gesture::DailyPrint, "daily Print list", false},
    {Gesture::SchedulePrint, "schedule Print", false},
    {Gesture::StatementPrint, "statement Print", false},
    {Gesture::MonthPrint, "month list Print", false},
    {Gesture::LabelPrint, "labels Print", false},
    {Gesture::LabelSheetsPrint, "label sheets Print", false},
    {Gesture::CustomerDelete, "customer Delete", true},
    {Gesture::ProductDelete, "product Delete", true},
};

const Gesture Printouts[] = {Gesture::DailyPrint, Gesture::SchedulePrint,
                             Gesture::StatementPrint, Gesture::MonthPrint};
// The labels read the file once their print dialog is closed.
const Gesture LabelPrintouts[] = {Gesture::LabelPrint, Gesture::LabelSheetsPrint};

// What the one box of a gesture that meant to change the file says.
QString changeRefused(Gesture gesture, const QString &why)
{
    return gesture == Gesture::RepeatWeek ? NothingCopied + why : why;
}

using ShownRows = QMap<QString, QStringList>;

// What every list of the window shows, by the list's page and name.
ShownRows shownRows(const QWidget *window)
{
    ShownRows shown;
    const QList<ListBase *> lists = window->findChildren<ListBase *>();
    for (const ListBase *list : lists) {
        QString name = list->objectName();
        for (const QObject *owner = list->parent(); owner && owner != window;
             owner = owner->parent()) {
            if (!owner->objectName().isEmpty())
                name = owner->objectName() + QLatin1Char('.') + name;
        }
        QStringList rows;
        for (int row = 0; row < list->ListCount(); ++row)
            rows.append(list->rowCells(row).join(QLatin1Char('|')));
        shown.insert(name, rows);
    }
    return shown;
}

// Every list still shows the rows it showed.
void compareLists(const ShownRows &shown, const ShownRows &before)
{
    QCOMPARE(shown.keys(), before.keys());
    for (auto list = before.cbegin(); list != before.cend(); ++list)
        QVERIFY2(shown.value(list.key()) == list.value(), qPrintable(list.key()));
}

// The rows of the file, table by table.
QStringList storedRows()
{
    QStringList rows;
    for (const char *table : {"prodotti", "clienti", "giornisettimana", "acquisti"}) {
        QSqlQuery query(appoggioSQLite::db());
        if (!query.exec(QStringLiteral("select * from %1 order by id").arg(table)))
            return {QStringLiteral("unreadable")};
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < query.record().count(); ++column)
                values.append(query.value(column).toString());
            rows.append(values.join(QLatin1Char('|')));
        }
    }
    return rows;
}

// The printers kept for the next printouts, as stored.
QByteArray rememberedPrinters()
{
    QFile file(RememberedPrinters::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A click into the cell and text typed over it, the cell left open.
void typeIntoOpenCell(ListBoxModificabili *list, int row, int column, const QString &text)
{
    clickCell(list, row, column);
    QLineEdit *editor = list->ActiveTextControl();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
}

// The centre of a row's first cell, in the list's viewport.
QPoint cellCentre(const ListBase *list, int row)
{
    return list->visualRect(list->listModel()->index(row, 0)).center();
}

// Where a cell is open when the user acts elsewhere.
enum class OpenCell { Statement, Daily, Weekday, Month };
// How he leaves it: a click on another list, on a search field, a wheel notch over a month menu.
enum class Leaving { CustomerClicked, NextRowClicked, SearchFieldClicked, MonthMenuWheel };

// Counts the waits for the file held: each statement that meets it waits once, and gives up at
// once here.
class FileWaits
{
public:
    FileWaits()
    {
        const QVariant handle = appoggioSQLite::db().driver()->handle();
        m_handle = *static_cast<sqlite3 *const *>(handle.constData());
        sqlite3_busy_handler(m_handle, &FileWaits::busy, this);
    }
    ~FileWaits() { sqlite3_busy_handler(m_handle, nullptr, nullptr); }
    Q_DISABLE_COPY_MOVE(FileWaits)

    int waits = 0;

private:
    static int busy(void *waits, int tries)
    {
        if (tries == 0)
            ++static_cast<FileWaits *>(waits)->waits;
        return 0;
    }

    sqlite3 *m_handle = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(Unusable)
Q_DECLARE_METATYPE(ClickAfter)
Q_DECLARE_METATYPE(OpenCell)
Q_DECLARE_METATYPE(Leaving)

// A row of the gesture column for every gesture that meets condition.
template<class Condition>
static void addGestureRows(Condition condition)
{
    QTest::addColumn<Gesture>("gesture");
    for (const GestureCase &gesture : Gestures) {
        if (condition(gesture))
            QTest::newRow(gesture.name) << gesture.gesture;
    }
}

class TestGestureFailure : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gestureOnAHeldFileSaysItOnceAndKeepsEveryPage_data();
    void gestureOnAHeldFileSaysItOnceAndKeepsEveryPage();
    void fileThatCannotBeChangedWhileRunningIsSaidOncePerGesture_data();
    void fileThatCannotBeChangedWhileRunningIsSaidOncePerGesture();
    void unreadableFileIsSaidAtEveryClickAndThePageKeepsItsRows_data();
    void unreadableFileIsSaidAtEveryClickAndThePageKeepsItsRows();
    void changeRefusedGoesThroughOnceTheRightIsBack_data();
    void changeRefusedGoesThroughOnceTheRightIsBack();
    void restOfAGestureWritesNothingOnceTheFileIsFree_data();
    void restOfAGestureWritesNothingOnceTheFileIsFree();
    void menuChoiceWhileHeldSaysItOnce_data();
    void menuChoiceWhileHeldSaysItOnce();
    void addRowAfterAChangeNotSavedOpensNoSheet();
    void pressInTheDaySheetIsAnActOfItsOwn();
    void dailyValueLeftByAPageSwitchIsSaidNotSaved();
    void downAfterARefusedDownReachesTheNextRow();
    void cellLeftWhileHeldIsOneActSaidOnce_data();
    void cellLeftWhileHeldIsOneActSaidOnce();
    void recordAddedWhileHeldWaitsOnce_data();
    void recordAddedWhileHeldWaitsOnce();
    void printoutWhoseReadFailsPrintsNothing_data();
    void printoutWhoseReadFailsPrintsNothing();

private:
    // Another program takes the file; the program's reads and writes then fail at once.
    bool holdFile();
    void show(const QString &caption);
    void clickRow(ListBase *list, const QString &first);
    // Every page shown once with Anna chosen, then the page of the gesture.
    void prepare(Gesture gesture);
    void act(Gesture gesture);
    // The gesture as the program runs it, in its event loop, each box running a loop of its own
    // until it is closed, with timers firing meanwhile.
    void actInTheEventLoop(Gesture gesture);

    ContainerClienti *customers() const { return m_window->myccContainerClienti; }
    ContainerCalendario *orders() const { return m_window->myccContainerCalendario; }
    ContainerCalendarioGiorno *daily() const { return m_window->myccContainerCalendarioGiorno; }
    ContainerScadenziario *schedule() const { return m_window->myccContainerScadenziario; }

    std::unique_ptr<TestDatabase> m_db;
    QPointer<Window1> m_window;
    DatabaseFile::FileLock m_lock;
    QTemporaryDir m_pdfDir;
    QString m_pdf;
    QString m_unchangeable;
    // The data file's folder, moved aside while one made anew stands in its place.
    QString m_movedFolder;
    const QDate m_today = QDate::currentDate();
};

void TestGestureFailure::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    QVERIFY(seedAnnaAndBruno(m_today));
    QVERIFY(TestDatabase::run(
        {"insert into prodotti (id,codice,descrizione,prezzo) values (1,'P1','Pane',2.1)"}));
    // Every question about a delete is answered yes.
    Messages::setAskHandler([](const QString &, const QString &, const QStringList &, int, int) {
        return 1;
    });
    m_pdf = m_pdfDir.filePath(QStringLiteral("printed.pdf"));
    PrintToPdf::answerDialogs(m_pdf);
    // The day chosen in the sheet is confirmed, as the user does.
    FinestraSelezionaGIorno::setExecHandler([](FinestraSelezionaGIorno &sheet) {
        sheet.findChild<QPushButton *>(QStringLiteral("BevelButton1"))->click();
        return sheet.result();
    });
    m_window = new Window1;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestGestureFailure::cleanup()
{
    if (!m_unchangeable.isEmpty())
        Unchangeable::mark(m_unchangeable, false);
    m_unchangeable.clear();
    if (!m_movedFolder.isEmpty()) {
        const QString folder = m_movedFolder.chopped(int(qstrlen(".before")));
        QDir(folder).removeRecursively();
        QDir().rename(m_movedFolder, folder);
        m_movedFolder.clear();
    }
    m_lock.release();
    delete m_window;
    FinestraSelezionaGIorno::setExecHandler({});
    Messages::setAskHandler({});
    PrintToPdf::restoreDialogs();
    m_db.reset();
}

bool TestGestureFailure::holdFile()
{
    return appoggioSQLite::execute(QStringLiteral("PRAGMA busy_timeout=0"))
        && m_lock.take(appoggioSQLite::dbfile(), QStringLiteral("BEGIN EXCLUSIVE"));
}

void TestGestureFailure::show(const QString &caption)
{
    NavigationClicks::clickItem(m_window->MenuPrincipale(), caption);
}

void TestGestureFailure::clickRow(ListBase *list, const QString &first)
{
    for (int row = 0; row < list->ListCount(); ++row) {
        if (list->Cell(row, 0) == first) {
            clickCell(list, row, 0);
            QVERIFY(list->Selected(row));
            return;
        }
    }
    QFAIL(qPrintable(first));
}

void TestGestureFailure::prepare(Gesture gesture)
{
    show(QStringLiteral("Customers"));
    customers()->MenuMese()->setCurrentIndex(m_today.month() - 1);
    customers()->MenuAnno()->setEditText(QString::number(m_today.year()));
    clickRow(customers()->ElencoClienti(), QStringLiteral("Anna"));
    show(QStringLiteral("Customer schedule"));
    QVERIFY(rowOfPurchase(schedule()->ListaMese(), 10) >= 0);
    show(QStringLiteral("Daily calendar"));
    QVERIFY(daily()->ListaGiorno()->ListCount() > 0);
    show(QStringLiteral("Manage Calendar"));
    clickRow(orders()->ElencoClienti(), QStringLiteral("Anna"));
    orders()->MenuMese()->setCurrentIndex(m_today.month() - 1);
    QCOMPARE(orders()->ListaGiorno(1)->ListCount(), 1);
    if (QTest::currentTestFailed())
        return;

    switch (gesture) {
    case Gesture::ShowCustomers:
    case Gesture::ShowSchedule:
    case Gesture::ShowDaily:
        break;
    case Gesture::ShowCalendar:
        show(QStringLiteral("Customers"));
        break;
    case Gesture::ArrowKey:
        show(QStringLiteral("Customers"));
        clickRow(customers()->ElencoClienti(), QStringLiteral("Anna"));
        break;
    case Gesture::WeekdayMinus:
        orders()->TabPanel1()->setCurrentIndex(0);
        clickRow(orders()->ListaGiorno(1), QStringLiteral("P1"));
        break;
    case Gesture::RepeatWeek:
        orders()->TabPanel1()->setCurrentIndex(0);
        break;
    case Gesture::DeleteRow:
        orders()->TabPanel1()->setCurrentIndex(1);
        orders()->ListaMese()->setListIndex(rowOfPurchase(orders()->ListaMese(), 10));
        QCOMPARE(orders()->IdRigaMese, QStringLiteral("10"));
        break;
    case Gesture::AddRow:
    case Gesture::Autocompile:
    case Gesture::OkAll:
    case Gesture::PaidAll:
        orders()->TabPanel1()->setCurrentIndex(1);
        break;
    case Gesture::DailyPrint:
        show(QStringLiteral("Daily calendar"));
        break;
    case Gesture::LabelPrint:
    case Gesture::LabelSheetsPrint:
        show(QStringLiteral("Daily calendar"));
        daily()
            ->findChild<QRadioButton *>(gesture == Gesture::LabelPrint ? QStringLiteral("RadioDymo")
                                                                        : QStringLiteral("RadioA4"))
            ->click();
        break;
    case Gesture::SchedulePrint:
        show(QStringLiteral("Customer schedule"));
        break;
    case Gesture::StatementPrint:
        show(QStringLiteral("Customers"));
        customers()->TabPanel1()->setCurrentIndex(1);
        QVERIFY(rowOfPurchase(customers()->ListaMese(), 10) >= 0);
        break;
    case Gesture::MonthPrint:
        orders()->TabPanel1()->setCurrentIndex(1);
        QVERIFY(rowOfPurchase(orders()->ListaMese(), 10) >= 0);
        break;
    case Gesture::CustomerDelete:
        show(QStringLiteral("Customers"));
        break;
    case Gesture::ProductDelete:
        show(QStringLiteral("Products"));
        clickRow(m_window->myccContainerProdotti->ElencoProdotti(), QStringLiteral("P1"));
        break;
    }
}

void TestGestureFailure::act(Gesture gesture)
{
    const auto press = [](QPushButton *button) {
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    };
    switch (gesture) {
    case Gesture::ShowCustomers:
        show(QStringLiteral("Customers"));
        break;
    case Gesture::ShowCalendar:
        show(QStringLiteral("Manage Calendar"));
        break;
    case Gesture::ShowSchedule:
        show(QStringLiteral("Customer schedule"));
        break;
    case Gesture::ShowDaily:
        show(QStringLiteral("Daily calendar"));
        break;
    case Gesture::ArrowKey:
        QTest::keyClick(customers()->ElencoClienti(), Qt::Key_Down);
        break;
    case Gesture::AddRow:
        press(orders()->BevelButton11());
        break;
    case Gesture::Autocompile:
        press(orders()->BevelButton10());
        break;
    case Gesture::WeekdayMinus:
        press(orders()->BottoneEliminaRigaGiorno());
        break;
    case Gesture::OkAll:
        press(orders()->BevelButton15());
        break;
    case Gesture::PaidAll:
        press(orders()->BevelButton16());
        break;
    case Gesture::DeleteRow:
        press(orders()->BevelButton12());
        break;
    case Gesture::RepeatWeek:
        press(orders()->BevelButton14());
        break;
    case Gesture::DailyPrint:
        press(daily()->BevelButton3());
        break;
    case Gesture::LabelPrint:
    case Gesture::LabelSheetsPrint:
        press(daily()->BevelButton2());
        break;
    case Gesture::SchedulePrint:
        press(schedule()->findChild<QPushButton *>(QStringLiteral("BevelButton3")));
        break;
    case Gesture::StatementPrint:
        press(customers()->BevelButton7());
        break;
    case Gesture::MonthPrint:
        press(orders()->BevelButton13());
        break;
    case Gesture::CustomerDelete:
        press(customers()->BevelButton3());
        break;
    case Gesture::ProductDelete:
        press(m_window->myccContainerProdotti->BevelButton3());
        break;
    }
}

void TestGestureFailure::actInTheEventLoop(Gesture gesture)
{
    Messages::setShowHandler([this](const QString &text) {
        m_db->shown.append(text);
        QEventLoop box;
        QTimer::singleShot(30, &box, &QEventLoop::quit);
        box.exec();
    });
    QEventLoop program;
    QTimer::singleShot(0, &program, [&] {
        act(gesture);
        program.quit();
    });
    program.exec();
    Messages::setShowHandler([this](const QString &text) { m_db->shown.append(text); });
}

void TestGestureFailure::gestureOnAHeldFileSaysItOnceAndKeepsEveryPage_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<bool>("inTheEventLoop");
    QTest::addColumn<QString>("said");
    for (const GestureCase &gesture : Gestures) {
        for (const bool inTheEventLoop : {false, true}) {
            QTest::addRow("%s%s", gesture.name, inTheEventLoop ? ", boxes of their own" : "")
                << gesture.gesture << inTheEventLoop
                << (gesture.changes ? changeRefused(gesture.gesture, BusyWrite) : BusyRead);
        }
    }
}

void TestGestureFailure::gestureOnAHeldFileSaysItOnceAndKeepsEveryPage()
{
    QFETCH(Gesture, gesture);
    QFETCH(bool, inTheEventLoop);
    QFETCH(QString, said);
    prepare(gesture);
    if (QTest::currentTestFailed())
        return;
    const ShownRows shown = shownRows(m_window);
    const QStringList stored = storedRows();

    QVERIFY(holdFile());
    m_db->shown.clear();
    if (inTheEventLoop)
        actInTheEventLoop(gesture);
    else
        act(gesture);
    QCOMPARE(m_db->shown, QStringList{said});
    compareLists(shownRows(m_window), shown);
    QVERIFY(!QFile::exists(m_pdf));
    m_lock.release();
    QCOMPARE(storedRows(), stored);
}

void TestGestureFailure::fileThatCannotBeChangedWhileRunningIsSaidOncePerGesture_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<Unusable>("how");
    QTest::addColumn<QString>("said");
    const struct
    {
        Unusable how;
        const char *name;
        QString said;
    } hows[] = {
        {Unusable::MadeUnchangeable, "made unchangeable", Unreadable},
        {Unusable::FolderMadeUnchangeable, "its folder made unchangeable", ChangeRefused},
        {Unusable::Replaced, "replaced", Moved},
        {Unusable::FolderMadeAgain, "its folder made again", Moved},
        {Unusable::DiskFull, "disk full", DiskFull},
    };
    // Until a write is refused the file reads as ever.
    for (const auto &how : hows) {
        for (const GestureCase &gesture : Gestures) {
            if (gesture.changes)
                QTest::addRow("%s, %s", gesture.name, how.name)
                    << gesture.gesture << how.how << how.said;
        }
    }
}

// A medium that turns read-only, a folder whose rights were taken away (no journal can be made
// beside the file), a file replaced by another or whose folder was made again (a backup put back,
// a folder synchronised), a disk that fills up: every write is refused, once said in the baker's
// words for each gesture. An unchangeable medium keeps SQLite from reading the file past the
// journal of the refused write, which is said as such, with what brings it back; the others leave
// it readable.
void TestGestureFailure::fileThatCannotBeChangedWhileRunningIsSaidOncePerGesture()
{
    QFETCH(Gesture, gesture);
    QFETCH(Unusable, how);
    QFETCH(QString, said);
    prepare(gesture);
    if (QTest::currentTestFailed())
        return;
    const ShownRows shown = shownRows(m_window);
    const QStringList stored = storedRows();

    const QString file = appoggioSQLite::dbfile();
    const QString folder = QFileInfo(file).absolutePath();
    std::optional<SmallFileSystem> disk;
    switch (how) {
    case Unusable::MadeUnchangeable:
    case Unusable::FolderMadeUnchangeable:
        m_unchangeable = how == Unusable::MadeUnchangeable ? file : folder;
        if (!Unchangeable::mark(m_unchangeable, true))
            QSKIP("This user cannot make a file or folder unchangeable here.");
        break;
    case Unusable::Replaced:
        QVERIFY(QFile::copy(file, file + QLatin1String(".copy")));
        QCOMPARE(::rename(QFile::encodeName(file + QLatin1String(".copy")).constData(),
                          QFile::encodeName(file).constData()),
                 0);
        break;
    case Unusable::FolderMadeAgain:
        m_movedFolder = folder + QLatin1String(".before");
        QVERIFY(QDir().rename(folder, m_movedFolder));
        QVERIFY(QDir().mkpath(folder));
        break;
    case Unusable::DiskFull: {
        disk.emplace(DiskSize, DiskSize);
        if (!disk->isReady())
            QSKIP("This user cannot mount a small disk here.");
        // The program's file on the small disk, which then fills up.
        const QString onDisk = disk->filePath(QStringLiteral("marnu_db.sdb"));
        QVERIFY(QFile::copy(file, onDisk));
        QSqlDatabase connection = appoggioSQLite::db();
        connection.close();
        connection.setDatabaseName(onDisk);
        QVERIFY(connection.open());
        disk->fill();
        break;
    }
    }
    m_db->shown.clear();
    act(gesture);
    QCOMPARE(m_db->shown, QStringList{changeRefused(gesture, said)});
    compareLists(shownRows(m_window), shown);

    // The next gesture is told once more where it cannot read the file, and the pages still show
    // their rows.
    m_db->shown.clear();
    show(QStringLiteral("Customer schedule"));
    QCOMPARE(m_db->shown,
             how == Unusable::MadeUnchangeable ? QStringList{UnreadableRead} : QStringList());
    compareLists(shownRows(m_window), shown);

    if (!m_unchangeable.isEmpty()) {
        Unchangeable::mark(m_unchangeable, false);
        m_unchangeable.clear();
    }
    QCOMPARE(storedRows(), stored);
}

void TestGestureFailure::unreadableFileIsSaidAtEveryClickAndThePageKeepsItsRows_data()
{
    QTest::addColumn<QList<ClickAfter>>("clicks");
    using C = ClickAfter;
    QTest::newRow("another customer") << QList<C>{C::OtherCustomer};
    QTest::newRow("Ok all again") << QList<C>{C::OkAll};
    QTest::newRow("Repeat for all week") << QList<C>{C::RepeatWeek};
    QTest::newRow("page shown again, then Ok all") << QList<C>{C::PageShownAgain, C::OkAll};
    QTest::newRow("page shown again, then Repeat for all week")
        << QList<C>{C::PageShownAgain, C::RepeatWeek};
    QTest::newRow("page shown again, then another customer")
        << QList<C>{C::PageShownAgain, C::OtherCustomer};
    QTest::newRow("another month, then Ok all") << QList<C>{C::OtherMonth, C::OkAll};
    QTest::newRow("another month, then Repeat for all week")
        << QList<C>{C::OtherMonth, C::RepeatWeek};
}

// The file made unchangeable while the program runs, and Ok all refused: the journal of the
// refused change keeps SQLite from reading the file. Every later click that needs the file says
// so once, with what brings the file back; the standing orders page keeps its customer, its month
// and the rows it showed, and no button acts as if it had read them.
void TestGestureFailure::unreadableFileIsSaidAtEveryClickAndThePageKeepsItsRows()
{
    QFETCH(QList<ClickAfter>, clicks);
    prepare(Gesture::OkAll);
    if (QTest::currentTestFailed())
        return;
    const ShownRows shown = shownRows(m_window);
    const QString chosen = orders()->IdClienteSelezionato;
    m_unchangeable = appoggioSQLite::dbfile();
    if (!Unchangeable::mark(m_unchangeable, true))
        QSKIP("This user cannot make a file unchangeable here.");
    m_db->shown.clear();
    act(Gesture::OkAll);
    QCOMPARE(m_db->shown, QStringList{Unreadable});

    for (const ClickAfter click : clicks) {
        // A click that only reads is told so; one that means a change, that it was not saved.
        QString said = UnreadableRead;
        m_db->shown.clear();
        switch (click) {
        case ClickAfter::OtherCustomer: {
            ListBase *list = orders()->ElencoClienti();
            const int row = list->ListIndex() == 0 ? 1 : 0;
            clickCell(list, row, 0);
            break;
        }
        case ClickAfter::PageShownAgain:
            show(QStringLiteral("Products"));
            m_db->shown.clear();
            show(QStringLiteral("Manage Calendar"));
            break;
        case ClickAfter::OtherMonth:
            orders()->TabPanel1()->setCurrentIndex(1);
            orders()->MenuMese()->setFocus();
            QTest::keyClick(orders()->MenuMese(),
                            orders()->MenuMese()->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
            break;
        case ClickAfter::OkAll:
            orders()->TabPanel1()->setCurrentIndex(1);
            act(Gesture::OkAll);
            said = Unreadable;
            break;
        case ClickAfter::RepeatWeek:
            orders()->TabPanel1()->setCurrentIndex(0);
            act(Gesture::RepeatWeek);
            said = changeRefused(Gesture::RepeatWeek, Unreadable);
            break;
        }
        QCOMPARE(m_db->shown, QStringList{said});
        QCOMPARE(orders()->IdClienteSelezionato, chosen);
        QCOMPARE(orders()->MenuMese()->currentIndex(), m_today.month() - 1);
        compareLists(shownRows(m_window), shown);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestGestureFailure::changeRefusedGoesThroughOnceTheRightIsBack_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("said");
    QTest::newRow("file made unchangeable") << false << Unreadable;
    QTest::newRow("its folder made unchangeable") << true << ChangeRefused;
}

// A value typed into the month list, and Ok all pressed while the file or its folder may not be
// changed: the change is said not saved, with what to do. Once the right is back, the same typed
// again and Ok all pressed again are saved, with nothing more said: trying again is enough.
void TestGestureFailure::changeRefusedGoesThroughOnceTheRightIsBack()
{
    QFETCH(bool, folder);
    QFETCH(QString, said);
    prepare(Gesture::OkAll);
    if (QTest::currentTestFailed())
        return;
    ListBoxModificabili *month = orders()->ListaMese();
    const QStringList stored = storedRows();
    const QString file = appoggioSQLite::dbfile();
    m_unchangeable = folder ? QFileInfo(file).absolutePath() : file;
    if (!Unchangeable::mark(m_unchangeable, true))
        QSKIP("This user cannot make a file or folder unchangeable here.");
    m_db->shown.clear();
    typeIntoOpenCell(month, rowOfPurchase(month, 10), MonthGrid::ColQuantity, QStringLiteral("7"));
    act(Gesture::OkAll);
    QCOMPARE(m_db->shown, QStringList{said});

    Unchangeable::mark(m_unchangeable, false);
    m_unchangeable.clear();
    QCOMPARE(storedRows(), stored);
    m_db->shown.clear();
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    typeIntoOpenCell(month, rowOfPurchase(month, 10), MonthGrid::ColQuantity, QStringLiteral("8"));
    act(Gesture::OkAll);
    QVERIFY2(m_db->shown.isEmpty(), qPrintable(m_db->shown.join(QLatin1Char('|'))));
    QSqlQuery purchase(appoggioSQLite::db());
    QVERIFY(purchase.exec(QStringLiteral("select quantita, consegnato from acquisti where id=10")));
    QVERIFY(purchase.next());
    QCOMPARE(purchase.value(0).toDouble(), 8.0);
    QCOMPARE(purchase.value(1).toInt(), 1);
}

void TestGestureFailure::restOfAGestureWritesNothingOnceTheFileIsFree_data()
{
    QTest::addColumn<Gesture>("gesture");
    for (const Gesture gesture :
         {Gesture::DeleteRow, Gesture::OkAll, Gesture::PaidAll, Gesture::Autocompile}) {
        const auto row = std::find_if(std::begin(Gestures), std::end(Gestures),
                                      [gesture](const GestureCase &c) { return c.gesture == gesture; });
        QTest::newRow(row->name) << gesture;
    }
}

// A value typed into the month list, then a button beside it pressed while another program holds
// the file: the value is not saved, and the user is told so. The other program finishes while the
// box is open, yet the button does nothing more: the user was told his click was not carried out.
void TestGestureFailure::restOfAGestureWritesNothingOnceTheFileIsFree()
{
    QFETCH(Gesture, gesture);
    prepare(gesture);
    if (QTest::currentTestFailed())
        return;
    ListBoxModificabili *month = orders()->ListaMese();
    typeIntoOpenCell(month, rowOfPurchase(month, 10), MonthGrid::ColQuantity, QStringLiteral("7"));
    const QStringList stored = storedRows();

    QVERIFY(holdFile());
    m_db->shown.clear();
    Messages::setShowHandler([this](const QString &text) {
        m_db->shown.append(text);
        m_lock.release();
    });
    act(gesture);
    QCOMPARE(m_db->shown, QStringList{BusyWrite});
    QCOMPARE(storedRows(), stored);
}

void TestGestureFailure::menuChoiceWhileHeldSaysItOnce_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("chosen");
    // The first cell of a row clicked before: its label's card is drawn again from the file.
    QTest::addColumn<QString>("clicked");
    QTest::newRow("standing orders, month") << "Manage Calendar" << "MenuMese" << "" << "";
    QTest::newRow("statement, month") << "Customers" << "MenuMese" << "" << "";
    QTest::newRow("daily calendar, zone") << "Daily calendar" << "Zona" << "NORD" << "";
    QTest::newRow("daily calendar, label option")
        << "Daily calendar" << "ImpostazioneEtichetta" << "" << "P1";
    QTest::newRow("daily calendar, label style")
        << "Daily calendar" << "StileEtichetta" << "" << "P1";
}

// A month, a zone or a label's look chosen in its menu while another program holds the file says
// so once. A month menu then names again the month its list shows: the month chosen could not be
// read, and its days alone would look like a month without purchases.
void TestGestureFailure::menuChoiceWhileHeldSaysItOnce()
{
    QFETCH(QString, page);
    QFETCH(QString, menu);
    QFETCH(QString, chosen);
    QFETCH(QString, clicked);
    prepare(Gesture::AddRow);
    if (QTest::currentTestFailed())
        return;
    show(page);
    if (page == QLatin1String("Customers"))
        customers()->TabPanel1()->setCurrentIndex(1);
    if (!clicked.isEmpty())
        clickRow(daily()->ListaGiorno(), clicked);
    QWidget *shownPage = m_window->PannelloPrincipale()->currentWidget();
    auto *box = shownPage->findChild<QComboBox *>(menu);
    QVERIFY(box);
    if (chosen.isEmpty())
        chosen = box->itemText((box->currentIndex() + 1) % box->count());

    const QString before = box->currentText();
    const ShownRows shown = shownRows(m_window);

    QVERIFY(holdFile());
    m_db->shown.clear();
    chooseFromList(box, chosen);
    QCOMPARE(m_db->shown, QStringList{BusyRead});
    if (menu == QLatin1String("MenuMese")) {
        QCOMPARE(box->currentText(), before);
        compareLists(shownRows(m_window), shown);
    } else {
        QCOMPARE(box->currentText(), chosen);
    }
}

void TestGestureFailure::addRowAfterAChangeNotSavedOpensNoSheet()
{
    prepare(Gesture::AddRow);
    if (QTest::currentTestFailed())
        return;
    int sheets = 0;
    FinestraSelezionaGIorno::setExecHandler([&sheets](FinestraSelezionaGIorno &sheet) {
        ++sheets;
        sheet.BevelButton1()->click();
        return sheet.result();
    });
    ListBoxModificabili *month = orders()->ListaMese();
    typeIntoOpenCell(month, rowOfPurchase(month, 10), MonthGrid::ColQuantity, QStringLiteral("7"));
    const QStringList stored = storedRows();

    QVERIFY(holdFile());
    m_db->shown.clear();
    QTest::mouseClick(orders()->BevelButton11(), Qt::LeftButton);
    QCOMPARE(m_db->shown, QStringList{BusyWrite});
    QCOMPARE(sheets, 0);
    m_lock.release();
    QCOMPARE(storedRows(), stored);

    // Once the other program has finished, the next press opens the sheet, whose Ok adds the row.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    QTest::mouseClick(orders()->BevelButton11(), Qt::LeftButton);
    QCOMPARE(sheets, 1);
    QCOMPARE(storedRows().size(), stored.size() + 1);
    QCOMPARE(m_db->shown, QStringList{BusyWrite});
}

// The sheet's Ok pressed while another program holds the file says so and leaves the sheet open;
// pressed again once it has finished, it adds the row.
void TestGestureFailure::pressInTheDaySheetIsAnActOfItsOwn()
{
    prepare(Gesture::AddRow);
    if (QTest::currentTestFailed())
        return;
    const QStringList stored = storedRows();
    QStringList saidInTheSheet;
    FinestraSelezionaGIorno::setExecHandler([&](FinestraSelezionaGIorno &sheet) {
        if (!holdFile())
            return int(QDialog::Rejected);
        QTest::mouseClick(sheet.BevelButton1(), Qt::LeftButton);
        saidInTheSheet = m_db->shown;
        m_lock.release();
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        QTest::mouseClick(sheet.BevelButton1(), Qt::LeftButton);
        return sheet.result();
    });
    m_db->shown.clear();
    QTest::mouseClick(orders()->BevelButton11(), Qt::LeftButton);
    QCOMPARE(saidInTheSheet, QStringList{BusyWrite});
    QCOMPARE(m_db->shown, QStringList{BusyWrite});
    QCOMPARE(storedRows().size(), stored.size() + 1);
}

// A value typed into the day's list and left by choosing another page is saved as the page goes,
// or said not saved.
void TestGestureFailure::dailyValueLeftByAPageSwitchIsSaidNotSaved()
{
    prepare(Gesture::DailyPrint);
    if (QTest::currentTestFailed())
        return;
    ListBoxModificabili *list = daily()->ListaGiorno();
    const auto purchaseRow = [list] {
        for (int row = 0; row < list->ListCount(); ++row) {
            if (list->Cell(row, ContainerCalendarioGiorno::ColIdAcquisto) == QLatin1String("10"))
                return row;
        }
        return -1;
    };
    const int row = purchaseRow();
    QVERIFY(row >= 0);
    const QStringList shownRow = list->rowCells(row);
    typeIntoOpenCell(list, row, ContainerCalendarioGiorno::ColQuantita, QStringLiteral("7"));
    const QStringList stored = storedRows();

    QVERIFY(holdFile());
    // The window has lost the activation to another program: the cell stays open, and the click
    // that chooses the page comes before the window has it back.
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!QApplication::focusWidget());
    m_db->shown.clear();
    show(QStringLiteral("Customers"));
    QCOMPARE(m_db->shown, QStringList{BusyWrite});
    m_lock.release();
    QCOMPARE(storedRows(), stored);

    m_db->shown.clear();
    show(QStringLiteral("Daily calendar"));
    QCOMPARE(list->rowCells(purchaseRow()), shownRow);
    QVERIFY(!list->ActiveTextControl());
    QCOMPARE(m_db->shown, QStringList());
}

// A Down refused because the customer below could not be read leaves the choice where it was, and
// the next Down goes on from there.
void TestGestureFailure::downAfterARefusedDownReachesTheNextRow()
{
    QVERIFY(TestDatabase::run({"insert into clienti (id,nome,zona) values (3,'Carla','EST')"}));
    show(QStringLiteral("Customers"));
    ListBase *list = customers()->ElencoClienti();
    clickRow(list, QStringLiteral("Anna"));
    QCOMPARE(customers()->IdClienteSelezionato, QStringLiteral("1"));

    QVERIFY(holdFile());
    m_db->shown.clear();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(m_db->shown, QStringList{BusyRead});
    QCOMPARE(customers()->IdClienteSelezionato, QStringLiteral("1"));
    m_lock.release();

    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(customers()->IdClienteSelezionato, QStringLiteral("2"));
    QCOMPARE(list->Cell(list->ListIndex(), 0), QStringLiteral("Bruno"));
    QCOMPARE(m_db->shown, QStringList{BusyRead});
}

void TestGestureFailure::cellLeftWhileHeldIsOneActSaidOnce_data()
{
    QTest::addColumn<OpenCell>("cell");
    QTest::addColumn<Leaving>("leaving");
    QTest::newRow("statement cell, another customer clicked")
        << OpenCell::Statement << Leaving::CustomerClicked;
    QTest::newRow("statement cell, a wheel over the month menu")
        << OpenCell::Statement << Leaving::MonthMenuWheel;
    QTest::newRow("daily cell, the next row clicked") << OpenCell::Daily << Leaving::NextRowClicked;
    QTest::newRow("weekday cell, another customer clicked")
        << OpenCell::Weekday << Leaving::CustomerClicked;
    QTest::newRow("month cell, the search field clicked")
        << OpenCell::Month << Leaving::SearchFieldClicked;
    QTest::newRow("month cell, a wheel over the month menu")
        << OpenCell::Month << Leaving::MonthMenuWheel;
}

// A value typed into a cell, then another control clicked through its window or turned while
// another program holds the file: the cell left as the focus moves and the control's own work are
// one act, which waits for the file once and says once that the change was not saved; the row
// shows what is stored.
void TestGestureFailure::cellLeftWhileHeldIsOneActSaidOnce()
{
    QFETCH(OpenCell, cell);
    QFETCH(Leaving, leaving);
    prepare(Gesture::DailyPrint);
    if (QTest::currentTestFailed())
        return;
    ListBoxModificabili *list = nullptr;
    int column = 0;
    int idColumn = 0;
    QWidget *page = nullptr;
    switch (cell) {
    case OpenCell::Statement:
        show(QStringLiteral("Customers"));
        customers()->TabPanel1()->setCurrentIndex(1);
        list = customers()->ListaMese();
        column = MonthGrid::ColQuantity;
        idColumn = MonthGrid::ColPurchaseId;
        page = customers();
        break;
    case OpenCell::Daily:
        list = daily()->ListaGiorno();
        column = ContainerCalendarioGiorno::ColQuantita;
        idColumn = ContainerCalendarioGiorno::ColIdAcquisto;
        page = daily();
        break;
    case OpenCell::Weekday:
    case OpenCell::Month:
        show(QStringLiteral("Manage Calendar"));
        orders()->TabPanel1()->setCurrentIndex(cell == OpenCell::Weekday ? 0 : 1);
        list = cell == OpenCell::Weekday ? orders()->ListaGiorno(1) : orders()->ListaMese();
        column = cell == OpenCell::Weekday ? 3 : MonthGrid::ColQuantity;
        idColumn = cell == OpenCell::Weekday ? 5 : MonthGrid::ColPurchaseId;
        page = orders();
        break;
    }
    // The row of Anna's bread, the weekday's or the purchase's.
    const auto rowOfBread = [&] {
        for (int row = 0; row < list->ListCount(); ++row) {
            if (list->Cell(row, idColumn) == QLatin1String(cell == OpenCell::Weekday ? "1" : "10"))
                return row;
        }
        return -1;
    };
    const int row = rowOfBread();
    QVERIFY(row >= 0);
    const QStringList shownRow = list->rowCells(row);
    typeIntoOpenCell(list, row, column, QStringLiteral("7"));
    QCOMPARE(QApplication::focusWidget(), list->ActiveTextControl());
    const QStringList stored = storedRows();
    auto *months = page->findChild<QComboBox *>(QStringLiteral("MenuMese"));
    const int shownMonth = months ? months->currentIndex() : -1;
    const bool towardsDecember = shownMonth < 11;

    QVERIFY(holdFile());
    m_db->shown.clear();
    std::optional<FileWaits> waits(std::in_place);
    switch (leaving) {
    case Leaving::CustomerClicked: {
        ListBase *customerList = page->findChild<ListBase *>(QStringLiteral("ElencoClienti"));
        for (int other = 0; other < customerList->ListCount(); ++other) {
            if (customerList->Cell(other, 0) == QLatin1String("Bruno"))
                desktopClick(customerList->viewport(), cellCentre(customerList, other));
        }
        break;
    }
    case Leaving::NextRowClicked:
        desktopClick(list->viewport(), cellCentre(list, row + 1));
        break;
    case Leaving::SearchFieldClicked:
        desktopClick(page->findChild<QLineEdit *>(QStringLiteral("CampoRicerca")));
        break;
    case Leaving::MonthMenuWheel:
        QCOMPARE(months->currentIndex(), shownMonth);
        wheelNotch(months, towardsDecember);
        // The list keeps the month of the row, and its menu names it.
        QCOMPARE(months->currentIndex(), shownMonth);
        break;
    }
    QCOMPARE(m_db->shown, QStringList{BusyWrite});
    QCOMPARE(waits->waits, 1);
    waits.reset();
    QVERIFY(rowOfBread() >= 0);
    QCOMPARE(list->rowCells(rowOfBread()), shownRow);
    m_lock.release();
    QCOMPARE(storedRows(), stored);
    // Once the file is free, the wheel turns the month and back again.
    if (leaving == Leaving::MonthMenuWheel) {
        wheelNotch(months, towardsDecember);
        QCOMPARE(months->currentIndex(), shownMonth + (towardsDecember ? 1 : -1));
        QCOMPARE(rowOfBread(), -1);
        wheelNotch(months, !towardsDecember);
        QCOMPARE(months->currentIndex(), shownMonth);
        QCOMPARE(m_db->shown, QStringList{BusyWrite});
    }
    QVERIFY(rowOfBread() >= 0);
    QCOMPARE(list->rowCells(rowOfBread()), shownRow);
    QVERIFY(!list->ActiveTextControl() || list->editingRow() != rowOfBread());
}

void TestGestureFailure::recordAddedWhileHeldWaitsOnce_data()
{
    QTest::addColumn<bool>("customer");
    QTest::newRow("customer") << true;
    QTest::newRow("product") << false;
}

// A new customer or product confirmed while another program holds the file: the press waits for
// the file once and says once that the change was not saved; nothing is added and the form keeps
// what was typed.
void TestGestureFailure::recordAddedWhileHeldWaitsOnce()
{
    QFETCH(bool, customer);
    show(QString::fromLatin1(customer ? "Customers" : "Products"));
    QWidget *page = customer ? static_cast<QWidget *>(customers()) : m_window->myccContainerProdotti;
    auto *clear = page->findChild<QPushButton *>(QStringLiteral("BevelButton2"));
    auto *confirm = page->findChild<QPushButton *>(QStringLiteral("BevelButton4"));
    auto *name = page->findChild<QLineEdit *>(QString::fromLatin1(customer ? "nome" : "descrizione"));
    QVERIFY(clear && confirm && name);
    desktopClick(clear);
    desktopClick(name);
    QTest::keyClicks(name, QStringLiteral("Verdi Luca"));
    const QStringList stored = storedRows();

    QVERIFY(holdFile());
    m_db->shown.clear();
    std::optional<FileWaits> waits(std::in_place);
    desktopClick(confirm);
    QCOMPARE(m_db->shown, QStringList{BusyWrite});
    QCOMPARE(waits->waits, 1);
    waits.reset();
    m_lock.release();
    QCOMPARE(storedRows(), stored);
    QCOMPARE(name->text(), QStringLiteral("Verdi Luca"));
}

void TestGestureFailure::printoutWhoseReadFailsPrintsNothing_data()
{
    QTest::addColumn<Gesture>("gesture");
    // Else the purchases' table is renamed before the press.
    QTest::addColumn<bool>("heldFromTheDialog");
    // Else to the printer the dialog opened on.
    QTest::addColumn<bool>("toFile");
    for (const GestureCase &gesture : Gestures) {
        if (std::find(std::begin(Printouts), std::end(Printouts), gesture.gesture)
            != std::end(Printouts))
            QTest::newRow(gesture.name) << gesture.gesture << false << false;
        if (std::find(std::begin(LabelPrintouts), std::end(LabelPrintouts), gesture.gesture)
            == std::end(LabelPrintouts))
            continue;
        for (const bool toFile : {false, true})
            QTest::addRow("%s, held from the dialog on, to %s", gesture.name,
                          toFile ? "a file" : "the printer")
                << gesture.gesture << true << toFile;
    }
}

// The purchases cannot be read for another reason than a file held, or another program takes the
// file while the print dialog is open: the printout is not made of what the list showed, nor of an
// empty list, nor of labels without a name; it goes nowhere and keeps no printer.
void TestGestureFailure::printoutWhoseReadFailsPrintsNothing()
{
    QFETCH(Gesture, gesture);
    QFETCH(bool, heldFromTheDialog);
    QFETCH(bool, toFile);
    prepare(gesture);
    if (QTest::currentTestFailed())
        return;
    QList<PrintService::Job> sent;
    PrintService::setSendHandler([&sent](const PrintService::Job &job) {
        sent.append(job);
        return PrintService::Answer();
    });
    if (heldFromTheDialog) {
        QVERIFY(appoggioSQLite::execute(QStringLiteral("PRAGMA busy_timeout=0")));
        PrintDialogs::setChoiceHandler([this, toFile](QPrinter &printer, QString &printerName) {
            if (!m_lock.take(appoggioSQLite::dbfile(), QStringLiteral("BEGIN EXCLUSIVE")))
                qWarning("The file could not be held.");
            if (toFile)
                printerName.clear();
            return PrintDialogs::print(printer);
        });
    } else {
        DatabaseFile::runOnFile(appoggioSQLite::dbfile(),
                                {"ALTER TABLE acquisti RENAME TO acquisti_altrove"});
    }
    const QByteArray remembered = rememberedPrinters();
    m_db->shown.clear();
    act(gesture);
    if (heldFromTheDialog) {
        QCOMPARE(m_db->shown, QStringList{BusyRead});
    } else {
        QCOMPARE(m_db->shown.size(), 1);
        QVERIFY2(m_db->shown.first().contains(QStringLiteral("acquisti")),
                 qPrintable(m_db->shown.first()));
    }
    QVERIFY(!QFile::exists(m_pdf));
    QVERIFY(sent.isEmpty());
    QCOMPARE(rememberedPrinters(), remembered);
}

int main(int argc, char *argv[])
{
    // The user's input opens his acts in the application's notify, as in the program.
    App app(argc, argv);
    TestGestureFailure test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_gesturefailure.moc"
