#include "app/tuning_reads.h"

#include "device/link/link_slots.h"

bool ReadReplacesTuning(int request, bool editsSent)
{
    switch (request) {
    case 0:
        return !editsSent;
    case LINK_REQ_RECALL_PRESET:
    case LINK_REQ_REFRESH:
    case LINK_REQ_LOAD_SCENE_FILE:
    case LINK_REQ_SEND_FILE_PRESET:
    case LINK_REQ_LOAD_MACHINE_FILE:
        return true;
    default:
        // A delete reads to show the presets' names and leaves the tuning; a factory reset the
        // unit confirmed is told by a notification of its own, and one it did not confirm
        // leaves the tuning as it was. The other requests make no full read.
        return false;
    }
}
