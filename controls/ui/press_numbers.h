// Every press on a control that can be dragged gets a number of its own, program-wide, so
// that a page never takes one drag for an earlier one: not even a drag of a control made
// again where a closed dialog's control stood, whose own count would start again.
//
// UI thread only.
#pragma once

inline int NextPressNumber()
{
    static int presses = 0;
    return ++presses;
}
