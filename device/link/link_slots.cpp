#include "device/link/link_slots.h"

#include "device/params/param_map.h"
#include "device/params/param_store.h"

std::atomic<int> g_LinkRequest[LINK_REQ_COUNT];

namespace {
// The preset each slot acts on, captured when the slot was raised.
std::atomic<int> g_requestPreset[LINK_REQ_COUNT];
}  // namespace

void RaiseLinkRequest(int k) { RaiseLinkRequest(k, g_Param[PARAM_PRESET_CMD].value); }

void RaiseLinkRequest(int k, int preset)
{
    if (k <= 0 || k >= LINK_REQ_COUNT)
        return;
    g_requestPreset[k] = preset & 0xFF;
    g_LinkRequest[k] = 1;
}

int RequestedPreset(int k)
{
    if (k <= 0 || k >= LINK_REQ_COUNT)
        return 0;
    return g_requestPreset[k].load();
}
