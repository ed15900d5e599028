#pragma once
// The network of a WiFi test on loopback: free ports of its own, discovery sent to
// 127.255.255.255, this PC at 127.0.0.1 and simulated units at 127.0.0.2, 127.0.0.3 ...
// LeaveTestNetwork stops discovery, drops the connection and puts the program's values back.
#include "device/link/link_timings.h"
#include "device/wifi/tcp_link.h"
#include "device/wifi/udp_discovery.h"
#include "device/wifi/wifi_clients.h"
#include "device/wifi/wifi_commands.h"
#include "device/wifi/wifi_state.h"
#include "sim/sim_wifi.h"

#include <cstdint>

namespace wifitest {

inline std::uint32_t PcAddress() { return sim::Loopback(1); }

inline void UseTestNetwork()
{
    const int tcp = sim::SimWifiUnit::FreePort();
    int udp = sim::SimWifiUnit::FreePort();
    while (udp == tcp)
        udp = sim::SimWifiUnit::FreePort();
    g_TcpPort = tcp;
    g_UdpPort = udp;
    g_UdpLocalPort = 0;
    g_UdpBroadcastIp = 0x7FFFFFFFu;
    SetLocalIpSourceForTesting(PcAddress);
    g_LinkTimings.udpSweepStepMs = 1;
    ClearWifiCommands();
    ClearWifiClients();
    g_DeviceIp = 0;
    g_WifiUnitChosen = 0;
    g_LinkedHostIp = -1;
}

inline void LeaveTestNetwork()
{
    StopUdpDiscovery();
    ReleaseTcp();
    g_TcpPort = WIFI_DEFAULT_PORT;
    g_UdpPort = WIFI_DEFAULT_PORT;
    g_UdpLocalPort = WIFI_DEFAULT_PORT;
    g_UdpBroadcastIp = 0xFFFFFFFFu;
    SetLocalIpSourceForTesting(nullptr);
    ClearWifiCommands();
    ClearWifiClients();
    g_DeviceIp = 0;
    g_WifiUnitChosen = 0;
}

}  // namespace wifitest
