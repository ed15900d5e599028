/*
 * Turns one good frame into a LinkReply by switching on the command byte at index 2 and reading
 * the payload from index 3 on. Helpers read big-endian words, whole four-byte number/value items
 * and count-prefixed byte blocks. Each case first checks the payload length it needs and yields
 * std::monostate when the payload is short, so no read goes past frame[length - 1].
 */
#include "device/protocol/link_reply.h"

#include <algorithm>
#include <cstring>

namespace {

int Word(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }

std::vector<ParamItem> Items(const std::uint8_t* p, int n)
{
    std::vector<ParamItem> items;
    items.reserve(static_cast<std::size_t>(n / 4));
    // Only whole four-byte items are taken: a 10-byte payload gives two items, and its last two
    // bytes are dropped.
    for (int i = 0; i + 4 <= n; i += 4)
        items.push_back({Word(p + i), static_cast<std::uint16_t>(Word(p + i + 2))});
    return items;
}

// The count byte p[0], then bytes: a count 1..size stores min(count, what the frame holds)
// bytes, zero-filled.
template <std::size_t N>
bool CountedBytes(const std::uint8_t* p, int n, std::array<std::uint8_t, N>& out)
{
    out.fill(0);
    const int count = p[0];
    // A count outside 1..N stores nothing and leaves the array zeroed. Inside that range, the copy
    // is capped by the n - 1 bytes after the count, so a count of 25 in a 10-byte payload copies 9
    // bytes.
    if (count < 1 || count > static_cast<int>(N))
        return false;
    std::memcpy(out.data(), p + 1, static_cast<std::size_t>(std::min(count, n - 1)));
    return true;
}

// A reply of a count byte and bytes (see CountedBytes); nothing for an empty payload.
template <typename Reply>
LinkReply CountedReply(const std::uint8_t* p, int n)
{
    if (n < 1)
        return std::monostate{};
    Reply r{};
    r.stored = CountedBytes(p, n, r.bytes);
    return r;
}

}  // namespace

LinkReply DecodeLinkFrame(const std::uint8_t* frame, int length)
{
    // Below three bytes there is no command byte to switch on.
    if (!frame || length < 3)
        return std::monostate{};
    const std::uint8_t* p = frame + 3;  // payload
    const int n = length - 3;
    switch (frame[2]) {
    case LINK_CMD_IDENTIFY:
        // A first byte of 1 or 2 picks the lock form: the limit is in p[1] and the mask in
        // p[2..5], low byte first.
        if (n >= 1 && (p[0] == 1 || p[0] == 2)) {
            if (n < 6)
                return std::monostate{};
            const std::uint32_t mask = static_cast<std::uint32_t>(p[2]) | (static_cast<std::uint32_t>(p[3]) << 8) |
                                       (static_cast<std::uint32_t>(p[4]) << 16) |
                                       (static_cast<std::uint32_t>(p[5]) << 24);
            return reply::LockMask{p[1], mask};
        }
        if (n < 2)
            return std::monostate{};
        // In the model form, the version word is read only when the payload holds at least four
        // bytes.
        return reply::Identity{Word(p), n >= 4 ? Word(p + 2) : 0};

    case LINK_CMD_RECALL_PRESET:
        return reply::RecallAck{n >= 1 ? p[0] : -1};

    case LINK_CMD_WRITE_PARAMS:
        return reply::WriteEcho{Items(p, n)};

    case LINK_CMD_READ_PARAMS:
        return reply::Values{Items(p, n)};

    case LINK_CMD_READ_PRESET_NAME: {
        if (n < 1 || p[0] < 1 || p[0] > PRESET_COUNT)
            return std::monostate{};
        reply::Name r{p[0], {}};
        std::memcpy(r.name.data(), p + 1, static_cast<std::size_t>(std::min(n - 1, PRESET_NAME_SIZE)));
        // Trailing bytes up to 0x20 (spaces and control bytes) are zeroed from the end, stopping
        // at the first byte above it.
        for (int i = PRESET_NAME_SIZE - 1; i >= 0 && r.name[i] <= 0x20; --i)
            r.name[i] = 0;
        return r;
    }

    case LINK_CMD_CHECK_BLOCK:
        return CountedReply<reply::CheckBlock>(p, n);

    case LINK_CMD_CHECK_WRITE: {
        if (n < 1)
            return std::monostate{};
        reply::CheckWrite r{p[0], {}};
        if (r.count >= 1 && r.count <= CHECK_BLOCK_SIZE)
            r.bytes.assign(p + 1, p + 1 + std::min(r.count, n - 1));
        return r;
    }

    case LINK_CMD_DEVICE_INFO:
        return CountedReply<reply::DeviceInfo>(p, n);

    case LINK_CMD_STORE_PRESET_NAME:
        return reply::NameSaved{n >= 1 ? p[0] : -1};
    case LINK_CMD_CALL_ALT:
        return reply::CallAlt{};
    case LINK_CMD_SAVE_ALT:
        return reply::SaveAlt{};

    case LINK_CMD_WIFI_TEXT:
        if (n < 2)
            return std::monostate{};
        return reply::WifiText{std::vector<std::uint8_t>(p, p + n - 2)};

    case LINK_CMD_READ_PRESET_BLOCK: {
        if (n < 4)
            return std::monostate{};
        reply::Block r{p[0], Word(p + 2), {}};
        // The claimed count is clipped to the whole words after the four-byte header: with n = 9
        // and p[1] = 5, (9 - 4) / 2 gives 2 values.
        const int count = std::min<int>(p[1], (n - 4) / 2);
        for (int i = 0; i < count; ++i)
            r.values.push_back(static_cast<std::uint16_t>(Word(p + 4 + 2 * i)));
        return r;
    }

    case LINK_CMD_WRITE_PRESET_BLOCK:
        if (n < 4)
            return std::monostate{};
        return reply::BlockAck{p[0], p[1], Word(p + 2)};

    case LINK_CMD_WRITE_PRESET_NAME:
        return reply::NameWritten{n >= 1 ? p[0] : -1};

    case LINK_CMD_FW_FINISH:
    case LINK_CMD_FW_START:
        if (n < 1)
            return std::monostate{};
        return reply::Firmware{p[0]};
    case LINK_CMD_FW_BLOCK:
        if (n < 3)
            return std::monostate{};
        // The three ack bytes are read high byte first.
        return reply::Firmware{(p[0] << 16) | (p[1] << 8) | p[2]};

    default:
        return std::monostate{};
    }
}
