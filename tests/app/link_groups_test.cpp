#include "app/link_groups.h"

#include "device/link/link_messages.h"
#include "device/params/param_store.h"
#include "pages/common/main_state.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A main window that only records the parameters it was told about.
class CopyRule : public ::testing::Test, public MessageHandler {
protected:
    void SetUp() override
    {
        ClearParamTable(g_Param);
        g_LiveSend = 1;
        for (int& g : g_LinkGroup)
            g = 0;
        handle = RegisterMessageTarget(this, &queue);
    }
    void TearDown() override
    {
        UnregisterMessageTarget(handle);
        for (int& g : g_LinkGroup)
            g = 0;
    }
    LRESULT HandleMessage(UINT msg, WPARAM w, LPARAM l) override
    {
        if (msg == WM_PARAM_NOTIFY && w == NOTIFY_PARAM)
            notified.push_back(static_cast<int>(l));
        return 1;
    }
    std::vector<int> Notified()
    {
        queue.PumpPending();
        return notified;
    }
    std::vector<int> Flagged()
    {
        std::vector<int> out;
        for (int n = 0; n < PARAM_TABLE_SIZE; ++n)
            if (g_Param[n].dirty)
                out.push_back(n);
        return out;
    }

    ManualMessageQueue queue;
    HWND handle = 0;
    std::vector<int> notified;
};

// Channels 2 and 5 in one group: a gain edit of band 4 on channel 2 (parameter
// 2044 + 248 + 18 = 2310) reaches channel 5's band 4 (2044 + 620 + 18 = 2682).
TEST_F(CopyRule, EqGainGoesToTheOtherMembers)
{
    g_LinkGroup[2] = g_LinkGroup[5] = 3;
    g_Param[2310].value = 560;
    g_Param[2682].value = 500;
    g_Param[2434].value = 500;  // channel 3, not in the group
    CopyToLinkedChannels(2, 18, handle);
    EXPECT_EQ(g_Param[2682].value, 560);
    EXPECT_EQ(Flagged(), (std::vector<int>{2682}));
    EXPECT_EQ(Notified(), (std::vector<int>{2682}));
    EXPECT_EQ(g_Param[2434].value, 500);

    // An equal value is neither sent nor shown again.
    notified.clear();
    g_Param[2682].dirty = 0;
    CopyToLinkedChannels(2, 18, handle);
    EXPECT_TRUE(Notified().empty());
    EXPECT_TRUE(Flagged().empty());
}

TEST_F(CopyRule, LevelKeepsEachMembersPhase)
{
    // Channel 0 at 70.0 steps with the 0-degree flag; channel 1 at 180 degrees; channel 2
    // already at the level; channel 3 at 0 degrees with another level.
    for (int ch : {0, 1, 2, 3})
        g_LinkGroup[ch] = 1;
    g_Param[1833].value = 5700;
    g_Param[1834].value = 300;
    g_Param[1835].value = 5700;
    g_Param[1836].value = 5100;
    CopyToLinkedChannels(0, SLOT_LEVEL, handle);
    EXPECT_EQ(g_Param[1834].value, 700);  // stays below 5000
    EXPECT_EQ(g_Param[1835].value, 5700);
    EXPECT_EQ(g_Param[1836].value, 5700);  // keeps its flag
    // Every member is sent and shown, also the one whose level was already equal.
    EXPECT_EQ(Flagged(), (std::vector<int>{1834, 1835, 1836}));
    EXPECT_EQ(Notified(), (std::vector<int>{1834, 1835, 1836}));

    g_Param[1833].value = 800;  // channel 0 now at 180 degrees
    CopyToLinkedChannels(0, SLOT_LEVEL, handle);
    EXPECT_EQ(g_Param[1834].value, 800);
    EXPECT_EQ(g_Param[1836].value, 5800);
}

TEST_F(CopyRule, NothingIsCopiedOutsideTheRule)
{
    g_LinkGroup[0] = g_LinkGroup[1] = 1;
    g_Param[1866].value = 1;    // mute of channel 0
    g_Param[1849].value = 480;  // delay of channel 0
    g_Param[2045].value = 1000;
    CopyToLinkedChannels(0, SLOT_MUTE, handle);
    CopyToLinkedChannels(0, SLOT_DELAY, handle);
    CopyToLinkedChannels(0, 128, handle);  // a field without a parameter
    CopyToLinkedChannels(0, CHANNEL_FIELDS, handle);
    CopyToLinkedChannels(-1, 1, handle);
    CopyToLinkedChannels(16, 1, handle);
    g_LinkGroup[3] = 0;
    CopyToLinkedChannels(3, 1, handle);  // no group
    g_LiveSend = 0;
    CopyToLinkedChannels(0, 1, handle);
    EXPECT_TRUE(Flagged().empty());
    EXPECT_TRUE(Notified().empty());
    EXPECT_EQ(g_Param[1867].value, 0);
    EXPECT_EQ(g_Param[1850].value, 0);
    EXPECT_EQ(g_Param[2169].value, 0);
}

// An edit passes on only what it changed. Channels 0, 1 and 2 in one group; high-pass codes
// Linkwitz-Riley 24 dB/oct 24 and 30 dB/oct 50, Bessel 24 dB/oct 22 and 30 dB/oct 48, an
// unknown code 33. Parameters: high-pass type 1980 + 2ch, band 1 gain 2046 + 124ch.
TEST_F(CopyRule, AnEditPassesOnOnlyWhatItChanged)
{
    g_LinkGroup[0] = g_LinkGroup[1] = g_LinkGroup[2] = 1;
    g_Param[1980].value = 50;  // channel 0: Linkwitz-Riley, its slope just changed from 24 dB/oct
    g_Param[1982].value = 22;  // channel 1: Bessel 24 dB/oct
    g_Param[1984].value = 33;  // channel 2: a code the table does not know
    CopyEditToLinkedChannels(0, SLOT_HP_TYPE, LinkedEdit{24, {}}, handle);
    EXPECT_EQ(g_Param[1982].value, 48) << "Bessel, with the new slope";
    EXPECT_EQ(g_Param[1984].value, 33) << "no type is made up for it";
    EXPECT_EQ(Flagged(), (std::vector<int>{1982}));
    EXPECT_EQ(Notified(), (std::vector<int>{1982}));

    // A member with a value of its own for the edit takes it; one without takes the copy.
    g_Param[1982].dirty = 0;
    notified.clear();
    g_Param[2046].value = 450;
    g_Param[2170].value = 500;
    g_Param[2294].value = 500;
    auto own = [](int member) -> std::optional<std::uint16_t> {
        if (member == 1)
            return std::uint16_t{520};
        return std::nullopt;
    };
    CopyEditToLinkedChannels(0, 2, LinkedEdit{500, own}, handle);
    EXPECT_EQ(g_Param[2170].value, 520);
    EXPECT_EQ(g_Param[2294].value, 450);
    EXPECT_EQ(Flagged(), (std::vector<int>{2170, 2294}));

    // Without an edit the whole field is copied, as the auto-link does.
    CopyToLinkedChannels(0, SLOT_HP_TYPE, handle);
    EXPECT_EQ(g_Param[1982].value, 50);
    EXPECT_EQ(g_Param[1984].value, 50);
}

using Types = std::array<int, OUTPUT_CHANNELS>;
using Groups = std::array<int, OUTPUT_CHANNELS>;

TEST(AutoLink, GroupsBySpeakerPairs)
{
    struct Case {
        const char* what;
        Types types;
        Groups before;
        bool leftKeyed;
        Groups after;
        std::vector<int> heads;
    };
    // The default speaker roles of the unit: FL/FR tweeter, RL tweeter, RL woofer, FL/FR mid,
    // RL mid, RL full, FL/FR woofer, RR mid, RR mid-woofer, RR full, FC and RC roles.
    const Types defaults = {1, 7, 13, 16, 2, 8, 14, 17, 3, 9, 19, 20, 22, 23, 25, 26};
    const Case cases[] = {
        {"FL and FR tweeter, left keyed", {1, 7}, {}, true, {1, 1}, {0}},
        {"FL and FR tweeter, right keyed", {1, 7}, {}, false, {2, 2}, {1}},
        {"two FL tweeters without a partner, left keyed", {1, 0, 0, 0, 1}, {}, true, {1, 0, 0, 0, 1}, {0}},
        {"two FL tweeters, right keyed: others keep their groups",
         {1, 0, 0, 0, 1},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10},
         false,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10},
         {9}},
        {"a group left with one member is dissolved",
         {1, 7},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13},
         true,
         {1, 1},
         {0}},
        {"the unit's defaults, left keyed",
         defaults,
         {},
         true,
         {1, 1, 0, 0, 5, 5, 7, 8, 9, 9, 7, 0, 8, 0, 0, 0},
         {0, 4, 6, 7, 8}},
        {"the unit's defaults, right keyed",
         defaults,
         {},
         false,
         {2, 2, 0, 0, 6, 6, 11, 13, 10, 10, 11, 0, 13, 0, 0, 0},
         {1, 5, 9, 10, 12}},
        {"subwoofers and surrounds", {27, 28, 30, 31, 29}, {}, true, {1, 1, 3, 3, 0}, {0, 2}},
    };
    for (const Case& c : cases) {
        Groups groups = c.before;
        const auto heads = AutoLinkGroups(c.types, groups, c.leftKeyed);
        EXPECT_EQ(groups, c.after) << c.what;
        std::vector<int> got;
        for (int h = 0; h < OUTPUT_CHANNELS; ++h)
            if (heads[h])
                got.push_back(h);
        EXPECT_EQ(got, c.heads) << c.what;
    }
}

TEST(AutoLink, PartnersAreSymmetric)
{
    for (int t = 0; t < 32; ++t) {
        const int p = SpeakerPartner(t);
        if (p == 0) {
            EXPECT_FALSE(IsLeftSpeaker(t) || IsRightSpeaker(t)) << t;
            continue;
        }
        EXPECT_EQ(SpeakerPartner(p), t);
        EXPECT_NE(IsLeftSpeaker(t), IsRightSpeaker(t)) << t;
    }
    for (int t : {0, 23, 24, 25, 26, 29})
        EXPECT_EQ(SpeakerPartner(t), 0) << t;
}

TEST(FactoryReset, TableStepsClearGroupsAndGainsWithoutSending)
{
    ClearParamTable(g_Param);
    g_LiveSend = 0;
    g_LinkGroup[3] = g_LinkGroup[4] = 4;
    g_Param[2046].value = 620;  // ch 0 band 0 gain
    g_Param[4027].value = 123;  // ch 15 band 30 Q stays
    g_Param[4026].value = 420;  // ch 15 band 30 gain
    FactoryResetTable();
    for (int g : g_LinkGroup)
        EXPECT_EQ(g, 0);
    EXPECT_EQ(g_Param[2046].value, 500);
    EXPECT_EQ(g_Param[4026].value, 500);
    EXPECT_EQ(g_Param[4027].value, 123);
    for (int n = 0; n < PARAM_TABLE_SIZE; ++n)
        ASSERT_EQ(g_Param[n].dirty.load(), 0) << n;
    EXPECT_EQ(g_LiveSend.load(), 1);
}

}  // namespace
