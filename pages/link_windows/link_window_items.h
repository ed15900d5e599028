// Shared numbers of the link-group windows.
#pragma once

#include "platform/win_types.h"

// Posted by a link window to itself: wParam parameter number, lParam its value.
inline constexpr UINT WM_SHOW_PARAM = 22924;
// lParam of WM_REFRESH_TEXT that re-texts the whole window.
inline constexpr int TEXT_ITEM_ALL = 33;

// Control ids of the link windows' strips: every control of a kind shares one id (the
// message number of its notifications) and tells itself apart by its index.
inline constexpr UINT IDC_LINK_KNOB = 3924;    // delay or high-pass knob ch, level or low-pass knob 100 + ch
inline constexpr UINT IDC_LINK_BOX = 4034;     // value boxes
inline constexpr UINT IDC_LINK_BUTTON = 4134;  // strip buttons
inline constexpr UINT IDC_LINK_LABEL = 3824;   // labels (they send nothing)
inline constexpr UINT IDC_LINK_RESET = 10024;  // Reset Link
inline constexpr int LINK_SECOND_KNOB_INDEX = 100;
// Item numbers of a link window's values: ch for the first value of channel ch (level or
// high-pass frequency), LINK_SECOND_ITEM + ch for its second (delay or low-pass frequency).
inline constexpr int LINK_SECOND_ITEM = 16;
