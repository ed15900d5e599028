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
    const std::size_t length = (file.size() - FW_DATA_OFFSET) / 2;
    if (length == 0)
        return PackageCheck::TooShort;
    if (length > FW_MAX_FIRMWARE)
        return PackageCheck::TooLarge;
    const int at = file[1];
    if (at + FW_ALPHABET_SIZE > FW_HEADER_SIZE)
        return PackageCheck::BadAlphabet;

    std::copy_n(file.begin() + at, FW_ALPHABET_SIZE, m_alphabet.begin());
    // A symbol stands for the first nibble it is listed for; every other symbol for 0.
    for (int nibble = FW_ALPHABET_SIZE - 1; nibble >= 0; --nibble)
        m_nibble[m_alphabet[static_cast<std::size_t>(nibble)]] = static_cast<std::uint8_t>(nibble);
    m_file = std::move(file);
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
        const std::size_t at = FW_DATA_OFFSET + 2 * static_cast<std::size_t>(k);
        out[i] = static_cast<std::uint8_t>((m_nibble[m_file[at]] << 4) | m_nibble[m_file[at + 1]]);
    }
}

int FirmwareChunkLength(int type)
{
    if (type < 1 || type > 5)
        return 0;
    return kChunkLength[type];
}
