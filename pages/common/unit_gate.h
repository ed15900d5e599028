// The check every command that acts on the unit makes before it asks its question.
#pragma once

#include "text/lang_text.h"

// The link is held paused by the user: the command waits until it is resumed.
inline constexpr LangText TXT_LINK_PAUSED_RESUME_FIRST{
    "连接已暂停，请先点击连接按钮恢复连接，再执行此操作。",
    "連接已暫停，請先點擊連接按鈕恢復連接，再執行此操作。",
    "The link is paused. Resume it first (click the connection button), then try again.",
};

// True when a unit is connected and the link runs. Otherwise says why in a box in the UI
// language ("No Device!", or that the paused link must be resumed first) and returns false,
// so that nothing is asked, raised or shown for a unit that is not there.
bool UnitReadyForCommand();

// A command of request slot `slot` may go ahead: the unit is ready (UnitReadyForCommand) and
// no request of the same kind still waits for the link. Otherwise a box says why.
bool UnitReadyFor(int slot);

// While the unit's data is locked, says "Current data is encrypted" in a box and returns
// true: a command that would change the tuning the lock protects, or take it off the unit,
// stops there.
bool RefusedForLockedData();
