// CRC-16/MODBUS: start 0xFFFF, reflected polynomial 0xA001, no final XOR.
// Link frames carry it high byte first; the preset files store it as their format says.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

std::uint16_t Crc16Modbus(std::size_t length, const std::uint8_t* bytes);

// The CRC's register change for each byte value.
extern const std::array<std::uint16_t, 256> kCrc16ModbusTable;

// The register after one more byte.
inline std::uint16_t Crc16ModbusStep(std::uint16_t reg, std::uint8_t byte)
{
    return static_cast<std::uint16_t>((reg >> 8) ^ kCrc16ModbusTable[(reg ^ byte) & 0xFF]);
}

// The CRC of n bytes of a stream (up to 255, the longest frame), from the registers of one
// run of Crc16ModbusStep over the stream, whatever its start value, just before and just
// after those bytes. The CRC is linear, so this costs four lookups however long the span is.
std::uint16_t Crc16ModbusOfSpan(std::uint16_t before, std::uint16_t after, std::uint8_t n);
