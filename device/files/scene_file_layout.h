// Layout of the two preset-file kinds the PC keeps of the unit's settings.
//
// Both kinds start with one 512-byte header. The plain image is stored as follows: its
// first 256 bytes as they are, every later byte as two symbols of a 16-symbol alphabet (high
// nibble first) that the writer draws for each file and keeps at bytes 20..35; then two
// bytes of no meaning. All multi-byte fields are little-endian.
#pragma once

#include <cstddef>

// Result codes of the file operations.
inline constexpr int FILE_OK = 0;
inline constexpr int FILE_EMPTY_PATH = 2;
inline constexpr int FILE_BAD_SLOT = 3;
inline constexpr int FILE_CANNOT_OPEN = 4;
inline constexpr int FILE_CANNOT_CREATE = 5;
inline constexpr int FILE_CHECK_FAILED = 6;
inline constexpr int FILE_NO_SUCH_SLOT = 7;
// DeleteSavedFile: the entry found is not a file, or the system refused to remove it.
inline constexpr int FILE_NOT_DELETED = 8;

// Values in one image of the unit's parameters, and preset slots in a whole-machine file.
inline constexpr int SCENE_VALUE_COUNT = 4055;
inline constexpr int PRESET_SLOT_COUNT = 7;
inline constexpr int PRESET_NAME_LEN = 25;
inline constexpr int PRESET_NAMES_LEN = PRESET_SLOT_COUNT * PRESET_NAME_LEN;       // 175
inline constexpr int MACHINE_VALUE_COUNT = PRESET_SLOT_COUNT * SCENE_VALUE_COUNT;  // 28385

// Header of the plain image (SceneFileHeader): offsets of its fields.
inline constexpr int SCENE_HEADER_LEN = 512;
inline constexpr int SCENE_PLAIN_PREFIX = 256;  // bytes stored as they are
inline constexpr int SCENE_OFF_ALPHABET = 20;   // 16 symbols, nibble 0..15
inline constexpr int SCENE_ALPHABET_LEN = 16;
inline constexpr int SCENE_OFF_SPARE_SYMBOLS = 36;  // 4 more distinct bytes, unused by the reader
inline constexpr int SCENE_DISTINCT_BYTES = 20;     // bytes 20..39 differ from each other
inline constexpr int SCENE_OFF_HEADER_LEN = 256;
inline constexpr int SCENE_OFF_VALUE_COUNT = 266;
inline constexpr int SCENE_OFF_MODEL = 276;
inline constexpr int SCENE_OFF_RESERVED1 = 286;
inline constexpr int SCENE_OFF_PASSWORD = 296;  // one byte
inline constexpr int SCENE_OFF_RESERVED2 = 301;
inline constexpr int SCENE_OFF_YEAR = 306;
inline constexpr int SCENE_OFF_MONTH = 311;
inline constexpr int SCENE_OFF_DAY = 316;
inline constexpr int SCENE_OFF_HOUR = 321;
inline constexpr int SCENE_OFF_MINUTE = 326;
inline constexpr int SCENE_OFF_SECOND = 331;
inline constexpr int SCENE_OFF_PER_PRESET = 341;
inline constexpr int SCENE_OFF_PRESET_COUNT = 351;
inline constexpr int SCENE_OFF_NAMES_LEN = 371;

// The checksum (CRC-16/MODBUS of every plain byte before it) follows the values as a 32-bit
// number. A whole-machine file then has 96 bytes of no meaning and the preset names, which
// the checksum does not cover.
inline constexpr int SCENE_CHECKSUM_LEN = 4;
inline constexpr int MACHINE_NAMES_GAP = 96;
inline constexpr int SCENE_TRAILER_LEN = 2;

// Plain image sizes and stored sizes.
inline constexpr int SCENE_PLAIN_SIZE = SCENE_HEADER_LEN + 2 * SCENE_VALUE_COUNT + SCENE_CHECKSUM_LEN;  // 8626
inline constexpr int MACHINE_PLAIN_SIZE =
    SCENE_HEADER_LEN + 2 * MACHINE_VALUE_COUNT + SCENE_CHECKSUM_LEN + MACHINE_NAMES_GAP + PRESET_NAMES_LEN;  // 57557

constexpr std::size_t StoredSizeOf(std::size_t plainSize)
{
    return SCENE_PLAIN_PREFIX + 2 * (plainSize - SCENE_PLAIN_PREFIX) + SCENE_TRAILER_LEN;
}
inline constexpr std::size_t SCENE_FILE_SIZE = StoredSizeOf(SCENE_PLAIN_SIZE);      // 16998
inline constexpr std::size_t MACHINE_FILE_SIZE = StoredSizeOf(MACHINE_PLAIN_SIZE);  // 114860
static_assert(SCENE_FILE_SIZE == 16998 && MACHINE_FILE_SIZE == 114860);

// Readers refuse anything larger than this before reading it.
inline constexpr std::size_t SCENE_MAX_FILE_SIZE = 4u << 20;
