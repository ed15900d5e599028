// Path completion, the saved-file helpers of the preset manager and the folder helpers.
#include "device/files/qx_file_data.h"

#include "platform/paths.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string AsciiLower(std::string s)
{
    // Only ASCII letters are lowered; other bytes pass through unchanged.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string CompleteFileName(const std::string& name, const std::string& ext, bool ignoreCase)
{
    // The extension may appear anywhere in the name, not only at its end. "Song.KVB" with
    // ignoreCase stays "Song.KVB", while without it the name becomes "Song.KVB.kvb".
    const bool has =
        ignoreCase ? AsciiLower(name).find(AsciiLower(ext)) != std::string::npos : name.find(ext) != std::string::npos;
    return has ? name : name + ext;
}

int CQX_FileData::DeleteSavedFile(const std::string& name)
{
    if (name.empty())
        return FILE_EMPTY_PATH;
    const std::string full = CompleteFileName(name, m_strExtScene, true);
    // Only regular files are deleted; an entry of another kind at the name ends the search.
    std::string target = full;
    if (!FileExists(full)) {
        const std::string userFolder = GetUserDataFolder();
        // An absolute name is never looked for in the per-user folder.
        if (IsAbsolute(full) || userFolder.empty() || !FileExists(userFolder + full))
            return FILE_CANNOT_OPEN;  // no such file
        target = userFolder + full;
    }
    // lstat does not follow a link, so a symbolic link at the name is reported as FILE_NOT_DELETED
    // rather than removed.
    if (!IsRegularFile(target) || ::unlink(target.c_str()) != 0)
        return FILE_NOT_DELETED;
    return FILE_OK;
}

int CQX_FileData::SavedFileExists(const std::string& name)
{
    // The extension is matched by its exact letters, so "x.KVB" is looked for as "x.KVB.kvb".
    const std::string full = CompleteFileName(name, m_strExtScene, false);
    if (FileExists(full))
        return 1;
    const std::string userFolder = GetUserDataFolder();
    // Without a per-user folder, only the name as given is tried.
    if (IsAbsolute(full) || userFolder.empty())
        return 0;
    return FileExists(userFolder + full) ? 1 : 0;
}

std::string CQX_FileData::GetExeFolder() { return ExeFolder(); }

std::string CQX_FileData::GetUserDataFolder() { return UserDataFolder(); }

std::string CQX_FileData::GetDataFolder() { return DataFolder(); }

std::string CQX_FileData::GetExeName() { return ExeName(); }

int CQX_FileData::CreateFolder(const std::string& path) { return ::CreateFolder(path); }

bool CQX_FileData::FolderExists(const std::string& path) { return ::FolderExists(path); }

bool CQX_FileData::FileExists(const std::string& path) { return ::FileExists(path); }
