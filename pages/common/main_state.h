// State the main window shares with the pages (all on the UI thread): the link groups of
// the output channels, the data-lock state and how the lock password is stored.
#pragma once

#include "device/params/param_map.h"

#include <cstdint>
#include <string>

// Link group of each output channel: 0 = none; n > 0 = the group whose head is channel
// n - 1 (a head holds its own number + 1).
extern int g_LinkGroup[OUTPUT_CHANNELS];
// True when `other` is another member of channel's link group (both 0..15).
bool LinkedWith(int channel, int other);
// 0 = the unit's data is open, 1 = locked ("Current data is encrypted").
extern int g_Locked;

// The six-digit lock password as the two parameters PARAM_PASSWORD_HI and _LO: with d0..d5
// the six digits, hi = d0*16 + d1 and lo = d2*4096 + d3*256 + d4*16 + d5.
struct PasswordWords {
    std::uint16_t hi = 0;
    std::uint16_t lo = 0;
};
// False, and *out untouched, unless text is exactly six ASCII digits.
bool PasswordBcd(const std::string& text, PasswordWords* out);
// The six characters the two values hold, read back as their hexadecimal digits
// (hi as two digits, lo as four, upper-case).
std::string PasswordFromBcd(std::uint16_t hi, std::uint16_t lo);
