/*
 * Puts a simulated unit's WiFi side on a loopback address, with one thread answering text requests
 * over UDP and another accepting TCP connections and passing their bytes to the shared SimUnit,
 * whose reply frames go back on the same connection. The constructor binds both sockets and then
 * starts both threads. The destructor sets m_stop and joins them, which works because each loop
 * polls with a 5 ms timeout and rechecks the flag. m_lock guards the knobs, the connection
 * descriptor, the connection count and the received texts, which the serving threads and the
 * test's own calls share.
 */
#include "sim/sim_wifi.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace sim {

namespace {

sockaddr_in Address(std::uint32_t ip, int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(ip);
    return a;
}

// Binds a new socket of the given type to ip:port and throws, after closing it, when the bind
// fails; SO_REUSEADDR lets the bind succeed while an earlier socket on that port lingers in
// TIME_WAIT.
int Bound(int type, std::uint32_t ip, int port)
{
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in a = Address(ip, port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot bind a simulated unit");
    }
    return fd;
}

// True when nothing holds the port on any address (the units bind 127.0.0.x).
bool FreeOnEveryAddress(int type, int port)
{
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const sockaddr_in a = Address(INADDR_ANY, port);
    // The trial socket is closed at once, so the port is known free only at this moment.
    const bool free = ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return free;
}

// Eight uppercase hex digits, zero-padded: 0x7F000002 gives "7F000002".
std::string Hex(std::uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

}  // namespace

// Both sockets are bound before the threads start, since the threads poll m_udp and m_listen from
// their first round.
SimWifiUnit::SimWifiUnit(SimUnit& unit, std::uint32_t ip, int udpPort, int tcpPort)
    : m_unit(unit), m_ip(ip), m_udpPort(udpPort), m_tcpPort(tcpPort)
{
    m_udp = Bound(SOCK_DGRAM, ip, udpPort);
    m_listen = Bound(SOCK_STREAM, ip, tcpPort);
    ::listen(m_listen, 4);
    m_udpThread = std::thread([this] { ServeUdp(); });
    m_tcpThread = std::thread([this] { ServeTcp(); });
}

SimWifiUnit::~SimWifiUnit()
{
    // The stop flag ends both loops within one poll timeout, and the sockets are closed only after
    // the joins, so no thread polls a closed descriptor.
    m_stop = true;
    m_udpThread.join();
    m_tcpThread.join();
    ::close(m_udp);
    ::close(m_listen);
    if (m_conn >= 0)
        ::close(m_conn);
}

void SimWifiUnit::SetKnobs(const WifiUnitKnobs& knobs)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_knobs = knobs;
}

WifiUnitKnobs SimWifiUnit::Knobs()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_knobs;
}

void SimWifiUnit::DropConnection()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Shuts the socket down rather than closing it: the TCP thread's recv then returns 0 and that
    // thread closes the descriptor and clears m_conn itself.
    if (m_conn >= 0)
        ::shutdown(m_conn, SHUT_RDWR);
}

int SimWifiUnit::Connections()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_connections;
}

bool SimWifiUnit::Connected()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_conn >= 0;
}

std::vector<std::string> SimWifiUnit::Texts()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_texts;
}

int SimWifiUnit::CountTexts(const std::string& text)
{
    const auto texts = Texts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

std::string SimWifiUnit::Setting(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_knobs.settings.find(name);
    return it == m_knobs.settings.end() ? std::string() : it->second;
}

int SimWifiUnit::FreePort()
{
    // Ports the kernel hands out by itself (a connection's local port, a socket bound to port
    // 0) are kept clear of: tests running side by side take such ports all the time, and one
    // could land on a port chosen here in the moment before the unit binds it.
    int low = 32768, high = 60999;
    if (FILE* range = std::fopen("/proc/sys/net/ipv4/ip_local_port_range", "r")) {
        if (std::fscanf(range, "%d %d", &low, &high) != 2)
            low = 32768, high = 60999;
        std::fclose(range);
    }
    // With the usual range 32768–60999, low exceeds 12000, so the search covers 10000–32767 (span
    // 22768); a range starting at or below 12000 searches above high instead.
    const int first = low > 12000 ? 10000 : high + 1;
    const int span = low > 12000 ? low - 10000 : 65535 - high;
    // Each process starts its search elsewhere, so that two starting together rarely meet.
    static std::atomic<unsigned> calls{0};
    const unsigned start = static_cast<unsigned>(::getpid()) * 2654435761u + calls++ * 7919u;
    for (int i = 0; i < span; ++i) {
        // The modulo wraps the offset, so each of the span ports is tried exactly once from any
        // start.
        const int port = first + static_cast<int>((start + static_cast<unsigned>(i)) % static_cast<unsigned>(span));
        if (FreeOnEveryAddress(SOCK_STREAM, port) && FreeOnEveryAddress(SOCK_DGRAM, port))
            return port;
    }
    throw std::runtime_error("no free port for a simulated unit");
}

void SimWifiUnit::SendText(std::uint32_t ip, int port, const std::string& text)
{
    const sockaddr_in to = Address(ip, port);
    ::sendto(m_udp, text.data(), text.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

std::string SimWifiUnit::Answer(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Every text is recorded, even one that gets no answer; an empty return means no reply is
    // sent.
    m_texts.push_back(text);
    if (text == "Get_IP:") {
        if (!m_knobs.answerDiscovery)
            return {};
        return text + Hex(m_knobs.claimIp >= 0 ? static_cast<std::uint32_t>(m_knobs.claimIp) : m_ip);
    }
    if (text == "Get_LinkIP:")
        return text + Hex(static_cast<std::uint32_t>(m_knobs.linkedHost));
    if (text == "Get_TCPPort:")
        return text + std::to_string(m_tcpPort);
    if (text == "Get_UDPPort:")
        return text + std::to_string(m_udpPort);
    // Reached only for names not handled above: "Get_HotSSID:" looks up "HotSSID" and answers
    // "Get_HotSSID:XR480" with the default knobs, and an unknown name gets no reply.
    if (text.rfind("Get_", 0) == 0 && text.back() == ':') {
        const std::string name = text.substr(4, text.size() - 5);
        const auto it = m_knobs.settings.find(name);
        return it == m_knobs.settings.end() ? std::string() : text + it->second;
    }
    // "Set_RoutePW:abc" stores "abc" under "RoutePW" and answers "Set_RoutePW:OK"; a text with no
    // colon gets no reply.
    if (text.rfind("Set_", 0) == 0) {
        const std::size_t colon = text.find(':');
        if (colon == std::string::npos)
            return {};
        m_knobs.settings[text.substr(4, colon - 4)] = text.substr(colon + 1);
        return text.substr(0, colon + 1) + "OK";
    }
    return {};
}

void SimWifiUnit::ServeUdp()
{
    char buffer[1600];
    while (!m_stop) {
        pollfd p{m_udp, POLLIN, 0};
        if (::poll(&p, 1, 5) <= 0)
            continue;
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n = ::recvfrom(m_udp, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (n <= 0)
            continue;
        std::string text(buffer, static_cast<std::size_t>(n));
        // Cuts at the first zero byte, so a zero-terminated text compares equal to the bare one.
        text = text.substr(0, text.find('\0'));
        const std::string answer = Answer(text);
        if (!answer.empty())
            ::sendto(m_udp, answer.data(), answer.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&from),
                     length);
    }
}

void SimWifiUnit::ServeTcp()
{
    std::uint8_t buffer[4096];
    while (!m_stop) {
        int conn;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // A snapshot of m_conn taken under the lock, so poll runs without holding it.
            conn = m_conn;
        }
        pollfd p[2] = {{m_listen, POLLIN, 0}, {conn, POLLIN, 0}};
        // Only the listener is polled while no connection is open.
        if (::poll(p, conn >= 0 ? 2 : 1, 5) <= 0)
            continue;
        // After an accept the round ends; data waiting on the connection is read on the next
        // round.
        if (p[0].revents & POLLIN) {
            const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                std::lock_guard<std::mutex> lock(m_lock);
                if (!m_knobs.acceptConnections) {
                    ::close(fd);
                } else {
                    // One connection at a time: a new one replaces the old.
                    if (m_conn >= 0)
                        ::close(m_conn);
                    m_conn = fd;
                    ++m_connections;
                }
            }
            continue;
        }
        if (conn >= 0 && p[1].revents) {
            const ssize_t n = ::recv(conn, buffer, sizeof buffer, 0);
            // Zero or an error means the peer closed or DropConnection shut it down; clearing
            // m_conn makes Connected report false and lets poll skip it.
            if (n <= 0) {
                std::lock_guard<std::mutex> lock(m_lock);
                if (m_conn == conn) {
                    ::close(m_conn);
                    m_conn = -1;
                }
                continue;
            }
            // Replies go back in the order SimUnit returned them; partial frames stay buffered
            // inside SimUnit until later bytes complete them.
            for (const Bytes& reply : m_unit.OnHostBytes(buffer, static_cast<int>(n)))
                ::send(conn, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
    }
}

}  // namespace sim
