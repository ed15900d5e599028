// Layout arithmetic of the output-channel page, worked by hand from the design rectangles.
#include "pages/channel/channel_layout.h"

#include <gtest/gtest.h>

namespace {

// Factor 1 for sx, sy and the size factor, so a rectangle scaled by it keeps its design numbers.
// The third field is the size factor, and the cases below set it to the smaller of sx and sy.
constexpr PageScale kOne{1.0, 1.0, 1.0};

// Channels fill columns two at a time: even channels sit on the row at y 41, odd ones at y 72, and
// both rows are 24 high. The select button is 45 wide. The type button starts at its right edge
// and runs 96 wide, so CH10 (index 9) gives 648..693 and 693..789.
TEST(ChannelLayout, ChannelGrid)
{
    struct Case {
        int channel;
        RECT select;
        RECT type;
    };
    const Case cases[] = {
        {0, {15, 41, 60, 65}, {60, 41, 156, 65}},
        {1, {15, 72, 60, 96}, {60, 72, 156, 96}},
        // CH10 sits in column 4 (x 648), odd row.
        {9, {648, 72, 693, 96}, {693, 72, 789, 96}},
        {14, {1122, 41, 1167, 65}, {1167, 41, 1263, 65}},
        {15, {1122, 72, 1167, 96}, {1167, 72, 1263, 96}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScalePageRect(SelectButtonRect(c.channel), kOne), c.select) << c.channel;
        EXPECT_EQ(ScalePageRect(TypeButtonRect(c.channel), kOne), c.type) << c.channel;
    }
    // Index 16 is past the last channel and yields an empty rectangle.
    EXPECT_EQ(SelectButtonRect(16), RECT{});
}

// Left and top are scaled and truncated, width and height are scaled and truncated on their own,
// and the two are then added. First case: left 15×2=30, top 41×1.5=61.5→61, width 45×1.5=67.5→67
// so right 97, height 24×1.5=36 so bottom 97.
TEST(ChannelLayout, ScalingTruncatesEachStep)
{
    struct Case {
        RECT design;
        PageScale k;
        RECT scaled;
    };
    const Case cases[] = {
        // Positions follow sx and sy, sizes the smaller factor.
        {{15, 41, 60, 65}, {2.0, 1.5, 1.5}, {30, 61, 97, 97}},
        {{179, 109, 221, 129}, {2.0, 1.5, 1.5}, {358, 163, 421, 193}},
        {{24, 139, 226, 150}, {0.75, 0.8, 0.75}, {18, 111, 169, 119}},
        {{360, 6, 408, 26}, {1.3, 1.3, 1.3}, {468, 7, 530, 33}},
        {{-2142, 657, -2126, 673}, {1.5, 1.0, 1.0}, {-3213, 657, -3197, 673}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScalePageRect(c.design, c.k), c.scaled);
    // Parking lifts the top to -1000 and keeps x and the height of 20.
    EXPECT_EQ(ParkedPageRect(RECT{25, 109, 67, 129}), (RECT{25, -1000, 67, -980}));
    // The new rectangle starts at the old bottom and repeats the width and the height of 11.
    EXPECT_EQ(BelowRect(RECT{24, 139, 226, 150}), (RECT{24, 150, 226, 161}));
}

TEST(ChannelLayout, OnTheBlankPageOnlyTheVisibleFunctionButtonsAndCaptions)
{
    // Visible: Reset Out, Link Out, Lock Out and the master mute inside the page; the rest
    // is parked or lies outside 0..1279 x 0..456.
    auto onPage = [](const RECT& r, bool parked) {
        // A parked control counts as off the page whatever its rectangle, and right and bottom may
        // equal the page size.
        return !parked && r.left >= 0 && r.right <= CHAN_PAGE_WIDTH && r.top >= 0 && r.bottom <= CHAN_PAGE_HEIGHT;
    };
    for (int b = 0; b < CHAN_FUNCTION_BUTTONS; ++b) {
        const bool expected =
            b == CHAN_BTN_RESET_OUT || b == CHAN_BTN_LINK_OUT || b == CHAN_BTN_LOCK || b == CHAN_BTN_MASTER_MUTE;
        EXPECT_EQ(onPage(g_FunctionButtons[b].rect, g_FunctionButtons[b].parked), expected) << "button " << b;
    }
    EXPECT_EQ(g_FunctionButtons[CHAN_BTN_MASTER_MUTE].rect, (RECT{648, 6, 690, 26}));
    // Button 5 is not parked, yet its negative x puts it off the page.
    EXPECT_EQ(g_FunctionButtons[5].rect, (RECT{-1887, 657, -1871, 673}));
    for (int n = 0; n < CHAN_LABELS; ++n) {
        const bool expected = n == 0 || n == 17;  // "Volume" and "Unit"
        EXPECT_EQ(onPage(g_ChannelLabels[n].rect, g_ChannelLabels[n].parked), expected) << "label " << n;
    }
    EXPECT_EQ(g_ChannelLabels[21].rect, (RECT{1332, 912, 1376, 928}));
    EXPECT_EQ(g_ChannelLabels[16].rect, (RECT{-1360, 655, -1327, 675}));
    EXPECT_EQ(g_ChannelPictures[8].rect, (RECT{43, 361, 66, 394}));
    EXPECT_EQ(g_ChannelPictures[20].skin, 138u);
}

// InPageRegion takes no scale, so its cases are design coordinates. The pairs straddle edges by
// one pixel: near point 3 at y 34, (1200, 34) is outside and (1200, 35) inside; near point 7 at y
// 100, (240, 99) is inside and (240, 100) outside.
TEST(ChannelLayout, WindowRegion)
{
    const auto one = PageRegion(kOne);
    EXPECT_EQ(one[0], (RegionPoint{0, 0}));
    EXPECT_EQ(one[3], (RegionPoint{1175, 34}));
    EXPECT_EQ(one[7], (RegionPoint{233, 100}));
    EXPECT_EQ(one[11], (RegionPoint{0, 456}));
    const auto big = PageRegion(PageScale{1.5, 1.25, 1.25});
    EXPECT_EQ(big[2], (RegionPoint{1125, 42}));
    EXPECT_EQ(big[9], (RegionPoint{327, 530}));

    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {500, 200, false},  // the EQ page's area
        {10, 10, true},    {1000, 20, false}, {1000, 40, true}, {1200, 34, false}, {1200, 35, true},
        {232, 423, true},  {232, 430, false}, {217, 455, true}, {240, 99, true},   {240, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InPageRegion(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(ChannelLayout, SelectionFrames)
{
    // Each frame reaches 4 pixels past its channel's select and type buttons on both sides, so
    // channel 0's 15..156 becomes 11..160. Frame rows are 31 apart, like the button rows.
    EXPECT_EQ(SelectionFrameRect(0, kOne), (RECT{11, 67, 160, 99}));
    EXPECT_EQ(SelectionFrameRect(1, kOne), (RECT{11, 98, 160, 130}));
    EXPECT_EQ(SelectionFrameRect(9, kOne), (RECT{644, 98, 793, 130}));
    EXPECT_EQ(SelectionFrameRect(15, kOne), (RECT{1118, 98, 1267, 130}));
    // Widths follow sx here, not the smaller factor.
    EXPECT_EQ(SelectionFrameRect(2, PageScale{1.5, 0.5, 0.5}), (RECT{253, 33, 476, 49}));
    // A negative index yields an empty rectangle.
    EXPECT_EQ(SelectionFrameRect(-1, kOne), RECT{});
}

}  // namespace
