// The main window's commands that act on the unit, end to end against the simulated unit: the
// factory reset, the scene and whole-machine file commands, the lock and the unlock prompt's
// reset, and the exit. Each needs the unit, belongs to the connection it was confirmed in,
// shows a state of the unit only once the unit has it, and still does what the user
// confirmed with the unit there.
#include "app/commands.h"
#include "device/link/link_slots.h"
#include "device/link/link_texts.h"
#include "pages/passwords/ui/lock_prompt.h"
#include "support/box_keys.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <QPushButton>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <span>
#include <thread>

namespace {

using namespace apptest;

constexpr int kDelayCh3 = PARAM_CH_DELAY + 3;
constexpr std::uint16_t kUnitDelay = 2000;  // what the unit holds
constexpr std::uint16_t kFileDelay = 3000;  // what the files hold (preset p: + p - 1)
constexpr char kNoDevice[] = "No Device!";
constexpr char kAskReset[] = "This operation will restore factory Settings";
constexpr char kMachineLoaded[] = "The whole machine scene loaded successfully!";
constexpr char kPaused[] = "The link is paused. Resume it first (click the connection button), then try again.";
constexpr char kMachineLoadFailed[] = "Complete machine scene loading failed!";
constexpr char kResetFailed[] =
    "The factory reset failed: the unit did not confirm it. Its data and its lock are as they were.";
constexpr std::uint16_t kUnitPasswordHi = 0x12;  // the unit's own; a reset gives the default back

class UnitCommands : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        unit.SetReg(kDelayCh3, kUnitDelay);
        ASSERT_NE(g_ParamDefaults[kDelayCh3], kUnitDelay);
        for (int p = 1; p <= PRESET_COUNT; ++p)
            presetsBefore[p - 1] = unit.PresetValue(p, kDelayCh3);
        sceneFile = (root / "club.kvb").string();
        machineFile = (root / "car.kvs").string();
        WriteFiles();
        COrvanDlg::SetFileDialogHookForTesting([this](const COrvanDlg::FileDialogRequest& r) {
            ++fileDialogs;
            if (duringFileDialog)
                duringFileDialog();
            if (!r.open)
                return std::optional<std::string>((root / (r.extension == ".kvb" ? "saved" : "all")).string());
            return std::optional<std::string>(r.extension == ".kvb" ? sceneFile : machineFile);
        });
    }

    // A scene file and a whole-machine file of this unit that differ from it in one register;
    // with fileLock, also in the lock register of the image and of every preset.
    void WriteFiles(int fileLock = -1)
    {
        const auto image = unit.Image();
        std::array<int, PARAM_COUNT> values{};
        for (int n = 0; n < PARAM_COUNT; ++n)
            values[n] = image[n];
        values[kDelayCh3] = kFileDelay;
        if (fileLock >= 0)
            values[PARAM_LOCK] = fileLock;
        CQX_FileData scene;
        scene.m_nDeviceId = UNIT_MODEL_CODE;
        ASSERT_EQ(scene.SaveSceneFile(sceneFile, std::span<const int, PARAM_COUNT>(values)), FILE_OK);

        CQX_FileData machine;
        machine.m_nDeviceId = UNIT_MODEL_CODE;
        ASSERT_EQ(machine.SetupPresets(PARAM_COUNT), FILE_OK);
        for (int s = 0; s < PRESET_COUNT; ++s) {
            for (int n = 0; n < PARAM_COUNT; ++n)
                values[n] = unit.PresetValue(s + 1, n);
            values[kDelayCh3] = kFileDelay + s;
            if (fileLock >= 0)
                values[PARAM_LOCK] = fileLock;
            ASSERT_EQ(machine.StorePreset(std::span<const int, PARAM_COUNT>(values), s), FILE_OK);
        }
        machine.m_pNames.assign(PRESET_COUNT * PRESET_NAME_SIZE, 0);
        machine.m_nNamesLen = PRESET_COUNT * PRESET_NAME_SIZE;
        ASSERT_EQ(machine.SaveMachineFile(machineFile), FILE_OK);
    }

    // The unit holds what it held before any command: its register, its presets, no reset.
    ::testing::AssertionResult UnitKeptItsValues()
    {
        if (unit.Reg(kDelayCh3) != kUnitDelay)
            return ::testing::AssertionFailure() << "the unit's register is now " << unit.Reg(kDelayCh3);
        for (int p = 1; p <= PRESET_COUNT; ++p)
            if (unit.PresetValue(p, kDelayCh3) != presetsBefore[p - 1])
                return ::testing::AssertionFailure() << "preset " << p << " was written";
        if (unit.CountReceived(LINK_CMD_WRITE_PRESET_BLOCK) != 0)
            return ::testing::AssertionFailure() << "preset blocks were written";
        return ::testing::AssertionSuccess();
    }

    // The link connected anew and read the whole unit (the mark is new to this read).
    bool WaitReadAgain(COrvanDlg& w)
    {
        const auto mark = static_cast<std::uint16_t>(g_Param[kSyncMark].value + 1);
        unit.SetReg(kSyncMark, mark);
        return WaitConnected(w) && WaitUntil([&] { return g_Param[kSyncMark].value == mark; }, 30000);
    }

    // The unit and the window as at the start, for the next run of the window.
    void Restart()
    {
        unit.SetReg(kSyncMark, kSyncMarkValue);
        for (int n : {PARAM_LOCK, PARAM_PASSWORD_HI, PARAM_PASSWORD_LO})
            unit.SetReg(n, static_cast<std::uint16_t>(g_ParamDefaults[n]));
        unit.SetKnobs(sim::UnitKnobs{});
        g_Locked = 0;
    }

    bool WaitServed()
    {
        return WaitUntil([] { return !LinkRequestBusy(); }, 60000);
    }

    // The commands confirmed with the unit there do what the user chose.
    void ConfirmedCommandsStillWork(COrvanDlg& w)
    {
        w.OnCommand(ID_LOAD_SCENE_FILE);
        EXPECT_TRUE(WaitUntil([&] { return unit.Reg(kDelayCh3) == kFileDelay; })) << "the scene file was loaded";
        ASSERT_TRUE(WaitServed());

        w.OnCommand(ID_SAVE_SCENE_FILE);
        ASSERT_TRUE(WaitServed());
        CQX_FileData saved;
        EXPECT_EQ(saved.LoadSceneFile((root / "saved.kvb").string()), FILE_OK);
        EXPECT_EQ(saved.m_pValues.size() > kDelayCh3 ? saved.m_pValues[kDelayCh3] : -1, kFileDelay);

        w.OnCommand(ID_LOAD_MACHINE_SCENE);
        EXPECT_TRUE(WaitUntil([&] { return boxes.Count(kMachineLoaded) == 1; }, 90000));
        for (int p = 1; p <= PRESET_COUNT; ++p)
            EXPECT_EQ(unit.PresetValue(p, kDelayCh3), kFileDelay + p - 1) << p;
        ASSERT_TRUE(WaitServed());

        w.OnCommand(ID_FACTORY_RESET);
        EXPECT_TRUE(WaitUntil([&] { return unit.Reg(kDelayCh3) == g_ParamDefaults[kDelayCh3]; }))
            << "the unit was reset";
        ASSERT_TRUE(WaitServed());
    }

    std::array<std::uint16_t, PRESET_COUNT> presetsBefore{};
    std::string sceneFile, machineFile;
    int fileDialogs = 0;
    std::function<void()> duringFileDialog;
};

// Without a unit, or with the link paused, each command that acts on the unit is refused
// before its question, with a box that says why; nothing waits for the next unit, which
// keeps its values once it is there. With the unit connected the same commands run.
TEST_F(UnitCommands, RefusedWithoutAUnitOrWhilePausedAndTheNextUnitKeepsItsValues)
{
    const struct {
        const char* what;
        bool unplugged;
        std::string box;
        bool thenConfirm;
    } cases[] = {{"no unit", true, kNoDevice, false}, {"paused", false, kPaused, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        if (c.unplugged)
            hid.Unplug();
        Run([&](COrvanDlg& w) {
            if (c.unplugged) {
                ASSERT_TRUE(WaitUntil([&] {
                    return Caption(w.m_btnTop[TB_CONNECTION]) == Text(TXT_CONNECTION, CONNECTION_UNCONNECTED);
                }));
            } else {
                ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
                ClickButton(w.m_btnTop[TB_CONNECTION]);
                ASSERT_TRUE(WaitUntil([] { return g_LinkPause == 1; }));
            }
            const int commands[] = {ID_FACTORY_RESET, ID_LOAD_SCENE_FILE, ID_LOAD_MACHINE_SCENE, ID_SAVE_SCENE_FILE,
                                    ID_SAVE_MACHINE_SCENE};
            for (int id : commands) {
                const int before = boxes.Count(c.box);
                w.OnCommand(id);
                EXPECT_EQ(boxes.Count(c.box), before + 1) << id;
                EXPECT_FALSE(LinkRequestBusy()) << id;
            }
            EXPECT_EQ(boxes.Count(kAskReset), 0) << "refused before its question";
            EXPECT_EQ(fileDialogs, 0) << "refused before its file dialog";
            const auto refusal = boxes.All().back();
            EXPECT_TRUE(refusal.uiThread);
            EXPECT_EQ(refusal.languageId, 0x0409);

            // The unit is there (again): it keeps its values.
            if (c.unplugged)
                hid.Plug();
            else
                ClickButton(w.m_btnTop[TB_CONNECTION]);
            ASSERT_TRUE(WaitReadAgain(w));
            Settle(500);
            EXPECT_TRUE(UnitKeptItsValues());
            EXPECT_FALSE(std::filesystem::exists(root / "saved.kvb"));
            EXPECT_FALSE(std::filesystem::exists(root / "all.kvs"));

            if (c.thenConfirm)
                ConfirmedCommandsStillWork(w);
        });
    }
}

// The unit goes away and another connection begins while the question or the file dialog is
// open: what the user confirms then belongs to the connection that ended. It does not run on
// the unit now there, and the user is told which operation did not run.
TEST_F(UnitCommands, AConfirmationWhoseConnectionEndedNeverRunsOnTheNextUnit)
{
    auto replug = [&](COrvanDlg& w) {
        hid.Unplug();
        ASSERT_TRUE(WaitUntil([] { return g_Connected == 0; }));
        hid.Plug();
        ASSERT_TRUE(WaitReadAgain(w));
    };
    const struct {
        int command;
        std::string notRun;  // the box that names the operation
    } cases[] = {
        {ID_FACTORY_RESET, "The factory reset did not run: the connection to the unit ended before it could start. "
                           "Connect the unit and choose it again."},
        {ID_LOAD_SCENE_FILE, "Loading the scene file did not run: the connection to the unit ended before it could "
                             "start. Connect the unit and choose it again."},
        {ID_LOAD_MACHINE_SCENE, "Loading the whole machine scene did not run: the connection to the unit ended "
                                "before it could start. Connect the unit and choose it again."},
    };
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.command);
            const std::string& notRun = c.notRun;
            boxes.Answer([&](const MessageBoxRequest& r) {
                if (r.text == kAskReset)
                    replug(w);
                return (r.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
            });
            duringFileDialog = [&] { replug(w); };
            w.OnCommand(c.command);
            boxes.Answer(nullptr);
            duringFileDialog = nullptr;
            EXPECT_EQ(boxes.Count(notRun), 1);
            EXPECT_FALSE(LinkRequestBusy());
            EXPECT_EQ(g_Param[PARAM_PRESET_CMD].dirty, 0) << "nothing marked for the unit now there";
            Settle(500);
            EXPECT_TRUE(UnitKeptItsValues());
        }
        EXPECT_EQ(boxes.Count(kMachineLoaded), 0);
        ConfirmedCommandsStillWork(w);
    });
}

// A file command whose request of the same kind was confirmed meanwhile is refused with a
// box and marks nothing: the preset command register stays as it was in the table and on the
// unit. With the slot free again, each command runs.
TEST_F(UnitCommands, AFileCommandRefusedAtItsRaiseLeavesNothingMarkedForTheUnit)
{
    const std::string waiting = LINK_TXT_REQUEST_WAITING[LANG_EN];
    const struct {
        int command;
        int request;
    } cases[] = {{ID_LOAD_SCENE_FILE, LINK_REQ_LOAD_SCENE_FILE},
                 {ID_SAVE_SCENE_FILE, LINK_REQ_SAVE_SCENE_FILE},
                 {ID_LOAD_MACHINE_SCENE, LINK_REQ_LOAD_MACHINE_FILE},
                 {ID_SAVE_MACHINE_SCENE, LINK_REQ_SAVE_MACHINE_FILE}};
    unit.SetReg(PARAM_PRESET_CMD, 3);  // without the recall flag: a write of the mark would show
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.command);
            // While the file dialog is open, a request of the same kind is raised and waits.
            duringFileDialog = [&] {
                ASSERT_TRUE(HoldLink());
                ASSERT_TRUE(RaiseLinkRequest(c.request));
            };
            const int boxesBefore = boxes.Count(waiting);
            w.OnCommand(c.command);
            duringFileDialog = nullptr;
            EXPECT_EQ(boxes.Count(waiting), boxesBefore + 1) << "the user is told the earlier request waits";
            EXPECT_EQ(g_Param[PARAM_PRESET_CMD].dirty, 0) << "nothing marked for the refused command";
            EXPECT_EQ(g_Param[PARAM_PRESET_CMD].value & PRESET_CMD_FLAG_RECALL, 0);
            // The waiting request is withdrawn before the link goes on; nothing reaches the unit.
            EXPECT_TRUE(TakeLinkRequest(c.request).has_value());
            SetRunningRequest(0);  // taken in the link's place: nothing runs it
            g_LinkPause = 0;
            ASSERT_TRUE(WaitUntil([] { return g_LinkHeld == 0; }));
            Settle(300);
            EXPECT_EQ(unit.Reg(PARAM_PRESET_CMD), 3);
            EXPECT_FALSE(LinkRequestBusy());
        }
        EXPECT_TRUE(UnitKeptItsValues());
        EXPECT_FALSE(std::filesystem::exists(root / "saved.kvb"));
        EXPECT_FALSE(std::filesystem::exists(root / "all.kvs"));
        ConfirmedCommandsStillWork(w);
    });
}

// Locking needs the unit and shows the lock only once the unit has it: without a unit, with
// the link paused, or with a unit that never takes the writes, the window stays unlocked and
// says so, and nothing is left for a later connection to send. With the unit there, it locks.
TEST_F(UnitCommands, TheWindowShowsTheLockOnlyOnceTheUnitHasIt)
{
    const struct {
        const char* what;
        int setup;  // 0: unplugged, 1: paused, 2: the unit ignores writes
        std::string box;
    } cases[] = {
        {"no unit", 0, kNoDevice},
        {"paused", 1, kPaused},
        {"unit deaf to writes", 2,
         "The lock did not reach the unit: the unit is not locked. Connect the unit and try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        int prompts = 0;
        if (c.setup == 0)
            hid.Unplug();
        Run(
            [&](COrvanDlg& w) {
                if (c.setup != 0)
                    ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
                else
                    ASSERT_TRUE(WaitUntil([] { return IsLinkThreadRunning(); }));
                sim::UnitKnobs k = unit.Knobs();
                if (c.setup == 1) {
                    ClickButton(w.m_btnTop[TB_CONNECTION]);
                    ASSERT_TRUE(WaitUntil([] { return g_LinkPause == 1; }));
                } else if (c.setup == 2) {
                    k.ignoreCommands.insert(LINK_CMD_WRITE_PARAMS);
                    unit.SetKnobs(k);
                }
                ClickButton(w.m_btnTop[TB_LOCK]);
                ASSERT_TRUE(WaitUntil([&] { return boxes.Count(c.box) == 1; }, 15000));
                EXPECT_EQ(prompts, c.setup == 2 ? 1 : 0);
                EXPECT_EQ(g_Locked, 0);
                EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), "Encrypt");
                EXPECT_EQ(w.m_btnTop[TB_LOCK].Check(), CHECK_OFF);
                EXPECT_FALSE(w.m_pageEq.isHidden());
                for (int n : {PARAM_LOCK, PARAM_PASSWORD_HI, PARAM_PASSWORD_LO})
                    EXPECT_EQ(g_Param[n].dirty, 0) << n;
                EXPECT_NE(g_Param[PARAM_PASSWORD_HI].value, 0x12);

                // The unit is there and listens: it was never locked, and the window says so.
                if (c.setup == 0)
                    hid.Plug();
                else if (c.setup == 1)
                    ClickButton(w.m_btnTop[TB_CONNECTION]);
                k.ignoreCommands.clear();
                unit.SetKnobs(k);
                if (c.setup != 2) {
                    ASSERT_TRUE(WaitReadAgain(w));
                }
                Settle(300);
                EXPECT_EQ(unit.Reg(PARAM_LOCK), 0);
                EXPECT_NE(unit.Reg(PARAM_PASSWORD_HI), 0x12);
                EXPECT_EQ(g_Locked, 0);

                // Locked with the unit there: the unit takes the password and the lock.
                ClickButton(w.m_btnTop[TB_LOCK]);
                ASSERT_TRUE(WaitUntil([] { return g_Locked == 1; }));
                EXPECT_EQ(unit.Reg(PARAM_LOCK), 1);
                EXPECT_EQ(unit.Reg(PARAM_PASSWORD_HI), 0x12);
                EXPECT_EQ(unit.Reg(PARAM_PASSWORD_LO), 0x3456);
                ASSERT_TRUE(WaitUntil([&] { return w.m_pageEq.isHidden(); }));
                EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), "Decryption");
            },
            [&](CDialog& d) {
                auto* p = dynamic_cast<CInPutPassWord*>(&d);
                ASSERT_TRUE(p);
                ++prompts;
                p->m_strPassword = "123456";
                p->EndDialog(IDOK);
            });
    }
}

// A unit that takes the password words but whose echoes never come: the lock is withdrawn
// and the window stays unlocked, and the table reads the unit's own words again instead of
// keeping the old ones beside a unit that holds the new.
TEST_F(UnitCommands, ALockWhosePasswordEchoesAreLostReadsTheUnitsWordsBack)
{
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
            sim::UnitKnobs k = unit.Knobs();
            k.neverEcho = {PARAM_PASSWORD_HI, PARAM_PASSWORD_LO};
            unit.SetKnobs(k);
            ClickButton(w.m_btnTop[TB_LOCK]);
            ASSERT_TRUE(WaitUntil(
                [&] {
                    return boxes.Count("The lock did not reach the unit: the unit is not locked. Connect the "
                                       "unit and try again.") == 1;
                },
                15000));
            EXPECT_EQ(g_Locked, 0);
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 0);
            EXPECT_EQ(unit.Reg(PARAM_PASSWORD_HI), 0x12);
            EXPECT_TRUE(WaitUntil(
                [] { return g_Param[PARAM_PASSWORD_HI].value == 0x12 && g_Param[PARAM_PASSWORD_LO].value == 0x3456; }));
        },
        [&](CDialog& d) {
            auto* p = dynamic_cast<CInPutPassWord*>(&d);
            ASSERT_TRUE(p);
            p->m_strPassword = "123456";
            p->EndDialog(IDOK);
        });
}

// The unlock prompt's reset erases the unit only after the factory-reset question: Enter
// answers No (the default), which keeps the unit and the prompt; Yes erases the unit.
TEST_F(UnitCommands, TheUnlockPromptsResetAsksFirst)
{
    unit.SetReg(PARAM_LOCK, 1);
    boxkeys::Seen seen;
    int step = 0;
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
            ASSERT_TRUE(WaitUntil([] { return g_Locked == 1; }));

            boxes.Answer([&](const MessageBoxRequest& r) { return boxkeys::PressKey(r, Qt::Key_Return, &seen); });
            ClickButton(w.m_btnTop[TB_LOCK]);
            ASSERT_TRUE(WaitUntil([&] { return step == 1; }));
            boxes.Answer(nullptr);
            EXPECT_EQ(seen.text, kAskReset);
            EXPECT_EQ(seen.defaultButton, "No");
            EXPECT_EQ(seen.result, IDNO);
            Settle(500);
            EXPECT_FALSE(LinkRequestBusy());
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 1);
            EXPECT_EQ(unit.Reg(kDelayCh3), kUnitDelay) << "No keeps the unit";
            EXPECT_EQ(g_Locked, 1);

            // Yes erases it.
            ClickButton(w.m_btnTop[TB_LOCK]);
            ASSERT_TRUE(WaitUntil([&] { return step == 2; }));
            EXPECT_TRUE(WaitUntil([&] { return unit.Reg(kDelayCh3) == g_ParamDefaults[kDelayCh3]; }));
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 0);
            ASSERT_TRUE(WaitServed());
            EXPECT_EQ(g_Locked, 0);
            EXPECT_EQ(boxes.Count(kAskReset), 2);
        },
        [&](CDialog& d) {
            auto* p = dynamic_cast<CInPutPassWord*>(&d);
            if (!p || p->m_nMode != 1) {
                ADD_FAILURE() << "not the unlock prompt";
                d.EndDialog(IDCANCEL);
                ++step;
                return;
            }
            p->m_btnReset->click();
            if (step == 0) {
                EXPECT_FALSE(p->HasEnded()) << "after No the prompt waits for the password";
                EXPECT_EQ(p->m_bResetRequested, 0);
                p->EndDialog(IDCANCEL);
            } else {
                EXPECT_TRUE(p->HasEnded());
                EXPECT_EQ(p->m_bResetRequested, 1);
            }
            ++step;
        });
}

// While the unit's data is locked, no file command runs: each says the data is encrypted and
// opens no file dialog. A load would change the tuning the lock protects (a scene file once
// unlocked the unit with its own lock register), a save would take it off the unit. The unit
// locking while a load's file dialog is open refuses that load too. Unlocked, each command
// runs, and no load writes the lock register: a scene file whose lock register reads locked
// leaves the unit open, a whole-machine file leaves every preset's own.
TEST_F(UnitCommands, WhileLockedNoFileCommandRunsAndNoLoadWritesTheLock)
{
    const std::string encrypted = "Current data is encrypted";
    WriteFiles(1);
    unit.SetReg(PARAM_LOCK, 1);
    std::array<std::uint16_t, PRESET_COUNT> presetLocks{};
    for (int p = 1; p <= PRESET_COUNT; ++p) {
        presetLocks[p - 1] = unit.PresetValue(p, PARAM_LOCK);
        ASSERT_NE(presetLocks[p - 1], 1) << "the files' presets must differ from the unit's";
    }
    auto unlock = [&](COrvanDlg& w) {
        ClickButton(w.m_btnTop[TB_LOCK]);
        ASSERT_TRUE(WaitUntil([] { return g_Locked == 0; }));
        ASSERT_TRUE(WaitReadAgain(w));
    };
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
            ASSERT_TRUE(WaitUntil([] { return g_Locked == 1; }));
            const int commands[] = {ID_LOAD_SCENE_FILE, ID_LOAD_MACHINE_SCENE, ID_SAVE_SCENE_FILE,
                                    ID_SAVE_MACHINE_SCENE};
            for (int id : commands)
                w.OnCommand(id);
            EXPECT_EQ(boxes.Count(encrypted), 4);
            EXPECT_EQ(fileDialogs, 0);
            EXPECT_FALSE(LinkRequestBusy());
            Settle(500);
            EXPECT_TRUE(UnitKeptItsValues());
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 1) << "a load unlocked the unit";
            EXPECT_EQ(g_Locked, 1);
            EXPECT_TRUE(w.m_pageEq.isHidden());
            EXPECT_FALSE(std::filesystem::exists(root / "saved.kvb"));
            EXPECT_FALSE(std::filesystem::exists(root / "all.kvs"));

            // Unlocked; the unit locks again while a load's file dialog is open.
            ASSERT_NO_FATAL_FAILURE(unlock(w));
            for (int id : {ID_LOAD_SCENE_FILE, ID_LOAD_MACHINE_SCENE}) {
                SCOPED_TRACE(id);
                duringFileDialog = [&] {
                    unit.SetReg(PARAM_LOCK, 1);
                    g_Param[PARAM_LOCK].readRequest = 1;
                    ASSERT_TRUE(WaitUntil([] { return g_Locked == 1; }));
                };
                const int before = boxes.Count(encrypted);
                w.OnCommand(id);
                duringFileDialog = nullptr;
                EXPECT_EQ(boxes.Count(encrypted), before + 1);
                EXPECT_FALSE(LinkRequestBusy());
                EXPECT_EQ(g_Param[PARAM_PRESET_CMD].dirty, 0) << "nothing marked for the refused load";
                Settle(300);
                EXPECT_TRUE(UnitKeptItsValues());
                EXPECT_EQ(unit.Reg(PARAM_LOCK), 1);
                ASSERT_NO_FATAL_FAILURE(unlock(w));
            }

            // Unlocked and idle, the loads load, and the unit stays open.
            w.OnCommand(ID_LOAD_SCENE_FILE);
            EXPECT_TRUE(WaitUntil([&] { return unit.Reg(kDelayCh3) == kFileDelay; })) << "the scene file was loaded";
            ASSERT_TRUE(WaitServed());
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 0) << "the file's lock register reached the unit";
            w.OnCommand(ID_LOAD_MACHINE_SCENE);
            EXPECT_TRUE(WaitUntil([&] { return boxes.Count(kMachineLoaded) == 1; }, 90000));
            ASSERT_TRUE(WaitServed());
            for (int p = 1; p <= PRESET_COUNT; ++p) {
                EXPECT_EQ(unit.PresetValue(p, kDelayCh3), kFileDelay + p - 1) << p;
                EXPECT_EQ(unit.PresetValue(p, PARAM_LOCK), presetLocks[p - 1]) << p;
            }
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 0);
            Settle(300);
            EXPECT_EQ(g_Locked, 0);
            EXPECT_FALSE(w.m_pageEq.isHidden());

            // And the saves write their files.
            w.OnCommand(ID_SAVE_SCENE_FILE);
            ASSERT_TRUE(WaitServed());
            w.OnCommand(ID_SAVE_MACHINE_SCENE);
            EXPECT_TRUE(WaitUntil([&] { return boxes.Count(LINK_TXT_MACHINE_SAVED[LANG_EN]) == 1; }, 90000));
            EXPECT_TRUE(std::filesystem::exists(root / "saved.kvb"));
            EXPECT_TRUE(std::filesystem::exists(root / "all.kvs"));
        },
        [](CDialog& d) { d.EndDialog(IDOK); });
}

// A scene-file save or load confirmed while a preset recall is being served, the recalled
// preset carrying the lock: the unit is locked before the link takes the file request. The link
// refuses it and says why: no file holds the locked tuning, and none of the file's values
// reaches the locked unit.
TEST_F(UnitCommands, AFileCommandConfirmedBeforeARecallLockedTheUnitIsRefusedByTheLink)
{
    constexpr int kPreset = 3;
    constexpr std::uint16_t kPresetDelay = 2500;
    const struct {
        int command;
        std::string box;
    } cases[] = {
        {ID_SAVE_SCENE_FILE,
         "Saving the scene file did not run: the unit's data is locked (Current data is encrypted)."},
        {ID_LOAD_SCENE_FILE,
         "Loading the scene file did not run: the unit's data is locked (Current data is encrypted)."},
    };
    unit.SetPresetValue(kPreset, PARAM_LOCK, 1);
    unit.SetPresetValue(kPreset, kDelayCh3, kPresetDelay);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Restart();
        std::filesystem::remove(root / "saved.kvb");
        unit.SetReg(kDelayCh3, kUnitDelay);
        unit.SetCurrentPreset(1);
        std::atomic<bool> recallTaken{false}, confirmed{false};
        SetRequestTakenHookForTesting([&](int k) {
            if (k != LINK_REQ_RECALL_PRESET)
                return;
            recallTaken = true;
            // The recall is being served: it goes on once the file command is confirmed.
            while (!confirmed && g_LinkRunning)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        Run([&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
            // The preset manager's recall.
            MarkAndStore(PARAM_PRESET_CMD, static_cast<std::uint16_t>(PRESET_CMD_FLAG_RECALL | kPreset));
            ASSERT_TRUE(RaiseLinkRequest(LINK_REQ_RECALL_PRESET, kPreset));
            ASSERT_TRUE(WaitUntil([&] { return recallTaken.load(); }));
            ASSERT_EQ(g_Locked, 0);
            const std::size_t logBefore = unit.Log().size();
            w.OnCommand(c.command);
            EXPECT_EQ(fileDialogs, 1);
            EXPECT_TRUE(LinkRequestBusy()) << "the file command was confirmed";
            confirmed = true;
            ASSERT_TRUE(WaitServed());
            EXPECT_EQ(unit.Reg(PARAM_CUR_PRESET), kPreset);
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 1);
            EXPECT_EQ(boxes.Count(c.box), 1) << "no box says why";
            EXPECT_FALSE(std::filesystem::exists(root / "saved.kvb")) << "the locked tuning left the unit";
            EXPECT_EQ(unit.Reg(kDelayCh3), kPresetDelay) << "the file's value reached the locked unit";
            const auto log = unit.Log();
            for (std::size_t i = logBefore; i < log.size(); ++i)
                if (log[i].command == LINK_CMD_WRITE_PARAMS)
                    for (std::size_t j = 0; j + 4 <= log[i].payload.size(); j += 4) {
                        const int n = (log[i].payload[j] << 8) | log[i].payload[j + 1];
                        EXPECT_TRUE(n == PARAM_HOST_PRESENCE || n == PARAM_PRESET_CMD)
                            << "register " << n << " written";
                    }
            EXPECT_TRUE(WaitUntil([] { return g_Locked == 1; })) << "the window shows the lock";
        });
        SetRequestTakenHookForTesting(nullptr);
        fileDialogs = 0;
    }
}

// The exit question during a whole-machine load says a transfer runs, and Enter answers No:
// the load goes on to its end. At the exit, edits the link has not written yet reach the unit
// before it stops.
TEST_F(UnitCommands, TheExitWaitsForTheTransferAndTheEdits)
{
    std::vector<int> edited;
    for (int b = 0; b < EQ_BANDS; ++b)
        for (int item : {1, 2, 3})  // frequency, gain and Q of channel 16's bands
            edited.push_back(PARAM_EQ_BASE + 124 * 15 + 4 * b + item);
    boxkeys::Seen seen;
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
        w.OnCommand(ID_LOAD_MACHINE_SCENE);
        ASSERT_TRUE(WaitUntil([&] { return unit.CountReceived(LINK_CMD_WRITE_PRESET_BLOCK) > 0; }));
        boxes.Answer([&](const MessageBoxRequest& r) { return boxkeys::PressKey(r, Qt::Key_Return, &seen); });
        PostMessage(w.GetSafeHwnd(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return !seen.text.empty(); }));
        boxes.Answer(nullptr);
        EXPECT_EQ(seen.text, "A transfer with the unit is running: exiting now stops it halfway.\n"
                             "Whether to exit the program!");
        EXPECT_EQ(seen.defaultButton, "No");
        EXPECT_EQ(seen.result, IDNO);
        EXPECT_TRUE(w.isVisible());
        ASSERT_TRUE(WaitUntil([&] { return boxes.Count(kMachineLoaded) == 1; }, 90000));
        for (int p = 1; p <= PRESET_COUNT; ++p)
            EXPECT_EQ(unit.PresetValue(p, kDelayCh3), kFileDelay + p - 1) << p;
        ASSERT_TRUE(WaitServed());

        // Edits made right before the exit; the fixture closes the window next.
        for (int n : edited)
            SetParam(n, static_cast<std::uint16_t>(unit.Reg(n) ^ 0x0101));
    });
    for (int n : edited)
        EXPECT_EQ(g_Param[n].value, unit.Reg(n)) << n << " was not written before the exit";
    // With no transfer running the question is the plain one, Yes its default.
    const auto last = boxes.All().back();
    EXPECT_EQ(last.text, "Whether to exit the program!");
    EXPECT_EQ(last.type & MB_DEFMASK, 0u);
    EXPECT_FALSE(linkRunningAfterClose);
}

// During a whole-machine load the user confirms a factory reset and then a scene-file load:
// they run in that order, so the unit ends with the file's data after the reset. On the idle
// unit the same two commands do the same.
TEST_F(UnitCommands, AResetThenAFileLoadConfirmedDuringAMachineLoadRunInThatOrder)
{
    unit.SetReg(PARAM_PASSWORD_HI, kUnitPasswordHi);  // a scene load leaves it; a reset does not
    ASSERT_NE(g_ParamDefaults[PARAM_PASSWORD_HI], kUnitPasswordHi);
    auto resetThenFileHeld = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(unit.Reg(PARAM_PASSWORD_HI), g_ParamDefaults[PARAM_PASSWORD_HI]) << "the unit was reset";
        EXPECT_EQ(unit.Reg(kDelayCh3), kFileDelay) << "the file was loaded after the reset";
        EXPECT_TRUE(WaitUntil([] { return g_Param[kDelayCh3].value == kFileDelay; }));
    };
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
        w.OnCommand(ID_LOAD_MACHINE_SCENE);
        ASSERT_TRUE(WaitUntil([&] { return unit.CountReceived(LINK_CMD_WRITE_PRESET_BLOCK) > 0; }));
        w.OnCommand(ID_FACTORY_RESET);
        w.OnCommand(ID_LOAD_SCENE_FILE);
        EXPECT_EQ(boxes.Count(kMachineLoaded), 0) << "both were confirmed while the machine load ran";
        EXPECT_EQ(boxes.Count(LINK_TXT_REQUEST_WAITING[LANG_EN]), 0);
        ASSERT_TRUE(WaitUntil([&] { return boxes.Count(kMachineLoaded) == 1; }, 90000));
        ASSERT_TRUE(WaitServed());
        for (int p = 1; p <= PRESET_COUNT; ++p)
            EXPECT_EQ(unit.PresetValue(p, kDelayCh3), kFileDelay + p - 1) << p;
        resetThenFileHeld("during a machine load");

        // The idle unit.
        unit.SetReg(PARAM_PASSWORD_HI, kUnitPasswordHi);
        unit.SetReg(kDelayCh3, kUnitDelay);
        w.OnCommand(ID_FACTORY_RESET);
        w.OnCommand(ID_LOAD_SCENE_FILE);
        ASSERT_TRUE(WaitServed());
        resetThenFileHeld("idle");
    });
}

// The factory reset is shown once the unit confirmed it. Right after Yes nothing has changed
// in the window; when the unit does not take the reset, the window keeps the link groups and
// the EQ page's saved gains, and for the unlock prompt's reset stays locked, the unit keeps
// its data and its lock (written back after the lock register was opened for the reset), and
// the user is told the reset failed. Taken by the unit, the reset shows.
TEST_F(UnitCommands, TheResetIsShownOnceTheUnitConfirmedIt)
{
    const struct {
        const char* what;
        bool locked;  // the unit's data is locked: the reset comes from the unlock prompt
    } cases[] = {{"menu", false}, {"unlock prompt", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        boxes.Clear();
        unit.SetReg(PARAM_LOCK, c.locked ? 1 : 0);
        unit.SetReg(kDelayCh3, kUnitDelay);
        int prompts = 0;
        Run(
            [&](COrvanDlg& w) {
                ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
                ASSERT_TRUE(WaitUntil([&] { return g_Locked == (c.locked ? 1 : 0); }));
                // The window has taken the end of the connection's first read (which gives up
                // the saved gains) before the test saves one: a read request is served by the
                // polling loop only, after the read's notifications were posted.
                g_Param[PARAM_MAIN_SOURCE].readRequest = 1;
                ASSERT_TRUE(WaitUntil([] { return g_Param[PARAM_MAIN_SOURCE].readRequest == 0; }));
                Settle(100);
                auto reset = [&] {
                    g_LinkGroup[0] = g_LinkGroup[1] = 1;
                    w.m_pageEq.m_dGainBackup[3][4] = 2.5;
                    if (c.locked) {
                        const int before = prompts;
                        ClickButton(w.m_btnTop[TB_LOCK]);
                        ASSERT_TRUE(WaitUntil([&] { return prompts == before + 1; }));
                    } else {
                        w.OnCommand(ID_FACTORY_RESET);
                    }
                    ASSERT_TRUE(LinkRequestBusy());
                    // The question was answered; the unit has not been asked yet.
                    EXPECT_EQ(g_LinkGroup[0], 1);
                    EXPECT_EQ(w.m_pageEq.m_dGainBackup[3][4], 2.5);
                    EXPECT_EQ(g_Locked, c.locked ? 1 : 0);
                };
                auto stillAsBefore = [&] {
                    EXPECT_EQ(g_LinkGroup[0], 1);
                    EXPECT_EQ(w.m_pageEq.m_dGainBackup[3][4], 2.5);
                    EXPECT_EQ(unit.Reg(kDelayCh3), kUnitDelay) << "the unit's data";
                    EXPECT_EQ(unit.Reg(PARAM_LOCK), c.locked ? 1 : 0) << "the unit's lock";
                    EXPECT_EQ(g_Locked, c.locked ? 1 : 0);
                    if (c.locked) {
                        EXPECT_TRUE(w.m_pageEq.isHidden());
                        EXPECT_EQ(w.m_btnTop[TB_LOCK].Check(), CHECK_ON);
                        for (const CGDI_Button& b : w.m_pageChannel.m_btnType)
                            EXPECT_TRUE(b.isEnabled());
                    }
                };

                // The unit does not take the reset command.
                sim::UnitKnobs k = unit.Knobs();
                k.refuse = {PARAM_DEVICE_CMD};
                unit.SetKnobs(k);
                reset();
                ASSERT_TRUE(WaitServed());
                Settle(300);
                stillAsBefore();
                EXPECT_EQ(boxes.Count(kResetFailed), 1);

                // It takes it.
                unit.SetKnobs(sim::UnitKnobs{});
                reset();
                ASSERT_TRUE(WaitServed());
                EXPECT_EQ(unit.Reg(kDelayCh3), g_ParamDefaults[kDelayCh3]) << "the unit was reset";
                EXPECT_EQ(unit.Reg(PARAM_LOCK), 0);
                EXPECT_TRUE(WaitUntil([&] { return g_LinkGroup[0] == 0 && !w.m_pageEq.isHidden(); }));
                EXPECT_EQ(w.m_pageEq.m_dGainBackup[3][4], 0.0);
                EXPECT_EQ(g_Locked, 0);
                EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), "Encrypt");
                EXPECT_EQ(boxes.Count(kResetFailed), 1);
            },
            [&](CDialog& d) {
                auto* p = dynamic_cast<CInPutPassWord*>(&d);
                if (!p || p->m_nMode != 1) {
                    ADD_FAILURE() << "not the unlock prompt";
                    d.EndDialog(IDCANCEL);
                    return;
                }
                p->m_btnReset->click();  // the question: Yes
                ++prompts;
            });
    }
}

// In the whole-machine load each preset's name and its commit wait for their own
// acknowledgements: with the name acknowledgements late, a unit that never takes a commit
// fails the load instead of having a late name acknowledgement stand in for the commit. With
// the commits taken, the load goes through all the same.
TEST_F(UnitCommands, AMachineLoadCommitsOnlyWhatTheUnitCommitted)
{
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
        sim::UnitKnobs k = unit.Knobs();
        k.presetAcks[LINK_CMD_WRITE_PRESET_NAME] = sim::PresetAck::Late;
        k.ignoreCommits = true;
        unit.SetKnobs(k);
        w.OnCommand(ID_LOAD_MACHINE_SCENE);
        ASSERT_TRUE(WaitUntil([&] { return boxes.Count(kMachineLoadFailed) == 1; }, 90000));
        ASSERT_TRUE(WaitServed());
        EXPECT_EQ(boxes.Count(kMachineLoaded), 0);

        k.ignoreCommits = false;
        unit.SetKnobs(k);
        w.OnCommand(ID_LOAD_MACHINE_SCENE);
        ASSERT_TRUE(WaitUntil([&] { return boxes.Count(kMachineLoaded) == 1; }, 120000));
        for (int p = 1; p <= PRESET_COUNT; ++p)
            EXPECT_EQ(unit.PresetValue(p, kDelayCh3), kFileDelay + p - 1) << p;
        EXPECT_EQ(boxes.Count(kMachineLoadFailed), 1);
    });
}

// A file load the unit takes only in part ends with a box that says how many of the file's
// values the unit kept its own for; the rest of the file reaches the unit, and the window shows
// what the unit holds. A load the unit takes whole ends as it always did: a scene file
// without a box, a whole-machine file with its success box.
TEST_F(UnitCommands, AFileLoadTheUnitTookOnlyInPartSaysHowManyValuesItKept)
{
    constexpr int kLevelCh2 = PARAM_CH_LEVEL + 2;  // the files hold the unit's values of it
    const std::string sceneNotWhole =
        "The scene file was not loaded whole: the unit did not take 1 of its values and keeps its own for them.";
    const std::string machineNotWhole = "The whole machine scene was not loaded whole: the unit did not take 7 of "
                                        "its values and keeps its own for them.";
    auto linkBoxes = [&] {
        std::vector<std::string> texts;
        for (const auto& seen : boxes.All())
            if (!seen.uiThread)
                texts.push_back(seen.text);
        return texts;
    };
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
        const std::uint16_t fileLevel = unit.Reg(kLevelCh2);
        std::array<std::uint16_t, PRESET_COUNT> presetLevels{};
        for (int p = 1; p <= PRESET_COUNT; ++p)
            presetLevels[p - 1] = unit.PresetValue(p, kLevelCh2);
        auto driftLevels = [&] {
            unit.SetReg(kLevelCh2, static_cast<std::uint16_t>(fileLevel + 10));
            for (int p = 1; p <= PRESET_COUNT; ++p)
                unit.SetPresetValue(p, kLevelCh2, static_cast<std::uint16_t>(presetLevels[p - 1] + 10));
        };
        sim::UnitKnobs refusing;
        refusing.refuse = {kDelayCh3};
        unit.SetKnobs(refusing);
        driftLevels();
        boxes.Clear();

        w.OnCommand(ID_LOAD_SCENE_FILE);
        ASSERT_TRUE(WaitServed());
        EXPECT_EQ(linkBoxes(), std::vector<std::string>{sceneNotWhole});
        EXPECT_EQ(unit.Reg(kDelayCh3), kUnitDelay);
        EXPECT_EQ(unit.Reg(kLevelCh2), fileLevel) << "the rest of the file reached the unit";
        EXPECT_TRUE(WaitUntil([] { return g_Param[kDelayCh3].value == kUnitDelay; }));

        boxes.Clear();
        w.OnCommand(ID_LOAD_MACHINE_SCENE);
        ASSERT_TRUE(WaitUntil([&] { return !linkBoxes().empty(); }, 120000));
        ASSERT_TRUE(WaitServed());
        EXPECT_EQ(linkBoxes(), std::vector<std::string>{machineNotWhole});
        for (int p = 1; p <= PRESET_COUNT; ++p) {
            EXPECT_EQ(unit.PresetValue(p, kDelayCh3), presetsBefore[p - 1]) << p;
            EXPECT_EQ(unit.PresetValue(p, kLevelCh2), presetLevels[p - 1]) << p << ": the rest reached the unit";
        }

        // The unit takes everything.
        unit.SetKnobs(sim::UnitKnobs{});
        driftLevels();
        boxes.Clear();
        w.OnCommand(ID_LOAD_SCENE_FILE);
        ASSERT_TRUE(WaitServed());
        EXPECT_EQ(unit.Reg(kDelayCh3), kFileDelay);
        EXPECT_EQ(unit.Reg(kLevelCh2), fileLevel);
        EXPECT_EQ(linkBoxes(), std::vector<std::string>{});
        w.OnCommand(ID_LOAD_MACHINE_SCENE);
        ASSERT_TRUE(WaitUntil([&] { return !linkBoxes().empty(); }, 120000));
        ASSERT_TRUE(WaitServed());
        EXPECT_EQ(linkBoxes(), std::vector<std::string>{kMachineLoaded});
        for (int p = 1; p <= PRESET_COUNT; ++p)
            EXPECT_EQ(unit.PresetValue(p, kDelayCh3), kFileDelay + p - 1) << p;
    });
}

// A scene file holds what the unit's replies carried in the save's own read: an edit the unit
// keeps its own value for, still waiting for the unit when the save reads it, is not saved.
// The save ends as a successful save does, without a box, and the window goes back to the
// unit's value.
TEST_F(UnitCommands, ASceneSaveHoldsWhatTheUnitHoldsNotAnEditItRefused)
{
    constexpr std::uint16_t kEdit = 3333;
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
        sim::UnitKnobs refusing;
        refusing.refuse = {kDelayCh3};
        unit.SetKnobs(refusing);
        boxes.Clear();
        SetParam(kDelayCh3, kEdit);
        w.OnCommand(ID_SAVE_SCENE_FILE);
        ASSERT_TRUE(WaitServed());
        CQX_FileData saved;
        ASSERT_EQ(saved.LoadSceneFile((root / "saved.kvb").string()), FILE_OK);
        EXPECT_EQ(saved.m_pValues[kDelayCh3], kUnitDelay);
        EXPECT_EQ(unit.Reg(kDelayCh3), kUnitDelay);
        for (const auto& seen : boxes.All())
            EXPECT_TRUE(seen.uiThread) << "the link said: " << seen.text;
        EXPECT_TRUE(WaitUntil([] { return g_Param[kDelayCh3].value == kUnitDelay && !g_Param[kDelayCh3].dirty; }));
    });
}

// At the exit, edits the link could not write in its bounded wait (here it is held in a box
// of its own) are counted in a question whose default is No; No keeps the program and the
// link running, and the edits reach the unit once the link goes on. With nothing left
// unsent, the exit asks only its own question.
TEST_F(UnitCommands, TheExitSaysHowManyEditsDidNotReachTheUnit)
{
    const std::vector<int> edited = {PARAM_CH_DELAY + 4, PARAM_CH_DELAY + 5, PARAM_CH_DELAY + 6};
    const std::string lose = "3 changes have not reached the unit: exiting now loses them.\n"
                             "Whether to exit the program!";
    boxkeys::Seen seen;
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, kDelayCh3, kUnitDelay));
        boxes.HoldLinkBoxes(true);
        w.OnCommand(ID_SAVE_MACHINE_SCENE);
        ASSERT_TRUE(WaitUntil([&] { return boxes.Count(LINK_TXT_MACHINE_SAVED[LANG_EN]) == 1; }, 90000));
        for (int n : edited)
            SetParam(n, static_cast<std::uint16_t>(unit.Reg(n) + 10));
        boxes.Answer([&](const MessageBoxRequest& r) {
            if (r.text == lose)
                return boxkeys::PressKey(r, Qt::Key_Return, &seen);
            return IDYES;
        });
        PostMessage(w.GetSafeHwnd(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return !seen.text.empty(); }));
        boxes.Answer(nullptr);
        EXPECT_EQ(seen.text, lose);
        EXPECT_EQ(seen.defaultButton, "No");
        EXPECT_EQ(seen.result, IDNO);
        Settle(100);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(IsLinkThreadRunning());

        boxes.HoldLinkBoxes(false);
        EXPECT_TRUE(WaitUntil([&] {
            for (int n : edited)
                if (g_Param[n].dirty || unit.Reg(n) != g_Param[n].value)
                    return false;
            return true;
        }));
    });
    EXPECT_EQ(boxes.Count(lose), 1);
    EXPECT_EQ(boxes.All().back().text, "Whether to exit the program!");
    EXPECT_FALSE(linkRunningAfterClose);
}

}  // namespace
