// The user's manual: its file names, where it is installed, opening it, and the idle download
// socket of the main window with the bodies of its three handlers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <utility>

// The main window's HTTP client socket. It keeps the settings it is given and declares the three
// events the main window binds; nothing in the program starts a request on it.
class HttpSocket : public QObject
{
    Q_OBJECT

public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    explicit HttpSocket(QObject *parent = nullptr);

    QString address() const { return m_address; }
    void setAddress(const QString &address) { m_address = address; }
    int port() const { return m_port; }
    void setPort(int port) { m_port = port; }
    QString httpProxyAddress() const { return m_httpProxyAddress; }
    void setHttpProxyAddress(const QString &address) { m_httpProxyAddress = address; }
    int httpProxyPort() const { return m_httpProxyPort; }
    void setHttpProxyPort(int port) { m_httpProxyPort = port; }
    bool yield() const { return m_yield; }
    void setYield(bool yield) { m_yield = yield; }

signals:
    void Connected(HttpSocket *socket);
    void Error(HttpSocket *socket, qint64 code);
    void DownloadComplete(HttpSocket *socket, const QString &url, qint64 httpStatus,
                          const HttpSocket::Headers &headers, const QString &file);

private:
    QString m_address;
    int m_port = 0;
    QString m_httpProxyAddress;
    int m_httpProxyPort = 0;
    bool m_yield = false;
};

namespace Manuale {

// Name of the manual in the resources folder; a translation of its key renames it.
QString NomeFileManualeRemoto(const QString &language = QString());
// Name under which a downloaded manual is looked for in the user's data folder.
QString NomeFileManuale(const QString &language = QString());

// Full path of the manual in the program's resources folder.
QString manualPath();
// Full path where the download handler looks for a downloaded manual.
QString downloadedManualPath();

// Whether the file exists and starts like a PDF document.
bool isPdfFile(const QString &path);

// Opens the manual with the default viewer, or says it is missing (the main window's
// ApriManuale).
void ApriManuale();

// Creates the main window's socket under its name, with no address, port or proxy.
HttpSocket *createMySocket(QObject *parent);

// Bodies of the main window's handlers of MySocket's three events.
void MySocket_Connected(HttpSocket *socket);
void MySocket_Error(HttpSocket *socket, qint64 code);
void MySocket_DownloadComplete(HttpSocket *socket, const QString &url, qint64 httpStatus,
                               const HttpSocket::Headers &headers, const QString &file);

} // namespace Manuale
