/*
 * Runs the simulated link's courier: frames the PC sends arrive through the frame tap in OnFrame
 * and go to the unit, whose replies, padded, perhaps corrupted and stamped with a due time, join
 * m_queue beside injected bytes. The courier thread takes items in queue order, waits for each
 * one's due time and hands the bytes to OnLinkBytes in pieces. m_lock guards the queue, knobs and
 * random engine; m_wake rouses the courier and m_idle releases Drain.
 */
#include "sim/sim_frame_link.h"

#include "device/link/link_receiver.h"
#include "device/link/link_send.h"
#include "device/link/link_state.h"
#include "platform/clock.h"
#include "support/frame_tap_transport.h"

#include <algorithm>
#include <chrono>

namespace sim {

SimFrameLink::SimFrameLink(SimUnit& unit) : m_unit(unit)
{
    m_thread = std::thread([this] { Courier(); });
    InstallFrameTap([this](const std::uint8_t* f, int n) { OnFrame(f, n); }, true);
}

// The tap is removed first so no new frame can queue while the courier stops.
SimFrameLink::~SimFrameLink()
{
    InstallFrameTap(nullptr, false);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void SimFrameLink::SetKnobs(const LinkKnobs& knobs)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (knobs.seed != m_knobs.seed)
        m_rng.seed(knobs.seed);
    m_knobs = knobs;
}

void SimFrameLink::Inject(const Bytes& bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_queue.push_back({TickMs(), bytes});
    }
    m_wake.notify_all();
}

void SimFrameLink::Drain()
{
    std::unique_lock<std::mutex> lock(m_lock);
    // m_busy covers the item the courier has taken off the queue but is still delivering.
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void SimFrameLink::OnFrame(const std::uint8_t* frame, int length)
{
    std::vector<Bytes> replies = m_unit.OnHostBytes(frame, length);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto& r : replies) {
            Bytes out;
            // Noise bytes cycle through 0x11 to 0x70: i = 0 gives 0x11, i = 95 gives 0x70, i = 96
            // starts over.
            for (int i = 0; i < m_knobs.garbageBefore; ++i)
                out.push_back(static_cast<std::uint8_t>(0x11 + i % 0x60));
            if (m_knobs.badCrc > 0 && std::uniform_real_distribution<double>(0, 1)(m_rng) < m_knobs.badCrc)
                r.back() ^= 0x5A;
            out.insert(out.end(), r.begin(), r.end());
            m_queue.push_back({TickMs() + static_cast<std::uint64_t>(m_knobs.delayMs), std::move(out)});
        }
    }
    m_wake.notify_all();
}

void SimFrameLink::Courier()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        if (m_stop)
            return;
        if (m_queue.empty()) {
            m_idle.notify_all();
            m_wake.wait(lock);
            continue;
        }
        const std::uint64_t now = TickMs();
        // Only the front is timed: an item queued later waits behind it even if it falls due
        // sooner.
        if (m_queue.front().due > now) {
            m_wake.wait_for(lock, std::chrono::milliseconds(m_queue.front().due - now));
            continue;
        }
        Item item = std::move(m_queue.front());
        m_queue.pop_front();
        const int split = m_knobs.splitEvery;
        m_busy = true;
        // The lock is dropped while delivering, so OnFrame and Inject can queue from other threads
        // meanwhile; an 11-byte reply with splitEvery 4 goes out as 4, 4 and 3 bytes.
        lock.unlock();
        const int total = static_cast<int>(item.bytes.size());
        for (int at = 0; at < total;) {
            const int n = split > 0 ? std::min(split, total - at) : total - at;
            OnLinkBytes(n, item.bytes.data() + at);
            at += n;
        }
        lock.lock();
        m_busy = false;
    }
}

}  // namespace sim
