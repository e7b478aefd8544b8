/*
 * Finds the folder of shipped files and hands out the built-in pictures, each loaded on first use
 * and kept in a static of its own.
 */
#include "resources.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString &folderOverride()
{
    static QString folder;
    return folder;
}

QPixmap cachedPicture(QPixmap &cache, const char *fileName)
{
    // A picture that fails to load stays null, so the next call tries to load it again.
    if (cache.isNull())
        cache.load(QStringLiteral(":/pictures/") + QString::fromLatin1(fileName));
    return cache;
}

} // namespace

QString resourcesFolder()
{
    // A folder set for tests takes the place of the one beside the executable.
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QDir executableFolder(QCoreApplication::applicationDirPath());
#ifdef Q_OS_MACOS
    return QDir::cleanPath(executableFolder.absoluteFilePath(QStringLiteral("../Resources")));
#else
    return executableFolder.absoluteFilePath(QStringLiteral("resources"));
#endif
}

void setResourcesFolder(const QString &folder)
{
    folderOverride() = folder;
}

namespace Pictures {

QPixmap books()
{
    static QPixmap cache;
    return cachedPicture(cache, "books.png");
}

QPixmap tosselo()
{
    static QPixmap cache;
    return cachedPicture(cache, "tosselo.png");
}

QPixmap logo_velcaro()
{
    static QPixmap cache;
    return cachedPicture(cache, "logo_velcaro.jpg");
}

} // namespace Pictures
