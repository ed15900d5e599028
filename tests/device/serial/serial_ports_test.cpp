// The serial port list and the line settings, on a pseudo-terminal pair.
#include "device/serial/serial_line.h"
#include "device/serial/serial_ports.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(SerialPortList, EachDeviceOnceInTheOrderListed)
{
    // The ports are real files, so the list can see that two names lead to one device; the process
    // id keeps each run's directory apart.
    const fs::path dir = fs::temp_directory_path() / ("orvan-ports-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string port3 = (dir / "port3").string(), port12 = (dir / "port12").string();
    {
        std::ofstream(port3).put('x');
    }
    {
        std::ofstream(port12).put('x');
    }
    // The symlink makes by-id-12 a second name for port12.
    fs::create_symlink(port12, dir / "by-id-12");
    const std::string alias12 = (dir / "by-id-12").string();

    // Two names of port 12 give one entry; 3 then 12 stay in that order.
    EXPECT_EQ(BuildPortList({port3, port12, alias12, port12, ""}), (std::vector<std::string>{port3, port12}));
    // The name seen first is the one kept, so here the alias stands for port 12.
    EXPECT_EQ(BuildPortList({alias12, port3, port12}), (std::vector<std::string>{alias12, port3}));

    // At most 255 ports are kept.
    std::vector<std::string> many;
    for (int i = 0; i < 300; ++i)
        many.push_back("/dev/no-such-port-" + std::to_string(i));
    // None of these names exist, yet none are dropped or merged; the list is cut at
    // SERIAL_MAX_PORTS, so the last kept has index 254.
    const auto list = BuildPortList(many);
    ASSERT_EQ(static_cast<int>(list.size()), SERIAL_MAX_PORTS);
    EXPECT_EQ(list.back(), "/dev/no-such-port-254");
    // The directory and symlink are removed only when the test gets this far.
    fs::remove_all(dir);
}

TEST(SerialPortList, TheNextPortNeverRunsPastTheList)
{
    std::vector<std::string> listed;
    int scans = 0;
    // The source stands in for the system scan and counts each rebuild, so the test can see when
    // the list is built anew.
    SetSerialPortSourceForTesting([&] {
        ++scans;
        return listed;
    });
    // Nothing listed: nothing to try, however often asked.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(NextComPort(), "");
    EXPECT_TRUE(ComPortsExhausted());

    // Ports appear: they are tried in turn, and after the last the list is built anew.
    listed = {"/dev/a", "/dev/b"};
    const int before = scans;
    // The first call after ports appear rebuilds the list once and hands back its first entry.
    EXPECT_EQ(NextComPort(), "/dev/a");
    EXPECT_EQ(scans, before + 1);
    EXPECT_FALSE(ComPortsExhausted());
    EXPECT_EQ(NextComPort(), "/dev/b");
    EXPECT_TRUE(ComPortsExhausted());
    listed = {"/dev/c"};
    // After /dev/b the list is rebuilt, so the new single port comes next and the count becomes 1.
    EXPECT_EQ(NextComPort(), "/dev/c");
    EXPECT_EQ(ComPortCount(), 1);
    // A list that shrank under the index is rebuilt before it is read.
    listed = {};
    EXPECT_EQ(NextComPort(), "");
    // The real source is put back so later tests scan the system again.
    SetSerialPortSourceForTesting(nullptr);
}

TEST(SerialPortList, TheSystemListNamesDevicesThatExist)
{
    // The test passes on a machine with no serial ports, since then there is nothing to check.
    for (const std::string& port : ListSystemSerialPorts()) {
        EXPECT_EQ(port.rfind("/dev/", 0), 0u) << port;
        EXPECT_TRUE(fs::exists(port)) << port;
    }
}

// The slave end plays the port the program opens and the master end plays the unit.
struct Pty {
    int master = -1;
    int slave = -1;
    Pty()
    {
        // grantpt and unlockpt must come before the slave can be opened; their results are not
        // checked, so a failure shows up only as a negative slave.
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(master);
        ::unlockpt(master);
        // The slave is non-blocking, so reads on it rely on poll in ReadAll to wait.
        slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
    ~Pty()
    {
        ::close(slave);
        ::close(master);
    }
};

// Reads until want bytes arrive, a two-second poll sees nothing, or read fails; a pty read can
// return fewer bytes than written, hence the loop, and the result may be short.
std::vector<std::uint8_t> ReadAll(int fd, std::size_t want)
{
    std::vector<std::uint8_t> got;
    while (got.size() < want) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            break;
        std::uint8_t buffer[512];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        got.insert(got.end(), buffer, buffer + n);
    }
    return got;
}

TEST(SerialLine, TheUnitsLineAndEveryByteUnchangedBothWays)
{
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    ASSERT_TRUE(ConfigureSerialLine(pty.slave));

    int out = 0, in = 0;
    ASSERT_TRUE(ReadSerialBaud(pty.slave, &out, &in));
    // Both directions must read back 128000 baud.
    EXPECT_EQ(out, 128000);
    EXPECT_EQ(in, 128000);
    termios tio{};
    ASSERT_EQ(::tcgetattr(pty.slave, &tio), 0);
    // Eight data bits with no parity, one stop bit and no hardware flow control.
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_NE(tio.c_cflag & CREAD, 0u);
    // No software flow control and no CR/NL translation or stripping on input, so bytes such as
    // 0x11, 0x13 and 0x0D arrive as sent.
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    // No echo, line editing, signal characters or extended processing.
    EXPECT_EQ(tio.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);

    // Every byte value, the control characters a terminal would act on among them.
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    // Written at the unit's end, every value must reach the program's end unchanged, then the same
    // again the other way.
    ASSERT_EQ(::write(pty.master, all.data(), all.size()), 256);
    EXPECT_EQ(ReadAll(pty.slave, 256), all);
    ASSERT_EQ(::write(pty.slave, all.data(), all.size()), 256);
    EXPECT_EQ(ReadAll(pty.master, 256), all);
    // Nothing was echoed back to the unit's side.
    pollfd p{pty.master, POLLIN, 0};
    // A 50-millisecond poll finding nothing readable on the master shows that the slave echoed
    // none of the 256 bytes.
    EXPECT_EQ(::poll(&p, 1, 50), 0);
}

TEST(SerialLine, AFileIsNoTerminal)
{
    const std::string path = fs::temp_directory_path() / ("orvan-not-a-port-" + std::to_string(::getpid()));
    {
        std::ofstream(path).put('x');
    }
    // A regular file opens fine but is no terminal, so configuring it must fail.
    const int fd = ::open(path.c_str(), O_RDWR);
    EXPECT_FALSE(ConfigureSerialLine(fd));
    ::close(fd);
    fs::remove(path);
}

}  // namespace
