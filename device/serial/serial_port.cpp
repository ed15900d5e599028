#include "device/serial/serial_port.h"

#include "device/link/link_receiver.h"
#include "device/link/link_state.h"
#include "device/link/link_timings.h"
#include "device/link/thread_start.h"
#include "device/serial/serial_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

std::atomic<int> g_SerialOpen{0};

namespace {

constexpr int kReadChunk = 4096;

// The port: opened, closed and written under the lock; the reader reads its own copy of the
// descriptor, which stays open until the reader has been joined.
std::mutex g_portLock;
int g_portFd = -1;
int g_stopFd = -1;
std::string g_portPath;
std::thread g_reader;

// The port is gone or closing: no reply can come any more.
void EndSerialLink()
{
    g_SerialOpen = 0;
    g_Connected = 0;
    if (g_WaitReply == 1)
        g_hReplySem.Release();
}

// Hands every queued byte to the receiver. False when the port is gone.
bool SerialReadAvailable(int fd)
{
    std::uint8_t buffer[kReadChunk];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            OnLinkBytes(static_cast<int>(n), buffer);
            continue;
        }
        // Reads return at once: 0 (or EAGAIN) when the queue is empty. A hang-up shows in
        // the poll result.
        if (n == 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)))
            return true;
        if (errno == EINTR)
            continue;
        return false;  // a read error: the device is gone
    }
}

void SerialReaderThread(int fd, int stopFd)
{
    while (g_SerialOpen) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
        const int r = ::poll(fds, 2, g_LinkTimings.serialReaderWaitMs);
        if (r < 0) {
            if (errno != EINTR)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (r == 0)
            continue;
        if (fds[1].revents != 0)
            break;  // closing
        if (fds[0].revents & POLLNVAL)
            break;
        if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
            if (!SerialReadAvailable(fd) || (fds[0].revents & (POLLERR | POLLHUP))) {
                EndSerialLink();  // unplugged: the port is gone
                break;
            }
        }
    }
}

// Under the lock.
void CloseLocked()
{
    if (g_portFd < 0)
        return;
    EndSerialLink();
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t w = ::write(g_stopFd, &one, sizeof one);
    // The reader never closes the port itself, so it is never the caller here.
    if (g_reader.joinable())
        g_reader.join();
    ::ioctl(g_portFd, TIOCNXCL);
    ::flock(g_portFd, LOCK_UN);
    ::close(g_portFd);
    ::close(g_stopFd);
    g_portFd = -1;
    g_stopFd = -1;
    g_portPath.clear();
}

}  // namespace

int OpenComPort(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_portLock);
    CloseLocked();
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    // A terminal device, held by this program alone.
    if (!::isatty(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0 ||
        !ConfigureSerialLine(fd)) {
        ::close(fd);
        return 0;
    }
    // Whatever waited in the port before this program took it is not the unit's answer.
    ::tcflush(fd, TCIOFLUSH);
    const int stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd < 0) {
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return 0;
    }
    g_SerialOpen = 1;
    if (!StartLinkThread(g_reader, "serial reader", [fd, stopFd] { SerialReaderThread(fd, stopFd); })) {
        // No reader, no replies: the port is given back as if it could not be opened.
        g_SerialOpen = 0;
        ::ioctl(fd, TIOCNXCL);
        ::flock(fd, LOCK_UN);
        ::close(fd);
        ::close(stopFd);
        return 0;
    }
    g_portFd = fd;
    g_stopFd = stopFd;
    g_portPath = path;
    return 1;
}

int SerialWrite(int length, const std::uint8_t* bytes)
{
    std::lock_guard<std::mutex> lock(g_portLock);
    if (g_portFd < 0 || !g_SerialOpen || length <= 0)
        return 0;
    int written = 0;
    while (written < length) {
        const ssize_t n = ::write(g_portFd, bytes + written, static_cast<std::size_t>(length - written));
        if (n > 0) {
            written += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The output queue is full: wait until the device takes more, within bounds.
            pollfd p{g_portFd, POLLOUT, 0};
            if (::poll(&p, 1, g_LinkTimings.serialWriteWaitMs) > 0 && (p.revents & POLLOUT))
                continue;
        }
        return 0;
    }
    return written;
}

void CloseComPort()
{
    std::lock_guard<std::mutex> lock(g_portLock);
    CloseLocked();
}

std::string OpenComPortPath()
{
    std::lock_guard<std::mutex> lock(g_portLock);
    return g_portPath;
}
