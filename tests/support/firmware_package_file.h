// Firmware package files for tests: a 256-byte header naming its alphabet at 0x20 (plain
// hexadecimal digits, easy to read in a file), the type, then every firmware byte as two
// symbols, high nibble first.
#pragma once

#include "device/firmware/firmware_package.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fwtest {

inline const std::string kAlphabet = "0123456789ABCDEF";

// Firmware that differs from block to block.
inline std::vector<std::uint8_t> Firmware(std::size_t length)
{
    std::vector<std::uint8_t> b(length);
    for (std::size_t i = 0; i < length; ++i)
        b[i] = static_cast<std::uint8_t>((i * 7 + i / 256) & 0xFF);
    return b;
}

inline std::vector<std::uint8_t> PackageFile(int type, const std::vector<std::uint8_t>& firmware)
{
    std::vector<std::uint8_t> file(FW_HEADER_SIZE, 0);
    file[1] = 0x20;
    std::copy(kAlphabet.begin(), kAlphabet.end(), file.begin() + 0x20);
    file.push_back(static_cast<std::uint8_t>(type));
    file.push_back(0);
    for (std::uint8_t b : firmware) {
        file.push_back(static_cast<std::uint8_t>(kAlphabet[b >> 4]));
        file.push_back(static_cast<std::uint8_t>(kAlphabet[b & 15]));
    }
    return file;
}

}  // namespace fwtest
