/*
 * Keeps one pending request per slot, between the windows that raise it and the link thread that
 * serves it. A raise captures the request data, the link's file path and the connection under
 * g_requestLock, stamps them with a rising confirmation number and sets the slot's flag last.
 * NextLinkRequest picks the raised slot with the lowest number, and TakeLinkRequest lowers the
 * slot and copies its request out in one locked step. The connection and the unit's lock are then
 * checked again: a request that fails either is dropped, with a box naming its operation.
 * g_runningRequest keeps a taken request counted as busy until SetRunningRequest(0).
 */
#include "device/link/link_slots.h"

#include "device/link/link_box.h"
#include "device/link/link_state.h"
#include "device/link/link_texts.h"
#include "device/link/locked_unit_rules.h"
#include "device/link/unit_lock.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"

#include "platform/guarded.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

// In this file the flags change only under g_requestLock, but LinkRequestBusy and RequestSlotFree
// read them without it.
std::atomic<int> g_LinkRequest[LINK_REQ_COUNT];

namespace {
// Each slot's request, captured when the slot was raised; the lock pairs it with the slot.
std::mutex g_requestLock;
std::array<TakenLinkRequest, LINK_REQ_COUNT> g_requests;
// The confirmation number of each raised slot: the request confirmed first has the lowest.
std::array<std::uint64_t, LINK_REQ_COUNT> g_raisedAs{};
// Incremented under g_requestLock on each raise that succeeds, so the first raise gets 1 and no
// two raises share a number.
std::uint64_t g_lastRaise = 0;
std::atomic<int> g_runningRequest{0};
// Empty unless a test sets it; TakeLinkRequest calls it only for a request it hands over.
Guarded<RequestTakenHook> g_takenHook;

// Slot 0 is excluded because element 0 of g_LinkRequest is the upgrade's busy flag, not a request.
bool ValidSlot(int k) { return k > 0 && k < LINK_REQ_COUNT; }

// The file path is read before g_requestLock is taken. A full slot returns false and keeps the
// waiting request as it is.
bool Raise(int k, const LinkRequestData& data, unsigned connection)
{
    if (!ValidSlot(k))
        return false;
    TakenLinkRequest request{data, GetLinkFilePath(), connection};
    // Only the low byte is kept, so a preset of 0x105 becomes 5.
    request.data.preset &= 0xFF;
    std::lock_guard<std::mutex> lock(g_requestLock);
    if (g_LinkRequest[k] > 0)
        return false;
    g_requests[k] = std::move(request);
    g_raisedAs[k] = ++g_lastRaise;
    // The flag is set last, under the lock, so a taker that sees it raised also finds
    // g_requests[k] and g_raisedAs[k] filled in.
    g_LinkRequest[k] = 1;
    return true;
}

// Slots 2 and 11 share the load text, and the five upgrade slots share one text.
const LangText* OperationOf(int k)
{
    switch (k) {
    case LINK_REQ_SAVE_SCENE_FILE:
        return &LINK_TXT_OP_SAVE_SCENE_FILE;
    case LINK_REQ_LOAD_SCENE_FILE:
    case LINK_REQ_SEND_FILE_PRESET:
        return &LINK_TXT_OP_LOAD_SCENE_FILE;
    case LINK_REQ_RECALL_PRESET:
        return &LINK_TXT_OP_RECALL_PRESET;
    case LINK_REQ_UPGRADE_DSP1:
    case LINK_REQ_UPGRADE_PANEL:
    case LINK_REQ_UPGRADE_DSP4:
    case LINK_REQ_UPGRADE_DSP5:
    case LINK_REQ_UPGRADE_COMM:
        return &LINK_TXT_OP_UPGRADE;
    case LINK_REQ_SAVE_PRESET_NAME:
        return &LINK_TXT_OP_SAVE_PRESET_NAME;
    case LINK_REQ_CALL_ALT:
        return &LINK_TXT_OP_CALL_ALT;
    case LINK_REQ_SAVE_ALT:
        return &LINK_TXT_OP_SAVE_ALT;
    case LINK_REQ_FACTORY_RESET:
        return &LINK_TXT_OP_FACTORY_RESET;
    case LINK_REQ_DELETE_PRESET:
        return &LINK_TXT_OP_DELETE_PRESET;
    case LINK_REQ_SAVE_MACHINE_FILE:
        return &LINK_TXT_OP_SAVE_MACHINE_FILE;
    case LINK_REQ_LOAD_MACHINE_FILE:
        return &LINK_TXT_OP_LOAD_MACHINE_FILE;
    case LINK_REQ_CHECK_BLOCK:
        return &LINK_TXT_OP_CHECK_BLOCK;
    default:
        return nullptr;  // slot 3, and the reads nobody confirms: a refresh, a preset name
    }
}

// Nothing is shown for a slot without an operation, or while g_LinkRunning is 0.
void TellNotRun(int k)
{
    const std::string text = RequestNotRunText(k);
    if (!text.empty() && g_LinkRunning)
        LinkBox(text);
}

}  // namespace

bool RaiseLinkRequest(int k) { return RaiseLinkRequest(k, g_Param[PARAM_PRESET_CMD].value); }

bool RaiseLinkRequest(int k, int preset) { return RaiseLinkRequest(k, LinkRequestData{preset, {}}); }

bool RaiseLinkRequest(int k, const LinkRequestData& data) { return Raise(k, data, CurrentConnection()); }

bool RequestConnectionHolds(unsigned connection, int k)
{
    if (ConnectionIsCurrent(connection) && g_Connected == 1)
        return true;
    TellNotRun(k);
    return false;
}

bool RequestSlotFree(int k)
{
    if (!ValidSlot(k) || g_LinkRequest[k] <= 0)
        return true;
    LinkBox(LINK_TXT_REQUEST_WAITING);
    return false;
}

bool RaiseConfirmedRequest(unsigned connection, int k)
{
    return RaiseConfirmedRequest(connection, k, LinkRequestData{g_Param[PARAM_PRESET_CMD].value, {}});
}

bool RaiseConfirmedRequest(unsigned connection, int k, const LinkRequestData& data)
{
    // The connection is checked first, so a request of an ended connection is reported as not run
    // rather than as waiting.
    if (!ValidSlot(k) || !RequestConnectionHolds(connection, k))
        return false;
    if (Raise(k, data, connection))
        return true;
    LinkBox(LINK_TXT_REQUEST_WAITING);
    return false;
}

std::optional<TakenLinkRequest> TakeLinkRequest(int k)
{
    if (!ValidSlot(k))
        return std::nullopt;
    TakenLinkRequest request;
    {
        std::lock_guard<std::mutex> lock(g_requestLock);
        if (g_LinkRequest[k] <= 0)
            return std::nullopt;
        // Running before the slot is lowered, so that LinkRequestBusy never sees neither.
        g_runningRequest = k;
        g_LinkRequest[k] = 0;
        g_raisedAs[k] = 0;
        request = g_requests[k];
    }
    // This check and the lock check run after the lock is released, with the slot already lowered,
    // so a refused request is gone and is not kept for later.
    if (!RequestConnectionHolds(request.connection, k)) {
        g_runningRequest = 0;
        return std::nullopt;
    }
    // Confirmed before the unit reported its lock: what the lock closes does not run now.
    if (UnitReportsLocked() && !RequestRunsWhileLocked(k)) {
        const std::string text = RequestLockedText(k);
        if (!text.empty() && g_LinkRunning)
            LinkBox(text);
        g_runningRequest = 0;
        return std::nullopt;
    }
    if (const auto hook = g_takenHook.Get())
        hook(k);
    return request;
}

// For example, with slot 12 raised as number 7 and slot 4 as number 3, the scan returns 4.
int NextLinkRequest()
{
    std::lock_guard<std::mutex> lock(g_requestLock);
    int next = 0;
    for (int k = 1; k <= LINK_REQ_LAST; ++k)
        if (g_LinkRequest[k] > 0 && (next == 0 || g_raisedAs[k] < g_raisedAs[next]))
            next = k;
    return next;
}

// exchange(0) lowers each flag and tells whether it was raised in one step. The boxes open only
// after the lock is released.
void DropLinkRequests()
{
    std::vector<std::pair<std::uint64_t, int>> dropped;
    {
        std::lock_guard<std::mutex> lock(g_requestLock);
        for (int k = 1; k <= LINK_REQ_LAST; ++k)
            if (g_LinkRequest[k].exchange(0) > 0)
                dropped.emplace_back(g_raisedAs[k], k);
    }
    // Told in the order the user confirmed them.
    std::sort(dropped.begin(), dropped.end());
    for (const auto& request : dropped)
        TellNotRun(request.second);
}

void SetRunningRequest(int k) { g_runningRequest = k; }

int RunningRequest() { return g_runningRequest.load(); }

void SetRequestTakenHookForTesting(RequestTakenHook hook) { g_takenHook.Set(std::move(hook)); }

// These reads take no lock. Because TakeLinkRequest sets g_runningRequest before it lowers the
// slot, a request being handed over shows up as raised or as running.
bool LinkRequestBusy()
{
    if (g_runningRequest.load() != 0)
        return true;
    for (int k = 1; k <= LINK_REQ_LAST; ++k)
        if (g_LinkRequest[k].load() > 0)
            return true;
    return false;
}

std::string RequestNotRunText(int k)
{
    const LangText* operation = OperationOf(k);
    return operation ? FilledText(LINK_TXT_NOT_RUN, operation->Get()) : std::string();
}

std::string RequestLockedText(int k)
{
    const LangText* operation = OperationOf(k);
    return operation ? FilledText(LINK_TXT_NOT_RUN_LOCKED, operation->Get()) : std::string();
}
