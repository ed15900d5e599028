/*
 * Places the main window's controls by scaling fixed design rectangles with a DesignScale and
 * truncating to whole pixels. Top-bar buttons take slots from a table: the first four buttons have
 * fixed slots, and later visible buttons pack into successive slots. A hidden control keeps its
 * size but is moved to PARKED_POS, off the window.
 */
#include "app/main_layout.h"

namespace {

constexpr std::array<RECT, TOPBAR_SLOT_COUNT> MakeTopBarLayout()
{
    std::array<RECT, TOPBAR_SLOT_COUNT> slots{};
    slots[0] = RECT{1181, 3, 1203, 25};
    slots[1] = RECT{1211, 3, 1233, 25};
    slots[2] = RECT{1241, 3, 1263, 25};
    slots[3] = RECT{405, 33, 477, 57};
    slots[4] = RECT{1175, 33, 1275, 57};
    // From slot 5 on, slots are 76 wide at a 91 pitch, so slot 5 spans x 100..176 and the next
    // 191..267.
    for (int n = 5; n < TOPBAR_SLOT_COUNT; ++n)
        slots[n] = RECT{100 + 91 * (n - 5), 4, 176 + 91 * (n - 5), 24};
    return slots;
}

// Parks a rectangle at x = -1000 keeping its width.
RECT ParkX(RECT r)
{
    const int w = RectWidth(r);
    r.left = PARKED_POS;
    r.right = PARKED_POS + w;
    return r;
}

RECT ParkY(RECT r)
{
    const int h = RectHeight(r);
    r.top = PARKED_POS;
    r.bottom = PARKED_POS + h;
    return r;
}

// Source labels and buttons of the first row stand at y = 5 with a height of the
// difference of two scaled edges.
RECT FirstRowRect(int left, int right, int bottom, const DesignScale& k)
{
    const int top = 5;
    // The height is the difference of two separately truncated edges: bottom 59 with k.y 1.5 gives
    // 88 - 55 = 33.
    return RECT{TruncToInt(left * k.x), top, TruncToInt(right * k.x),
                top + TruncToInt(bottom * k.y) - TruncToInt(37 * k.y)};
}

}  // namespace

const std::array<RECT, TOPBAR_SLOT_COUNT> g_TopBarLayout = MakeTopBarLayout();

const std::array<int, TOPBAR_BUTTON_COUNT> g_TopBarVisible = {1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0};

int TopBarSlot(int button, const std::array<int, TOPBAR_BUTTON_COUNT>& visible)
{
    if (button < 4)
        return button;
    // Counts the visible buttons from 4 up to the one before this one. With g_TopBarVisible,
    // button 6 follows two visible buttons and counts to slot 6. A count past the table's end
    // shares the last slot.
    int slot = 4;
    for (int j = 4; j < button && j < TOPBAR_BUTTON_COUNT; ++j)
        slot += visible[j] == 1 ? 1 : 0;
    return slot < TOPBAR_SLOT_COUNT ? slot : TOPBAR_SLOT_COUNT - 1;
}

RECT TopBarButtonRect(int button, const std::array<int, TOPBAR_BUTTON_COUNT>& visible, const DesignScale& k)
{
    const RECT& slot = g_TopBarLayout[TopBarSlot(button, visible)];
    RECT r;
    r.left = TruncToInt(slot.left * k.x);
    r.top = TruncToInt(slot.top * k.y);
    r.right = TruncToInt((slot.right - slot.left) * k.x + r.left);
    // The width is scaled by k.x but the height by k.s, and the height is rounded to nearest
    // rather than truncated.
    r.bottom = TruncToInt((slot.bottom - slot.top) * k.s + r.top + 0.5);
    const bool shown = button >= 0 && button < TOPBAR_BUTTON_COUNT && visible[button] == 1;
    return shown ? r : ParkX(r);
}

RECT ProductLabelRect(const DesignScale& k) { return ScaleDesignRect(RECT{4, 5, 98, 25}, k); }

RECT SpareLabelRect(const DesignScale& k)
{
    const int left = TruncToInt(239 * k.x);
    // The label is always parked vertically, whatever the scale; only its left edge follows k.x.
    return RECT{left, PARKED_POS, left + TruncToInt(800 * k.s), PARKED_POS + TruncToInt(29 * k.s)};
}

RECT MainSourceLabelRect(const DesignScale& k) { return FirstRowRect(985, 1103, 59, k); }
RECT MainSourceButtonRect(const DesignScale& k) { return FirstRowRect(1105, 1166, 55, k); }
RECT MixSourceLabelRect(const DesignScale& k) { return ScaleDesignRect(RECT{985, 37, 1103, 59}, k); }
RECT MixSourceButtonRect(const DesignScale& k) { return ScaleDesignRect(RECT{1105, 37, 1166, 55}, k); }

RECT VolumeLabelRect(int index, bool shown, const DesignScale& k)
{
    const RECT r = ScaleDesignRect(RECT{1170, 5 + 26 * index, 1230, 27 + 26 * index}, k);
    return shown ? r : ParkX(r);
}

RECT VolumeSliderRect(int index, bool shown, const DesignScale& k)
{
    const RECT r = ScaleDesignRect(RECT{1230, 5 + 26 * index, 1400, 38 + 26 * index}, k);
    return shown ? r : ParkX(r);
}

RECT OptionComboRect(int index, bool shown, const DesignScale& k)
{
    const RECT r = ScaleDesignRect(RECT{1170 + 64 * index, 60, 1231 + 64 * index, 210}, k);
    // The option combos are parked along y instead of x.
    return shown ? r : ParkY(r);
}

RECT EqPageRect(const DesignScale& k) { return ScaleDesignRect(RECT{0, 130, 1279, 728}, k); }
RECT ChannelPageRect(const DesignScale& k) { return ScaleDesignRect(RECT{0, 30, 1279, 486}, k); }

RECT LockCoverRect(int clientWidth, int clientHeight, const DesignScale& k)
{
    const int top = TruncToInt(66 * k.y);
    // The cover is as tall as the whole client area but starts 66 design units down, so it reaches
    // past the bottom edge.
    return RECT{0, top, clientWidth, top + clientHeight};
}

RECT LockTextRect(const DesignScale& k) { return ScaleDesignRect(RECT{0, 130, 1279, 350}, k); }

int LockTextHeight(const DesignScale& k) { return TruncToInt(80 * k.y); }

// Compared against the unrounded scaled height.
bool InDragStrip(int y, const DesignScale& k) { return y < 42 * k.y; }

std::array<PolygonPoint, 5> LockedChannelPageRegion(const DesignScale& k)
{
    constexpr PolygonPoint design[5] = {{0, 30}, {920, 30}, {920, 64}, {310, 64}, {310, 30}};
    std::array<PolygonPoint, 5> out{};
    for (int i = 0; i < 5; ++i)
        out[i] = PolygonPoint{TruncToInt(design[i].x * k.x), TruncToInt((design[i].y - 30) * k.y)};
    return out;
}
