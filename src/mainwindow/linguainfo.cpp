/*
 * Each caption hands Lingua::lookup its translation key, its English text and the requested
 * language; the header's default passes an empty language.
 */
#include "linguainfo.h"

#include "core/lingua.h"

namespace LinguaInfo {

QString kBottoneContatti(const QString &language)
{
    //: Contact us
    return Lingua::lookup(QT_TRANSLATE_NOOP("Lingua", "LinguaInfo.kBottoneContatti"), QStringLiteral("Contact us"), language);
}

QString kAltriSoftware(const QString &language)
{
    //: Other softwares
    return Lingua::lookup(QT_TRANSLATE_NOOP("Lingua", "LinguaInfo.kAltriSoftware"), QStringLiteral("Other softwares"), language);
}

} // namespace LinguaInfo
