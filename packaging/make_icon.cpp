// Writes the program's icon, drawn in code, as a PNG: make_icon FILE SIZE.
#include "app/ui/program_icon.h"

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// Qt keeps its runtime files in XDG_RUNTIME_DIR and, without one (a build host, a container),
// makes a folder of its own in the temporary folder that stays behind after the build: the
// tool gets a private one instead, removed when it ends.
class PrivateRuntimeDir {
public:
    PrivateRuntimeDir()
    {
        if (std::getenv("XDG_RUNTIME_DIR"))
            return;
        std::error_code error;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        if (error)
            return;
        std::string path = (temp / "orvan-icon-runtime-XXXXXX").string();
        if (!mkdtemp(path.data()))
            return;
        m_path = path;
        setenv("XDG_RUNTIME_DIR", m_path.c_str(), 1);
    }
    ~PrivateRuntimeDir()
    {
        if (m_path.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    PrivateRuntimeDir(const PrivateRuntimeDir&) = delete;
    PrivateRuntimeDir& operator=(const PrivateRuntimeDir&) = delete;

private:
    std::string m_path;
};

int Draw(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024)
        return 2;
    return PaintProgramIcon(size).save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const PrivateRuntimeDir runtime;
    return Draw(argc, argv);  // the application is gone before its runtime folder
}
