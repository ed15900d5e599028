/*
 * Sends the check block to the unit as a count byte followed by the bytes, retries while no
 * acknowledgement has arrived, and shows the outcome in a box.
 */
#include "device/firmware/check_block.h"

#include "device/link/link_box.h"
#include "device/link/link_send.h"
#include "device/link/link_state.h"
#include "device/link/link_texts.h"
#include "device/link/link_timings.h"
#include "device/protocol/link_protocol.h"

#include <algorithm>
#include <vector>

int WriteCheckBlock()
{
    const LinkTimings& t = g_LinkTimings;
    const auto block = GetCheckBlock();
    // The count, then the bytes.
    std::vector<std::uint8_t> payload(1 + block.size());
    payload[0] = static_cast<std::uint8_t>(block.size());
    std::copy(block.begin(), block.end(), payload.begin() + 1);
    // Cleared first, so an acknowledgement left from an earlier write neither ends the tries nor
    // counts as success.
    g_AckCheckBlock = 0;
    // Stops after CHECK_WRITE_TRIES tries, once any nonzero acknowledgement arrives, or when the
    // link stops.
    for (int attempt = 0; attempt < CHECK_WRITE_TRIES && g_AckCheckBlock == 0 && g_LinkRunning; ++attempt)
        WithReplyWait([&] { SendFrame(LINK_CMD_CHECK_WRITE, payload); }, t.checkWriteWaitMs, t.checkWritePauseMs);
    // Only CHECK_WRITE_CONFIRMED counts: any other nonzero acknowledgement ends the tries but
    // reports failure.
    if (g_AckCheckBlock == CHECK_WRITE_CONFIRMED) {
        LinkBox(LINK_TXT_SAVE_OK);
        return 1;
    }
    LinkBox(LINK_TXT_SAVE_FAILED);
    return 0;
}
