#include "device/wifi/wifi_transport.h"

#include "device/link/link_messages.h"
#include "device/link/link_notify.h"
#include "device/link/link_requests.h"
#include "device/link/link_state.h"
#include "device/link/link_timings.h"
#include "device/protocol/link_protocol.h"
#include "device/wifi/tcp_link.h"
#include "device/wifi/udp_discovery.h"
#include "device/wifi/wifi_clients.h"
#include "device/wifi/wifi_state.h"
#include "platform/messages.h"

namespace {

// The unit is free, or already held by this PC.
bool UnitAvailable()
{
    const std::int64_t linked = g_LinkedHostIp.load();
    return (linked == 0 && g_DeviceIp.load() != 0) || linked == static_cast<std::int64_t>(g_LocalIp.load());
}

// Several units answered: the main window lets the user choose one into g_DeviceIp.
void ChooseAmongUnits()
{
    const int count = WifiClientCount();
    if (count <= 1)
        return;
    if (g_LinkRunning)
        SendMessage(g_pMainWnd.load(), WM_PARAM_NOTIFY, NOTIFY_CHOOSE_WIFI, count);
    ClearWifiClients();
    LinkSleep(g_LinkTimings.wifiChoosePauseMs);
}

}  // namespace

void ConnectWifi()
{
    const LinkTimings& t = g_LinkTimings;
    g_WifiUnitChosen = 0;
    g_DeviceIp = 0;
    g_LinkedHostIp = -1;
    StopUdpDiscovery();
    ReleaseTcp();
    LinkSleep(t.wifiRestartPauseMs);
    bool discovering = StartUdpDiscovery();
    LinkSleep(t.wifiRestartPauseMs);
    while (g_LinkRunning && !UnitAvailable()) {
        // Only discovery finds the unit: a thread the system refused is asked for again.
        if (!discovering)
            discovering = StartUdpDiscovery();
        LinkSleep(discovering ? t.wifiWaitStepMs : t.wifiRestartPauseMs);
    }

    while (g_LinkRunning) {
        SendLinkState(LINK_STATE_DISCONNECTED);
        LinkSleep(t.wifiConnectPauseMs);
        ChooseAmongUnits();
        // From here on only the unit connected to is listened to.
        g_WifiUnitChosen = 1;
        g_Connected = 0;
        while (g_LinkRunning) {
            if (TcpConnect() != 0) {
                LinkSleep(t.tcpRetryMs);
                continue;
            }
            // The unit's silence counts from the new connection: the time spent finding
            // the unit and waiting for the user's choice is no silence of this connection,
            // so the probe does not reconnect at once.
            g_LastRxTick = TickMs();
            if (ProbeUnit(t.tcpProbeWaitMs, ProbeMark::Clear))
                return;
            SendLinkState(LINK_STATE_DISCONNECTED);
            // The unit did not answer: discovery looks for one anew.
            g_DeviceIp = 0;
            g_WifiUnitChosen = 0;
            break;
        }
    }
}

void WifiLinkTransport::SendFrame(const std::uint8_t* frame, int length)
{
    // The miss rule's silence: the connection is tried anew before the frame goes out.
    const std::uint64_t last = g_LastRxTick.load();
    const std::uint64_t now = TickMs();
    const bool silent = now >= last && now - last >= static_cast<std::uint64_t>(g_SilenceMs.load());
    if (length > 2 && frame[2] != LINK_CMD_WIFI_TEXT && silent)
        TcpReconnectAndPing();
    TcpSend(frame, length);
}

int WifiLinkTransport::IsAlive() { return IsTcpReaderRunning(); }

void WifiLinkTransport::Close() { CloseTcp(); }

void WifiLinkTransport::Release()
{
    ReleaseTcp();
    StopUdpDiscovery();
}
