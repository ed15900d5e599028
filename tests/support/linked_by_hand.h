// The link letters' rule for the tests, worked out by hand: what a linked channel holding
// `linked` holds after the edited channel's field (slot) moved by `net`, clamped once.
#pragma once

#include "device/params/param_map.h"

#include <algorithm>
#include <cstdint>

namespace testsupport {

// Delay in microseconds within 0..20000; crossovers within 19..20000 Hz (whole hertz from
// 100 Hz, below in tenths with bit 15: 19 Hz is 0x80BE), the net change in whole hertz; level
// in 0.1 dB steps (1000 is 0 dB) up to 0 dB, OFF (0) at -60 dB (400) or below and counted as
// -60 dB, the linked channel's 0-degree flag 5000 kept.
inline std::uint16_t FollowedByHand(int slot, int linked, int net)
{
    switch (slot) {
    case SLOT_DELAY:
        return static_cast<std::uint16_t>(std::clamp(linked + net, 0, 20000));
    case SLOT_LEVEL: {
        const int phase = linked >= 5000 ? 5000 : 0;
        const int own = linked - phase;
        const int level = std::min((own == 0 ? 400 : own) + net, 1000);
        return static_cast<std::uint16_t>((level <= 400 ? 0 : level) + phase);
    }
    default: {
        const int tenths = linked < 0x8000 ? 10 * linked : linked - 0x8000;
        const int t = std::clamp(tenths + 10 * net, 190, 200000);
        return static_cast<std::uint16_t>(t < 1000 ? 0x8000 + t : t / 10);
    }
    }
}

// The net change of a field from `from` to `to`: levels without their phase flag, counted
// from -60 dB at OFF; whole hertz (both at 100 Hz or above); microseconds.
inline int NetByHand(int slot, int from, int to)
{
    if (slot == SLOT_LEVEL)
        return std::max(to % 5000, 400) - std::max(from % 5000, 400);
    return to - from;
}

}  // namespace testsupport
