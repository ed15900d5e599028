// Building a frame to the unit.
#pragma once

#include <cstdint>
#include <vector>

// The n + 5 bytes of a frame: start byte, length byte (n + 3, or 0xFF from n = 250 on),
// command, payload, CRC-16/MODBUS of everything before it, high byte first.
std::vector<std::uint8_t> BuildLinkFrame(int n, std::uint8_t command, const std::uint8_t* payload);
