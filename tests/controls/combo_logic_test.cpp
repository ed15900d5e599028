// Combo box rules, without windows.
#include "controls/combo_logic.h"

#include <gtest/gtest.h>

namespace {

TEST(ComboLogic, StylesScaleTheTextRectangleAndPickTheFrame)
{
    ComboState c;
    c.m_nStyle = 4;
    // Style 4 at width 150 doubles the skin. The 75 x 19 source frame is drawn into 150 x 38, and
    // the text rectangle is scaled to match.
    c.Layout(150);
    EXPECT_DOUBLE_EQ(c.m_dScale, 2.0);
    EXPECT_EQ(c.m_rcText, (RECT{8, 0, 126, 36}));
    EXPECT_EQ(c.FrameSource(), (RectF{0, 0, 75, 19}));
    c.m_bFocused = 1;
    // Focus selects the second frame, 75 pixels to the right in the skin.
    EXPECT_EQ(c.FrameSource(), (RectF{75, 0, 75, 19}));
    EXPECT_EQ(c.FrameDest(), (RectF{0, 0, 150, 38}));
    c.m_nStyle = 5;
    c.m_bFocused = 0;
    c.Layout(61);
    EXPECT_EQ(c.FrameSource(), (RectF{0, 0, 61, 21})) << "three rows more than the 18-row skin";
    EXPECT_EQ(c.m_rcText, (RECT{1, 1, 49, 17}));
}

TEST(ComboLogic, NeverShowsAnIndexOutsideTheList)
{
    ComboState c;
    // Index 5 of a 3-item list is not kept: the selection becomes 0.
    c.SetCurSel(5, 3);
    EXPECT_EQ(c.m_nCurSel, 0);
    c.SetCurSel(2, 3);
    EXPECT_EQ(c.ShownIndex(3), 2);
    // With the list shrunk to 2 items, the stored 2 is out of range and 0 is shown.
    EXPECT_EQ(c.ShownIndex(2), 0);
    // A change to -1 leaves the selection at 0, and a negative stored index is also shown as 0.
    c.OnSelChange(-1);
    EXPECT_EQ(c.m_nCurSel, 0);
    c.m_nCurSel = -4;
    EXPECT_EQ(c.ShownIndex(3), 0);
    c.m_bEnable = 0;
    EXPECT_FALSE(c.AcceptsClicks());
}

TEST(ComboLogic, ShowsNothingUntilASelection)
{
    ComboState c;
    c.SetCurSel(2, 3);
    // ShowNothing makes both the shown index and the selection -1. The next OnSelChange or
    // SetCurSel cancels it.
    c.ShowNothing();
    EXPECT_EQ(c.ShownIndex(3), -1);
    EXPECT_EQ(c.Selection(), -1);
    c.OnSelChange(1);
    EXPECT_EQ(c.Selection(), 1);
    c.ShowNothing();
    c.SetCurSel(0, 3);
    EXPECT_EQ(c.ShownIndex(3), 0);
    EXPECT_EQ(c.Selection(), 0);
}

}  // namespace
