#include "platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::mutex g_lock;
std::string g_programDirOverride;

std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : fallback;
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
