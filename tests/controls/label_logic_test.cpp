// Label rules, without windows.
#include "controls/label_logic.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelLogic, AlignmentFlagsAndOverflow)
{
    // Each row gives an alignment flag value and the horizontal alignment, vertical alignment and
    // wrap setting that TextFormatFromAlign must derive from it.
    const struct {
        int align;
        TextAlign h, v;
        bool wrap;
    } cases[] = {
        {0, TextAlign::Near, TextAlign::Near, true},
        {0x25, TextAlign::Centre, TextAlign::Centre, false},
        {0x03, TextAlign::Far, TextAlign::Near, true},  // far wins
        {0x0C, TextAlign::Near, TextAlign::Far, true},
        {0x40000124, TextAlign::Near, TextAlign::Centre, false},  // acts as 0x24
    };
    for (const auto& c : cases) {
        const TextFormat f = TextFormatFromAlign(c.align);
        EXPECT_EQ(f.horizontal, c.h) << c.align;
        EXPECT_EQ(f.vertical, c.v) << c.align;
        EXPECT_EQ(f.wrap, c.wrap) << c.align;
    }
    // TextBox works in one pixel less than the 41 x 21 box; text 60 wide is centred and overhangs
    // by (40 - 60) / 2 = -10.
    EXPECT_EQ(LabelState::TextBox(41, 21, 20, 10), (RectF{0, 0, 40, 20}));
    EXPECT_EQ(LabelState::TextBox(41, 21, 60, 10), (RectF{-10, 0, 60, 20}));
    LabelState l;
    // DrawsFill looks only at the top byte: 0x00FF0000 draws nothing, while 0x01000000 draws
    // although its colour bits are zero.
    l.m_crFill = 0x00FF0000;
    EXPECT_FALSE(l.DrawsFill());
    l.m_crFill = 0x01000000;
    EXPECT_TRUE(l.DrawsFill());
}

}  // namespace
