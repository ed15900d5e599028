// One way to the unit: USB HID, a serial port, TCP, or a test's frame tap. The link thread
// selects one from g_LinkType when it starts; the link above talks to it only through this
// interface and never tests the link type itself.
#pragma once

#include <cstdint>
#include <memory>

// Reply waits and the miss rule of a transport, taken over at every connection attempt.
struct TransportTimings {
    int readWaitMs;
    int writeWaitMs;
    int replyWaitMs;
    int silenceMs;  // a frame sent after this much silence counts as a miss
    int maxMiss;
};

inline constexpr TransportTimings HID_TIMINGS{100, 800, 200, 1500, 4};
inline constexpr TransportTimings SERIAL_SLOW_TIMINGS{100, 500, 1000, 3000, 14};
inline constexpr TransportTimings TCP_TIMINGS{1000, 2000, 1000, 3000, 14};

class LinkTransport {
public:
    virtual ~LinkTransport() = default;
    virtual TransportTimings Timings() const = 0;
    // Claims, opens and probes the unit; returns when connected or when the link stops.
    virtual void Connect() = 0;
    // Sends one whole frame; the transport updates g_Connected from the outcome.
    virtual void SendFrame(const std::uint8_t* frame, int length) = 0;
    // 1 while a reply can come at all (the receiver runs).
    virtual int IsAlive() = 0;
    // The link is stopping: closes the way out and lets the receiver end.
    virtual void Close() = 0;
    // After the link thread ended: waits for the receiver and lets every claim go.
    virtual void Release() = 0;
    // Whether the host-presence register leaves the unit to this program.
    virtual bool UnitIsFree(std::uint16_t presence) const;
    // Whether the unit is asked to stream its whole image before a full read (not over TCP).
    virtual bool StreamsWholeImage() const { return true; }
};

// The transport of the link (none before the link selects one). Any thread.
void SetLinkTransport(std::shared_ptr<LinkTransport> transport);
std::shared_ptr<LinkTransport> CurrentLinkTransport();
