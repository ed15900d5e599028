// The units that answered WiFi discovery: their distinct IPv4 addresses (host order), in the
// order of their first answer. Written by the receivers, read by the link thread and by the
// client choice dialog.
#pragma once

#include <cstdint>
#include <vector>

struct WifiClientList {
    std::vector<std::uint32_t> addresses;
    int Count() const { return static_cast<int>(addresses.size()); }
};

// g_WifiClients, through its lock.
void ClearWifiClients();
void AppendWifiClient(std::uint32_t address);
// Appends the address only when it is not listed yet.
void AddWifiClient(std::uint32_t address);
WifiClientList GetWifiClients();
int WifiClientCount();
