// The frame scanner against a plain model of the receive buffer (searched from its start
// at every delivery), over random streams and the link-bytes corpus, each cut into pieces
// in many ways: the same frames, in the same order, after every piece, and the same length.
#include "device/protocol/crc16.h"
#include "device/protocol/frame_scanner.h"
#include "device/protocol/link_protocol.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The receive buffer as the link's rules state it, with nothing remembered between
// deliveries but the bytes.
class ModelBuffer {
public:
    void Feed(const std::uint8_t* bytes, int length, std::vector<Bytes>& frames)
    {
        m_bytes.insert(m_bytes.end(), bytes, bytes + length);
        if (m_bytes.size() > static_cast<std::size_t>(RX_BUFFER_LIMIT)) {
            std::size_t keep = m_bytes.size();
            for (std::size_t p = m_bytes.size() - RX_MAX_FRAME_SPAN; p < m_bytes.size(); ++p)
                if (m_bytes[p] == 0x80) {
                    keep = p;
                    break;
                }
            m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<long>(keep));
        }
        const std::size_t size = m_bytes.size();
        if (size < 6)
            return;
        std::size_t consume = 0;
        for (std::size_t p = 0; p < size; ++p) {
            if (m_bytes[p] != 0x80)
                continue;
            const std::size_t L = p + 1 < size ? m_bytes[p + 1] : 0;
            if (L < 4 || p + L > size)
                continue;
            const int high = p + L < size ? m_bytes[p + L] : 0;
            const int low = p + L + 1 < size ? m_bytes[p + L + 1] : 0;
            if (Crc16Modbus(L, &m_bytes[p]) != ((high << 8) | low))
                continue;
            frames.emplace_back(m_bytes.begin() + static_cast<long>(p), m_bytes.begin() + static_cast<long>(p + L));
            consume = p + L;
        }
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<long>(consume));
    }
    int Length() const { return static_cast<int>(m_bytes.size()); }

private:
    Bytes m_bytes;
};

// A frame of length byte L (4..255) with the given L - 3 payload bytes and its CRC.
Bytes Frame(Bytes payload, std::uint8_t command)
{
    Bytes f{0x80, static_cast<std::uint8_t>(payload.size() + 3), command};
    f.insert(f.end(), payload.begin(), payload.end());
    const std::uint16_t crc = Crc16Modbus(f.size(), f.data());
    f.push_back(static_cast<std::uint8_t>(crc >> 8));
    f.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return f;
}

class StreamMaker {
public:
    explicit StreamMaker(std::uint32_t seed) : m_rng(seed) {}

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool Chance(int percent) { return Pick(0, 99) < percent; }
    std::uint8_t Byte()
    {
        // Start bytes and small length bytes are what the scan has to sort out.
        switch (Pick(0, 9)) {
        case 0:
        case 1:
            return 0x80;
        case 2:
            return static_cast<std::uint8_t>(Pick(0, 12));
        default:
            return static_cast<std::uint8_t>(Pick(0, 255));
        }
    }
    Bytes Payload(int n)
    {
        Bytes p(static_cast<std::size_t>(n));
        for (auto& b : p)
            b = Byte();
        return p;
    }
    Bytes GoodFrame()
    {
        const int n = Chance(10) ? Pick(1, 252) : Pick(1, 40);
        return Frame(Payload(n), static_cast<std::uint8_t>(Pick(0, 255)));
    }
    // A frame whose CRC bytes are 00 00 (the CRC of frame and CRC bytes in the low-first
    // order is 0), or whose low CRC byte is 0: both pass before the bytes arrive. Now and
    // then other bytes follow in place of the zeros: a frame that passes only when the
    // stream is cut right after it.
    Bytes ZeroTailFrame()
    {
        Bytes f = ZeroTail();
        if (Chance(30))
            f.back() = static_cast<std::uint8_t>(Pick(1, 255));
        if (Chance(15))
            f[f.size() - 2] = static_cast<std::uint8_t>(Pick(1, 255));
        return f;
    }
    Bytes ZeroTail()
    {
        if (Chance(50)) {
            Bytes f{0x80, 0, static_cast<std::uint8_t>(Pick(0, 255))};
            const Bytes p = Payload(Pick(0, 30));
            f.insert(f.end(), p.begin(), p.end());
            f[1] = static_cast<std::uint8_t>(f.size() + 2);
            const std::uint16_t crc = Crc16Modbus(f.size(), f.data());
            f.push_back(static_cast<std::uint8_t>(crc & 0xFF));
            f.push_back(static_cast<std::uint8_t>(crc >> 8));
            f.push_back(0);
            f.push_back(0);
            return f;
        }
        for (;;) {
            Bytes f = Frame(Payload(Pick(1, 30)), static_cast<std::uint8_t>(Pick(0, 255)));
            if (f.back() == 0)
                return f;
        }
    }
    Bytes Stream(int pieces)
    {
        Bytes s;
        for (int i = 0; i < pieces; ++i) {
            Bytes part;
            switch (Pick(0, 7)) {
            case 0:
            case 1:
                part = Payload(Pick(0, 24));
                break;
            case 2:
                part = GoodFrame();
                break;
            case 3: {
                part = GoodFrame();
                part[static_cast<std::size_t>(Pick(1, static_cast<int>(part.size()) - 1))] ^=
                    static_cast<std::uint8_t>(Pick(1, 255));
                break;
            }
            case 4:
                part = ZeroTailFrame();
                break;
            case 5: {
                // A good frame inside the payload of another.
                Bytes inner = Chance(50) ? GoodFrame() : ZeroTailFrame();
                if (inner.size() > 200)
                    inner.resize(200);
                Bytes payload = Payload(Pick(0, 6));
                payload.insert(payload.end(), inner.begin(), inner.end());
                const Bytes after = Payload(Pick(0, 6));
                payload.insert(payload.end(), after.begin(), after.end());
                part = Frame(payload, 0x06);
                break;
            }
            case 6: {
                part = GoodFrame();
                part.resize(static_cast<std::size_t>(Pick(1, static_cast<int>(part.size()))));
                break;
            }
            default:
                part = {0x80, static_cast<std::uint8_t>(Pick(0, 5))};
                break;
            }
            s.insert(s.end(), part.begin(), part.end());
        }
        return s;
    }
    // Piece sizes for a stream: one of the fixed cuts, or random ones (zero included).
    std::vector<int> Cuts(std::size_t size, int kind)
    {
        std::vector<int> cuts;
        for (std::size_t at = 0; at < size;) {
            int n = 0;
            switch (kind) {
            case 0:
                n = static_cast<int>(size);
                break;
            case 1:
                n = 1;
                break;
            case 2:
                n = 64;
                break;
            default:
                n = Chance(5) ? Pick(0, 600) : Pick(0, 9);
                break;
            }
            cuts.push_back(n);
            at += static_cast<std::size_t>(n);
        }
        return cuts;
    }

private:
    std::mt19937 m_rng;
};

// Feeds the stream in the given pieces to both (the scanner cleared first, as the link does
// between connections); stops at the first difference.
::testing::AssertionResult SameAsModel(FrameScanner& scanner, const Bytes& stream, const std::vector<int>& cuts)
{
    scanner.Clear();
    ModelBuffer model;
    std::vector<Bytes> got, want;
    std::size_t at = 0;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const int n = std::min(cuts[i], static_cast<int>(stream.size() - at));
        scanner.Feed(n, stream.data() + at, [&](const std::uint8_t* f, int length) {
            got.emplace_back(f, f + length);
            for (int k = 0; k < RX_COPY_PADDING; ++k)
                if (f[length + k] != 0)
                    got.back().push_back(0xEE);  // the padding is not zero: show up as a difference
        });
        model.Feed(stream.data() + at, n, want);
        at += static_cast<std::size_t>(n);
        if (got != want)
            return ::testing::AssertionFailure() << "piece " << i << " (up to byte " << at << "): " << got.size()
                                                 << " frames, the model " << want.size();
        if (scanner.Length() != model.Length())
            return ::testing::AssertionFailure() << "piece " << i << " (up to byte " << at << "): length "
                                                 << scanner.Length() << ", the model " << model.Length();
        if (scanner.Stored() > 2 * RX_MAX_FRAME_SPAN)
            return ::testing::AssertionFailure() << "piece " << i << ": " << scanner.Stored() << " bytes held";
    }
    return ::testing::AssertionSuccess();
}

TEST(FrameScannerModel, RandomStreamsInRandomPieces)
{
    FrameScanner scanner;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        StreamMaker maker(seed);
        const Bytes stream = maker.Stream(maker.Pick(1, 40));
        for (int kind = 0; kind < 6; ++kind)
            ASSERT_TRUE(SameAsModel(scanner, stream, maker.Cuts(stream.size(), kind)))
                << "seed " << seed << ", cut kind " << kind;
    }
}

TEST(FrameScannerModel, CorpusInRandomPieces)
{
    const std::filesystem::path corpus =
        std::filesystem::path(ORVAN_TEST_DATA_DIR) / ".." / "fuzz" / "corpus" / "link_bytes";
    FrameScanner scanner;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        StreamMaker maker(static_cast<std::uint32_t>(input.size()));
        for (int kind = 0; kind < 8; ++kind)
            ASSERT_TRUE(SameAsModel(scanner, input, maker.Cuts(input.size(), kind)))
                << entry.path() << ", cut kind " << kind;
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no corpus at " << corpus;
}

TEST(FrameScannerModel, StreamsPastTheSizeLimit)
{
    // Long junk with sparse start bytes between a few frames: the size limit cuts the
    // buffer several times, and a frame straddling a cut may be lost with it, as in the
    // model.
    StreamMaker maker(7);
    Bytes stream;
    while (stream.size() < 6u * RX_BUFFER_LIMIT) {
        Bytes junk(static_cast<std::size_t>(maker.Chance(50) ? maker.Pick(1000, 9000) : maker.Pick(60000, 90000)));
        for (auto& b : junk)
            b = maker.Chance(2) ? 0x80 : static_cast<std::uint8_t>(maker.Pick(0, 0x7F));
        stream.insert(stream.end(), junk.begin(), junk.end());
        const Bytes f = maker.GoodFrame();
        stream.insert(stream.end(), f.begin(), f.end());
    }
    FrameScanner scanner;
    // Junk past the limit without a start byte but in its last two bytes: the limit leaves
    // a start byte and its length byte, too few to look at; the frame's rest follows.
    {
        Bytes cut(RX_BUFFER_LIMIT + 5000, 0x11);
        const Bytes f = Frame({0, 10, 0x12, 0x34}, LINK_CMD_READ_PARAMS);
        cut.insert(cut.end(), f.begin(), f.end());
        const int head = RX_BUFFER_LIMIT + 5002;
        ASSERT_TRUE(SameAsModel(scanner, cut, {head, 1, 1, 1, 1, 1, 1, 1})) << "the limit leaving a short tail";
    }
    for (int round = 0; round < 3; ++round) {
        std::vector<int> cuts;
        for (std::size_t at = 0; at < stream.size(); at += static_cast<std::size_t>(cuts.back()))
            cuts.push_back(maker.Pick(1, 12000));
        ASSERT_TRUE(SameAsModel(scanner, stream, cuts)) << "round " << round;
    }
}

TEST(FrameScanner, AFreshScannerFedNothingFirst)
{
    // A scanner that has never held a byte, fed an empty piece and then a frame a byte at a
    // time or in small pieces.
    const Bytes f = Frame({0, 10, 0x12, 0x34}, LINK_CMD_READ_PARAMS);
    const std::vector<int> cuts[] = {{0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 7, 2}, {0, 0, 3, 6}};
    for (const auto& c : cuts) {
        FrameScanner scanner;
        EXPECT_TRUE(SameAsModel(scanner, f, c)) << "first piece of " << c[1] << " bytes after the empty one";
    }
}

TEST(FrameScanner, JunkIsCountedButNotHeld)
{
    // Start bytes whose frames never check out, fed as HID reports would bring them.
    std::mt19937 rng(4);
    Bytes junk(40000);
    for (auto& b : junk)
        b = rng() % 8 == 0 ? 0x80 : static_cast<std::uint8_t>(rng());
    FrameScanner scanner;
    int frames = 0;
    auto count = [&](const std::uint8_t*, int) { ++frames; };
    for (std::size_t at = 0; at < junk.size(); at += 64)
        scanner.Feed(64, junk.data() + at, count);
    ASSERT_EQ(frames, 0) << "the junk happens to hold a frame; pick another seed";
    EXPECT_EQ(scanner.Length(), 40000) << "junk stays in the buffer until a good frame";
    EXPECT_LE(scanner.Stored(), 2 * RX_MAX_FRAME_SPAN);
    const Bytes f = Frame({0, 10, 0x12, 0x34}, LINK_CMD_READ_PARAMS);
    scanner.Feed(static_cast<int>(f.size()), f.data(), count);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(scanner.Length(), 2) << "the junk goes with the frame";
}

}  // namespace
