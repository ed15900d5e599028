// The PC's own IPv4 address on the network of the unit's WiFi module: the address the
// discovery sweeps the /24 network of, and the one the module names when this PC holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The address when no suitable adapter is found (192.168.1.100).
inline constexpr std::uint32_t WIFI_DEFAULT_LOCAL_IP = 0xC0A80164;

enum class AdapterKind { Other, Ethernet, Wireless };

struct NetAdapter {
    std::string description;  // name and maker, e.g. "enp3s0 Realtek"
    AdapterKind kind = AdapterKind::Other;
    std::uint32_t firstIp = 0;  // its first IPv4 address, host order; 0 when it has none
};

// The rule: among the adapters whose description names Realtek, one whose first address is
// the host name's address wins at once; so does a wireless one with an address; otherwise
// the last Ethernet one; otherwise the default. hostIp 0: the host name gave none.
std::uint32_t PickLocalIpFrom(std::uint32_t hostIp, const std::vector<NetAdapter>& adapters);

// The host name's first IPv4 address; 0 when it has none or names a loopback address.
std::uint32_t HostNameIp();
// The system's network adapters, in the system's order.
std::vector<NetAdapter> ListNetAdapters();

// PickLocalIpFrom over the host name and the system's adapters. Never waits.
std::uint32_t PickLocalIp();
