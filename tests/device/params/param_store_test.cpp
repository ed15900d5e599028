// An edit against what the reader thread and the link do to the same record while the edit
// is being made: whatever lands between the edit's mark and its value, the edit stands in
// the table and stays marked for sending.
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
             g_Param[kRecord].retries = PARAM_MAX_RETRIES;  // counted before the edit came
             CountWriteRetry(g_Param[kRecord], 5);
         },
         6, 0, 6},
        {"a read reply while the file-command flag is set", PARAM_PRESET_CMD,
         [] { g_Param[PARAM_PRESET_CMD].value = 3; },
         [] {
             Feed(ReadReply({{PARAM_PRESET_CMD, 1}}));
         },
         PRESET_CMD_FLAG_RECALL, PARAM_KEEP_VALUE, 0x603},
        {"a preset-name reply while the file-command flag is set: the flag joins the new preset", PARAM_PRESET_CMD,
         [] { g_Param[PARAM_PRESET_CMD].value = 3; },
         [] {
             Feed(MakeFrame(LINK_CMD_READ_PRESET_NAME, {5, 'N'}));
         },
         PRESET_CMD_FLAG_RECALL, PARAM_KEEP_VALUE, 0x605},
    };
    for (const auto& c : cases) {
        ResetLinkForTest();
        c.before();
        int landed = 0;
        SetMarkAndStoreHookForTesting([&](int n) {
            if (n == c.record && landed++ == 0)
                c.landing();
        });
        EXPECT_EQ(MarkAndStore(c.record, c.setBits, c.keepBits), c.expected) << c.what;
        SetMarkAndStoreHookForTesting(nullptr);
        EXPECT_EQ(landed, 1) << c.what;
        EXPECT_EQ(g_Param[c.record].value, c.expected) << c.what;
        EXPECT_EQ(g_Param[c.record].dirty, 1) << c.what;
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
