/*
 * Shows the maker's video in a fixed-size window that holds only a web view. openMakersVideo first
 * checks that the web engine can start, then builds the window, which lays itself out, adds the
 * view and appears at once, and calls Run. Run builds the embed address from the build-time host
 * and a checked identifier, so an identifier of the wrong form leaves the view empty.
 */
#include "visorefilmato.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "buildsettings.h"
#include "core/messages.h"

#include <unistd.h>

VisoreFilmato::VisoreFilmato(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VisoreFilmato"));
    // Deleted when closed: the pointer openMakersVideo returns must not be used once the user
    // closes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    show();
}

void VisoreFilmato::Layout()
{
    // A close box only: the window is never resized, minimised or made full screen.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Video"));
    // The web view fills these 960 by 560 pixels with no margin or spacing, and the size never
    // changes.
    setFixedSize(960, 560);
}

void VisoreFilmato::CreateControls()
{
    _CreateControls0();
}

void VisoreFilmato::_CreateControls0()
{
    auto *view = new QWebEngineView(this);
    view->setObjectName(QStringLiteral("HTMLViewer1"));
    view->setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view);
    view->setFocus();
}

QWebEngineView *VisoreFilmato::HTMLViewer1() const
{
    // Found by object name among direct children only, so renaming the view in _CreateControls0
    // makes this return null.
    return findChild<QWebEngineView *>(QStringLiteral("HTMLViewer1"),
                                       Qt::FindDirectChildrenOnly);
}

bool VisoreFilmato::isValidVideoId(const QString &videoId)
{
    // \A and \z anchor the whole text: "abcdefghijk" matches, while a text of 10 or 12 characters,
    // or one holding a space or a dot, does not.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9_-]{11}\\z"));
    return pattern.match(videoId).hasMatch();
}

QUrl VisoreFilmato::videoAddress(const QString &host, const QString &videoId)
{
    if (!isValidVideoId(videoId))
        return QUrl();
    QUrl address;
    address.setScheme(QStringLiteral("https"));
    address.setHost(host);
    address.setPath(QStringLiteral("/embed/") + videoId);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("rel"), QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("autoplay"), QStringLiteral("1"));
    address.setQuery(query);
    return address;
}

void VisoreFilmato::Run(const QString &videoId)
{
    const QUrl address = videoAddress(QStringLiteral(MARNU_VIDEO_HOST), videoId);
    if (address.isValid())
        HTMLViewer1()->load(address);
}

bool VisoreFilmato::webEngineCanRun()
{
    // The web engine ends the whole process when it starts as root with its sandbox on, which
    // would lose the user's unconfirmed work.
    if (geteuid() != 0)
        return true;
    // As root, the engine may start only when one of the two environment settings turns its
    // sandbox off; any other run as root is refused here.
    return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")
        || qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

VisoreFilmato *VisoreFilmato::openMakersVideo()
{
    if (!webEngineCanRun()) {
        Messages::show(QCoreApplication::translate(
            "Marnu", "The video cannot be shown while Marnu runs as the administrator (root): "
                     "start it as a normal user."));
        return nullptr;
    }
    // No parent: it is a top-level window that frees itself when closed.
    auto *window = new VisoreFilmato;
    window->Run(QStringLiteral(MARNU_VIDEO_ID));
    return window;
}
