// Time for the link: a 64-bit monotonic millisecond clock, and sleeps that end early
// when a stop signal is raised.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

// Milliseconds since an arbitrary start; never wraps, never goes back.
std::uint64_t TickMs();

// Tests may replace the clock; nullptr restores the real one.
using TickSource = std::uint64_t (*)();
void SetTickSource(TickSource source);

// A flag that wakes sleepers when raised.
class StopSignal {
public:
    void Raise();
    void Clear();
    bool IsRaised() const { return m_raised.load(std::memory_order_acquire); }
    // Sleeps ms milliseconds; returns false at once, or as soon as the signal is raised.
    bool SleepFor(int ms);

private:
    std::atomic<bool> m_raised{false};
    std::mutex m_lock;
    std::condition_variable m_wake;
};
