// The stored page setup comes from a file anyone can edit: a text is either refused whole, leaving
// the printer as it was, or read into a setup that writes back to the same text.
#include <QPageLayout>
#include <QPrinter>

#include "fuzzapp.h"
#include "printing/formatostampa.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QPrinter printer(QPrinter::HighResolution);
    static const QString defaultSetup = [] {
        printer.setOutputFormat(QPrinter::PdfFormat);
        return FormatoStampa::setupString(printer);
    }();
    FUZZ_CHECK(FormatoStampa::applySetupString(defaultSetup, printer));

    const QString text = fuzzText(data, size);
    const bool valid = FormatoStampa::isValidSetupString(text);
    const bool applied = FormatoStampa::applySetupString(text, printer);
    FUZZ_CHECK(valid == applied);
    if (!applied) {
        FUZZ_CHECK(FormatoStampa::setupString(printer) == defaultSetup);
        return 0;
    }
    const QString written = FormatoStampa::setupString(printer);
    FUZZ_CHECK(FormatoStampa::isValidSetupString(written));
    FUZZ_CHECK(FormatoStampa::applySetupString(written, printer));
    FUZZ_CHECK(FormatoStampa::setupString(printer) == written);
    return 0;
}
