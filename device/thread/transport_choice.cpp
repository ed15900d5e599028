#include "device/thread/transport_choice.h"

#include "device/hid/hid_connect.h"
#include "device/link/link_state.h"

std::shared_ptr<LinkTransport> MakeLinkTransport(int linkType)
{
    switch (linkType) {
    case LINK_TYPE_HID:
        return std::make_shared<HidLinkTransport>();
    default:
        return nullptr;
    }
}
