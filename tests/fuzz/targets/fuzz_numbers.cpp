// Money and year text typed by the user: never a non-finite amount, and the money text of an
// amount reads back as that amount to the cent, in every locale the program meets; a stored
// amount put into a field reads back exactly.
#include <QLocale>

#include <cmath>

#include "core/formatting.h"
#include "fuzzapp.h"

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

    static const QLocale locales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::Italian, QLocale::Italy),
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
