// Faults on the way between the PC and the unit: however the link is disturbed, it ends
// with the PC's table equal to the unit's image, and every edit the link took on reaches
// the unit.
#include "device/params/param_map.h"
#include "support/link_harness.h"

namespace linktest {
namespace {

enum class Fault { Silence, LongSilence, Unplug, BadCrc, StrayReports, BrokenPackets, LostEchoes, LateReplies };

struct FaultCase {
    const char* name;
    Fault fault;
    bool dropsConnection;  // edits made while it lasts are replaced by the unit's image
    int holdMs = 2500;     // how long the fault stays on after the edits (real timings)
};

class FaultMatrix : public LinkE2E, public ::testing::WithParamInterface<FaultCase> {
protected:
    void Apply(Fault f, bool on)
    {
        auto unitKnobs = unit.Knobs();
        sim::HidKnobs hidKnobs;
        switch (f) {
        case Fault::Silence:
        case Fault::LongSilence:
            unitKnobs.silent = on;
            break;
        case Fault::Unplug:
            on ? hid.Unplug() : hid.Plug();
            break;
        case Fault::BadCrc:
            hidKnobs.badCrc = on ? 0.25 : 0.0;
            break;
        case Fault::StrayReports:
            hidKnobs.strayReports = on;
            break;
        case Fault::BrokenPackets:
            hidKnobs.breakPackets = on;
            break;
        case Fault::LostEchoes:
            unitKnobs.dropReplies = on ? 0.3 : 0.0;
            break;
        case Fault::LateReplies:
            hidKnobs.turnaroundUs = on ? LinkUs(260) : 2000;
            break;
        }
        unit.SetKnobs(unitKnobs);
        hid.SetKnobs(hidKnobs);
    }
    void Edit(int round)
    {
        for (int ch = 0; ch < 16; ++ch) {
            ::SetParam(PARAM_CH_LEVEL + ch, static_cast<std::uint16_t>(5000 + 10 * round + ch));
            ::SetParam(PARAM_EQ_BASE + 124 * ch + 4 * (round % 31) + 2, static_cast<std::uint16_t>(400 + round));
        }
    }
    bool Settled()
    {
        if (g_Connected != 1 || (GetParam().dropsConnection && main.Count(NOTIFY_SYNC_DONE) == 0))
            return false;
        for (int n = 0; n < PARAM_COUNT; ++n)
            if (g_Param[n].dirty)
                return false;
        return true;
    }
};

TEST_P(FaultMatrix, TheTableEndsEqualToTheUnitAndNoEditIsLost)
{
    const FaultCase c = GetParam();
    Start();
    ASSERT_TRUE(WaitConnected()) << c.name;
    Edit(0);
    Apply(c.fault, true);
    for (int round = 1; round <= 5; ++round) {
        Edit(round);
        std::this_thread::sleep_for(LinkMs(300));
    }
    std::this_thread::sleep_for(LinkMs(c.dropsConnection ? c.holdMs : 500));
    Apply(c.fault, false);
    if (!c.dropsConnection)
        Edit(6);  // a last edit after the fault: it must arrive like any other
    main.Clear();
    if (c.dropsConnection) {
        ASSERT_TRUE(WaitConnected(40s)) << c.name;
    }
    ASSERT_TRUE(Eventually([&] { return Settled(); }, 60s)) << c.name;
    std::this_thread::sleep_for(LinkMs(300));
    EXPECT_TRUE(TableMatchesUnit()) << c.name;
    if (!c.dropsConnection) {
        for (int ch = 0; ch < 16; ++ch)
            EXPECT_EQ(unit.Reg(PARAM_CH_LEVEL + ch), 5060 + ch) << c.name << " channel " << ch;
    }
    EXPECT_TRUE(boxes.Texts().empty()) << c.name;
}

// Edits of a register the keep-alive reads, each made just after a keep-alive read went
// out while the unit answers late: the read's reply, carrying the unit's old value, comes
// after the edit.
TEST_F(LinkE2E, AnEditIsNotUndoneByALateReadReply)
{
    Start();
    ASSERT_TRUE(WaitConnected());
    ASSERT_TRUE(Eventually([&] { return g_PresetNameRcvd[6] == 1; }));
    sim::HidKnobs late;
    late.turnaroundUs = LinkUs(300);
    hid.SetKnobs(late);
    const sim::Bytes keepAlive{0x0F, 0xC5, 0x0F, 0xD3};
    auto keepAlives = [&] {
        int n = 0;
        for (const auto& f : unit.Log())
            n += f.command == LINK_CMD_READ_PARAMS && f.payload == keepAlive;
        return n;
    };
    int lost = 0;
    for (int i = 0; i < 25; ++i) {
        const int before = keepAlives();
        ASSERT_TRUE(Eventually([&] { return keepAlives() > before; }, 10s));
        const auto value = static_cast<std::uint16_t>(100 + i);
        ::SetParam(PARAM_MAIN_SOURCE, value);
        if (!Eventually([&] { return unit.Reg(PARAM_MAIN_SOURCE) == value && g_Param[PARAM_MAIN_SOURCE].dirty == 0; },
                        LinkMs(4000)))
            ++lost;
    }
    EXPECT_EQ(lost, 0) << "edits undone by the unit's older value";
    EXPECT_EQ(g_Param[PARAM_MAIN_SOURCE].value, 124);
}

// Edits made while a refresh reads the whole image: the stream brings the registers' old
// values after the edits were stored.
TEST_F(LinkE2E, EditsMadeDuringAFullReadReachTheUnit)
{
    Start();
    ASSERT_TRUE(WaitConnected());
    ASSERT_TRUE(Eventually([&] { return g_PresetNameRcvd[6] == 1; }));
    main.Clear();
    unit.ClearLog();
    RaiseLinkRequest(LINK_REQ_REFRESH);
    ASSERT_TRUE(Eventually([&] { return unit.CountReceived(LINK_CMD_DUMP_ALL) > 0; }));
    // Channel 15's gains lie at the end of the image: their part of the stream comes later.
    auto gain = [](int b) { return PARAM_EQ_BASE + 124 * 15 + 4 * b + 2; };
    for (int b = 0; b < EQ_BANDS; ++b)
        ::SetParam(gain(b), static_cast<std::uint16_t>(700 + b));
    ASSERT_TRUE(Eventually([&] { return main.Count(NOTIFY_SYNC_DONE) > 0; }));
    ASSERT_TRUE(Eventually([&] {
        for (int b = 0; b < EQ_BANDS; ++b)
            if (g_Param[gain(b)].dirty)
                return false;
        return true;
    }));
    for (int b = 0; b < EQ_BANDS; ++b) {
        EXPECT_EQ(unit.Reg(gain(b)), 700 + b) << "band " << b;
        EXPECT_EQ(g_Param[gain(b)].value, 700 + b) << "band " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrix,
                         ::testing::Values(FaultCase{"Silence", Fault::Silence, true},
                                           // Longer than the miss window and the probes after it.
                                           FaultCase{"LongSilence", Fault::LongSilence, true, 8000},
                                           FaultCase{"Unplug", Fault::Unplug, true},
                                           FaultCase{"BadCrc", Fault::BadCrc, false},
                                           FaultCase{"StrayReports", Fault::StrayReports, false},
                                           FaultCase{"BrokenPackets", Fault::BrokenPackets, false},
                                           FaultCase{"LostEchoes", Fault::LostEchoes, false},
                                           FaultCase{"LateReplies", Fault::LateReplies, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace linktest
