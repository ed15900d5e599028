/*
 * Builds and sends the link's requests to the unit. Parameter reads and writes walk g_Param in a
 * circle from g_ReadCursor and g_WriteCursor, which persist between calls, so each call resumes
 * where the last one stopped. Each write is checked against the unit's lock as its frame is built.
 * Preset blocks, names, the probe, identification and the name-reading sequence go out through
 * SendFrame or SendAndWait.
 */
#include "device/link/link_requests.h"

#include "device/link/link_send.h"
#include "device/link/link_state.h"
#include "device/link/link_timings.h"
#include "device/link/locked_unit_rules.h"
#include "device/link/unit_lock.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "device/protocol/link_payloads.h"
#include "device/protocol/link_protocol.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {
// Past the last record, the walk wraps to record 0.
int NextParam(int n) { return n >= PARAM_COUNT - 1 ? 0 : n + 1; }
// An out-of-range cursor restarts the walk at record 0.
int ValidCursor(int n) { return n >= 0 && n < PARAM_COUNT ? n : 0; }
// Whether the lock the unit reports closes this write. Asked as each frame is built, so a
// value marked before the lock came, or stored in the moment it came, never reaches the unit.
bool LockCloses(int number, std::uint16_t value)
{
    return UnitReportsLocked() && !RecordWritableWhileLocked(number, value);
}
}  // namespace

void RequestParamRead(int start, int n)
{
    // CURSOR_CONTINUE keeps the stored cursor; with n <= 0 the call only moves it.
    if (start != CURSOR_CONTINUE)
        g_ReadCursor = start;
    if (n <= 0)
        return;
    std::vector<std::uint8_t> payload;
    int cur = ValidCursor(g_ReadCursor);
    // The walk makes at most one full turn and skips records already read. From cursor 10, with
    // record 11 read and n=3, it asks for 10, 12 and 13 and leaves the cursor on 13. A frame is
    // sent even when no number was pushed.
    for (int visited = 0; visited < PARAM_COUNT; ++visited) {
        ParamRecord& r = g_Param[cur];
        if (!r.changed) {
            PushWord(payload, cur);
            --n;
            // The last number of a full frame is also the first of the next call.
            if (n == 0 || payload.size() >= 2 * LINK_MAX_READ_ITEMS)
                break;
            CountReadRetry(r);
        }
        cur = NextParam(cur);
    }
    g_ReadCursor = cur;
    SendFrame(LINK_CMD_READ_PARAMS, payload);
}

void WriteParam(int number, std::uint16_t value)
{
    // A write the lock closes is dropped without counting a retry.
    if (number < 0 || number >= PARAM_TABLE_SIZE || LockCloses(number, value))
        return;
    CountWriteRetry(number, value, g_Param[number].edits.load());
    SendFrame(LINK_CMD_WRITE_PARAMS, ParamItemPayload(number, value));
}

void WriteDirtyParams(int start, int n)
{
    if (start != CURSOR_CONTINUE)
        g_WriteCursor = start;
    if (n <= 0)
        return;
    std::vector<std::uint8_t> payload;
    int cur = ValidCursor(g_WriteCursor);
    // Here the cursor moves past each written record, and n counts only sent records. From 5, with
    // 5 and 7 dirty and n=2, it sends 5 and 7 and leaves the cursor on 8.
    for (int visited = 0; visited < PARAM_COUNT; ++visited) {
        ParamRecord& r = g_Param[cur];
        if (r.dirty) {
            // The edit count before the value: an edit stored after this read keeps its mark.
            const std::uint32_t edits = r.edits.load();
            const std::uint16_t value = r.value;
            if (LockCloses(cur, value)) {
                // Not sent: the table takes back what the unit holds.
                WithdrawEdit(cur, value, edits);
                cur = NextParam(cur);
                continue;
            }
            if (cur == PARAM_PRESET_CMD && (value & 0xFF00) == PRESET_CMD_FLAG_READ_NAME) {
                // A name read request parked in the preset command register.
                g_WriteCursor = PARAM_PRESET_CMD;
                SendFrame(LINK_CMD_READ_PRESET_NAME, {static_cast<std::uint8_t>(value & 0xFF)});
                return;
            }
            PushWord(payload, cur);
            PushWord(payload, value);
            CountWriteRetry(cur, value, edits);
            cur = NextParam(cur);
            if (--n == 0)
                break;
            continue;
        }
        cur = NextParam(cur);
    }
    g_WriteCursor = cur;
    SendFrame(LINK_CMD_WRITE_PARAMS, payload);
}

void WritePresetBlock(int preset, int count, int start)
{
    // The value count is capped at LINK_MAX_BLOCK_VALUES, the preset byte is clamped to
    // 1..PRESET_COUNT, and numbers outside the table are sent as 0.
    count = std::clamp(count, 0, LINK_MAX_BLOCK_VALUES);
    std::vector<std::uint8_t> payload;
    payload.push_back(static_cast<std::uint8_t>(std::clamp(preset, 1, PRESET_COUNT)));
    payload.push_back(static_cast<std::uint8_t>(count));
    PushWord(payload, start);
    for (int i = 0; i < count; ++i) {
        const int n = start + i;
        PushWord(payload, n >= 0 && n < PARAM_TABLE_SIZE ? g_PresetParam[n].value.load() : 0);
    }
    SendFrame(LINK_CMD_WRITE_PRESET_BLOCK, payload);
}

void WritePresetName(int preset, const std::uint8_t* name)
{
    std::vector<std::uint8_t> payload;
    payload.push_back(static_cast<std::uint8_t>(std::clamp(preset, 1, PRESET_COUNT)));
    // Exactly PRESET_NAME_SENT bytes are read from name.
    payload.insert(payload.end(), name, name + PRESET_NAME_SENT);
    SendFrame(LINK_CMD_WRITE_PRESET_NAME, payload);
}

bool ProbeUnit(int waitMs, ProbeMark mark)
{
    BeginConnection();
    if (mark == ProbeMark::Clear)
        g_Param[PARAM_PROBE].changed = 0;
    SendAndWait(LINK_CMD_READ_PARAMS, ParamNumbersPayload({PARAM_PROBE}), waitMs);
    // A Values reply sets changed. With Clear, true means the unit answered within waitMs; with
    // Keep, a flag set earlier also counts.
    return g_Param[PARAM_PROBE].changed;
}

void IdentifyDevice() { SendAndWait(LINK_CMD_IDENTIFY, {0x00}, g_LinkTimings.identifyWaitMs); }

void ReadPresetNames(std::uint8_t currentPreset)
{
    const LinkTimings& t = g_LinkTimings;
    for (int m = 1; m <= PRESET_NAME_SLOTS; ++m)
        g_PresetNameRcvd[m] = 0;
    // The first pass asks every slot. Later passes ask only the slots whose name reply has not set
    // g_PresetNameRcvd.
    for (int pass = 0; pass < LINK_NAME_PASSES; ++pass)
        for (int m = 1; m <= PRESET_NAME_SLOTS; ++m) {
            if (pass > 0 && g_PresetNameRcvd[m])
                continue;
            SendAndWait(LINK_CMD_READ_PRESET_NAME, {static_cast<std::uint8_t>(m)}, t.nameWaitMs);
            LinkSleep(t.namePauseMs);
        }
    // The current preset is asked once more at the end.
    if (currentPreset > 0) {
        SendAndWait(LINK_CMD_READ_PRESET_NAME, {currentPreset}, t.nameWaitMs);
        LinkSleep(t.namePauseMs);
    }
    // Sent without waiting for the reply.
    SendFrame(LINK_CMD_READ_PARAMS, ParamNumbersPayload({PARAM_CUR_PRESET}));
}
