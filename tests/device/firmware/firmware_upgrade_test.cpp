// The firmware upgrade and the check-block write against the simulated unit: the blocks the
// unit receives, lost, wrong and late acknowledgements, the bounds that end a failing
// upgrade, and the packages refused before anything is sent.
#include "device/firmware/check_block.h"
#include "device/firmware/firmware_package.h"
#include "device/firmware/firmware_upgrade.h"
#include "device/link/link_slots.h"
#include "device/link/link_texts.h"
#include "device/link/link_timings.h"
#include "device/link/progress.h"
#include "platform/message_box_host.h"
#include "sim/sim_frame_link.h"
#include "support/firmware_package_file.h"
#include "support/link_fixture.h"
#include "support/window_stand_ins.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using sim::BlockAck;
using sim::Bytes;

using fwtest::Firmware;
using fwtest::PackageFile;

class FirmwareUpgrade : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        g_LinkRunning = 1;
        // The reply waits at the link tests' scale: an acknowledgement the unit sends must come
        // within them however loaded the machine is.
        g_LinkTimings.fwSettleMs = 1;
        SetMessageBoxHost(&boxes);
        SetProgressSink(&progress);
        dir = fs::temp_directory_path() / ("orvan-firmware-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        SetMessageBoxHost(nullptr);
        SetProgressSink(nullptr);
        for (int type = 1; type <= 5; ++type)
            SetUpgradeFilePath(type, "");
        fs::remove_all(dir);
        LinkTest::TearDown();
    }
    std::string Write(const std::string& name, const Bytes& bytes)
    {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    void Script(std::map<int, BlockAck> script)
    {
        auto k = unit.Knobs();
        k.firmwareBlockScript = std::move(script);
        unit.SetKnobs(k);
    }
    // The addresses of the block frames the unit received, in order.
    std::vector<int> BlockAddresses()
    {
        std::vector<int> out;
        for (const auto& f : unit.Log())
            if (f.command == LINK_CMD_FW_BLOCK)
                out.push_back((f.payload[0] << 16) | (f.payload[1] << 8) | f.payload[2]);
        return out;
    }
    // Upgrades the firmware as a package of the type and returns what the unit holds.
    void Upgrade(int type, const Bytes& firmware)
    {
        SetUpgradeFilePath(type, Write("package.bin", PackageFile(type, firmware)));
        UpgradeFirmware(type);
    }

    sim::SimUnit unit;
    standin::ScriptedBoxes boxes;
    standin::RecordingProgress progress;
    fs::path dir;
};

constexpr int kChunk = 4096;
constexpr int kBlocksPerChunk = kChunk / FW_BLOCK_SIZE;

TEST_F(FirmwareUpgrade, EveryBlockReachesTheUnitAtItsAddress)
{
    sim::SimFrameLink link(unit);
    const Bytes firmware = Firmware(5000);  // two chunks, the second mostly padding
    Upgrade(FW_TYPE_DSP1, firmware);

    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"升级成功!"}));
    EXPECT_EQ(g_LinkRequest[0], 0);
    Bytes expected = firmware;
    expected.resize(2 * kChunk, 0);
    EXPECT_EQ(unit.Firmware(), expected);
    std::vector<int> addresses;
    for (int b = 0; b < 2 * kBlocksPerChunk; ++b)
        addresses.push_back(b * FW_BLOCK_SIZE);
    EXPECT_EQ(BlockAddresses(), addresses);

    // Start with the type, the blocks, then the finish.
    const auto log = unit.Log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front().command, LINK_CMD_FW_START);
    EXPECT_EQ(log.front().payload, (Bytes{1}));
    EXPECT_EQ(log.back().command, LINK_CMD_FW_FINISH);
    EXPECT_EQ(log.back().payload, (Bytes{0xFF}));
    // The bar: the firmware length as maximum, the upgrade text, a step per chunk, hidden.
    const auto events = progress.Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, 'S');
    EXPECT_EQ(events.front().value, 5000);
    EXPECT_EQ(events.front().format, std::string(LINK_TXT_UPGRADE.Get()));
    EXPECT_EQ(events.back().kind, 'H');
    EXPECT_FALSE(progress.Visible());
}

TEST_F(FirmwareUpgrade, ALostAcknowledgementSendsTheBlockAgain)
{
    Script({{3, BlockAck::Drop}, {20, BlockAck::Drop}});
    sim::SimFrameLink link(unit);
    const Bytes firmware = Firmware(2 * kChunk);
    Upgrade(FW_TYPE_PANEL, firmware);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"升级成功!"}));
    EXPECT_EQ(unit.Firmware(), firmware);
    const auto addresses = BlockAddresses();
    ASSERT_EQ(addresses.size(), static_cast<std::size_t>(2 * kBlocksPerChunk + 2));
    EXPECT_EQ(addresses[3], addresses[4]);    // block 3 again
    EXPECT_EQ(addresses[20], addresses[21]);  // and block 19 of the firmware
}

TEST_F(FirmwareUpgrade, AnotherAddressAcknowledgedSendsTheChunkAgainFromItsStart)
{
    Script({{kBlocksPerChunk + 5, BlockAck::WrongAddress}});
    sim::SimFrameLink link(unit);
    const Bytes firmware = Firmware(2 * kChunk);
    Upgrade(FW_TYPE_DSP4, firmware);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"升级成功!"}));
    EXPECT_EQ(unit.Firmware(), firmware);
    const auto addresses = BlockAddresses();
    ASSERT_EQ(addresses.size(), static_cast<std::size_t>(2 * kBlocksPerChunk + 6));
    // After the sixth block of the second chunk comes the chunk's first block again.
    EXPECT_EQ(addresses[kBlocksPerChunk + 5], kChunk + 5 * FW_BLOCK_SIZE);
    EXPECT_EQ(addresses[kBlocksPerChunk + 6], kChunk);
    EXPECT_EQ(addresses.back(), 2 * kChunk - FW_BLOCK_SIZE);
}

TEST_F(FirmwareUpgrade, SlowAcknowledgementsWithinTheWaitAreTaken)
{
    sim::SimFrameLink link(unit);
    link.SetKnobs({.delayMs = 40});
    const Bytes firmware = Firmware(kChunk);
    Upgrade(FW_TYPE_DSP5, firmware);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"升级成功!"}));
    EXPECT_EQ(unit.Firmware(), firmware);
    EXPECT_EQ(unit.FirmwareBlocksReceived(), kBlocksPerChunk);
}

TEST_F(FirmwareUpgrade, ALateAcknowledgementThatStandsInForTheLostOneOfTheBlockSentAgain)
{
    // Block 2's acknowledgement misses its wait and arrives while the PC waits for block 2
    // sent again, whose own acknowledgement is lost: it carries the address waited for, so
    // block 3 follows and the rest goes as usual.
    Script({{2, BlockAck::Late}, {3, BlockAck::Drop}});
    sim::SimFrameLink link(unit);
    const Bytes firmware = Firmware(2 * kChunk);
    Upgrade(FW_TYPE_DSP5, firmware);

    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"升级成功!"}));
    EXPECT_EQ(unit.Firmware(), firmware);
    EXPECT_EQ(unit.CountReceived(LINK_CMD_FW_FINISH), 1);
    std::vector<int> addresses{0, 256, 512, 512};
    for (int b = 3; b < 2 * kBlocksPerChunk; ++b)
        addresses.push_back(b * FW_BLOCK_SIZE);
    EXPECT_EQ(BlockAddresses(), addresses);
    EXPECT_EQ(g_LinkRequest[0], 0);
    EXPECT_FALSE(progress.Visible());
}

TEST_F(FirmwareUpgrade, AcknowledgementsThatFallOneBlockBehindEndTheUpgradeAsAFailure)
{
    // From block 2 on, each acknowledgement comes only when the next block arrives, so the
    // PC always hears about the block before the one it waits for:
    //   block 2: nothing in the wait (1 error), sent again; its late acknowledgement 512
    //     arrives, the address waited for: block 3;
    //   block 3: hears 512 (2 errors), the chunk again from block 0;
    //   block 0: hears 768 (3 errors), block 0 again: hears 0, taken: block 1;
    //   then block 1 hears 0, block 0 hears 256, block 0 hears 0 (taken), over and over,
    //     two errors a round, until the eleventh error ends the upgrade.
    std::map<int, BlockAck> script;
    for (int frame = 2; frame < 40; ++frame)
        script[frame] = BlockAck::Late;
    Script(script);
    sim::SimFrameLink link(unit);
    const Bytes firmware = Firmware(2 * kChunk);
    Upgrade(FW_TYPE_DSP5, firmware);

    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"升级失败!"}));
    EXPECT_EQ(unit.CountReceived(LINK_CMD_FW_FINISH), 0);
    EXPECT_EQ(BlockAddresses(), (std::vector<int>{0, 256, 512, 512, 768,            //
                                                  0, 0, 256, 0, 0, 256, 0, 0, 256,  //
                                                  0, 0, 256, 0}));
    // Only the first chunk's first four blocks reached the unit.
    EXPECT_EQ(unit.Firmware(), Bytes(firmware.begin(), firmware.begin() + 4 * FW_BLOCK_SIZE));
    EXPECT_EQ(g_LinkRequest[0], 0);
    EXPECT_FALSE(progress.Visible());
}

TEST_F(FirmwareUpgrade, ElevenErrorsInOneChunkEndTheUpgrade)
{
    std::map<int, BlockAck> script;
    for (int i = 0; i < 11; ++i)
        script[4 + i] = BlockAck::Drop;
    Script(script);
    sim::SimFrameLink link(unit);
    Upgrade(FW_TYPE_DSP1, Firmware(2 * kChunk));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"升级失败!"}));
    EXPECT_EQ(g_LinkRequest[0], 0);
    EXPECT_EQ(unit.CountReceived(LINK_CMD_FW_FINISH), 0);
    // Four blocks, then the fifth eleven times: the loop stopped at its bound.
    EXPECT_EQ(unit.FirmwareBlocksReceived(), 4 + 11);
    EXPECT_FALSE(progress.Visible());

    // A unit that keeps acknowledging the wrong block ends the same way.
    unit.ClearLog();
    boxes.Hold(false);
    std::map<int, BlockAck> wrong;
    for (int i = 0; i < 100; ++i)
        wrong[unit.FirmwareBlocksReceived() + i] = BlockAck::WrongAddress;
    Script(wrong);
    const int before = unit.FirmwareBlocksReceived();
    Upgrade(FW_TYPE_DSP1, Firmware(kChunk));
    EXPECT_EQ(unit.FirmwareBlocksReceived() - before, 11);
    EXPECT_EQ(boxes.Count("升级失败!"), 2);
}

TEST_F(FirmwareUpgrade, AStartTheUnitNeverAcceptsIsTriedTwelveTimes)
{
    auto k = unit.Knobs();
    k.ignoreCommands = {LINK_CMD_FW_START};
    unit.SetKnobs(k);
    sim::SimFrameLink link(unit);
    Upgrade(FW_TYPE_COMM, Firmware(300));
    EXPECT_EQ(unit.CountReceived(LINK_CMD_FW_START), FW_REQUEST_TRIES);
    EXPECT_EQ(unit.FirmwareBlocksReceived(), 0);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"升级失败!"}));
    EXPECT_EQ(g_LinkRequest[0], 0);
}

TEST_F(FirmwareUpgrade, PackagesThatAreNotRightAreRefusedBeforeAnythingIsSent)
{
    sim::SimFrameLink link(unit);
    // A package of another type: the requested type's message.
    SetUpgradeFilePath(FW_TYPE_DSP1, Write("panel.bin", PackageFile(FW_TYPE_PANEL, Firmware(600))));
    UpgradeFirmware(FW_TYPE_DSP1);
    // A header whose alphabet lies outside it.
    Bytes bad = PackageFile(FW_TYPE_DSP4, Firmware(600));
    bad[1] = 250;
    SetUpgradeFilePath(FW_TYPE_DSP4, Write("bad.bin", bad));
    UpgradeFirmware(FW_TYPE_DSP4);
    // No file there; a folder in place of a file.
    SetUpgradeFilePath(FW_TYPE_DSP5, (dir / "missing.bin").string());
    UpgradeFirmware(FW_TYPE_DSP5);
    SetUpgradeFilePath(FW_TYPE_COMM, dir.string());
    UpgradeFirmware(FW_TYPE_COMM);
    // A file too short for its type field.
    SetUpgradeFilePath(FW_TYPE_PANEL, Write("short.bin", Bytes(100, 0)));
    UpgradeFirmware(FW_TYPE_PANEL);

    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                                 "文件原不是DSP1升级包!请确认再升级",
                                 "文件原不是DSP4升级包!请确认再升级",
                                 "打开" + (dir / "missing.bin").string() + "文件失败",
                                 "打开" + dir.string() + "文件失败",
                                 "文件原不是面板升级包!请确认再升级",
                             }));
    EXPECT_TRUE(unit.Log().empty());
    EXPECT_EQ(g_LinkRequest[0], 0);
    EXPECT_TRUE(progress.Events().empty());
}

TEST_F(FirmwareUpgrade, ADamagedPackageIsRefusedInTheUILanguageNamingTheFile)
{
    // One byte of the firmware's text damaged: without the check it would go out as nibble 0.
    Bytes damaged = PackageFile(FW_TYPE_DSP1, Firmware(5000));
    damaged[FW_DATA_OFFSET + 4321] = '#';
    const std::string path = Write("damaged.bin", damaged);
    SetUpgradeFilePath(FW_TYPE_DSP1, path);
    sim::SimFrameLink link(unit);
    const std::pair<int, std::string> expected[] = {
        {LANG_ZH_CN, "升级包文件 " + path + " 已损坏：含有不在其符号表中的字符。未向设备发送任何数据。"},
        {LANG_ZH_TW, "升級包文件 " + path + " 已損壞：含有不在其符號表中的字符。未向設備發送任何數據。"},
        {LANG_EN, "The firmware package " + path +
                      " is damaged: it holds characters that are not in its symbol table. Nothing was sent to the "
                      "unit."},
    };
    for (const auto& [lang, text] : expected) {
        g_Language = static_cast<std::int8_t>(lang);
        UpgradeFirmware(FW_TYPE_DSP1);
        EXPECT_EQ(boxes.Texts().back(), text) << lang;
    }
    g_Language = LANG_EN;
    EXPECT_EQ(boxes.Texts().size(), 3u);
    EXPECT_TRUE(unit.Log().empty());
    EXPECT_EQ(g_LinkRequest[0], 0);
    EXPECT_TRUE(progress.Events().empty());
}

TEST_F(FirmwareUpgrade, APackageLaidOutInLinesFlashesTheSameFirmware)
{
    // The same firmware as a text of 64-symbol lines with CR LF ends and a trailing space:
    // the unit receives exactly the firmware, as from the package without layout.
    const Bytes firmware = Firmware(kChunk + 700);
    const Bytes plain = PackageFile(FW_TYPE_DSP5, firmware);
    Bytes lines(plain.begin(), plain.begin() + FW_DATA_OFFSET);
    for (std::size_t i = FW_DATA_OFFSET; i < plain.size(); ++i) {
        lines.push_back(plain[i]);
        if ((i - FW_DATA_OFFSET) % 64 == 63)
            lines.insert(lines.end(), {'\r', '\n'});
    }
    lines.insert(lines.end(), {' ', '\r', '\n'});
    SetUpgradeFilePath(FW_TYPE_DSP5, Write("lines.bin", lines));
    sim::SimFrameLink link(unit);
    UpgradeFirmware(FW_TYPE_DSP5);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"升级成功!"}));
    Bytes expected = firmware;
    expected.resize(2 * kChunk, 0);
    EXPECT_EQ(unit.Firmware(), expected);
    EXPECT_EQ(progress.Events().front().value, kChunk + 700);
}

TEST_F(FirmwareUpgrade, ClearingTheFlagInterruptsAndAChainReportsOnceAtItsEnd)
{
    sim::SimFrameLink link(unit);
    // The flag is cleared while the second chunk goes out: the third is never sent.
    class ClearingProgress : public standin::RecordingProgress {
    public:
        void SetPos(int position) override
        {
            RecordingProgress::SetPos(position);
            if (position == kChunk)
                g_LinkRequest[0] = 0;
        }
    } clearing;
    SetProgressSink(&clearing);
    Upgrade(FW_TYPE_DSP1, Firmware(3 * kChunk));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"中断升级!"}));
    EXPECT_EQ(unit.FirmwareBlocksReceived(), 2 * kBlocksPerChunk);
    EXPECT_EQ(unit.CountReceived(LINK_CMD_FW_FINISH), 0);
    SetProgressSink(&progress);

    // Another upgrade slot raised: this one ends without its box.
    RaiseLinkRequest(LINK_REQ_UPGRADE_PANEL);
    Upgrade(FW_TYPE_DSP1, Firmware(300));
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(unit.CountReceived(LINK_CMD_FW_FINISH), 1);
    EXPECT_EQ(g_LinkRequest[0], 0);
}

TEST(FirmwareSlots, EachUpgradeSlotAsksForItsPackageType)
{
    EXPECT_EQ(UpgradePackageType(LINK_REQ_UPGRADE_DSP1), 1);
    EXPECT_EQ(UpgradePackageType(LINK_REQ_UPGRADE_PANEL), 2);
    EXPECT_EQ(UpgradePackageType(LINK_REQ_UPGRADE_DSP4), 4);
    EXPECT_EQ(UpgradePackageType(LINK_REQ_UPGRADE_DSP5), 5);
    EXPECT_EQ(UpgradePackageType(LINK_REQ_UPGRADE_COMM), 3);
    EXPECT_EQ(UpgradePackageType(LINK_REQ_CHECK_BLOCK), 0);
}

using CheckBlock = FirmwareUpgrade;

TEST_F(CheckBlock, TheUnitsBlockGoesBackAndItsConfirmationIsReported)
{
    std::array<std::uint8_t, 25> block{};
    for (int i = 0; i < 25; ++i)
        block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xA0 + i);
    SetCheckBlock(block);
    sim::SimFrameLink link(unit);
    EXPECT_EQ(WriteCheckBlock(), 1);
    ASSERT_EQ(unit.CountReceived(LINK_CMD_CHECK_WRITE), 1);
    Bytes payload{25};
    payload.insert(payload.end(), block.begin(), block.end());
    EXPECT_EQ(unit.Log().back().payload, payload);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Save successfully!"}));

    // A unit that does not answer: three tries, then the failure.
    auto k = unit.Knobs();
    k.ignoreCommands = {LINK_CMD_CHECK_WRITE};
    unit.SetKnobs(k);
    EXPECT_EQ(WriteCheckBlock(), 0);
    EXPECT_EQ(unit.CountReceived(LINK_CMD_CHECK_WRITE), 1 + CHECK_WRITE_TRIES);
    EXPECT_EQ(boxes.Texts().back(), "Save Failed!");
}

}  // namespace
