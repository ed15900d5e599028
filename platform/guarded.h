// A value that several threads set and read, behind a lock of its own. A reader gets a copy,
// so a hook taken out is called after the lock is let go (and may set hooks itself).
#pragma once

#include <mutex>
#include <utility>

template <class T>
class Guarded {
public:
    void Set(T value)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_value = std::move(value);
    }
    T Get() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_value;
    }

private:
    mutable std::mutex m_lock;
    T m_value{};
};
