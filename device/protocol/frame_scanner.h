// The receive side's first step: bytes from the unit wait in a buffer until they form good
// frames (start byte, length byte L >= 4, CRC-16/MODBUS of the L bytes after them), which
// are handed on in order.
#pragma once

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
class FrameScanner {
public:
    // A good frame: its first L bytes (start byte to the end of the payload, CRC not
    // included), followed by zero padding that is not part of it.
    using OnFrame = std::function<void(const std::uint8_t* frame, int length)>;

    // Appends bytes and hands every good frame found to onFrame, in order. Bytes up to the
    // end of the last good frame are dropped (its two CRC bytes stay and are passed over);
    // bytes that may still begin a frame wait for more.
    void Feed(int length, const std::uint8_t* bytes, const OnFrame& onFrame);
    int Length() const { return m_length; }
    void Clear();
    // Releases the memory too.
    void Free();

private:
    void Append(int length, const std::uint8_t* bytes);
    void Consume(int n);
    void CopyFrom(int offset, int count);

    std::vector<std::uint8_t> m_data;
    std::vector<std::uint8_t> m_frameCopy;  // the frame being handed on, zero-padded
    int m_frameCopyLength = 0;
    int m_length = 0;
    int m_scanPosition = 0;  // candidates before it were already rejected for good
};
