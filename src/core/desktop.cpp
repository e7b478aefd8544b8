/*
 * Sends each address to the handler set, where there is one, and otherwise to Qt's desktop
 * services, returning its answer.
 */
#include "desktop.h"

#include <QDesktopServices>

namespace Desktop {
namespace {

OpenHandler &openHandler()
{
    // One handler for the whole process, empty until it is set.
    static OpenHandler handler;
    return handler;
}

} // namespace

bool openUrl(const QUrl &url)
{
    if (openHandler())
        return openHandler()(url);
    return QDesktopServices::openUrl(url);
}

void setOpenHandler(OpenHandler handler)
{
    openHandler() = std::move(handler);
}

} // namespace Desktop
