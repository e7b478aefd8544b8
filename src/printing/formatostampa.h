// The page setup kept for the run (customer sheets) and in the preferences file (labels).
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QByteArray;
class QPageSize;
class QPrinter;

namespace PrintDialogs {
class Printers;
}

namespace FormatoStampa {

// Setup string of the last page setup the user confirmed in this run; empty until then.
// Never loaded from the preferences file.
extern QString formatodistampa;

// Shows the page-setup dialog; a confirmed setup goes into formatodistampa and the file (the
// labels' setup).
// A cancel keeps both, but writes the setup as it stood when no readable file exists yet, so
// that LeggiFormatoDaPrefs always finds one.
void GeneraFormatoDiStampa();

// Shows the page-setup dialog of the customer sheets; a confirmed setup goes into
// formatodistampa only, so that the labels' stored setup stays as it is. Without one yet, the
// dialog opens on A4 paper of the A4 printouts' printer among printers.
void GeneraFormatoSchede(const PrintDialogs::Printers &printers);

// The stored setup string; asks for a page setup first when no file is stored or the stored one
// cannot be read as a setup. A setup that could not be stored serves for the rest of the run, in
// place of whatever the file still holds; the user is told once that it could not be stored.
QString LeggiFormatoDaPrefs();

// The preferences file, directly in the user's preferences folder.
QString prefsFilePath();

// Our own serialised page setup: a versioned text with page size, orientation, margins and
// the printer's name.
QString setupString(const QPrinter &printer);
// The same, naming printerName as the printer.
QString setupString(const QPrinter &printer, const QString &printerName);

// The printer a setup string names; empty when it names none or is no setup.
QString printerNameOf(const QString &setup);
// The paper a setup string holds; none when it is no setup.
std::optional<QPageSize> paperOf(const QString &setup);

// Puts a setup string into printer. False, and printer left with its own layout, when the
// text is not a setup this program wrote.
bool applySetupString(const QString &setup, QPrinter &printer);
// The same, taking the printer it names only when it is one of printers.
bool applySetupString(const QString &setup, QPrinter &printer,
                      const PrintDialogs::Printers &printers);

// Whether text is a setup string this program can read back.
bool isValidSetupString(const QString &setup);

// Replaces the preferences file at path whole with bytes; false, with the reason, when it cannot.
using SaveHandler = std::function<bool(const QString &path, const QByteArray &bytes, QString &error)>;
// Replaces the real save (tests: root replaces a file that a user may only read); an empty
// handler restores it.
void setSaveHandler(SaveHandler handler);

} // namespace FormatoStampa
