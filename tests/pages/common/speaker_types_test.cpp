/*
 * Pins each speaker role's name and default high- and low-pass frequencies, looked up by type
 * number. It also pins the fallbacks for type numbers without a row: the full 20 to 20000 Hz range
 * and the Null text id.
 */
#include "pages/common/speaker_types.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SpeakerTypes, NamesAndCrossoverDefaultsByRole)
{
    // Rows are in type order from 0 to 31, so r.type is both the row's key and the argument to the
    // lookups.
    const struct {
        int type;
        const char* name;
        int hp;
        int lp;
    } roles[SPEAKER_TYPE_COUNT] = {
        {0, "Null", 20, 20000},          {1, "FL-Tweeter", 5000, 20000},  {2, "FL-MID", 250, 5000},
        {3, "FL-Woofer", 50, 250},       {4, "FL-M & T", 250, 5000},      {5, "FL-M & WF", 50, 5000},
        {6, "FL-Full", 20, 20000},       {7, "FR-Tweeter", 5000, 20000},  {8, "FR-MID", 250, 5000},
        {9, "FR-Woofer", 50, 250},       {10, "FR-M & T", 250, 5000},     {11, "FR-M & WF", 50, 5000},
        {12, "FR-Full", 20, 20000},      {13, "RL-Tweeter", 5000, 20000}, {14, "RL-MID", 250, 5000},
        {15, "RL-M & WF", 50, 250},      {16, "RL-Woofer", 50, 5000},     {17, "RL-Full", 20, 20000},
        {18, "RR-Tweeter", 5000, 20000}, {19, "RR-MID", 250, 5000},       {20, "RR-M & WF", 50, 250},
        {21, "RR-Woofer", 50, 5000},     {22, "RR-Full", 20, 20000},      {23, "FC-Treble", 5000, 20000},
        {24, "FC-Midrange", 200, 5000},  {25, "RC-Treble", 5000, 20000},  {26, "RC-Midrange", 200, 5000},
        {27, "L-Subwoofer", 21, 50},     {28, "R-Subwoofer", 21, 50},     {29, "Subwoofer", 21, 50},
        {30, "L-SURR", 250, 20000},      {31, "R-SURR", 250, 20000},
    };
    for (const auto& r : roles) {
        // SpeakerTypeName returns one text per language, indexed here by LANG_EN; the Chinese
        // entry is checked once, for Null.
        EXPECT_EQ(std::string(SpeakerTypeName(r.type)[LANG_EN]), r.name) << r.type;
        EXPECT_EQ(HpDefaultFreq(r.type), r.hp) << r.type;
        EXPECT_EQ(LpDefaultFreq(r.type), r.lp) << r.type;
    }
    EXPECT_STREQ(SpeakerTypeName(SPEAKER_NULL)[LANG_ZH_CN], "空");
}

TEST(SpeakerTypes, ValuesWithoutARowGetTheFullRange)
{
    // 32 to 34 lie just past the last role, 200 far past it, and -1 below zero.
    for (int type : {32, 33, 34, 200, -1}) {
        EXPECT_EQ(HpDefaultFreq(type), 20) << type;
        EXPECT_EQ(LpDefaultFreq(type), 20000) << type;
    }
    EXPECT_EQ(SpeakerTypeTextId(32), TXT_ROLE_NULL);
    EXPECT_EQ(SpeakerTypeTextId(-3), TXT_ROLE_NULL);
}

}  // namespace
