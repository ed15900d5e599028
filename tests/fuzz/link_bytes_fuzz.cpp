// Fuzz target: arbitrary bytes from the unit, delivered in pieces, through the receiver
// and every reply handler.
#include "device/link/link_receiver.h"
#include "device/link/link_state.h"
#include "device/params/param_store.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ClearRxBuffer();
    if (size < 2)
        return 0;
    // First byte: piece size (0 = all at once); second: whether a sender waits; third:
    // the preset of a transfer in progress.
    const int piece = data[0];
    g_WaitReply = data[1] & 1;
    g_PresetInTransfer = (data[1] >> 1) & 7;
    data += 2;
    size -= 2;
    for (std::size_t at = 0; at < size;) {
        const std::size_t n =
            piece == 0 ? size - at : std::min<std::size_t>(static_cast<std::size_t>(piece), size - at);
        OnLinkBytes(static_cast<int>(n), data + at);
        at += n;
    }
    g_hReplySem.Reset();
    return 0;
}
