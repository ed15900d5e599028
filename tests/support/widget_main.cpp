// Test entry for widget suites: a QApplication on the offscreen platform at scale 1, with
// the screens of tests/support/test_screens.h (a desktop screen first, the one windows open
// on, and beside it a laptop's and a high-density one).
#include "support/test_screens.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// The offscreen platform reads its screens from a file; each process writes its own.
std::string WriteScreenConfig()
{
    char path[] = "/tmp/orvan-screens-XXXXXX";
    const int fd = mkstemp(path);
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
        unlink(path);
        return {};
    }
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_SCALE_FACTOR", "1", 0);
    std::string config;
    if (std::strcmp(std::getenv("QT_QPA_PLATFORM"), "offscreen") == 0) {
        config = WriteScreenConfig();
        if (!config.empty())
            setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    if (!config.empty())
        unlink(config.c_str());  // read while the application was made
    return RUN_ALL_TESTS();
}
