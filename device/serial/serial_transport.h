// The unit on a serial port behind the link's transport interface.
#pragma once

#include "device/link/link_transport.h"

// Tries the listed ports in turn until one answers the probe read; returns when connected
// or when the link stops. Rebuilds the list after the last port.
void ConnectSerial();

class SerialLinkTransport : public LinkTransport {
public:
    // linkType: LINK_TYPE_SERIAL_SLOW, LINK_TYPE_SERIAL_PRESENCE3 or any other serial type.
    explicit SerialLinkTransport(int linkType) : m_linkType(linkType) {}

    TransportTimings Timings() const override;
    void Connect() override { ConnectSerial(); }
    void SendFrame(const std::uint8_t* frame, int length) override;
    int IsAlive() override;
    void Close() override;
    void Release() override;
    bool UnitIsFree(std::uint16_t presence) const override;

private:
    int m_linkType;
};
