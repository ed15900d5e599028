// Texts of the main window's lock flow.
#pragma once

#include "text/lang_text.h"

// The unit did not acknowledge the unlock (the link paused, down or busy): the window stays
// locked.
inline constexpr LangText TXT_UNLOCK_NOT_REACHED{
    "解锁没有送达设备，设备仍处于锁定状态。请连接设备后再试一次。",
    "解鎖沒有送達設備，設備仍處於鎖定狀態。請連接設備後再試一次。",
    "The unlock did not reach the unit: the unit is still locked. Connect the unit and try again.",
};

// The unit did not acknowledge the lock or its password (the link paused, down or busy): the
// window stays unlocked, and so does the unit.
inline constexpr LangText TXT_LOCK_NOT_REACHED{
    "加密没有送达设备，设备没有被锁定。请连接设备后再试一次。",
    "加密沒有送達設備，設備沒有被鎖定。請連接設備後再試一次。",
    "The lock did not reach the unit: the unit is not locked. Connect the unit and try again.",
};

// The lock prompt was opened to set a new password, and the unit locked (a recalled preset,
// the unit itself) before OK: nothing is written, the unit keeps its own password.
inline constexpr LangText TXT_LOCKED_WHILE_ASKED{
    "设备在输入密码时已被锁定：新密码没有设置，设备的锁定没有改变。",
    "設備在輸入密碼時已被鎖定：新密碼沒有設置，設備的鎖定沒有改變。",
    "The unit was locked while the prompt was open: the new password was not set, and the unit's lock is "
    "unchanged.",
};

// The lock prompt was opened to unlock, and the unit reported itself unlocked before OK:
// nothing is written.
inline constexpr LangText TXT_UNLOCKED_WHILE_ASKED{
    "设备在输入密码时已被解锁：没有做任何更改。",
    "設備在輸入密碼時已被解鎖：沒有做任何更改。",
    "The unit was unlocked while the prompt was open: nothing was changed.",
};

// The unlock prompt's reset was confirmed, and the unit reported itself unlocked meanwhile:
// the reset was asked for only as the way out of the lock, so the unit's data is kept.
inline constexpr LangText TXT_RESET_NOT_NEEDED{
    "设备在询问时已被解锁：数据没有被清除。",
    "設備在詢問時已被解鎖：數據沒有被清除。",
    "The unit was unlocked while the question was open: its data was not reset.",
};
