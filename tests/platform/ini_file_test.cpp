#include "platform/ini_file.h"
#include "device/files/qx_file_data.h"
#include "support/temp_folders.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(ProfileText, Reading)
{
    const std::string text = "; settings\n"
                             "[Other]\n"
                             "Language=9\n"
                             "[ orvan ]\r\n"
                             "  LANGUAGE =  1  \r\n"
                             "Quoted=\"a b\"\n"
                             "noequals\n"
                             "[Orvan]\n"
                             "Late=3\n";
    EXPECT_EQ(ProfileGetString(text, "Orvan", "Language"), "1");
    EXPECT_EQ(ProfileGetString(text, "other", "language"), "9");
    EXPECT_EQ(ProfileGetString(text, "Orvan", "Quoted"), "a b");
    EXPECT_EQ(ProfileGetString(text, "Orvan", "noequals"), std::nullopt);
    EXPECT_EQ(ProfileGetString(text, "Orvan", "Late"), std::nullopt) << "only the first section of a name";
    EXPECT_EQ(ProfileGetString(text, "Missing", "Language"), std::nullopt);
    EXPECT_EQ(ProfileGetString("", "Orvan", "Language"), std::nullopt);
    EXPECT_EQ(ProfileGetString("Language=1\n[Orvan]\n", "Orvan", "Language"), std::nullopt);
}

TEST(ProfileText, Writing)
{
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"", "[Orvan]\nLanguage=2\n"},
        {"[Orvan]\nLanguage=0\n", "[Orvan]\nLanguage=2\n"},
        {"[orvan]\n language = 0 ; old\nOther=5\n", "[orvan]\nLanguage=2\nOther=5\n"},
        {"[Orvan]\nOther=5\n\n[Next]\nk=v\n", "[Orvan]\nOther=5\nLanguage=2\n\n[Next]\nk=v\n"},
        {"[Orvan]\nOther=5", "[Orvan]\nOther=5\nLanguage=2\n"},
        {"[Orvan]", "[Orvan]\nLanguage=2\n"},
        {"[Next]\r\nk=v\r\n", "[Next]\r\nk=v\r\n[Orvan]\r\nLanguage=2\r\n"},
        {"[Next]\nk=v", "[Next]\nk=v\n[Orvan]\nLanguage=2\n"},
        {"; comment\n", "; comment\n[Orvan]\nLanguage=2\n"},
    };
    for (const Case& c : cases) {
        const std::string after = ProfileSetString(c.before, "Orvan", "Language", "2");
        EXPECT_EQ(after, c.after) << c.before;
        EXPECT_EQ(ProfileGetString(after, "Orvan", "Language"), "2") << c.before;
    }
}

TEST(ProfileText, Integers)
{
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"2", 2},   {" -3", -3}, {"+1", 1},   {"0x2", 2},  {"0X1f", 31},         {"0b10", 2},
        {"7z", 7},  {"abc", 0},  {"-", 0},    {"0x", 0},   {"4294967295", -1},   {"4294967298", 2},
        {"12 3", 12}, {"08", 8}, {"-0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileParseInt(c.text), c.value) << c.text;
}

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
