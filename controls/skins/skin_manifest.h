// The program's pictures by resource id: every skin the controls draw from, its size, the
// width of one frame and the number of frames, and what it shows. The pictures themselves
// are drawn in code at exactly these sizes (controls/skin_painter.cpp); sizes drive the
// frame counts of the buttons and the sprite rectangles of the faders and the slider.
#pragma once

#include "platform/win_types.h"

#include <span>

// Every picture by name: what uses it and its size.
inline constexpr UINT IDB_PROGRESS_BACK = 130;               // progress window background, 541 x 161
inline constexpr UINT IDB_PROGRESS_BAR = 131;                // progress window full bar, 541 x 161
inline constexpr UINT IDB_MAIN_BACKGROUND = 132;             // main window background, 1279 x 728
inline constexpr UINT IDR_EQ_BYPASS_PNG = 135;               // EQ band bypass toggles, 56 x 14
inline constexpr UINT IDR_SPEAKER_CENTRE_PNG = 136;          // channel page: front centre midrange, 132 x 23
inline constexpr UINT IDR_SPEAKER_LEFT_PNG = 137;            // channel page: left speakers, 92 x 33
inline constexpr UINT IDR_SPEAKER_RIGHT_PNG = 138;           // channel page: right speakers, 92 x 33
inline constexpr UINT IDR_SPEAKER_REAR_CENTRE_PNG = 139;     // channel page: rear centre, subwoofers, 132 x 23
inline constexpr UINT IDR_CHAN_SELECT_PNG = 141;             // channel select buttons, 90 x 24
inline constexpr UINT IDR_UNIT_BUTTON_PNG = 143;             // small function buttons: delay units, 64 x 16
inline constexpr UINT IDR_SPEAKER_TYPE_PNG = 144;            // speaker-type buttons, 192 x 24
inline constexpr UINT IDR_EQ_MODE_PNG = 145;                 // EQ mode buttons, 256 x 26
inline constexpr UINT IDR_EQ_FADER_PNG = 146;                // fader style 0, 22 x 171
inline constexpr UINT IDR_SMALL_BUTTON_PNG = 150;            // small function buttons: link, 3D, DBB, 64 x 16
inline constexpr UINT IDR_MUTE_PNG = 151;                    // mute buttons, 168 x 20
inline constexpr UINT IDR_PHASE_PNG = 152;                   // phase buttons, 168 x 20
inline constexpr UINT IDR_CLOSE_PNG = 154;                   // top bar: close, 88 x 22
inline constexpr UINT IDR_MAXIMISE_PNG = 155;                // top bar: maximise / restore, 88 x 22
inline constexpr UINT IDR_MINIMISE_PNG = 156;                // top bar: minimise, 88 x 22
inline constexpr UINT IDR_MIX_SWITCH_PNG = 172;              // mixer on/off toggles, 136 x 17
inline constexpr UINT IDR_MIX_FADER_PNG = 173;               // fader style 17, 145 x 56
inline constexpr UINT IDB_MIX_CELL = 175;                    // mixer cell tile, 86 x 56
inline constexpr UINT IDB_MIX_COLUMN_PLATE = 179;            // mixer mark under each output column, 11 x 20
inline constexpr UINT IDB_MIX_ROW_PLATE = 180;               // mixer mark beside each input row, 22 x 48
inline constexpr UINT IDR_MEMORY_LABEL_PNG = 182;            // top bar: memory label, 288 x 24
inline constexpr UINT IDR_EQ_COMBO_PNG = 183;                // combo style 4, 150 x 19
inline constexpr UINT IDR_SMALL_COMBO_PNG = 187;             // combo style 5 and source buttons, 122 x 18
inline constexpr UINT IDR_SLIDER_PNG = 189;                  // slider, 340 x 33
inline constexpr UINT IDR_MENU_BUTTON_PNG = 192;             // menu and page buttons, 152 x 20
inline constexpr UINT IDR_CHAN_FADER_PNG = 194;              // fader style 15, 267 x 22
inline constexpr UINT IDR_CONNECT_PNG = 195;                 // top bar: connection button, 200 x 24
inline constexpr UINT IDR_SPEAKER_LEFT_TWEETER_PNG = 196;    // channel page: left tweeters, 92 x 33
inline constexpr UINT IDR_SPEAKER_RIGHT_TWEETER_PNG = 197;   // channel page: right tweeters, 92 x 33
inline constexpr UINT IDR_SPEAKER_CENTRE_TWEETER_PNG = 198;  // channel page: front centre treble, 132 x 23
inline constexpr UINT IDR_LARGE_BUTTON_PNG = 199;            // large function buttons, 360 x 26
inline constexpr UINT IDR_GATE_SWITCH_PNG = 201;             // noise-gate switch, 108 x 26
inline constexpr UINT IDB_LINK_BACKGROUND = 202;             // link-group window client, 878 x 688
inline constexpr UINT IDR_LINK_LETTER_PNG = 203;             // link letters, 40 x 19
inline constexpr UINT IDR_STRIP_FADER_PNG = 204;             // fader style 16, 190 x 28
inline constexpr UINT IDR_LINK_PHASE_PNG = 205;              // link-group phase button, 76 x 23

// The combo style drawn from IDR_SMALL_COMBO_PNG (channel page unit, main window options).
inline constexpr int SMALL_COMBO_STYLE = 5;

enum class SkinKind {
    Bitmap,           // a plain picture (backgrounds); not a PNG skin
    ButtonStrip,      // frames normal, on, hover, disabled (two-frame strips: normal, on)
    ButtonClose,      // button strip with a cross
    ButtonMaximise,   // button strip with a square
    ButtonMinimise,   // button strip with a bar
    ButtonSpeaker,    // button strip with a speaker picture
    ButtonMute,       // button strip: a speaker with sound waves, crossed out in the on (muted) frame
    ButtonSwitch,     // button strip: a slide switch, its knob left when off, right when on
    ComboFace,        // two frames: normal, focused
    FaderVertical,    // track A, track B beside it, thumb sprites below
    FaderHorizontal,  // track A, track B below it, thumb sprites beside
    Slider,           // track row 14..33, thumbs at x 235 and 260
};

// What a bitmap shows (the style of a Bitmap entry).
enum BitmapPicture {
    BITMAP_PLAIN = 0,              // a quiet gradient of the page colour
    BITMAP_PROGRESS_BACK = 1,      // progress window: panel with an empty bar
    BITMAP_PROGRESS_BAR = 2,       // progress window: the same panel with the bar full
    BITMAP_MAIN_BACKGROUND = 3,    // main window: title strip and the panels of the pages
    BITMAP_MIX_CELL = 20,          // mixer: the tile under a cell's controls
    BITMAP_MIX_COLUMN_PLATE = 21,  // mixer: the mark under an output column
    BITMAP_MIX_ROW_PLATE = 22,     // mixer: the mark beside an input row
    BITMAP_LINK_WINDOW = 23,       // link-group windows: panels of the sixteen channel strips
};

struct SkinEntry {
    UINT id;
    int width;
    int height;
    int frameWidth;  // width of one frame; the whole width for pictures without frames
    int frames;
    SkinKind kind;
    int style;  // fader style for the fader skins, combo style for combo faces,
                // BitmapPicture for bitmaps, else 0
};

// Every entry, ordered by id. Bitmaps and PNG skins share the id space.
std::span<const SkinEntry> SkinManifest();
// The entry of an id; null when the id names no picture.
const SkinEntry* FindSkin(UINT id);
