// Mutations of preset files on their decoded image. Random changes of the stored symbols
// nearly always break the checksum, so the readers would refuse almost every input before
// looking at the header. This mutator decodes the stored file, lets libFuzzer change the
// plain image (where its comparison hints, such as a count the reader compared, apply
// directly), mostly writes the right checksum to where the header puts it, and stores the
// image again with its own alphabet. Now and then the stored bytes are changed directly, so
// that symbols missing from the alphabet and incomplete pairs are still tried.
#pragma once

#include "device/files/scene_file_codec.h"
#include "device/files/scene_file_layout.h"
#include "device/protocol/crc16.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

// libFuzzer's own mutation; absent in the corpus-replay build, which never mutates.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize)
    __attribute__((weak));

namespace fuzz {

inline std::int64_t Le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
                                     static_cast<std::uint32_t>(b[at + 2]) << 16 |
                                     static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Writes the checksum of the bytes before it where the header says it lies, if that is inside.
inline void FixChecksum(std::vector<std::uint8_t>& plain)
{
    if (plain.size() < static_cast<std::size_t>(SCENE_HEADER_LEN))
        return;
    const std::int64_t at = Le32(plain, SCENE_OFF_HEADER_LEN) + 2 * Le32(plain, SCENE_OFF_VALUE_COUNT);
    if (at < 0 || at + SCENE_CHECKSUM_LEN > static_cast<std::int64_t>(plain.size()))
        return;
    const std::uint32_t crc = Crc16Modbus(static_cast<std::size_t>(at), plain.data());
    for (int i = 0; i < 4; ++i)
        plain[static_cast<std::size_t>(at) + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

inline std::size_t MutateSceneFile(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    std::minstd_rand random(seed);
    const bool decodable = size > static_cast<std::size_t>(SCENE_PLAIN_PREFIX) + SCENE_TRAILER_LEN;
    if (!decodable || random() % 8 == 0 || maxSize < StoredSizeOf(SCENE_HEADER_LEN))
        return LLVMFuzzerMutate(data, size, maxSize);

    const std::uint8_t trailer0 = data[size - 2];
    const std::uint8_t trailer1 = data[size - 1];
    // The last two bytes are the trailer, which carries no meaning and is kept as it is.
    std::vector<std::uint8_t> plain = DecodeSceneImage({data, size - SCENE_TRAILER_LEN});
    // The largest plain image whose stored form still fits.
    const std::size_t maxPlain = SCENE_PLAIN_PREFIX + (maxSize - SCENE_PLAIN_PREFIX - SCENE_TRAILER_LEN) / 2;
    const std::size_t used = plain.size();
    plain.resize(std::max(used, maxPlain));
    std::size_t n = LLVMFuzzerMutate(plain.data(), used, maxPlain);
    n = std::max(n, static_cast<std::size_t>(SCENE_PLAIN_PREFIX));
    plain.resize(n);
    if (random() % 4 != 0)
        FixChecksum(plain);
    const std::vector<std::uint8_t> stored = EncodeSceneImage(plain, trailer0, trailer1);
    if (stored.empty() || stored.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, stored.data(), stored.size());
    return stored.size();
}

}  // namespace fuzz
