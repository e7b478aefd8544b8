#include "linguainfo.h"

#include "core/lingua.h"

namespace LinguaInfo {

QString kBottoneContatti(const QString &language)
{
    return Lingua::lookup("LinguaInfo.kBottoneContatti", QStringLiteral("Contact us"), language);
}

QString kAltriSoftware(const QString &language)
{
    return Lingua::lookup("LinguaInfo.kAltriSoftware", QStringLiteral("Other softwares"), language);
}

} // namespace LinguaInfo
