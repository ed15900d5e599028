// The texts of the two password prompts.
#pragma once

#include "text/lang_text.h"

// Texts of the lock prompt, one per language, each picked as TXT[lang] with CurrentLanguage().
inline constexpr LangText TXT_PW_TIP{"提示!", "提示!", "Tip!"};
inline constexpr LangText TXT_PW_ENTER_SIX{"请输入6位数密码", "請輸入6位數密碼",
                                           "Please enter your six-digit password"};
// First button in unlock mode; mode 0 shows TXT_PW_OK.
inline constexpr LangText TXT_PW_UNLOCK{"确定", "確定", "Unlock"};
// Second button in mode 0, which only closes the prompt.
inline constexpr LangText TXT_PW_EXIT{"退出", "退出", "exit"};
// Second button in unlock mode, which asks before resetting the unit.
inline constexpr LangText TXT_PW_RESET{"清除数据", "清除數據", "reset"};
// Shown by both dialogs when the typed password is not six digits.
inline constexpr LangText TXT_PW_SIX_FIGURES{"密码只能为六位数!", "密碼只能為六位數!",
                                             "Password only for six figures!"};

// Texts of the password check dialog; the label gets a ':' added.
inline constexpr LangText TXT_PW_PASSWORD{"密码", "密碼", "Password"};
inline constexpr LangText TXT_PW_OK{"确定", "確定", "OK"};
inline constexpr LangText TXT_PW_NEW{"修改密码:", "修改密碼:", "New PW:"};
inline constexpr LangText TXT_PW_CONFIRM{"确认密码:", "確認密碼:", "Confirm PW:"};
inline constexpr LangText TXT_PW_CHANGE{"修改密码", "修改密碼", "Change PW"};
// The change button's second stage, which stores the new password.
inline constexpr LangText TXT_PW_SURE{"确定修改", "確定修改", "Sure to modify"};
inline constexpr LangText TXT_PW_WRONG{"密码错误!", "密碼錯誤!", "Wrong password!"};
inline constexpr LangText TXT_PW_MISMATCH{"新密码不一致!", "新密碼不一致!", "The new passwords don't match!"};
