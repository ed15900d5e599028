// One way to the unit: USB HID, a serial port, TCP, or a test's frame tap. The link thread
// has one made from g_LinkType when it starts (device/thread/transport_choice.cpp, the only
// place that looks at the link type); the link above talks to it only through this
// interface.
#pragma once

#include "device/link/link_timings.h"
#include "device/protocol/link_protocol.h"

#include <cstdint>
#include <memory>

class LinkTransport {
public:
    virtual ~LinkTransport() = default;
    // Reply waits and miss rule of this way to the unit, at their real values (the link
    // scales them); the tables are in link_timings.h.
    virtual TransportTimings Timings() const = 0;
    // Claims, opens and probes the unit; returns when connected or when the link stops.
    // Every probe begins a new connection (BeginConnection).
    virtual void Connect() = 0;
    // Sends one whole frame; the transport updates g_Connected from the outcome.
    virtual void SendFrame(const std::uint8_t* frame, int length) = 0;
    // 1 while a reply can come at all (the receiver runs).
    virtual int IsAlive() = 0;
    // The link is stopping: closes the way out and lets the receiver end.
    virtual void Close() = 0;
    // After the link thread ended: waits for the receiver and lets every claim go.
    virtual void Release() = 0;
    // Whether the host-presence value read at connect leaves the unit to this program:
    // 0 (no host) or 1 (this program's heartbeat). On link type 4 (a serial link) the
    // accepted values are 0 and 3 instead: the serial transport made for that type
    // overrides this with UnitIsFreeOnLinkType4.
    virtual bool UnitIsFree(std::uint16_t presence) const;
    // Whether the unit is asked to stream its whole image before a full read (not over TCP).
    virtual bool StreamsWholeImage() const { return true; }
    // Whether the WiFi module's texts go to the unit as frames from the poll loop (not over
    // TCP, where the discovery thread sends them as datagrams).
    virtual bool CarriesModuleTextFrames() const { return true; }
};

// The host-presence rule of link type 4: 0 and 3 leave the unit to this program.
inline bool UnitIsFreeOnLinkType4(std::uint16_t presence)
{
    return presence == HOST_PRESENCE_FREE || presence == HOST_PRESENCE_THIS_HOST_LINK4;
}

// The transport of the link (none before the link selects one). Any thread.
void SetLinkTransport(std::shared_ptr<LinkTransport> transport);
std::shared_ptr<LinkTransport> CurrentLinkTransport();
