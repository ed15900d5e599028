/*
 * Chooses the transport the link thread talks through. While a test factory is set, it takes
 * precedence over the link type; otherwise HID and TCP pick their own transports, and every other
 * type goes to the serial transport, which is given the type.
 */
#include "device/thread/transport_choice.h"

#include "device/hid/hid_transport.h"
#include "device/link/link_state.h"
#include "device/serial/serial_transport.h"
#include "device/wifi/wifi_transport.h"
#include "platform/guarded.h"

namespace {
Guarded<TransportFactory> g_factory;
}  // namespace

std::shared_ptr<LinkTransport> MakeLinkTransport(int linkType)
{
    if (const TransportFactory factory = g_factory.Get())
        return factory();
    switch (linkType) {
    case LINK_TYPE_HID:
        return std::make_shared<HidLinkTransport>();
    case LINK_TYPE_TCP:
        return std::make_shared<WifiLinkTransport>();
    default:
        return std::make_shared<SerialLinkTransport>(linkType);
    }
}

void SetTransportFactoryForTesting(TransportFactory factory) { g_factory.Set(std::move(factory)); }
