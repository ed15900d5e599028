/*
 * Builds, encodes, decodes and checks the byte images of scene and whole-machine files. A plain
 * image is a header, then each value as two little-endian bytes, then a Crc16Modbus checksum over
 * all bytes before it in a four-byte field; a machine file adds a gap and the names, and every
 * unwritten byte is random. Encoding copies the first SCENE_PLAIN_PREFIX bytes and writes each
 * later byte as two symbols taken from a shuffled alphabet of distinct bytes read at
 * SCENE_OFF_ALPHABET, then appends two trailer bytes. Decoding reads the alphabet at the same
 * offset of the stored bytes. Parsing decodes, checks the lengths and the checksum, and extracts
 * the values and names.
 */
#include "device/files/scene_file_codec.h"

#include "device/protocol/crc16.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// The upper bound on the names length a machine file's header may give.
constexpr std::int64_t kMaxNamesLen = 1000;

// Each value is stored as four bytes, least significant first. There is no bounds check, so the
// caller must keep offset + 4 within the image.
void PutU32(std::vector<std::uint8_t>& image, std::size_t offset, std::uint32_t v)
{
    image[offset] = static_cast<std::uint8_t>(v);
    image[offset + 1] = static_cast<std::uint8_t>(v >> 8);
    image[offset + 2] = static_cast<std::uint8_t>(v >> 16);
    image[offset + 3] = static_cast<std::uint8_t>(v >> 24);
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& image, std::size_t offset)
{
    return static_cast<std::uint32_t>(image[offset]) | static_cast<std::uint32_t>(image[offset + 1]) << 8 |
           static_cast<std::uint32_t>(image[offset + 2]) << 16 | static_cast<std::uint32_t>(image[offset + 3]) << 24;
}

int GetI32(const std::vector<std::uint8_t>& image, std::size_t offset)
{
    return static_cast<int>(GetU32(image, offset));
}

// A date field takes four bytes, of which only the low 16 bits are kept.
WORD GetWord(const std::vector<std::uint8_t>& image, std::size_t offset)
{
    return static_cast<WORD>(GetU32(image, offset) & 0xFFFF);
}

// The header fields both readers take; the plain image holds at least the header.
SceneHeader ReadHeader(const std::vector<std::uint8_t>& plain)
{
    SceneHeader h;
    h.headerLen = GetI32(plain, SCENE_OFF_HEADER_LEN);
    h.valueCount = GetI32(plain, SCENE_OFF_VALUE_COUNT);
    h.model = GetI32(plain, SCENE_OFF_MODEL);
    h.reserved1 = GetI32(plain, SCENE_OFF_RESERVED1);
    // The password takes one byte, matching the single byte BuildScenePlainImage writes.
    h.password = plain[SCENE_OFF_PASSWORD];
    h.reserved2 = GetI32(plain, SCENE_OFF_RESERVED2);
    h.time.wYear = GetWord(plain, SCENE_OFF_YEAR);
    h.time.wMonth = GetWord(plain, SCENE_OFF_MONTH);
    h.time.wDay = GetWord(plain, SCENE_OFF_DAY);
    h.time.wHour = GetWord(plain, SCENE_OFF_HOUR);
    h.time.wMinute = GetWord(plain, SCENE_OFF_MINUTE);
    h.time.wSecond = GetWord(plain, SCENE_OFF_SECOND);
    h.perPreset = GetI32(plain, SCENE_OFF_PER_PRESET);
    h.presetCount = GetI32(plain, SCENE_OFF_PRESET_COUNT);
    h.namesLen = GetI32(plain, SCENE_OFF_NAMES_LEN);
    return h;
}

// Decodes and checks what both kinds share: the header, the place of values and checksum,
// and the checksum. On success values holds the value count values.
int ParseCommon(std::span<const std::uint8_t> stored, std::vector<std::uint8_t>& plain, SceneHeader& header,
                std::vector<int>& values, std::int64_t& checksumOffset)
{
    if (stored.size() > SCENE_MAX_FILE_SIZE)
        return FILE_CHECK_FAILED;
    plain = DecodeSceneImage(stored);
    if (plain.size() < static_cast<std::size_t>(SCENE_HEADER_LEN))
        return FILE_CHECK_FAILED;
    header = ReadHeader(plain);
    if (header.headerLen < 0 || header.valueCount < 0)
        return FILE_CHECK_FAILED;
    // Computed in 64 bits so that huge counts cannot wrap. A header length of 200 with 4055 values
    // puts the checksum at 8310, and the image must reach 8310 + SCENE_CHECKSUM_LEN bytes.
    checksumOffset = static_cast<std::int64_t>(header.headerLen) + 2 * static_cast<std::int64_t>(header.valueCount);
    if (checksumOffset + SCENE_CHECKSUM_LEN > static_cast<std::int64_t>(plain.size()))
        return FILE_CHECK_FAILED;
    const std::size_t cs = static_cast<std::size_t>(checksumOffset);
    // All 32 stored bits are compared with the CRC, so the upper two bytes of the field must be
    // zero.
    if (GetU32(plain, cs) != Crc16Modbus(cs, plain.data()))
        return FILE_CHECK_FAILED;
    values.resize(static_cast<std::size_t>(header.valueCount));
    const std::size_t first = static_cast<std::size_t>(header.headerLen);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = plain[first + 2 * i] | plain[first + 2 * i + 1] << 8;
    return FILE_OK;
}

}  // namespace

// Seeded from the system's random source, so each save differs.
SceneRandom::SceneRandom() : m_engine(std::random_device{}()) {}

// A fixed seed gives repeatable images.
SceneRandom::SceneRandom(std::uint32_t seed) : m_engine(seed) {}

std::uint8_t SceneRandom::Byte() { return static_cast<std::uint8_t>(m_engine() & 0xFF); }

// Shuffling all 256 byte values and taking the first SCENE_DISTINCT_BYTES yields bytes that are
// all different.
void SceneRandom::DistinctBytes(std::uint8_t out[SCENE_DISTINCT_BYTES])
{
    std::array<std::uint8_t, 256> all;
    std::iota(all.begin(), all.end(), std::uint8_t{0});
    std::shuffle(all.begin(), all.end(), m_engine);
    std::copy_n(all.begin(), SCENE_DISTINCT_BYTES, out);
}

std::vector<std::uint8_t> BuildScenePlainImage(const SceneHeader& header, std::span<const int> values, bool machine,
                                               std::span<const std::uint8_t> names, SceneRandom& random)
{
    const std::size_t valuesEnd = SCENE_HEADER_LEN + 2 * values.size();
    std::size_t size = valuesEnd + SCENE_CHECKSUM_LEN;
    if (machine)
        size += MACHINE_NAMES_GAP + names.size();
    // The random fill leaves random padding wherever the fields below do not write.
    std::vector<std::uint8_t> image(size);
    for (auto& b : image)
        b = random.Byte();

    // The header length is always written as SCENE_HEADER_LEN, whatever the given header holds.
    PutU32(image, SCENE_OFF_HEADER_LEN, SCENE_HEADER_LEN);
    PutU32(image, SCENE_OFF_VALUE_COUNT, static_cast<std::uint32_t>(values.size()));
    PutU32(image, SCENE_OFF_MODEL, static_cast<std::uint32_t>(header.model));
    PutU32(image, SCENE_OFF_RESERVED1, static_cast<std::uint32_t>(header.reserved1));
    image[SCENE_OFF_PASSWORD] = static_cast<std::uint8_t>(header.password);
    PutU32(image, SCENE_OFF_RESERVED2, static_cast<std::uint32_t>(header.reserved2));
    PutU32(image, SCENE_OFF_YEAR, header.time.wYear);
    PutU32(image, SCENE_OFF_MONTH, header.time.wMonth);
    PutU32(image, SCENE_OFF_DAY, header.time.wDay);
    PutU32(image, SCENE_OFF_HOUR, header.time.wHour);
    PutU32(image, SCENE_OFF_MINUTE, header.time.wMinute);
    PutU32(image, SCENE_OFF_SECOND, header.time.wSecond);
    PutU32(image, SCENE_OFF_PER_PRESET, static_cast<std::uint32_t>(header.perPreset));
    PutU32(image, SCENE_OFF_PRESET_COUNT, static_cast<std::uint32_t>(header.presetCount));
    if (machine)
        PutU32(image, SCENE_OFF_NAMES_LEN, static_cast<std::uint32_t>(names.size()));
    random.DistinctBytes(&image[SCENE_OFF_ALPHABET]);

    for (std::size_t i = 0; i < values.size(); ++i) {
        // Each value is kept modulo 65536: 70000 becomes 4464, and -1 becomes 65535.
        const auto v = static_cast<std::uint16_t>(values[i]);
        image[SCENE_HEADER_LEN + 2 * i] = static_cast<std::uint8_t>(v);
        image[SCENE_HEADER_LEN + 2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    // The checksum covers the header and the values, but not the gap or the names after it.
    PutU32(image, valuesEnd, Crc16Modbus(valuesEnd, image.data()));
    if (machine)
        std::copy(names.begin(), names.end(), image.begin() + valuesEnd + SCENE_CHECKSUM_LEN + MACHINE_NAMES_GAP);
    return image;
}

std::vector<std::uint8_t> EncodeSceneImage(std::span<const std::uint8_t> plain, std::uint8_t trailer0,
                                           std::uint8_t trailer1)
{
    // An image shorter than the plain prefix encodes to nothing.
    if (plain.size() < static_cast<std::size_t>(SCENE_PLAIN_PREFIX))
        return {};
    std::vector<std::uint8_t> out(StoredSizeOf(plain.size()));
    std::copy_n(plain.begin(), SCENE_PLAIN_PREFIX, out.begin());
    const std::uint8_t* alphabet = plain.data() + SCENE_OFF_ALPHABET;
    std::size_t at = SCENE_PLAIN_PREFIX;
    // Each byte splits into its high and low nibbles: 0xA7 is written as alphabet[10] followed by
    // alphabet[7].
    for (std::size_t i = SCENE_PLAIN_PREFIX; i < plain.size(); ++i) {
        out[at++] = alphabet[plain[i] >> 4];
        out[at++] = alphabet[plain[i] & 0x0F];
    }
    out[at++] = trailer0;
    out[at] = trailer1;
    return out;
}

std::vector<std::uint8_t> DecodeSceneImage(std::span<const std::uint8_t> stored)
{
    // Short input is returned unchanged, and ParseCommon then rejects it for being shorter than
    // the header.
    if (stored.size() <= static_cast<std::size_t>(SCENE_PLAIN_PREFIX))
        return std::vector<std::uint8_t>(stored.begin(), stored.end());
    // Nibble of each symbol: its first place in the alphabet, 15 when absent.
    std::array<std::uint8_t, 256> nibble;
    nibble.fill(15);
    // Walking the alphabet backwards lets a byte's first place win when a byte appears twice.
    for (int i = SCENE_ALPHABET_LEN - 1; i >= 0; --i)
        nibble[stored[SCENE_OFF_ALPHABET + i]] = static_cast<std::uint8_t>(i);
    // The two trailer bytes form one last pair and decode into one extra plain byte after the
    // data, which no reader looks at. An odd trailing byte is dropped.
    const std::size_t pairs = (stored.size() - SCENE_PLAIN_PREFIX) / 2;
    std::vector<std::uint8_t> plain(stored.begin(), stored.begin() + SCENE_PLAIN_PREFIX);
    plain.reserve(SCENE_PLAIN_PREFIX + pairs);
    for (std::size_t p = 0; p < pairs; ++p) {
        const std::size_t at = SCENE_PLAIN_PREFIX + 2 * p;
        plain.push_back(static_cast<std::uint8_t>(nibble[stored[at]] << 4 | nibble[stored[at + 1]]));
    }
    return plain;
}

namespace {

// Decodes and checks a file of either kind; a whole-machine file also has its names read.
int ParseFile(std::span<const std::uint8_t> stored, bool machine, SceneFileContent& out)
{
    std::vector<std::uint8_t> plain;
    SceneFileContent parsed;
    std::int64_t checksumOffset = 0;
    const int rc = ParseCommon(stored, plain, parsed.header, parsed.values, checksumOffset);
    if (rc != FILE_OK)
        return rc;
    if (machine) {
        SceneHeader& h = parsed.header;
        // The product is taken in 64 bits. It is what keeps LoadMachineImage's slot copy inside
        // the values.
        if (h.perPreset < 0 || h.presetCount < 0 ||
            static_cast<std::int64_t>(h.perPreset) * h.presetCount > static_cast<std::int64_t>(h.valueCount))
            return FILE_CHECK_FAILED;
        if (h.namesLen < 0 || h.namesLen > kMaxNamesLen)
            h.namesLen = static_cast<int>(kMaxNamesLen);
        // The names start after the checksum and a fixed gap, where BuildScenePlainImage copies
        // them.
        const std::int64_t namesOffset = checksumOffset + SCENE_CHECKSUM_LEN + MACHINE_NAMES_GAP;
        if (namesOffset + h.namesLen > static_cast<std::int64_t>(plain.size()))
            return FILE_CHECK_FAILED;
        parsed.names.assign(plain.begin() + namesOffset, plain.begin() + namesOffset + h.namesLen);
    }
    // out is written only on success, so a failed parse leaves the caller's content as it was.
    out = std::move(parsed);
    return FILE_OK;
}

}  // namespace

int ParseSceneFile(std::span<const std::uint8_t> stored, SceneFileContent& out)
{
    return ParseFile(stored, false, out);
}

int ParseMachineFile(std::span<const std::uint8_t> stored, SceneFileContent& out)
{
    return ParseFile(stored, true, out);
}
