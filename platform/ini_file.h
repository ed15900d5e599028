// Private-profile (ini) files: "[section]" lines followed by "key=value" lines. Section and
// key names compare without regard to ASCII case; blanks around names and values are
// ignored; lines starting with ';' are comments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value of the first matching key in the first matching section, or nothing.
std::optional<std::string> ProfileGetString(std::string_view text, std::string_view section, std::string_view key);

// The text with the key set: its line replaced in place, or added at the end of the section,
// or a new section appended. The rest of the text is kept as it is.
std::string ProfileSetString(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);

// An integer value read the way the profile functions read one: blanks, a sign, an optional
// 0x / 0o / 0b prefix, then digits up to the first other character, wrapping at 32 bits;
// text without digits gives 0.
int ProfileParseInt(std::string_view value);

// File forms. A missing, unreadable or oversized file reads as empty.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, const std::string& path);
// Creates the file when missing; false when it cannot be read back or written.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& path);

// Ini files larger than this are not read.
inline constexpr std::size_t PROFILE_MAX_FILE_SIZE = 1u << 20;
