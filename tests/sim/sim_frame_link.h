// Carries frames between the PC's link and a simulated unit without USB: every frame the
// PC sends goes to the unit, and the unit's replies reach OnLinkBytes on a courier thread
// that stands in for the transport's reader. The courier can delay, split, corrupt and
// pad what it delivers.
#pragma once

#include "sim/sim_unit.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace sim {

struct LinkKnobs {
    int delayMs = 0;        // each reply arrives this late
    int splitEvery = 0;     // > 0: deliver in pieces of this many bytes
    double badCrc = 0.0;    // share of replies with a broken CRC
    int garbageBefore = 0;  // bytes of noise (without 0x80) before each reply
    std::uint32_t seed = 7;
};

class SimFrameLink {
public:
    explicit SimFrameLink(SimUnit& unit);
    ~SimFrameLink();

    void SetKnobs(const LinkKnobs& knobs);
    // Delivers bytes to the PC as if the unit sent them unasked.
    void Inject(const Bytes& bytes);
    // Waits until everything queued so far has been delivered.
    void Drain();

private:
    void OnFrame(const std::uint8_t* frame, int length);
    void Courier();

    SimUnit& m_unit;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    struct Item {
        std::uint64_t due;
        Bytes bytes;
    };
    std::deque<Item> m_queue;
    bool m_busy = false;
    bool m_stop = false;
    LinkKnobs m_knobs;
    std::mt19937 m_rng{7};
    std::thread m_thread;
};

}  // namespace sim
