// One gesture of the user that meets a data file it cannot use, because another program holds it
// or because it was made unchangeable while the program runs, says so in one box and reads and
// writes nothing more: every page keeps the rows it showed, and a printout whose fresh read fails
// prints nothing.
#include "navigationclicks.h"
#include "pagedrivers.h"
#include "../databasefile.h"
#include "../printing/printtopdf.h"
#include "../unchangeable.h"
#include "mainwindow/window1.h"
#include "printing/printservice.h"
#include "printing/rememberedprinters.h"
#include "standingorders/finestraselezionagiorno.h"

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QRadioButton>
#include <QSqlRecord>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace PageDrivers;

namespace {

const QString BusyRead = QStringLiteral(
    "Another program is using the data file: it could not be read. Try again in a moment.");
const QString BusyWrite =
    QStringLiteral("Another program is using the data file: the change was not saved.");
const QString ReadOnly = QStringLiteral(
    "The data file cannot be changed: you can look, nothing you change will be saved.");
const QString NothingCopied = QStringLiteral("Nothing was copied. ");

enum class Gesture {
    ShowCustomers,
    ShowCalendar,
    ShowSchedule,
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

} // namespace

Q_DECLARE_METATYPE(Gesture)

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
    void fileMadeUnchangeableWhileRunningIsSaidOncePerGesture_data();
    void fileMadeUnchangeableWhileRunningIsSaidOncePerGesture();
    void printoutWhoseReadFailsPrintsNothing_data();
    void printoutWhoseReadFailsPrintsNothing();

private:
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
    m_lock.release();
    delete m_window;
    FinestraSelezionaGIorno::setExecHandler({});
    Messages::setAskHandler({});
    PrintToPdf::restoreDialogs();
    m_db.reset();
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
    // A gesture of its own: the ones before have ended.
    QTest::qWait(1);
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

    // The program's connection gives up at once instead of waiting for the file.
    QVERIFY(appoggioSQLite::execute(QStringLiteral("PRAGMA busy_timeout=0")));
    QVERIFY(m_lock.take(appoggioSQLite::dbfile(), QStringLiteral("BEGIN EXCLUSIVE")));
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

void TestGestureFailure::fileMadeUnchangeableWhileRunningIsSaidOncePerGesture_data()
{
    // Until a write is refused the file reads as ever.
    addGestureRows([](const GestureCase &gesture) { return gesture.changes; });
}

// As a medium that turns read-only: every write is refused, and SQLite cannot read the file
// past the journal of the refused write.
void TestGestureFailure::fileMadeUnchangeableWhileRunningIsSaidOncePerGesture()
{
    QFETCH(Gesture, gesture);
    prepare(gesture);
    if (QTest::currentTestFailed())
        return;
    const ShownRows shown = shownRows(m_window);
    const QStringList stored = storedRows();

    m_unchangeable = appoggioSQLite::dbfile();
    if (!Unchangeable::mark(m_unchangeable, true))
        QSKIP("This user cannot make a file unchangeable here.");
    m_db->shown.clear();
    act(gesture);
    QCOMPARE(m_db->shown, QStringList{changeRefused(gesture, ReadOnly)});
    compareLists(shownRows(m_window), shown);

    // The next gesture is told once more, and the pages still show their rows.
    QTest::qWait(1);
    m_db->shown.clear();
    show(QStringLiteral("Customer schedule"));
    QCOMPARE(m_db->shown, QStringList{ReadOnly});
    compareLists(shownRows(m_window), shown);

    Unchangeable::mark(m_unchangeable, false);
    m_unchangeable.clear();
    QTest::qWait(1);
    QCOMPARE(storedRows(), stored);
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

QTEST_MAIN(TestGestureFailure)
#include "tst_gesturefailure.moc"
