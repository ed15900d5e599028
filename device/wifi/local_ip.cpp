/*
 * Finds the PC's IPv4 address for the WiFi link. The host name's address and a list of IPv4
 * adapters are fed to one fixed rule that picks a single address. Each adapter is tagged from
 * Linux sysfs files as wireless, Ethernet or other, and as Realtek or not. PickLocalIpFrom keeps
 * the rule apart from the system queries, so it can run on any list.
 */
#include "device/wifi/local_ip.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if_arp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// Gives an empty string when the file cannot be opened, so a missing sysfs entry simply fails the
// comparison it feeds.
std::string ReadLine(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// PCI vendor 0x10ec and USB vendor 0bda are Realtek.
bool IsRealtek(const std::filesystem::path& netDir)
{
    const std::string pci = ReadLine(netDir / "device" / "vendor");
    if (pci == "0x10ec")
        return true;
    const std::string usb = ReadLine(netDir / "device" / ".." / "idVendor");
    return usb == "0bda";
}

AdapterKind KindOf(const std::filesystem::path& netDir)
{
    std::error_code ec;
    // Wireless is tested first, so an interface with a wireless or phy80211 entry is Wireless
    // whatever its type file says.
    if (std::filesystem::exists(netDir / "wireless", ec) || std::filesystem::exists(netDir / "phy80211", ec))
        return AdapterKind::Wireless;
    if (ReadLine(netDir / "type") == std::to_string(ARPHRD_ETHER))
        return AdapterKind::Ethernet;
    return AdapterKind::Other;
}

}  // namespace

std::uint32_t PickLocalIpFrom(std::uint32_t hostIp, const std::vector<NetAdapter>& adapters)
{
    std::uint32_t ethernet = 0;
    for (const NetAdapter& a : adapters) {
        if (a.description.find("Realtek") == std::string::npos)
            continue;
        if (hostIp != 0 && a.firstIp == hostIp)
            return a.firstIp;
        if (a.kind == AdapterKind::Ethernet)
            ethernet = a.firstIp;
        if (a.kind == AdapterKind::Wireless && a.firstIp != 0)
            return a.firstIp;
    }
    return ethernet != 0 ? ethernet : WIFI_DEFAULT_LOCAL_IP;
}

std::uint32_t HostNameIp()
{
    char name[256] = {};
    // The buffer starts zeroed and one byte is held back, so the name stays terminated even when
    // it is truncated.
    if (gethostname(name, sizeof name - 1) != 0)
        return 0;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &list) != 0 || list == nullptr)
        return 0;
    std::uint32_t ip = 0;
    for (addrinfo* ai = list; ai != nullptr; ai = ai->ai_next) {
        if (ai->ai_family == AF_INET && ai->ai_addr != nullptr) {
            ip = ntohl(reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr.s_addr);
            break;
        }
    }
    freeaddrinfo(list);
    // Any 127.x.y.z is this machine only: it says nothing about the network.
    if ((ip >> 24) == 127)
        return 0;
    return ip;
}

std::vector<NetAdapter> ListNetAdapters()
{
    std::vector<NetAdapter> adapters;
    std::set<std::string> names;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return adapters;
    for (ifaddrs* ifa = list; ifa != nullptr; ifa = ifa->ifa_next) {
        if (ifa->ifa_name == nullptr || ifa->ifa_addr == nullptr || ifa->ifa_addr->sa_family != AF_INET)
            continue;
        const std::string name = ifa->ifa_name;
        // getifaddrs yields one entry per address, so a later entry with a name already seen is
        // dropped.
        if (!names.insert(name).second)
            continue;  // only the adapter's first address counts
        const std::filesystem::path dir = std::filesystem::path("/sys/class/net") / name;
        NetAdapter a;
        // The " Realtek" suffix is the substring PickLocalIpFrom looks for.
        a.description = name + (IsRealtek(dir) ? " Realtek" : "");
        a.kind = KindOf(dir);
        a.firstIp = ntohl(reinterpret_cast<const sockaddr_in*>(ifa->ifa_addr)->sin_addr.s_addr);
        adapters.push_back(a);
    }
    freeifaddrs(list);
    return adapters;
}

std::uint32_t PickLocalIp() { return PickLocalIpFrom(HostNameIp(), ListNetAdapters()); }
