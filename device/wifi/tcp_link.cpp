#include "device/wifi/tcp_link.h"

#include "device/link/link_receiver.h"
#include "device/link/link_send.h"
#include "device/link/link_state.h"
#include "device/link/link_timings.h"
#include "device/link/thread_start.h"
#include "device/protocol/link_frame.h"
#include "device/protocol/link_protocol.h"
#include "device/wifi/wifi_state.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

namespace {

constexpr int kReceiveMax = 1500;
constexpr int TCP_CONNECT_TRIES = 3;
constexpr int TCP_PING_TRIES = 5;

// The socket is created, shut down and closed under the lock. It is closed only after its
// reader has been joined, so the reader's copy of the descriptor never names another file.
std::mutex g_tcpLock;
int g_TcpSocket = -1;
std::thread g_tcpReader;
std::atomic<int> g_tcpReaderRunning{0};

void TcpReaderThread(int fd)
{
    std::uint8_t buffer[kReceiveMax];
    while (g_LinkRunning == 1 && g_tcpReaderRunning) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;  // the peer closed, or the connection was shut down
        OnLinkBytes(static_cast<int>(n), buffer);
    }
    g_tcpReaderRunning = 0;
}

// Shuts the connection down, waits for its reader and closes it (link thread, or after it).
void CloseAndJoin()
{
    int fd;
    {
        std::lock_guard<std::mutex> lock(g_tcpLock);
        fd = g_TcpSocket;
        if (fd >= 0)
            ::shutdown(fd, SHUT_RDWR);
    }
    if (g_tcpReader.joinable())
        g_tcpReader.join();
    std::lock_guard<std::mutex> lock(g_tcpLock);
    if (g_TcpSocket >= 0) {
        ::close(g_TcpSocket);
        g_TcpSocket = -1;
    }
}

// A non-blocking connect that gives up after the connect wait or when the link stops.
int ConnectSocket(int fd, std::uint32_t ip, int port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(ip);
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int result = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        if (errno != EINPROGRESS)
            return errno;
        const LinkTimings& t = g_LinkTimings;
        const std::uint64_t deadline = TickMs() + static_cast<std::uint64_t>(t.tcpConnectWaitMs);
        result = ETIMEDOUT;
        while (g_LinkRunning && TickMs() < deadline) {
            pollfd p{fd, POLLOUT, 0};
            const int r = ::poll(&p, 1, 20);
            if (r < 0 && errno != EINTR)
                return errno;
            if (r > 0) {
                int error = 0;
                socklen_t length = sizeof error;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
                result = error;
                break;
            }
        }
        if (!g_LinkRunning)
            result = ECANCELED;
    }
    ::fcntl(fd, F_SETFL, flags);
    return result;
}

}  // namespace

int TcpConnect()
{
    CloseAndJoin();
    const std::uint32_t ip = g_DeviceIp.load();
    if (ip == 0)
        return EDESTADDRREQ;  // no unit known yet: never the PC itself
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const int sendWait = g_LinkTimings.tcpSendWaitMs;
    timeval tv{sendWait / 1000, (sendWait % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    const int result = ConnectSocket(fd, ip, g_TcpPort.load());
    if (result != 0) {
        ::close(fd);
        return result;
    }
    std::lock_guard<std::mutex> lock(g_tcpLock);
    g_tcpReaderRunning = 1;
    if (!StartLinkThread(g_tcpReader, "tcp reader", [fd] { TcpReaderThread(fd); })) {
        // No reader, no replies: a connection that failed, tried again like any other.
        g_tcpReaderRunning = 0;
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        return EAGAIN;
    }
    g_TcpSocket = fd;
    return 0;
}

bool TcpSend(const std::uint8_t* bytes, int length)
{
    std::lock_guard<std::mutex> lock(g_tcpLock);
    if (g_TcpSocket < 0)
        return false;
    int sent = 0;
    while (sent < length) {
        // Never SIGPIPE: a peer that went away is a failed send.
        const ssize_t n = ::send(g_TcpSocket, bytes + sent, static_cast<std::size_t>(length - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        ::shutdown(g_TcpSocket, SHUT_RDWR);  // the reader wakes and ends
        return false;
    }
    return true;
}

void CloseTcp()
{
    std::lock_guard<std::mutex> lock(g_tcpLock);
    if (g_TcpSocket >= 0)
        ::shutdown(g_TcpSocket, SHUT_RDWR);
}

void ReleaseTcp() { CloseAndJoin(); }

int IsTcpReaderRunning() { return g_tcpReaderRunning.load(); }

void TcpReconnectAndPing()
{
    bool connected = false;
    for (int attempt = 0; attempt < TCP_CONNECT_TRIES && !connected && g_LinkRunning; ++attempt)
        connected = TcpConnect() == 0;
    if (!connected)
        return;
    const std::vector<std::uint8_t> ping =
        BuildLinkFrame(2, LINK_CMD_READ_PARAMS, std::vector<std::uint8_t>{0, 0}.data());
    // The frame that found the unit silent may be waiting for its own reply: its wait stays.
    const int waiting = g_WaitReply.load();
    for (int attempt = 0; attempt < TCP_PING_TRIES && g_LinkRunning; ++attempt) {
        g_WaitReply = 1;
        TcpSend(ping.data(), static_cast<int>(ping.size()));
        const bool replied = WaitReply(g_LinkTimings.tcpPingWaitMs);
        g_WaitReply = waiting;
        if (replied)
            break;
    }
}
