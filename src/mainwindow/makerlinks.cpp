/*
 * Builds the maker's mail and web addresses from values fixed at build time and hands each one to
 * the desktop to open.
 */
#include "makerlinks.h"

#include "buildsettings.h"
#include "core/desktop.h"

namespace MakerLinks {

QUrl contactMailUrl()
{
    return QUrl(QStringLiteral("mailto:" MARNU_MAKER_MAIL));
}

QUrl webSiteUrl()
{
    return QUrl(QStringLiteral(MARNU_MAKER_SITE));
}

void openContactMail()
{
    Desktop::openUrl(contactMailUrl());
}

void openWebSite()
{
    Desktop::openUrl(webSiteUrl());
}

} // namespace MakerLinks
