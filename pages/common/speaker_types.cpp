/*
 * Holds the crossover defaults and name entries indexed by speaker type. The lookups give a
 * full-range default, or the null name, for a type without a row. The default tables run two rows
 * past the named types.
 */
#include "pages/common/speaker_types.h"

// High-pass defaults in Hz, indexed by SpeakerType value: type 3 (FL woofer) starts at 50 Hz.
const int g_HpDefaultFreq[SPEAKER_DEFAULT_ROWS] = {
    20, 5000, 250, 50, 250, 50, 20,   5000, 250,  50,  250, 50, 20, 5000, 250, 50, 50,
    20, 5000, 250, 50, 50,  20, 5000, 200,  5000, 200, 21,  21, 21, 250,  250, 20, 20,
};

// Low-pass partner of each high-pass row: type 3 spans 50 Hz to 250 Hz, and type 1 (FL tweeter)
// spans 5000 Hz to 20000 Hz.
const int g_LpDefaultFreq[SPEAKER_DEFAULT_ROWS] = {
    20000, 20000, 5000, 250, 5000, 5000,  20000, 20000, 5000,  250,  5000, 5000, 20000, 20000, 5000,  250,   5000,
    20000, 20000, 5000, 250, 5000, 20000, 20000, 5000,  20000, 5000, 50,   50,   50,    20000, 20000, 20000, 20000,
};

namespace {

// Entry n must name type n, so a new type needs its entry at its own position; RL and RR
// mid-woofer come before woofer, as in the enum.
constexpr TextId kNames[SPEAKER_TYPE_COUNT] = {
    TXT_ROLE_NULL,           TXT_ROLE_FL_TWEETER,    TXT_ROLE_FL_MID,         TXT_ROLE_FL_WOOFER,
    TXT_ROLE_FL_MID_TWEETER, TXT_ROLE_FL_MID_WOOFER, TXT_ROLE_FL_FULL,        TXT_ROLE_FR_TWEETER,
    TXT_ROLE_FR_MID,         TXT_ROLE_FR_WOOFER,     TXT_ROLE_FR_MID_TWEETER, TXT_ROLE_FR_MID_WOOFER,
    TXT_ROLE_FR_FULL,        TXT_ROLE_RL_TWEETER,    TXT_ROLE_RL_MID,         TXT_ROLE_RL_MID_WOOFER,
    TXT_ROLE_RL_WOOFER,      TXT_ROLE_RL_FULL,       TXT_ROLE_RR_TWEETER,     TXT_ROLE_RR_MID,
    TXT_ROLE_RR_MID_WOOFER,  TXT_ROLE_RR_WOOFER,     TXT_ROLE_RR_FULL,        TXT_ROLE_FC_TREBLE,
    TXT_ROLE_FC_MIDRANGE,    TXT_ROLE_RC_TREBLE,     TXT_ROLE_RC_MIDRANGE,    TXT_ROLE_L_SUBWOOFER,
    TXT_ROLE_R_SUBWOOFER,    TXT_ROLE_SUBWOOFER,     TXT_ROLE_L_SURR,         TXT_ROLE_R_SURR,
};

// Rows 32 and 33 lie beyond the named types, so the default lookups accept them while the name
// lookup stops at 31.
bool HasRow(int type) { return type >= 0 && type < SPEAKER_DEFAULT_ROWS; }

}  // namespace

int HpDefaultFreq(int type) { return HasRow(type) ? g_HpDefaultFreq[type] : 20; }

int LpDefaultFreq(int type) { return HasRow(type) ? g_LpDefaultFreq[type] : 20000; }

TextId SpeakerTypeTextId(int type) { return (type >= 0 && type < SPEAKER_TYPE_COUNT) ? kNames[type] : TXT_ROLE_NULL; }

// Resolves through the id, so an unknown type shows type 0's name.
const LangText& SpeakerTypeName(int type) { return TextRow(SpeakerTypeTextId(type)); }
