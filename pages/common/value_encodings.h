// How the pages' physical values become 16-bit parameter values of the unit and back.
// Every encoder computes in doubles in the order written and truncates toward zero; inputs
// outside a rule's range are clamped to it first, so that no encoder wraps into a wrong
// register value.
#pragma once

#include <cstdint>

using u16 = std::uint16_t;

// Channel level with phase: 1000 is 0 dB, one step 0.1 dB; -60.0 dB (OFF) is 0; the phase
// flag rides on top when the channel's phase button is in state 1 (0 degrees).
inline constexpr int LEVEL_PHASE_FLAG = 5000;
inline constexpr double LEVEL_MIN_DB = -60.0;
inline constexpr double LEVEL_MAX_DB = 0.0;
inline constexpr double MASTER_VOLUME_MAX_DB = 6.0;

struct LevelValue {
    double dB;
    bool phase0;  // button state 1 (0 degrees); false is 180 degrees (state 2)
};

u16 EncodeLevel(double dB, bool phase0);
LevelValue DecodeLevel(u16 value);
// A level value with its phase flag set (phase0) or cleared; the level itself stays as it is,
// also one the level controls cannot show.
u16 WithPhase(u16 level, bool phase0);
// Master volume: -60.0 dB gives 5000, else the level rule plus 5000 (range -60..+6 dB).
u16 EncodeMasterVolume(double dB);

// Frequencies: below 100 Hz in tenths of a hertz with bit 15 set, else whole hertz. The
// encoder takes 19..20600 Hz, the ends of the frequency grids.
inline constexpr double FREQ_MIN_HZ = 19.0;
inline constexpr double FREQ_MAX_HZ = 20600.0;
u16 EncodeFreq(double hz);
double DecodeFreq(u16 value);

// Q: divided by the bandwidth factor 19/6 and kept in thousandths with bit 15 set; a value
// without bit 15 decodes in hundredths. The encoder takes the Q grid's 0.404..28.852.
inline constexpr double Q_BANDWIDTH_FACTOR = 3.1666666666666665;
inline constexpr double Q_MIN = 0.404;
inline constexpr double Q_MAX = 28.852;
u16 EncodeQ(double q);
double DecodeQ(u16 value);

// EQ band gain: 500 is 0 dB, one step 0.1 dB, -20..+20 dB.
u16 EncodeEqGain(double dB);
double DecodeEqGain(u16 value);

// Limiter threshold: 500 is 0 dBu, one step 0.1 dBu, -30..+6 dBu.
u16 EncodeLimThreshold(double dBu);
double DecodeLimThreshold(u16 value);
// Limiter attack in tenths of a millisecond, 0.3..100 ms.
u16 EncodeLimAttack(double ms);
double DecodeLimAttack(u16 value);
// Limiter release: list index 0..5 ("Atk*2" .. "Atk*32") to 2, 4, 6, 8, 16, 32; other
// indices give 0. Decoding gives the index; values not in the list give 0.
u16 EncodeLimRelease(int index);
int DecodeLimRelease(u16 value);

// Crossover filter codes from the type combo (0 Linkwitz-Riley, 1 Bessel, 2 Butterworth)
// and the slope combo (0..7: 6..48 dB/oct, 8: OFF). High-pass codes are even, low-pass
// codes the next odd number; other indices encode as 0.
inline constexpr int FILTER_LINKWITZ_RILEY = 0;
inline constexpr int FILTER_BESSEL = 1;
inline constexpr int FILTER_BUTTERWORTH = 2;
inline constexpr int FILTER_SLOPE_OFF = 8;
inline constexpr int FILTER_SLOPE_COUNT = 9;
u16 EncodeFilterCode(int typeIndex, int slopeIndex, bool lowPass);
struct FilterCodeIndices {
    bool found;  // false: the combos keep their selection
    int typeIndex;
    int slopeIndex;
};
FilterCodeIndices DecodeFilterCode(u16 code, bool lowPass);
// The code a linked crossover takes when the edited channel's code went from `before` to
// `now` (one side, high-pass or low-pass): the part the edit changed, the type or the slope,
// replaces that part of the member's own code, which keeps the other. A change of both, or
// one from a code the table does not know, was a choice of both and hands on the whole code.
// A member whose own code is unknown keeps it when only one part changed: it has no type or
// slope of its own to keep beside the change, and none is made up. No change, or a new code
// the table does not know, leaves the member's code.
u16 LinkedFilterCode(u16 now, u16 before, u16 member, bool lowPass);

// Delay: samples at 48 kHz (0..960) to microseconds (0..20000) through the milliseconds a
// delay value box shows, and back.
inline constexpr int DELAY_MAX_SAMPLES = 960;
u16 EncodeDelay(int samples);
int DecodeDelay(u16 microseconds);

// Two-state buttons: state 1 is 0, any other state 1; a value above 0 gives state 2.
u16 EncodeSwitch(int buttonState);
int DecodeSwitch(u16 value);

// Mixer cells: level 0..100 in the high byte, the low byte 1 when the cell is on.
u16 MixCellValue(int level, bool on);
struct MixCell {
    int level;
    bool on;
};
MixCell DecodeMixCell(u16 value);

// Input volume: slider position 0..50 to 500 + the curve's percent, and back.
inline constexpr int INPUT_VOLUME_POSITIONS = 51;
extern const int g_InputVolumeCurve[INPUT_VOLUME_POSITIONS];
u16 InputVolumeValue(int position);
int InputVolumePosition(u16 value);

// Noise gate: slider position 0..20 to the unit's threshold value, and back.
inline constexpr int NOISE_GATE_POSITIONS = 21;
extern const int g_NoiseGateThresholds[NOISE_GATE_POSITIONS];
u16 NoiseGateValue(int position);
int NoiseGatePosition(u16 value);
