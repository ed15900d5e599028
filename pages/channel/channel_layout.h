// Where the output-channel page puts its controls: design rectangles in page pixels
// (the page is 1279 x 456, 30 pixels below the main window's top), the scaling rule, the
// parking of controls that are off the page, the page's window region and the selection
// frames.
#pragma once

#include "controls/control_types.h"
#include "device/params/param_map.h"
#include "pages/channel/channel_items.h"

#include <array>

inline constexpr int CHAN_PAGE_TOP = 30;  // page y = main-window y - 30
inline constexpr int CHAN_PAGE_WIDTH = 1279;
inline constexpr int CHAN_PAGE_HEIGHT = 456;
inline constexpr int PARK_Y = -1000;

// The page's factors: width, height and the smaller of the two.
struct PageScale {
    double sx = 1.0;
    double sy = 1.0;
    double s = 1.0;
};

// Positions follow the window's stretch, sizes the smaller factor; each step truncates:
// left' = trunc(left sx), top' = trunc(top sy), right' = trunc((right - left) s + left'),
// bottom' = trunc((bottom - top) s + top').
RECT ScalePageRect(const RECT& design, const PageScale& k);
// A rectangle moved to y = -1000 with its size kept.
RECT ParkedPageRect(const RECT& r);
// The same rectangle one of its own heights lower.
RECT BelowRect(const RECT& r);

// The channel grid: channel 2k in the row y 41..65, 2k + 1 in the row y 72..96; column k
// starts at x = 15, 173, 331, 489, 648, 806, 964, 1122; select button 45 wide, the type
// button 96 wide after it.
RECT SelectButtonRect(int channel);
RECT TypeButtonRect(int channel);

// The strip of the selected channel and the controls beside it.
inline constexpr RECT kStripPhase{179, 109, 221, 129};
inline constexpr RECT kStripMute{25, 109, 67, 129};
inline constexpr RECT kStripLevelBox{103, 109, 151, 129};
inline constexpr RECT kStripFader{24, 139, 24 + 202, 139 + 11};
inline constexpr RECT kStripDelayBox{54, 432, 102, 452};
inline constexpr RECT kDelayLabel{13, 432, 53, 452};
inline constexpr RECT kMasterFader{424, 10, 424 + 202, 10 + 11};
inline constexpr RECT kMasterBox{360, 6, 360 + 48, 6 + 20};
// The unit combo's window is its face (IDR_SMALL_COMBO_PNG's 18 pixels); the list drops below
// it in a window of its own, face and list 150 high together.
inline constexpr RECT kUnitCombo{155, 436, 155 + 61, 436 + 18};
inline constexpr int UNIT_COMBO_DROP_HEIGHT = 150;

struct ChannelPicture {
    RECT rect;
    UINT skin;
};
extern const std::array<ChannelPicture, CHAN_PICTURES> g_ChannelPictures;

struct FunctionButtonSpec {
    RECT rect;
    UINT skin;
    signed char check;    // check type at creation
    const char* caption;  // caption at creation; null for none
    bool parked;          // off the page at y = -1000
};
extern const std::array<FunctionButtonSpec, CHAN_FUNCTION_BUTTONS> g_FunctionButtons;

struct ChannelLabelSpec {
    RECT rect;
    const char* text;  // text at creation; null for none
    int align;
    int size;  // font size at factor 1 (truncated after scaling)
    bool parked;
};
extern const std::array<ChannelLabelSpec, CHAN_LABELS> g_ChannelLabels;

// The window region: twelve points of the main window's design area, each converted to
// x' = trunc(x sx), y' = trunc((y - 30) sy), filled in alternate mode.
struct RegionPoint {
    int x;
    int y;
    friend bool operator==(const RegionPoint&, const RegionPoint&) = default;
};
std::array<RegionPoint, 12> PageRegion(const PageScale& k);
// True when a page point (design pixels at factor 1) lies inside the region's polygon.
bool InPageRegion(int x, int y);

// The red frame round a pressed channel, in main-window pixels: the select and type button
// moved down by 30 and grown by 4, converted with left' = trunc(left sx), top' = trunc(top
// sy), right' = trunc((right - left) sx + left'), bottom' = trunc((bottom - top) sy + top').
RECT SelectionFrameRect(int channel, const PageScale& k);
