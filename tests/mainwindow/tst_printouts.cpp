// Every printout of the program, pressed on its page as the baker presses it, with a print system
// of the test's own: what it does with no printer, on a desk whose default printer is the label
// printer, on a printer whose default paper is not A4, with a file chosen in the print dialog,
// when the print service does not take the job or is not running, when its file cannot be written
// whole, how often it asks the print system, what its job carries of the print dialog's choices,
// and what it is called.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "../controls/testdatabase.h"
#include "../printing/fakeprinters.h"
#include "../printing/pdfcheck.h"
#include "../smallfilesystem.h"
#include "../questions.h"
#include "../testfolders.h"
#include "../unchangeable.h"
#include "waitwindows.h"
#include "controls/listbase.h"
#include "core/startupwait.h"
#include "customers/containerclienti.h"
#include "customers/containerscadenziario.h"
#include "deliveries/containercalendariogiorno.h"
#include "printing/formatostampa.h"
#include "printing/rememberedprinters.h"
#include "standingorders/containercalendario.h"

#include <memory>
#include <optional>

enum class Printout {
    CustomerList,
    CustomerSheets,
    Statement,
    Month,
    PrintAll,
    AmountsDue,
    DailyList,
    LabelPrinter,
    LabelSheets2,
    LabelSheets3,
};
// What the user chose in the print dialog, as Qt's dialog puts it on the printer, and the
// options it leaves for the print service.
struct DialogSettings
{
    int copies = 1;
    bool collate = false;
    bool landscape = false;
    int from = 0; // pages from .. to, when not 0
    int to = 0;
    bool reverse = false;
    QStringList options;
};

// Where a printout goes to a file: "Print to File (PDF)" in the print dialog, or "Save as PDF..."
// when the print service is found stopped after the dialog or at the job.
enum class ToFile {
    Dialog,
    ServiceStoppedAfterTheDialog,
    ServiceStoppedAtTheJob,
};

// How a printout leaves the print dialog: on the printer, or to a file with "Save as PDF..." when
// the print service is found stopped after the dialog or at the job.
enum class Way {
    Printer,
    ServiceStoppedAfterTheDialog,
    ServiceStoppedAtTheJob,
};

Q_DECLARE_METATYPE(Printout)
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(PrintService::Answer)
Q_DECLARE_METATYPE(DialogSettings)
Q_DECLARE_METATYPE(ToFile)

namespace {

// A home folder of the test's own while it lives, for where files are offered to be saved.
class HomeFolder
{
public:
    HomeFolder()
        : m_before(qgetenv("HOME"))
    {
        qputenv("HOME", m_dir.path().toLocal8Bit());
    }
    ~HomeFolder() { qputenv("HOME", m_before); }
    Q_DISABLE_COPY_MOVE(HomeFolder)

    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_before;
};

// What the print service received of a job, read while the job's file is there.
struct Received
{
    QString file;
    bool existed = false;
    int pages = 0;
    QList<PdfCheck::Word> words;
    QStringList options; // name=value
};

struct Named
{
    const char *name;
    Printout printout;
};

// The printouts on A4 sheets, the label sheets last.
const Named A4Printouts[] = {
    {"customer list", Printout::CustomerList},
    {"customer sheets", Printout::CustomerSheets},
    {"statement", Printout::Statement},
    {"month printout", Printout::Month},
    {"print all", Printout::PrintAll},
    {"amounts due", Printout::AmountsDue},
    {"daily list", Printout::DailyList},
    {"label sheets 2 columns", Printout::LabelSheets2},
    {"label sheets 3 columns", Printout::LabelSheets3},
};
constexpr int ListPrintouts = 7;

QList<Named> everyPrintout()
{
    QList<Named> all(std::begin(A4Printouts), std::end(A4Printouts));
    all.append({"label printer", Printout::LabelPrinter});
    return all;
}

const QString SaveAsPdf = QStringLiteral("Save as PDF...");

const QString NoPrinter = QStringLiteral(
    "No printer is available, so nothing was printed. Install or switch on a printer, then "
    "print again.");
const QString NoRoom = QStringLiteral(
    "The printout could not be prepared: there is no room left on the computer's disk. Free "
    "some space, then print again.");
const QString ServiceStopped = QStringLiteral(
    "The print service is not running, so nothing was printed. Restart the computer, then print "
    "again.");

QString notPrepared(const QString &folder, const QString &reason)
{
    return QStringLiteral("The printout could not be prepared in the folder \"%1\": %2. Nothing "
                          "was printed. Ask whoever looks after this computer to set the folder "
                          "right, then print again.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

QString notSaved(const QString &file)
{
    return QStringLiteral("The printout could not be saved in the file \"%1\". Choose another "
                          "folder or free some space, then print again.")
        .arg(QDir::toNativeSeparators(file));
}

// What is said of a printout saved in file, with beyond said of the pages chosen beyond its last.
QString savedText(const QString &file, const QString &beyond = QString())
{
    const QString where = QDir::toNativeSeparators(file);
    if (beyond.isEmpty())
        return QStringLiteral("The printout was saved in the file \"%1\".").arg(where);
    return beyond
           + QStringLiteral(" The other pages chosen were saved in the file \"%1\".").arg(where);
}

// Puts settings on printer as Qt's print dialog does.
void applySettings(QPrinter &printer, const DialogSettings &settings)
{
    printer.setCopyCount(settings.copies);
    printer.setCollateCopies(settings.collate);
    if (settings.landscape)
        printer.setPageOrientation(QPageLayout::Landscape);
    if (settings.from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(settings.from, settings.to);
    }
    printer.setPageOrder(settings.reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
}

// The customer list gets three pages: the fixture's customer, then these.
bool addCustomers(int count)
{
    return TestDatabase::run(
        {QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                        "where i < %1) insert into clienti (nome, zona) "
                        "select printf('Z%03d', i), 'NORD' from n")
             .arg(count)});
}
constexpr int ThreePages = 150;

// Customers enough for several pages of every printout: the customer list, their amounts due, and
// a label each on today's daily list.
bool addCustomersWithTodaysPurchase()
{
    const QDate today = QDate::currentDate();
    return addCustomers(100)
           && appoggioSQLite::execute(
               QStringLiteral("insert into acquisti (idcli,data,giorno,mese,anno,codice,"
                              "descrizione,prezzo,quantita,totale,consegnato,pagato) "
                              "select id,?,?,?,?,'P1','Pane',2,2,4,0,0 from clienti where id > 1"),
               {today, today.day(), today.month(), today.year()});
}

const QString PreparingPrintout =
    QStringLiteral("Preparing the printout...\nPlease wait for a while");

// Each page's words, in the file's order of pages.
QStringList pageTexts(const QString &pdf)
{
    QStringList pages(PdfCheck::pages(pdf));
    for (const PdfCheck::Word &word : PdfCheck::words(pdf)) {
        if (word.page >= 1 && word.page <= pages.size())
            pages[word.page - 1] += word.text + QLatin1Char(' ');
    }
    return pages;
}

// A file system of 12 KB, as small as the room left on a disk that has filled up.
constexpr qint64 SmallSize = 12 * 1024;
const QString CannotMount = QStringLiteral("This user cannot mount a small file system here.");

using Status = PrintService::Status;

// What the print service may say of the printer Office2, with what the baker is told.
struct Refusal
{
    const char *name;
    PrintService::Answer answer;
    const char *said;
};

const Refusal Refusals[] = {
    {"not accepting jobs", {Status::NotAccepting, QStringLiteral("not accepting jobs")},
     "The printer \"Office upstairs\" is not accepting printouts, so nothing was printed. Have "
     "it accept printouts again, or choose another printer, then print again."},
    {"deleted", {Status::NoSuchPrinter, QStringLiteral("The printer or class does not exist.")},
     "The printer \"Office upstairs\" is no longer available, so nothing was printed. Choose "
     "another printer, or add \"Office upstairs\" again in the desktop's printer settings, then "
     "print again."},
    {"failed", {Status::Failed, QStringLiteral("Bad file descriptor")},
     "The printer \"Office upstairs\" did not take the printout, so nothing was printed. The "
     "print service said: Bad file descriptor"},
    {"service stopped", {Status::NoService, QStringLiteral("Host is down")},
     "The print service is not running, so nothing was printed. Restart the computer, then print "
     "again."},
};

} // namespace

class TestPrintouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noPrinterIsSaidBeforeAnyDialog_data();
    void noPrinterIsSaidBeforeAnyDialog();
    void noPrinterOffersToSaveThePrintoutAsPdf_data();
    void noPrinterOffersToSaveThePrintoutAsPdf();
    void printoutThePrintServiceDoesNotTakeIsSaid_data();
    void printoutThePrintServiceDoesNotTakeIsSaid();
    void pdfThatCannotBeWrittenWithoutThePrintServiceIsSaid();
    void listPrintoutOpensOnTheA4PrinterNotTheDefaultLabelPrinter_data();
    void listPrintoutOpensOnTheA4PrinterNotTheDefaultLabelPrinter();
    void lastA4PrinterServesEveryA4PrintoutAfterARestart_data();
    void lastA4PrinterServesEveryA4PrintoutAfterARestart();
    void fileChosenInTheDialogIsNamed_data();
    void fileChosenInTheDialogIsNamed();
    void a4PrintoutPrintsOnA4OnAPrinterThatDefaultsToLetter_data();
    void a4PrintoutPrintsOnA4OnAPrinterThatDefaultsToLetter();
    void printSystemIsAskedOncePerPrintout_data();
    void printSystemIsAskedOncePerPrintout();
    void jobIsSentOnlyWhenItsFileWasWrittenWhole_data();
    void jobIsSentOnlyWhenItsFileWasWrittenWhole();
    void jobIsNotSentWhenTheTemporaryFolderCannotBeUsed_data();
    void jobIsNotSentWhenTheTemporaryFolderCannotBeUsed();
    void fileThatCannotBeWrittenIsNamed_data();
    void fileThatCannotBeWrittenIsNamed();
    void jobCarriesWhatTheDialogChose_data();
    void jobCarriesWhatTheDialogChose();
    void printoutIsNamedByWhatItPrints_data();
    void printoutIsNamedByWhatItPrints();
    void saveAsPdfStartsInTheDocumentsFolder_data();
    void saveAsPdfStartsInTheDocumentsFolder();
    void fileHoldsThePagesTheDialogChose_data();
    void fileHoldsThePagesTheDialogChose();
    void rangeBeyondTheLastPageIsSaidAndNothingPrinted_data();
    void rangeBeyondTheLastPageIsSaidAndNothingPrinted();
    void pdfReplacedOnAFullDiskKeepsTheOldFile_data();
    void pdfReplacedOnAFullDiskKeepsTheOldFile();
    void everyPageInOrderIsPutInPlaceAsDrawn();
    void choiceThatLeavesNoPageIsSaidAndNothingPrinted_data();
    void choiceThatLeavesNoPageIsSaidAndNothingPrinted();
    void rangePartlyBeyondTheLastPagePrintsWhatThereIs_data();
    void rangePartlyBeyondTheLastPagePrintsWhatThereIs();
    void pagesTypedInThePrintDialogArePrinted_data();
    void pagesTypedInThePrintDialogArePrinted();
    void labelsPrintedToAFileInThePrintDialogKeepTheLabelPaper_data();
    void labelsPrintedToAFileInThePrintDialogKeepTheLabelPaper();
    void longPrintoutShowsTheWaitWindowWhileItIsMade_data();
    void longPrintoutShowsTheWaitWindowWhileItIsMade();

private:
    void addAllPrintouts();
    void addPrintoutsWithoutPrinter(bool withFileChosen);
    void addPrintoutsByRoomLeft(const char *otherwise);
    void press(Printout printout);
    void restart();
    void pickOffice2(Printout printout);
    void chooseOnOffice2(Way way, const DialogSettings &settings);
    QByteArray remembered() const;
    QString proposedPdfFile(Printout printout);
    void checkSavedAsPdf(Printout printout, const QString &file);
    void sendToFile(ToFile way, const QString &file);

    std::optional<TestFolders> m_folders;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QWidget> m_page;
    QTemporaryDir m_dir;
    QString m_pdf;
    FakePrinters m_printers;
    int m_pageSetups = 0;
};

void TestPrintouts::initTestCase()
{
    QVERIFY(m_folders.emplace().isValid());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestPrintouts::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    const QDate today = QDate::currentDate();
    QVERIFY(TestDatabase::run(
        {"insert into clienti (id,nome,indirizzo,zona) values (1,'Anna','Via Roma 1','NORD')",
         "insert into acquisti (id,idcli,data,giorno,mese,anno,codice,descrizione,prezzo,"
         "quantita,totale,consegnato,pagato) "
         "values (10,1,'2024-03-05',5,3,2024,'P1','Pane',2,2,4,0,0)"}));
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into acquisti (id,idcli,data,giorno,mese,anno,codice,descrizione,"
                       "prezzo,quantita,totale,consegnato,pagato) "
                       "values (11,1,?,?,?,?,'P1','Pane',2,2,4,0,0)"),
        {today, today.day(), today.month(), today.year()}));
    m_pdf = m_dir.filePath(QStringLiteral("printout.pdf"));
    QFile::remove(m_pdf);
    QFile::remove(RememberedPrinters::filePath());
    QFile::remove(FormatoStampa::prefsFilePath());
    FormatoStampa::formatodistampa.clear();
    m_printers = FakePrinters();
    m_printers.pdf = m_pdf;
    m_pageSetups = 0;
    PrintDialogs::setPageSetupHandler([this](QPrinter &) {
        ++m_pageSetups;
        return true;
    });
}

void TestPrintouts::cleanup()
{
    StartupWait::setWindowMaker({});
    StartupWait::setMoment(StartupWait::UsualMoment);
    m_page.reset();
    m_db.reset();
    PrintDialogs::setPageSetupHandler({});
    FakePrinters::uninstall();
}

void TestPrintouts::addAllPrintouts()
{
    QTest::addColumn<Printout>("printout");
    for (const Named &named : A4Printouts)
        QTest::newRow(named.name) << named.printout;
    QTest::newRow("label printer") << Printout::LabelPrinter;
}

// Office remembered as the A4 printer, and the dialog printing on Office2: every printout, taken,
// would remember it. For the label printer's run Office2 is a label printer, whose paper alone is
// remembered.
void TestPrintouts::pickOffice2(Printout printout)
{
    const bool labels = printout == Printout::LabelPrinter;
    m_printers.install({FakePrinters::office(),
                        labels ? PrintDialogs::PrinterDescription{FakePrinters::Office2,
                                                                  {FakePrinters::labelPaper()}}
                               : FakePrinters::office(FakePrinters::Office2, false)});
    if (labels)
        m_printers.paper = FakePrinters::labelPaper();
    m_printers.pick = FakePrinters::Office2;
    RememberedPrinters::keepA4Printer(FakePrinters::Office);
}

// The printout is in file, on A4 where it is printed on A4, and the baker is told where.
void TestPrintouts::checkSavedAsPdf(Printout printout, const QString &file)
{
    QVERIFY(PdfCheck::pages(file) > 0);
    QVERIFY(!PdfCheck::words(file).isEmpty());
    if (printout != Printout::LabelPrinter)
        QVERIFY(PdfCheck::info(file, QStringLiteral("Page size")).endsWith(QLatin1String("(A4)")));
    QCOMPARE(m_db->shown, QStringList{QStringLiteral("The printout was saved in the file \"%1\".")
                                          .arg(QDir::toNativeSeparators(file))});
}

QByteArray TestPrintouts::remembered() const
{
    QFile file(RememberedPrinters::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the printout's page on the fixture and presses its print button.
void TestPrintouts::press(Printout printout)
{
    QPushButton *button = nullptr;
    switch (printout) {
    case Printout::CustomerList:
    case Printout::CustomerSheets:
    case Printout::Statement: {
        auto page = std::make_unique<ContainerClienti>();
        page->MenuMese()->setCurrentIndex(2);
        page->MenuAnno()->setEditText(QStringLiteral("2024"));
        page->ElencoClienti()->setListIndex(0);
        button = printout == Printout::CustomerList     ? page->BevelButton5()
                 : printout == Printout::CustomerSheets ? page->BevelButton6()
                                                        : page->BevelButton7();
        m_page = std::move(page);
        break;
    }
    case Printout::Month:
    case Printout::PrintAll: {
        auto page = std::make_unique<ContainerCalendario>();
        page->MenuMese()->setCurrentIndex(2);
        page->MenuAnno()->setEditText(QStringLiteral("2024"));
        page->ElencoClienti()->setListIndex(0);
        page->TabPanel1()->setCurrentIndex(1);
        button = printout == Printout::Month ? page->BevelButton13() : page->BevelButton17();
        m_page = std::move(page);
        break;
    }
    case Printout::AmountsDue: {
        auto page = std::make_unique<ContainerScadenziario>();
        page->RecuperadatidadbElencoMese();
        button = page->BevelButton3();
        m_page = std::move(page);
        break;
    }
    case Printout::DailyList:
    case Printout::LabelPrinter:
    case Printout::LabelSheets2:
    case Printout::LabelSheets3: {
        auto page = std::make_unique<ContainerCalendarioGiorno>();
        const char *radio = printout == Printout::LabelPrinter   ? "RadioDymo"
                            : printout == Printout::LabelSheets2 ? "RadioA4"
                                                                 : "RadioA5";
        button = printout == Printout::DailyList ? page->BevelButton3() : page->BevelButton2();
        if (printout != Printout::DailyList)
            page->findChild<QRadioButton *>(QString::fromLatin1(radio))->click();
        m_page = std::move(page);
        break;
    }
    }
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTest::mouseClick(button, Qt::LeftButton);
}

// What the program holds only while it runs is gone; the settings folder stays.
void TestPrintouts::restart()
{
    m_page.reset();
    FormatoStampa::formatodistampa.clear();
    const QList<PrintDialogs::PrinterDescription> printers = PrintDialogs::availablePrinters();
    m_printers = FakePrinters();
    m_printers.pdf = m_pdf;
    m_printers.install(printers);
    QFile::remove(m_pdf);
}

// Every printout with no printer offered: none set up, or the print service not answering though
// printers are set up; with the file dialog answered or cancelled when withFileChosen.
void TestPrintouts::addPrintoutsWithoutPrinter(bool withFileChosen)
{
    QTest::addColumn<Printout>("printout");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("fileChosen"); // else the file dialog is cancelled
    for (const Named &named : everyPrintout()) {
        for (const bool stopped : {false, true}) {
            const char *why = stopped ? ", print service stopped" : "";
            QTest::addRow("%s%s", named.name, why) << named.printout << stopped << true;
            if (withFileChosen)
                QTest::addRow("%s%s, file dialog cancelled", named.name, why)
                    << named.printout << stopped << false;
        }
    }
}

void TestPrintouts::noPrinterIsSaidBeforeAnyDialog_data()
{
    addPrintoutsWithoutPrinter(false);
}

// The dialog would offer only a file, under a name of its own.
void TestPrintouts::noPrinterIsSaidBeforeAnyDialog()
{
    QFETCH(Printout, printout);
    QFETCH(bool, stopped);
    m_printers.install({});
    if (stopped)
        m_printers.printerAnswer = {Status::NoService, QStringLiteral("Host is down")};
    QList<Question> asked;
    const auto answered = answerQuestions(&asked, QStringLiteral("OK"));
    press(printout);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().message, stopped ? ServiceStopped : NoPrinter);
    QCOMPARE(m_db->shown, QStringList());
    QCOMPARE(m_pageSetups, 0);
    QCOMPARE(m_printers.opened, 0);
    QVERIFY(!QFile::exists(m_pdf));
}

void TestPrintouts::noPrinterOffersToSaveThePrintoutAsPdf_data()
{
    addPrintoutsWithoutPrinter(true);
}

// The printer broken, or the bill to be sent by e-mail: the printout goes to a file the baker
// names, and nowhere else.
void TestPrintouts::noPrinterOffersToSaveThePrintoutAsPdf()
{
    QFETCH(Printout, printout);
    QFETCH(bool, stopped);
    QFETCH(bool, fileChosen);
    m_printers.install({});
    if (stopped)
        m_printers.printerAnswer = {Status::NoService, QStringLiteral("Host is down")};
    int fileDialogs = 0;
    PrintDialogs::setPdfFileHandler([&](const QString &) {
        ++fileDialogs;
        return fileChosen ? m_pdf : QString();
    });
    QList<Question> asked;
    const auto answered = answerQuestions(&asked, SaveAsPdf);
    press(printout);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().message, stopped ? ServiceStopped : NoPrinter);
    QCOMPARE(asked.first().buttons, (QStringList{QStringLiteral("OK"), SaveAsPdf}));
    QCOMPARE(fileDialogs, 1);
    QCOMPARE(m_printers.opened, 0);
    QVERIFY(m_printers.sent.isEmpty());
    if (!fileChosen) {
        QVERIFY(!QFile::exists(m_pdf));
        QCOMPARE(m_db->shown, QStringList());
        return;
    }
    checkSavedAsPdf(printout, m_pdf);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!QFile::exists(RememberedPrinters::filePath()));
}

void TestPrintouts::listPrintoutOpensOnTheA4PrinterNotTheDefaultLabelPrinter_data()
{
    QTest::addColumn<Printout>("printout");
    for (int i = 0; i < ListPrintouts; ++i)
        QTest::newRow(A4Printouts[i].name) << A4Printouts[i].printout;
}

void TestPrintouts::listPrintoutOpensOnTheA4PrinterNotTheDefaultLabelPrinter()
{
    QFETCH(Printout, printout);
    m_printers.install({FakePrinters::labelPrinter(true),
                        FakePrinters::office(FakePrinters::Office, false)});
    press(printout);
    QCOMPARE(m_printers.opened, 1);
    QCOMPARE(m_printers.openedOn, FakePrinters::Office);
    QVERIFY(PrintDialogs::samePaper(m_printers.openedPaper, QPageSize(QPageSize::A4)));
    QVERIFY(QFileInfo(m_pdf).size() > 0);
    QCOMPARE(m_db->shown, QStringList());
}

void TestPrintouts::lastA4PrinterServesEveryA4PrintoutAfterARestart_data()
{
    QTest::addColumn<Printout>("first");
    QTest::addColumn<Printout>("next");
    const int count = int(std::size(A4Printouts));
    for (int i = 0; i < count; ++i) {
        const Named &first = A4Printouts[i];
        for (const Named &next : {first, A4Printouts[(i + 1) % count]})
            QTest::addRow("%s, then %s", first.name, next.name) << first.printout << next.printout;
    }
}

void TestPrintouts::lastA4PrinterServesEveryA4PrintoutAfterARestart()
{
    QFETCH(Printout, first);
    QFETCH(Printout, next);
    m_printers.install({FakePrinters::labelPrinter(true),
                        FakePrinters::office(FakePrinters::Office, false),
                        FakePrinters::office(FakePrinters::Office2, false)});
    m_printers.pick = FakePrinters::Office2;
    press(first);
    QCOMPARE(m_printers.openedOn, FakePrinters::Office);
    QVERIFY(QFileInfo(m_pdf).size() > 0);

    restart();
    press(next);
    QCOMPARE(m_printers.opened, 1);
    QCOMPARE(m_printers.openedOn, FakePrinters::Office2);
    QVERIFY(QFileInfo(m_pdf).size() > 0);
}

void TestPrintouts::printoutThePrintServiceDoesNotTakeIsSaid_data()
{
    QTest::addColumn<Printout>("printout");
    QTest::addColumn<bool>("atTheJob"); // else when asked after the dialog
    QTest::addColumn<PrintService::Answer>("answer");
    QTest::addColumn<QString>("said");
    // The answer to the question of a print service that is not running; none where a printer
    // refuses.
    QTest::addColumn<QString>("choice");
    for (const Named &named : everyPrintout()) {
        for (const Refusal &refusal : Refusals) {
            const QStringList choices = refusal.answer.status == Status::NoService
                                            ? QStringList{QStringLiteral("OK"), SaveAsPdf}
                                            : QStringList{QString()};
            for (const bool atTheJob : {false, true}) {
                for (const QString &choice : choices)
                    QTest::addRow("%s, %s %s%s", named.name, refusal.name,
                                  atTheJob ? "at the job" : "after the dialog",
                                  choice == SaveAsPdf ? ", saved as PDF" : "")
                        << named.printout << atTheJob << refusal.answer
                        << QString::fromUtf8(refusal.said) << choice;
            }
        }
        QTest::addRow("%s, taken", named.name)
            << named.printout << true << PrintService::Answer() << QString() << QString();
    }
}

// The queue set to refuse jobs, or deleted, or the print service stopped, while the dialog was
// open: asked again after it, and the print service's own answer to the job read, which Qt's
// print engine drops. Without the service the printout can still be kept as a PDF file.
void TestPrintouts::printoutThePrintServiceDoesNotTakeIsSaid()
{
    QFETCH(Printout, printout);
    QFETCH(bool, atTheJob);
    QFETCH(PrintService::Answer, answer);
    QFETCH(QString, said);
    QFETCH(QString, choice);
    pickOffice2(printout);
    (atTheJob ? m_printers.jobAnswer : m_printers.printerAnswer) = answer;
    const QString saved = m_dir.filePath(QStringLiteral("saved.pdf"));
    QFile::remove(saved);
    PrintDialogs::setPdfFileHandler([saved](const QString &) { return saved; });
    QList<Question> asked;
    const auto answered = answerQuestions(&asked, choice);
    const QByteArray before = remembered();
    press(printout);
    QCOMPARE(m_printers.opened, 1);
    if (atTheJob) {
        QCOMPARE(m_printers.sent.size(), 1);
        QCOMPARE(m_printers.sent.first().printer, FakePrinters::Office2);
        QCOMPARE(m_printers.sent.first().file, m_pdf);
        if (printout != Printout::LabelPrinter)
            QVERIFY(m_printers.sent.first().options.contains(
                std::pair<QByteArray, QByteArray>("media", "A4")));
    } else {
        QVERIFY(m_printers.sent.isEmpty());
        QVERIFY(!QFile::exists(m_pdf));
    }
    if (answer.status == Status::Taken) {
        QCOMPARE(m_db->shown, QStringList());
        QVERIFY(remembered() != before);
        return;
    }
    QCOMPARE(remembered(), before);
    if (choice.isEmpty()) {
        QCOMPARE(asked.size(), 0);
        QCOMPARE(m_db->shown, QStringList{said});
        return;
    }
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().message, said);
    QCOMPARE(asked.first().buttons, (QStringList{QStringLiteral("OK"), SaveAsPdf}));
    if (choice != SaveAsPdf) {
        QCOMPARE(m_db->shown, QStringList());
        QVERIFY(!QFile::exists(saved));
        return;
    }
    checkSavedAsPdf(printout, saved);
}

// The print service found stopped once the pages are drawn, and a file that cannot be written
// chosen for them.
void TestPrintouts::pdfThatCannotBeWrittenWithoutThePrintServiceIsSaid()
{
    pickOffice2(Printout::Statement);
    m_printers.jobAnswer = {Status::NoService, {}};
    const QString file = m_dir.filePath(QStringLiteral("gone/statement.pdf"));
    PrintDialogs::setPdfFileHandler([file](const QString &) { return file; });
    QList<Question> asked;
    const auto answered = answerQuestions(&asked, SaveAsPdf);
    const QByteArray before = remembered();
    press(Printout::Statement);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(m_printers.sent.size(), 1);
    QVERIFY(!QFile::exists(file));
    QCOMPARE(m_db->shown, QStringList{notSaved(file)});
    QCOMPARE(remembered(), before);
}

void TestPrintouts::fileChosenInTheDialogIsNamed_data()
{
    addAllPrintouts();
}

void TestPrintouts::fileChosenInTheDialogIsNamed()
{
    QFETCH(Printout, printout);
    m_printers.install({FakePrinters::office(), FakePrinters::labelPrinter()});
    // Print to file, in the dialog: no printer is chosen.
    m_printers.pick = QString();
    press(printout);
    QCOMPARE(m_printers.opened, 1);
    QVERIFY(QFileInfo(m_pdf).size() > 0);
    QVERIFY(!m_db->shown.isEmpty());
    QCOMPARE(m_db->shown.last(), QStringLiteral("The printout was saved in the file \"%1\".")
                                     .arg(QDir::toNativeSeparators(m_pdf)));
}

void TestPrintouts::a4PrintoutPrintsOnA4OnAPrinterThatDefaultsToLetter_data()
{
    QTest::addColumn<Printout>("printout");
    QTest::addColumn<QPageSize>("chosen"); // the paper chosen in the dialog; none as it opened
    QTest::addColumn<QString>("printedOn");
    const QString a4 = QStringLiteral("(A4)");
    for (const Named &named : A4Printouts)
        QTest::addRow("%s, as the dialog opened", named.name) << named.printout << QPageSize() << a4;
    QTest::newRow("customer list, Letter chosen")
        << Printout::CustomerList << QPageSize(QPageSize::Letter) << QStringLiteral("(letter)");
    QTest::newRow("label sheets, Letter chosen")
        << Printout::LabelSheets2 << QPageSize(QPageSize::Letter) << a4;
}

// The print dialog puts the printer's default paper on the job unless another is chosen there.
void TestPrintouts::a4PrintoutPrintsOnA4OnAPrinterThatDefaultsToLetter()
{
    QFETCH(Printout, printout);
    QFETCH(QPageSize, chosen);
    QFETCH(QString, printedOn);
    m_printers.install({FakePrinters::labelPrinter(true), FakePrinters::letterOffice(false)});
    m_printers.paper = chosen;
    press(printout);
    QCOMPARE(m_printers.opened, 1);
    QCOMPARE(m_printers.openedOn, FakePrinters::Letter);
    QVERIFY(PrintDialogs::samePaper(m_printers.openedPaper, QPageSize(QPageSize::A4)));
    const QString size = PdfCheck::info(m_pdf, QStringLiteral("Page size"));
    QVERIFY2(size.contains(printedOn), qPrintable(size));
    QCOMPARE(m_db->shown, QStringList());
}

void TestPrintouts::printSystemIsAskedOncePerPrintout_data()
{
    addAllPrintouts();
}

// Every question waits on the print service: with a slow one, each would delay the dialog.
void TestPrintouts::printSystemIsAskedOncePerPrintout()
{
    QFETCH(Printout, printout);
    m_printers.install({FakePrinters::labelPrinter(true), FakePrinters::office(FakePrinters::Office, false)});
    FakePrinters::asked = 0;
    press(printout);
    QCOMPARE(m_printers.opened, 1);
    QCOMPARE(m_printers.askedBeforeOpening, 1);
    QCOMPARE(FakePrinters::asked, 1);
    QVERIFY(QFileInfo(m_pdf).size() > 0);
}

// Every printout with 4 KB and with nothing left on the disk its file is written on (column
// "free", in bytes), with 4 KB but no file more ("files", -1 for any number), and with free -1
// for the case named otherwise.
void TestPrintouts::addPrintoutsByRoomLeft(const char *otherwise)
{
    QTest::addColumn<Printout>("printout");
    QTest::addColumn<qint64>("free");
    QTest::addColumn<int>("files");
    for (const Named &named : everyPrintout()) {
        QTest::addRow("%s, %s", named.name, otherwise) << named.printout << qint64(-1) << -1;
        QTest::addRow("%s, 4 KB free", named.name) << named.printout << qint64(4096) << -1;
        QTest::addRow("%s, nothing free", named.name) << named.printout << qint64(0) << -1;
        QTest::addRow("%s, no file more", named.name) << named.printout << qint64(4096) << 0;
    }
}

void TestPrintouts::jobIsSentOnlyWhenItsFileWasWrittenWhole_data()
{
    addPrintoutsByRoomLeft("room enough");
}

// The pages go to the printer through a file of the program's own in the temporary folder: a job
// whose file the disk cut short would print a blank page, or nothing, and look printed. A folder
// that takes no file more is as full.
void TestPrintouts::jobIsSentOnlyWhenItsFileWasWrittenWhole()
{
    QFETCH(Printout, printout);
    QFETCH(qint64, free);
    QFETCH(int, files);
    pickOffice2(printout);
    // The dialog names no file: the pages go to the printer.
    m_printers.toFile = false;
    std::optional<SmallFileSystem> temporary;
    std::optional<TemporaryFolderAt> temporaryFolder;
    if (free >= 0) {
        temporary.emplace(SmallSize, free, files);
        if (!temporary->isReady())
            QSKIP(qPrintable(CannotMount));
        temporaryFolder.emplace(temporary->path());
    }
    int pagesSent = 0;
    PrintService::setSendHandler([&](const PrintService::Job &job) {
        m_printers.sent.append(job);
        pagesSent = PdfCheck::pages(job.file);
        return PrintService::Answer();
    });
    const QByteArray before = remembered();
    press(printout);
    temporaryFolder.reset();
    QCOMPARE(m_printers.opened, 1);
    if (free < 0) {
        QCOMPARE(m_db->shown, QStringList());
        QCOMPARE(m_printers.sent.size(), 1);
        QVERIFY(pagesSent > 0);
        QVERIFY(!QFile::exists(m_printers.sent.first().file));
        QVERIFY(remembered() != before);
        return;
    }
    QCOMPARE(m_db->shown, QStringList{NoRoom});
    QVERIFY(m_printers.sent.isEmpty());
    QCOMPARE(temporary->files(), QStringList());
    QCOMPARE(remembered(), before);
}

void TestPrintouts::jobIsNotSentWhenTheTemporaryFolderCannotBeUsed_data()
{
    QTest::addColumn<Printout>("printout");
    QTest::addColumn<bool>("missing"); // else there, but unchangeable
    for (const Named &named : everyPrintout()) {
        QTest::addRow("%s, temporary folder missing", named.name) << named.printout << true;
        QTest::addRow("%s, temporary folder unchangeable", named.name) << named.printout << false;
    }
}

// A temporary folder that cannot be written, or that does not exist, is no full disk: it is named
// with the system's own reason, and no file is made outside it (Qt names no folder that does not
// exist, and a file made under none lands in the root folder).
void TestPrintouts::jobIsNotSentWhenTheTemporaryFolderCannotBeUsed()
{
    QFETCH(Printout, printout);
    QFETCH(bool, missing);
    pickOffice2(printout);
    m_printers.toFile = false;
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    const QString folder = parent.filePath(QStringLiteral("temporary"));
    if (!missing) {
        QVERIFY(QDir().mkdir(folder));
        if (!Unchangeable::mark(folder, true))
            QSKIP("This user can write in any folder here (root, without the immutable mark)");
    }
    const auto changeable = qScopeGuard([&] {
        if (!missing)
            Unchangeable::mark(folder, false);
    });
    // What the system says of a file made there.
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    QVERIFY(!probe.open(QIODevice::WriteOnly));
    const QString reason = probe.errorString();
    PrintService::setSendHandler([&](const PrintService::Job &job) {
        m_printers.sent.append(job);
        return PrintService::Answer();
    });
    const QByteArray before = remembered();
    {
        const TemporaryFolderAt temporaryFolder(folder);
        press(printout);
    }
    QCOMPARE(m_printers.opened, 1);
    QCOMPARE(m_db->shown, QStringList{notPrepared(folder, reason)});
    QVERIFY(m_printers.sent.isEmpty());
    QCOMPARE(remembered(), before);
}

void TestPrintouts::fileThatCannotBeWrittenIsNamed_data()
{
    addPrintoutsByRoomLeft("folder gone");
}

// "Save as PDF..." with no printer, to a folder removed meanwhile or a disk that is full.
void TestPrintouts::fileThatCannotBeWrittenIsNamed()
{
    QFETCH(Printout, printout);
    QFETCH(qint64, free);
    QFETCH(int, files);
    std::optional<SmallFileSystem> disk;
    QString file = m_dir.filePath(QStringLiteral("gone/printout.pdf"));
    if (free >= 0) {
        disk.emplace(SmallSize, free, files);
        if (!disk->isReady())
            QSKIP(qPrintable(CannotMount));
        file = disk->filePath(QStringLiteral("printout.pdf"));
    }
    m_printers.install({});
    PrintDialogs::setPdfFileHandler([&file](const QString &) { return file; });
    QList<Question> asked;
    const auto answered = answerQuestions(&asked, QStringLiteral("Save as PDF..."));
    press(printout);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(m_db->shown, QStringList{notSaved(file)});
    QVERIFY(!QFile::exists(file));
    QVERIFY(!QFile::exists(RememberedPrinters::filePath()));
}

void TestPrintouts::jobCarriesWhatTheDialogChose_data()
{
    QTest::addColumn<DialogSettings>("settings");
    QTest::addColumn<QStringList>("options"); // the job's, name=value
    const QStringList plain{QStringLiteral("media=A4"), QStringLiteral("sides=one-sided")};
    const auto with = [&plain](const QStringList &more) { return plain + more; };
    QTest::newRow("as the dialog opened") << DialogSettings{} << plain;
    QTest::newRow("2 copies collated")
        << DialogSettings{.copies = 2, .collate = true}
        << QStringList{"media=A4", "copies=2", "Collate=True", "sides=one-sided"};
    QTest::newRow("3 copies not collated")
        << DialogSettings{.copies = 3} << QStringList{"media=A4", "copies=3", "sides=one-sided"};
    QTest::newRow("landscape") << DialogSettings{.landscape = true} << with({"landscape="});
    QTest::newRow("4 pages per sheet")
        << DialogSettings{.options = {"number-up", "4", "number-up-layout", "lrtb"}}
        << with({"number-up=4", "number-up-layout=lrtb"});
    QTest::newRow("pages 2 to 3") << DialogSettings{.from = 2, .to = 3} << with({"page-ranges=2-3"});
    QTest::newRow("reverse") << DialogSettings{.reverse = true} << with({"outputorder=reverse"});
    QTest::newRow("pages 2 to 3, reverse")
        << DialogSettings{.from = 2, .to = 3, .reverse = true}
        << with({"page-ranges=2-3", "outputorder=reverse"});
    // The dialog's field of pages puts them on the printer and leaves them for the service.
    QTest::newRow("pages typed")
        << DialogSettings{.from = 1, .to = 3, .options = {"page-ranges", "1,3"}}
        << with({"page-ranges=1,3"});
    // Qt's dialog swaps them when the range starts on an even page.
    QTest::newRow("pages 2 to 3, even pages")
        << DialogSettings{.from = 2, .to = 3, .options = {"page-set", "odd"}}
        << with({"page-ranges=2-3", "page-set=even"});
    QTest::newRow("pages 1 to 3, odd pages")
        << DialogSettings{.from = 1, .to = 3, .options = {"page-set", "odd"}}
        << with({"page-ranges=1-3", "page-set=odd"});
    QTest::newRow("properties")
        << DialogSettings{.options = {"job-priority", "50", "job-sheets", "none,none",
                                      "print-color-mode", "monochrome"}}
        << with({"job-priority=50", "job-sheets=none,none", "print-color-mode=monochrome"});
}

// The customer list, three pages and more, printed on a printer: the print service gets the file
// of every page, whole, with the dialog's choices; the file is gone after the job.
void TestPrintouts::jobCarriesWhatTheDialogChose()
{
    QFETCH(DialogSettings, settings);
    QFETCH(QStringList, options);
    QVERIFY(addCustomers(ThreePages));
    m_printers.install({FakePrinters::office()});
    m_printers.toFile = false;
    m_printers.options = settings.options;
    m_printers.settings = [settings](QPrinter &printer) { applySettings(printer, settings); };
    QList<Received> received;
    PrintService::setSendHandler([&received](const PrintService::Job &job) {
        QStringList options;
        for (const auto &[name, value] : job.options)
            options.append(QString::fromUtf8(name + '=' + value));
        received.append({job.file, QFile::exists(job.file), PdfCheck::pages(job.file),
                         PdfCheck::words(job.file), options});
        return PrintService::Answer();
    });
    press(Printout::CustomerList);
    QCOMPARE(m_db->shown, QStringList());
    QCOMPARE(received.size(), 1);
    const Received &job = received.first();
    QCOMPARE(job.options, options);
    QVERIFY(job.existed);
    QCOMPARE(QFileInfo(job.file).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    // Every page, from the first customer to the last: the print service picks the range.
    QVERIFY2(job.pages >= 3, qPrintable(QString::number(job.pages)));
    const QList<PdfCheck::Word> first = PdfCheck::wordsNamed(job.words, QStringLiteral("Anna"));
    const QList<PdfCheck::Word> last = PdfCheck::wordsNamed(job.words, QStringLiteral("Z150"));
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.first().page, 1);
    QCOMPARE(last.size(), 1);
    QCOMPARE(last.first().page, job.pages);
    QVERIFY(!QFile::exists(job.file));
}

// "Save as PDF..." with no printer: the file the dialog starts with.
QString TestPrintouts::proposedPdfFile(Printout printout)
{
    m_printers.install({});
    QString proposed;
    PrintDialogs::setPdfFileHandler([&proposed](const QString &file) {
        proposed = file;
        return QString();
    });
    QList<Question> asked;
    const auto answered = answerQuestions(&asked, QStringLiteral("Save as PDF..."));
    press(printout);
    return proposed;
}

void TestPrintouts::printoutIsNamedByWhatItPrints_data()
{
    QTest::addColumn<Printout>("printout");
    QTest::addColumn<QString>("customer"); // the name the fixture's customer is given
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
    const auto add = [](const char *row, Printout printout, const QString &name) {
        QTest::newRow(row) << printout << QStringLiteral("Anna") << name
                           << name + QLatin1String(".pdf");
    };
    add("customer list", Printout::CustomerList, QStringLiteral("Customer list"));
    add("customer sheets", Printout::CustomerSheets, QStringLiteral("Customer sheets"));
    add("statement", Printout::Statement, QStringLiteral("Statement Anna March 2024"));
    add("month printout", Printout::Month, QStringLiteral("Month Anna March 2024"));
    add("print all", Printout::PrintAll, QStringLiteral("Month Anna March 2024"));
    add("amounts due", Printout::AmountsDue, QStringLiteral("Amounts due"));
    add("daily list", Printout::DailyList, QStringLiteral("Deliveries ") + today);
    add("label printer", Printout::LabelPrinter, QStringLiteral("Labels ") + today);
    add("label sheets 2 columns", Printout::LabelSheets2, QStringLiteral("Labels ") + today);
    add("label sheets 3 columns", Printout::LabelSheets3, QStringLiteral("Labels ") + today);
    QTest::newRow("statement of a name no file name holds")
        << Printout::Statement << QStringLiteral(" Anna/Bice: \"Forno\"\t")
        << QStringLiteral("Statement Anna/Bice: \"Forno\" March 2024")
        << QStringLiteral("Statement Anna-Bice- -Forno- March 2024.pdf");
}

// The job in the print service's queue, and the file "Save as PDF..." offers, say what the
// printout is.
void TestPrintouts::printoutIsNamedByWhatItPrints()
{
    QFETCH(Printout, printout);
    QFETCH(QString, customer);
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QVERIFY(appoggioSQLite::execute(QStringLiteral("update clienti set nome=? where id=1"),
                                    {customer}));
    m_printers.install({FakePrinters::office(), FakePrinters::labelPrinter()});
    m_printers.toFile = false;
    press(printout);
    QCOMPARE(m_db->shown, QStringList());
    QCOMPARE(m_printers.sent.size(), 1);
    QCOMPARE(m_printers.sent.first().title, name);

    HomeFolder home;
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("Documents"))));
    QCOMPARE(proposedPdfFile(printout), home.filePath(QStringLiteral("Documents/") + fileName));
}

void TestPrintouts::saveAsPdfStartsInTheDocumentsFolder_data()
{
    QTest::addColumn<QString>("documents"); // made in the home folder, when not empty
    QTest::addColumn<QString>("userDirs");  // the desktop's own name for it, when not empty
    QTest::newRow("Documents") << QStringLiteral("Documents") << QString();
    QTest::newRow("no documents folder: home") << QString() << QString();
    QTest::newRow("an Italian desktop's Documenti")
        << QStringLiteral("Documenti") << QStringLiteral("$HOME/Documenti");
    QTest::newRow("the desktop's documents folder missing: home")
        << QString() << QStringLiteral("$HOME/Documenti");
}

void TestPrintouts::saveAsPdfStartsInTheDocumentsFolder()
{
    QFETCH(QString, documents);
    QFETCH(QString, userDirs);
    HomeFolder home;
    if (!documents.isEmpty())
        QVERIFY(QDir().mkpath(home.filePath(documents)));
    const QString desktopDirs =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1String("/user-dirs.dirs");
    const auto removed = qScopeGuard([&desktopDirs] { QFile::remove(desktopDirs); });
    if (!userDirs.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(desktopDirs).absolutePath()));
        QFile file(desktopDirs);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("XDG_DOCUMENTS_DIR=\"" + userDirs.toUtf8() + "\"\n");
    }
    const QString folder = documents.isEmpty() ? QString() : documents + QLatin1Char('/');
    QCOMPARE(proposedPdfFile(Printout::AmountsDue),
             home.filePath(folder + QLatin1String("Amounts due.pdf")));
}

// The printers and answers for a printout that goes to file the way named, "Save as PDF..."
// answered.
void TestPrintouts::sendToFile(ToFile way, const QString &file)
{
    m_printers.install({FakePrinters::office(), FakePrinters::labelPrinter()});
    m_printers.pdf = file;
    m_printers.toFile = way == ToFile::Dialog;
    m_printers.pick = way == ToFile::Dialog ? QString() : FakePrinters::Office;
    (way == ToFile::ServiceStoppedAtTheJob ? m_printers.jobAnswer : m_printers.printerAnswer) =
        {Status::NoService, {}};
    PrintDialogs::setPdfFileHandler([file](const QString &) { return file; });
}

void TestPrintouts::fileHoldsThePagesTheDialogChose_data()
{
    QTest::addColumn<ToFile>("way");
    QTest::addColumn<Printout>("printout"); // the customer list has three pages
    QTest::addColumn<DialogSettings>("settings");
    QTest::addColumn<QList<int>>("pages"); // of the printout's, as the file holds them
    QTest::addColumn<QString>("beyond"); // what is said of the pages chosen beyond the last
    const std::pair<const char *, ToFile> ways[] = {
        {"print to file", ToFile::Dialog},
        {"save as PDF after the dialog", ToFile::ServiceStoppedAfterTheDialog},
        {"save as PDF at the job", ToFile::ServiceStoppedAtTheJob},
    };
    const auto list = Printout::CustomerList;
    for (const auto &[name, way] : ways) {
        QTest::addRow("%s, as the dialog opened", name)
            << way << list << DialogSettings{} << QList{1, 2, 3} << QString();
        QTest::addRow("%s, pages 2 to 3, reverse", name)
            << way << list << DialogSettings{.from = 2, .to = 3, .reverse = true} << QList{3, 2} << QString();
        QTest::addRow("%s, reverse", name)
            << way << list << DialogSettings{.reverse = true} << QList{3, 2, 1} << QString();
        QTest::addRow("%s, pages 2 to 5", name)
            << way << list << DialogSettings{.from = 2, .to = 5} << QList{2, 3}
            << QStringLiteral("The printout has 3 pages: there is nothing in pages 4 to 5.");
        QTest::addRow("%s, page 1, 2 copies", name)
            << way << list << DialogSettings{.copies = 2, .from = 1, .to = 1} << QList{1, 1} << QString();
        QTest::addRow("%s, pages 1 to 2, 2 copies collated", name)
            << way << list << DialogSettings{.copies = 2, .collate = true, .from = 1, .to = 2}
            << QList{1, 2, 1, 2} << QString();
        QTest::addRow("%s, pages 2 to 3, reverse, 2 copies not collated", name)
            << way << list << DialogSettings{.copies = 2, .from = 2, .to = 3, .reverse = true}
            << QList{3, 3, 2, 2} << QString();
        // Typed in the dialog's field of pages, left for the print service.
        if (way != ToFile::Dialog) {
            QTest::addRow("%s, pages typed", name)
                << way << list
                << DialogSettings{.from = 1, .to = 3, .options = {"page-ranges", "1,3"}}
                << QList{1, 3} << QString();
            QTest::addRow("%s, pages typed beyond the last", name)
                << way << list
                << DialogSettings{.from = 1, .to = 6, .options = {"page-ranges", "1,3,5-6"}}
                << QList{1, 3}
                << QStringLiteral("The printout has 3 pages: there is nothing in pages 5 to 6.");
        }
        // Odd or even pages, which only a printer offers; Qt's dialog swaps them for a range
        // that starts on an even page.
        if (way != ToFile::Dialog) {
            QTest::addRow("%s, odd pages", name)
                << way << list << DialogSettings{.options = {"page-set", "odd"}} << QList{1, 3} << QString();
            QTest::addRow("%s, even pages", name)
                << way << list << DialogSettings{.options = {"page-set", "even"}} << QList{2} << QString();
            QTest::addRow("%s, pages 2 to 3, odd pages, reverse", name)
                << way << list
                << DialogSettings{.from = 2, .to = 3, .reverse = true,
                                  .options = {"page-set", "even"}}
                << QList{3} << QString();
            QTest::addRow("%s, pages typed, even pages", name)
                << way << list
                << DialogSettings{.options = {"page-ranges", "1-3", "page-set", "even"}}
                << QList{2} << QString();
        }
    }
    for (const Named &named : everyPrintout()) {
        if (named.printout != list)
            QTest::addRow("print to file, %s, page 1, 2 copies", named.name)
                << ToFile::Dialog << named.printout
                << DialogSettings{.copies = 2, .from = 1, .to = 1} << QList{1, 1} << QString();
    }
}

// A file holds the pages the dialog chose, in its order and as many times, as a printer gives
// them; the baker is told where they are.
void TestPrintouts::fileHoldsThePagesTheDialogChose()
{
    QFETCH(ToFile, way);
    QFETCH(Printout, printout);
    QFETCH(DialogSettings, settings);
    QFETCH(QList<int>, pages);
    QFETCH(QString, beyond);
    if (printout == Printout::CustomerList)
        QVERIFY(addCustomers(ThreePages));
    m_printers.install({FakePrinters::office(), FakePrinters::labelPrinter()});
    m_printers.pick = QString();
    press(printout);
    const QStringList printed = pageTexts(m_pdf);
    if (printout == Printout::CustomerList)
        QCOMPARE(printed.size(), 3);

    const QString file = m_dir.filePath(QStringLiteral("chosen.pdf"));
    QFile::remove(file);
    m_db->shown.clear();
    QList<Question> asked;
    const auto answered = answerQuestions(&asked, SaveAsPdf);
    sendToFile(way, file);
    m_printers.settings = [settings](QPrinter &printer) { applySettings(printer, settings); };
    m_printers.options = settings.options;
    press(printout);
    QCOMPARE(asked.size(), way == ToFile::Dialog ? 0 : 1);
    QCOMPARE(m_db->shown, QStringList{savedText(file, beyond)});
    QStringList expected;
    for (const int page : pages)
        expected.append(printed.at(page - 1));
    QCOMPARE(pageTexts(file), expected);
    // Nothing is left beside the file.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("chosen.pdf*")}, QDir::Files),
             QStringList{QStringLiteral("chosen.pdf")});
    // Nothing of the pages left out, such as customers only another page names, is in the file.
    const QString every = m_dir.filePath(QStringLiteral("every.pdf"));
    QVERIFY(PdfCheck::listEveryPage(file, every));
    QStringList held = pageTexts(every);
    held.sort();
    expected.sort();
    QCOMPARE(held, expected);
}

void TestPrintouts::rangeBeyondTheLastPageIsSaidAndNothingPrinted_data()
{
    QTest::addColumn<bool>("toFile"); // else to the printer
    QTest::addColumn<int>("customers"); // beside the fixture's
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("said");
    for (const bool toFile : {false, true}) {
        const char *where = toFile ? "print to file" : "printer";
        QTest::addRow("%s, pages 5 to 6 of 3", where)
            << toFile << ThreePages << 5 << 6
            << QStringLiteral("The printout has 3 pages: there is nothing in pages 5 to 6.");
        QTest::addRow("%s, page 4 of 3", where)
            << toFile << ThreePages << 4 << 4
            << QStringLiteral("The printout has 3 pages: there is nothing in page 4.");
        QTest::addRow("%s, pages 2 to 3 of 1", where)
            << toFile << 0 << 2 << 3
            << QStringLiteral("The printout has 1 page: there is nothing in pages 2 to 3.");
        QTest::addRow("%s, page 2 of 1", where)
            << toFile << 0 << 2 << 2
            << QStringLiteral("The printout has 1 page: there is nothing in page 2.");
    }
}

// The print service would count no page of the range and print a blank one: nothing is sent or
// written, an older file stays as it was, and no printer is remembered.
void TestPrintouts::rangeBeyondTheLastPageIsSaidAndNothingPrinted()
{
    QFETCH(bool, toFile);
    QFETCH(int, customers);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, said);
    if (customers > 0)
        QVERIFY(addCustomers(customers));
    pickOffice2(Printout::CustomerList);
    m_printers.toFile = toFile;
    if (toFile)
        m_printers.pick = QString();
    m_printers.settings = [from, to](QPrinter &printer) {
        applySettings(printer, DialogSettings{.from = from, .to = to});
    };
    {
        QFile old(m_pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older");
    }
    const QByteArray before = remembered();
    press(Printout::CustomerList);
    QCOMPARE(m_db->shown, QStringList{said});
    QVERIFY(m_printers.sent.isEmpty());
    QCOMPARE(remembered(), before);
    QFile old(m_pdf);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("older"));
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("printout.pdf*")}, QDir::Files),
             QStringList{QStringLiteral("printout.pdf")});
}

void TestPrintouts::pdfReplacedOnAFullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<ToFile>("way");
    QTest::addColumn<bool>("noFileMore"); // the file system takes the old file and no other
    QTest::newRow("print to file") << ToFile::Dialog << false;
    QTest::newRow("print to file, no file more") << ToFile::Dialog << true;
    QTest::newRow("save as PDF after the dialog") << ToFile::ServiceStoppedAfterTheDialog << false;
    QTest::newRow("save as PDF at the job") << ToFile::ServiceStoppedAtTheJob << false;
    QTest::newRow("save as PDF at the job, no file more") << ToFile::ServiceStoppedAtTheJob << true;
}

// The disk has room for the old printout, not for the new one, which would cut the old short.
void TestPrintouts::pdfReplacedOnAFullDiskKeepsTheOldFile()
{
    QFETCH(ToFile, way);
    QFETCH(bool, noFileMore);
    SmallFileSystem disk(SmallSize, 4096, noFileMore ? 1 : -1);
    if (!disk.isReady())
        QSKIP(qPrintable(CannotMount));
    const QString file = disk.filePath(QStringLiteral("printout.pdf"));
    const QByteArray old = "%PDF-1.4 the printout of last month";
    {
        QFile older(file);
        QVERIFY(older.open(QIODevice::WriteOnly));
        QCOMPARE(older.write(old), old.size());
    }
    QVERIFY(addCustomers(ThreePages));
    QList<Question> asked;
    const auto answered = answerQuestions(&asked, SaveAsPdf);
    sendToFile(way, file);
    press(Printout::CustomerList);
    QCOMPARE(m_db->shown, QStringList{notSaved(file)});
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    QCOMPARE(disk.files(), QStringList{QStringLiteral("printout.pdf")});
}

// Every page in order: the file drawn beside the chosen one takes its place as it is, so a disk
// with room for one printout and not two holds it, and the file has the rights the one it
// replaces had.
void TestPrintouts::everyPageInOrderIsPutInPlaceAsDrawn()
{
    QVERIFY(addCustomers(ThreePages));
    m_printers.install({FakePrinters::office(), FakePrinters::labelPrinter()});
    m_printers.pick = QString();
    press(Printout::CustomerList);
    const QStringList printed = pageTexts(m_pdf);
    QCOMPARE(printed.size(), 3);
    const qint64 size = QFileInfo(m_pdf).size();
    constexpr qint64 Block = 4096;
    QVERIFY2(size > 3 * Block, "the printout fills more blocks than the room left beside it");
    m_db->shown.clear();

    // Room for the older file, the new one and two blocks more: not for the new one twice.
    SmallFileSystem disk(16 * size, Block + size + 2 * Block);
    if (!disk.isReady())
        QSKIP(qPrintable(CannotMount));
    const QString file = disk.filePath(QStringLiteral("printout.pdf"));
    {
        QFile older(file);
        QVERIFY(older.open(QIODevice::WriteOnly));
        QVERIFY(older.write("%PDF-1.4 the printout of last month") > 0);
        older.close();
        QVERIFY(older.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                     | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    sendToFile(ToFile::Dialog, file);
    press(Printout::CustomerList);
    QCOMPARE(m_db->shown, QStringList{QStringLiteral("The printout was saved in the file \"%1\".")
                                          .arg(QDir::toNativeSeparators(file))});
    QCOMPARE(pageTexts(file), printed);
    QCOMPARE(disk.files(), QStringList{QStringLiteral("printout.pdf")});
    QCOMPARE(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                 | QFileDevice::ReadOther);
}

// The customer list printed on Office2 with settings chosen in the dialog, the print service found
// stopped as way says.
void TestPrintouts::chooseOnOffice2(Way way, const DialogSettings &settings)
{
    pickOffice2(Printout::CustomerList);
    m_printers.settings = [settings](QPrinter &printer) { applySettings(printer, settings); };
    m_printers.options = settings.options;
    if (way != Way::Printer)
        (way == Way::ServiceStoppedAtTheJob ? m_printers.jobAnswer : m_printers.printerAnswer) =
            {Status::NoService, {}};
}

void TestPrintouts::choiceThatLeavesNoPageIsSaidAndNothingPrinted_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("customers"); // beside the fixture's
    QTest::addColumn<DialogSettings>("settings");
    QTest::addColumn<QString>("said");
    const std::pair<const char *, Way> ways[] = {
        {"printer", Way::Printer},
        {"save as PDF after the dialog", Way::ServiceStoppedAfterTheDialog},
        {"save as PDF at the job", Way::ServiceStoppedAtTheJob},
    };
    const QString noEvenPage = QStringLiteral("The printout has 1 page: there is no even page in it.");
    for (const auto &[name, way] : ways) {
        QTest::addRow("%s, even pages of 1", name)
            << way << 0 << DialogSettings{.options = {"page-set", "even"}} << noEvenPage;
        QTest::addRow("%s, pages 1 to 1, even pages, of 1", name)
            << way << 0 << DialogSettings{.from = 1, .to = 1, .options = {"page-set", "even"}}
            << noEvenPage;
        QTest::addRow("%s, pages 1 to 5, even pages, of 1", name)
            << way << 0 << DialogSettings{.from = 1, .to = 5, .options = {"page-set", "even"}}
            << noEvenPage;
        QTest::addRow("%s, page 3, even pages, of 3", name)
            << way << ThreePages
            << DialogSettings{.from = 3, .to = 3, .options = {"page-set", "even"}}
            << QStringLiteral(
                   "The printout has 3 pages: there is no even page among the pages chosen.");
        // Qt's dialog swaps odd and even for a range that starts on an even page.
        QTest::addRow("%s, page 2, odd pages, of 3", name)
            << way << ThreePages
            << DialogSettings{.from = 2, .to = 2, .options = {"page-set", "even"}}
            << QStringLiteral(
                   "The printout has 3 pages: there is no odd page among the pages chosen.");
        QTest::addRow("%s, pages typed, even pages, of 3", name)
            << way << ThreePages
            << DialogSettings{.from = 1, .to = 3,
                              .options = {"page-ranges", "1,3", "page-set", "even"}}
            << QStringLiteral(
                   "The printout has 3 pages: there is no even page among the pages chosen.");
    }
}

// A printer would give a blank page, and a file could hold no page: nothing is sent or written,
// and no printer is remembered.
void TestPrintouts::choiceThatLeavesNoPageIsSaidAndNothingPrinted()
{
    QFETCH(Way, way);
    QFETCH(int, customers);
    QFETCH(DialogSettings, settings);
    QFETCH(QString, said);
    if (customers > 0)
        QVERIFY(addCustomers(customers));
    chooseOnOffice2(way, settings);
    m_printers.toFile = false;
    const QString saved = m_dir.filePath(QStringLiteral("saved.pdf"));
    QFile::remove(saved);
    PrintDialogs::setPdfFileHandler([saved](const QString &) { return saved; });
    QList<Question> asked;
    const auto answered = answerQuestions(&asked, SaveAsPdf);
    const QByteArray before = remembered();
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    {
        const TemporaryFolderAt temporaryFolder(temporary.path());
        press(Printout::CustomerList);
    }
    QCOMPARE(m_db->shown, QStringList{said});
    // Asked to save as PDF only when the service was found stopped before anything was drawn.
    QCOMPARE(asked.size(), way == Way::ServiceStoppedAfterTheDialog ? 1 : 0);
    QVERIFY(m_printers.sent.isEmpty());
    QVERIFY(!QFile::exists(saved));
    QCOMPARE(remembered(), before);
    QCOMPARE(QDir(temporary.path()).entryList(QDir::Files), QStringList());
}

void TestPrintouts::rangePartlyBeyondTheLastPagePrintsWhatThereIs_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("printToFile"); // in the dialog, else the way says
    QTest::addColumn<DialogSettings>("settings");
    QTest::addColumn<QString>("said"); // before what is said of the other pages
    const std::pair<const char *, Way> ways[] = {
        {"printer", Way::Printer},
        {"save as PDF after the dialog", Way::ServiceStoppedAfterTheDialog},
        {"save as PDF at the job", Way::ServiceStoppedAtTheJob},
    };
    const QString nothingIn2To5 =
        QStringLiteral("The printout has 1 page: there is nothing in pages 2 to 5.");
    for (const auto &[name, way] : ways) {
        QTest::addRow("%s, pages 1 to 5 of 1", name)
            << way << false << DialogSettings{.from = 1, .to = 5} << nothingIn2To5;
        QTest::addRow("%s, pages typed 1,3 of 1", name)
            << way << false << DialogSettings{.from = 1, .to = 3, .options = {"page-ranges", "1,3"}}
            << QStringLiteral("The printout has 1 page: there is nothing in page 3.");
    }
    QTest::newRow("print to file, pages 1 to 5 of 1")
        << Way::Printer << true << DialogSettings{.from = 1, .to = 5} << nothingIn2To5;
}

// The pages there are print; the pages that are not are named.
void TestPrintouts::rangePartlyBeyondTheLastPagePrintsWhatThereIs()
{
    QFETCH(Way, way);
    QFETCH(bool, printToFile);
    QFETCH(DialogSettings, settings);
    QFETCH(QString, said);
    const QString saved = m_dir.filePath(QStringLiteral("saved.pdf"));
    QFile::remove(saved);
    chooseOnOffice2(way, settings);
    m_printers.toFile = printToFile;
    m_printers.pdf = saved;
    if (printToFile)
        m_printers.pick = QString();
    PrintDialogs::setPdfFileHandler([saved](const QString &) { return saved; });
    int pagesSent = 0;
    PrintService::setSendHandler([&](const PrintService::Job &job) {
        m_printers.sent.append(job);
        pagesSent = PdfCheck::pages(job.file);
        return m_printers.jobAnswer;
    });
    QList<Question> asked;
    const auto answered = answerQuestions(&asked, SaveAsPdf);
    press(Printout::CustomerList);
    if (way == Way::Printer && !printToFile) {
        QCOMPARE(m_db->shown,
                 QStringList{said + QStringLiteral(" The other pages chosen were printed.")});
        QCOMPARE(m_printers.sent.size(), 1);
        QCOMPARE(pagesSent, 1);
        return;
    }
    QCOMPARE(m_db->shown, QStringList{savedText(saved, said)});
    QCOMPARE(PdfCheck::pages(saved), 1);
    QVERIFY(PdfCheck::wordsNamed(PdfCheck::words(saved), QStringLiteral("Anna")).size() == 1);
}

namespace {

// The program's own print dialog answered through its widgets as the baker answers it: "Print to
// File (PDF)" into file, pages typed in its field of pages (under Options) when pages is not
// empty, then Print. A box the dialog shows is noted in boxes and closed, and the dialog then
// cancelled.
class PrintDialogAnswer
{
public:
    PrintDialogAnswer(const QString &file, const QString &pages)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this, file, pages] { answer(file, pages); });
        m_timer.start();
    }
    Q_DISABLE_COPY_MOVE(PrintDialogAnswer)

    int opened = 0;
    QStringList boxes;
    // Whether the field of pages took what was typed.
    bool pagesTyped = false;

private:
    void answer(const QString &file, const QString &pages)
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes.append(box->text());
            box->accept();
            return;
        }
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        if (!dialog)
            return;
        if (std::exchange(m_answered, dialog) == dialog) {
            dialog->reject();
            return;
        }
        ++opened;
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        QVERIFY(printers);
        printers->setCurrentIndex(printers->count() - 1);
        auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        QVERIFY(fileName);
        fileName->selectAll();
        QTest::keyClicks(fileName, file);
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        if (!pages.isEmpty()) {
            for (QAbstractButton *button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole)
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            auto *copies = dialog->findChild<QWidget *>(QStringLiteral("copiesTab"));
            auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("tabs"));
            QVERIFY(copies && tabs);
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                              tabs->tabBar()->tabRect(tabs->indexOf(copies)).center());
            auto *pagesButton = dialog->findChild<QRadioButton *>(QStringLiteral("pagesRadioButton"));
            auto *pagesField = dialog->findChild<QLineEdit *>(QStringLiteral("pagesLineEdit"));
            QVERIFY(pagesButton && pagesField);
            QTest::mouseClick(pagesButton, Qt::LeftButton);
            QTest::keyClicks(pagesField, pages);
            pagesTyped = pagesButton->isChecked() && pagesField->text() == pages;
        }
        // Pressed once this turn is over: a timer does not fire within its own turn, and a box
        // the press opens is answered by the next.
        QPushButton *print = buttons->button(QDialogButtonBox::Ok);
        QTimer::singleShot(0, print, [print] { QTest::mouseClick(print, Qt::LeftButton); });
    }

    QTimer m_timer;
    QPrintDialog *m_answered = nullptr;
};

} // namespace

void TestPrintouts::pagesTypedInThePrintDialogArePrinted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("pages"); // of the printout's, as the file holds them; none: refused
    QTest::addColumn<QString>("beyond");
    QTest::newRow("2") << QStringLiteral("2") << QList{2} << QString();
    QTest::newRow("1-2") << QStringLiteral("1-2") << QList{1, 2} << QString();
    QTest::newRow("1,3") << QStringLiteral("1,3") << QList{1, 3} << QString();
    QTest::newRow("1,3,5-6") << QStringLiteral("1,3,5-6") << QList{1, 3}
                             << QStringLiteral("The printout has 3 pages: there is nothing in "
                                               "pages 5 to 6.");
    QTest::newRow("no pages named") << QStringLiteral("two") << QList<int>() << QString();
}

// The field of pages of the print dialog itself, which Qt 6.4 refuses whatever is typed there.
void TestPrintouts::pagesTypedInThePrintDialogArePrinted()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, pages);
    QFETCH(QString, beyond);
    QVERIFY(addCustomers(ThreePages));
    m_printers.install({FakePrinters::office()});
    m_printers.pick = QString();
    press(Printout::CustomerList);
    const QStringList printed = pageTexts(m_pdf);
    QCOMPARE(printed.size(), 3);

    // The real dialog, answered through its widgets.
    PrintDialogs::setChoiceHandler({});
    PrintDialogs::setPrintHandler({});
    m_db->shown.clear();
    const QString file = m_dir.filePath(QStringLiteral("typed.pdf"));
    QFile::remove(file);
    std::optional<PrintDialogAnswer> dialog;
    dialog.emplace(file, typed);
    press(Printout::CustomerList);
    const int opened = dialog->opened;
    const bool pagesTyped = dialog->pagesTyped;
    const QStringList boxes = dialog->boxes;
    dialog.reset();
    QCOMPARE(opened, 1);
    QVERIFY(pagesTyped);
    if (pages.isEmpty()) {
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(typed + QLatin1String(" does not follow")),
                 qPrintable(boxes.first()));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(m_db->shown, QStringList());
        return;
    }
    QCOMPARE(boxes, QStringList());
    QCOMPARE(m_db->shown, QStringList{savedText(file, beyond)});
    QStringList expected;
    for (const int page : pages)
        expected.append(printed.at(page - 1));
    QCOMPARE(pageTexts(file), expected);
}

void TestPrintouts::labelsPrintedToAFileInThePrintDialogKeepTheLabelPaper_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Italy);
}

// The dialog's own choice of a file puts Letter, or its default paper, on the job.
void TestPrintouts::labelsPrintedToAFileInThePrintDialogKeepTheLabelPaper()
{
    QFETCH(QLocale, locale);
    const QLocale before;
    QLocale::setDefault(locale);
    const auto restored = qScopeGuard([before] { QLocale::setDefault(before); });
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into acquisti (idcli,data,giorno,mese,anno,codice,descrizione,"
                       "prezzo,quantita,totale,consegnato,pagato) "
                       "select idcli,data,giorno,mese,anno,'P2','Latte',1,1,1,0,0 from acquisti "
                       "where id=11")));
    FakePrinters::setPrinters({FakePrinters::office(), FakePrinters::labelPrinter()});
    // The labels' page setup, on label paper.
    PrintDialogs::setPageSetupHandler([](QPrinter &printer) {
        printer.setPageSize(FakePrinters::labelPaper());
        return true;
    });
    const QString file = m_dir.filePath(QStringLiteral("labels.pdf"));
    QFile::remove(file);
    std::optional<PrintDialogAnswer> dialog;
    dialog.emplace(file, QString());
    press(Printout::LabelPrinter);
    const int opened = dialog->opened;
    dialog.reset();
    QCOMPARE(opened, 1);
    QCOMPARE(m_db->shown, QStringList{savedText(file)});
    QCOMPARE(PdfCheck::pages(file), 2);
    const QString size = PdfCheck::info(file, QStringLiteral("Page size"));
    static const QRegularExpression points(QStringLiteral(R"(^([\d.]+) x ([\d.]+) pts)"));
    const QRegularExpressionMatch match = points.match(size);
    QVERIFY2(match.hasMatch(), qPrintable(size));
    const QSizeF label = FakePrinters::labelPaper().size(QPageSize::Point);
    QVERIFY2(qAbs(match.captured(1).toDouble() - label.width()) < 1.0
                 && qAbs(match.captured(2).toDouble() - label.height()) < 1.0,
             qPrintable(size));
}

void TestPrintouts::longPrintoutShowsTheWaitWindowWhileItIsMade_data()
{
    QTest::addColumn<Printout>("printout");
    QTest::addColumn<bool>("many"); // pages, else one
    QTest::addColumn<bool>("toFile"); // chosen in the print dialog, else the printer
    QTest::addColumn<PrintService::Answer>("answer"); // the print service's, to the job
    QTest::addColumn<QString>("said"); // of a job not taken
    const Named printouts[] = {
        {"customer list", Printout::CustomerList},
        {"amounts due", Printout::AmountsDue},
        {"label printer", Printout::LabelPrinter},
        {"label sheets 3 columns", Printout::LabelSheets3},
    };
    for (const Named &named : printouts) {
        for (const bool many : {true, false}) {
            const char *pages = many ? "many pages" : "one page";
            QTest::addRow("%s, %s, printer", named.name, pages)
                << named.printout << many << false << PrintService::Answer() << QString();
            QTest::addRow("%s, %s, file chosen in the dialog", named.name, pages)
                << named.printout << many << true << PrintService::Answer() << QString();
        }
        QTest::addRow("%s, many pages, printer not accepting", named.name)
            << named.printout << true << false << Refusals[0].answer
            << QString::fromUtf8(Refusals[0].said);
        QTest::addRow("%s, many pages, print service stopped, saved as PDF", named.name)
            << named.printout << true << false << Refusals[3].answer
            << QString::fromUtf8(Refusals[3].said);
    }
}

// The wait window shows while a printout of many pages is drawn, read back and sent or kept, is
// gone before anything is said or asked, and changes nothing of what is printed; a printout of
// one page shows none. Whatever this computer's speed, the work counts as longer than a moment.
void TestPrintouts::longPrintoutShowsTheWaitWindowWhileItIsMade()
{
    QFETCH(Printout, printout);
    QFETCH(bool, many);
    QFETCH(bool, toFile);
    QFETCH(PrintService::Answer, answer);
    QFETCH(QString, said);
    if (many)
        QVERIFY(addCustomersWithTodaysPurchase());
    const bool labels = printout == Printout::LabelPrinter;
    m_printers.install({FakePrinters::office(), FakePrinters::labelPrinter()});
    if (labels)
        m_printers.paper = FakePrinters::labelPaper();
    m_printers.pick = toFile ? QString() : labels ? FakePrinters::Labels : FakePrinters::Office;
    StartupWait::setMoment(0);

    // As drawn with no wait window at all.
    press(printout);
    const QStringList drawn = pageTexts(m_pdf);
    QCOMPARE(drawn.size() > 1, many);
    QVERIFY(QFile::remove(m_pdf));
    m_printers.sent.clear();
    m_db->shown.clear();

    StartupWait::setWindowMaker(
        [](StartupWait::Work work) -> QWidget * { return FinestraWait::forWork(work); });
    m_printers.jobAnswer = answer;
    std::optional<bool> openAtTheJob;
    PrintService::setSendHandler([&](const PrintService::Job &job) {
        openAtTheJob = waitWindowOpen();
        m_printers.sent.append(job);
        return m_printers.jobAnswer;
    });
    QStringList saidOverIt;
    Messages::setShowHandler([&](const QString &text) {
        m_db->shown.append(text);
        if (waitWindowOpen())
            saidOverIt.append(text);
    });
    const QString saved = m_dir.filePath(QStringLiteral("saved.pdf"));
    QFile::remove(saved);
    bool askedOverIt = false;
    PrintDialogs::setPdfFileHandler([&](const QString &) {
        askedOverIt = askedOverIt || waitWindowOpen();
        return saved;
    });
    QList<Question> asked;
    Messages::setAskHandler([&](const QString &m, const QString &e, const QStringList &b, int d,
                                int c) {
        askedOverIt = askedOverIt || waitWindowOpen();
        asked.append({m, e, b, d, c});
        return int(b.indexOf(SaveAsPdf));
    });
    const auto answered = qScopeGuard([] { Messages::setAskHandler({}); });
    WaitWindowsShown shown;
    press(printout);

    QCOMPARE(shown.texts, many ? QStringList{PreparingPrintout} : QStringList());
    QVERIFY(!waitWindowOpen());
    QVERIFY2(saidOverIt.isEmpty(), qPrintable(saidOverIt.join(QLatin1Char('|'))));
    QVERIFY(!askedOverIt);
    QCOMPARE(m_printers.sent.size(), toFile ? 0 : 1);
    if (!toFile)
        QCOMPARE(openAtTheJob, std::optional<bool>(many));
    // The refusal names the printer chosen.
    said.replace(FakePrinters::Office2, *m_printers.pick);
    if (answer.status == Status::NotAccepting) {
        QCOMPARE(m_db->shown, QStringList{said});
        return;
    }
    if (answer.status == Status::NoService) {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().message, said);
        QCOMPARE(pageTexts(saved), drawn);
        return;
    }
    QVERIFY(asked.isEmpty());
    QCOMPARE(pageTexts(m_pdf), drawn);
}

QTEST_MAIN(TestPrintouts)
#include "tst_printouts.moc"
