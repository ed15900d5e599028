/*
 * Converts between the values the pages show (dB, Hz, Q, ms, samples, slider positions) and the
 * 16-bit parameter words. Each encoder clamps its input to the range, then scales, offsets and
 * truncates. Level words carry the phase as a flag added on top. Frequency and Q words use the top
 * bit to select a finer scale. Filter codes sum a slope base, a type offset and a low-pass bit.
 */
#include "pages/common/value_encodings.h"

#include <cmath>

namespace {

// Inputs are clamped to a rule's range before they are encoded (NaN reads as the low end).
double ClampTo(double x, double lo, double hi)
{
    // Written as !(x >= lo) so that NaN also takes the low end.
    if (!(x >= lo))
        return lo;
    return x > hi ? hi : x;
}

int ClampTo(int x, int lo, int hi) { return x < lo ? lo : (x > hi ? hi : x); }

// Truncation toward zero into the low 16 bits of the result.
u16 Trunc16(double x) { return static_cast<u16>(static_cast<long long>(x)); }

// Indexed by slope and not sorted. The sorted bases are at least 6 apart, and the largest offset
// plus the pass bit is 5, so codes of different slopes never collide.
constexpr int kSlopeBase[FILTER_SLOPE_COUNT] = {40, 8, 14, 20, 46, 52, 58, 26, 64};
// Offset of each type index (0 Linkwitz-Riley, 1 Bessel, 2 Butterworth).
constexpr int kTypeOffset[3] = {4, 2, 0};

constexpr int kReleaseCodes[6] = {2, 4, 6, 8, 16, 32};

}  // namespace

const int g_InputVolumeCurve[INPUT_VOLUME_POSITIONS] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42,  45,
    48, 51, 54, 57, 60, 63, 66, 69, 72, 75, 78, 81, 84, 87, 89, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100,
};

const int g_NoiseGateThresholds[NOISE_GATE_POSITIONS] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                         11, 13, 14, 16, 18, 23, 29, 41, 65, 103};

u16 EncodeLevel(double dB, bool phase0)
{
    dB = ClampTo(dB, LEVEL_MIN_DB, LEVEL_MAX_DB);
    // The bottom of the range encodes as 0, not as its scaled value. For example, -12.5 dB gives
    // 875.
    const int level = (dB == LEVEL_MIN_DB) ? 0 : static_cast<int>(dB * 10 + 1000);
    return static_cast<u16>(level + (phase0 ? LEVEL_PHASE_FLAG : 0));
}

u16 WithPhase(u16 level, bool phase0)
{
    // The modulo strips any existing flag before the requested one is added, so the level part is
    // kept.
    return static_cast<u16>(level % LEVEL_PHASE_FLAG + (phase0 ? LEVEL_PHASE_FLAG : 0));
}

LevelValue DecodeLevel(u16 value)
{
    return LevelValue{(value % LEVEL_PHASE_FLAG - 1000) / 10.0, value >= LEVEL_PHASE_FLAG};
}

u16 EncodeMasterVolume(double dB)
{
    dB = ClampTo(dB, LEVEL_MIN_DB, MASTER_VOLUME_MAX_DB);
    // Master volume always carries the flag, and its minimum is the flag alone.
    if (dB == LEVEL_MIN_DB)
        return LEVEL_PHASE_FLAG;
    return static_cast<u16>(static_cast<int>(dB * 10 + 1000) + LEVEL_PHASE_FLAG);
}

u16 EncodeFreq(double hz)
{
    hz = ClampTo(hz, FREQ_MIN_HZ, FREQ_MAX_HZ);
    // Below 100 Hz the word holds tenths plus 32768, so 45.5 Hz gives 33223. From 100 Hz up it
    // holds whole hertz, truncated.
    if (hz < 100.0)
        return Trunc16(hz * 10 + 32768.0);
    return Trunc16(hz);
}

double DecodeFreq(u16 value)
{
    if (value < 0x8000)
        return value;
    return (value - 0x8000) / 10.0;
}

u16 EncodeQ(double q)
{
    q = ClampTo(q, Q_MIN, Q_MAX);
    // Stores thousandths divided by Q_BANDWIDTH_FACTOR, with the top bit marking that fine scale.
    return static_cast<u16>(Trunc16(q * 1000 / Q_BANDWIDTH_FACTOR) | 0x8000);
}

double DecodeQ(u16 value)
{
    const double steps = value & 0x7FFF;
    // A word without the top bit is read in hundredths, so both forms decode.
    return (value & 0x8000) ? steps * Q_BANDWIDTH_FACTOR / 1000 : steps * Q_BANDWIDTH_FACTOR / 100;
}

// Tenths around 500: 3.5 dB gives 535.
u16 EncodeEqGain(double dB) { return Trunc16(ClampTo(dB, -20.0, 20.0) * 10 + 500); }

double DecodeEqGain(u16 value) { return (value - 500) / 10.0; }

u16 EncodeLimThreshold(double dBu) { return Trunc16(ClampTo(dBu, -30.0, 6.0) * 10 + 500); }

double DecodeLimThreshold(u16 value) { return (value - 500) / 10.0; }

// Tenths of a millisecond: 0.3 ms gives 3.
u16 EncodeLimAttack(double ms) { return Trunc16(ClampTo(ms, 0.3, 100.0) * 10); }

double DecodeLimAttack(u16 value) { return value / 10.0; }

u16 EncodeLimRelease(int index)
{
    if (index < 0 || index >= 6)
        return 0;
    return static_cast<u16>(kReleaseCodes[index]);
}

int DecodeLimRelease(u16 value)
{
    // Starts at 1, so code 2 and any unknown word both give index 0.
    for (int i = 1; i < 6; ++i)
        if (value == kReleaseCodes[i])
            return i;
    return 0;
}

u16 EncodeFilterCode(int typeIndex, int slopeIndex, bool lowPass)
{
    if (typeIndex < 0 || typeIndex > 2 || slopeIndex < 0 || slopeIndex >= FILTER_SLOPE_COUNT)
        return 0;
    // Butterworth (offset 0) at slope index 1, low-pass: 8 + 0 + 1 = 9.
    return static_cast<u16>(kSlopeBase[slopeIndex] + kTypeOffset[typeIndex] + (lowPass ? 1 : 0));
}

FilterCodeIndices DecodeFilterCode(u16 code, bool lowPass)
{
    // Tries every type and slope, and the first match wins; a code of the other pass direction
    // never matches.
    for (int type = 0; type < 3; ++type)
        for (int slope = 0; slope < FILTER_SLOPE_COUNT; ++slope)
            if (EncodeFilterCode(type, slope, lowPass) == code)
                return FilterCodeIndices{true, type, slope};
    return FilterCodeIndices{false, 0, 0};
}

// Carries one channel's filter-code edit onto a linked member. When only the type or only the
// slope changed, just that part is copied. When both changed, or the old code is unknown, the new
// code is taken whole. An unknown new code, an unchanged code, or an unknown member code leaves
// the member as it was.
u16 LinkedFilterCode(u16 now, u16 before, u16 member, bool lowPass)
{
    const FilterCodeIndices n = DecodeFilterCode(now, lowPass);
    if (!n.found || now == before)
        return member;
    const FilterCodeIndices b = DecodeFilterCode(before, lowPass);
    const bool typeChanged = !b.found || b.typeIndex != n.typeIndex;
    const bool slopeChanged = !b.found || b.slopeIndex != n.slopeIndex;
    if (typeChanged && slopeChanged)
        return now;
    const FilterCodeIndices m = DecodeFilterCode(member, lowPass);
    if (!m.found)
        return member;
    return EncodeFilterCode(typeChanged ? n.typeIndex : m.typeIndex, slopeChanged ? n.slopeIndex : m.slopeIndex,
                            lowPass);
}

u16 EncodeDelay(int samples)
{
    samples = ClampTo(samples, 0, DELAY_MAX_SAMPLES);
    // Converts to ten-thousandths of a millisecond at 48 samples per ms, adds 5, then truncates to
    // microseconds: 100 samples gives 20833, then 2.0838 ms, then 2083.
    const int t = samples * 10000 / 48;
    const double ms = (t + 5) / 10000.0;
    return Trunc16(ms * 1000.0);
}

int DecodeDelay(u16 microseconds)
{
    // Rounds to the nearest sample: 2083 gives 99.98, which reads back as 100.
    const int samples = static_cast<int>(microseconds / 1000.0 * 48 + 0.5);
    return ClampTo(samples, 0, DELAY_MAX_SAMPLES);
}

// Button state 1 maps to 0 and any other state to 1; decoding gives 2 for any nonzero word.
u16 EncodeSwitch(int buttonState) { return buttonState == 1 ? 0 : 1; }

int DecodeSwitch(u16 value) { return value > 0 ? 2 : 1; }

// The level takes the high byte and the on flag bit 0: level 60, on, gives 0x3C01.
u16 MixCellValue(int level, bool on) { return static_cast<u16>((ClampTo(level, 0, 100) << 8) | (on ? 1 : 0)); }

MixCell DecodeMixCell(u16 value) { return MixCell{value >> 8, (value & 0xFF) != 0}; }

u16 InputVolumeValue(int position)
{
    // The word is 500 plus the curve value: position 20 gives 530.
    return static_cast<u16>(500 + g_InputVolumeCurve[ClampTo(position, 0, INPUT_VOLUME_POSITIONS - 1)]);
}

int InputVolumePosition(u16 value)
{
    // Takes the first position whose curve value reaches the percent, so a value between steps
    // rounds up: 516 gives position 16 (curve 18).
    const int percent = value % 500;
    for (int i = 0; i < INPUT_VOLUME_POSITIONS; ++i)
        if (g_InputVolumeCurve[i] >= percent)
            return i;
    return INPUT_VOLUME_POSITIONS - 1;
}

u16 NoiseGateValue(int position)
{
    return static_cast<u16>(g_NoiseGateThresholds[ClampTo(position, 0, NOISE_GATE_POSITIONS - 1)]);
}

int NoiseGatePosition(u16 value)
{
    // An unlisted word rounds up to the next threshold: 12 gives position 12 (threshold 13).
    for (int i = 0; i < NOISE_GATE_POSITIONS; ++i)
        if (g_NoiseGateThresholds[i] >= value)
            return i;
    return 0;  // above the last threshold the slider stays at 0
}
