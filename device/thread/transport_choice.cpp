#include "device/thread/transport_choice.h"

#include "device/hid/hid_transport.h"
#include "device/link/link_state.h"
#include "device/serial/serial_transport.h"
#include "device/wifi/wifi_transport.h"

#include <mutex>

namespace {
std::mutex g_factoryLock;
TransportFactory g_factory;
}  // namespace

std::shared_ptr<LinkTransport> MakeLinkTransport(int linkType)
{
    {
        std::lock_guard<std::mutex> lock(g_factoryLock);
        if (g_factory)
            return g_factory();
    }
    switch (linkType) {
    case LINK_TYPE_HID:
        return std::make_shared<HidLinkTransport>();
    case LINK_TYPE_TCP:
        return std::make_shared<WifiLinkTransport>();
    default:
        return std::make_shared<SerialLinkTransport>(linkType);
    }
}

void SetTransportFactoryForTesting(TransportFactory factory)
{
    std::lock_guard<std::mutex> lock(g_factoryLock);
    g_factory = std::move(factory);
}
