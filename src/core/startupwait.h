// The wait window of the start and of a long printout. A one-time step that takes more than a
// moment (an earlier file's change, an index over years of purchases, another program's hold on
// the file) shows it, and so does a printout of many pages while it is drawn, read back and sent,
// so the baker never faces a program that seems to do nothing.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QSqlDatabase>

#include <functional>

class QWidget;

namespace StartupWait {

// What the window says the program is busy with.
enum class Work { Start, Printout };

// Makes the wait window for work, shown; the main window's library gives it. Without one no window
// shows.
using WindowMaker = std::function<QWidget *(Work work)>;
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
    // Work of the program's own, which calls step() as it goes.
    explicit Watch(Work work);
    ~Watch();
    Q_DISABLE_COPY_MOVE(Watch)

    // Shows the window now (the start is about to wait for another program).
    void show();
    // Keeps the window painted during a wait of the start's own.
    void keepPainted();
    // Shows the window once the work has taken more than the moment, else keeps it painted.
    void step();
    // Closes the window now, before a box or dialog: it does not show again.
    void close();

private:
    static int onProgress(void *watch);

    Work m_work = Work::Start;
    void *m_handle = nullptr;
    QElapsedTimer m_running;
    QElapsedTimer m_painted;
    QPointer<QWidget> m_window;
    bool m_shown = false;
};

} // namespace StartupWait
