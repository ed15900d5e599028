/*
 * Keeps the one current transport behind a mutex, so any thread can swap or fetch it, and supplies
 * the default host-presence rule.
 */
#include "device/link/link_transport.h"

#include "device/protocol/link_protocol.h"

#include <mutex>

namespace {
std::mutex g_transportLock;
std::shared_ptr<LinkTransport> g_transport;
}  // namespace

bool LinkTransport::UnitIsFree(std::uint16_t presence) const
{
    return presence == HOST_PRESENCE_FREE || presence == HOST_PRESENCE_THIS_HOST;
}

void SetLinkTransport(std::shared_ptr<LinkTransport> transport)
{
    std::lock_guard<std::mutex> lock(g_transportLock);
    g_transport = std::move(transport);
}

std::shared_ptr<LinkTransport> CurrentLinkTransport()
{
    std::lock_guard<std::mutex> lock(g_transportLock);
    // The caller gets its own shared_ptr, which keeps the transport alive after a later swap.
    return g_transport;
}
