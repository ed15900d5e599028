// A firmware package file: a 256-byte header that names the alphabet of 16 symbols, the
// package type, then the firmware with every byte stored as two symbols, high nibble first.
//
//   offset 0    256 bytes  header; byte 1 = offset within the header of the alphabet
//   offset 256  2 bytes    package type, little-endian, 1..5
//   offset 258  rest       the firmware, two symbols a byte
#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int FW_HEADER_SIZE = 256;
inline constexpr int FW_TYPE_OFFSET = 256;
inline constexpr int FW_DATA_OFFSET = 258;
inline constexpr int FW_ALPHABET_SIZE = 16;
inline constexpr int FW_BLOCK_SIZE = 256;  // data bytes of one block frame
// Block addresses are 24 bits: no package may hold more firmware than they reach.
inline constexpr std::uint32_t FW_MAX_FIRMWARE = 1u << 24;
// The largest package file that can hold that much.
inline constexpr std::size_t FW_MAX_FILE_SIZE = FW_DATA_OFFSET + 2 * static_cast<std::size_t>(FW_MAX_FIRMWARE) + 1;

// Package types, as the request slots ask for them.
inline constexpr int FW_TYPE_DSP1 = 1;
inline constexpr int FW_TYPE_PANEL = 2;
inline constexpr int FW_TYPE_COMM = 3;
inline constexpr int FW_TYPE_DSP4 = 4;
inline constexpr int FW_TYPE_DSP5 = 5;

enum class PackageCheck {
    Ok,
    TooShort,       // no type field, or no firmware after it
    WrongType,      // the type field names another package
    BadAlphabet,    // the header names an alphabet that does not lie inside it
    TooLarge,       // more firmware than the block addresses reach
    ForeignSymbol,  // the firmware holds a character that is not in the alphabet
};

class FirmwarePackage {
public:
    // Takes the file's bytes and checks them against the requested type; on anything but
    // Ok the package stays empty. Line ends and spaces between the symbols are layout and
    // are passed over (unless the alphabet lists them); any other character that is not in
    // the alphabet means a damaged package.
    PackageCheck Load(std::vector<std::uint8_t> file, int type);

    int Type() const { return m_type; }
    // Firmware bytes: half the symbols after the type field (an odd last symbol is no byte).
    std::uint32_t Length() const { return m_length; }
    // Decodes count firmware bytes from position on into out; every byte past the end of the
    // firmware is 0.
    void Decode(std::uint32_t position, int count, std::uint8_t* out) const;

private:
    std::vector<std::uint8_t> m_symbols;  // the firmware's symbols, layout characters dropped
    std::array<std::uint8_t, FW_ALPHABET_SIZE> m_alphabet{};
    std::array<std::uint8_t, 256> m_nibble{};  // symbol -> nibble
    int m_type = 0;
    std::uint32_t m_length = 0;
};

// The package type field of a file (0 when the file is too short to hold one).
int PackageTypeOf(const std::vector<std::uint8_t>& file);

// Chunk length of a package type in bytes (a whole number of blocks); 0 for an unknown type.
int FirmwareChunkLength(int type);
