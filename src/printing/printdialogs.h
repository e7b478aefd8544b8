// The page-setup and print dialogs behind one replaceable seam, so tests print without a window.
#pragma once

#include <functional>

class QPrinter;

namespace PrintDialogs {

// Shows the modal page-setup dialog for printer (no parent window); true when confirmed.
bool pageSetup(QPrinter &printer);
// Shows the modal print dialog for printer (no parent window); true when the user prints.
bool print(QPrinter &printer);

using Handler = std::function<bool(QPrinter &printer)>;

// Replaces the real dialogs (tests); an empty handler restores them.
void setPageSetupHandler(Handler handler);
void setPrintHandler(Handler handler);

} // namespace PrintDialogs
