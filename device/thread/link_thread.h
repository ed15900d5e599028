// The link thread: connects to the unit, identifies it, reads its image, then keeps it in
// step with the PC's table and serves the request slots the windows raise.
#pragma once

#include "device/link/link_slots.h"
#include "platform/win_types.h"

// Starts the link for the main window (handle of its message target).
void StartLink(HWND mainWnd);
// Stops the link: wakes every wait, closes the transport, joins the threads. Nothing of
// the link touches a window after it returns.
void StopLink();
bool IsLinkThreadRunning();
