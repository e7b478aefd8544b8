// Money and year text typed by the user: read as the documented rule reads it on an English, an
// Indian English, an Italian, a French and a Swedish desktop, never a non-finite amount, and the money text of an
// amount reads back as that amount to the cent (a price's or quantity's text to the thousandth),
// in every locale the program meets; a stored amount put into a field reads back exactly.
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/formatting.h"
#include "fuzzapp.h"

namespace {

enum class Verdict { Number, NoNumber, Unsure };

struct Reading
{
    Verdict verdict = Verdict::NoNumber;
    double value = 0;
};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// How a locale writes numbers, as a desktop user may type them.
struct NumberFormat
{
    QChar point;
    QString groups;    // each character read as the group separator
    QString exponents; // the letters that start an exponent; empty where the locale has none
    // The digits of each group above the last three, each a shape the locale's reading takes:
    // where lakhs group (two), the C locale's thousands are read too.
    QList<int> higherGroups{3};
};

// The rule for typed amounts as the README and the design notes state it, written apart from
// the program's reader and from Qt's number parsing: the locale's decimal point and grouping,
// a first group that is no 0, of one digit up to the size of the higher groups, then the higher
// groups and a last group of three, whichever of the group separators the locale's reading takes; where the decimal separator is ",", a text with
// "." and without "," reads "." as the decimal point and has no grouping; an optional sign in
// front ("+", "-" or the typographic minus, U+2212, whatever the locale's own) and an exponent
// behind; anything else is no number. Unsure where the value lies beyond what a double holds,
// and where a letter E stands in a locale whose exponent is no letter.
Reading documentedReading(const QString &typed, const NumberFormat &format)
{
    const QString text = typed.trimmed();
    QChar point = format.point;
    QString groups = format.groups;
    QString exponents = format.exponents;
    if (point == u',' && !text.contains(u',') && text.contains(u'.')) {
        point = u'.';
        groups.clear();
        exponents = QStringLiteral("eE");
    }
    if (exponents.isEmpty() && text.contains(u'e', Qt::CaseInsensitive))
        return {Verdict::Unsure, 0};

    // The same number in the plain form the C++ library reads.
    std::string plain;
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'\u2212' || text.at(i) == u'+')) {
        if (text.at(i) != u'+')
            plain += '-';
        ++i;
    }
    const auto takeDigits = [&] {
        qsizetype taken = 0;
        while (i < n && isDigit(text.at(i))) {
            plain += char(text.at(i).unicode());
            ++i;
            ++taken;
        }
        return taken;
    };

    const qsizetype wholeStart = i;
    qsizetype digits = takeDigits();
    if (i < n && groups.contains(text.at(i))) {
        if (digits == 0 || text.at(wholeStart) == u'0')
            return {};
        QList<qsizetype> sizes{digits};
        while (i < n && groups.contains(text.at(i))) {
            ++i;
            sizes.append(takeDigits());
            digits += sizes.constLast();
        }
        const auto grouped = [&sizes](int higher) {
            if (sizes.constFirst() > higher || sizes.constLast() != 3)
                return false;
            for (qsizetype g = 1; g + 1 < sizes.size(); ++g) {
                if (sizes.at(g) != higher)
                    return false;
            }
            return true;
        };
        if (std::none_of(format.higherGroups.cbegin(), format.higherGroups.cend(), grouped))
            return {};
    }
    if (i < n && text.at(i) == point) {
        ++i;
        plain += '.';
        digits += takeDigits();
    }
    if (digits == 0)
        return {};
    if (i < n && exponents.contains(text.at(i))) {
        ++i;
        plain += 'e';
        if (i < n && (text.at(i) == u'-' || text.at(i) == u'\u2212' || text.at(i) == u'+'))
            plain += text.at(i++) == u'+' ? '+' : '-';
        if (takeDigits() == 0)
            return {};
    }
    if (i != n)
        return {};

    Reading reading;
    const auto [end, error] =
        std::from_chars(plain.data(), plain.data() + plain.size(), reading.value);
    if (error != std::errc() || end != plain.data() + plain.size())
        return {Verdict::Unsure, 0};
    reading.verdict = std::isfinite(reading.value) ? Verdict::Number : Verdict::NoNumber;
    return reading;
}

// The program's reader agrees with the rule on every text the rule is sure of.
void checkAgainstTheRule(const QString &text, const QLocale &locale, const NumberFormat &format)
{
    QLocale::setDefault(locale);
    const Reading expected = documentedReading(text, format);
    const std::optional<double> read = Marnu::parseMoney(text);
    switch (expected.verdict) {
    case Verdict::Number:
        FUZZ_CHECK(read.has_value());
        FUZZ_CHECK(*read == expected.value);
        break;
    case Verdict::NoNumber:
        FUZZ_CHECK(!read.has_value());
        break;
    case Verdict::Unsure:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);

    const double leading = Marnu::leadingNumber(text);
    FUZZ_CHECK(std::isfinite(leading));

    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    static const QLocale indian(QLocale::English, QLocale::India);
    static const QLocale italian(QLocale::Italian, QLocale::Italy);
    static const QLocale french(QLocale::French, QLocale::France);
    static const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    const QString eitherE = QStringLiteral("eE");
    checkAgainstTheRule(text, english, {u'.', QStringLiteral(","), eitherE});
    // Indian English groups by lakhs: "12,34,567".
    checkAgainstTheRule(text, indian, {u'.', QStringLiteral(","), eitherE, {2, 3}});
    checkAgainstTheRule(text, italian, {u',', QStringLiteral("."), eitherE});
    // French groups with a narrow no-break space, Swedish with a no-break space and writes its
    // exponent "×10^"; in both, either no-break space and a plain space group, and Swedish's
    // minus is U+2212.
    const QString spaces = QStringLiteral("\u202f\u00a0 ");
    checkAgainstTheRule(text, french, {u',', spaces, eitherE});
    checkAgainstTheRule(text, swedish, {u',', spaces, QString()});

    static const QLocale locales[] = {QLocale::c(), english, indian, italian, french, swedish,
                                      QLocale(QLocale::German, QLocale::Switzerland)};
    const std::optional<double> stored = Marnu::storedAmount(text);
    for (const QLocale &locale : locales) {
        QLocale::setDefault(locale);
        // A stored amount put into a field reads back as itself.
        if (stored)
            FUZZ_CHECK(Marnu::parseMoney(Marnu::editableNumberText(text)) == stored);
        const std::optional<double> amount = Marnu::parseMoney(text);
        if (!amount)
            continue;
        FUZZ_CHECK(std::isfinite(*amount));
        const std::optional<double> again = Marnu::parseMoney(Marnu::moneyText(*amount));
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(std::fabs(*again - *amount) <= 0.005 + std::fabs(*amount) * 1e-12);
        // A price's or quantity's text reads back to the thousandth.
        const std::optional<double> shown = Marnu::parseMoney(Marnu::amountText(*amount));
        FUZZ_CHECK(shown.has_value());
        FUZZ_CHECK(std::fabs(*shown - *amount) <= 0.0005 + std::fabs(*amount) * 1e-12);
        (void)FormattaNumeri::FormattaEuro(*amount);
    }
    return 0;
}
