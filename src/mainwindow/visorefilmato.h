// The window that plays the maker's video in a web view.
#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineView;

class VisoreFilmato : public QWidget
{
    Q_OBJECT

public:
    // A new video window, on screen when constructed; it deletes itself when closed.
    explicit VisoreFilmato(QWidget *parent = nullptr);

    QWebEngineView *HTMLViewer1() const;

    // Loads the embed page of the video; an identifier that is not a video identifier of the
    // service loads nothing.
    void Run(const QString &videoId);

    // Whether the text is a video identifier: 11 letters, digits, '-' or '_'.
    static bool isValidVideoId(const QString &videoId);
    // The embed address of the video on the host, playing at once; empty for an invalid id.
    static QUrl videoAddress(const QString &host, const QString &videoId);

    // A new window showing the maker's video; none (and a message) where the web engine cannot run.
    static VisoreFilmato *openMakersVideo();
    static bool webEngineCanRun();

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
};
