/*
 * Keeps one state entry per module command, indexed like the command texts, and moves each entry
 * through a cycle under one lock. QueueWifiCommand sets an entry's text and marks it pending, and
 * NextWifiSend hands pending texts out, counting tries when asked. ParseWifiReply matches an
 * incoming text to an entry, stores its number or text and marks it replied; TakeWifiReply or
 * ShowWifiConfirmations then consume that mark. Datagrams are filtered by AcceptWifiDatagram
 * before parsing, and Get_IP answers also add to the client list.
 */
#include "device/wifi/wifi_commands.h"

#include "device/link/wifi_reply.h"
#include "device/wifi/wifi_clients.h"
#include "text/message_boxes.h"

#include <array>
#include <mutex>

namespace {

// Indexed by command entry. Empty strings are skipped by MatchWifiReply, and table order decides
// which prefix wins when a text holds more than one.
constexpr std::array<const char*, WIFI_CMD_COUNT> kCommandTexts = {
    "Get_IP:",       "Get_LinkIP:",
    "Get_WiFiMode:", "Get_TCPPort:",
    "Get_UDPPort:",  "Get_RouteSSID:",
    "Get_RoutePW:",  "Get_HotSSID:",
    "Get_HotPW:",    "",
    "Set_WiFiMode:", "Set_RouteSSID:",
    "Set_RoutePW:",  "Set_HotSSID:",
    "Set_HotPW:",    "Set_Restore:",
    "Set_Restart:",  "",
};

std::mutex g_wifiLock;
// Shared by the discovery thread and other callers; every read or write goes through g_wifiLock.
std::array<WifiCmdEntry, WIFI_CMD_COUNT> g_WifiCmd;

bool InTable(int entry) { return entry >= 0 && entry < WIFI_CMD_COUNT; }

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

struct Confirmation {
    int first;
    int second;  // -1: one entry
    const char* text;
};
// A pair is confirmed only once both of its entries have replied; a single entry needs only its
// own reply.
constexpr Confirmation kConfirmations[] = {
    {WIFI_SET_ROUTE_SSID, WIFI_SET_ROUTE_PW, "Set RouteS:OK"},
    {WIFI_SET_HOT_SSID, WIFI_SET_HOT_PW, "Set Hot:OK"},
    {WIFI_SET_WIFI_MODE, -1, "WiFiMode:OK"},
    {WIFI_SET_RESTORE, -1, "Restore:OK"},
    {WIFI_SET_RESTART, -1, "Restart:OK"},
};

}  // namespace

const char* WifiCommandText(int entry) { return InTable(entry) ? kCommandTexts[entry] : ""; }

// Reads hex digits of either case from the first length characters. A space shifts in a zero digit
// and any other character is skipped, so "1 2" gives 0x102. With more than eight digits, the
// oldest are pushed out of the 32 bits.
std::uint32_t ParseHexText(int length, const char* text)
{
    std::uint32_t number = 0;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == ' ') {
            number <<= 4;
        } else if (const int digit = HexDigit(c); digit >= 0) {
            number = (number << 4) + static_cast<std::uint32_t>(digit);
        }
    }
    return number;
}

// Takes decimal digits only and skips anything else, so "80x80" gives 8080; an overflow wraps
// modulo 2^32.
std::uint32_t ParseDecimalText(const char* text, int length)
{
    std::uint32_t number = 0;
    for (int i = 0; i < length; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            number = number * 10u + static_cast<std::uint32_t>(text[i] - '0');
    return number;
}

// The first entry in table order whose prefix occurs anywhere in the text wins, and rest is
// everything after that prefix. Callers treat a negative entry as no match.
WifiReplyMatch MatchWifiReply(const std::string& text)
{
    for (int entry = 0; entry < WIFI_CMD_COUNT; ++entry) {
        const std::string prefix = kCommandTexts[entry];
        if (prefix.empty())
            continue;
        const std::size_t at = text.find(prefix);
        if (at == std::string::npos)
            continue;
        WifiReplyMatch m;
        m.entry = entry;
        m.rest = text.substr(at + prefix.size());
        return m;
    }
    return {};
}

// A datagram with a terminator or trailing padding yields only the text before the first zero
// byte.
std::string WifiReplyTextOf(int length, const std::uint8_t* bytes)
{
    if (length <= 0 || bytes == nullptr)
        return {};
    // The text ends at its terminating zero, if it carries one.
    int n = 0;
    while (n < length && bytes[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
}

// Address and mode replies are read as hex, port replies as decimal: "Get_TCPPort:8080" gives
// 8080. An empty rest, or any other entry, gives no number.
std::optional<std::uint32_t> WifiReplyNumber(const WifiReplyMatch& m)
{
    const int n = static_cast<int>(m.rest.size());
    switch (m.entry) {
    case WIFI_GET_IP:
    case WIFI_GET_LINK_IP:
    case WIFI_GET_WIFI_MODE:
        if (n == 0)
            return std::nullopt;
        return ParseHexText(n, m.rest.data());
    case WIFI_GET_TCP_PORT:
    case WIFI_GET_UDP_PORT:
        if (n == 0)
            return std::nullopt;
        return ParseDecimalText(m.rest.data(), n);
    default:
        return std::nullopt;
    }
}

// A Get_IP answer is taken only when the address it names is not zero and equals the sender's
// address. The sender must also qualify: while no unit is chosen or known, any sender does;
// otherwise only the unit. Every other reply must come from the known unit, so with deviceIp 0
// none is taken.
bool AcceptWifiDatagram(const std::string& text, std::uint32_t source, std::uint32_t deviceIp, bool unitChosen)
{
    const WifiReplyMatch m = MatchWifiReply(text);
    if (m.entry < 0)
        return false;
    const bool fromUnit = deviceIp != 0 && source == deviceIp;
    if (m.entry == WIFI_GET_IP) {
        const auto named = WifiReplyNumber(m);
        const bool listening = !unitChosen || deviceIp == 0 || fromUnit;
        return listening && named && *named == source && source != 0;
    }
    return fromUnit;
}

void ParseWifiReply(int length, const std::uint8_t* text)
{
    const std::string reply = WifiReplyTextOf(length, text);
    const WifiReplyMatch m = MatchWifiReply(reply);
    if (m.entry < 0)
        return;
    std::uint32_t value = 0;
    switch (m.entry) {
    case WIFI_GET_IP:
    case WIFI_GET_LINK_IP:
    case WIFI_GET_WIFI_MODE:
    case WIFI_GET_TCP_PORT:
    case WIFI_GET_UDP_PORT: {
        // A number reply without a number changes nothing.
        const auto number = WifiReplyNumber(m);
        if (!number)
            return;
        value = *number;
        break;
    }
    case WIFI_GET_ROUTE_SSID:
    case WIFI_GET_ROUTE_PW:
    case WIFI_GET_HOT_SSID:
    case WIFI_GET_HOT_PW:
        // Text replies keep the whole reply in the entry, and the value is the length of what
        // follows the prefix.
        StoreWifiReplyText(m.entry, reply);
        value = static_cast<std::uint32_t>(m.rest.size());
        break;
    default:
        break;
    }
    {
        std::lock_guard<std::mutex> lock(g_wifiLock);
        WifiCmdEntry& e = g_WifiCmd[static_cast<std::size_t>(m.entry)];
        // Only the getters before WIFI_SET_WIFI_MODE store a value; a setter's reply just marks it
        // replied and ends its pending state.
        if (m.entry < WIFI_SET_WIFI_MODE)
            e.value = value;
        e.replied = 1;
        e.pending = 0;
        e.retries = 0;
    }
    // Each accepted Get_IP answer offers its address to the client list, which ignores an address
    // already listed.
    if (m.entry == WIFI_GET_IP)
        AddWifiClient(value);
}

void ClearWifiCommands()
{
    std::lock_guard<std::mutex> lock(g_wifiLock);
    for (auto& e : g_WifiCmd)
        e = WifiCmdEntry{};
}

WifiCmdEntry GetWifiCommand(int entry)
{
    std::lock_guard<std::mutex> lock(g_wifiLock);
    return InTable(entry) ? g_WifiCmd[static_cast<std::size_t>(entry)] : WifiCmdEntry{};
}

// Replaces any earlier text and restarts the try count.
void QueueWifiCommand(int entry, const std::string& text)
{
    if (!InTable(entry))
        return;
    std::lock_guard<std::mutex> lock(g_wifiLock);
    WifiCmdEntry& e = g_WifiCmd[static_cast<std::size_t>(entry)];
    e.text = text;
    e.retries = 0;
    e.pending = 1;
}

void StoreWifiReplyText(int entry, const std::string& text)
{
    if (!InTable(entry))
        return;
    std::lock_guard<std::mutex> lock(g_wifiLock);
    g_WifiCmd[static_cast<std::size_t>(entry)].text = text;
}

// Hands a reply out once: the replied mark is cleared, so a second call gives nothing until the
// next reply comes.
std::optional<std::uint32_t> TakeWifiReply(int entry)
{
    if (!InTable(entry))
        return std::nullopt;
    std::lock_guard<std::mutex> lock(g_wifiLock);
    WifiCmdEntry& e = g_WifiCmd[static_cast<std::size_t>(entry)];
    if (!e.replied)
        return std::nullopt;
    e.replied = 0;
    return e.value;
}

// Scans from the caller's cursor to the end of the queue and stops at the first pending entry
// without moving past it, so the same entry comes back on each call until a reply clears it. A
// cursor out of range restarts at 0, including the end position left by a scan that found nothing.
std::optional<WifiSend> NextWifiSend(int& cursor, bool countTries)
{
    std::lock_guard<std::mutex> lock(g_wifiLock);
    if (cursor < 0 || cursor >= WIFI_CMD_QUEUE_END)
        cursor = 0;
    for (; cursor < WIFI_CMD_QUEUE_END; ++cursor) {
        WifiCmdEntry& e = g_WifiCmd[static_cast<std::size_t>(cursor)];
        if (e.pending == 0)
            continue;
        // With counted tries, the call that brings retries to WIFI_CMD_MAX_TRIES drops the entry
        // and returns it with empty text.
        if (countTries && ++e.retries >= WIFI_CMD_MAX_TRIES) {
            e.retries = 0;
            e.pending = 0;
            return WifiSend{cursor, {}};
        }
        return WifiSend{cursor, e.text};
    }
    return std::nullopt;
}

// Each confirmation's marks are checked and cleared under the lock, and the message box is shown
// after the lock is released. A pair with only one entry replied keeps that mark until the other
// entry replies.
void ShowWifiConfirmations()
{
    for (const Confirmation& c : kConfirmations) {
        {
            std::lock_guard<std::mutex> lock(g_wifiLock);
            WifiCmdEntry& a = g_WifiCmd[static_cast<std::size_t>(c.first)];
            if (!a.replied)
                continue;
            if (c.second >= 0) {
                WifiCmdEntry& b = g_WifiCmd[static_cast<std::size_t>(c.second)];
                if (!b.replied)
                    continue;
                b.replied = 0;
            }
            a.replied = 0;
        }
        ShowMessage(MB_OK, c.text, "WiFi");
    }
}
