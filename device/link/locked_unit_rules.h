// What the link still writes and runs for a unit that reports its data locked. The tuning is
// closed: no record of it is written, and no request runs that would change it or carry it
// off the unit. Left usable on purpose: the lock register itself (the unlock), the channel
// page's master volume and mute, the sources (main, mix, the boot default), preset recall and
// name reads, the factory reset (the owner's way out), refreshes, and what the link writes
// itself for the connection (the probe, the host-presence heartbeat). The lock password is
// closed: a locked unit's password is never changed without the password. The main window's
// refusals (app/lock_rules) leave open no more than these.
#pragma once

#include <cstdint>

// Whether `value` may be written to register `number` while the unit reports the lock. A
// register these rules do not name is closed.
bool RecordWritableWhileLocked(int number, std::uint16_t value);
// Whether request slot k (link_slots.h) runs while the unit reports the lock. A slot these
// rules do not name is refused.
bool RequestRunsWhileLocked(int k);
