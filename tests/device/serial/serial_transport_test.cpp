// The serial transport over pseudo-terminal pairs with the simulated unit on the far side:
// finding the port that answers, identification, reads and writes, bytes lost on the line,
// a port held by another program, a pulled cable, and the link thread over serial.
#include "device/firmware/firmware_upgrade.h"
#include "device/link/link_requests.h"
#include "device/link/link_send.h"
#include "device/link/link_slots.h"
#include "device/link/link_timings.h"
#include "device/params/param_map.h"
#include "device/serial/serial_port.h"
#include "device/serial/serial_ports.h"
#include "device/serial/serial_transport.h"
#include "device/thread/transport_choice.h"
#include "device/wifi/wifi_commands.h"
#include "sim/sim_serial.h"
#include "support/firmware_package_file.h"
#include "support/link_fixture.h"
#include "support/link_harness.h"
#include "support/refused_threads.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using standin::Eventually;

// Installs a fixed port list as the serial enumeration; the lambda holds its own copy of the
// vector, so it returns the same paths every time it is asked, after this call has returned.
void ListPorts(std::vector<std::string> ports)
{
    SetSerialPortSourceForTesting([ports] { return ports; });
}

// Each test gets a fresh serial transport installed as the link's transport and a simulated unit
// for its pseudo-terminals; TearDown closes the port while that transport is still installed, then
// removes the transport and the port source.
class SerialTransport : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        // The Connect helper ends a search that never finishes by setting this back to 0, so every
        // test starts with it at 1.
        g_LinkRunning = 1;
        transport = std::make_shared<SerialLinkTransport>(LINK_TYPE_SERIAL);
        SetLinkTransport(transport);
        // The silence and miss limits take the plain serial link type's values, the same ones
        // SERIAL_TIMINGS gives that transport.
        g_SilenceMs = SERIAL_TIMINGS.silenceMs;
        g_MaxMiss = SERIAL_TIMINGS.maxMiss;
    }
    void TearDown() override
    {
        // Safe even when the test already closed the port:
        // ClosingFromAnotherThreadWhileTheLinkWaits shows that a second close does nothing.
        CloseComPort();
        SetLinkTransport(nullptr);
        SetSerialPortSourceForTesting(nullptr);
        LinkTest::TearDown();
    }
    // Connects as the link thread does, on a thread of its own; false when it did not return.
    bool Connect(std::chrono::milliseconds timeout = 10s)
    {
        std::atomic<bool> done{false};
        std::thread t([&] {
            transport->Connect();
            done = true;
        });
        const bool returned = Eventually([&] { return done.load(); }, timeout);
        // Without stopping the search, t.join() below would block for good on a Connect that keeps
        // looking; clearing g_LinkRunning and raising g_LinkStop lets it return first.
        if (!returned) {
            g_LinkRunning = 0;
            g_LinkStop.Raise();
        }
        t.join();
        return returned;
    }

    std::shared_ptr<SerialLinkTransport> transport;
    // Every SimSerialPort built on this unit puts it on the far end of that port's line.
    sim::SimUnit unit;
};

TEST_F(SerialTransport, ThePortWhoseUnitAnswersTheProbeIsTaken)
{
    sim::SimUnit silent;
    auto k = silent.Knobs();
    k.silent = true;
    silent.SetKnobs(k);
    sim::SimSerialPort quiet(silent);
    sim::SimSerialPort port(unit);
    // Three candidates: a path that cannot be opened, a port whose unit never answers, and the
    // answering one; only the last may end up open.
    ListPorts({"/dev/no-such-tty", quiet.Path(), port.Path()});
    ASSERT_TRUE(Connect());
    EXPECT_EQ(OpenComPortPath(), port.Path());
    EXPECT_EQ(transport->IsAlive(), 1);
    // The probe parameter marked changed shows that the unit's answer reached the table, not just
    // that the port opened.
    EXPECT_EQ(g_Param[PARAM_PROBE].changed, 1);
    EXPECT_GE(silent.CountReceived(LINK_CMD_READ_PARAMS), 1);  // the quiet one was asked first
}

TEST_F(SerialTransport, IdentifyReadAndWrite)
{
    sim::SimSerialPort port(unit);
    ListPorts({port.Path()});
    ASSERT_TRUE(Connect());

    // The unit answers the identify request with two frames; the wait ends at the first.
    IdentifyDevice();
    EXPECT_TRUE(Eventually([] { return g_DeviceId.load() == UNIT_MODEL_CODE; }));
    // The pause lets the identify reply's second frame arrive; resetting the semaphore then stops
    // that frame from ending the next reply wait early.
    std::this_thread::sleep_for(20ms);
    g_hReplySem.Reset();

    unit.SetReg(PARAM_MAIN_SOURCE, 5);
    unit.SetReg(PARAM_MAIN_SOURCE + 1, 0x1380);  // bytes a terminal would take as CR and XON/XOFF
    unit.SetReg(PARAM_MAIN_SOURCE + 2, 0x0D11);
    // A read of three registers from PARAM_MAIN_SOURCE; the values must come back byte for byte,
    // so the line may not translate or swallow control bytes.
    EXPECT_TRUE(WithReplyWait([] { RequestParamRead(PARAM_MAIN_SOURCE, 3); }, 500));
    EXPECT_EQ(g_Param[PARAM_MAIN_SOURCE].value, 5);
    EXPECT_EQ(g_Param[PARAM_MAIN_SOURCE + 1].value, 0x1380);
    EXPECT_EQ(g_Param[PARAM_MAIN_SOURCE + 2].value, 0x0D11);

    // 0x0A0D puts LF and CR bytes into the outgoing frame.
    SetParam(PARAM_CH_LEVEL, 0x0A0D);
    EXPECT_TRUE(WithReplyWait([] { WriteDirtyParams(PARAM_CH_LEVEL, 24); }, 500));
    EXPECT_EQ(unit.Reg(PARAM_CH_LEVEL), 0x0A0D);
    // The dirty flag is cleared once the write has been answered.
    EXPECT_EQ(g_Param[PARAM_CH_LEVEL].dirty, 0);
}

TEST_F(SerialTransport, LostBytesCostTheFrameAndARetryBringsIt)
{
    sim::SimSerialPort port(unit);
    ListPorts({port.Path()});
    ASSERT_TRUE(Connect());
    // Losses start only after Connect, so the probe and identification ran over a clean line.
    port.SetKnobs({.loseEvery = 23});
    unit.SetReg(PARAM_CH_LEVEL + 3, 0x4242);
    // A read of 25 parameters is 105 bytes on the way back: one is lost, the CRC fails.
    EXPECT_FALSE(WithReplyWait([] { RequestParamRead(PARAM_CH_LEVEL, 25); }, 200));
    EXPECT_GE(port.BytesLost(), 1);
    // A frame whose CRC failed leaves the table untouched: the register is not even marked
    // changed.
    EXPECT_EQ(g_Param[PARAM_CH_LEVEL + 3].changed, 0);
    // Short replies get through between the losses.
    port.SetKnobs({});
    // With the loss knob cleared, the same 25-register read comes through whole.
    EXPECT_TRUE(WithReplyWait([] { RequestParamRead(PARAM_CH_LEVEL, 25); }, 500));
    EXPECT_EQ(g_Param[PARAM_CH_LEVEL + 3].value, 0x4242);
}

TEST_F(SerialTransport, APortAnotherProgramHoldsIsPassedOver)
{
    sim::SimSerialPort port(unit);
    // A second descriptor takes an exclusive non-blocking flock; while it holds the lock,
    // OpenComPort must fail and leave g_SerialOpen at 0.
    const int other = ::open(port.Path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(OpenComPort(port.Path()), 0);
    EXPECT_EQ(g_SerialOpen, 0);
    ::close(other);
    // Once the lock holder has closed, the same path opens.
    EXPECT_EQ(OpenComPort(port.Path()), 1);
    // Something that is no terminal is never taken for a port.
    EXPECT_EQ(OpenComPort("/dev/null"), 0);
    // After the refused open of /dev/null no port is open, so a write sends nothing and returns 0.
    EXPECT_EQ(SerialWrite(3, reinterpret_cast<const std::uint8_t*>("abc")), 0);
}

TEST_F(SerialTransport, APulledCableEndsTheReaderAndWakesTheWaitingSender)
{
    sim::SimSerialPort port(unit);
    ListPorts({port.Path()});
    ASSERT_TRUE(Connect());
    auto k = unit.Knobs();
    k.silent = true;
    unit.SetKnobs(k);
    // Set by hand so the test can see the hang-up clear it.
    g_Connected = 1;
    // The unit is silent, so only the unplug 50 ms in can end the 5000 ms wait.
    std::thread pull([&] {
        std::this_thread::sleep_for(50ms);
        port.Unplug();
    });
    const auto start = std::chrono::steady_clock::now();
    const bool replied = WithReplyWait([] { RequestParamRead(0, 1); }, 5000);
    const auto waited = std::chrono::steady_clock::now() - start;
    pull.join();
    EXPECT_TRUE(replied);  // woken by the hang-up, not by a reply
    // Well under the 5 s limit, which shows the wait did not run to its timeout.
    EXPECT_LT(waited, 4s);
    EXPECT_EQ(g_SerialOpen, 0);
    EXPECT_EQ(g_Connected, 0);
    EXPECT_EQ(transport->IsAlive(), 0);
    EXPECT_EQ(SerialWrite(3, reinterpret_cast<const std::uint8_t*>("abc")), 0);
}

TEST_F(SerialTransport, ClosingFromAnotherThreadWhileTheLinkWaits)
{
    sim::SimSerialPort port(unit);
    ListPorts({port.Path()});
    ASSERT_TRUE(Connect());
    auto k = unit.Knobs();
    k.silent = true;
    unit.SetKnobs(k);
    // The port is closed from another thread 30 ms into a wait that no reply will end.
    std::thread closer([] {
        std::this_thread::sleep_for(30ms);
        CloseComPort();
    });
    const auto start = std::chrono::steady_clock::now();
    WithReplyWait([] { RequestParamRead(0, 1); }, 5000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
    closer.join();
    CloseComPort();  // a second close does nothing
    EXPECT_EQ(OpenComPortPath(), "");
}

TEST_F(SerialTransport, NoPortListedKeepsLookingUntilTheLinkStops)
{
    // With no port listed, Connect keeps searching; only the stopper, after 300 ms, lets it
    // return, and then nothing is alive.
    ListPorts({});
    std::thread stopper([] {
        std::this_thread::sleep_for(300ms);
        g_LinkRunning = 0;
        g_LinkStop.Raise();
    });
    EXPECT_TRUE(Connect(5s));
    stopper.join();
    EXPECT_EQ(transport->IsAlive(), 0);
}

TEST_F(SerialTransport, AReaderTheSystemRefusesIsAFailedOpenThatGivesThePortBack)
{
    sim::SimSerialPort port(unit);
    {
        // The first request for a thread named "serial reader" is refused.
        RefusedThreads refused("serial reader", 1);
        // Counted before the open so that the failed open is shown to close every descriptor it
        // opened.
        const int descriptors = OpenDescriptorCount();
        EXPECT_EQ(OpenComPort(port.Path()), 0);
        EXPECT_EQ(refused.Asked(), 1);
        EXPECT_EQ(g_SerialOpen, 0);
        EXPECT_EQ(transport->IsAlive(), 0);
        EXPECT_EQ(OpenComPortPath(), "");
        EXPECT_EQ(SerialWrite(3, reinterpret_cast<const std::uint8_t*>("abc")), 0);
        EXPECT_EQ(OpenDescriptorCount(), descriptors);
        // Nothing holds the port any more: another program may lock it.
        const int other = ::open(port.Path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(other, 0);
        EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        ::close(other);
    }
    // Connecting goes on looking and takes the port once a reader can be had.
    RefusedThreads refused("serial reader", 2);
    ListPorts({port.Path()});
    ASSERT_TRUE(Connect());
    // Three requests on this object: the two refused ones and the one that gave the reader, so
    // Connect retried the open twice.
    EXPECT_EQ(refused.Asked(), 3);
    EXPECT_EQ(OpenComPortPath(), port.Path());
    EXPECT_EQ(transport->IsAlive(), 1);
    EXPECT_EQ(g_Param[PARAM_PROBE].changed, 1);
}

// The link type picks the timings, and it picks which host-presence value counts as free: 1 on
// LINK_TYPE_SERIAL, 3 on LINK_TYPE_SERIAL_PRESENCE3, where 0 is free too.
TEST(SerialTransportRules, TimingsAndHostPresenceByLinkType)
{
    EXPECT_EQ(SerialLinkTransport(LINK_TYPE_SERIAL_SLOW).Timings().replyWaitMs, SERIAL_SLOW_TIMINGS.replyWaitMs);
    EXPECT_EQ(SerialLinkTransport(LINK_TYPE_SERIAL).Timings().maxMiss, SERIAL_TIMINGS.maxMiss);
    EXPECT_EQ(SerialLinkTransport(LINK_TYPE_SERIAL_PRESENCE3).Timings().silenceMs, SERIAL_TIMINGS.silenceMs);
    const SerialLinkTransport serial(LINK_TYPE_SERIAL), type4(LINK_TYPE_SERIAL_PRESENCE3);
    EXPECT_TRUE(serial.UnitIsFree(1));
    EXPECT_FALSE(serial.UnitIsFree(3));
    EXPECT_TRUE(type4.UnitIsFree(3));
    EXPECT_FALSE(type4.UnitIsFree(1));
    EXPECT_TRUE(type4.UnitIsFree(0));
    EXPECT_TRUE(serial.CarriesModuleTextFrames());
}

// The link thread over a serial line.
class SerialLinkThread : public linktest::LinkE2E {
protected:
    // Lists only this path and makes the link thread build its transport as a serial one of the
    // given type.
    void UseSerial(int linkType, const std::string& path)
    {
        ListPorts({path});
        SetTransportFactoryForTesting([linkType] { return std::make_shared<SerialLinkTransport>(linkType); });
    }
    // The base fixture is torn down first, while the factory and the port source are still
    // installed.
    void TearDown() override
    {
        LinkE2E::TearDown();
        SetTransportFactoryForTesting(nullptr);
        SetSerialPortSourceForTesting(nullptr);
    }
};

TEST_F(SerialLinkThread, ReadsTheWholeImageAndSendsAnEdit)
{
    // Set before the port exists, so the full image read already carries CR and LF bytes.
    unit.SetReg(PARAM_CH_LEVEL + 2, 0x0D0A);
    sim::SimSerialPort port(unit);
    UseSerial(LINK_TYPE_SERIAL, port.Path());
    Start();
    ASSERT_TRUE(WaitConnected());
    EXPECT_TRUE(TableMatchesUnit());
    // An edit whose bytes are XOFF and XON, which a terminal in flow-control mode would consume.
    SetParam(PARAM_CH_LEVEL + 5, 0x1311);
    EXPECT_TRUE(Eventually([&] { return unit.Reg(PARAM_CH_LEVEL + 5) == 0x1311; }));
}

TEST_F(SerialLinkThread, ALineThatLosesBytesStillGivesTheWholeImage)
{
    sim::SimSerialPort port(unit);
    // A lossy line from the start: the probe and the whole image read go over it.
    port.SetKnobs({.loseEvery = 4000});
    // The stream then never reaches the count that ends its wait early.
    g_LinkTimings.streamStepMs = 5;
    UseSerial(LINK_TYPE_SERIAL, port.Path());
    Start();
    // A long limit, because every lost byte costs a frame and its retry.
    ASSERT_TRUE(WaitConnected(60s));
    EXPECT_GE(port.BytesLost(), 1);
    EXPECT_TRUE(TableMatchesUnit());
}

TEST_F(SerialLinkThread, OnLinkTypeFourTheUnitShowsThisProgramAsThree)
{
    auto k = unit.Knobs();
    // The unit reports host presence 3 over and over.
    k.hostPresenceScript = std::vector<std::uint16_t>(10, 3);
    unit.SetKnobs(k);
    sim::SimSerialPort port(unit);
    UseSerial(LINK_TYPE_SERIAL_PRESENCE3, port.Path());
    Start();
    ASSERT_TRUE(WaitConnected());
    EXPECT_EQ(boxes.Count("Equipment occupied!"), 0);
}

TEST_F(SerialLinkThread, OnOtherSerialTypesThreeIsAnotherHost)
{
    auto k = unit.Knobs();
    k.hostPresenceScript = std::vector<std::uint16_t>(10, 3);
    unit.SetKnobs(k);
    sim::SimSerialPort port(unit);
    UseSerial(LINK_TYPE_SERIAL, port.Path());
    Start();
    EXPECT_TRUE(boxes.WaitFor("Equipment occupied!", 20s));
}

TEST_F(SerialLinkThread, ModuleTextsGoOutAsFramesAndAnUnansweredOneIsGivenUp)
{
    sim::SimSerialPort port(unit);
    UseSerial(LINK_TYPE_SERIAL, port.Path());
    Start();
    ASSERT_TRUE(WaitConnected());

    // A query: the module's whole reply is kept as the entry's text.
    QueueWifiCommand(WIFI_GET_HOT_SSID, "Get_HotSSID:");
    ASSERT_TRUE(Eventually([] { return GetWifiCommand(WIFI_GET_HOT_SSID).replied == 1; }));
    EXPECT_EQ(GetWifiCommand(WIFI_GET_HOT_SSID).text, "Get_HotSSID:1");  // the line end is not kept
    EXPECT_EQ(GetWifiCommand(WIFI_GET_HOT_SSID).pending, 0);

    // Both halves of a setting answered: one confirmation.
    QueueWifiCommand(WIFI_SET_HOT_SSID, "Set_HotSSID:Van");
    QueueWifiCommand(WIFI_SET_HOT_PW, "Set_HotPW:87654321");
    EXPECT_TRUE(boxes.WaitFor("Set Hot:OK", 10s));
    // Each went out as its text alone, without a terminating zero (again only when its answer
    // came after the link's wait).
    std::set<std::string> settings;
    for (const auto& f : unit.Log())
        if (f.command == LINK_CMD_WIFI_TEXT)
            settings.emplace(f.payload.begin(), f.payload.end());
    settings.erase("Get_HotSSID:");
    EXPECT_EQ(settings, (std::set<std::string>{"Set_HotSSID:Van", "Set_HotPW:87654321"}));

    // A module that never answers: nine sends, then the command is given up; the link goes on.
    auto k = unit.Knobs();
    // Only the module text frames are ignored; parameter traffic still gets its answers.
    k.ignoreCommands = {LINK_CMD_WIFI_TEXT};
    unit.SetKnobs(k);
    // Clearing the log makes the count below hold only the restart command's sends.
    unit.ClearLog();
    QueueWifiCommand(WIFI_SET_RESTART, "Set_Restart:");
    ASSERT_TRUE(Eventually([] { return GetWifiCommand(WIFI_SET_RESTART).pending == 0; }, 20s));
    EXPECT_EQ(unit.CountReceived(LINK_CMD_WIFI_TEXT), WIFI_CMD_MAX_TRIES - 1);
    EXPECT_EQ(GetWifiCommand(WIFI_SET_RESTART).replied, 0);
    EXPECT_EQ(boxes.Count("Restart:OK"), 0);
    // An edit after the given-up command still reaches the unit, so the link kept running.
    SetParam(PARAM_CH_LEVEL + 7, 0x0707);
    EXPECT_TRUE(Eventually([&] { return unit.Reg(PARAM_CH_LEVEL + 7) == 0x0707; }));
}

TEST_F(SerialLinkThread, AnUpgradeAndACheckBlockRaisedAsRequestsGoOverTheLine)
{
    sim::SimSerialPort port(unit);
    UseSerial(LINK_TYPE_SERIAL, port.Path());
    // Two blocks of 4096 firmware bytes.
    const auto firmware = fwtest::Firmware(2 * 4096);
    const std::string path = (m_dir / "dsp1.bin").string();
    {
        const auto file = fwtest::PackageFile(FW_TYPE_DSP1, firmware);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    // The upgrade request reads its package from this path; it is cleared at the end of the test.
    SetUpgradeFilePath(FW_TYPE_DSP1, path);
    Start();
    ASSERT_TRUE(WaitConnected());

    // Blocks of 259 payload bytes (length byte 0xFF) pass the raw line unchanged.
    RaiseLinkRequest(LINK_REQ_UPGRADE_DSP1);
    EXPECT_TRUE(boxes.WaitFor("升级成功!", 30s));
    EXPECT_EQ(unit.Firmware(), firmware);
    EXPECT_TRUE(Eventually([] { return g_LinkRequest[0].load() == 0; }));  // cleared after the box
    EXPECT_EQ(g_LinkRequest[LINK_REQ_UPGRADE_DSP1], 0);

    std::array<std::uint8_t, 25> block{};
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(0x11 * (i % 16));  // CR, XON, XOFF among them
    // The 25 bytes run 0x00, 0x11, ... 0xFF, then 0x00 to 0x88 again: with i = 9, for instance,
    // the byte is 0x99.
    SetCheckBlock(block);
    RaiseLinkRequest(LINK_REQ_CHECK_BLOCK);
    EXPECT_TRUE(boxes.WaitFor("Save successfully!", 10s));
    sim::Bytes sent;
    for (const auto& f : unit.Log())
        if (f.command == LINK_CMD_CHECK_WRITE)
            sent = f.payload;
    // The unit must receive the length 25 followed by the block unchanged; the loop above keeps
    // the last check-write frame.
    sim::Bytes expected{25};
    expected.insert(expected.end(), block.begin(), block.end());
    EXPECT_EQ(sent, expected);
    SetUpgradeFilePath(FW_TYPE_DSP1, "");
}

TEST_F(SerialLinkThread, APulledCableEndsTheConnectionAndAnotherPortIsFound)
{
    auto first = std::make_unique<sim::SimSerialPort>(unit);
    std::vector<std::string> listed{first->Path()};
    // The port source is called from the link thread while the test swaps the list, so both sides
    // take the mutex.
    std::mutex lock;
    SetSerialPortSourceForTesting([&] {
        std::lock_guard<std::mutex> g(lock);
        return listed;
    });
    SetTransportFactoryForTesting([] { return std::make_shared<SerialLinkTransport>(LINK_TYPE_SERIAL); });
    Start();
    ASSERT_TRUE(WaitConnected());
    first->Unplug();
    // The last reported state must be disconnected before the replacement port is listed.
    ASSERT_TRUE(Eventually([&] { return main.States().back() == LINK_STATE_DISCONNECTED; }));
    sim::SimSerialPort second(unit);
    {
        std::lock_guard<std::mutex> g(lock);
        listed = {second.Path()};
    }
    // Two connected notifications: the first connection and the one on the second port.
    EXPECT_TRUE(Eventually([&] { return main.Count(NOTIFY_LINK_STATE, LINK_STATE_CONNECTED) >= 2; }));
    EXPECT_EQ(OpenComPortPath(), second.Path());
    Stop();
}

}  // namespace
