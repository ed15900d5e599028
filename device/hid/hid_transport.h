// Connecting over USB HID: claiming the unit, the reader thread and the probe.
#pragma once

#include "device/link/link_transport.h"

#include <cstdint>
#include <string>

// The name of the claim on the unit; one program at a time may drive it.
inline constexpr const char* HID_DEVICE_LOCK_NAME = "HID_VID_4084_PID_4357";

// Claims, opens and probes the unit; returns when connected or when the link stops.
void ConnectHid();
// Closes the write handle; the reader ends with the link.
void CloseHid();
// Waits for the reader thread to end and closes the device (after the link stopped).
void JoinHidReader();
// Lets the claim go (the link has stopped).
void ReleaseDeviceLock();

// The USB HID way to the unit behind the link's transport interface.
class HidLinkTransport : public LinkTransport {
public:
    TransportTimings Timings() const override { return HID_TIMINGS; }
    void Connect() override { ConnectHid(); }
    void SendFrame(const std::uint8_t* frame, int length) override;
    int IsAlive() override;
    void Close() override { CloseHid(); }
    void Release() override
    {
        JoinHidReader();
        ReleaseDeviceLock();
    }
};
