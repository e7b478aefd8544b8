// A time limit for a printout in a test: a printout that never ends stops the test program with
// a message, instead of hanging it while its PDF grows without end.
#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class PrintoutGuard
{
public:
    explicit PrintoutGuard(int seconds)
        : m_watch([this, seconds] {
            std::unique_lock lock(m_mutex);
            if (!m_ended.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; }))
                qFatal("The printout did not end within %d seconds", seconds);
        })
    {
    }

    ~PrintoutGuard()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_one();
        m_watch.join();
    }

    Q_DISABLE_COPY_MOVE(PrintoutGuard)

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_watch;
};
