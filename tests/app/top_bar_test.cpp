/*
 * Checks the values the top bar's spec gives for individual buttons, and the caption and About-box
 * texts built for each language, including the build stamp formed from a date string and a time
 * string.
 */
#include "app/about_texts.h"
#include "app/top_bar.h"
#include "text/lang_text.h"
#include "text/text_table.h"

#include <gtest/gtest.h>

namespace {

TEST(TopBar, CaptionsAndTexts)
{
    EXPECT_EQ(TopBarSpec(TB_SCENES).caption, TXT_MEMORY);
    EXPECT_EQ(TopBarSpec(TB_CONNECTION).skin, 195u);
    EXPECT_EQ(TopBarSpec(TB_MEMORY_LABEL).checkType, 1);
    EXPECT_EQ(LockButtonCaption(false, LANG_EN), "Encrypt");
    EXPECT_EQ(LockButtonCaption(true, LANG_EN), "Decryption");
    EXPECT_EQ(DbassCaption(true), "DbassON");
    EXPECT_EQ(DbassCaption(false), "DbassOFF");

    EXPECT_EQ(AboutCaption(LANG_ZH_TW), "關於");
    // The version number follows "-V" with no padding, so 0 gives "V0" and 258 gives "V258".
    EXPECT_EQ(AboutDeviceLine(LANG_EN, 0), "Device version TALO XR480-V0");
    EXPECT_EQ(AboutDeviceLine(LANG_ZH_CN, 258), "设备版本 TALO XR480-V258");
    // No version told: no number, in every language.
    EXPECT_EQ(AboutDeviceLine(LANG_EN, std::nullopt), "Device version (not reported by a unit)");
    EXPECT_EQ(AboutDeviceLine(LANG_ZH_CN, std::nullopt), "设备版本 (设备未报告)");
    EXPECT_EQ(AboutDeviceLine(LANG_ZH_TW, std::nullopt), "設備版本 (設備未報告)");
    EXPECT_EQ(AboutSoftwareLine(LANG_ZH_TW), "軟件版本 TALO XR480-V3.9391");
    EXPECT_EQ(AboutSoftwareLine(LANG_EN), "Software version TALO XR480-V3.9391");

    // The build line reads the same in every language but its word: the date in numbers.
    EXPECT_EQ(BuildStamp("Mar  5 2024", "14:07:09"), "2024-03-05 14:07:09");
    // Each month name becomes its two-digit number, so Dec gives 12, and a space-padded day such
    // as "Mar  5" gives 05.
    EXPECT_EQ(BuildStamp("Dec 31 1999", "23:59:59"), "1999-12-31 23:59:59");
    EXPECT_EQ(BuildStamp("Jan 10 2030", "00:00:00"), "2030-01-10 00:00:00");
    // A date that does not parse is kept as it is, joined to the time by one space.
    EXPECT_EQ(BuildStamp("??? ?? ????", "??:??:??"), "??? ?? ???? ??:??:??");
    // rfind from position 0 matches only at the start, so each of these checks checks how the line
    // begins.
    EXPECT_EQ(AboutBuildLine(LANG_ZH_CN).rfind("编译日期 ", 0), 0u);
    EXPECT_EQ(AboutBuildLine(LANG_EN).rfind("Build ", 0), 0u);
}

}  // namespace
