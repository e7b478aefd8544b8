// A print system of the test's own: an A4 office printer (the default), one that takes A4 but
// defaults to Letter, a label printer with two papers whose default is not the 89 x 36 mm label,
// and the print dialog answered on them as Qt's own answers, with the pages going to a PDF file,
// so that tests need no print service. Its printers take every job unless the test says otherwise.
#pragma once

#include "printing/printdialogs.h"
#include "printing/printservice.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class FakePrinters
{
public:
    static inline const QString Office = QStringLiteral("Office");
    static inline const QString Labels = QStringLiteral("Dymo");
    static inline const QString Office2 = QStringLiteral("Office upstairs");
    static inline const QString Letter = QStringLiteral("Office_Letter");

    static PrintDialogs::PrinterDescription office(const QString &name = Office, bool isDefault = true)
    {
        return {name,
                {QPageSize(QPageSize::A4), QPageSize(QPageSize::A5), QPageSize(QPageSize::Letter),
                 QPageSize(QPageSize::EnvelopeDL), QPageSize(QPageSize::EnvelopeMonarch)},
                isDefault};
    }

    static PrintDialogs::PrinterDescription letterOffice(bool isDefault = true)
    {
        return {Letter, {QPageSize(QPageSize::A4), QPageSize(QPageSize::Letter)}, isDefault};
    }

    static PrintDialogs::PrinterDescription labelPrinter(bool isDefault = false)
    {
        return {Labels, {labelPaper(), shippingLabel()}, isDefault};
    }

    // The paper each printer's dialog puts on a job unless another is chosen in its Properties.
    static QPageSize defaultPaper(const QString &printerName)
    {
        if (printerName == Labels)
            return shippingLabel();
        if (printerName == Letter)
            return QPageSize(QPageSize::Letter);
        return QPageSize(QPageSize::A4);
    }

    static QPageSize labelPaper() { return QPageSize(QSizeF(89, 36), QPageSize::Millimeter); }
    static QPageSize shippingLabel() { return QPageSize(QSizeF(54, 101), QPageSize::Millimeter); }

    // Installs printers as what the print system offers, and the print dialog: it notes the
    // printer and page it opened on, picks pick (when set), and prints to pdf (on the printer
    // it chose, naming no file, when toFile is false) on paper, as if chosen in its Properties,
    // else on the printer's default paper whatever page it opened with, as Qt's dialog does; with
    // settings made as Qt's dialog makes them, and options left for the print service.
    // A printout that opens the plain print dialog is answered the same way. The print service
    // answers printerAnswer when asked after the dialog, and jobAnswer to the job, which it keeps
    // in sent.
    void install(const QList<PrintDialogs::PrinterDescription> &printers)
    {
        setPrinters(printers);
        PrintService::setAskHandler([this](const QString &) { return printerAnswer; });
        PrintService::setSendHandler([this](const PrintService::Job &job) {
            sent.append(job);
            return jobAnswer;
        });
        PrintDialogs::setChoiceHandler(
            [this](QPrinter &printer, QString &printerName) { return answer(printer, printerName); });
        PrintDialogs::setPrintHandler([this](QPrinter &printer) {
            QString printerName = printer.outputFormat() == QPrinter::NativeFormat
                                      ? printer.printerName()
                                      : QString();
            return answer(printer, printerName);
        });
    }

    // Every question to the print system is counted in asked.
    static void setPrinters(const QList<PrintDialogs::PrinterDescription> &printers)
    {
        PrintDialogs::setPrintersHandler([printers] {
            ++asked;
            return printers;
        });
        takeEveryJob();
    }

    static void takeEveryJob()
    {
        PrintService::setAskHandler([](const QString &) { return PrintService::Answer(); });
        PrintService::setSendHandler([](const PrintService::Job &) { return PrintService::Answer(); });
    }

    static void uninstall()
    {
        PrintDialogs::setChoiceHandler({});
        PrintDialogs::setPrintHandler({});
        PrintDialogs::setPrintersHandler({});
        PrintDialogs::setPdfFileHandler({});
        PrintService::setAskHandler({});
        PrintService::setSendHandler({});
    }

    QString pdf;
    bool toFile = true;
    std::function<void()> onOpen;
    std::optional<QString> pick;
    QPageSize paper;
    // What the user set in the dialog (copies, pages, order, orientation), put on the printer.
    std::function<void(QPrinter &)> settings;
    // What the dialog leaves for the print service, name and value in turn.
    QStringList options;
    int opened = 0;
    QString openedOn;
    QPageSize openedPaper;
    PrintService::Answer printerAnswer;
    PrintService::Answer jobAnswer;
    QList<PrintService::Job> sent;
    // The questions to the print system when the dialog opened last.
    int askedBeforeOpening = 0;
    static inline int asked = 0;

private:
    bool answer(QPrinter &printer, QString &printerName)
    {
        ++opened;
        askedBeforeOpening = asked;
        openedOn = printerName;
        openedPaper = printer.pageLayout().pageSize();
        if (onOpen)
            onOpen();
        if (pick)
            printerName = *pick;
        if (paper.isValid()) {
            printer.setPageSize(paper);
            PrintDialogs::notePaperChosen();
        } else if (!printerName.isEmpty()) {
            printer.setPageSize(defaultPaper(printerName));
        }
        if (settings)
            settings(printer);
        PrintDialogs::noteOptionsChosen(options);
        if (toFile) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        }
        return true;
    }
};
