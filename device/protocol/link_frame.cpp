/*
 * Lays out one outgoing frame in a zero-filled vector of n + 5 bytes, with a negative n counted as
 * 0.
 */
#include "device/protocol/link_frame.h"

#include "device/protocol/crc16.h"
#include "device/protocol/link_protocol.h"

std::vector<std::uint8_t> BuildLinkFrame(int n, std::uint8_t command, const std::uint8_t* payload)
{
    if (n < 0)
        n = 0;
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(n + LINK_FRAME_OVERHEAD), 0);
    frame[0] = LINK_FRAME_START;
    frame[1] = n >= 250 ? 0xFF : static_cast<std::uint8_t>(n + 3);
    frame[2] = command;
    for (int i = 0; i < n; ++i)
        frame[3 + i] = payload[i];
    // The CRC covers the start byte through the last payload byte. With n = 2 that is five bytes,
    // and the CRC is written at indices 5 and 6.
    const std::uint16_t crc = Crc16Modbus(static_cast<std::size_t>(n + 3), frame.data());
    frame[3 + n] = static_cast<std::uint8_t>(crc >> 8);
    frame[4 + n] = static_cast<std::uint8_t>(crc & 0xFF);
    return frame;
}
