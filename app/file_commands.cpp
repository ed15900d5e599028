/*
 * Maps the four scene-file menu ids to their dialog kind, file type and link request. It also
 * builds the file dialog's filter in pipe form, which FileNameFilters splits into the dialog's
 * name filters.
 */
#include "app/file_commands.h"

#include "app/commands.h"
#include "device/files/qx_file_data.h"
#include "device/link/link_slots.h"
#include "text/lang_text.h"

namespace {

// The fields are id, open, machine, appendExtension and linkRequest, so only loading a scene file
// appends the extension.
constexpr FileCommand kCommands[] = {
    {ID_LOAD_SCENE_FILE, true, false, true, LINK_REQ_LOAD_SCENE_FILE},
    {ID_SAVE_SCENE_FILE, false, false, false, LINK_REQ_SAVE_SCENE_FILE},
    {ID_LOAD_MACHINE_SCENE, true, true, false, LINK_REQ_LOAD_MACHINE_FILE},
    {ID_SAVE_MACHINE_SCENE, false, true, false, LINK_REQ_SAVE_MACHINE_FILE},
};

// The file dialog's filter, "%s" standing for the extension.
constexpr LangText kFilterFormat{"默认文件(*%s)|*%s|所有文件 (*)|*||", "默認文件(*%s)|*%s|所有文件 (*)|*||",
                                 "The default file(*%s)|*%s|All the files (*)|*||"};

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so an extension that itself contains "%s" is not
    // replaced again.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

}  // namespace

const FileCommand* FindFileCommand(int id)
{
    for (const FileCommand& c : kCommands)
        if (c.id == id)
            return &c;
    return nullptr;
}

std::string FileFilterText(int lang, const std::string& ext) { return ReplaceAll(kFilterFormat[lang], "%s", ext); }

std::vector<std::string> FileNameFilters(const std::string& filterText)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : filterText) {
        if (c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // Worked: for ".kvb" the filter text splits into "The default file(*.kvb)", "*.kvb", "All the
    // files (*)", "*" and one empty part. The pairs give two filters, each kept as it is since its
    // text already holds "(pattern)", and the odd last part is dropped.
    if (!part.empty())
        parts.push_back(part);
    std::vector<std::string> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string& text = parts[i];
        const std::string& pattern = parts[i + 1];
        if (text.empty() && pattern.empty())
            break;
        // The dialog reads the patterns from the parentheses.
        if (text.find("(" + pattern + ")") != std::string::npos)
            filters.push_back(text);
        else
            filters.push_back(text + " (" + pattern + ")");
    }
    return filters;
}

std::string WithExtensionIfMissing(const std::string& path, const std::string& ext)
{
    return path.find(ext) == std::string::npos ? path + ext : path;
}

std::string SavedFileName(const std::string& path, const std::string& ext) { return CompleteFileName(path, ext, true); }
