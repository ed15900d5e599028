/*
 * Checks EqCurveWrites: a preset id yields gain, frequency and Q writes for 31 bands of four
 * channels, and ids outside the presets yield nothing.
 */
#include "app/eq_curves.h"

#include <gtest/gtest.h>

namespace {

TEST(EqCurves, WritesGainFrequencyAndQOfFourChannels)
{
    for (std::uint16_t v : g_EqCurves[0])
        EXPECT_EQ(v, 500);
    const std::vector<ParamWrite> bass = EqCurveWrites(1);
    ASSERT_EQ(bass.size(), 4u * 31 * 3);
    // Channel 0 band 0: gain 2046, frequency 2045, Q 2047.
    EXPECT_EQ(bass[0], (ParamWrite{2046, 500}));
    EXPECT_EQ(bass[1], (ParamWrite{2045, 20}));
    EXPECT_EQ(bass[2], (ParamWrite{2047, 0x8960}));
    // Channel 0 band 5: 560; channel 3 band 28 (2044 + 372 + 112): 530 at 12500 Hz.
    EXPECT_EQ(bass[3 * 5], (ParamWrite{2066, 560}));
    // Each band adds three writes, so channel 3 band 28 starts at index 3 * (93 + 28) = 363.
    EXPECT_EQ(bass[3 * (31 * 3 + 28)], (ParamWrite{2530, 530}));
    EXPECT_EQ(bass[3 * (31 * 3 + 28) + 1], (ParamWrite{2529, 12500}));
    EXPECT_EQ(EqCurveWrites(5)[3 * 20], (ParamWrite{2126, 475}));  // ROCK band 20
    EXPECT_TRUE(EqCurveWrites(6).empty());
    EXPECT_TRUE(EqCurveWrites(-1).empty());
}

}  // namespace
