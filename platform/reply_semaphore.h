// A semaphore with maximum count 1: extra releases saturate instead of counting up.
// The link releases it after every handled reply, often when it is already released.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class ReplySemaphore {
public:
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_signalled = true;
        }
        m_wake.notify_one();
    }

    // Takes the count when it is (or becomes) 1 within timeoutMs; false on time-out.
    bool Wait(int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (timeoutMs > 0)
            m_wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_signalled; });
        if (!m_signalled)
            return false;
        m_signalled = false;
        return true;
    }

    void Reset()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_signalled = false;
    }

    bool IsSignalled()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_signalled;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_signalled = false;
};
