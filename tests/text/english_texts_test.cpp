// English texts carry Latin punctuation: a full stop, comma or bracket of the Chinese
// columns left in an English text shows as a wide gap and a foreign mark. Checked on the
// shared table, and on every text the program keeps beside its own code (the link's boxes,
// the dialogs' texts), found as the string literals of the program's sources.
#include "text/text_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The code points of a UTF-8 text; a malformed byte counts as U+FFFD.
std::u32string Decode(std::string_view s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += 1 + extra;
    }
    return out;
}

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

struct Literal {
    int line;
    std::string text;
};

// The string literals of a C++ source, comments and character literals skipped; escapes
// are kept as written (none of them is CJK punctuation).
std::vector<Literal> StringLiterals(const std::string& src)
{
    std::vector<Literal> out;
    int line = 1;
    for (std::size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i + 1 < src.size() && src[i + 1] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            for (i += 2; i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/'); ++i)
                line += src[i] == '\n';
            ++i;
        } else if (c == '\'') {
            for (++i; i < src.size() && src[i] != '\''; ++i)
                i += src[i] == '\\';
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"') {
            // R"delimiter( ... )delimiter"
            const std::size_t open = src.find('(', i + 2);
            if (open == std::string::npos)
                break;
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = src.find(close, open + 1);
            if (end == std::string::npos)
                break;
            out.push_back({line, src.substr(open + 1, end - open - 1)});
            for (std::size_t k = i; k < end; ++k)
                line += src[k] == '\n';
            i = end + close.size() - 1;
        } else if (c == '"') {
            std::string text;
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                if (src[i] == '\\' && i + 1 < src.size())
                    text += src[i++];
                text += src[i];
            }
            out.push_back({line, text});
        }
    }
    return out;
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
    const std::filesystem::path root(ORVAN_SOURCE_DIR);
    int english = 0;
    for (const char* folder : {"app", "controls", "device", "pages", "platform", "text"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            for (const Literal& l : StringLiterals(content.str())) {
                if (!IsEnglish(l.text))
                    continue;
                ++english;
                EXPECT_FALSE(HasCjkPunctuation(l.text)) << std::filesystem::relative(entry.path(), root).string() << ":"
                                                        << l.line << ": \"" << l.text << "\"";
            }
        }
    }
    EXPECT_GT(english, 500) << "the sources were not found under " << root;
}

}  // namespace
