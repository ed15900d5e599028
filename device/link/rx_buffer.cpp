/*
 * Collects the bytes a receiver delivers into one global buffer guarded by g_RxLock. The Locked
 * functions expect the caller to hold the lock already, while the others take it themselves.
 * Consuming drops bytes from the front and shifts scanPosition with them. Copying places a frame
 * into frameCopy with zero padding behind it.
 */
#include "device/link/rx_buffer.h"

#include <algorithm>
#include <cstring>

RxBuffer g_RxBuffer;
std::mutex g_RxLock;

void AppendRxBufferLocked(int length, const std::uint8_t* bytes)
{
    if (length <= 0 || !bytes)
        return;
    RxBuffer& b = g_RxBuffer;
    b.data.insert(b.data.end(), bytes, bytes + length);
    b.length = static_cast<int>(b.data.size());
    // Past the limit, old bytes are dropped rather than letting the buffer grow without bound.
    if (b.length <= RX_BUFFER_LIMIT)
        return;
    // Over the limit: keep from the first start byte that could still begin a frame.
    int keepFrom = b.length;
    // Only the last RX_MAX_FRAME_SPAN bytes are searched; if none is 0x80, keepFrom stays at
    // length and everything is discarded.
    for (int p = std::max(0, b.length - RX_MAX_FRAME_SPAN); p < b.length; ++p)
        if (b.data[p] == 0x80) {
            keepFrom = p;
            break;
        }
    ConsumeRxBufferLocked(keepFrom);
}

void ConsumeRxBufferLocked(int n)
{
    RxBuffer& b = g_RxBuffer;
    if (n <= 0)
        return;
    if (n >= b.length) {
        b.data.clear();
        b.length = 0;
        b.scanPosition = 0;
        return;
    }
    b.data.erase(b.data.begin(), b.data.begin() + n);
    b.length -= n;
    // scanPosition keeps pointing at the same byte, or at the new front if that byte was consumed.
    b.scanPosition = std::max(0, b.scanPosition - n);
}

bool CopyRxBufferFromLocked(int offset, int count)
{
    RxBuffer& b = g_RxBuffer;
    if (offset < 0 || offset >= b.length)
        return false;
    // A count running past the end is cut to the bytes present, e.g. offset 10 of length 14 copies
    // at most 4.
    const int n = std::min(count, b.length - offset);
    // The zero bytes after the copy let readers look a little beyond the frame without leaving the
    // vector.
    b.frameCopy.assign(static_cast<std::size_t>(n + RX_COPY_PADDING), 0);
    std::memcpy(b.frameCopy.data(), b.data.data() + offset, static_cast<std::size_t>(n));
    b.frameCopyLength = n;
    return true;
}

void AppendRxBuffer(int length, const std::uint8_t* bytes)
{
    std::lock_guard<std::mutex> lock(g_RxLock);
    AppendRxBufferLocked(length, bytes);
}

void ConsumeRxBuffer(int n)
{
    std::lock_guard<std::mutex> lock(g_RxLock);
    ConsumeRxBufferLocked(n);
}

void ClearRxBuffer()
{
    std::lock_guard<std::mutex> lock(g_RxLock);
    g_RxBuffer.data.clear();
    g_RxBuffer.length = 0;
    g_RxBuffer.scanPosition = 0;
}

void FreeRxBuffer()
{
    std::lock_guard<std::mutex> lock(g_RxLock);
    // Assigning a fresh RxBuffer also empties frameCopy, unlike ClearRxBuffer.
    g_RxBuffer = RxBuffer{};
}

int RxBufferLength()
{
    std::lock_guard<std::mutex> lock(g_RxLock);
    return g_RxBuffer.length;
}
