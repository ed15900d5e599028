#include "device/params/param_store.h"

#include "device/params/param_map.h"

ParamRecord g_Param[PARAM_TABLE_SIZE];
ParamRecord g_PresetParam[PARAM_TABLE_SIZE];
std::atomic<int> g_LiveSend{1};

namespace {
std::atomic<std::uint16_t> g_defaultPasswordHi{0x0000};
std::atomic<std::uint16_t> g_defaultPasswordLo{0x0000};
}  // namespace

void SetParam(int number, std::uint16_t value)
{
    if (number < 0 || number >= PARAM_TABLE_SIZE)
        return;
    // Marked first: a read reply arriving between the two stores leaves the edit alone.
    if (g_LiveSend == 1)
        g_Param[number].dirty = 1;
    g_Param[number].value = value;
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

void CountWriteRetry(ParamRecord& r, std::uint16_t sent)
{
    if (r.retries == PARAM_MAX_RETRIES) {
        r.retries = 0;
        // Give up this value; an edit stored while it was on its way keeps its mark.
        if (r.value != sent)
            return;
        if (r.dirty.exchange(0) != 0 && r.value != sent)
            r.dirty = 1;
    } else {
        r.retries = static_cast<std::uint8_t>(r.retries + 1);
    }
}

void CountReadRetry(ParamRecord& r)
{
    if (r.retries == PARAM_MAX_RETRIES)
        r.retries = 0;
    else
        r.retries = static_cast<std::uint8_t>(r.retries + 1);
}

void AcknowledgeWrite(ParamRecord& r, std::uint16_t echoed)
{
    if (r.value != echoed)
        return;
    r.retries = 0;
    // The UI may have stored a new value between the comparison and the clear.
    if (r.dirty.exchange(0) != 0 && r.value != echoed)
        r.dirty = 1;
}
