// The maker's addresses, fixed when the program is built, and their opening.
#pragma once

#include <QUrl>

namespace MakerLinks {

// "mailto:" and the maker's contact address.
QUrl contactMailUrl();
// Root page of the maker's web site.
QUrl webSiteUrl();

// Hand the address to the desktop; the outcome is not looked at.
void openContactMail();
void openWebSite();

} // namespace MakerLinks
