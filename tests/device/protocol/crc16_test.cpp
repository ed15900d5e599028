#include "device/protocol/crc16.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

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

TEST(Crc16Modbus, OfASpanFromTheRunningRegister)
{
    // Random bytes; runs over them from two start values; spans of every length at
    // several offsets, checked against the CRC computed over the span itself.
    std::vector<std::uint8_t> bytes(1500);
    std::uint32_t x = 12345;
    for (auto& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    for (std::uint16_t start : {std::uint16_t{0}, std::uint16_t{0xBEEF}}) {
        std::vector<std::uint16_t> reg{start};  // reg[i]: the register before byte i
        for (auto b : bytes)
            reg.push_back(Crc16ModbusStep(reg.back(), b));
        for (std::size_t at : {0u, 1u, 77u, 1000u})
            for (std::size_t n = 0; at + n <= bytes.size() && n <= 255; ++n)
                ASSERT_EQ(Crc16ModbusOfSpan(reg[at], reg[at + n], static_cast<std::uint8_t>(n)),
                          Crc16Modbus(n, bytes.data() + at))
                    << "start " << start << ", offset " << at << ", length " << n;
    }
}
