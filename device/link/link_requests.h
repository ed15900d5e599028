// Request builders of the link thread and the bulk transfers. Only IdentifyDevice and
// ReadPresetNames wait for replies; the callers wait for the others.
#pragma once

#include <cstdint>

inline constexpr int CURSOR_CONTINUE = 0xFFFF;
// The count a read of the parameters not yet received asks for: more than one frame holds
// (LINK_MAX_READ_ITEMS), so each such read sends one full frame.
inline constexpr int READ_REQUEST_COUNT = 32;

// Reads up to n parameters not yet received, from start (CURSOR_CONTINUE: g_ReadCursor).
void RequestParamRead(int start, int n);
// Writes one item carrying value (not the table's); nothing while the unit reports its data
// locked and the lock closes that value (locked_unit_rules.h).
void WriteParam(int number, std::uint16_t value);
// Writes up to n marked records from start (CURSOR_CONTINUE: g_WriteCursor). While the unit
// reports its data locked, a marked value the lock closes is not written: its mark is
// withdrawn and the unit's value read back (WithdrawEdit).
void WriteDirtyParams(int start, int n);
// Writes count values of g_PresetParam from start to preset (clamped to 1..7).
void WritePresetBlock(int preset, int count, int start);
// Writes the first 20 bytes of name as the name of preset (clamped to 1..7).
void WritePresetName(int preset, const std::uint8_t* name);
// How a probe takes a received mark of record 0 left from before it: kept (USB HID, whose
// probe repeats until a write reaches the unit) or cleared first (serial and TCP).
enum class ProbeMark { Keep, Clear };
// The probe of every transport's Connect: a read of record 0 (PARAM_PROBE) with a reply
// wait of up to waitMs. It begins a new connection, so a successful write sets g_Connected
// whatever ended the one before. True when record 0 is marked received.
bool ProbeUnit(int waitMs, ProbeMark mark);
// Identify request with a 500 ms reply wait.
void IdentifyDevice();
// Names of presets 1..6 (three passes) and of the current preset, then a read of the
// current preset register.
void ReadPresetNames(std::uint8_t currentPreset);
