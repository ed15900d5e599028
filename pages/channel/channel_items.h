// Items of the output-channel page: the lParam of its WM_PAGE_VALUE, the argument of its
// GetItemValue and ShowItemValue, and its order for keyboard navigation; with the page's
// control ids, function buttons, pictures and captions.
#pragma once

#include "platform/win_types.h"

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
// Items 0..CHAN_ITEM_LAST carry a value; GetItemValue of any other item is 0.
inline constexpr int CHAN_ITEM_LAST = CHAN_ITEM_BRIDGE;
// RefreshText takes items 0..CHAN_TEXT_ITEM_LAST.
inline constexpr int CHAN_TEXT_ITEM_LAST = 89;
// Text items of RefreshText beyond the value items.
inline constexpr int CHAN_TEXT_CAPTIONS = 86;  // CH1..CH16, "Delay:", Reset Out, Link Out
inline constexpr int CHAN_TEXT_LOCK = 87;      // Lock Out / LockedOut
inline constexpr int CHAN_TEXT_UNIT = 88;      // "Unit", unit captions and the unit combo
inline constexpr int CHAN_TEXT_VOLUME = 89;    // "Volume"

// Function buttons (m_btnFunction indices).
inline constexpr int CHAN_BTN_LINK_FIRST = 0;    // + channel: link-group editor of CH1..CH12
inline constexpr int CHAN_BTN_LINK_ACTIVE = 12;  // link buttons 0..11 act; 12..15 only toggle
inline constexpr int CHAN_BTN_SYSTEM = 16;
inline constexpr int CHAN_BTN_RESET_OUT = 17;
inline constexpr int CHAN_BTN_LINK_OUT = 18;
inline constexpr int CHAN_BTN_LOCK = 19;
inline constexpr int CHAN_BTN_3D = 20;
inline constexpr int CHAN_BTN_DBB = 21;
inline constexpr int CHAN_BTN_UNIT_MS = 22;  // 22, 23, 24: ms, cm, inch
inline constexpr int CHAN_BTN_UNIT_CM = 23;
inline constexpr int CHAN_BTN_UNIT_INCH = 24;
inline constexpr int CHAN_BTN_MASTER_MUTE = 25;
inline constexpr int CHAN_BTN_BRIDGE = 26;
inline constexpr int CHAN_FUNCTION_BUTTONS = 27;

inline constexpr int CHAN_PICTURES = 21;
inline constexpr int CHAN_LABELS = 24;

// Control ids: the message number of each control's notification (wParam its index).
inline constexpr UINT IDC_CHAN_SELECT = 3024;
inline constexpr UINT IDC_CHAN_TYPE = 3124;
inline constexpr UINT IDC_CHAN_DELAY_LABEL = 3224;
inline constexpr UINT IDC_CHAN_PHASE = 4024;
inline constexpr UINT IDC_CHAN_MUTE = 5024;
inline constexpr UINT IDC_CHAN_LEVEL_BOX = 6024;
inline constexpr UINT IDC_CHAN_LEVEL_FADER = 7024;
inline constexpr UINT IDC_CHAN_DELAY_BOX = 8024;
inline constexpr UINT IDC_CHAN_MASTER_FADER = 9024;
inline constexpr UINT IDC_CHAN_MASTER_BOX = 9124;
inline constexpr UINT IDC_CHAN_UNIT_COMBO = 9224;
inline constexpr UINT IDC_CHAN_PICTURE = 9324;
inline constexpr UINT IDC_CHAN_FUNCTION = 10024;
inline constexpr UINT IDC_CHAN_LABEL = 11024;

// Speaker-type menu commands: ID_SPEAKER_TYPE_FIRST + type, type 0..31. They share the
// numbers of the label id range; the page receives them as messages of these numbers.
inline constexpr UINT ID_SPEAKER_TYPE_FIRST = 11024;
