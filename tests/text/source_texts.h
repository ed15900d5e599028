// What the program's sources say, for the checks of its texts: the string literals of a
// source, the three-language texts written beside the code (a LangText is written as a
// brace of three literals: simplified Chinese, traditional Chinese, English), and the code
// points of a UTF-8 text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace srctext {

// The code points of a UTF-8 text; a malformed byte counts as U+FFFD.
std::u32string Decode(std::string_view s);

struct Literal {
    int line;
    std::string text;
};

// The string literals of a C++ source, comments and character literals skipped; escapes
// are kept as written.
std::vector<Literal> StringLiterals(const std::string& src);

// A brace of exactly three strings, each one literal or several adjacent ones joined:
//   {"简", "繁", "English"}
struct ThreeTexts {
    int line;  // of the opening brace
    std::string text[3];
};
std::vector<ThreeTexts> ThreeLanguageTexts(const std::string& src);

struct SourceFile {
    std::string path;  // relative to the source root
    std::string content;
};
// Every .cpp and .h of the program's folders under `root` (app, controls, device, pages,
// platform, text).
std::vector<SourceFile> ProgramSources(const std::string& root);

}  // namespace srctext
