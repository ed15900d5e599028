/*
 * Holds the answering units' addresses behind one lock that every accessor takes. GetWifiClients
 * returns a copy of the list, so callers read it without holding the lock while receivers keep
 * appending.
 */
#include "device/wifi/wifi_clients.h"

#include <algorithm>
#include <mutex>

namespace {
std::mutex g_clientsLock;
WifiClientList g_WifiClients;
}  // namespace

void ClearWifiClients()
{
    std::lock_guard<std::mutex> lock(g_clientsLock);
    g_WifiClients.addresses.clear();
}

// Unlike AddWifiClient, this appends repeats; only the cap is checked.
void AppendWifiClient(std::uint32_t address)
{
    std::lock_guard<std::mutex> lock(g_clientsLock);
    if (g_WifiClients.Count() < WIFI_MAX_CLIENTS)
        g_WifiClients.addresses.push_back(address);
}

void AddWifiClient(std::uint32_t address)
{
    std::lock_guard<std::mutex> lock(g_clientsLock);
    auto& list = g_WifiClients.addresses;
    if (g_WifiClients.Count() < WIFI_MAX_CLIENTS && std::find(list.begin(), list.end(), address) == list.end())
        list.push_back(address);
}

WifiClientList GetWifiClients()
{
    std::lock_guard<std::mutex> lock(g_clientsLock);
    return g_WifiClients;
}

int WifiClientCount()
{
    std::lock_guard<std::mutex> lock(g_clientsLock);
    return g_WifiClients.Count();
}
