#include "lingua.h"

#include <QCoreApplication>

namespace Lingua {

QString lookup(const char *key, const QString &defaultText, const QString &language)
{
    // Qt picks the language from the installed translators; the argument is kept for callers
    // that name one, and no caller does.
    Q_UNUSED(language)
    const QString translated = QCoreApplication::translate("Lingua", key);
    return translated == QLatin1String(key) ? defaultText : translated;
}

QString kManualeHead(const QString &language)
{
    return lookup("Lingua.kManualeHead", QStringLiteral("User's manual"), language);
}

QString kClientiHead(const QString &language)
{
    return lookup("Lingua.kClientiHead", QStringLiteral("Customers"), language);
}

QString kClientiTableHead(const QString &language)
{
    return lookup("Lingua.kClientiTableHead", QStringLiteral("Customer\tAddress\tZip\tCity\tState\tPhone"), language);
}

QString kCercaBottone(const QString &language)
{
    return lookup("Lingua.kCercaBottone", QStringLiteral("Search"), language);
}

QString kNome(const QString &language)
{
    return lookup("Lingua.kNome", QStringLiteral("Name"), language);
}

QString kIndirizzo(const QString &language)
{
    return lookup("Lingua.kIndirizzo", QStringLiteral("Street address"), language);
}

QString kCap(const QString &language)
{
    return lookup("Lingua.kCap", QStringLiteral("Zip code"), language);
}

QString kProv(const QString &language)
{
    return lookup("Lingua.kProv", QStringLiteral("State"), language);
}

QString kTown(const QString &language)
{
    return lookup("Lingua.kTown", QStringLiteral("Town"), language);
}

QString kTelefoni(const QString &language)
{
    return lookup("Lingua.kTelefoni", QStringLiteral("Phone numbers"), language);
}

QString kNote(const QString &language)
{
    return lookup("Lingua.kNote", QStringLiteral("Notes"), language);
}

QString kAzzera(const QString &language)
{
    return lookup("Lingua.kAzzera", QStringLiteral("Clear"), language);
}

QString kConferma(const QString &language)
{
    return lookup("Lingua.kConferma", QStringLiteral("Confirm"), language);
}

QString kElimina(const QString &language)
{
    return lookup("Lingua.kElimina", QStringLiteral("Delete"), language);
}

QString kProdottiHead(const QString &language)
{
    return lookup("Lingua.kProdottiHead", QStringLiteral("Products"), language);
}

QString kProdottiTableHead(const QString &language)
{
    return lookup("Lingua.kProdottiTableHead", QStringLiteral("Code\tDescription\tPrice\tQ.ty\tTotal\tOk\tPaid"), language);
}

QString kCodice(const QString &language)
{
    return lookup("Lingua.kCodice", QStringLiteral("Code"), language);
}

QString kPrezzo(const QString &language)
{
    return lookup("Lingua.kPrezzo", QStringLiteral("Price"), language);
}

QString kDescrizione(const QString &language)
{
    return lookup("Lingua.kDescrizione", QStringLiteral("Description"), language);
}

QString kCalendarioHead(const QString &language)
{
    return lookup("Lingua.kCalendarioHead", QStringLiteral("Manage Calendar"), language);
}

QString kListaSettiamanaHead(const QString &language)
{
    return lookup("Lingua.kListaSettiamanaHead", QStringLiteral("Default week"), language);
}

QString kImpostazioneMese(const QString &language)
{
    return lookup("Lingua.kImpostazioneMese", QStringLiteral("Set up month"), language);
}

QString kLunedi(const QString &language)
{
    return lookup("Lingua.kLunedi", QStringLiteral("Monday"), language);
}

QString kMartedi(const QString &language)
{
    return lookup("Lingua.kMartedi", QStringLiteral("Tuesday"), language);
}

QString kMercoledi(const QString &language)
{
    return lookup("Lingua.kMercoledi", QStringLiteral("Wendsday"), language);
}

QString kGiovedi(const QString &language)
{
    return lookup("Lingua.kGiovedi", QStringLiteral("Thursday"), language);
}

QString kVenerdi(const QString &language)
{
    return lookup("Lingua.kVenerdi", QStringLiteral("Friday"), language);
}

QString kSabato(const QString &language)
{
    return lookup("Lingua.kSabato", QStringLiteral("Saturday"), language);
}

QString kDomenica(const QString &language)
{
    return lookup("Lingua.kDomenica", QStringLiteral("Sunday"), language);
}

QString kNuovaRiga(const QString &language)
{
    return lookup("Lingua.kNuovaRiga", QStringLiteral("New row"), language);
}

QString kMenuFunzioni(const QString &language)
{
    return lookup("Lingua.kMenuFunzioni", QStringLiteral("Functions"), language);
}

QString kMenuManuale(const QString &language)
{
    return lookup("Lingua.kMenuManuale", QStringLiteral("Manual"), language);
}

QString kMenuSito(const QString &language)
{
    return lookup("Lingua.kMenuSito", QStringLiteral("WebSite"), language);
}

QString kCalendarioGiornoHead(const QString &language)
{
    return lookup("Lingua.kCalendarioGiornoHead", QStringLiteral("Daily calendar"), language);
}

QString kSelezionaData(const QString &language)
{
    return lookup("Lingua.kSelezionaData", QStringLiteral("Select date"), language);
}

QString kElencoMesi(const QString &language)
{
    return lookup("Lingua.kElencoMesi", QStringLiteral("January\rFebruary\rMarch\rApril\rMay\rJune\rJuly\rAugust\rSeptember\rOctober\rNovember\rDecember"), language);
}

QString kOggi(const QString &language)
{
    return lookup("Lingua.kOggi", QStringLiteral("Today"), language);
}

QString kEtichette(const QString &language)
{
    return lookup("Lingua.kEtichette", QStringLiteral("Labels"), language);
}

QString kStampa(const QString &language)
{
    return lookup("Lingua.kStampa", QStringLiteral("Print"), language);
}

QString kPezzi(const QString &language)
{
    return lookup("Lingua.kPezzi", QStringLiteral("No."), language);
}

QString kOpzioniStampaEtichetta(const QString &language)
{
    return lookup("Lingua.kOpzioniStampaEtichetta", QStringLiteral("One label per product\rOne label with all products\rOne label per product with all products"), language);
}

QString kZona(const QString &language)
{
    return lookup("Lingua.kZona", QStringLiteral("Zone"), language);
}

QString kSelezionaTutti(const QString &language)
{
    return lookup("Lingua.kSelezionaTutti", QStringLiteral("Select all"), language);
}

QString kRipetiTuttaSettimana(const QString &language)
{
    return lookup("Lingua.kRipetiTuttaSettimana", QStringLiteral("Repeat for all week"), language);
}

QString kAutoImpostaMese(const QString &language)
{
    return lookup("Lingua.kAutoImpostaMese", QStringLiteral("Autocompile selected month"), language);
}

QString kAutoImpostaMeseHelp(const QString &language)
{
    return lookup("Lingua.kAutoImpostaMeseHelp", QStringLiteral("This button will compile selected month with default week for every customer."), language);
}

QString kAutoImpostaMeseConferma(const QString &language)
{
    return lookup("Lingua.kAutoImpostaMeseConferma", QStringLiteral("Month compiled for every customer. Select a customer to view his month."), language);
}

QString kAggiungiRigaCalendarioErrore(const QString &language)
{
    return lookup("Lingua.kAggiungiRigaCalendarioErrore", QStringLiteral("You must select a customer first. Sorry."), language);
}

QString kSelezionaGiorno(const QString &language)
{
    return lookup("Lingua.kSelezionaGiorno", QStringLiteral("Select a day"), language);
}

QString kAggiungiRiga(const QString &language)
{
    return lookup("Lingua.kAggiungiRiga", QStringLiteral("Add row"), language);
}

QString kEliminaRiga(const QString &language)
{
    return lookup("Lingua.kEliminaRiga", QStringLiteral("Delete row"), language);
}

QString kStileEtichetta(const QString &language)
{
    return lookup("Lingua.kStileEtichetta", QStringLiteral("Label style"), language);
}

QString kStileEtichettaElenco(const QString &language)
{
    return lookup("Lingua.kStileEtichettaElenco", QStringLiteral("Name and address\rBig name and no address"), language);
}

QString kOkTutti(const QString &language)
{
    return lookup("Lingua.kOkTutti", QStringLiteral("Ok all"), language);
}

QString kPagatoTutti(const QString &language)
{
    return lookup("Lingua.kPagatoTutti", QStringLiteral("Paid all"), language);
}

QString kTabClientiDatiPrincipali(const QString &language)
{
    return lookup("Lingua.kTabClientiDatiPrincipali", QStringLiteral("Main informations"), language);
}

QString kTabClientiStatoPagamenti(const QString &language)
{
    return lookup("Lingua.kTabClientiStatoPagamenti", QStringLiteral("Billing informations"), language);
}

QString kFormatoDiStampa(const QString &language)
{
    return lookup("Lingua.kFormatoDiStampa", QStringLiteral("Page Setup"), language);
}

QString kInfoSu(const QString &language)
{
    return lookup("Lingua.kInfoSu", QStringLiteral("About Marnu"), language);
}

QString kTestoFinestraInfo(const QString &language)
{
    return lookup("Lingua.kTestoFinestraInfo", QStringLiteral("Marnu, is a software that allows you to easily manage the accounts of customers of a bakery with payment later this month and delivered usual at home.\r\rWritten by Velcaro for the bakers who deliver at home."), language);
}

QString kChiudi(const QString &language)
{
    return lookup("Lingua.kChiudi", QStringLiteral("Close"), language);
}

QString kErroreCreazioneDB(const QString &language)
{
    return lookup("Lingua.kErroreCreazioneDB", QStringLiteral("Can't create the database file"), language);
}

QString kCostoServizioMensile(const QString &language)
{
    return lookup("Lingua.kCostoServizioMensile", QStringLiteral("Monthly service cost:"), language);
}

QString kStampaElenco(const QString &language)
{
    return lookup("Lingua.kStampaElenco", QStringLiteral("Print cust. list"), language);
}

QString kStampaDettaglio(const QString &language)
{
    return lookup("Lingua.kStampaDettaglio", QStringLiteral("Print  Cust. Detail"), language);
}

QString kEtichetteA4(const QString &language)
{
    return lookup("Lingua.kEtichetteA4", QStringLiteral("89mm x 36mm su A4"), language);
}

QString kStampaLista(const QString &language)
{
    return lookup("Lingua.kStampaLista", QStringLiteral("Print list"), language);
}

QString kTotaleNonComprendeServizioMese(const QString &language)
{
    return lookup("Lingua.kTotaleNonComprendeServizioMese", QStringLiteral("Total doesn't include montly service cost"), language);
}

QString kScadenziarioHead(const QString &language)
{
    return lookup("Lingua.kScadenziarioHead", QStringLiteral("Customer schedule"), language);
}

QString kStampaTutti(const QString &language)
{
    return lookup("Lingua.kStampaTutti", QStringLiteral("Print all"), language);
}

QString kConfermaQuit1(const QString &language)
{
    return lookup("Lingua.kConfermaQuit1", QStringLiteral("Are you really want to close Marnu?"), language);
}

QString kConfermaQuit2(const QString &language)
{
    return lookup("Lingua.kConfermaQuit2", QStringLiteral("Any not confirmed data will be lost"), language);
}

QString kDownloadManuale(const QString &language)
{
    return lookup("Lingua.kDownloadManuale", QStringLiteral("Downloading user manual...\nPlease wait for a while"), language);
}

QString kEditMenu(const QString &language)
{
    return lookup("Lingua.kEditMenu", QStringLiteral("Edit"), language);
}

QString kUndo(const QString &language)
{
    return lookup("Lingua.kUndo", QStringLiteral("Undo"), language);
}

QString kTaglia(const QString &language)
{
    return lookup("Lingua.kTaglia", QStringLiteral("Cut"), language);
}

QString kCopia(const QString &language)
{
    return lookup("Lingua.kCopia", QStringLiteral("Copy"), language);
}

QString kIncolla(const QString &language)
{
    return lookup("Lingua.kIncolla", QStringLiteral("Paste"), language);
}

QString kSelezionaTutto(const QString &language)
{
    return lookup("Lingua.kSelezionaTutto", QStringLiteral("Select All"), language);
}

QString kManutenzione(const QString &language)
{
    return lookup("Lingua.kManutenzione", QStringLiteral("Maintenance"), language);
}

QString kConsolidaZone(const QString &language)
{
    return lookup("Lingua.kConsolidaZone", QStringLiteral("Consolidate areas"), language);
}

QString kArchivio(const QString &language)
{
    return lookup("Lingua.kArchivio", QStringLiteral("File"), language);
}

QString kEtichetteA4NEW(const QString &language)
{
    return lookup("Lingua.kEtichetteA4NEW", QStringLiteral("70mm x 36mm su A4"), language);
}

} // namespace Lingua
