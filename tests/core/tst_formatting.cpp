// Money text, field text, safe search text, leading numbers and normalised dates.
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <cmath>

#include "core/formatting.h"

// Each slot checks one helper from core/formatting.h against fixed rows. Most rows pin a default
// QLocale, because these helpers read the default locale for separators.
class TestFormatting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void formattaEuro_data();
    void formattaEuro();
    void formattaEuroFollowsTheUsersLocale();
    void amountText_data();
    void amountText();
    void fieldText_data();
    void fieldText();
    void safeText_data();
    void safeText();
    void safeTextOfAField();
    void selectTextInPopup();
    void parseMoney_data();
    void parseMoney();
    void zeroGroupRefusedInEveryLocale();
    void writtenTextReadsBack_data();
    void writtenTextReadsBack();
    void storedAmount_data();
    void storedAmount();
    void roundedToCents_data();
    void roundedToCents();
    void roundedToCentsIsWhatTheTextShows();
    void lineTotal_data();
    void lineTotal();
    void leadingNumber_data();
    void leadingNumber();
    void idFromText_data();
    void idFromText();
    void normalisedDate_data();
    void normalisedDate();
    void weekdayStartsOnSunday_data();
    void weekdayStartsOnSunday();
    void likePattern_data();
    void likePattern();
};

void TestFormatting::initTestCase()
{
    // Rows that do not name a locale are written for en_US: "," groups and "." is the decimal
    // point.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestFormatting::cleanup()
{
    // Many rows change the default locale, so it goes back to en_US after each one and the next
    // row does not inherit Italian or French separators.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestFormatting::formattaEuro_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    // A zero double still gets two decimals, "0.00".
    QTest::newRow("zero") << QVariant(0.0) << "0.00";
    QTest::newRow("grouping") << QVariant(1234.5) << "1,234.50";
    QTest::newRow("negative grouping") << QVariant(-1234.5) << "-1,234.50";
    QTest::newRow("negative below one") << QVariant(-0.5) << "-0.50";
    QTest::newRow("below one") << QVariant(0.25) << "0.25";
    // A fractional double is grouped and shown to two decimals: 1234567.891 becomes
    // "1,234,567.89".
    QTest::newRow("millions") << QVariant(1234567.891) << "1,234,567.89";
    // Integer variants come out as plain digits with no decimals and no grouping: 12345 stays
    // "12345", not "12,345".
    QTest::newRow("integer is plain") << QVariant(5) << "5";
    QTest::newRow("large integer is plain") << QVariant(12345) << "12345";
    // Text in the variant passes through untouched, even when it starts with a number.
    QTest::newRow("text unchanged") << QVariant(QStringLiteral("1.5 kg")) << "1.5 kg";
}

void TestFormatting::formattaEuro()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(FormattaNumeri::FormattaEuro(value), expected);
}

void TestFormatting::formattaEuroFollowsTheUsersLocale()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // The same value in it_IT swaps the separators, and parseMoney reads that text back under the
    // same locale.
    QCOMPARE(FormattaNumeri::FormattaEuro(1234.5), QStringLiteral("1.234,50"));
    QCOMPARE(Marnu::parseMoney(QStringLiteral("1.234,50")), std::optional<double>(1234.5));
    QCOMPARE(Marnu::parseMoney(QStringLiteral("12,5")), std::optional<double>(12.5));
}

void TestFormatting::amountText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    const QLocale french(QLocale::French, QLocale::France);
    // 0.375 has a third decimal, so it shows three decimals where money text would show two.
    QTest::newRow("en_US weighed") << english << 0.375 << "0.375";
    QTest::newRow("en_US price of three decimals") << english << 3.125 << "3.125";
    // A value with no third decimal falls back to two decimals, so 2.0 reads "2.00" and never "2".
    QTest::newRow("en_US whole") << english << 2.0 << "2.00";
    QTest::newRow("en_US cents") << english << 0.38 << "0.38";
    QTest::newRow("en_US tenths") << english << 2.5 << "2.50";
    QTest::newRow("en_US zero") << english << 0.0 << "0.00";
    QTest::newRow("en_US grouped cents") << english << 1234.5 << "1,234.50";
    QTest::newRow("en_US grouped thousandths") << english << 1234.125 << "1,234.125";
    QTest::newRow("en_US negative") << english << -0.375 << "-0.375";
    // The value is taken to thousandths first: 1.23456 becomes 1.235, which keeps its third
    // decimal.
    QTest::newRow("en_US fourth decimal rounds up") << english << 1.23456 << "1.235";
    // 2.0996 becomes 2.100 at thousandths; that third decimal is 0, so the cents form "2.10" is
    // shown.
    QTest::newRow("en_US fourth decimal rounds to cents") << english << 2.0996 << "2.10";
    QTest::newRow("en_US fourth decimal rounds away") << english << 2.0004 << "2.00";
    // -0.0004 rounds to nothing but keeps its sign in the text, "-0.00".
    QTest::newRow("en_US below a thousandth, negative") << english << -0.0004 << "-0.00";
    QTest::newRow("it_IT weighed") << italian << 0.375 << "0,375";
    QTest::newRow("it_IT cents") << italian << 0.38 << "0,38";
    QTest::newRow("it_IT whole") << italian << 2.0 << "2,00";
    QTest::newRow("it_IT grouped thousandths") << italian << 1234.125 << "1.234,125";
    // French groups with the narrow no-break space U+202F, not with a plain space.
    QTest::newRow("fr_FR grouped thousandths") << french << 1234.125 << "1\u202f234,125";
}

// A price or quantity shows its third decimal where it has one, else the money text.
void TestFormatting::amountText()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QLocale::setDefault(locale);
    QCOMPARE(Marnu::amountText(value), expected);
}

void TestFormatting::fieldText_data()
{
    QTest::addColumn<QVariant>("field");
    QTest::addColumn<QString>("expected");

    // A null QString variant, an invalid variant and an empty string all give "".
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << "";
    QTest::newRow("invalid") << QVariant() << "";
    QTest::newRow("empty") << QVariant(QString()) << "";
    QTest::newRow("text") << QVariant(QStringLiteral("Caffè")) << "Caffè";
    // A non-text field is turned into its text, so 42 reads "42".
    QTest::newRow("integer") << QVariant(qlonglong(42)) << "42";
}

void TestFormatting::fieldText()
{
    QFETCH(QVariant, field);
    QFETCH(QString, expected);
    QCOMPARE(EstensioniUtili::definisciCodificaCampo(field), expected);
}

void TestFormatting::safeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    // A single quote is doubled.
    QTest::newRow("quote doubled") << "D'Angelo" << "D''Angelo";
    // Each quote is doubled and "&" gets a backslash, so "'&" becomes "''\&"; the order of the two
    // changes does not disturb either one.
    QTest::newRow("quote then ampersand") << "'&" << "''\\&";
    QTest::newRow("percent") << "50%" << "50\\%";
    // Backslash and underscore are left as typed; only quote, "%" and "&" change in these rows.
    QTest::newRow("backslash and underscore kept") << "a\\b_c" << "a\\b_c";
}

void TestFormatting::safeText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(EstensioniUtili::AggiungiBackSlashes(text), expected);
}

void TestFormatting::safeTextOfAField()
{
    QLineEdit field;
    field.setText(QStringLiteral("l'orto"));
    // The widget overload reads the line edit's text and escapes it the same way as a plain
    // string.
    QCOMPARE(EstensioniUtili::AggiungiBackSlashes(&field), QStringLiteral("l''orto"));
}

void TestFormatting::selectTextInPopup()
{
    QComboBox menu;
    // On an empty combo box nothing can match, so the index stays -1.
    EstensioniUtili::SelezionaTestoInPopup(QStringLiteral("NORD"), &menu);
    QCOMPARE(menu.currentIndex(), -1);

    // "NORD" appears twice, so the next check shows which entry wins.
    menu.addItems({QStringLiteral("SUD"), QStringLiteral("NORD"), QStringLiteral("NORD")});
    menu.setCurrentIndex(0);
    EstensioniUtili::SelezionaTestoInPopup(QStringLiteral("NORD"), &menu);
    // The first matching entry, index 1, is chosen, not the later duplicate at index 2.
    QCOMPARE(menu.currentIndex(), 1);
    EstensioniUtili::SelezionaTestoInPopup(QStringLiteral("EST"), &menu);
    // Text with no entry leaves the current choice where it was rather than clearing it.
    QCOMPARE(menu.currentIndex(), 1);
}

void TestFormatting::parseMoney_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // These rows give the same answers in en_US and it_IT, because "." is read as a decimal point
    // in both.
    for (const QLocale &locale : {english, italian}) {
        const QByteArray name = locale.name().toLatin1() + ' ';
        QTest::newRow(name + "plain") << locale << "12" << true << 12.0;
        QTest::newRow(name + "point") << locale << "12.5" << true << 12.5;
        // A point before three digits stays decimal: "0.250" is a quarter even in it_IT, where "."
        // is the group separator.
        QTest::newRow(name + "point before three digits") << locale << "0.250" << true << 0.25;
        QTest::newRow(name + "point after a digit") << locale << "2.500" << true << 2.5;
        // "1.234" reads as 1.234 in both locales, never as the thousand-grouped 1234.
        QTest::newRow(name + "point after a one") << locale << "1.234" << true << 1.234;
        QTest::newRow(name + "blanks") << locale << " 3 " << true << 3.0;
        QTest::newRow(name + "negative point") << locale << "-0.50" << true << -0.5;
        QTest::newRow(name + "letters") << locale << "abc" << false << 0.0;
        QTest::newRow(name + "empty") << locale << "" << false << 0.0;
        QTest::newRow(name + "trailing letters") << locale << "4x" << false << 0.0;
        // Two points are refused, because the text cannot be a single decimal point.
        QTest::newRow(name + "two points") << locale << "1.234.567" << false << 0.0;
        // Words such as "nan" and "inf" that Qt's number reading would otherwise accept are
        // refused.
        QTest::newRow(name + "not a number") << locale << "nan" << false << 0.0;
        QTest::newRow(name + "infinity") << locale << "inf" << false << 0.0;
        QTest::newRow(name + "negative infinity") << locale << "-inf" << false << 0.0;
    }
    QTest::newRow("en_US grouped") << english << "1,234.50" << true << 1234.5;
    QTest::newRow("en_US grouped, no decimals") << english << "1,234" << true << 1234.0;
    // A first group of 0 is refused: "0,250" could be a mistyped 0.250, so it is not read as 250.
    QTest::newRow("en_US zero group") << english << "0,250" << false << 0.0;
    QTest::newRow("en_US zeros group") << english << "00,250" << false << 0.0;
    QTest::newRow("en_US negative zero group") << english << "-0,250" << false << 0.0;
    // Qt reads the typographic minus (U+2212) as a minus too.
    const QString minus(QChar(0x2212));
    QTest::newRow("en_US typographic minus") << english << minus + "1,234.5" << true << -1234.5;
    QTest::newRow("en_US typographic minus, zero group") << english << minus + "0,250" << false
                                                         << 0.0;
    // A trailing decimal point with a zero first group is still refused.
    QTest::newRow("en_US typographic minus, zeros group") << english << minus + "01,550." << false
                                                          << 0.0;
    QTest::newRow("en_US group of zero with decimals") << english << "0,250.5" << false << 0.0;
    // In en_US "," only groups, and a group must have three digits, so "12,5" is refused.
    QTest::newRow("en_US comma as decimal") << english << "12,5" << false << 0.0;
    QTest::newRow("it_IT comma") << italian << "0,250" << true << 0.25;
    QTest::newRow("it_IT comma after a digit") << italian << "12,5" << true << 12.5;
    QTest::newRow("it_IT grouped") << italian << "1.234,50" << true << 1234.5;
    QTest::newRow("it_IT negative comma") << italian << "-0,50" << true << -0.5;
    // The zero-group rule holds with Italian separators too, with or without decimals.
    QTest::newRow("it_IT zero group") << italian << "0.250,5" << false << 0.0;
    QTest::newRow("it_IT typographic minus, zero group") << italian << minus + "0.250,5" << false
                                                         << 0.0;
    // English grouping is refused in it_IT: "." is taken as the decimal point, so a "," before it
    // cannot stand.
    QTest::newRow("it_IT english grouping") << italian << "1,234.50" << false << 0.0;

    // Where a locale groups with a space (U+202F in French, U+00A0 in Swedish), the plain space
    // and both no-break spaces group; Qt takes an ASCII "-" for Swedish's U+2212: a first group
    // of 0 is none however typed.
    const QLocale french(QLocale::French, QLocale::France);
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const QString narrowNoBreak(QChar(0x202f));
    const QString noBreak(QChar(0xa0));
    QTest::newRow("fr_FR zero group, plain space") << french << "0 250" << false << 0.0;
    QTest::newRow("fr_FR zero group, own space") << french << "0" + narrowNoBreak + "250" << false
                                                 << 0.0;
    QTest::newRow("fr_FR negative zero group, plain space") << french << "-0 250" << false << 0.0;
    QTest::newRow("fr_FR typographic minus, zero group") << french << minus + "0 250,5" << false
                                                         << 0.0;
    QTest::newRow("fr_FR zeros group, plain space") << french << "00 250" << false << 0.0;
    // A plain space is read as a French group separator, although the locale writes U+202F.
    QTest::newRow("fr_FR grouped, plain space") << french << "1 250" << true << 1250.0;
    QTest::newRow("fr_FR grouped, own space") << french << "1" + narrowNoBreak + "250,5" << true
                                              << 1250.5;
    QTest::newRow("fr_FR negative grouped") << french << "-12 250" << true << -12250.0;
    // AltGr+Space types a no-break space (U+00A0), and so do most documents.
    QTest::newRow("fr_FR grouped, no-break space") << french << "1" + noBreak + "234,50" << true
                                                   << 1234.5;
    QTest::newRow("fr_FR grouped twice, no-break space")
        << french << "1" + noBreak + "234" + noBreak + "567" << true << 1234567.0;
    QTest::newRow("fr_FR grouped, mixed spaces")
        << french << "1" + noBreak + "234 567" + narrowNoBreak + "890,5" << true << 1234567890.5;
    QTest::newRow("fr_FR negative grouped, no-break space") << french << "-12" + noBreak + "250"
                                                            << true << -12250.0;
    QTest::newRow("fr_FR zero group, no-break space") << french << "0" + noBreak + "250" << false
                                                      << 0.0;
    QTest::newRow("fr_FR negative zero group, no-break space")
        << french << "-0" + noBreak + "250,5" << false << 0.0;
    // A group must be three digits, so "12 50" is refused even with the locale's own space.
    QTest::newRow("fr_FR no-break space in a group") << french << "12" + noBreak + "50" << false
                                                     << 0.0;
    QTest::newRow("sv_SE grouped, narrow no-break space") << swedish << "1" + narrowNoBreak + "250"
                                                          << true << 1250.0;
    QTest::newRow("sv_SE zero group, narrow no-break space")
        << swedish << "0" + narrowNoBreak + "250" << false << 0.0;
    QTest::newRow("pl_PL grouped, narrow no-break space") << polish << "10" + narrowNoBreak + "250"
                                                          << true << 10250.0;
    QTest::newRow("fr_FR comma") << french << "0,250" << true << 0.25;
    // In French a point after the integer part is the keypad's decimal point: "0.250" is 0.25.
    QTest::newRow("fr_FR keypad point") << french << "0.250" << true << 0.25;
    // An exponent is accepted: "0e3" is zero and is not the refused zero group.
    QTest::newRow("fr_FR exponent after 0") << french << "0e3" << true << 0.0;
    QTest::newRow("sv_SE zero group, plain space") << swedish << "0 250" << false << 0.0;
    QTest::newRow("sv_SE ascii minus, zero group") << swedish << "-0 250" << false << 0.0;
    QTest::newRow("sv_SE ascii minus, zero group, own space") << swedish << "-0" + noBreak + "250"
                                                              << false << 0.0;
    QTest::newRow("sv_SE own minus, zero group") << swedish << minus + "0" + noBreak + "250"
                                                 << false << 0.0;
    // A leading plus does not hide a zero first group.
    QTest::newRow("sv_SE plus, zero group") << swedish << "+0 250" << false << 0.0;
    QTest::newRow("sv_SE ascii minus, grouped") << swedish << "-1 250" << true << -1250.0;
    QTest::newRow("sv_SE own minus, grouped") << swedish << minus + "1" + noBreak + "250,5" << true
                                              << -1250.5;
    QTest::newRow("sv_SE ascii minus, comma") << swedish << "-0,250" << true << -0.25;
    // Polish groups only from five digits on, so its first group may be "00".
    QTest::newRow("pl_PL zeros group, plain space") << polish << "00 250" << false << 0.0;
    QTest::newRow("pl_PL grouped") << polish << "10 250" << true << 10250.0;
    // Indian English groups by lakhs: two digits a group above the last three.
    const QLocale indian(QLocale::English, QLocale::India);
    QTest::newRow("en_IN zero group") << indian << "0,250" << false << 0.0;
    QTest::newRow("en_IN negative zero group") << indian << "-0,250" << false << 0.0;
    QTest::newRow("en_IN zero group, lakhs") << indian << "0,25,000" << false << 0.0;
    QTest::newRow("en_IN grouped") << indian << "1,250" << true << 1250.0;
    QTest::newRow("en_IN grouped by lakhs") << indian << "1,25,000" << true << 125000.0;
    QTest::newRow("en_IN grouped by lakhs, decimals") << indian << "12,34,567.5" << true
                                                      << 1234567.5;
}

void TestFormatting::parseMoney()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // parseMoney reads the default locale, so each row sets it before parsing.
    QLocale::setDefault(locale);
    const auto parsed = Marnu::parseMoney(text);
    QCOMPARE(parsed.has_value(), ok);
    if (ok)
        QCOMPARE(*parsed, value);
}

// Whatever a locale's grouping, its own grouped text reads back and the same text with a first
// group of 0 is refused.
void TestFormatting::zeroGroupRefusedInEveryLocale()
{
    // Every locale Qt knows is checked in one run.
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Each text that reads wrongly is added here, so a single run reports every locale that failed
    // and not just the first.
    QStringList faults;
    for (const QLocale &locale : locales) {
        QLocale::setDefault(locale);
        const QString group = locale.groupSeparator();
        const QString point = locale.decimalPoint();
        // Where "," is the decimal point, "1.250" is the keypad's 1.25.
        const bool keypad = point != QLatin1String(".") && group == QLatin1String(".");
        // Where the locale groups with a space, each of these groups.
        const QStringList spaces{QStringLiteral(" "), QStringLiteral("\u00a0"),
                                 QStringLiteral("\u202f")};
        // A space group is a single character of the space-separator category, such as U+00A0 or
        // U+202F.
        const bool spaceGroup = group.size() == 1
            && group.at(0).category() == QChar::Separator_Space;
        // Negative values are only checked for refusal of the zero group; only positive ones must
        // read back.
        for (const qint64 value : {1250, 125000, 1234567, -1250, -125000}) {
            // The two-decimal text is always tried, for example "1,250.00" in en_US or "1.250,00"
            // in it_IT.
            QStringList grouped{locale.toString(double(value), 'f', 2)};
            // The integer text is left out where it would read as a keypad decimal: it_IT's
            // "1.250" is 1.25.
            if (!keypad)
                grouped << locale.toString(value);
            for (const QString &text : std::as_const(grouped)) {
                // Qt does not read every locale's negative pattern back: that is no grouping.
                QStringList typed{text};
                if (spaceGroup) {
                    for (const QString &space : spaces)
                        typed << QString(text).replace(group, space);
                }
                for (const QString &variant : std::as_const(typed)) {
                    // Every spelling of the grouped text, one per kind of space, has to give back
                    // the value itself.
                    if (value > 0 && Marnu::parseMoney(variant) != std::optional<double>(value))
                        faults << locale.name() + QLatin1String(": \"") + variant
                                + QLatin1String("\" not read");
                }
                // Where a locale writes no group separator in this value, there is no first group
                // to make 0.
                if (!text.contains(group))
                    continue;
                // The first digit made 0: "0,250", "-0,25,000".
                QList<uint> codes = text.toUcs4();
                const auto first = std::find_if(codes.begin(), codes.end(),
                                                [](uint code) { return QChar::isDigit(code); });
                *first = locale.zeroDigit().toUcs4().constFirst();
                QStringList zeroGroup{QString::fromUcs4(
                    reinterpret_cast<const char32_t *>(codes.constData()), codes.size())};
                if (spaceGroup) {
                    for (const QString &space : spaces)
                        zeroGroup << QString(zeroGroup.constFirst()).replace(group, space);
                }
                for (const QString &zero : std::as_const(zeroGroup)) {
                    // Any value at all read from a zero-group text counts against the locale.
                    if (Marnu::parseMoney(zero))
                        faults << locale.name() + QLatin1String(": \"") + zero + QLatin1String("\" read");
                }
            }
        }
    }
    // All mismatches are printed together, one per line, when any were found.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestFormatting::writtenTextReadsBack_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");

    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Italian, QLocale::Italy)}) {
        const QByteArray name = locale.name().toLatin1() + ' ';
        // The values include thousandths (12.125), grouped amounts and negatives, each under both
        // locales.
        for (double value : {0.25, 2.5, 12.125, 1500.0, 1234.5, 1234567.75, -0.5, -2500.0})
            QTest::newRow(name + QByteArray::number(value)) << locale << value;
    }
}

// Money text reads back as the value to the cent, the text of a price or quantity (here of at most
// three decimals) and a stored value put into a field exactly.
void TestFormatting::writtenTextReadsBack()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QLocale::setDefault(locale);
    // Money text keeps only cents, so its reading can differ by up to half a cent: 12.125 reads
    // back within 0.005 of 12.125; the 1e-9 covers binary error.
    const std::optional<double> money = Marnu::parseMoney(Marnu::moneyText(value));
    QVERIFY(money);
    QVERIFY(std::fabs(*money - value) <= 0.005 + 1e-9);
    // Amount text keeps three decimals, so values with at most three read back exactly.
    QCOMPARE(Marnu::parseMoney(Marnu::amountText(value)), std::optional<double>(value));
    // QVariant's text of a double uses "." and no grouping, for example "1234567.75";
    // editableNumberText makes it field text that parseMoney must read back exactly.
    const QString field = Marnu::editableNumberText(QVariant(value).toString());
    QCOMPARE(Marnu::parseMoney(field), std::optional<double>(value));
}

void TestFormatting::storedAmount_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    QTest::newRow("number") << QVariant(5.5) << true << 5.5;
    QTest::newRow("integer") << QVariant(qlonglong(5)) << true << 5.0;
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::Double)) << false << 0.0;
    // A stored text may use "," or "." as its decimal point, whatever the locale.
    QTest::newRow("comma text") << QVariant("5,50") << true << 5.5;
    QTest::newRow("point text") << QVariant("5.50") << true << 5.5;
    QTest::newRow("blanks around") << QVariant(" 5 ") << true << 5.0;
    QTest::newRow("comma text in blanks") << QVariant(" 12,5 ") << true << 12.5;
    // "1,250" is read as 1.25, while parseMoney in en_US reads the same text as 1250.
    QTest::newRow("three decimals") << QVariant("1,250") << true << 1.25;
    QTest::newRow("negative") << QVariant("-2,5") << true << -2.5;
    QTest::newRow("empty") << QVariant("") << false << 0.0;
    QTest::newRow("blank") << QVariant(" ") << false << 0.0;
    QTest::newRow("letters") << QVariant("abc") << false << 0.0;
    // A stored text may hold only one separator, so "1.234,50" and "1,234,500" are refused.
    QTest::newRow("two separators") << QVariant("1.234,50") << false << 0.0;
    QTest::newRow("two commas") << QVariant("1,234,500") << false << 0.0;
    QTest::newRow("not a number") << QVariant("nan") << false << 0.0;
}

void TestFormatting::storedAmount()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // The desktop's language plays no part.
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Italian, QLocale::Italy)}) {
        QLocale::setDefault(locale);
        const std::optional<double> read = Marnu::storedAmount(stored);
        QCOMPARE(read.has_value(), ok);
        if (ok)
            QCOMPARE(*read, value);
    }
}

void TestFormatting::roundedToCents_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("cents");

    QTest::newRow("whole cents") << 7.09 << 7.09;
    // 7.0875 is more than half a cent past 7.08, so it rounds up to 7.09.
    QTest::newRow("a weighed line") << 7.0875 << 7.09;
    // 18.90 times 0.375 as a double is the weighed line of the row above and rounds the same way.
    QTest::newRow("the product as held") << 18.90 * 0.375 << 7.09;
    // 3.45 times 0.375 is 1.29375, below half a cent past 1.29.
    QTest::newRow("below half") << 3.45 * 0.375 << 1.29;
    QTest::newRow("exact half") << 3.125 << 3.13;
    // An exact half goes away from zero on both sides: 3.125 to 3.13 and -3.125 to -3.13.
    QTest::newRow("exact half, negative") << -3.125 << -3.13;
    QTest::newRow("half a cent") << 0.005 << 0.01;
    QTest::newRow("half a cent, negative") << -0.005 << -0.01;
    // 2.675 is held in binary just below the half, so it rounds down to 2.67.
    QTest::newRow("held below half") << 2.675 << 2.67;
    QTest::newRow("held below half, negative") << -2.675 << -2.67;
    QTest::newRow("held below half, small") << 1.005 << 1.0;
    // A negative amount that rounds to nothing gives positive 0.0.
    QTest::newRow("under half a cent, negative") << -0.004 << 0.0;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("large, held above half") << 1234567.895 << 1234567.90;
    QTest::newRow("very large") << 10000000000.125 << 10000000000.13;
}

void TestFormatting::roundedToCents()
{
    QFETCH(double, value);
    QFETCH(double, cents);
    const double rounded = Marnu::roundedToCents(value);
    QCOMPARE(rounded, cents);
    // No "-0.00" for an amount that rounds to nothing.
    QVERIFY(!std::signbit(rounded) || rounded < 0);
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Italian, QLocale::Italy)}) {
        QLocale::setDefault(locale);
        // Rounding first must not change the money text; a zero result is skipped because the
        // value it came from may still show "-0.00".
        if (rounded != 0)
            QCOMPARE(Marnu::moneyText(rounded), Marnu::moneyText(value));
    }
}

void TestFormatting::roundedToCentsIsWhatTheTextShows()
{
    // Thousandths, and the products a weighed quantity gives, across a bakery's amounts.
    for (int i = -200000; i <= 200000; ++i) {
        // i from -200000 to 200000 gives thousandths from -200 to 200, plus prices from -2000 to
        // 2000 times weights of 0.375 and 0.125: 1,200,003 values in all.
        for (const double value : {i / 1000.0, i / 100.0 * 0.375, i / 100.0 * 0.125}) {
            // The two-decimal text of the value in the C locale, read back as a number.
            const double shown = QString::number(value, 'f', 2).toDouble();
            // A shown "-0.00" reads back as -0.0 and is compared as 0.0, the result roundedToCents
            // gives for nothing.
            if (Marnu::roundedToCents(value) != (shown == 0 ? 0.0 : shown))
                QFAIL(qPrintable(QString::number(value, 'g', 17)));
        }
    }
}

void TestFormatting::lineTotal_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("total");

    // 18.90 times 0.375 is 7.0875, so the line is 7.09.
    QTest::newRow("weighed") << 18.90 << 0.375 << 7.09;
    QTest::newRow("weighed, below half") << 3.45 << 0.375 << 1.29;
    QTest::newRow("price with a third decimal") << 3.125 << 1.0 << 3.13;
    // 2.01 times 0.5 is 1.005 in decimal, so the line is 1.01 even though the double product is
    // held just below the half cent.
    QTest::newRow("half held below in binary") << 2.01 << 0.5 << 1.01;
    // As a line, 2.675 gives 2.68, while roundedToCents of the held 2.675 gives 2.67: the line
    // follows the typed decimals.
    QTest::newRow("typed half held below in binary") << 2.675 << 1.0 << 2.68;
    QTest::newRow("negative price") << -3.125 << 1.0 << -3.13;
    // 1.5 times -0.375 is -0.5625, so the line is -0.56.
    QTest::newRow("negative quantity") << 1.5 << -0.375 << -0.56;
    QTest::newRow("whole cents") << 1.20 << 3.0 << 3.60;
    QTest::newRow("nothing") << 0.0 << 2.0 << 0.0;
    // -0.002 rounds to nothing and must come back as positive 0.0.
    QTest::newRow("nothing, negative") << -0.001 << 2.0 << 0.0;
    // From about 263,000 a double product no longer holds the half cent.
    QTest::newRow("large, half cent") << 6405.90 << 41.050 << 262962.20;
    QTest::newRow("large, half cent, negative") << 6405.90 << -41.050 << -262962.20;
    // 9633 times 80.725 is 777623.925, so the half cent goes up to 777623.93.
    QTest::newRow("large, half cent, weighed") << 9633.0 << 80.725 << 777623.93;
    QTest::newRow("over a million, half cent") << 13161.75 << 88.02 << 1158497.24;
    QTest::newRow("large, below half") << 6405.90 << 41.049 << 262955.79;
    QTest::newRow("large, weighed") << 98765.432 << 12.345 << 1219259.26;
    QTest::newRow("a million, half cent") << 1000000.005 << 1.0 << 1000000.01;
    // 2500000.125 times 4 is 10000000.5 in decimal, shown as 10000000.50.
    QTest::newRow("ten million") << 2500000.125 << 4.0 << 10000000.50;
    // The price counts as its three-decimal text: 1.2345 shows as 1.234 or 1.235, and the expected
    // line is 1.23.
    QTest::newRow("a fourth decimal, as shown") << 1.2345 << 1.0 << 1.23;
    // 1.2346 shows as 1.235, whose half cent goes up to 1.24.
    QTest::newRow("a fourth decimal rounding up, as shown") << 1.2346 << 1.0 << 1.24;
}

void TestFormatting::lineTotal()
{
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(double, total);
    const double line = Marnu::lineTotal(price, quantity);
    QCOMPARE(line, total);
    // A line that totals nothing must not be negative zero.
    QVERIFY(!std::signbit(line) || line < 0);
    // What is stored reads as itself: its money text is the whole amount.
    QCOMPARE(Marnu::roundedToCents(line), line);
}

void TestFormatting::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    // leadingNumber reads the number at the start of the text and drops the rest: "4x" gives 4.
    QTest::newRow("digits then letters") << "4x" << 4.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("decimal") << "2.75 kg" << 2.75;
    QTest::newRow("leading point") << ".5" << 0.5;
    // Leading blanks and a sign are accepted before the digits.
    QTest::newRow("sign and blanks") << "  -3" << -3.0;
    // Only "." counts as a decimal point, so reading stops at the comma and "1,5" gives 1.
    QTest::newRow("stops at comma") << "1,5" << 1.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    // An "e" with no exponent digits after it is ignored, so "2e" stays 2.
    QTest::newRow("lone e") << "2e" << 2.0;
    // A number too large for a double gives 0 rather than infinity, on either side.
    QTest::newRow("past the largest number") << "1.e83050" << 0.0;
    QTest::newRow("negative past the largest") << "-9e999 kg" << 0.0;
}

void TestFormatting::idFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("found");

    // The whole text, once outer blanks are trimmed, must be the id.
    QTest::newRow("id") << "42" << qint64(42) << true;
    QTest::newRow("blanks around") << " 7 " << qint64(7) << true;
    QTest::newRow("empty") << "" << qint64(0) << false;
    // Trailing letters refuse the id, where leadingNumber reads "4x" as 4.
    QTest::newRow("letters after digits") << "4x" << qint64(0) << false;
}

void TestFormatting::idFromText()
{
    QFETCH(QString, text);
    QFETCH(qint64, id);
    QFETCH(bool, found);
    const std::optional<qint64> read = Marnu::idFromText(text);
    QCOMPARE(read.has_value(), found);
    if (found)
        QCOMPARE(*read, id);
}

void TestFormatting::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(Marnu::leadingNumber(text), value);
}

void TestFormatting::normalisedDate_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("plain") << 2022 << 11 << 15 << QDate(2022, 11, 15);
    // Day 0 is the last day of the month before: in 2024 that is 29 February.
    QTest::newRow("day 0 of March, leap year") << 2024 << 3 << 0 << QDate(2024, 2, 29);
    QTest::newRow("day 0 of March") << 2023 << 3 << 0 << QDate(2023, 2, 28);
    QTest::newRow("day 0 of January") << 2023 << 1 << 0 << QDate(2022, 12, 31);
    // Month 13 runs on into January of the next year, and month 0 back into December of the last.
    QTest::newRow("month 13") << 2022 << 13 << 1 << QDate(2023, 1, 1);
    // A day past the month's end runs on into the next month: 32 January is 1 February.
    QTest::newRow("day 32 of January") << 2023 << 1 << 32 << QDate(2023, 2, 1);
    QTest::newRow("month 0") << 2023 << 0 << 10 << QDate(2022, 12, 10);
    QTest::newRow("day 0 of May") << 2023 << 5 << 0 << QDate(2023, 4, 30);
}

void TestFormatting::normalisedDate()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDate, expected);
    QCOMPARE(Marnu::normalisedDate(year, month, day), expected);
}

void TestFormatting::weekdayStartsOnSunday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("weekday");

    // Weekdays number from Sunday as 1 to Saturday as 7, unlike QDate::dayOfWeek, which starts
    // from Monday.
    QTest::newRow("sunday") << QDate(2022, 11, 13) << 1;
    QTest::newRow("monday") << QDate(2022, 11, 14) << 2;
    QTest::newRow("saturday") << QDate(2022, 11, 19) << 7;
}

void TestFormatting::weekdayStartsOnSunday()
{
    QFETCH(QDate, date);
    QFETCH(int, weekday);
    QCOMPARE(Marnu::weekdayNumber(date), weekday);
}

void TestFormatting::likePattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");

    // The text is wrapped in "%" on both sides for a contains match.
    QTest::newRow("plain") << "pane" << "%pane%";
    // A literal "%" gets a backslash so it is not taken as a wildcard.
    QTest::newRow("percent literal") << "50%" << "%50\\%%";
    // A backslash is doubled so it stays literal in the pattern.
    QTest::newRow("backslash literal") << "a\\b" << "%a\\\\b%";
    // "_" is left as it is and still matches any one character.
    QTest::newRow("underscore stays wildcard") << "a_b" << "%a_b%";
    // Quotes are not doubled here, unlike AggiungiBackSlashes.
    QTest::newRow("quote untouched") << "l'orto" << "%l'orto%";
}

void TestFormatting::likePattern()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QCOMPARE(Marnu::containsPattern(text), pattern);
}

// QTEST_MAIN builds the application object and runs every slot of TestFormatting.
QTEST_MAIN(TestFormatting)
#include "tst_formatting.moc"
