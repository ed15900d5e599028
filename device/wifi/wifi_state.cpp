#include "device/wifi/wifi_state.h"

#include "device/wifi/local_ip.h"

std::atomic<int> g_TcpPort{WIFI_DEFAULT_PORT};
std::atomic<int> g_UdpPort{WIFI_DEFAULT_PORT};
std::atomic<int> g_UdpLocalPort{WIFI_DEFAULT_PORT};
std::atomic<std::uint32_t> g_UdpBroadcastIp{0xFFFFFFFFu};

std::atomic<std::uint32_t> g_DeviceIp{0};
std::atomic<int> g_WifiUnitChosen{0};
std::atomic<std::uint32_t> g_LocalIp{0};
std::atomic<std::int64_t> g_LinkedHostIp{-1};
std::atomic<int> g_UdpDiscoveryOn{0};

namespace {
std::atomic<LocalIpSource> g_localIpSource{nullptr};
}  // namespace

void SetLocalIpSourceForTesting(LocalIpSource source) { g_localIpSource = source; }

std::uint32_t DiscoverLocalIp()
{
    // The source is loaded once, so the null check and the call use the same pointer even if a
    // test resets it meanwhile.
    const LocalIpSource source = g_localIpSource.load();
    return source ? source() : PickLocalIp();
}
