/*
 * Gates each command on the connection, the link pause, a free request slot and the data lock, and
 * shows every refusal in a message box.
 */
#include "pages/common/unit_gate.h"

#include "device/link/link_slots.h"
#include "device/link/link_state.h"
#include "pages/common/main_state.h"
#include "text/message_boxes.h"
#include "text/text_table.h"

bool UnitReadyForCommand()
{
    if (g_Connected != 1) {
        ShowMessage(MB_OK, Text(TXT_NO_DEVICE));
        return false;
    }
    if (g_LinkPause != 0) {
        ShowMessage(MB_OK | MB_ICONWARNING, TXT_LINK_PAUSED_RESUME_FIRST.Get());
        return false;
    }
    return true;
}

// Short-circuits, so the slot is never checked for an absent or paused unit.
bool UnitReadyFor(int slot) { return UnitReadyForCommand() && RequestSlotFree(slot); }

bool RefusedForLockedData()
{
    if (g_Locked != 1)
        return false;
    ShowMessage(MB_OK, Text(TXT_DATA_ENCRYPTED));
    return true;
}
