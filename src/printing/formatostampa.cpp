#include "formatostampa.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

#include "a4printer.h"
#include "core/messages.h"
#include "printdialogs.h"

namespace FormatoStampa {

QString formatodistampa;

namespace {

const QLatin1String kVersionLine("MarnuPageSetup/1");
// Nothing a printer takes is larger; anything beyond is a damaged file.
constexpr double kMaxMillimetres = 10000.0;

struct PageSetup
{
    QSizeF size; // millimetres, portrait as the page size defines it
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins; // millimetres
    QString printerName;
};

QString number(double value)
{
    return QString::number(value, 'f', 3);
}

std::optional<double> parseNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value >= 0.0) || value > kMaxMillimetres)
        return std::nullopt;
    return value;
}

std::optional<QSizeF> parseSize(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.size() != 2)
        return std::nullopt;
    const auto w = parseNumber(parts.at(0));
    const auto h = parseNumber(parts.at(1));
    if (!w || !h || *w <= 0.0 || *h <= 0.0)
        return std::nullopt;
    return QSizeF(*w, *h);
}

std::optional<QMarginsF> parseMargins(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        const auto v = parseNumber(parts.at(i));
        if (!v)
            return std::nullopt;
        values[i] = *v;
    }
    return QMarginsF(values[0], values[1], values[2], values[3]);
}

std::optional<PageSetup> decode(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || lines.takeFirst() != kVersionLine)
        return std::nullopt;

    QHash<QString, QString> fields;
    for (const QString &line : std::as_const(lines)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return std::nullopt;
        const QString key = line.left(eq);
        if (fields.contains(key))
            return std::nullopt;
        fields.insert(key, line.mid(eq + 1));
    }
    const QStringList keys{QStringLiteral("size"), QStringLiteral("orientation"),
                           QStringLiteral("margins"), QStringLiteral("printer")};
    if (fields.size() != keys.size())
        return std::nullopt;
    for (const QString &key : keys) {
        if (!fields.contains(key))
            return std::nullopt;
    }

    PageSetup setup;
    const auto size = parseSize(fields.value(QStringLiteral("size")));
    const auto margins = parseMargins(fields.value(QStringLiteral("margins")));
    if (!size || !margins)
        return std::nullopt;
    setup.size = *size;
    setup.margins = *margins;

    const QString orientation = fields.value(QStringLiteral("orientation"));
    if (orientation == QLatin1String("portrait"))
        setup.orientation = QPageLayout::Portrait;
    else if (orientation == QLatin1String("landscape"))
        setup.orientation = QPageLayout::Landscape;
    else
        return std::nullopt;

    // Margins that leave no printable area cannot come from a page-setup dialog.
    const QSizeF oriented = setup.orientation == QPageLayout::Landscape ? setup.size.transposed()
                                                                         : setup.size;
    if (setup.margins.left() + setup.margins.right() >= oriented.width()
        || setup.margins.top() + setup.margins.bottom() >= oriented.height())
        return std::nullopt;

    setup.printerName =
        QUrl::fromPercentEncoding(fields.value(QStringLiteral("printer")).toLatin1());
    return setup;
}

QString defaultSetupString()
{
    QPrinter printer;
    return setupString(printer);
}

// What the file should hold but could not be written with: the labels print on it for the
// rest of the run, rather than asking again, printing on the default page or on the older setup
// that a file they may read but not replace still holds.
std::optional<QString> unsavedSetup;
// Told once: not again at every page setup while the file still cannot be stored.
bool toldUnsaved = false;

SaveHandler &saveHandler()
{
    static SaveHandler handler;
    return handler;
}

bool saveFile(const QString &path, const QByteArray &bytes, QString &error)
{
    if (saveHandler())
        return saveHandler()(path, bytes, error);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QCoreApplication::translate("Marnu", "the folder cannot be created");
        return false;
    }
    QSaveFile file(path);
    // Qt's save file commits a file whose bytes the disk refused: flushed first, it says so.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) >= 0 && file.flush() && file.commit())
        return true;
    error = file.errorString();
    return false;
}

// Replaces the file whole; false, and the user told once, when it cannot be written.
bool writePrefs(const QString &text)
{
    const QString path = prefsFilePath();
    QString error;
    if (saveFile(path, text.toUtf8(), error)) {
        unsavedSetup.reset();
        toldUnsaved = false;
        return true;
    }
    unsavedSetup = text;
    if (!toldUnsaved) {
        toldUnsaved = true;
        Messages::show(
            QCoreApplication::translate("Marnu", "The page setup could not be saved in %1: %2")
                .arg(QDir::toNativeSeparators(path), error));
    }
    return false;
}

// The stored setup string; nothing when the file is missing, cannot be read or holds no setup.
std::optional<QString> storedSetup()
{
    QFile file(prefsFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    const QString text = QString::fromUtf8(bytes);
    // An empty file stands for the empty setup.
    if (!text.isEmpty() && !isValidSetupString(text))
        return std::nullopt;
    return text;
}

// The setup the labels print on: the one that could not be stored, else the file's.
std::optional<QString> currentSetup()
{
    if (unsavedSetup)
        return unsavedSetup;
    return storedSetup();
}

// The page-setup dialog, opened on formatodistampa when set, else on A4 paper of the A4
// printouts' printer among a4Printers when given; a confirmed setup goes into formatodistampa.
// before gets the setup the dialog opened with.
bool askSetup(QString &before, const PrintDialogs::Printers *a4Printers = nullptr)
{
    QPrinter printer;
    if (!formatodistampa.isEmpty()) {
        if (a4Printers)
            applySetupString(formatodistampa, printer, *a4Printers);
        else
            applySetupString(formatodistampa, printer);
    } else if (a4Printers) {
        A4Printer::putOnA4(printer, *a4Printers);
    }
    before = setupString(printer);
    if (!PrintDialogs::pageSetup(printer))
        return false;
    formatodistampa = setupString(printer);
    return true;
}

// Taken as stored: a size snapped to the nearest standard one could leave the stored margins no
// room on the page.
QPageSize storedPaper(const PageSetup &setup)
{
    return QPageSize(setup.size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// Puts setup into printer; printerKnown says whether the printer it names is available.
// An unknown name would turn the printer into a nameless PDF writer: the default one stays.
void apply(const PageSetup &setup, QPrinter &printer, bool printerKnown)
{
    if (printerKnown && printer.outputFormat() == QPrinter::NativeFormat)
        printer.setPrinterName(setup.printerName);
    printer.setPageSize(storedPaper(setup));
    printer.setPageOrientation(setup.orientation);
    printer.setPageMargins(setup.margins, QPageLayout::Millimeter);
}

} // namespace

QString prefsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1String("/marnuprintprefs");
}

QString setupString(const QPrinter &printer)
{
    return setupString(printer, printer.outputFormat() == QPrinter::NativeFormat
                                    ? printer.printerName()
                                    : QString());
}

QString setupString(const QPrinter &printer, const QString &printerName)
{
    const QPageLayout layout = printer.pageLayout();
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    return QStringLiteral("%1\nsize=%2x%3\norientation=%4\nmargins=%5,%6,%7,%8\nprinter=%9\n")
        .arg(kVersionLine, number(size.width()), number(size.height()),
             layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                            : QStringLiteral("portrait"),
             number(m.left()), number(m.top()), number(m.right()), number(m.bottom()),
             QString::fromLatin1(QUrl::toPercentEncoding(printerName)));
}

QString printerNameOf(const QString &setup)
{
    const auto decoded = decode(setup);
    return decoded ? decoded->printerName : QString();
}

bool isValidSetupString(const QString &setup)
{
    return decode(setup).has_value();
}

std::optional<QPageSize> paperOf(const QString &setup)
{
    const auto decoded = decode(setup);
    if (!decoded)
        return std::nullopt;
    return storedPaper(*decoded);
}

bool applySetupString(const QString &setup, QPrinter &printer)
{
    const auto decoded = decode(setup);
    if (!decoded)
        return false;
    apply(*decoded, printer,
          !decoded->printerName.isEmpty()
              && QPrinterInfo::availablePrinterNames().contains(decoded->printerName));
    return true;
}

bool applySetupString(const QString &setup, QPrinter &printer,
                      const PrintDialogs::Printers &printers)
{
    const auto decoded = decode(setup);
    if (!decoded)
        return false;
    apply(*decoded, printer, printers.find(decoded->printerName).has_value());
    return true;
}

void GeneraFormatoDiStampa()
{
    QString before;
    if (askSetup(before)) {
        writePrefs(formatodistampa);
    } else if (!storedSetup()) {
        writePrefs(before);
    }
}

void GeneraFormatoSchede(const PrintDialogs::Printers &printers)
{
    QString before;
    askSetup(before, &printers);
}

QString LeggiFormatoDaPrefs()
{
    // A damaged file counts as none, or the labels would print on the default page for ever.
    if (const auto setup = currentSetup())
        return *setup;
    GeneraFormatoDiStampa();
    // Asked once only: when the file still cannot be had, what it should hold serves.
    return currentSetup().value_or(defaultSetupString());
}

void setSaveHandler(SaveHandler handler)
{
    saveHandler() = std::move(handler);
}

} // namespace FormatoStampa
