// The unit's WiFi module behind the link's transport interface: discovery, the user's choice
// among several units, the TCP connection and its probe.
#pragma once

#include "device/link/link_transport.h"

// Starts discovery anew and waits until a unit is free or already held by this PC, lets the
// user choose when several answered, connects and probes; returns when connected or when
// the link stops. Never restarts a stopped link.
void ConnectWifi();

class WifiLinkTransport : public LinkTransport {
public:
    TransportTimings Timings() const override { return TCP_TIMINGS; }
    void Connect() override { ConnectWifi(); }
    // A frame that finds the unit silent first reconnects and pings it.
    void SendFrame(const std::uint8_t* frame, int length) override;
    int IsAlive() override;
    void Close() override;
    // Also ends the discovery.
    void Release() override;
    bool StreamsWholeImage() const override { return false; }
    // The module's texts go out from the discovery thread as datagrams.
    bool CarriesModuleTextFrames() const override { return false; }
};
