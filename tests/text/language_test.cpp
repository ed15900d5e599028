/*
 * Tests how the program picks and keeps its language. The pure checks map locale names to Windows
 * locale ids and pick a start language from an ini value and a locale id. The LanguageStart
 * fixture then runs a whole start against the environment and two Language.ini files, one under
 * the program's FileData folder and one in the per-user folder. A switch is expected to go only to
 * the per-user file and to post WM_REFRESH_TEXT to a registered window. The last test forks a
 * child under another account to show that a root-owned ini does not block the user's choice.
 */
#include "device/files/qx_file_data.h"
#include "platform/messages.h"
#include "support/temp_folders.h"
#include "text/lang_text.h"
#include "text/language.h"
#include "text/text_messages.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Expected by these cases: the encoding and an @ part are ignored, case does not matter, and '-'
// counts as '_'. A Chinese name with an unknown region gives 0x0004. C, POSIX, C.UTF-8, empty and
// unknown names give 0.
TEST(Language, LocaleNamesGiveWindowsLocaleIds)
{
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", 0x0804},
        {"zh_TW.Big5", 0x0404},
        {"zh_HK.UTF-8", 0x0C04},
        {"zh_SG.GBK", 0x1004},
        {"zh_MO", 0x1404},
        {"zh-TW", 0x0404},
        {"zh_Hant_HK", 0x0C04},
        {"ZH_cn", 0x0804},
        {"zh", 0x0004},
        {"zh_XX", 0x0004},
        {"en_US.UTF-8", 0x0409},
        {"en_GB@euro", 0x0809},
        {"ja_JP.UTF-8", 0x0411},
        {"de_DE", 0x0407},
        {"C", 0},
        {"POSIX", 0},
        {"C.UTF-8", 0},
        {"", 0},
        {"xx_YY", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleIdFromName(c.name), c.id) << c.name;
}

// Ini values 0, 1 and 2 pick ZH_CN, ZH_TW and EN whatever the locale. Any other value, negative or
// above 2, leaves it to the locale: for example, 7 with 0x0804 gives ZH_CN and 3 with 0x0C04 gives
// ZH_TW. Only 0x0804, 0x0404 and 0x0C04 give Chinese; 0x1004 and 0x1404 give English.
TEST(Language, StartLanguageFromIniThenLocale)
{
    struct Case {
        int ini;
        int locale;
        int lang;
    };
    const Case cases[] = {
        {-1, 0x0804, LANG_ZH_CN}, {-1, 0x0404, LANG_ZH_TW}, {-1, 0x0C04, LANG_ZH_TW}, {-1, 0x1004, LANG_EN},
        {-1, 0x1404, LANG_EN},    {-1, 0x0411, LANG_EN},    {-1, 0, LANG_EN},         {7, 0x0804, LANG_ZH_CN},
        {-3, 0x0404, LANG_ZH_TW}, {3, 0x0C04, LANG_ZH_TW},  {0, 0x0409, LANG_ZH_CN},  {1, 0x0804, LANG_ZH_TW},
        {2, 0x0804, LANG_EN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseStartLanguage(c.ini, c.locale), c.lang) << c.ini << " " << std::hex << c.locale;
}

// The environment and folders of a program start.
class LanguageStart : public TempFolders {
protected:
    void SetUp() override
    {
        TempFolders::SetUp();
        // Clears all three locale variables so the host's locale cannot decide a start. Each is
        // saved with a set flag, so TearDown restores an unset variable as unset.
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            saved.push_back({var, v ? v : "", v != nullptr});
            unsetenv(var);
        }
        // g_Language is global; it is put back afterwards so one test's language does not carry
        // into the next.
        savedLanguage = g_Language.load();
    }
    void TearDown() override
    {
        for (const auto& s : saved) {
            if (s.set)
                setenv(s.name, s.value.c_str(), 1);
            else
                unsetenv(s.name);
        }
        g_Language = savedLanguage;
        TempFolders::TearDown();
    }
    void Ini(const std::string& folder, const std::string& value)
    {
        // The file holds a section named after the executable with a single Language key.
        WriteText(folder + "Language.ini", "[" + CQX_FileData::GetExeName() + "]\nLanguage=" + value + "\n");
    }
    int Start()
    {
        // Every start begins from the same value, so the result reflects this start alone and not
        // an earlier call in the same test.
        g_Language = -1;
        SetStartLanguage();
        return g_Language.load();
    }
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved;
    std::int8_t savedLanguage = LANG_EN;
};

TEST_F(LanguageStart, LocaleDecidesWithoutIni)
{
    setenv("LANG", "zh_HK.UTF-8", 1);
    EXPECT_EQ(Start(), LANG_ZH_TW);
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Start(), LANG_EN);
    setenv("LANG", "zh_SG.UTF-8", 1);
    EXPECT_EQ(Start(), LANG_EN);
    // Precedence is built up one variable at a time: LC_MESSAGES over LANG, then LC_ALL over both.
    // With all three unset the start falls back to English.
    setenv("LC_MESSAGES", "zh_CN.UTF-8", 1);
    EXPECT_EQ(Start(), LANG_ZH_CN) << "LC_MESSAGES before LANG";
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(Start(), LANG_ZH_TW) << "LC_ALL before everything";
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(Start(), LANG_EN);
    EXPECT_FALSE(std::filesystem::exists(Data())) << "nothing is written at start";
}

TEST_F(LanguageStart, IniDecidesWhenItHoldsALanguage)
{
    setenv("LANG", "zh_CN.UTF-8", 1);
    Ini(Data(), "2");
    EXPECT_EQ(Start(), LANG_EN);
    // 7 and -3 are not languages, so the zh_CN locale decides both starts.
    Ini(Data(), "7");
    EXPECT_EQ(Start(), LANG_ZH_CN);
    Ini(Data(), "-3");
    EXPECT_EQ(Start(), LANG_ZH_CN);
    Ini(Data(), "2");
    // The per-user ini wins over the program folder's. A negative per-user value falls through to
    // the program folder's 2, not to the locale.
    Ini(User(), "1");
    EXPECT_EQ(Start(), LANG_ZH_TW) << "the user's choice before the program folder's default";
    Ini(User(), "-3");
    EXPECT_EQ(Start(), LANG_EN) << "a negative per-user value lets the default speak";
}

// A switch stores the language for the next start and asks the main window to re-text.
TEST_F(LanguageStart, SwitchStoresAndPostsRefresh)
{
    // Stands in for the main window: it records every message the queue delivers to it.
    struct Recorder : MessageHandler {
        std::vector<std::tuple<UINT, WPARAM, LPARAM>> got;
        LRESULT HandleMessage(UINT msg, WPARAM w, LPARAM l) override
        {
            got.emplace_back(msg, w, l);
            return 0;
        }
    } recorder;
    ManualMessageQueue queue;
    const HWND mainWnd = RegisterMessageTarget(&recorder, &queue);

    setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_EQ(Start(), LANG_ZH_CN);
    SwitchLanguage(LANG_EN, mainWnd);
    EXPECT_EQ(g_Language.load(), LANG_EN);
    // The stored setting uses the ini numbering, so 2 means English.
    EXPECT_EQ(CQX_FileData::ReadLanguageSetting(), 2);
    // The refresh is posted, not sent: nothing is recorded until this thread pumps the queue.
    queue.PumpPending();
    ASSERT_EQ(recorder.got.size(), 1u);
    EXPECT_EQ(recorder.got[0], std::make_tuple(WM_REFRESH_TEXT, WPARAM{0}, LPARAM{0}));
    EXPECT_EQ(Start(), LANG_EN) << "the next start is in English whatever the locale";

    SwitchLanguage(LANG_ZH_TW, mainWnd);
    EXPECT_EQ(Start(), LANG_ZH_TW);
    // 5 is not a language; the language and the stored setting stay ZH_TW. Pumping the two queued
    // switches yields 2 messages in all, so this switch posts nothing.
    SwitchLanguage(5, mainWnd);
    EXPECT_EQ(g_Language.load(), LANG_ZH_TW);
    EXPECT_EQ(CQX_FileData::ReadLanguageSetting(), 1);
    queue.PumpPending();
    EXPECT_EQ(recorder.got.size(), 2u);

    EXPECT_FALSE(std::filesystem::exists(Data())) << "nothing is written beside the program";

    // No per-user folder can be had: the switch holds for this run only.
    std::filesystem::remove_all(root / "xdg");
    // A plain file at root/xdg blocks creating the per-user folder. The switch still changes the
    // language and posts a refresh, making 3 messages.
    WriteText((root / "xdg").string(), "in the way");
    SwitchLanguage(LANG_EN, mainWnd);
    EXPECT_EQ(g_Language.load(), LANG_EN);
    queue.PumpPending();
    EXPECT_EQ(recorder.got.size(), 3u);
    UnregisterMessageTarget(mainWnd);
}

// An ini beside the program is the default of an installation: the user's switches never
// write it, writable or not, and the user's choice wins at the next start.
TEST_F(LanguageStart, TheProgramFolderIniIsADefaultThatSwitchesLeaveAlone)
{
    namespace fs = std::filesystem;
    setenv("LANG", "zh_CN.UTF-8", 1);
    Ini(Data(), "1");
    const std::string original = ReadText(Data() + "Language.ini");
    EXPECT_EQ(Start(), LANG_ZH_TW);
    // A window handle of 0 gives the switch no window to notify.
    SwitchLanguage(LANG_EN, 0);
    EXPECT_EQ(Start(), LANG_EN);
    // With the program folder's ini read-only, the switch to ZH_CN must still go to the per-user
    // ini as Language=0 and leave the program folder's file byte for byte.
    fs::permissions(Data() + "Language.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    SwitchLanguage(LANG_ZH_CN, 0);
    EXPECT_EQ(Start(), LANG_ZH_CN);
    EXPECT_EQ(ReadText(Data() + "Language.ini"), original);
    EXPECT_EQ(ReadText(User() + "Language.ini"), "[" + CQX_FileData::GetExeName() + "]\nLanguage=0\n");
}

// The program folder and its ini were made by an administrator's run; a user's run cannot
// write them. The user's run is a child process under another account.
TEST_F(LanguageStart, TheChoiceSurvivesAnIniMadeByAnAdministratorsRun)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "playing the administrator needs root; the read-only case covers this account";
    namespace fs = std::filesystem;
    constexpr uid_t kUser = 65534;  // an account without rights of its own
    Ini(Data(), "0");               // owned by root, writable by root only
    // Lets the unprivileged child pass through root to reach the program folder's ini and xdg.
    fs::permissions(root, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::create_directories(root / "xdg");
    // The child must own xdg to create its per-user folder there.
    ASSERT_EQ(::chown((root / "xdg").c_str(), kUser, kUser), 0);
    setenv("LANG", "zh_CN.UTF-8", 1);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Groups and gid are dropped before the uid, because after setuid the process can no
        // longer change them. Exit code 100 cannot be mistaken for a language value.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kUser) != 0 || ::setuid(kUser) != 0)
            ::_exit(100);
        SwitchLanguage(LANG_EN, 0);
        ::_exit(Start());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The child's exit code carries the language its own start chose.
    EXPECT_EQ(WEXITSTATUS(status), LANG_EN);
    EXPECT_EQ(ReadText(Data() + "Language.ini"), "[" + CQX_FileData::GetExeName() + "]\nLanguage=0\n");
}

}  // namespace
