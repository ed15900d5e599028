// How far the link letters have moved a channel that follows another by the difference of its
// change. Such a follower holds, within its limits, where it began moved by every change
// passed on to it since: what a limit swallowed is kept and given back as the edited channel
// turns back, so that an edit taken back, in whatever steps, gives every follower back what it
// held. The store and the unit meanwhile hold the follower at its limit.
//
// A follower's account ends, and it starts again from what it holds, when it no longer holds
// what the letters last gave it (a value from the unit, a copy through a link group, the
// user's own edit of it; a level's phase is no part of it), when a letter is pressed or
// released or Reset Link releases them all, and when the unit's whole image is read again (a
// connection, a preset recall, a file load).
//
// UI thread only.
#pragma once

#include "pages/link_windows/linked_change.h"

#include <cstdint>

// The kinds that follow by the difference, counted in whole steps of their own: microseconds of
// delay, band-gain steps, 0.1 dB of level counted from OFF at -60 dB, tenths of a hertz.
bool FollowsByDifference(LinkedKind kind);
// What an edited channel's value counts in steps, within the field's limits.
int SourceSteps(LinkedKind kind, std::uint16_t value);
// Where a follower stands in steps (a level at OFF stands at -60 dB).
int FollowerSteps(LinkedKind kind, std::uint16_t value);
// A follower's value at `steps`, within the field's limits; a level keeps the phase of `own`.
std::uint16_t ValueAtSteps(LinkedKind kind, int steps, std::uint16_t own);

// The new value of follower parameter `param` (a field of `kind`) when the edited channel's
// value moved by `change` steps; noted as what the letters gave it.
std::uint16_t MoveFollower(int param, LinkedKind kind, int change);
// Ends every follower's account.
void ForgetLinkedReach();
