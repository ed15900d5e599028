// The fixed value grids: raw indices of the value boxes and the response graph map to
// frequencies, Q values and times through these read-only tables.
#pragma once

// 36 steps per octave from 19.7 Hz to 20600 Hz (entries 0..361, three significant digits);
// entries 362 and 363 repeat 20600 so that a dialog may use the entry count as its maximum.
inline constexpr int FREQUENCY_GRID_STEPS = 362;
inline constexpr int FREQUENCY_GRID_SIZE = 364;
extern const double g_FrequencyGrid[FREQUENCY_GRID_SIZE];

// Q of bandwidths 3.00 .. 0.05 octaves in steps of 0.01 (entries 0..295, three decimals);
// entries 296..298 repeat 28.852.
inline constexpr int Q_GRID_STEPS = 296;
inline constexpr int Q_GRID_SIZE = 299;
extern const double g_QGrid[Q_GRID_SIZE];

// i * 62.5 ms truncated for i = 0..80; entries 81 and 82 repeat 5000.
inline constexpr int TIME_STEPS_SIZE = 83;
extern const int g_TimeStepsMs[TIME_STEPS_SIZE];

// 0.3 .. 1.0 ms in tenths (entries 0..7), 2 .. 100 ms in whole steps (8..106), 100 again (107).
inline constexpr int FINE_TIME_STEPS_SIZE = 108;
extern const double g_FineTimeStepsMs[FINE_TIME_STEPS_SIZE];

// Centre frequencies of the 31 third-octave bands, Hz.
inline constexpr int ISO_BAND_COUNT = 31;
extern const int g_IsoBandFrequencies[ISO_BAND_COUNT];

// Grid search of the value boxes: count - 1 when x >= table[count - 1]; otherwise the first
// i in 1..count - 1 with x <= table[i] (ascending table, told by table[1] > table[0]) or
// x >= table[i] (descending); count - 1 when none matches. Callers search only for x above
// table[0]. A count below 2 gives 0.
int FindTableIndex(double x, int count, const double* table);
int FindTableIndex(double x, int count, const int* table);

// Entry of a grid for a raw index that may lie outside it: the nearest end entry.
double GridEntry(const double* table, int size, int index);
int GridEntry(const int* table, int size, int index);
