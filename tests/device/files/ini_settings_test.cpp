// The program's own ini settings: the language ini read and written in the per-user and
// program folders.
#include "device/files/qx_file_data.h"
#include "platform/ini_file.h"
#include "support/temp_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

using IniTest = TempFolders;

// The ini beside the program ("FileData/Language.ini") is a default an installation may
// bring; the per-user ini holds the user's own choice and is read first.
TEST_F(IniTest, ThePerUserIniIsReadFirstTheProgramFoldersIsTheDefault)
{
    const std::string section = CQX_FileData::GetExeName();
    EXPECT_EQ(CQX_FileData::ReadLanguageSetting(), -1) << "no ini anywhere";

    WriteText(Data() + "Language.ini", "[" + section + "]\nLanguage=1\n");
    EXPECT_EQ(CQX_FileData::ReadLanguageSetting(), 1) << "the default when the user chose nothing";
    WriteText(User() + "Language.ini", "[" + section + "]\nLanguage=2\n");
    EXPECT_EQ(CQX_FileData::ReadLanguageSetting(), 2);
    WriteText(User() + "Language.ini", "[" + section + "]\nLanguage=0\n");
    EXPECT_EQ(CQX_FileData::ReadLanguageSetting(), 0);
    WriteText(User() + "Language.ini", "[" + section + "]\nLanguage=7\n");
    EXPECT_EQ(CQX_FileData::ReadLanguageSetting(), 7) << "read as it is; the caller bounds it";
    WriteText(User() + "Language.ini", "[" + section + "]\nLanguage=-3\n");
    EXPECT_EQ(CQX_FileData::ReadLanguageSetting(), 1) << "negative: the default decides";
    WriteText(User() + "Language.ini", "[SomeoneElse]\nLanguage=2\n");
    EXPECT_EQ(CQX_FileData::ReadLanguageSetting(), 1);
}

// Installed in a system folder and run by root, the program must leave that folder as it is:
// every setting goes to the per-user folder, which is created (private) for it.
TEST_F(IniTest, WritesOnlyIntoThePerUserFolder)
{
    const std::string section = CQX_FileData::GetExeName();
    fs::remove_all(root / "xdg");
    EXPECT_EQ(CQX_FileData::WriteIniInt("Language", "Language", 2), 1);
    EXPECT_EQ(CQX_FileData::WriteIniString("Other", "Key", "text"), 1);
    EXPECT_TRUE(fs::is_empty(Prog())) << "no FileData folder beside the program";
    EXPECT_EQ(ReadText(User() + "Language.ini"), "[" + section + "]\nLanguage=2\n");
    EXPECT_EQ(ReadText(User() + "Other.ini"), "[" + section + "]\nKey=text\n");
    EXPECT_EQ(fs::status(User()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(CQX_FileData::ReadLanguageSetting(), 2);

    // A writable ini beside the program is read, never written.
    WriteText(Data() + "Language.ini", "[" + section + "]\nLanguage=1\n");
    EXPECT_EQ(CQX_FileData::WriteIniInt("Language", "Language", 0), 1);
    EXPECT_EQ(ReadText(Data() + "Language.ini"), "[" + section + "]\nLanguage=1\n");
    EXPECT_EQ(ReadText(User() + "Language.ini"), "[" + section + "]\nLanguage=0\n");
    EXPECT_EQ(CQX_FileData::ReadLanguageSetting(), 0);
}

// No per-user folder can be had: nothing is written anywhere, and the caller hears so.
TEST_F(IniTest, WithoutAPerUserFolderNothingIsWritten)
{
    fs::remove_all(root / "xdg");
    WriteText((root / "xdg").string(), "in the way");
    EXPECT_EQ(CQX_FileData::WriteIniInt("Language", "Language", 1), 0);
    EXPECT_TRUE(fs::is_empty(Prog()));
    EXPECT_EQ(CQX_FileData::ReadLanguageSetting(), -1);
}

TEST_F(IniTest, WriteKeepsTheRestOfTheFile)
{
    const std::string section = CQX_FileData::GetExeName();
    WriteText(User() + "Language.ini", "; kept\r\n[Other]\r\nx=1\r\n[" + section + "]\r\nLanguage=0\r\nMore=1\r\n");
    EXPECT_EQ(CQX_FileData::WriteIniInt("Language", "Language", 1), 1);
    EXPECT_EQ(ReadText(User() + "Language.ini"),
              "; kept\r\n[Other]\r\nx=1\r\n[" + section + "]\r\nLanguage=1\r\nMore=1\r\n");
}

}  // namespace
