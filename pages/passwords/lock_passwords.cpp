#include "pages/passwords/lock_passwords.h"

#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "platform/ini_settings.h"

#include <mutex>
#include <optional>

namespace {

struct Settings {
    bool loaded = false;
    std::optional<PasswordHashRecord> master;  // g_MasterPassword
    PasswordWords defaultWords;                // g_DefaultPassword
};

std::mutex g_lock;
Settings g_settings;

PasswordWords WordsOf(const std::string& digits)
{
    PasswordWords words;
    PasswordBcd(digits, &words);
    return words;
}

// Reads the settings file; the caller holds g_lock.
void LoadLocked()
{
    Settings s;
    s.loaded = true;
    if (const auto record = ReadUserSetting(SETTING_MASTER_PASSWORD); record && !record->empty())
        s.master = ParsePasswordHashRecord(*record);
    const auto digits = ReadUserSetting(SETTING_DEFAULT_LOCK_PASSWORD);
    s.defaultWords = WordsOf(digits && IsSixDigits(*digits) ? *digits : std::string(DEFAULT_LOCK_PASSWORD));
    g_settings = s;
    SetDefaultLockPasswordBcd(s.defaultWords.hi, s.defaultWords.lo);
}

Settings Current()
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (!g_settings.loaded)
        LoadLocked();
    return g_settings;
}

}  // namespace

void LoadLockPasswordSettings()
{
    std::lock_guard<std::mutex> lock(g_lock);
    LoadLocked();
}

int SaveMasterPassword(const std::string& digits, int iterations)
{
    if (!digits.empty() && !IsSixDigits(digits))
        return 0;
    const std::string record = digits.empty() ? std::string() : MakePasswordHashRecord(digits, iterations);
    std::lock_guard<std::mutex> lock(g_lock);
    if (!WriteUserSetting(SETTING_MASTER_PASSWORD, record))
        return 0;
    LoadLocked();
    return 1;
}

bool IsSixDigits(const std::string& text)
{
    if (text.size() != 6)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool IsMasterPassword(const std::string& typed)
{
    // The master password is six digits: nothing else is worth hashing.
    if (!IsSixDigits(typed))
        return false;
    const Settings s = Current();
    return s.master && PasswordMatchesRecord(typed, *s.master);
}

PasswordWords DefaultLockPassword() { return Current().defaultWords; }

std::string ExpectedLockPassword()
{
    return PasswordFromBcd(g_Param[PARAM_PASSWORD_HI].value, g_Param[PARAM_PASSWORD_LO].value);
}

void StoreLockPassword(const PasswordWords& words)
{
    MarkAndStore(PARAM_PASSWORD_HI, words.hi);
    MarkAndStore(PARAM_PASSWORD_LO, words.lo);
}

LockPromptOutcome CheckLockPrompt(int mode, const std::string& typed, const std::string& expected)
{
    // Only six ASCII digits make a password: anything else would be packed into the unit as
    // digits it does not show, and lock the user out. The master password is six digits too.
    if (!IsSixDigits(typed))
        return LockPromptOutcome::WrongLength;
    // Any six digits lock, the master password among them.
    if (mode != 1)
        return LockPromptOutcome::Accept;
    // The slow hash only when the unit's own password did not match.
    return typed == expected || IsMasterPassword(typed) ? LockPromptOutcome::Accept : LockPromptOutcome::Wrong;
}

CurrentPasswordOutcome CheckCurrentPassword(const std::string& typed, const std::string& expected)
{
    // The unit's own password first, so that only a password that is not it waits for the
    // slow hash. An exact comparison: a password the unit holds with letters (read back from
    // nibbles above 9) can still be typed here and then changed.
    if (!typed.empty() && typed == expected)
        return CurrentPasswordOutcome::User;
    if (IsMasterPassword(typed))
        return CurrentPasswordOutcome::Master;
    return CurrentPasswordOutcome::Wrong;
}

NewPasswordOutcome CheckNewPassword(const std::string& typed, const std::string& again, PasswordWords* out)
{
    if (!IsSixDigits(typed))
        return NewPasswordOutcome::NotSixDigits;
    if (typed != again)
        return NewPasswordOutcome::Mismatch;
    PasswordBcd(typed, out);
    return NewPasswordOutcome::Ok;
}

void ForgetLockPasswordSettingsForTesting()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_settings = Settings{};
}
