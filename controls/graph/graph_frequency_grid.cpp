/*
 * Builds the graph's tables once, during static initialisation. The frequency grid is assembled by
 * copying the value grid behind a leading 19.0 and padding its end. The vertical grid lines come
 * from a zero-terminated table, and the channel colours from a fixed list indexed by channel.
 */
#include "controls/graph/graph_frequency_grid.h"

namespace {

struct GraphGrid {
    double v[GRAPH_GRID_SIZE];
    GraphGrid()
    {
        v[0] = 19.0;
        for (int i = 0; i < FREQUENCY_GRID_STEPS; ++i)
            v[i + 1] = g_FrequencyGrid[i];
        // Two copies of 20600 after the last step: FrequencyStepUp from the last searched index
        // reads i + 1, and this keeps that read inside the array.
        v[FREQUENCY_GRID_STEPS + 1] = 20600;
        v[FREQUENCY_GRID_STEPS + 2] = 20600;
    }
};

// g_FrequencyGrid is a constant table, ready before this runs.
const GraphGrid kGraphGrid;

}  // namespace

const double (&g_GraphFrequencyGrid)[GRAPH_GRID_SIZE] = kGraphGrid.v;

// The first line sits at 19 Hz, the axis minimum, but is labelled "20"; the 20600 line is labelled
// "20K". The entry with hz 0 ends the table.
const GraphGridLine g_GraphGridLines[] = {
    {19, "20", 1},   {30, "", 0},   {40, "", 0},       {50, "50", 0},     {60, "", 0},   {70, "", 0},
    {80, "", 0},     {90, "", 0},   {100, "100", 1},   {200, "200", 0},   {300, "", 0},  {400, "", 0},
    {500, "500", 0}, {600, "", 0},  {700, "", 0},      {800, "", 0},      {900, "", 0},  {1000, "1K", 1},
    {2000, "2K", 0}, {3000, "", 0}, {4000, "", 0},     {5000, "5K", 0},   {6000, "", 0}, {7000, "", 0},
    {8000, "", 0},   {9000, "", 0}, {10000, "10K", 1}, {20600, "20K", 1}, {0, "", 0},
};

const std::uint32_t g_ChannelCurveColours[24] = {
    0xFF00AAF6, 0xFFA1DDFF, 0xFF00BE4E, 0xFF9CB413, 0xFFFF971C, 0xFFFFC2A2, 0xFFEA2F94, 0xFFFA9E4C,
    0xFF00D3B3, 0xFF0070ED, 0xFFA22ADC, 0xFFEE6DA6, 0xFFF2512A, 0xFFD10A15, 0xFFFEFA14, 0xFF28FF30,
    0xFF0D31BC, 0xFF014FE6, 0xFF6B8FE8, 0xFF5B3997, 0xFF368E92, 0xFF28D630, 0xFF1A8759, 0xFF447B51,
};
