#include "printdialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace PrintDialogs {
namespace {

Handler &pageSetupHandler()
{
    static Handler handler;
    return handler;
}

Handler &printHandler()
{
    static Handler handler;
    return handler;
}

} // namespace

bool pageSetup(QPrinter &printer)
{
    if (pageSetupHandler())
        return pageSetupHandler()(printer);
    QPageSetupDialog dialog(&printer, nullptr);
    return dialog.exec() == QDialog::Accepted;
}

bool print(QPrinter &printer)
{
    if (printHandler())
        return printHandler()(printer);
    QPrintDialog dialog(&printer, nullptr);
    return dialog.exec() == QDialog::Accepted;
}

void setPageSetupHandler(Handler handler)
{
    pageSetupHandler() = std::move(handler);
}

void setPrintHandler(Handler handler)
{
    printHandler() = std::move(handler);
}

} // namespace PrintDialogs
