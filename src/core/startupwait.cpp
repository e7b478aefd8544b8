#include "startupwait.h"

#include "database.h"

#include <QCoreApplication>
#include <QWidget>

#include <sqlite3.h>

namespace StartupWait {
namespace {

WindowMaker &maker()
{
    static WindowMaker value;
    return value;
}

int &moment()
{
    static int value = UsualMoment;
    return value;
}

// The window is painted again this often while the start works.
constexpr int PaintEvery = 50;
// SQLite asks after this many steps of its machine: often enough for a steady window.
constexpr int ProgressSteps = 4000;

} // namespace

void setWindowMaker(WindowMaker value)
{
    maker() = std::move(value);
}

void setMoment(int milliseconds)
{
    moment() = milliseconds;
}

Watch::Watch(const QSqlDatabase &connection)
{
    m_running.start();
    sqlite3 *handle = appoggioSQLite::handleOf(connection);
    m_handle = handle;
    if (handle)
        sqlite3_progress_handler(handle, ProgressSteps, &Watch::onProgress, this);
}

Watch::Watch(Work work)
    : m_work(work)
{
    m_running.start();
}

Watch::~Watch()
{
    if (m_handle)
        sqlite3_progress_handler(static_cast<sqlite3 *>(m_handle), 0, nullptr, nullptr);
    close();
}

void Watch::close()
{
    m_shown = true;
    if (m_window)
        m_window->close();
    m_window = nullptr;
}

void Watch::show()
{
    if (m_shown)
        return;
    m_shown = true;
    if (maker())
        m_window = maker()(m_work);
    m_painted.invalidate();
    keepPainted();
}

void Watch::keepPainted()
{
    if (!m_window || (m_painted.isValid() && m_painted.elapsed() < PaintEvery))
        return;
    m_painted.start();
    // Only what paints the window: no click reaches anything while the file is being changed.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Watch::step()
{
    if (!m_shown && m_running.elapsed() >= moment())
        show();
    else
        keepPainted();
}

int Watch::onProgress(void *watch)
{
    static_cast<Watch *>(watch)->step();
    // Never stops the statement.
    return 0;
}

} // namespace StartupWait
