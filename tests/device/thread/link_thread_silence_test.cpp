// A unit that stays silent longer than the miss window, at the start and after a
// connection (a slow boot, a unit that hangs for a while). However long the silence, the
// link ends connected with the table equal to the unit. And a silence shorter than the miss
// window, just as the user edits, after a first read that lost many replies: the edit still
// reaches the unit. The silences are given at the real timings and run at the link's scale.
#include "device/params/param_map.h"
#include "support/link_harness.h"

namespace linktest {
namespace {

struct SilenceCase {
    const char* name;
    int silenceMs;
    bool atStart;
};

class LongSilence : public LinkE2E, public ::testing::WithParamInterface<SilenceCase> {
protected:
    void SetSilent(bool silent)
    {
        auto k = unit.Knobs();
        k.silent = silent;
        unit.SetKnobs(k);
    }
};

TEST_P(LongSilence, EndsConnectedWithTheTableEqualToTheUnit)
{
    const SilenceCase c = GetParam();
    if (c.atStart) {
        SetSilent(true);
        Start();
    } else {
        Start();
        ASSERT_TRUE(WaitConnected()) << c.name;
        // The names are read after the first read: the poll loop runs from here on.
        ASSERT_TRUE(Eventually([&] { return g_PresetNameRcvd[6] == 1; })) << c.name;
        std::this_thread::sleep_for(LinkMs(300));
        main.Clear();
        SetSilent(true);
    }
    std::this_thread::sleep_for(LinkMs(c.silenceMs));
    // The unit changed while it was silent: the link must show its values, not the old ones.
    unit.SetReg(PARAM_MAIN_SOURCE, 6);
    unit.SetReg(PARAM_CH_LEVEL + 3, 4444);
    if (!c.atStart && c.silenceMs >= 6000) {
        // Long enough that the link must see it, however late it looks.
        EXPECT_TRUE(Eventually([&] { return main.Count(NOTIFY_LINK_STATE, LINK_STATE_DISCONNECTED) > 0; }))
            << c.name << ": still connected";
    }
    const bool disconnected = c.atStart || main.Count(NOTIFY_LINK_STATE, LINK_STATE_DISCONNECTED) > 0;
    main.Clear();
    SetSilent(false);
    if (disconnected) {
        ASSERT_TRUE(WaitConnected(20s)) << c.name << ": never connected again";
    } else {
        // Still the same connection: the keep-alive reads bring the changed source in.
        ASSERT_TRUE(Eventually([&] { return g_Param[PARAM_MAIN_SOURCE].value == 6; }, 10s)) << c.name;
        unit.SetReg(PARAM_CH_LEVEL + 3, g_Param[PARAM_CH_LEVEL + 3].value);
    }
    EXPECT_EQ(g_Connected, 1) << c.name;
    EXPECT_TRUE(Eventually([&] { return TableMatchesUnit(); }, 5s)) << c.name << ": " << TableMatchesUnit();
    EXPECT_TRUE(boxes.Texts().empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Silences, LongSilence,
                         ::testing::Values(SilenceCase{"AtStart3s", 3000, true}, SilenceCase{"AtStart6s", 6000, true},
                                           SilenceCase{"AtStart8s", 8000, true}, SilenceCase{"AtStart15s", 15000, true},
                                           SilenceCase{"Connected3s", 3000, false},
                                           SilenceCase{"Connected6s", 6000, false},
                                           SilenceCase{"Connected8s", 8000, false},
                                           SilenceCase{"Connected15s", 15000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkE2E, AnEditAtTheStartOfAShortSilenceAfterALossyFirstReadReachesTheUnit)
{
    // The first read loses half the unit's replies: records are asked for again and again.
    auto k = unit.Knobs();
    k.dropReplies = 0.5;
    k.seed = 11;
    unit.SetKnobs(k);
    Start();
    ASSERT_TRUE(WaitConnected(60s));
    k.dropReplies = 0.0;
    unit.SetKnobs(k);
    ASSERT_TRUE(Eventually([&] { return g_PresetNameRcvd[6] == 1; }));
    std::this_thread::sleep_for(LinkMs(300));

    int record = 0, reads = 0;
    for (const auto& [n, count] : ChannelReadCounts(unit.Log()))
        if (count > reads) {
            record = n;
            reads = count;
        }
    ASSERT_GE(reads, 4) << "no channel register was asked for often";
    main.Clear();
    unit.ClearLog();
    const auto value = static_cast<std::uint16_t>(unit.Reg(record) ^ 0x0055);

    // The unit falls silent as the edit is made, for at most 2 s and at most until two
    // frames went out unanswered (less than the miss rule needs to end the connection), and
    // only until the edit has gone out more often than the reads would have left it.
    k.silent = true;
    unit.SetKnobs(k);
    SetParam(record, value);
    const auto until = std::chrono::steady_clock::now() + LinkMs(2000);
    while (std::chrono::steady_clock::now() < until && g_MissCount < 2 &&
           WriteSends(unit.Log(), record) <= PARAM_MAX_RETRIES + 1 - reads)
        std::this_thread::sleep_for(1ms);
    k.silent = false;
    unit.SetKnobs(k);

    EXPECT_TRUE(Eventually([&] { return unit.Reg(record) == value; }, 5s))
        << "parameter " << record << " (read " << reads << " times) was sent " << WriteSends(unit.Log(), record)
        << " times; the unit holds " << unit.Reg(record) << ", not the edit " << value;
    EXPECT_EQ(main.Count(NOTIFY_LINK_STATE, LINK_STATE_DISCONNECTED), 0) << "the silence ended the connection";
}

}  // namespace
}  // namespace linktest
