// The units that answered WiFi discovery: their distinct IPv4 addresses (host order), in the
// order of their first answer, at most WIFI_MAX_CLIENTS of them (answers beyond are not
// listed: no flood of answers can grow the list without bound). Written by the receivers,
// read by the link thread and by the client choice dialog.
#pragma once

#include <cstdint>
#include <vector>

// As many hosts as a /24 network holds.
inline constexpr int WIFI_MAX_CLIENTS = 254;

struct WifiClientList {
    std::vector<std::uint32_t> addresses;
    int Count() const { return static_cast<int>(addresses.size()); }
};

// g_WifiClients, through its lock.
void ClearWifiClients();
// Appends the address while the list has room.
void AppendWifiClient(std::uint32_t address);
// Appends the address only when it is not listed yet and the list has room.
void AddWifiClient(std::uint32_t address);
WifiClientList GetWifiClients();
int WifiClientCount();
