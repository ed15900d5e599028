/*
 * Checks the shared text table: its size, that every row has text in each language, and the exact
 * form of texts that are easy to get wrong. It also checks how Text picks an entry, row and
 * column, and how TranslateConnectionCaption carries a connection caption into another language.
 * Tests that change g_Language restore it through LanguageGuard.
 */
#include "text/text_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Saves the language on construction and restores it in the destructor, so a failing assertion
// that ends the test early still puts the language back.
struct LanguageGuard {
    std::int8_t saved = g_Language.load();
    ~LanguageGuard() { g_Language = saved; }
};

TEST(TextTable, EveryEntryHasAllThreeColumns)
{
    EXPECT_EQ(TEXT_ENTRY_COUNT, 141);
    std::set<std::string> english;
    for (int id = 0; id < TEXT_ENTRY_COUNT; ++id) {
        const TextEntry& entry = g_TextTable[id];
        ASSERT_GE(entry.rowCount, 1) << id;
        for (int row = 0; row < entry.rowCount; ++row)
            for (int lang = 0; lang < LANG_COUNT; ++lang)
                EXPECT_GT(std::strlen(entry.rows[row].text[lang]), 0u) << id << "/" << row << "/" << lang;
        // Only single-row entries must have English text that no other single-row entry uses; the
        // rows of multi-row entries are not checked for repeats.
        if (entry.rowCount == 1) {
            EXPECT_TRUE(english.insert(entry.rows[0][LANG_EN]).second) << "two entries say " << entry.rows[0][LANG_EN];
        }
    }
    // These entries are indexed by a state or a choice, and their row counts fix how many rows
    // callers may ask for.
    EXPECT_EQ(g_TextTable[TXT_EQ_CURVE].rowCount, 6);
    EXPECT_EQ(g_TextTable[TXT_CONNECTION].rowCount, 3);
    EXPECT_EQ(g_TextTable[TXT_PHASE].rowCount, 2);
}

// Texts whose spacing, capitals or punctuation are easy to lose.
TEST(TextTable, TextsKeepTheirExactForm)
{
    struct Case {
        TextId id;
        int row;
        const char* cn;
        const char* tw;
        const char* en;
    };
    const Case cases[] = {
        {TXT_MEM, 0, "   记忆", "   記憶", "   Mem"},
        {TXT_WARNING, 0, "警告!", "警告", "Warning"},
        {TXT_NO_FILES, 0, "无文件。", "無文件。", "No files."},
        {TXT_BESSEL, 0, "贝塞尔", "貝塞爾", "Bessel"},
        {TXT_ASK_GEQ_TO_PEQ, 0, "是否把图示均衡模式转换为参量均衡模式?", "是否把圖示均衡模式轉換為參量均衡模式?",
         "Whether the G.EQ mode convert to P.EQ mode?"},
        {TXT_ASK_PEQ_TO_GEQ, 0, "是否把参量均衡模式转换为图示均衡模式?", "是否把參量均衡模式轉換為圖示均衡模式?",
         "Whether the P.EQ mode convert to G.EQ mode?"},
        {TXT_ASK_OVERWRITE, 0, "文件已存在!\n是否覆盖!", "文件已存在!\n是否覆蓋!",
         "File already exists!\n Whether or not covered!"},
        {TXT_DELETE_FAILED, 0, "删除失败。\n无文件!", "刪除失敗。\n無文件!", "Delete failed.\n no files!"},
        {TXT_LINKWITZ_RILEY, 0, "宁克-锐", "甯克-銳", "Link_Ril"},
        {TXT_OCT_LABEL, 0, "斜率:", "斜率:", "Oct:"},
        {TXT_ROLE_FL_MID_WOOFER, 0, "前左中低音", "前左中低音", "FL-M & WF"},
        {TXT_NO_DEVICE, 0, "无设备!", "無設備!", "No Device!"},
        {TXT_EQ_CURVE, EQ_CURVE_ROCK, "摇滚", "搖滾", "ROCK"},
        {TXT_CONNECTION, CONNECTION_PAUSED, "暂停·点击连接", "暫停·點擊連接", "click to connect"},
        {TXT_PHASE, PHASE_INVERTED, "反相", "反相", "180'"},
    };
    // Each case names its row, so row-indexed entries are checked through their enum value, such
    // as EQ_CURVE_ROCK.
    for (const Case& c : cases) {
        EXPECT_STREQ(Text(c.id, c.row, LANG_ZH_CN), c.cn);
        EXPECT_STREQ(Text(c.id, c.row, LANG_ZH_TW), c.tw);
        EXPECT_STREQ(Text(c.id, c.row, LANG_EN), c.en);
    }
}

// A paused link must not read like a missing unit: in every language the three states of
// the connection button read differently.
TEST(TextTable, TheConnectionStatesReadDifferently)
{
    // Each pair is compared in every language, since any two equal texts would make those states
    // impossible to tell apart on the button.
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
        const std::string connected = Text(TXT_CONNECTION, CONNECTION_CONNECTED, lang);
        const std::string unconnected = Text(TXT_CONNECTION, CONNECTION_UNCONNECTED, lang);
        const std::string paused = Text(TXT_CONNECTION, CONNECTION_PAUSED, lang);
        EXPECT_NE(paused, unconnected) << lang;
        EXPECT_NE(paused, connected) << lang;
        EXPECT_NE(connected, unconnected) << lang;
    }
}

TEST(TextTable, CurrentLanguagePicksTheColumn)
{
    LanguageGuard guard;
    g_Language = LANG_ZH_TW;
    // Text with only an id reads row 0 in the column chosen by g_Language, and CurrentLanguageId
    // follows the same setting.
    EXPECT_STREQ(Text(TXT_RESET), "恢復出廠設置");
    EXPECT_EQ(CurrentLanguageId(), 0x0404);
    g_Language = LANG_ZH_CN;
    EXPECT_STREQ(Text(TXT_RESET), "恢复出厂设置");
    EXPECT_EQ(CurrentLanguageId(), 0x0804);
    g_Language = LANG_EN;
    EXPECT_STREQ(Text(TXT_RESET), "RESET");
    EXPECT_EQ(CurrentLanguageId(), 0x0409);
    // Out of range ids and rows give empty text, never a stray pointer.
    EXPECT_STREQ(Text(TXT_PHASE, 2), "");
    EXPECT_STREQ(Text(static_cast<TextId>(TEXT_ENTRY_COUNT)), "");
    EXPECT_STREQ(Text(TXT_RESET, -1), "");
}

TEST(TextTable, ConnectionCaptionFollowsTheLanguage)
{
    struct Case {
        const char* caption;
        int lang;
        const char* expected;
    };
    const Case cases[] = {
        {"未連接", LANG_EN, "unconnected"},
        {"已连接", LANG_ZH_TW, "已連接"},
        {"connected", LANG_ZH_CN, "已连接"},
        {"unconnected", LANG_ZH_TW, "未連接"},
        {"", LANG_EN, "unconnected"},
        {"", LANG_ZH_CN, "未连接"},
        // A paused link stays paused in the new language, not "unconnected".
        {"click to connect", LANG_ZH_TW, "暫停·點擊連接"},
        {"暂停·点击连接", LANG_EN, "click to connect"},
        {"something else", LANG_ZH_CN, "something else"},
        {"Connected", LANG_ZH_CN, "Connected"},
    };
    // A caption is recognised in any language and rewritten into the target language. An empty
    // caption reads as unconnected, and anything not matched exactly, even one differing only in
    // capitals, comes back unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(TranslateConnectionCaption(c.caption, c.lang), c.expected) << c.caption << " -> " << c.lang;
}

}  // namespace
