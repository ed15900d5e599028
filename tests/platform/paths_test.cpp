/*
 * Tests where per-user data, runtime files and locks go, and how the named lock behaves. TempEnv
 * points XDG_DATA_HOME and XDG_RUNTIME_DIR into a fresh folder and removes it afterwards, so paths
 * can be compared with known places and folder creation can be observed. ScopedEnv changes one
 * variable for a scope and restores its old value, or its absence.
 */
#include "platform/named_lock.h"
#include "platform/paths.h"
#include "support/stale_lock_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets or unsets one environment variable for a scope.
class ScopedEnv {
public:
    // The old value, if any, is saved before the new one is set, so the destructor can restore it.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        Set(value);
    }
    ~ScopedEnv() { Set(m_old ? m_old->c_str() : nullptr); }
    void Set(const char* value)
    {
        if (value)
            setenv(m_name, value, 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class TempEnv : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is named with the process id so two test processes get separate folders.
        // Anything left over is removed first.
        dir = fs::temp_directory_path() / ("orvan-platform-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "run");
        // Only run is created. data is left missing so the tests can see when a path function
        // creates it.
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Asking for the per-user folder creates nothing; a writer creates it, private to the account.
TEST_F(TempEnv, UserDataDirIsUnderXdgDataHomeAndCreatedOnlyToWrite)
{
    const std::string d = UserDataDir();
    EXPECT_EQ(d, (dir / "data" / "Orvan").string());
    EXPECT_EQ(UserDataFolder(), d + "/");
    EXPECT_FALSE(fs::exists(dir / "data")) << "reading the name must not create the folder";
    ASSERT_TRUE(MakeUserDataDir());
    EXPECT_TRUE(fs::is_directory(d));
    // Both the program's folder and its parent under the data home are created owner-only (0700).
    EXPECT_EQ(fs::status(d).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(dir / "data").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(MakeUserDataDir()) << "an existing folder is fine";
}

// Without a usable HOME the account's home comes from the password database; a folder under
// the shared temporary directory, where another account could prepare it, is never used.
TEST_F(TempEnv, WithoutHomeTheHomeComesFromThePasswordDatabase)
{
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const std::string home = account->pw_dir;
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv homeVar("HOME", nullptr);
    // An unset, empty or relative HOME is rejected in each case, and the password database entry
    // is used instead.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        homeVar.Set(value);
        EXPECT_EQ(HomeDir(), home) << (value ? value : "unset");
        EXPECT_EQ(UserDataDir(), home + "/.local/share/Orvan") << (value ? value : "unset");
        EXPECT_NE(UserDataDir().rfind(fs::temp_directory_path().string(), 0), 0u);
    }
    homeVar.Set((dir / "home").c_str());
    EXPECT_EQ(UserDataDir(), (dir / "home" / ".local" / "share" / "Orvan").string());
    xdg.Set("relative/data");
    // A relative XDG_DATA_HOME is ignored, so the path falls back to HOME.
    EXPECT_EQ(UserDataDir(), (dir / "home" / ".local" / "share" / "Orvan").string()) << "only an absolute path counts";
    // Computing these paths created nothing under the given home.
    EXPECT_FALSE(fs::exists(dir / "home"));
}

TEST_F(TempEnv, RuntimeDirFallsBackToUserData)
{
    EXPECT_EQ(RuntimeDir(), (dir / "run").string());
    // When the runtime folder is missing, the per-user data folder is used instead, and it does
    // not exist yet at this point.
    setenv("XDG_RUNTIME_DIR", (dir / "missing").c_str(), 1);
    EXPECT_EQ(RuntimeDir(), UserDataDir());
    EXPECT_FALSE(fs::exists(UserDataDir()));
    // The first lock creates the per-user folder it needs.
    NamedLock lock;
    EXPECT_EQ(lock.TryAcquire("HID_VID_4084_PID_4357"), NamedLock::Result::Acquired);
    EXPECT_TRUE(fs::is_directory(UserDataDir()));
}

TEST_F(TempEnv, ProgramDirIsTheExecutablesFolder)
{
    // The test executable lies in ProgramDir. The override replaces that folder, and setting it to
    // an empty string at the end undoes the override for later tests.
    EXPECT_TRUE(fs::exists(fs::path(ProgramDir()) / "test_platform_services"));
    SetProgramDirForTesting("/somewhere");
    EXPECT_EQ(ProgramDir(), "/somewhere");
    SetProgramDirForTesting("");
}

// While one holder has a name, a second in the same process is refused. A different name is
// independent, and Release lets the second holder in.
TEST_F(TempEnv, NamedLockIsExclusiveUntilReleased)
{
    NamedLock first, second;
    EXPECT_EQ(first.TryAcquire("HID_VID_4084_PID_4357"), NamedLock::Result::Acquired);
    EXPECT_EQ(second.TryAcquire("HID_VID_4084_PID_4357"), NamedLock::Result::HeldElsewhere);
    EXPECT_EQ(second.TryAcquire("another unit"), NamedLock::Result::Acquired);
    first.Release();
    EXPECT_EQ(second.TryAcquire("HID_VID_4084_PID_4357"), NamedLock::Result::Acquired);
}

// The lock of a unit's identity: a file left behind naming a live process (this one) holds
// nothing; only a holder does.
TEST_F(TempEnv, NamedLockIsHeldByItsHolderNotByWhatItsFileSays)
{
    // A leftover lock file naming this live process is planted first. The first TryAcquire still
    // succeeds, and only that holder then blocks the second.
    ASSERT_TRUE(testsupport::LeaveStaleLockFile("HID_VID_4084_PID_4357"));
    NamedLock first, second;
    EXPECT_EQ(first.TryAcquire("HID_VID_4084_PID_4357"), NamedLock::Result::Acquired);
    EXPECT_TRUE(first.IsHeld());
    EXPECT_EQ(second.TryAcquire("HID_VID_4084_PID_4357"), NamedLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.IsHeld());
}

}  // namespace
