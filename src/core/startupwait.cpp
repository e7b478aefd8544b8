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

Watch::~Watch()
{
    if (m_handle)
        sqlite3_progress_handler(static_cast<sqlite3 *>(m_handle), 0, nullptr, nullptr);
    if (m_window)
        m_window->close();
}

void Watch::show()
{
    if (m_shown)
        return;
    m_shown = true;
    if (maker())
        m_window = maker()();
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

int Watch::onProgress(void *watch)
{
    auto *self = static_cast<Watch *>(watch);
    if (!self->m_shown && self->m_running.elapsed() >= moment())
        self->show();
    else
        self->keepPainted();
    // Never stops the statement.
    return 0;
}

} // namespace StartupWait
