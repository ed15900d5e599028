#include "device/link/link_slots.h"

#include "device/params/param_map.h"
#include "device/params/param_store.h"

#include <array>
#include <mutex>

std::atomic<int> g_LinkRequest[LINK_REQ_COUNT];

namespace {
// Each slot's request, captured when the slot was raised; the lock pairs it with the slot.
std::mutex g_requestLock;
std::array<LinkRequestData, LINK_REQ_COUNT> g_requests;
}  // namespace

bool RaiseLinkRequest(int k) { return RaiseLinkRequest(k, g_Param[PARAM_PRESET_CMD].value); }

bool RaiseLinkRequest(int k, int preset) { return RaiseLinkRequest(k, LinkRequestData{preset, {}}); }

bool RaiseLinkRequest(int k, const LinkRequestData& data)
{
    if (k <= 0 || k >= LINK_REQ_COUNT)
        return false;
    std::lock_guard<std::mutex> lock(g_requestLock);
    if (g_LinkRequest[k] > 0)
        return false;
    g_requests[k] = data;
    g_requests[k].preset &= 0xFF;
    g_LinkRequest[k] = 1;
    return true;
}

std::optional<LinkRequestData> TakeLinkRequest(int k)
{
    if (k <= 0 || k >= LINK_REQ_COUNT)
        return std::nullopt;
    std::lock_guard<std::mutex> lock(g_requestLock);
    if (g_LinkRequest[k] <= 0)
        return std::nullopt;
    g_LinkRequest[k] = 0;
    return g_requests[k];
}
