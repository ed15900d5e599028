// The main window's link groups (g_LinkGroup): the copy rule that gives the other members
// of a channel's group the value of an edited field, and the automatic grouping of the
// channels by left/right speaker pairs.
#pragma once

#include "device/params/param_map.h"
#include "platform/win_types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// Copies field `slot` of channel ch to the other members of its group, in ascending
// channel order: each member that changes (a level always counts) gets the value and its
// send flag, and NOTIFY_PARAM for it is posted to `notify`. A level keeps the member's own
// phase flag. Mute, delay, fields without a parameter and anything while g_LiveSend is 0 or
// the channel has no group are not copied; a channel or slot out of range does nothing.
void CopyToLinkedChannels(int channel, int slot, HWND notify);

// What an edit of a channel's field hands on besides the field's new value.
struct LinkedEdit {
    std::uint16_t before = 0;  // what the edited field held before the edit
    // The value a member takes from this edit when it has one of its own (a bypass turned off
    // gives each linked channel back the gain it saved); nullopt or empty: the copy rule.
    std::function<std::optional<std::uint16_t>(int member)> ownValue;
};
// Passes an edit of field `slot` of channel ch on to the other members of its group, as
// CopyToLinkedChannels copies the field, except that a member takes only what the edit
// changed: a crossover's filter code passes on the type or the slope alone
// (LinkedFilterCode), and a member with a value of its own for the edit takes that.
void CopyEditToLinkedChannels(int channel, int slot, const LinkedEdit& edit, HWND notify);

// The partner type of a speaker pair (FL <-> FR, RL <-> RR, L <-> R subwoofer, L <-> R
// surround), or 0 for a type without one.
int SpeakerPartner(int type);
bool IsLeftSpeaker(int type);
bool IsRightSpeaker(int type);

// Groups the channels by speaker pairs, keyed on the left types (leftKeyed) or the right
// ones: each group's head is the lowest keyed channel of a type, its members the head's
// partners and further channels of the same type. Channels without a code keep their
// group; a group left with one member is dissolved. Returns the heads in ascending order.
std::array<bool, OUTPUT_CHANNELS> AutoLinkGroups(const std::array<int, OUTPUT_CHANNELS>& types,
                                                 std::array<int, OUTPUT_CHANNELS>& groups, bool leftKeyed);

// The parameter-table part of a factory reset: no link groups, every EQ gain value 0 dB
// (values only, no send flags), live sending on.
void FactoryResetTable();
