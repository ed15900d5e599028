// Folders the program uses: its own folder, the per-user data folder and the folder of
// lock files. Paths use '/'.
#pragma once

#include <string>

// Folder of the running executable, without a trailing '/'.
std::string ProgramDir();
// The account's home folder: $HOME when it is an absolute path, else the home the password
// database gives for the account; empty when neither is known.
std::string HomeDir();
// $XDG_DATA_HOME/Orvan when XDG_DATA_HOME is an absolute path, else <home>/.local/share/Orvan;
// empty when the account has no known home. Reading the name never creates the folder: a
// writer calls MakeUserDataDir first.
std::string UserDataDir();
// Creates the per-user data folder and its missing parents (new folders private to the
// account). True when it exists afterwards.
bool MakeUserDataDir();
// $XDG_RUNTIME_DIR when it is an absolute path to a folder, else the per-user data folder
// (empty when there is none).
std::string RuntimeDir();

// The same folders as the file helpers use them: each ends with '/'.
std::string ExeFolder();
std::string DataFolder();      // the program folder + "FileData/"
std::string UserDataFolder();  // empty when there is no per-user folder
// The executable's name without folder and extension ("Orvan" when it cannot be found).
std::string ExeName();

// 1 when the folder was created (its parent must exist), else 0.
int CreateFolder(const std::string& path);
// Creates the folder and its missing parents with the given mode; true when it is a folder
// afterwards.
bool CreateFolderWithParents(const std::string& path, unsigned mode);
bool FolderExists(const std::string& path);
// A literal test: no pattern matching, any kind of entry, a dangling link included.
bool FileExists(const std::string& path);

// Tests point the folders elsewhere; empty restores the default.
void SetProgramDirForTesting(const std::string& dir);
