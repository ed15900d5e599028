// The program's own settings files: "<name>.ini" in the data folder beside the program,
// section = the executable's name. When the data folder cannot take the value, the file of
// the same name in the per-user folder does.
#pragma once

#include <string>

// 1 when the value was written to one of the two files, else 0.
int WriteIniSetting(const std::string& name, const std::string& key, const std::string& value);
int WriteIniSettingInt(const std::string& name, const std::string& key, int n);

// Key "Language" of the data folder's "Language.ini", else of the per-user folder's; -1 when
// neither holds a value of 0 or more.
int ReadLanguageIni();
// Writes key "Language" of "Language.ini" as WriteIniSettingInt does.
int WriteLanguageIni(int language);
