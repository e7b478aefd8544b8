// The texts fall back to their English defaults, byte for byte, when no translation is installed.
#include <QtTest>

#include "core/lingua.h"

class TestLingua : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data();
    void defaults();
    void multiPartTextsSplitIntoTheirParts();
    void installedTranslationReplacesTheDefault();
};

void TestLingua::defaults_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    QTest::newRow("typo kept") << Lingua::kMercoledi() << QStringLiteral("Wendsday");
    QTest::newRow("two blanks") << Lingua::kStampaDettaglio()
                                << QStringLiteral("Print  Cust. Detail");
    QTest::newRow("line feed") << Lingua::kDownloadManuale()
                               << QStringLiteral("Downloading user manual...\nPlease wait for a while");
    QTest::newRow("about") << Lingua::kInfoSu() << QStringLiteral("About Marnu");
    QTest::newRow("first") << Lingua::kManualeHead() << QStringLiteral("User's manual");
    QTest::newRow("last") << Lingua::kEtichetteA4NEW() << QStringLiteral("70mm x 36mm su A4");
    QTest::newRow("quit") << Lingua::kConfermaQuit1()
                          << QStringLiteral("Are you really want to close Marnu?");
    QTest::newRow("montly") << Lingua::kTotaleNonComprendeServizioMese()
                            << QStringLiteral("Total doesn't include montly service cost");
    QTest::newRow("creation") << Lingua::kErroreCreazioneDB()
                              << QStringLiteral("Can't create the database file");
    QTest::newRow("language passed") << Lingua::kClientiHead(QStringLiteral("it"))
                                     << QStringLiteral("Customers");
}

void TestLingua::defaults()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestLingua::multiPartTextsSplitIntoTheirParts()
{
    const QStringList months = Lingua::kElencoMesi().split(QLatin1Char('\r'));
    QCOMPARE(months.size(), 12);
    QCOMPARE(months.first(), QStringLiteral("January"));
    QCOMPARE(months.last(), QStringLiteral("December"));
    QCOMPARE(Lingua::kProdottiTableHead().split(QLatin1Char('\t')).size(), 7);
    QCOMPARE(Lingua::kClientiTableHead().split(QLatin1Char('\t')).size(), 6);
    QCOMPARE(Lingua::kOpzioniStampaEtichetta().split(QLatin1Char('\r')).size(), 3);
    QCOMPARE(Lingua::kStileEtichettaElenco().split(QLatin1Char('\r')).size(), 2);

    const QStringList about = Lingua::kTestoFinestraInfo().split(QLatin1Char('\r'));
    QCOMPARE(about.size(), 3);
    QVERIFY(about.at(1).isEmpty());
}

class OneTextTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *,
                      int) const override
    {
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
    QCOMPARE(Lingua::kOggi(), QStringLiteral("Today"));
}

QTEST_GUILESS_MAIN(TestLingua)
#include "tst_lingua.moc"
