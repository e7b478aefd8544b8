// Captions of the contact and web-site buttons shared by the About window and the start page.
#pragma once

#include <QString>

namespace LinguaInfo {

QString kBottoneContatti(const QString &language = QString());
QString kAltriSoftware(const QString &language = QString());

} // namespace LinguaInfo
