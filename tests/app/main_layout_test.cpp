#include "app/main_layout.h"

#include <gtest/gtest.h>

namespace {

// One row per client size. Expected rectangles worked by hand with the window's rules:
// top-bar buttons left = trunc(L sx), top = trunc(T sy), right = trunc(w sx + left),
// bottom = trunc(h s + top + 0.5); the first-row source controls stand at y 5 with the
// height trunc(B sy) - trunc(37 sy); pages and the lock text scale each edge.
struct LayoutCase {
    int w, h;
    RECT scenes, lock, eqCurvesParked, connection;
    RECT mainSourceLabel, mainSourceButton, eqPage, channelPage, spareLabel;
    int lockTextHeight;
    int firstRowOutsideStrip;  // the first client y that no longer drags
};

const LayoutCase kCases[] = {
    {1279,
     728,
     {100, 4, 176, 24},
     {464, 4, 540, 24},
     {-1000, 4, -924, 24},
     {1175, 33, 1275, 57},
     {985, 5, 1103, 27},
     {1105, 5, 1166, 23},
     {0, 130, 1279, 728},
     {0, 30, 1279, 486},
     {239, -1000, 1039, -971},
     80,
     42},
    // Twice the width, the same height: buttons twice as wide at their design height.
    {2558,
     728,
     {200, 4, 352, 24},
     {928, 4, 1080, 24},
     {-1000, 4, -848, 24},
     {2350, 33, 2550, 57},
     {1970, 5, 2206, 27},
     {2210, 5, 2332, 23},
     {0, 130, 2558, 728},
     {0, 30, 2558, 486},
     {478, -1000, 1278, -971},
     80,
     42},
    // Half size (sx a hair above 0.5): every edge truncated.
    {640,
     364,
     {50, 2, 88, 12},
     {232, 2, 270, 12},
     {-1000, 2, -962, 12},
     {587, 16, 637, 28},
     {492, 5, 551, 16},
     {552, 5, 583, 14},
     {0, 65, 640, 364},
     {0, 15, 640, 243},
     {119, -1000, 519, -986},
     40,
     21},
    {1920,
     1080,
     {150, 5, 264, 35},
     {696, 5, 810, 35},
     {-1000, 5, -886, 35},
     {1763, 48, 1913, 84},
     {1478, 5, 1655, 38},
     {1658, 5, 1750, 32},
     {0, 192, 1920, 1080},
     {0, 44, 1920, 720},
     {358, -1000, 1544, -957},
     118,
     63},
};

TEST(MainLayout, FrameFollowsTheClientSize)
{
    for (const LayoutCase& c : kCases) {
        const DesignScale k = ScaleForClient(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(TopBarButtonRect(TB_SCENES, g_TopBarVisible, k), c.scenes);
        EXPECT_EQ(TopBarButtonRect(TB_LOCK, g_TopBarVisible, k), c.lock);
        EXPECT_EQ(TopBarButtonRect(TB_EQ_CURVES, g_TopBarVisible, k), c.eqCurvesParked);
        EXPECT_EQ(TopBarButtonRect(TB_CONNECTION, g_TopBarVisible, k), c.connection);
        EXPECT_EQ(MainSourceLabelRect(k), c.mainSourceLabel);
        EXPECT_EQ(MainSourceButtonRect(k), c.mainSourceButton);
        EXPECT_EQ(EqPageRect(k), c.eqPage);
        EXPECT_EQ(ChannelPageRect(k), c.channelPage);
        EXPECT_EQ(SpareLabelRect(k), c.spareLabel);
        EXPECT_EQ(LockTextHeight(k), c.lockTextHeight);
        EXPECT_TRUE(InDragStrip(c.firstRowOutsideStrip - 1, k));
        EXPECT_FALSE(InDragStrip(c.firstRowOutsideStrip, k));
    }
}

// Hidden buttons take no place in the row: the visible ones close up behind the menus.
TEST(MainLayout, HiddenButtonsTakeNoSlot)
{
    // Slots by button: 0..4 their own; then 5, 6, 7 the menus; 8..11 share slot 8 (all
    // hidden); 12 delay link in slot 8; 13..16 in slot 9 with the lock; Dbass in slot 10.
    const int expected[TOPBAR_BUTTON_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 9, 9, 9, 9, 10};
    for (int j = 0; j < TOPBAR_BUTTON_COUNT; ++j)
        EXPECT_EQ(TopBarSlot(j, g_TopBarVisible), expected[j]) << "button " << j;

    // Showing the EQ-curve button pushes the delay-link button one slot on.
    auto visible = g_TopBarVisible;
    visible[TB_EQ_CURVES] = 1;
    EXPECT_EQ(TopBarSlot(TB_DELAY_LINK, visible), 9);
    const DesignScale one = ScaleForClient(1279, 728);
    EXPECT_EQ(TopBarButtonRect(TB_EQ_CURVES, visible, one), (RECT{373, 4, 449, 24}));
    EXPECT_EQ(TopBarButtonRect(TB_DELAY_LINK, visible, one), (RECT{464, 4, 540, 24}));
}

TEST(MainLayout, UnusedControlsAreParkedWithTheirSize)
{
    const DesignScale k = ScaleForClient(1279, 728);
    for (int i = 0; i < 2; ++i) {
        const RECT shown = VolumeSliderRect(i, true, k), parked = VolumeSliderRect(i, false, k);
        EXPECT_EQ(parked.left, PARKED_POS);
        EXPECT_EQ(RectWidth(parked), RectWidth(shown));
        EXPECT_EQ(parked.top, shown.top);
        EXPECT_EQ(VolumeLabelRect(i, false, k).left, PARKED_POS);
    }
    for (int i = 0; i < 3; ++i) {
        const RECT shown = OptionComboRect(i, true, k), parked = OptionComboRect(i, false, k);
        EXPECT_EQ(parked.top, PARKED_POS);
        EXPECT_EQ(RectHeight(parked), RectHeight(shown));
        EXPECT_EQ(parked.left, shown.left);
    }
}

TEST(MainLayout, LockCoverAndChannelStrip)
{
    const DesignScale k = ScaleForClient(2558, 1092);  // sx 2, sy 1.5
    EXPECT_EQ(LockCoverRect(2558, 1092, k), (RECT{0, 99, 2558, 99 + 1092}));
    EXPECT_EQ(LockTextRect(k), (RECT{0, 195, 2558, 525}));
    // The strip x 310..920, y 30..64 of the window as page pixels: y - 30 scaled by sy.
    const std::array<PolygonPoint, 5> expected = {{{0, 0}, {1840, 0}, {1840, 51}, {620, 51}, {620, 0}}};
    EXPECT_EQ(LockedChannelPageRegion(k), expected);
}

}  // namespace
