// The language ini file of the program.
#include "device/ini_file.h"
#include "device/qx_file_data.h"

#include <charconv>

namespace {

const char kLanguageIni[] = "Language";
const char kLanguageKey[] = "Language";

}  // namespace

int CQX_FileData::WriteIniString(const std::string& name, const std::string& key, const std::string& value)
{
    const std::string section = GetExeName();
    const std::string dataFolder = GetDataFolder();
    if (!FolderExists(dataFolder))
        CreateFolder(dataFolder);
    // Success is what the write itself reports: an ini that exists but cannot be written must
    // not keep the value from reaching the per-user file.
    if (WritePrivateProfileString(section, key, value, dataFolder + name + ".ini"))
        return 1;
    const std::string userFolder = GetUserDataFolder();
    if (!FolderExists(userFolder))
        CreateFolder(userFolder);
    return WritePrivateProfileString(section, key, value, userFolder + name + ".ini") ? 1 : 0;
}

int CQX_FileData::WriteIniInt(const std::string& name, const std::string& key, int n)
{
    char text[16];
    const auto r = std::to_chars(text, text + sizeof text, n);
    return WriteIniString(name, key, std::string(text, r.ptr));
}

int CQX_FileData::ReadLanguageSetting()
{
    const std::string section = GetExeName();
    const std::string file = std::string(kLanguageIni) + ".ini";
    const int n = GetPrivateProfileInt(section, kLanguageKey, -1, GetDataFolder() + file);
    if (n >= 0)
        return n;
    return GetPrivateProfileInt(section, kLanguageKey, -1, GetUserDataFolder() + file);
}
