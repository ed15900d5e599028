// The ini members of the file object, over the program's settings files.
#include "device/files/qx_file_data.h"

#include "platform/ini_settings.h"

int CQX_FileData::WriteIniString(const std::string& name, const std::string& key, const std::string& value)
{
    return WriteIniSetting(name, key, value);
}

int CQX_FileData::WriteIniInt(const std::string& name, const std::string& key, int n)
{
    return WriteIniSettingInt(name, key, n);
}

int CQX_FileData::ReadLanguageSetting() { return ReadLanguageIni(); }
