// The program's own settings files: "<name>.ini" in the data folder beside the program,
// section = the executable's name. When the data folder cannot take the value, the file of
// the same name in the per-user folder does (that folder is created for it).
#pragma once

#include <optional>
#include <string>

// 1 when the value was written to one of the two files, else 0.
int WriteIniSetting(const std::string& name, const std::string& key, const std::string& value);
int WriteIniSettingInt(const std::string& name, const std::string& key, int n);

// Key "Language" of the data folder's "Language.ini", else of the per-user folder's; -1 when
// neither holds a value of 0 or more. When the data folder's ini exists but cannot be
// written, the language switches went to the per-user ini: that one is read first.
int ReadLanguageIni();
// Writes key "Language" of "Language.ini" as WriteIniSettingInt does.
int WriteLanguageIni(int language);

// Per-user settings of the program: "Settings.ini" in the per-user folder, section
// "Settings". Values that must stay private to the user (password settings) live here, so
// the file is created readable and writable by its owner only; a file that already exists
// keeps its permissions.
inline constexpr char USER_SETTINGS_INI[] = "Settings";
inline constexpr char USER_SETTINGS_SECTION[] = "Settings";
// The value of the key; nothing when the file or the key is missing or the file cannot be read.
std::optional<std::string> ReadUserSetting(const std::string& key);
// 1 when the value was written, else 0.
int WriteUserSetting(const std::string& key, const std::string& value);
