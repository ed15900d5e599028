// Link groups as the output-channel page sees them: which channels are pressed when one is
// selected, and what taking a link button off does to the groups.
#pragma once

#include "device/params/param_map.h"

#include <cstdint>

// Bit j set: channel j is pressed. A channel in no group (entry below 1) is pressed alone;
// otherwise its whole group is. An index outside 0..15 presses nothing.
std::uint32_t PressedChannels(const int (&groups)[OUTPUT_CHANNELS], int channel);

// Dissolves the group of `channel`: every entry equal to its entry becomes 0. Returns the
// former head (entry - 1) when the channel was in a group, else -1 and nothing changes.
int DissolveGroup(int (&groups)[OUTPUT_CHANNELS], int channel);
