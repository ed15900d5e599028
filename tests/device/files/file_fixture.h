// Preset files assembled byte by byte from the file layout, independently of the program's
// own encoder, so that an encoder and decoder wrong in the same way are caught.
#pragma once

#include "device/protocol/crc16.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fixture {

// A fixed alphabet (16 symbols) and its four spare bytes: 20 distinct bytes.
inline constexpr std::array<std::uint8_t, 20> kSymbols = {0x3C, 0x91, 0x05, 0xEE, 0x47, 0xB2, 0x68, 0xD9, 0x10, 0x7A,
                                                          0xC3, 0x2F, 0x84, 0x56, 0xFB, 0x99, 0x01, 0x02, 0x03, 0x04};

struct Fields {
    std::int64_t headerLen = 512;
    std::int64_t valueCount = 4055;  // values actually laid out; may differ from the field
    std::int64_t valueCountField = 4055;
    std::int64_t model = 0x1234;
    std::int64_t reserved1 = 0;
    std::uint8_t password = 0;
    std::int64_t reserved2 = 0;
    int year = 2024, month = 2, day = 29, hour = 23, minute = 58, second = 59;
    std::int64_t perPreset = 4055;
    std::int64_t presetCount = 1;
    std::int64_t namesLenField = 175;
    bool machine = false;
    int namesLen = 0;  // names actually laid out (machine only)
};

inline void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::int64_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

inline int Value(std::size_t i) { return static_cast<int>((i * 2654435761u) & 0xFFFF); }
inline std::uint8_t NameByte(std::size_t i) { return static_cast<std::uint8_t>(0xA0 + i % 90); }

// The plain image: fixed filler bytes wherever the layout leaves the content open.
inline std::vector<std::uint8_t> Plain(const Fields& f)
{
    const std::size_t valuesEnd = static_cast<std::size_t>(f.headerLen + 2 * f.valueCount);
    std::size_t size = valuesEnd + 4;
    if (f.machine)
        size += 96 + static_cast<std::size_t>(f.namesLen);
    std::vector<std::uint8_t> b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<std::uint8_t>(i * 131 + 7);
    for (std::size_t i = 0; i < kSymbols.size(); ++i)
        b[20 + i] = kSymbols[i];
    Put32(b, 256, f.headerLen);
    Put32(b, 266, f.valueCountField);
    Put32(b, 276, f.model);
    Put32(b, 286, f.reserved1);
    b[296] = f.password;
    Put32(b, 301, f.reserved2);
    Put32(b, 306, f.year);
    Put32(b, 311, f.month);
    Put32(b, 316, f.day);
    Put32(b, 321, f.hour);
    Put32(b, 326, f.minute);
    Put32(b, 331, f.second);
    Put32(b, 341, f.perPreset);
    Put32(b, 351, f.presetCount);
    if (f.machine)
        Put32(b, 371, f.namesLenField);
    for (std::size_t i = 0; i < static_cast<std::size_t>(f.valueCount); ++i) {
        b[f.headerLen + 2 * i] = static_cast<std::uint8_t>(Value(i));
        b[f.headerLen + 2 * i + 1] = static_cast<std::uint8_t>(Value(i) >> 8);
    }
    Put32(b, valuesEnd, Crc16Modbus(valuesEnd, b.data()));
    if (f.machine)
        for (int i = 0; i < f.namesLen; ++i)
            b[valuesEnd + 4 + 96 + i] = NameByte(i);
    return b;
}

// Stored form: 256 plain bytes, then two symbols per byte (high nibble first), then 2 bytes.
inline std::vector<std::uint8_t> Store(const std::vector<std::uint8_t>& plain)
{
    std::vector<std::uint8_t> out(plain.begin(), plain.begin() + 256);
    for (std::size_t i = 256; i < plain.size(); ++i) {
        out.push_back(plain[20 + (plain[i] >> 4)]);
        out.push_back(plain[20 + (plain[i] & 15)]);
    }
    out.push_back(0x5A);
    out.push_back(0xA5);
    return out;
}

// The plain image of a stored file without its 2 trailer bytes, decoded the simple way
// (first match in the alphabet).
inline std::vector<std::uint8_t> Unstore(const std::vector<std::uint8_t>& stored)
{
    std::vector<std::uint8_t> plain(stored.begin(), stored.begin() + 256);
    auto nibble = [&](std::uint8_t s) {
        for (int k = 0; k < 16; ++k)
            if (stored[20 + k] == s)
                return k;
        return 15;
    };
    for (std::size_t i = 256; i + 3 < stored.size(); i += 2)
        plain.push_back(static_cast<std::uint8_t>(nibble(stored[i]) << 4 | nibble(stored[i + 1])));
    return plain;
}

inline std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

inline Fields Scene() { return Fields{}; }

inline Fields Machine()
{
    Fields f;
    f.machine = true;
    f.valueCount = f.valueCountField = 7 * 4055;
    f.presetCount = 7;
    f.namesLen = 175;
    return f;
}

}  // namespace fixture
