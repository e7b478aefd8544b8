#include "rememberedprinters.h"

#include <QSettings>
#include <QStandardPaths>

namespace RememberedPrinters {
namespace {

const QLatin1String kLabelPrinterSetup("labels/labelPrinterSetup");
// Under the name it had when only the label sheets kept it, so that their printer stays known.
const QLatin1String kA4Printer("labels/sheetPrinter");

QString value(const QString &key)
{
    return QSettings(filePath(), QSettings::IniFormat).value(key).toString();
}

// A setting that cannot be stored costs the baker one choice in the next print dialog, not a
// printout: it is not worth a message.
void keep(const QString &key, const QString &text)
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.setValue(key, text);
    settings.sync();
}

std::optional<QString> storedValue(const QSettings &settings, const QString &key)
{
    if (!settings.contains(key))
        return std::nullopt;
    return settings.value(key).toString();
}

void putBack(QSettings &settings, const QString &key, const std::optional<QString> &text)
{
    if (text)
        settings.setValue(key, *text);
    else
        settings.remove(key);
}

} // namespace

Kept kept()
{
    const QSettings settings(filePath(), QSettings::IniFormat);
    return {storedValue(settings, kLabelPrinterSetup), storedValue(settings, kA4Printer)};
}

void restore(const Kept &kept)
{
    if (RememberedPrinters::kept() == kept)
        return;
    QSettings settings(filePath(), QSettings::IniFormat);
    putBack(settings, kLabelPrinterSetup, kept.labelPrinterSetup);
    putBack(settings, kA4Printer, kept.a4Printer);
    settings.sync();
}

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1String("/marnuprinters.conf");
}

QString labelPrinterSetup()
{
    return value(kLabelPrinterSetup);
}

void keepLabelPrinterSetup(const QString &setup)
{
    keep(kLabelPrinterSetup, setup);
}

QString a4Printer()
{
    return value(kA4Printer);
}

void keepA4Printer(const QString &name)
{
    keep(kA4Printer, name);
}

} // namespace RememberedPrinters
