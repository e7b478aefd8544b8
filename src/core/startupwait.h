// The wait window of the start. A one-time step that takes more than a moment (an earlier file's
// change, an index over years of purchases, another program's hold on the file) shows it, so the
// baker never faces a start that seems to do nothing.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QSqlDatabase>

#include <functional>

class QWidget;

namespace StartupWait {

// Makes the wait window, shown; the main window's library gives it. Without one no window shows.
using WindowMaker = std::function<QWidget *()>;
void setWindowMaker(WindowMaker maker);
// How long a step may run before the window shows (tests show it at once with 0).
inline constexpr int UsualMoment = 400;
void setMoment(int milliseconds);

// While it lives, work of the connection that takes longer than the moment shows the window; the
// window closes when it goes. Every one-time step of the start runs inside one.
class Watch
{
public:
    explicit Watch(const QSqlDatabase &connection);
    ~Watch();
    Q_DISABLE_COPY_MOVE(Watch)

    // Shows the window now (the start is about to wait for another program).
    void show();
    // Keeps the window painted during a wait of the start's own.
    void keepPainted();

private:
    static int onProgress(void *watch);

    void *m_handle = nullptr;
    QElapsedTimer m_running;
    QElapsedTimer m_painted;
    QPointer<QWidget> m_window;
    bool m_shown = false;
};

} // namespace StartupWait
