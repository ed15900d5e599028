#include "device/link/locked_unit_rules.h"

#include "device/link/link_slots.h"
#include "device/params/param_map.h"
#include "device/protocol/link_protocol.h"

bool RecordWritableWhileLocked(int number, std::uint16_t value)
{
    switch (number) {
    case PARAM_LOCK:  // the unlock (and the lock written again)
    case PARAM_MASTER_VOLUME:
    case PARAM_MASTER_MUTE:
    case PARAM_MAIN_SOURCE:
    case PARAM_DBB:  // the mix source
    case PARAM_BOOT_SOURCE:
    case PARAM_PROBE:
    case PARAM_HOST_PRESENCE:
        return true;
    case PARAM_PRESET_CMD: {
        // A recall, or a name read parked in the register; any other value stores or names.
        const int command = value & 0xFF00;
        return command == PRESET_CMD_FLAG_RECALL || command == PRESET_CMD_FLAG_READ_NAME;
    }
    case PARAM_DEVICE_CMD:
        return value == UNIT_CMD_FACTORY_RESET;  // a preset delete is closed
    default:
        return false;
    }
}

bool RequestRunsWhileLocked(int k)
{
    switch (k) {
    case 3:  // no sequence: nothing but the common ending
    case LINK_REQ_RECALL_PRESET:
    case LINK_REQ_REFRESH:
    case LINK_REQ_READ_PRESET_NAME:
    case LINK_REQ_CALL_ALT:  // a recall of the alternative preset
    case LINK_REQ_FACTORY_RESET:
        return true;
    case LINK_REQ_SAVE_SCENE_FILE:    // carries the tuning off the unit
    case LINK_REQ_LOAD_SCENE_FILE:    // changes it
    case LINK_REQ_SEND_FILE_PRESET:   // changes it
    case LINK_REQ_SAVE_PRESET_NAME:   // stores the tuning into a preset
    case LINK_REQ_SAVE_ALT:           // the same, into the alternative preset
    case LINK_REQ_DELETE_PRESET:      // erases a preset
    case LINK_REQ_SAVE_MACHINE_FILE:  // carries every preset off the unit
    case LINK_REQ_LOAD_MACHINE_FILE:  // changes every preset
    case LINK_REQ_UPGRADE_DSP1:       // the firmware upgrades and the check block write
    case LINK_REQ_UPGRADE_PANEL:
    case LINK_REQ_UPGRADE_DSP4:
    case LINK_REQ_UPGRADE_DSP5:
    case LINK_REQ_UPGRADE_COMM:
    case LINK_REQ_CHECK_BLOCK:
    default:
        return false;
    }
}
