// Test entry for widget suites: a QApplication on the offscreen platform at scale 1, with
// the screens of tests/support/test_screens.h (a desktop screen first, the one windows open
// on, and beside it a laptop's and a high-density one).
#include "support/test_screens.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// The offscreen platform reads its screens from a file; each process writes its own.
std::string WriteScreenConfig()
{
    std::string path = (std::filesystem::temp_directory_path() / "orvan-screens-XXXXXX").string();
    const int fd = mkstemp(path.data());
    if (fd < 0)
        return {};
    std::string json = "{\"screens\": [";
    for (std::size_t i = 0; i < std::size(testscreens::kScreens); ++i) {
        const testscreens::ScreenSpec& s = testscreens::kScreens[i];
        char one[256];
        std::snprintf(one, sizeof one,
                      "%s{\"name\": \"%s\", \"x\": %d, \"y\": 0, \"width\": %d, \"height\": %d, "
                      "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": %d}",
                      i ? ", " : "", s.name, s.x, s.width, s.height, s.dpr);
        json += one;
    }
    json += "]}";
    const bool written = write(fd, json.data(), json.size()) == static_cast<ssize_t>(json.size());
    close(fd);
    if (!written) {
        unlink(path.c_str());
        return {};
    }
    return path;
}

// Qt keeps its runtime files in XDG_RUNTIME_DIR and, without one (a container, a CI host),
// makes a folder of its own in the temporary folder that stays: each process gets a private
// one instead, removed at its end.
std::string MakeRuntimeDir()
{
    if (std::getenv("XDG_RUNTIME_DIR"))
        return {};
    std::string path = (std::filesystem::temp_directory_path() / "orvan-runtime-XXXXXX").string();
    if (!mkdtemp(path.data()))
        return {};
    setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_SCALE_FACTOR", "1", 0);
    const std::string runtime = MakeRuntimeDir();
    std::string config;
    if (std::strcmp(std::getenv("QT_QPA_PLATFORM"), "offscreen") == 0) {
        config = WriteScreenConfig();
        if (!config.empty())
            setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    int result;
    {
        QApplication app(argc, argv);
        if (!config.empty())
            unlink(config.c_str());  // read while the application was made
        result = RUN_ALL_TESTS();
    }
    if (!runtime.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtime, ignored);
    }
    return result;
}
