// Request builders: which records go into a frame, cursors, caps, wraps and the retry rule.
#include "device/link/link_requests.h"
#include "device/link/unit_lock.h"
#include "device/params/param_map.h"
#include "support/link_fixture.h"

#include <set>

using sim::Bytes;

namespace {

std::vector<int> Words(const Bytes& frame, int stride)
{
    std::vector<int> out;
    for (std::size_t i = 3; i + 2 + 2 <= frame.size(); i += static_cast<std::size_t>(stride))
        out.push_back((frame[i] << 8) | frame[i + 1]);
    return out;
}

TEST_F(LinkTest, ReadRequestsSkipReceivedRecordsAndStopAtTwentyFive)
{
    CaptureSends();
    for (int n = 0; n < 10; n += 2)
        g_Param[n].changed = 1;  // 0, 2, 4, 6, 8 already received
    RequestParamRead(0, 32);
    ASSERT_EQ(sent.size(), 1u);
    const auto numbers = Words(sent[0], 2);
    ASSERT_EQ(numbers.size(), 25u);
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(numbers[4], 9);
    EXPECT_EQ(numbers.back(), 29);
    // The last number of a full frame opens the next one, and only it keeps its read
    // counter; the send counters are not touched.
    EXPECT_EQ(g_ReadCursor, 29);
    EXPECT_EQ(g_Param[28].readRetries, 1);
    EXPECT_EQ(g_Param[29].readRetries, 0);
    EXPECT_EQ(g_Param[28].retries, 0);
    RequestParamRead(CURSOR_CONTINUE, 3);
    EXPECT_EQ(Words(sent[1], 2), (std::vector<int>{29, 30, 31}));
}

TEST_F(LinkTest, ReadRequestsWrapFrom4054ToZeroAndSendEmptyFramesWhenNothingQualifies)
{
    CaptureSends();
    RequestParamRead(4053, 4);
    EXPECT_EQ(Words(sent[0], 2), (std::vector<int>{4053, 4054, 0, 1}));
    for (int n = 0; n < PARAM_COUNT; ++n)
        g_Param[n].changed = 1;
    RequestParamRead(0, 10);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].size(), 5u) << "no number, still a frame";
    RequestParamRead(0, 0);
    EXPECT_EQ(sent.size(), 2u) << "n = 0 sends nothing";
}

TEST_F(LinkTest, WritesCarryAtMostTheAskedItemsAndContinueAfterTheLast)
{
    CaptureSends();
    for (int n : {5, 6, 100, 4054})
        SetParam(n, static_cast<std::uint16_t>(n + 1));
    WriteDirtyParams(4000, 3);
    EXPECT_EQ(Words(sent[0], 4), (std::vector<int>{4054, 5, 6}));
    EXPECT_EQ(g_WriteCursor, 7);
    WriteDirtyParams(CURSOR_CONTINUE, 24);
    EXPECT_EQ(Words(sent[1], 4), (std::vector<int>{100, 4054, 5, 6})) << "marks stay until acknowledged";
    SetParam(PARAM_DBASS, 1);
    for (int n : {5, 6, 100, 4054})
        g_Param[n].dirty = 0;
    WriteDirtyParams(0, 24);
    EXPECT_EQ(sent[2].size(), 5u) << "record 4055 is never sent";
}

// Sends of record 300 until its mark is given up (at most 30).
int SendsUntilGivenUp()
{
    int sends = 0;
    for (int i = 0; i < 30 && g_Param[300].dirty; ++i) {
        WriteDirtyParams(300, 1);
        ++sends;
    }
    return sends;
}

// However many times the record was read before or sent for an older value, a new edit
// is sent 11 times before it is given up, and its counter is 0 again afterwards.
TEST_F(LinkTest, EveryEditOfAnUnacknowledgedRecordIsSentElevenTimes)
{
    CaptureSends();
    const struct {
        const char* before;
        int reads;     // read requests naming record 300 (not last in their frame)
        int oldSends;  // unacknowledged sends of an older value
    } cases[] = {{"a fresh record", 0, 0},
                 {"a record read five times", 5, 0},
                 {"a record read ten times", 10, 0},
                 {"an older value sent eight times", 0, 8},
                 {"both", 7, 9}};
    for (const auto& c : cases) {
        ResetLinkForTest();
        CaptureSends();
        for (int i = 0; i < c.reads; ++i)
            RequestParamRead(300, 2);  // 300, 301: 300 is counted
        if (c.oldSends > 0) {
            SetParam(300, 1);
            for (int i = 0; i < c.oldSends; ++i)
                WriteDirtyParams(300, 1);
        }
        SetParam(300, 2);
        EXPECT_EQ(SendsUntilGivenUp(), 11) << c.before;
        EXPECT_EQ(g_Param[300].retries, 0) << c.before;
        EXPECT_EQ(g_Param[300].value, 2) << c.before;
        EXPECT_EQ(g_Param[300].readRequest, 1) << c.before << ": the unit's value is read back";
    }
}

TEST_F(LinkTest, GivingUpKeepsAnEditMadeWhileTheValueWasOnItsWay)
{
    SetParam(300, 1);
    SetParam(300, 2);  // a newer edit than the value whose eleventh send is counted
    g_Param[300].retries = PARAM_MAX_RETRIES;
    CountWriteRetry(300, 1, g_Param[300].edits - 1);  // 1 was read before the second edit
    EXPECT_EQ(g_Param[300].dirty, 1);
    EXPECT_EQ(g_Param[300].readRequest, 0);
}

TEST_F(LinkTest, APresetCommandWithHighByteFiveIsSentAsANameRead)
{
    CaptureSends();
    SetParam(100, 1);
    SetParam(PARAM_PRESET_CMD, 0x0503);
    WriteDirtyParams(0, 24);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][2], LINK_CMD_READ_PRESET_NAME);
    EXPECT_EQ(sent[0][3], 3);
    EXPECT_EQ(g_WriteCursor, PARAM_PRESET_CMD);
    EXPECT_EQ(g_Param[100].dirty, 1);
}

// While the unit reports its data locked, a marked record goes out only when the lock leaves
// it open: the lock register, the master volume and mute, the three sources, a preset recall
// or name read in the preset command register, the link's own probe and presence. Every other
// mark is withdrawn as its frame is built and the unit's value read back; the password and the
// device command's preset delete never go out. Reported open, or not yet reported, every mark
// goes out.
TEST_F(LinkTest, WhileTheUnitReportsTheLockOnlyWhatItLeavesOpenIsWritten)
{
    const std::set<int> open = {PARAM_PROBE,       PARAM_MASTER_VOLUME, PARAM_MASTER_MUTE, PARAM_LOCK,
                                PARAM_MAIN_SOURCE, PARAM_DBB,           PARAM_BOOT_SOURCE, PARAM_HOST_PRESENCE};
    const struct {
        const char* what;
        UnitLock lock;
        std::uint16_t presetCommand;
        bool presetCommandSent;
    } cases[] = {{"locked, a recall", UnitLock::Locked, 0x0602, true},
                 {"locked, a plain preset number", UnitLock::Locked, 0x0002, false},
                 {"locked, another command byte", UnitLock::Locked, 0x0702, false},
                 {"open", UnitLock::Open, 0x0002, true},
                 {"nothing reported yet", UnitLock::Unknown, 0x0002, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetLinkForTest();
        CaptureSends();
        if (c.lock != UnitLock::Unknown)
            NoteUnitLockReport(c.lock == UnitLock::Locked ? 1 : 0);
        for (int n = 0; n < PARAM_COUNT; ++n)
            if (n != PARAM_PRESET_CMD)
                SetParam(n, static_cast<std::uint16_t>(n + 1));
        SetParam(PARAM_PRESET_CMD, c.presetCommand);
        const bool locked = c.lock == UnitLock::Locked;
        std::set<int> written;
        for (int i = 0; i < 400 && written.size() < PARAM_COUNT; ++i) {
            sent.clear();
            WriteDirtyParams(CURSOR_CONTINUE, 24);
            if (sent.empty() || Words(sent[0], 4).empty())
                break;
            for (int n : Words(sent[0], 4))
                if (written.insert(n).second)
                    g_Param[n].dirty = 0;  // acknowledged
        }
        for (int n = 0; n < PARAM_COUNT; ++n) {
            const bool expected = !locked || open.count(n) || (n == PARAM_PRESET_CMD && c.presetCommandSent);
            EXPECT_EQ(written.count(n) == 1, expected) << n;
            if (expected)
                continue;
            EXPECT_EQ(g_Param[n].dirty, 0) << n << ": withdrawn";
            EXPECT_EQ(g_Param[n].readRequest, 1) << n << ": the unit's value is read back";
        }

        // Values the link writes itself: the lock opened for a reset and the reset pass; the
        // preset delete and the password do not, while the unit reports the lock.
        sent.clear();
        WriteParam(PARAM_LOCK, 0);
        WriteParam(PARAM_DEVICE_CMD, UNIT_CMD_FACTORY_RESET);
        WriteParam(PARAM_DEVICE_CMD, static_cast<std::uint16_t>(UNIT_CMD_DELETE_PRESET << 8 | 2));
        WriteParam(PARAM_PASSWORD_HI, 0x12);
        ASSERT_EQ(sent.size(), locked ? 2u : 4u);
        EXPECT_EQ(Words(sent[0], 4), std::vector<int>{PARAM_LOCK});
        EXPECT_EQ(Words(sent[1], 4), std::vector<int>{PARAM_DEVICE_CMD});
    }
}

// An edit stored after the value the link found keeps its mark when that value is withdrawn;
// the lock's rule meets it when its own frame is built.
TEST_F(LinkTest, AWithdrawalKeepsAnEditMadeMeanwhile)
{
    SetParam(300, 1);
    const std::uint32_t edits = g_Param[300].edits;
    SetParam(300, 2);
    WithdrawEdit(300, 1, edits);
    EXPECT_EQ(g_Param[300].dirty, 1);
    EXPECT_EQ(g_Param[300].readRequest, 0);
    WithdrawEdit(300, 2, g_Param[300].edits);
    EXPECT_EQ(g_Param[300].dirty, 0);
    EXPECT_EQ(g_Param[300].readRequest, 1);
    EXPECT_EQ(g_Param[300].value, 2) << "until the unit's value is read";
}

TEST_F(LinkTest, PresetBlocksAndNamesClampThePreset)
{
    CaptureSends();
    g_PresetParam[10].value = 0xBEEF;
    WritePresetBlock(9, 2, 10);
    EXPECT_EQ(sent[0], sim::MakeFrame(LINK_CMD_WRITE_PRESET_BLOCK, {7, 2, 0, 10, 0xBE, 0xEF, 0, 0}));
    const std::uint8_t name[25] = {'N', 'a', 'm', 'e'};
    WritePresetName(0, name);
    ASSERT_EQ(sent[1].size(), 5u + 21u);
    EXPECT_EQ(sent[1][3], 1);
    EXPECT_EQ(sent[1][4], 'N');
}

std::atomic<std::uint64_t> g_now{0};
std::uint64_t FakeNow() { return g_now.load(); }

TEST_F(LinkTest, TheFifthFrameSentIntoSilenceEndsTheConnection)
{
    CaptureSends();
    SetTickSource(&FakeNow);
    g_now = 1000;
    g_LastRxTick = 1000;  // a good frame at tick 1000
    g_now = 1000 + 1499;
    RequestParamRead(0, 1);
    EXPECT_EQ(g_MissCount, 0) << "not silent yet";
    g_now = 1000 + 1500;
    for (int i = 1; i <= 4; ++i) {
        RequestParamRead(0, 1);
        EXPECT_EQ(g_MissCount, i);
        EXPECT_EQ(g_Connected, 1);
    }
    RequestParamRead(0, 1);
    EXPECT_EQ(g_Connected, 0);
    EXPECT_EQ(g_MissCount, 0);
    // WiFi texts never count.
    g_Connected = 1;
    SendFrame(LINK_CMD_WIFI_TEXT, {'A', 'T'});
    EXPECT_EQ(g_MissCount, 0);
    SetTickSource(nullptr);
}

TEST_F(LinkTest, SilenceNearTickZeroIsNotAMiss)
{
    CaptureSends();
    SetTickSource(&FakeNow);
    g_now = 5;
    g_LastRxTick = 10;  // a frame stamped after this sender read the clock
    RequestParamRead(0, 1);
    EXPECT_EQ(g_MissCount, 0);
    SetTickSource(nullptr);
}

}  // namespace
