// The password settings (master password as a salted hash, default lock password) and the
// decisions of the two password prompts.
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "pages/passwords/lock_passwords.h"
#include "support/temp_folders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// hashlib.pbkdf2_hmac('sha256', b'123456', bytes.fromhex('0011..ff'), 1000)
const char kMaster123456[] = "pbkdf2-sha256$1000$00112233445566778899aabbccddeeff$"
                             "5f96a43ec085d7e812c2d0fc4b797107078dce886b2ddcb376e63c5b07cdbac0";

// Fixture that runs each test in fresh temporary folders and keeps the cached password settings
// and the process-wide parameter state from carrying over between tests.
class LockPasswords : public TempFolders {
protected:
    void SetUp() override
    {
        TempFolders::SetUp();
        ForgetLockPasswordSettingsForTesting();
    }
    void TearDown() override
    {
        // The cached settings, the default lock password and g_LiveSend are global, so they are
        // reset here or they would leak into later tests.
        ForgetLockPasswordSettingsForTesting();
        SetDefaultLockPasswordBcd(0, 0);
        g_LiveSend = 1;
        TempFolders::TearDown();
    }
    // Writes the per-user Settings.ini as a [Settings] section header followed by the given key
    // lines.
    void WriteSettings(const std::string& body) { WriteText(User() + "Settings.ini", "[Settings]\n" + body); }
};

}  // namespace

TEST_F(LockPasswords, WithoutSettingsNoMasterPasswordAndTheDefaultIsZeros)
{
    // With no settings file, no input counts as the master password, not six zeros and not the
    // empty string.
    for (const char* typed : {"000000", "123456", "", "999999"})
        EXPECT_FALSE(IsMasterPassword(typed)) << typed;
    const PasswordWords w = DefaultLockPassword();
    EXPECT_EQ(w.hi, 0);
    EXPECT_EQ(w.lo, 0);
}

TEST_F(LockPasswords, SettingsGiveTheMasterPasswordAndTheDefaultLockPassword)
{
    WriteSettings(std::string("MasterPasswordHash=") + kMaster123456 + "\nDefaultLockPassword=246810\n");
    LoadLockPasswordSettings();
    EXPECT_TRUE(IsMasterPassword("123456"));
    for (const char* typed : {"123457", "12345", "1234567", "", "12345a", "023456"})
        EXPECT_FALSE(IsMasterPassword(typed)) << typed;

    const PasswordWords w = DefaultLockPassword();
    // The six digits of 246810 are packed one hex digit per decimal digit: the first two go into
    // hi as 0x24, the last four into lo as 0x6810.
    EXPECT_EQ(w.hi, 0x24);
    EXPECT_EQ(w.lo, 0x6810);
    // The parameter defaults take the setting.
    LoadParamDefaults();
    EXPECT_EQ(g_Param[PARAM_PASSWORD_HI].value, 0x24);
    EXPECT_EQ(g_Param[PARAM_PASSWORD_LO].value, 0x6810);
}

TEST_F(LockPasswords, EmptyOrBrokenSettingsFallBack)
{
    // Each body pairs a bad master entry with a bad default: an empty value, a plain password
    // instead of a record, a record with too short a salt and key, letters, five digits and an
    // empty default must all leave no master password and a default of zeros.
    const struct {
        const char* body;
    } cases[] = {
        {"MasterPasswordHash=\nDefaultLockPassword=12ab56\n"},
        {"MasterPasswordHash=123456\nDefaultLockPassword=12345\n"},  // a plain password is no record
        {"MasterPasswordHash=pbkdf2-sha256$1000$00$00\nDefaultLockPassword=\n"},
    };
    for (const auto& c : cases) {
        WriteSettings(c.body);
        LoadLockPasswordSettings();
        EXPECT_FALSE(IsMasterPassword("123456")) << c.body;
        EXPECT_EQ(DefaultLockPassword().hi, 0) << c.body;
        EXPECT_EQ(DefaultLockPassword().lo, 0) << c.body;
    }
}

TEST_F(LockPasswords, SavedMasterPasswordIsAPrivateSaltedHash)
{
    // SaveMasterPassword returns 0 and keeps nothing for letters or for fewer than six digits, and
    // returns 1 once it has written the record; the second argument is the iteration count, which
    // shows up in the saved record.
    EXPECT_EQ(SaveMasterPassword("12a456", 1000), 0);
    EXPECT_EQ(SaveMasterPassword("12345", 1000), 0);
    EXPECT_EQ(SaveMasterPassword("654321", 1000), 1);
    EXPECT_TRUE(IsMasterPassword("654321"));
    EXPECT_FALSE(IsMasterPassword("123456"));

    const std::string file = ReadText(User() + "Settings.ini");
    EXPECT_EQ(file.find("654321"), std::string::npos);
    EXPECT_NE(file.find("MasterPasswordHash=pbkdf2-sha256$1000$"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat((User() + "Settings.ini").c_str(), &st), 0);
    // The settings file must be readable and writable by its owner only, mode 0600.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Read back fresh, as at the next start.
    ForgetLockPasswordSettingsForTesting();
    EXPECT_TRUE(IsMasterPassword("654321"));
    // An empty text removes it.
    EXPECT_EQ(SaveMasterPassword(""), 1);
    // After the empty save above, which relies on the default iteration count, the earlier master
    // password no longer matches.
    EXPECT_FALSE(IsMasterPassword("654321"));
}

TEST_F(LockPasswords, ExpectedPasswordIsTheHexReadBack)
{
    const struct {
        std::uint16_t hi, lo;
        const char* text;
    } cases[] = {
        {0x12, 0x3456, "123456"}, {0x00, 0x0000, "000000"}, {0xAB, 0xCDEF, "ABCDEF"}, {0x1F2, 0x0009, "F20009"}};
    for (const auto& c : cases) {
        g_Param[PARAM_PASSWORD_HI].value = c.hi;
        g_Param[PARAM_PASSWORD_LO].value = c.lo;
        EXPECT_EQ(ExpectedLockPassword(), c.text);
    }
}

TEST_F(LockPasswords, StoringAPasswordMarksBothWordsEvenWithLiveSendOff)
{
    g_LiveSend = 0;
    g_Param[PARAM_PASSWORD_HI].dirty = 0;
    g_Param[PARAM_PASSWORD_LO].dirty = 0;
    // StoreLockPassword sets both values and both dirty flags whatever g_LiveSend says.
    StoreLockPassword(PasswordWords{0x98, 0x7654});
    EXPECT_EQ(g_Param[PARAM_PASSWORD_HI].value, 0x98);
    EXPECT_EQ(g_Param[PARAM_PASSWORD_LO].value, 0x7654);
    EXPECT_EQ(g_Param[PARAM_PASSWORD_HI].dirty, 1);
    EXPECT_EQ(g_Param[PARAM_PASSWORD_LO].dirty, 1);
}

TEST_F(LockPasswords, LockPromptDecisions)
{
    WriteSettings(std::string("MasterPasswordHash=") + kMaster123456 + "\n");
    LoadLockPasswordSettings();
    using O = LockPromptOutcome;
    const struct {
        int mode;
        const char* typed;
        const char* expected;
        O outcome;
    } cases[] = {
        {1, "246810", "246810", O::Accept},  // the unit's password
        {1, "246811", "246810", O::Wrong},   // one place differs: silent
        {1, "146810", "246810", O::Wrong},
        {1, "123456", "246810", O::Accept},  // the master password, whatever is stored
        {1, "12345", "246810", O::WrongLength},
        {1, "", "246810", O::WrongLength},
        {1, "2468100", "246810", O::WrongLength},
        {1, "12AB34", "12AB34", O::WrongLength},  // letters are never a password
        {0, "135790", "246810", O::Accept},       // set mode: any six digits
        {0, "123456", "246810", O::Accept},       // the master password like any six digits
        {0, "1357", "246810", O::WrongLength},
        {0, "13579a", "246810", O::WrongLength},
        {0, "１２３４５６", "246810", O::WrongLength},  // full-width digits are not ASCII
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckLockPrompt(c.mode, c.typed, c.expected), c.outcome) << c.mode << " " << c.typed;
}

TEST_F(LockPasswords, ChangeDialogDecisions)
{
    WriteSettings(std::string("MasterPasswordHash=") + kMaster123456 + "\n");
    LoadLockPasswordSettings();
    // CheckCurrentPassword tells the unit's own password (User) from the master password (Master);
    // unlike the prompt it also compares letters, so a stored 12AB34 can be confirmed here.
    EXPECT_EQ(CheckCurrentPassword("246810", "246810"), CurrentPasswordOutcome::User);
    EXPECT_EQ(CheckCurrentPassword("123456", "246810"), CurrentPasswordOutcome::Master);
    EXPECT_EQ(CheckCurrentPassword("246811", "246810"), CurrentPasswordOutcome::Wrong);
    EXPECT_EQ(CheckCurrentPassword("", "246810"), CurrentPasswordOutcome::Wrong);
    // A password the unit holds with letters can still be typed here, and then changed.
    EXPECT_EQ(CheckCurrentPassword("12AB34", "12AB34"), CurrentPasswordOutcome::User);

    using N = NewPasswordOutcome;
    const struct {
        const char* typed;
        const char* again;
        N outcome;
        std::uint16_t hi, lo;
    } cases[] = {
        {"975310", "975310", N::Ok, 0x97, 0x5310},
        {"000000", "000000", N::Ok, 0x00, 0x0000},
        {"97531", "97531", N::NotSixDigits, 0, 0},
        {"97531a", "97531a", N::NotSixDigits, 0, 0},  // would be packed as the digits 975311
        {"ABCDEF", "ABCDEF", N::NotSixDigits, 0, 0},
        {"975310", "975311", N::Mismatch, 0, 0},
        {"975310", "", N::Mismatch, 0, 0},
    };
    for (const auto& c : cases) {
        // The words start at zero, so every refused case also checks that they stay at 0,0; for Ok
        // they carry the packed digits, for example 975310 as hi 0x97 and lo 0x5310.
        PasswordWords w{0, 0};
        EXPECT_EQ(CheckNewPassword(c.typed, c.again, &w), c.outcome) << c.typed;
        EXPECT_EQ(w.hi, c.hi) << c.typed;
        EXPECT_EQ(w.lo, c.lo) << c.typed;
    }
}
