// Folders the program uses: its own folder, the per-user data folder and the folder of
// lock files. Paths use '/'.
#pragma once

#include <string>

// Folder of the running executable, without a trailing '/'.
std::string ProgramDir();
// $XDG_DATA_HOME/Orvan (default ~/.local/share/Orvan), created with its parents when missing.
std::string UserDataDir();
// $XDG_RUNTIME_DIR when set and usable, else the per-user data folder.
std::string RuntimeDir();

// The same folders as the file helpers use them: each ends with '/'.
std::string ExeFolder();
std::string DataFolder();      // the program folder + "FileData/"
std::string UserDataFolder();
// The executable's name without folder and extension ("Orvan" when it cannot be found).
std::string ExeName();

// 1 when the folder was created (its parent must exist), else 0.
int CreateFolder(const std::string& path);
bool FolderExists(const std::string& path);
// A literal test: no pattern matching, any kind of entry, a dangling link included.
bool FileExists(const std::string& path);

// Tests point the folders elsewhere; empty restores the default.
void SetProgramDirForTesting(const std::string& dir);
