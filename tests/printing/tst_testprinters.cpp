// The test environment keeps every test away from the machine's printers: a printout of a test
// that reached them would come out of the baker's printer, and a test would pass or fail with
// whatever printers the machine has.
#include <QPrinter>
#include <QPrinterInfo>
#include <QtTest>

#include "printing/printdialogs.h"

class TestTestPrinters : public QObject
{
    Q_OBJECT

private slots:
    void printSystemListsNoPrinterOfTheMachine();
    void defaultPrinterIsNoneOfTheMachine();
    void newPrinterObjectWritesNoJobToTheMachine();
};

void TestTestPrinters::printSystemListsNoPrinterOfTheMachine()
{
    QCOMPARE(QPrinterInfo::availablePrinterNames(), QStringList());
    QVERIFY(QPrinterInfo::availablePrinters().isEmpty());
    QVERIFY(PrintDialogs::availablePrinters().isEmpty());
    QVERIFY(!PrintDialogs::anyPrinter());
}

void TestTestPrinters::defaultPrinterIsNoneOfTheMachine()
{
    QCOMPARE(QPrinterInfo::defaultPrinterName(), QString());
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    QCOMPARE(PrintDialogs::defaultPrinterName(), QString());
}

void TestTestPrinters::newPrinterObjectWritesNoJobToTheMachine()
{
    for (const QPrinter::PrinterMode mode : {QPrinter::ScreenResolution, QPrinter::HighResolution}) {
        QPrinter printer(mode);
        QCOMPARE(printer.printerName(), QString());
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    }
}

QTEST_MAIN(TestTestPrinters)
#include "tst_testprinters.moc"
