<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Lingua</name>
    <message>
        <source>Lingua.kManualeHead</source>
        <extracomment>User&apos;s manual</extracomment>
        <translation>Manuale d&apos;uso</translation>
    </message>
    <message>
        <source>Lingua.kClientiHead</source>
        <extracomment>Customers</extracomment>
        <translation>Clienti</translation>
    </message>
    <message>
        <source>Lingua.kClientiTableHead</source>
        <extracomment>Customer	Address	Zip	City	State	Phone</extracomment>
        <translation>Cliente	Indirizzo	CAP	Città	Prov.	Telefono</translation>
    </message>
    <message>
        <source>Lingua.kCercaBottone</source>
        <extracomment>Search</extracomment>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Lingua.kNome</source>
        <extracomment>Name</extracomment>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Lingua.kIndirizzo</source>
        <extracomment>Street address</extracomment>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>Lingua.kCap</source>
        <extracomment>Zip code</extracomment>
        <translation>CAP</translation>
    </message>
    <message>
        <source>Lingua.kProv</source>
        <extracomment>State</extracomment>
        <translation>Prov.</translation>
    </message>
    <message>
        <source>Lingua.kTown</source>
        <extracomment>Town</extracomment>
        <translation>Città</translation>
    </message>
    <message>
        <source>Lingua.kTelefoni</source>
        <extracomment>Phone numbers</extracomment>
        <translation>Telefoni</translation>
    </message>
    <message>
        <source>Lingua.kNote</source>
        <extracomment>Notes</extracomment>
        <translation>Note</translation>
    </message>
    <message>
        <source>Lingua.kAzzera</source>
        <extracomment>Clear</extracomment>
        <translation>Azzera</translation>
    </message>
    <message>
        <source>Lingua.kConferma</source>
        <extracomment>Confirm</extracomment>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Lingua.kElimina</source>
        <extracomment>Delete</extracomment>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Lingua.kProdottiHead</source>
        <extracomment>Products</extracomment>
        <translation>Prodotti</translation>
    </message>
    <message>
        <source>Lingua.kProdottiTableHead</source>
        <extracomment>Code	Description	Price	Q.ty	Total	Ok	Paid</extracomment>
        <translation>Codice	Descrizione	Prezzo	Q.tà	Totale	Ok	Pagato</translation>
    </message>
    <message>
        <source>Lingua.kCodice</source>
        <extracomment>Code</extracomment>
        <translation>Codice</translation>
    </message>
    <message>
        <source>Lingua.kPrezzo</source>
        <extracomment>Price</extracomment>
        <translation>Prezzo</translation>
    </message>
    <message>
        <source>Lingua.kDescrizione</source>
        <extracomment>Description</extracomment>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Lingua.kCalendarioHead</source>
        <extracomment>Manage Calendar</extracomment>
        <translation>Gestione calendario</translation>
    </message>
    <message>
        <source>Lingua.kListaSettiamanaHead</source>
        <extracomment>Default week</extracomment>
        <translation>Settimana tipo</translation>
    </message>
    <message>
        <source>Lingua.kImpostazioneMese</source>
        <extracomment>Set up month</extracomment>
        <translation>Impostazione mese</translation>
    </message>
    <message>
        <source>Lingua.kLunedi</source>
        <extracomment>Monday</extracomment>
        <translation>Lunedì</translation>
    </message>
    <message>
        <source>Lingua.kMartedi</source>
        <extracomment>Tuesday</extracomment>
        <translation>Martedì</translation>
    </message>
    <message>
        <source>Lingua.kMercoledi</source>
        <extracomment>Wendsday</extracomment>
        <translation>Mercoledì</translation>
    </message>
    <message>
        <source>Lingua.kGiovedi</source>
        <extracomment>Thursday</extracomment>
        <translation>Giovedì</translation>
    </message>
    <message>
        <source>Lingua.kVenerdi</source>
        <extracomment>Friday</extracomment>
        <translation>Venerdì</translation>
    </message>
    <message>
        <source>Lingua.kSabato</source>
        <extracomment>Saturday</extracomment>
        <translation>Sabato</translation>
    </message>
    <message>
        <source>Lingua.kDomenica</source>
        <extracomment>Sunday</extracomment>
        <translation>Domenica</translation>
    </message>
    <message>
        <source>Lingua.kNuovaRiga</source>
        <extracomment>New row</extracomment>
        <translation>Nuova riga</translation>
    </message>
    <message>
        <source>Lingua.kMenuFunzioni</source>
        <extracomment>Functions</extracomment>
        <translation>Funzioni</translation>
    </message>
    <message>
        <source>Lingua.kMenuManuale</source>
        <extracomment>Manual</extracomment>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>Lingua.kMenuSito</source>
        <extracomment>WebSite</extracomment>
        <translation>Sito web</translation>
    </message>
    <message>
        <source>Lingua.kCalendarioGiornoHead</source>
        <extracomment>Daily calendar</extracomment>
        <translation>Calendario giornaliero</translation>
    </message>
    <message>
        <source>Lingua.kSelezionaData</source>
        <extracomment>Select date</extracomment>
        <translation>Seleziona la data</translation>
    </message>
    <message>
        <source>Lingua.kElencoMesi</source>
        <extracomment>January<byte value="xd"/>February<byte value="xd"/>March<byte value="xd"/>April<byte value="xd"/>May<byte value="xd"/>June<byte value="xd"/>July<byte value="xd"/>August<byte value="xd"/>September<byte value="xd"/>October<byte value="xd"/>November<byte value="xd"/>December</extracomment>
        <translation>Gennaio<byte value="xd"/>Febbraio<byte value="xd"/>Marzo<byte value="xd"/>Aprile<byte value="xd"/>Maggio<byte value="xd"/>Giugno<byte value="xd"/>Luglio<byte value="xd"/>Agosto<byte value="xd"/>Settembre<byte value="xd"/>Ottobre<byte value="xd"/>Novembre<byte value="xd"/>Dicembre</translation>
    </message>
    <message>
        <source>Lingua.kOggi</source>
        <extracomment>Today</extracomment>
        <translation>Oggi</translation>
    </message>
    <message>
        <source>Lingua.kEtichette</source>
        <extracomment>Labels</extracomment>
        <translation>Etichette</translation>
    </message>
    <message>
        <source>Lingua.kStampa</source>
        <extracomment>Print</extracomment>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Lingua.kPezzi</source>
        <extracomment>No.</extracomment>
        <translation> pz.</translation>
    </message>
    <message>
        <source>Lingua.kOpzioniStampaEtichetta</source>
        <extracomment>One label per product<byte value="xd"/>One label with all products<byte value="xd"/>One label per product with all products</extracomment>
        <translation>Un&apos;etichetta per prodotto<byte value="xd"/>Un&apos;etichetta con tutti i prodotti<byte value="xd"/>Un&apos;etichetta per prodotto con tutti i prodotti</translation>
    </message>
    <message>
        <source>Lingua.kZona</source>
        <extracomment>Zone</extracomment>
        <translation>Zona</translation>
    </message>
    <message>
        <source>Lingua.kSelezionaTutti</source>
        <extracomment>Select all</extracomment>
        <translation>Tutte le zone</translation>
    </message>
    <message>
        <source>Lingua.kRipetiTuttaSettimana</source>
        <extracomment>Repeat for all week</extracomment>
        <translation>Ripeti su tutta la settimana</translation>
    </message>
    <message>
        <source>Lingua.kAutoImpostaMese</source>
        <extracomment>Autocompile selected month</extracomment>
        <translation>Compila il mese scelto</translation>
    </message>
    <message>
        <source>Lingua.kAutoImpostaMeseHelp</source>
        <extracomment>This button will compile selected month with default week for every customer.</extracomment>
        <translation>Questo pulsante compila il mese scelto con la settimana tipo di ogni cliente.</translation>
    </message>
    <message>
        <source>Lingua.kAutoImpostaMeseConferma</source>
        <extracomment>Month compiled for every customer. Select a customer to view his month.</extracomment>
        <translation>Mese compilato per tutti i clienti. Seleziona un cliente per vederne il mese.</translation>
    </message>
    <message>
        <source>Lingua.kAggiungiRigaCalendarioErrore</source>
        <extracomment>You must select a customer first. Sorry.</extracomment>
        <translation>Prima devi selezionare un cliente. Spiacenti.</translation>
    </message>
    <message>
        <source>Lingua.kSelezionaGiorno</source>
        <extracomment>Select a day</extracomment>
        <translation>Seleziona un giorno</translation>
    </message>
    <message>
        <source>Lingua.kAggiungiRiga</source>
        <extracomment>Add row</extracomment>
        <translation>Aggiungi riga</translation>
    </message>
    <message>
        <source>Lingua.kEliminaRiga</source>
        <extracomment>Delete row</extracomment>
        <translation>Elimina riga</translation>
    </message>
    <message>
        <source>Lingua.kStileEtichetta</source>
        <extracomment>Label style</extracomment>
        <translation>Stile etichetta</translation>
    </message>
    <message>
        <source>Lingua.kStileEtichettaElenco</source>
        <extracomment>Name and address<byte value="xd"/>Big name and no address</extracomment>
        <translation>Nome e indirizzo<byte value="xd"/>Nome grande senza indirizzo</translation>
    </message>
    <message>
        <source>Lingua.kOkTutti</source>
        <extracomment>Ok all</extracomment>
        <translation>Tutti Ok</translation>
    </message>
    <message>
        <source>Lingua.kPagatoTutti</source>
        <extracomment>Paid all</extracomment>
        <translation>Tutti pagati</translation>
    </message>
    <message>
        <source>Lingua.kTabClientiDatiPrincipali</source>
        <extracomment>Main informations</extracomment>
        <translation>Dati principali</translation>
    </message>
    <message>
        <source>Lingua.kTabClientiStatoPagamenti</source>
        <extracomment>Billing informations</extracomment>
        <translation>Stato pagamenti</translation>
    </message>
    <message>
        <source>Lingua.kFormatoDiStampa</source>
        <extracomment>Page Setup</extracomment>
        <translation>Formato di stampa</translation>
    </message>
    <message>
        <source>Lingua.kInfoSu</source>
        <extracomment>About Marnu</extracomment>
        <translation>Informazioni su Marnu</translation>
    </message>
    <message>
        <source>Lingua.kTestoFinestraInfo</source>
        <extracomment>Marnu, is a software that allows you to easily manage the accounts of customers of a bakery with payment later this month and delivered usual at home.<byte value="xd"/><byte value="xd"/>Written by Velcaro for the bakers who deliver at home.</extracomment>
        <translation>Marnu è un programma che permette di tenere con facilità i conti dei clienti di un forno che consegna a domicilio e incassa a fine mese.<byte value="xd"/><byte value="xd"/>Scritto da Velcaro per i fornai che consegnano a domicilio.</translation>
    </message>
    <message>
        <source>Lingua.kChiudi</source>
        <extracomment>Close</extracomment>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Lingua.kErroreCreazioneDB</source>
        <extracomment>Can&apos;t create the database file</extracomment>
        <translation>Impossibile creare il file dei dati</translation>
    </message>
    <message>
        <source>Lingua.kCostoServizioMensile</source>
        <extracomment>Monthly service cost:</extracomment>
        <translation>Costo mensile del servizio:</translation>
    </message>
    <message>
        <source>Lingua.kStampaElenco</source>
        <extracomment>Print cust. list</extracomment>
        <translation>Stampa elenco</translation>
    </message>
    <message>
        <source>Lingua.kStampaDettaglio</source>
        <extracomment>Print Cust. Detail</extracomment>
        <translation>Stampa schede</translation>
    </message>
    <message>
        <source>Lingua.kEtichetteA4</source>
        <extracomment>89mm x 36mm su A4</extracomment>
        <translation>89mm x 36mm su A4</translation>
    </message>
    <message>
        <source>Lingua.kStampaLista</source>
        <extracomment>Print list</extracomment>
        <translation>Stampa lista</translation>
    </message>
    <message>
        <source>Lingua.kTotaleNonComprendeServizioMese</source>
        <extracomment>Total doesn&apos;t include montly service cost</extracomment>
        <translation>Il totale non comprende il costo mensile del servizio</translation>
    </message>
    <message>
        <source>Lingua.kScadenziarioHead</source>
        <extracomment>Customer schedule</extracomment>
        <translation>Scadenziario clienti</translation>
    </message>
    <message>
        <source>Lingua.kStampaTutti</source>
        <extracomment>Print all</extracomment>
        <translation>Stampa tutto</translation>
    </message>
    <message>
        <source>Lingua.kConfermaQuit1</source>
        <extracomment>Are you really want to close Marnu?</extracomment>
        <translation>Vuoi davvero chiudere Marnu?</translation>
    </message>
    <message>
        <source>Lingua.kConfermaQuit2</source>
        <extracomment>Any not confirmed data will be lost</extracomment>
        <translation>I dati non confermati andranno persi</translation>
    </message>
    <message>
        <source>Lingua.kDownloadManuale</source>
        <extracomment>Downloading user manual...
Please wait for a while</extracomment>
        <translation>Scaricamento del manuale d&apos;uso...
Attendi qualche istante</translation>
    </message>
    <message>
        <source>Lingua.kEditMenu</source>
        <extracomment>Edit</extracomment>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Lingua.kUndo</source>
        <extracomment>Undo</extracomment>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Lingua.kTaglia</source>
        <extracomment>Cut</extracomment>
        <translation>Taglia</translation>
    </message>
    <message>
        <source>Lingua.kCopia</source>
        <extracomment>Copy</extracomment>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Lingua.kIncolla</source>
        <extracomment>Paste</extracomment>
        <translation>Incolla</translation>
    </message>
    <message>
        <source>Lingua.kSelezionaTutto</source>
        <extracomment>Select All</extracomment>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Lingua.kManutenzione</source>
        <extracomment>Maintenance</extracomment>
        <translation>Manutenzione</translation>
    </message>
    <message>
        <source>Lingua.kConsolidaZone</source>
        <extracomment>Consolidate areas</extracomment>
        <translation>Consolida le zone</translation>
    </message>
    <message>
        <source>Lingua.kArchivio</source>
        <extracomment>File</extracomment>
        <translation>Archivio</translation>
    </message>
    <message>
        <source>Lingua.kEtichetteA4NEW</source>
        <extracomment>70mm x 36mm su A4</extracomment>
        <translation>70mm x 36mm su A4</translation>
    </message>
    <message>
        <source>LinguaInfo.kBottoneContatti</source>
        <extracomment>Contact us</extracomment>
        <translation>Contattaci</translation>
    </message>
    <message>
        <source>LinguaInfo.kAltriSoftware</source>
        <extracomment>Other softwares</extracomment>
        <translation>Altri programmi</translation>
    </message>
    <message>
        <source>Window1.NomeFileManualeRemoto</source>
        <extracomment>manualemarnu1_0_0_en.pdf (the manual built beside the program: name a manual that is built)</extracomment>
        <translation>manualemarnu1_0_0_en.pdf</translation>
    </message>
    <message>
        <source>Window1.NomeFileManuale</source>
        <extracomment>Marnu user manual 1_0_0_en.pdf (file name of a downloaded manual)</extracomment>
        <translation>Marnu user manual 1_0_0_en.pdf</translation>
    </message>
</context>
<context>
    <name>Marnu</name>
    <message>
        <source>The monthly service cost entered is not a valid number!</source>
        <translation>Il costo del servizio mensile inserito non è un numero valido!</translation>
    </message>
    <message>
        <source>The selected customer no longer exists!</source>
        <translation>Il cliente selezionato non esiste più!</translation>
    </message>
    <message>
        <source>The value entered is not a valid number!</source>
        <translation>Il valore inserito non è un numero valido!</translation>
    </message>
    <message>
        <source>The video cannot be shown while Marnu runs as the administrator (root): start it as a normal user.</source>
        <translation>Il video non può essere mostrato mentre Marnu è avviato come amministratore (root): avvialo come utente normale.</translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation>impossibile creare la cartella</translation>
    </message>
    <message>
        <source>The page setup could not be saved in %1: %2</source>
        <translation>Impossibile salvare il formato di stampa in %1: %2</translation>
    </message>
    <message>
        <source>The printer could not be started: nothing was printed.</source>
        <translation>Impossibile avviare la stampante: non è stato stampato nulla.</translation>
    </message>
    <message>
        <source>The price entered is not a valid number!</source>
        <translation>Il prezzo inserito non è un numero valido!</translation>
    </message>
    <message>
        <source>The price or quantity entered is not a valid number!</source>
        <translation>Il prezzo o la quantità inseriti non sono un numero valido!</translation>
    </message>
    <message>
        <source>Invalid month %1/%2</source>
        <translation>Mese non valido: %1/%2</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>The customer has unpaid purchases: %1, for a total of %2.</source>
        <translation>Il cliente ha acquisti non pagati: %1, per un totale di %2.</translation>
    </message>
    <message>
        <source>Once the customer is deleted, these purchases show on no page. Delete the customer?</source>
        <translation>Eliminato il cliente, questi acquisti non compaiono più in nessuna pagina. Vuoi eliminare il cliente?</translation>
    </message>
    <message>
        <source>This row no longer exists: it was deleted meanwhile.</source>
        <translation>Questa riga non esiste più: è stata eliminata nel frattempo.</translation>
    </message>
    <message>
        <source>This product no longer exists: it was deleted meanwhile.</source>
        <translation>Questo prodotto non esiste più: è stato eliminato nel frattempo.</translation>
    </message>
    <message>
        <source>This customer no longer exists: it was deleted meanwhile.</source>
        <translation>Questo cliente non esiste più: è stato eliminato nel frattempo.</translation>
    </message>
    <message>
        <source>The row this product was chosen for is no longer in its list: nothing was saved.</source>
        <translation>La riga per cui è stato scelto il prodotto non è più nel suo elenco: non è stato salvato nulla.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 e altri %2</translation>
    </message>
    <message>
        <source>%1 (1 customer)</source>
        <translation>%1 (1 cliente)</translation>
    </message>
    <message>
        <source>%1 (%2 customers)</source>
        <translation>%1 (%2 clienti)</translation>
    </message>
    <message>
        <source>Filled, though no longer in the products: %1.</source>
        <translation>Prodotti inseriti anche se non sono più nell&apos;elenco dei prodotti: %1.</translation>
    </message>
    <message>
        <source>Month filled: %1. Customers filled: %2, rows added: %3.</source>
        <translation>Mese compilato: %1. Clienti compilati: %2, righe aggiunte: %3.</translation>
    </message>
    <message>
        <source>Nothing was added to %1.</source>
        <translation>Non è stato aggiunto nulla al mese di %1.</translation>
    </message>
    <message>
        <source>The month of %1 was already filled for every customer with a default week: nothing was added.</source>
        <translation>Il mese di %1 era già compilato per ogni cliente con una settimana tipo: non è stato aggiunto nulla.</translation>
    </message>
    <message>
        <source>No customer has a default week: nothing was added to %1.</source>
        <translation>Nessun cliente ha una settimana tipo: non è stato aggiunto nulla al mese di %1.</translation>
    </message>
    <message>
        <source>Nothing was copied. %1</source>
        <translation>Non è stato copiato nulla. %1</translation>
    </message>
    <message>
        <source>No product was added: the data file has no number left for a new product.</source>
        <translation>Non è stato aggiunto nessun prodotto: il file dei dati non ha più numeri liberi per un nuovo prodotto.</translation>
    </message>
    <message>
        <source>No customer was added: the data file has no number left for a new customer.</source>
        <translation>Non è stato aggiunto nessun cliente: il file dei dati non ha più numeri liberi per un nuovo cliente.</translation>
    </message>
    <message>
        <source>No row was added to the default week: the data file has no number left for a new row of a default week.</source>
        <translation>Non è stata aggiunta nessuna riga alla settimana tipo: il file dei dati non ha più numeri liberi per una nuova riga di una settimana tipo.</translation>
    </message>
    <message>
        <source>No purchase row was added: the data file has no number left for a new purchase row.</source>
        <translation>Non è stata aggiunta nessuna riga di acquisto: il file dei dati non ha più numeri liberi per una nuova riga di acquisto.</translation>
    </message>
    <message>
        <source>The default weeks still order this product (rows: %1, customers: %2).</source>
        <translation>Le settimane tipo ordinano ancora questo prodotto (righe: %1, clienti: %2).</translation>
    </message>
    <message>
        <source>They keep being filled into every month until they are changed. Delete the product?</source>
        <translation>Continueranno a essere inserite in ogni mese finché non vengono modificate. Vuoi eliminare il prodotto?</translation>
    </message>
    <message>
        <source>Another program is using the data file: the change was not saved.</source>
        <translation>Un altro programma sta usando il file dei dati: la modifica non è stata salvata.</translation>
    </message>
    <message>
        <source>Another program is using the data file: it could not be read. Try again in a moment.</source>
        <translation>Un altro programma sta usando il file dei dati: non è stato possibile leggerlo. Riprova tra un momento.</translation>
    </message>
    <message>
        <source>Marnu is already open on this data file, on the computer &quot;%1&quot;: close it there first. This copy ends now.</source>
        <translation>Marnu è già aperto su questo file dei dati, sul computer &quot;%1&quot;: prima chiudilo su quel computer. Questa copia si chiude ora.</translation>
    </message>
    <message>
        <source>Marnu is already open on this data file: close it first. This copy ends now.</source>
        <translation>Marnu è già aperto su questo file dei dati: prima chiudilo. Questa copia si chiude ora.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Another Printer...</source>
        <translation>Altra stampante...</translation>
    </message>
    <message>
        <source>Marnu is already open on this computer: use the window already open. This copy ends now.</source>
        <translation>Marnu è già aperto su questo computer: usa la finestra già aperta. Questa copia si chiude ora.</translation>
    </message>
    <message>
        <source>A copy of Marnu that has ended left its lock file, and Marnu may not remove it: delete the file &quot;%1&quot;, then start Marnu again.</source>
        <translation>Una copia di Marnu che si è chiusa ha lasciato il suo file di blocco, e Marnu non può eliminarlo: elimina il file &quot;%1&quot;, poi avvia di nuovo Marnu.</translation>
    </message>
    <message>
        <source>Another program is using the data file: start Marnu again once that program is closed.</source>
        <translation>Un altro programma sta usando il file dei dati: avvia di nuovo Marnu quando quel programma è chiuso.</translation>
    </message>
    <message>
        <source>The data file cannot be changed: you can look, nothing you change will be saved.</source>
        <translation>Il file dei dati non si può modificare: puoi guardare, ma niente di ciò che cambi verrà salvato.</translation>
    </message>
    <message>
        <source>The data file cannot be changed: the change was not saved. Give Marnu back the right to change the data file and the folder it is in, then try again.</source>
        <translation>Il file dei dati non si può modificare: la modifica non è stata salvata. Restituisci a Marnu il diritto di modificare il file dei dati e la cartella che lo contiene, poi riprova.</translation>
    </message>
    <message>
        <source>The data file cannot be changed, and now it cannot be read either: the change was not saved. Give Marnu back the right to change the data file and the folder it is in, then try again.</source>
        <translation>Il file dei dati non si può modificare, e ora non si può nemmeno leggere: la modifica non è stata salvata. Restituisci a Marnu il diritto di modificare il file dei dati e la cartella che lo contiene, poi riprova.</translation>
    </message>
    <message>
        <source>The data file cannot be changed, and now it cannot be read either. Give Marnu back the right to change the data file and the folder it is in, then try again.</source>
        <translation>Il file dei dati non si può modificare, e ora non si può nemmeno leggere. Restituisci a Marnu il diritto di modificare il file dei dati e la cartella che lo contiene, poi riprova.</translation>
    </message>
    <message>
        <source>The data file cannot be read until Marnu may change it and the folder it is in again: a change that was not saved waits beside it to be taken back. Give Marnu back the right to change the data file and its folder, then start Marnu again.</source>
        <translation>Il file dei dati non si può leggere finché Marnu non può di nuovo modificarlo, insieme alla cartella che lo contiene: accanto al file attende di essere annullata una modifica che non è stata salvata. Restituisci a Marnu il diritto di modificare il file dei dati e la sua cartella, poi avvia di nuovo Marnu.</translation>
    </message>
    <message>
        <source>Marnu cannot write in %1, where it notes where its data file is. It goes on with the data file at %2, but should that file be moved away, Marnu could not tell you so. Give Marnu the right to write in %1.</source>
        <translation>Marnu non può scrivere in %1, dove annota dove si trova il suo file dei dati. Continua con il file dei dati in %2, ma se quel file venisse spostato, Marnu non potrebbe dirtelo. Concedi a Marnu il diritto di scrivere in %1.</translation>
    </message>
    <message>
        <source>There is no data file at %2, and Marnu cannot tell whether it kept one there before: it cannot write in %1, where it notes where its data file is. Nothing was made. If your data file was moved, put it back at %2; give Marnu the right to write in %1, then start Marnu again.</source>
        <translation>Non c&apos;è nessun file dei dati in %2, e Marnu non può sapere se prima ne teneva uno in quel posto: non può scrivere in %1, dove annota dove si trova il suo file dei dati. Non è stato creato nulla. Se il tuo file dei dati è stato spostato, rimettilo in %2; concedi a Marnu il diritto di scrivere in %1, poi avvia di nuovo Marnu.</translation>
    </message>
    <message>
        <source>Marnu cannot reach its data file %1: the way to it leads to %2, which is not there (a folder removed, a disk not connected). Nothing was made. Put that folder back, then start Marnu again.</source>
        <translation>Marnu non riesce a raggiungere il suo file dei dati %1: la strada per arrivarci passa per %2, che non c&apos;è (una cartella eliminata, un disco non collegato). Non è stato creato nulla. Rimetti al suo posto quella cartella, poi avvia di nuovo Marnu.</translation>
    </message>
    <message>
        <source>Getting the data file ready...
Please wait for a while</source>
        <translation>Preparo il file dei dati...
Attendi qualche istante</translation>
    </message>
    <message>
        <source>Preparing the printout...
Please wait for a while</source>
        <translation>Preparo la stampa...
Attendi qualche istante</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; cannot print on A4 paper, so the label sheets were not printed. Print them on a printer that takes A4 sheets.</source>
        <translation>La stampante &quot;%1&quot; non può stampare su carta A4, quindi i fogli di etichette non sono stati stampati. Stampali su una stampante che accetta fogli A4.</translation>
    </message>
    <message>
        <source>No printer is available, so nothing was printed. Install or switch on a printer, then print again.</source>
        <translation>Nessuna stampante disponibile, quindi non è stato stampato nulla. Installa o accendi una stampante, poi stampa di nuovo.</translation>
    </message>
    <message>
        <source>The printout was saved in the file &quot;%1&quot;.</source>
        <translation>La stampa è stata salvata nel file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>Salva come PDF...</translation>
    </message>
    <message>
        <source>You can also save the printout as a PDF file, to keep it or to send it.</source>
        <translation>Puoi anche salvare la stampa come file PDF, per conservarla o per inviarla.</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Salva come PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>File PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is not accepting printouts, so nothing was printed. Have it accept printouts again, or choose another printer, then print again.</source>
        <translation>La stampante &quot;%1&quot; non accetta stampe, quindi non è stato stampato nulla. Falle accettare di nuovo le stampe, o scegli un&apos;altra stampante, poi stampa di nuovo.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not take the printout, so nothing was printed.</source>
        <translation>La stampante &quot;%1&quot; non ha accettato la stampa, quindi non è stato stampato nulla.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not take the printout, so nothing was printed. The print service said: %2</source>
        <translation>La stampante &quot;%1&quot; non ha accettato la stampa, quindi non è stato stampato nulla. Il servizio di stampa ha risposto: %2</translation>
    </message>
    <message>
        <source>The printout could not be saved in the file &quot;%1&quot;. Choose another folder or free some space, then print again.</source>
        <translation>Non è stato possibile salvare la stampa nel file &quot;%1&quot;. Scegli un&apos;altra cartella o libera un po&apos; di spazio, poi stampa di nuovo.</translation>
    </message>
    <message>
        <source>The printout could not be prepared: there is no room left on the computer&apos;s disk. Free some space, then print again.</source>
        <translation>Non è stato possibile preparare la stampa: non c&apos;è più spazio sul disco del computer. Libera un po&apos; di spazio, poi stampa di nuovo.</translation>
    </message>
    <message>
        <source>The printout could not be prepared: its pages could not be read back once drawn (%1). Nothing was printed or saved. Print again.</source>
        <translation>Non è stato possibile preparare la stampa: le sue pagine, una volta disegnate, non si sono potute rileggere (%1). Non è stato stampato né salvato nulla. Stampa di nuovo.</translation>
    </message>
    <message>
        <source>The printout could not be prepared in the folder &quot;%1&quot;: %2. Nothing was printed. Ask whoever looks after this computer to set the folder right, then print again.</source>
        <translation>Non è stato possibile preparare la stampa nella cartella &quot;%1&quot;: %2. Non è stato stampato nulla. Chiedi a chi si occupa di questo computer di sistemare la cartella, poi stampa di nuovo.</translation>
    </message>
    <message>
        <source>Customer list</source>
        <translation>Elenco clienti</translation>
    </message>
    <message>
        <source>Customer sheets</source>
        <translation>Schede clienti</translation>
    </message>
    <message>
        <source>Amounts due</source>
        <translation>Scadenziario clienti</translation>
    </message>
    <message>
        <source>Statement %1 %2</source>
        <translation>Estratto conto %1 %2</translation>
    </message>
    <message>
        <source>Deliveries %1</source>
        <translation>Consegne %1</translation>
    </message>
    <message>
        <source>Labels %1</source>
        <translation>Etichette %1</translation>
    </message>
    <message>
        <source>Month %1 %2</source>
        <translation>Mese %1 %2</translation>
    </message>
    <message>
        <source>The print service is not running, so nothing was printed. Restart the computer, then print again.</source>
        <translation>Il servizio di stampa non è in funzione, quindi non è stato stampato niente. Riavvia il computer, poi stampa di nuovo.</translation>
    </message>
    <message>
        <source>The label printer &quot;%1&quot; is no longer available.</source>
        <translation>La stampante per etichette &quot;%1&quot; non è più disponibile.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is no longer available, so nothing was printed. %2</source>
        <translation>La stampante &quot;%1&quot; non è più disponibile, quindi non è stato stampato nulla. %2</translation>
    </message>
    <message>
        <source>Choose another printer, or add &quot;%1&quot; again in the desktop&apos;s printer settings, then print again.</source>
        <translation>Scegli un&apos;altra stampante, o aggiungi di nuovo &quot;%1&quot; nelle impostazioni delle stampanti del desktop, poi stampa di nuovo.</translation>
    </message>
    <message>
        <source>Already filled; rows deleted or changed since stay as you left them: %1.</source>
        <translation>Già compilati; le righe eliminate o cambiate da allora restano come le hai lasciate: %1.</translation>
    </message>
    <message>
        <source>The data file was replaced or moved while Marnu was open: close Marnu and start it again. Nothing you change now is saved.</source>
        <translation>Il file dei dati è stato sostituito o spostato mentre Marnu era aperto: chiudi Marnu e avvialo di nuovo. Niente di ciò che cambi ora verrà salvato.</translation>
    </message>
    <message>
        <source>The disk is full: the change was not saved. Free some space, then try again.</source>
        <translation>Il disco è pieno: la modifica non è stata salvata. Libera un po&apos; di spazio, poi riprova.</translation>
    </message>
    <message>
        <source>The printout has 1 page: there is nothing in page %1.</source>
        <translation>La stampa ha 1 pagina: nella pagina %1 non c&apos;è niente.</translation>
    </message>
    <message>
        <source>The printout has 1 page: there is nothing in pages %1 to %2.</source>
        <translation>La stampa ha 1 pagina: dalla pagina %1 alla pagina %2 non c&apos;è niente.</translation>
    </message>
    <message>
        <source>The printout has %1 pages: there is nothing in page %2.</source>
        <translation>La stampa ha %1 pagine: nella pagina %2 non c&apos;è niente.</translation>
    </message>
    <message>
        <source>The printout has %1 pages: there is nothing in pages %2 to %3.</source>
        <translation>La stampa ha %1 pagine: dalla pagina %2 alla pagina %3 non c&apos;è niente.</translation>
    </message>
    <message>
        <source>The printout has 1 page: there is no even page in it.</source>
        <translation>La stampa ha 1 pagina: non ci sono pagine pari.</translation>
    </message>
    <message>
        <source>The printout has %1 pages: there is no even page among the pages chosen.</source>
        <translation>La stampa ha %1 pagine: tra le pagine scelte non ci sono pagine pari.</translation>
    </message>
    <message>
        <source>The printout has %1 pages: there is no odd page among the pages chosen.</source>
        <translation>La stampa ha %1 pagine: tra le pagine scelte non ci sono pagine dispari.</translation>
    </message>
    <message>
        <source>The other pages chosen were printed.</source>
        <translation>Le altre pagine scelte sono state stampate.</translation>
    </message>
    <message>
        <source>The other pages chosen were saved in the file &quot;%1&quot;.</source>
        <translation>Le altre pagine scelte sono state salvate nel file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Not filled, because their month already had rows: %1.</source>
        <translation>Non compilati, perché il loro mese aveva già righe: %1.</translation>
    </message>
    <message>
        <source>Month written before this version of Marnu, left as it was: %1.</source>
        <translation>Mese scritto prima di questa versione di Marnu, lasciato com&apos;era: %1.</translation>
    </message>
    <message>
        <source>Not filled, because his month already had rows: %1.</source>
        <translation>Non compilato, perché il suo mese aveva già righe: %1.</translation>
    </message>
    <message>
        <source>Already filled; his rows deleted or changed since stay as you left them: %1.</source>
        <translation>Già compilato; le sue righe eliminate o cambiate da allora restano come le hai lasciate: %1.</translation>
    </message>
    <message>
        <source>Filled for: %1.</source>
        <translation>Compilato per: %1.</translation>
    </message>
    <message>
        <source>Not ticked, so his month stays empty: %1.</source>
        <translation>Non spuntato, il suo mese resta vuoto: %1.</translation>
    </message>
    <message>
        <source>Not ticked, so their month stays empty: %1.</source>
        <translation>Non spuntati, il loro mese resta vuoto: %1.</translation>
    </message>
    <message>
        <source>His month, filled by Marnu, is empty now</source>
        <translation>Il suo mese, compilato da Marnu, ora è vuoto</translation>
    </message>
    <message>
        <source>Their months, filled by Marnu, are empty now</source>
        <translation>I loro mesi, compilati da Marnu, ora sono vuoti</translation>
    </message>
    <message>
        <source>His month held rows before, and is empty now</source>
        <translation>Il suo mese aveva righe prima, ora è vuoto</translation>
    </message>
    <message>
        <source>Their months held rows before, and are empty now</source>
        <translation>I loro mesi avevano righe prima, ora sono vuoti</translation>
    </message>
    <message>
        <source>No row of his in %1, a month written before this version</source>
        <translation>Nessuna sua riga in %1, un mese scritto prima di questa versione</translation>
    </message>
    <message>
        <source>No row of theirs in %1, a month written before this version</source>
        <translation>Nessuna loro riga in %1, un mese scritto prima di questa versione</translation>
    </message>
    <message>
        <source>No row of his in %1, whose record another program removed</source>
        <translation>Nessuna sua riga in %1, un mese la cui nota è stata eliminata da un altro programma</translation>
    </message>
    <message>
        <source>No row of theirs in %1, whose record another program removed</source>
        <translation>Nessuna loro riga in %1, un mese la cui nota è stata eliminata da un altro programma</translation>
    </message>
    <message>
        <source>In %1: no row now.</source>
        <translation>In %1: nessuna riga ora.</translation>
    </message>
    <message>
        <source>In %1: 1 row, for %2.</source>
        <translation>In %1: 1 riga, di %2.</translation>
    </message>
    <message>
        <source>In %1: %2 rows, for %3.</source>
        <translation>In %1: %2 righe, di %3.</translation>
    </message>
    <message>
        <source>Written before this version: if you never filled the month, tick him; if you took his fill back, leave him unticked.</source>
        <translation>Scritto prima di questa versione: se non hai mai compilato il mese, spuntalo; se ne hai eliminato la compilazione, lascialo senza spunta.</translation>
    </message>
    <message>
        <source>Written before this version: if you never filled the month, tick all; if you took their fill back, leave them unticked.</source>
        <translation>Scritto prima di questa versione: se non hai mai compilato il mese, spunta tutti; se ne hai eliminato la compilazione, lasciali senza spunta.</translation>
    </message>
    <message>
        <source>Record removed by another program: if you never filled the month, tick him; if you took his fill back, leave him unticked.</source>
        <translation>Nota eliminata da un altro programma: se non hai mai compilato il mese, spuntalo; se ne hai eliminato la compilazione, lascialo senza spunta.</translation>
    </message>
    <message>
        <source>Record removed by another program: if you never filled the month, tick all; if you took their fill back, leave them unticked.</source>
        <translation>Nota eliminata da un altro programma: se non hai mai compilato il mese, spunta tutti; se ne hai eliminato la compilazione, lasciali senza spunta.</translation>
    </message>
    <message>
        <source>The month of %1 of this customer holds no row, and the data file cannot tell why (away, a fill taken back, back in the middle of the month). Tick him to fill his month from his default week; unticked, it stays empty.</source>
        <translation>Il mese di %1 di questo cliente non ha righe, e il file dei dati non sa dire perché (assente, una compilazione eliminata, di ritorno a metà mese). Spuntalo per compilare il suo mese dalla sua settimana tipo; se non è spuntato, resta vuoto.</translation>
    </message>
    <message>
        <source>The month of %1 of these customers holds no row, and the data file cannot tell why (away, a fill taken back, back in the middle of the month). Tick each customer to fill from his default week; the others stay empty.</source>
        <translation>Il mese di %1 di questi clienti non ha righe, e il file dei dati non sa dire perché (assenti, una compilazione eliminata, di ritorno a metà mese). Spunta ogni cliente da compilare dalla sua settimana tipo; gli altri restano vuoti.</translation>
    </message>
    <message>
        <source>Fill also fills every other customer with nothing in the month yet. Cancel adds nothing, for anyone.</source>
        <translation>Compila scrive anche il mese di ogni altro cliente che non ha ancora nulla nel mese. Annulla non aggiunge nulla, per nessuno.</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Compila</translation>
    </message>
    <message>
        <source>Tick all</source>
        <translation>Spunta tutti</translation>
    </message>
    <message>
        <source>The fill was cancelled: nothing was added to %1.</source>
        <translation>Compilazione annullata: non è stato aggiunto nulla al mese di %1.</translation>
    </message>
    <message>
        <source>This data file was made by a later version of Marnu. You can look at it; to change it, use that version.</source>
        <translation>Questo file dei dati è stato creato da una versione più recente di Marnu. Puoi guardarlo; per modificarlo, usa quella versione.</translation>
    </message>
    <message>
        <source>The data file was not found at %1, where Marnu kept its data until now. A new, empty data file is made there: what you type into it will not be in your old file. To go on with your data, close Marnu and put the file (or a copy of it) back there, as chapter 14 of the manual, &quot;Your data file&quot;, tells.</source>
        <translation>Il file dei dati non è stato trovato in %1, dove Marnu ha tenuto i suoi dati finora. Al suo posto viene creato un nuovo file dei dati, vuoto: ciò che vi scrivi non sarà nel tuo vecchio file. Per continuare con i tuoi dati, chiudi Marnu e rimetti al suo posto il file (o una sua copia), come spiega il capitolo 14 del manuale, &quot;Your data file&quot;.</translation>
    </message>
    <message>
        <source>This data file was made by a later version of Marnu: the change was not saved. You can look at it; to change it, use that version.</source>
        <translation>Questo file dei dati è stato creato da una versione più recente di Marnu: la modifica non è stata salvata. Puoi guardarlo; per modificarlo, usa quella versione.</translation>
    </message>
    <message>
        <source>Another program removed Marnu&apos;s record of the months it filled, or part of it, from the data file. It was made again from what the file holds now: in a month where it can no longer tell whom Marnu filled, Autocompile asks you about each customer without rows before it fills.</source>
        <translation>Un altro programma ha eliminato dal file dei dati, in tutto o in parte, la nota dei mesi compilati da Marnu. È stata rifatta da ciò che il file contiene ora: in un mese in cui non si può più sapere chi Marnu ha compilato, &quot;Compila il mese scelto&quot; ti chiede di ogni cliente senza righe prima di compilare.</translation>
    </message>
    <message>
        <source>Marnu could not make right its own record of the numbers given to new customers, products and rows, and goes on without it; it tries again at the next start. The data file said: %1</source>
        <translation>Marnu non ha potuto rimettere a posto la propria nota dei numeri dati ai nuovi clienti, prodotti e righe, e va avanti senza; riproverà al prossimo avvio. Il file dei dati ha risposto: %1</translation>
    </message>
</context>
</TS>
