// The one place that turns g_LinkType into a transport.
#pragma once

#include "device/link/link_transport.h"

#include <memory>

// The transport for a link type; nullptr for a type without one.
std::shared_ptr<LinkTransport> MakeLinkTransport(int linkType);
