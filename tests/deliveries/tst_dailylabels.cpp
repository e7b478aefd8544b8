// The label group of the daily page: the preview card following the list's selection and the
// two popups, and the Print button printing the listed day in the layout of the radio buttons.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSqlQuery>
#include <QtTest>

#include "../controls/testdatabase.h"
#include "../questions.h"
#include "../testfolders.h"
#include "../labels/cardcheck.h"
#include "../printing/fakeprinters.h"
#include "../printing/pdfcheck.h"
#include "core/database.h"
#include "deliveries/containercalendariogiorno.h"
#include "printing/formatostampa.h"
#include "printing/printdialogs.h"
#include "printing/rememberedprinters.h"

#include <algorithm>
#include <memory>

namespace {

using CardCheck::inkIn;
using Page = ContainerCalendarioGiorno;

const QDate Day(2024, 3, 15);
const QRgb Grey = qRgb(204, 204, 204);
// The answer to a gone label printer that prints the labels elsewhere now.
const QString AnotherPrinter = QStringLiteral("Another Printer...");

bool seed()
{
    return TestDatabase::run({
        QStringLiteral("PRAGMA synchronous=OFF"),
        QStringLiteral("insert into clienti (id,nome,indirizzo,cap,comune,prov,zona) values "
                       "(1,'Rossi Mario','Via Roma 1','00100','Roma','RM','CENTRO'),"
                       "(2,'Bianchi Anna','Piazza 2','20100','Milano','MI','CENTRO')"),
        QStringLiteral("insert into acquisti (id,idcli,data,giorno,mese,anno,codice,descrizione,"
                       "prezzo,quantita,totale,consegnato,pagato) values "
                       "(10,1,'2024-03-15',15,3,2024,'P1','Pane',2.5,2,5,0,0),"
                       "(11,1,'2024-03-15',15,3,2024,'C1','Cornetto',1,3,3,0,0),"
                       "(12,2,'2024-03-15',15,3,2024,'P1','Pane',2.5,1,2.5,0,0),"
                       "(13,1,'2024-03-16',16,3,2024,'X1','Altro',1,1,1,0,0)"),
    });
}

QImage card(const Page &page)
{
    return page.CanvasAnteprima()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// The row of the list holding this purchase id, or -1.
int rowOf(const Page &page, const QString &purchase)
{
    for (int r = 0; r < page.ListaGiorno()->ListCount(); ++r) {
        if (page.purchaseId(r) == purchase)
            return r;
    }
    return -1;
}

double storedQuantity(int purchase)
{
    QSqlQuery query(appoggioSQLite::db());
    query.prepare(QStringLiteral("select quantita from acquisti where id=?"));
    query.addBindValue(purchase);
    return query.exec() && query.next() ? query.value(0).toDouble() : -1;
}

// A row for each way of printing the labels, by its radio button.
void addLayouts()
{
    QTest::addColumn<QString>("radio");
    QTest::newRow("label printer") << QStringLiteral("RadioDymo");
    QTest::newRow("89 x 36 on A4") << QStringLiteral("RadioA4");
    QTest::newRow("70 x 36 on A4") << QStringLiteral("RadioA5");
}

} // namespace

class TestDailyLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openingShowsTheEmptyCard();
    void purchaseRowShowsItsLabelAndAHeadingRowTheEmptyCard();
    void popupsRedrawOnlyWhileAPurchaseRowIsSelected();
    void previewReadsTheDayTheListWasBuiltFor();
    void popupChangeStoresTheOpenEditFirst();
    void storedEditRedrawsTheCard();
    void printStoresTheOpenEditFirst_data();
    void printStoresTheOpenEditFirst();
    void thirdDecimalIsPrintedOnTheLabel_data();
    void thirdDecimalIsPrintedOnTheLabel();
    void refusedQuantityLeavesTheStoredOneOnTheLabel_data();
    void refusedQuantityLeavesTheStoredOneOnTheLabel();
    void printFollowsTheRadioButtons_data();
    void printFollowsTheRadioButtons();
    void confirmedPageSetupPrintsWhenItCannotBeStored_data();
    void confirmedPageSetupPrintsWhenItCannotBeStored();
    void provinceIsPrintedOnlyWhereThereIsOne_data();
    void provinceIsPrintedOnlyWhereThereIsOne();
    void longNameAndAddressPrintWholeOnTheLabel_data();
    void longNameAndAddressPrintWholeOnTheLabel();
    void eachBlockOfALabelIsPrintedInOneSize_data();
    void eachBlockOfALabelIsPrintedInOneSize();
    void sheetsPrintOnlyOnAPrinterThatTakesA4_data();
    void sheetsPrintOnlyOnAPrinterThatTakesA4();
    void labelPrinterRunStartsWhereTheLastOneChose();
    void labelRunKeepsItsPaperUnlessAnotherIsChosenInTheDialog();
    void goneLabelPrinterIsNamedAndNothingPrints_data();
    void goneLabelPrinterIsNamedAndNothingPrints();
    void officePaperIsNotKeptAsTheLabelPrinter_data();
    void officePaperIsNotKeptAsTheLabelPrinter();
    void officePrinterKeptEarlierIsNoLabelPrinter();
    void anotherPrintersLabelPaperMakesItTheLabelPrinter();
    void noPrinterSaysWhatToDo_data();
    void noPrinterSaysWhatToDo();
    void fileTakenWhileTheDialogIsOpenPrintsNoLabelAndKeepsNoPrinter_data();
    void fileTakenWhileTheDialogIsOpenPrintsNoLabelAndKeepsNoPrinter();
    void sheetAfterAPrintoutThatPrintedNothingStartsAtItsFirstLabel_data();
    void sheetAfterAPrintoutThatPrintedNothingStartsAtItsFirstLabel();
    void positionMethodsKnowOnlyTheirSheet();
    void troncaRigaPerStampaCutsLongLines();

private:
    void showDay();
    void restart();
    void typeQuantity(const QString &purchase, const QString &text);
    void unblockPageSetupFile();
    void storeLabelSetup(const QString &printerName);
    void print(const QString &radio);
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Page> m_page;
    QTemporaryDir m_dir;
    QString m_pdf;
    std::optional<TestFolders> m_folders;
    FakePrinters m_printers;
};

void TestDailyLabels::initTestCase()
{
    QVERIFY(m_folders.emplace().isValid());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestDailyLabels::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    QVERIFY(seed());
    m_pdf = m_dir.filePath(QStringLiteral("labels.pdf"));
    QFile::remove(m_pdf);

    storeLabelSetup(QString());
    QFile::remove(RememberedPrinters::filePath());
    m_printers = FakePrinters();
    m_printers.pdf = m_pdf;
    // Printed on the printer the dialog opened on, into the test's file.
    FakePrinters::setPrinters({FakePrinters::office(), FakePrinters::labelPrinter()});
    PrintDialogs::setChoiceHandler([this](QPrinter &printer, QString &) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        return true;
    });

    m_page = std::make_unique<Page>();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestDailyLabels::cleanup()
{
    m_page.reset();
    m_db.reset();
    PrintDialogs::setPrintHandler({});
    PrintDialogs::setPageSetupHandler({});
    FakePrinters::uninstall();
    unblockPageSetupFile();
}

// The label paper as the page-setup dialog stores it, naming printerName.
void TestDailyLabels::storeLabelSetup(const QString &printerName)
{
    QPrinter label;
    label.setPageSize(FakePrinters::labelPaper());
    QDir().mkpath(QFileInfo(FormatoStampa::prefsFilePath()).absolutePath());
    QSaveFile file(FormatoStampa::prefsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(FormatoStampa::setupString(label, printerName).toUtf8());
    QVERIFY(file.commit());
}

// Print pressed with the radio button set, as the baker does, on a fresh PDF.
void TestDailyLabels::print(const QString &radio)
{
    QFile::remove(m_pdf);
    m_page->findChild<QRadioButton *>(radio)->click();
    m_page->BevelButton2()->click();
}

// Whatever stood in the way of the page-setup file goes, and its folder is a folder again.
void TestDailyLabels::unblockPageSetupFile()
{
    const QString prefs = FormatoStampa::prefsFilePath();
    const QFileInfo settings(QFileInfo(prefs).absolutePath());
    if (settings.exists() && !settings.isDir())
        QFile::remove(settings.filePath());
    QDir().mkpath(settings.filePath());
    QFile::setPermissions(prefs, QFile::ReadOwner | QFile::WriteOwner);
    if (QFileInfo(prefs).isDir())
        QDir(prefs).removeRecursively();
}

// Shows the fixture's day through the menus and its day button, as a user does.
void TestDailyLabels::showDay()
{
    m_page->PopupYear()->setCurrentIndex(Day.year() - Page::FirstYear);
    m_page->PopupMonth()->setCurrentIndex(Day.month() - 1);
    for (int i = 0; i < Page::DayButtonCount; ++i) {
        QPushButton *button = m_page->BevelButton1(i);
        if (!button->isHidden() && button->text() == QString::number(Day.day())) {
            button->click();
            break;
        }
    }
    QCOMPARE(m_page->listDate(), Day);
}

// The program started again: a new page on the same files, showing the fixture's day.
void TestDailyLabels::restart()
{
    m_page = std::make_unique<Page>();
    m_page->show();
    showDay();
}

// Leaves the quantity editor of the purchase's row open with text in it.
void TestDailyLabels::typeQuantity(const QString &purchase, const QString &text)
{
    ListBoxModificabili *list = m_page->ListaGiorno();
    QVERIFY(list->EditCellAt(rowOf(*m_page, purchase), Page::ColQuantita));
    list->ActiveTextControl()->selectAll();
    QTest::keyClicks(list->ActiveTextControl(), text);
}

void TestDailyLabels::openingShowsTheEmptyCard()
{
    const QImage empty = card(*m_page);
    QCOMPARE(empty.size(), QSize(252, 102));
    QCOMPARE(empty.pixel(126, 51), Grey);
    QCOMPARE(empty.pixel(0, 0), qRgb(255, 255, 255));
    QVERIFY(!inkIn(empty, empty.rect()));
}

void TestDailyLabels::purchaseRowShowsItsLabelAndAHeadingRowTheEmptyCard()
{
    showDay();
    const int row = rowOf(*m_page, QStringLiteral("11"));
    QVERIFY(row > 0);
    m_page->ListaGiorno()->setListIndex(row);
    QCOMPARE(m_page->IdRigaGiorno, QStringLiteral("11"));
    QImage shown = card(*m_page);
    QVERIFY(inkIn(shown, QRect(5, 3, 100, 13)));   // the name
    QVERIFY(inkIn(shown, QRect(5, 51, 150, 10)));  // the row's own line in slot 1
    QVERIFY(!inkIn(shown, QRect(0, 62, 252, 40))); // and no other

    m_page->ListaGiorno()->setListIndex(0); // the customer's heading row
    QVERIFY(m_page->IdRigaGiorno.isEmpty());
    shown = card(*m_page);
    QVERIFY(!inkIn(shown, shown.rect()));
    QCOMPARE(shown.pixel(126, 51), Grey);
}

void TestDailyLabels::popupsRedrawOnlyWhileAPurchaseRowIsSelected()
{
    showDay();
    m_page->ListaGiorno()->setListIndex(0);
    m_page->StileEtichetta()->setCurrentIndex(1);
    m_page->ImpostazioneEtichetta()->setCurrentIndex(1);
    QVERIFY(!inkIn(card(*m_page), QRect(0, 0, 252, 102)));

    m_page->ListaGiorno()->setListIndex(rowOf(*m_page, QStringLiteral("10")));
    QImage shown = card(*m_page);
    // Big name and no address; both of the customer's lines of the day.
    QVERIFY(!inkIn(shown, QRect(0, 37, 252, 12)));
    QVERIFY(inkIn(shown, QRect(5, 51, 150, 10)));
    QVERIFY(inkIn(shown, QRect(5, 61, 150, 10)));
    QVERIFY(!inkIn(shown, QRect(0, 72, 252, 30)));

    m_page->StileEtichetta()->setCurrentIndex(0);
    shown = card(*m_page);
    QVERIFY(inkIn(shown, QRect(0, 37, 252, 12))); // the address's second line
}

void TestDailyLabels::previewReadsTheDayTheListWasBuiltFor()
{
    showDay();
    m_page->ImpostazioneEtichetta()->setCurrentIndex(1);
    m_page->ListaGiorno()->setListIndex(rowOf(*m_page, QStringLiteral("10")));
    // Another month in the menus moves the calendar's day, not the list.
    m_page->PopupMonth()->setCurrentIndex(Day.month());
    QVERIFY(m_page->whichDate.month() != Day.month());
    m_page->StileEtichetta()->setCurrentIndex(1);
    const QImage shown = card(*m_page);
    QVERIFY(inkIn(shown, QRect(5, 51, 150, 10)));
    QVERIFY(inkIn(shown, QRect(5, 61, 150, 10)));
}

void TestDailyLabels::popupChangeStoresTheOpenEditFirst()
{
    showDay();
    m_page->ListaGiorno()->setListIndex(rowOf(*m_page, QStringLiteral("10")));
    const QImage before = card(*m_page);
    typeQuantity(QStringLiteral("10"), QStringLiteral("5"));
    m_page->StileEtichetta()->setCurrentIndex(1);
    QCOMPARE(m_page->ListaGiorno()->editingRow(), -1);
    QCOMPARE(storedQuantity(10), 5.0);
    // Back in the first style, the card shows the new quantity.
    m_page->StileEtichetta()->setCurrentIndex(0);
    QVERIFY(card(*m_page) != before);
    QVERIFY(m_db->shown.isEmpty());
}

void TestDailyLabels::storedEditRedrawsTheCard()
{
    showDay();
    m_page->ListaGiorno()->setListIndex(rowOf(*m_page, QStringLiteral("10")));
    const QImage before = card(*m_page);
    typeQuantity(QStringLiteral("10"), QStringLiteral("5"));
    QCOMPARE(card(*m_page), before);
    m_page->ListaGiorno()->finishEditing();
    QCOMPARE(storedQuantity(10), 5.0);
    QVERIFY(card(*m_page) != before);
    // Back to the old quantity, the card is the old one again.
    typeQuantity(QStringLiteral("10"), QStringLiteral("2.00"));
    m_page->ListaGiorno()->finishEditing();
    QCOMPARE(card(*m_page), before);
    QVERIFY(m_db->shown.isEmpty());
}

void TestDailyLabels::printStoresTheOpenEditFirst_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("quantity"); // as printed
    // The row's own line and the day read both show the stored number as the list does.
    QTest::newRow("label printer, the row's own line") << QStringLiteral("RadioDymo") << 0 << QStringLiteral("5.00No.");
    QTest::newRow("label printer, the day read") << QStringLiteral("RadioDymo") << 1 << QStringLiteral("5.00No.");
    QTest::newRow("70 x 36 on A4, the row's own line") << QStringLiteral("RadioA5") << 0 << QStringLiteral("5.00No.");
}

void TestDailyLabels::printStoresTheOpenEditFirst()
{
    QFETCH(QString, radio);
    QFETCH(int, option);
    QFETCH(QString, quantity);
    showDay();
    m_page->findChild<QRadioButton *>(radio)->click();
    m_page->ImpostazioneEtichetta()->setCurrentIndex(option);
    typeQuantity(QStringLiteral("10"), QStringLiteral("5"));
    m_page->BevelButton2()->click();
    const auto words = PdfCheck::words(m_pdf);
    QCOMPARE(PdfCheck::wordsNamed(words, quantity).size(), 1);
    QVERIFY(PdfCheck::wordsNamed(words, QStringLiteral("2.00No.")).isEmpty());
    QCOMPARE(storedQuantity(10), 5.0);
    QVERIFY(m_db->shown.isEmpty());
}

void TestDailyLabels::thirdDecimalIsPrintedOnTheLabel_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("the row's own line") << 0;
    QTest::newRow("the day read") << 1;
}

// A weighed quantity tells the driver what to deliver: "x 0.375", not "x 0.38".
void TestDailyLabels::thirdDecimalIsPrintedOnTheLabel()
{
    QFETCH(int, option);
    QVERIFY(TestDatabase::run({QStringLiteral(
        "update acquisti set prezzo=3.125, quantita=0.375, totale=1.171875 where id=11")}));
    showDay();
    m_page->findChild<QRadioButton *>(QStringLiteral("RadioDymo"))->click();
    m_page->ImpostazioneEtichetta()->setCurrentIndex(option);
    m_page->BevelButton2()->click();

    const auto words = PdfCheck::words(m_pdf);
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("0.375No.")).size(), 1);
    QVERIFY(PdfCheck::wordsNamed(words, QStringLiteral("0.38No.")).isEmpty());
    // Its line: "C1 Cornetto - 3.125 x 0.375No."
    const auto weighed = std::find_if(words.cbegin(), words.cend(), [](const PdfCheck::Word &w) {
        return w.text == QLatin1String("0.375No.");
    });
    QVERIFY(weighed - words.cbegin() >= 2);
    QCOMPARE((weighed - 1)->text, QStringLiteral("x"));
    QCOMPARE((weighed - 2)->text, QStringLiteral("3.125"));
    QVERIFY(m_db->shown.isEmpty());
}

void TestDailyLabels::refusedQuantityLeavesTheStoredOneOnTheLabel_data()
{
    addLayouts();
}

void TestDailyLabels::refusedQuantityLeavesTheStoredOneOnTheLabel()
{
    QFETCH(QString, radio);
    showDay();
    m_page->findChild<QRadioButton *>(radio)->click();
    ListBoxModificabili *list = m_page->ListaGiorno();
    const int row = rowOf(*m_page, QStringLiteral("10"));
    m_page->ListaGiorno()->setListIndex(row);
    const QImage before = card(*m_page);

    // A click opens the cell; "6x" and Return.
    const QRect cell = list->visualRect(list->listModel()->index(row, Page::ColQuantita));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QLineEdit *editor = list->ActiveTextControl();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("6x"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!list->ActiveTextControl());
    QCOMPARE(m_db->shown, QStringList{QString::fromUtf8("The value entered is not a valid number!")});
    QCOMPARE(storedQuantity(10), 2.0);
    // The row shows what is stored, and so does its card, also when drawn again.
    QCOMPARE(list->Cell(row, Page::ColQuantita), QStringLiteral("2.00"));
    QCOMPARE(list->Cell(row, Page::ColTotale), QStringLiteral("5.00"));
    QCOMPARE(card(*m_page), before);
    m_page->StileEtichetta()->setCurrentIndex(1);
    m_page->StileEtichetta()->setCurrentIndex(0);
    QCOMPARE(card(*m_page), before);

    m_page->BevelButton2()->click();
    const auto words = PdfCheck::words(m_pdf);
    QVERIFY(PdfCheck::wordsNamed(words, QStringLiteral("6xNo.")).isEmpty());
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("2.00No.")).size(), 1);
    QCOMPARE(m_db->shown.size(), 1);
}

void TestDailyLabels::printFollowsTheRadioButtons_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QPoint>("second"); // where the second label's name begins
    QTest::addColumn<QPoint>("kept");   // the A4 label point after the job
    QTest::newRow("label printer") << QStringLiteral("RadioDymo") << 3 << QPoint(5, 15) << QPoint(0, 0);
    QTest::newRow("89 x 36 on A4") << QStringLiteral("RadioA4") << 1 << QPoint(307, 20) << QPoint(10, 124);
    QTest::newRow("70 x 36 on A4") << QStringLiteral("RadioA5") << 1 << QPoint(208, 20) << QPoint(406, 20);
}

void TestDailyLabels::printFollowsTheRadioButtons()
{
    QFETCH(QString, radio);
    QFETCH(int, pages);
    QFETCH(QPoint, second);
    QFETCH(QPoint, kept);
    showDay();
    m_page->findChild<QRadioButton *>(radio)->click();
    m_page->BevelButton2()->click();
    QCOMPARE(PdfCheck::pages(m_pdf), pages);
    // One label per product, customers by name: Bianchi, then Rossi twice.
    const auto words = PdfCheck::words(m_pdf);
    const auto rossi = PdfCheck::wordsNamed(words, QStringLiteral("Rossi"));
    QCOMPARE(rossi.size(), 2);
    QCOMPARE(rossi.first().page, pages == 1 ? 1 : 2);
    QVERIFY2(qAbs(rossi.first().box.left() - second.x()) < 0.3, qPrintable(QString::number(rossi.first().box.left())));
    QVERIFY(PdfCheck::wordsNamed(words, QStringLiteral("X1")).isEmpty());
    QCOMPARE(QPoint(m_page->xEtichettaA4, m_page->yEtichettaA4), kept);
}

void TestDailyLabels::confirmedPageSetupPrintsWhenItCannotBeStored_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::newRow("a folder in the file's place") << QStringLiteral("folder");
    QTest::newRow("a file in the settings folder's place") << QStringLiteral("settings file");
    QTest::newRow("a file the user may neither read nor write") << QStringLiteral("no rights");
}

void TestDailyLabels::confirmedPageSetupPrintsWhenItCannotBeStored()
{
    QFETCH(QString, blocker);
    const QString prefs = FormatoStampa::prefsFilePath();
    const QString settings = QFileInfo(prefs).absolutePath();
    if (blocker == QLatin1String("folder")) {
        QVERIFY(QFile::remove(prefs));
        QVERIFY(QDir().mkdir(prefs));
    } else if (blocker == QLatin1String("settings file")) {
        QVERIFY(QDir(settings).removeRecursively());
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        // An A5 setup that must not be what prints.
        QPrinter a5;
        a5.setPageSize(QPageSize(QPageSize::A5));
        QSaveFile stored(prefs);
        QVERIFY(stored.open(QIODevice::WriteOnly));
        stored.write(FormatoStampa::setupString(a5).toUtf8());
        QVERIFY(stored.commit());
        QVERIFY(QFile::setPermissions(prefs, {}));
        QFile file(prefs);
        if (file.open(QIODevice::ReadOnly))
            QSKIP("This user reads files whatever their rights (root)");
    }
    // The label printer's 36 x 89 mm paper turned on its side: labels 89 mm wide, 36 mm high.
    int dialogs = 0;
    PrintDialogs::setPageSetupHandler([&dialogs](QPrinter &printer) {
        ++dialogs;
        printer.setPageSize(QPageSize(QSizeF(36, 89), QPageSize::Millimeter));
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    showDay();
    m_page->findChild<QRadioButton *>(QStringLiteral("RadioDymo"))->click();

    // Asked once, told that it could not be saved, and every printout of the run on that paper.
    for (int printout = 1; printout <= 2; ++printout) {
        QFile::remove(m_pdf);
        m_page->BevelButton2()->click();
        const QString size = PdfCheck::info(m_pdf, QStringLiteral("Page size"));
        QVERIFY2(size.startsWith(QLatin1String("252 x 102 pts")), qPrintable(size));
        QCOMPARE(PdfCheck::pages(m_pdf), 3);
    }
    QCOMPARE(dialogs, 1);
    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY2(m_db->shown.first().startsWith(QStringLiteral("The page setup could not be saved in %1")
                                                .arg(QDir::toNativeSeparators(prefs))),
             qPrintable(m_db->shown.first()));

    // Once the file can be stored again, what the user confirms is kept there.
    unblockPageSetupFile();
    FormatoStampa::GeneraFormatoDiStampa();
    QCOMPARE(dialogs, 2);
    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY(QFileInfo(prefs).isFile());
}

void TestDailyLabels::provinceIsPrintedOnlyWhereThereIsOne_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("prov");
    QTest::addColumn<QStringList>("bracketed"); // the label's words in brackets
    for (const char *radio : {"RadioDymo", "RadioA4", "RadioA5"}) {
        const QString button = QString::fromLatin1(radio);
        QTest::addRow("%s, no province", radio) << button << QString() << QStringList();
        QTest::addRow("%s, the form's blank", radio) << button << QStringLiteral(" ") << QStringList();
        QTest::addRow("%s, a province", radio) << button << QStringLiteral("BY") << QStringList{"(BY)"};
    }
}

// A German address has no province: "80331 München", not "80331 München ()".
void TestDailyLabels::provinceIsPrintedOnlyWhereThereIsOne()
{
    QFETCH(QString, radio);
    QFETCH(QString, prov);
    QFETCH(QStringList, bracketed);
    QVERIFY(appoggioSQLite::execute(
        QStringLiteral("insert into clienti (id,nome,indirizzo,cap,comune,prov,zona) values "
                       "(3,'Huber','Marienplatz 8','80331',?,?,'CENTRO')"),
        {QStringLiteral("M\u00fcnchen"), prov}));
    QVERIFY(TestDatabase::run({QStringLiteral("delete from acquisti where idcli<>3"),
                               QStringLiteral("insert into acquisti (id,idcli,data,giorno,mese,anno,"
                                              "codice,descrizione,prezzo,quantita,totale,consegnato,"
                                              "pagato) values (20,3,'2024-03-15',15,3,2024,'B1',"
                                              "'Brezel',1,4,4,0,0)")}));
    showDay();
    m_page->findChild<QRadioButton *>(radio)->click();
    m_page->BevelButton2()->click();
    QStringList texts;
    for (const PdfCheck::Word &w : PdfCheck::words(m_pdf))
        texts.append(w.text);
    QVERIFY2(texts.join(QLatin1Char(' ')).startsWith(QStringLiteral("Huber Marienplatz 8 80331 M\u00fcnchen")),
             qPrintable(texts.join(QLatin1Char(' '))));
    QStringList brackets;
    for (const QString &text : std::as_const(texts)) {
        if (text.contains(QLatin1Char('(')) || text.contains(QLatin1Char(')')))
            brackets.append(text);
    }
    QCOMPARE(brackets, bracketed);
}

void TestDailyLabels::longNameAndAddressPrintWholeOnTheLabel_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("style");
    QTest::addColumn<QRectF>("label"); // the first label's area on its page
    const QRectF printer(0, 0, 252, 102);
    const QRectF twoColumns(5, 5, 252, 102);
    const QRectF threeColumns(5, 5, 198, 102);
    QTest::newRow("label printer, name and address") << QStringLiteral("RadioDymo") << 0 << printer;
    QTest::newRow("label printer, big name") << QStringLiteral("RadioDymo") << 1 << printer;
    QTest::newRow("89 x 36 on A4, name and address") << QStringLiteral("RadioA4") << 0 << twoColumns;
    QTest::newRow("89 x 36 on A4, big name") << QStringLiteral("RadioA4") << 1 << twoColumns;
    QTest::newRow("70 x 36 on A4, name and address") << QStringLiteral("RadioA5") << 0 << threeColumns;
    QTest::newRow("70 x 36 on A4, big name") << QStringLiteral("RadioA5") << 1 << threeColumns;
}

// The driver reads the flat number: a line wider than the label is printed smaller, whole and
// on the label, as are a long name and a long product.
void TestDailyLabels::longNameAndAddressPrintWholeOnTheLabel()
{
    QFETCH(QString, radio);
    QFETCH(int, style);
    QFETCH(QRectF, label);
    QVERIFY(TestDatabase::run({
        QStringLiteral("insert into clienti (id,nome,indirizzo,cap,comune,prov,zona) values "
                       "(3,'Panificio Fratelli Bianchi e Figli',"
                       "'Via Giuseppe Garibaldi 123/B, scala C, interno 14','26041',"
                       "'Casalmaggiore','CR','CENTRO')"),
        QStringLiteral("delete from acquisti where idcli<>3"),
        QStringLiteral("insert into acquisti (id,idcli,data,giorno,mese,anno,codice,descrizione,"
                       "prezzo,quantita,totale,consegnato,pagato) values (20,3,'2024-03-15',15,3,"
                       "2024,'FOC','Focaccia genovese all''olio',12.5,1000,12500,0,0)"),
    }));
    showDay();
    m_page->findChild<QRadioButton *>(radio)->click();
    m_page->StileEtichetta()->setCurrentIndex(style);
    m_page->BevelButton2()->click();

    const auto words = PdfCheck::words(m_pdf);
    QStringList texts;
    for (const PdfCheck::Word &w : words) {
        texts.append(w.text);
        const QString where = QStringLiteral("%1 at %2,%3 to %4,%5")
                                  .arg(w.text).arg(w.box.left()).arg(w.box.top())
                                  .arg(w.box.right()).arg(w.box.bottom());
        QCOMPARE(w.page, 1);
        QVERIFY2(label.adjusted(-0.3, -0.3, 0.3, 0.3).contains(w.box), qPrintable(where));
        // No smaller than 6-point Arial, whose box is some 6.7 points high.
        QVERIFY2(w.box.height() > 6.5, qPrintable(where));
    }
    QString expected = QStringLiteral("Panificio Fratelli Bianchi e Figli ");
    if (style == 0)
        expected += QStringLiteral("Via Giuseppe Garibaldi 123/B, scala C, interno 14 26041 Casalmaggiore (CR) ");
    expected += QStringLiteral("FOC Focaccia genovese all'olio - 12.50 x 1,000.00No.");
    QCOMPARE(texts.join(QLatin1Char(' ')), expected);
}

void TestDailyLabels::eachBlockOfALabelIsPrintedInOneSize_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QRectF>("label"); // the first label's area on its page
    QTest::newRow("label printer") << QStringLiteral("RadioDymo") << QRectF(0, 0, 252, 102);
    QTest::newRow("89 x 36 on A4") << QStringLiteral("RadioA4") << QRectF(5, 5, 252, 102);
    QTest::newRow("70 x 36 on A4") << QStringLiteral("RadioA5") << QRectF(5, 5, 198, 102);
}

// One long address line makes the whole name and address smaller, one long product line every
// product line: a label reads as two blocks, not as lines of three sizes.
void TestDailyLabels::eachBlockOfALabelIsPrintedInOneSize()
{
    QFETCH(QString, radio);
    QFETCH(QRectF, label);
    QVERIFY(TestDatabase::run({
        QStringLiteral("insert into clienti (id,nome,indirizzo,cap,comune,prov,zona) values "
                       "(3,'Verdi Luca','Via Giuseppe Garibaldi 123/B, scala C, interno 14',"
                       "'00100','Roma','RM','CENTRO')"),
        QStringLiteral("delete from acquisti where idcli<>3"),
        QStringLiteral("insert into acquisti (id,idcli,data,giorno,mese,anno,codice,descrizione,"
                       "prezzo,quantita,totale,consegnato,pagato) values "
                       "(20,3,'2024-03-15',15,3,2024,'FOC','Focaccia genovese all''olio EVO',12.5,"
                       "10000,125000,0,0),"
                       "(21,3,'2024-03-15',15,3,2024,'P1','Pane',2.5,2,5,0,0)"),
    }));
    showDay();
    m_page->ImpostazioneEtichetta()->setCurrentIndex(1); // one label with all products
    print(radio);

    // Words above the first product line's slot are the name and address.
    const qreal productsTop = label.top() + 50;
    QList<PdfCheck::Word> header, products;
    for (const PdfCheck::Word &w : PdfCheck::words(m_pdf)) {
        QCOMPARE(w.page, 1);
        QVERIFY2(label.adjusted(-0.3, -0.3, 0.3, 0.3).contains(w.box), qPrintable(w.text));
        (w.box.bottom() < productsTop ? header : products).append(w);
    }
    QCOMPARE(header.size(), 13);  // Verdi Luca, Via ... 14, 00100 Roma (RM)
    QCOMPARE(products.size(), 15); // FOC ... 10,000.00No., P1 Pane - 2.50 x 2.00No.
    for (const QList<PdfCheck::Word> &block : {header, products}) {
        for (const PdfCheck::Word &w : block) {
            QVERIFY2(qAbs(w.box.height() - block.first().box.height()) < 0.05,
                     qPrintable(QStringLiteral("%1 is %2 high, %3 %4")
                                    .arg(w.text)
                                    .arg(w.box.height())
                                    .arg(block.first().text)
                                    .arg(block.first().box.height())));
        }
    }
    QVERIFY(m_db->shown.isEmpty());
}

void TestDailyLabels::sheetsPrintOnlyOnAPrinterThatTakesA4_data()
{
    using P = FakePrinters;
    QTest::addColumn<QString>("radio");
    QTest::addColumn<bool>("labelPrinterIsDefault");
    QTest::addColumn<QString>("lastSheets"); // the printer the sheets were printed on last
    QTest::addColumn<QString>("pick");       // the printer picked in the dialog; empty keeps
    QTest::addColumn<QString>("opensOn");
    QTest::addColumn<bool>("printed");
    for (const QString radio : {QStringLiteral("RadioA4"), QStringLiteral("RadioA5")}) {
        const QByteArray r = radio.toLatin1();
        QTest::addRow("%s, the default printer", r.constData())
            << radio << false << QString() << QString() << P::Office << true;
        QTest::addRow("%s, the printer of the last sheets", r.constData())
            << radio << false << P::Office2 << QString() << P::Office2 << true;
        QTest::addRow("%s, another A4 printer picked", r.constData())
            << radio << false << QString() << P::Office2 << P::Office << true;
        QTest::addRow("%s, the label printer the default", r.constData())
            << radio << true << QString() << QString() << P::Office << true;
        QTest::addRow("%s, the label printer picked", r.constData())
            << radio << false << QString() << P::Labels << P::Office << false;
    }
}

// The stored setup names the label printer: the sheets neither start there nor print there.
void TestDailyLabels::sheetsPrintOnlyOnAPrinterThatTakesA4()
{
    QFETCH(QString, radio);
    QFETCH(bool, labelPrinterIsDefault);
    QFETCH(QString, lastSheets);
    QFETCH(QString, pick);
    QFETCH(QString, opensOn);
    QFETCH(bool, printed);
    storeLabelSetup(FakePrinters::Labels);
    m_printers.install({FakePrinters::labelPrinter(labelPrinterIsDefault),
                        FakePrinters::office(FakePrinters::Office, !labelPrinterIsDefault),
                        FakePrinters::office(FakePrinters::Office2, false)});
    if (!lastSheets.isEmpty())
        RememberedPrinters::keepA4Printer(lastSheets);
    if (!pick.isEmpty())
        m_printers.pick = pick;
    showDay();
    print(radio);
    QCOMPARE(m_printers.opened, 1);
    QCOMPARE(m_printers.openedOn, opensOn);
    QVERIFY(PrintDialogs::samePaper(m_printers.openedPaper, QPageSize(QPageSize::A4)));
    if (printed) {
        // Every label of the day on the A4 sheet.
        const QString size = PdfCheck::info(m_pdf, QStringLiteral("Page size"));
        QVERIFY2(size.contains(QLatin1String("(A4)")), qPrintable(size));
        const auto words = PdfCheck::words(m_pdf);
        QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("Rossi")).size(), 2);
        QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("Bianchi")).size(), 1);
        QVERIFY(m_db->shown.isEmpty());
    } else {
        QVERIFY(!QFile::exists(m_pdf));
        QCOMPARE(m_db->shown.size(), 1);
        QVERIFY2(m_db->shown.first().contains(QStringLiteral("\"%1\"").arg(FakePrinters::Labels))
                     && m_db->shown.first().contains(QLatin1String("A4")),
                 qPrintable(m_db->shown.first()));
    }

    // The next sheets start where these went; a refused printer is not kept.
    m_printers.pick.reset();
    print(radio);
    QCOMPARE(m_printers.openedOn, printed && !pick.isEmpty() ? pick : opensOn);
}

void TestDailyLabels::labelPrinterRunStartsWhereTheLastOneChose()
{
    using P = FakePrinters;
    // The page-setup dialog names the default printer.
    storeLabelSetup(P::Office);
    m_printers.install({P::office(), P::labelPrinter()});
    showDay();

    // The first run starts on the stored setup; the baker picks the label printer and its
    // 54 x 101 mm labels.
    m_printers.pick = P::Labels;
    m_printers.paper = QPageSize(QSizeF(54, 101), QPageSize::Millimeter);
    print(QStringLiteral("RadioDymo"));
    QCOMPARE(m_printers.openedOn, P::Office);
    QVERIFY(PrintDialogs::samePaper(m_printers.openedPaper, P::labelPaper()));
    QCOMPARE(PdfCheck::pages(m_pdf), 3);

    // Sheets printed meanwhile change nothing of it.
    m_printers.pick.reset();
    m_printers.paper = QPageSize();
    print(QStringLiteral("RadioA4"));
    QCOMPARE(m_printers.openedOn, P::Office);

    // The next run starts on that printer and paper, and prints the labels there.
    print(QStringLiteral("RadioDymo"));
    QCOMPARE(m_printers.opened, 3);
    QCOMPARE(m_printers.openedOn, P::Labels);
    QVERIFY(PrintDialogs::samePaper(m_printers.openedPaper, QPageSize(QSizeF(54, 101), QPageSize::Millimeter)));
    const QString size = PdfCheck::info(m_pdf, QStringLiteral("Page size"));
    QVERIFY2(size.startsWith(QLatin1String("153 x 286")), qPrintable(size));
    const auto words = PdfCheck::words(m_pdf);
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("Rossi")).size(), 2);
    QCOMPARE(PdfCheck::wordsNamed(words, QStringLiteral("Bianchi")).size(), 1);
    QVERIFY(m_db->shown.isEmpty());
}

// The label printer's default paper is its shipping label: the dialog puts it on every job, and
// the labels come out on it only when the baker chooses it there.
void TestDailyLabels::labelRunKeepsItsPaperUnlessAnotherIsChosenInTheDialog()
{
    using P = FakePrinters;
    storeLabelSetup(P::Office);
    m_printers.install({P::office(), P::labelPrinter()});
    showDay();
    const auto printedOn = [this](const QString &points) {
        const QString size = PdfCheck::info(m_pdf, QStringLiteral("Page size"));
        QVERIFY2(size.startsWith(points), qPrintable(size));
        QCOMPARE(PdfCheck::pages(m_pdf), 3);
    };

    // The label printer and its 89 x 36 mm labels chosen in the dialog's Properties.
    m_printers.pick = P::Labels;
    m_printers.paper = P::labelPaper();
    print(QStringLiteral("RadioDymo"));
    printedOn(QStringLiteral("252 x 102"));

    // Print pressed as the dialog opens, after a restart too: the same labels.
    m_printers.pick.reset();
    m_printers.paper = QPageSize();
    for (int restarted = 0; restarted <= 1; ++restarted) {
        if (restarted)
            restart();
        print(QStringLiteral("RadioDymo"));
        QCOMPARE(m_printers.openedOn, P::Labels);
        QVERIFY(PrintDialogs::samePaper(m_printers.openedPaper, P::labelPaper()));
        printedOn(QStringLiteral("252 x 102"));
    }

    // The shipping labels chosen in the dialog: from now on the run starts on them.
    m_printers.paper = P::shippingLabel();
    print(QStringLiteral("RadioDymo"));
    printedOn(QStringLiteral("153 x 286"));
    m_printers.paper = QPageSize();
    restart();
    print(QStringLiteral("RadioDymo"));
    QVERIFY(PrintDialogs::samePaper(m_printers.openedPaper, P::shippingLabel()));
    printedOn(QStringLiteral("153 x 286"));
    QVERIFY(m_db->shown.isEmpty());
}

void TestDailyLabels::goneLabelPrinterIsNamedAndNothingPrints_data()
{
    QTest::addColumn<bool>("chosenInARun"); // else named by the stored setup alone
    QTest::newRow("chosen in the last run") << true;
    QTest::newRow("named by the stored page setup") << false;
}

// The label printer's queue deleted: the labels wait for it to be added again, even across a
// restart, rather than coming out one a sheet on the office printer.
void TestDailyLabels::goneLabelPrinterIsNamedAndNothingPrints()
{
    QFETCH(bool, chosenInARun);
    using P = FakePrinters;
    QList<Question> asked;
    const auto answered = answerQuestions(&asked, QStringLiteral("default"));
    showDay();
    if (chosenInARun) {
        storeLabelSetup(P::Office);
        m_printers.install({P::office(), P::labelPrinter()});
        m_printers.pick = P::Labels;
        print(QStringLiteral("RadioDymo"));
        QCOMPARE(PdfCheck::pages(m_pdf), 3);
        m_printers.pick.reset();
    } else {
        storeLabelSetup(P::Labels);
        m_printers.install({P::office()});
    }
    const int opened = m_printers.opened;
    P::setPrinters({P::office()});
    for (int restarted = 0; restarted <= 1; ++restarted) {
        if (restarted)
            restart();
        print(QStringLiteral("RadioDymo"));
        QCOMPARE(asked.size(), restarted + 1);
        const Question &question = asked.last();
        const QString told = question.message + QLatin1Char(' ') + question.explanation;
        QVERIFY2(question.message.contains(QStringLiteral("\"%1\"").arg(P::Labels)), qPrintable(told));
        // The same advice as an A4 printout's printer that is gone: words that bring it back.
        QCOMPARE(told, QStringLiteral("The label printer \"Dymo\" is no longer available. Choose "
                                      "another printer, or add \"Dymo\" again in the desktop's "
                                      "printer settings, then print again."));
        QCOMPARE(question.buttons, (QStringList{QStringLiteral("OK"), AnotherPrinter}));
        QVERIFY2(!told.contains(QLatin1String("Choose the label printer")), qPrintable(told));
        QCOMPARE(question.buttons.at(question.defaultIndex), QStringLiteral("OK"));
        QCOMPARE(m_printers.opened, opened);
        QVERIFY(!QFile::exists(m_pdf));
        QVERIFY(m_db->shown.isEmpty());
    }

    // Back again, it prints the labels on its paper.
    P::setPrinters({P::office(), P::labelPrinter()});
    print(QStringLiteral("RadioDymo"));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(m_printers.openedOn, P::Labels);
    QVERIFY(PrintDialogs::samePaper(m_printers.openedPaper, P::labelPaper()));
    QCOMPARE(PdfCheck::pages(m_pdf), 3);
    QVERIFY(m_db->shown.isEmpty());
}

void TestDailyLabels::officePaperIsNotKeptAsTheLabelPrinter_data()
{
    QTest::addColumn<bool>("labelPrinterKnown"); // a run chose it before it went
    QTest::addColumn<QPageSize>("paper");        // the paper picked in the dialog; none keeps
    QTest::newRow("label printer gone, A4") << true << QPageSize(QPageSize::A4);
    QTest::newRow("label printer gone, A5") << true << QPageSize(QPageSize::A5);
    QTest::newRow("label printer gone, Letter") << true << QPageSize(QPageSize::Letter);
    QTest::newRow("label printer gone, Envelope DL") << true << QPageSize(QPageSize::EnvelopeDL);
    QTest::newRow("label printer gone, Envelope Monarch")
        << true << QPageSize(QPageSize::EnvelopeMonarch);
    QTest::newRow("label printer gone, the dialog as it opened") << true << QPageSize();
    QTest::newRow("first run, on A4") << false << QPageSize(QPageSize::A4);
}

// A run printed one label a sheet on the office printer leaves the label printer as it was.
void TestDailyLabels::officePaperIsNotKeptAsTheLabelPrinter()
{
    QFETCH(bool, labelPrinterKnown);
    QFETCH(QPageSize, paper);
    using P = FakePrinters;
    QList<Question> asked;
    const auto answered = answerQuestions(&asked, AnotherPrinter);
    storeLabelSetup(labelPrinterKnown ? P::Labels : QString());
    m_printers.install({P::office(), P::labelPrinter()});
    showDay();
    if (labelPrinterKnown) {
        print(QStringLiteral("RadioDymo"));
        QCOMPARE(m_printers.openedOn, P::Labels);
        P::setPrinters({P::office()});
    }
    m_printers.paper = paper;
    print(QStringLiteral("RadioDymo"));
    QCOMPARE(m_printers.openedOn, P::Office);
    QCOMPARE(PdfCheck::pages(m_pdf), 3);

    P::setPrinters({P::office(), P::labelPrinter()});
    m_printers.paper = QPageSize();
    print(QStringLiteral("RadioDymo"));
    QCOMPARE(m_printers.openedOn, labelPrinterKnown ? P::Labels : P::Office);
    // On the label paper of the stored page setup, not on the sheet of that run.
    QVERIFY(PrintDialogs::samePaper(m_printers.openedPaper, P::labelPaper()));
    QCOMPARE(asked.size(), labelPrinterKnown ? 1 : 0);
    QVERIFY(m_db->shown.isEmpty());
}

// A file that an earlier run left naming the office printer on A4 as the label printer: the
// labels start on the label printer of the stored page setup.
void TestDailyLabels::officePrinterKeptEarlierIsNoLabelPrinter()
{
    using P = FakePrinters;
    QPrinter a4;
    a4.setPageSize(QPageSize(QPageSize::A4));
    RememberedPrinters::keepLabelPrinterSetup(FormatoStampa::setupString(a4, P::Office));
    storeLabelSetup(P::Labels);
    m_printers.install({P::office(), P::labelPrinter()});
    showDay();
    print(QStringLiteral("RadioDymo"));
    QCOMPARE(m_printers.openedOn, P::Labels);
    QVERIFY(PrintDialogs::samePaper(m_printers.openedPaper, P::labelPaper()));
    QCOMPARE(PdfCheck::pages(m_pdf), 3);
    QVERIFY(m_db->shown.isEmpty());
}

// The old label printer gone for good: labels printed on another printer's label paper make that
// one the label printer.
void TestDailyLabels::anotherPrintersLabelPaperMakesItTheLabelPrinter()
{
    using P = FakePrinters;
    const PrintDialogs::PrinterDescription zebra{QStringLiteral("Zebra"), {P::labelPaper()}, false};
    QList<Question> asked;
    const auto answered = answerQuestions(&asked, AnotherPrinter);
    storeLabelSetup(P::Labels);
    m_printers.install({P::office(), P::labelPrinter()});
    showDay();
    print(QStringLiteral("RadioDymo"));
    QCOMPARE(m_printers.openedOn, P::Labels);

    P::setPrinters({P::office(), zebra});
    m_printers.pick = zebra.name;
    print(QStringLiteral("RadioDymo"));
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().buttons.contains(AnotherPrinter));
    QCOMPARE(m_printers.openedOn, P::Office);
    QCOMPARE(PdfCheck::pages(m_pdf), 3);

    // From now on, after a restart too and with the old one back, the labels start there.
    m_printers.pick.reset();
    P::setPrinters({P::office(), P::labelPrinter(), zebra});
    for (int restarted = 0; restarted <= 1; ++restarted) {
        if (restarted)
            restart();
        print(QStringLiteral("RadioDymo"));
        QCOMPARE(m_printers.openedOn, zebra.name);
        QVERIFY(PrintDialogs::samePaper(m_printers.openedPaper, P::labelPaper()));
        QCOMPARE(PdfCheck::pages(m_pdf), 3);
    }
    QCOMPARE(asked.size(), 1);
    QVERIFY(m_db->shown.isEmpty());
}

void TestDailyLabels::noPrinterSaysWhatToDo_data()
{
    addLayouts();
}

// The print service stopped: the print dialog would offer only a file, so it does not open.
void TestDailyLabels::noPrinterSaysWhatToDo()
{
    QFETCH(QString, radio);
    storeLabelSetup(FakePrinters::Labels);
    const QByteArray stored = [] {
        QFile file(FormatoStampa::prefsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    m_printers.install({});
    m_printers.toFile = false;
    showDay();
    QList<Question> asked;
    const auto answered = answerQuestions(&asked, QStringLiteral("OK"));
    print(radio);
    QCOMPARE(m_printers.opened, 0);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().message,
             QStringLiteral("No printer is available, so nothing was printed. Install or switch "
                            "on a printer, then print again."));
    QVERIFY(m_db->shown.isEmpty());
    QVERIFY(!QFile::exists(m_pdf));
    // The label printer is kept for when the service runs again.
    QFile file(FormatoStampa::prefsFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), stored);
    QVERIFY(RememberedPrinters::labelPrinterSetup().isEmpty());
}

void TestDailyLabels::fileTakenWhileTheDialogIsOpenPrintsNoLabelAndKeepsNoPrinter_data()
{
    addLayouts();
}

// Labels with products and no name would go out, and their printer would be kept as the one the
// labels printed on.
void TestDailyLabels::fileTakenWhileTheDialogIsOpenPrintsNoLabelAndKeepsNoPrinter()
{
    QFETCH(QString, radio);
    using P = FakePrinters;
    storeLabelSetup(P::Office);
    m_printers.install({P::office(), P::labelPrinter()});
    showDay();
    if (radio == QLatin1String("RadioDymo")) {
        m_printers.pick = P::Labels;
        m_printers.paper = P::labelPaper();
    }
    QVERIFY(appoggioSQLite::execute(QStringLiteral("PRAGMA busy_timeout=0")));
    DatabaseFile::FileLock otherProgram;
    m_printers.onOpen = [&otherProgram] {
        QVERIFY(otherProgram.take(appoggioSQLite::dbfile(), QStringLiteral("BEGIN EXCLUSIVE")));
    };
    print(radio);
    otherProgram.release();
    QCOMPARE(m_printers.opened, 1);
    QCOMPARE(m_db->shown, QStringList{QStringLiteral("Another program is using the data file: it "
                                                     "could not be read. Try again in a moment.")});
    QVERIFY(!QFile::exists(m_pdf));
    QVERIFY(m_printers.sent.isEmpty());
    QVERIFY(RememberedPrinters::labelPrinterSetup().isEmpty());
    QVERIFY(RememberedPrinters::a4Printer().isEmpty());
}

void TestDailyLabels::sheetAfterAPrintoutThatPrintedNothingStartsAtItsFirstLabel_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<bool>("refused"); // by the printer, else a range beyond the last page
    QTest::addColumn<QPoint>("second"); // where the second label's name begins
    QTest::newRow("89 x 36 on A4, range beyond the last page")
        << QStringLiteral("RadioA4") << false << QPoint(307, 20);
    QTest::newRow("89 x 36 on A4, printer not accepting")
        << QStringLiteral("RadioA4") << true << QPoint(307, 20);
    QTest::newRow("70 x 36 on A4, range beyond the last page")
        << QStringLiteral("RadioA5") << false << QPoint(208, 20);
    QTest::newRow("70 x 36 on A4, printer not accepting")
        << QStringLiteral("RadioA5") << true << QPoint(208, 20);
}

// A sheet that printed nothing used no label: the next printout starts at the sheet's first one.
void TestDailyLabels::sheetAfterAPrintoutThatPrintedNothingStartsAtItsFirstLabel()
{
    QFETCH(QString, radio);
    QFETCH(bool, refused);
    QFETCH(QPoint, second);
    showDay();
    m_printers.install({FakePrinters::office(), FakePrinters::labelPrinter()});
    if (refused) {
        m_printers.toFile = false;
        m_printers.jobAnswer = {PrintService::Status::NotAccepting, QStringLiteral("refused")};
    } else {
        m_printers.pick = QString();
        m_printers.settings = [](QPrinter &printer) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
        };
    }
    print(radio);
    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY(!QFile::exists(m_pdf));

    m_db->shown.clear();
    m_printers = FakePrinters();
    m_printers.pdf = m_pdf;
    m_printers.pick = QString();
    m_printers.install({FakePrinters::office(), FakePrinters::labelPrinter()});
    print(radio);
    QCOMPARE(m_db->shown, QStringList{QStringLiteral("The printout was saved in the file \"%1\".")
                                          .arg(QDir::toNativeSeparators(m_pdf))});
    QCOMPARE(PdfCheck::pages(m_pdf), 1);
    // One label per product, customers by name: Bianchi, then Rossi twice.
    const auto words = PdfCheck::words(m_pdf);
    const auto bianchi = PdfCheck::wordsNamed(words, QStringLiteral("Bianchi"));
    QCOMPARE(bianchi.size(), 1);
    QVERIFY2(qAbs(bianchi.first().box.left() - 10) < 0.3,
             qPrintable(QString::number(bianchi.first().box.left())));
    const auto rossi = PdfCheck::wordsNamed(words, QStringLiteral("Rossi"));
    QCOMPARE(rossi.size(), 2);
    QVERIFY2(qAbs(rossi.first().box.left() - second.x()) < 0.3,
             qPrintable(QString::number(rossi.first().box.left())));
    QVERIFY(rossi.first().box.top() < bianchi.first().box.bottom());
}

void TestDailyLabels::positionMethodsKnowOnlyTheirSheet()
{
    m_page->ImpostaPosizioneEtichettaA4(14);
    QCOMPARE(QPoint(m_page->xEtichettaA4, m_page->yEtichettaA4), QPoint(307, 644));
    m_page->ImpostaPosizioneEtichettaA4(15);
    QCOMPARE(QPoint(m_page->xEtichettaA4, m_page->yEtichettaA4), QPoint(307, 644));
    m_page->ImpostaPosizioneEtichettaA4NEW(24);
    QCOMPARE(QPoint(m_page->xEtichettaA4, m_page->yEtichettaA4), QPoint(406, 748));
    m_page->ImpostaPosizioneEtichettaA4NEW(0);
    QCOMPARE(QPoint(m_page->xEtichettaA4, m_page->yEtichettaA4), QPoint(406, 748));
}

void TestDailyLabels::troncaRigaPerStampaCutsLongLines()
{
    QCOMPARE(m_page->TroncaRigaPerStampa(QString(36, QLatin1Char('x'))),
             QString(32, QLatin1Char('x')) + QStringLiteral("..."));
    QCOMPARE(m_page->TroncaRigaPerStampa(QStringLiteral("P1 Pane")), QStringLiteral("P1 Pane"));
}

QTEST_MAIN(TestDailyLabels)
#include "tst_dailylabels.moc"
