/*
 * Holds the output-channel page's design geometry as fixed tables and turns it into window
 * rectangles. The channel grid, the window-region polygon, the pictures, the function buttons and
 * the labels are constant data. The functions scale a rectangle by a PageScale, park it at PARK_Y,
 * or test and convert the region. Region points are stored in main-window design pixels and
 * shifted up by CHAN_PAGE_TOP when used, while SelectionFrameRect shifts grid rectangles down by
 * it.
 */
#include "pages/channel/channel_layout.h"

#include "controls/skins/skin_manifest.h"
#include "pages/common/page_rect.h"

namespace {

constexpr int kColumnX[8] = {15, 173, 331, 489, 648, 806, 964, 1122};
constexpr int kSelectW = 45;
constexpr int kTypeW = 96;
// channel % 2 picks the row, so even channels take the upper one.
constexpr int kRowTop[2] = {41, 72};
constexpr int kRowH = 24;

constexpr RECT Sized(int left, int top, int w, int h) { return RECT{left, top, left + w, top + h}; }

bool IsChannel(int ch) { return ch >= 0 && ch < OUTPUT_CHANNELS; }

// Every edge of this closed outline is horizontal or vertical, and the last point joins back to
// the first.
constexpr RegionPoint kRegion[12] = {
    {0, 30},     {750, 30},  {750, 64},  {1175, 64}, {1175, 65}, {1279, 65},
    {1279, 130}, {233, 130}, {233, 454}, {218, 454}, {218, 486}, {0, 486},
};

// The first sixteen are small buttons 51 pixels apart from x -2142, all left of the page; button
// 2, for example, spans -2040..-2024. Only those below CHAN_BTN_LINK_ACTIVE start parked. The
// named buttons then fill their own slots.
constexpr std::array<FunctionButtonSpec, CHAN_FUNCTION_BUTTONS> MakeFunctionButtons()
{
    std::array<FunctionButtonSpec, CHAN_FUNCTION_BUTTONS> b{};
    for (int i = 0; i < 16; ++i)
        b[i] = {Sized(-2142 + 51 * i, 657, 16, 16), IDR_SMALL_BUTTON_PNG, 1, nullptr, i < CHAN_BTN_LINK_ACTIVE};
    b[CHAN_BTN_SYSTEM] = {RECT{-775, 625, -668, 651}, IDR_LARGE_BUTTON_PNG, 0, "系统", false};
    b[CHAN_BTN_RESET_OUT] = {RECT{6, 4, 96, 30}, IDR_LARGE_BUTTON_PNG, 0, nullptr, false};
    b[CHAN_BTN_LINK_OUT] = {RECT{106, 4, 196, 30}, IDR_LARGE_BUTTON_PNG, 1, nullptr, false};
    b[CHAN_BTN_LOCK] = {RECT{206, 4, 296, 30}, IDR_LARGE_BUTTON_PNG, 1, "配置锁", false};
    b[CHAN_BTN_3D] = {RECT{1075, 781, 1098, 804}, IDR_SMALL_BUTTON_PNG, 1, nullptr, false};
    b[CHAN_BTN_DBB] = {RECT{1265, 781, 1288, 804}, IDR_SMALL_BUTTON_PNG, 1, nullptr, false};
    // Only the ms unit button starts in check type 2.
    b[CHAN_BTN_UNIT_MS] = {RECT{1256, 912, 1272, 928}, IDR_UNIT_BUTTON_PNG, 2, nullptr, false};
    b[CHAN_BTN_UNIT_CM] = {RECT{1316, 912, 1332, 928}, IDR_UNIT_BUTTON_PNG, 1, nullptr, false};
    b[CHAN_BTN_UNIT_INCH] = {RECT{1376, 912, 1392, 928}, IDR_UNIT_BUTTON_PNG, 1, nullptr, false};
    b[CHAN_BTN_MASTER_MUTE] = {RECT{648, 6, 690, 26}, IDR_MUTE_PNG, 1, nullptr, false};
    b[CHAN_BTN_BRIDGE] = {RECT{224, 4, 288, 30}, IDR_LARGE_BUTTON_PNG, 1, nullptr, true};
    return b;
}

constexpr int kLeftMiddle = 0x50000024;   // left, centred vertically, one line
constexpr int kCentred = 0x50000025;      // centred both ways, one line
constexpr int kRightMiddle = 0x50000026;  // right, centred vertically, one line

// Labels 1..16 sit 17 pixels right of and 2 pixels above their small buttons (-2125 against
// -2142). The first twelve use size 14 and start parked. Labels 18..22 start where the 3D, DBB and
// unit buttons end; label 20, for example, starts at x 1272, the ms button's right edge.
constexpr std::array<ChannelLabelSpec, CHAN_LABELS> MakeLabels()
{
    std::array<ChannelLabelSpec, CHAN_LABELS> l{};
    l[0] = {RECT{308, 6, 359, 26}, "总音量", kRightMiddle, 12, false};
    for (int n = 1; n <= 16; ++n)
        l[n] = {Sized(-2125 + 51 * (n - 1), 655, 33, 20), nullptr, kLeftMiddle, n <= 12 ? 14 : 12, n <= 12};
    l[17] = {RECT{114, 436, 154, 456}, "延时:", kCentred, 14, false};
    l[18] = {RECT{1100, 781, 1150, 805}, "3D", kLeftMiddle, 12, false};
    l[19] = {RECT{1290, 781, 1340, 805}, "DBB", kLeftMiddle, 12, false};
    for (int n = 20; n <= 22; ++n)
        l[n] = {Sized(1272 + 60 * (n - 20), 912, 44, 16), nullptr, kLeftMiddle, 14, false};
    l[23] = {RECT{333, 144, 375, 164}, nullptr, kCentred, 14, true};
    return l;
}

}  // namespace

const std::array<ChannelPicture, CHAN_PICTURES> g_ChannelPictures = {{
    {RECT{43, 218, 66, 251}, IDR_SPEAKER_LEFT_TWEETER_PNG},
    {RECT{20, 234, 43, 267}, IDR_SPEAKER_LEFT_PNG},
    {RECT{43, 251, 66, 284}, IDR_SPEAKER_LEFT_PNG},
    {RECT{168, 218, 191, 251}, IDR_SPEAKER_RIGHT_TWEETER_PNG},
    {RECT{191, 234, 214, 267}, IDR_SPEAKER_RIGHT_PNG},
    {RECT{168, 251, 191, 284}, IDR_SPEAKER_RIGHT_PNG},
    {RECT{43, 328, 66, 361}, IDR_SPEAKER_LEFT_TWEETER_PNG},
    {RECT{20, 344, 43, 377}, IDR_SPEAKER_LEFT_PNG},
    {RECT{43, 361, 66, 394}, IDR_SPEAKER_LEFT_PNG},
    {RECT{168, 328, 191, 361}, IDR_SPEAKER_RIGHT_TWEETER_PNG},
    {RECT{191, 344, 214, 377}, IDR_SPEAKER_RIGHT_PNG},
    {RECT{168, 361, 191, 394}, IDR_SPEAKER_RIGHT_PNG},
    {RECT{98, 196, 131, 219}, IDR_SPEAKER_CENTRE_TWEETER_PNG},
    {RECT{98, 219, 131, 242}, IDR_SPEAKER_CENTRE_PNG},
    {RECT{98, 318, 131, 341}, IDR_SPEAKER_REAR_CENTRE_PNG},
    {RECT{98, 341, 131, 364}, IDR_SPEAKER_REAR_CENTRE_PNG},
    {RECT{73, 385, 106, 408}, IDR_SPEAKER_REAR_CENTRE_PNG},
    {RECT{125, 385, 158, 408}, IDR_SPEAKER_REAR_CENTRE_PNG},
    {RECT{98, 362, 131, 385}, IDR_SPEAKER_REAR_CENTRE_PNG},
    {RECT{73, 352, 96, 385}, IDR_SPEAKER_LEFT_PNG},
    {RECT{135, 352, 158, 385}, IDR_SPEAKER_RIGHT_PNG},
}};

const std::array<FunctionButtonSpec, CHAN_FUNCTION_BUTTONS> g_FunctionButtons = MakeFunctionButtons();
const std::array<ChannelLabelSpec, CHAN_LABELS> g_ChannelLabels = MakeLabels();

// Sizes use the smaller factor s: {100, 10, 140, 30} at sx 2, sy 1, s 1 becomes {200, 10, 240,
// 30}.
RECT ScalePageRect(const RECT& d, const PageScale& k) { return ScalePageCornerAndSize(d, k.sx, k.sy, k.s, k.s); }

RECT ParkedPageRect(const RECT& r) { return RECT{r.left, PARK_Y, r.right, PARK_Y + (r.bottom - r.top)}; }

RECT BelowRect(const RECT& r)
{
    // For example, {0, 10, 20, 30} becomes {0, 30, 20, 50}.
    const int h = r.bottom - r.top;
    return RECT{r.left, r.top + h, r.right, r.bottom + h};
}

RECT SelectButtonRect(int channel)
{
    // An out-of-range channel, negative included, gives an all-zero rectangle instead of reading
    // past kColumnX.
    if (!IsChannel(channel))
        return RECT{};
    // Channel 5 falls in column 2 (x 331) and row 1 (y 72), giving {331, 72, 376, 96}; its type
    // button is {376, 72, 472, 96}.
    const int x = kColumnX[channel / 2];
    const int y = kRowTop[channel % 2];
    return Sized(x, y, kSelectW, kRowH);
}

RECT TypeButtonRect(int channel)
{
    if (!IsChannel(channel))
        return RECT{};
    const int x = kColumnX[channel / 2] + kSelectW;
    const int y = kRowTop[channel % 2];
    return Sized(x, y, kTypeW, kRowH);
}

std::array<RegionPoint, 12> PageRegion(const PageScale& k)
{
    std::array<RegionPoint, 12> out{};
    // For example, {750, 64} at sx 1.5, sy 2 becomes {1125, 68}.
    for (int i = 0; i < 12; ++i)
        out[i] = {TruncToInt(kRegion[i].x * k.sx), TruncToInt((kRegion[i].y - CHAN_PAGE_TOP) * k.sy)};
    return out;
}

bool InPageRegion(int x, int y)
{
    // Even-odd rule on the polygon in page pixels, sampled at the pixel's centre.
    const double px = x + 0.5, py = y + 0.5;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is tested first. The division
    // runs only for an edge that straddles py, where yj differs from yi.
    for (int i = 0, j = 11; i < 12; j = i++) {
        const double xi = kRegion[i].x, yi = kRegion[i].y - CHAN_PAGE_TOP;
        const double xj = kRegion[j].x, yj = kRegion[j].y - CHAN_PAGE_TOP;
        // (100, 10) crosses one edge to its right, the one at x 750, and is inside; (800, 10)
        // crosses none and is outside.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

RECT SelectionFrameRect(int channel, const PageScale& k)
{
    if (!IsChannel(channel))
        return RECT{};
    const RECT sel = SelectButtonRect(channel);
    const RECT type = TypeButtonRect(channel);
    // Channel 0 gives {11, 67, 160, 99} before scaling. Unlike ScalePageRect, the size follows sx
    // and sy.
    const RECT d{sel.left - 4, sel.top + CHAN_PAGE_TOP - 4, type.right + 4, type.bottom + CHAN_PAGE_TOP + 4};
    return ScalePageCornerAndSize(d, k.sx, k.sy, k.sx, k.sy);
}
