/*
 * Backs the HID layer with an in-memory unit. Open hands out handles tied to the current
 * generation; their writes reach Write, which paces OUT reports, reassembles the host's packets
 * and passes each complete frame to the unit, and QueueReplies turns the replies into timed
 * 65-byte reports in m_in for Read to take as they fall due. Unplug and Plug change m_plugged and
 * m_generation under m_lock, so handles of an earlier generation fail and blocked reads wake.
 */
#include "sim/sim_hid.h"

#include "device/hid/hid_packet.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace sim {

namespace {

std::uint64_t NowUs()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

class SimHidDevice : public HidDevice {
public:
    SimHidDevice(SimHidBackend& backend, int generation) : m_backend(backend), m_generation(generation) {}
    int WriteReport(const std::uint8_t* report, int len) override { return m_backend.Write(m_generation, report, len); }
    int ReadReport(std::uint8_t* buf, int timeoutMs) override { return m_backend.Read(m_generation, buf, timeoutMs); }

private:
    SimHidBackend& m_backend;
    int m_generation;
};

}  // namespace

// Registers itself as the process-wide backend; the destructor unregisters it, then unplugs so any
// blocked Read wakes and returns -1.
SimHidBackend::SimHidBackend(SimUnit& unit) : m_unit(unit) { SetHidBackend(this); }

SimHidBackend::~SimHidBackend()
{
    SetHidBackend(nullptr);
    Unplug();
}

std::vector<HidDeviceInfo> SimHidBackend::Enumerate(std::uint16_t vendorId, std::uint16_t productId)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_plugged || vendorId != 0x4084 || productId != 0x4357)
        return {};
    HidDeviceInfo info;
    // The path carries the generation: once Unplug and Plug turn generation 2 into 3,
    // /dev/hidraw-sim2 no longer opens.
    info.path = "/dev/hidraw-sim" + std::to_string(m_generation);
    info.vendorId = vendorId;
    info.productId = productId;
    info.product = "TALO XR480";
    info.interfaceNumber = 0;
    return {info};
}

std::unique_ptr<HidDevice> SimHidBackend::Open(const std::string& path, HidOpenResult* result, std::string* detail)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const bool exists = m_plugged && path == "/dev/hidraw-sim" + std::to_string(m_generation);
    // Denial applies only to a present device; a missing one reports NoDevice whatever the knobs
    // say.
    if (!exists || m_knobs.openDenied) {
        if (result)
            *result = exists ? HidOpenResult::NoPermission : HidOpenResult::NoDevice;
        if (detail)
            *detail = exists ? "Permission denied" : "No such file or directory";
        return nullptr;
    }
    if (result)
        *result = HidOpenResult::Ok;
    return std::make_unique<SimHidDevice>(*this, m_generation);
}

void SimHidBackend::SetKnobs(const HidKnobs& knobs)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (knobs.seed != m_knobs.seed)
        m_rng.seed(knobs.seed);
    m_knobs = knobs;
}

void SimHidBackend::Unplug()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_plugged = false;
        m_in.clear();
        m_packet.clear();
        m_packetLength = -1;
    }
    m_wake.notify_all();
}

void SimHidBackend::Plug()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_plugged) {
        m_plugged = true;
        ++m_generation;
    }
}

bool SimHidBackend::IsPlugged()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_plugged;
}

int SimHidBackend::OutputReports()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_outReports;
}

int SimHidBackend::InputReports()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_inReports;
}

int SimHidBackend::Generation()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_generation;
}

int SimHidBackend::Write(int generation, const std::uint8_t* report, int len)
{
    std::vector<Bytes> replies;
    std::uint64_t due = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Reports must be 65 bytes: byte 0 is the report ID and the 64 after it are data.
        if (!m_plugged || generation != m_generation || len != 65)
            return -1;
        // The OUT endpoint takes one report per interval.
        const std::uint64_t now = NowUs();
        // With the default 1000 µs, three writes at the same instant are due at 0, 1000 and 2000
        // µs, and each caller sleeps until its slot.
        due = std::max(now, m_nextOutUs);
        m_nextOutUs = due + static_cast<std::uint64_t>(m_knobs.reportIntervalUs);
        ++m_outReports;
        const std::uint8_t* d = report + 1;
        if (d[0] == HID_PACKET_MARK0 && d[1] == HID_PACKET_MARK1 && d[4] == HID_PACKET_MARK4) {
            // A start report holds a big-endian length in data bytes 2 and 3 plus the first 59
            // payload bytes; each later report adds 64. A length of 100 completes after two
            // reports (59 + 64 = 123) and the 23 padding bytes are cut off. A new start discards a
            // half-built packet; a continuation with none open is ignored.
            m_packetLength = (d[2] << 8) | d[3];
            m_packet.assign(d + 5, d + 64);
        } else if (m_packetLength >= 0) {
            m_packet.insert(m_packet.end(), d, d + 64);
        }
        if (m_packetLength >= 0 && static_cast<int>(m_packet.size()) >= m_packetLength) {
            Bytes frame(m_packet.begin(), m_packet.begin() + m_packetLength);
            m_packetLength = -1;
            m_packet.clear();
            // The unit is called with m_lock held, so here the unit's own lock is taken after this
            // one.
            replies = m_unit.OnHostBytes(frame.data(), static_cast<int>(frame.size()));
        }
    }
    const std::uint64_t now = NowUs();
    // The sleep happens outside the lock, so reads and other writes proceed meanwhile; replies are
    // queued only once it ends.
    if (due > now)
        std::this_thread::sleep_for(std::chrono::microseconds(due - now));
    if (!replies.empty())
        QueueReplies(replies);
    return 65;
}

void SimHidBackend::QueueReplies(const std::vector<Bytes>& frames)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_plugged)
            return;
        // Replies start after the turnaround but not before the last queued report's slot, one
        // interval apart: with defaults a two-report frame queued at t is due at t+2000 and t+3000
        // µs, and m_nextInUs becomes t+4000.
        std::uint64_t due = std::max(NowUs() + static_cast<std::uint64_t>(m_knobs.turnaroundUs), m_nextInUs);
        auto push = [&](const HidReport& r) {
            m_in.push_back({due, r});
            due += static_cast<std::uint64_t>(m_knobs.reportIntervalUs);
        };
        // Each frame is copied, so breaking its CRC leaves the caller's bytes alone.
        for (Bytes f : frames) {
            if (m_knobs.badCrc > 0 && std::uniform_real_distribution<double>(0, 1)(m_rng) < m_knobs.badCrc)
                f.back() ^= 0xA5;
            const auto reports = SplitIntoReports(BuildHidPacket(static_cast<int>(f.size()), f.data()));
            for (std::size_t i = 0; i < reports.size(); ++i) {
                // With three reports the reader sees R0, R0, R1, R2; a one-report packet is never
                // broken.
                if (m_knobs.breakPackets && i == 1) {
                    // A fresh packet start cuts this packet short; the packet is then sent whole.
                    for (const auto& r : reports)
                        push(r);
                    break;
                }
                push(reports[i]);
            }
            // The stray report takes its own interval slot, delaying everything queued after it.
            if (m_knobs.strayReports) {
                HidReport stray{};
                stray[1] = 0x55;
                stray[2] = 0x80;
                push(stray);
            }
        }
        m_nextInUs = due;
    }
    m_wake.notify_all();
}

int SimHidBackend::Read(int generation, std::uint8_t* buf, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (!m_plugged || generation != m_generation)
            return -1;
        if (!m_in.empty()) {
            const std::uint64_t now = NowUs();
            // buf must hold 65 bytes.
            if (m_in.front().dueUs <= now) {
                std::memcpy(buf, m_in.front().bytes.data(), 65);
                m_in.pop_front();
                ++m_inReports;
                return 65;
            }
            const auto wait = std::chrono::microseconds(m_in.front().dueUs - now);
            // If the front falls due after the deadline, wait on the deadline instead; a wake
            // before it, as from Unplug or a new report, re-checks from the top.
            if (std::chrono::steady_clock::now() + wait > deadline) {
                if (m_wake.wait_until(lock, deadline) == std::cv_status::timeout)
                    return 0;
                continue;
            }
            m_wake.wait_for(lock, wait);
            continue;
        }
        if (m_wake.wait_until(lock, deadline) == std::cv_status::timeout)
            return 0;
    }
}

}  // namespace sim
