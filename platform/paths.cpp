#include "platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
std::mutex g_lock;
std::string g_programDirOverride;

std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : fallback;
}

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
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
    if (ec)
        return fs::current_path(ec).string();
    return exe.parent_path().string();
}

std::string UserDataDir()
{
    std::string home = EnvOr("HOME", "/tmp");
    fs::path dir = fs::path(EnvOr("XDG_DATA_HOME", home + "/.local/share")) / "Orvan";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir.string();
}

std::string RuntimeDir()
{
    const char* v = std::getenv("XDG_RUNTIME_DIR");
    if (v && *v) {
        std::error_code ec;
        if (fs::is_directory(v, ec))
            return v;
    }
    return UserDataDir();
}

void SetProgramDirForTesting(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_programDirOverride = dir;
}

std::string ExeFolder() { return WithoutTrailingSlash(ProgramDir()) + "/"; }

std::string UserDataFolder() { return WithoutTrailingSlash(UserDataDir()) + "/"; }

std::string DataFolder() { return ExeFolder() + "FileData/"; }

std::string ExeName()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "Orvan";
    return exe.stem().string();
}

int CreateFolder(const std::string& path)
{
    const std::string folder = WithoutTrailingSlash(path);
    if (folder.empty())
        return 0;
    return ::mkdir(folder.c_str(), 0777) == 0 ? 1 : 0;
}

bool FolderExists(const std::string& path)
{
    const std::string folder = WithoutTrailingSlash(path);
    struct stat st {};
    return !folder.empty() && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}
