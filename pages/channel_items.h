// Items of the output-channel page: the lParam of its WM_PAGE_VALUE, the argument of its
// GetItemValue and ShowItemValue, and its order for keyboard navigation.
#pragma once

inline constexpr int CHAN_ITEM_MASTER_VOLUME = 0;
inline constexpr int CHAN_ITEM_MASTER_MUTE = 1;
inline constexpr int CHAN_ITEM_LEVEL = 2;   // + ch
inline constexpr int CHAN_ITEM_DELAY = 18;  // + ch
inline constexpr int CHAN_ITEM_PHASE = 34;  // + ch
inline constexpr int CHAN_ITEM_MUTE = 50;   // + ch
inline constexpr int CHAN_ITEM_TYPE = 66;   // + ch
inline constexpr int CHAN_ITEM_3D = 82;
inline constexpr int CHAN_ITEM_DBB = 83;
inline constexpr int CHAN_ITEM_BRIDGE = 84;
// RefreshText takes items 0..CHAN_TEXT_ITEM_LAST.
inline constexpr int CHAN_TEXT_ITEM_LAST = 89;

// Function buttons of the page the main window touches (m_btnFunction indices).
inline constexpr int CHAN_BTN_RESET_OUT = 17;
inline constexpr int CHAN_BTN_LINK_OUT = 18;
inline constexpr int CHAN_BTN_LOCK = 19;
inline constexpr int CHAN_FUNCTION_BUTTONS = 27;
