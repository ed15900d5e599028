// The messages the pages send the main window: a channel chosen, channels paired by their
// speaker roles, an edited value, and the keyboard focus leaving the page by Tab.
#pragma once

#include "platform/win_types.h"

inline constexpr UINT WM_SELECT_CHANNEL = 22324;
inline constexpr UINT WM_AUTO_LINK = 22424;
inline constexpr UINT WM_PAGE_VALUE = 22524;
inline constexpr UINT WM_FOCUS_LEAVE_PAGE = 22724;

// wParam of WM_PAGE_VALUE from the channel page.
inline constexpr WPARAM CHANNEL_PAGE_ID = 20;
