/*
 * Checks the source rules: when a mix source is cleared because it clashes with the main source,
 * how command indexes map to source codes, the captions in each language, and how many mixer rows
 * each main source shows.
 */
#include "app/sources.h"
#include "text/lang_text.h"
#include "text/text_table.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

TEST(Sources, MixSourceClashesWithTheMainSource)
{
    // (main, mix) pairs that clear the mix source, from the rule's table.
    std::set<std::pair<int, int>> cleared = {{1, 1}, {3, 3}, {4, 4}};
    // Each main code in this list clears each mix code in the second list, so main 5 with mix 7
    // gives 0.
    for (int m : {2, 5, 6, 7, 8})
        for (int x : {2, 5, 6, 7})
            cleared.insert({m, x});
    // Every other pair in the range keeps its mix source, so main 1 with mix 2 still gives 2.
    for (int m = 0; m <= 9; ++m)
        for (int x = 0; x <= 8; ++x)
            EXPECT_EQ(MixSourceAfterClash(m, x), cleared.count({m, x}) ? 0 : x) << "main " << m << " mix " << x;
}

TEST(Sources, CommandsCaptionsAndMixerRows)
{
    // Command index 6 stands for code 0, and code 4 has no command.
    const int codes[] = {1, 2, 3, 5, 6, 7, 0};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(SourceCommandCode(k), codes[k]);
    // An index outside 0..6 gives -1.
    EXPECT_EQ(SourceCommandCode(7), -1);
    EXPECT_EQ(SourceCommandCode(-1), -1);

    EXPECT_EQ(MainSourceCaption(2, LANG_EN), "BT");
    EXPECT_EQ(MainSourceCaption(5, LANG_ZH_CN), "OPT");
    EXPECT_EQ(MainSourceCaption(7, LANG_ZH_TW), "USB");
    EXPECT_EQ(MainSourceCaption(6, LANG_EN), "COAX");
    EXPECT_EQ(MainSourceCaption(1, LANG_EN), "Hi Level");  // AUX reads as Hi Level
    EXPECT_EQ(MainSourceCaption(0, LANG_EN), "Hi Level");
    EXPECT_EQ(MainSourceCaption(3, LANG_ZH_CN), Text(TXT_HI_LEVEL, 0, LANG_ZH_CN));
    EXPECT_EQ(MixSourceCaption(0, LANG_ZH_CN), "OFF");
    EXPECT_EQ(MixSourceCaption(2, LANG_EN), "BT");

    // Main sources 0, 3 and 9 show twelve mixer rows; every other code shows two.
    for (int m = 0; m <= 9; ++m)
        EXPECT_EQ(MixerRows(m), (m == 0 || m == 3 || m == 9) ? 12 : 2) << m;
}

}  // namespace
