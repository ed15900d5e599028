#include "device/protocol/frame_scanner.h"

#include "device/protocol/crc16.h"
#include "device/protocol/link_protocol.h"

#include <algorithm>
#include <cstring>

void FrameScanner::Append(int length, const std::uint8_t* bytes)
{
    if (length <= 0 || !bytes)
        return;
    if (length == 1)
        m_data.push_back(*bytes);
    else
        m_data.insert(m_data.end(), bytes, bytes + length);
    m_end += length;
    if (m_end - m_start <= RX_BUFFER_LIMIT)
        return;
    // Over the limit: keep from the first start byte that could still begin a frame.
    std::int64_t keepFrom = m_end;
    for (std::int64_t p = std::max(m_start, m_end - RX_MAX_FRAME_SPAN); p < m_end; ++p)
        if (At(p) == LINK_FRAME_START) {
            keepFrom = p;
            break;
        }
    m_start = keepFrom;
}

FrameScanner::Verdict FrameScanner::Look(Candidate& c, std::int64_t* dueAt)
{
    const std::int64_t p = c.at;
    if (p + 1 >= m_end) {
        *dueAt = p + 2;  // once its length byte is here
        return Verdict::Open;
    }
    const int L = At(p + 1);
    if (L < 4)
        return Verdict::Bad;
    if (p + L > m_end) {
        *dueAt = p + L;  // once its L bytes are here
        return Verdict::Open;
    }
    if (c.crc < 0)
        c.crc = Crc16Modbus(static_cast<std::size_t>(L), &m_data[static_cast<std::size_t>(p - m_held)]);
    // A CRC byte that has not arrived counts as 0.
    const int crcHigh = p + L < m_end ? At(p + L) : 0;
    const int crcLow = p + L + 1 < m_end ? At(p + L + 1) : 0;
    if (c.crc == ((crcHigh << 8) | crcLow))
        return Verdict::Good;
    if (p + L + 2 > m_end) {
        // It may still be good once its CRC bytes are here; with only the high one here,
        // only if the low byte of its CRC is 0.
        *dueAt = p + L == m_end && (c.crc & 0xFF) == 0 ? m_end + 1 : p + L + 2;
        return Verdict::Open;
    }
    return Verdict::Bad;
}

void FrameScanner::DropUnneeded()
{
    // Every candidate still open starts in the last RX_MAX_FRAME_SPAN bytes, and the size
    // limit looks for a start byte there: older bytes are only counted. They are dropped
    // once they are at least as many as the bytes that stay, so moving those costs no more
    // than the bytes received.
    const std::int64_t keep = std::max(m_start, m_end - RX_MAX_FRAME_SPAN);
    const std::int64_t unneeded = keep - m_held;
    if (unneeded <= 0 || unneeded < static_cast<std::int64_t>(m_data.size()) - unneeded)
        return;
    m_data.erase(m_data.begin(), m_data.begin() + static_cast<std::ptrdiff_t>(unneeded));
    m_held = keep;
}

void FrameScanner::Clear()
{
    m_data.clear();
    for (std::int64_t d = m_scanned + 1; d <= m_scanned + kDueSlots && m_waiting > 0; ++d) {
        auto& slot = DueAt(d);
        m_waiting -= static_cast<int>(slot.size());
        slot.clear();
    }
    m_waiting = 0;
    m_due.clear();
    m_start = m_end = m_held = m_scanned = 0;
}

void FrameScanner::Free() { *this = FrameScanner{}; }

void FrameScanner::FeedPiece(int length, const std::uint8_t* bytes, const OnFrame& onFrame)
{
    Append(length, bytes);
    if (Length() < 6) {
        DropUnneeded();
        return;
    }

    // The candidates to look at, in stream order: the waiting ones whose bytes have come,
    // then the start bytes among the bytes not searched yet. Waiting ones that went with a
    // good frame or the size limit are dropped here.
    m_due.clear();
    const std::int64_t lastDue = std::min(m_end, m_scanned + kDueSlots);
    for (std::int64_t d = m_scanned + 1; d <= lastDue && m_waiting > 0; ++d) {
        auto& slot = DueAt(d);
        for (const Candidate& c : slot)
            if (c.at >= m_start)
                m_due.push_back(c);
        m_waiting -= static_cast<int>(slot.size());
        slot.clear();
    }
    if (m_due.size() > 1)
        std::sort(m_due.begin(), m_due.end(), [](const Candidate& a, const Candidate& b) { return a.at < b.at; });
    const std::int64_t from = std::max(m_scanned, m_start);
    if (from < m_end) {
        const std::uint8_t* data = m_data.data();
        const std::uint8_t* q = data + (from - m_held);
        const std::uint8_t* last = data + m_data.size();
        if (last - q < 16) {
            for (; q < last; ++q)
                if (*q == LINK_FRAME_START)
                    m_due.push_back({m_held + (q - data), -1});
        } else {
            while ((q = static_cast<const std::uint8_t*>(
                        std::memchr(q, LINK_FRAME_START, static_cast<std::size_t>(last - q))))) {
                m_due.push_back({m_held + (q - data), -1});
                ++q;
            }
        }
    }
    m_scanned = m_end;

    // Each is looked at in order, also those inside a good frame found before them (their
    // CRC normally rejects them); the buffer is consumed to the end of the last good frame.
    std::int64_t consumeAt = -1;
    for (Candidate& c : m_due) {
        std::int64_t dueAt = 0;
        switch (Look(c, &dueAt)) {
        case Verdict::Good: {
            const int L = At(c.at + 1);
            m_frameCopy.resize(static_cast<std::size_t>(L + RX_COPY_PADDING));
            std::memcpy(m_frameCopy.data(), &m_data[static_cast<std::size_t>(c.at - m_held)],
                        static_cast<std::size_t>(L));
            std::memset(m_frameCopy.data() + L, 0, RX_COPY_PADDING);
            onFrame(m_frameCopy.data(), L);
            consumeAt = c.at + L;
            break;
        }
        case Verdict::Open:
            DueAt(dueAt).push_back(c);
            ++m_waiting;
            break;
        case Verdict::Bad:
            break;
        }
    }
    if (consumeAt >= 0)
        m_start = consumeAt;
    DropUnneeded();
}
