// Decoding frames from the unit into plain replies, without any state of the link.
#include "device/protocol/frame_scanner.h"
#include "device/protocol/link_reply.h"
#include "sim/sim_unit.h"

#include <gtest/gtest.h>

namespace {

using sim::Bytes;

// The frame as the scanner hands it on: without its CRC, and exactly as long as it is.
LinkReply Decode(std::uint8_t command, const Bytes& payload)
{
    const Bytes frame = sim::MakeFrame(command, payload);
    const Bytes f(frame.begin(), frame.end() - 2);
    // Any reply decoded here has come through sim::MakeFrame, so the command and length byte are
    // built the same way the simulated unit builds them.
    return DecodeLinkFrame(f.data(), static_cast<int>(f.size()));
}

// Each std::get names the alternative the decoder must pick; if it picks another one, std::get
// throws and the test fails.
TEST(LinkReply, EachFormDecodesToItsValue)
{
    // Device id and version are each two bytes, high byte first: 27 4E gives 0x274E.
    const auto id = std::get<reply::Identity>(Decode(LINK_CMD_IDENTIFY, {0x27, 0x4E, 0x01, 0x02}));
    EXPECT_EQ(id.deviceId, 0x274E);
    EXPECT_EQ(id.version, 0x0102);
    // A two-byte identity still decodes, with version 0.
    EXPECT_EQ(std::get<reply::Identity>(Decode(LINK_CMD_IDENTIFY, {0x27, 0x4E})).version, 0);
    // With this six-byte payload the same command decodes to a lock mask instead: byte 7 is the
    // preset limit and the mask's four bytes come low byte first, so 04 01 00 80 gives 0x80000104.
    const auto lock = std::get<reply::LockMask>(Decode(LINK_CMD_IDENTIFY, {2, 7, 0x04, 0x01, 0x00, 0x80}));
    EXPECT_EQ(lock.presetLimit, 7);
    EXPECT_EQ(lock.mask, 0x80000104u);

    // Items are pairs of a high-first number and a high-first value: 0F C5 is record 4037 with
    // value 3, and 00 0A is record 10 with value 0xBEEF.
    const auto values =
        std::get<reply::Values>(Decode(LINK_CMD_READ_PARAMS, {0x0F, 0xC5, 0x00, 0x03, 0x00, 0x0A, 0xBE, 0xEF}));
    ASSERT_EQ(values.items.size(), 2u);
    EXPECT_EQ(values.items[0].number, 4037);
    EXPECT_EQ(values.items[0].value, 3);
    EXPECT_EQ(values.items[1].number, 10);
    EXPECT_EQ(values.items[1].value, 0xBEEF);

    // The preset byte comes first; the decoded name is just B a s s, and the space, the 0x01 and
    // the last space are not part of it.
    const auto name = std::get<reply::Name>(Decode(LINK_CMD_READ_PRESET_NAME, {3, 'B', 'a', 's', 's', ' ', 0x01, ' '}));
    EXPECT_EQ(name.preset, 3);
    EXPECT_EQ(name.name, (PresetName{'B', 'a', 's', 's'}));

    // Preset 4, count 2, start 01 00 = 256, then two high-first values.
    const auto block =
        std::get<reply::Block>(Decode(LINK_CMD_READ_PRESET_BLOCK, {4, 2, 0x01, 0x00, 0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ(block.preset, 4);
    EXPECT_EQ(block.start, 256);
    EXPECT_EQ(block.values, (std::vector<std::uint16_t>{0x1234, 0x5678}));

    // The three ack bytes are read high first: 01 02 03 gives 0x010203.
    EXPECT_EQ(std::get<reply::Firmware>(Decode(LINK_CMD_FW_BLOCK, {0x01, 0x02, 0x03})).ack, 0x010203);
    EXPECT_EQ(std::get<reply::NameWritten>(Decode(LINK_CMD_WRITE_PRESET_NAME, {})).preset, -1);
}

TEST(LinkReply, ShortAndUnknownFramesDecodeToNothingAndCountsStopAtTheFrame)
{
    // Each entry decodes to std::monostate: identities too short or not of the lock form,
    // preset-name replies with preset byte 0 or 8, a one-byte text, a block header without its
    // start, a two-byte firmware ack, and the unknown command 0x77.
    const std::pair<std::uint8_t, Bytes> nothing[] = {
        {LINK_CMD_IDENTIFY, {0x27}},
        {LINK_CMD_IDENTIFY, {1, 3, 0xFF}},
        {LINK_CMD_READ_PRESET_NAME, {0, 'x'}},
        {LINK_CMD_READ_PRESET_NAME, {8}},
        {LINK_CMD_WIFI_TEXT, {1}},
        {LINK_CMD_READ_PRESET_BLOCK, {1, 2, 0}},
        {LINK_CMD_FW_BLOCK, {1, 2}},
        {0x77, {1, 2, 3}},
    };
    for (const auto& [command, payload] : nothing)
        EXPECT_TRUE(std::holds_alternative<std::monostate>(Decode(command, payload))) << int(command);

    // Counts that claim more than the payload holds.
    const auto info = std::get<reply::DeviceInfo>(Decode(LINK_CMD_DEVICE_INFO, {20, 'A', 'B'}));
    EXPECT_TRUE(info.stored);
    EXPECT_EQ(info.bytes[1], 'B');
    EXPECT_EQ(info.bytes[2], 0);
    EXPECT_FALSE(std::get<reply::DeviceInfo>(Decode(LINK_CMD_DEVICE_INFO, {21, 'A'})).stored);
    // Preset 1 claims 50 values from start 0, but only 01 02 is a whole value; the odd 03 is
    // dropped.
    EXPECT_EQ(std::get<reply::Block>(Decode(LINK_CMD_READ_PRESET_BLOCK, {1, 50, 0, 0, 1, 2, 3})).values.size(), 1u);
    // A claimed 25 bytes stop at the single byte present.
    EXPECT_EQ(std::get<reply::CheckWrite>(Decode(LINK_CMD_CHECK_WRITE, {25, 9})).bytes.size(), 1u);
    // A partial trailing item is not read.
    EXPECT_EQ(std::get<reply::Values>(Decode(LINK_CMD_READ_PARAMS, {0, 30, 0, 1, 0, 31})).items.size(), 1u);
}

// Every split point is tried, from nothing in the first piece to the whole stream in it, each on a
// fresh scanner.
TEST(FrameScanner, AScannerOfItsOwnFindsFramesInAnyCut)
{
    const Bytes a = sim::MakeFrame(LINK_CMD_RECALL_PRESET, {1});
    // The payload of b carries 80 05, a start byte and a length byte inside a frame, which must
    // not be taken for a frame of their own.
    const Bytes b = sim::MakeFrame(LINK_CMD_READ_PARAMS, {0, 1, 0x80, 0x05});
    // A start byte with length byte 2, too short for a frame, lies ahead of both frames and must
    // be passed over.
    Bytes stream{0x80, 0x02, 0x11};
    stream.insert(stream.end(), a.begin(), a.end());
    stream.insert(stream.end(), b.begin(), b.end());
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        FrameScanner scanner;
        std::vector<Bytes> frames;
        auto collect = [&](const std::uint8_t* f, int n) { frames.emplace_back(f, f + n); };
        scanner.Feed(static_cast<int>(cut), stream.data(), collect);
        scanner.Feed(static_cast<int>(stream.size() - cut), stream.data() + cut, collect);
        ASSERT_EQ(frames.size(), 2u) << "cut " << cut;
        EXPECT_EQ(frames[0], Bytes(a.begin(), a.end() - 2)) << "cut " << cut;
        EXPECT_EQ(frames[1], Bytes(b.begin(), b.end() - 2)) << "cut " << cut;
        EXPECT_EQ(scanner.Length(), 2) << "the last frame's CRC bytes stay";
    }
}

}  // namespace
