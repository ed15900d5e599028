// The receive side's first step: bytes from the unit wait in a buffer until they form good
// frames (start byte, length byte L >= 4, CRC-16/MODBUS of the L bytes after them), which
// are handed on in order.
#pragma once

#include "device/link/link_protocol.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// Bytes kept at most; beyond it only the tail from a start byte that could still begin a
// frame is kept, so a babbling unit can neither grow the buffer nor slow the scan down.
inline constexpr int RX_BUFFER_LIMIT = 64 * 1024;
// Longest span a frame candidate can cover: length byte 0xFF plus the two CRC bytes.
inline constexpr int RX_MAX_FRAME_SPAN = 255 + 2;
// Zero bytes behind the copy of a frame handed on.
inline constexpr int RX_COPY_PADDING = 10;

// A receive buffer and the search for frames in it. Not locked: one thread feeds it.
//
// Every start byte is a frame candidate. A candidate is looked at when the bytes it needs
// have arrived (its length byte, then its L bytes, then each of its CRC bytes), never
// again once it is found bad, so the scan costs the same per byte however the stream is
// cut into pieces. Bytes that can no longer belong to any candidate are not stored: the
// buffer still counts them (they go with the next good frame, like any bytes before it),
// but between feeds it holds at most 2 x RX_MAX_FRAME_SPAN bytes.
class FrameScanner {
public:
    // A good frame: its first L bytes (start byte to the end of the payload, CRC not
    // included), followed by zero padding that is not part of it.
    using OnFrame = std::function<void(const std::uint8_t* frame, int length)>;

    // Appends bytes and hands every good frame found to onFrame, in order. Bytes up to the
    // end of the last good frame are dropped (its two CRC bytes stay and are passed over);
    // bytes that may still begin a frame wait for more.
    void Feed(int length, const std::uint8_t* bytes, const OnFrame& onFrame)
    {
        // A single byte that is no start byte and that no candidate waits for is only
        // stored: the common case of a stream that comes a byte at a time.
        if (length == 1 && *bytes != LINK_FRAME_START && m_scanned == m_end && m_end - m_start >= 5 &&
            m_end - m_start < RX_BUFFER_LIMIT && m_data.size() < 2 * RX_MAX_FRAME_SPAN && DueAt(m_end + 1).empty()) {
            m_data.push_back(*bytes);
            m_scanned = ++m_end;
            return;
        }
        FeedPiece(length, bytes, onFrame);
    }
    // Bytes received and not yet dropped with a good frame or by the size limit.
    int Length() const { return static_cast<int>(m_end - m_start); }
    // Bytes of them held in memory.
    int Stored() const { return static_cast<int>(m_data.size()); }
    void Clear();
    // Releases the memory too.
    void Free();

private:
    // A start byte not yet found good or bad. Positions count the bytes received since the
    // buffer was last cleared.
    struct Candidate {
        std::int64_t at;   // position of the start byte
        std::int32_t crc;  // CRC of its L bytes once they have all arrived, else -1
    };
    enum class Verdict { Good, Open, Bad };
    // Open candidates are filed by the position at which they are next looked at, which is
    // never more than RX_MAX_FRAME_SPAN bytes ahead of the last scan: a ring of slots.
    static constexpr int kDueSlots = 512;
    static_assert(kDueSlots > RX_MAX_FRAME_SPAN && (kDueSlots & (kDueSlots - 1)) == 0);

    void FeedPiece(int length, const std::uint8_t* bytes, const OnFrame& onFrame);
    void Append(int length, const std::uint8_t* bytes);
    // Decides a candidate if its bytes allow; an open one gets the position at which it
    // is looked at again.
    Verdict Look(Candidate& c, std::int64_t* dueAt);
    std::uint8_t At(std::int64_t position) const { return m_data[static_cast<std::size_t>(position - m_held)]; }
    std::vector<Candidate>& DueAt(std::int64_t position)
    {
        return m_dueSlots[static_cast<std::size_t>(position & (kDueSlots - 1))];
    }
    void DropUnneeded();

    std::vector<std::uint8_t> m_data;                          // the bytes from position m_held to m_end
    std::vector<std::uint8_t> m_frameCopy;                     // the frame being handed on, zero-padded
    std::array<std::vector<Candidate>, kDueSlots> m_dueSlots;  // open candidates by the position they wait for
    int m_waiting = 0;                                         // candidates filed there
    std::vector<Candidate> m_due;                              // the candidates of one scan, in stream order
    std::int64_t m_start = 0;                                  // position of the buffer's first byte
    std::int64_t m_end = 0;                                    // position after its last byte
    std::int64_t m_held = 0;                                   // position of m_data's first byte
    std::int64_t m_scanned = 0;  // the start bytes before it are candidates, and those due by it were looked at
};
