// The USB HID way to the unit: claiming it, the reader thread, sending frames as packets of
// reports, and connecting.
#pragma once

#include "device/hid/hid_io.h"
#include "device/link/link_transport.h"

#include <atomic>
#include <cstdint>
#include <string>

// The name of the claim on the unit; one program at a time may drive it.
inline constexpr const char* HID_DEVICE_LOCK_NAME = "HID_VID_4084_PID_4357";

// 1 while the reader thread runs: the HID transport's IsAlive.
extern std::atomic<int> g_HidReaderAlive;

// The unit's device and the reader thread's report buffer.
class CHidCmd {
public:
    virtual ~CHidCmd() = default;
    std::uint8_t m_inputReport[65] = {};  // the reader thread's buffer
    CHidIO m_io;
};

extern CHidCmd g_HidCmd;

// Sends a packet as reports; returns the last WriteReport result (1 for an empty packet).
int WriteHidReports(const std::uint8_t* packet, int length, int* written);
// Wraps one frame in a packet and sends it; g_Connected takes the result.
void SendHidPacket(int m, const std::uint8_t* frame);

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
