// English texts carry Latin punctuation: a full stop, comma or bracket of the Chinese
// columns left in an English text shows as a wide gap and a foreign mark. Checked on the
// shared table, and on every text the program keeps beside its own code (the link's boxes,
// the dialogs' texts), found as the string literals of the program's sources.
#include "text/source_texts.h"
#include "text/text_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using srctext::Decode;
using srctext::Literal;
using srctext::StringLiterals;

bool IsIdeograph(char32_t c)
{
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// The ideographic full stop and comma, corner brackets and the rest of the CJK symbols, and
// the full-width forms of ASCII punctuation (！（），：；？ and so on).
bool IsCjkPunctuation(char32_t c)
{
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
           (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
}

// A text in English: Latin letters and no Chinese character.
bool IsEnglish(std::string_view s)
{
    bool letter = false;
    for (char32_t c : Decode(s)) {
        if (IsIdeograph(c))
            return false;
        letter = letter || (c < 0x80 && ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'));
    }
    return letter;
}

bool HasCjkPunctuation(std::string_view s)
{
    for (char32_t c : Decode(s))
        if (IsCjkPunctuation(c))
            return true;
    return false;
}

TEST(EnglishTexts, TheSharedTableUsesLatinPunctuation)
{
    for (int id = 0; id < TEXT_ENTRY_COUNT; ++id)
        for (int row = 0; row < g_TextTable[id].rowCount; ++row) {
            const char* en = Text(static_cast<TextId>(id), row, LANG_EN);
            EXPECT_FALSE(HasCjkPunctuation(en)) << "entry " << id << " row " << row << ": \"" << en << "\"";
        }
}

TEST(EnglishTexts, StringLiteralsAreFoundAsWritten)
{
    const std::string src = "// \"No files。\" in a comment\n"
                            "/* \"x。\" */ char q = '\"'; auto a = \"one \\\"two\\\"\";\n"
                            "auto b = R\"(raw \"text\")\"; LangText t{\"中。\", \"中。\", \"Wrong。\"};\n";
    const std::vector<Literal> found = StringLiterals(src);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0].text, "one \\\"two\\\"");
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[1].text, "raw \"text\"");
    EXPECT_EQ(found[4].text, "Wrong。");
    EXPECT_EQ(found[4].line, 3);
    EXPECT_FALSE(IsEnglish(found[2].text));
    EXPECT_TRUE(IsEnglish(found[4].text));
    EXPECT_TRUE(HasCjkPunctuation(found[4].text));
    EXPECT_FALSE(HasCjkPunctuation("paused – click (Bessel), 50%"));
}

TEST(EnglishTexts, EveryEnglishTextOfTheProgramUsesLatinPunctuation)
{
    int english = 0;
    for (const srctext::SourceFile& file : srctext::ProgramSources(ORVAN_SOURCE_DIR)) {
        for (const Literal& l : StringLiterals(file.content)) {
            if (!IsEnglish(l.text))
                continue;
            ++english;
            EXPECT_FALSE(HasCjkPunctuation(l.text)) << file.path << ":" << l.line << ": \"" << l.text << "\"";
        }
    }
    EXPECT_GT(english, 500) << "the sources were not found under " ORVAN_SOURCE_DIR;
}

}  // namespace
