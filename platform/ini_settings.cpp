/*
 * Reads and writes the program's ini settings through the profile file functions. Writes always go
 * to the per-user folder from UserDataFolder, after MakeUserDataDir, and report 1 or 0. The
 * language is read from that folder's file first and from the data folder's file second.
 */
#include "platform/ini_settings.h"

#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char kLanguageIni[] = "Language";
const char kLanguageKey[] = "Language";

}  // namespace

int WriteIniSetting(const std::string& name, const std::string& key, const std::string& value)
{
    if (!MakeUserDataDir())
        return 0;
    return WritePrivateProfileString(ExeName(), key, value, UserDataFolder() + name + ".ini") ? 1 : 0;
}

int WriteIniSettingInt(const std::string& name, const std::string& key, int n)
{
    // Sixteen bytes hold any int: the longest, -2147483648, takes 11 characters. to_chars writes
    // no terminator, so the string ends at r.ptr.
    char text[16];
    const auto r = std::to_chars(text, text + sizeof text, n);
    return WriteIniSetting(name, key, std::string(text, r.ptr));
}

int ReadLanguageIni()
{
    const std::string section = ExeName();
    const std::string file = std::string(kLanguageIni) + ".ini";
    const std::string dataIni = DataFolder() + file;
    const std::string userFolder = UserDataFolder();
    // With no per-user folder, read returns -1 without opening a file, so the data folder decides.
    const std::string userIni = userFolder.empty() ? std::string() : userFolder + file;
    auto read = [&](const std::string& path) {
        return path.empty() ? -1 : GetPrivateProfileInt(section, kLanguageKey, -1, path);
    };
    const int n = read(userIni);
    // A user value of 0 or more wins. A missing key, a missing file or a negative value falls
    // through, so user -1 and data 2 gives 2.
    return n >= 0 ? n : read(dataIni);
}

int WriteLanguageIni(int language) { return WriteIniSettingInt(kLanguageIni, kLanguageKey, language); }

namespace {

// Empty when the account has no per-user folder.
std::string UserSettingsPath()
{
    const std::string folder = UserDataFolder();
    return folder.empty() ? folder : folder + USER_SETTINGS_INI + ".ini";
}

}  // namespace

std::optional<std::string> ReadUserSetting(const std::string& key)
{
    const std::string path = UserSettingsPath();
    std::vector<std::uint8_t> bytes;
    if (path.empty() || ReadWholeFile(path, PROFILE_MAX_FILE_SIZE, bytes, nullptr) != ReadResult::Ok)
        return std::nullopt;
    const std::string text(bytes.begin(), bytes.end());
    return ProfileGetString(text, USER_SETTINGS_SECTION, key);
}

int WriteUserSetting(const std::string& key, const std::string& value)
{
    if (!MakeUserDataDir())
        return 0;
    const std::string path = UserSettingsPath();
    // Created empty and private first; the atomic write keeps an existing file's permissions.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    // An existing file makes open fail with EEXIST; that failure is ignored, and the write below
    // runs either way.
    if (fd >= 0)
        ::close(fd);
    return WritePrivateProfileString(USER_SETTINGS_SECTION, key, value, path) ? 1 : 0;
}
