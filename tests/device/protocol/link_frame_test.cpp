// Frames to the unit, byte for byte.
#include "device/protocol/crc16.h"
#include "device/protocol/link_frame.h"
#include "device/protocol/link_protocol.h"
#include "sim/sim_unit.h"

#include <gtest/gtest.h>

using sim::Bytes;

// Expected bytes are the start byte 0x80, a length byte of payload size plus 3, the command, the
// payload, then the CRC high byte first; the two-byte payload 0F CD gives length byte 05.
TEST(LinkFrame, KnownFramesByteForByte)
{
    struct Case {
        std::uint8_t command;
        Bytes payload;
        Bytes frame;
    } cases[] = {
        {LINK_CMD_READ_PARAMS, {0x0F, 0xCD}, {0x80, 0x05, 0x06, 0x0F, 0xCD, 0x76, 0x01}},  // read 4045
        {LINK_CMD_IDENTIFY, {}, {0x80, 0x03, 0x00, 0xD8, 0x70}},
        {LINK_CMD_WRITE_PARAMS, {0x07, 0x29, 0x17, 0x70}, {0x80, 0x07, 0x03, 0x07, 0x29, 0x17, 0x70, 0xD7, 0x01}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildLinkFrame(static_cast<int>(c.payload.size()), c.command, c.payload.data()), c.frame);
}

TEST(LinkFrame, LongPayloadsCarryLengthByteFF)
{
    // 249 lies just below the point where the length byte stops tracking the size, 250 sits on it
    // and 300 lies past it.
    for (int n : {249, 250, 300}) {
        Bytes payload(static_cast<std::size_t>(n), 0x11);
        const Bytes f = BuildLinkFrame(n, LINK_CMD_WIFI_TEXT, payload.data());
        ASSERT_EQ(f.size(), static_cast<std::size_t>(n + 5));
        // 249 gives 252; from 250 up the byte is 0xFF, though the frame still holds n + 5 bytes.
        EXPECT_EQ(f[1], n >= 250 ? 0xFF : n + 3) << n;
        // The CRC always covers the n + 3 bytes before it.
        const std::uint16_t crc = Crc16Modbus(static_cast<std::size_t>(n + 3), f.data());
        // The CRC is stored high byte then low byte, as in the known frames above.
        EXPECT_EQ(f[n + 3], crc >> 8);
        EXPECT_EQ(f[n + 4], crc & 0xFF);
    }
}
