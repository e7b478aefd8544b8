// The video window: its address, its refusal of a bad identifier and its window settings.
// The page itself is not waited for: the tests must not need the network.
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <unistd.h>

#include "buildsettings.h"
#include "core/messages.h"
#include "mainwindow/visorefilmato.h"

// Each private slot is one test case; QtTest runs cleanup after every one of them, so a test may
// leave its windows open and not delete them.
class VisoreFilmatoTest : public QObject
{
    Q_OBJECT

private slots:
    // Closes every VisoreFilmato still on screen, so the next test finds none left by the previous
    // one.
    void cleanup();

    void videoAddress_data();
    void videoAddress();
    void makersVideoIdIsAValidId();
    void runLoadsTheEmbedAddress();
    void runRefusesAnInvalidId();
    void windowSettings();
    void twoChoicesGiveTwoIndependentWindows();
    void rootWithTheSandboxOnGetsAMessageNotACrash();
};

void VisoreFilmatoTest::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<VisoreFilmato *>(widget))
            widget->close();
    }
    // Closing only posts the deletion. Flushing it here destroys the closed windows now rather
    // than at some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void VisoreFilmatoTest::videoAddress_data()
{
    // Each row pairs an id with the fully encoded address it must give, or an empty string when
    // the id must be refused. The rows accept only eleven characters of letters, digits, dash and
    // underscore: ten or twelve fail.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("address");
    const QString host = QStringLiteral("https://video.example.com/embed/");
    const QString suffix = QStringLiteral("?rel=0&autoplay=1");
    QTest::newRow("letters and digits") << "dQw4w9WgXcQ" << host + "dQw4w9WgXcQ" + suffix;
    QTest::newRow("dash and underscore") << "a-b_c-d_e-f" << host + "a-b_c-d_e-f" + suffix;
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("ten characters") << "aaaaaaaaaa" << QString();
    QTest::newRow("twelve characters") << "aaaaaaaaaaaa" << QString();
    QTest::newRow("query inside") << "aaaa?x=1&yy" << QString();
    QTest::newRow("path inside") << "aaaa/../bbb" << QString();
    QTest::newRow("fragment inside") << "aaaaaaaaaa#" << QString();
    QTest::newRow("blank") << "aaaaa aaaaa" << QString();
    QTest::newRow("trailing newline") << "aaaaaaaaaa\n" << QString();
    QTest::newRow("accented letter") << QString::fromUtf8("aaaaaaaaaa\xC3\xA9") << QString();
    QTest::newRow("percent escape") << "aaaaaaaa%2F" << QString();
}

void VisoreFilmatoTest::videoAddress()
{
    QFETCH(QString, id);
    QFETCH(QString, address);
    const QUrl url = VisoreFilmato::videoAddress(QStringLiteral("video.example.com"), id);
    // Validity and address must agree: a refused id gives an empty QUrl, whose string is empty,
    // and so it matches QString().
    QCOMPARE(VisoreFilmato::isValidVideoId(id), !address.isEmpty());
    QCOMPARE(url.toString(QUrl::FullyEncoded), address);
}

void VisoreFilmatoTest::makersVideoIdIsAValidId()
{
    // The built-in host and id come from buildsettings.h. They are held to the same rule as any
    // other id.
    QVERIFY(VisoreFilmato::isValidVideoId(QStringLiteral(MARNU_VIDEO_ID)));
    QVERIFY(VisoreFilmato::videoAddress(QStringLiteral(MARNU_VIDEO_HOST),
                                        QStringLiteral(MARNU_VIDEO_ID)).isValid());
}

void VisoreFilmatoTest::runLoadsTheEmbedAddress()
{
    // The window is never deleted here. It is shown on construction, so cleanup finds it among the
    // top-level widgets.
    auto *window = new VisoreFilmato;
    window->Run(QStringLiteral("a-b_c-d_e-f"));
    // Only the requested address is compared. It is known as soon as the load is asked for.
    QCOMPARE(window->HTMLViewer1()->page()->requestedUrl().toString(),
             QStringLiteral("https://" MARNU_VIDEO_HOST "/embed/a-b_c-d_e-f?rel=0&autoplay=1"));
}

void VisoreFilmatoTest::runRefusesAnInvalidId()
{
    auto *window = new VisoreFilmato;
    // The id carries its own query that would override autoplay. Run must load nothing, yet still
    // leave the window shown.
    window->Run(QStringLiteral("x?autoplay=0&list=y"));
    QVERIFY(window->HTMLViewer1()->page()->requestedUrl().isEmpty());
    QVERIFY(window->isVisible());
}

void VisoreFilmatoTest::windowSettings()
{
    auto *window = new VisoreFilmato;
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(!window->isModal());
    QCOMPARE(window->objectName(), QStringLiteral("VisoreFilmato"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Video"));
    // Equal minimum and maximum sizes fix the window at 960 x 560.
    QCOMPARE(window->size(), QSize(960, 560));
    QCOMPARE(window->minimumSize(), QSize(960, 560));
    QCOMPARE(window->maximumSize(), QSize(960, 560));
    const Qt::WindowFlags flags = window->windowFlags();
    // Of the title-bar buttons, only Close may be offered.
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowFullscreenButtonHint));
    QVERIFY(!(window->windowState() & Qt::WindowFullScreen));

    QWebEngineView *view = window->HTMLViewer1();
    QVERIFY(view);
    QCOMPARE(view->objectName(), QStringLiteral("HTMLViewer1"));
    // The view fills the whole window, starting at its top-left corner.
    QCOMPARE(view->geometry(), QRect(0, 0, 960, 560));
    QVERIFY(view->isEnabled());
    QVERIFY(view->isVisible());
    QCOMPARE(view->focusPolicy(), Qt::StrongFocus);
}

void VisoreFilmatoTest::twoChoicesGiveTwoIndependentWindows()
{
    // Each call makes a new window rather than reusing an open one.
    QPointer<VisoreFilmato> first = VisoreFilmato::openMakersVideo();
    QPointer<VisoreFilmato> second = VisoreFilmato::openMakersVideo();
    QVERIFY(first && second);
    QVERIFY(first != second);
    const QUrl expected = VisoreFilmato::videoAddress(QStringLiteral(MARNU_VIDEO_HOST),
                                                      QStringLiteral(MARNU_VIDEO_ID));
    for (VisoreFilmato *window : {first.data(), second.data()}) {
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindow());
        QCOMPARE(window->HTMLViewer1()->page()->requestedUrl(), expected);
    }

    // Closing one destroys it and leaves the other playing.
    first->close();
    // Destroys the closed window, so that the guarded pointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(second && second->isVisible());
}

void VisoreFilmatoTest::rootWithTheSandboxOnGetsAMessageNotACrash()
{
    // Only a process whose effective user id is 0 is expected to be refused.
    if (geteuid() != 0)
        QSKIP("only the administrator's run is refused");
    const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // The variable is cleared so that the sandbox is on. The saved value is put back below.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    QStringList shown;
    Messages::setShowHandler([&shown](const QString &text) { shown.append(text); });
    const QPointer<VisoreFilmato> window = VisoreFilmato::openMakersVideo();
    // Both the handler and the variable are restored before any check, since a failing QVERIFY
    // returns at once and would otherwise leave them changed.
    Messages::setShowHandler({});
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
    // No window may be made, and exactly one message, naming root, must be shown.
    QVERIFY(window.isNull());
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().contains(QLatin1String("root")));
}

// Supplies main with the application object that widgets need.
QTEST_MAIN(VisoreFilmatoTest)
#include "visorefilmatotest.moc"
