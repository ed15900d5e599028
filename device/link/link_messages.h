// The message the link sends the main window, WM_PARAM_NOTIFY, with its codes: a parameter
// that came from the unit, the end of an operation or a full read, the unit asking for its
// password, a change of the link's state, a factory reset the unit confirmed, the progress
// window hidden, a choice of WiFi unit, the edits a new connection found unsent.
#pragma once

#include "platform/win_types.h"

inline constexpr UINT WM_PARAM_NOTIFY = WM_USER + 1;  // 1025

// wParam of WM_PARAM_NOTIFY.
inline constexpr WPARAM NOTIFY_PARAM = 0;
inline constexpr WPARAM NOTIFY_OP_DONE = 1;
// A full read ended: lParam the request slot whose sequence read, 0 for a new connection's.
inline constexpr WPARAM NOTIFY_SYNC_DONE = 2;
inline constexpr WPARAM NOTIFY_ASK_PASSWORD = 3;
inline constexpr WPARAM NOTIFY_LINK_STATE = 4;
// The unit confirmed a factory reset: the window shows the reset from here on.
inline constexpr WPARAM NOTIFY_RESET_DONE = 5;
inline constexpr WPARAM NOTIFY_PROGRESS_HIDDEN = 8;
inline constexpr WPARAM NOTIFY_CHOOSE_WIFI = 10;
// Sent once a new connection's unit is identified and free, before its first read, when edits
// wait that the unit has not taken; lParam their number. The answer IDYES sends them to the
// unit; any other answer (0 from a closed bridge too) lets the unit's values replace them.
inline constexpr WPARAM NOTIFY_ASK_SEND_EDITS = 11;

// lParam of NOTIFY_LINK_STATE.
inline constexpr LPARAM LINK_STATE_CONNECTED = 0;
inline constexpr LPARAM LINK_STATE_DISCONNECTED = 1;
inline constexpr LPARAM LINK_STATE_STARTING = 3;
