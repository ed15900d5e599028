#include "device/protocol/frame_scanner.h"

#include "device/protocol/crc16.h"
#include "device/protocol/link_protocol.h"

#include <algorithm>
#include <cstring>

void FrameScanner::Append(int length, const std::uint8_t* bytes)
{
    if (length <= 0 || !bytes)
        return;
    m_data.insert(m_data.end(), bytes, bytes + length);
    m_length = static_cast<int>(m_data.size());
    if (m_length <= RX_BUFFER_LIMIT)
        return;
    // Over the limit: keep from the first start byte that could still begin a frame.
    int keepFrom = m_length;
    for (int p = std::max(0, m_length - RX_MAX_FRAME_SPAN); p < m_length; ++p)
        if (m_data[p] == LINK_FRAME_START) {
            keepFrom = p;
            break;
        }
    Consume(keepFrom);
}

void FrameScanner::Consume(int n)
{
    if (n <= 0)
        return;
    if (n >= m_length) {
        Clear();
        return;
    }
    m_data.erase(m_data.begin(), m_data.begin() + n);
    m_length -= n;
    m_scanPosition = std::max(0, m_scanPosition - n);
}

void FrameScanner::CopyFrom(int offset, int count)
{
    const int n = std::min(count, m_length - offset);
    m_frameCopy.assign(static_cast<std::size_t>(n + RX_COPY_PADDING), 0);
    std::memcpy(m_frameCopy.data(), m_data.data() + offset, static_cast<std::size_t>(n));
    m_frameCopyLength = n;
}

void FrameScanner::Clear()
{
    m_data.clear();
    m_length = 0;
    m_scanPosition = 0;
}

void FrameScanner::Free() { *this = FrameScanner{}; }

void FrameScanner::Feed(int length, const std::uint8_t* bytes, const OnFrame& onFrame)
{
    Append(length, bytes);
    if (m_length < 6)
        return;

    int consumeAt = 0;   // end of the last good frame (its CRC bytes stay for the next scan)
    int firstOpen = -1;  // first candidate past consumeAt that more bytes could still complete
    for (int p = m_scanPosition; p < m_length; ++p) {
        if (m_data[p] != LINK_FRAME_START)
            continue;
        const int L = p + 1 < m_length ? m_data[p + 1] : 0;
        if (p + 1 >= m_length || p + L > m_length || L < 4) {
            const bool open = p + 1 >= m_length || (L >= 4 && p + L > m_length);
            if (open && firstOpen < 0 && p >= consumeAt)
                firstOpen = p;
            continue;
        }
        const int crcHigh = p + L < m_length ? m_data[p + L] : 0;
        const int crcLow = p + L + 1 < m_length ? m_data[p + L + 1] : 0;
        if (Crc16Modbus(static_cast<std::size_t>(L), m_data.data() + p) != ((crcHigh << 8) | crcLow)) {
            // Checked against missing CRC bytes: it may still be good once they arrive.
            if (p + L + 2 > m_length && firstOpen < 0 && p >= consumeAt)
                firstOpen = p;
            continue;
        }
        CopyFrom(p, L);
        onFrame(m_frameCopy.data(), m_frameCopyLength);
        consumeAt = p + L;
        firstOpen = -1;
    }
    m_scanPosition = firstOpen >= 0 ? firstOpen : m_length;
    Consume(consumeAt);
}
