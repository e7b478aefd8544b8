// Localised texts of the program, looked up by key with their English defaults.
#pragma once

#include <QString>

namespace Lingua {

// Text installed for key, or defaultText when no translation holds it.
QString lookup(const char *key, const QString &defaultText, const QString &language = QString());

// Every accessor below takes the same optional language as lookup; left out, it is an empty
// QString. Each returns its text by value, so a caller that stores the result keeps the text it
// got even if the language changes later.
QString kManualeHead(const QString &language = QString());
QString kClientiHead(const QString &language = QString());
QString kClientiTableHead(const QString &language = QString());
QString kCercaBottone(const QString &language = QString());
QString kNome(const QString &language = QString());
QString kIndirizzo(const QString &language = QString());
QString kCap(const QString &language = QString());
QString kProv(const QString &language = QString());
QString kTown(const QString &language = QString());
QString kTelefoni(const QString &language = QString());
QString kNote(const QString &language = QString());
QString kAzzera(const QString &language = QString());
QString kConferma(const QString &language = QString());
QString kElimina(const QString &language = QString());
QString kProdottiHead(const QString &language = QString());
QString kProdottiTableHead(const QString &language = QString());
QString kCodice(const QString &language = QString());
QString kPrezzo(const QString &language = QString());
QString kDescrizione(const QString &language = QString());
QString kCalendarioHead(const QString &language = QString());
QString kListaSettiamanaHead(const QString &language = QString());
QString kImpostazioneMese(const QString &language = QString());
QString kLunedi(const QString &language = QString());
QString kMartedi(const QString &language = QString());
QString kMercoledi(const QString &language = QString());
QString kGiovedi(const QString &language = QString());
QString kVenerdi(const QString &language = QString());
QString kSabato(const QString &language = QString());
QString kDomenica(const QString &language = QString());
QString kNuovaRiga(const QString &language = QString());
QString kMenuFunzioni(const QString &language = QString());
QString kMenuManuale(const QString &language = QString());
QString kMenuSito(const QString &language = QString());
QString kCalendarioGiornoHead(const QString &language = QString());
QString kSelezionaData(const QString &language = QString());
QString kElencoMesi(const QString &language = QString());
QString kOggi(const QString &language = QString());
QString kEtichette(const QString &language = QString());
QString kStampa(const QString &language = QString());
QString kPezzi(const QString &language = QString());
QString kOpzioniStampaEtichetta(const QString &language = QString());
QString kZona(const QString &language = QString());
QString kSelezionaTutti(const QString &language = QString());
QString kRipetiTuttaSettimana(const QString &language = QString());
QString kAutoImpostaMese(const QString &language = QString());
QString kAutoImpostaMeseHelp(const QString &language = QString());
QString kAutoImpostaMeseConferma(const QString &language = QString());
QString kAggiungiRigaCalendarioErrore(const QString &language = QString());
QString kSelezionaGiorno(const QString &language = QString());
QString kAggiungiRiga(const QString &language = QString());
QString kEliminaRiga(const QString &language = QString());
QString kStileEtichetta(const QString &language = QString());
QString kStileEtichettaElenco(const QString &language = QString());
QString kOkTutti(const QString &language = QString());
QString kPagatoTutti(const QString &language = QString());
QString kTabClientiDatiPrincipali(const QString &language = QString());
QString kTabClientiStatoPagamenti(const QString &language = QString());
// MenuBar1 uses this as the caption of the File menu item named ArchivioFormatodistampa, which it
// binds to Ctrl+Shift+P.
QString kFormatoDiStampa(const QString &language = QString());
// Caption of the File menu item named ArchivioInfosuMarnu; that item carries QAction::AboutRole,
// so on platforms that move About items its place in the menus may differ.
QString kInfoSu(const QString &language = QString());
QString kTestoFinestraInfo(const QString &language = QString());
QString kChiudi(const QString &language = QString());
QString kErroreCreazioneDB(const QString &language = QString());
QString kCostoServizioMensile(const QString &language = QString());
QString kStampaElenco(const QString &language = QString());
QString kStampaDettaglio(const QString &language = QString());
QString kEtichetteA4(const QString &language = QString());
QString kStampaLista(const QString &language = QString());
QString kTotaleNonComprendeServizioMese(const QString &language = QString());
QString kScadenziarioHead(const QString &language = QString());
QString kStampaTutti(const QString &language = QString());
QString kConfermaQuit1(const QString &language = QString());
QString kConfermaQuit2(const QString &language = QString());
QString kDownloadManuale(const QString &language = QString());
// Caption of the menu named EditMenu. MenuBar1 reads this text and the Edit item captions below
// with the default language, once for each bar it builds; the bar keeps those texts afterwards.
QString kEditMenu(const QString &language = QString());
// Caption of EditUndo (Ctrl+Z), which calls undo() on the focused text field.
QString kUndo(const QString &language = QString());
// Caption of EditCut (Ctrl+X), which calls cut() on the focused text field.
QString kTaglia(const QString &language = QString());
// Caption of EditCopy (Ctrl+C), which calls copy() on the focused text field.
QString kCopia(const QString &language = QString());
// Caption of EditPaste (Ctrl+V), which calls paste() on the focused text field.
QString kIncolla(const QString &language = QString());
// Caption of EditSelectAll (Ctrl+A), the last item of the Edit menu, after the second separator.
QString kSelezionaTutto(const QString &language = QString());
// Caption of the menu named ManutenzioneMenu, the third and last menu MenuBar1 builds.
QString kManutenzione(const QString &language = QString());
// Caption of ManutenzioneConsolidazone, the only item of that menu; MenuBar1 connects no handler
// to it, so the item does nothing until other code connects one.
QString kConsolidaZone(const QString &language = QString());
// Caption of the bar's first menu, FileMenu. Its first item, FileQuit, gets a fixed caption rather
// than a text from this namespace.
QString kArchivio(const QString &language = QString());
QString kEtichetteA4NEW(const QString &language = QString());

} // namespace Lingua
