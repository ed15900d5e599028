/*
 * Works out the program's folders: the program folder (test override or the parent of
 * /proc/self/exe), home (HOME or the password database), per-user data (XDG_DATA_HOME or
 * ~/.local/share, plus "/Orvan"), and runtime (XDG_RUNTIME_DIR when it exists, else per-user
 * data). An empty string means the folder is unknown. The *Folder forms end in "/" and are used
 * for joining file names.
 */
#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::mutex g_lock;
std::string g_programDirOverride;

// An environment variable naming a folder counts only as an absolute path.
std::string AbsoluteEnv(const char* name)
{
    const char* v = std::getenv(name);
    return (v && v[0] == '/') ? std::string(v) : std::string();
}

std::string WithoutTrailingSlash(std::string path)
{
    // The size check keeps "/" itself from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string PasswordDatabaseHome()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no limit, so the buffer starts at no less than 1024 bytes.
    if (size < 1024)
        size = 1024;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    for (;;) {
        struct passwd entry {};
        struct passwd* found = nullptr;
        const int rc = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        // On ERANGE the buffer doubles, 1024, 2048 and so on, until it reaches 1 MiB; past that,
        // ERANGE gives an empty home.
        if (rc == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || !found || !found->pw_dir || found->pw_dir[0] != '/')
            return {};
        return found->pw_dir;
    }
}
}  // namespace

std::string ProgramDir()
{
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (!g_programDirOverride.empty())
            return g_programDirOverride;
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Falls back to the working folder; if that fails too, current_path gives an empty path and
    // the result is empty.
    if (ec)
        return fs::current_path(ec).string();
    return exe.parent_path().string();
}

std::string HomeDir()
{
    const std::string home = AbsoluteEnv("HOME");
    return home.empty() ? PasswordDatabaseHome() : WithoutTrailingSlash(home);
}

std::string UserDataDir()
{
    std::string base = AbsoluteEnv("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = HomeDir();
        if (home.empty())
            return {};
        // A home of "/" gives "/.local/share" rather than "//.local/share".
        base = (home == "/" ? std::string() : home) + "/.local/share";
    }
    return WithoutTrailingSlash(base) + "/Orvan";
}

bool MakeUserDataDir()
{
    const std::string dir = UserDataDir();
    return !dir.empty() && CreateFolderWithParents(dir, 0700);
}

std::string RuntimeDir()
{
    const std::string run = AbsoluteEnv("XDG_RUNTIME_DIR");
    // A runtime variable naming a folder that does not exist is ignored; the fallback folder may
    // not exist yet either.
    if (!run.empty() && FolderExists(run))
        return run;
    return UserDataDir();
}

void SetProgramDirForTesting(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_programDirOverride = dir;
}

std::string ExeFolder() { return WithoutTrailingSlash(ProgramDir()) + "/"; }

std::string UserDataFolder()
{
    const std::string dir = UserDataDir();
    return dir.empty() ? dir : WithoutTrailingSlash(dir) + "/";
}

std::string DataFolder() { return ExeFolder() + "FileData/"; }

std::string ExeName()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "Orvan";
    // stem drops the folder and the last extension: "/opt/x/app.bin" gives "app".
    return exe.stem().string();
}

int CreateFolder(const std::string& path)
{
    const std::string folder = WithoutTrailingSlash(path);
    if (folder.empty())
        return 0;
    // Returns 1 only when the folder was newly made, so an existing folder gives 0. The 0777 mode
    // is reduced by the umask.
    return ::mkdir(folder.c_str(), 0777) == 0 ? 1 : 0;
}

bool CreateFolderWithParents(const std::string& path, unsigned mode)
{
    const std::string folder = WithoutTrailingSlash(path);
    if (folder.empty())
        return false;
    if (FolderExists(folder))
        return true;
    const std::size_t slash = folder.find_last_of('/');
    // Parents are made first; slash > 0 stops at the root, so "/a/b" recurses to "/a" and no
    // further.
    if (slash != std::string::npos && slash > 0 && !CreateFolderWithParents(folder.substr(0, slash), mode))
        return false;
    if (::mkdir(folder.c_str(), static_cast<mode_t>(mode)) == 0)
        return true;
    // EEXIST counts as success only if the path is a folder, which covers another process making
    // it at the same time.
    return errno == EEXIST && FolderExists(folder);
}

bool FolderExists(const std::string& path)
{
    const std::string folder = WithoutTrailingSlash(path);
    struct stat st {};
    // stat follows links, so a link to a folder counts as a folder.
    return !folder.empty() && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    // lstat does not follow links, so a dangling link counts, as does a path of any type.
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}
