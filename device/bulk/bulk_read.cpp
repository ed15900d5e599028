// The full read of the unit's image and the display refresh after it.
#include "device/bulk/bulk_transfer.h"
#include "device/link/link_box.h"
#include "device/link/link_messages.h"
#include "device/link/link_notify.h"
#include "device/link/link_requests.h"
#include "device/link/link_send.h"
#include "device/link/link_slots.h"
#include "device/link/link_state.h"
#include "device/link/link_texts.h"
#include "device/link/link_timings.h"
#include "device/link/link_transport.h"
#include "device/link/progress.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "device/protocol/link_payloads.h"
#include "platform/clock.h"

namespace {
int CountReceived() { return CountChanged(g_Param, PARAM_COUNT - 1); }
}  // namespace

int ReadAllParams()
{
    const LinkTimings& t = g_LinkTimings;
    for (int n = 0; n < PARAM_COUNT; ++n) {
        g_Param[n].retries = 0;
        g_Param[n].changed = 0;
    }
    IdentifyDevice();
    // A fresh connection has no current-preset reply yet: ask for it before deciding.
    if (!g_CurPresetKnown)
        SendAndWaitFor(LINK_CMD_READ_PARAMS, ParamNumbersPayload({PARAM_CUR_PRESET}), g_ReplyWaitMs,
                       [] { return g_CurPresetKnown != 0; });
    if (g_CurPresetLocked) {
        LinkBox(LINK_TXT_ENCRYPTED);
        return 1;
    }
    // Every register is read from here on: a read asked for before (a value the link withdrew
    // from a locked unit, say) is answered by this one.
    for (int n = 0; n < PARAM_COUNT; ++n)
        g_Param[n].readRequest = 0;
    ProgressShow(PARAM_COUNT, LINK_TXT_READ_DEVICE);

    // The unit streams its whole image when asked.
    const auto transport = CurrentLinkTransport();
    if (!transport || transport->StreamsWholeImage()) {
        for (int attempt = 0; attempt < LINK_STREAM_TRIES && g_LinkRunning; ++attempt) {
            SendFrame(LINK_CMD_DUMP_ALL, {0x00});
            LinkSleep(t.streamStartMs);
            if (CountReceived() > LINK_STREAM_STARTED)
                break;
            if (!IsLinkAlive()) {
                ProgressHide();
                return 0;
            }
        }
    }
    // Wait for the stream until it is (nearly) complete, or, once it has started, until its
    // count has stopped growing: records lost on the way never come, and the gap filling
    // below asks for them.
    int shown = -1;
    std::uint64_t grewAt = TickMs();
    for (int step = 0; step < LINK_STREAM_WAIT_STEPS && g_LinkRunning; ++step) {
        const int count = CountReceived();
        if (count > shown) {
            ProgressAdvance(count);
            shown = count;
            grewAt = TickMs();
        }
        if (count >= LINK_STREAM_ENOUGH)
            break;
        if (count > LINK_STREAM_STARTED && TickMs() - grewAt >= static_cast<std::uint64_t>(t.streamStallMs))
            break;
        LinkSleep(t.streamStepMs);
    }

    // Fill the gaps: each request asks for up to 25 missing records from the cursor on.
    g_ReadCursor = 0;
    int count = 0;
    for (int pass = 0; pass < LINK_GAP_PASSES; ++pass) {
        count = 0;
        int advanced = 0;
        for (int n = 0; n < PARAM_COUNT && g_Connected && g_LinkRunning; ++n) {
            if (g_Param[n].changed) {
                ++count;
                continue;
            }
            WithReplyWait([] { RequestParamRead(CURSOR_CONTINUE, READ_REQUEST_COUNT); }, g_ReadWaitMs);
            if (count > advanced) {
                ProgressAdvance(count);
                advanced = count;
            }
        }
        ProgressAdvance(count);
        if (!g_Connected || !g_LinkRunning) {
            ProgressHide();
            LinkBox(LINK_TXT_READ_FAILED);
            return 0;
        }
        LinkSleep(t.gapPassPauseMs);
    }
    ProgressAdvance(count);
    LinkSleep(t.readEndPauseMs);
    ProgressHide();
    return 1;
}

void SyncAllParams()
{
    if (ReadAllParams())
        ShowReadParams();
}

void ShowReadParams()
{
    ProgressHide();
    ProgressShow(PARAM_COUNT, LINK_TXT_UPDATE_DISPLAY);
    LinkSleep(g_LinkTimings.refreshStartMs);
    for (int n = 0; n < PARAM_COUNT; ++n) {
        if (g_Param[n].changed.exchange(0))
            PostLinkNotify(NOTIFY_PARAM, n);
        if (n % LINK_REFRESH_BAR_STEP == 1)
            ProgressAdvance(n);
    }
    PostLinkNotify(NOTIFY_OP_DONE, 0);
    // Says whose read it was: the request whose sequence read (0: a new connection's read).
    PostLinkNotify(NOTIFY_SYNC_DONE, RunningRequest());
    LinkSleep(g_LinkTimings.refreshEndMs);
    ProgressHide();
}
