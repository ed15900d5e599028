#include "device/wifi/udp_discovery.h"

#include "device/link/link_state.h"
#include "device/link/link_timings.h"
#include "device/link/thread_start.h"
#include "device/link/wifi_reply.h"
#include "device/wifi/wifi_commands.h"
#include "device/wifi/wifi_state.h"
#include "platform/clock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

namespace {

constexpr int kDatagramMax = 1500;
constexpr std::uint32_t kSweepFirst = 2;
constexpr std::uint32_t kSweepLast = 254;

std::mutex g_discoveryLock;  // start and stop
std::thread g_discovery;
std::atomic<bool> g_discoveryRunning{false};
StopSignal g_discoveryStop;

bool On() { return g_UdpDiscoveryOn.load() != 0; }

// Sleeps; false when discovery is being stopped.
bool Pause(int ms) { return g_discoveryStop.SleepFor(ms) && On(); }

void SendText(int fd, std::uint32_t ip, const std::string& text, bool withZero)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(g_UdpPort.load()));
    to.sin_addr.s_addr = htonl(ip);
    const std::size_t n = text.size() + (withZero ? 1 : 0);
    // A send that fails (no route, no network) is a datagram lost like any other.
    [[maybe_unused]] const ssize_t r =
        ::sendto(fd, text.c_str(), n, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

// Waits up to ms for one datagram and takes it. -1 when none came in time.
int UdpReceive(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0 || !(p.revents & POLLIN))
        return -1;
    std::uint8_t buffer[kDatagramMax + 1];
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n =
        ::recvfrom(fd, buffer, kDatagramMax, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (n >= 1 && from.sin_family == AF_INET) {
        buffer[n] = 0;
        const std::string text = WifiReplyTextOf(static_cast<int>(n), buffer);
        if (AcceptWifiDatagram(text, ntohl(from.sin_addr.s_addr), g_DeviceIp.load(), g_WifiUnitChosen.load() != 0))
            ParseWifiReply(static_cast<int>(n), buffer);
    }
    // An answer names the unit only while none is known: the first to answer stands (until
    // the user chooses), and no later answer moves the link to another address.
    if (const auto ip = TakeWifiReply(WIFI_GET_IP)) {
        std::uint32_t none = 0;
        g_DeviceIp.compare_exchange_strong(none, *ip);
    }
    if (const auto host = TakeWifiReply(WIFI_GET_LINK_IP))
        g_LinkedHostIp = *host;
    return 0;
}

int BoundUdpSocket(int port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(static_cast<std::uint16_t>(port));
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The discovery socket on its local port. A port below 1024 needs privileges on Linux, and
// another program may hold the port: then a port the system picks, since the module answers
// to the port a text came from. -1 when no socket can be had at all.
int OpenDiscoverySocket()
{
    const int port = g_UdpLocalPort.load();
    const int fd = BoundUdpSocket(port);
    if (fd >= 0 || port == 0)
        return fd;
    return BoundUdpSocket(0);
}

// One discovery round: the broadcast, then every host of the PC's /24 network.
void DiscoveryRound(int fd)
{
    const LinkTimings& t = g_LinkTimings;
    const std::string ask = WifiCommandText(WIFI_GET_IP);
    SendText(fd, g_UdpBroadcastIp.load(), ask, false);
    UdpReceive(fd, t.udpBroadcastWaitMs);
    const std::uint32_t network = g_LocalIp.load() & 0xFFFFFF00u;
    for (std::uint32_t host = kSweepFirst; host <= kSweepLast && On(); ++host) {
        SendText(fd, network | host, ask, false);
        if (!g_discoveryStop.SleepFor(t.udpSweepStepMs))
            return;
    }
    g_LinkedHostIp = -1;
    UdpReceive(fd, t.udpRoundWaitMs);
    UdpReceive(fd, t.udpRoundWaitMs);
}

void UdpDiscoveryThread()
{
    const LinkTimings& t = g_LinkTimings;
    g_LocalIp = DiscoverLocalIp();
    // Discovery keeps going while it is on, even when no socket can be had for a while.
    int fd = OpenDiscoverySocket();
    while (fd < 0 && Pause(t.udpRoundWaitMs))
        fd = OpenDiscoverySocket();
    if (fd >= 0) {
        int cursor = 0;
        bool round = true;
        while (On()) {
            if (round) {
                DiscoveryRound(fd);
                round = false;
                continue;
            }
            const std::uint32_t device = g_DeviceIp.load();
            if (device == 0) {
                Pause(t.udpIdleStepMs);
                round = true;
                continue;
            }
            // The first pending module text goes out on every pass until its reply comes.
            if (const auto send = NextWifiSend(cursor, false))
                SendText(fd, device, send->text, true);
            const std::int64_t linked = g_LinkedHostIp.load();
            if (linked != 0 && linked != static_cast<std::int64_t>(g_LocalIp.load())) {
                if (!Pause(t.udpLinkAskPauseMs))
                    break;
                const std::string ask = WifiCommandText(WIFI_GET_LINK_IP);
                StoreWifiReplyText(WIFI_GET_LINK_IP, ask);
                SendText(fd, device, ask, true);
            }
            UdpReceive(fd, t.udpReceiveWaitMs);
            if (!Pause(t.udpPassPauseMs))
                break;
            ShowWifiConfirmations();
        }
        ::close(fd);
    }
    g_UdpDiscoveryOn = 0;
    g_discoveryRunning = false;
}

void StopLocked()
{
    g_UdpDiscoveryOn = 0;
    g_discoveryStop.Raise();
    if (g_discovery.joinable())
        g_discovery.join();
    g_discoveryStop.Clear();
}

}  // namespace

bool StartUdpDiscovery()
{
    std::lock_guard<std::mutex> lock(g_discoveryLock);
    StopLocked();
    // Set before the thread exists, so a stop right after cannot be undone by it.
    g_UdpDiscoveryOn = 1;
    g_discoveryRunning = true;
    if (StartLinkThread(g_discovery, "discovery", UdpDiscoveryThread))
        return true;
    g_UdpDiscoveryOn = 0;
    g_discoveryRunning = false;
    return false;
}

void StopUdpDiscovery()
{
    std::lock_guard<std::mutex> lock(g_discoveryLock);
    StopLocked();
}

bool IsUdpDiscoveryRunning() { return g_discoveryRunning.load(); }
