/*
 * Checks how a six-digit password packs into two BCD words and turns back into text, and that
 * anything but six ASCII digits is refused with the output untouched. Words holding non-decimal
 * nibbles read back as upper-case hex. LinkedWith is checked on the global link-group table, which
 * that test saves and restores around its own layout.
 */
#include "pages/common/main_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

TEST(PasswordBcd, SixDigitsBecomeTheTwoWordsInTheOrderTyped)
{
    struct Case {
        const char* text;
        std::uint16_t hi, lo;
    };
    // hi = d0*16 + d1, lo = d2*4096 + d3*256 + d4*16 + d5, worked by hand.
    const Case cases[] = {
        {"000000", 0x00, 0x0000},
        {"123456", 0x12, 0x3456},
        {"987650", 0x98, 0x7650},
        {"999999", 0x99, 0x9999},
    };
    for (const auto& c : cases) {
        PasswordWords w;
        ASSERT_TRUE(PasswordBcd(c.text, &w)) << c.text;
        EXPECT_EQ(w.hi, c.hi) << c.text;
        EXPECT_EQ(w.lo, c.lo) << c.text;
        // Decoding the words gives the typed text back, so each case is a round trip.
        EXPECT_EQ(PasswordFromBcd(w.hi, w.lo), c.text);
    }
}

TEST(PasswordBcd, AnythingButSixAsciiDigitsIsRefused)
{
    for (const char* text : {"", "12345", "1234567", "12345a", "abcdef", " 12345", "12 456",
                             "\xEF\xBC\x91"
                             "23456"}) {
        // Filled with marker values so a refused text is seen to leave both words as they were.
        PasswordWords w{0x11, 0x2222};
        EXPECT_FALSE(PasswordBcd(text, &w)) << text;
        EXPECT_EQ(w.hi, 0x11);
        EXPECT_EQ(w.lo, 0x2222);
    }
}

TEST(PasswordBcd, ValuesTheUnitHoldsReadBackAsUpperCaseHexDigits)
{
    EXPECT_EQ(PasswordFromBcd(0xAB, 0xCDEF), "ABCDEF");
    EXPECT_EQ(PasswordFromBcd(0x1FF, 0x0001), "FF0001");  // only the low byte of hi counts
}

TEST(LinkGroups, LinkedWithIsAnotherMemberOfTheSameGroup)
{
    int saved[OUTPUT_CHANNELS];
    std::copy(std::begin(g_LinkGroup), std::end(g_LinkGroup), saved);
    std::fill(std::begin(g_LinkGroup), std::end(g_LinkGroup), 0);
    g_LinkGroup[2] = g_LinkGroup[5] = 3;  // head channel 2
    g_LinkGroup[7] = g_LinkGroup[9] = 8;
    EXPECT_TRUE(LinkedWith(2, 5));
    EXPECT_TRUE(LinkedWith(5, 2));
    EXPECT_FALSE(LinkedWith(2, 2)) << "a channel is not linked with itself";
    EXPECT_FALSE(LinkedWith(2, 7));
    EXPECT_FALSE(LinkedWith(0, 1)) << "channels without a group are not linked";
    // Indices below 0, or at OUTPUT_CHANNELS (16), give false.
    EXPECT_FALSE(LinkedWith(-1, 5));
    EXPECT_FALSE(LinkedWith(5, 16));
    std::copy(std::begin(saved), std::end(saved), g_LinkGroup);
}
