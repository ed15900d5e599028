#include "pages/presets/saved_scene_list.h"

#include "platform/paths.h"

#include <QDir>

namespace {

void AddFolder(const QString& folder, const QString& pattern, std::vector<std::string>& out)
{
    if (folder.isEmpty())  // no such folder (an empty name would be the current folder)
        return;
    QDir dir(folder);
    if (!dir.exists())
        return;
    // Name filters match without regard to case, like the file search of the program's origin.
    const QStringList names = dir.entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names)
        out.push_back(name.toStdString());
}

}  // namespace

std::vector<std::string> ListSavedSceneFiles(const std::string& extension)
{
    std::vector<std::string> out;
    const QString pattern = QStringLiteral("*") + QString::fromStdString(extension);
    AddFolder(QDir::currentPath(), pattern, out);
    AddFolder(QString::fromStdString(DataFolder()), pattern, out);
    AddFolder(QString::fromStdString(UserDataFolder()), pattern, out);
    return out;
}
