#include "device/files/qx_file_data.h"
#include "file_fixture.h"
#include "support/temp_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Values = std::array<int, SCENE_VALUE_COUNT>;

Values Filled(int v)
{
    Values values;
    values.fill(v);
    return values;
}

using SavedFilesTest = TempFolders;

TEST(FileNames, Completion)
{
    struct Case {
        const char* name;
        const char* ext;
        bool ignoreCase;
        const char* expected;
    };
    const Case cases[] = {
        {"a", ".kvb", true, "a.kvb"},
        {"a.kvb", ".kvb", true, "a.kvb"},
        {"a.KVB", ".kvb", true, "a.KVB"},
        {"a.Kvb", ".kvb", true, "a.Kvb"},
        {"a.KVB", ".kvb", false, "a.KVB.kvb"},
        {"a.kvb.bak", ".kvb", true, "a.kvb.bak"},
        {"dir.kvb/a", ".kvb", true, "dir.kvb/a"},
        {"a.kvs", ".kvb", true, "a.kvs.kvb"},
        {"a.kvb", ".kvs", true, "a.kvb.kvs"},
        {"M", ".kvs", true, "M.kvs"},
        {"M.KVS", ".kvs", true, "M.KVS"},
        {"A kvb", ".kvb", true, "A kvb.kvb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompleteFileName(c.name, c.ext, c.ignoreCase), c.expected) << c.name;
}

// Save, read and delete use the name with its own capitals; the existence test does not.
TEST_F(SavedFilesTest, CapitalExtension)
{
    CQX_FileData fd;
    ASSERT_EQ(fd.SaveSceneFile(Other() + "Cap.KVB", Filled(5)), FILE_OK);
    EXPECT_TRUE(fs::exists(Other() + "Cap.KVB"));
    EXPECT_FALSE(fs::exists(Other() + "Cap.KVB.kvb"));
    EXPECT_EQ(fd.ReadSceneFile(Other() + "Cap.KVB"), FILE_OK);
    EXPECT_EQ(fd.SavedFileExists(Other() + "Cap.KVB"), 0) << "looks for Cap.KVB.kvb";
    EXPECT_EQ(fd.SavedFileExists(Other() + "Cap"), 0);
    ASSERT_EQ(fd.SaveSceneFile(Other() + "Cap", Filled(5)), FILE_OK);
    EXPECT_EQ(fd.SavedFileExists(Other() + "Cap"), 1);
    EXPECT_EQ(fd.DeleteSavedFile(Other() + "Cap.KVB"), FILE_OK);
    EXPECT_FALSE(fs::exists(Other() + "Cap.KVB"));
    EXPECT_TRUE(fs::exists(Other() + "Cap.kvb"));

    CQX_FileData machine;
    ASSERT_EQ(machine.SetupPresets(SCENE_VALUE_COUNT), FILE_OK);
    ASSERT_EQ(machine.SaveMachineFile(Other() + "All.KVS"), FILE_OK);
    EXPECT_TRUE(fs::exists(Other() + "All.KVS"));
    EXPECT_EQ(machine.LoadMachineFile(Other() + "All.KVS", 0), FILE_OK);
}

// A scene file is looked for as given, then in the data folder, then in the per-user folder;
// only a place that cannot be opened sends the search on.
TEST_F(SavedFilesTest, SceneFileSearchOrder)
{
    fs::create_directories(User());
    CQX_FileData writer;
    ASSERT_EQ(writer.SaveSceneFile(Data() + "fb", Filled(1)), FILE_CANNOT_CREATE)
        << "FileData is not created by a save";
    fs::create_directories(Data());
    ASSERT_EQ(writer.SaveSceneFile(Data() + "fb", Filled(1)), FILE_OK);
    ASSERT_EQ(writer.SaveSceneFile(User() + "fb", Filled(2)), FILE_OK);

    auto load = [](const std::string& name, int& value) {
        CQX_FileData fd;
        const int rc = fd.LoadSceneFile(name);
        value = fd.m_pValues.empty() ? -1 : fd.m_pValues[0];
        return rc;
    };
    int value = 0;
    EXPECT_EQ(load("fb", value), FILE_OK);
    EXPECT_EQ(value, 1) << "the data folder comes before the per-user folder";

    ASSERT_EQ(writer.SaveSceneFile("fb", Filled(3)), FILE_OK);  // the current folder
    EXPECT_EQ(load("fb.kvb", value), FILE_OK);
    EXPECT_EQ(value, 3);

    fs::remove("fb.kvb");
    fs::remove(Data() + "fb.kvb");
    EXPECT_EQ(load("fb", value), FILE_OK);
    EXPECT_EQ(value, 2);

    // A damaged file in the first place found stops the search.
    WriteText("fb.kvb", "not a scene file");
    EXPECT_EQ(load("fb", value), FILE_CHECK_FAILED);
    fs::remove("fb.kvb");
    WriteText(Data() + "fb.kvb", "not a scene file");
    EXPECT_EQ(load("fb", value), FILE_CHECK_FAILED);

    fs::remove(Data() + "fb.kvb");
    fs::remove(User() + "fb.kvb");
    EXPECT_EQ(load("fb", value), FILE_CANNOT_OPEN);
    EXPECT_EQ(load("", value), FILE_EMPTY_PATH);
}

// An absolute path names one file: the folders are not searched with it.
TEST_F(SavedFilesTest, AbsolutePathsAreNotSearchedElsewhere)
{
    const std::string missing = Other() + "gone.kvb";
    fs::create_directories(User());
    CQX_FileData writer;
    ASSERT_EQ(writer.SaveSceneFile(User() + "gone", Filled(7)), FILE_OK);
    fs::create_directories(Data() + Other());
    ASSERT_EQ(writer.SaveSceneFile(Data() + missing, Filled(8)), FILE_OK);
    ASSERT_EQ(writer.SaveSceneFile(User() + missing, Filled(9)), FILE_CANNOT_CREATE);

    CQX_FileData fd;
    EXPECT_EQ(fd.LoadSceneFile(missing), FILE_CANNOT_OPEN);
    EXPECT_EQ(fd.SavedFileExists(missing), 0);
    EXPECT_EQ(fd.DeleteSavedFile(missing), FILE_CANNOT_OPEN);
    EXPECT_TRUE(fs::exists(Data() + missing));
}

TEST_F(SavedFilesTest, DeleteAndExistence)
{
    CQX_FileData fd;
    EXPECT_EQ(fd.DeleteSavedFile(""), FILE_EMPTY_PATH);
    EXPECT_EQ(fd.DeleteSavedFile("nothing"), FILE_CANNOT_OPEN);

    // Per-user folder when the file is not in the current folder.
    fs::create_directories(User());
    ASSERT_EQ(fd.SaveSceneFile(User() + "mine", Filled(1)), FILE_OK);
    EXPECT_EQ(fd.SavedFileExists("mine"), 1);
    EXPECT_EQ(fd.DeleteSavedFile("mine"), FILE_OK);
    EXPECT_FALSE(fs::exists(User() + "mine.kvb"));
    EXPECT_EQ(fd.SavedFileExists("mine"), 0);

    // The current folder first; the per-user file stays.
    ASSERT_EQ(fd.SaveSceneFile("both", Filled(1)), FILE_OK);
    ASSERT_EQ(fd.SaveSceneFile(User() + "both", Filled(1)), FILE_OK);
    EXPECT_EQ(fd.DeleteSavedFile("both.kvb"), FILE_OK);
    EXPECT_FALSE(fs::exists("both.kvb"));
    EXPECT_TRUE(fs::exists(User() + "both.kvb"));

    // The next delete takes the per-user file; then there is nothing left to delete.
    EXPECT_EQ(fd.DeleteSavedFile("both.kvb"), FILE_OK);
    EXPECT_FALSE(fs::exists(User() + "both.kvb"));
    EXPECT_EQ(fd.DeleteSavedFile("both.kvb"), FILE_CANNOT_OPEN);

    // Only regular files are deleted; a folder of that name ends the search.
    fs::create_directories("dir.kvb/inside");
    EXPECT_EQ(fd.DeleteSavedFile("dir"), FILE_NOT_DELETED);
    EXPECT_TRUE(fs::exists("dir.kvb/inside"));
    EXPECT_EQ(fd.SavedFileExists("dir"), 1);
}

TEST_F(SavedFilesTest, FolderHelpers)
{
    EXPECT_EQ(CQX_FileData::GetExeFolder(), Prog());
    EXPECT_EQ(CQX_FileData::GetDataFolder(), Data());
    EXPECT_EQ(CQX_FileData::GetUserDataFolder(), User());
    EXPECT_EQ(CQX_FileData::GetExeName(), "test_files");

    EXPECT_FALSE(CQX_FileData::FolderExists(Data()));
    EXPECT_EQ(CQX_FileData::CreateFolder(Data()), 1);
    EXPECT_TRUE(CQX_FileData::FolderExists(Data()));
    EXPECT_TRUE(CQX_FileData::FolderExists(Prog() + "FileData"));
    EXPECT_EQ(CQX_FileData::CreateFolder(Data()), 0) << "already there";
    EXPECT_EQ(CQX_FileData::CreateFolder(Other() + "a/b/"), 0) << "parents are not created";

    // Existence is a literal test: a pattern matches nothing.
    WriteText(Other() + "one.kvb", "x");
    EXPECT_TRUE(CQX_FileData::FileExists(Other() + "one.kvb"));
    EXPECT_TRUE(CQX_FileData::FileExists(Other()));
    EXPECT_FALSE(CQX_FileData::FileExists(Other() + "*.kvb"));
    EXPECT_FALSE(CQX_FileData::FileExists(Other() + "on?.kvb"));
    EXPECT_FALSE(CQX_FileData::FileExists(""));
    EXPECT_FALSE(CQX_FileData::FolderExists(Other() + "one.kvb"));
}

}  // namespace

namespace {

// Names of the entries in a folder, hidden ones included.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int FirstValue(const std::string& path)
{
    CQX_FileData fd;
    return fd.ReadSceneFile(path) == FILE_OK ? fd.m_pValues[0] : -1;
}

// A save over a file the user made read-only fails and leaves it as it was, even for an
// account that could write it anyway.
TEST_F(SavedFilesTest, ASaveOverAReadOnlyFileFails)
{
    CQX_FileData fd;
    ASSERT_EQ(fd.SaveSceneFile(Other() + "kept", Filled(1)), FILE_OK);
    const auto before = ReadBytes(Other() + "kept.kvb");
    fs::permissions(Other() + "kept.kvb", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    EXPECT_EQ(fd.SaveSceneFile(Other() + "kept", Filled(2)), FILE_CANNOT_CREATE);
    EXPECT_EQ(ReadBytes(Other() + "kept.kvb"), before);
    EXPECT_EQ(fs::status(Other() + "kept.kvb").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_EQ(fd.SetupPresets(SCENE_VALUE_COUNT), FILE_OK);
    WriteText(Other() + "all.kvs", "old");
    fs::permissions(Other() + "all.kvs", fs::perms::owner_read);
    EXPECT_EQ(fd.SaveMachineFile(Other() + "all"), FILE_CANNOT_CREATE);
    EXPECT_EQ(ReadText(Other() + "all.kvs"), "old");
    EXPECT_EQ(Entries(Other()), (std::vector<std::string>{"all.kvs", "kept.kvb"})) << "no temporary file left";
}

// A save through a symbolic link writes the file the link points to; the link stays a link.
TEST_F(SavedFilesTest, ASaveThroughALinkWritesItsTarget)
{
    CQX_FileData fd;
    fs::create_directories(Other() + "real");
    ASSERT_EQ(fd.SaveSceneFile(Other() + "real/scene", Filled(1)), FILE_OK);
    const struct {
        const char* link;
        std::string target;  // as stored in the link
        std::string written;
    } cases[] = {
        {"relative.kvb", "real/scene.kvb", Other() + "real/scene.kvb"},
        {"absolute.kvb", Other() + "real/scene.kvb", Other() + "real/scene.kvb"},
        {"dangling.kvb", "real/new.kvb", Other() + "real/new.kvb"},
        {"chain.kvb", "relative.kvb", Other() + "real/scene.kvb"},
    };
    int value = 10;
    for (const auto& c : cases) {
        fs::create_symlink(c.target, Other() + c.link);
        ASSERT_EQ(fd.SaveSceneFile(Other() + c.link, Filled(++value)), FILE_OK) << c.link;
        EXPECT_TRUE(fs::is_symlink(Other() + c.link)) << c.link;
        EXPECT_EQ(FirstValue(c.written), value) << c.link;
    }
    EXPECT_EQ(Entries(Other() + "real"), (std::vector<std::string>{"new.kvb", "scene.kvb"}));

    // A link to a read-only file is refused like the file itself.
    fs::permissions(Other() + "real/scene.kvb", fs::perms::owner_read);
    EXPECT_EQ(fd.SaveSceneFile(Other() + "relative.kvb", Filled(99)), FILE_CANNOT_CREATE);
    EXPECT_EQ(FirstValue(Other() + "real/scene.kvb"), 14);
    // A loop of links is no file.
    fs::create_symlink("loop2.kvb", Other() + "loop1.kvb");
    fs::create_symlink("loop1.kvb", Other() + "loop2.kvb");
    EXPECT_EQ(fd.SaveSceneFile(Other() + "loop1.kvb", Filled(1)), FILE_CANNOT_CREATE);
}

// Over the process's file-size limit a save fails like a full disk: the program lives on,
// the old file stays and no temporary file is left. Run in a child process, whose limit
// and signal settings die with it.
TEST_F(SavedFilesTest, ASaveOverTheFileSizeLimitFailsAndKeepsTheOldFile)
{
    {
        CQX_FileData fd;
        ASSERT_EQ(fd.SaveSceneFile(Other() + "big", Filled(1)), FILE_OK);
    }
    const auto before = ReadBytes(Other() + "big.kvb");
    const struct {
        rlim_t limit;
        bool machine;
        int rc;
    } cases[] = {
        {8000, false, FILE_CANNOT_CREATE},
        {16997, false, FILE_CANNOT_CREATE},
        {100000, true, FILE_CANNOT_CREATE},
        {16998, false, FILE_OK},
    };
    for (const auto& c : cases) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = c.limit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            CQX_FileData fd;
            int rc;
            if (c.machine) {
                fd.SetupPresets(SCENE_VALUE_COUNT);
                rc = fd.SaveMachineFile(Other() + "big.kvs");
            } else {
                rc = fd.SaveSceneFile(Other() + "big", Filled(2));
            }
            ::_exit(rc);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "limit " << c.limit << ": ended by signal "
                                       << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), c.rc) << "limit " << c.limit;
        if (c.rc != FILE_OK) {
            EXPECT_EQ(ReadBytes(Other() + "big.kvb"), before) << "limit " << c.limit;
            EXPECT_EQ(Entries(Other()), std::vector<std::string>{"big.kvb"}) << "limit " << c.limit;
        }
    }
    EXPECT_EQ(FirstValue(Other() + "big.kvb"), 2) << "a file just under the limit is written";
}

}  // namespace
