// CRC-16/MODBUS: start 0xFFFF, reflected polynomial 0xA001, no final XOR.
// Link frames carry it high byte first; the preset files store it as their format says.
#pragma once

#include <cstddef>
#include <cstdint>

std::uint16_t Crc16Modbus(std::size_t length, const std::uint8_t* bytes);
