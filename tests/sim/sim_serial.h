// The simulated unit on the far end of a serial line: a pseudo-terminal pair whose terminal
// side the PC opens as its serial port, while the unit reads and answers on the other side.
// The line can lose bytes of the replies, answer late, or be unplugged.
#pragma once

#include "sim/sim_unit.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace sim {

struct SerialKnobs {
    int loseEvery = 0;     // > 0: every loseEvery-th reply byte is lost on the line
    int replyDelayMs = 0;  // the unit answers this late
};

class SimSerialPort {
public:
    explicit SimSerialPort(SimUnit& unit);
    ~SimSerialPort();

    // The port's device path, for the PC to open.
    std::string Path() const { return m_path; }
    void SetKnobs(const SerialKnobs& knobs);
    // The cable is pulled: the PC's side of the line hangs up.
    void Unplug();
    int BytesLost();
    // Bytes the PC has sent so far.
    int BytesReceived();

private:
    void Serve();

    SimUnit& m_unit;
    int m_master = -1;
    int m_keepOpen = -1;  // the unit's own hold on the terminal side, so the line never hangs up between opens
    std::string m_path;
    std::mutex m_lock;
    SerialKnobs m_knobs;
    int m_sentBytes = 0;
    int m_lost = 0;
    int m_received = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace sim
