/*
 * Pins the parameter encodings with worked numbers in both directions, the filter type-and-slope
 * code table, how a crossover code is copied to a linked channel, the phase flag, round trips over
 * whole ranges, and clamping of out-of-range input. Each test drives the pure encode and decode
 * functions directly, with no shared state between tests.
 */
#include "pages/common/value_encodings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Every worked value of the encodings, one row each: what is encoded or decoded, and the
// number expected. Decoded doubles are compared exactly unless a tolerance is given.
struct Worked {
    std::string what;
    // Each lambda runs only when the test calls it. Integer results are widened to double so every
    // encoding fits one row type.
    std::function<double()> compute;
    double expected;
    double tolerance = 0;
};

// Level scale, derived from these rows: 1000 is 0 dB and each unit is 0.1 dB, so -20.5 dB is 795
// and -59.9 dB is 401. A phase of 0 adds 5000, giving 5795. -60 dB drops to 0, and 0 decodes to
// -100 dB, as 5000 does. Master volume is +6 dB at 1060 plus the flag. EQ gain is 500 plus 10 per
// dB, so -0.7 dB is 493. The limiter threshold is 500 plus 10 per dBu, so -30 is 200. Attack is 10
// per ms.
const Worked kWorked[] = {
    {"EncodeLevel(-60.0, 180)", [] { return EncodeLevel(-60.0, false); }, 0},
    {"EncodeLevel(-60.0, 0)", [] { return EncodeLevel(-60.0, true); }, 5000},
    {"EncodeLevel(-20.5, 0)", [] { return EncodeLevel(-20.5, true); }, 5795},
    {"EncodeLevel(0.0, 180)", [] { return EncodeLevel(0.0, false); }, 1000},
    {"EncodeLevel(-59.9, 180)", [] { return EncodeLevel(-59.9, false); }, 401},
    {"EncodeMasterVolume(+6.0)", [] { return EncodeMasterVolume(6.0); }, 6060},
    {"EncodeMasterVolume(-60.0)", [] { return EncodeMasterVolume(-60.0); }, 5000},
    {"DecodeLevel(5795).dB", [] { return DecodeLevel(5795).dB; }, -20.5},
    {"DecodeLevel(5795).phase0", [] { return double(DecodeLevel(5795).phase0); }, 1},
    {"DecodeLevel(1000).phase0", [] { return double(DecodeLevel(1000).phase0); }, 0},
    {"DecodeLevel(0).dB", [] { return DecodeLevel(0).dB; }, -100.0},
    {"DecodeLevel(5000).dB", [] { return DecodeLevel(5000).dB; }, -100.0},
    {"DecodeLevel(400).dB", [] { return DecodeLevel(400).dB; }, -60.0},
    {"EncodeFreq(19)", [] { return EncodeFreq(19); }, 0x80BE},
    {"EncodeFreq(31.5)", [] { return EncodeFreq(31.5); }, 0x813B},
    {"EncodeFreq(99)", [] { return EncodeFreq(99); }, 0x83DE},
    {"EncodeFreq(99.9)", [] { return EncodeFreq(99.9); }, 0x83E7},
    {"EncodeFreq(100)", [] { return EncodeFreq(100); }, 100},
    {"EncodeFreq(20000)", [] { return EncodeFreq(20000); }, 20000},
    {"DecodeFreq(0x80C8)", [] { return DecodeFreq(0x80C8); }, 20.0},
    {"DecodeFreq(0x83E7)", [] { return DecodeFreq(0x83E7); }, 99.9},
    {"DecodeFreq(100)", [] { return DecodeFreq(100); }, 100},
    {"EncodeQ(7.6)", [] { return EncodeQ(7.6); }, 0x8960},
    {"EncodeQ(1.0)", [] { return EncodeQ(1.0); }, 0x813B},
    {"EncodeQ(0.404)", [] { return EncodeQ(0.404); }, 0x807F},
    {"EncodeQ(28.852)", [] { return EncodeQ(28.852); }, 0xA397},
    {"DecodeQ(0x8960)", [] { return DecodeQ(0x8960); }, 7.6},
    {"DecodeQ(7)", [] { return DecodeQ(7); }, 0.22166666666666665},
    {"EncodeEqGain(-20.0)", [] { return EncodeEqGain(-20.0); }, 300},
    {"EncodeEqGain(-0.7)", [] { return EncodeEqGain(-0.7); }, 493},
    {"EncodeEqGain(+20.0)", [] { return EncodeEqGain(20.0); }, 700},
    {"DecodeEqGain(493)", [] { return DecodeEqGain(493); }, -0.7},
    {"EncodeLimThreshold(-30.0)", [] { return EncodeLimThreshold(-30.0); }, 200},
    {"EncodeLimThreshold(+6.0)", [] { return EncodeLimThreshold(6.0); }, 560},
    {"DecodeLimThreshold(200)", [] { return DecodeLimThreshold(200); }, -30.0},
    {"EncodeLimAttack(0.3)", [] { return EncodeLimAttack(0.3); }, 3},
    {"EncodeLimAttack(100)", [] { return EncodeLimAttack(100); }, 1000},
    {"DecodeLimAttack(3)", [] { return DecodeLimAttack(3); }, 0.3},
    {"EncodeDelay(0)", [] { return EncodeDelay(0); }, 0},
    {"EncodeDelay(1)", [] { return EncodeDelay(1); }, 21},
    {"EncodeDelay(48)", [] { return EncodeDelay(48); }, 1000},
    {"EncodeDelay(195)", [] { return EncodeDelay(195); }, 4062},
    {"EncodeDelay(771)", [] { return EncodeDelay(771); }, 16062},
    {"EncodeDelay(777)", [] { return EncodeDelay(777); }, 16187},
    {"EncodeDelay(783)", [] { return EncodeDelay(783); }, 16312},
    {"EncodeDelay(960)", [] { return EncodeDelay(960); }, 20000},
    {"DecodeDelay(1000)", [] { return DecodeDelay(1000); }, 48},
    {"DecodeDelay(21)", [] { return DecodeDelay(21); }, 1},
    {"DecodeDelay(4062)", [] { return DecodeDelay(4062); }, 195},
    {"MixCellValue(100, on)", [] { return MixCellValue(100, true); }, 0x6401},
    {"MixCellValue(100, off)", [] { return MixCellValue(100, false); }, 0x6400},
    {"DecodeMixCell(0x6401).level", [] { return DecodeMixCell(0x6401).level; }, 100},
    {"DecodeMixCell(0x6401).on", [] { return double(DecodeMixCell(0x6401).on); }, 1},
    {"EncodeSwitch(1)", [] { return EncodeSwitch(1); }, 0},
    {"EncodeSwitch(2)", [] { return EncodeSwitch(2); }, 1},
    {"EncodeSwitch(0)", [] { return EncodeSwitch(0); }, 1},
    {"DecodeSwitch(0)", [] { return DecodeSwitch(0); }, 1},
    {"DecodeSwitch(3)", [] { return DecodeSwitch(3); }, 2},
    {"EncodeLimRelease(0)", [] { return EncodeLimRelease(0); }, 2},
    {"EncodeLimRelease(5)", [] { return EncodeLimRelease(5); }, 32},
    {"EncodeLimRelease(6)", [] { return EncodeLimRelease(6); }, 0},
    {"DecodeLimRelease(16)", [] { return DecodeLimRelease(16); }, 4},
    {"DecodeLimRelease(2)", [] { return DecodeLimRelease(2); }, 0},
    {"DecodeLimRelease(7)", [] { return DecodeLimRelease(7); }, 0},
    {"InputVolumeValue(0)", [] { return InputVolumeValue(0); }, 500},
    {"InputVolumeValue(16)", [] { return InputVolumeValue(16); }, 518},
    {"InputVolumeValue(50)", [] { return InputVolumeValue(50); }, 600},
    {"InputVolumePosition(600)", [] { return InputVolumePosition(600); }, 50},
    {"InputVolumePosition(519)", [] { return InputVolumePosition(519); }, 17},
    {"InputVolumePosition(1150)", [] { return InputVolumePosition(1150); }, 50},  // remainder 150 > 100
    {"NoiseGateValue(20)", [] { return NoiseGateValue(20); }, 103},
    {"NoiseGatePosition(12)", [] { return NoiseGatePosition(12); }, 12},
    {"NoiseGatePosition(104)", [] { return NoiseGatePosition(104); }, 0},
};

TEST(Encodings, WorkedValues)
{
    for (const Worked& w : kWorked) {
        // No row of kWorked sets a tolerance, so every row takes the exact comparison.
        if (w.tolerance > 0)
            EXPECT_NEAR(w.compute(), w.expected, w.tolerance) << w.what;
        else
            EXPECT_EQ(w.compute(), w.expected) << w.what;
    }
}

TEST(Encodings, FilterCodeTableBothWays)
{
    // Rows: slope index; columns: Butterworth, Bessel, Linkwitz-Riley high-pass codes.
    const int hp[9][3] = {{40, 42, 44}, {8, 10, 12},  {14, 16, 18}, {20, 22, 24}, {46, 48, 50},
                          {52, 54, 56}, {58, 60, 62}, {26, 28, 30}, {64, 66, 68}};
    // Column order of the hp table, so hp[slope][col] is the code for typeOfColumn[col] at that
    // slope index.
    const int typeOfColumn[3] = {FILTER_BUTTERWORTH, FILTER_BESSEL, FILTER_LINKWITZ_RILEY};
    for (int slope = 0; slope < 9; ++slope)
        for (int col = 0; col < 3; ++col) {
            const int type = typeOfColumn[col];
            EXPECT_EQ(EncodeFilterCode(type, slope, false), hp[slope][col]) << type << "/" << slope;
            // A low-pass code is always its high-pass code plus 1, so high-pass codes are even and
            // low-pass codes odd.
            EXPECT_EQ(EncodeFilterCode(type, slope, true), hp[slope][col] + 1) << type << "/" << slope;
            const FilterCodeIndices h = DecodeFilterCode(static_cast<u16>(hp[slope][col]), false);
            EXPECT_TRUE(h.found);
            EXPECT_EQ(h.typeIndex, type);
            EXPECT_EQ(h.slopeIndex, slope);
            const FilterCodeIndices l = DecodeFilterCode(static_cast<u16>(hp[slope][col] + 1), true);
            EXPECT_TRUE(l.found);
            EXPECT_EQ(l.typeIndex, type);
            EXPECT_EQ(l.slopeIndex, slope);
            // A code of the other side is not found.
            EXPECT_FALSE(DecodeFilterCode(static_cast<u16>(hp[slope][col]), true).found);
            EXPECT_FALSE(DecodeFilterCode(static_cast<u16>(hp[slope][col] + 1), false).found);
        }
    // These sit between or beyond the table's codes, or are the largest u16, and are found on
    // neither side.
    for (int code : {0, 7, 32, 35, 39, 70, 0xFFFF}) {
        EXPECT_FALSE(DecodeFilterCode(static_cast<u16>(code), false).found) << code;
        EXPECT_FALSE(DecodeFilterCode(static_cast<u16>(code), true).found) << code;
    }
    // A type outside the three columns (3 or -1), or slope index 9 past the last row, encodes to
    // 0.
    EXPECT_EQ(EncodeFilterCode(3, 1, false), 0);
    EXPECT_EQ(EncodeFilterCode(-1, 1, false), 0);
    EXPECT_EQ(EncodeFilterCode(2, 9, true), 0);
    EXPECT_EQ(EncodeFilterCode(FILTER_BUTTERWORTH, 3, false), 20);  // the parameter defaults
    EXPECT_EQ(EncodeFilterCode(FILTER_BUTTERWORTH, 1, true), 9);    // a speaker-type change
}

// A linked crossover takes only the part of the code the edit changed. Codes from the table:
// high-pass Linkwitz-Riley 24 dB/oct 24, 12 dB/oct 12, 6 dB/oct 44; Bessel 24 dB/oct 22,
// 12 dB/oct 10, 6 dB/oct 42, 48 dB/oct 28; Butterworth 24 dB/oct 20, 12 dB/oct 8; low-pass
// the next odd number.
TEST(Encodings, ALinkedCrossoverTakesOnlyThePartThatChanged)
{
    const struct {
        const char* what;
        int now, before, member;
        bool lowPass;
        int expected;
    } cases[] = {
        {"slope 24 -> 12 on Linkwitz-Riley: the Bessel member keeps its type", 12, 24, 22, false, 10},
        {"type Linkwitz-Riley -> Butterworth at 24: the member keeps its 48", 20, 24, 28, false, 26},
        {"low-pass slope 24 -> 6 on Bessel: the Butterworth member keeps its type", 43, 23, 21, true, 41},
        {"the member's slope OFF is kept when only the type changes", 22, 24, 64, false, 66},
        {"both changed: the whole code", 8, 24, 22, false, 8},
        {"from an unknown code: the user chose both", 42, 33, 24, false, 42},
        {"an unknown member code is kept when only the slope changed", 12, 24, 35, false, 35},
        {"an unknown member code takes a change of both", 8, 24, 35, false, 8},
        {"the member already has the new slope", 12, 24, 10, false, 10},
        {"no change", 24, 24, 22, false, 22},
        {"a new code the table does not know", 33, 24, 22, false, 22},
        {"a high-pass code read as low-pass is unknown", 12, 24, 23, true, 23},
    };
    // Arguments are the edited channel's new code, its code before the edit, the linked member's
    // code and the side. For example, in the first case: 24 to 12 is Linkwitz-Riley moving from
    // slope row 3 to row 1. The member's 22 is Bessel row 3, so it becomes Bessel row 1, which is
    // 10.
    for (const auto& c : cases)
        EXPECT_EQ(LinkedFilterCode(static_cast<u16>(c.now), static_cast<u16>(c.before), static_cast<u16>(c.member),
                                   c.lowPass),
                  c.expected)
            << c.what;
}

TEST(Encodings, WithPhaseChangesOnlyTheFlag)
{
    // The phase flag is the 5000 offset. Setting it adds 5000 only when it is missing, and
    // clearing it subtracts 5000 only when it is present.
    EXPECT_EQ(WithPhase(900, true), 5900);
    EXPECT_EQ(WithPhase(5900, false), 900);
    EXPECT_EQ(WithPhase(5900, true), 5900);
    EXPECT_EQ(WithPhase(0, true), 5000);      // OFF stays OFF
    EXPECT_EQ(WithPhase(6100, false), 1100);  // +10 dB, beyond what the level controls show
    EXPECT_EQ(WithPhase(350, true), 5350);
}

TEST(Encodings, RoundTripsOverTheWholeRanges)
{
    // Runs -60.0 to 0.0 dB in 0.1 dB steps with both phases. The level is skipped at -60.0 because
    // that encodes to OFF, which decodes to -100 dB, while the phase still survives.
    for (int tenths = -600; tenths <= 0; ++tenths) {
        const double dB = tenths / 10.0;
        for (bool phase0 : {false, true}) {
            const LevelValue back = DecodeLevel(EncodeLevel(dB, phase0));
            EXPECT_EQ(back.phase0, phase0);
            if (tenths > -600) {
                EXPECT_NEAR(back.dB, dB, 1e-9) << dB;
            }
        }
    }
    // Delay is stored in microseconds at 48 samples per 1000 us. One sample (20.83 us) rounds up
    // to 21. The half-way cases 195, 771, 777 and 783 samples land on the lower whole microsecond,
    // and every sample count still decodes back exactly.
    for (int samples = 0; samples <= DELAY_MAX_SAMPLES; ++samples)
        EXPECT_EQ(DecodeDelay(EncodeDelay(samples)), samples) << samples;
    // Only 19.0 to 99.9 Hz is swept. Below 100 Hz the code is 0x8000 plus tenths of a hertz (31.5
    // Hz is 315 = 0x13B, giving 0x813B). From 100 Hz up it is whole hertz.
    for (int tenths = 190; tenths < 1000; ++tenths)
        EXPECT_NEAR(DecodeFreq(EncodeFreq(tenths / 10.0)), tenths / 10.0, 1e-9);
    // The level goes in the high byte and the on flag in bit 0, so 100 on is 0x6401; both survive
    // every level from 0 to 100.
    for (int level = 0; level <= 100; ++level)
        for (bool on : {false, true}) {
            const MixCell cell = DecodeMixCell(MixCellValue(level, on));
            EXPECT_EQ(cell.level, level);
            EXPECT_EQ(cell.on, on);
        }
    for (int position = 0; position < INPUT_VOLUME_POSITIONS; ++position)
        EXPECT_EQ(InputVolumePosition(InputVolumeValue(position)), position);
    for (int position = 0; position < NOISE_GATE_POSITIONS; ++position)
        EXPECT_EQ(NoiseGatePosition(NoiseGateValue(position)), position);
}

// Each case lands on the nearest end of its range rather than wrapping. For example, 20600 Hz is
// the highest frequency code, 0x80BE (19 Hz) the lowest, and 65535 us decodes to the 960-sample
// maximum.
TEST(Encodings, OutOfRangeInputsAreClampedNotWrapped)
{
    const struct {
        const char* what;
        std::function<int()> compute;
        int expected;
    } cases[] = {
        {"level +3 dB", [] { return EncodeLevel(3.0, false); }, 1000},
        {"level -100 dB", [] { return EncodeLevel(-100.0, true); }, 5000},
        {"level -1000 dB", [] { return EncodeLevel(-1000.0, false); }, 0},
        {"master +20 dB", [] { return EncodeMasterVolume(20.0); }, 6060},
        {"frequency -5 Hz", [] { return EncodeFreq(-5.0); }, 0x80BE},
        {"frequency 50000 Hz", [] { return EncodeFreq(50000.0); }, 20600},
        {"frequency 20600 Hz", [] { return EncodeFreq(20600.0); }, 20600},
        {"Q 200", [] { return EncodeQ(200.0); }, 0xA397},
        {"Q -1", [] { return EncodeQ(-1.0); }, 0x807F},
        {"gain -99 dB", [] { return EncodeEqGain(-99.0); }, 300},
        {"gain +99 dB", [] { return EncodeEqGain(99.0); }, 700},
        {"threshold +50 dBu", [] { return EncodeLimThreshold(50.0); }, 560},
        {"attack 0 ms", [] { return EncodeLimAttack(0.0); }, 3},
        {"attack 1e9 ms", [] { return EncodeLimAttack(1e9); }, 1000},
        {"delay -5 samples", [] { return EncodeDelay(-5); }, 0},
        {"delay 5000 samples", [] { return EncodeDelay(5000); }, 20000},
        {"delay decode 65535 us", [] { return DecodeDelay(65535); }, 960},
        {"mix level 300", [] { return MixCellValue(300, true); }, 0x6401},
        {"mix level -1", [] { return MixCellValue(-1, false); }, 0},
        {"input volume position 99", [] { return InputVolumeValue(99); }, 600},
        {"input volume position -3", [] { return InputVolumeValue(-3); }, 500},
        {"noise gate position 40", [] { return NoiseGateValue(40); }, 103},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.compute(), c.expected) << c.what;
}

}  // namespace
