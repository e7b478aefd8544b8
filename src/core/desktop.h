// Opening addresses and files with the user's default programs, behind a replaceable seam.
#pragma once

#include <QUrl>

#include <functional>

namespace Desktop {

// Opens a web or mail address, or a local file, with its default program.
bool openUrl(const QUrl &url);

using OpenHandler = std::function<bool(const QUrl &url)>;

// Replaces the real opener (tests); an empty handler restores it.
void setOpenHandler(OpenHandler handler);

} // namespace Desktop
