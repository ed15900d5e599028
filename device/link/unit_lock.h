// The lock of the unit's data as the unit itself reports it: the value of its lock register
// (PARAM_LOCK) in read replies and write echoes. Neither the window's lock nor an edit of the
// register still waiting to be sent sets it. While the unit reports the lock, the link refuses
// what the lock closes (locked_unit_rules.h). Shared by the UI, link and reader threads.
#pragma once

#include <cstdint>

enum class UnitLock {
    Unknown,  // nothing reported on this connection yet: the link refuses nothing
    Open,
    Locked,
};

// A value of the lock register the unit reported (reader thread): non-zero is the lock.
void NoteUnitLockReport(std::uint16_t value);
// A new connection: the unit there has reported nothing yet (its first full read does).
void ForgetUnitLock();
UnitLock CurrentUnitLock();
// True while the unit reports its data locked.
bool UnitReportsLocked();
