/*
 * Connects to the unit over serial by cycling through the listed ports until one answers a probe,
 * and maps the LinkTransport calls onto the serial port functions; the link type chooses the
 * timings and the rule for a free unit.
 */
#include "device/serial/serial_transport.h"

#include "device/link/link_notify.h"
#include "device/link/link_requests.h"
#include "device/link/link_state.h"
#include "device/link/link_timings.h"
#include "device/serial/serial_port.h"
#include "device/serial/serial_ports.h"

void ConnectSerial()
{
    const LinkTimings& t = g_LinkTimings;
    while (g_LinkRunning) {
        LinkSleep(t.serialPortStepMs);
        const std::string port = NextComPort();
        if (!port.empty() && OpenComPort(port)) {
            // A port that gave no answer stays open until the next OpenComPort, which closes it
            // first.
            const bool answered = ProbeUnit(t.probeWaitMs, ProbeMark::Clear);
            if (!g_LinkRunning || answered)
                return;
        }
        // After the last port, or when none is listed, the loop waits before NextComPort rebuilds
        // the list.
        if (port.empty() || ComPortsExhausted())
            LinkSleep(t.serialRescanMs);
    }
}

TransportTimings SerialLinkTransport::Timings() const
{
    return m_linkType == LINK_TYPE_SERIAL_SLOW ? SERIAL_SLOW_TIMINGS : SERIAL_TIMINGS;
}

void SerialLinkTransport::SendFrame(const std::uint8_t* frame, int length)
{
    // With no port open the frame is dropped; the written count is not looked at.
    if (g_SerialOpen)
        SerialWrite(length, frame);
}

int SerialLinkTransport::IsAlive() { return g_SerialOpen.load(); }

void SerialLinkTransport::Close() { CloseComPort(); }

// Close and Release both close the port; a second close finds no port and does nothing.
void SerialLinkTransport::Release() { CloseComPort(); }

bool SerialLinkTransport::UnitIsFree(std::uint16_t presence) const
{
    if (m_linkType == LINK_TYPE_SERIAL_PRESENCE3)
        return UnitIsFreeOnLinkType4(presence);
    return LinkTransport::UnitIsFree(presence);
}
