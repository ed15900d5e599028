/*
 * Checks the tables of value_grids against the formulas they follow and against values a user
 * sees, then checks the lookups. The frequency grid has 36 steps per octave, with index 204 at
 * 1000 Hz, to three significant digits. The Q grid holds the Q of a bandwidth that falls 0.01
 * octave per step from 3.
 */
#include "controls/value_grids.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Half a unit of the last of three significant digits of v.
double HalfUnitOfThirdDigit(double v) { return 0.5 * std::pow(10.0, std::floor(std::log10(v)) - 2); }

TEST(ValueGrids, FrequencyGridFollowsThirtySixStepsPerOctaveToThreeDigits)
{
    for (int i = 0; i < FREQUENCY_GRID_STEPS; ++i) {
        // These entries differ from the formula at three digits, so the next test pins them
        // instead.
        if (i == 81 || i == 82 || i == 83 || i == 84 || i == 315)
            continue;  // the unit's own values, checked below
        const double exact = 1000.0 * std::pow(2.0, (i - 204) / 36.0);
        // For 2000 Hz the third digit is the tens, so the entry may be off by at most 5.
        EXPECT_LE(std::abs(g_FrequencyGrid[i] - exact), HalfUnitOfThirdDigit(exact) * 1.0000001) << "entry " << i;
        if (i > 0) {
            EXPECT_GT(g_FrequencyGrid[i], g_FrequencyGrid[i - 1]) << "entry " << i;
        }
    }
}

// Entries 361 to 363 all hold 20600.
TEST(ValueGrids, FrequencyGridTellingValues)
{
    const struct {
        int index;
        double hz;
    } cases[] = {{0, 19.7},    {1, 20.1},    {24, 31.3},   {81, 94},     {82, 95},     {83, 97},     {84, 99},
                 {85, 101},    {204, 1000},  {205, 1020},  {240, 2000},  {276, 4000},  {312, 8000},  {315, 8460},
                 {324, 10100}, {348, 16000}, {359, 19800}, {360, 20200}, {361, 20600}, {362, 20600}, {363, 20600}};
    for (const auto& c : cases)
        EXPECT_EQ(g_FrequencyGrid[c.index], c.hz) << "entry " << c.index;
}

TEST(ValueGrids, QGridIsTheQOfFallingBandwidths)
{
    for (int i = 0; i < Q_GRID_STEPS; ++i) {
        // At index 0, bw is 3, p is 8 and Q is 2.828 / 7 = 0.404. Index 110 gives 0.707.
        const double bw = 3.0 - 0.01 * i;
        const double p = std::pow(2.0, bw);
        const double q = std::sqrt(p) / (p - 1);
        EXPECT_LE(std::abs(g_QGrid[i] - q), 0.0005 + 1e-9) << "entry " << i;
        if (i > 0) {
            EXPECT_GT(g_QGrid[i], g_QGrid[i - 1]) << "entry " << i;
        }
    }
    const struct {
        int index;
        double q;
    } cases[] = {{0, 0.404},    {1, 0.406},    {2, 0.408},    {3, 0.41},     {4, 0.411},    {110, 0.707},
                 {161, 0.999},  {162, 1.007},  {281, 7.588},  {282, 8.01},   {290, 14.424}, {291, 16.027},
                 {292, 18.031}, {293, 20.608}, {294, 24.043}, {295, 28.852}, {296, 28.852}, {298, 28.852}};
    for (const auto& c : cases)
        EXPECT_EQ(g_QGrid[c.index], c.q) << "entry " << c.index;
}

TEST(ValueGrids, TimeAndBandTables)
{
    // The product truncates, so entry 3 is 187.
    for (int i = 0; i <= 80; ++i)
        EXPECT_EQ(g_TimeStepsMs[i], static_cast<int>(i * 62.5)) << "entry " << i;
    EXPECT_EQ(g_TimeStepsMs[81], 5000);
    EXPECT_EQ(g_TimeStepsMs[82], 5000);

    for (int i = 0; i <= 7; ++i)
        EXPECT_DOUBLE_EQ(g_FineTimeStepsMs[i], 0.3 + 0.1 * i) << "entry " << i;
    for (int i = 8; i <= 106; ++i)
        EXPECT_EQ(g_FineTimeStepsMs[i], i - 6.0) << "entry " << i;
    EXPECT_EQ(g_FineTimeStepsMs[107], 100.0);

    const int iso[ISO_BAND_COUNT] = {20,   25,   32,   40,   50,   63,    80,    100,   125,  160,  200,
                                     250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                                     3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    for (int i = 0; i < ISO_BAND_COUNT; ++i)
        EXPECT_EQ(g_IsoBandFrequencies[i], iso[i]);
}

// The second argument is how many entries are searched. A value past them yields count - 1, and a
// count of 0 or 1 yields 0.
TEST(ValueGrids, FindTableIndexMovesUpToTheNextEntry)
{
    EXPECT_EQ(FindTableIndex(1005, 363, g_FrequencyGrid), 205);   // 1020 Hz
    EXPECT_EQ(FindTableIndex(1000, 363, g_FrequencyGrid), 204);   // an exact entry stays
    EXPECT_EQ(FindTableIndex(99999, 363, g_FrequencyGrid), 362);  // beyond: the last searched
    EXPECT_EQ(FindTableIndex(20600, 363, g_FrequencyGrid), 362);
    EXPECT_EQ(FindTableIndex(1.0, 296, g_QGrid), 162);
    EXPECT_EQ(FindTableIndex(7.6, 296, g_QGrid), 282);  // 8.01, not the nearer 7.588
    EXPECT_EQ(FindTableIndex(100, 83, g_TimeStepsMs), 2);
    EXPECT_EQ(FindTableIndex(0.55, 107, g_FineTimeStepsMs), 3);
    const double falling[] = {9, 7, 5, 3};
    EXPECT_EQ(FindTableIndex(6, 3, falling), 2);
    EXPECT_EQ(FindTableIndex(1, 0, falling), 0);
    EXPECT_EQ(FindTableIndex(1, 1, falling), 0);
}

TEST(ValueGrids, GridEntryStopsAtTheEnds)
{
    // An index outside the table reads the nearest end entry. Index 40 reads 40 * 62.5 = 2500.
    EXPECT_EQ(GridEntry(g_QGrid, Q_GRID_SIZE, -5), 0.404);
    EXPECT_EQ(GridEntry(g_QGrid, Q_GRID_SIZE, 1000), 28.852);
    EXPECT_EQ(GridEntry(g_TimeStepsMs, TIME_STEPS_SIZE, 40), 2500);
}

}  // namespace
