// The lock password checks of the two password prompts, and the two password settings.
//
// Settings (per-user settings file, platform/ini_settings.h):
// - "MasterPasswordHash": the master password, six decimal digits accepted by both prompts
//   beside the user's own password, kept only as a salted hash (pages/password_hash.h).
//   Missing, empty or malformed: there is no master password and nothing matches it.
// - "DefaultLockPassword": six decimal digits; the lock password the parameter defaults
//   hold and the password-change dialog writes back after the master password was used.
//   Missing or not six digits: "000000".
// Neither value is ever shown or logged.
#pragma once

#include "pages/common/main_state.h"
#include "pages/passwords/password_hash.h"

#include <string>

inline constexpr char SETTING_MASTER_PASSWORD[] = "MasterPasswordHash";
inline constexpr char SETTING_DEFAULT_LOCK_PASSWORD[] = "DefaultLockPassword";
inline constexpr char DEFAULT_LOCK_PASSWORD[] = "000000";

// Reads both settings (the main window calls it before the link starts) and hands the default
// lock password to the parameter defaults. Until it is called, the first check reads them.
void LoadLockPasswordSettings();
// Stores the master password's hash in the settings: 1 on success; 0, and nothing changed,
// unless it is six ASCII digits and the file could be written. An empty text removes it.
int SaveMasterPassword(const std::string& digits, int iterations = PASSWORD_HASH_ITERATIONS);

// True only for the configured master password.
bool IsMasterPassword(const std::string& typed);
// g_DefaultPassword: the default lock password as its two PasswordBcd words.
PasswordWords DefaultLockPassword();

bool IsSixDigits(const std::string& text);

// The unit's lock password as the prompts compare it: the six hexadecimal digits of
// PARAM_PASSWORD_HI and _LO (a stored nibble above 9 reads as a letter no one can type).
std::string ExpectedLockPassword();
// Writes both password parameters and marks them for sending, whatever g_LiveSend says.
void StoreLockPassword(const PasswordWords& words);

// The lock button's prompt (mode 0: enter a new password, 1: unlock).
enum class LockPromptOutcome {
    Accept,       // unlock: the password or the master password; set: six digits to lock with
                  // (the master password too, which then becomes the new password)
    WrongLength,  // not six digits: "Password only for six figures!"
    Wrong,        // unlock: six digits that are not the password (the prompt stays silent)
};
LockPromptOutcome CheckLockPrompt(int mode, const std::string& typed, const std::string& expected);

// The password-change dialog: the current password typed.
enum class CurrentPasswordOutcome { User, Master, Wrong };
CurrentPasswordOutcome CheckCurrentPassword(const std::string& typed, const std::string& expected);

// The new password and its confirmation; *out holds the packed words on Ok.
enum class NewPasswordOutcome { Ok, NotSixDigits, Mismatch };
NewPasswordOutcome CheckNewPassword(const std::string& typed, const std::string& again, PasswordWords* out);

// Tests: forget what was loaded, so the next check reads the settings again.
void ForgetLockPasswordSettingsForTesting();
