// Shared numbers of the link-group windows.
#pragma once

#include "platform/win_types.h"

// Posted by a link window to itself: wParam parameter number, lParam its value.
inline constexpr UINT WM_SHOW_PARAM = 22924;
// lParam of WM_REFRESH_TEXT that re-texts the whole window.
inline constexpr int TEXT_ITEM_ALL = 33;
