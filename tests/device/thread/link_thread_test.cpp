// The link thread against the simulated unit, through the real report framing and reader.
#include "device/link/link_requests.h"
#include "device/link/link_texts.h"
#include "device/link/thread_start.h"
#include "device/params/param_map.h"
#include "support/link_harness.h"

#include <algorithm>

namespace linktest {
namespace {

// The same cases run at the test timings and, in a suite of their own, at the real ones.
#ifdef ORVAN_LINK_REAL_TIMINGS
class LinkThreadRealTimings : public LinkE2E {};
#define LINK_THREAD_SUITE LinkThreadRealTimings
#else
class LinkThreadE2E : public LinkE2E {};
#define LINK_THREAD_SUITE LinkThreadE2E
#endif

TEST_F(LINK_THREAD_SUITE, HappyPathConnectsReadsEverythingAndReportsInOrder)
{
    unit.SetPresetName(3, "Bass");
    unit.SetReg(PARAM_CH_LEVEL + 2, 4321);
    Start();
    ASSERT_TRUE(WaitConnected());
    ASSERT_TRUE(Eventually([&] { return g_PresetNameRcvd[6] == 1; }));
    EXPECT_EQ(main.Title(), "TALO XR480");
    // Starting twice, disconnected while it looks for the unit (once more for each probe a
    // loaded machine answers after the link's wait), then connected.
    const auto states = main.States();
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], LINK_STATE_STARTING);
    EXPECT_EQ(states[1], LINK_STATE_STARTING);
    const auto connected = std::find(states.begin() + 2, states.end(), LINK_STATE_CONNECTED);
    ASSERT_NE(connected, states.end());
    EXPECT_GT(connected - states.begin(), 2);
    EXPECT_TRUE(std::all_of(states.begin() + 2, connected, [](LPARAM s) { return s == LINK_STATE_DISCONNECTED; }));
    // One report per record of the full read, then the two completion notes, in that order.
    const auto notes = main.Notes();
    std::vector<int> reported(PARAM_COUNT, 0);
    std::size_t opDone = 0, syncDone = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].code == NOTIFY_PARAM && syncDone == 0)
            ++reported[static_cast<std::size_t>(notes[i].lParam)];
        if (notes[i].code == NOTIFY_OP_DONE && opDone == 0)
            opDone = i;
        if (notes[i].code == NOTIFY_SYNC_DONE && syncDone == 0)
            syncDone = i;
    }
    EXPECT_LT(opDone, syncDone);
    for (int n = 0; n < PARAM_COUNT; ++n)
        ASSERT_EQ(reported[static_cast<std::size_t>(n)], 1) << "parameter " << n;
    EXPECT_TRUE(TableMatchesUnit());
    EXPECT_EQ(g_Param[PARAM_CH_LEVEL + 2].value, 4321);
    EXPECT_EQ(GetPresetName(2)[0], 'B');
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_FALSE(progress.Visible());
}

TEST_F(LINK_THREAD_SUITE, AThreadTheSystemRefusesLeavesTheProgramRunning)
{
    struct HookReset {
        ~HookReset() { SetThreadStartHookForTesting(nullptr); }
    } reset;
    // No link thread: the box in the UI language, no link, and the program goes on.
    g_Language = LANG_EN;
    SetThreadStartHookForTesting([](const char* name) { return std::string(name) != "link"; });
    Start();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to create the serial send thread!"});
    EXPECT_FALSE(IsLinkThreadRunning());
    Stop();
    EXPECT_TRUE(main.States().empty());

    // No reader thread, twice: the link tries again and connects once it gets one.
    std::atomic<int> refused{0};
    SetThreadStartHookForTesting([&](const char* name) { return std::string(name) != "reader" || ++refused > 2; });
    Start();
    EXPECT_TRUE(WaitConnected());
    EXPECT_EQ(refused.load(), 3);
    EXPECT_TRUE(TableMatchesUnit());
}

TEST_F(LINK_THREAD_SUITE, IdentifiesByTheProbeValueWithoutAModelCode)
{
    auto k = unit.Knobs();
    k.answerIdentify = false;
    unit.SetKnobs(k);
    unit.SetReg(PARAM_PROBE, UNIT_PROBE_IDENTIFIED);
    Start();
    ASSERT_TRUE(WaitConnected());
    EXPECT_LE(unit.CountReceived(LINK_CMD_IDENTIFY), 3) << "identified at the first try, plus the full read's";
}

TEST_F(LINK_THREAD_SUITE, AnUnknownUnitIsAskedTwelveTimesThenReconnected)
{
    auto k = unit.Knobs();
    k.modelCode = 0x1234;
    unit.SetKnobs(k);
    Start();
    ASSERT_TRUE(Eventually([&] { return unit.CountReceived(LINK_CMD_IDENTIFY) >= 24; }));
    EXPECT_EQ(main.Count(NOTIFY_LINK_STATE, LINK_STATE_CONNECTED), 0);
    EXPECT_GE(main.Count(NOTIFY_LINK_STATE, LINK_STATE_DISCONNECTED), 2);
    // The unit becomes known: the link gets there on its own.
    k.modelCode = UNIT_MODEL_CODE;
    unit.SetKnobs(k);
    EXPECT_TRUE(WaitConnected());
}

TEST_F(LINK_THREAD_SUITE, OneForeignHostReadIsToleratedTwoAreNot)
{
    auto k = unit.Knobs();
    k.hostPresenceScript = {0, 2, 1, 1, 0, 0, 1, 1, 1, 1};
    unit.SetKnobs(k);
    Start();
    ASSERT_TRUE(WaitConnected());
    EXPECT_EQ(boxes.Count(LINK_TXT_EQUIPMENT_OCCUPIED[LANG_EN]), 0);
    Stop();

    main.Clear();
    k.hostPresenceScript = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    unit.SetKnobs(k);
    g_Language = LANG_EN;
    Start();
    ASSERT_TRUE(boxes.WaitFor("Equipment occupied!", 20s));
    ASSERT_TRUE(WaitConnected()) << "the other host left: the link goes on";
}

TEST_F(LINK_THREAD_SUITE, ASecondProgramOnTheSameUnitIsToldTheChannelIsBlocked)
{
    NamedLock other;
    ASSERT_EQ(other.TryAcquire(HID_DEVICE_LOCK_NAME), NamedLock::Result::Acquired);
    Start();
    ASSERT_TRUE(boxes.WaitFor("HID_VID_4084_PID_4357 Channel is Blocked!", 10s));
    EXPECT_EQ(main.Count(NOTIFY_LINK_STATE, LINK_STATE_CONNECTED), 0);
    other.Release();
    EXPECT_TRUE(WaitConnected());
}

TEST_F(LINK_THREAD_SUITE, PollLoopWritesMarkedRecordsAtMostTwentyFourPerFrame)
{
    Start();
    ASSERT_TRUE(WaitConnected());
    unit.ClearLog();
    for (int ch = 0; ch < 16; ++ch)
        for (int b = 0; b < 3; ++b)
            SetParam(PARAM_EQ_BASE + 124 * ch + 4 * b + 2, static_cast<std::uint16_t>(600 + ch + b));
    ASSERT_TRUE(Eventually([&] {
        for (int ch = 0; ch < 16; ++ch)
            for (int b = 0; b < 3; ++b)
                if (g_Param[PARAM_EQ_BASE + 124 * ch + 4 * b + 2].dirty)
                    return false;
        return true;
    }));
    for (const auto& f : unit.Log()) {
        if (f.command == LINK_CMD_WRITE_PARAMS) {
            EXPECT_LE(f.payload.size(), 4u * 24);
        }
    }
    for (int ch = 0; ch < 16; ++ch)
        EXPECT_EQ(unit.Reg(PARAM_EQ_BASE + 124 * ch + 2), 600 + ch);
}

TEST_F(LINK_THREAD_SUITE, ANeverAcknowledgedRecordIsGivenUpAfterElevenSends)
{
    auto k = unit.Knobs();
    k.neverEcho = {PARAM_CH_DELAY};
    unit.SetKnobs(k);
    Start();
    ASSERT_TRUE(WaitConnected());
    main.Clear();
    unit.ClearLog();
    SetParam(PARAM_CH_DELAY, 77);
    // Other edits keep the unit talking, so the silence rule does not end the connection.
    std::uint16_t level = 100;
    ASSERT_TRUE(Eventually([&] {
        SetParam(PARAM_CH_DELAY + 1, level++);
        std::this_thread::sleep_for(LinkMs(50));
        return g_Param[PARAM_CH_DELAY].dirty == 0;
    }));
    EXPECT_EQ(main.Count(NOTIFY_LINK_STATE, LINK_STATE_DISCONNECTED), 0);
    auto sends = [&] {
        int n = 0;
        for (const auto& f : unit.Log())
            if (f.command == LINK_CMD_WRITE_PARAMS)
                for (std::size_t i = 0; i + 4 <= f.payload.size(); i += 4)
                    n += ((f.payload[i] << 8) | f.payload[i + 1]) == PARAM_CH_DELAY;
        return n;
    };
    // The last send leaves as the mark is given up; let it reach the unit.
    Eventually([&] { return sends() >= 11; }, 1s);
    std::this_thread::sleep_for(LinkMs(300));
    EXPECT_EQ(sends(), 11) << "the reads of the first read left the edit its full budget";
    EXPECT_EQ(unit.Reg(PARAM_CH_DELAY), 77);
}

// A value the unit refuses (its echo carries what it keeps) is given up after eleven sends;
// then the link reads the register back, so the table and the window show what the unit
// holds, not the refused value. A value the unit takes still reaches it.
TEST_F(LINK_THREAD_SUITE, AValueTheUnitRefusesIsReadBackOnceGivenUp)
{
    unit.SetReg(PARAM_CH_DELAY, 40);
    auto k = unit.Knobs();
    k.refuse = {PARAM_CH_DELAY};
    unit.SetKnobs(k);
    Start();
    ASSERT_TRUE(WaitConnected());
    ASSERT_EQ(g_Param[PARAM_CH_DELAY].value, 40);
    main.Clear();
    SetParam(PARAM_CH_DELAY, 77);
    // Other edits keep the unit talking, so the silence rule does not end the connection.
    std::uint16_t level = 100;
    ASSERT_TRUE(Eventually([&] {
        SetParam(PARAM_CH_DELAY + 1, level++);
        std::this_thread::sleep_for(LinkMs(50));
        return g_Param[PARAM_CH_DELAY].dirty == 0 && g_Param[PARAM_CH_DELAY].value == 40 &&
               main.Count(NOTIFY_PARAM, PARAM_CH_DELAY) > 0;
    }));
    EXPECT_EQ(unit.Reg(PARAM_CH_DELAY), 40);
    EXPECT_EQ(g_Param[PARAM_CH_DELAY].dirty, 0);

    k.refuse.clear();
    unit.SetKnobs(k);
    SetParam(PARAM_CH_DELAY, 78);
    ASSERT_TRUE(Eventually([&] { return g_Param[PARAM_CH_DELAY].dirty == 0; }));
    EXPECT_EQ(unit.Reg(PARAM_CH_DELAY), 78);
    EXPECT_EQ(g_Param[PARAM_CH_DELAY].value, 78);
}

TEST_F(LINK_THREAD_SUITE, KeepAliveAndHeartbeatWhenIdleAndNothingWhilePaused)
{
    Start();
    ASSERT_TRUE(WaitConnected());
    unit.ClearLog();
    // Idle, the link reads the main source and 3D every 6th pass and writes the heartbeat
    // every 42nd: seven reads between two heartbeats, however long a pass takes.
    const sim::Bytes keepAlive{0x0F, 0xC5, 0x0F, 0xD3}, heartbeat{0x0F, 0xCF, 0x00, 0x01};
    auto readsBetweenHeartbeats = [&] {
        int reads = -1;  // -1 until a heartbeat was seen
        for (const auto& f : unit.Log()) {
            if (f.command == LINK_CMD_WRITE_PARAMS && f.payload == heartbeat) {
                if (reads >= 0)
                    return reads;
                reads = 0;
            } else if (f.command == LINK_CMD_READ_PARAMS && f.payload == keepAlive) {
                reads += reads >= 0;
            } else {
                reads = -1;  // not idle (a new connection): look for the next pair
            }
        }
        return -1;
    };
    int reads = -1;
    ASSERT_TRUE(Eventually([&] { return (reads = readsBetweenHeartbeats()) >= 0; }));
    EXPECT_EQ(reads, 7);

    // Held, the link sends nothing; let go, it reads again.
    ASSERT_TRUE(HoldLink());
    unit.ClearLog();
    std::this_thread::sleep_for(LinkMs(1000));
    EXPECT_TRUE(unit.Log().empty()) << "traffic while paused";
    g_LinkPause = 0;
    EXPECT_TRUE(Eventually([&] { return unit.CountReceived(LINK_CMD_READ_PARAMS) > 0; }));
}

TEST_F(LINK_THREAD_SUITE, SilenceEndsTheConnectionAndTheLinkComesBack)
{
    Start();
    ASSERT_TRUE(WaitConnected());
    main.Clear();
    auto k = unit.Knobs();
    k.silent = true;
    unit.SetKnobs(k);
    ASSERT_TRUE(Eventually([&] { return main.Count(NOTIFY_LINK_STATE, LINK_STATE_DISCONNECTED) > 0; }));
    k.silent = false;
    unit.SetKnobs(k);
    EXPECT_TRUE(Eventually([&] { return main.Count(NOTIFY_LINK_STATE, LINK_STATE_CONNECTED) > 0; }));
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(LINK_THREAD_SUITE, UnplugAndReplugDuringTheFullReadAndDuringWrites)
{
    Start();
    ASSERT_TRUE(Eventually([&] { return unit.CountReceived(LINK_CMD_DUMP_ALL) > 0; }));
    hid.Unplug();
    ASSERT_TRUE(Eventually([&] { return g_HidReaderAlive == 0; }));
    std::this_thread::sleep_for(LinkMs(200));
    hid.Plug();
    ASSERT_TRUE(WaitConnected());
    ASSERT_TRUE(Eventually([&] { return g_Connected == 1 && main.Count(NOTIFY_SYNC_DONE) > 0; }));
    EXPECT_TRUE(TableMatchesUnit());

    main.Clear();
    for (int n = 0; n < 200; ++n)
        SetParam(PARAM_EQ_BASE + n, static_cast<std::uint16_t>(n));
    hid.Unplug();
    std::this_thread::sleep_for(LinkMs(300));
    hid.Plug();
    ASSERT_TRUE(Eventually([&] { return main.Count(NOTIFY_SYNC_DONE) > 0; }));
    // The unit's image wins after a reconnection; the table follows it.
    ASSERT_TRUE(Eventually([&] { return TableMatchesUnit(); }, 5s)) << TableMatchesUnit();
}

TEST_F(LINK_THREAD_SUITE, WithoutPermissionTheUserIsToldSoOnce)
{
    sim::HidKnobs k;
    k.openDenied = true;
    hid.SetKnobs(k);
    g_Language = LANG_EN;
    Start();
    ASSERT_TRUE(boxes.WaitFor(LINK_TXT_NO_PERMISSION[LANG_EN], 10s));
    std::this_thread::sleep_for(LinkMs(300));
    EXPECT_EQ(boxes.Count(LINK_TXT_NO_PERMISSION[LANG_EN]), 1);
    k.openDenied = false;
    hid.SetKnobs(k);
    EXPECT_TRUE(WaitConnected());
}

TEST_F(LINK_THREAD_SUITE, StopLinkEndsPromptlyWhereverTheLinkWaits)
{
    using Clock = std::chrono::steady_clock;
    // In the stream wait: the unit ignores the dump request.
    auto k = unit.Knobs();
    k.ignoreDump = true;
    unit.SetKnobs(k);
    Start();
    ASSERT_TRUE(Eventually([&] { return unit.CountReceived(LINK_CMD_DUMP_ALL) > 0; }));
    auto t0 = Clock::now();
    Stop();
    EXPECT_LT(Clock::now() - t0, 2s);

    // In an open message box.
    k.ignoreDump = false;
    k.modelCode = UNIT_MODEL_CODE;
    unit.SetKnobs(k);
    boxes.Hold(true);
    NamedLock other;
    ASSERT_EQ(other.TryAcquire(HID_DEVICE_LOCK_NAME), NamedLock::Result::Acquired);
    Start();
    ASSERT_TRUE(boxes.WaitFor("HID_VID_4084_PID_4357 Channel is Blocked!", 10s));
    t0 = Clock::now();
    Stop();
    EXPECT_LT(Clock::now() - t0, 2s);
    boxes.Hold(false);
    other.Release();

    // During the factory-reset bar, at its real length.
    g_LinkTimings.resetStepMs = LinkTimings{}.resetStepMs;
    Start();
    ASSERT_TRUE(WaitConnected());
    RaiseLinkRequest(LINK_REQ_FACTORY_RESET);
    ASSERT_TRUE(Eventually([&] {
        for (const auto& e : progress.Events())
            if (e.kind == 'S' && e.format.rfind(LINK_TXT_RESET.Get(), 0) == 0)
                return true;
        return false;
    }));
    t0 = Clock::now();
    Stop();
    EXPECT_LT(Clock::now() - t0, 2s);
}

}  // namespace
}  // namespace linktest
