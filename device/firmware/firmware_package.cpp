#include "device/firmware/firmware_package.h"

#include <algorithm>

namespace {
// Bytes sent between two progress steps, per package type 1..5: sixteen blocks each.
constexpr int kChunkLength[] = {0, 4096, 4096, 4096, 4096, 4096};
}  // namespace

int PackageTypeOf(const std::vector<std::uint8_t>& file)
{
    if (file.size() < static_cast<std::size_t>(FW_DATA_OFFSET))
        return 0;
    return file[FW_TYPE_OFFSET] | (file[FW_TYPE_OFFSET + 1] << 8);
}

PackageCheck FirmwarePackage::Load(std::vector<std::uint8_t> file, int type)
{
    *this = FirmwarePackage{};
    if (file.size() < static_cast<std::size_t>(FW_DATA_OFFSET))
        return PackageCheck::TooShort;
    if (PackageTypeOf(file) != type)
        return PackageCheck::WrongType;
    const int at = file[1];
    if (at + FW_ALPHABET_SIZE > FW_HEADER_SIZE)
        return PackageCheck::BadAlphabet;

    std::array<std::uint8_t, FW_ALPHABET_SIZE> alphabet{};
    std::copy_n(file.begin() + at, FW_ALPHABET_SIZE, alphabet.begin());
    std::array<bool, 256> listed{};
    for (const std::uint8_t symbol : alphabet)
        listed[symbol] = true;

    // Keep the symbols (gathered at the front of the file's own buffer), pass over the layout
    // characters, refuse anything else: a package with a foreign character is damaged, and
    // its firmware cannot be known.
    std::size_t kept = 0;
    for (std::size_t i = FW_DATA_OFFSET; i < file.size(); ++i) {
        const std::uint8_t c = file[i];
        if (listed[c])
            file[kept++] = c;
        else if (c != '\r' && c != '\n' && c != ' ')
            return PackageCheck::ForeignSymbol;
    }
    file.resize(kept);
    const std::size_t length = kept / 2;
    if (length == 0)
        return PackageCheck::TooShort;
    if (length > FW_MAX_FIRMWARE)
        return PackageCheck::TooLarge;

    m_alphabet = alphabet;
    // A symbol stands for the first nibble it is listed for.
    for (int nibble = FW_ALPHABET_SIZE - 1; nibble >= 0; --nibble)
        m_nibble[m_alphabet[static_cast<std::size_t>(nibble)]] = static_cast<std::uint8_t>(nibble);
    m_symbols = std::move(file);
    m_type = type;
    m_length = static_cast<std::uint32_t>(length);
    return PackageCheck::Ok;
}

void FirmwarePackage::Decode(std::uint32_t position, int count, std::uint8_t* out) const
{
    for (int i = 0; i < count; ++i) {
        const std::uint64_t k = static_cast<std::uint64_t>(position) + static_cast<std::uint64_t>(i);
        if (k >= m_length) {
            out[i] = 0;
            continue;
        }
        const std::size_t at = 2 * static_cast<std::size_t>(k);
        out[i] = static_cast<std::uint8_t>((m_nibble[m_symbols[at]] << 4) | m_nibble[m_symbols[at + 1]]);
    }
}

int FirmwareChunkLength(int type)
{
    if (type < 1 || type > 5)
        return 0;
    return kChunkLength[type];
}
