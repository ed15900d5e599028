// The program over WiFi end to end: the real main window and link thread with the WiFi
// transport, two simulated units answering discovery on loopback. The main window asks the
// user to choose, the user double-clicks one unit in the client list, and that unit is the
// one connected and read; the other is never connected.
#include "device/thread/transport_choice.h"
#include "device/wifi/tcp_link.h"
#include "device/wifi/udp_discovery.h"
#include "device/wifi/wifi_clients.h"
#include "device/wifi/wifi_commands.h"
#include "device/wifi/wifi_state.h"
#include "device/wifi/wifi_transport.h"
#include "pages/wifi/ui/wifi_unit_choice.h"
#include "sim/sim_wifi.h"
#include "support/link_test_timings.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"
#include "support/wifi_test_network.h"

#include <QTableWidget>

namespace {

using namespace apptest;

using wifitest::PcAddress;

class MainWindowWifi : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        linktest::UseLinkTestTimings();
        wifitest::UseTestNetwork();
        SetTransportFactoryForTesting([] { return std::make_shared<WifiLinkTransport>(); });
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        SetTransportFactoryForTesting(nullptr);
        wifitest::LeaveTestNetwork();
    }
    // A unit whose image carries the fixture's mark of a whole read and its own main source.
    static void Prepare(sim::SimUnit& u, std::uint16_t source)
    {
        u.SetReg(kSyncMark, kSyncMarkValue);
        u.SetReg(PARAM_MAIN_SOURCE, source);
    }
};

TEST_F(MainWindowWifi, TheUnitChosenAmongSeveralIsTheOneConnectedAndRead)
{
    sim::SimUnit a, b;
    Prepare(a, 2);
    Prepare(b, 6);
    sim::SimWifiUnit unitA(a, sim::Loopback(2), g_UdpPort, g_TcpPort);
    sim::SimWifiUnit unitB(b, sim::Loopback(3), g_UdpPort, g_TcpPort);

    QStringList listed;
    QString picked;
    int choices = 0;
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitConnected(w));
            ASSERT_TRUE(WaitUntil([] { return g_Param[kSyncMark].value == kSyncMarkValue; }, 30000));
            ASSERT_EQ(choices, 1);
            // The row double-clicked decides, not the unit discovery heard last.
            const bool pickedB = picked == QStringLiteral("127.0.0.3");
            sim::SimUnit& chosen = pickedB ? b : a;
            sim::SimUnit& other = pickedB ? a : b;
            sim::SimWifiUnit& chosenWifi = pickedB ? unitB : unitA;
            sim::SimWifiUnit& otherWifi = pickedB ? unitA : unitB;
            EXPECT_EQ(g_DeviceIp.load(), chosenWifi.Ip());
            EXPECT_EQ(g_Param[PARAM_MAIN_SOURCE].value, chosen.Reg(PARAM_MAIN_SOURCE));
            // The full read waits for a stream that TCP never asks for, so the link may
            // connect to the unit once more after that silence; never to the other one.
            EXPECT_GE(chosenWifi.Connections(), 1);
            EXPECT_EQ(otherWifi.Connections(), 0);
            // Edits go to the chosen unit.
            SetParam(PARAM_CH_LEVEL + 1, 0x0321);
            EXPECT_TRUE(WaitUntil([&] { return chosen.Reg(PARAM_CH_LEVEL + 1) == 0x0321; }));
            EXPECT_NE(other.Reg(PARAM_CH_LEVEL + 1), 0x0321);
        },
        [&](CDialog& d) {
            auto* chooser = dynamic_cast<CWinWIFI_User*>(&d);
            ASSERT_TRUE(chooser);
            ++choices;
            QCoreApplication::processEvents();
            QTableWidget* list = chooser->ClientList();
            for (int r = 0; r < list->rowCount(); ++r)
                listed << list->item(r, 0)->text();
            // The first row: the dialog's own answer without a double click is the last one.
            ASSERT_EQ(list->rowCount(), 2);
            picked = list->item(0, 0)->text();
            ev::DoubleClick(list->viewport(), list->visualItemRect(list->item(0, 0)).center());
        });
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"127.0.0.2", "127.0.0.3"}));
    EXPECT_FALSE(linkRunningAfterClose);
    EXPECT_FALSE(IsUdpDiscoveryRunning()) << "discovery outlived the link";
    EXPECT_EQ(IsTcpReaderRunning(), 0);
    EXPECT_EQ(threadsAfter, threadsBefore) << "a thread of the WiFi link outlived the window";
}

}  // namespace
