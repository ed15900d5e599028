/*
 * Puts the simulated unit on the far side of a pseudo-terminal. The constructor opens the master,
 * keeps the terminal side open in raw mode and starts Serve, which polls the master, feeds each
 * batch the PC wrote to the unit and writes the replies back, after the configured delay and with
 * the configured bytes left out. m_lock guards knobs and counters; the atomic m_stop ends the
 * serving thread.
 */
#include "sim/sim_serial.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace sim {

SimSerialPort::SimSerialPort(SimUnit& unit) : m_unit(unit)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    char name[128] = {};
    if (::ptsname_r(m_master, name, sizeof name) != 0)
        throw std::runtime_error("no pseudo-terminal name");
    m_path = name;
    m_keepOpen = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Until the PC configures its side, nothing may be changed on the way.
    termios tio{};
    ::tcgetattr(m_keepOpen, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_keepOpen, TCSANOW, &tio);
    // The thread starts last, once m_master and the terminal side are ready.
    m_thread = std::thread([this] { Serve(); });
}

SimSerialPort::~SimSerialPort()
{
    m_stop = true;
    m_thread.join();
    if (m_keepOpen >= 0)
        ::close(m_keepOpen);
    if (m_master >= 0)
        ::close(m_master);
}

void SimSerialPort::SetKnobs(const SerialKnobs& knobs)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_knobs = knobs;
}

void SimSerialPort::Unplug()
{
    m_stop = true;
    m_thread.join();
    // A do-nothing thread replaces the stopped one so the destructor still has one to join;
    // m_master becomes -1 so it is not closed twice.
    m_thread = std::thread([] {});
    ::close(m_master);
    m_master = -1;
}

int SimSerialPort::BytesLost()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lost;
}

int SimSerialPort::BytesReceived()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_received;
}

void SimSerialPort::Serve()
{
    std::uint8_t buffer[4096];
    while (!m_stop) {
        pollfd p{m_master, POLLIN, 0};
        // The 5 ms poll timeout bounds how long a stop request goes unseen.
        if (::poll(&p, 1, 5) <= 0 || !(p.revents & POLLIN))
            continue;
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // Knobs are copied once per batch, so a change applies from the next read on.
        SerialKnobs knobs;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            knobs = m_knobs;
            m_received += static_cast<int>(n);
        }
        const std::vector<Bytes> replies = m_unit.OnHostBytes(buffer, static_cast<int>(n));
        if (replies.empty())
            continue;
        if (knobs.replyDelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(knobs.replyDelayMs));
        Bytes wire;
        for (const Bytes& r : replies)
            for (std::uint8_t b : r) {
                std::lock_guard<std::mutex> lock(m_lock);
                // m_sentBytes counts every reply byte across batches: with loseEvery 10, the 10th,
                // 20th, 30th byte of the whole run is dropped, not one per reply.
                if (knobs.loseEvery > 0 && ++m_sentBytes % knobs.loseEvery == 0) {
                    ++m_lost;
                    continue;
                }
                wire.push_back(b);
            }
        std::size_t done = 0;
        // Partial writes are resumed; EINTR and EAGAIN retry, and any other error abandons the
        // rest of this batch.
        while (done < wire.size() && !m_stop) {
            const ssize_t w = ::write(m_master, wire.data() + done, wire.size() - done);
            if (w > 0)
                done += static_cast<std::size_t>(w);
            else if (w < 0 && errno != EINTR && errno != EAGAIN)
                break;
        }
    }
}

}  // namespace sim
