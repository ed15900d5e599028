#include "device/params/param_map.h"

#include "device/params/param_store.h"

#include <array>

namespace {

// Builds, at compile time, the table from each output channel's field slot to its register number,
// and the image of register defaults that is loaded into the parameter table. Band fields take 124
// registers per channel, four per band. The other fields sit at their register base plus a
// per-channel stride. Slots with no register stay 0.
constexpr ChannelMap MakeChannelMap()
{
    ChannelMap map{};
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        for (int k = 0; k < 4 * EQ_BANDS; ++k)
            map[ch][k] = PARAM_EQ_BASE + 124 * ch + k;
        map[ch][SLOT_LEVEL] = PARAM_CH_LEVEL + ch;
        map[ch][SLOT_MUTE] = PARAM_CH_MUTE + ch;
        // Slots 128 and 131 are not set here, so they stay 0.
        map[ch][SLOT_LP_FREQ] = PARAM_LP_FREQ + 2 * ch;
        map[ch][SLOT_LP_TYPE] = PARAM_LP_TYPE + 2 * ch;
        map[ch][SLOT_HP_FREQ] = PARAM_HP_FREQ + 2 * ch;
        map[ch][SLOT_HP_TYPE] = PARAM_HP_TYPE + 2 * ch;
        map[ch][SLOT_DELAY] = PARAM_CH_DELAY + ch;
        map[ch][SLOT_LIM_THRESHOLD] = PARAM_LIM_THRESHOLD + 4 * ch;
        map[ch][SLOT_LIM_ATTACK] = PARAM_LIM_ATTACK + 4 * ch;
        map[ch][SLOT_LIM_RELEASE] = PARAM_LIM_RELEASE + 4 * ch;
    }
    return map;
}

constexpr Defaults MakeDefaults()
{
    Defaults d{};
    d[PARAM_PROBE] = 10053;
    // Input mixer: three cells on per output column.
    for (int c = 0; c < OUTPUT_CHANNELS; ++c)
        for (int r = 0; r < 18; ++r) {
            // Row c % 14 is on, plus row 14 or 15 and row 16 or 17 by the column's parity. For
            // example, column 15 turns on rows 1, 15 and 17; on and off differ only in the low
            // bit.
            const bool on = r == c % 14 || r == 14 + c % 2 || r == 16 + c % 2;
            d[PARAM_MIX_BASE + 18 * c + r] = on ? 0x6401 : 0x6400;
        }
    // The second routing matrix: every cell off (the unit's own values replace them).
    for (int n = 291; n <= 1826; ++n)
        d[n] = 0x6400;
    d[PARAM_MASTER_VOLUME] = 6000;
    d[PARAM_VOL_BT] = 600;
    d[PARAM_VOL_USB] = 570;
    d[PARAM_VOL_OPT_COAX] = 570;
    constexpr int speakerTypes[OUTPUT_CHANNELS] = {1, 7, 13, 16, 2, 8, 14, 17, 3, 9, 19, 20, 22, 23, 25, 26};
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        d[PARAM_CH_LEVEL + ch] = 6000;
        d[PARAM_CH_SPEAKER_TYPE + ch] = speakerTypes[ch];
        d[1916 + 4 * ch] = 10;
        d[PARAM_LIM_ATTACK + 4 * ch] = 450;
        d[PARAM_LIM_RELEASE + 4 * ch] = 8;
        d[PARAM_LIM_THRESHOLD + 4 * ch] = 525;
        d[PARAM_HP_TYPE + 2 * ch] = 20;
        d[PARAM_HP_FREQ + 2 * ch] = 0x8000;
        d[PARAM_LP_TYPE + 2 * ch] = 21;
        d[PARAM_LP_FREQ + 2 * ch] = 20600;
    }
    for (int n = 1900; n <= 1915; ++n)
        d[n] = 1;
    constexpr int bandFreqs[EQ_BANDS] = {
        0x80C8, 0x80FA, 0x813B, 0x8190, 0x81F4, 0x8276, 0x8320, 100,  125,  160,  200,  250,   315,   400,   500,  630,
        800,    1000,   1250,   1600,   2000,   2500,   3150,   4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
        for (int b = 0; b < EQ_BANDS; ++b) {
            // Four registers per band, in order: type, frequency, gain and Q.
            const int base = PARAM_EQ_BASE + 124 * ch + 4 * b;
            d[base + 0] = 7;
            d[base + 1] = bandFreqs[b];
            d[base + 2] = 500;
            d[base + 3] = 0x8960;
        }
    d[4032] = 570;
    d[4033] = 6000;
    d[4034] = 600;
    d[4035] = 570;
    d[PARAM_MAIN_SOURCE] = 3;
    d[4038] = 1;
    d[PARAM_SRC_ATTENUATION] = 50;
    d[PARAM_CUR_PRESET] = 1;
    d[PARAM_PRESET_CMD] = 0x601;
    d[PARAM_BOOT_SOURCE] = 3;
    d[PARAM_3D] = 3;
    return d;
}

}  // namespace

const ChannelMap g_ChannelParamMap = MakeChannelMap();
// Entries not set above stay 0, and LoadParamDefaults keeps only the low 16 bits of each.
const Defaults g_ParamDefaults = MakeDefaults();
