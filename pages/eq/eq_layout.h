// Where the EQ page's controls go: every rectangle of the page at a set of scale factors,
// in page pixels (the page's origin is the main window's design point (0, 130)), the
// control ids that are also the message numbers of their notifications, and what each
// control is set up with when the page creates it.
#pragma once

#include "controls/button_logic.h"
#include "controls/control_types.h"
#include "controls/value_box_logic.h"
#include "controls/value_grids.h"
#include "device/params/param_map.h"
#include "pages/common/value_encodings.h"
#include "pages/eq/eq_items.h"
#include "pages/eq/eq_modes.h"

inline constexpr UINT EQ_ID_GRAPH = 6024;
inline constexpr UINT EQ_ID_BAND_LABEL = 7024;    // + band
inline constexpr UINT EQ_ID_ROW_LABEL = 7024;     // + row 0..3
inline constexpr UINT EQ_ID_FREQ_BOX = 8024;      // + band
inline constexpr UINT EQ_ID_Q_BOX = 9024;         // + band
inline constexpr UINT EQ_ID_GAIN_BOX = 10024;     // + band
inline constexpr UINT EQ_ID_FADER = 11024;        // + band
inline constexpr UINT EQ_ID_EQ_BUTTON = 13024;    // + 0 mode, 1 Reset EQ, 2 EQ bypass
inline constexpr UINT EQ_ID_BAND_BYPASS = 14024;  // + band
inline constexpr UINT EQ_ID_XOVER_LABEL = 15024;  // + label 0..11
inline constexpr UINT EQ_ID_XOVER_BOX = 16024;    // + 0 HP, 1 LP, 2 threshold, 3 attack
inline constexpr UINT EQ_ID_COMBO = 16124;        // + 0 HP type, 1 HP slope, 2 LP type, 3 LP slope, 4 release
// The message ranges the page takes (wider than the controls that exist; the spare numbers
// do nothing).
inline constexpr UINT EQ_ID_EQ_BUTTON_LAST = 13028;
inline constexpr UINT EQ_ID_XOVER_BOX_LAST = 16028;
inline constexpr UINT EQ_ID_COMBO_LAST = 16130;

inline constexpr int EQ_BUTTON_MODE = 0;
inline constexpr int EQ_BUTTON_RESET = 1;
inline constexpr int EQ_BUTTON_BYPASS = 2;
inline constexpr int EQ_BUTTONS = 3;
inline constexpr int EQ_ROW_LABELS = 4;
inline constexpr int EQ_XOVER_LABELS = 12;
inline constexpr int EQ_XOVER_BOXES = 4;
inline constexpr int EQ_COMBOS = 5;
inline constexpr int EQ_BOX_HP = 0, EQ_BOX_LP = 1, EQ_BOX_THRESHOLD = 2, EQ_BOX_ATTACK = 3;
inline constexpr int EQ_COMBO_HP_TYPE = 0, EQ_COMBO_HP_SLOPE = 1, EQ_COMBO_LP_TYPE = 2, EQ_COMBO_LP_SLOPE = 3,
                     EQ_COMBO_RELEASE = 4;

// The page's size at scale 1 and its place in the main window.
inline constexpr int EQ_PAGE_DESIGN_W = 1279;
inline constexpr int EQ_PAGE_DESIGN_H = 598;
inline constexpr int EQ_PAGE_DESIGN_TOP = 130;
// Where the limiter controls are parked: they exist and take part in the items, but no one
// sees them.
inline constexpr int EQ_PARKED_X = 128;
inline constexpr int EQ_PARKED_Y = -1000;

struct EqPoint {
    int x = 0, y = 0;
    friend bool operator==(const EqPoint&, const EqPoint&) = default;
};

struct EqLayout {
    // The page's window region: its outline, the top left cut out where the channel page
    // shows through.
    EqPoint region[9];
    RECT graph;
    RECT bandLabel[EQ_BANDS];
    RECT freqBox[EQ_BANDS];
    RECT qBox[EQ_BANDS];
    RECT gainBox[EQ_BANDS];
    RECT fader[EQ_BANDS];
    RECT bandBypass[EQ_BANDS];
    RECT rowLabel[EQ_ROW_LABELS];
    RECT eqButton[EQ_BUTTONS];
    RECT xoverLabel[EQ_XOVER_LABELS];
    RECT xoverBox[EQ_XOVER_BOXES];
    RECT combo[EQ_COMBOS];
    // The height of each combo's face and open list together: only the list uses the rest.
    int comboDropHeight[EQ_COMBOS] = {};
    // Font sizes in pixels.
    int bandLabelFont = 0;
    int boxFont = 0;
    int rowLabelFont = 0;
    int buttonFont = 0;
    int xoverLabelFont[EQ_XOVER_LABELS] = {};
    int xoverBoxFont = 0;
    int comboItemFont[EQ_COMBOS] = {};
};

// x positions scale with sx, y positions with sy, widths, heights and fonts with s; every
// result truncated toward zero. The limiter's controls (boxes 2 and 3, labels 8..11, combo
// 4) are parked at (128, -1000), 73 x 18, at any scale.
EqLayout ComputeEqLayout(double sx, double sy, double s);

// ---------------------------------------------------------------- set-up at creation

// A value box: its range, display type, format and divisor, and the value it shows before
// the unit is read.
struct EqBoxSetUp {
    int min, max, type;
    const char* format;
    int divisor;
    double value;
};
// The band strips' boxes. The frequency box starts at its band's ISO frequency.
inline constexpr EqBoxSetUp EQ_BAND_FREQ_BOX{20, 20000, DISPLAY_FREQ_OFF, "%0.0f", 1, 0};
inline constexpr EqBoxSetUp EQ_BAND_Q_BOX{0, Q_GRID_STEPS, DISPLAY_Q_GRID, "%0.3f", 1, EQ_GRAPHIC_Q};
inline constexpr EqBoxSetUp EQ_BAND_GAIN_BOX{-200, 200, DISPLAY_PLAIN, "%0.1f", 10, 0};
// The crossover and limiter boxes (EQ_BOX_*), and the items they edit.
inline constexpr EqBoxSetUp EQ_XOVER_BOX_SETUP[EQ_XOVER_BOXES] = {
    {19, 20000, DISPLAY_FREQ_OFF, "%0.0fHz", 1, 0},  // shown at its minimum, 19 Hz
    {20, 20000, DISPLAY_FREQ_OFF, "%0.0fHz", 1, 20000},
    {-300, 60, DISPLAY_PLAIN, "%0.1f dBu", 10, -30.0},
    {0, 107, DISPLAY_FINE_TIME, "%0.0f", 1, 0},
};
inline constexpr int EQ_XOVER_BOX_ITEMS[EQ_XOVER_BOXES] = {EQ_ITEM_HP_FREQ, EQ_ITEM_LP_FREQ, EQ_ITEM_LIM_THRESHOLD,
                                                           EQ_ITEM_LIM_ATTACK};

// The band faders: vertical, the gain in tenths of a dB.
inline constexpr int EQ_FADER_MIN = -200;
inline constexpr int EQ_FADER_MAX = 200;
inline constexpr int EQ_FADER_SCALE = 10;

// The frequencies the graph's markers may take: the high-pass marker (kept at its minimum
// when the crossover is off), the low-pass marker and the bands.
struct EqFreqRange {
    double low, high;
};
inline constexpr EqFreqRange EQ_GRAPH_HP_RANGE{19.0, 20000};
inline constexpr EqFreqRange EQ_GRAPH_LP_RANGE{20.0, 20000};
inline constexpr EqFreqRange EQ_GRAPH_BAND_RANGE{20.0, 20000};

// The row captions until the texts are refreshed, and the buttons' check types (mode,
// Reset EQ, EQ bypass).
inline constexpr const char* EQ_ROW_TEXTS[EQ_ROW_LABELS] = {"标号", "频率", "Q值", "增益"};
inline constexpr signed char EQ_BUTTON_CHECKS[EQ_BUTTONS] = {EQ_MODE_CHECK_GRAPHIC, CHECK_PUSH, CHECK_ON};

// The items of the slope and release combos.
inline constexpr const char* EQ_SLOPE_ITEMS[FILTER_SLOPE_COUNT] = {
    "6dB/Oct", "12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct", "36dB/Oct", "42dB/Oct", "48dB/Oct", "OFF"};
inline constexpr const char* EQ_RELEASE_ITEMS[] = {"Atk*2", "Atk*4", "Atk*6", "Atk*8", "Atk*16", "Atk*32"};
