/*
 * Runs the HID side of the link. ConnectHid claims the unit through a named lock, opens the
 * device, starts the reader thread and probes until the unit answers. SendHidPacket writes frames
 * as reports, and its result sets g_Connected. The reader thread polls ReadReport and feeds an
 * assembler whose frames go to OnLinkBytes. When it stops, it clears g_Connected and
 * g_HidReaderAlive. g_readerLock orders starting and joining the reader; JoinHidReader closes the
 * device only after the join.
 */
#include "device/hid/hid_transport.h"

#include "device/hid/hid_io.h"
#include "device/hid/hid_packet.h"
#include "device/link/link_box.h"
#include "device/link/link_messages.h"
#include "device/link/link_notify.h"
#include "device/link/link_receiver.h"
#include "device/link/link_requests.h"
#include "device/link/link_state.h"
#include "device/link/link_texts.h"
#include "device/link/link_timings.h"
#include "device/link/thread_start.h"
#include "platform/named_lock.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

CHidCmd g_HidCmd;
std::atomic<int> g_HidReaderAlive{0};

namespace {

std::mutex g_readerLock;
std::thread g_hHidReader;
NamedLock g_hDeviceMutex;
bool g_permissionReported = false;

void HidReaderThread()
{
    // The assembler lives on this thread's stack, so each new reader starts with no partial
    // packet.
    HidPacketAssembler assembler([](int length, const std::uint8_t* bytes) { OnLinkBytes(length, bytes); });
    while (g_LinkRunning && g_HidReaderAlive) {
        int count = 0;
        // No report within the poll time is "nothing yet": the loop looks at the flags again.
        const int r = g_HidCmd.m_io.ReadReport(g_HidCmd.m_inputReport, &count, g_LinkTimings.readerPollMs);
        if (r < 0)
            break;  // the unit is gone
        if (r > 0)
            assembler.OnReport(g_HidCmd.m_inputReport, count);
    }
    // These are cleared on every exit, including a stop of the link, so IsAlive reports 0 and the
    // next connect starts a new reader.
    g_Connected = 0;
    g_HidReaderAlive = 0;
}

// False when the system refused the thread.
bool StartReader()
{
    std::lock_guard<std::mutex> lock(g_readerLock);
    // A joinable std::thread cannot be replaced without std::terminate, so the ended reader is
    // joined first.
    if (g_hHidReader.joinable())
        g_hHidReader.join();  // the previous reader has ended (g_HidReaderAlive was 0)
    // Set before the thread starts, so its loop condition holds from its first check.
    g_HidReaderAlive = 1;
    if (StartLinkThread(g_hHidReader, "reader", HidReaderThread))
        return true;
    g_HidReaderAlive = 0;
    return false;
}

void ClaimUnit()
{
    while (g_LinkRunning) {
        // Any claim held from an earlier pass is let go before the next try.
        g_hDeviceMutex.Release();
        if (g_hDeviceMutex.TryAcquire(HID_DEVICE_LOCK_NAME) == NamedLock::Result::Acquired)
            return;
        // One box is shown for each failed try, repeated every retryPauseMs until the claim is
        // taken or the link stops.
        LinkBox(std::string(HID_DEVICE_LOCK_NAME) + " Channel is Blocked!");
        LinkSleep(g_LinkTimings.retryPauseMs);
    }
}

}  // namespace

int WriteHidReports(const std::uint8_t* packet, int length, int* written)
{
    *written = 0;
    if (length <= 0)
        return 1;
    int result = 0;
    do {
        std::uint8_t report[65] = {};
        // For a 69-byte packet, the first report carries 64 bytes and the second carries 5. Each
        // report adds count-1 to *written.
        const int n = std::min(HID_REPORT_DATA, length - *written);
        std::memcpy(report + 1, packet + *written, static_cast<std::size_t>(n));
        int count = 0;
        result = g_HidCmd.m_io.WriteReport(report, &count);
        // The report id is not a packet byte.
        *written += std::max(0, count - 1);
    } while (result == 1 && *written < length);
    return result;
}

void SendHidPacket(int m, const std::uint8_t* frame)
{
    const std::vector<std::uint8_t> packet = BuildHidPacket(m, frame);
    int written = 0;
    const int ok = WriteHidReports(packet.data(), static_cast<int>(packet.size()), &written);
    // An ended connection stays down; the next one begins with the next probe.
    g_Connected = static_cast<std::uint8_t>(ok == 1 && !ConnectionEnded() ? 1 : 0);
}

void ConnectHid()
{
    const LinkTimings& t = g_LinkTimings;
    for (;;) {
        SendLinkState(LINK_STATE_DISCONNECTED);
        LinkSleep(t.connectPauseMs);
        g_Connected = 0;
        ClaimUnit();
        bool probeUnanswered = false;
        // A failed open waits openRetryMs, and a reader that fails to start waits retryPauseMs. An
        // answered probe waits probeSettleMs and the loop checks g_Connected again.
        while (g_Connected == 0 && g_LinkRunning) {
            if (!g_HidCmd.m_io.OpenDevice()) {
                // The permission box appears once, until ReleaseDeviceLock clears the flag.
                if (g_HidCmd.m_io.LastOpenResult() == HidOpenResult::NoPermission && !g_permissionReported) {
                    g_permissionReported = true;
                    LinkBox(LINK_TXT_NO_PERMISSION);
                }
                LinkSleep(t.openRetryMs);
                continue;
            }
            if (!g_HidReaderAlive && !StartReader()) {
                // No reader, no replies: try again after a pause.
                LinkSleep(t.retryPauseMs);
                continue;
            }
            if (ProbeUnit(t.probeWaitMs, ProbeMark::Keep)) {
                LinkSleep(t.probeSettleMs);
                continue;
            }
            probeUnanswered = true;
            break;
        }
        // Only an unanswered probe starts another full pass, beginning with a new claim of the
        // unit.
        if (!probeUnanswered || !g_LinkRunning)
            return;
        SendLinkState(LINK_STATE_DISCONNECTED);
    }
}

void CloseHid() { g_HidCmd.m_io.CloseWrite(); }

void JoinHidReader()
{
    std::lock_guard<std::mutex> lock(g_readerLock);
    if (g_hHidReader.joinable())
        g_hHidReader.join();
    // Closing after the join keeps the device open for as long as the reader can still use it.
    g_HidCmd.m_io.CloseAll();
}

void ReleaseDeviceLock()
{
    g_hDeviceMutex.Release();
    g_permissionReported = false;
}

void HidLinkTransport::SendFrame(const std::uint8_t* frame, int length) { SendHidPacket(length, frame); }

int HidLinkTransport::IsAlive() { return g_HidReaderAlive.load(); }
