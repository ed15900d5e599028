/*
 * Reads and writes INI-style profile files. The text is split into lines, and section and key
 * names match without regard to ASCII case. ProfileGetString and ProfileSetString work on text in
 * memory and search only the first section of the given name. GetPrivateProfileInt reads the file,
 * looks up the value and parses it with C-like prefixes. WritePrivateProfileString reads the file,
 * edits a single entry and writes the whole text back atomically. A file that cannot be read
 * counts as empty, except that an existing file that cannot be read is never overwritten.
 */
#include "platform/ini_file.h"

#include "platform/file_io.h"

#include <cstdint>
#include <unistd.h>
#include <vector>

namespace {

// '\n' is left out because lines are split before they are trimmed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Only ASCII letters change case.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names of different lengths never match.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// One line of the text, without its line break.
struct Line {
    std::size_t begin;  // offset of the line in the text
    std::size_t end;    // offset past the line's content (before "\r\n" or "\n")
    std::size_t next;   // offset of the next line
};

// Empty text gives no lines, and a final '\n' adds no empty line. "a\r\nb" gives {0, 1, 3} and {3,
// 4, 4}.
std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) {
            lines.push_back({at, text.size(), text.size()});
            break;
        }
        // A '\r' is dropped only directly before the '\n'.
        const std::size_t end = (nl > at && text[nl - 1] == '\r') ? nl - 1 : nl;
        lines.push_back({at, end, nl + 1});
        at = nl + 1;
    }
    return lines;
}

// "[name]" gives the name; anything else nothing.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[')
        return std::nullopt;
    // The first ']' closes the name and anything after it is ignored: "[ a ]x" gives "a", and "[]"
    // gives an empty name.
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// "key=value" gives the key and value; comments and lines without '=' give nothing.
bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value)
{
    line = Trim(line);
    // Only ';' starts a comment.
    if (line.empty() || line.front() == ';')
        return false;
    // The first '=' splits the line, so a value may contain '='.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    // One pair of matching outer quotes is removed after trimming: `name = "a b"` gives the value
    // `a b`.
    if (value.size() >= 2 &&
        ((value.front() == '"' && value.back() == '"') || (value.front() == '\'' && value.back() == '\'')))
        value = value.substr(1, value.size() - 2);
    return true;
}

std::string ReadProfileText(const std::string& path, bool& readable)
{
    std::vector<std::uint8_t> bytes;
    // A file over PROFILE_MAX_FILE_SIZE counts as unreadable, just like a missing one.
    const ReadResult r = ReadWholeFile(path, PROFILE_MAX_FILE_SIZE, bytes, nullptr);
    // When the read fails, ReadWholeFile leaves the vector empty, so the text is empty.
    readable = r == ReadResult::Ok;
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::optional<std::string> ProfileGetString(std::string_view text, std::string_view section, std::string_view key)
{
    bool inSection = false;
    for (const Line& l : SplitLines(text)) {
        const std::string_view line = text.substr(l.begin, l.end - l.begin);
        if (auto name = SectionName(line)) {
            if (inSection)
                return std::nullopt;  // only the first section of that name counts
            inSection = SameName(*name, section);
            continue;
        }
        std::string_view k, v;
        // Keys before the first section header never match, because inSection starts out false.
        if (inSection && KeyValue(line, k, v) && SameName(k, key))
            return std::string(v);
    }
    return std::nullopt;
}

std::string ProfileSetString(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value)
{
    // Any "\r\n" in the text makes new lines use "\r\n"; otherwise they use "\n".
    const std::string eol = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    const std::string entry = std::string(key) + "=" + std::string(value);
    const std::vector<Line> lines = SplitLines(text);

    bool inSection = false;
    bool sawSection = false;
    std::size_t insertAt = 0;  // behind the last non-empty line of the section
    for (const Line& l : lines) {
        const std::string_view line = text.substr(l.begin, l.end - l.begin);
        if (auto name = SectionName(line)) {
            if (inSection)
                break;
            inSection = SameName(*name, section);
            // Lines that are empty or hold only blanks are not counted, so they stay after a new
            // entry: "[s]\na=1\n\n[t]\n" with b=2 becomes "[s]\na=1\nb=2\n\n[t]\n".
            if (inSection) {
                sawSection = true;
                insertAt = l.next;
            }
            continue;
        }
        if (!inSection)
            continue;
        std::string_view k, v;
        if (KeyValue(line, k, v) && SameName(k, key)) {
            // Only the line's content is replaced; its own line break and everything after it are
            // kept.
            std::string out(text.substr(0, l.begin));
            out += entry;
            out += text.substr(l.end);
            return out;
        }
        if (!Trim(line).empty())
            insertAt = l.next;
    }

    std::string out(text);
    // A new key goes into the first matching section, behind its last non-empty line.
    if (sawSection) {
        std::string add = entry + eol;
        // When the section ends the text without a final line break, one is added first:
        // "[s]\na=1" gains "\nb=2\n".
        if (insertAt > 0 && insertAt == text.size() && text.back() != '\n')
            add = eol + add;
        out.insert(insertAt, add);
        return out;
    }
    // An unknown section is appended at the end with the name as given, so empty text becomes
    // "[s]\nk=v\n".
    if (!out.empty() && out.back() != '\n')
        out += eol;
    out += "[" + std::string(section) + "]" + eol + entry + eol;
    return out;
}

int ProfileParseInt(std::string_view value)
{
    std::size_t i = 0;
    // Leading blanks and line breaks are skipped.
    while (i < value.size() && (IsBlank(value[i]) || value[i] == '\n'))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    unsigned base = 10;
    // The prefixes 0x, 0o and 0b need one more character to be seen. "0x" alone gives 0, and so
    // does "0x" followed by no digits.
    if (i + 1 < value.size() && value[i] == '0') {
        const char p = Lower(value[i + 1]);
        if (p == 'x' || p == 'o' || p == 'b') {
            base = p == 'x' ? 16 : p == 'o' ? 8 : 2;
            i += 2;
        }
    }
    std::uint32_t result = 0;
    for (; i < value.size(); ++i) {
        const char c = Lower(value[i]);
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else
            break;
        // Parsing stops at the first character that is not a digit of the base, so "12abc" gives
        // 12 and "abc" gives 0.
        if (digit >= base)
            break;
        result = result * base + digit;
    }
    // The arithmetic wraps modulo 2^32: "-0x10" gives -16, "4294967297" gives 1 and "0xFFFFFFFF"
    // gives -1.
    if (negative)
        result = 0u - result;
    return static_cast<int>(result);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, const std::string& path)
{
    bool readable = false;
    const std::string text = ReadProfileText(path, readable);
    const std::optional<std::string> value = ProfileGetString(text, section, key);
    // Only a missing or empty value gives the default; text that does not parse gives 0 instead.
    if (!value || value->empty())
        return defaultValue;
    return ProfileParseInt(*value);
}

// Each call reads the file, changes one entry and rewrites the whole file.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& path)
{
    bool readable = false;
    std::string text = ReadProfileText(path, readable);
    if (!readable) {
        // A missing file is created; one that exists but cannot be read is not replaced.
        if (::access(path.c_str(), F_OK) == 0)
            return false;
        // A missing or unreadable file's text is already empty; this also covers a missing file
        // that another process creates between the two checks.
        text.clear();
    }
    const std::string updated = ProfileSetString(text, section, key, value);
    // Symbolic links are followed, and a target that CanReplaceFile refuses makes the result
    // false.
    return WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(updated.data()), updated.size()));
}
