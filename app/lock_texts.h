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
