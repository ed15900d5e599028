// The PC's copy of the unit's parameter image: one record per register, with the flags
// through which the windows and the link hand work to each other.
//
// Shared by the UI thread, the link thread and the reader thread. Every field is atomic.
// The link writes a marked record's value as it finds it; an edit stored meanwhile keeps
// its mark (the echo of the older value does not match) and goes out next. A value read
// from the unit never replaces an edit that is still marked: every edit goes through
// MarkAndStore, which marks the record before it stores the value. The value step of an
// edit (store and mark) and the link's steps that test a mark or a value before they act
// on it (a value from the unit, an acknowledgement, a give-up, a withdrawal) run under one
// lock of the store, so none of them lands in the middle of another.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

inline constexpr int PARAM_COUNT = 4055;       // registers 0..4054 mirror the unit
inline constexpr int PARAM_TABLE_SIZE = 4065;  // 4055..4064 are PC-side spares
inline constexpr int PARAM_MAX_RETRIES = 10;

struct ParamRecord {
    std::atomic<std::uint16_t> value{0};
    std::atomic<std::uint8_t> retries{0};      // sends of the value being written, unacknowledged
    std::atomic<std::uint8_t> readRetries{0};  // read requests, counted apart from the sends
    std::atomic<std::int32_t> changed{0};      // 1: the unit reported it, the main window not yet told
    std::atomic<std::int32_t> dirty{0};        // 1: must be written to the unit
    std::atomic<std::int32_t> readRequest{0};  // 1: the link reads it on its next pass
    // Edits stored by MarkAndStore. Never cleared: a give-up compares it before and after.
    std::atomic<std::uint32_t> edits{0};
    // 1: the retry rule gave up the value last sent, which the unit never acknowledged; 0 again
    // once the unit acknowledges the table's value or a new edit is stored.
    std::atomic<std::int32_t> givenUp{0};
    // What the unit's last read reply carried for this record, stored even while an edit keeps
    // `value`: the unit's own value.
    std::atomic<std::uint16_t> unitValue{0};

    void Clear()
    {
        value = 0;
        retries = 0;
        readRetries = 0;
        changed = 0;
        dirty = 0;
        readRequest = 0;
        givenUp = 0;
        unitValue = 0;
    }
};

extern ParamRecord g_Param[PARAM_TABLE_SIZE];
extern ParamRecord g_PresetParam[PARAM_TABLE_SIZE];
// Default image: the low 16 bits of entry n are the default of register n.
using Defaults = std::array<int, PARAM_COUNT>;
extern const Defaults g_ParamDefaults;
extern std::atomic<int> g_LiveSend;

// Stores value in record number (0..4064) and marks it for sending while g_LiveSend is 1.
void SetParam(int number, std::uint16_t value);

// An edit of record number (0..4064): the record is marked for sending and its value v
// becomes (v & keepBits) | setBits in one atomic step, so keepBits 0 stores setBits and
// PARAM_KEEP_VALUE sets those bits in the value as it stands. The edit starts with the full
// send budget of the retry rule, whatever reads or sends of an older value counted before.
// Marked before the store and again after it: a read reply landing meanwhile leaves the edit
// alone, and an acknowledgement or a give-up of the value sent before cannot take the edit's
// mark with it. Every writer of an edit uses it, SetParam among them. Returns the value
// stored; 0 for a number out of range.
std::uint16_t MarkAndStore(int number, std::uint16_t setBits, std::uint16_t keepBits = 0);
// keepBits of MarkAndStore that keep the whole value: setBits 0 then only marks the record.
inline constexpr std::uint16_t PARAM_KEEP_VALUE = 0xFFFF;
// A value read from the unit into record number (0..4064): stored unless the record holds
// an edit the unit has not yet acknowledged (its unitValue takes it either way). True when
// stored.
bool StoreUnitValue(int number, std::uint16_t value);

// Tests only: the points of the store where a test lets something else land, each called
// with the record's number.
enum class StoreStep {
    EditMarked,       // in MarkAndStore, once the record is marked and before its value is stored
    UnitValueStored,  // in StoreUnitValue, once the unit's value is stored or refused
    SendCounted,      // in CountWriteRetry, once the eleventh send is counted and before it is given up
};
using StoreHook = std::function<void(StoreStep step, int number)>;
void SetStoreHookForTesting(StoreHook hook);  // null: none

// Zeroes every record of a table (values and flags).
void ClearParamTable(ParamRecord* table);
// Zeroes g_Param and loads the default image into records 0..4054.
void LoadParamDefaults();

// Records 0..last of a table with the changed flag set, and with no send mark.
int CountChanged(const ParamRecord* table, int last);
int CountUnsent(const ParamRecord* table, int last);

// An edit of g_Param the unit has not taken yet: its record and the record's edit count when
// it was found.
struct UnsentEdit {
    int number;
    std::uint32_t edits;
};
// The marked records 0..last of g_Param, in ascending order.
std::vector<UnsentEdit> UnsentEdits(int last);
// The unit's value is to replace an unsent edit: its mark is dropped, so the next read of the
// record stores what the unit holds. An edit stored since the edit was found keeps its mark.
void DropUnsentEdit(const UnsentEdit& edit);

// Retry rule of one send of value `sent` from record number (0..4064): counts the send; on
// the eleventh send the counter returns to 0, the mark is given up and the record is read
// back, so what the unit holds replaces the value it never took; the record is marked given up.
// The mark stays when an edit
// came after the send, even one of the same value, so a fresh edit is never given up.
// `editsAtRead` is the record's edit count read before `sent` was taken from the table (or
// chosen), so an edit stored after that read keeps its mark.
void CountWriteRetry(int number, std::uint16_t sent, std::uint32_t editsAtRead);
// A send of value `sent` from record number (0..4064) the link may not make (the unit's data
// is locked): the mark is withdrawn and the record read back, so the table holds what the unit
// holds, not the value it was never sent. The same test as the give-up of the retry rule: an
// edit stored since `editsAtRead` keeps its mark (it meets the same rule when it is sent).
void WithdrawEdit(int number, std::uint16_t sent, std::uint32_t editsAtRead);
// Retry rule of a read request: counts it on the record's read counter, wrapping from 10
// to 0; clears nothing. Reads never use up the send budget of an edit.
void CountReadRetry(ParamRecord& r);
// A write acknowledgement carrying `echoed` clears mark and counter only while the table
// still holds that value; an edit made meanwhile keeps its mark.
void AcknowledgeWrite(ParamRecord& r, std::uint16_t echoed);

// The lock password default of registers 4042/4043 in PasswordBcd form (a setting).
void SetDefaultLockPasswordBcd(std::uint16_t hi, std::uint16_t lo);
