// Fuzz target: texts from the unit's WiFi module and firmware package files, both outside
// input. A reply text of any bytes and length goes through the reply parser and the datagram
// check; what the table keeps must come from within the text. The same bytes, taken as a
// package file, go through the package check and decoding, which must never read outside
// the file.
#include "device/firmware/firmware_package.h"
#include "device/link/wifi_reply.h"
#include "device/wifi/wifi_clients.h"
#include "device/wifi/wifi_commands.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
void Check(bool ok)
{
    if (!ok)
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The receivers hand over exactly the bytes received: no terminator behind them.
    const std::vector<std::uint8_t> text(data, data + size);
    ClearWifiCommands();
    ClearWifiClients();
    ParseWifiReply(static_cast<int>(text.size()), text.data());
    AcceptWifiDatagram(WifiReplyTextOf(static_cast<int>(text.size()), text.data()), 0x7F000002u, 0x7F000002u, true);
    for (int entry = 0; entry < WIFI_CMD_COUNT; ++entry) {
        const WifiCmdEntry e = GetWifiCommand(entry);
        Check(e.text.size() <= size);
        if (entry >= WIFI_GET_ROUTE_SSID && entry <= WIFI_GET_HOT_PW && e.replied)
            Check(e.value <= size);
    }
    Check(WifiClientCount() <= 1);

    for (int type = 1; type <= 5; ++type) {
        FirmwarePackage package;
        if (package.Load(text, type) != PackageCheck::Ok)
            continue;
        Check(FW_DATA_OFFSET + 2 * static_cast<std::size_t>(package.Length()) <= size);
        std::vector<std::uint8_t> out(FW_BLOCK_SIZE);
        package.Decode(0, FW_BLOCK_SIZE, out.data());
        package.Decode(package.Length() > 0 ? package.Length() - 1 : 0, FW_BLOCK_SIZE, out.data());
    }
    return 0;
}
