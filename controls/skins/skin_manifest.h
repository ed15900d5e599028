// The program's pictures by resource id: every skin the controls draw from, its size, the
// width of one frame and the number of frames, and what it shows. The pictures themselves
// are drawn in code at exactly these sizes (controls/skin_painter.cpp); sizes drive the
// frame counts of the buttons and the sprite rectangles of the faders and the slider.
#pragma once

#include "platform/win_types.h"

#include <span>

// Skins with names of their own; the other ids are used by number where the dialogs set them.
inline constexpr UINT IDR_EQ_FADER_PNG = 146;      // fader style 0, 22 x 171
inline constexpr UINT IDR_MIX_FADER_PNG = 173;     // fader style 17, 145 x 56
inline constexpr UINT IDR_EQ_COMBO_PNG = 183;      // combo style 4, 150 x 19
inline constexpr UINT IDR_SLIDER_PNG = 189;        // slider, 340 x 33
inline constexpr UINT IDR_CHAN_FADER_PNG = 194;    // fader style 15, 267 x 22
inline constexpr UINT IDR_STRIP_FADER_PNG = 204;   // fader style 16, 190 x 28
inline constexpr UINT IDB_PROGRESS_BACK = 130;     // progress window background, 541 x 161
inline constexpr UINT IDB_PROGRESS_BAR = 131;      // progress window full bar, 541 x 161
inline constexpr UINT IDB_MAIN_BACKGROUND = 132;   // main window background, 1279 x 728
inline constexpr UINT IDB_MIX_CELL = 175;          // mixer cell tile, 86 x 56
inline constexpr UINT IDB_MIX_COLUMN_PLATE = 179;  // mixer mark under each output column, 11 x 20
inline constexpr UINT IDB_MIX_ROW_PLATE = 180;     // mixer mark beside each input row, 22 x 48
inline constexpr UINT IDB_LINK_BACKGROUND = 202;   // link-group window client, 878 x 688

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
