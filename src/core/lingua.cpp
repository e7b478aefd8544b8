/*
 * Supplies the texts the interface shows, one function each, built on a shared helper. Each
 * function asks Qt's installed translators for a key and falls back to built-in English when none
 * answers. Every function hands lookup the same three things: a key made of "Lingua." plus its own
 * name, the English default, and the caller's language name, which lookup ignores. The key, not
 * the English, is the source text in the "Lingua" context, so translation files match on the key
 * and the "//:" notes give translators the wording. A translator must be installed on the
 * application before a call, or the call returns English.
 */
#include "lingua.h"

#include <QCoreApplication>

namespace Lingua {

// Returns the installed translation of key in the "Lingua" context, or defaultText when there is
// none. key must be a NUL-terminated string that stays valid for the call, and every caller here
// passes a string literal.
QString lookup(const char *key, const QString &defaultText, const QString &language)
{
    // Qt picks the language from the installed translators; the argument is kept for callers
    // that name one, and no caller does.
    Q_UNUSED(language)
    const QString translated = QCoreApplication::translate("Lingua", key);
    // QCoreApplication::translate hands back the source text itself when no translator has the
    // key, so an answer equal to the key means untranslated. Example: with no translator
    // installed, kNome asks for "Lingua.kNome", gets "Lingua.kNome" back, and returns "Name". A
    // translation that happened to read exactly as its key would also be taken for a missing one
    // and give the English.
    return translated == QLatin1String(key) ? defaultText : translated;
}

// Each key is marked for lupdate, and the "//:" line above it shows translators the English.

QString kManualeHead(const QString &language)
{
    //: User's manual
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kManualeHead"), QStringLiteral("User's manual"), language);
}

// The language argument only passes through to lookup, so kClientiHead called with two different
// language names returns the same text; the installed translators alone decide it.
QString kClientiHead(const QString &language)
{
    //: Customers
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kClientiHead"), QStringLiteral("Customers"), language);
}

// The default packs six column titles joined by tabs, Customer through Phone. A translation
// replaces the whole string, tabs included, so it must keep all five tabs for the text to still
// split into six titles.
QString kClientiTableHead(const QString &language)
{
    //: Customer\tAddress\tZip\tCity\tState\tPhone
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kClientiTableHead"), QStringLiteral("Customer\tAddress\tZip\tCity\tState\tPhone"), language);
}

QString kCercaBottone(const QString &language)
{
    //: Search
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kCercaBottone"), QStringLiteral("Search"), language);
}

// QT_TRANSLATE_NOOP leaves its key unchanged at run time and only marks it for lupdate, so one
// literal is both the entry lupdate extracts and the text looked up. Renaming a key leaves any
// existing translation of the old key unused, and the English default shows instead.
QString kNome(const QString &language)
{
    //: Name
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kNome"), QStringLiteral("Name"), language);
}

QString kIndirizzo(const QString &language)
{
    //: Street address
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kIndirizzo"), QStringLiteral("Street address"), language);
}

QString kCap(const QString &language)
{
    //: Zip code
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kCap"), QStringLiteral("Zip code"), language);
}

// "State" here and the fifth title of kClientiTableHead share their English but have separate
// keys, so each can be translated on its own.
QString kProv(const QString &language)
{
    //: State
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kProv"), QStringLiteral("State"), language);
}

// Reads "Town", while the matching column in kClientiTableHead reads "City"; each comes from its
// own key.
QString kTown(const QString &language)
{
    //: Town
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kTown"), QStringLiteral("Town"), language);
}

QString kTelefoni(const QString &language)
{
    //: Phone numbers
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kTelefoni"), QStringLiteral("Phone numbers"), language);
}

QString kNote(const QString &language)
{
    //: Notes
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kNote"), QStringLiteral("Notes"), language);
}

QString kAzzera(const QString &language)
{
    //: Clear
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kAzzera"), QStringLiteral("Clear"), language);
}

QString kConferma(const QString &language)
{
    //: Confirm
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kConferma"), QStringLiteral("Confirm"), language);
}

QString kElimina(const QString &language)
{
    //: Delete
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kElimina"), QStringLiteral("Delete"), language);
}

QString kProdottiHead(const QString &language)
{
    //: Products
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kProdottiHead"), QStringLiteral("Products"), language);
}

// Seven column titles joined by six tabs, in the order Code, Description, Price, Q.ty, Total, Ok,
// Paid; a translation must keep the six tabs and that order.
QString kProdottiTableHead(const QString &language)
{
    //: Code\tDescription\tPrice\tQ.ty\tTotal\tOk\tPaid
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kProdottiTableHead"), QStringLiteral("Code\tDescription\tPrice\tQ.ty\tTotal\tOk\tPaid"), language);
}

QString kCodice(const QString &language)
{
    //: Code
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kCodice"), QStringLiteral("Code"), language);
}

QString kPrezzo(const QString &language)
{
    //: Price
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kPrezzo"), QStringLiteral("Price"), language);
}

QString kDescrizione(const QString &language)
{
    //: Description
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kDescrizione"), QStringLiteral("Description"), language);
}

QString kCalendarioHead(const QString &language)
{
    //: Manage Calendar
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kCalendarioHead"), QStringLiteral("Manage Calendar"), language);
}

QString kListaSettiamanaHead(const QString &language)
{
    //: Default week
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kListaSettiamanaHead"), QStringLiteral("Default week"), language);
}

QString kImpostazioneMese(const QString &language)
{
    //: Set up month
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kImpostazioneMese"), QStringLiteral("Set up month"), language);
}

// Monday through Sunday each have their own key, so a translation can change one day name without
// touching the others.
QString kLunedi(const QString &language)
{
    //: Monday
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kLunedi"), QStringLiteral("Monday"), language);
}

QString kMartedi(const QString &language)
{
    //: Tuesday
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kMartedi"), QStringLiteral("Tuesday"), language);
}

QString kMercoledi(const QString &language)
{
    //: Wendsday
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kMercoledi"), QStringLiteral("Wendsday"), language);
}

QString kGiovedi(const QString &language)
{
    //: Thursday
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kGiovedi"), QStringLiteral("Thursday"), language);
}

QString kVenerdi(const QString &language)
{
    //: Friday
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kVenerdi"), QStringLiteral("Friday"), language);
}

QString kSabato(const QString &language)
{
    //: Saturday
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kSabato"), QStringLiteral("Saturday"), language);
}

QString kDomenica(const QString &language)
{
    //: Sunday
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kDomenica"), QStringLiteral("Sunday"), language);
}

QString kNuovaRiga(const QString &language)
{
    //: New row
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kNuovaRiga"), QStringLiteral("New row"), language);
}

QString kMenuFunzioni(const QString &language)
{
    //: Functions
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kMenuFunzioni"), QStringLiteral("Functions"), language);
}

QString kMenuManuale(const QString &language)
{
    //: Manual
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kMenuManuale"), QStringLiteral("Manual"), language);
}

QString kMenuSito(const QString &language)
{
    //: WebSite
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kMenuSito"), QStringLiteral("WebSite"), language);
}

QString kCalendarioGiornoHead(const QString &language)
{
    //: Daily calendar
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kCalendarioGiornoHead"), QStringLiteral("Daily calendar"), language);
}

QString kSelezionaData(const QString &language)
{
    //: Select date
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kSelezionaData"), QStringLiteral("Select date"), language);
}

// Twelve month names, January first, joined by eleven carriage returns. A translation keeps the
// list only if it keeps all eleven separators, and it keeps the month order only if the names stay
// in the same order.
QString kElencoMesi(const QString &language)
{
    //: January\rFebruary\rMarch\rApril\rMay\rJune\rJuly\rAugust\rSeptember\rOctober\rNovember\rDecember
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kElencoMesi"), QStringLiteral("January\rFebruary\rMarch\rApril\rMay\rJune\rJuly\rAugust\rSeptember\rOctober\rNovember\rDecember"), language);
}

QString kOggi(const QString &language)
{
    //: Today
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kOggi"), QStringLiteral("Today"), language);
}

QString kEtichette(const QString &language)
{
    //: Labels
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kEtichette"), QStringLiteral("Labels"), language);
}

QString kStampa(const QString &language)
{
    //: Print
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kStampa"), QStringLiteral("Print"), language);
}

QString kPezzi(const QString &language)
{
    //: No.
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kPezzi"), QStringLiteral("No."), language);
}

// Three label-printing choices joined by two carriage returns, in the order given: one label per
// product, one label with all products, and one label per product listing all products.
QString kOpzioniStampaEtichetta(const QString &language)
{
    //: One label per product\rOne label with all products\rOne label per product with all products
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kOpzioniStampaEtichetta"), QStringLiteral("One label per product\rOne label with all products\rOne label per product with all products"), language);
}

QString kZona(const QString &language)
{
    //: Zone
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kZona"), QStringLiteral("Zone"), language);
}

QString kSelezionaTutti(const QString &language)
{
    //: Select all
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kSelezionaTutti"), QStringLiteral("Select all"), language);
}

QString kRipetiTuttaSettimana(const QString &language)
{
    //: Repeat for all week
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kRipetiTuttaSettimana"), QStringLiteral("Repeat for all week"), language);
}

// Shares its wording with kAutoImpostaMeseHelp and kAutoImpostaMeseConferma below, but each of the
// three is a separate key and is translated separately.
QString kAutoImpostaMese(const QString &language)
{
    //: Autocompile selected month
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kAutoImpostaMese"), QStringLiteral("Autocompile selected month"), language);
}

QString kAutoImpostaMeseHelp(const QString &language)
{
    //: This button will compile selected month with default week for every customer.
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kAutoImpostaMeseHelp"), QStringLiteral("This button will compile selected month with default week for every customer."), language);
}

QString kAutoImpostaMeseConferma(const QString &language)
{
    //: Month compiled for every customer. Select a customer to view his month.
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kAutoImpostaMeseConferma"), QStringLiteral("Month compiled for every customer. Select a customer to view his month."), language);
}

QString kAggiungiRigaCalendarioErrore(const QString &language)
{
    //: You must select a customer first. Sorry.
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kAggiungiRigaCalendarioErrore"), QStringLiteral("You must select a customer first. Sorry."), language);
}

QString kSelezionaGiorno(const QString &language)
{
    //: Select a day
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kSelezionaGiorno"), QStringLiteral("Select a day"), language);
}

QString kAggiungiRiga(const QString &language)
{
    //: Add row
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kAggiungiRiga"), QStringLiteral("Add row"), language);
}

QString kEliminaRiga(const QString &language)
{
    //: Delete row
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kEliminaRiga"), QStringLiteral("Delete row"), language);
}

QString kStileEtichetta(const QString &language)
{
    //: Label style
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kStileEtichetta"), QStringLiteral("Label style"), language);
}

// Two label styles joined by a single carriage return: name and address first, then big name with
// no address.
QString kStileEtichettaElenco(const QString &language)
{
    //: Name and address\rBig name and no address
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kStileEtichettaElenco"), QStringLiteral("Name and address\rBig name and no address"), language);
}

// "Ok all" and, below, "Paid all" echo the Ok and Paid titles of kProdottiTableHead, but they come
// from their own keys.
QString kOkTutti(const QString &language)
{
    //: Ok all
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kOkTutti"), QStringLiteral("Ok all"), language);
}

QString kPagatoTutti(const QString &language)
{
    //: Paid all
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kPagatoTutti"), QStringLiteral("Paid all"), language);
}

QString kTabClientiDatiPrincipali(const QString &language)
{
    //: Main informations
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kTabClientiDatiPrincipali"), QStringLiteral("Main informations"), language);
}

QString kTabClientiStatoPagamenti(const QString &language)
{
    //: Billing informations
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kTabClientiStatoPagamenti"), QStringLiteral("Billing informations"), language);
}

QString kFormatoDiStampa(const QString &language)
{
    //: Page Setup
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kFormatoDiStampa"), QStringLiteral("Page Setup"), language);
}

QString kInfoSu(const QString &language)
{
    //: About Marnu
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kInfoSu"), QStringLiteral("About Marnu"), language);
}

// Two carriage returns in a row separate the description from its closing sentence. A translation
// carries that gap only if it writes both returns too.
QString kTestoFinestraInfo(const QString &language)
{
    //: Marnu, is a software that allows you to easily manage the accounts of customers of a bakery with payment later this month and delivered usual at home.\r\rWritten by Velcaro for the bakers who deliver at home.
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kTestoFinestraInfo"), QStringLiteral("Marnu, is a software that allows you to easily manage the accounts of customers of a bakery with payment later this month and delivered usual at home.\r\rWritten by Velcaro for the bakers who deliver at home."), language);
}

QString kChiudi(const QString &language)
{
    //: Close
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kChiudi"), QStringLiteral("Close"), language);
}

// Like every other default here, this text holds no placeholder, so the returned string carries no
// file name or error detail.
QString kErroreCreazioneDB(const QString &language)
{
    //: Can't create the database file
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kErroreCreazioneDB"), QStringLiteral("Can't create the database file"), language);
}

// The default ends in a colon, and a translation decides for itself whether to keep it.
QString kCostoServizioMensile(const QString &language)
{
    //: Monthly service cost:
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kCostoServizioMensile"), QStringLiteral("Monthly service cost:"), language);
}

QString kStampaElenco(const QString &language)
{
    //: Print cust. list
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kStampaElenco"), QStringLiteral("Print cust. list"), language);
}

QString kStampaDettaglio(const QString &language)
{
    //: Print  Cust. Detail
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kStampaDettaglio"), QStringLiteral("Print  Cust. Detail"), language);
}

// Differs from kEtichetteA4NEW only in label width, 89 mm against 70 mm, both 36 mm high on A4;
// separate keys let the two formats be named differently.
QString kEtichetteA4(const QString &language)
{
    //: 89mm x 36mm su A4
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kEtichetteA4"), QStringLiteral("89mm x 36mm su A4"), language);
}

QString kStampaLista(const QString &language)
{
    //: Print list
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kStampaLista"), QStringLiteral("Print list"), language);
}

QString kTotaleNonComprendeServizioMese(const QString &language)
{
    //: Total doesn't include montly service cost
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kTotaleNonComprendeServizioMese"), QStringLiteral("Total doesn't include montly service cost"), language);
}

QString kScadenziarioHead(const QString &language)
{
    //: Customer schedule
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kScadenziarioHead"), QStringLiteral("Customer schedule"), language);
}

QString kStampaTutti(const QString &language)
{
    //: Print all
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kStampaTutti"), QStringLiteral("Print all"), language);
}

// The quit question and the warning in kConfermaQuit2 are two keys, so each part is translated on
// its own.
QString kConfermaQuit1(const QString &language)
{
    //: Are you really want to close Marnu?
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kConfermaQuit1"), QStringLiteral("Are you really want to close Marnu?"), language);
}

QString kConfermaQuit2(const QString &language)
{
    //: Any not confirmed data will be lost
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kConfermaQuit2"), QStringLiteral("Any not confirmed data will be lost"), language);
}

// Splits its two lines with a newline, where the lists above use carriage returns.
QString kDownloadManuale(const QString &language)
{
    //: Downloading user manual...\nPlease wait for a while
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kDownloadManuale"), QStringLiteral("Downloading user manual...\nPlease wait for a while"), language);
}

QString kEditMenu(const QString &language)
{
    //: Edit
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kEditMenu"), QStringLiteral("Edit"), language);
}

QString kUndo(const QString &language)
{
    //: Undo
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kUndo"), QStringLiteral("Undo"), language);
}

QString kTaglia(const QString &language)
{
    //: Cut
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kTaglia"), QStringLiteral("Cut"), language);
}

QString kCopia(const QString &language)
{
    //: Copy
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kCopia"), QStringLiteral("Copy"), language);
}

QString kIncolla(const QString &language)
{
    //: Paste
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kIncolla"), QStringLiteral("Paste"), language);
}

// "Select All" differs from kSelezionaTutti's "Select all" only in case; as separate keys they can
// be given different translations.
QString kSelezionaTutto(const QString &language)
{
    //: Select All
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kSelezionaTutto"), QStringLiteral("Select All"), language);
}

QString kManutenzione(const QString &language)
{
    //: Maintenance
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kManutenzione"), QStringLiteral("Maintenance"), language);
}

QString kConsolidaZone(const QString &language)
{
    //: Consolidate areas
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kConsolidaZone"), QStringLiteral("Consolidate areas"), language);
}

// Without a translation, the English default "File" shows, and the key's own name never appears.
QString kArchivio(const QString &language)
{
    //: File
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kArchivio"), QStringLiteral("File"), language);
}

// The width of 70 mm is part of the text itself, so a translation that rewrites the numbers
// changes what the user reads as the label size.
QString kEtichetteA4NEW(const QString &language)
{
    //: 70mm x 36mm su A4
    return lookup(QT_TRANSLATE_NOOP("Lingua", "Lingua.kEtichetteA4NEW"), QStringLiteral("70mm x 36mm su A4"), language);
}

} // namespace Lingua
