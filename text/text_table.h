// The common texts that the windows show, each in the three languages.
//
// An entry is one LangText or a few rows that belong together (the EQ-curve menu, the
// connection button, the phase button). The table is built at compile time and never
// changes, so any thread may read it; the string shown is picked with g_Language at the
// moment a caption is set or a message is built.
#pragma once

#include "text/lang_text.h"

#include <array>
#include <string>
#include <string_view>

enum TextId : int {
    // Main window, top bar and menus
    TXT_PROGRAM_RUNNING,         // "The Program is Running!"
    TXT_RESET,                   // "RESET"
    TXT_ABOUT,                   // "About(A)"
    TXT_MASTER_SRC_ATTENUATION,  // "Master SRC Attenuation ratio"
    TXT_BOOT_DEFAULT_SOURCE,     // "Boot default source"
    TXT_INPUT_EQ,                // "Input EQ"
    TXT_VOL_GROUP,               // "VolGroup"
    TXT_HILO_GROUP,              // "HiLoGroup"
    TXT_DELAY_LINK,              // "DelayLink"
    TXT_TIP,                     // "Tip!"
    TXT_ASK_EXIT,                // "Whether to exit the program!"
    TXT_ASK_FACTORY_RESET,       // "This operation will restore factory Settings"
    TXT_NO_FILES,                // "No files."
    TXT_DATA_ENCRYPTED,          // "Current data is encrypted"
    TXT_INPUT_VOL,               // "InPutVOL"
    TXT_WARNING,                 // "Warning"
    TXT_VOLUME,                  // "Volume"
    TXT_OPT_COX,                 // "OPT/COX"
    TXT_MEMORY,                  // "Memory"
    TXT_OPTION,                  // "Option"
    TXT_MIXER,                   // "Mixer"
    TXT_AUDIO,                   // "Audio"
    TXT_MASTER_SOURCE,           // "Master source"
    TXT_MIX_SOURCE,              // "Mix source"
    TXT_HI_LEVEL,                // "Hi Level"
    TXT_COAX,                    // "COAX"
    TXT_TEST_SET,                // "Test Set"
    TXT_START_TEST,              // "Start Test"
    TXT_STOP_TEST,               // "Stop Test"
    TXT_MEM,                     // "   Mem"
    TXT_NOISE_GATE,              // "Noise Gate"
    TXT_LOAD_MACHINE_PRESETS,    // "Load machine preset scenarios"
    TXT_SAVE_MACHINE_PRESETS,    // "Save as machine preset scenarios"
    TXT_LOAD_SCENE_FILE,         // "Load the scene file on your computer"
    TXT_SAVE_SCENE_FILE,         // "Save it as scene file on your computer"
    TXT_LOAD_MACHINE_FILE,       // "Loading machine scene"
    TXT_SAVE_MACHINE_FILE,       // "Save machine scene"
    TXT_ENCRYPT,                 // "Encrypt"
    TXT_DECRYPTION,              // "Decryption"
    // Output-channel page
    TXT_LINK_OUT,    // "Link Out"
    TXT_3D,          // "3D"
    TXT_DBB,         // "DBB"
    TXT_UNIT,        // "Unit"
    TXT_RESET_OUT,   // "Reset Out"
    TXT_MS,          // "Ms"
    TXT_CM,          // "Cm"
    TXT_INCH,        // "Inch"
    TXT_DELAY,       // "Delay:"
    TXT_LOCK_OUT,    // "Lock Out"
    TXT_STEREO,      // "Stereo"
    TXT_BRIDGE,      // "Bridge"
    TXT_LOCKED_OUT,  // "LockedOut"
    // Speaker-role names
    TXT_ROLE_NULL,            // "Null"
    TXT_ROLE_FRONT,           // "Front"
    TXT_ROLE_REAR,            // "Rear"
    TXT_ROLE_CENTER,          // "Center"
    TXT_ROLE_SUBWOOFER,       // "Subwoofer"
    TXT_ROLE_SURROUND,        // "Surround"
    TXT_ROLE_L_SURR,          // "L-SURR"
    TXT_ROLE_R_SURR,          // "R-SURR"
    TXT_ROLE_LEFT,            // "Left"
    TXT_ROLE_RIGHT,           // "Right"
    TXT_ROLE_TWEETER,         // "Tweeter"
    TXT_ROLE_MIDRANGE,        // "Midrange"
    TXT_ROLE_WOOFER,          // "Woofer"
    TXT_ROLE_MID_TWEETER,     // "Midrange Tweeter"
    TXT_ROLE_MID_WOOFER,      // "Midrange Woofer"
    TXT_ROLE_FULL,            // "Full"
    TXT_ROLE_L_SUBWOOFER,     // "L-Subwoofer"
    TXT_ROLE_R_SUBWOOFER,     // "R-Subwoofer"
    TXT_ROLE_FL_TWEETER,      // "FL-Tweeter"
    TXT_ROLE_FL_MID,          // "FL-MID"
    TXT_ROLE_FL_WOOFER,       // "FL-Woofer"
    TXT_ROLE_FL_MID_TWEETER,  // "FL-M & T"
    TXT_ROLE_FL_MID_WOOFER,   // "FL-M & WF"
    TXT_ROLE_FL_FULL,         // "FL-Full"
    TXT_ROLE_FR_TWEETER,      // "FR-Tweeter"
    TXT_ROLE_FR_MID,          // "FR-MID"
    TXT_ROLE_FR_WOOFER,       // "FR-Woofer"
    TXT_ROLE_FR_MID_TWEETER,  // "FR-M & T"
    TXT_ROLE_FR_MID_WOOFER,   // "FR-M & WF"
    TXT_ROLE_FR_FULL,         // "FR-Full"
    TXT_ROLE_RL_TWEETER,      // "RL-Tweeter"
    TXT_ROLE_RL_MID,          // "RL-MID"
    TXT_ROLE_RL_MID_WOOFER,   // "RL-M & WF"
    TXT_ROLE_RL_WOOFER,       // "RL-Woofer"
    TXT_ROLE_RL_FULL,         // "RL-Full"
    TXT_ROLE_RR_TWEETER,      // "RR-Tweeter"
    TXT_ROLE_RR_MID,          // "RR-MID"
    TXT_ROLE_RR_MID_WOOFER,   // "RR-M & WF"
    TXT_ROLE_RR_WOOFER,       // "RR-Woofer"
    TXT_ROLE_RR_FULL,         // "RR-Full"
    TXT_ROLE_FC_TREBLE,       // "FC-Treble"
    TXT_ROLE_FC_MIDRANGE,     // "FC-Midrange"
    TXT_ROLE_RC_TREBLE,       // "RC-Treble"
    TXT_ROLE_RC_MIDRANGE,     // "RC-Midrange"
    // Channel dialogs
    TXT_CHOOSE_BENCHMARK,    // "Choose what channel as a benchmark"
    TXT_COPY_LEFT_TO_RIGHT,  // "Copy from left to right."
    TXT_COPY_RIGHT_TO_LEFT,  // "Copy from right to left."
    TXT_OK,                  // "OK"
    TXT_EXIT,                // "exit"
    // EQ and crossover page
    TXT_ASK_RESET_EQ,    // "Whether to reset EQ"
    TXT_ASK_GEQ_TO_PEQ,  // "Whether the G.EQ mode convert to P.EQ mode?"
    TXT_ASK_PEQ_TO_GEQ,  // "Whether the P.EQ mode convert to G.EQ mode?"
    TXT_GEQ,             // "GEQ"
    TXT_PEQ,             // "PEQ"
    TXT_HIGH_PASS,       // "High-pass"
    TXT_FREQ_LABEL,      // "Freq:"
    TXT_TYPE_LABEL,      // "Type:"
    TXT_OCT_LABEL,       // "Oct:"
    TXT_LOW_PASS,        // "Low-pass"
    TXT_LIMITER,         // "Limiter"
    TXT_DBU_LABEL,       // "DBu:"
    TXT_ATTACK_LABEL,    // "At.Time:"
    TXT_RELEASE_LABEL,   // "Re.Time:"
    TXT_ID,              // "ID"
    TXT_FREQ,            // "Freq"
    TXT_Q,               // "Q"
    TXT_GAIN,            // "Gain"
    TXT_RESET_EQ,        // "Reset EQ"
    TXT_RESTORE_EQ,      // "RestoreEQ"
    TXT_BUTTERWORTH,     // "Butter_w"
    TXT_BESSEL,          // "Bessel"
    TXT_LINKWITZ_RILEY,  // "Link_Ril"
    // Preset manager
    TXT_SAVE_SCENE,        // "Save the scene"
    TXT_NEW_SCENE,         // "New scene"
    TXT_MODIFY_NAME,       // "ModifyName"
    TXT_DELETE_SCENE,      // "Delete scene"
    TXT_LOAD_SCENE,        // "Load the scene"
    TXT_SAVE_TO_PC,        // "save to pc"
    TXT_DELETE,            // "delete"
    TXT_LOAD_TO_DSP,       // "load to DSP"
    TXT_BROWSER,           // "browser"
    TXT_ASK_DELETE_SCENE,  // "Delete the scene or not?"
    TXT_ENTER_FILE_NAME,   // "Please enter the file name!"
    TXT_ASK_OVERWRITE,     // "File already exists!\n Whether or not covered!"
    TXT_DELETE_FAILED,     // "Delete failed.\n no files!"
    TXT_NO_DEVICE,         // "No Device!"
    // Entries of several rows.
    TXT_EQ_CURVE,    // rows EQ_CURVE_NORM .. EQ_CURVE_ROCK: the EQ-curve menu
    TXT_CONNECTION,  // rows CONNECTION_*: the caption of the connection button
    TXT_PHASE,       // rows PHASE_*: the phase button of a link-group channel
    TEXT_ENTRY_COUNT
};

// Rows of TXT_EQ_CURVE, in menu order (commands 1090 to 1095).
inline constexpr int EQ_CURVE_NORM = 0;
inline constexpr int EQ_CURVE_BASS = 1;
inline constexpr int EQ_CURVE_CLASSIC = 2;
inline constexpr int EQ_CURVE_JAZZ = 3;
inline constexpr int EQ_CURVE_POP = 4;
inline constexpr int EQ_CURVE_ROCK = 5;
inline constexpr int EQ_CURVE_ROWS = 6;

// Rows of TXT_CONNECTION.
inline constexpr int CONNECTION_CONNECTED = 0;    // the link reports the unit connected
inline constexpr int CONNECTION_UNCONNECTED = 1;  // any other link state
inline constexpr int CONNECTION_PAUSED = 2;       // the user paused the link: says how to go on
inline constexpr int CONNECTION_ROWS = 3;

// Rows of TXT_PHASE.
inline constexpr int PHASE_NORMAL = 0;
inline constexpr int PHASE_INVERTED = 1;
inline constexpr int PHASE_ROWS = 2;

struct TextEntry {
    const LangText* rows;
    int rowCount;
};

extern const std::array<TextEntry, TEXT_ENTRY_COUNT> g_TextTable;

// Row `row` of an entry (row 0 for a single entry). An id or row out of range gives an
// entry of empty strings.
const LangText& TextRow(TextId id, int row = 0);
// The string of an entry in a language, or in the current language.
const char* Text(TextId id, int row, int lang);
const char* Text(TextId id, int row = 0);

// The connection button's caption after a language change: the caption is looked up among
// the connection rows in every language (simplified Chinese first, and within a language
// row 0, 1, 2) and the row found is given in `lang`. An empty caption becomes the
// unconnected row; a caption that matches nothing is kept as it is.
std::string TranslateConnectionCaption(std::string_view caption, int lang);
