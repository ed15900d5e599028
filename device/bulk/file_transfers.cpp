// The request slots' file operations: scene files (one image) and whole-machine files
// (the seven preset slots with their names).
#include "device/bulk/bulk_transfer.h"
#include "device/files/qx_file_data.h"
#include "device/link/link_box.h"
#include "device/link/link_messages.h"
#include "device/link/link_notify.h"
#include "device/link/link_receiver.h"
#include "device/link/link_requests.h"
#include "device/link/link_send.h"
#include "device/link/link_slots.h"
#include "device/link/link_state.h"
#include "device/link/link_texts.h"
#include "device/link/link_timings.h"
#include "device/link/progress.h"
#include "device/link/unit_lock.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

std::mutex g_subsetLock;
std::vector<int> g_subset;

constexpr int kReadSlotLast = 4053;  // records 0..4053 of a slot are read
// After the full blocks of a slot read (records 0..4049), one block reads the rest.
constexpr int kReadTailStart = 4050;
constexpr int kReadTailCount = kReadSlotLast + 1 - kReadTailStart;  // 4
constexpr int kWriteSlotLast = 4027;                                // records 0..4027 of a slot are written
constexpr int kSlotLastMarked = PARAM_PRESET_COMMIT - 1;            // records 0..4028 of a slot are marked
constexpr int kSlotRecords = kSlotLastMarked + 1;                   // 4029, the bar's share of a slot
constexpr int kNamesLen = PRESET_COUNT * PRESET_NAME_SIZE;

// Registers a scene file never writes: the lock and its password (a file neither locks nor
// unlocks the unit), the current preset, the preset and device command registers (a file
// must not replay a reset or a delete) and the host presence register.
bool SceneLoadSkips(int n)
{
    return n == PARAM_LOCK || n == PARAM_PASSWORD_HI || n == PARAM_PASSWORD_LO || n == PARAM_CUR_PRESET ||
           n == PARAM_PRESET_CMD || n == PARAM_HOST_PRESENCE || n == PARAM_DEVICE_CMD;
}

// The record of a preset a whole-machine file never writes: the preset's lock register, so
// that no file locks or unlocks what the preset brings back. (The password words and the
// command registers lie beyond the records a preset write carries.)
bool MachineLoadSkips(int n) { return n == PARAM_LOCK; }

// A value a scene load stored for the unit. The load answers for it while the record holds no
// later edit: its edit count is still the one the load's store left.
struct LoadedValue {
    int number = 0;
    std::uint16_t value = 0;
    std::uint32_t edits = 0;
};

// Stores a file's value as an edit of record n, noted for the load's count.
void StoreLoaded(std::vector<LoadedValue>& loaded, int n, int fileValue)
{
    // An edit of the user's landing between the two steps makes the count differ: the record
    // is then the user's.
    const std::uint32_t before = g_Param[n].edits.load();
    const std::uint16_t value = MarkAndStore(n, static_cast<std::uint16_t>(fileValue & 0xFFFF));
    loaded.push_back({n, value, before + 1});
}

// The loaded values the unit did not take, once the writes are through and the unit was read
// again. A value counts as taken when the unit acknowledged it, or when the read found it on
// the unit after the retry rule gave it up (its acknowledgements were lost). A value the unit
// keeps its own for is given up and read back as the unit's: not taken. A record the user
// edited since is the user's, not the load's.
int CountNotTaken(const std::vector<LoadedValue>& loaded)
{
    int count = 0;
    for (const LoadedValue& v : loaded) {
        const ParamRecord& r = g_Param[v.number];
        if (r.edits != v.edits)
            continue;
        const bool acknowledged = r.dirty == 0 && r.givenUp == 0;
        const bool foundOnUnit = r.changed != 0 && r.unitValue == v.value;
        count += !acknowledged && !foundOnUnit;
    }
    return count;
}

// Writes every marked record of g_Param until all of 0..4053 are unmarked or the link
// drops, showing each value it reports on the way.
void FlushSceneWrites(int waitMs)
{
    while (g_Connected == 1 && g_LinkRunning) {
        for (int n = 0; n < PARAM_COUNT - 1 && g_Connected == 1 && g_LinkRunning; ++n) {
            if (g_Param[n].changed.exchange(0))
                PostLinkNotify(NOTIFY_PARAM, n);
            if (g_Param[n].dirty) {
                WithReplyWait([] { WriteDirtyParams(CURSOR_CONTINUE, LINK_MAX_WRITE_ITEMS); }, waitMs);
                ProgressAdvance(CountUnsent(g_Param, PARAM_COUNT - 2));
            }
        }
        const int unmarked = CountUnsent(g_Param, PARAM_COUNT - 2);
        ProgressAdvance(unmarked);
        LinkSleep(g_LinkTimings.fileStepMs);
        if (unmarked == PARAM_COUNT - 1)
            break;
    }
}

// The pause before a file operation; when no file was chosen for it the user is asked for a
// file name, and the result is false.
bool StartFileOperation(const std::string& path)
{
    LinkSleep(g_LinkTimings.fileStartMs);
    if (path.empty())
        LinkBox(LINK_TXT_ENTER_FILE_NAME);
    return !path.empty();
}

// The values of records 0..4054 of a table, their changed flags cleared.
std::array<int, PARAM_COUNT> TakeReadValues(ParamRecord* table)
{
    std::array<int, PARAM_COUNT> values{};
    for (int n = 0; n < PARAM_COUNT; ++n) {
        values[n] = table[n].value;
        table[n].changed = 0;
    }
    return values;
}

// What the unit's replies carried for records 0..4054 of g_Param, their changed flags
// cleared: an edit still waiting for the unit is not what the unit holds.
std::array<int, PARAM_COUNT> TakeUnitValues()
{
    std::array<int, PARAM_COUNT> values{};
    for (int n = 0; n < PARAM_COUNT; ++n) {
        values[n] = g_Param[n].unitValue;
        g_Param[n].changed = 0;
    }
    return values;
}

// Common part of the two scene loads; `subset` chooses which of the file's values go out.
void LoadScene(const std::string& path, bool subset)
{
    // What the load did not do: a connection that went down stopped its writes; otherwise it
    // counts the values the unit did not take.
    auto ending = [](int notTaken = 0) {
        ProgressHide();
        if (g_Connected == 0)
            LinkBox(LINK_TXT_WRITE_FAILED);
        else if (notTaken > 0)
            LinkBox(LINK_TXT_SCENE_LOAD_PARTIAL, std::to_string(notTaken));
    };
    if (!StartFileOperation(path)) {
        ending();
        return;
    }
    CQX_FileData file;
    if (const int rc = file.LoadSceneFile(path); rc != FILE_OK) {
        ProgressHide();
        if (rc == FILE_CHECK_FAILED)
            LinkBox(LINK_TXT_NOT_SCENE_FILE, path);
        else
            LinkBox(LINK_TXT_NO_FILES);
        LinkSleep(g_LinkTimings.fileStepMs);
        ending();
        return;
    }
    if (file.m_nPassword == 1) {
        ProgressHide();
        LinkBox(LINK_TXT_HAS_PASSWORD);
        return;
    }
    if (file.m_nDeviceId != g_DeviceId) {
        if (subset)
            g_LinkRequest[LINK_REQ_SAVE_ALT] = 0;
        ProgressHide();
        LinkBox(LINK_TXT_WRONG_VERSION);
        LinkSleep(g_LinkTimings.fileStepMs);
        ending();
        return;
    }
    const int count = std::min<int>(file.m_nCount, static_cast<int>(file.m_pValues.size()));
    std::vector<LoadedValue> loaded;
    if (subset) {
        std::vector<int> numbers;
        {
            std::lock_guard<std::mutex> lock(g_subsetLock);
            numbers = g_subset;
        }
        for (int n : numbers)
            if (n >= 0 && n < PARAM_COUNT && n < count && !SceneLoadSkips(n)) {
                // An edit: a late read reply or echo leaves it alone.
                StoreLoaded(loaded, n, file.m_pValues[n]);
                g_Param[n].changed = 1;
            }
    } else {
        // Every value of the file but its last one.
        for (int n = 0; n <= count - 2 && n < PARAM_COUNT; ++n) {
            if (SceneLoadSkips(n))
                continue;
            StoreLoaded(loaded, n, file.m_pValues[n]);
        }
    }
    ProgressShow(PARAM_COUNT, LINK_TXT_UPDATE_SCENE);
    for (int n = 0; n < PARAM_COUNT; ++n)
        g_Param[n].retries = 0;
    if (!subset)
        g_WriteCursor = 0;
    FlushSceneWrites(subset ? g_ReadWaitMs.load() : g_WriteWaitMs.load());
    LinkSleep(g_LinkTimings.flushEndMs);
    // The unit is read again; the count needs the read's own replies, before the refresh
    // takes their marks.
    const bool read = ReadAllParams() == 1;
    const int notTaken = CountNotTaken(loaded);
    if (read)
        ShowReadParams();
    LinkSleep(g_LinkTimings.fileStepMs);
    ending(notTaken);
}

struct PresetTransfer {
    explicit PresetTransfer(int preset) { g_PresetInTransfer = preset; }
    ~PresetTransfer() { g_PresetInTransfer = 0; }
};

// Reads one preset slot into g_PresetParam, telling `received` how many records have come so
// far; true when records 0..4053 all arrived.
bool ReadPresetSlot(int preset, const std::function<void(int)>& received)
{
    PresetTransfer transfer(preset);
    ClearParamTable(g_PresetParam);
    auto advance = [&] { received(CountChanged(g_PresetParam, PARAM_COUNT - 1)); };
    auto readBlock = [&](int count, int start) {
        SendAndWait(LINK_CMD_READ_PRESET_BLOCK,
                    {static_cast<std::uint8_t>(preset), static_cast<std::uint8_t>(count),
                     static_cast<std::uint8_t>(start >> 8), static_cast<std::uint8_t>(start & 0xFF)},
                    g_ReadWaitMs);
    };
    for (int start = 0; start <= 4000 && g_LinkRunning; start += LINK_MAX_BLOCK_VALUES) {
        readBlock(LINK_MAX_BLOCK_VALUES, start);
        advance();
    }
    readBlock(kReadTailCount, kReadTailStart);
    advance();
    for (int pass = 0; pass < LINK_BLOCK_RETRY_PASSES && g_LinkRunning; ++pass) {
        advance();
        LinkSleep(g_LinkTimings.blockPauseMs);
        if (CountChanged(g_PresetParam, kReadSlotLast) == kReadSlotLast + 1)
            break;
        for (int r = 0; r < PARAM_COUNT && g_LinkRunning; ++r) {
            if (g_PresetParam[r].changed)
                continue;
            int run = 1;
            while (run < LINK_MAX_BLOCK_VALUES && r + run < PARAM_COUNT && !g_PresetParam[r + run].changed)
                ++run;
            readBlock(run, r);
            LinkSleep(g_LinkTimings.blockPauseMs);
        }
    }
    return CountChanged(g_PresetParam, kReadSlotLast) == kReadSlotLast + 1;
}

// Writes one preset slot from g_PresetParam (records 0..4028 marked, but for those the load
// skips); true when records 0..4027 were all acknowledged.
bool WritePresetSlot(int preset, int barBase)
{
    // A block goes out as the runs of its records the load writes: the ones it skips are
    // never sent.
    auto writeBlock = [&](int count, int start, int pauseMs) {
        for (int from = start; from < start + count;) {
            if (MachineLoadSkips(from)) {
                ++from;
                continue;
            }
            int run = 1;
            while (from + run < start + count && !MachineLoadSkips(from + run))
                ++run;
            WithReplyWait([&] { WritePresetBlock(preset, run, from); }, g_WriteWaitMs, pauseMs);
            from += run;
        }
    };
    auto advance = [&] { ProgressAdvance(barBase + CountUnsent(g_PresetParam, kSlotLastMarked)); };
    for (int start = 0; start <= 3950 && g_LinkRunning; start += LINK_MAX_BLOCK_VALUES) {
        writeBlock(LINK_MAX_BLOCK_VALUES, start, g_LinkTimings.blockSendPauseMs);
        advance();
    }
    writeBlock(28, 4000, g_LinkTimings.blockSendPauseMs);
    advance();
    for (int pass = 0; pass < LINK_BLOCK_RETRY_PASSES && g_LinkRunning; ++pass) {
        advance();
        if (CountUnsent(g_PresetParam, kWriteSlotLast) == kWriteSlotLast + 1)
            break;
        for (int r = 0; r <= kSlotLastMarked && g_LinkRunning; ++r) {
            if (!g_PresetParam[r].dirty)
                continue;
            int run = 1;
            while (run < LINK_MAX_BLOCK_VALUES && r + run <= kSlotLastMarked && g_PresetParam[r + run].dirty)
                ++run;
            writeBlock(run, r, g_LinkTimings.retrySendPauseMs);
        }
    }
    return CountUnsent(g_PresetParam, kWriteSlotLast) == kWriteSlotLast + 1;
}

// Reads preset p back after its load and counts the records 0..4027 the load sent it (all but
// the one it skips) that the unit does not hold as `values` has them; a record the read did
// not bring back counts too: the unit never showed it took it.
int CountSlotNotTaken(int preset, const std::vector<int>& values)
{
    ReadPresetSlot(preset, [](int) {});
    int count = 0;
    for (int n = 0; n <= kWriteSlotLast; ++n) {
        if (MachineLoadSkips(n))
            continue;
        const ParamRecord& r = g_PresetParam[n];
        count += r.changed == 0 || r.value != static_cast<std::uint16_t>(values[n] & 0xFFFF);
    }
    return count;
}

// Asks for preset p's name; the name only when a reply of the unit named that preset.
std::optional<PresetName> ReadNameOfPreset(int preset)
{
    g_PresetNameRcvd[preset] = 0;
    // Other replies (a late block of the slot read) do not end the wait: only this name does.
    const auto named = [preset] { return g_PresetNameRcvd[preset] != 0; };
    for (int attempt = 0; attempt < LINK_ACK_TRIES && g_LinkRunning; ++attempt) {
        // The receiver stores the name in the preset's own slot before it marks it received.
        if (SendAndWaitFor(LINK_CMD_READ_PRESET_NAME, {static_cast<std::uint8_t>(preset)}, g_LinkTimings.nameWaitMs,
                           named))
            return GetPresetName(preset - 1);
    }
    return std::nullopt;
}

// Repeats `send` until the unit's acknowledgement makes `acknowledged` hold (5 tries).
bool SendUntilAcknowledged(const std::function<void()>& send, const std::function<bool()>& acknowledged)
{
    for (int attempt = 0; attempt < LINK_COMMIT_TRIES && g_LinkRunning; ++attempt) {
        WithReplyWait(send, g_WriteWaitMs, g_LinkTimings.retrySendPauseMs);
        if (acknowledged())
            return true;
    }
    return false;
}

}  // namespace

void SetSceneSubset(const int* numbers, int count)
{
    std::lock_guard<std::mutex> lock(g_subsetLock);
    g_subset.assign(numbers, numbers + std::max(0, count));
}

void SaveDeviceToSceneFile(const std::string& path)
{
    if (!StartFileOperation(path)) {
        LinkSleep(g_LinkTimings.fileEndMs);
        return;
    }
    // The file holds the whole image as the unit's replies of this read carried it, or nothing.
    bool complete = ReadAllParams() == 1 && g_CurPresetLocked == 0;
    for (int n = 0; complete && n < PARAM_COUNT; ++n)
        complete = g_Param[n].changed != 0;
    if (UnitReportsLocked()) {
        // The read found the unit locked: its tuning stays on it. The values read are left
        // for the poll loop to report, so the window shows the lock.
        LinkBox(RequestLockedText(LINK_REQ_SAVE_SCENE_FILE));
    } else if (complete) {
        const std::array<int, PARAM_COUNT> values = TakeUnitValues();
        CQX_FileData file;
        file.m_nDeviceId = g_DeviceId;
        if (file.SaveSceneFile(path, values) != FILE_OK)
            LinkBox(LINK_TXT_SAVE_FAILED);
    } else {
        LinkBox(LINK_TXT_SAVE_FAILED);
    }
    LinkSleep(g_LinkTimings.fileEndMs);
}

void LoadSceneFileToDevice(const std::string& path) { LoadScene(path, false); }

void LoadSceneFileSubsetToDevice(const std::string& path) { LoadScene(path, true); }

void SaveDeviceToMachineFile(const std::string& path)
{
    if (!StartFileOperation(path))
        return;
    CQX_FileData file;
    file.m_nDeviceId = g_DeviceId;
    file.SetupPresets(SCENE_VALUE_COUNT);
    ProgressShow(PRESET_COUNT * PARAM_COUNT, LINK_TXT_READ_ALL_SCENES);
    std::vector<BYTE> names(kNamesLen + 20, 0);
    // Nothing is read off, and no file written, once the unit reported its data locked.
    auto stoppedByLock = [] {
        if (!UnitReportsLocked())
            return false;
        ProgressHide();
        LinkBox(RequestLockedText(LINK_REQ_SAVE_MACHINE_FILE));
        return true;
    };
    for (int s = 0; s < PRESET_COUNT; ++s) {
        const int preset = s + 1;
        if (stoppedByLock())
            return;
        if (!ReadPresetSlot(preset, [s](int received) { ProgressAdvance(PARAM_COUNT * s + received); })) {
            ProgressHide();
            LinkBox(LINK_TXT_MACHINE_SAVE_FAILED);
            return;
        }
        file.StorePreset(TakeReadValues(g_PresetParam), s);
        // Each preset keeps the name the unit sent for it; without one the file is not written.
        const std::optional<PresetName> name = ReadNameOfPreset(preset);
        if (!name) {
            ProgressHide();
            LinkBox(LINK_TXT_MACHINE_SAVE_FAILED);
            return;
        }
        std::memcpy(names.data() + PRESET_NAME_SIZE * s, name->data(), PRESET_NAME_SIZE);
        LinkSleep(g_LinkTimings.presetReadPauseMs);
    }
    if (stoppedByLock())
        return;
    file.m_pNames = names;
    file.m_nNamesLen = kNamesLen;
    ProgressHide();
    LinkBox(file.SaveMachineFile(path) == FILE_OK ? LINK_TXT_MACHINE_SAVED : LINK_TXT_MACHINE_SAVE_FAILED);
    LinkSleep(g_LinkTimings.fileEndMs);
}

void LoadMachineFileToDevice(const std::string& path)
{
    if (!StartFileOperation(path))
        return;
    ProgressShow(PRESET_COUNT * kSlotRecords, LINK_TXT_UPDATE_ALL_SCENES);

    // The whole file is read and checked once, before anything is sent.
    CQX_FileData file;
    const bool loaded = file.LoadMachineFile(path, 0) == FILE_OK && file.m_nDeviceId == g_DeviceId;
    if (loaded && file.m_nPassword == 1) {
        ProgressHide();
        LinkBox(LINK_TXT_HAS_PASSWORD);
        return;
    }
    const int perPreset = file.m_nPerPreset;
    // Each slot must hold the records written and the commit record's own value.
    const bool valid = loaded && file.m_nPresetCount >= PRESET_COUNT && perPreset > PARAM_PRESET_COMMIT &&
                       static_cast<long>(file.m_pPresetValues.size()) >= static_cast<long>(perPreset) * PRESET_COUNT &&
                       static_cast<int>(file.m_pNames.size()) >= kNamesLen;
    if (!valid) {
        ProgressHide();
        LinkBox(LINK_TXT_WRONG_VERSION);
        return;
    }
    std::array<std::vector<int>, PRESET_COUNT> slots;
    // The file's values the unit's presets did not take.
    int notTaken = 0;
    for (int s = 0; s < PRESET_COUNT; ++s)
        slots[s].assign(file.m_pPresetValues.begin() + static_cast<long>(perPreset) * s,
                        file.m_pPresetValues.begin() + static_cast<long>(perPreset) * (s + 1));
    const std::vector<BYTE> names(file.m_pNames.begin(), file.m_pNames.begin() + kNamesLen);

    for (int s = 0; s < PRESET_COUNT; ++s) {
        const int preset = s + 1;
        const int barBase = kSlotRecords * s;
        // The unit reported its data locked: no further preset is written into it.
        if (UnitReportsLocked()) {
            ProgressHide();
            LinkBox(LINK_TXT_MACHINE_LOAD_FAILED);
            return;
        }
        PresetTransfer transfer(preset);
        for (int n = 0; n <= kSlotLastMarked; ++n) {
            g_PresetParam[n].value = static_cast<std::uint16_t>(slots[s][n] & 0xFFFF);
            g_PresetParam[n].retries = 0;
            g_PresetParam[n].dirty = MachineLoadSkips(n) ? 0 : 1;
        }
        ProgressAdvance(barBase);
        const bool written = WritePresetSlot(preset, barBase);
        bool named = false, committed = false;
        if (written) {
            LinkSleep(g_LinkTimings.namePhasePauseMs);
            std::uint8_t name[PRESET_NAME_SIZE];
            std::memcpy(name, names.data() + PRESET_NAME_SIZE * s, PRESET_NAME_SIZE);
            // The name waits for the name's acknowledgement, the commit for the commit's own:
            // a late name acknowledgement never stands in for a commit.
            g_AckNameWrite = 0;
            named = SendUntilAcknowledged([&] { WritePresetName(preset, name); }, [] { return g_AckNameWrite != 0; });
        }
        if (named) {
            LinkSleep(g_LinkTimings.namePhasePauseMs);
            // The commit carries this slot's own record 4029 from the file.
            g_PresetParam[PARAM_PRESET_COMMIT].value =
                static_cast<std::uint16_t>(slots[s][PARAM_PRESET_COMMIT] & 0xFFFF);
            ParamRecord& commit = g_PresetParam[PARAM_PRESET_COMMIT];
            commit.dirty = 1;
            committed = SendUntilAcknowledged([&] { WritePresetBlock(preset, 1, PARAM_PRESET_COMMIT); },
                                              [] { return g_PresetParam[PARAM_PRESET_COMMIT].dirty == 0; });
        }
        if (!committed) {
            ProgressHide();
            LinkBox(LINK_TXT_MACHINE_LOAD_FAILED);
            return;
        }
        // A block's acknowledgement carries no values: the preset as the unit now keeps it
        // shows what it took.
        notTaken += CountSlotNotTaken(preset, slots[s]);
        LinkSleep(g_LinkTimings.slotPauseMs);
    }
    LinkSleep(g_LinkTimings.settlePauseMs);
    ClearParamTable(g_Param);
    SyncAllParams();
    ReadPresetNames(static_cast<std::uint8_t>(g_Param[PARAM_CUR_PRESET].value & 0xFF));
    PostLinkNotify(NOTIFY_OP_DONE, 0);
    ProgressHide();
    if (notTaken > 0)
        LinkBox(LINK_TXT_MACHINE_LOAD_PARTIAL, std::to_string(notTaken));
    else
        LinkBox(LINK_TXT_MACHINE_LOADED);
}
