// The preset files' stored form and header, as pure functions over bytes: building the
// plain image of a file, its symbol encoding, and the checked parse of a stored file.
#pragma once

#include "device/files/scene_file_layout.h"
#include "device/files/system_time.h"

#include <cstdint>
#include <random>
#include <span>
#include <vector>

// The header fields a file carries.
struct SceneHeader {
    int headerLen = SCENE_HEADER_LEN;
    int valueCount = 0;
    int model = 0;
    int reserved1 = 0;
    int password = 0;  // one byte in the file
    int reserved2 = 0;
    SYSTEMTIME time;  // year, month, day, hour, minute, second
    int perPreset = 0;
    int presetCount = 0;
    int namesLen = 0;  // whole-machine files only
};

// Random bytes for the parts of a file that carry no meaning and for the alphabet.
class SceneRandom {
public:
    SceneRandom();  // seeded from the system's entropy source
    explicit SceneRandom(std::uint32_t seed);
    std::uint8_t Byte();
    // 20 distinct bytes: a shuffle of 0..255, cut.
    void DistinctBytes(std::uint8_t out[SCENE_DISTINCT_BYTES]);

private:
    std::mt19937 m_engine;
};

// The plain image: the header (random bytes, the fields, 20 distinct bytes at 20..39 of which
// the first 16 are the alphabet), the values as unsigned 16-bit numbers from offset 512, the
// checksum behind them, and for a whole-machine file 96 random bytes and the names.
// header.valueCount is ignored: it is values.size(). Names are written only when machine is set.
std::vector<std::uint8_t> BuildScenePlainImage(const SceneHeader& header, std::span<const int> values, bool machine,
                                               std::span<const std::uint8_t> names, SceneRandom& random);

// Stored form of a plain image: bytes 0..255 as they are, every later byte as the symbols of
// its high and low nibble in the alphabet at plain bytes 20..35, then two trailer bytes.
std::vector<std::uint8_t> EncodeSceneImage(std::span<const std::uint8_t> plain, std::uint8_t trailer0,
                                           std::uint8_t trailer1);
// The plain image of a stored file: bytes 0..255 as they are, then one byte per complete
// pair of symbols; a symbol missing from the alphabet gives nibble 15.
std::vector<std::uint8_t> DecodeSceneImage(std::span<const std::uint8_t> stored);

// Checked reads of a stored file. Every offset is computed in 64 bits and bounded by the
// decoded length before anything is copied; a refused file gives FILE_CHECK_FAILED and
// leaves out untouched.
struct SceneFileContent {
    SceneHeader header;
    std::vector<int> values;          // 0..65535 each
    std::vector<std::uint8_t> names;  // whole-machine files: header.namesLen bytes
};
int ParseSceneFile(std::span<const std::uint8_t> stored, SceneFileContent& out);
int ParseMachineFile(std::span<const std::uint8_t> stored, SceneFileContent& out);
