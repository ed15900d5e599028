// The link itself refuses what the unit's lock closes, whatever the windows let through.
// Every request slot of the program's list is confirmed while the unit is open and taken after
// the unit reported its lock (a refresh confirmed before it reads the lock): a slot the lock
// closes is refused with a box that names it, and nothing reaches the unit, its presets or a
// file; a slot the lock leaves usable does its work. With the unit open the same rows do their
// work. Marked records the lock closes are withdrawn and read back; the usable ones still
// reach the locked unit.
#include "device/bulk/bulk_transfer.h"
#include "device/files/qx_file_data.h"
#include "device/firmware/firmware_upgrade.h"
#include "device/link/link_slots.h"
#include "device/link/unit_lock.h"
#include "support/firmware_package_file.h"
#include "support/link_harness.h"

#include <array>
#include <atomic>
#include <fstream>
#include <map>
#include <set>
#include <span>

namespace linktest {
namespace {

constexpr int kProbe = PARAM_CH_DELAY + 3;  // a register of the tuning
constexpr std::uint16_t kUnitValue = 2000;  // what the unit holds there
constexpr std::uint16_t kFileValue = 3000;  // what the files hold there
constexpr int kPreset = 2;                  // the preset the requests act on

// The frames that leave the unit as it was: reads, and the link's host-presence heartbeat.
::testing::AssertionResult OnlyReads(const std::vector<sim::ReceivedFrame>& log, std::size_t from)
{
    static const std::set<int> reads = {LINK_CMD_READ_PARAMS, LINK_CMD_DUMP_ALL, LINK_CMD_IDENTIFY,
                                        LINK_CMD_DEVICE_INFO, LINK_CMD_READ_PRESET_NAME};
    for (std::size_t i = from; i < log.size(); ++i) {
        const sim::ReceivedFrame& f = log[i];
        if (reads.count(f.command))
            continue;
        if (f.command == LINK_CMD_WRITE_PARAMS) {
            for (std::size_t j = 0; j + 4 <= f.payload.size(); j += 4) {
                const int n = (f.payload[j] << 8) | f.payload[j + 1];
                if (n != PARAM_HOST_PRESENCE)
                    return ::testing::AssertionFailure() << "register " << n << " was written";
            }
            continue;
        }
        return ::testing::AssertionFailure() << "the unit received command " << int(f.command);
    }
    return ::testing::AssertionSuccess();
}

class LinkLock : public LinkE2E {
protected:
    void SetUp() override
    {
        LinkE2E::SetUp();
        g_Language = LANG_EN;
        // Unconfirmed firmware requests are tried many times: short waits.
        g_LinkTimings.fwRequestWaitMs = 20;
        g_LinkTimings.fwSettleMs = 1;
        g_LinkTimings.checkWriteWaitMs = 20;
        unit.SetReg(kProbe, kUnitValue);
        WriteFiles();
        Start();
        ASSERT_TRUE(WaitConnected());
        ASSERT_TRUE(Eventually([&] { return g_PresetNameRcvd[6] == 1; }));
        ASSERT_EQ(CurrentUnitLock(), UnitLock::Open);
    }
    void TearDown() override
    {
        SetRequestTakenHookForTesting(nullptr);
        SetStoreHookForTesting(nullptr);
        SetSceneSubset(nullptr, 0);
        for (int type = 1; type <= 5; ++type)
            SetUpgradeFilePath(type, "");
        LinkE2E::TearDown();
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    // A scene file and a whole-machine file of this unit holding kFileValue in kProbe, and a
    // firmware package of each type.
    void WriteFiles()
    {
        const auto image = unit.Image();
        std::array<int, PARAM_COUNT> values{};
        for (int n = 0; n < PARAM_COUNT; ++n)
            values[n] = image[n];
        values[kProbe] = kFileValue;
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

    bool WaitServed()
    {
        return Eventually([] { return !LinkRequestBusy() && g_Connected == 1; }, 120s);
    }

    // A refresh is confirmed; as the link takes it, `whileTaken` runs (the unit may lock: the
    // refresh then reads its lock) and slot k is confirmed behind it, with the unit still open
    // as far as the program knows. Both are served to their end.
    void ConfirmBehindARefresh(int k, const std::function<void()>& whileTaken)
    {
        std::atomic<bool> fired{false};
        std::atomic<bool> raised{false};
        LinkRequestData data;
        data.preset = kPreset;
        data.name = {'N', 'e', 'w'};
        SetRequestTakenHookForTesting([&, k](int taken) {
            if (taken != LINK_REQ_REFRESH || fired.exchange(true))
                return;
            if (whileTaken)
                whileTaken();
            raised = RaiseLinkRequest(k, data);
        });
        // The hook holds this call's locals: it goes before they do.
        struct HookReset {
            ~HookReset() { SetRequestTakenHookForTesting(nullptr); }
        } hookReset;
        ASSERT_TRUE(RaiseLinkRequest(LINK_REQ_REFRESH));
        ASSERT_TRUE(Eventually([&] { return fired.load(); }));
        ASSERT_TRUE(WaitServed());
        ASSERT_TRUE(raised) << "slot " << k << " was not confirmed";
    }

    // The unit opens its lock, and the link reads it.
    void Unlock()
    {
        unit.SetReg(PARAM_LOCK, 0);
        ASSERT_TRUE(RaiseLinkRequest(LINK_REQ_REFRESH));
        ASSERT_TRUE(WaitServed());
        ASSERT_EQ(CurrentUnitLock(), UnitLock::Open);
    }

    // The unit's registers (but the host presence and the lock), presets and names.
    struct UnitState {
        std::array<std::uint16_t, PARAM_COUNT> image;
        std::vector<std::uint16_t> presets;
        std::vector<std::string> names;
        bool operator==(const UnitState&) const = default;
    };
    UnitState TakeUnit()
    {
        UnitState s{unit.Image(), {}, {}};
        s.image[PARAM_HOST_PRESENCE] = 0;
        s.image[PARAM_LOCK] = 0;
        for (int p = 1; p <= PRESET_COUNT; ++p) {
            for (int n = 0; n < PARAM_COUNT; ++n)
                s.presets.push_back(unit.PresetValue(p, n));
            s.names.push_back(unit.PresetName(p));
        }
        return s;
    }
};

struct SlotRow {
    const char* operation;  // the operation a refusal names; null: usable while locked
    std::function<void()> prepare;
    std::function<bool()> didWork;
};

TEST_F(LinkLock, EveryRequestSlotConfirmedBeforeTheLockRunsOnlyWhenTheLockLeavesItUsable)
{
    const std::string saved = Path("saved.kvb"), savedMachine = Path("saved.kvs");
    int before = 0;  // a count some rows take before they run
    auto received = [&](std::uint8_t command) {
        return [this, &before, command] { return unit.CountReceived(command) > before; };
    };
    auto countFirst = [&](std::uint8_t command) {
        return [this, &before, command] { before = unit.CountReceived(command); };
    };
    const SlotRow upgrade{"The firmware upgrade", [&] { before = unit.FirmwareBlocksReceived(); },
                          [&] { return unit.FirmwareBlocksReceived() > before; }};
    const std::map<int, SlotRow> rows = {
        {LINK_REQ_SAVE_SCENE_FILE,
         {"Saving the scene file", nullptr,
          [&] {
              CQX_FileData file;
              return file.LoadSceneFile(saved) == FILE_OK && file.m_pValues.size() > kProbe &&
                     file.m_pValues[kProbe] == unit.Reg(kProbe);
          }}},
        {LINK_REQ_LOAD_SCENE_FILE,
         {"Loading the scene file", [&] { unit.SetReg(kProbe, kUnitValue); },
          [&] { return unit.Reg(kProbe) == kFileValue; }}},
        {3, {nullptr, nullptr, [] { return true; }}},  // no sequence: nothing to do
        {LINK_REQ_RECALL_PRESET,
         {nullptr, [&] { unit.SetCurrentPreset(1); }, [&] { return unit.Reg(PARAM_CUR_PRESET) == kPreset; }}},
        {LINK_REQ_REFRESH,
         {nullptr, [&] { before = main.Count(NOTIFY_SYNC_DONE); },
          [&] { return main.Count(NOTIFY_SYNC_DONE) == before + 2; }}},  // the carrier's and its own
        {LINK_REQ_UPGRADE_DSP1, upgrade},
        {LINK_REQ_UPGRADE_PANEL, upgrade},
        {LINK_REQ_UPGRADE_DSP4, upgrade},
        {LINK_REQ_UPGRADE_DSP5, upgrade},
        {LINK_REQ_UPGRADE_COMM, upgrade},
        {LINK_REQ_SEND_FILE_PRESET,
         {"Loading the scene file",
          [&] {
              unit.SetReg(kProbe, kUnitValue);
              const int subset[] = {kProbe};
              SetSceneSubset(subset, 1);
          },
          [&] { return unit.Reg(kProbe) == kFileValue; }}},
        {LINK_REQ_READ_PRESET_NAME,
         {nullptr,
          [&] {
              unit.SetPresetName(kPreset, "Named");
              SetPresetName(kPreset - 1, PresetName{});
          },
          [&] { return GetPresetName(kPreset - 1)[0] == 'N'; }}},
        {LINK_REQ_SAVE_PRESET_NAME,
         {"Saving the preset name", [&] { unit.SetPresetName(kPreset, "Old"); },
          [&] { return unit.PresetName(kPreset) == "New"; }}},
        {LINK_REQ_CALL_ALT, {nullptr, countFirst(LINK_CMD_CALL_ALT), received(LINK_CMD_CALL_ALT)}},
        {LINK_REQ_SAVE_ALT,
         {"Saving the alternative preset", countFirst(LINK_CMD_SAVE_ALT), received(LINK_CMD_SAVE_ALT)}},
        {LINK_REQ_FACTORY_RESET,
         {nullptr, [&] { unit.SetReg(kProbe, kUnitValue); },
          [&] { return unit.Reg(kProbe) == g_ParamDefaults[kProbe]; }}},
        {LINK_REQ_DELETE_PRESET,
         {"Deleting the preset", [&] { unit.SetPresetName(kPreset, "Keep"); },
          [&] { return unit.PresetName(kPreset).empty(); }}},
        {LINK_REQ_SAVE_MACHINE_FILE,
         {"Saving the whole machine scene", nullptr, [&] { return std::filesystem::exists(savedMachine); }}},
        {LINK_REQ_LOAD_MACHINE_FILE,
         {"Loading the whole machine scene", [&] { unit.SetPresetValue(1, kProbe, kUnitValue); },
          [&] { return unit.PresetValue(1, kProbe) == kFileValue; }}},
        {LINK_REQ_CHECK_BLOCK,
         {"Writing the check block", countFirst(LINK_CMD_CHECK_WRITE), received(LINK_CMD_CHECK_WRITE)}},
    };
    auto lockedText = [](const char* operation) {
        return std::string(operation) + " did not run: the unit's data is locked (Current data is encrypted).";
    };
    for (int k = 1; k <= LINK_REQ_LAST; ++k) {
        const auto found = rows.find(k);
        ASSERT_NE(found, rows.end()) << "request slot " << k << " has no row";
        const SlotRow& row = found->second;
        auto fileOf = [&] {
            switch (k) {
            case LINK_REQ_SAVE_SCENE_FILE:
                return saved;
            case LINK_REQ_SAVE_MACHINE_FILE:
                return savedMachine;
            case LINK_REQ_LOAD_MACHINE_FILE:
                return Path("car.kvs");
            default:
                return Path("club.kvb");
            }
        };
        for (const bool locked : {true, false}) {
            SCOPED_TRACE(testing::Message() << "slot " << k << (locked ? ", the unit locked" : ", the unit open"));
            std::filesystem::remove(saved);
            std::filesystem::remove(savedMachine);
            if (row.prepare)
                row.prepare();
            SetLinkFilePath(fileOf());
            const UnitState unitBefore = TakeUnit();
            const std::size_t logBefore = unit.Log().size();
            const std::size_t boxesBefore = boxes.Texts().size();
            ASSERT_NO_FATAL_FAILURE(ConfirmBehindARefresh(k, [&] {
                if (locked)
                    unit.SetReg(PARAM_LOCK, 1);
            }));
            const auto texts = boxes.Texts();
            const std::vector<std::string> shown(texts.begin() + static_cast<std::ptrdiff_t>(boxesBefore), texts.end());
            auto showed = [&](const std::string& text) {
                return std::find(shown.begin(), shown.end(), text) != shown.end();
            };
            if (locked && row.operation) {
                EXPECT_TRUE(showed(lockedText(row.operation))) << "no box names the refused operation";
                EXPECT_FALSE(row.didWork()) << "a closed request did its work";
                EXPECT_TRUE(OnlyReads(unit.Log(), logBefore));
                EXPECT_TRUE(TakeUnit() == unitBefore) << "the unit, its presets or names changed";
                EXPECT_FALSE(std::filesystem::exists(saved));
                EXPECT_FALSE(std::filesystem::exists(savedMachine));
                EXPECT_EQ(CurrentUnitLock(), UnitLock::Locked);
                ASSERT_NO_FATAL_FAILURE(Unlock());
                continue;
            }
            // (What the link posted may still be on its way to the window.)
            EXPECT_TRUE(Eventually(row.didWork, 5s)) << "a usable request did not do its work";
            for (const auto& text : shown)
                EXPECT_EQ(text.find("did not run"), std::string::npos) << text;
            if (locked && CurrentUnitLock() == UnitLock::Locked) {
                ASSERT_NO_FATAL_FAILURE(Unlock());
            }
        }
    }
}

// Edits the lock closes never reach the locked unit: one marked before the lock came and not
// yet sent, one committed in the moment the unit's lock report is taken, and the lock
// password. Each mark is withdrawn and the table takes the unit's value back. The usable
// records still reach the locked unit: the master volume and mute, the sources, a preset
// recall, and the unlock; after it, the edits the lock closed go through again.
TEST_F(LinkLock, MarkedRecordsTheLockClosesNeverReachTheLockedUnit)
{
    constexpr int kMarked = PARAM_CH_LEVEL + 4;
    constexpr int kInTheMoment = PARAM_EQ_BASE + 124 * 2 + 4 * 5 + 2;  // read after the lock register
    const std::map<int, std::uint16_t> closed = {{kMarked, 4321}, {kInTheMoment, 555}, {PARAM_PASSWORD_HI, 0x99}};
    std::map<int, std::uint16_t> unitHeld;
    for (const auto& [n, v] : closed) {
        unitHeld[n] = unit.Reg(n);
        ASSERT_NE(unitHeld[n], v);
    }
    std::atomic<bool> committed{false};
    ASSERT_NO_FATAL_FAILURE(ConfirmBehindARefresh(LINK_REQ_READ_PRESET_NAME, [&] {
        unit.SetReg(PARAM_LOCK, 1);
        SetParam(kMarked, closed.at(kMarked));
        SetParam(PARAM_PASSWORD_HI, closed.at(PARAM_PASSWORD_HI));
        SetStoreHookForTesting([&](StoreStep step, int n) {
            if (step == StoreStep::UnitValueStored && n == PARAM_LOCK && !committed.exchange(true))
                SetParam(kInTheMoment, closed.at(kInTheMoment));
        });
    }));
    SetStoreHookForTesting(nullptr);
    ASSERT_TRUE(committed);
    ASSERT_EQ(CurrentUnitLock(), UnitLock::Locked);
    for (const auto& [n, v] : closed) {
        EXPECT_TRUE(Eventually([n = n, &unitHeld] { return g_Param[n].dirty == 0 && g_Param[n].value == unitHeld[n]; }))
            << n << ": the table holds " << g_Param[n].value << ", the unit " << unitHeld[n];
        EXPECT_EQ(unit.Reg(n), unitHeld[n]) << n;
        EXPECT_EQ(WriteSends(unit.Log(), n), 0) << n;
    }

    // The usable records reach the locked unit.
    const std::map<int, std::uint16_t> usable = {{PARAM_MASTER_VOLUME, 5500},
                                                 {PARAM_MASTER_MUTE, 1},
                                                 {PARAM_MAIN_SOURCE, 5},
                                                 {PARAM_DBB, 1},
                                                 {PARAM_BOOT_SOURCE, 6}};
    for (const auto& [n, v] : usable) {
        ASSERT_NE(unit.Reg(n), v) << n;
        SetParam(n, v);
    }
    for (const auto& [n, v] : usable)
        EXPECT_TRUE(Eventually([n = n, v = v, this] { return unit.Reg(n) == v && g_Param[n].dirty == 0; })) << n;
    // A recall, as the preset manager asks for it; the preset keeps the unit locked.
    unit.SetPresetValue(kPreset, PARAM_LOCK, 1);
    MarkAndStore(PARAM_PRESET_CMD, static_cast<std::uint16_t>(PRESET_CMD_FLAG_RECALL | kPreset));
    ASSERT_TRUE(RaiseLinkRequest(LINK_REQ_RECALL_PRESET, kPreset));
    ASSERT_TRUE(WaitServed());
    EXPECT_EQ(unit.Reg(PARAM_CUR_PRESET), kPreset);
    EXPECT_EQ(CurrentUnitLock(), UnitLock::Locked);
    // The unlock, as the lock button writes it.
    SetParam(PARAM_LOCK, 0);
    EXPECT_TRUE(Eventually([this] { return unit.Reg(PARAM_LOCK) == 0 && CurrentUnitLock() == UnitLock::Open; }));

    // Open again, the same edits go through.
    for (const auto& [n, v] : closed)
        SetParam(n, v);
    for (const auto& [n, v] : closed)
        EXPECT_TRUE(Eventually([n = n, v = v, this] { return unit.Reg(n) == v && g_Param[n].dirty == 0; })) << n;
}

}  // namespace
}  // namespace linktest
