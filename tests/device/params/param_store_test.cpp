// An edit against what the reader thread and the link do to the same record while the edit
// is being made: whatever lands between the edit's mark and its value, the edit stands in
// the table and stays marked for sending.
#include "device/link/link_requests.h"
#include "device/params/param_map.h"
#include "support/link_fixture.h"

#include <functional>

using sim::Bytes;
using sim::MakeFrame;

namespace {

constexpr int kRecord = 300;

struct LandingCase {
    const char* what;
    int record;
    std::function<void()> before;   // the record's state before the edit
    std::function<void()> landing;  // what happens between the edit's mark and its value
    std::uint16_t setBits, keepBits;
    std::uint16_t expected;
};

TEST_F(LinkTest, AnEditStandsWhateverLandsBetweenItsMarkAndItsValue)
{
    const LandingCase cases[] = {
        {"a read reply with the unit's older value", kRecord, [] { g_Param[kRecord].value = 5; },
         [] {
             Feed(ReadReply({{kRecord, 5}}));
         },
         6, 0, 6},
        {"the echo of the value sent before", kRecord, [] { SetParam(kRecord, 5); },
         [] {
             Feed(MakeFrame(LINK_CMD_WRITE_PARAMS, {kRecord >> 8, kRecord & 0xFF, 0, 5}));
         },
         6, 0, 6},
        {"the eleventh send of the value sent before", kRecord, [] { SetParam(kRecord, 5); },
         [] {
             g_Param[kRecord].retries = PARAM_MAX_RETRIES;             // counted before the edit came
             CountWriteRetry(kRecord, 5, g_Param[kRecord].edits - 1);  // read before the edit
         },
         6, 0, 6},
        {"a read reply while the file-command flag is set", PARAM_PRESET_CMD,
         [] { g_Param[PARAM_PRESET_CMD].value = 3; },
         [] {
             Feed(ReadReply({{PARAM_PRESET_CMD, 1}}));
         },
         PRESET_CMD_FLAG_RECALL, PARAM_KEEP_VALUE, 0x603},
        {"a preset-name reply while the file-command flag is set", PARAM_PRESET_CMD,
         [] { g_Param[PARAM_PRESET_CMD].value = 3; },
         [] {
             Feed(MakeFrame(LINK_CMD_READ_PRESET_NAME, {5, 'N'}));
         },
         PRESET_CMD_FLAG_RECALL, PARAM_KEEP_VALUE, 0x603},
    };
    for (const auto& c : cases) {
        ResetLinkForTest();
        c.before();
        int landed = 0;
        SetStoreHookForTesting([&](StoreStep step, int n) {
            if (step == StoreStep::EditMarked && n == c.record && landed++ == 0)
                c.landing();
        });
        EXPECT_EQ(MarkAndStore(c.record, c.setBits, c.keepBits), c.expected) << c.what;
        SetStoreHookForTesting(nullptr);
        EXPECT_EQ(landed, 1) << c.what;
        EXPECT_EQ(g_Param[c.record].value, c.expected) << c.what;
        EXPECT_EQ(g_Param[c.record].dirty, 1) << c.what;
    }
}

struct FinishCase {
    const char* what;
    std::function<void()> before;  // record kRecord before the link's step
    std::function<void()> step;    // the link's step on the record
    StoreStep at;                  // where in that step the edit lands
    std::uint16_t edit;
    std::uint16_t alone;  // the record's value after the step when no edit lands (unmarked)
};

// The other way round: an edit made while the link finishes a step of its own on the record
// (from the point the step has decided on) stands, marked, and is the value written next.
TEST_F(LinkTest, AnEditStandsWhateverTheLinkFinishesAroundIt)
{
    const FinishCase cases[] = {
        {"a read reply bringing the value the edit stores", [] { g_Param[kRecord].value = 5; },
         [] {
             Feed(ReadReply({{kRecord, 6}}));
         },
         StoreStep::UnitValueStored, 6, 6},
        {"a read reply, the edit storing the value it replaced", [] { g_Param[kRecord].value = 5; },
         [] {
             Feed(ReadReply({{kRecord, 6}}));
         },
         StoreStep::UnitValueStored, 5, 6},
        {"the eleventh send of the value the edit stores again",
         [] {
             SetParam(kRecord, 5);
             g_Param[kRecord].retries = PARAM_MAX_RETRIES;
         },
         [] { WriteDirtyParams(kRecord, 1); }, StoreStep::SendCounted, 5, 5},
    };
    for (const auto& c : cases) {
        for (const bool withEdit : {false, true}) {
            ResetLinkForTest();
            c.before();
            int landed = 0;
            SetStoreHookForTesting([&](StoreStep step, int n) {
                if (withEdit && step == c.at && n == kRecord && landed++ == 0)
                    SetParam(kRecord, c.edit);
            });
            c.step();
            SetStoreHookForTesting(nullptr);
            if (!withEdit) {
                EXPECT_EQ(g_Param[kRecord].value, c.alone) << c.what;
                EXPECT_EQ(g_Param[kRecord].dirty, 0) << c.what;
                continue;
            }
            EXPECT_EQ(landed, 1) << c.what;
            EXPECT_EQ(g_Param[kRecord].value, c.edit) << c.what;
            ASSERT_EQ(g_Param[kRecord].dirty, 1) << c.what;
            CaptureSends();
            WriteDirtyParams(kRecord, 1);
            ASSERT_EQ(sent.size(), 1u) << c.what;
            EXPECT_EQ(sent[0], MakeFrame(LINK_CMD_WRITE_PARAMS,
                                         {kRecord >> 8, kRecord & 0xFF, 0, static_cast<std::uint8_t>(c.edit)}))
                << c.what;
            sent.clear();
        }
    }
}

TEST_F(LinkTest, MarkAndStoreKeepsOrReplacesBitsAndIgnoresNumbersOutsideTheTable)
{
    g_Param[PARAM_PRESET_CMD].value = 0x0004;
    EXPECT_EQ(MarkAndStore(PARAM_PRESET_CMD, PRESET_CMD_FLAG_RECALL, PARAM_KEEP_VALUE), 0x0604);
    EXPECT_EQ(MarkAndStore(PARAM_PRESET_CMD, PRESET_CMD_FLAG_RECALL, PARAM_KEEP_VALUE), 0x0604);
    g_Param[kRecord].value = 0x1234;
    EXPECT_EQ(MarkAndStore(kRecord, 0, PARAM_KEEP_VALUE), 0x1234) << "only marked";
    EXPECT_EQ(g_Param[kRecord].dirty, 1);
    EXPECT_EQ(MarkAndStore(kRecord, 0x0042), 0x0042);
    EXPECT_EQ(MarkAndStore(-1, 1), 0);
    EXPECT_EQ(MarkAndStore(PARAM_TABLE_SIZE, 1), 0);
    // With live sending off SetParam only stores; MarkAndStore always marks.
    g_LiveSend = 0;
    SetParam(kRecord + 1, 9);
    EXPECT_EQ(g_Param[kRecord + 1].value, 9);
    EXPECT_EQ(g_Param[kRecord + 1].dirty, 0);
}

}  // namespace
