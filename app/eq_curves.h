// The six preset EQ curves of the (hidden) EQ-curve menu: NORM, BASS, CLASSIC, JAZZ, POP,
// ROCK, each the gains of output channels 0..3 over the 31 bands, with the band
// frequencies and the Q the curves set.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int EQ_CURVE_COUNT = 6;
inline constexpr int EQ_CURVE_CHANNELS = 4;
inline constexpr int EQ_CURVE_BANDS = 31;
inline constexpr std::uint16_t EQ_CURVE_Q = 0x8960;  // Q 7.6

// Device values (500 = 0 dB, 10 per dB), index 31 * ch + band.
extern const std::array<std::array<std::uint16_t, EQ_CURVE_CHANNELS * EQ_CURVE_BANDS>, EQ_CURVE_COUNT> g_EqCurves;
// Band frequencies in whole hertz.
extern const std::array<std::uint16_t, EQ_CURVE_BANDS> g_EqCurveFreqs;

struct ParamWrite {
    int param;
    std::uint16_t value;
    friend bool operator==(const ParamWrite&, const ParamWrite&) = default;
};
// What applying curve n writes, in order: for channels 0..3 and bands 0..30 the gain, the
// frequency and the Q. Empty for a curve number outside 0..5.
std::vector<ParamWrite> EqCurveWrites(int n);
