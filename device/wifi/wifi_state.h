// Where the unit's WiFi module is and who holds it: ports, addresses and flags shared by
// the link thread, the discovery thread and the main window (which stores the user's choice
// of unit in g_DeviceIp). Addresses are IPv4 in host order.
#pragma once

#include <atomic>
#include <cstdint>

// The module's TCP port for frames, and the UDP port its texts go to (1010 both).
extern std::atomic<int> g_TcpPort;
extern std::atomic<int> g_UdpPort;
// The local port the discovery socket is bound to (1010; 0 lets the system choose).
extern std::atomic<int> g_UdpLocalPort;
// Where the first discovery text of a round goes (255.255.255.255).
extern std::atomic<std::uint32_t> g_UdpBroadcastIp;

// The unit: 0 until a unit answered "Get_IP:" or the user chose one. An answer sets it only
// while it is 0: the first unit to answer stands until the user chooses another.
extern std::atomic<std::uint32_t> g_DeviceIp;
// 1 once connecting has settled on g_DeviceIp (after the choice among several units), until
// it gives that unit up. While it is 1 and a unit is known, the PC listens to that unit only:
// no other host's answer is listed or can move the link elsewhere.
extern std::atomic<int> g_WifiUnitChosen;
// The PC's own address, as PickLocalIp found it when discovery started.
extern std::atomic<std::uint32_t> g_LocalIp;
// The host the unit reports as holding it: -1 while unknown, 0 when none does.
extern std::atomic<std::int64_t> g_LinkedHostIp;
// Keeps the discovery thread going; cleared to stop it.
extern std::atomic<int> g_UdpDiscoveryOn;

inline constexpr int WIFI_DEFAULT_PORT = 1010;

// Tests name the PC's address themselves; nullptr restores PickLocalIp.
using LocalIpSource = std::uint32_t (*)();
void SetLocalIpSourceForTesting(LocalIpSource source);
// g_LocalIp as discovery takes it: PickLocalIp, or the tests' source.
std::uint32_t DiscoverLocalIp();
