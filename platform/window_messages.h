// Window messages between the link, the main window and the pages, and the notification
// codes of WM_PARAM_NOTIFY.
#pragma once

#include "platform/win_types.h"

inline constexpr UINT WM_PARAM_NOTIFY = WM_USER + 1;  // 1025
inline constexpr UINT WM_SELECT_CHANNEL = 22324;
inline constexpr UINT WM_AUTO_LINK = 22424;
inline constexpr UINT WM_PAGE_VALUE = 22524;
inline constexpr UINT WM_REFRESH_TEXT = 22624;
inline constexpr UINT WM_FOCUS_LEAVE_PAGE = 22724;

// wParam of WM_PARAM_NOTIFY.
inline constexpr WPARAM NOTIFY_PARAM = 0;
inline constexpr WPARAM NOTIFY_OP_DONE = 1;
inline constexpr WPARAM NOTIFY_SYNC_DONE = 2;
inline constexpr WPARAM NOTIFY_ASK_PASSWORD = 3;
inline constexpr WPARAM NOTIFY_LINK_STATE = 4;
inline constexpr WPARAM NOTIFY_PROGRESS_HIDDEN = 8;
inline constexpr WPARAM NOTIFY_CHOOSE_WIFI = 10;

// lParam of NOTIFY_LINK_STATE.
inline constexpr LPARAM LINK_STATE_CONNECTED = 0;
inline constexpr LPARAM LINK_STATE_DISCONNECTED = 1;
inline constexpr LPARAM LINK_STATE_STARTING = 3;

// wParam of WM_PAGE_VALUE from the channel page; lParam of WM_SELECT_CHANNEL keeping the channel.
inline constexpr WPARAM CHANNEL_PAGE_ID = 20;
inline constexpr LPARAM SELECT_KEEP_CHANNEL = 0xFFF;
