// Speaker roles of the output-channel page: conflicts, menu, pictures and the default map,
// against the tables of roles written out here.
#include "pages/channel/speaker_roles.h"

#include "pages/common/speaker_types.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Lists the set bits of a mask as type numbers in ascending order, reading only bits 0..31, so a
// mismatch prints as a readable list.
std::vector<int> TypesOf(SpeakerTypeMask m)
{
    std::vector<int> out;
    for (int t = 0; t < 32; ++t)
        if (m & (SpeakerTypeMask{1} << t))
            out.push_back(t);
    return out;
}

TEST(SpeakerRoles, ConflictTable)
{
    // Row t is what ConflictingTypes(t) greys. Every row except 0, 30 and 31 holds t itself, and
    // no row reaches outside its family 1–6, 7–12, 13–17, 18–22, 23–26 or 27–29. Rows need not
    // mirror each other: 14 greys 15, but 15 does not grey 14.
    const std::vector<std::vector<int>> greyed = {
        {},
        {1, 4, 6},
        {2, 4, 5, 6},
        {3, 5, 6},
        {1, 2, 4, 6},
        {2, 3, 5, 6},
        {1, 2, 3, 4, 5, 6},
        {7, 10, 12},
        {8, 10, 11, 12},
        {9, 11, 12},
        {7, 8, 10, 12},
        {8, 9, 11, 12},
        {7, 8, 9, 10, 11, 12},
        {13, 17},
        {14, 15, 17},
        {15, 16, 17},
        {15, 16, 17},
        {13, 14, 15, 16, 17},
        {18, 22},
        {19, 20, 22},
        {20, 21, 22},
        {20, 21, 22},
        {18, 19, 20, 21, 22},
        {23},
        {24},
        {25},
        {26},
        {27, 29},
        {28, 29},
        {27, 28, 29},
        {},
        {},
    };
    ASSERT_EQ(greyed.size(), 32u);
    for (int t = 0; t < 32; ++t)
        EXPECT_EQ(TypesOf(ConflictingTypes(t)), greyed[t]) << "type " << t;
    // Types outside 0..31 conflict with nothing.
    EXPECT_EQ(ConflictingTypes(32), 0u);
    EXPECT_EQ(ConflictingTypes(-1), 0u);
}

TEST(SpeakerRoles, MenuGreysWhatOtherChannelsHold)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> held;  // (channel, type)
        int channel;
        std::vector<int> greyed;
    };
    // The result is the union of the rows of the types the other channels hold. In the fifth case,
    // rows 27 {27, 29}, 28 {28, 29} and 1 {1, 4, 6} give {1, 4, 6, 27, 28, 29}.
    const Case cases[] = {
        {"CH2 holds FL-M & T", {{1, 4}}, 0, {1, 2, 4, 6}},
        {"CH3 holds RL-M & WF", {{2, 15}}, 0, {15, 16, 17}},
        {"CH3 holds RL-MID", {{2, 14}}, 0, {14, 15, 17}},
        {"own type greys nothing", {{0, 4}}, 0, {}},
        {"sub and both sides", {{3, 27}, {4, 28}, {5, 1}}, 0, {1, 4, 6, 27, 28, 29}},
        {"the menu's channel is skipped", {{3, 27}, {4, 28}}, 3, {28, 29}},
    };
    for (const Case& c : cases) {
        // Unlisted channels hold type 0, whose row is empty and adds nothing.
        int types[OUTPUT_CHANNELS] = {};
        for (auto [ch, t] : c.held)
            types[ch] = t;
        EXPECT_EQ(TypesOf(UnavailableTypes(types, c.channel)), c.greyed) << c.what;
    }
    // Every channel on L-SURR: nothing is greyed, L-SURR stays on offer.
    int surround[OUTPUT_CHANNELS];
    for (int& t : surround)
        t = SPEAKER_L_SURR;
    // With every other channel on the same type, an empty result needs SPEAKER_L_SURR's own row to
    // be empty.
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
        EXPECT_EQ(UnavailableTypes(surround, ch), 0u);
}

// Walks the menu: every command once, in menu order, with the text of its entry.
void Collect(std::span<const SpeakerMenuEntry> entries, std::vector<int>& types, std::vector<TextId>& texts, int depth,
             int& maxDepth)
{
    maxDepth = std::max(maxDepth, depth);
    for (const SpeakerMenuEntry& e : entries) {
        // A non-negative type marks a leaf command; a negative type marks a submenu, which must
        // have children.
        if (e.type >= 0) {
            EXPECT_TRUE(e.children.empty());
            types.push_back(e.type);
            texts.push_back(e.text);
        } else {
            EXPECT_FALSE(e.children.empty());
            Collect(e.children, types, texts, depth + 1, maxDepth);
        }
    }
}

TEST(SpeakerRoles, MenuOffersEveryRoleOnce)
{
    std::vector<int> types;
    std::vector<TextId> texts;
    int depth = 0;
    Collect(SpeakerTypeMenu(), types, texts, 0, depth);
    std::vector<int> all(32);
    for (int t = 0; t < 32; ++t)
        all[t] = t;
    // Depth-first order yields 0..31 exactly once, so texts[t] below is the entry text of type t.
    EXPECT_EQ(types, all);
    EXPECT_EQ(depth, 2);  // Front / Rear -> Left / Right -> roles

    const auto top = SpeakerTypeMenu();
    ASSERT_EQ(top.size(), 6u);
    const TextId topTexts[] = {TXT_ROLE_NULL,   TXT_ROLE_FRONT,     TXT_ROLE_REAR,
                               TXT_ROLE_CENTER, TXT_ROLE_SUBWOOFER, TXT_ROLE_SURROUND};
    for (size_t i = 0; i < top.size(); ++i)
        EXPECT_EQ(top[i].text, topTexts[i]);
    // The rear sides list "Midrange Woofer" before "Woofer"; the front sides the other way.
    EXPECT_EQ(texts[2], TXT_ROLE_MIDRANGE);
    EXPECT_EQ(texts[3], TXT_ROLE_WOOFER);
    EXPECT_EQ(texts[15], TXT_ROLE_MID_WOOFER);
    EXPECT_EQ(texts[16], TXT_ROLE_WOOFER);
    EXPECT_EQ(texts[23], TXT_ROLE_FC_TREBLE);
    EXPECT_EQ(texts[29], TXT_ROLE_SUBWOOFER);
}

TEST(SpeakerRoles, MenuOpensOnlyWithRolesOpenAndChannelsUnpaired)
{
    EXPECT_FALSE(TypeMenuOpens(1, 1));  // locked at start
    EXPECT_TRUE(TypeMenuOpens(2, 1));
    EXPECT_FALSE(TypeMenuOpens(2, 2));  // paired
    EXPECT_FALSE(TypeMenuOpens(1, 2));
}

TEST(SpeakerRoles, PicturesOfTheRolesInUse)
{
    // Types map many-to-one onto pictures 0..20, and type 0 has none; types 3, 5 and 6 all draw
    // picture 2.
    const int pictureOf[32] = {-1, 0, 1, 2,  1,  2,  2,  3,  4,  5,  4,  5,  5,  6,  7,  8,
                               8,  8, 9, 10, 11, 11, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int t = 0; t < 32; ++t)
        EXPECT_EQ(PictureOfType(t), pictureOf[t]) << t;
    EXPECT_EQ(PictureOfType(32), -1);

    // Reset Out "Default": pictures 0, 1, 2, 3, 4, 5, 6, 8, 9, 11, 13, 15, 16, 17, 19, 20.
    std::set<int> shown;
    // Picture p's bit is set when some channel's type draws it. CH7's type 16 gives 8 and CH8's
    // type 21 gives 11, while no default type draws 7, 10, 12, 14 or 18.
    const std::uint32_t mask = PicturesInUse(g_DefaultOutputMap);
    for (int p = 0; p < 21; ++p)
        if (mask & (1u << p))
            shown.insert(p);
    EXPECT_EQ(shown, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 11, 13, 15, 16, 17, 19, 20}));
    // Type 0 draws no picture, so an all-zero map gives an empty mask.
    EXPECT_EQ(PicturesInUse(std::vector<int>(16, 0)), 0u);

    const int defaults[16] = {1, 7, 13, 18, 2, 8, 16, 21, 3, 9, 24, 26, 27, 28, 30, 31};
    for (int ch = 0; ch < 16; ++ch)
        EXPECT_EQ(g_DefaultOutputMap[ch], defaults[ch]);
}

TEST(SpeakerRoles, PictureClickSelectsTheFirstChannelWithOneOfItsTypes)
{
    int types[OUTPUT_CHANNELS] = {};
    types[6] = 16;  // CH7 RL-Woofer
    types[2] = 15;  // CH3 RL-M & WF
    // Channels 2 and 6 hold types 15 and 16, both drawn as picture 8, and the lower channel is
    // returned.
    EXPECT_EQ(ChannelOfPicture(8, types), 2);
    EXPECT_EQ(ChannelOfPicture(7, types), 2);  // the rear-left mid picture also looks for 15
    // Picture 0 belongs to type 1, which no channel holds.
    EXPECT_EQ(ChannelOfPicture(0, types), -1);
    types[9] = 25;
    EXPECT_EQ(ChannelOfPicture(12, types), 9);  // front centre treble also finds RC-Treble
    EXPECT_EQ(ChannelOfPicture(14, types), 9);
    // 21 is past the last picture, 20.
    EXPECT_EQ(ChannelOfPicture(21, types), -1);
    EXPECT_EQ(ChannelOfPicture(-1, types), -1);
    int nulls[OUTPUT_CHANNELS] = {};
    for (int p = 0; p < 21; ++p)
        EXPECT_EQ(ChannelOfPicture(p, nulls), -1);
}

}  // namespace
