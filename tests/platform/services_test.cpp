/*
 * Tests the platform services: per-user and runtime folders taken from the XDG variables, the
 * program folder and its test override, named locks that shut out a second holder and keep names
 * inside the lock folder, message boxes with no host, and the HID backend's answer for a path that
 * does not exist.
 */
#include "platform/hid_backend.h"
#include "platform/message_box_host.h"
#include "platform/named_lock.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Each test gets a folder named after the process ID, wiped first so leftovers cannot satisfy a
// check; only run is created, so UserDataDir must make the data folder itself.
class TempEnv : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("orvan-platform-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "run");
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(TempEnv, UserDataDirIsCreatedUnderXdgDataHome)
{
    const std::string d = UserDataDir();
    EXPECT_EQ(d, (dir / "data" / "Orvan").string());
    EXPECT_TRUE(fs::is_directory(d));
}

TEST_F(TempEnv, RuntimeDirFallsBackToUserData)
{
    EXPECT_EQ(RuntimeDir(), (dir / "run").string());
    // A runtime folder that does not exist is not used: RuntimeDir then answers with the user data
    // folder.
    setenv("XDG_RUNTIME_DIR", (dir / "missing").c_str(), 1);
    EXPECT_EQ(RuntimeDir(), UserDataDir());
}

TEST_F(TempEnv, ProgramDirIsTheExecutablesFolder)
{
    // Relies on the test binary being named test_platform_services.
    EXPECT_TRUE(fs::exists(fs::path(ProgramDir()) / "test_platform_services"));
    SetProgramDirForTesting("/somewhere");
    EXPECT_EQ(ProgramDir(), "/somewhere");
    SetProgramDirForTesting("");
}

TEST_F(TempEnv, NamedLockIsExclusiveUntilReleased)
{
    NamedLock first, second;
    EXPECT_EQ(first.TryAcquire("HID_VID_4084_PID_4357"), NamedLock::Result::Acquired);
    // Both locks live in one process, so exclusion holds between lock objects and not only between
    // processes; a different name is independent.
    EXPECT_EQ(second.TryAcquire("HID_VID_4084_PID_4357"), NamedLock::Result::HeldElsewhere);
    EXPECT_EQ(second.TryAcquire("another unit"), NamedLock::Result::Acquired);
    first.Release();
    EXPECT_EQ(second.TryAcquire("HID_VID_4084_PID_4357"), NamedLock::Result::Acquired);
}

TEST(NamedLockNames, CannotEscapeTheLockFolder)
{
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"HID_VID_4084_PID_4357", "HID_VID_4084_PID_4357.lock"},
        {"../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd.lock"},
        {"/dev/hidraw3", "%2Fdev%2Fhidraw3.lock"},
        {"", "%00.lock"},
    };
    // Slashes become %2F, a leading dot %2E and an empty name %00, with .lock appended, so no name
    // can climb out of the folder or become hidden.
    for (const auto& c : cases) {
        const std::string f = NamedLock::FileNameFor(c.name);
        EXPECT_EQ(f.find('/'), std::string::npos) << c.name;
        EXPECT_NE(f.rfind(".", 0), 0u) << "hidden or dot-dot name for " << c.name;
        EXPECT_EQ(f, c.file);
    }
}

TEST(MessageBoxHost, WithoutAHostBoxesTakeTheAffirmativeAnswer)
{
    // With no host set, each box returns its affirmative button: IDOK for MB_OK, IDYES for a
    // yes/no box.
    SetMessageBoxHost(nullptr);
    MessageBoxRequest r;
    r.type = MB_OK;
    EXPECT_EQ(ShowMessageBox(r), IDOK);
    r.type = MB_YESNO | MB_ICONQUESTION;
    EXPECT_EQ(ShowMessageBox(r), IDYES);
}

TEST(HidapiBackend, OpeningAMissingPathIsNoDevice)
{
    HidOpenResult result = HidOpenResult::Ok;
    std::string detail;
    auto dev = GetHidBackend().Open("/dev/hidraw-does-not-exist", &result, &detail);
    EXPECT_EQ(dev, nullptr);
    EXPECT_EQ(result, HidOpenResult::NoDevice);
    EXPECT_FALSE(detail.empty());
}

}  // namespace
