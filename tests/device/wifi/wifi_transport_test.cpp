// The WiFi transport on loopback, with simulated units on 127.0.0.2, 127.0.0.3 ... and the
// ports of each test: discovery with several units answering, who may say which host holds
// a unit, the choice among several, the TCP connection and its probe, the module's texts and
// their confirmations, a peer that goes away, and the link thread over TCP.
#include "device/link/link_requests.h"
#include "device/link/link_send.h"
#include "device/link/link_timings.h"
#include "device/params/param_map.h"
#include "device/protocol/link_frame.h"
#include "device/protocol/link_payloads.h"
#include "device/thread/transport_choice.h"
#include "device/wifi/tcp_link.h"
#include "device/wifi/udp_discovery.h"
#include "device/wifi/wifi_clients.h"
#include "device/wifi/wifi_commands.h"
#include "device/wifi/wifi_state.h"
#include "device/wifi/wifi_transport.h"
#include "platform/message_box_host.h"
#include "sim/sim_wifi.h"
#include "support/link_fixture.h"
#include "support/link_harness.h"
#include "support/refused_threads.h"
#include "support/wifi_test_network.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

using namespace std::chrono_literals;
using sim::Loopback;
using standin::Eventually;

using wifitest::LeaveTestNetwork;
using wifitest::PcAddress;
using wifitest::UseTestNetwork;

class BoxRecorder : public MessageBoxHost {
public:
    int Show(const MessageBoxRequest& r) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_boxes.push_back(r.caption + "|" + r.text);
        return IDOK;
    }
    std::vector<std::string> Boxes()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_boxes;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_boxes;
};

// The main window: records, and answers the choice among several units with one of them.
class ChoosingMainWindow : public standin::FakeMainWindow {
public:
    LRESULT HandleMessage(UINT msg, WPARAM w, LPARAM l) override
    {
        if (msg == WM_PARAM_NOTIFY && w == NOTIFY_CHOOSE_WIFI) {
            // The unit discovery did not end on, so the choice is what decides.
            listed = GetWifiClients().addresses;
            for (std::uint32_t ip : listed)
                if (ip != g_DeviceIp.load()) {
                    chosen = ip;
                    break;
                }
            g_DeviceIp = chosen;
        }
        return FakeMainWindow::HandleMessage(msg, w, l);
    }
    std::vector<std::uint32_t> listed;
    std::uint32_t chosen = 0;
};

class WifiTransport : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        g_LinkRunning = 1;
        UseTestNetwork();
        transport = std::make_shared<WifiLinkTransport>();
        SetLinkTransport(transport);
        g_SilenceMs = TCP_TIMINGS.silenceMs;
        g_MaxMiss = TCP_TIMINGS.maxMiss;
        g_pMainWnd = main.Handle();
        SetMessageBoxHost(&boxes);
    }
    void TearDown() override
    {
        g_LinkRunning = 0;
        g_LinkStop.Raise();
        if (connector.joinable())
            connector.join();
        SetMessageBoxHost(nullptr);
        g_pMainWnd = 0;
        LeaveTestNetwork();
        SetLinkTransport(nullptr);
        LinkTest::TearDown();
    }
    // Connects as the link thread does, on a thread of its own.
    void StartConnect()
    {
        connected = false;
        connector = std::thread([this] {
            transport->Connect();
            connected = true;
        });
    }
    bool WaitConnect(std::chrono::milliseconds timeout = 10s)
    {
        const bool done = Eventually([&] { return connected.load(); }, timeout);
        if (done)
            connector.join();
        return done;
    }

    std::shared_ptr<WifiLinkTransport> transport;
    ChoosingMainWindow main;
    BoxRecorder boxes;
    std::thread connector;
    std::atomic<bool> connected{false};
};

TEST_F(WifiTransport, DiscoveryListsEveryUnitOnceInTheOrderTheyAnswered)
{
    sim::SimUnit a, b, c, liar;
    sim::SimWifiUnit unitA(a, Loopback(2), g_UdpPort, g_TcpPort);
    sim::SimWifiUnit unitB(b, Loopback(3), g_UdpPort, g_TcpPort);
    sim::SimWifiUnit unitC(c, Loopback(4), g_UdpPort, g_TcpPort);
    // A host that answers with an address not its own is not a unit to connect to.
    sim::SimWifiUnit other(liar, Loopback(5), g_UdpPort, g_TcpPort);
    auto k = other.Knobs();
    k.claimIp = Loopback(9);
    other.SetKnobs(k);

    StartUdpDiscovery();
    ASSERT_TRUE(Eventually([] { return WifiClientCount() >= 3 && g_LinkedHostIp.load() == 0; }));
    std::this_thread::sleep_for(300ms);
    // Each once (in the order their answers happened to come in).
    auto listed = GetWifiClients().addresses;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::uint32_t>{Loopback(2), Loopback(3), Loopback(4)}));
    EXPECT_EQ(g_LocalIp, PcAddress());
    const std::uint32_t device = g_DeviceIp;
    EXPECT_TRUE(device == Loopback(2) || device == Loopback(3) || device == Loopback(4)) << device;
    for (sim::SimWifiUnit* u : {&unitA, &unitB, &unitC})
        EXPECT_GE(u->CountTexts("Get_IP:"), 1);
    StopUdpDiscovery();
    EXPECT_FALSE(IsUdpDiscoveryRunning());
}

TEST_F(WifiTransport, OnlyTheUnitSaysWhichHostHoldsIt)
{
    g_UdpLocalPort = sim::SimWifiUnit::FreePort();
    sim::SimUnit a, r;
    sim::SimWifiUnit unit(a, Loopback(2), g_UdpPort, g_TcpPort);
    auto k = unit.Knobs();
    k.linkedHost = Loopback(7);
    unit.SetKnobs(k);
    sim::SimWifiUnit rogue(r, Loopback(6), sim::SimWifiUnit::FreePort(), sim::SimWifiUnit::FreePort());

    StartUdpDiscovery();
    ASSERT_TRUE(Eventually([] { return g_LinkedHostIp.load() == Loopback(7); }));
    for (int i = 0; i < 20; ++i) {
        rogue.SendText(PcAddress(), g_UdpLocalPort, "Get_LinkIP:00000000");
        rogue.SendText(PcAddress(), g_UdpLocalPort, "Set_Restart:OK");
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(g_LinkedHostIp, Loopback(7));
    EXPECT_EQ(g_DeviceIp, Loopback(2));
    EXPECT_EQ(GetWifiCommand(WIFI_SET_RESTART).replied, 0);
    // The unit asks again and again while another host holds it; once free, it says so.
    EXPECT_GE(unit.CountTexts("Get_LinkIP:"), 2);
    k.linkedHost = 0;
    unit.SetKnobs(k);
    EXPECT_TRUE(Eventually([] { return g_LinkedHostIp.load() == 0; }));
}

// A datagram from 127.0.x.y (host order address), as from a host of its own.
void SendFrom(std::uint32_t from, int port, const std::string& text)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(from);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(PcAddress());
    EXPECT_EQ(::sendto(fd, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(text.size()));
    ::close(fd);
}

std::string GetIpText(std::uint32_t ip)
{
    char text[32];
    std::snprintf(text, sizeof text, "Get_IP:%08X", ip);
    return text;
}

// Waits until the discovery thread has read every datagram sent to it so far: the unit is
// given a new network name now, so its answer naming it was sent, and comes in, behind them.
bool DatagramsRead(sim::SimWifiUnit& unit, const std::string& token)
{
    auto k = unit.Knobs();
    k.settings["RouteSSID"] = token;
    unit.SetKnobs(k);
    // A query or its answer can be lost as any datagram can (a loaded machine drops them
    // when the socket is full): it is asked again until answered.
    for (int attempt = 0; attempt < 10; ++attempt) {
        QueueWifiCommand(WIFI_GET_ROUTE_SSID, "Get_RouteSSID:");
        if (Eventually([&] { return GetWifiCommand(WIFI_GET_ROUTE_SSID).text == "Get_RouteSSID:" + token; }, 2s))
            return true;
    }
    return false;
}

TEST_F(WifiTransport, AfterConnectingAnotherHostNamingItselfCannotMoveTheLink)
{
    g_UdpLocalPort = sim::SimWifiUnit::FreePort();
    sim::SimUnit a;
    sim::SimWifiUnit unit(a, Loopback(2), g_UdpPort, g_TcpPort);
    StartConnect();
    ASSERT_TRUE(WaitConnect());
    ASSERT_EQ(g_DeviceIp, Loopback(2));
    const auto listed = GetWifiClients().addresses;

    // A host of the network answers "Get_IP:" with its own address, again and again.
    for (int i = 0; i < 10; ++i)
        SendFrom(Loopback(6), g_UdpLocalPort, GetIpText(Loopback(6)));
    ASSERT_TRUE(DatagramsRead(unit, "after spoofs"));
    EXPECT_EQ(g_DeviceIp, Loopback(2));
    EXPECT_EQ(GetWifiClients().addresses, listed);

    // The next connection, after a silence, goes to the unit again.
    g_SilenceMs = 1;
    std::this_thread::sleep_for(5ms);
    const auto frame = BuildLinkFrame(2, LINK_CMD_READ_PARAMS, std::vector<std::uint8_t>{0x0F, 0xC5}.data());
    transport->SendFrame(frame.data(), static_cast<int>(frame.size()));
    EXPECT_EQ(unit.Connections(), 2);
    EXPECT_EQ(transport->IsAlive(), 1);
}

TEST_F(WifiTransport, AFloodOfAnswersWhileLookingListsNoMoreThan254Units)
{
    g_UdpLocalPort = sim::SimWifiUnit::FreePort();
    sim::SimUnit a;
    sim::SimWifiUnit unit(a, Loopback(2), g_UdpPort, g_TcpPort);
    StartUdpDiscovery();
    ASSERT_TRUE(Eventually([] { return g_DeviceIp.load() == Loopback(2) && WifiClientCount() == 1; }));
    // 300 further hosts (127.0.1.1 ...), each naming itself, in batches the socket can hold.
    for (int batch = 0; batch < 6; ++batch) {
        for (int i = 0; i < 50; ++i) {
            const std::uint32_t host = 0x7F000100u + static_cast<std::uint32_t>(50 * batch + i + 1);
            SendFrom(host, g_UdpLocalPort, GetIpText(host));
        }
        ASSERT_TRUE(DatagramsRead(unit, "batch " + std::to_string(batch)));
    }
    const auto listed = GetWifiClients().addresses;
    ASSERT_EQ(listed.size(), 254u);
    EXPECT_EQ(listed.front(), Loopback(2));
    EXPECT_EQ(listed.back(), 0x7F000100u + 253u);
    // The first to answer is still the unit.
    EXPECT_EQ(g_DeviceIp, Loopback(2));
}

TEST_F(WifiTransport, RestartingDiscoveryLeavesExactlyOneRunning)
{
    sim::SimUnit a;
    sim::SimWifiUnit unit(a, Loopback(2), g_UdpPort, g_TcpPort);
    for (int i = 0; i < 5; ++i)
        StartUdpDiscovery();
    EXPECT_TRUE(IsUdpDiscoveryRunning());
    EXPECT_TRUE(Eventually([] { return g_DeviceIp.load() == Loopback(2); }));
    EXPECT_TRUE(IsUdpDiscoveryRunning());
    StopUdpDiscovery();
    StopUdpDiscovery();
    EXPECT_FALSE(IsUdpDiscoveryRunning());
    StartUdpDiscovery();
    EXPECT_TRUE(IsUdpDiscoveryRunning());
}

TEST_F(WifiTransport, ALocalPortThatCannotBeHadStillLeavesDiscoveryRunning)
{
    // Another program holds the local port (as port 1010 is out of reach without
    // privileges): discovery takes a port of the system's choice and still finds the unit.
    const int blocker = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(blocker, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(::bind(blocker, reinterpret_cast<const sockaddr*>(&any), sizeof any), 0);
    socklen_t length = sizeof any;
    ASSERT_EQ(::getsockname(blocker, reinterpret_cast<sockaddr*>(&any), &length), 0);
    g_UdpLocalPort = ntohs(any.sin_port);

    sim::SimUnit a;
    sim::SimWifiUnit unit(a, Loopback(2), g_UdpPort, g_TcpPort);
    StartUdpDiscovery();
    EXPECT_TRUE(Eventually([] { return g_DeviceIp.load() == Loopback(2); }));
    EXPECT_TRUE(IsUdpDiscoveryRunning());
    StopUdpDiscovery();
    ::close(blocker);
}

TEST_F(WifiTransport, OneUnitIsConnectedAndProbed)
{
    sim::SimUnit a;
    sim::SimWifiUnit unit(a, Loopback(2), g_UdpPort, g_TcpPort);
    StartConnect();
    ASSERT_TRUE(WaitConnect());
    EXPECT_EQ(g_DeviceIp, Loopback(2));
    EXPECT_EQ(unit.Connections(), 1);
    EXPECT_EQ(transport->IsAlive(), 1);
    EXPECT_EQ(g_Param[PARAM_PROBE].changed, 1);
    EXPECT_EQ(main.Count(NOTIFY_CHOOSE_WIFI), 0);
    EXPECT_GE(main.Count(NOTIFY_LINK_STATE, LINK_STATE_DISCONNECTED), 1);
    // Frames both ways over the connection.
    IdentifyDevice();
    EXPECT_TRUE(Eventually([] { return g_DeviceId.load() == UNIT_MODEL_CODE; }));
    a.SetReg(PARAM_MAIN_SOURCE, 6);
    RequestParamRead(PARAM_MAIN_SOURCE, 1);
    EXPECT_TRUE(Eventually([] { return g_Param[PARAM_MAIN_SOURCE].value == 6; }));
}

TEST_F(WifiTransport, AUnitHeldByAnotherHostIsWaitedForOneHeldByThisPcIsTakenAtOnce)
{
    sim::SimUnit a;
    sim::SimWifiUnit unit(a, Loopback(2), g_UdpPort, g_TcpPort);
    auto k = unit.Knobs();
    k.linkedHost = Loopback(7);
    unit.SetKnobs(k);
    // The wait is longer than the unit may be silent: still the new connection is probed
    // as it is, not reconnected at once.
    g_SilenceMs = 300;
    StartConnect();
    std::this_thread::sleep_for(600ms);
    EXPECT_FALSE(connected);
    EXPECT_EQ(unit.Connections(), 0);
    k.linkedHost = PcAddress();
    unit.SetKnobs(k);
    ASSERT_TRUE(WaitConnect());
    EXPECT_EQ(unit.Connections(), 1);
}

TEST_F(WifiTransport, WithSeveralUnitsTheUserChoosesBeforeAnyConnection)
{
    sim::SimUnit a, b;
    sim::SimWifiUnit unitA(a, Loopback(2), g_UdpPort, g_TcpPort);
    sim::SimWifiUnit unitB(b, Loopback(3), g_UdpPort, g_TcpPort);
    StartConnect();
    ASSERT_TRUE(WaitConnect());
    EXPECT_EQ(main.Count(NOTIFY_CHOOSE_WIFI, 2), 1);
    auto listed = main.listed;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::uint32_t>{Loopback(2), Loopback(3)}));
    ASSERT_NE(main.chosen, 0u);
    EXPECT_EQ(g_DeviceIp, main.chosen);
    sim::SimWifiUnit& picked = main.chosen == Loopback(2) ? unitA : unitB;
    sim::SimWifiUnit& left = main.chosen == Loopback(2) ? unitB : unitA;
    EXPECT_EQ(picked.Connections(), 1);
    EXPECT_EQ(left.Connections(), 0);
    // The list is emptied once the choice is made.
    EXPECT_EQ(WifiClientCount(), 0);
}

TEST_F(WifiTransport, AStoppedLinkIsNeverStartedAgainByConnecting)
{
    g_LinkRunning = 0;
    StartConnect();
    ASSERT_TRUE(WaitConnect(2s));
    EXPECT_EQ(g_LinkRunning, 0);
    EXPECT_EQ(transport->IsAlive(), 0);
}

TEST_F(WifiTransport, AReaderTheSystemRefusesIsAFailedConnectionThatIsClosedAgain)
{
    sim::SimUnit a;
    sim::SimWifiUnit unit(a, Loopback(2), g_UdpPort, g_TcpPort);
    {
        RefusedThreads refused("tcp reader", 1);
        g_DeviceIp = Loopback(2);
        EXPECT_NE(TcpConnect(), 0);
        EXPECT_EQ(refused.Asked(), 1);
        EXPECT_EQ(transport->IsAlive(), 0);
        const std::uint8_t frame[] = {0x80, 0x05, 0x06, 0x00, 0x00, 0x13, 0xC5};
        EXPECT_FALSE(TcpSend(frame, sizeof frame));
        // The unit saw the connection come and go.
        EXPECT_TRUE(Eventually([&] { return unit.Connections() == 1 && !unit.Connected(); }));
        EXPECT_EQ(a.CountReceived(LINK_CMD_READ_PARAMS), 0);
    }
    // Connecting tries again and gets there once a reader can be had.
    RefusedThreads refused("tcp reader", 2);
    StartConnect();
    ASSERT_TRUE(WaitConnect());
    EXPECT_EQ(refused.Asked(), 3);
    EXPECT_EQ(transport->IsAlive(), 1);
    EXPECT_EQ(g_Param[PARAM_PROBE].changed, 1);
    EXPECT_TRUE(Eventually([&] { return unit.Connections() == 4 && unit.Connected(); }));
}

TEST_F(WifiTransport, ADiscoveryTheSystemRefusesIsAskedForAgainUntilItRuns)
{
    sim::SimUnit a;
    sim::SimWifiUnit unit(a, Loopback(2), g_UdpPort, g_TcpPort);
    {
        RefusedThreads refused("discovery", 1);
        StartUdpDiscovery();
        EXPECT_EQ(refused.Asked(), 1);
        EXPECT_FALSE(IsUdpDiscoveryRunning());
        EXPECT_EQ(g_UdpDiscoveryOn, 0);
        StopUdpDiscovery();  // nothing to stop
    }
    // Connecting cannot find the unit without discovery: it asks for the thread again.
    RefusedThreads refused("discovery", 2);
    StartConnect();
    ASSERT_TRUE(WaitConnect());
    EXPECT_EQ(refused.Asked(), 3);
    EXPECT_TRUE(IsUdpDiscoveryRunning());
    EXPECT_EQ(g_DeviceIp, Loopback(2));
    EXPECT_EQ(unit.Connections(), 1);
}

TEST_F(WifiTransport, ModuleTextsGoToTheUnitAndTheirRepliesComeBack)
{
    sim::SimUnit a;
    sim::SimWifiUnit unit(a, Loopback(2), g_UdpPort, g_TcpPort);
    StartUdpDiscovery();
    ASSERT_TRUE(Eventually([] { return g_DeviceIp.load() == Loopback(2); }));

    QueueWifiCommand(WIFI_GET_ROUTE_SSID, "Get_RouteSSID:");
    ASSERT_TRUE(Eventually([] { return GetWifiCommand(WIFI_GET_ROUTE_SSID).replied == 1; }));
    const WifiCmdEntry ssid = GetWifiCommand(WIFI_GET_ROUTE_SSID);
    EXPECT_EQ(ssid.text, "Get_RouteSSID:Workshop");
    EXPECT_EQ(ssid.value, 8u);
    EXPECT_EQ(ssid.pending, 0);

    QueueWifiCommand(WIFI_SET_ROUTE_SSID, "Set_RouteSSID:Bay 2");
    QueueWifiCommand(WIFI_SET_ROUTE_PW, "Set_RoutePW:pa55");
    ASSERT_TRUE(Eventually([&] { return !boxes.Boxes().empty(); }));
    EXPECT_EQ(boxes.Boxes(), (std::vector<std::string>{"WiFi|Set RouteS:OK"}));
    EXPECT_EQ(unit.Setting("RouteSSID"), "Bay 2");
    EXPECT_EQ(unit.Setting("RoutePW"), "pa55");
    EXPECT_GE(unit.CountTexts("Set_RouteSSID:Bay 2"), 1);
}

TEST_F(WifiTransport, APeerThatGoesAwayEndsTheReaderAndASilentSendReconnects)
{
    sim::SimUnit a;
    sim::SimWifiUnit unit(a, Loopback(2), g_UdpPort, g_TcpPort);
    StartConnect();
    ASSERT_TRUE(WaitConnect());
    unit.DropConnection();
    ASSERT_TRUE(Eventually([] { return IsTcpReaderRunning() == 0; }));
    EXPECT_EQ(transport->IsAlive(), 0);
    // Sends into the closed connection fail without a signal.
    const auto frame = BuildLinkFrame(2, LINK_CMD_READ_PARAMS, std::vector<std::uint8_t>{0x0F, 0xC5}.data());
    bool failed = false;
    for (int i = 0; i < 5 && !failed; ++i)
        failed = !TcpSend(frame.data(), static_cast<int>(frame.size()));
    EXPECT_TRUE(failed);

    // The next frame finds the unit silent: a new connection, a ping, then the frame.
    a.ClearLog();
    g_SilenceMs = 1;
    std::this_thread::sleep_for(5ms);
    transport->SendFrame(frame.data(), static_cast<int>(frame.size()));
    EXPECT_EQ(unit.Connections(), 2);
    EXPECT_EQ(transport->IsAlive(), 1);
    ASSERT_TRUE(Eventually([&] { return a.Log().size() >= 2; }));
    const auto log = a.Log();
    EXPECT_EQ(sim::MakeFrame(log[0].command, log[0].payload), (sim::Bytes{0x80, 0x05, 0x06, 0x00, 0x00, 0x13, 0xC5}));
    EXPECT_EQ(log[1].payload, (sim::Bytes{0x0F, 0xC5}));
}

TEST_F(WifiTransport, ThePingKeepsTheWaitOfTheFrameThatFoundTheUnitSilent)
{
    sim::SimUnit a;
    sim::SimWifiUnit unit(a, Loopback(2), g_UdpPort, g_TcpPort);
    StartConnect();
    ASSERT_TRUE(WaitConnect());
    g_SilenceMs = 1;
    std::this_thread::sleep_for(5ms);
    a.SetReg(PARAM_MAIN_SOURCE, 3);
    // The reply to the frame itself still ends its wait at once.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(SendAndWait(LINK_CMD_READ_PARAMS, ParamNumbersPayload({PARAM_MAIN_SOURCE}), 3000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
    EXPECT_EQ(g_Param[PARAM_MAIN_SOURCE].value, 3);
    EXPECT_EQ(unit.Connections(), 2);  // it did reconnect and ping first
}

// The link thread over TCP.
class WifiLinkThread : public linktest::LinkE2E {
protected:
    void SetUp() override
    {
        LinkE2E::SetUp();
        UseTestNetwork();
        SetTransportFactoryForTesting([] { return std::make_shared<WifiLinkTransport>(); });
    }
    void TearDown() override
    {
        LinkE2E::TearDown();
        SetTransportFactoryForTesting(nullptr);
        LeaveTestNetwork();
    }
};

TEST_F(WifiLinkThread, ReadsTheImageSendsEditsAndSurvivesALostConnection)
{
    unit.SetReg(PARAM_CH_LEVEL + 4, 0x2345);
    sim::SimWifiUnit wifi(unit, Loopback(2), g_UdpPort, g_TcpPort);
    Start();
    ASSERT_TRUE(WaitConnected(30s));
    EXPECT_TRUE(TableMatchesUnit());
    // Over TCP the image is read without asking the unit to stream it.
    EXPECT_EQ(unit.CountReceived(LINK_CMD_DUMP_ALL), 0);
    SetParam(PARAM_CH_LEVEL + 1, 0x1111);
    EXPECT_TRUE(Eventually([&] { return unit.Reg(PARAM_CH_LEVEL + 1) == 0x1111; }));

    // The connection goes away: the link connects again (in place after a silence, or anew
    // when a write finds the receiver gone) and edits flow again. An edit made while a new
    // connection reads the unit anew gives way to the unit's image, so it is made again.
    wifi.DropConnection();
    ASSERT_TRUE(Eventually([] { return IsTcpReaderRunning() == 0; }));
    EXPECT_TRUE(Eventually([&] { return wifi.Connections() >= 2 && IsTcpReaderRunning() == 1; }, 30s));
    EXPECT_TRUE(Eventually(
        [&] {
            if (g_Param[PARAM_CH_LEVEL + 2].dirty == 0 && unit.Reg(PARAM_CH_LEVEL + 2) != 0x2222)
                SetParam(PARAM_CH_LEVEL + 2, 0x2222);
            return unit.Reg(PARAM_CH_LEVEL + 2) == 0x2222;
        },
        30s));
    EXPECT_GE(wifi.Connections(), 2);
    Stop();
    EXPECT_FALSE(IsUdpDiscoveryRunning());
    EXPECT_EQ(IsTcpReaderRunning(), 0);
}

}  // namespace
