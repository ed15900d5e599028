// Fuzz target: the receive side without the link's state. The input, taken as a frame's
// command and payload, goes through the reply decoder, whose result must stay within the
// frame; the same bytes, cut in two, go through a frame scanner of its own.
#include "device/protocol/frame_scanner.h"
#include "device/protocol/link_protocol.h"
#include "device/protocol/link_reply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// What a decoded reply says fits in a payload of n bytes.
void CheckFits(const LinkReply& r, int n)
{
    std::visit(
        [n](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, reply::WriteEcho> || std::is_same_v<T, reply::Values>)
                Check(static_cast<int>(v.items.size()) * 4 <= n);
            if constexpr (std::is_same_v<T, reply::Name>)
                Check(v.preset >= 1 && v.preset <= PRESET_COUNT);
            if constexpr (std::is_same_v<T, reply::Block>)
                Check(4 + 2 * static_cast<int>(v.values.size()) <= n);
            if constexpr (std::is_same_v<T, reply::CheckWrite>)
                Check(static_cast<int>(v.bytes.size()) <= v.count && static_cast<int>(v.bytes.size()) < n);
            if constexpr (std::is_same_v<T, reply::WifiText>)
                Check(static_cast<int>(v.text.size()) == n - 2);
        },
        r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 600)
        return 0;
    // Start byte and length byte, then the input: exactly as long as the frame, so a read
    // past its end is caught.
    std::vector<std::uint8_t> frame(size + 2);
    frame[0] = LINK_FRAME_START;
    frame[1] = static_cast<std::uint8_t>(size + 2 < 0xFF ? size + 2 : 0xFF);
    for (std::size_t i = 0; i < size; ++i)
        frame[i + 2] = data[i];
    CheckFits(DecodeLinkFrame(frame.data(), static_cast<int>(frame.size())), static_cast<int>(size) - 1);

    FrameScanner scanner;
    const int cut = data[0] % static_cast<int>(size + 1);
    auto onFrame = [](const std::uint8_t* f, int length) {
        Check(length >= 4 && f[0] == LINK_FRAME_START && f[1] == length);
        CheckFits(DecodeLinkFrame(f, length), length - 3);
    };
    scanner.Feed(cut, data, onFrame);
    scanner.Feed(static_cast<int>(size) - cut, data + cut, onFrame);
    Check(scanner.Length() <= static_cast<int>(size));
    return 0;
}
