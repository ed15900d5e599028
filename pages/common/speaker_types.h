// Enumerations the main window, the pages and the parameter map share: input sources and
// the speaker roles of the output channels with their crossover defaults.
#pragma once

#include "text/text_table.h"

// Code of an input source (main source, boot source, mixer rows). The mixer also knows
// combined sources 9..14 of its own.
enum InputSource : int {
    SOURCE_OFF = 0,
    SOURCE_AUX = 1,
    SOURCE_BT = 2,
    SOURCE_HI_LEVEL = 3,
    SOURCE_LOW_LEVEL = 4,
    SOURCE_OPT = 5,
    SOURCE_COAX = 6,
    SOURCE_USB = 7,
    SOURCE_OTG = 8,
};
inline constexpr int INPUT_SOURCE_COUNT = 9;

// Role of an output channel, stored in the channel's speaker-type parameter.
enum SpeakerType : int {
    SPEAKER_NULL = 0,
    SPEAKER_FL_TWEETER = 1,
    SPEAKER_FL_MID = 2,
    SPEAKER_FL_WOOFER = 3,
    SPEAKER_FL_MID_TWEETER = 4,
    SPEAKER_FL_MID_WOOFER = 5,
    SPEAKER_FL_FULL = 6,
    SPEAKER_FR_TWEETER = 7,
    SPEAKER_FR_MID = 8,
    SPEAKER_FR_WOOFER = 9,
    SPEAKER_FR_MID_TWEETER = 10,
    SPEAKER_FR_MID_WOOFER = 11,
    SPEAKER_FR_FULL = 12,
    SPEAKER_RL_TWEETER = 13,
    SPEAKER_RL_MID = 14,
    SPEAKER_RL_MID_WOOFER = 15,
    SPEAKER_RL_WOOFER = 16,
    SPEAKER_RL_FULL = 17,
    SPEAKER_RR_TWEETER = 18,
    SPEAKER_RR_MID = 19,
    SPEAKER_RR_MID_WOOFER = 20,
    SPEAKER_RR_WOOFER = 21,
    SPEAKER_RR_FULL = 22,
    SPEAKER_FC_TREBLE = 23,
    SPEAKER_FC_MIDRANGE = 24,
    SPEAKER_RC_TREBLE = 25,
    SPEAKER_RC_MIDRANGE = 26,
    SPEAKER_L_SUBWOOFER = 27,
    SPEAKER_R_SUBWOOFER = 28,
    SPEAKER_SUBWOOFER = 29,
    SPEAKER_L_SURR = 30,
    SPEAKER_R_SURR = 31,
};
inline constexpr int SPEAKER_TYPE_COUNT = 32;

// Crossover defaults in Hz by speaker type; rows 32 and 33 (20 Hz, 20000 Hz: full range)
// belong to no type.
inline constexpr int SPEAKER_DEFAULT_ROWS = 34;
extern const int g_HpDefaultFreq[SPEAKER_DEFAULT_ROWS];
extern const int g_LpDefaultFreq[SPEAKER_DEFAULT_ROWS];

// The defaults of a type; a value without a row (the unit may report one) gets the full
// range, 20 Hz and 20000 Hz.
int HpDefaultFreq(int type);
int LpDefaultFreq(int type);

// The text-table entry naming a type; a value outside 0..31 is named like type 0.
TextId SpeakerTypeTextId(int type);
const LangText& SpeakerTypeName(int type);
