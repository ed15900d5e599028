// Traditional Chinese texts are written in Traditional characters: a character that only
// Simplified Chinese writes shows a mainland form to a reader of the Traditional column.
// Checked on the shared table and on every three-language text the program keeps beside
// its own code (the link's boxes, each window's texts), against a list of Simplified-only
// characters kept with the test data.
#include "text/source_texts.h"
#include "text/text_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using srctext::Decode;

// The characters of the list file, its comment lines left out.
const std::set<char32_t>& SimplifiedOnly()
{
    static const std::set<char32_t> list = [] {
        std::set<char32_t> chars;
        std::ifstream in(ORVAN_TEST_DATA_DIR "/text/simplified_only_characters.txt", std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#')
                continue;
            for (char32_t c : Decode(line))
                if (c > 0x7F)
                    chars.insert(c);
        }
        return chars;
    }();
    return list;
}

// The Simplified-only characters of a text, as UTF-8; empty when it has none.
std::string SimplifiedIn(const std::string& text)
{
    std::string found;
    std::size_t at = 0;
    for (char32_t c : Decode(text)) {
        const std::size_t size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (SimplifiedOnly().count(c))
            found += text.substr(at, size);
        at += size;
    }
    return found;
}

TEST(TraditionalTexts, TheListHoldsSimplifiedFormsOnly)
{
    EXPECT_GT(SimplifiedOnly().size(), 2000u) << "the list was not read";
    // Simplified forms and their Traditional counterparts.
    EXPECT_EQ(SimplifiedIn("确认 确定 失败 图示 转换 参量 为 设备 数据 连接"), "确认确败图转换参为设备数连");
    EXPECT_EQ(SimplifiedIn("確認 確定 失敗 圖示 轉換 參量 為 設備 數據 連接"), "");
    // Characters both scripts write, some of them the Simplified form of another as well.
    EXPECT_EQ(SimplifiedIn("是否把均衡模式 后 台 里 干 面 保存 EQ"), "");
}

TEST(TraditionalTexts, TheSharedTableIsTraditional)
{
    for (int id = 0; id < TEXT_ENTRY_COUNT; ++id)
        for (int row = 0; row < g_TextTable[id].rowCount; ++row) {
            const std::string tw = Text(static_cast<TextId>(id), row, LANG_ZH_TW);
            EXPECT_EQ(SimplifiedIn(tw), "") << "entry " << id << " row " << row << ": \"" << tw << "\"";
        }
}

TEST(TraditionalTexts, ThreeLanguageTextsAreFoundAsWritten)
{
    const std::string src = "constexpr LangText kA{\"简\", \"繁\", \"A\"};  // {\"x\", \"y\", \"z\"}\n"
                            "constexpr LangText kB[2] = {\n"
                            "    {\"长\", \"長\" \"文\",\n"
                            "     \"Long \" \"text\"},\n"
                            "    {\"一\", \"一\", \"One\",},\n"
                            "};\n"
                            "Item items[] = {{ID_X, \"x\", true}, {\"a\", \"b\"}, {\"a\", \"b\", \"c\", \"d\"}};\n"
                            "f({\"p\", g(\"q\"), \"r\"});\n";
    const std::vector<srctext::ThreeTexts> found = srctext::ThreeLanguageTexts(src);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].line, 1);
    EXPECT_EQ(found[0].text[1], "繁");
    EXPECT_EQ(found[1].line, 3);
    EXPECT_EQ(found[1].text[1], "長文");
    EXPECT_EQ(found[1].text[2], "Long text");
    EXPECT_EQ(found[2].text[0], "一");
    EXPECT_EQ(found[2].text[2], "One");
}

TEST(TraditionalTexts, EveryTraditionalTextOfTheProgramIsTraditional)
{
    std::set<std::string> english;
    for (const srctext::SourceFile& file : srctext::ProgramSources(ORVAN_SOURCE_DIR)) {
        for (const srctext::ThreeTexts& t : srctext::ThreeLanguageTexts(file.content)) {
            english.insert(t.text[2]);
            EXPECT_EQ(SimplifiedIn(t.text[1]), "") << file.path << ":" << t.line << ": \"" << t.text[1] << "\"";
        }
    }
    EXPECT_GT(english.size(), 200u) << "the sources were not found under " ORVAN_SOURCE_DIR;
    // Texts of the shared table, the link, the password dialogs, the WiFi choice and the
    // file dialogs are among them.
    for (const char* en : {"Whether the G.EQ mode convert to P.EQ mode?", "Save Failed!", "Read Data Failed!",
                           "Confirm PW:", "Sure to modify", "Client IP", "Files of type:"})
        EXPECT_EQ(english.count(en), 1u) << en;
}

}  // namespace
