// The request builders and the receiver against the simulated unit, with a courier thread
// standing in for the transport's reader.
#include "device/link/link_requests.h"
#include "device/params/param_map.h"
#include "sim/sim_frame_link.h"
#include "support/link_fixture.h"

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

class SimExchange : public LinkTest {
protected:
    sim::SimUnit unit;
};

TEST_F(SimExchange, IdentifyAndNames)
{
    unit.SetPresetName(2, "Bass  ");
    unit.SetKnobs([&] {
        auto k = unit.Knobs();
        k.lockedMask = 0x8;
        return k;
    }());
    sim::SimFrameLink link(unit);
    IdentifyDevice();
    link.Drain();
    EXPECT_EQ(g_DeviceId, UNIT_MODEL_CODE);
    EXPECT_EQ(g_LockedPresetMask, 0x8u);
    ReadPresetNames(3);
    link.Drain();
    const PresetName bass{'B', 'a', 's', 's'};
    EXPECT_EQ(GetPresetName(1), bass);
    for (int m = 1; m <= 6; ++m)
        EXPECT_EQ(g_PresetNameRcvd[m], 1) << m;
    EXPECT_EQ(g_Param[PARAM_CUR_PRESET].changed, 1);
    EXPECT_EQ(g_CurPresetLocked, 0);
    // Each name asked once: the unit answered every first request.
    EXPECT_EQ(unit.CountReceived(LINK_CMD_READ_PRESET_NAME), 7);
}

TEST_F(SimExchange, NamesLostOnTheFirstPassAreAskedAgain)
{
    auto k = unit.Knobs();
    k.dropReplies = 0.4;
    k.seed = 3;
    unit.SetKnobs(k);
    sim::SimFrameLink link(unit);
    ReadPresetNames(0);
    link.Drain();
    EXPECT_GT(unit.CountReceived(LINK_CMD_READ_PRESET_NAME), 6);
    EXPECT_LE(unit.CountReceived(LINK_CMD_READ_PRESET_NAME), 18);
}

TEST_F(SimExchange, EchoesClearMarksAndAnEditInFlightSurvives)
{
    sim::SimFrameLink link(unit);
    sim::LinkKnobs slow;
    slow.delayMs = 60;
    link.SetKnobs(slow);
    SetParam(PARAM_CH_LEVEL, 1234);
    SetParam(PARAM_CH_LEVEL + 1, 2345);
    g_WaitReply = 1;
    WriteDirtyParams(0, 24);
    SetParam(PARAM_CH_LEVEL + 1, 999);  // the user edits again before the echo arrives
    EXPECT_TRUE(g_hReplySem.Wait(2000));
    g_WaitReply = 0;
    link.Drain();
    EXPECT_EQ(g_Param[PARAM_CH_LEVEL].dirty, 0);
    EXPECT_EQ(g_Param[PARAM_CH_LEVEL + 1].dirty, 1);
    WriteDirtyParams(0, 24);
    link.Drain();
    EXPECT_EQ(g_Param[PARAM_CH_LEVEL + 1].dirty, 0);
    EXPECT_EQ(unit.Reg(PARAM_CH_LEVEL + 1), 999);
}

TEST_F(SimExchange, SplitCorruptedAndPaddedDeliveriesStillFillTheTable)
{
    sim::SimFrameLink link(unit);
    sim::LinkKnobs rough;
    rough.splitEvery = 3;
    rough.garbageBefore = 5;
    rough.badCrc = 0.2;
    link.SetKnobs(rough);
    SendFrame(LINK_CMD_DUMP_ALL, {0});
    link.Drain();
    for (int pass = 0; pass < 8; ++pass) {
        RequestParamRead(0, 4055);
        link.Drain();
        for (int i = 0; i < 200; ++i) {
            RequestParamRead(CURSOR_CONTINUE, 25);
            link.Drain();
        }
    }
    const auto image = unit.Image();
    for (int n = 0; n < PARAM_COUNT; ++n) {
        ASSERT_EQ(g_Param[n].changed, 1) << n;
        ASSERT_EQ(g_Param[n].value, image[n]) << n;
    }
}

// The sender counts misses while the reader resets the count on every good frame: a reset
// must never be undone by a count that read the value before it.
TEST_F(LinkTest, AGoodFrameResetsTheMissCountEvenWhileASenderCounts)
{
    g_SilenceMs = 0;  // every frame sent counts as a miss
    g_MaxMiss = 1000;
    std::atomic<bool> stop{false};
    std::atomic<int> sends{0};
    std::thread sender([&] {
        while (!stop) {
            SendFrame(LINK_CMD_IDENTIFY, {0x00});
            ++sends;
        }
    });
    const sim::Bytes good = sim::MakeFrame(0x77, {0});  // a good frame nothing takes
    int undone = 0;
    const auto end = std::chrono::steady_clock::now() + 1s;
    while (std::chrono::steady_clock::now() < end && undone == 0) {
        while (g_MissCount < 50 && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        const int before = sends.load();
        Feed(good);
        // From the reset on, the count holds the frames sent since, plus one in flight.
        for (int i = 0; i < 200; ++i) {
            const int count = g_MissCount.load();
            const int sentSince = sends.load() - before;
            if (count > sentSince + 1) {
                ++undone;
                break;
            }
        }
    }
    stop = true;
    sender.join();
    EXPECT_EQ(undone, 0) << "a reset by a good frame was lost";
}

TEST_F(SimExchange, UnsolicitedHostileFramesChangeNothingThatMatters)
{
    sim::SimFrameLink link(unit);
    link.Inject(sim::MakeFrame(LINK_CMD_READ_PRESET_NAME, {0, 'x'}));
    link.Inject(sim::MakeFrame(LINK_CMD_READ_PARAMS, {0xFF, 0xFF, 1, 2}));
    link.Inject(sim::MakeFrame(LINK_CMD_DEVICE_INFO, {200}));
    link.Inject(sim::MakeFrame(LINK_CMD_WIFI_TEXT, {1}));
    link.Inject(sim::MakeFrame(LINK_CMD_CHECK_WRITE, {}));
    link.Drain();
    EXPECT_EQ(g_AckPresetName, 0);
    EXPECT_EQ(GetDeviceInfo()[0], 0);
}

}  // namespace
