// Keyboard navigation, pressed channels of link groups and the link-group editor's model.
#include "pages/channel/channel_focus.h"
#include "pages/channel/channel_selection.h"
#include "pages/channel/link_group_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sequence of steps as text: "M" master box, "L3" level box 3, "D10" delay box 10,
// "<" or ">" leaving the page backwards or forwards; each followed by the new position.
std::vector<std::string> Walk(int start, const std::vector<int>& steps, const std::function<bool(int)>& editable)
{
    std::vector<std::string> out;
    int last = start;
    for (int step : steps) {
        const FocusMove m = NextFocus(last, step, editable);
        std::string s;
        switch (m.kind) {
        case FocusMove::MasterBox:
            s = "M";
            break;
        case FocusMove::LevelBox:
            s = "L" + std::to_string(m.channel);
            break;
        case FocusMove::DelayBox:
            s = "D" + std::to_string(m.channel);
            break;
        case FocusMove::LeavePage:
            s = step > 0 ? ">" : "<";
            break;
        case FocusMove::None:
            s = "-";
            break;
        }
        out.push_back(s + "@" + std::to_string(m.lastItem));
        last = m.lastItem;
    }
    return out;
}

const auto kAll = [](int) { return true; };

TEST(ChannelFocus, TabAndArrowSequences)
{
    // Tab from the start leaves the page once, then reaches the first level box.
    EXPECT_EQ(Walk(0, {1, 1, 1}, kAll), (std::vector<std::string>{">@1", "L0@2", "L1@3"}));
    // Left from the start leaves and wraps to 29; the next Left reaches delay box 10.
    EXPECT_EQ(Walk(0, {-1, -1, -1}, kAll), (std::vector<std::string>{"<@29", "D10@28", "D9@27"}));
    // Across the boundary between level and delay boxes and back to the master box.
    EXPECT_EQ(Walk(16, {1, 1, 1, -1}, kAll), (std::vector<std::string>{"L15@17", "D0@18", "D1@19", "D0@18"}));
    EXPECT_EQ(Walk(3, {-1, -1, -1}, kAll), (std::vector<std::string>{"L0@2", "<@1", "M@0"}));
    // Past the last delay box the position runs on, leaving the page at each step, and
    // wraps to 0 from 85.
    auto tail = Walk(32, {1, 1, 1}, kAll);
    EXPECT_EQ(tail, (std::vector<std::string>{"D15@33", ">@34", ">@35"}));
    EXPECT_EQ(Walk(84, {1, 1, 1, 1}, kAll), (std::vector<std::string>{">@0", ">@1", "L0@2", "L1@3"}));
    // After a 3D edit (82) the next Tab is at 83.
    EXPECT_EQ(Walk(82, {1, 1}, kAll), (std::vector<std::string>{">@83", ">@84"}));
}

TEST(ChannelFocus, BoxesThatCannotBeEditedAreSteppedOver)
{
    auto onlyDelays = [](int item) { return item >= 18; };
    EXPECT_EQ(Walk(1, {1}, onlyDelays), (std::vector<std::string>{"D0@18"}));
    EXPECT_EQ(Walk(18, {-1, -1}, onlyDelays), (std::vector<std::string>{"<@1", "M@0"}));
    auto none = [](int) { return false; };
    EXPECT_EQ(Walk(1, {1}, none), (std::vector<std::string>{">@34"}));
    EXPECT_EQ(Walk(33, {-1}, none), (std::vector<std::string>{"<@1"}));
    // Only steps of one move.
    EXPECT_EQ(NextFocus(5, 0, kAll).kind, FocusMove::None);
    EXPECT_EQ(NextFocus(5, 2, kAll).lastItem, 5);
}

TEST(ChannelSelection, PressedChannelsOfLinkGroups)
{
    int groups[OUTPUT_CHANNELS] = {};
    EXPECT_EQ(PressedChannels(groups, 5), 1u << 5);
    groups[2] = groups[5] = groups[11] = 3;  // head channel 2
    groups[7] = 8;
    groups[8] = 8;
    EXPECT_EQ(PressedChannels(groups, 5), (1u << 2) | (1u << 5) | (1u << 11));
    EXPECT_EQ(PressedChannels(groups, 2), (1u << 2) | (1u << 5) | (1u << 11));
    EXPECT_EQ(PressedChannels(groups, 8), (1u << 7) | (1u << 8));
    EXPECT_EQ(PressedChannels(groups, 0), 1u);
    EXPECT_EQ(PressedChannels(groups, 16), 0u);
    EXPECT_EQ(PressedChannels(groups, -1), 0u);
    groups[4] = -2;  // not a group
    EXPECT_EQ(PressedChannels(groups, 4), 1u << 4);
}

TEST(ChannelSelection, DissolvingAGroupFreesEveryMember)
{
    int groups[OUTPUT_CHANNELS] = {};
    groups[2] = groups[5] = groups[11] = 3;
    groups[7] = groups[8] = 8;
    EXPECT_EQ(DissolveGroup(groups, 5), 2);
    const int expected[OUTPUT_CHANNELS] = {0, 0, 0, 0, 0, 0, 0, 8, 8, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        EXPECT_EQ(groups[i], expected[i]) << i;
    EXPECT_EQ(DissolveGroup(groups, 0), -1);
    EXPECT_EQ(DissolveGroup(groups, 16), -1);
}

TEST(LinkGroupEditor, CirclesOnTheRing)
{
    LinkGroupEditor e;
    e.m_nCurrent = 1;
    e.PlaceCircles(500, 360);
    EXPECT_EQ(e.m_rcCircle[0], (RECT{240, 170, 260, 190}));
    EXPECT_EQ(e.m_rcCircle[1], (RECT{102, 113, 122, 133}));
    EXPECT_EQ(e.m_rcCircle[4], (RECT{240, 20, 260, 40}));
    EXPECT_EQ(e.m_rcCircle[8], (RECT{390, 170, 410, 190}));
    EXPECT_EQ(e.m_rcCircle[12], (RECT{240, 320, 260, 340}));
    e.m_nCurrent = 2;
    e.PlaceCircles(500, 360);
    EXPECT_EQ(e.m_rcCircle[0], (RECT{90, 170, 110, 190}));
    EXPECT_EQ(e.m_rcCircle[1], (RECT{240, 170, 260, 190}));
    // Odd client sizes halve toward zero.
    e.PlaceCircles(501, 361);
    EXPECT_EQ(e.m_rcCircle[1], (RECT{240, 170, 260, 190}));
}

TEST(LinkGroupEditor, JoinLeaveAndOk)
{
    LinkGroupEditor e;
    e.m_nCurrent = 1;
    e.PlaceCircles(500, 360);
    EXPECT_FALSE(e.Accepts());
    // Channel 5's circle: angle 5 pi/8.
    const RECT c5 = e.m_rcCircle[5];
    EXPECT_TRUE(e.Join(c5.left + 10, c5.top + 10));
    EXPECT_EQ(e.m_nGroup[0], 1);
    EXPECT_EQ(e.m_nGroup[5], 1);
    EXPECT_EQ(e.Links(), (std::vector<std::pair<int, int>>{{0, 5}}));
    EXPECT_TRUE(e.Leave(c5.left, c5.top));
    EXPECT_EQ(e.m_nGroup[5], 0);
    EXPECT_TRUE(e.Accepts());  // the current channel still heads its group
    EXPECT_TRUE(e.Links().empty());
    // The current channel's own circle and points outside every circle change nothing.
    EXPECT_FALSE(e.Join(250, 180));
    EXPECT_FALSE(e.Join(5, 5));
    EXPECT_FALSE(e.Leave(c5.right, c5.bottom));  // right and bottom edges lie outside
    // A group of another head is drawn too.
    e.m_nGroup[3] = 4;
    e.m_nGroup[9] = 4;
    EXPECT_EQ(e.Links(), (std::vector<std::pair<int, int>>{{3, 9}}));
}

TEST(LinkGroupEditor, CountAndCurrentAreChecked)
{
    LinkGroupEditor e;
    e.m_nCount = 40;
    EXPECT_EQ(e.Count(), 16);
    e.m_nCount = -3;
    EXPECT_EQ(e.Count(), 0);
    e.m_nCount = 16;
    for (int current : {0, 17, -1}) {
        e.m_nCurrent = current;
        e.PlaceCircles(500, 360);
        const RECT c = e.m_rcCircle[3];
        EXPECT_FALSE(e.Join(c.left + 1, c.top + 1)) << current;
        EXPECT_FALSE(e.Accepts()) << current;
        for (int g : e.m_nGroup)
            EXPECT_EQ(g, 0);
    }
    // With fewer channels shown, the others cannot be clicked.
    e.m_nCurrent = 1;
    e.m_nCount = 4;
    e.PlaceCircles(500, 360);
    const RECT c8 = e.m_rcCircle[8];
    EXPECT_FALSE(e.Join(c8.left + 1, c8.top + 1));
    e.m_nCurrent = 6;  // outside 1..4
    EXPECT_FALSE(e.HasCurrent());
}

}  // namespace
