// The request slots the windows raise: preset recall, names, delete and factory reset.
#include "device/files/qx_file_data.h"
#include "device/link/link_requests.h"
#include "device/link/link_slots.h"
#include "device/link/link_texts.h"
#include "device/params/param_map.h"
#include "support/link_harness.h"

#include <mutex>
#include <vector>

namespace linktest {
namespace {

class Slots : public LinkConnectedE2E {
protected:
    void Raise(int slot, int preset)
    {
        g_Param[PARAM_PRESET_CMD].value = static_cast<std::uint16_t>(preset);
        RaiseLinkRequest(slot);
    }
    bool WaitOpDone()
    {
        return Eventually([&] { return main.Count(NOTIFY_OP_DONE) > 0; });
    }
    bool WaitSlotDone(int slot)
    {
        return Eventually([&] { return g_LinkRequest[slot] == 0 && !progress.Visible(); }) &&
               Eventually([&] { return main.Count(NOTIFY_PROGRESS_HIDDEN) > 0; });
    }
};

TEST_F(Slots, RecallLoadsThePresetAndRefreshesTheTable)
{
    Raise(LINK_REQ_RECALL_PRESET, 3);
    ASSERT_TRUE(Eventually([&] { return main.Count(NOTIFY_SYNC_DONE) > 0; }));
    ASSERT_TRUE(WaitOpDone());
    EXPECT_EQ(unit.Reg(PARAM_CUR_PRESET), 3);
    EXPECT_EQ(unit.Reg(100), unit.PresetValue(3, 100));
    EXPECT_TRUE(Eventually([&] { return TableMatchesUnit(); }, 2s));
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(Slots, ARecallTheUnitDoesNotAcknowledgeFails)
{
    auto k = unit.Knobs();
    k.ignoreCommands = {LINK_CMD_RECALL_PRESET};
    unit.SetKnobs(k);
    Raise(LINK_REQ_RECALL_PRESET, 2);
    ASSERT_TRUE(boxes.WaitFor("Invocation pattern of failure!", 15s));
    EXPECT_EQ(unit.CountReceived(LINK_CMD_RECALL_PRESET), 3);
    EXPECT_EQ(unit.Reg(PARAM_CUR_PRESET), 1);
}

PresetName NameOf(const std::string& text)
{
    PresetName name{};
    std::copy(text.begin(), text.end(), name.begin());
    return name;
}

TEST_F(Slots, StoringANameReachesTheUnitAndReadsTheNamesBack)
{
    ASSERT_TRUE(RaiseLinkRequest(LINK_REQ_SAVE_PRESET_NAME, LinkRequestData{4, NameOf("Front stage")}));
    ASSERT_TRUE(boxes.WaitFor("Save successfully!", 15s));
    EXPECT_EQ(unit.PresetName(4), "Front stage");
    EXPECT_TRUE(Eventually([&] { return GetPresetName(3)[0] == 'F'; }));
}

TEST_F(Slots, AStoredNameTheUnitIgnoresIsReportedAsFailed)
{
    auto k = unit.Knobs();
    k.ignoreCommands = {LINK_CMD_STORE_PRESET_NAME};
    unit.SetKnobs(k);
    Raise(LINK_REQ_SAVE_PRESET_NAME, 4);
    ASSERT_TRUE(boxes.WaitFor("Save Failed!", 15s));
    EXPECT_EQ(unit.CountReceived(LINK_CMD_STORE_PRESET_NAME), 3);
}

TEST_F(Slots, TheSlotActsOnThePresetChosenWhenItWasRaised)
{
    // A name reply arriving after the UI raised the slot rewrites the preset command register.
    ASSERT_TRUE(HoldLink());
    Raise(LINK_REQ_READ_PRESET_NAME, 5);
    g_Param[PARAM_PRESET_CMD].value = 2;
    unit.ClearLog();
    g_LinkPause = 0;
    ASSERT_TRUE(Eventually([&] { return unit.CountReceived(LINK_CMD_READ_PRESET_NAME) > 0; }));
    EXPECT_EQ(unit.Log().front().payload, sim::Bytes{5});
}

// A slot raised with its preset acts on that preset, whatever the preset command register
// holds by then (every name reply overwrites it).
TEST_F(Slots, ASlotRaisedWithItsPresetLeavesTheRegisterAlone)
{
    const std::string sixth = unit.PresetName(6);
    ASSERT_FALSE(sixth.empty());
    g_Param[PARAM_PRESET_CMD].value = 6;
    RaiseLinkRequest(LINK_REQ_RECALL_PRESET, 3);
    ASSERT_TRUE(WaitOpDone());
    EXPECT_EQ(unit.Reg(PARAM_CUR_PRESET), 3);

    g_Param[PARAM_PRESET_CMD].value = 6;
    RaiseLinkRequest(LINK_REQ_SAVE_PRESET_NAME, LinkRequestData{4, NameOf("Front stage")});
    ASSERT_TRUE(boxes.WaitFor("Save successfully!", 15s));
    EXPECT_EQ(unit.PresetName(4), "Front stage");

    g_Param[PARAM_PRESET_CMD].value = 6;
    RaiseLinkRequest(LINK_REQ_DELETE_PRESET, 5);
    ASSERT_TRUE(boxes.WaitFor("Successfully delete!", 15s));
    EXPECT_EQ(unit.PresetName(5), "");
    EXPECT_EQ(unit.PresetName(6), sixth);
}

// A slot holds one request: raising it again while it waits changes nothing, and the
// request taken is the first one, with its preset and name. Once taken, the slot is free
// for the next request.
TEST(LinkRequestSlots, ASlotHoldsOneRequestUntilTheLinkTakesIt)
{
    ResetLinkState();
    BeginConnection();  // the requests belong to a connection that holds
    g_Connected = 1;
    EXPECT_FALSE(TakeLinkRequest(LINK_REQ_SAVE_PRESET_NAME));
    ASSERT_TRUE(RaiseLinkRequest(LINK_REQ_SAVE_PRESET_NAME, LinkRequestData{2, NameOf("First")}));
    EXPECT_FALSE(RaiseLinkRequest(LINK_REQ_SAVE_PRESET_NAME, LinkRequestData{5, NameOf("Second")}));
    EXPECT_FALSE(RaiseLinkRequest(LINK_REQ_SAVE_PRESET_NAME, 6));
    EXPECT_EQ(g_LinkRequest[LINK_REQ_SAVE_PRESET_NAME], 1);
    const auto first = TakeLinkRequest(LINK_REQ_SAVE_PRESET_NAME);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->data.preset, 2);
    EXPECT_EQ(first->data.name, NameOf("First"));
    EXPECT_EQ(g_LinkRequest[LINK_REQ_SAVE_PRESET_NAME], 0);
    EXPECT_FALSE(TakeLinkRequest(LINK_REQ_SAVE_PRESET_NAME));

    ASSERT_TRUE(RaiseLinkRequest(LINK_REQ_SAVE_PRESET_NAME, LinkRequestData{5, NameOf("Second")}));
    const auto second = TakeLinkRequest(LINK_REQ_SAVE_PRESET_NAME);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->data.preset, 5);
    EXPECT_EQ(second->data.name, NameOf("Second"));
    EXPECT_FALSE(RaiseLinkRequest(0, 1));
    EXPECT_FALSE(RaiseLinkRequest(LINK_REQ_COUNT, 1));
    ResetLinkState();
}

// A delete raised while another one runs is the next request: both presets are deleted.
TEST_F(Slots, ADeleteRaisedWhileAnotherRunsIsTheNextOne)
{
    ASSERT_TRUE(RaiseLinkRequest(LINK_REQ_DELETE_PRESET, 6));
    ASSERT_TRUE(Eventually([&] { return g_LinkRequest[LINK_REQ_DELETE_PRESET] == 0; }, 5s));
    ASSERT_TRUE(RaiseLinkRequest(LINK_REQ_DELETE_PRESET, 5));
    ASSERT_TRUE(Eventually([&] { return boxes.Count("Successfully delete!") == 2; }, 15s));
    EXPECT_EQ(unit.PresetName(6), "");
    EXPECT_EQ(unit.PresetName(5), "");
    EXPECT_NE(unit.PresetName(4), "");
}

// A factory reset confirmed while another one runs is the next request: the running one
// must not lower the slot again and lose it. The unit leaves the lock write unechoed, so the
// first reset is still on its way to the unit when the second is raised.
TEST_F(Slots, AResetRaisedWhileAnotherRunsIsTheNextOne)
{
    auto k = unit.Knobs();
    k.neverEcho = {PARAM_LOCK};
    unit.SetKnobs(k);
    ASSERT_TRUE(RaiseLinkRequest(LINK_REQ_FACTORY_RESET, 1));
    ASSERT_TRUE(Eventually([&] { return g_LinkRequest[LINK_REQ_FACTORY_RESET] == 0; }, 5s));
    ASSERT_TRUE(RaiseLinkRequest(LINK_REQ_FACTORY_RESET, 1));
    auto resets = [&] {
        int n = 0;
        for (const auto& e : progress.Events())
            n += e.kind == 'S' && e.format == "RESET:%5.0f %%";
        return n;
    };
    EXPECT_TRUE(Eventually([&] { return resets() == 2; }, 30s));
    EXPECT_TRUE(WaitSlotDone(LINK_REQ_FACTORY_RESET));
}

TEST_F(Slots, DeleteClearsThePresetOnTheUnit)
{
    Raise(LINK_REQ_DELETE_PRESET, 6);
    ASSERT_TRUE(boxes.WaitFor("Successfully delete!", 15s));
    EXPECT_EQ(unit.PresetName(6), "");
    EXPECT_TRUE(WaitOpDone());
}

TEST_F(Slots, ADeleteTheUnitNeverConfirmsIsAFailure)
{
    auto k = unit.Knobs();
    k.neverEcho = {PARAM_DEVICE_CMD};
    k.ignoreCommands = {};
    unit.SetKnobs(k);
    Raise(LINK_REQ_DELETE_PRESET, 6);
    ASSERT_TRUE(boxes.WaitFor("Write Data Failed!", 15s));
    EXPECT_EQ(boxes.Count("Successfully delete!"), 0);
}

TEST_F(Slots, FactoryResetShowsItsBarAndRereadsTheUnit)
{
    unit.SetReg(PARAM_CH_LEVEL, 1);
    SetParam(PARAM_LOCK, 1);
    Raise(LINK_REQ_FACTORY_RESET, 1);
    ASSERT_TRUE(WaitOpDone());
    ASSERT_TRUE(WaitSlotDone(LINK_REQ_FACTORY_RESET));
    EXPECT_EQ(unit.Reg(PARAM_CH_LEVEL), g_ParamDefaults[PARAM_CH_LEVEL]);
    EXPECT_EQ(unit.Reg(PARAM_LOCK), 0);
    EXPECT_TRUE(Eventually([&] { return TableMatchesUnit(); }, 2s));
    const auto events = progress.Events();
    int positions = 0;
    bool shown = false;
    for (const auto& e : events) {
        if (e.kind == 'S' && e.format == "RESET:%5.0f %%")
            shown = true;
        positions += shown && e.kind == 'P' && e.value < 100;
    }
    EXPECT_TRUE(shown);
    EXPECT_GE(positions, 100);
    EXPECT_EQ(main.Count(NOTIFY_RESET_DONE), 1);
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(Slots, AFactoryResetTheUnitNeverConfirmsIsAFailure)
{
    auto k = unit.Knobs();
    k.neverEcho = {PARAM_DEVICE_CMD};
    unit.SetKnobs(k);
    Raise(LINK_REQ_FACTORY_RESET, 1);
    ASSERT_TRUE(boxes.WaitFor(LINK_TXT_RESET_FAILED[LANG_EN], 15s));
    ASSERT_TRUE(WaitOpDone());
    EXPECT_EQ(main.Count(NOTIFY_RESET_DONE), 0);
}

TEST_F(Slots, AlternativeCallAndSaveReportTheirOutcome)
{
    RaiseLinkRequest(LINK_REQ_SAVE_ALT);
    ASSERT_TRUE(boxes.WaitFor("Save successfully!", 15s));
    auto k = unit.Knobs();
    k.ignoreCommands = {LINK_CMD_CALL_ALT, LINK_CMD_SAVE_ALT};
    unit.SetKnobs(k);
    RaiseLinkRequest(LINK_REQ_SAVE_ALT);
    ASSERT_TRUE(boxes.WaitFor("Save Failed!", 15s));
    RaiseLinkRequest(LINK_REQ_CALL_ALT);
    ASSERT_TRUE(boxes.WaitFor("Invocation pattern of failure!", 15s));
    EXPECT_EQ(unit.CountReceived(LINK_CMD_CALL_ALT), 3);
}

// Two slots raised together run in the order they were raised, not by slot number: the recall
// raised first runs first, and the scene file saved after it holds the recalled preset.
TEST_F(Slots, TwoSlotsRaisedTogetherRunInTheOrderRaised)
{
    const auto file = (m_dir / "pair.kvb").string();
    SetLinkFilePath(file);
    ASSERT_TRUE(HoldLink());
    unit.ClearLog();
    Raise(LINK_REQ_RECALL_PRESET, 2);
    RaiseLinkRequest(LINK_REQ_SAVE_SCENE_FILE);
    g_LinkPause = 0;
    ASSERT_TRUE(Eventually([&] { return !LinkRequestBusy() && std::filesystem::exists(file); }));
    const auto log = unit.Log();
    std::size_t dump = log.size(), recall = log.size();
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].command == LINK_CMD_DUMP_ALL && dump == log.size())
            dump = i;
        if (log[i].command == LINK_CMD_RECALL_PRESET && recall == log.size())
            recall = i;
    }
    EXPECT_LT(recall, dump);
    CQX_FileData saved;
    ASSERT_EQ(saved.LoadSceneFile(file), FILE_OK);
    ASSERT_GT(saved.m_pValues.size(), 100u);
    EXPECT_EQ(saved.m_pValues[100], unit.PresetValue(2, 100));
    EXPECT_NE(unit.PresetValue(2, 100), g_ParamDefaults[100]);
}

// Every kind of request in the program's list of slots, confirmed while another request runs,
// runs after the request confirmed before it, whatever the two slot numbers; a second request
// of a kind that still waits is refused with a box. Each kind is paired with a name read (a
// request of the program's own) in both orders; paired with itself, the second is refused.
TEST_F(Slots, EveryKindOfRequestRunsInTheOrderItWasConfirmed)
{
    const int running = LINK_REQ_SAVE_ALT;  // held in its success box
    const int other = LINK_REQ_READ_PRESET_NAME;
    const std::string waiting = LINK_TXT_REQUEST_WAITING[LANG_EN];
    const std::string runningBox = LINK_TXT_SAVE_OK[LANG_EN];
    std::mutex lock;
    std::vector<int> taken;
    auto takenSoFar = [&] {
        std::lock_guard<std::mutex> guard(lock);
        return taken;
    };
    SetRequestTakenHookForTesting([&](int k) {
        std::lock_guard<std::mutex> guard(lock);
        taken.push_back(k);
    });
    struct HookReset {
        ~HookReset() { SetRequestTakenHookForTesting(nullptr); }
    } hookReset;
    for (int k = 1; k <= LINK_REQ_LAST; ++k) {
        for (const bool kindFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << "slot " << k << (kindFirst ? " confirmed first" : " confirmed second"));
            {
                std::lock_guard<std::mutex> guard(lock);
                taken.clear();
            }
            const unsigned connection = CurrentConnection();
            boxes.Hold(true);
            const int heldBefore = boxes.Count(runningBox);
            ASSERT_TRUE(RaiseConfirmedRequest(connection, running));
            ASSERT_TRUE(Eventually([&] { return boxes.Count(runningBox) == heldBefore + 1; }, 15s));
            ASSERT_TRUE(LinkRequestBusy());

            const int first = kindFirst ? k : other;
            const int second = kindFirst ? other : k;
            const bool sameKind = first == second;
            const int refusedBefore = boxes.Count(waiting);
            EXPECT_TRUE(RaiseConfirmedRequest(connection, first));
            EXPECT_EQ(RaiseConfirmedRequest(connection, second), !sameKind);
            EXPECT_FALSE(RaiseConfirmedRequest(connection, first)) << "a second request of a waiting kind";
            EXPECT_EQ(boxes.Count(waiting), refusedBefore + (sameKind ? 2 : 1));
            boxes.Hold(false);

            ASSERT_TRUE(Eventually([] { return !LinkRequestBusy(); }, 60s));
            const std::vector<int> expected =
                sameKind ? std::vector<int>{running, first} : std::vector<int>{running, first, second};
            EXPECT_EQ(takenSoFar(), expected);
        }
    }
}

// A request belongs to the connection it was raised for. That connection ends before the link
// serves it (the user resumed a paused link, which reads the unit anew, or the unit went
// away): the request is dropped with a box that names it, and it never runs on the unit of
// the next connection. A request of the connection that holds still runs.
TEST_F(Slots, ARequestWhoseConnectionEndsNeverRunsOnTheNext)
{
    const struct {
        const char* what;
        std::function<void()> end;
    } cases[] = {
        {"reconnect", [] { ForceReconnect(); }},
        {"unplugged",
         [&] {
             hid.Unplug();
             ASSERT_TRUE(Eventually([] { return g_Connected == 0; }));
             hid.Plug();
         }},
    };
    const std::string notRun = "The factory reset did not run: the connection to the unit ended before it could "
                               "start. Connect the unit and choose it again.";
    ASSERT_EQ(RequestNotRunText(LINK_REQ_FACTORY_RESET), notRun);
    unit.SetReg(PARAM_CH_LEVEL, 1234);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(HoldLink());
        main.Clear();
        Raise(LINK_REQ_FACTORY_RESET, 1);
        ASSERT_TRUE(LinkRequestBusy());
        c.end();
        g_LinkPause = 0;
        ASSERT_TRUE(boxes.WaitFor(notRun, 15s));
        ASSERT_TRUE(WaitConnected());
        EXPECT_FALSE(LinkRequestBusy());
        std::this_thread::sleep_for(LinkMs(500));
        EXPECT_EQ(unit.Reg(PARAM_CH_LEVEL), 1234) << "the unit was reset";
        EXPECT_EQ(WriteSends(unit.Log(), PARAM_DEVICE_CMD), 0) << "a device command was written";
    }
    EXPECT_EQ(boxes.Count(notRun), 2);

    // Raised on the connection that holds, the reset runs.
    Raise(LINK_REQ_FACTORY_RESET, 1);
    ASSERT_TRUE(Eventually([&] { return unit.Reg(PARAM_CH_LEVEL) == g_ParamDefaults[PARAM_CH_LEVEL]; }, 15s));
    EXPECT_EQ(boxes.Count(notRun), 2);
}

// Two file requests raised one after the other: each acts on the file chosen for it, though
// the second command chose its file before the first ran.
TEST_F(Slots, EachFileRequestActsOnItsOwnFile)
{
    const auto scene = (m_dir / "stage.kvb").string();
    const auto machine = (m_dir / "car.kvs").string();
    ASSERT_TRUE(HoldLink());
    SetLinkFilePath(scene);
    RaiseLinkRequest(LINK_REQ_SAVE_SCENE_FILE);
    SetLinkFilePath(machine);
    RaiseLinkRequest(LINK_REQ_SAVE_MACHINE_FILE);
    g_LinkPause = 0;
    ASSERT_TRUE(boxes.WaitFor("The whole machine scene was saved successfully!", 60s));
    CQX_FileData saved;
    EXPECT_EQ(saved.LoadSceneFile(scene), FILE_OK);
    EXPECT_EQ(saved.LoadMachineFile(machine, 0), FILE_OK);
    EXPECT_FALSE(std::filesystem::exists(machine + ".kvb"));
}

}  // namespace
}  // namespace linktest
