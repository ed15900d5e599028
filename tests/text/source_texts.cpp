/*
 * Reads C++ sources just deeply enough to find their string literals and the three-literal braces
 * written for each language. Tokens scans a source once into literals, braces, commas and
 * single-character Other tokens, each stamped with its line, and skips whitespace and comments.
 * StringLiterals keeps only the literals, and ThreeLanguageTexts matches brace patterns over the
 * same token list. Decode turns UTF-8 into code points, and ProgramSources gathers the file texts
 * these functions are run on.
 */
#include "text/source_texts.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace srctext {

namespace {

enum class Kind { Literal, Open, Close, Comma, Other };

struct Token {
    Kind kind;
    int line;
    std::string text;  // a literal's content
};

std::vector<Token> Tokens(const std::string& src)
{
    std::vector<Token> out;
    int line = 1;
    for (std::size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            continue;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            // Stops on the character before the newline, so the next pass still counts that
            // newline.
            while (i + 1 < src.size() && src[i + 1] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            // Counts the newlines inside the comment and stops with i on the closing '*'; the ++i
            // below and the loop's own step then move past the '/'.
            for (i += 2; i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/'); ++i)
                line += src[i] == '\n';
            ++i;
        } else if (c == '\'') {
            // A backslash skips the escaped character, so '\'' ends at its closing quote; the
            // literal becomes Other, so a quote, comma or brace inside it is never read as one.
            for (++i; i < src.size() && src[i] != '\''; ++i)
                i += src[i] == '\\';
            out.push_back({Kind::Other, line, {}});
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"') {
            // R"delimiter( ... )delimiter"
            const std::size_t open = src.find('(', i + 2);
            if (open == std::string::npos)
                break;
            // The closing sequence repeats the delimiter found between R" and '(': for R"x(a)x" it
            // is )x" and the content is a.
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = src.find(close, open + 1);
            if (end == std::string::npos)
                break;
            out.push_back({Kind::Literal, line, src.substr(open + 1, end - open - 1)});
            for (std::size_t k = i; k < end; ++k)
                line += src[k] == '\n';
            i = end + close.size() - 1;
        } else if (c == '"') {
            std::string text;
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                // A backslash and the character after it are both copied, so an escaped quote does
                // not end the literal and escapes stay as written.
                if (src[i] == '\\' && i + 1 < src.size())
                    text += src[i++];
                text += src[i];
            }
            out.push_back({Kind::Literal, line, text});
        } else if (c == '{') {
            out.push_back({Kind::Open, line, {}});
        } else if (c == '}') {
            out.push_back({Kind::Close, line, {}});
        } else if (c == ',') {
            out.push_back({Kind::Comma, line, {}});
        } else {
            // Every other character, each letter of a name included, becomes its own Other token;
            // this is what makes a brace that holds a name or a call fail the three-text match.
            out.push_back({Kind::Other, line, {}});
        }
    }
    return out;
}

}  // namespace

std::u32string Decode(std::string_view s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the number of continuation bytes: 0xxxxxxx none, 110xxxxx one,
        // 1110xxxx two, 11110xxx three; anything else, a lone continuation byte included, gives
        // -1.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A bad lead byte, or a sequence cut off by the end of the text, yields U+FFFD and
        // advances one byte only.
        if (extra < 0 || i + extra >= s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: for 0xC3 0xA9, extra is 1, 0xC3 & 0x1F is
        // 3, and (3 << 6) | 0x29 gives U+00E9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += 1 + extra;
    }
    return out;
}

std::vector<Literal> StringLiterals(const std::string& src)
{
    std::vector<Literal> out;
    for (const Token& t : Tokens(src))
        if (t.kind == Kind::Literal)
            out.push_back({t.line, t.text});
    return out;
}

std::vector<ThreeTexts> ThreeLanguageTexts(const std::string& src)
{
    const std::vector<Token> tokens = Tokens(src);
    std::vector<ThreeTexts> out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Every opening brace is tried, so in a nested array initializer the outer brace fails on
        // the inner one, and each inner brace is then matched in its own turn.
        if (tokens[i].kind != Kind::Open)
            continue;
        ThreeTexts found{tokens[i].line, {}};
        std::size_t j = i + 1;
        bool ok = true;
        // Each column needs at least one literal, with adjacent literals joined, and the first two
        // columns must each be followed by a comma.
        for (int column = 0; column < 3 && ok; ++column) {
            ok = j < tokens.size() && tokens[j].kind == Kind::Literal;
            for (; j < tokens.size() && tokens[j].kind == Kind::Literal; ++j)
                found.text[column] += tokens[j].text;
            if (ok && column < 2)
                ok = j < tokens.size() && tokens[j++].kind == Kind::Comma;
        }
        // A trailing comma after the third text is allowed; anything other than a closing brace
        // after that rejects the match, so a brace of four literals fails.
        if (ok && j < tokens.size() && tokens[j].kind == Kind::Comma)
            ++j;
        if (ok && j < tokens.size() && tokens[j].kind == Kind::Close)
            out.push_back(found);
    }
    return out;
}

std::vector<SourceFile> ProgramSources(const std::string& root)
{
    namespace fs = std::filesystem;
    std::vector<SourceFile> out;
    // Only these folders are read, and a missing one is skipped; files come in directory-iteration
    // order.
    for (const char* folder : {"app", "controls", "device", "pages", "platform", "text"}) {
        if (!fs::is_directory(fs::path(root) / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            // The file is read in binary, so line endings and UTF-8 bytes reach the scanner
            // unchanged.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            out.push_back({fs::relative(entry.path(), root).string(), content.str()});
        }
    }
    return out;
}

}  // namespace srctext
