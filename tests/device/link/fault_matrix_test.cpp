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
