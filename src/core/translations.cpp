#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace Translations {

namespace {

QPointer<QTranslator> installedProgram;
QPointer<QTranslator> installedQt;

void removeInstalled(QPointer<QTranslator> &translator)
{
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// A translator owned by the application, or nullptr when name has no file for that language.
QTranslator *loadedTranslator(const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // load() drops the country, then the language, from the name until a file exists.
    if (translator->load(name, folder) && !translator->isEmpty())
        return translator;
    delete translator;
    return nullptr;
}

} // namespace

QString install(const QLocale &locale)
{
    removeInstalled(installedProgram);
    removeInstalled(installedQt);
    if (!QCoreApplication::instance())
        return QString();

    // Walked by hand: Qt's own search would pass over a preferred English for a later language.
    QString language;
    for (QString name : locale.uiLanguages()) {
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QString code = name.section(QLatin1Char('_'), 0, 0);
        if (code == QLatin1String("C") || code == QLatin1String("en"))
            return QString();
        installedProgram = loadedTranslator(QStringLiteral("marnu_") + name, QStringLiteral(":/i18n"));
        if (installedProgram) {
            language = code;
            break;
        }
    }
    if (!installedProgram)
        return QString();
    QCoreApplication::installTranslator(installedProgram);

    // Only with a translation of the program: English texts beside foreign buttons read badly.
    installedQt = loadedTranslator(QStringLiteral("qtbase_") + language,
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (installedQt)
        QCoreApplication::installTranslator(installedQt);
    return language;
}

} // namespace Translations
