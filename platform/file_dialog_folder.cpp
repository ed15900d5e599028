/*
 * Remembers the last file path a dialog chose, under a mutex, and opens the next dialogs in that
 * path's folder. When that folder no longer exists, or no path is remembered, they open in the
 * home folder.
 */
#include "platform/file_dialog_folder.h"

#include "platform/paths.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

std::mutex g_lock;
std::string g_lastChosen;

}  // namespace

std::string FileDialogFolder()
{
    std::string last;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        // Only the copy is made under the lock; the filesystem check runs after the lock is
        // released.
        last = g_lastChosen;
    }
    if (!last.empty()) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(last).parent_path();
        // A bare file name has an empty parent path and leads to the home folder. The error_code
        // form makes a failed check count as no folder instead of throwing.
        if (!folder.empty() && std::filesystem::is_directory(folder, ec))
            return folder.string();
    }
    return HomeDir();
}

void RememberChosenFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_lastChosen = path;
}
