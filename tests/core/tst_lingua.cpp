// The texts fall back to their English defaults, byte for byte, when no translation is installed,
// and speak Italian when the desktop does.
#include <QtTest>

#include "core/lingua.h"
#include "core/translations.h"

namespace {

// The two locales the tests install most; English is the one cleanup returns to.
const QLocale Italian(QLocale::Italian, QLocale::Italy);
const QLocale English(QLocale::English, QLocale::UnitedStates);

// A key of the texts, the function that looks it up, and its English default as Latin-1 bytes.
struct Text
{
    const char *name;
    // Takes a language; every test but one passes an empty text, and that one shows the argument
    // leaves the default as it is.
    QString (*function)(const QString &);
    // Compared whole with what the function returns, so a tab, a carriage return or a space that
    // differs fails the row.
    const char *english;
};

// Every text with its English default; the description's own line is checked on its own, as its
// last line is ours to word.
const Text Texts[] = {
    {"kManualeHead", Lingua::kManualeHead, "User's manual"},
    {"kClientiHead", Lingua::kClientiHead, "Customers"},
    {"kClientiTableHead", Lingua::kClientiTableHead, "Customer\tAddress\tZip\tCity\tState\tPhone"},
    {"kCercaBottone", Lingua::kCercaBottone, "Search"},
    {"kNome", Lingua::kNome, "Name"},
    {"kIndirizzo", Lingua::kIndirizzo, "Street address"},
    {"kCap", Lingua::kCap, "Zip code"},
    {"kProv", Lingua::kProv, "State"},
    {"kTown", Lingua::kTown, "Town"},
    {"kTelefoni", Lingua::kTelefoni, "Phone numbers"},
    {"kNote", Lingua::kNote, "Notes"},
    {"kAzzera", Lingua::kAzzera, "Clear"},
    {"kConferma", Lingua::kConferma, "Confirm"},
    {"kElimina", Lingua::kElimina, "Delete"},
    {"kProdottiHead", Lingua::kProdottiHead, "Products"},
    {"kProdottiTableHead", Lingua::kProdottiTableHead, "Code\tDescription\tPrice\tQ.ty\tTotal\tOk\tPaid"},
    {"kCodice", Lingua::kCodice, "Code"},
    {"kPrezzo", Lingua::kPrezzo, "Price"},
    {"kDescrizione", Lingua::kDescrizione, "Description"},
    {"kCalendarioHead", Lingua::kCalendarioHead, "Manage Calendar"},
    {"kListaSettiamanaHead", Lingua::kListaSettiamanaHead, "Default week"},
    {"kImpostazioneMese", Lingua::kImpostazioneMese, "Set up month"},
    {"kLunedi", Lingua::kLunedi, "Monday"},
    {"kMartedi", Lingua::kMartedi, "Tuesday"},
    {"kMercoledi", Lingua::kMercoledi, "Wendsday"},
    {"kGiovedi", Lingua::kGiovedi, "Thursday"},
    {"kVenerdi", Lingua::kVenerdi, "Friday"},
    {"kSabato", Lingua::kSabato, "Saturday"},
    {"kDomenica", Lingua::kDomenica, "Sunday"},
    {"kNuovaRiga", Lingua::kNuovaRiga, "New row"},
    {"kMenuFunzioni", Lingua::kMenuFunzioni, "Functions"},
    {"kMenuManuale", Lingua::kMenuManuale, "Manual"},
    {"kMenuSito", Lingua::kMenuSito, "WebSite"},
    {"kCalendarioGiornoHead", Lingua::kCalendarioGiornoHead, "Daily calendar"},
    {"kSelezionaData", Lingua::kSelezionaData, "Select date"},
    {"kElencoMesi", Lingua::kElencoMesi, "January\rFebruary\rMarch\rApril\rMay\rJune\rJuly\rAugust\rSeptember\rOctober\rNovember\rDecember"},
    {"kOggi", Lingua::kOggi, "Today"},
    {"kEtichette", Lingua::kEtichette, "Labels"},
    {"kStampa", Lingua::kStampa, "Print"},
    {"kPezzi", Lingua::kPezzi, "No."},
    {"kOpzioniStampaEtichetta", Lingua::kOpzioniStampaEtichetta, "One label per product\rOne label with all products\rOne label per product with all products"},
    {"kZona", Lingua::kZona, "Zone"},
    {"kSelezionaTutti", Lingua::kSelezionaTutti, "Select all"},
    {"kRipetiTuttaSettimana", Lingua::kRipetiTuttaSettimana, "Repeat for all week"},
    {"kAutoImpostaMese", Lingua::kAutoImpostaMese, "Autocompile selected month"},
    {"kAutoImpostaMeseHelp", Lingua::kAutoImpostaMeseHelp, "This button will compile selected month with default week for every customer."},
    {"kAutoImpostaMeseConferma", Lingua::kAutoImpostaMeseConferma, "Month compiled for every customer. Select a customer to view his month."},
    {"kAggiungiRigaCalendarioErrore", Lingua::kAggiungiRigaCalendarioErrore, "You must select a customer first. Sorry."},
    {"kSelezionaGiorno", Lingua::kSelezionaGiorno, "Select a day"},
    {"kAggiungiRiga", Lingua::kAggiungiRiga, "Add row"},
    {"kEliminaRiga", Lingua::kEliminaRiga, "Delete row"},
    {"kStileEtichetta", Lingua::kStileEtichetta, "Label style"},
    {"kStileEtichettaElenco", Lingua::kStileEtichettaElenco, "Name and address\rBig name and no address"},
    {"kOkTutti", Lingua::kOkTutti, "Ok all"},
    {"kPagatoTutti", Lingua::kPagatoTutti, "Paid all"},
    {"kTabClientiDatiPrincipali", Lingua::kTabClientiDatiPrincipali, "Main informations"},
    {"kTabClientiStatoPagamenti", Lingua::kTabClientiStatoPagamenti, "Billing informations"},
    {"kFormatoDiStampa", Lingua::kFormatoDiStampa, "Page Setup"},
    {"kInfoSu", Lingua::kInfoSu, "About Marnu"},
    {"kChiudi", Lingua::kChiudi, "Close"},
    {"kErroreCreazioneDB", Lingua::kErroreCreazioneDB, "Can't create the database file"},
    {"kCostoServizioMensile", Lingua::kCostoServizioMensile, "Monthly service cost:"},
    {"kStampaElenco", Lingua::kStampaElenco, "Print cust. list"},
    {"kStampaDettaglio", Lingua::kStampaDettaglio, "Print  Cust. Detail"},
    {"kEtichetteA4", Lingua::kEtichetteA4, "89mm x 36mm su A4"},
    {"kStampaLista", Lingua::kStampaLista, "Print list"},
    {"kTotaleNonComprendeServizioMese", Lingua::kTotaleNonComprendeServizioMese, "Total doesn't include montly service cost"},
    {"kScadenziarioHead", Lingua::kScadenziarioHead, "Customer schedule"},
    {"kStampaTutti", Lingua::kStampaTutti, "Print all"},
    {"kConfermaQuit1", Lingua::kConfermaQuit1, "Are you really want to close Marnu?"},
    {"kConfermaQuit2", Lingua::kConfermaQuit2, "Any not confirmed data will be lost"},
    {"kDownloadManuale", Lingua::kDownloadManuale, "Downloading user manual...\nPlease wait for a while"},
    {"kEditMenu", Lingua::kEditMenu, "Edit"},
    {"kUndo", Lingua::kUndo, "Undo"},
    {"kTaglia", Lingua::kTaglia, "Cut"},
    {"kCopia", Lingua::kCopia, "Copy"},
    {"kIncolla", Lingua::kIncolla, "Paste"},
    {"kSelezionaTutto", Lingua::kSelezionaTutto, "Select All"},
    {"kManutenzione", Lingua::kManutenzione, "Maintenance"},
    {"kConsolidaZone", Lingua::kConsolidaZone, "Consolidate areas"},
    {"kArchivio", Lingua::kArchivio, "File"},
    {"kEtichetteA4NEW", Lingua::kEtichetteA4NEW, "70mm x 36mm su A4"},
};

// Answers every key of the texts, so that each function shows which key it asks for.
class EveryKeyTranslator : public QTranslator
{
public:
    // QCoreApplication asks installed translators in turn and stops at the first non-null answer;
    // other contexts get a null text here so they still reach the source text, while each Lingua
    // key comes back as, for example, "T:Lingua.kOggi".
    QString translate(const char *context, const char *sourceText, const char *,
                      int) const override
    {
        if (qstrcmp(context, "Lingua") != 0)
            return QString();
        return QStringLiteral("T:") + QString::fromLatin1(sourceText);
    }
    // Reports itself as holding translations although nothing is loaded into it.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestLingua : public QObject
{
    Q_OBJECT

private slots:
    void everyDefault_data();
    void everyDefault();
    void descriptionEndsWithAOneLineCredit();
    void everyTextAsksForItsOwnKey();
    void languageArgumentKeepsTheDefault();
    void multiPartTextsSplitIntoTheirParts_data();
    void multiPartTextsSplitIntoTheirParts();
    void installedTranslationReplacesTheDefault();

    void cleanup();
    void italianLocaleGivesItalianTexts_data();
    void italianLocaleGivesItalianTexts();
    void everyTextHasItsItalianText();
    void englishLocaleAfterItalianGivesEveryDefault();
    void languageFollowsTheLocale_data();
    void languageFollowsTheLocale();
    void qtStandardButtonsSpeakTheProgramsLanguage_data();
    void qtStandardButtonsSpeakTheProgramsLanguage();
    void translationFileLeavesNothingUntranslated();
};

void TestLingua::everyDefault_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // The text is read here, when the row is made, with whatever translators are installed at that
    // moment; no translation is installed yet, so each row compares a default.
    for (const Text &text : Texts)
        QTest::newRow(text.name) << text.function(QString()) << QString::fromLatin1(text.english);
}

void TestLingua::everyDefault()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestLingua::descriptionEndsWithAOneLineCredit()
{
    const QString text = Lingua::kTestoFinestraInfo();
    const QString first = QStringLiteral(
        "Marnu, is a software that allows you to easily manage the accounts of customers of a "
        "bakery with payment later this month and delivered usual at home.\r\r");
    // The fixed first paragraph, ending in an empty line made of the two carriage returns.
    QVERIFY(text.startsWith(first));
    const QString credit = text.mid(first.size());
    QVERIFY(!credit.trimmed().isEmpty());
    // The credit must be there and fit on one line.
    QVERIFY(!credit.contains(QLatin1Char('\r')) && !credit.contains(QLatin1Char('\n')));
}

void TestLingua::everyTextAsksForItsOwnKey()
{
    EveryKeyTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QStringList wrong;
    for (const Text &text : Texts) {
        const QString key = QStringLiteral("Lingua.") + QString::fromLatin1(text.name);
        if (text.function(QString()) != QStringLiteral("T:") + key)
            wrong.append(key);
    }
    // The description is not in Texts, since its last line is not fixed, so its key is checked
    // apart.
    if (Lingua::kTestoFinestraInfo() != QStringLiteral("T:Lingua.kTestoFinestraInfo"))
        wrong.append(QStringLiteral("Lingua.kTestoFinestraInfo"));
    // Removed before the comparisons, since a failed one returns from the function and a
    // translator answering every key would distort the tests after it.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(wrong, QStringList());
    // 82 entries in Texts and the description: a text added without a row here makes the count
    // differ.
    QCOMPARE(int(std::size(Texts)) + 1, 83);
}

void TestLingua::languageArgumentKeepsTheDefault()
{
    // An installed translation decides the language, not the argument: asking for "it" with none
    // installed still gives the English default.
    QCOMPARE(Lingua::kClientiHead(QStringLiteral("it")), QStringLiteral("Customers"));
}

void TestLingua::multiPartTextsSplitIntoTheirParts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("january");
    QTest::addColumn<QString>("december");
    QTest::newRow("English") << English << QStringLiteral("January") << QStringLiteral("December");
    QTest::newRow("Italian") << Italian << QStringLiteral("Gennaio") << QStringLiteral("Dicembre");
}

void TestLingua::multiPartTextsSplitIntoTheirParts()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, january);
    QFETCH(QString, december);
    // What install returns does not matter here; the split counts must hold for either language.
    Translations::install(locale);
    const QStringList months = Lingua::kElencoMesi().split(QLatin1Char('\r'));
    // The widgets read these texts as parts, so a translation must keep the count: 12 months, 7
    // product headings, 6 customer headings, 3 print choices and 2 label styles.
    QCOMPARE(months.size(), 12);
    QCOMPARE(months.first(), january);
    QCOMPARE(months.last(), december);
    QCOMPARE(Lingua::kProdottiTableHead().split(QLatin1Char('\t')).size(), 7);
    QCOMPARE(Lingua::kClientiTableHead().split(QLatin1Char('\t')).size(), 6);
    QCOMPARE(Lingua::kOpzioniStampaEtichetta().split(QLatin1Char('\r')).size(), 3);
    QCOMPARE(Lingua::kStileEtichettaElenco().split(QLatin1Char('\r')).size(), 2);

    const QStringList about = Lingua::kTestoFinestraInfo().split(QLatin1Char('\r'));
    // The first paragraph, the empty line between, and the credit.
    QCOMPARE(about.size(), 3);
    QVERIFY(about.at(1).isEmpty());
    QVERIFY(!Lingua::kTestoFinestraInfo().contains(QLatin1Char('\n')));
    // The download text breaks its line with a line feed, not with a carriage return like the
    // texts split above.
    QCOMPARE(Lingua::kDownloadManuale().count(QLatin1Char('\n')), 1);
    QVERIFY(!Lingua::kDownloadManuale().contains(QLatin1Char('\r')));
}

class OneTextTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *,
                      int) const override
    {
        // Only kOggi gets an answer; every other key gets a null text and falls back to its
        // default.
        if (qstrcmp(context, "Lingua") == 0 && qstrcmp(sourceText, "Lingua.kOggi") == 0)
            return QStringLiteral("Oggi");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

void TestLingua::installedTranslationReplacesTheDefault()
{
    OneTextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(Lingua::kOggi(), QStringLiteral("Oggi"));
    QCOMPARE(Lingua::kStampa(), QStringLiteral("Print"));
    QCoreApplication::removeTranslator(&translator);
    // After removal the English default comes back at once, so a text is looked up again at each
    // call, not kept from an earlier one.
    QCOMPARE(Lingua::kOggi(), QStringLiteral("Today"));
}

void TestLingua::cleanup()
{
    // Runs after every test function, those listed above it included, so no translation carries
    // over into the next test.
    Translations::install(English);
}

void TestLingua::italianLocaleGivesItalianTexts_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // The texts are read here, while Italian is installed; cleanup after each row returns to
    // English, which the strings already read do not see.
    QVERIFY(Translations::install(Italian) == QStringLiteral("it"));
    QTest::newRow("caption") << Lingua::kCercaBottone() << QStringLiteral("Cerca");
    QTest::newRow("menu title") << Lingua::kArchivio() << QStringLiteral("Archivio");
    QTest::newRow("weekday") << Lingua::kMercoledi() << QStringLiteral("Mercoledì");
    QTest::newRow("customer headings")
        << Lingua::kClientiTableHead()
        << QStringLiteral("Cliente\tIndirizzo\tCAP\tCittà\tProv.\tTelefono");
    QTest::newRow("product headings")
        << Lingua::kProdottiTableHead()
        << QStringLiteral("Codice\tDescrizione\tPrezzo\tQ.tà\tTotale\tOk\tPagato");
    QTest::newRow("months")
        << Lingua::kElencoMesi()
        << QStringLiteral("Gennaio\rFebbraio\rMarzo\rAprile\rMaggio\rGiugno\rLuglio\rAgosto\r"
                          "Settembre\rOttobre\rNovembre\rDicembre");
    QTest::newRow("message") << Lingua::kAggiungiRigaCalendarioErrore()
                             << QStringLiteral("Prima devi selezionare un cliente. Spiacenti.");
    QTest::newRow("line feed")
        << Lingua::kDownloadManuale()
        << QStringLiteral("Scaricamento del manuale d'uso...\nAttendi qualche istante");
    // The Italian unit starts with a space and the comparison keeps it; the English default has
    // none.
    QTest::newRow("unit after a quantity") << Lingua::kPezzi() << QStringLiteral(" pz.");
    // The English default of this text is already Italian, and it stays the same in both
    // languages.
    QTest::newRow("fixed Italian stays") << Lingua::kEtichetteA4() << QStringLiteral("89mm x 36mm su A4");
}

void TestLingua::italianLocaleGivesItalianTexts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestLingua::everyTextHasItsItalianText()
{
    QCOMPARE(Translations::install(Italian), QStringLiteral("it"));
    // Keys beyond those in Texts; they are all looked up in the Lingua context as well.
    QStringList keys = {QStringLiteral("Lingua.kTestoFinestraInfo"),
                        QStringLiteral("LinguaInfo.kBottoneContatti"),
                        QStringLiteral("LinguaInfo.kAltriSoftware"),
                        QStringLiteral("Window1.NomeFileManualeRemoto"),
                        QStringLiteral("Window1.NomeFileManuale")};
    for (const Text &text : Texts)
        keys.append(QStringLiteral("Lingua.") + QString::fromLatin1(text.name));
    QStringList untranslated;
    for (const QString &key : std::as_const(keys)) {
        const QByteArray source = key.toLatin1();
        // An untranslated key comes back as the key itself, so equality marks a missing
        // translation.
        if (QCoreApplication::translate("Lingua", source.constData()) == key)
            untranslated.append(key);
    }
    QCOMPARE(untranslated, QStringList());
}

void TestLingua::englishLocaleAfterItalianGivesEveryDefault()
{
    QCOMPARE(Translations::install(Italian), QStringLiteral("it"));
    // Installing English gives no language and must drop the Italian translation installed before
    // it.
    QCOMPARE(Translations::install(English), QString());
    for (const Text &text : Texts)
        QCOMPARE(text.function(QString()), QString::fromLatin1(text.english));
    QVERIFY(Lingua::kTestoFinestraInfo().startsWith(QStringLiteral("Marnu, is a software")));
}

void TestLingua::languageFollowsTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("clientiHead");
    QTest::newRow("Italy") << Italian << QStringLiteral("it") << QStringLiteral("Clienti");
    // The language alone decides, so Italian in Switzerland gets the same texts as in Italy.
    QTest::newRow("Italian Switzerland") << QLocale(QLocale::Italian, QLocale::Switzerland)
                                         << QStringLiteral("it") << QStringLiteral("Clienti");
    QTest::newRow("United States") << English << QString() << QStringLiteral("Customers");
    QTest::newRow("Britain") << QLocale(QLocale::English, QLocale::UnitedKingdom) << QString()
                             << QStringLiteral("Customers");
    QTest::newRow("no translation") << QLocale(QLocale::German, QLocale::Germany) << QString()
                                    << QStringLiteral("Customers");
    // The C locale has no language of its own, so the English defaults stay.
    QTest::newRow("C") << QLocale::c() << QString() << QStringLiteral("Customers");
}

void TestLingua::languageFollowsTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    QFETCH(QString, clientiHead);
    QCOMPARE(Translations::install(locale), language);
    QCOMPARE(Lingua::kClientiHead(), clientiHead);
}

void TestLingua::qtStandardButtonsSpeakTheProgramsLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Italian") << Italian << QStringLiteral("Annulla");
    QTest::newRow("English") << English << QStringLiteral("Cancel");
    // Qt has German, the program does not: the buttons stay with the program's English.
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("Cancel");
}

void TestLingua::qtStandardButtonsSpeakTheProgramsLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, cancel);
    Translations::install(locale);
    // Qt's standard buttons read their text from the QPlatformTheme context, so this one lookup
    // shows which of Qt's own translations is installed.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
}

void TestLingua::translationFileLeavesNothingUntranslated()
{
    // The folder name is a string literal from the build, joined to the file name by plain literal
    // concatenation.
    QFile file(QStringLiteral(MARNU_TRANSLATIONS_FOLDER "/marnu_it.ts"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray ts = file.readAll();
    // The keys are the source texts in the file, so this shows the right file was read.
    QVERIFY(ts.contains("<source>Lingua.kManualeHead</source>"));
    // These are the markers lupdate leaves on an entry still to translate, or on one whose key has
    // gone from the code; the file must hold none of them.
    QVERIFY(!ts.contains("type=\"unfinished\""));
    QVERIFY(!ts.contains("type=\"vanished\""));
    QVERIFY(!ts.contains("type=\"obsolete\""));
}

// A core application is enough here: installing translators and looking up texts need no widgets.
QTEST_GUILESS_MAIN(TestLingua)
#include "tst_lingua.moc"
