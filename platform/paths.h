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

// Tests point the folders elsewhere; empty restores the default.
void SetProgramDirForTesting(const std::string& dir);
