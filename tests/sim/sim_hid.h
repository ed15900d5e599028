// The simulated unit behind the HID backend: the real report framing, reader thread and
// link thread talk to it as to the USB device. Reports are paced like a full-speed
// interrupt endpoint (one per millisecond each way by default).
#pragma once

#include "platform/hid_backend.h"
#include "sim/sim_unit.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <random>

namespace sim {

struct HidKnobs {
    int reportIntervalUs = 1000;  // one report per this many microseconds, each way
    int turnaroundUs = 2000;      // the unit's time to answer a complete packet
    bool strayReports = false;    // a non-start report of noise between reply packets
    bool openDenied = false;      // the user may not open the device node
    bool breakPackets = false;    // a new packet start interrupts each multi-report reply once
    double badCrc = 0.0;          // share of reply frames whose CRC is broken on the wire
    std::uint32_t seed = 3;
};

class SimHidBackend : public HidBackend {
public:
    explicit SimHidBackend(SimUnit& unit);
    ~SimHidBackend() override;

    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
    std::unique_ptr<HidDevice> Open(const std::string& path, HidOpenResult* result, std::string* detail) override;

    void SetKnobs(const HidKnobs& knobs);
    // Unplugging fails every open handle; plugging in again makes the unit findable anew.
    void Unplug();
    void Plug();
    bool IsPlugged();
    int OutputReports();
    int InputReports();

    // Called by the handles.
    int Write(int generation, const std::uint8_t* report, int len);
    int Read(int generation, std::uint8_t* buf, int timeoutMs);
    int Generation();

private:
    void QueueReplies(const std::vector<Bytes>& frames);

    SimUnit& m_unit;
    std::mutex m_lock;
    std::condition_variable m_wake;
    HidKnobs m_knobs;
    bool m_plugged = true;
    int m_generation = 1;
    std::uint64_t m_nextOutUs = 0;
    std::uint64_t m_nextInUs = 0;
    struct Report {
        std::uint64_t dueUs;
        std::array<std::uint8_t, 65> bytes;
    };
    std::deque<Report> m_in;
    std::mt19937 m_rng{3};
    // Unit side of the packet layer: reassembles the host's packets.
    Bytes m_packet;
    int m_packetLength = -1;
    int m_outReports = 0;
    int m_inReports = 0;
};

}  // namespace sim
