// The four file commands of the scenes menu: which dialog, which extension and which link
// request; the filter text of the file dialogs; and the path rule of the open command.
#pragma once

#include <string>
#include <vector>

struct FileCommand {
    int id;
    bool open;             // an open dialog; otherwise save as
    bool machine;          // ".kvs" whole-machine file; otherwise ".kvb" scene file
    bool appendExtension;  // the chosen path gets the extension when it does not contain it
    int linkRequest;
};

// The command of a menu id (1086..1089); null for other ids.
const FileCommand* FindFileCommand(int id);

// The dialog filter in a language, in the pipe form "text|pattern|...||" with the
// extension put in twice.
std::string FileFilterText(int lang, const std::string& ext);
// The same as the name filters of a file dialog: "description (pattern)" per pair.
std::vector<std::string> FileNameFilters(const std::string& filterText);

// The path the open command hands on: the extension appended when the path does not contain
// it anywhere (a folder name counts).
std::string WithExtensionIfMissing(const std::string& path, const std::string& ext);

// The name a save writes the chosen path under: the extension appended unless the path holds
// it in any letter case. The overwrite question asks about this name.
std::string SavedFileName(const std::string& path, const std::string& ext);
