// The message a language switch posts to the main window, which passes it on to the open
// windows so that each sets its texts again.
#pragma once

#include "platform/win_types.h"

inline constexpr UINT WM_REFRESH_TEXT = 22624;
