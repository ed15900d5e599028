#include "device/protocol/crc16.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Crc16Modbus, KnownValues)
{
    struct Case {
        const char* bytes;
        std::size_t len;
        std::uint16_t crc;
    } cases[] = {
        {"123456789", 9, 0x4B37},  // the published check value
        {"", 0, 0xFFFF},
        {"\x01\x03\x00\x00\x00\x0A", 6, 0xCDC5},  // Modbus RTU request: sent as C5 CD on Modbus
    };
    for (const auto& c : cases)
        EXPECT_EQ(Crc16Modbus(c.len, reinterpret_cast<const std::uint8_t*>(c.bytes)), c.crc) << c.bytes;
}
