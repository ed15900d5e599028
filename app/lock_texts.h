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
