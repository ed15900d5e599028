// The link's notifications to the main window; each goes out only while the link runs.
#pragma once

#include "platform/win_types.h"

// NOTIFY_LINK_STATE, sent: the link waits until the main window has handled it.
void SendLinkState(LPARAM state);
// Any other WM_PARAM_NOTIFY code, posted.
void PostLinkNotify(WPARAM code, LPARAM lParam);
// NOTIFY_ASK_SEND_EDITS for `count` unsent edits, sent: the link waits for the answer. True
// only when the user chose to send them.
bool AskToSendUnsentEdits(int count);
