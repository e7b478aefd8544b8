// Money and year text typed by the user: read as the documented rule reads it on an English and
// an Italian desktop, never a non-finite amount, and the money text of an amount reads back as
// that amount to the cent, in every locale the program meets; a stored amount put into a field
// reads back exactly.
#include <QLocale>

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

// The rule for typed amounts as the README and the design notes state it, written apart from
// the program's reader and from Qt's number parsing: the locale's decimal point and grouping,
// groups of three after a first group of one to three digits that is no 0; where the decimal
// separator is ",", a text without "," reads "." as the decimal point and has no grouping; an
// optional sign in front and an exponent behind (the minus may be the typographic one, U+2212);
// anything else is no number. Unsure where the value lies beyond what a double holds.
Reading documentedReading(const QString &typed, QChar decimalPoint, QChar groupSeparator)
{
    const QString text = typed.trimmed();
    QChar point = decimalPoint;
    QChar group = groupSeparator;
    if (point == u',' && !text.contains(u',')) {
        point = u'.';
        group = QChar();
    }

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
    if (!group.isNull() && i < n && text.at(i) == group) {
        if (digits > 3 || digits == 0 || text.at(wholeStart) == u'0')
            return {};
        while (i < n && text.at(i) == group) {
            ++i;
            const qsizetype groupDigits = takeDigits();
            if (groupDigits != 3)
                return {};
            digits += groupDigits;
        }
    }
    if (i < n && text.at(i) == point) {
        ++i;
        plain += '.';
        digits += takeDigits();
    }
    if (digits == 0)
        return {};
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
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
void checkAgainstTheRule(const QString &text, const QLocale &locale, QChar point, QChar group)
{
    QLocale::setDefault(locale);
    const Reading expected = documentedReading(text, point, group);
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
    static const QLocale italian(QLocale::Italian, QLocale::Italy);
    checkAgainstTheRule(text, english, u'.', u',');
    checkAgainstTheRule(text, italian, u',', u'.');

    static const QLocale locales[] = {QLocale::c(), english, italian,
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
        (void)FormattaNumeri::FormattaEuro(*amount);
    }
    return 0;
}
