// Speaker roles on the output-channel page: which roles a channel may still take, the
// menu they are chosen from, the car-plan pictures of the roles in use, the default output
// map and when the role menu opens.
#pragma once

#include "device/params/param_map.h"
#include "text/text_table.h"

#include <cstdint>
#include <span>

// Bit t set: type t.
using SpeakerTypeMask = std::uint32_t;

// The types greyed on every other channel's menu while one channel holds `type` (the type
// itself included); 0 for "Null", the surrounds and values outside 0..31.
SpeakerTypeMask ConflictingTypes(int type);
// The types the menu of `channel` greys: the conflicts of every other channel's type.
// "Null" is never greyed.
SpeakerTypeMask UnavailableTypes(const int (&types)[OUTPUT_CHANNELS], int channel);

// The role menu: a tree of entries; an entry with a type is a command, one without a type
// (-1) opens the submenu of its children.
struct SpeakerMenuEntry {
    TextId text;
    int type;
    std::span<const SpeakerMenuEntry> children;
};
std::span<const SpeakerMenuEntry> SpeakerTypeMenu();

// The menu opens only while the roles are open (Lock Out in check type 2) and the
// channels are not paired (Link Out not in check type 2).
bool TypeMenuOpens(int lockOutCheck, int linkOutCheck);

// The picture (0..20) shown for a type; -1 for "Null" and values outside 1..31.
int PictureOfType(int type);
// Bit p set: picture p is shown because some entry holds one of its types.
std::uint32_t PicturesInUse(std::span<const int> types);
// The types a click on picture p looks for; empty outside 0..20.
std::span<const int> PictureClickTypes(int picture);
// The channel a click on picture p selects: the first channel whose type (> 0) is one of
// the picture's click types; -1 when none.
int ChannelOfPicture(int picture, const int (&types)[OUTPUT_CHANNELS]);

// The roles of Reset Out's "Default" map, CH1..CH16.
extern const int g_DefaultOutputMap[OUTPUT_CHANNELS];
