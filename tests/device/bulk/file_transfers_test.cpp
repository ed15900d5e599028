// Scene and machine files read from and written to the simulated unit: round trips, loads
// that must not reach the unit, lost units and replies, progress and full disks.
#include "device/files/qx_file_data.h"
#include "device/link/link_requests.h"
#include "device/link/link_texts.h"
#include "device/link/unit_lock.h"
#include "device/params/param_map.h"
#include "support/link_harness.h"

#include <fstream>
#include <sys/resource.h>

namespace linktest {
namespace {

// The shows, advances and hides of one run, as the window would see them.
int Shows(RecordingProgress& p, const std::string& format)
{
    int n = 0;
    for (const auto& e : p.Events())
        n += e.kind == 'S' && e.format == format;
    return n;
}

class Files : public LinkConnectedE2E {
protected:
    void Run(int slot, const std::string& path)
    {
        SetLinkFilePath(path);
        g_Param[PARAM_PRESET_CMD].value = PRESET_CMD_FLAG_RECALL | 1;
        RaiseLinkRequest(slot);
    }
    // Runs the request and returns once the link is idle again. The slot is cleared as the
    // request starts, and an operation may hide its progress window between its phases, so
    // neither marks the end: the keep-alive read does, which the link sends only after idle
    // passes. The log is cleared once the request has started; one keep-alive sent before it
    // may still reach the unit after that, so it takes two.
    bool RunToTheEnd(int slot, const std::string& path, std::chrono::seconds limit)
    {
        Run(slot, path);
        if (!Eventually([&] { return g_LinkRequest[slot] == 0; }, limit))
            return false;
        unit.ClearLog();
        const sim::Bytes keepAlive{PARAM_MAIN_SOURCE >> 8, PARAM_MAIN_SOURCE & 0xFF, PARAM_3D >> 8, PARAM_3D & 0xFF};
        return Eventually(
            [&] {
                int seen = 0;
                for (const auto& f : unit.Log())
                    seen += f.command == LINK_CMD_READ_PARAMS && f.payload == keepAlive;
                return seen >= 2;
            },
            limit);
    }
    std::string Path(const char* name) { return (m_dir / name).string(); }
};

TEST_F(Files, SceneSaveAndLoadRoundTrip)
{
    const std::string path = Path("scene.kvb");
    unit.SetReg(PARAM_CH_LEVEL + 5, 5555);
    unit.SetReg(PARAM_PASSWORD_HI, 0x12);
    Run(LINK_REQ_SAVE_SCENE_FILE, path);
    ASSERT_TRUE(
        Eventually([&] { return std::filesystem::exists(path) && g_LinkRequest[1] == 0 && !progress.Visible(); }));
    ASSERT_TRUE(Eventually([&] { return main.Count(NOTIFY_PROGRESS_HIDDEN) > 0; }));
    EXPECT_TRUE(boxes.Texts().empty());
    const auto saved = unit.Image();

    // The unit drifts; loading the file puts it back, but for the registers a file never sets.
    for (int n = 100; n < 200; ++n)
        unit.SetReg(n, 1);
    unit.SetReg(PARAM_CH_LEVEL + 5, 1);
    unit.SetReg(PARAM_PASSWORD_HI, 0x34);
    unit.SetReg(PARAM_DEVICE_CMD, 0);
    main.Clear();
    Run(LINK_REQ_LOAD_SCENE_FILE, path);
    ASSERT_TRUE(Eventually([&] { return main.Count(NOTIFY_OP_DONE) >= 2; }, 30s));
    ASSERT_TRUE(Eventually([&] { return !progress.Visible(); }));
    EXPECT_TRUE(boxes.Texts().empty());
    for (int n = 0; n < PARAM_COUNT - 1; ++n) {
        if (n == PARAM_LOCK || n == PARAM_PASSWORD_HI || n == PARAM_PASSWORD_LO || n == PARAM_CUR_PRESET ||
            n == PARAM_PRESET_CMD || n == PARAM_HOST_PRESENCE || n == PARAM_DEVICE_CMD)
            continue;
        ASSERT_EQ(unit.Reg(n), saved[n]) << n;
    }
    EXPECT_EQ(unit.Reg(PARAM_PASSWORD_HI), 0x34) << "the lock password came from the file";
    EXPECT_EQ(unit.Reg(PARAM_DEVICE_CMD), 0) << "a command word came from the file";
}

TEST_F(Files, SceneLoadsThatMustNotReachTheUnit)
{
    // A file of another model and one with the password flag.
    CQX_FileData file;
    std::array<int, PARAM_COUNT> values{};
    for (int n = 0; n < PARAM_COUNT; ++n)
        values[n] = 7;
    file.m_nDeviceId = 0x1111;
    ASSERT_EQ(file.SaveSceneFile(Path("other.kvb"), values), FILE_OK);
    unit.ClearLog();
    Run(LINK_REQ_LOAD_SCENE_FILE, Path("other.kvb"));
    ASSERT_TRUE(boxes.WaitFor("Wrong file version.", 10s));
    CQX_FileData locked;
    locked.m_nDeviceId = UNIT_MODEL_CODE;
    locked.m_nPassword = 1;
    ASSERT_EQ(locked.SaveSceneFile(Path("locked.kvb"), values), FILE_OK);
    Run(LINK_REQ_LOAD_SCENE_FILE, Path("locked.kvb"));
    ASSERT_TRUE(boxes.WaitFor("The data has a password.", 10s));
    Run(LINK_REQ_LOAD_SCENE_FILE, Path("missing.kvb"));
    ASSERT_TRUE(boxes.WaitFor("No files.", 10s));
    // A file that is there but holds no scene says so, rather than that it is missing, and
    // names the file.
    std::ofstream(Path("notes.kvb")) << "not a scene at all\n";
    Run(LINK_REQ_LOAD_SCENE_FILE, Path("notes.kvb"));
    ASSERT_TRUE(boxes.WaitFor(Path("notes.kvb") + " is not a scene file.", 10s));
    Run(LINK_REQ_LOAD_SCENE_FILE, "");
    ASSERT_TRUE(boxes.WaitFor("Please enter the file name!", 10s));
    ASSERT_TRUE(Eventually([&] { return g_LinkRequest[LINK_REQ_LOAD_SCENE_FILE] == 0 && !progress.Visible(); }));
    std::this_thread::sleep_for(LinkMs(300));
    EXPECT_EQ(progress.Events().back().kind, 'H') << "a refused load leaves the progress window up";
    for (const auto& f : unit.Log()) {
        if (f.command != LINK_CMD_WRITE_PARAMS)
            continue;
        for (std::size_t i = 0; i + 4 <= f.payload.size(); i += 4)
            EXPECT_NE((f.payload[i + 2] << 8) | f.payload[i + 3], 7) << "a value of a refused file was sent";
    }
}

TEST_F(Files, LosingTheUnitDuringASceneLoadIsReported)
{
    const std::string path = Path("scene.kvb");
    Run(LINK_REQ_SAVE_SCENE_FILE, path);
    ASSERT_TRUE(
        Eventually([&] { return std::filesystem::exists(path) && g_LinkRequest[1] == 0 && !progress.Visible(); }));
    for (int n = 0; n < PARAM_COUNT; ++n)
        unit.SetReg(n, 0);
    sim::HidKnobs slow;
    slow.turnaroundUs = LinkUs(20);
    hid.SetKnobs(slow);
    Run(LINK_REQ_LOAD_SCENE_FILE, path);
    ASSERT_TRUE(Eventually([&] { return unit.CountReceived(LINK_CMD_WRITE_PARAMS) > 20; }));
    hid.Unplug();
    ASSERT_TRUE(boxes.WaitFor("Write Data Failed!", 20s));
    hid.Plug();
}

TEST_F(Files, MachineSaveAndLoadRoundTripAcrossAllSlots)
{
    for (int p = 1; p <= 7; ++p)
        unit.SetPresetName(p, "Scene " + std::to_string(p));
    const std::string path = Path("all.kvs");
    Run(LINK_REQ_SAVE_MACHINE_FILE, path);
    ASSERT_TRUE(boxes.WaitFor("The whole machine scene was saved successfully!", 60s));
    EXPECT_EQ(Shows(progress, "Read all scenarios:%5.0f %%"), 1);

    CQX_FileData file;
    ASSERT_EQ(file.LoadMachineFile(path, 0), FILE_OK);
    for (int s = 0; s < 7; ++s) {
        for (int n = 0; n <= 4053; ++n)
            ASSERT_EQ(file.m_pPresetValues[static_cast<std::size_t>(s * file.m_nPerPreset + n)],
                      unit.PresetValue(s + 1, n))
                << "slot " << s << " record " << n;
        const std::string name(reinterpret_cast<const char*>(file.m_pNames.data()) + 25 * s);
        EXPECT_EQ(name, "Scene " + std::to_string(s + 1)) << "each preset keeps its own name";
    }

    // Wipe the unit's presets and names, then load the file back, with a lossy unit.
    for (int p = 1; p <= 7; ++p) {
        for (int n = 0; n < PARAM_COUNT; ++n)
            unit.SetPresetValue(p, n, 0);
        unit.SetPresetName(p, "");
    }
    auto k = unit.Knobs();
    k.dropReplies = 0.05;
    k.seed = 5;
    unit.SetKnobs(k);
    progress.Clear();
    Run(LINK_REQ_LOAD_MACHINE_FILE, path);
    ASSERT_TRUE(boxes.WaitFor("The whole machine scene loaded successfully!", 180s));
    for (int s = 0; s < 7; ++s) {
        for (int n = 0; n <= 4027; ++n) {
            // A preset's lock register stays as the unit keeps it (wiped above).
            const int expected =
                n == PARAM_LOCK ? 0 : file.m_pPresetValues[static_cast<std::size_t>(s * file.m_nPerPreset + n)];
            ASSERT_EQ(unit.PresetValue(s + 1, n), expected) << "slot " << s << " record " << n;
        }
        EXPECT_EQ(unit.PresetName(s + 1), "Scene " + std::to_string(s + 1));
    }
    EXPECT_EQ(Shows(progress, "Update all scenarios:%5.0f %%"), 1);
    EXPECT_FALSE(progress.Visible());
}

// No file load writes the lock register: a scene file neither unlocks a locked unit (the link
// does not load it at all) nor locks an open one, and a whole-machine file leaves each
// preset's lock register as the unit keeps it. Everything else of the files reaches the open
// unit.
TEST_F(Files, NoFileLoadWritesTheLockRegister)
{
    constexpr int kProbe = PARAM_CH_DELAY + 2;
    // Scene files, each holding the lock register the other way round from the unit.
    for (const int unitLock : {1, 0}) {
        SCOPED_TRACE(unitLock == 1 ? "a locked unit" : "an open unit");
        unit.SetReg(PARAM_LOCK, static_cast<std::uint16_t>(unitLock));
        // The unit reports its lock, as at every connection.
        g_Param[PARAM_LOCK].readRequest = 1;
        ASSERT_TRUE(Eventually([&] { return CurrentUnitLock() == (unitLock ? UnitLock::Locked : UnitLock::Open); }));
        const auto image = unit.Image();
        std::array<int, PARAM_COUNT> values{};
        for (int n = 0; n < PARAM_COUNT; ++n)
            values[n] = image[n];
        values[PARAM_LOCK] = 1 - unitLock;
        values[kProbe] = 1000 + 10 * unitLock;
        ASSERT_NE(image[kProbe], values[kProbe]);
        CQX_FileData file;
        file.m_nDeviceId = UNIT_MODEL_CODE;
        ASSERT_EQ(file.SaveSceneFile(Path("lock.kvb"), values), FILE_OK);
        ASSERT_TRUE(RunToTheEnd(LINK_REQ_LOAD_SCENE_FILE, Path("lock.kvb"), 60s));
        if (unitLock == 1) {
            EXPECT_EQ(unit.Reg(kProbe), image[kProbe]) << "the file was loaded into the locked unit";
            EXPECT_EQ(boxes.Count("Loading the scene file did not run: the unit's data is locked (Current data is "
                                  "encrypted)."),
                      1);
        } else {
            EXPECT_EQ(unit.Reg(kProbe), values[kProbe]) << "the file was loaded";
        }
        EXPECT_EQ(unit.Reg(PARAM_LOCK), unitLock);
        EXPECT_EQ(g_Param[PARAM_LOCK].value, unitLock) << "the table holds what the unit holds";
    }

    // A whole-machine file whose presets hold other lock registers than the unit's presets.
    std::array<std::uint16_t, PRESET_COUNT> locksBefore{};
    CQX_FileData machine;
    machine.m_nDeviceId = UNIT_MODEL_CODE;
    ASSERT_EQ(machine.SetupPresets(PARAM_COUNT), FILE_OK);
    std::array<int, PARAM_COUNT> values{};
    for (int s = 0; s < PRESET_COUNT; ++s) {
        locksBefore[s] = unit.PresetValue(s + 1, PARAM_LOCK);
        for (int n = 0; n < PARAM_COUNT; ++n)
            values[n] = unit.PresetValue(s + 1, n);
        values[PARAM_LOCK] = locksBefore[s] == 0 ? 1 : 0;
        values[kProbe] = 2000 + s;
        ASSERT_EQ(machine.StorePreset(values, s), FILE_OK);
    }
    machine.m_pNames.assign(PRESET_COUNT * PRESET_NAME_SIZE, 0);
    machine.m_nNamesLen = PRESET_COUNT * PRESET_NAME_SIZE;
    ASSERT_EQ(machine.SaveMachineFile(Path("lock.kvs")), FILE_OK);
    unit.ClearLog();
    Run(LINK_REQ_LOAD_MACHINE_FILE, Path("lock.kvs"));
    ASSERT_TRUE(boxes.WaitFor("The whole machine scene loaded successfully!", 180s));
    for (int s = 0; s < PRESET_COUNT; ++s) {
        EXPECT_EQ(unit.PresetValue(s + 1, kProbe), 2000 + s) << "preset " << s + 1 << " was loaded";
        EXPECT_EQ(unit.PresetValue(s + 1, PARAM_LOCK), locksBefore[s]) << "preset " << s + 1;
    }
    for (const auto& f : unit.Log()) {
        if (f.command != LINK_CMD_WRITE_PRESET_BLOCK || f.payload.size() < 4)
            continue;
        const int count = f.payload[1];
        const int start = (f.payload[2] << 8) | f.payload[3];
        EXPECT_FALSE(start <= PARAM_LOCK && PARAM_LOCK < start + count)
            << "a block of " << count << " from " << start << " carries the lock register";
    }
}

TEST_F(Files, AnUnacknowledgedNameStopsTheMachineLoad)
{
    const std::string path = Path("all.kvs");
    Run(LINK_REQ_SAVE_MACHINE_FILE, path);
    ASSERT_TRUE(boxes.WaitFor("The whole machine scene was saved successfully!", 60s));
    for (int p = 1; p <= 7; ++p)
        unit.SetPresetValue(p, 10, 0);
    auto k = unit.Knobs();
    k.ignoreCommands = {LINK_CMD_WRITE_PRESET_NAME};
    unit.SetKnobs(k);
    Run(LINK_REQ_LOAD_MACHINE_FILE, path);
    ASSERT_TRUE(boxes.WaitFor("Complete machine scene loading failed!", 120s));
    EXPECT_NE(unit.PresetValue(1, 10), 0) << "slot 1 was written before its name";
    for (int p = 2; p <= 7; ++p)
        EXPECT_EQ(unit.PresetValue(p, 10), 0) << "later slots stay untouched";
    EXPECT_EQ(unit.CountReceived(LINK_CMD_WRITE_PRESET_NAME), 5);
    EXPECT_FALSE(progress.Visible());
}

TEST_F(Files, LateBlockRepliesDoNotLeakIntoTheNextSlot)
{
    // Every reply comes later than the block wait: the retry passes fill each slot, and
    // stragglers of one slot arrive while the next is being read.
    sim::HidKnobs late;
    late.turnaroundUs = LinkUs(130);
    hid.SetKnobs(late);
    const std::string path = Path("late.kvs");
    Run(LINK_REQ_SAVE_MACHINE_FILE, path);
    ASSERT_TRUE(Eventually([&] { return !boxes.Texts().empty(); }, 300s));
    // Late replies still arrive: the retry passes complete every slot, and the save succeeds.
    ASSERT_EQ(boxes.Texts().back(), "The whole machine scene was saved successfully!");
    CQX_FileData file;
    ASSERT_EQ(file.LoadMachineFile(path, 0), FILE_OK);
    for (int s = 0; s < 7; ++s)
        for (int n = 0; n <= 4053; ++n)
            ASSERT_EQ(file.m_pPresetValues[static_cast<std::size_t>(s * file.m_nPerPreset + n)],
                      unit.PresetValue(s + 1, n))
                << "slot " << s << " record " << n;
}

TEST_F(Files, EveryOperationShowsItsMaximumAndTextAndEndsHidden)
{
    struct Case {
        int slot;
        std::string path;
        std::string format;  // empty: no progress window at all
        int max;
        std::vector<std::string> boxes;  // the boxes the operation ends with
    };
    const std::string scene = Path("p.kvb"), machine = Path("p.kvs");
    const Case cases[] = {
        {LINK_REQ_SAVE_SCENE_FILE, scene, "Read Device Data:%5.0f %%", PARAM_COUNT, {}},
        {LINK_REQ_LOAD_SCENE_FILE, scene, "Update Scene Data:%5.0f %%", PARAM_COUNT, {}},
        {LINK_REQ_SAVE_MACHINE_FILE,
         machine,
         "Read all scenarios:%5.0f %%",
         7 * PARAM_COUNT,
         {"The whole machine scene was saved successfully!"}},
        {LINK_REQ_LOAD_MACHINE_FILE,
         machine,
         "Update all scenarios:%5.0f %%",
         7 * 4029,
         {"The whole machine scene loaded successfully!"}},
        {LINK_REQ_SAVE_SCENE_FILE, "", "", 0, {"Please enter the file name!"}},
    };
    for (const auto& c : cases) {
        progress.Clear();
        const auto before = boxes.Texts().size();
        ASSERT_TRUE(RunToTheEnd(c.slot, c.path, 120s)) << c.format;
        EXPECT_FALSE(progress.Visible()) << c.format;
        const auto texts = boxes.Texts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end()), c.boxes)
            << c.format;
        const auto events = progress.Events();
        if (c.format.empty()) {
            for (const auto& e : events)
                EXPECT_TRUE(e.kind != 'S' && e.kind != 'P') << "a progress window without a file name";
            continue;
        }
        int shows = 0;
        for (const auto& e : events) {
            if (e.kind == 'S' && e.format == c.format) {
                EXPECT_EQ(e.value, c.max) << c.format;
                ++shows;
            }
            if (e.kind == 'P') {
                EXPECT_GE(e.value, 0) << c.format;
            }
        }
        EXPECT_GE(shows, 1) << c.format;
        ASSERT_FALSE(events.empty()) << c.format;
        EXPECT_EQ(events.back().kind, 'H') << c.format;
    }
}

// A scene save beyond the process's file-size limit is a failed save: "Save Failed!", the old
// file as it was, no temporary file beside it, and the program still running.
TEST_F(Files, ASceneSaveOverTheFileSizeLimitFailsAndKeepsTheOldFile)
{
    const auto folder = m_dir / "saves";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "limit.kvb").string();
    std::ofstream(path) << "old";
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limit = saved;
    limit.rlim_cur = 8000;  // a scene file is 16998 bytes
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    Run(LINK_REQ_SAVE_SCENE_FILE, path);
    const bool failed = boxes.WaitFor("Save Failed!", 30s);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ASSERT_TRUE(failed);
    std::ifstream in(path);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "old");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file left";
    ASSERT_TRUE(Eventually([&] { return g_LinkRequest[LINK_REQ_SAVE_SCENE_FILE] == 0 && !progress.Visible(); }));
}

}  // namespace
}  // namespace linktest
