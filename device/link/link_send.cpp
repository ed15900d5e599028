#include "device/link/link_send.h"

#include "device/link/link_state.h"
#include "device/link/link_transport.h"
#include "device/protocol/link_frame.h"
#include "device/protocol/link_protocol.h"

namespace {

// Miss rule: a frame sent after the unit has been silent for g_SilenceMs counts as a miss;
// the one sent when the count had already reached g_MaxMiss ends the connection.
void CountMiss(std::uint8_t command)
{
    if (command == LINK_CMD_WIFI_TEXT)
        return;
    const std::uint64_t last = g_LastRxTick.load();
    const std::uint64_t now = TickMs();
    if (now < last || now - last < static_cast<std::uint64_t>(g_SilenceMs.load()))
        return;
    // One step: a reset by the receiver in between is never undone.
    const int old = g_MissCount.fetch_add(1);
    if (old >= g_MaxMiss.load()) {
        // The connection ends here; the write that follows must not bring it back.
        EndConnection();
        std::uint8_t counted = static_cast<std::uint8_t>(old + 1);
        g_MissCount.compare_exchange_strong(counted, 0);  // unless a good frame reset it already
    }
}
}  // namespace

void SendFrame(int n, std::uint8_t command, const std::uint8_t* payload)
{
    const std::vector<std::uint8_t> frame = BuildLinkFrame(n, command, payload);
    CountMiss(command);
    if (auto transport = CurrentLinkTransport())
        transport->SendFrame(frame.data(), static_cast<int>(frame.size()));
}

bool WaitReply(int ms)
{
    if (!IsLinkAlive() || g_LinkStop.IsRaised())
        return false;
    return g_hReplySem.Wait(ms);
}

bool WithReplyWait(const std::function<void()>& send, int ms, int pauseMs)
{
    g_WaitReply = 1;
    send();
    if (pauseMs > 0)
        LinkSleep(pauseMs);
    const bool replied = WaitReply(ms);
    g_WaitReply = 0;
    return replied;
}

bool SendAndWait(std::uint8_t command, const std::vector<std::uint8_t>& payload, int ms)
{
    return WithReplyWait([&] { SendFrame(command, payload); }, ms);
}

bool SendAndWaitFor(std::uint8_t command, const std::vector<std::uint8_t>& payload, int ms,
                    const std::function<bool()>& done)
{
    const std::uint64_t deadline = TickMs() + static_cast<std::uint64_t>(ms > 0 ? ms : 0);
    g_WaitReply = 1;
    SendFrame(command, payload);
    for (std::uint64_t now = TickMs(); !done() && now < deadline; now = TickMs())
        if (!WaitReply(static_cast<int>(deadline - now)) && (!IsLinkAlive() || g_LinkStop.IsRaised()))
            break;
    g_WaitReply = 0;
    return done();
}
