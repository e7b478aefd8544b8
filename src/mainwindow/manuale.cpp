#include "manuale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "core/desktop.h"
#include "core/lingua.h"
#include "core/messages.h"
#include "core/resources.h"
#include "mainwindow/finestrawait.h"

HttpSocket::HttpSocket(QObject *parent)
    : QObject(parent)
{
}

namespace Manuale {

QString NomeFileManualeRemoto(const QString &language)
{
    //: manualemarnu1_0_0_en.pdf (the manual built beside the program: name a manual that is built)
    return Lingua::lookup(QT_TRANSLATE_NOOP("Lingua", "Window1.NomeFileManualeRemoto"),
                          QStringLiteral("manualemarnu1_0_0_en.pdf"), language);
}

QString NomeFileManuale(const QString &language)
{
    //: Marnu user manual 1_0_0_en.pdf (file name of a downloaded manual)
    return Lingua::lookup(QT_TRANSLATE_NOOP("Lingua", "Window1.NomeFileManuale"),
                          QStringLiteral("Marnu user manual 1_0_0_en.pdf"), language);
}

QString manualPath()
{
    return QDir(resourcesFolder()).absoluteFilePath(NomeFileManualeRemoto());
}

QString downloadedManualPath()
{
    // The folder that also holds the database file.
    const QString dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(dataFolder).absoluteFilePath(NomeFileManuale());
}

bool isPdfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(5) == "%PDF-";
}

void ApriManuale()
{
    const QString path = manualPath();
    if (!QFileInfo::exists(path)) {
        Messages::show(QStringLiteral("Errore: manuale non trovato"));
        return;
    }
    // The viewer's answer is not ours to judge: a failed open shows nothing.
    Desktop::openUrl(QUrl::fromLocalFile(path));
}

HttpSocket *createMySocket(QObject *parent)
{
    auto *socket = new HttpSocket(parent);
    socket->setObjectName(QStringLiteral("MySocket"));
    return socket;
}

void MySocket_Connected(HttpSocket *socket)
{
    Q_UNUSED(socket)
    FinestraWait::instance()->show();
}

void MySocket_Error(HttpSocket *socket, qint64 code)
{
    Q_UNUSED(socket)
    Q_UNUSED(code)
    FinestraWait::instance()->close();
    Messages::show(QStringLiteral("Error"));
}

void MySocket_DownloadComplete(HttpSocket *socket, const QString &url, qint64 httpStatus,
                               const HttpSocket::Headers &headers, const QString &file)
{
    Q_UNUSED(socket)
    Q_UNUSED(url)
    Q_UNUSED(httpStatus)
    Q_UNUSED(headers)
    Q_UNUSED(file)
    FinestraWait::instance()->close();

    // Only a real PDF goes to the system: anything else found there is not the manual.
    const QString path = downloadedManualPath();
    if (isPdfFile(path))
        Desktop::openUrl(QUrl::fromLocalFile(path));
    else
        Messages::show(QStringLiteral("Errore download manuale"));
}

} // namespace Manuale
