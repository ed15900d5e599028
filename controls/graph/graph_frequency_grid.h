// Fixed tables of the response graph: its frequency grid (19.0 in front of the value grid),
// the axis range, the vertical grid lines with their labels, and the channel colours.
#pragma once

#include "controls/value_grids.h"

#include <cstdint>

// 19.0, the 362 steps of g_FrequencyGrid (19.7 .. 20600), then 20600 twice more.
inline constexpr int GRAPH_GRID_SIZE = 365;
// Searches stop here; a step upwards may read one entry further.
inline constexpr int GRAPH_GRID_LAST_SEARCHED = 362;
extern const double (&g_GraphFrequencyGrid)[GRAPH_GRID_SIZE];

inline constexpr int g_GraphFreqRange[2] = {19, 20600};

struct GraphGridLine {
    int hz;             // 0 ends the table
    const char* label;  // "" draws nothing
    int major;
};
extern const GraphGridLine g_GraphGridLines[];

// ARGB colours of the channels' curves and legend entries.
extern const std::uint32_t g_ChannelCurveColours[24];
