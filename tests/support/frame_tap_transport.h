// A transport for tests: every frame the link sends goes to a function instead of a device.
#pragma once

#include "device/link/link_transport.h"

#include <cstdint>
#include <functional>
#include <memory>

class FrameTapTransport : public LinkTransport {
public:
    using Tap = std::function<void(const std::uint8_t* frame, int length)>;
    // alive: whether a reply can come (a receiver runs behind the tap).
    FrameTapTransport(Tap tap, bool alive) : m_tap(std::move(tap)), m_alive(alive) {}

    TransportTimings Timings() const override { return HID_TIMINGS; }
    void Connect() override {}
    void SendFrame(const std::uint8_t* frame, int length) override
    {
        if (m_tap)
            m_tap(frame, length);
    }
    int IsAlive() override { return m_alive ? 1 : 0; }
    void Close() override {}
    void Release() override {}

private:
    Tap m_tap;
    bool m_alive;
};

// Installs a tap as the link's transport; nullptr tap removes the transport.
inline void InstallFrameTap(FrameTapTransport::Tap tap, bool alive)
{
    SetLinkTransport(tap ? std::make_shared<FrameTapTransport>(std::move(tap), alive) : nullptr);
}
