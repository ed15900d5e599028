/*
 * Every notification is dropped while g_LinkRunning is 0. SendLinkState and AskToSendUnsentEdits
 * block in SendMessage until the main window answers, while PostLinkNotify queues its message and
 * returns at once.
 */
#include "device/link/link_notify.h"

#include "device/link/link_messages.h"
#include "device/link/link_state.h"
#include "platform/messages.h"

void SendLinkState(LPARAM state)
{
    if (g_LinkRunning)
        SendMessage(g_pMainWnd.load(), WM_PARAM_NOTIFY, NOTIFY_LINK_STATE, state);
}

void PostLinkNotify(WPARAM code, LPARAM lParam)
{
    if (g_LinkRunning)
        PostMessage(g_pMainWnd.load(), WM_PARAM_NOTIFY, code, lParam);
}

bool AskToSendUnsentEdits(int count)
{
    return g_LinkRunning &&
           SendMessage(g_pMainWnd.load(), WM_PARAM_NOTIFY, NOTIFY_ASK_SEND_EDITS, static_cast<LPARAM>(count)) == IDYES;
}
