// Where the program's file dialogs open: in the folder of the file the user chose last, so
// a file saved is found again where it went; at first in the user's home folder.
#pragma once

#include <string>

// The folder of the file chosen last while that folder exists, else the home folder.
std::string FileDialogFolder();
// Called with the path a file dialog chose; an empty path forgets the choice.
void RememberChosenFile(const std::string& path);
