// The WiFi module's command table: numbers in reply texts, what each reply does to the table
// and the client list, the two send queues, the confirmation boxes, which datagrams are
// taken from whom, and the PC's own address.
#include "device/link/wifi_reply.h"
#include "device/wifi/local_ip.h"
#include "device/wifi/wifi_clients.h"
#include "device/wifi/wifi_commands.h"
#include "platform/message_box_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Reply(const std::string& text)
{
    ParseWifiReply(static_cast<int>(text.size()), reinterpret_cast<const std::uint8_t*>(text.data()));
}

class WifiCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearWifiCommands();
        ClearWifiClients();
    }
    void TearDown() override
    {
        ClearWifiCommands();
        ClearWifiClients();
    }
};

TEST(WifiNumbers, HexAndDecimalTextsAsTheModuleWritesThem)
{
    struct {
        const char* text;
        std::uint32_t hex;
        std::uint32_t dec;
    } cases[] = {
        {"C0A80105", 0xC0A80105u, 80105u},   // letters are skipped by the decimal reading
        {"c0a8 0105", 0x0A800105u, 80105u},  // a blank shifts by one digit; nine digits keep the last eight
        {"1010\r\n", 0x1010u, 1010u},
        {"", 0u, 0u},
        {"x-y", 0u, 0u},
        {"123456789ABCDEF", 0x89ABCDEFu, 123456789u},  // wraps at 32 bits
    };
    for (const auto& c : cases) {
        const int n = static_cast<int>(std::strlen(c.text));
        EXPECT_EQ(ParseHexText(n, c.text), c.hex) << c.text;
        EXPECT_EQ(ParseDecimalText(c.text, n), c.dec) << c.text;
    }
    EXPECT_EQ(ParseDecimalText("Port 8080", 9), 8080u);
    EXPECT_EQ(ParseDecimalText("99999999999", 11), static_cast<std::uint32_t>(99999999999ull & 0xFFFFFFFFull));
    // Only length characters are read: the digits after it do not count.
    EXPECT_EQ(ParseDecimalText("12345", 2), 12u);
    EXPECT_EQ(ParseHexText(2, "ABCD"), 0xABu);
}

TEST_F(WifiCommands, AddressRepliesFillTheClientListOnceEach)
{
    Reply("Get_IP:C0A80105");
    Reply("Get_IP:C0A80105");
    Reply("Get_IP:C0A80107");
    Reply("Get_IP:C0A80105");
    EXPECT_EQ(GetWifiClients().addresses, (std::vector<std::uint32_t>{0xC0A80105u, 0xC0A80107u}));
    const WifiCmdEntry e = GetWifiCommand(WIFI_GET_IP);
    EXPECT_EQ(e.replied, 1);
    EXPECT_EQ(e.value, 0xC0A80105u);  // the last answer

    // The command text alone is not an answer.
    ClearWifiCommands();
    Reply("Get_IP:");
    EXPECT_EQ(GetWifiCommand(WIFI_GET_IP).replied, 0);
    EXPECT_EQ(WifiClientCount(), 2);
}

TEST_F(WifiCommands, EachReplyUpdatesItsEntry)
{
    QueueWifiCommand(WIFI_GET_ROUTE_SSID, "Get_RouteSSID:");
    QueueWifiCommand(WIFI_GET_TCP_PORT, "Get_TCPPort:");
    Reply("Get_RouteSSID:abc");
    Reply("Get_HotSSID:xyz");
    Reply("Get_TCPPort:1010");
    Reply("Get_WiFiMode:0A");
    Reply("Get_LinkIP:C0A80102");

    const WifiCmdEntry ssid = GetWifiCommand(WIFI_GET_ROUTE_SSID);
    EXPECT_EQ(ssid.text, "Get_RouteSSID:abc");
    EXPECT_EQ(ssid.value, 3u);
    EXPECT_EQ(ssid.pending, 0);
    EXPECT_EQ(ssid.replied, 1);
    EXPECT_EQ(GetWifiCommand(WIFI_GET_HOT_SSID).value, 3u);
    EXPECT_EQ(GetWifiCommand(WIFI_GET_TCP_PORT).value, 1010u);
    EXPECT_EQ(GetWifiCommand(WIFI_GET_TCP_PORT).pending, 0);
    EXPECT_EQ(GetWifiCommand(WIFI_GET_WIFI_MODE).value, 10u);
    EXPECT_EQ(GetWifiCommand(WIFI_GET_LINK_IP).value, 0xC0A80102u);
    // Only a Get_IP answer lists a unit.
    EXPECT_EQ(WifiClientCount(), 0);
}

TEST_F(WifiCommands, TheFirstCommandOfTheTableInTheReplyDecides)
{
    Reply("Set_RouteSSID:OK Set_RoutePW:OK");
    EXPECT_EQ(GetWifiCommand(WIFI_SET_ROUTE_SSID).replied, 1);
    EXPECT_EQ(GetWifiCommand(WIFI_SET_ROUTE_PW).replied, 0);

    // Found anywhere in the text; what follows the command text is the answer.
    Reply("\r\n+Get_UDPPort:2020");
    EXPECT_EQ(GetWifiCommand(WIFI_GET_UDP_PORT).value, 2020u);

    // A text with no command of the table changes nothing.
    Reply("HELLO");
    Reply("");
    ParseWifiReply(0, nullptr);
    for (int entry = 0; entry < WIFI_CMD_COUNT; ++entry) {
        if (entry != WIFI_SET_ROUTE_SSID && entry != WIFI_GET_UDP_PORT) {
            EXPECT_EQ(GetWifiCommand(entry).replied, 0) << entry;
        }
    }
}

TEST_F(WifiCommands, ATextReplyEndsAtItsTerminatingZero)
{
    const std::uint8_t bytes[] = {'G', 'e', 't', '_', 'H', 'o', 't', 'P', 'W', ':', 'p', 'w', 0, 'z', 'z'};
    ParseWifiReply(static_cast<int>(sizeof bytes), bytes);
    const WifiCmdEntry e = GetWifiCommand(WIFI_GET_HOT_PW);
    EXPECT_EQ(e.text, "Get_HotPW:pw");
    EXPECT_EQ(e.value, 2u);
}

TEST_F(WifiCommands, PollQueueSendsThePendingEntryUntilAnsweredAndGivesUpAtTheTenthTry)
{
    QueueWifiCommand(WIFI_GET_WIFI_MODE, "Get_WiFiMode:");
    QueueWifiCommand(WIFI_SET_RESTART, "Set_Restart:");
    int cursor = 0;
    for (int pass = 1; pass <= 9; ++pass) {
        const auto send = NextWifiSend(cursor, true);
        ASSERT_TRUE(send);
        EXPECT_EQ(send->entry, WIFI_GET_WIFI_MODE);
        EXPECT_EQ(send->text, "Get_WiFiMode:");
        EXPECT_EQ(GetWifiCommand(WIFI_GET_WIFI_MODE).retries, pass);
    }
    // The tenth try gives it up without sending.
    auto send = NextWifiSend(cursor, true);
    ASSERT_TRUE(send);
    EXPECT_EQ(send->entry, WIFI_GET_WIFI_MODE);
    EXPECT_TRUE(send->text.empty());
    EXPECT_EQ(GetWifiCommand(WIFI_GET_WIFI_MODE).pending, 0);
    EXPECT_EQ(GetWifiCommand(WIFI_GET_WIFI_MODE).retries, 0);
    // Then the next pending entry; its reply ends it.
    send = NextWifiSend(cursor, true);
    ASSERT_TRUE(send);
    EXPECT_EQ(send->entry, WIFI_SET_RESTART);
    Reply("Set_Restart:OK");
    EXPECT_FALSE(NextWifiSend(cursor, true));
    EXPECT_EQ(cursor, WIFI_CMD_QUEUE_END);
    // Nothing pending: the cursor starts over and finds nothing.
    EXPECT_FALSE(NextWifiSend(cursor, true));
}

TEST_F(WifiCommands, DiscoveryQueueNeverGivesUpAndWrapsAround)
{
    int cursor = 5;
    QueueWifiCommand(WIFI_GET_LINK_IP, "Get_LinkIP:");
    EXPECT_FALSE(NextWifiSend(cursor, false));  // entry 1 lies behind the cursor
    for (int pass = 0; pass < 20; ++pass) {
        const auto send = NextWifiSend(cursor, false);
        ASSERT_TRUE(send);
        EXPECT_EQ(send->entry, WIFI_GET_LINK_IP);
    }
    EXPECT_EQ(GetWifiCommand(WIFI_GET_LINK_IP).retries, 0);
    EXPECT_EQ(GetWifiCommand(WIFI_GET_LINK_IP).pending, 1);
}

TEST_F(WifiCommands, TakingAReplyConsumesIt)
{
    EXPECT_FALSE(TakeWifiReply(WIFI_GET_IP));
    Reply("Get_IP:0A000002");
    EXPECT_EQ(TakeWifiReply(WIFI_GET_IP), 0x0A000002u);
    EXPECT_FALSE(TakeWifiReply(WIFI_GET_IP));
    EXPECT_FALSE(TakeWifiReply(-1));
    EXPECT_FALSE(TakeWifiReply(WIFI_CMD_COUNT));
}

class BoxRecorder : public MessageBoxHost {
public:
    int Show(const MessageBoxRequest& r) override
    {
        boxes.push_back(r.caption + "|" + r.text);
        return IDOK;
    }
    std::vector<std::string> boxes;
};

TEST_F(WifiCommands, ConfirmationsComeWhenEveryReplyOfTheirSetIsIn)
{
    BoxRecorder recorder;
    SetMessageBoxHost(&recorder);
    Reply("Set_RouteSSID:OK");
    Reply("Set_HotPW:OK");
    Reply("Set_WiFiMode:OK");
    ShowWifiConfirmations();
    EXPECT_EQ(recorder.boxes, (std::vector<std::string>{"WiFi|WiFiMode:OK"}));
    // The half-answered pairs keep their marks; the box shown cleared its own.
    EXPECT_EQ(GetWifiCommand(WIFI_SET_ROUTE_SSID).replied, 1);
    EXPECT_EQ(GetWifiCommand(WIFI_SET_WIFI_MODE).replied, 0);

    Reply("Set_RoutePW:OK");
    Reply("Set_HotSSID:OK");
    Reply("Set_Restore:OK");
    Reply("Set_Restart:OK");
    recorder.boxes.clear();
    ShowWifiConfirmations();
    EXPECT_EQ(recorder.boxes, (std::vector<std::string>{"WiFi|Set RouteS:OK", "WiFi|Set Hot:OK", "WiFi|Restore:OK",
                                                        "WiFi|Restart:OK"}));
    recorder.boxes.clear();
    ShowWifiConfirmations();
    EXPECT_TRUE(recorder.boxes.empty());
    SetMessageBoxHost(nullptr);
}

TEST(WifiDatagrams, AnswersAreTakenOnlyFromTheUnitTheyComeFrom)
{
    const std::uint32_t unit = 0xC0A80105u, other = 0xC0A80109u;
    struct {
        const char* text;
        std::uint32_t source;
        std::uint32_t device;
        bool chosen;
        bool taken;
    } cases[] = {
        {"Get_IP:C0A80105", unit, 0, false, true},    // a unit names itself
        {"Get_IP:C0A80105", other, 0, false, false},  // one host naming another
        {"Get_IP:C0A80105", other, unit, false, false},
        {"Get_IP:C0A80109", other, unit, false, true},  // while looking, a second unit answers
        {"Get_IP:", unit, 0, false, false},
        // Once a unit is chosen, no other host is listened to, even naming itself.
        {"Get_IP:C0A80109", other, unit, true, false},
        {"Get_IP:C0A80105", unit, unit, true, true},
        {"Get_IP:C0A80109", other, 0, true, true},  // chosen, but the unit is not known
        {"Get_LinkIP:0", unit, unit, false, true},
        {"Get_LinkIP:0", other, unit, false, false},  // who holds the unit: only the unit says
        {"Get_LinkIP:0", other, unit, true, false},
        {"Get_LinkIP:0", unit, 0, false, false},  // no unit known yet
        {"Set_WiFiMode:OK", unit, unit, true, true},
        {"Set_WiFiMode:OK", other, unit, false, false},
        {"nonsense", unit, unit, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AcceptWifiDatagram(c.text, c.source, c.device, c.chosen), c.taken)
            << c.text << " from " << c.source << (c.chosen ? " chosen" : "");
}

TEST(LocalIp, RealtekAdaptersDecideAsTheRuleSays)
{
    const std::uint32_t host = 0x0A000005u;
    const NetAdapter wifi{"wlp2s0 Realtek", AdapterKind::Wireless, 0xC0A80011u};
    const NetAdapter wifiNoAddress{"wlp2s0 Realtek", AdapterKind::Wireless, 0};
    const NetAdapter eth1{"enp1s0 Realtek", AdapterKind::Ethernet, 0xC0A80021u};
    const NetAdapter eth2{"enp4s0 Realtek", AdapterKind::Ethernet, 0xC0A80022u};
    const NetAdapter hostEth{"enp5s0 Realtek", AdapterKind::Ethernet, host};
    const NetAdapter intel{"wlan0", AdapterKind::Wireless, 0xC0A80031u};
    const NetAdapter loopback{"lo", AdapterKind::Other, 0x7F000001u};
    struct {
        std::uint32_t hostIp;
        std::vector<NetAdapter> adapters;
        std::uint32_t picked;
    } cases[] = {
        {host, {eth1, hostEth, wifi}, host},          // the host name's adapter first
        {host, {eth1, wifi, hostEth}, wifi.firstIp},  // a wireless one with an address wins at once
        {host, {eth1, eth2}, eth2.firstIp},           // else the last Ethernet one
        {host, {eth1, wifiNoAddress}, eth1.firstIp},
        {0, {intel, loopback}, WIFI_DEFAULT_LOCAL_IP},  // no Realtek adapter: the default
        {0, {}, WIFI_DEFAULT_LOCAL_IP},
        {0, {hostEth}, host},  // no host address matches nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickLocalIpFrom(c.hostIp, c.adapters), c.picked);
}

TEST(LocalIp, ThisMachineGivesAnAddressAtOnce)
{
    // The host name here may resolve to a loopback address: that never makes it wait.
    const std::uint32_t host = HostNameIp();
    EXPECT_NE(host >> 24, 127u);
    EXPECT_NE(PickLocalIp(), 0u);
}

TEST(WifiClients, AppendKeepsEveryAnswerAddKeepsOne)
{
    ClearWifiClients();
    AppendWifiClient(7);
    AppendWifiClient(7);
    AddWifiClient(7);
    AddWifiClient(9);
    EXPECT_EQ(GetWifiClients().addresses, (std::vector<std::uint32_t>{7, 7, 9}));
    EXPECT_EQ(WifiClientCount(), 3);
    ClearWifiClients();
    EXPECT_EQ(GetWifiClients().Count(), 0);
}

TEST_F(WifiCommands, AFloodOfAnswersListsNoMoreThan254Units)
{
    // 1000 distinct addresses answer: the first 254 are listed, in order, the rest are not.
    char text[32];
    for (std::uint32_t i = 0; i < 1000; ++i) {
        std::snprintf(text, sizeof text, "Get_IP:%08X", 0x0A000000u + i);
        Reply(text);
    }
    const auto listed = GetWifiClients().addresses;
    ASSERT_EQ(listed.size(), 254u);
    EXPECT_EQ(listed.front(), 0x0A000000u);
    EXPECT_EQ(listed.back(), 0x0A000000u + 253u);
    for (int i = 0; i < 300; ++i)
        AppendWifiClient(1);
    EXPECT_EQ(WifiClientCount(), 254);
}

}  // namespace
