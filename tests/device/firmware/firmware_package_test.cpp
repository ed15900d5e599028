// Firmware package files: the type field, the alphabet the header names, the two symbols of
// each firmware byte, and the packages that are refused before anything is sent.
#include "device/firmware/firmware_package.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kAlphabet = "QWERTYUIOPASDFGH";  // symbol of nibble 0 .. 15

// A package: a header with the alphabet at `at`, the type, then `symbols` as they stand.
Bytes Package(int type, int at, const std::string& symbols, const std::string& alphabet = kAlphabet)
{
    Bytes file(FW_HEADER_SIZE, 0x20);
    file[1] = static_cast<std::uint8_t>(at);
    for (std::size_t i = 0; i < alphabet.size() && at + i < file.size(); ++i)
        file[at + i] = static_cast<std::uint8_t>(alphabet[i]);
    file.push_back(static_cast<std::uint8_t>(type & 0xFF));
    file.push_back(static_cast<std::uint8_t>(type >> 8));
    file.insert(file.end(), symbols.begin(), symbols.end());
    return file;
}

Bytes Decode(const FirmwarePackage& p, std::uint32_t position, int count)
{
    Bytes out(static_cast<std::size_t>(count), 0xEE);
    p.Decode(position, count, out.data());
    return out;
}

TEST(FirmwarePackage, TwoSymbolsMakeOneByteHighNibbleFirst)
{
    // 'Y' is nibble 5, 'A' 10, 'Q' 0, 'H' 15, 'W' 1, 'E' 2: 5A 0F 12.
    FirmwarePackage p;
    ASSERT_EQ(p.Load(Package(FW_TYPE_DSP4, 0x40, "YAQHWE"), FW_TYPE_DSP4), PackageCheck::Ok);
    EXPECT_EQ(p.Type(), 4);
    EXPECT_EQ(p.Length(), 3u);
    EXPECT_EQ(Decode(p, 0, 3), (Bytes{0x5A, 0x0F, 0x12}));
    EXPECT_EQ(Decode(p, 1, 1), (Bytes{0x0F}));
    // Past the end of the firmware every byte is 0.
    EXPECT_EQ(Decode(p, 2, 3), (Bytes{0x12, 0x00, 0x00}));
    EXPECT_EQ(Decode(p, 0xFFFFFFFFu, 2), (Bytes{0x00, 0x00}));
}

TEST(FirmwarePackage, LineEndsAndSpacesArePassedOverAndAnOddLastSymbolIsNoByte)
{
    // "YA QH\r\nWE\n" holds the symbols YAQHWE: 5A 0F 12. The seventh symbol has no partner.
    FirmwarePackage p;
    ASSERT_EQ(p.Load(Package(FW_TYPE_DSP1, 3, " YA QH\r\nWE\nH\r\n"), FW_TYPE_DSP1), PackageCheck::Ok);
    EXPECT_EQ(p.Length(), 3u);
    EXPECT_EQ(Decode(p, 0, 3), (Bytes{0x5A, 0x0F, 0x12}));

    // An alphabet that lists the space uses it as a symbol.
    std::string alphabet = kAlphabet;
    alphabet[7] = ' ';
    ASSERT_EQ(p.Load(Package(FW_TYPE_DSP1, 3, " H", alphabet), FW_TYPE_DSP1), PackageCheck::Ok);
    EXPECT_EQ(Decode(p, 0, 1), (Bytes{0x7F}));
    // Only layout characters after the type field: no firmware.
    EXPECT_EQ(p.Load(Package(FW_TYPE_DSP1, 3, "\r\n  \n"), FW_TYPE_DSP1), PackageCheck::TooShort);
}

TEST(FirmwarePackage, ACharacterOutsideTheAlphabetRefusesThePackage)
{
    // Anywhere in the firmware, whatever it is: nothing of the package is kept.
    for (const std::string& symbols : {std::string("zHHQ"), std::string("YAQHW!"), std::string("YA\tQH"),
                                       std::string("YA\0QH", 5), std::string("YAqh"), std::string("YA\xFF")}) {
        FirmwarePackage p;
        EXPECT_EQ(p.Load(Package(FW_TYPE_DSP1, 3, symbols), FW_TYPE_DSP1), PackageCheck::ForeignSymbol) << symbols;
        EXPECT_EQ(p.Length(), 0u) << symbols;
        EXPECT_EQ(Decode(p, 0, 1), (Bytes{0x00})) << symbols;
    }
    // The header may hold anything: only the firmware is read as symbols.
    Bytes file = Package(FW_TYPE_DSP1, 3, "YA");
    file[200] = '!';
    FirmwarePackage p;
    EXPECT_EQ(p.Load(file, FW_TYPE_DSP1), PackageCheck::Ok);
}

TEST(FirmwarePackage, ARepeatedSymbolStandsForItsFirstNibble)
{
    std::string alphabet = kAlphabet;
    alphabet[9] = 'Q';  // 'Q' for nibble 0 and 9
    FirmwarePackage p;
    ASSERT_EQ(p.Load(Package(FW_TYPE_PANEL, 0x40, "QQ", alphabet), FW_TYPE_PANEL), PackageCheck::Ok);
    EXPECT_EQ(Decode(p, 0, 1), (Bytes{0x00}));
    // The header may hold the alphabet right at its end.
    ASSERT_EQ(p.Load(Package(FW_TYPE_PANEL, FW_HEADER_SIZE - FW_ALPHABET_SIZE, "HW"), FW_TYPE_PANEL), PackageCheck::Ok);
    EXPECT_EQ(Decode(p, 0, 1), (Bytes{0xF1}));
}

TEST(FirmwarePackage, RefusedPackages)
{
    struct {
        const char* what;
        Bytes file;
        int type;
        PackageCheck result;
    } cases[] = {
        {"another type", Package(FW_TYPE_DSP5, 0x40, "YA"), FW_TYPE_DSP1, PackageCheck::WrongType},
        {"type high byte", Package(0x0105, 0x40, "YA"), FW_TYPE_DSP5, PackageCheck::WrongType},
        {"no type field", Bytes(FW_TYPE_OFFSET + 1, 0), FW_TYPE_DSP1, PackageCheck::TooShort},
        {"empty file", Bytes{}, FW_TYPE_DSP1, PackageCheck::TooShort},
        {"no firmware", Package(FW_TYPE_COMM, 0x40, "Y"), FW_TYPE_COMM, PackageCheck::TooShort},
        {"alphabet past the header", Package(FW_TYPE_COMM, FW_HEADER_SIZE - FW_ALPHABET_SIZE + 1, "YA"), FW_TYPE_COMM,
         PackageCheck::BadAlphabet},
        {"alphabet at 255", Package(FW_TYPE_COMM, 255, "YA"), FW_TYPE_COMM, PackageCheck::BadAlphabet},
    };
    for (auto& c : cases) {
        FirmwarePackage p;
        EXPECT_EQ(p.Load(c.file, c.type), c.result) << c.what;
        EXPECT_EQ(p.Length(), 0u) << c.what;
    }
}

TEST(FirmwarePackage, MoreFirmwareThanTheBlockAddressesReachIsRefused)
{
    FirmwarePackage p;
    Bytes file = Package(FW_TYPE_DSP1, 0x40, "");
    file.resize(FW_DATA_OFFSET + 2 * static_cast<std::size_t>(FW_MAX_FIRMWARE), 'Q');
    ASSERT_EQ(p.Load(file, FW_TYPE_DSP1), PackageCheck::Ok);
    EXPECT_EQ(p.Length(), FW_MAX_FIRMWARE);
    file.push_back('Q');
    file.push_back('Q');
    EXPECT_EQ(p.Load(file, FW_TYPE_DSP1), PackageCheck::TooLarge);
}

TEST(FirmwarePackage, EveryTypeHasAWholeNumberOfBlocksPerChunk)
{
    for (int type = 1; type <= 5; ++type) {
        EXPECT_GT(FirmwareChunkLength(type), 0) << type;
        EXPECT_EQ(FirmwareChunkLength(type) % FW_BLOCK_SIZE, 0) << type;
    }
    EXPECT_EQ(FirmwareChunkLength(0), 0);
    EXPECT_EQ(FirmwareChunkLength(6), 0);
}

}  // namespace
