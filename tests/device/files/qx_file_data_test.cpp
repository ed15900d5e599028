/*
 * Tests the scene (.kvb) and whole-machine (.kvs) file reading and writing of CQX_FileData, both
 * against itself and against the byte images built by file_fixture.h. Round trips show that the
 * reader undoes the writer. The fixture-built files and the Unstore decoding show that each side
 * also follows the layout on its own. The remaining tests cover damaged or oversized input, preset
 * slot setup, paths that cannot be opened or created, and saves cut short by a file-size limit,
 * checking both the returned code and what the object or the folder holds afterwards.
 */
#include "device/files/qx_file_data.h"
#include "file_fixture.h"
#include "support/temp_folders.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>
#include <set>
#include <sys/resource.h>

namespace {

using Values = std::array<int, SCENE_VALUE_COUNT>;

// The sum modulo 70001 is shifted down by 500, so values run from -500 to 69500 and every image
// holds numbers a 16-bit field cannot keep as they are; seed 0, index 0 gives 0 % 70001 - 500 =
// -500.
Values MakeValues(int seed)
{
    Values v{};
    for (int i = 0; i < SCENE_VALUE_COUNT; ++i)
        v[i] = (i * 7919 + seed * 104729) % 70001 - 500;  // negatives and values above 65535
    return v;
}

// The values a reader is expected to return: only the low 16 bits survive a save, so -500 comes
// back as 65036 and 69500 as 3964.
std::vector<int> Wrapped(const Values& v)
{
    std::vector<int> out(v.begin(), v.end());
    for (int& x : out)
        x &= 0xFFFF;
    return out;
}

// Each block of 25 bytes starts with 8 nonzero bytes followed by 17 zeros; the cast keeps only the
// low byte of 0xB0 + i, so i = 150 gives 0x46.
std::array<BYTE, PRESET_NAMES_LEN> MakeNames()
{
    std::array<BYTE, PRESET_NAMES_LEN> names{};
    for (int i = 0; i < PRESET_NAMES_LEN; ++i)
        names[i] = static_cast<BYTE>(i % 25 < 8 ? 0xB0 + i : 0);  // bytes of a Chinese code page, then zeros
    return names;
}

// A whole-machine object ready to save: slot k holds MakeValues(k).
void SetUpMachine(CQX_FileData& fd)
{
    // Slots must be sized for a full image before StorePreset accepts one; PresetSlots shows a
    // smaller slot size being refused.
    ASSERT_EQ(fd.SetupPresets(SCENE_VALUE_COUNT), FILE_OK);
    for (int k = 0; k < PRESET_SLOT_COUNT; ++k)
        ASSERT_EQ(fd.StorePreset(MakeValues(k), k), FILE_OK);
    const auto names = MakeNames();
    // The names are set straight on the members, and m_nNamesLen must not claim more than the
    // buffer holds, or SaveMachineFile refuses the save (see PresetSlots).
    fd.m_pNames.assign(names.begin(), names.end());
    fd.m_nNamesLen = PRESET_NAMES_LEN;
}

bool FileExists(const std::string& p) { return std::filesystem::exists(p); }

// Compares down to the second only, so milliseconds and the day of the week play no part.
bool SameSecond(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

using FileDataTest = TempFolders;

TEST_F(FileDataTest, SceneFileRoundTrip)
{
    const Values values = MakeValues(1);
    CQX_FileData saver;
    // A two-byte id shows that the model field comes back with its bytes in order.
    saver.m_nDeviceId = 0x4A52;
    // The path has no extension, yet the file is found as scene.kvb, so the writer appends it; the
    // reader is handed the same bare path and finds the file too.
    ASSERT_EQ(saver.SaveSceneFile(Other() + "scene", values), FILE_OK);
    // 512 header bytes plus 2 x 4055 values plus a 4-byte checksum make 8626 plain bytes; the
    // first 256 are stored as they are and the other 8370 as two symbols each, with 2 trailer
    // bytes: 256 + 16740 + 2 = 16998.
    EXPECT_EQ(ReadBytes(Other() + "scene.kvb").size(), 16998u);

    CQX_FileData reader;
    ASSERT_EQ(reader.ReadSceneFile(Other() + "scene"), FILE_OK);
    EXPECT_EQ(reader.m_pValues, Wrapped(values));
    EXPECT_EQ(reader.m_nCount, SCENE_VALUE_COUNT);
    EXPECT_EQ(reader.m_nDeviceId, 0x4A52);
    EXPECT_EQ(reader.m_nPassword, 0);
    EXPECT_EQ(reader.m_nPresetCount, 1);
    EXPECT_EQ(reader.m_nHeaderLen, 512);
    EXPECT_TRUE(SameSecond(reader.m_timeFile, saver.m_timeCreated));

    // Two saves of the same values differ (fresh alphabet and filler) yet read the same.
    ASSERT_EQ(saver.SaveSceneFile(Other() + "again.kvb", values), FILE_OK);
    // A name that already ends in .kvb is used as given, since the file is read back under exactly
    // that name.
    EXPECT_NE(ReadBytes(Other() + "scene.kvb"), ReadBytes(Other() + "again.kvb"));
    CQX_FileData second;
    ASSERT_EQ(second.ReadSceneFile(Other() + "again.kvb"), FILE_OK);
    EXPECT_EQ(second.m_pValues, reader.m_pValues);
}

TEST_F(FileDataTest, MachineFileRoundTrip)
{
    CQX_FileData saver;
    SetUpMachine(saver);
    saver.m_nDeviceId = 77;
    ASSERT_EQ(saver.SaveMachineFile(Other() + "all"), FILE_OK);
    // Seven slots of 4055 values make 28385 values, ending at 512 + 56770 = 57282; the checksum, a
    // 96-byte gap and 175 name bytes bring the plain image to 57557, stored as 256 + 2 x 57301 + 2
    // = 114860 bytes.
    EXPECT_EQ(ReadBytes(Other() + "all.kvs").size(), 114860u);

    for (int slot = 0; slot < PRESET_SLOT_COUNT; ++slot) {
        CQX_FileData reader;
        // Each slot is loaded by a fresh object, so state left by an earlier load cannot help a
        // later one pass.
        ASSERT_EQ(reader.LoadMachineFile(Other() + "all.kvs", slot), FILE_OK);
        EXPECT_EQ(reader.m_pValues, Wrapped(MakeValues(slot))) << slot;
        EXPECT_EQ(reader.m_nCount, SCENE_VALUE_COUNT);
        // m_nCount is one slot's worth, while m_nTotalValues covers all seven slots.
        EXPECT_EQ(reader.m_nTotalValues, MACHINE_VALUE_COUNT);
        EXPECT_EQ(reader.m_nPerPreset, SCENE_VALUE_COUNT);
        EXPECT_EQ(reader.m_nPresetCount, 7);
        EXPECT_EQ(reader.m_nDeviceId, 77);
        EXPECT_EQ(reader.m_nPassword, 0);
        EXPECT_EQ(reader.m_nNamesLen, 175);
        const auto names = MakeNames();
        EXPECT_TRUE(std::equal(names.begin(), names.end(), reader.m_pNames.begin()));
        EXPECT_TRUE(SameSecond(reader.m_timeFile, saver.m_timeCreated));
    }
}

// The reader decodes a file assembled from the layout table alone.
TEST_F(FileDataTest, ReadsFilesAssembledFromTheLayout)
{
    fixture::Fields f = fixture::Scene();
    // A nonzero password shows that byte 296 is actually read back.
    f.password = 1;
    WriteBytes(Other() + "fixture.kvb", fixture::Store(fixture::Plain(f)));
    ASSERT_EQ(ReadBytes(Other() + "fixture.kvb").size(), 16998u);

    CQX_FileData scene;
    ASSERT_EQ(scene.ReadSceneFile(Other() + "fixture.kvb"), FILE_OK);
    ASSERT_EQ(scene.m_pValues.size(), 4055u);
    for (std::size_t i = 0; i < 4055; ++i)
        ASSERT_EQ(scene.m_pValues[i], fixture::Value(i)) << i;
    EXPECT_EQ(scene.m_nDeviceId, 0x1234);
    EXPECT_EQ(scene.m_nPassword, 1);
    EXPECT_EQ(scene.m_timeFile.wYear, 2024);
    EXPECT_EQ(scene.m_timeFile.wMonth, 2);
    EXPECT_EQ(scene.m_timeFile.wDay, 29);
    EXPECT_EQ(scene.m_timeFile.wHour, 23);
    EXPECT_EQ(scene.m_timeFile.wMinute, 58);
    EXPECT_EQ(scene.m_timeFile.wSecond, 59);

    WriteBytes(Other() + "fixture.kvs", fixture::Store(fixture::Plain(fixture::Machine())));
    ASSERT_EQ(ReadBytes(Other() + "fixture.kvs").size(), 114860u);
    CQX_FileData machine;
    // Slot 6 is the last one; its values start at 6 x 4055 = 24330 in the run of 28385, so a wrong
    // slot offset or stride shows at once.
    ASSERT_EQ(machine.LoadMachineFile(Other() + "fixture.kvs", 6), FILE_OK);
    for (std::size_t i = 0; i < 4055; ++i)
        ASSERT_EQ(machine.m_pValues[i], fixture::Value(6 * 4055 + i)) << i;
    for (std::size_t i = 0; i < 175; ++i)
        ASSERT_EQ(machine.m_pNames[i], fixture::NameByte(i)) << i;
}

// What the writer produces, taken apart with the layout table alone.
TEST_F(FileDataTest, WrittenFilesFollowTheLayout)
{
    struct Kind {
        bool machine;
        std::size_t size;
        std::uint32_t count, perPreset, presetCount;
    };
    // One pass for each kind: a scene with one preset of 4055 values, and a machine file with 7 x
    // 4055 = 28385.
    for (const Kind& k : {Kind{false, 16998, 4055, 4055, 1}, Kind{true, 114860, 28385, 4055, 7}}) {
        CQX_FileData fd;
        fd.m_nDeviceId = 0x00C0FFEE;
        const Values values = MakeValues(3);
        std::string path;
        if (k.machine) {
            SetUpMachine(fd);
            path = Other() + "w.kvs";
            ASSERT_EQ(fd.SaveMachineFile(path), FILE_OK);
        } else {
            path = Other() + "w.kvb";
            ASSERT_EQ(fd.SaveSceneFile(path, values), FILE_OK);
        }
        const std::vector<std::uint8_t> stored = ReadBytes(path);
        ASSERT_EQ(stored.size(), k.size);
        // Stored bytes 0..255 equal the plain ones, and the writer must pick 20 different bytes at
        // 20..39: the 16 alphabet symbols at 20..35 and the 4 spare bytes after them.
        const std::set<std::uint8_t> distinct(stored.begin() + 20, stored.begin() + 40);
        EXPECT_EQ(distinct.size(), 20u) << "bytes 20..39 must differ";
        const std::set<std::uint8_t> alphabet(stored.begin() + 20, stored.begin() + 36);
        // Every stored byte from 256 up to the 2 trailer bytes must be a symbol; otherwise Unstore
        // would silently decode it as nibble 15.
        for (std::size_t i = 256; i + 2 < stored.size(); ++i)
            ASSERT_TRUE(alphabet.count(stored[i])) << "byte " << i << " is no symbol";

        const std::vector<std::uint8_t> plain = fixture::Unstore(stored);
        // Unstore drops the trailer, giving 8626 plain bytes for a scene and 57557 for a machine,
        // the sizes Plain builds.
        ASSERT_EQ(plain.size(), k.machine ? 57557u : 8626u);
        using fixture::Get32;
        EXPECT_EQ(Get32(plain, 256), 512u);
        EXPECT_EQ(Get32(plain, 266), k.count);
        EXPECT_EQ(Get32(plain, 276), 0x00C0FFEEu);
        EXPECT_EQ(Get32(plain, 286), 0u);
        EXPECT_EQ(plain[296], 0);
        EXPECT_EQ(Get32(plain, 301), 0u);
        // The time fields are full 32-bit little-endian numbers, one every 5 bytes from 306 on.
        EXPECT_EQ(Get32(plain, 306), fd.m_timeCreated.wYear);
        EXPECT_EQ(Get32(plain, 311), fd.m_timeCreated.wMonth);
        EXPECT_EQ(Get32(plain, 316), fd.m_timeCreated.wDay);
        EXPECT_EQ(Get32(plain, 321), fd.m_timeCreated.wHour);
        EXPECT_EQ(Get32(plain, 326), fd.m_timeCreated.wMinute);
        EXPECT_EQ(Get32(plain, 331), fd.m_timeCreated.wSecond);
        EXPECT_EQ(Get32(plain, 341), k.perPreset);
        EXPECT_EQ(Get32(plain, 351), k.presetCount);
        // Scene: 512 + 8110 = 8622; machine: 512 + 56770 = 57282.
        const std::size_t valuesEnd = 512 + 2 * k.count;
        for (std::size_t i = 0; i < k.count; ++i) {
            // In the machine file, slot i / 4055 holds MakeValues(slot), so i = 4056 is slot 1,
            // index 1; each value is a little-endian 16-bit pair.
            const int expected = (k.machine ? MakeValues(static_cast<int>(i / 4055))[i % 4055] : values[i]) & 0xFFFF;
            ASSERT_EQ(plain[512 + 2 * i] | plain[513 + 2 * i] << 8, expected) << i;
        }
        // The checksum covers every plain byte before it, including the 256 bytes stored as they
        // are, and fills a 4-byte field.
        EXPECT_EQ(Get32(plain, valuesEnd), Crc16Modbus(valuesEnd, plain.data()));
        if (k.machine) {
            EXPECT_EQ(Get32(plain, 371), 175u);
            const auto names = MakeNames();
            // The names start after the checksum and the gap: 57282 + 4 + 96 = 57382.
            EXPECT_TRUE(std::equal(names.begin(), names.end(), plain.begin() + 57382));
        }
    }
}

// Each damaged file is refused with its code and leaves the object as it was.
TEST_F(FileDataTest, DamagedFilesAreRefusedAndChangeNothing)
{
    using Bytes = std::vector<std::uint8_t>;
    const Bytes scene = fixture::Store(fixture::Plain(fixture::Scene()));
    // Untouched images; each case damages its own copy.
    const Bytes machine = fixture::Store(fixture::Plain(fixture::Machine()));
    // Stored offset of the high symbol of plain byte p.
    auto sym = [](std::size_t p) { return 256 + 2 * (p - 256); };
    // Another symbol of the file's own alphabet.
    auto otherSymbol = [](const Bytes& b, std::size_t at) {
        for (int k = 0; k < 16; ++k)
            if (b[20 + k] != b[at])
                return b[20 + k];
        return b[at];
    };
    // Swaps the high symbol of plain byte p for another symbol of the alphabet, so the file still
    // decodes but byte p changes by a multiple of 16.
    auto replace = [&](std::size_t p) { return [=](Bytes& b) { b[sym(p)] = otherSymbol(b, sym(p)); }; };
    auto withFields = [](std::function<void(fixture::Fields&)> edit) {
        return [edit](Bytes& b) {
            // Rebuilds the whole file, checksum included, from the edited fields, so the edited
            // field is the only change; a size above 20000 tells a machine image (114860) from a
            // scene (16998).
            fixture::Fields f = b.size() > 20000 ? fixture::Machine() : fixture::Scene();
            edit(f);
            b = fixture::Store(fixture::Plain(f));
        };
    };
    struct Case {
        const char* what;
        bool machine;
        std::function<void(Bytes&)> damage;
        int expected;
    };
    // Plain offsets used: 300 is header filler, 4000 a value, 8623 the upper checksum byte of the
    // scene, 50000 a machine value, and 57284 the upper half of the 4-byte field, which a 16-bit
    // checksum leaves zero; 57300 lies in the gap and 57400 in the names, which the checksum does
    // not cover, so those two load.
    const Case cases[] = {
        {"plain byte changed", false, [](Bytes& b) { b[5] ^= 1; }, FILE_CHECK_FAILED},
        {"plain byte 255 changed", true, [](Bytes& b) { b[255] ^= 0x80; }, FILE_CHECK_FAILED},
        {"alphabet symbol changed", false, [](Bytes& b) { b[25] ^= 0x40; }, FILE_CHECK_FAILED},
        {"header symbol replaced", false, replace(300), FILE_CHECK_FAILED},
        {"value symbol replaced", false, replace(4000), FILE_CHECK_FAILED},
        {"checksum symbol replaced", false, replace(8623), FILE_CHECK_FAILED},
        {"machine value symbol replaced", true, replace(50000), FILE_CHECK_FAILED},
        {"machine checksum upper byte set", true, replace(57284), FILE_CHECK_FAILED},
        {"empty file", false, [](Bytes& b) { b.clear(); }, FILE_CHECK_FAILED},
        {"ten bytes", false, [](Bytes& b) { b.resize(10); }, FILE_CHECK_FAILED},
        {"shorter than the header", false, [](Bytes& b) { b.resize(256 + 2 * 255); }, FILE_CHECK_FAILED},
        {"cut in the values", false, [](Bytes& b) { b.resize(9000); }, FILE_CHECK_FAILED},
        {"cut in the checksum", false, [](Bytes& b) { b.erase(b.end() - 6, b.end()); }, FILE_CHECK_FAILED},
        {"machine cut in the names", true, [](Bytes& b) { b.erase(b.end() - 10, b.end()); }, FILE_CHECK_FAILED},
        {"negative value count", false, withFields([](fixture::Fields& f) { f.valueCountField = -1; }),
         FILE_CHECK_FAILED},
        // 512 + 2 x count wraps to the real checksum offset in 32 bits.
        {"value count wrapping to the checksum", false,
         withFields([](fixture::Fields& f) { f.valueCountField = 4055 + 0x80000000LL; }), FILE_CHECK_FAILED},
        // A negative header length with a checksum placed where 32-bit arithmetic would look.
        {"negative header length", false,
         [](Bytes& b) {
             std::vector<std::uint8_t> plain = fixture::Plain(fixture::Scene());
             fixture::Put32(plain, 256, -2);
             // -2 + 2 x 4055 = 8108, so a correct checksum sits exactly where a sum taken in 32
             // bits would end the values.
             fixture::Put32(plain, 8108, Crc16Modbus(8108, plain.data()));
             b = fixture::Store(plain);
         },
         FILE_CHECK_FAILED},
        {"value count past the end", false, withFields([](fixture::Fields& f) { f.valueCountField = 0x7FFFFFFF; }),
         FILE_CHECK_FAILED},
        {"machine preset count beyond the values", true, withFields([](fixture::Fields& f) { f.presetCount = 8; }),
         FILE_CHECK_FAILED},
        {"machine slots x count wrapping", true, withFields([](fixture::Fields& f) {
             // 0x10000 x 0x10000 = 2^32, which is 0 in 32 bits, so a product taken in 32 bits
             // would pass a size check.
             f.perPreset = 0x10000;
             f.presetCount = 0x10000;
         }),
         FILE_CHECK_FAILED},
        {"machine negative preset count", true, withFields([](fixture::Fields& f) { f.presetCount = -7; }),
         FILE_CHECK_FAILED},
        // The 2 trailer bytes decode to one more byte, so 176 names would still fit.
        {"machine names past the end", true, withFields([](fixture::Fields& f) { f.namesLenField = 177; }),
         FILE_CHECK_FAILED},
        {"machine negative names length", true, withFields([](fixture::Fields& f) { f.namesLenField = -5; }),
         FILE_CHECK_FAILED},
        {"machine huge names length", true, withFields([](fixture::Fields& f) { f.namesLenField = 0x7FFFFFFF; }),
         FILE_CHECK_FAILED},
        // What the layout leaves without meaning may change.
        {"trailer changed", false,
         [](Bytes& b) {
             // Both trailer bytes are flipped; the loop after the table expects a full load.
             b[b.size() - 1] ^= 0xFF;
             b[b.size() - 2] ^= 0xFF;
         },
         FILE_OK},
        {"trailer missing", false, [](Bytes& b) { b.erase(b.end() - 2, b.end()); }, FILE_OK},
        {"odd byte appended", false, [](Bytes& b) { b.push_back(0); }, FILE_OK},
        {"machine name symbol replaced", true, replace(57400), FILE_OK},
        {"machine name byte not a symbol", true, [](Bytes& b) { b[b.size() - 20] = 0x00; }, FILE_OK},
        {"machine gap symbol replaced", true, replace(57300), FILE_OK},
        {"machine shorter names", true, withFields([](fixture::Fields& f) { f.namesLenField = 3; }), FILE_OK},
        {"header length below 512", false, withFields([](fixture::Fields& f) { f.headerLen = 400; }), FILE_OK},
    };
    // A good load the refused reads must leave alone.
    {
        CQX_FileData saver;
        SetUpMachine(saver);
        saver.m_nDeviceId = 99;
        ASSERT_EQ(saver.SaveMachineFile(Other() + "good.kvs"), FILE_OK);
    }
    // Records the loaded values, presets, names, counts and file time; the time is compared by
    // year and second only, and the last count is always 0.
    struct Snapshot {
        std::vector<int> values, presets;
        std::vector<BYTE> names;
        std::array<int, 11> counts;
        SYSTEMTIME time;
        explicit Snapshot(const CQX_FileData& fd)
            : values(fd.m_pValues), presets(fd.m_pPresetValues), names(fd.m_pNames), counts{fd.m_nNamesLen,
                                                                                            fd.m_nCount,
                                                                                            fd.m_nTotalValues,
                                                                                            fd.m_nPerPreset,
                                                                                            fd.m_nPresetCount,
                                                                                            fd.m_nReserved1,
                                                                                            fd.m_nHeaderLen,
                                                                                            fd.m_nPassword,
                                                                                            fd.m_nReserved2,
                                                                                            fd.m_nDeviceId,
                                                                                            0},
              time(fd.m_timeFile)
        {
        }
        bool operator==(const Snapshot& o) const
        {
            return values == o.values && presets == o.presets && names == o.names && counts == o.counts &&
                   time.wYear == o.time.wYear && time.wSecond == o.time.wSecond;
        }
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = c.machine ? machine : scene;
        c.damage(bytes);
        const std::string path = Other() + (c.machine ? "damaged.kvs" : "damaged.kvb");
        WriteBytes(path, bytes);

        CQX_FileData fd;
        // A good load first gives the object state of its own, so a refused read that clears or
        // half-fills members is noticed.
        ASSERT_EQ(fd.LoadMachineFile(Other() + "good.kvs", 2), FILE_OK);
        const Snapshot before(fd);
        // Machine cases ask for slot 1 rather than the slot 2 already held, so a partial copy
        // would change the values.
        const int rc = c.machine ? fd.LoadMachineFile(path, 1) : fd.ReadSceneFile(path);
        EXPECT_EQ(rc, c.expected);
        if (c.expected != FILE_OK) {
            EXPECT_TRUE(Snapshot(fd) == before);
        } else {
            // Accepted damage still yields a full slot and a names buffer of at least 175 bytes.
            EXPECT_EQ(fd.m_pValues.size(), 4055u);
            EXPECT_GE(fd.m_pNames.size(), 175u);
        }
    }
}

TEST_F(FileDataTest, PresetSlots)
{
    const Values values = MakeValues(9);
    CQX_FileData fd;
    // Before SetupPresets there are no slots to store into.
    EXPECT_EQ(fd.StorePreset(values, 0), FILE_CHECK_FAILED) << "slots not set up";
    EXPECT_EQ(fd.SaveMachineFile(""), FILE_CHECK_FAILED) << "no slots: refused before the path is looked at";
    // A negative slot size is refused with the creation code.
    EXPECT_EQ(fd.SetupPresets(-1), FILE_CANNOT_CREATE);
    EXPECT_EQ(fd.SetupPresets(100), FILE_OK);
    EXPECT_EQ(fd.StorePreset(values, 0), FILE_CHECK_FAILED) << "slots too small for a parameter image";

    ASSERT_EQ(fd.SetupPresets(SCENE_VALUE_COUNT), FILE_OK);
    // SetupPresets(4055) gives seven slots: 7 x 4055 = 28385 values.
    EXPECT_EQ(fd.m_nTotalValues, 28385);
    EXPECT_EQ(fd.m_nPresetCount, 7);
    EXPECT_EQ(fd.m_nCount, 4055);
    // Valid slots run from 0 to 6.
    EXPECT_EQ(fd.StorePreset(values, 7), FILE_BAD_SLOT);
    EXPECT_EQ(fd.StorePreset(values, -1), FILE_BAD_SLOT);
    EXPECT_EQ(fd.StorePreset(values, 6), FILE_OK);
    EXPECT_TRUE(std::equal(values.begin(), values.end(), fd.m_pPresetValues.begin() + 6 * 4055));
    // The value just before slot 6 belongs to slot 5, which was never stored, so slots start
    // zeroed.
    EXPECT_EQ(fd.m_pPresetValues[6 * 4055 - 1], 0);
    // With slots in place, the path is now checked and the empty one reported.
    EXPECT_EQ(fd.SaveMachineFile(""), FILE_EMPTY_PATH);

    // The names the members claim must exist.
    fd.m_nNamesLen = 500;
    // A names length of 500 is more than the buffer holds, and the save is refused before any file
    // is created.
    EXPECT_EQ(fd.SaveMachineFile(Other() + "x"), FILE_CHECK_FAILED);
    EXPECT_FALSE(FileExists(Other() + "x.kvs"));
}

TEST_F(FileDataTest, MissingSlotStillLoadsTheRest)
{
    CQX_FileData saver;
    SetUpMachine(saver);
    ASSERT_EQ(saver.SaveMachineFile(Other() + "m.kvs"), FILE_OK);
    // 7 is one past the last slot.
    for (int slot : {7, -1, 1000}) {
        CQX_FileData fd;
        EXPECT_EQ(fd.LoadMachineFile(Other() + "m.kvs", slot), FILE_NO_SUCH_SLOT) << slot;
        EXPECT_EQ(fd.m_nTotalValues, 28385);
        EXPECT_EQ(fd.m_pPresetValues.size(), 28385u);
        // The presets are loaded, wrapped to 16 bits, even though the requested slot does not
        // exist.
        EXPECT_EQ(fd.m_pPresetValues[6 * 4055 + 5], MakeValues(6)[5] & 0xFFFF);
        EXPECT_EQ(fd.m_nNamesLen, 175);
        EXPECT_EQ(fd.m_pNames[0], MakeNames()[0]);
        EXPECT_TRUE(fd.m_pValues.empty());
    }
}

TEST_F(FileDataTest, NamesBufferIsAlwaysLargeEnough)
{
    CQX_FileData fresh;
    ASSERT_GE(fresh.m_pNames.size(), 175u);
    // A new object starts with a zeroed names buffer of at least 175 bytes.
    EXPECT_TRUE(std::all_of(fresh.m_pNames.begin(), fresh.m_pNames.end(), [](BYTE b) { return b == 0; }));

    fixture::Fields f = fixture::Machine();
    // The fixture still lays out 175 name bytes while the field claims 10, so zeros at 10 and 174
    // show that only the claimed bytes are copied and the rest is cleared.
    f.namesLenField = 10;
    WriteBytes(Other() + "few.kvs", fixture::Store(fixture::Plain(f)));
    CQX_FileData fd;
    ASSERT_EQ(fd.LoadMachineFile(Other() + "few.kvs", 0), FILE_OK);
    EXPECT_EQ(fd.m_nNamesLen, 10);
    ASSERT_GE(fd.m_pNames.size(), 175u);
    EXPECT_EQ(fd.m_pNames[9], fixture::NameByte(9));
    EXPECT_EQ(fd.m_pNames[10], 0);
    EXPECT_EQ(fd.m_pNames[174], 0);
}

TEST_F(FileDataTest, FilesThatCannotBeOpenedOrCreated)
{
    const Values values = MakeValues(0);
    CQX_FileData fd;
    // Each of the three calls reports the empty path before touching any file.
    EXPECT_EQ(fd.ReadSceneFile(""), FILE_EMPTY_PATH);
    EXPECT_EQ(fd.SaveSceneFile("", values), FILE_EMPTY_PATH);
    EXPECT_EQ(fd.LoadMachineFile("", 0), FILE_EMPTY_PATH);
    EXPECT_EQ(fd.ReadSceneFile(Other() + "missing"), FILE_CANNOT_OPEN);
    EXPECT_EQ(fd.LoadMachineFile(Other() + "missing", 0), FILE_CANNOT_OPEN);
    // A folder bearing the file's name can neither be read as the file nor be replaced by one.
    std::filesystem::create_directories(Other() + "folder.kvb");
    EXPECT_EQ(fd.ReadSceneFile(Other() + "folder.kvb"), FILE_CANNOT_OPEN);
    EXPECT_EQ(fd.SaveSceneFile(Other() + "folder.kvb", values), FILE_CANNOT_CREATE);
    // Missing folders are not created.
    EXPECT_EQ(fd.SaveSceneFile(Other() + "no/such/folder/x", values), FILE_CANNOT_CREATE);
    // A pipe is not waited on.
    ASSERT_EQ(::mkfifo((Other() + "pipe.kvb").c_str(), 0600), 0);
    EXPECT_EQ(fd.ReadSceneFile(Other() + "pipe.kvb"), FILE_CANNOT_OPEN);
    // An oversized file is refused without being read.
    WriteBytes(Other() + "huge.kvb", std::vector<std::uint8_t>(SCENE_MAX_FILE_SIZE + 1, 0x20));
    // An oversized file counts as a failed check, not as a file that cannot be opened.
    EXPECT_EQ(fd.ReadSceneFile(Other() + "huge.kvb"), FILE_CHECK_FAILED);
}

// A save that fails part-way through its write leaves the old file as it was.
TEST_F(FileDataTest, InterruptedSaveKeepsTheOldFile)
{
    const std::string path = Other() + "keep.kvb";
    CQX_FileData fd;
    ASSERT_EQ(fd.SaveSceneFile(path, MakeValues(1)), FILE_OK);
    const std::vector<std::uint8_t> before = ReadBytes(path);

    // The file-size limit makes the write stop after 4096 bytes with an error.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the limit would by default end the process with SIGXFSZ; ignoring it makes the write
    // return an error instead. The signal is ignored before the limit is lowered and restored only
    // after the limit is raised again.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Both files exceed the limit: 16998 bytes for the scene and 114860 for the machine.
    const int sceneRc = fd.SaveSceneFile(path, MakeValues(2));
    CQX_FileData machine;
    SetUpMachine(machine);
    const int machineRc = machine.SaveMachineFile(Other() + "keep.kvs");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(sceneRc, FILE_CANNOT_CREATE);
    EXPECT_EQ(machineRc, FILE_CANNOT_CREATE);
    // The earlier scene file survives byte for byte.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_FALSE(FileExists(Other() + "keep.kvs"));
    // No temporary file is left behind.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(Other())) {
        (void)e;
        ++entries;
    }
    // Only keep.kvb remains: there is no keep.kvs and no partly written file.
    EXPECT_EQ(entries, 1);
}

}  // namespace
