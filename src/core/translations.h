// The program's language, chosen from the desktop's, with Qt's own texts in the same language.
#pragma once

#include <QLocale>
#include <QString>

namespace Translations {

// Installs the program's texts for the first of locale's languages that has them, and Qt's own
// (standard buttons and dialogs) in that language, in place of what an earlier call installed.
// English, or a language before any translated one, keeps the English defaults. Returns the
// language code installed ("it"), or an empty text for the English defaults.
QString install(const QLocale &locale);

} // namespace Translations
