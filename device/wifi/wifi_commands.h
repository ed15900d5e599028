// The unit's WiFi module speaks short ASCII texts: a command ("Get_IP:") and a reply made of
// the command text followed by the answer. This is the table of those commands, what a
// reply does to it, and the two queues that send the pending ones.
//
// The table is shared by the link thread (poll-loop queue), the receivers (replies through
// the link's frames) and the discovery thread (UDP texts); it sits behind one lock and is
// read and written through the functions below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

inline constexpr int WIFI_CMD_COUNT = 18;
// The queues walk entries 0..16.
inline constexpr int WIFI_CMD_QUEUE_END = 17;
// The poll-loop queue gives a command up after this many tries.
inline constexpr int WIFI_CMD_MAX_TRIES = 10;

enum WifiCmd : int {
    WIFI_GET_IP = 0,
    WIFI_GET_LINK_IP = 1,
    WIFI_GET_WIFI_MODE = 2,
    WIFI_GET_TCP_PORT = 3,
    WIFI_GET_UDP_PORT = 4,
    WIFI_GET_ROUTE_SSID = 5,
    WIFI_GET_ROUTE_PW = 6,
    WIFI_GET_HOT_SSID = 7,
    WIFI_GET_HOT_PW = 8,
    WIFI_SET_WIFI_MODE = 10,
    WIFI_SET_ROUTE_SSID = 11,
    WIFI_SET_ROUTE_PW = 12,
    WIFI_SET_HOT_SSID = 13,
    WIFI_SET_HOT_PW = 14,
    WIFI_SET_RESTORE = 15,
    WIFI_SET_RESTART = 16,
};

// One command of the module.
struct WifiCmdEntry {
    std::uint8_t replied = 0;  // 1 after its reply; cleared by whoever consumes it
    std::uint8_t pending = 0;  // > 0 while it waits to be sent
    std::uint32_t value = 0;   // number of the reply, or the characters after a text reply's prefix
    std::uint8_t retries = 0;  // times sent by the poll-loop queue since it became pending
    std::string text;          // the command text; a text query's whole reply once it came
};

// The command text of an entry ("Get_IP:" ...); empty for entries 9 and 17.
const char* WifiCommandText(int entry);

// Numbers in reply texts, never reading past length. Hexadecimal: a blank shifts the number
// left by 4 bits, a hex digit shifts it and adds the digit, anything else is skipped.
// Decimal: each digit gives number * 10 + digit, anything else is skipped. Both wrap at 32
// bits.
std::uint32_t ParseHexText(int length, const char* text);
std::uint32_t ParseDecimalText(const char* text, int length);

// Which command a reply answers: the first command text of the table found anywhere in the
// reply decides, and nothing else is looked at.
struct WifiReplyMatch {
    int entry = -1;    // -1: no command text in the reply
    std::string rest;  // the characters after the command text
};
WifiReplyMatch MatchWifiReply(const std::string& text);
// A reply's bytes as text: up to length, or to a terminating zero inside it.
std::string WifiReplyTextOf(int length, const std::uint8_t* bytes);
// The number a number reply carries (entries 0..4); none for another reply or when nothing
// follows the command text.
std::optional<std::uint32_t> WifiReplyNumber(const WifiReplyMatch& m);

// Whether a datagram from source with this text is taken. Once a unit is chosen (unitChosen,
// with deviceIp known) only the unit's own datagrams are. Before that, an answer to
// "Get_IP:" is taken when the address it names is the sender's own, and every other reply
// only from the unit (deviceIp, 0 while none is known).
bool AcceptWifiDatagram(const std::string& text, std::uint32_t source, std::uint32_t deviceIp, bool unitChosen);

// ParseWifiReply (the receivers' entry) is declared with the link's receiver; it updates
// the table from one reply text and adds a "Get_IP:" answer to the WiFi client list.

// Clears every entry (the link starts).
void ClearWifiCommands();
// A copy of one entry (an empty one for an index outside the table).
WifiCmdEntry GetWifiCommand(int entry);
// Makes an entry pending with the text to send.
void QueueWifiCommand(int entry, const std::string& text);
// Replaces an entry's text with a copy of the given text.
void StoreWifiReplyText(int entry, const std::string& text);

// The value of an entry that has replied, clearing its replied mark; none when it has not.
std::optional<std::uint32_t> TakeWifiReply(int entry);

// The first pending entry from the cursor on (the cursor restarts at 0 when it reached the
// end), with the text to send. The cursor stays on the entry, so it goes out again on the
// next pass until its reply clears it; with none pending the cursor moves past the end.
// countTries (the poll-loop queue): the entry's tries are counted, and at the tenth it is
// given up (pending and tries cleared) and nothing is sent.
struct WifiSend {
    int entry;
    std::string text;  // empty when the entry was given up
};
std::optional<WifiSend> NextWifiSend(int& cursor, bool countTries);

// The confirmation boxes for the set commands whose replies are all in ("Set RouteS:OK" for
// entries 11 and 12, ...); each box clears the replied marks it tested. Caption "WiFi".
void ShowWifiConfirmations();
