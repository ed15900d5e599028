// The receiver over byte streams: framing, consumption and what each reply changes.
#include "device/params/param_map.h"
#include "device/protocol/frame_scanner.h"
#include "support/link_fixture.h"

#include <functional>

using sim::Bytes;
using sim::MakeFrame;

namespace {

struct StreamCase {
    const char* name;
    std::vector<Bytes> deliveries;
    std::vector<std::pair<int, int>> expectValues;  // parameter, value (-1: not received)
    int bufferLeft;                                 // bytes left in the receive buffer
};

// The test parameter is an index into Cases(), so the table is rebuilt for each instance. Each
// row's bufferLeft shows what the receiver keeps: 2 bytes after a handled frame ends the stream,
// and every byte of unframed or unverified data.
class ReceiverStreams : public LinkTest, public ::testing::WithParamInterface<int> {};

std::vector<StreamCase> Cases()
{
    const Bytes a = ReadReply({{10, 0x1234}});
    const Bytes b = ReadReply({{11, 0x5678}});
    // Flipping one bit of the last byte breaks only the check. The start, length and command bytes
    // stay intact, so the frame looks complete but must be rejected.
    Bytes badCrc = a;
    badCrc.back() ^= 1;
    // A start byte inside a payload with a plausible length byte in front of a real frame.
    const Bytes inner = ReadReply({{0x8006, 0x0300}});
    return {
        {"two frames in one delivery", {Cat({a, b})}, {{10, 0x1234}, {11, 0x5678}}, 2},
        {"garbage before a frame", {Cat({Bytes{1, 2, 3, 0x80, 9}, a})}, {{10, 0x1234}}, 2},
        {"garbage without a start byte stays", {Bytes{1, 2, 3, 4, 5, 6, 7}}, {{10, -1}}, 7},
        {"bad CRC is skipped and kept", {badCrc}, {{10, -1}}, static_cast<int>(badCrc.size())},
        {"bad CRC then a good frame", {Cat({badCrc, b})}, {{10, -1}, {11, 0x5678}}, 2},
        {"length byte below 4", {Cat({Bytes{0x80, 0x03, 0x06}, a})}, {{10, 0x1234}}, 2},
        {"start byte inside a payload", {Cat({inner, a})}, {{10, 0x1234}}, 2},
        {"fewer than six bytes wait", {Bytes{0x80, 0x07, 0x06, 0x00, 0x0A}}, {{10, -1}}, 5},
    };
}

// Deliveries are fed in order. A -1 value means the parameter's changed flag must still be 0; any
// other value means the flag is 1 and the stored value matches.
TEST_P(ReceiverStreams, Table)
{
    const StreamCase c = Cases()[static_cast<std::size_t>(GetParam())];
    for (const auto& d : c.deliveries)
        Feed(d);
    for (auto [n, v] : c.expectValues) {
        if (v < 0) {
            EXPECT_EQ(g_Param[n].changed, 0) << c.name;
        } else {
            EXPECT_EQ(g_Param[n].changed, 1) << c.name;
            EXPECT_EQ(g_Param[n].value, v) << c.name;
        }
    }
    EXPECT_EQ(RxBufferLength(), c.bufferLeft) << c.name;
}

// Range is half-open, so this runs indexes 0 to 7, one per row of Cases(); a new row needs the
// upper bound raised or it is never run.
INSTANTIATE_TEST_SUITE_P(Streams, ReceiverStreams, ::testing::Range(0, 8));

TEST_F(LinkTest, AFrameSplitAtEveryPositionIsHandledOnceItsLastByteArrives)
{
    const Bytes f = ReadReply({{20, 0x4321}, {21, 0x0102}});
    // Cuts run from 1 to size-1, so both pieces are non-empty; a cut at size-1 holds back only the
    // final byte, which must still postpone handling. ResetLinkForTest clears state so values from
    // an earlier cut cannot satisfy a later check.
    for (std::size_t cut = 1; cut < f.size(); ++cut) {
        ResetLinkForTest();
        Feed(Bytes(f.begin(), f.begin() + static_cast<long>(cut)));
        EXPECT_EQ(g_Param[20].changed, 0) << "handled before complete, cut " << cut;
        Feed(Bytes(f.begin() + static_cast<long>(cut), f.end()));
        EXPECT_EQ(g_Param[20].value, 0x4321) << "cut " << cut;
        EXPECT_EQ(g_Param[21].value, 0x0102) << "cut " << cut;
    }
}

TEST_F(LinkTest, ByteByByteDeliveryOfManyFramesLosesNone)
{
    // Sixty one-item replies are concatenated and passed one byte per OnLinkBytes call. The
    // scanner must resume after every byte, giving parameters 0 to 59 the values 1000 to 1059.
    Bytes stream;
    for (int n = 0; n < 60; ++n)
        stream = Cat({stream, ReadReply({{n, 1000 + n}})});
    for (auto byte : stream)
        OnLinkBytes(1, &byte);
    for (int n = 0; n < 60; ++n)
        EXPECT_EQ(g_Param[n].value, 1000 + n);
}

TEST_F(LinkTest, WriteEchoClearsOnlyMatchingMarks)
{
    SetParam(100, 7);
    SetParam(101, 8);
    SetParam(102, 9);
    g_Param[100].retries = 3;
    // 101 now holds 80, so an echo carrying 8 no longer matches it. 100's echo matches its value
    // 7, which clears both its mark and its three retries; 102 is not named at all.
    SetParam(101, 80);  // edited again while 8 was on its way
    // The trailing 0x0F 0xD7 pair names record 4055 with value 0, which is not marked here.
    Feed(MakeFrame(LINK_CMD_WRITE_PARAMS, {0, 100, 0, 7, 0, 101, 0, 8, 0x0F, 0xD7, 0, 0}));
    EXPECT_EQ(g_Param[100].dirty, 0);
    EXPECT_EQ(g_Param[100].retries, 0);
    EXPECT_EQ(g_Param[101].dirty, 1) << "an echo of the old value cleared the newer edit";
    EXPECT_EQ(g_Param[102].dirty, 1);
}

TEST_F(LinkTest, WriteEchoesAcknowledgeUpTo4054AndNothingBeyond)
{
    SetParam(4054, 5);
    SetParam(PARAM_DBASS, 6);
    // The echo for 4055 matches PARAM_DBASS's value 6 yet leaves it marked. Echoes acknowledge
    // only up to 4054, while read replies below store 4055.
    Feed(MakeFrame(LINK_CMD_WRITE_PARAMS, {0x0F, 0xD6, 0, 5, 0x0F, 0xD7, 0, 6}));  // 4054, 4055
    EXPECT_EQ(g_Param[4054].dirty, 0);
    EXPECT_EQ(g_Param[PARAM_DBASS].dirty, 1);
}

TEST_F(LinkTest, ReadRepliesStoreUpTo4055AndNothingBeyond)
{
    // Items for 4056 and 0xFFFF lie past the last record and are dropped; 4056's slot keeps value
    // 0 and an unset changed flag.
    Feed(ReadReply({{4054, 5}, {4055, 6}, {4056, 7}, {0xFFFF, 8}}));
    EXPECT_EQ(g_Param[4054].value, 5);
    EXPECT_EQ(g_Param[PARAM_DBASS].value, 6);
    EXPECT_EQ(g_Param[PARAM_DBASS].changed, 1);
    EXPECT_EQ(g_Param[4056].value, 0);
    EXPECT_EQ(g_Param[4056].changed, 0);
}

TEST_F(LinkTest, IdentifyRepliesInBothForms)
{
    // The four-byte form is model code then version, each big-endian: 0x27 0x4E gives 0x274E, and
    // 0x01 0x02 gives 0x0102. The two-byte form that follows sets the version back to 0.
    Feed(MakeFrame(LINK_CMD_IDENTIFY, {0x27, 0x4E, 0x01, 0x02}));
    EXPECT_EQ(g_DeviceId, 0x274E);
    EXPECT_EQ(g_DeviceVersion, 0x0102);
    Feed(MakeFrame(LINK_CMD_IDENTIFY, {0x27, 0x4E}));
    EXPECT_EQ(g_DeviceVersion, 0);
    // Lock form: limit, then the mask little-endian.
    Feed(MakeFrame(LINK_CMD_IDENTIFY, {2, 7, 0x04, 0x01, 0x00, 0x80}));
    EXPECT_EQ(g_PresetLimit, 7);
    EXPECT_EQ(g_LockedPresetMask, 0x80000104u);
    EXPECT_EQ(g_DeviceId, 0x274E) << "the lock form must not touch the model code";
    // Shorter than the form it claims: ignored.
    Feed(MakeFrame(LINK_CMD_IDENTIFY, {1, 3, 0xFF}));
    EXPECT_EQ(g_PresetLimit, 7);
    // A one-byte payload fits neither form and changes nothing.
    Feed(MakeFrame(LINK_CMD_IDENTIFY, {0x27}));
    EXPECT_EQ(g_DeviceId, 0x274E);
}

TEST_F(LinkTest, CurrentPresetLockFollowsTheMask)
{
    // The mask 0x00000004 sets bit 2 only, so only preset 2 is locked.
    Feed(MakeFrame(LINK_CMD_IDENTIFY, {1, 6, 0x04, 0x00, 0x00, 0x00}));  // preset 2 locked
    struct {
        int preset;
        int locked;
    } cases[] = {{2, 1}, {1, 0}, {6, 0}, {7, 0}, {34, 0}};
    for (auto c : cases) {
        // The flag starts opposite to the expected result, so a reply that left it untouched
        // fails. Preset 34 lies past the 32-bit mask.
        g_CurPresetLocked = 1 - c.locked;
        Feed(ReadReply({{PARAM_CUR_PRESET, c.preset}}));
        EXPECT_EQ(g_CurPresetLocked, c.locked) << "preset " << c.preset;
    }
}

TEST_F(LinkTest, NameRepliesTrimAndKeepCodePageBytes)
{
    // "前置" in GBK, then blanks and control bytes to trim, 30 bytes in all.
    Bytes payload{3, 0xC7, 0xB0, 0xD6, 0xC3, 'A', ' ', 'B'};
    // Odd sizes append a blank and even sizes 0x01, padding to 31 bytes: the preset number plus 30
    // name bytes. The expected name ends at 'B' but keeps the inner blank, so trimming works from
    // the end only.
    while (payload.size() < 31)
        payload.push_back(payload.size() % 2 ? ' ' : 0x01);
    Feed(MakeFrame(LINK_CMD_READ_PRESET_NAME, payload));
    const PresetName expect{0xC7, 0xB0, 0xD6, 0xC3, 'A', ' ', 'B'};
    // Preset 3's name lands in slot 2; slots are counted from zero.
    EXPECT_EQ(GetPresetName(2), expect);
    EXPECT_EQ(GetPresetNameBuf(), expect);
    EXPECT_EQ(g_PresetNameRcvd[3], 1);
    EXPECT_EQ(g_AckPresetName, 4);
    EXPECT_EQ(g_Param[PARAM_PRESET_CMD].value, 3);
    EXPECT_EQ(g_Param[PARAM_PRESET_CMD].changed, 1);
    // The register takes the replied preset number and its changed flag, without being marked for
    // sending.
    EXPECT_EQ(g_Param[PARAM_PRESET_CMD].dirty, 0);
}

// The preset command register takes the preset a name reply names, like any value from the
// unit: an edit of the register not yet acknowledged stays, marked; a parked name read is
// answered.
TEST_F(LinkTest, ANameReplyLeavesAnUnsentEditOfThePresetCommand)
{
    const struct {
        const char* before;
        std::function<void()> set;
        std::uint16_t value;
        int dirty;
    } cases[] = {
        {"nothing to send", [] { g_Param[PARAM_PRESET_CMD].value = 3; }, 5, 0},
        {"the file command's flag on preset 3",
         [] {
             g_Param[PARAM_PRESET_CMD].value = 3;
             // The expected 0x603 shows the flag landing in the high byte while the stored preset
             // 3 is kept and the mark stays.
             MarkAndStore(PARAM_PRESET_CMD, PRESET_CMD_FLAG_RECALL, PARAM_KEEP_VALUE);
         },
         0x603, 1},
        {"a recall of preset 2", [] { SetParam(PARAM_PRESET_CMD, 0x602); }, 0x602, 1},
        {"a parked read of preset 5's name", [] { SetParam(PARAM_PRESET_CMD, 0x505); }, 5, 0},
    };
    for (const auto& c : cases) {
        ResetLinkForTest();
        // Each case prepares the register before a name reply for preset 5 arrives. Only the
        // parked name read 0x505 is answered, turning into the plain 5 with no mark.
        c.set();
        Feed(MakeFrame(LINK_CMD_READ_PRESET_NAME, {5, 'N', 'a', 'm', 'e'}));
        EXPECT_EQ(g_Param[PARAM_PRESET_CMD].value, c.value) << c.before;
        EXPECT_EQ(g_Param[PARAM_PRESET_CMD].dirty, c.dirty) << c.before;
        EXPECT_EQ(g_Param[PARAM_PRESET_CMD].changed, 1) << c.before;
        EXPECT_EQ(GetPresetName(4)[0], 'N') << c.before;
        EXPECT_EQ(g_PresetNameRcvd[5], 1) << c.before;
    }
}

// Each of presets 1..7 has a name slot of its own: a reply fills its preset's slot and no other.
TEST_F(LinkTest, EachPresetsNameReplyFillsItsOwnSlot)
{
    // A reply for preset m must fill slot m-1 and leave every other slot equal to an empty
    // PresetName.
    for (int m = 1; m <= PRESET_COUNT; ++m) {
        ResetLinkForTest();
        Feed(MakeFrame(LINK_CMD_READ_PRESET_NAME,
                       {static_cast<std::uint8_t>(m), 'N', static_cast<std::uint8_t>('0' + m)}));
        for (int slot = 0; slot < PRESET_COUNT; ++slot) {
            const PresetName expect =
                slot == m - 1 ? PresetName{'N', static_cast<std::uint8_t>('0' + m)} : PresetName{};
            EXPECT_EQ(GetPresetName(slot), expect) << "preset " << m << ", slot " << slot;
        }
        EXPECT_EQ(g_PresetNameRcvd[m], 1) << m;
    }
    // This loads 'S' into the shared name buffer, so a reply for preset 0, 8 or 200 that was taken
    // would show up there or in the acknowledgement counter.
    Feed(MakeFrame(LINK_CMD_READ_PRESET_NAME, {7, 'S', 'e', 'v', 'e', 'n'}));
    for (int m : {0, 8, 200}) {
        g_AckPresetName = 0;
        Feed(MakeFrame(LINK_CMD_READ_PRESET_NAME, {static_cast<std::uint8_t>(m), 'X'}));
        EXPECT_EQ(g_AckPresetName, 0) << "reply for preset " << m << " taken";
        EXPECT_EQ(GetPresetNameBuf()[0], 'S') << m;
    }
}

TEST_F(LinkTest, HostileCountsNeverReadPastThePayload)
{
    // Counts that claim more than the payload holds.
    Feed(MakeFrame(LINK_CMD_DEVICE_INFO, {20, 'A', 'B'}));
    EXPECT_EQ(GetDeviceInfo()[0], 'A');
    EXPECT_EQ(GetDeviceInfo()[2], 0);
    Feed(MakeFrame(LINK_CMD_CHECK_BLOCK, {25, 9}));
    EXPECT_EQ(g_AckCheckBlock, 11);
    EXPECT_EQ(GetCheckBlock()[0], 9);
    EXPECT_EQ(GetCheckBlock()[1], 0);
    // The payload is preset 1, count 50, start 0x0FD0 (record 4048), then one value; 4049 is left
    // untouched.
    Feed(MakeFrame(LINK_CMD_READ_PRESET_BLOCK, {1, 50, 0x0F, 0xD0, 0x12, 0x34}));  // 50 claimed, 1 sent
    EXPECT_EQ(g_PresetParam[4048].value, 0x1234);
    EXPECT_EQ(g_PresetParam[4049].changed, 0);
    // Starting at 4054, the values 0x0101 and 0x0202 fill 4054 and 4055. The third pair would land
    // on 4056 and is dropped.
    Feed(MakeFrame(LINK_CMD_READ_PRESET_BLOCK, {1, 50, 0x0F, 0xD6, 1, 1, 2, 2, 3, 3}));  // runs past 4055
    EXPECT_EQ(g_PresetParam[4055].value, 0x0202);
    EXPECT_EQ(g_PresetParam[4056].changed, 0);
    // A partial trailing item is not read against the CRC.
    Feed(MakeFrame(LINK_CMD_READ_PARAMS, {0, 30, 0, 1, 0, 31}));
    EXPECT_EQ(g_Param[30].value, 1);
    EXPECT_EQ(g_Param[31].changed, 0);
}

TEST_F(LinkTest, OnlyHandledRepliesReleaseAWaitingSender)
{
    g_WaitReply = 1;
    g_RecallAwaited = 1;
    // Command 0x77 has no handler, so the waiting sender stays blocked.
    Feed(MakeFrame(0x77, {1, 2, 3}));
    EXPECT_FALSE(g_hReplySem.IsSignalled()) << "an unknown command released the sender";
    Feed(MakeFrame(LINK_CMD_RECALL_PRESET, {1}));
    EXPECT_TRUE(g_hReplySem.IsSignalled());
    EXPECT_EQ(g_AckRecall, 1);
    g_hReplySem.Reset();
    // With g_WaitReply cleared, the same recall reply still arrives but must not signal;
    // g_RecallAwaited is then cleared so later tests start idle.
    g_WaitReply = 0;
    Feed(MakeFrame(LINK_CMD_RECALL_PRESET, {1}));
    EXPECT_FALSE(g_hReplySem.IsSignalled()) << "a late reply released a sender that stopped waiting";
    g_RecallAwaited = 0;
}

// A recall or name-store acknowledgement counts only when it names the preset the sequence
// waits on; one naming another preset, or none, neither sets the flag nor ends the wait.
TEST_F(LinkTest, PresetAcknowledgementsCountOnlyForThePresetAwaited)
{
    struct Case {
        std::uint8_t command;
        std::atomic<int>& awaited;
        std::atomic<int>& ack;
    };
    // References let one loop drive both pairs of globals.
    const Case cases[] = {{LINK_CMD_RECALL_PRESET, g_RecallAwaited, g_AckRecall},
                          {LINK_CMD_STORE_PRESET_NAME, g_NameSaveAwaited, g_AckNameSave}};
    for (const Case& c : cases) {
        g_WaitReply = 1;
        c.awaited = 5;
        c.ack = 0;
        // These payloads are another preset, an empty payload, preset 0, and a first byte of 6.
        // The last shows that only the first byte names the preset, even when a 5 follows it.
        for (const Bytes& payload : {Bytes{2}, Bytes{}, Bytes{0}, Bytes{6, 5}}) {
            Feed(MakeFrame(c.command, payload));
            EXPECT_EQ(c.ack, 0) << int(c.command);
            EXPECT_FALSE(g_hReplySem.IsSignalled()) << int(c.command);
        }
        Feed(MakeFrame(c.command, {5}));
        EXPECT_NE(c.ack, 0) << int(c.command);
        EXPECT_TRUE(g_hReplySem.IsSignalled()) << int(c.command);
        // The semaphore is reset so the next command's checks start unsignalled.
        g_hReplySem.Reset();
        c.awaited = 0;
        g_WaitReply = 0;
    }
}

TEST_F(LinkTest, PresetBlockRepliesOfAnotherPresetAreIgnoredDuringATransfer)
{
    // Block payloads start with the preset, then the count and the big-endian start record.
    // Replies and write echoes naming preset 2 are ignored while preset 3 is in transfer.
    g_PresetInTransfer = 3;
    Feed(MakeFrame(LINK_CMD_READ_PRESET_BLOCK, {2, 1, 0, 5, 0xAA, 0xBB}));
    EXPECT_EQ(g_PresetParam[5].changed, 0);
    Feed(MakeFrame(LINK_CMD_READ_PRESET_BLOCK, {3, 1, 0, 5, 0xAA, 0xBB}));
    EXPECT_EQ(g_PresetParam[5].value, 0xAABB);
    g_PresetParam[6].dirty = 1;
    Feed(MakeFrame(LINK_CMD_WRITE_PRESET_BLOCK, {2, 1, 0, 6}));
    EXPECT_EQ(g_PresetParam[6].dirty, 1);
    Feed(MakeFrame(LINK_CMD_WRITE_PRESET_BLOCK, {3, 1, 0, 6}));
    EXPECT_EQ(g_PresetParam[6].dirty, 0);
}

TEST_F(LinkTest, ABabblingUnitCannotGrowTheBuffer)
{
    // This sends 64 × 4096 start bytes, 256 KiB in all, and the buffer must stay within
    // RX_BUFFER_LIMIT.
    Bytes noise(4096, 0x80);
    for (int i = 0; i < 64; ++i)
        Feed(noise);
    EXPECT_LE(RxBufferLength(), RX_BUFFER_LIMIT);
    // Frames still come through afterwards.
    Feed(Bytes(300, 0x00));
    Feed(ReadReply({{42, 4242}}));
    EXPECT_EQ(g_Param[42].value, 4242);
}

}  // namespace
