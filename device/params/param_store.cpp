#include "device/params/param_store.h"

#include "device/params/param_map.h"
#include "platform/guarded.h"

#include <mutex>

ParamRecord g_Param[PARAM_TABLE_SIZE];
ParamRecord g_PresetParam[PARAM_TABLE_SIZE];
std::atomic<int> g_LiveSend{1};

namespace {
std::atomic<std::uint16_t> g_defaultPasswordHi{0x0000};
std::atomic<std::uint16_t> g_defaultPasswordLo{0x0000};

// An edit's value step against the link's steps that test a mark or a value before they act.
std::mutex g_storeLock;

Guarded<StoreHook> g_storeHook;
// Set while a hook is: the steps run for every record of a full read and every fader step,
// so without a hook they cost one atomic load, not a lock and a copy.
std::atomic<bool> g_storeHookSet{false};

void AtStep(StoreStep step, int number)
{
    if (!g_storeHookSet.load(std::memory_order_acquire))
        return;
    if (const StoreHook hook = g_storeHook.Get())
        hook(step, number);
}

bool InTable(int number) { return number >= 0 && number < PARAM_TABLE_SIZE; }
}  // namespace

void SetParam(int number, std::uint16_t value)
{
    if (!InTable(number))
        return;
    if (g_LiveSend == 1)
        MarkAndStore(number, value);
    else
        g_Param[number].value = value;
}

std::uint16_t MarkAndStore(int number, std::uint16_t setBits, std::uint16_t keepBits)
{
    if (!InTable(number))
        return 0;
    ParamRecord& r = g_Param[number];
    // A new value gets all its sends, whatever the value before it used up.
    r.retries = 0;
    // Marked first: a read reply arriving before the value is stored leaves the edit alone.
    r.dirty = 1;
    AtStep(StoreStep::EditMarked, number);
    std::lock_guard<std::mutex> lock(g_storeLock);
    std::uint16_t now = r.value.load();
    std::uint16_t next;
    do {
        next = static_cast<std::uint16_t>((now & keepBits) | setBits);
    } while (!r.value.compare_exchange_weak(now, next));
    r.edits.fetch_add(1);
    r.givenUp = 0;
    // Marked again: an acknowledgement or a give-up of the value before this one may have
    // cleared the first mark while the old value still stood.
    r.dirty = 1;
    return next;
}

void SetStoreHookForTesting(StoreHook hook)
{
    const bool set = hook != nullptr;
    g_storeHook.Set(std::move(hook));
    g_storeHookSet.store(set, std::memory_order_release);
}

bool StoreUnitValue(int number, std::uint16_t value)
{
    if (!InTable(number))
        return false;
    ParamRecord& r = g_Param[number];
    bool stored = false;
    {
        std::lock_guard<std::mutex> lock(g_storeLock);
        r.unitValue = value;
        if (!r.dirty.load()) {
            r.value = value;
            stored = true;
        }
    }
    AtStep(StoreStep::UnitValueStored, number);
    return stored;
}

void ClearParamTable(ParamRecord* table)
{
    for (int n = 0; n < PARAM_TABLE_SIZE; ++n)
        table[n].Clear();
}

void LoadParamDefaults()
{
    ClearParamTable(g_Param);
    for (int n = 0; n < PARAM_COUNT; ++n)
        g_Param[n].value = static_cast<std::uint16_t>(g_ParamDefaults[n] & 0xFFFF);
    g_Param[PARAM_PASSWORD_HI].value = g_defaultPasswordHi.load();
    g_Param[PARAM_PASSWORD_LO].value = g_defaultPasswordLo.load();
}

void SetDefaultLockPasswordBcd(std::uint16_t hi, std::uint16_t lo)
{
    g_defaultPasswordHi = hi;
    g_defaultPasswordLo = lo;
}

int CountChanged(const ParamRecord* table, int last)
{
    int count = 0;
    for (int n = 0; n <= last; ++n)
        count += table[n].changed != 0;
    return count;
}

int CountUnsent(const ParamRecord* table, int last)
{
    int count = 0;
    for (int n = 0; n <= last; ++n)
        count += table[n].dirty == 0;
    return count;
}

std::vector<UnsentEdit> UnsentEdits(int last)
{
    std::vector<UnsentEdit> unsent;
    for (int n = 0; n <= last && n < PARAM_TABLE_SIZE; ++n) {
        const ParamRecord& r = g_Param[n];
        // The count before the mark: an edit that lands between the two reads is newer than
        // the count taken, so a drop leaves it alone.
        const std::uint32_t edits = r.edits.load();
        if (r.dirty)
            unsent.push_back({n, edits});
    }
    return unsent;
}

void DropUnsentEdit(const UnsentEdit& edit)
{
    if (!InTable(edit.number))
        return;
    ParamRecord& r = g_Param[edit.number];
    std::lock_guard<std::mutex> lock(g_storeLock);
    if (r.edits.load() != edit.edits)
        return;
    r.dirty = 0;
    r.retries = 0;
}

namespace {
// Adds one to a counter, wrapping from 10 to 0, in one step against an edit that restarts
// it meanwhile. Returns the count before.
std::uint8_t CountOne(std::atomic<std::uint8_t>& counter)
{
    std::uint8_t count = counter.load();
    while (!counter.compare_exchange_weak(count, count >= PARAM_MAX_RETRIES ? std::uint8_t{0}
                                                                            : static_cast<std::uint8_t>(count + 1))) {
    }
    return count;
}

// Under the store's lock: gives up the mark of value `sent` unless an edit was stored since
// `editsAtRead`, even one that stored the same value again; the unit's value is read back.
void GiveUp(int number, std::uint16_t sent, std::uint32_t editsAtRead)
{
    ParamRecord& r = g_Param[number];
    if (r.value == sent && r.edits.load() == editsAtRead) {
        r.dirty = 0;
        r.givenUp = 1;
        // The unit does not hold this value: read back what it holds, so the table and the
        // windows show the unit's value.
        if (number < PARAM_COUNT)
            r.readRequest = 1;
    }
}
}  // namespace

void CountWriteRetry(int number, std::uint16_t sent, std::uint32_t editsAtRead)
{
    if (!InTable(number))
        return;
    ParamRecord& r = g_Param[number];
    if (CountOne(r.retries) < PARAM_MAX_RETRIES)
        return;
    AtStep(StoreStep::SendCounted, number);
    std::lock_guard<std::mutex> lock(g_storeLock);
    GiveUp(number, sent, editsAtRead);
}

void WithdrawEdit(int number, std::uint16_t sent, std::uint32_t editsAtRead)
{
    if (!InTable(number))
        return;
    std::lock_guard<std::mutex> lock(g_storeLock);
    GiveUp(number, sent, editsAtRead);
}

void CountReadRetry(ParamRecord& r) { CountOne(r.readRetries); }

void AcknowledgeWrite(ParamRecord& r, std::uint16_t echoed)
{
    std::lock_guard<std::mutex> lock(g_storeLock);
    if (r.value != echoed)
        return;
    r.retries = 0;
    r.dirty = 0;
    r.givenUp = 0;
}
