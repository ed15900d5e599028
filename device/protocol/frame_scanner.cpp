#include "device/protocol/frame_scanner.h"

#include "device/protocol/link_protocol.h"

#include <algorithm>
#include <bit>
#include <cstring>

void FrameScanner::Reserve(std::size_t more)
{
    // Room for the bytes a scan may keep between feeds (see PlanNextLook) at least, so a
    // byte fed on its own never needs more.
    const std::size_t need = std::max<std::size_t>(m_count + more, 4 * RX_MAX_FRAME_SPAN);
    if (need <= m_bytes.size())
        return;
    const std::size_t capacity = std::max(need, 2 * m_bytes.size());
    m_bytes.resize(capacity);
    m_regs.resize(capacity + 1);
}

void FrameScanner::RegistersToEnd()
{
    // Eight bytes a turn.
    const std::uint8_t* byte = m_bytes.data() + m_regCount;
    std::uint16_t* reg = m_regs.data() + m_regCount;
    const std::size_t n = m_count - m_regCount;
    std::uint16_t r = *reg;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (std::size_t k = 0; k < 8; ++k) {
            r = Crc16ModbusStep(r, byte[i + k]);
            reg[i + k + 1] = r;
        }
    for (; i < n; ++i) {
        r = Crc16ModbusStep(r, byte[i]);
        reg[i + 1] = r;
    }
    m_regCount = m_count;
}

void FrameScanner::Append(int length, const std::uint8_t* bytes)
{
    if (length <= 0 || !bytes)
        return;
    const auto n = static_cast<std::size_t>(length);
    Reserve(n);
    std::memcpy(m_bytes.data() + m_count, bytes, n);
    m_count += n;
    if (End() - m_start <= RX_BUFFER_LIMIT)
        return;
    // Over the limit: keep from the first start byte that could still begin a frame.
    const std::int64_t from = std::max(m_start, End() - RX_MAX_FRAME_SPAN);
    const auto* first = static_cast<const std::uint8_t*>(std::memchr(
        &m_bytes[static_cast<std::size_t>(from - m_held)], LINK_FRAME_START, static_cast<std::size_t>(End() - from)));
    m_start = first ? m_held + (first - m_bytes.data()) : End();
}

void FrameScanner::TakeDue(std::int64_t first, std::int64_t last)
{
    if (m_filed == 0)
        return;
    for (std::int64_t d = first; d <= last;) {
        const std::size_t i = Slot(d);
        const std::uint64_t bits = m_dueBits[i / 64] >> (i % 64);
        if (bits == 0) {
            d += static_cast<std::int64_t>(64 - i % 64);
            continue;
        }
        d += std::countr_zero(bits);
        if (d > last)
            break;
        for (std::int32_t n = TakeSlot(Slot(d)); n != 0;) {
            const Candidate& c = m_nodes[static_cast<std::size_t>(n - 1)].candidate;
            if (c.at >= m_start)  // else it went with a good frame or the size limit
                m_due.push_back(c);
            n = Release(n);
        }
        ++d;
    }
}

FrameScanner::Verdict FrameScanner::Look(Candidate& c, std::int64_t* dueAt) const
{
    const std::int64_t p = c.at;
    const std::int64_t end = End();
    if (p + 1 >= end) {
        *dueAt = p + 2;  // once its length byte is here
        return Verdict::Open;
    }
    const int L = At(p + 1);
    if (L < 4)
        return Verdict::Bad;
    if (p + L > end) {
        *dueAt = p + L;  // once its L bytes are here
        return Verdict::Open;
    }
    if (c.crc < 0)
        c.crc = Crc16ModbusOfSpan(RegisterAt(p), RegisterAt(p + L), static_cast<std::uint8_t>(L));
    // A CRC byte that has not arrived counts as 0.
    const int crcHigh = p + L < end ? At(p + L) : 0;
    const int crcLow = p + L + 1 < end ? At(p + L + 1) : 0;
    if (c.crc == ((crcHigh << 8) | crcLow))
        return Verdict::Good;
    if (p + L + 2 > end) {
        // It may still be good once its CRC bytes are here; with only the high one here,
        // only if the low byte of its CRC is 0.
        *dueAt = p + L == end && (c.crc & 0xFF) == 0 ? end + 1 : p + L + 2;
        return Verdict::Open;
    }
    return Verdict::Bad;
}

void FrameScanner::Decide(Candidate& c)
{
    std::int64_t dueAt = 0;
    switch (Look(c, &dueAt)) {
    case Verdict::Good:
        m_good.push_back(c.at);
        break;
    case Verdict::Open:
        File(c, dueAt);
        break;
    case Verdict::Bad:
        break;
    }
}

void FrameScanner::LookAtDue(const OnFrame& onFrame)
{
    if (m_due.empty())
        return;
    RegistersToEnd();
    m_good.clear();
    for (Candidate& c : m_due) {
        Decide(c);
    }
    HandOnGood(onFrame);
}

void FrameScanner::HandOnGood(const OnFrame& onFrame)
{
    // A verdict depends only on the bytes here, so the order of the looks does not matter;
    // the good frames, also those inside another good frame (normally rejected by their
    // CRC), are handed on in stream order, and the buffer is consumed to the end of the
    // last of them.
    if (m_good.empty())
        return;
    if (m_good.size() > 1)
        std::sort(m_good.begin(), m_good.end());
    for (std::int64_t at : m_good) {
        const int L = At(at + 1);
        std::memcpy(m_frameCopy.data(), &m_bytes[static_cast<std::size_t>(at - m_held)], static_cast<std::size_t>(L));
        std::memset(m_frameCopy.data() + L, 0, RX_COPY_PADDING);
        onFrame(m_frameCopy.data(), L);
    }
    m_start = m_good.back() + At(m_good.back() + 1);
}

void FrameScanner::DropUnneeded()
{
    // Every candidate still open starts in the last RX_MAX_FRAME_SPAN bytes, and the size
    // limit looks for a start byte there: older bytes are only counted. They are dropped
    // once they are at least as many as the bytes that stay, so moving those costs no more
    // than the bytes received.
    const std::int64_t keep = std::max(m_start, End() - RX_MAX_FRAME_SPAN);
    const std::int64_t unneeded = keep - m_held;
    if (unneeded <= 0 || unneeded < static_cast<std::int64_t>(m_count) - unneeded)
        return;
    const auto drop = static_cast<std::size_t>(unneeded);
    std::memmove(m_bytes.data(), m_bytes.data() + drop, m_count - drop);
    if (m_regCount >= drop) {
        std::memmove(m_regs.data(), m_regs.data() + drop, (m_regCount - drop + 1) * sizeof(std::uint16_t));
        m_regCount -= drop;
    } else {
        // The registers had not come this far: the run may start anywhere before the
        // candidates, so it starts anew here.
        m_regCount = 0;
    }
    m_count -= drop;
    m_held = keep;
}

void FrameScanner::PlanNextLook()
{
    m_quietUntil = 0;
    const std::int64_t end = End();
    if (m_scanned + (m_startPending ? 1 : 0) != end)
        return;  // a piece too short to look at: the next byte is scanned with it
    // Every filed candidate is due within RX_MAX_FRAME_SPAN bytes, so a turn of the ring
    // from the next position finds the first.
    std::int64_t due = end + 1 + kDueSlots;
    for (std::int64_t d = end + 1; m_filed != 0 && d < end + 1 + kDueSlots;) {
        const std::size_t i = Slot(d);
        const std::uint64_t bits = m_dueBits[i / 64] >> (i % 64);
        if (bits != 0) {
            due = d + std::countr_zero(bits);
            break;
        }
        d += static_cast<std::int64_t>(64 - i % 64);
    }
    const std::int64_t quiet =
        std::min(std::min(due, m_start + RX_BUFFER_LIMIT + 1), m_held + 2 * RX_MAX_FRAME_SPAN + 1);
    // Nor past the room there is (none before the first bytes).
    m_quietUntil = std::min(static_cast<std::size_t>(quiet - m_held), m_bytes.size());
}

void FrameScanner::Clear()
{
    m_count = m_regCount = 0;
    for (std::size_t w = 0; w < m_dueBits.size(); ++w)
        for (std::uint64_t bits = m_dueBits[w]; bits != 0; bits &= bits - 1)
            m_dueSlots[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))] = 0;
    m_dueBits.fill(0);
    m_freeNode = m_usedNodes = m_filed = 0;
    m_due.clear();
    m_good.clear();
    m_start = m_held = m_scanned = 0;
    m_startPending = false;
    m_quietUntil = 0;
}

void FrameScanner::Free() { *this = FrameScanner{}; }

void FrameScanner::FeedSlow(int length, const std::uint8_t* bytes, const OnFrame& onFrame)
{
    if (m_quietUntil != 0)
        m_scanned = m_startPending ? End() - 1 : End();
    if (length == 1 ? FeedByte(*bytes, onFrame) : length > 1 && FeedQuiet(static_cast<std::size_t>(length), bytes))
        return;
    FeedPiece(length, bytes, onFrame);
}

bool FrameScanner::FeedQuiet(std::size_t length, const std::uint8_t* bytes)
{
    // No candidate is due within the piece, and neither the size limit nor the memory held
    // is reached (see PlanNextLook); nor may a start byte in it (or the one before it) be
    // decided by the piece's last byte.
    if (!bytes || m_count + length >= m_quietUntil)
        return false;
    const std::int64_t end = End() + static_cast<std::int64_t>(length);
    const std::uint8_t* last = bytes + length - 1;
    if (m_startPending && bytes[0] >= 4 && m_scanned + bytes[0] <= end)
        return false;
    for (const auto* q = static_cast<const std::uint8_t*>(std::memchr(bytes, LINK_FRAME_START, length)); q && q < last;
         q = static_cast<const std::uint8_t*>(std::memchr(q + 1, LINK_FRAME_START, static_cast<std::size_t>(last - q))))
        if (q[1] >= 4 && End() + (q - bytes) + q[1] <= end)
            return false;

    // Each start byte is filed by its length byte (a length below 4 drops it); the last
    // byte, a start byte, waits for its length byte.
    if (m_startPending && bytes[0] >= 4)
        File({m_scanned, -1}, m_scanned + bytes[0]);
    for (const auto* q = static_cast<const std::uint8_t*>(std::memchr(bytes, LINK_FRAME_START, length)); q && q < last;
         q = static_cast<const std::uint8_t*>(std::memchr(q + 1, LINK_FRAME_START, static_cast<std::size_t>(last - q))))
        if (q[1] >= 4)
            File({End() + (q - bytes), -1}, End() + (q - bytes) + q[1]);
    std::memcpy(m_bytes.data() + m_count, bytes, length);
    m_count += length;
    m_startPending = *last == LINK_FRAME_START;
    m_scanned = m_startPending ? End() - 1 : End();
    return true;
}

bool FrameScanner::FeedByte(std::uint8_t byte, const OnFrame& onFrame)
{
    const bool due = AnyDueAt(End() + 1);
    if (m_scanned + (m_startPending ? 1 : 0) != End() || End() + 1 - m_start > RX_BUFFER_LIMIT ||
        (due && End() + 1 - m_start < 6) || m_count + 1 > m_bytes.size())
        return false;
    if (m_startPending && byte >= 4)
        File({m_scanned, -1}, m_scanned + byte);
    m_bytes[m_count++] = byte;
    m_startPending = byte == LINK_FRAME_START;
    m_scanned = m_startPending ? End() - 1 : End();
    if (due) {
        // The candidates due now, looked at where they are filed (an open one is filed
        // further on).
        RegistersToEnd();
        m_good.clear();
        for (std::int32_t n = TakeSlot(Slot(End())); n != 0;) {
            Candidate c = m_nodes[static_cast<std::size_t>(n - 1)].candidate;
            n = Release(n);
            if (c.at < m_start)
                continue;  // it went with a good frame
            Decide(c);
        }
        HandOnGood(onFrame);
    }
    if (m_count >= 2 * RX_MAX_FRAME_SPAN)
        DropUnneeded();
    PlanNextLook();
    return true;
}

void FrameScanner::FeedPiece(int length, const std::uint8_t* bytes, const OnFrame& onFrame)
{
    m_startPending = false;  // the search below takes the start byte
    Append(length, bytes);
    if (Length() < 6) {
        DropUnneeded();
        PlanNextLook();
        return;
    }

    // The candidates to look at: the waiting ones whose bytes have come, and the start
    // bytes among the bytes not searched yet.
    m_due.clear();
    TakeDue(m_scanned + 1, std::min(End(), m_scanned + kDueSlots));
    const std::int64_t from = std::max(m_scanned, m_start);
    if (from < End()) {
        const std::uint8_t* data = m_bytes.data();
        const std::uint8_t* q = data + (from - m_held);
        const std::uint8_t* last = data + m_count;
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
    m_scanned = End();
    LookAtDue(onFrame);
    DropUnneeded();
    PlanNextLook();
}
