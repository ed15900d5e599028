// The receive side's first step: bytes from the unit wait in a buffer until they form good
// frames (start byte, length byte L >= 4, CRC-16/MODBUS of the L bytes after them), which
// are handed on in order.
#pragma once

#include "device/protocol/crc16.h"
#include "device/protocol/link_protocol.h"

#include <algorithm>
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
// have arrived (its length byte, then its L bytes, then each of its CRC bytes) and never
// again once it is found bad; its CRC follows in a few steps from a running CRC register
// over the stream. So the scan costs the same per byte however the stream is cut into
// pieces and however many start bytes it holds. Bytes that can no longer belong to any
// candidate are not stored: the buffer still counts them (they go with the next good
// frame, like any bytes before it), but between feeds it holds at most
// 2 x RX_MAX_FRAME_SPAN bytes.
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
        // A stream that comes a byte at a time: a byte that no candidate waits for is only
        // stored, and a start byte is left for the next byte, its length byte, which files
        // it. A byte that candidates wait for is looked at with them, without the search.
        if (length == 1 && m_count + 1 < m_quietUntil) {
            // The scan is up to date (m_scanned follows from the bytes held: see FeedSlow).
            const std::uint8_t b = *bytes;
            if (m_startPending && b >= 4)
                File({End() - 1, -1}, End() - 1 + b);  // open until its L bytes are here
            m_bytes[m_count++] = b;
            m_startPending = b == LINK_FRAME_START;
            return;
        }
        FeedSlow(length, bytes, onFrame);
    }
    // Bytes received and not yet dropped with a good frame or by the size limit.
    int Length() const { return static_cast<int>(End() - m_start); }
    // Bytes of them held in memory.
    int Stored() const { return static_cast<int>(m_count); }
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
    // Open candidates are filed by the position at which they are next looked at, never
    // more than RX_MAX_FRAME_SPAN bytes ahead of the last scan: a ring of slots, with a bit
    // for each slot that holds any. A slot holds a list of nodes from a pool of the
    // object's own: each filed candidate starts in the last RX_MAX_FRAME_SPAN bytes, so
    // there are never more than that many.
    static constexpr int kDueSlots = 512;
    static_assert(kDueSlots > RX_MAX_FRAME_SPAN && kDueSlots % 64 == 0 && (kDueSlots & (kDueSlots - 1)) == 0);
    static constexpr int kNodes = 512;
    static_assert(kNodes > RX_MAX_FRAME_SPAN);
    struct Node {
        Candidate candidate;
        std::int32_t next;  // the slot's next node + 1; 0 ends the list
    };

    void FeedSlow(int length, const std::uint8_t* bytes, const OnFrame& onFrame);
    // A piece, when the scan is up to date and no candidate can be decided with it: its
    // start bytes are only filed. False leaves it to FeedPiece.
    bool FeedQuiet(std::size_t length, const std::uint8_t* bytes);
    // One byte, when the scan is up to date and the byte needs no more than looks at the
    // candidates due with it; false leaves it to FeedPiece.
    bool FeedByte(std::uint8_t byte, const OnFrame& onFrame);
    void FeedPiece(int length, const std::uint8_t* bytes, const OnFrame& onFrame);
    void Append(int length, const std::uint8_t* bytes);
    // Moves the candidates due at positions first..last (no more than kDueSlots) to m_due.
    void TakeDue(std::int64_t first, std::int64_t last);
    // Looks at the candidates in m_due, files the open ones and hands on the good ones.
    void LookAtDue(const OnFrame& onFrame);
    // Hands on the good frames in m_good and consumes the buffer to the end of the last.
    void HandOnGood(const OnFrame& onFrame);
    // Decides a candidate if its bytes allow; an open one gets the position at which it
    // is looked at again.
    Verdict Look(Candidate& c, std::int64_t* dueAt) const;
    // Looks at a candidate: a good frame is kept for handing on, an open one filed for later.
    void Decide(Candidate& c);
    // Position after the last byte.
    std::int64_t End() const { return m_held + static_cast<std::int64_t>(m_count); }
    std::uint8_t At(std::int64_t position) const { return m_bytes[static_cast<std::size_t>(position - m_held)]; }
    std::uint16_t RegisterAt(std::int64_t position) const
    {
        return m_regs[static_cast<std::size_t>(position - m_held)];
    }
    static std::size_t Slot(std::int64_t position) { return static_cast<std::size_t>(position & (kDueSlots - 1)); }
    bool AnyDueAt(std::int64_t position) const
    {
        const std::size_t i = Slot(position);
        return (m_dueBits[i / 64] >> (i % 64)) & 1;
    }
    void File(const Candidate& c, std::int64_t dueAt)
    {
        std::int32_t n = m_freeNode;  // + 1
        if (n != 0)
            m_freeNode = m_nodes[static_cast<std::size_t>(n - 1)].next;
        else
            n = ++m_usedNodes;
        const std::size_t i = Slot(dueAt);
        m_nodes[static_cast<std::size_t>(n - 1)] = {c, m_dueSlots[i]};
        m_dueSlots[i] = n;
        m_dueBits[i / 64] |= std::uint64_t{1} << (i % 64);
        ++m_filed;
        m_quietUntil = std::min(m_quietUntil, static_cast<std::size_t>(dueAt - m_held));
    }
    // Empties a slot and returns its list; the caller puts the nodes back in the pool.
    std::int32_t TakeSlot(std::size_t i)
    {
        const std::int32_t list = m_dueSlots[i];
        m_dueSlots[i] = 0;
        m_dueBits[i / 64] &= ~(std::uint64_t{1} << (i % 64));
        return list;
    }
    // Puts a node of a taken list back in the pool; returns the next one.
    std::int32_t Release(std::int32_t n)
    {
        Node& node = m_nodes[static_cast<std::size_t>(n - 1)];
        const std::int32_t next = node.next;
        node.next = m_freeNode;
        m_freeNode = n;
        --m_filed;
        return next;
    }
    // Makes room for more bytes after the m_count held.
    void Reserve(std::size_t more);
    // Brings the CRC registers up to the last byte.
    void RegistersToEnd();
    void DropUnneeded();
    // Sets m_quietUntil after a scan.
    void PlanNextLook();

    // The bytes from position m_held on: m_count of them, in an array kept at its capacity.
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_count = 0;
    // The register of one CRC run over the bytes, before each byte up to m_regCount (and
    // after the byte before it): any candidate's CRC follows from two of them. They are
    // brought up to date only when a candidate is looked at.
    std::vector<std::uint16_t> m_regs;
    std::size_t m_regCount = 0;
    std::array<std::uint8_t, 255 + RX_COPY_PADDING> m_frameCopy{};  // the frame being handed on, zero-padded
    std::array<std::int32_t, kDueSlots> m_dueSlots{};               // first node + 1 of each slot's list, 0 for none
    std::array<std::uint64_t, kDueSlots / 64> m_dueBits{};          // the slots that hold any
    std::array<Node, kNodes> m_nodes{};
    std::int32_t m_freeNode = 0;       // first node + 1 of the free list
    std::int32_t m_usedNodes = 0;      // nodes ever taken from the pool
    std::int32_t m_filed = 0;          // candidates in the slots
    std::vector<Candidate> m_due;      // the candidates of one scan
    std::vector<std::int64_t> m_good;  // the good frames among them
    std::int64_t m_start = 0;          // position of the buffer's first byte
    std::int64_t m_held = 0;           // position of m_bytes[0]
    std::int64_t m_scanned = 0;        // the start bytes before it are candidates, and those due by it were looked at
    bool m_startPending = false;       // the last byte is a start byte, and m_scanned is its position
    // A single byte that brings m_count below this needs only to be stored: no candidate is
    // due, and neither the size limit nor the memory held is reached. 0 when the next byte
    // goes the long way; otherwise the scan is up to date, and m_scanned is brought up to
    // the bytes stored when that byte comes.
    std::size_t m_quietUntil = 0;
};
