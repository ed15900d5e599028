// The receive buffer every transport feeds: bytes wait here until they form good frames.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

// Bytes kept at most; beyond it only the tail from a start byte that could still begin a
// frame is kept, so a babbling unit can neither grow the buffer nor slow the scan down.
inline constexpr int RX_BUFFER_LIMIT = 64 * 1024;
// Longest span a frame candidate can cover: length byte 0xFF plus the two CRC bytes.
inline constexpr int RX_MAX_FRAME_SPAN = 255 + 2;
inline constexpr int RX_COPY_PADDING = 10;

struct RxBuffer {
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> frameCopy;  // the frame being dispatched, zero-padded
    int frameCopyLength = 0;
    int length = 0;
    int scanPosition = 0;  // candidates before it were already rejected for good
};

extern RxBuffer g_RxBuffer;
extern std::mutex g_RxLock;

// Each takes g_RxLock.
void AppendRxBuffer(int length, const std::uint8_t* bytes);
void ConsumeRxBuffer(int n);
void ClearRxBuffer();
void FreeRxBuffer();
int RxBufferLength();

// Without the lock (the caller holds it).
void AppendRxBufferLocked(int length, const std::uint8_t* bytes);
void ConsumeRxBufferLocked(int n);
// Copies count bytes from offset into the frame copy, followed by zero padding; returns
// false when offset lies at or past the end.
bool CopyRxBufferFromLocked(int offset, int count);
