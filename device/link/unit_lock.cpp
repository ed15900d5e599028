/*
 * One atomic holds the lock state the unit reported, so the UI, link and reader threads set and
 * read it without a lock of their own.
 */
#include "device/link/unit_lock.h"

#include <atomic>

namespace {
std::atomic<UnitLock> g_unitLock{UnitLock::Unknown};
}  // namespace

void NoteUnitLockReport(std::uint16_t value) { g_unitLock = value != 0 ? UnitLock::Locked : UnitLock::Open; }

void ForgetUnitLock() { g_unitLock = UnitLock::Unknown; }

UnitLock CurrentUnitLock() { return g_unitLock.load(); }

bool UnitReportsLocked() { return g_unitLock.load() == UnitLock::Locked; }
