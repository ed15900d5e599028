/*
 * Provides the millisecond clock and the stop signal. A test may swap the clock for its own
 * function through an atomic pointer. The stop signal's flag and condition variable share one
 * mutex, so a raise wakes every sleeper. Raise sets the flag and notifies, Clear resets it, and
 * SleepFor waits on the flag for at most the given time.
 */
#include "platform/clock.h"

#include <chrono>

namespace {
// nullptr selects RealTick.
std::atomic<TickSource> g_tickSource{nullptr};

std::uint64_t RealTick()
{
    // The start point is fixed on the first call, so the real clock counts from its first use. Its
    // initialisation is thread-safe.
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}
}  // namespace

std::uint64_t TickMs()
{
    TickSource source = g_tickSource.load(std::memory_order_acquire);
    // An installed source replaces the real clock entirely; its results are passed through without
    // checks.
    return source ? source() : RealTick();
}

void SetTickSource(TickSource source) { g_tickSource.store(source, std::memory_order_release); }

void StopSignal::Raise()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The flag is stored under the mutex so a sleeper cannot test it, miss the change and then
        // wait past the notify.
        m_raised.store(true, std::memory_order_release);
    }
    m_wake.notify_all();
}

void StopSignal::Clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_raised.store(false, std::memory_order_release);
}

// The predicate makes spurious wakeups go back to waiting. With ms of 0 or less nothing waits, and
// the result only reports the flag.
bool StopSignal::SleepFor(int ms)
{
    std::unique_lock<std::mutex> lock(m_lock);
    if (ms > 0)
        m_wake.wait_for(lock, std::chrono::milliseconds(ms),
                        [this] { return m_raised.load(std::memory_order_acquire); });
    // True means the whole time passed without a raise.
    return !m_raised.load(std::memory_order_acquire);
}
