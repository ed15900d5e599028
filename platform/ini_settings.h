// The program's own settings files: "<name>.ini" in the per-user folder, section = the
// executable's name. The program never writes beside itself: installed in a system folder
// and run as root it would otherwise leave files there. An ini of the same name in the data
// folder beside the program ("FileData/") is read as a default when present, never written.
#pragma once

#include <optional>
#include <string>

// Writes the key into the per-user folder's file (that folder is created for it); 1 when the
// value was written, else 0.
int WriteIniSetting(const std::string& name, const std::string& key, const std::string& value);
int WriteIniSettingInt(const std::string& name, const std::string& key, int n);

// Key "Language" of the per-user folder's "Language.ini" (the user's own choice), else of the
// data folder's, the default an installation may bring; -1 when neither holds a value of 0
// or more.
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
