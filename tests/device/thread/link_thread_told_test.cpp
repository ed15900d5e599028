// Every failure is told, and a file holds what the unit holds. Every request kind the link
// serves runs against the simulated unit three times: with the unit taking everything, it ends
// as quietly as it always did and does all it was asked; with the unit refusing one register
// (keeping its own value and echoing it) or what the request needs of it, it ends with a box
// that says what was not done; with a reply lost, it does it all the same or says so. A file
// holds only what the unit's replies carried. A request kind that writes nothing is named so,
// and runs without writing.
#include "device/bulk/bulk_transfer.h"
#include "device/files/qx_file_data.h"
#include "device/firmware/firmware_upgrade.h"
#include "device/link/link_slots.h"
#include "device/link/link_texts.h"
#include "support/firmware_package_file.h"
#include "support/link_harness.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <span>

namespace linktest {
namespace {

constexpr int kProbe = PARAM_CH_DELAY + 3;  // the register the unit refuses
constexpr int kOther = PARAM_CH_LEVEL + 2;  // a register the files set, which the unit takes
constexpr std::uint16_t kUnitProbe = 2000;  // what the unit holds
constexpr std::uint16_t kFileProbe = 3000;  // what the files hold (the machine file's preset p: + p - 1)
constexpr std::uint16_t kFileOther = 4321;
constexpr std::uint16_t kEdit = 3333;  // an edit the unit refuses, pending when a save reads the unit
constexpr int kPreset = 2;             // the preset the preset requests act on
const std::vector<std::uint8_t> kFirmware = fwtest::Firmware(300);

const std::string kSceneNotWhole =
    "The scene file was not loaded whole: the unit did not take 1 of its values and keeps its own for them.";
const std::string kMachineNotWhole = "The whole machine scene was not loaded whole: the unit did not take 7 of its "
                                     "values and keeps its own for them.";

using Holds = std::function<::testing::AssertionResult()>;

// One run of a request: what the unit does from the moment the link takes the request, the
// boxes the request ends with (all of them, in order), and what the unit and the files hold
// afterwards.
struct Moment {
    std::function<void(sim::UnitKnobs&)> unit;
    std::vector<std::string> boxes;
    Holds holds;
    bool editPending = false;  // an edit of kProbe is stored as the link takes the request
};

enum class Writes { Nothing, Unit, File };

struct Row {
    Writes writes = Writes::Nothing;
    Moment taken;    // the unit takes everything
    Moment refused;  // the unit refuses one register, or what the request needs of it
    Moment lost;     // a reply is lost
};

::testing::AssertionResult Check(bool ok, const std::string& what)
{
    return ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << what;
}

// The unit's state the runs start from.
struct UnitState {
    std::array<std::uint16_t, PARAM_COUNT> image{};
    std::array<std::array<std::uint16_t, PARAM_COUNT>, PRESET_COUNT> presets{};
    std::array<std::string, PRESET_COUNT> names;
};

class Told : public LinkE2E {
protected:
    void SetUp() override
    {
        LinkE2E::SetUp();
        g_Language = LANG_EN;
        // Unconfirmed firmware and check-block requests are tried many times: short waits.
        g_LinkTimings.fwRequestWaitMs = 20;
        g_LinkTimings.fwSettleMs = 1;
        g_LinkTimings.checkWriteWaitMs = 20;
        unit.SetReg(kProbe, kUnitProbe);
        for (int p = 1; p <= PRESET_COUNT; ++p)
            unit.SetPresetName(p, "Preset " + std::to_string(p));
        unit.SetCurrentPreset(1);
        m_start = TakeUnit();
        WriteFiles();
        SetRequestTakenHookForTesting([this](int k) {
            if (k != m_slot)
                return;
            if (m_taken.unit) {
                sim::UnitKnobs knobs;
                m_taken.unit(knobs);
                unit.SetKnobs(knobs);
            }
            if (m_taken.editPending)
                SetParam(kProbe, kEdit);
        });
        Start();
        ASSERT_TRUE(WaitConnected());
        ASSERT_TRUE(Eventually([&] { return g_PresetNameRcvd[6] == 1; }));
    }
    void TearDown() override
    {
        SetRequestTakenHookForTesting(nullptr);
        SetSceneSubset(nullptr, 0);
        for (int type = 1; type <= 5; ++type)
            SetUpgradeFilePath(type, "");
        LinkE2E::TearDown();
    }

    UnitState TakeUnit()
    {
        UnitState s;
        s.image = unit.Image();
        for (int p = 1; p <= PRESET_COUNT; ++p) {
            for (int n = 0; n < PARAM_COUNT; ++n)
                s.presets[p - 1][n] = unit.PresetValue(p, n);
            s.names[p - 1] = unit.PresetName(p);
        }
        return s;
    }
    void PutUnit(const UnitState& s)
    {
        for (int n = 0; n < PARAM_COUNT; ++n)
            unit.SetReg(n, s.image[n]);
        for (int p = 1; p <= PRESET_COUNT; ++p) {
            for (int n = 0; n < PARAM_COUNT; ++n)
                unit.SetPresetValue(p, n, s.presets[p - 1][n]);
            unit.SetPresetName(p, s.names[p - 1]);
        }
    }

    // A scene file and a whole-machine file of this unit that differ from it in kProbe and
    // kOther; a firmware package of each type.
    void WriteFiles()
    {
        std::array<int, PARAM_COUNT> values{};
        for (int n = 0; n < PARAM_COUNT; ++n)
            values[n] = m_start.image[n];
        values[kProbe] = kFileProbe;
        values[kOther] = kFileOther;
        CQX_FileData scene;
        scene.m_nDeviceId = UNIT_MODEL_CODE;
        ASSERT_EQ(scene.SaveSceneFile(Path("club.kvb"), std::span<const int, PARAM_COUNT>(values)), FILE_OK);
        CQX_FileData machine;
        machine.m_nDeviceId = UNIT_MODEL_CODE;
        ASSERT_EQ(machine.SetupPresets(PARAM_COUNT), FILE_OK);
        for (int s = 0; s < PRESET_COUNT; ++s) {
            for (int n = 0; n < PARAM_COUNT; ++n)
                values[n] = m_start.presets[s][n];
            values[kProbe] = kFileProbe + s;
            values[kOther] = kFileOther;
            ASSERT_EQ(machine.StorePreset(std::span<const int, PARAM_COUNT>(values), s), FILE_OK);
        }
        machine.m_pNames.assign(PRESET_COUNT * PRESET_NAME_SIZE, 0);
        for (int s = 0; s < PRESET_COUNT; ++s)
            machine.m_pNames[static_cast<std::size_t>(PRESET_NAME_SIZE * s)] = static_cast<BYTE>('A' + s);
        machine.m_nNamesLen = PRESET_COUNT * PRESET_NAME_SIZE;
        ASSERT_EQ(machine.SaveMachineFile(Path("car.kvs")), FILE_OK);
        for (int type = 1; type <= 5; ++type) {
            const auto bytes = fwtest::PackageFile(type, kFirmware);
            const std::string path = Path("fw" + std::to_string(type) + ".bin");
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            SetUpgradeFilePath(type, path);
        }
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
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
    std::vector<std::string> RunSlot(int k, const Moment& run = {})
    {
        m_slot = k;
        m_taken = run;
        const std::size_t before = boxes.Texts().size();
        SetLinkFilePath(FileOf(k));
        LinkRequestData data;
        data.preset = kPreset;
        data.name = {'N', 'e', 'w'};
        EXPECT_TRUE(RaiseLinkRequest(k, data)) << k;
        EXPECT_TRUE(Eventually([] { return !LinkRequestBusy() && g_Connected == 1; }, 120s)) << k;
        m_slot = 0;
        const auto texts = boxes.Texts();
        return std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end());
    }

    // The unit as at the start, the PC's table and the preset's name read from it again, no
    // file saved, no edit waiting.
    void Fresh()
    {
        unit.SetKnobs(sim::UnitKnobs{});
        ASSERT_TRUE(Eventually([] {
            for (int n = 0; n < PARAM_COUNT; ++n)
                if (g_Param[n].dirty)
                    return false;
            return true;
        }));
        PutUnit(m_start);
        std::filesystem::remove(Path("saved.kvb"));
        std::filesystem::remove(Path("saved.kvs"));
        EXPECT_EQ(RunSlot(LINK_REQ_REFRESH), std::vector<std::string>{});
        EXPECT_EQ(RunSlot(LINK_REQ_READ_PRESET_NAME), std::vector<std::string>{});
        ASSERT_TRUE(TableMatchesUnit());
    }

    // Frames that would change what the unit holds, in the log: any write but the link's
    // heartbeat of the host-presence register.
    static int WritesIn(const std::vector<sim::ReceivedFrame>& log)
    {
        int writes = 0;
        for (const auto& f : log) {
            switch (f.command) {
            case LINK_CMD_WRITE_PARAMS:
                for (std::size_t i = 0; i + 4 <= f.payload.size(); i += 4)
                    writes += ((f.payload[i] << 8) | f.payload[i + 1]) != PARAM_HOST_PRESENCE;
                break;
            case LINK_CMD_WRITE_PRESET_BLOCK:
            case LINK_CMD_WRITE_PRESET_NAME:
            case LINK_CMD_STORE_PRESET_NAME:
            case LINK_CMD_RECALL_PRESET:
            case LINK_CMD_CALL_ALT:
            case LINK_CMD_SAVE_ALT:
            case LINK_CMD_CHECK_WRITE:
            case LINK_CMD_FW_START:
            case LINK_CMD_FW_BLOCK:
            case LINK_CMD_FW_FINISH:
                ++writes;
                break;
            default:
                break;
            }
        }
        return writes;
    }

    // What the unit and the files hold after each kind of run.
    ::testing::AssertionResult SceneFileHoldsTheUnit(std::uint16_t probe)
    {
        CQX_FileData file;
        if (file.LoadSceneFile(Path("saved.kvb")) != FILE_OK)
            return ::testing::AssertionFailure() << "no scene file";
        const auto image = unit.Image();
        // The host-presence register changes with the link's heartbeat.
        for (int n = 0; n < PARAM_COUNT; ++n)
            if (n != PARAM_HOST_PRESENCE && file.m_pValues[n] != image[n])
                return ::testing::AssertionFailure()
                       << "register " << n << ": file " << file.m_pValues[n] << ", unit " << image[n];
        return Check(image[kProbe] == probe, "the unit's register is " + std::to_string(image[kProbe]));
    }
    ::testing::AssertionResult UnitTookTheScene(std::uint16_t probe)
    {
        if (unit.Reg(kOther) != kFileOther)
            return ::testing::AssertionFailure() << "the file's other value did not reach the unit";
        if (unit.Reg(kProbe) != probe)
            return ::testing::AssertionFailure() << "the unit holds " << unit.Reg(kProbe);
        return Check(Eventually([&] { return g_Param[kProbe].value == probe; }),
                     "the table shows " + std::to_string(g_Param[kProbe].value));
    }
    ::testing::AssertionResult PresetsHold(bool probeTaken)
    {
        for (int p = 1; p <= PRESET_COUNT; ++p) {
            const int probe = probeTaken ? kFileProbe + p - 1 : m_start.presets[p - 1][kProbe];
            if (unit.PresetValue(p, kProbe) != probe || unit.PresetValue(p, kOther) != kFileOther)
                return ::testing::AssertionFailure() << "preset " << p << " holds " << unit.PresetValue(p, kProbe)
                                                     << " and " << unit.PresetValue(p, kOther);
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult MachineFileHoldsTheUnit()
    {
        CQX_FileData file;
        if (file.LoadMachineFile(Path("saved.kvs"), 0) != FILE_OK)
            return ::testing::AssertionFailure() << "no whole-machine file";
        for (int s = 0; s < PRESET_COUNT; ++s) {
            for (int n = 0; n <= 4053; ++n)
                if (file.m_pPresetValues[static_cast<std::size_t>(s * file.m_nPerPreset + n)] !=
                    unit.PresetValue(s + 1, n))
                    return ::testing::AssertionFailure() << "preset " << s + 1 << " record " << n;
            const char* name = reinterpret_cast<const char*>(file.m_pNames.data()) + PRESET_NAME_SIZE * s;
            if (std::string(name, strnlen(name, PRESET_NAME_SIZE)) != unit.PresetName(s + 1))
                return ::testing::AssertionFailure() << "preset " << s + 1 << "'s name";
        }
        return ::testing::AssertionSuccess();
    }
    // The preset's name as the unit keeps it, and as the link holds it for the windows.
    ::testing::AssertionResult PresetNamed(const std::string& name)
    {
        if (unit.PresetName(kPreset) != name)
            return ::testing::AssertionFailure() << "the unit's name is \"" << unit.PresetName(kPreset) << "\"";
        const PresetName held = GetPresetName(kPreset - 1);
        std::string text(reinterpret_cast<const char*>(held.data()),
                         strnlen(reinterpret_cast<const char*>(held.data()), PRESET_NAME_SIZE));
        while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20)
            text.pop_back();
        return Check(text == name, "the link holds \"" + text + "\"");
    }
    ::testing::AssertionResult UnitHoldsFirmware()
    {
        const auto firmware = unit.Firmware();
        return Check(firmware.size() >= kFirmware.size() &&
                         std::equal(kFirmware.begin(), kFirmware.end(), firmware.begin()),
                     "the unit's firmware is not the package's");
    }

    std::map<int, Row> Rows()
    {
        const Holds nothing = [] { return ::testing::AssertionSuccess(); };
        const Holds sceneSaved = [this] { return SceneFileHoldsTheUnit(kUnitProbe); };
        const Holds sceneTaken = [this] { return UnitTookTheScene(kFileProbe); };
        const Holds sceneRefused = [this] { return UnitTookTheScene(kUnitProbe); };
        const Holds recalled = [this] {
            return Check(unit.Reg(PARAM_CUR_PRESET) == kPreset && Eventually([&] { return TableMatchesUnit(); }),
                         "preset 2 was not recalled, or the table does not show it");
        };
        const Holds notRecalled = [this] { return Check(unit.Reg(PARAM_CUR_PRESET) == 1, "a preset was recalled"); };
        const Holds firmware = [this] { return UnitHoldsFirmware(); };
        const Holds reset = [this] {
            return Check(unit.Reg(kProbe) == g_ParamDefaults[kProbe] && unit.PresetName(1).empty(),
                         "the unit was not reset");
        };
        const Holds notReset = [this] {
            return Check(unit.Reg(kProbe) == kUnitProbe && unit.PresetName(1) == "Preset 1", "the unit was reset");
        };
        const Holds machineSaved = [this] { return MachineFileHoldsTheUnit(); };
        const Holds noMachineFile = [this] {
            return Check(!std::filesystem::exists(Path("saved.kvs")), "a whole-machine file was written");
        };
        auto lose = [](std::uint8_t command, int replies) {
            return [command, replies](sim::UnitKnobs& k) { k.loseReplies[command] = replies; };
        };
        const auto refuseProbe = [](sim::UnitKnobs& k) { k.refuse = {kProbe}; };
        const Row upgrade{Writes::Unit,
                          {{}, {"升级成功!"}, firmware},
                          {[](sim::UnitKnobs& k) { k.ignoreCommands = {LINK_CMD_FW_FINISH}; }, {"升级失败!"}, nothing},
                          {lose(LINK_CMD_FW_BLOCK, 1), {"升级成功!"}, firmware}};
        return {
            {LINK_REQ_SAVE_SCENE_FILE,
             {Writes::File,
              {{}, {}, sceneSaved},
              // The edit waits for the unit, which keeps its own value: the file holds that.
              {refuseProbe,
               {},
               [this] {
                   if (auto saved = SceneFileHoldsTheUnit(kUnitProbe); !saved)
                       return saved;
                   return Check(Eventually([] { return g_Param[kProbe].value == kUnitProbe; }),
                                "the edit the unit refused is still shown");
               },
               true},
              {lose(LINK_CMD_DUMP_ALL, 1), {}, sceneSaved}}},
            {LINK_REQ_LOAD_SCENE_FILE,
             {Writes::Unit,
              {{}, {}, sceneTaken},
              {refuseProbe, {kSceneNotWhole}, sceneRefused},
              {lose(LINK_CMD_WRITE_PARAMS, 1), {}, sceneTaken}}},
            {3, {}},
            {LINK_REQ_RECALL_PRESET,
             {Writes::Unit,
              {{}, {}, recalled},
              {[](sim::UnitKnobs& k) { k.presetAcks[LINK_CMD_RECALL_PRESET] = sim::PresetAck::OtherPreset; },
               {"Invocation pattern of failure!"},
               notRecalled},
              {lose(LINK_CMD_RECALL_PRESET, 1), {}, recalled}}},
            {LINK_REQ_REFRESH, {}},
            {LINK_REQ_UPGRADE_DSP1, upgrade},
            {LINK_REQ_UPGRADE_PANEL, upgrade},
            {LINK_REQ_UPGRADE_DSP4, upgrade},
            {LINK_REQ_UPGRADE_DSP5, upgrade},
            {LINK_REQ_UPGRADE_COMM, upgrade},
            // The file list's load, with the two registers in its list.
            {LINK_REQ_SEND_FILE_PRESET,
             {Writes::Unit,
              {{}, {}, sceneTaken},
              {refuseProbe, {kSceneNotWhole}, sceneRefused},
              {lose(LINK_CMD_WRITE_PARAMS, 1), {}, sceneTaken}}},
            {LINK_REQ_READ_PRESET_NAME, {}},
            {LINK_REQ_SAVE_PRESET_NAME,
             {Writes::Unit,
              {{}, {"Save successfully!"}, [this] { return PresetNamed("New"); }},
              {[](sim::UnitKnobs& k) { k.presetAcks[LINK_CMD_STORE_PRESET_NAME] = sim::PresetAck::OtherPreset; },
               {"Save Failed!"},
               [this] { return PresetNamed("Preset 2"); }},
              {lose(LINK_CMD_STORE_PRESET_NAME, 1), {"Save successfully!"}, [this] { return PresetNamed("New"); }}}},
            {LINK_REQ_CALL_ALT,
             {Writes::Unit,
              {{}, {}, nothing},
              {[](sim::UnitKnobs& k) { k.ignoreCommands = {LINK_CMD_CALL_ALT}; },
               {"Invocation pattern of failure!"},
               nothing},
              {lose(LINK_CMD_CALL_ALT, 1), {}, nothing}}},
            {LINK_REQ_SAVE_ALT,
             {Writes::Unit,
              {{}, {"Save successfully!"}, nothing},
              {[](sim::UnitKnobs& k) { k.ignoreCommands = {LINK_CMD_SAVE_ALT}; }, {"Save Failed!"}, nothing},
              {lose(LINK_CMD_SAVE_ALT, 1), {"Save successfully!"}, nothing}}},
            {LINK_REQ_FACTORY_RESET,
             {Writes::Unit,
              {{}, {}, reset},
              {[](sim::UnitKnobs& k) { k.refuse = {PARAM_DEVICE_CMD}; },
               {"The factory reset failed: the unit did not confirm it. Its data and its lock are as they were."},
               notReset},
              // The lock's echo and the first echo of the reset command.
              {lose(LINK_CMD_WRITE_PARAMS, 2), {}, reset}}},
            {LINK_REQ_DELETE_PRESET,
             {Writes::Unit,
              {{}, {"Successfully delete!"}, [this] { return PresetNamed(""); }},
              {[](sim::UnitKnobs& k) { k.refuse = {PARAM_DEVICE_CMD}; },
               {"Write Data Failed!"},
               [this] { return PresetNamed("Preset 2"); }},
              // The first echo of the command, and every name of the preset read after it.
              {[](sim::UnitKnobs& k) {
                   k.loseReplies[LINK_CMD_WRITE_PARAMS] = 1;
                   k.lostNameReplies = {kPreset};
               },
               {"Successfully delete!"},
               [this] { return PresetNamed(""); }}}},
            {LINK_REQ_SAVE_MACHINE_FILE,
             {Writes::File,
              {{}, {"The whole machine scene was saved successfully!"}, machineSaved},
              {[](sim::UnitKnobs& k) { k.presetAcks[LINK_CMD_READ_PRESET_NAME] = sim::PresetAck::OtherPreset; },
               {"Save the whole machine scene failed!"},
               noMachineFile},
              {lose(LINK_CMD_READ_PRESET_BLOCK, 1),
               {"The whole machine scene was saved successfully!"},
               machineSaved}}},
            {LINK_REQ_LOAD_MACHINE_FILE,
             {Writes::Unit,
              {{}, {"The whole machine scene loaded successfully!"}, [this] { return PresetsHold(true); }},
              {refuseProbe, {kMachineNotWhole}, [this] { return PresetsHold(false); }},
              {lose(LINK_CMD_WRITE_PRESET_BLOCK, 1),
               {"The whole machine scene loaded successfully!"},
               [this] { return PresetsHold(true); }}}},
            {LINK_REQ_CHECK_BLOCK,
             {Writes::Unit,
              {{}, {"Save successfully!"}, nothing},
              {[](sim::UnitKnobs& k) { k.ignoreCommands = {LINK_CMD_CHECK_WRITE}; }, {"Save Failed!"}, nothing},
              {lose(LINK_CMD_CHECK_WRITE, 1), {"Save successfully!"}, nothing}}},
        };
    }

    UnitState m_start;
    std::atomic<int> m_slot{0};
    Moment m_taken;
};

TEST_F(Told, EveryRequestThatWritesEndsWithABoxForWhatItDidNotDo)
{
    const int listed[] = {kProbe, kOther};
    SetSceneSubset(listed, 2);
    const auto rows = Rows();
    for (int k = 1; k <= LINK_REQ_LAST; ++k) {
        const auto row = rows.find(k);
        ASSERT_NE(row, rows.end()) << "request slot " << k << " has no row";
        const Row& r = row->second;
        if (r.writes == Writes::Nothing) {
            Fresh();
            unit.ClearLog();
            EXPECT_EQ(RunSlot(k), std::vector<std::string>{}) << "slot " << k << " writes nothing";
            EXPECT_EQ(WritesIn(unit.Log()), 0) << "slot " << k << " writes nothing";
            continue;
        }
        const std::pair<const char*, const Moment*> runs[] = {
            {"taken", &r.taken}, {"refused", &r.refused}, {"a reply lost", &r.lost}};
        for (const auto& [what, run] : runs) {
            SCOPED_TRACE("slot " + std::to_string(k) + ", " + what);
            Fresh();
            EXPECT_EQ(RunSlot(k, *run), run->boxes);
            EXPECT_TRUE(run->holds());
        }
    }
}

}  // namespace
}  // namespace linktest
