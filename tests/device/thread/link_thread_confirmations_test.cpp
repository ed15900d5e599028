// A success box appears only when the unit confirmed that very thing. Every request slot the
// link serves runs against the simulated unit twice: with the unit confirming, it ends with
// its own success box (or, for a slot that reports success without one, with none); with the
// unit withholding the confirmation that success needs, it ends with its failure box and no
// success box at all.
#include "device/files/qx_file_data.h"
#include "device/firmware/firmware_upgrade.h"
#include "device/link/link_slots.h"
#include "device/link/link_texts.h"
#include "support/firmware_package_file.h"
#include "support/link_harness.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <map>
#include <span>

namespace linktest {
namespace {

// Every text the link shows for a success.
const std::vector<std::string> kSuccessTexts = {
    "Save successfully!",
    "Successfully delete!",
    "The whole machine scene was saved successfully!",
    "The whole machine scene loaded successfully!",
    "升级成功!",
};

struct Row {
    std::string success;  // the box a confirmed run ends with; empty: success shows no box
    // The unit withholds the confirmation the success box needs; null for a slot without one.
    std::function<void(sim::UnitKnobs&)> withhold;
    std::string failure;  // the box a withheld run ends with
};

class Confirmations : public LinkE2E {
protected:
    void SetUp() override
    {
        LinkE2E::SetUp();
        g_Language = LANG_EN;
        // Unconfirmed firmware and check-block requests are tried many times: short waits.
        g_LinkTimings.fwRequestWaitMs = 20;
        g_LinkTimings.fwSettleMs = 1;
        g_LinkTimings.checkWriteWaitMs = 20;
        WriteFiles();
        Start();
        ASSERT_TRUE(WaitConnected());
        ASSERT_TRUE(Eventually([&] { return g_PresetNameRcvd[6] == 1; }));
    }
    void TearDown() override
    {
        for (int type = 1; type <= 5; ++type)
            SetUpgradeFilePath(type, "");
        LinkE2E::TearDown();
    }
    // A scene file and a whole-machine file of this unit, and a firmware package of each type.
    void WriteFiles()
    {
        const auto image = unit.Image();
        std::array<int, PARAM_COUNT> values{};
        for (int n = 0; n < PARAM_COUNT; ++n)
            values[n] = image[n];
        CQX_FileData scene;
        scene.m_nDeviceId = UNIT_MODEL_CODE;
        ASSERT_EQ(scene.SaveSceneFile(Path("club.kvb"), std::span<const int, PARAM_COUNT>(values)), FILE_OK);
        CQX_FileData machine;
        machine.m_nDeviceId = UNIT_MODEL_CODE;
        ASSERT_EQ(machine.SetupPresets(PARAM_COUNT), FILE_OK);
        for (int s = 0; s < PRESET_COUNT; ++s)
            ASSERT_EQ(machine.StorePreset(std::span<const int, PARAM_COUNT>(values), s), FILE_OK);
        machine.m_pNames.assign(PRESET_COUNT * PRESET_NAME_SIZE, 'N');
        machine.m_nNamesLen = PRESET_COUNT * PRESET_NAME_SIZE;
        ASSERT_EQ(machine.SaveMachineFile(Path("car.kvs")), FILE_OK);
        for (int type = 1; type <= 5; ++type) {
            const auto bytes = fwtest::PackageFile(type, fwtest::Firmware(300));
            const std::string path = Path("fw" + std::to_string(type) + ".bin");
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            SetUpgradeFilePath(type, path);
        }
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    // The file a request of slot k works on (the scene file for every slot that takes none).
    std::string FileOf(int k) const
    {
        switch (k) {
        case LINK_REQ_SAVE_SCENE_FILE:
            return Path("saved.kvb");
        case LINK_REQ_SAVE_MACHINE_FILE:
            return Path("saved.kvs");
        case LINK_REQ_LOAD_MACHINE_FILE:
            return Path("car.kvs");
        default:
            return Path("club.kvb");
        }
    }

    // Runs slot k's request to its end; the boxes it showed.
    std::vector<std::string> RunSlot(int k)
    {
        const std::size_t before = boxes.Texts().size();
        SetLinkFilePath(FileOf(k));
        LinkRequestData data;
        data.preset = 2;
        data.name = {'N', 'e', 'w'};
        EXPECT_TRUE(RaiseLinkRequest(k, data)) << k;
        EXPECT_TRUE(Eventually([] { return !LinkRequestBusy() && g_Connected == 1; }, 120s)) << k;
        const auto texts = boxes.Texts();
        return std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end());
    }
};

std::string SuccessIn(const std::vector<std::string>& shown)
{
    for (const auto& text : shown)
        if (std::find(kSuccessTexts.begin(), kSuccessTexts.end(), text) != kSuccessTexts.end())
            return text;
    return {};
}

TEST_F(Confirmations, ASuccessBoxOnlyForWhatTheUnitConfirmed)
{
    const Row upgrade{"升级成功!", [](sim::UnitKnobs& k) { k.ignoreCommands = {LINK_CMD_FW_FINISH}; }, "升级失败!"};
    const std::map<int, Row> rows = {
        {LINK_REQ_SAVE_SCENE_FILE, {}},
        {LINK_REQ_LOAD_SCENE_FILE, {}},
        {3, {}},
        {LINK_REQ_RECALL_PRESET, {}},
        {LINK_REQ_REFRESH, {}},
        {LINK_REQ_UPGRADE_DSP1, upgrade},
        {LINK_REQ_UPGRADE_PANEL, upgrade},
        {LINK_REQ_UPGRADE_DSP4, upgrade},
        {LINK_REQ_UPGRADE_DSP5, upgrade},
        {LINK_REQ_UPGRADE_COMM, upgrade},
        {LINK_REQ_SEND_FILE_PRESET, {}},
        {LINK_REQ_READ_PRESET_NAME, {}},
        {LINK_REQ_SAVE_PRESET_NAME,
         {"Save successfully!",
          [](sim::UnitKnobs& k) { k.presetAcks[LINK_CMD_STORE_PRESET_NAME] = sim::PresetAck::OtherPreset; },
          "Save Failed!"}},
        {LINK_REQ_CALL_ALT, {}},
        {LINK_REQ_SAVE_ALT,
         {"Save successfully!", [](sim::UnitKnobs& k) { k.ignoreCommands = {LINK_CMD_SAVE_ALT}; }, "Save Failed!"}},
        {LINK_REQ_FACTORY_RESET, {}},
        {LINK_REQ_DELETE_PRESET,
         {"Successfully delete!", [](sim::UnitKnobs& k) { k.neverEcho = {PARAM_DEVICE_CMD}; }, "Write Data Failed!"}},
        {LINK_REQ_SAVE_MACHINE_FILE,
         {"The whole machine scene was saved successfully!",
          [](sim::UnitKnobs& k) { k.ignoreCommands = {LINK_CMD_READ_PRESET_NAME}; },
          "Save the whole machine scene failed!"}},
        {LINK_REQ_LOAD_MACHINE_FILE,
         {"The whole machine scene loaded successfully!",
          [](sim::UnitKnobs& k) { k.ignoreCommands = {LINK_CMD_WRITE_PRESET_NAME}; },
          "Complete machine scene loading failed!"}},
        {LINK_REQ_CHECK_BLOCK,
         {"Save successfully!", [](sim::UnitKnobs& k) { k.ignoreCommands = {LINK_CMD_CHECK_WRITE}; }, "Save Failed!"}},
    };
    for (int k = 1; k <= LINK_REQ_LAST; ++k) {
        const auto row = rows.find(k);
        ASSERT_NE(row, rows.end()) << "request slot " << k << " has no row";
        const Row& r = row->second;
        if (r.withhold) {
            sim::UnitKnobs knobs;
            r.withhold(knobs);
            unit.SetKnobs(knobs);
            const auto shown = RunSlot(k);
            unit.SetKnobs(sim::UnitKnobs{});
            EXPECT_EQ(SuccessIn(shown), "") << "slot " << k << ", unconfirmed";
            EXPECT_NE(std::find(shown.begin(), shown.end(), r.failure), shown.end())
                << "slot " << k << ", unconfirmed: no \"" << r.failure << "\"";
        }
        const auto shown = RunSlot(k);
        EXPECT_EQ(SuccessIn(shown), r.success) << "slot " << k << ", confirmed";
        if (!r.success.empty()) {
            ASSERT_FALSE(shown.empty()) << "slot " << k;
            EXPECT_EQ(shown.back(), r.success) << "slot " << k << ", confirmed";
        }
    }
}

}  // namespace
}  // namespace linktest
