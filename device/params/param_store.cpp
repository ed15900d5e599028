#include "device/params/param_store.h"

#include "device/params/param_map.h"

ParamRecord g_Param[PARAM_TABLE_SIZE];
ParamRecord g_PresetParam[PARAM_TABLE_SIZE];
std::atomic<int> g_LiveSend{1};

namespace {
std::atomic<std::uint16_t> g_defaultPasswordHi{0x0000};
std::atomic<std::uint16_t> g_defaultPasswordLo{0x0000};

std::function<void(int)> g_markAndStoreHook;
std::atomic<bool> g_markAndStoreHookSet{false};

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
    if (g_markAndStoreHookSet.load(std::memory_order_acquire))
        g_markAndStoreHook(number);
    std::uint16_t now = r.value.load();
    std::uint16_t next;
    do {
        next = static_cast<std::uint16_t>((now & keepBits) | setBits);
    } while (!r.value.compare_exchange_weak(now, next));
    // Marked again: an acknowledgement or a give-up of the value before this one may have
    // cleared the first mark while the old value still stood.
    r.dirty = 1;
    return next;
}

void SetMarkAndStoreHookForTesting(std::function<void(int number)> hook)
{
    g_markAndStoreHookSet.store(false, std::memory_order_release);
    g_markAndStoreHook = std::move(hook);
    g_markAndStoreHookSet.store(static_cast<bool>(g_markAndStoreHook), std::memory_order_release);
}

bool StoreUnitValue(ParamRecord& r, std::uint16_t value)
{
    std::uint16_t seen = r.value.load();
    if (r.dirty.load())
        return false;
    // An edit stored after the test above changed the value: it stays.
    std::uint16_t expected = seen;
    if (!r.value.compare_exchange_strong(expected, value))
        return false;
    // An edit marked after the test whose value equals the one seen may have been stored
    // just before the exchange: put it back (an edit stored after it already stands).
    if (r.dirty.load()) {
        expected = value;
        r.value.compare_exchange_strong(expected, seen);
        return false;
    }
    return true;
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
}  // namespace

void CountWriteRetry(ParamRecord& r, std::uint16_t sent)
{
    if (CountOne(r.retries) < PARAM_MAX_RETRIES)
        return;
    // Give up this value; an edit stored while it was on its way keeps its mark.
    if (r.value != sent)
        return;
    if (r.dirty.exchange(0) != 0 && r.value != sent)
        r.dirty = 1;
}

void CountReadRetry(ParamRecord& r) { CountOne(r.readRetries); }

void AcknowledgeWrite(ParamRecord& r, std::uint16_t echoed)
{
    if (r.value != echoed)
        return;
    r.retries = 0;
    // The UI may have stored a new value between the comparison and the clear.
    if (r.dirty.exchange(0) != 0 && r.value != echoed)
        r.dirty = 1;
}
