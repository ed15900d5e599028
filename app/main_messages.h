// What the main window posts itself: lParam of WM_SELECT_CHANNEL that keeps the channel
// shown and only brings the page up to date.
#pragma once

#include "pages/page_messages.h"

inline constexpr LPARAM SELECT_KEEP_CHANNEL = 0xFFF;
