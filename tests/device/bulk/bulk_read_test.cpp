// Whole-image reads against the simulated unit.
#include "device/link/link_requests.h"
#include "device/link/link_texts.h"
#include "device/params/param_map.h"
#include "support/link_harness.h"

namespace linktest {
namespace {

struct ReadCase {
    const char* name;
    bool ignoreDump;
    double drop;
    std::uint32_t lockedMask;
};

class FullRead : public LinkE2E, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(FullRead, EndsWithTheWholeImage)
{
    const ReadCase c = GetParam();
    auto k = unit.Knobs();
    k.ignoreDump = c.ignoreDump;
    k.dropReplies = c.drop;
    k.seed = 11;
    unit.SetKnobs(k);
    Start();
    ASSERT_TRUE(WaitConnected(60s)) << c.name;
    EXPECT_TRUE(TableMatchesUnit()) << c.name;
    EXPECT_EQ(main.Count(NOTIFY_PARAM) >= PARAM_COUNT, true) << c.name;
    EXPECT_TRUE(Eventually([&] { return !progress.Visible(); }, 2s)) << c.name;
    EXPECT_TRUE(boxes.Texts().empty()) << c.name << ": "
                                       << (boxes.Texts().empty() ? std::string() : boxes.Texts().front());
    if (c.ignoreDump) {
        // Gap filling only: 25 numbers a request.
        int requests = 0;
        for (const auto& f : unit.Log())
            if (f.command == LINK_CMD_READ_PARAMS && f.payload.size() == 50)
                ++requests;
        EXPECT_GE(requests, PARAM_COUNT / 25 - 1) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Units, FullRead,
    ::testing::Values(ReadCase{"streams", false, 0.0, 0}, ReadCase{"ignores the dump", true, 0.0, 0},
                      ReadCase{"drops replies", false, 0.05, 0}),
    [](const auto& info) {
        return std::string(info.param.ignoreDump ? "IgnoresDump" : info.param.drop > 0 ? "Drops" : "Streams");
    });

TEST_F(LinkE2E, ALockedCurrentPresetIsNotRead)
{
    g_Language = LANG_EN;
    auto k = unit.Knobs();
    k.lockedMask = 1u << 1;  // preset 1, the current one
    unit.SetKnobs(k);
    Start();
    ASSERT_TRUE(WaitConnected());
    // The lock is known once the unit reported its current preset.
    ASSERT_TRUE(Eventually([&] { return g_CurPresetLocked == 1 && g_PresetNameRcvd[6] == 1; }));
    main.Clear();
    unit.ClearLog();
    RaiseLinkRequest(LINK_REQ_REFRESH);
    ASSERT_TRUE(boxes.WaitFor("Unable to read encrypted mode!", 20s));
    ASSERT_TRUE(Eventually([&] { return main.Count(NOTIFY_SYNC_DONE) > 0; }));
    // The refresh reports no tuning. Aside: the idle keep-alive reads, the end of the names'
    // read (the current preset's name again, then the current preset), and the lock register,
    // which the link asks for when the refused first read did not report it; their
    // notifications may go out in the pass that starts the refresh.
    const auto notTuning = [](long n) {
        return n == PARAM_MAIN_SOURCE || n == PARAM_3D || n == PARAM_CUR_PRESET || n == PARAM_PRESET_CMD ||
               n == PARAM_LOCK;
    };
    int params = 0;
    for (const auto& n : main.Notes()) {
        if (n.code == NOTIFY_SYNC_DONE)
            break;
        params += n.code == NOTIFY_PARAM && !notTuning(static_cast<long>(n.lParam));
    }
    EXPECT_EQ(params, 0);
    EXPECT_EQ(unit.CountReceived(LINK_CMD_DUMP_ALL), 0);
}

TEST_F(LinkE2E, TheFirstReadOfALockedCurrentPresetIsRefused)
{
    // A fresh connection has had no current-preset reply yet; the lock still holds.
    g_Language = LANG_EN;
    auto k = unit.Knobs();
    k.lockedMask = 1u << 1;  // preset 1, the current one
    unit.SetKnobs(k);
    unit.SetReg(PARAM_CH_LEVEL, 4321);
    Start();
    ASSERT_TRUE(boxes.WaitFor("Unable to read encrypted mode!", 20s));
    ASSERT_TRUE(WaitConnected());
    EXPECT_EQ(unit.CountReceived(LINK_CMD_DUMP_ALL), 0) << "the locked image was asked for";
    EXPECT_EQ(g_Param[PARAM_CH_LEVEL].value, g_ParamDefaults[PARAM_CH_LEVEL]) << "the locked tuning was read";
    // Nor can it be saved to a scene file.
    const std::string path = (m_dir / "locked.kvb").string();
    SetLinkFilePath(path);
    RaiseLinkRequest(LINK_REQ_SAVE_SCENE_FILE);
    ASSERT_TRUE(boxes.WaitFor("Save Failed!", 20s));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(unit.CountReceived(LINK_CMD_DUMP_ALL), 0);
}

TEST_F(LinkE2E, LosingTheUnitDuringTheReadIsReported)
{
    g_Language = LANG_EN;
    auto k = unit.Knobs();
    k.ignoreDump = true;  // a long read by gap filling
    unit.SetKnobs(k);
    Start();
    ASSERT_TRUE(Eventually([&] { return unit.CountReceived(LINK_CMD_READ_PARAMS) > 40; }));
    hid.Unplug();
    ASSERT_TRUE(boxes.WaitFor("Read Data Failed!", 20s));
    EXPECT_FALSE(progress.Visible());
    hid.Plug();
}

}  // namespace
}  // namespace linktest
