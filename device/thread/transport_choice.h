// The one place that turns g_LinkType into a transport.
#pragma once

#include "device/link/link_transport.h"

#include <functional>
#include <memory>

// The transport for a link type: USB HID for LINK_TYPE_HID, the WiFi module for
// LINK_TYPE_TCP, a serial port for every other type.
std::shared_ptr<LinkTransport> MakeLinkTransport(int linkType);

// Tests run the link thread over another way to the unit: while set, MakeLinkTransport
// returns what the factory makes, whatever the type. nullptr restores the normal choice.
using TransportFactory = std::function<std::shared_ptr<LinkTransport>()>;
void SetTransportFactoryForTesting(TransportFactory factory);
