// The choice among several units end to end: the WiFi transport finds two simulated units on
// loopback, asks the main window to choose, the main window runs the client choice dialog as
// it does in the program, the user double-clicks one, and the connection goes to that unit.
#include "device/link/link_messages.h"
#include "device/link/link_state.h"
#include "device/link/link_timings.h"
#include "device/link/link_transport.h"
#include "device/wifi/tcp_link.h"
#include "device/wifi/udp_discovery.h"
#include "device/wifi/wifi_clients.h"
#include "device/wifi/wifi_commands.h"
#include "device/wifi/wifi_state.h"
#include "device/wifi/wifi_transport.h"
#include "pages/wifi/ui/wifi_unit_choice.h"
#include "sim/sim_wifi.h"
#include "support/link_test_timings.h"
#include "support/widget_events.h"
#include "support/wifi_test_network.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

using wifitest::PcAddress;

// The main window's part: the chooser, run modally, its address stored in g_DeviceIp.
class MainWindowStandIn : public MessageWindow {
public:
    // Runs the chooser modally on this thread and stores its address in g_DeviceIp before
    // returning, so the transport's request is answered the way the main window answers it. Any
    // other message goes to the base handler.
    LRESULT OnMessage(UINT msg, WPARAM w, LPARAM l) override
    {
        if (msg == WM_PARAM_NOTIFY && w == NOTIFY_CHOOSE_WIFI) {
            // Counted so the test can check that two answering units produce exactly one request
            // to choose.
            ++asked;
            CWinWIFI_User dlg(this);
            dlg.m_nClientIp = 0;
            dlg.DoModal();
            g_DeviceIp = dlg.m_nClientIp;
            return 1;
        }
        return MessageWindow::OnMessage(msg, w, l);
    }
    int asked = 0;
};

TEST(WifiChoiceE2E, TheUnitDoubleClickedInTheDialogIsTheOneConnected)
{
    linktest::UseLinkTestTimings();
    wifitest::UseTestNetwork();
    // The probe wait is raised for this test only. It goes back to the defaults with the other
    // timings at the end of the test.
    g_LinkTimings.tcpProbeWaitMs = 1000;
    // Link state left by earlier tests is reset: the link is marked running, any raised stop is
    // cleared and any pending reply is dropped before Connect starts.
    g_LinkRunning = 1;
    g_LinkStop.Clear();
    g_hReplySem.Reset();

    // Two simulated units sit on different loopback addresses but use the same discovery and
    // connection ports as the transport.
    sim::SimUnit a, b;
    sim::SimWifiUnit unitA(a, sim::Loopback(2), g_UdpPort, g_TcpPort);
    sim::SimWifiUnit unitB(b, sim::Loopback(3), g_UdpPort, g_TcpPort);

    MainWindowStandIn main;
    g_pMainWnd = main.GetSafeHwnd();
    QStringList shown;
    // Runs inside the chooser's modal loop. It records every listed address, then double-clicks
    // the row of the unit at the third loopback address.
    CDialog::SetModalHookForTesting([&](CDialog& d) {
        // Pending events are handled first, so the rows are read after the list has been filled.
        QCoreApplication::processEvents();
        QTableWidget* list = static_cast<CWinWIFI_User&>(d).ClientList();
        for (int r = 0; r < list->rowCount(); ++r)
            shown << list->item(r, 0)->text();
        const auto hits = list->findItems(QStringLiteral("127.0.0.3"), Qt::MatchExactly);
        ASSERT_EQ(hits.size(), 1);
        const QPoint at = list->visualItemRect(hits.front()).center();
        ev::DoubleClick(list->viewport(), at);
    });

    auto transport = std::make_shared<WifiLinkTransport>();
    SetLinkTransport(transport);
    std::atomic<bool> connected{false};
    std::thread link([&] {
        transport->Connect();
        connected = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!connected && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    // On timeout the link is stopped so that Connect returns and the thread can be joined instead
    // of blocking the test.
    if (!connected) {
        g_LinkRunning = 0;
        g_LinkStop.Raise();
    }
    link.join();
    CDialog::SetModalHookForTesting(nullptr);

    EXPECT_TRUE(connected);
    EXPECT_EQ(main.asked, 1);
    // Sorted so the check does not depend on which unit answered first.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"127.0.0.2", "127.0.0.3"}));
    EXPECT_EQ(g_DeviceIp, sim::Loopback(3));
    EXPECT_EQ(unitB.Connections(), 1);
    EXPECT_EQ(unitA.Connections(), 0);

    // Teardown undoes every global this test changed: the transport, the main window handle, the
    // test network and the timings. g_LinkRunning is set back to 1 only after the transport is
    // closed.
    g_LinkRunning = 0;
    transport->Close();
    transport->Release();
    SetLinkTransport(nullptr);
    g_pMainWnd = 0;
    wifitest::LeaveTestNetwork();
    g_LinkRunning = 1;
    g_LinkTimings = LinkTimings{};
}

}  // namespace
