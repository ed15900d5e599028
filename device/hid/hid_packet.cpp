/*
 * Turns one frame into a wire packet and cuts that packet into 65-byte reports for sending. On the
 * receive side, it rebuilds packets from incoming reports. BuildHidPacket's output feeds
 * SplitIntoReports. HidPacketAssembler keeps m_buffer, m_length and m_collected between OnReport
 * calls and calls m_deliver once for each frame it completes.
 */
#include "device/hid/hid_packet.h"

#include <algorithm>
#include <cstring>

std::vector<std::uint8_t> BuildHidPacket(int m, const std::uint8_t* frame)
{
    // The packet is the frame plus the 5 header bytes. For m=300 the packet is 305 bytes, with
    // byte 2 = 0x01 and byte 3 = 0x2C (1*256+44).
    std::vector<std::uint8_t> packet(static_cast<std::size_t>(m + HID_PACKET_HEADER));
    packet[0] = HID_PACKET_MARK0;
    packet[1] = HID_PACKET_MARK1;
    packet[2] = static_cast<std::uint8_t>(m >> 8);
    packet[3] = static_cast<std::uint8_t>(m & 0xFF);
    packet[4] = HID_PACKET_MARK4;
    if (m > 0)
        std::memcpy(packet.data() + HID_PACKET_HEADER, frame, static_cast<std::size_t>(m));
    return packet;
}

std::vector<HidReport> SplitIntoReports(const std::vector<std::uint8_t>& packet)
{
    std::vector<HidReport> reports;
    // A 305-byte packet gives five reports: four carry 64 bytes and the last carries 49, then
    // zeros. Byte 0 of each report stays 0 as the report id.
    for (std::size_t sent = 0; sent < packet.size(); sent += HID_REPORT_DATA) {
        HidReport report{};
        const std::size_t n = std::min<std::size_t>(HID_REPORT_DATA, packet.size() - sent);
        std::memcpy(report.data() + 1, packet.data() + sent, n);
        reports.push_back(report);
    }
    return reports;
}

void HidPacketAssembler::Reset()
{
    m_collected = 0;
    m_length = 0;
}

void HidPacketAssembler::OnReport(const std::uint8_t* report, int byteCount)
{
    std::uint8_t copy[75] = {};
    // k is the count of packet bytes after the report id, capped at 64. Because copy starts
    // zeroed, bytes past k read as 0, so a short report cannot match the header marks by leftover
    // data.
    const int k = std::clamp(byteCount - 1, 0, HID_REPORT_DATA);
    if (byteCount >= 2)
        std::memcpy(copy, report + 1, static_cast<std::size_t>(k));

    if (copy[0] == HID_PACKET_MARK0 && copy[1] == HID_PACKET_MARK1 && copy[4] == HID_PACKET_MARK4) {
        // A new packet; an unfinished one is dropped. One longer than the assembly buffer
        // cannot be collected and is ignored with its continuations.
        const int length = copy[2] * 256 + copy[3];
        m_buffer.fill(0);
        m_length = length <= HID_ASSEMBLY_SIZE ? length : 0;
        // Only bytes after the header are frame bytes. A full report gives k=64, so first=min(59,
        // m_length). An oversized length leaves m_length 0, so first is 0.
        const int first = k < HID_PACKET_HEADER ? 0 : std::min(k - HID_PACKET_HEADER, m_length);
        std::memcpy(m_buffer.data(), copy + HID_PACKET_HEADER, static_cast<std::size_t>(first));
        m_collected = first;
    } else {
        if (m_length == 0)
            return;  // a stray report between packets
        // Past 960 collected bytes, collection restarts at offset 0, so the 64-byte copy stays
        // inside the 1024-byte buffer.
        if (m_collected > HID_ASSEMBLY_SIZE - HID_REPORT_DATA)
            m_collected = 0;
        std::memcpy(m_buffer.data() + m_collected, copy, static_cast<std::size_t>(k));
        m_collected += k;
    }
    // With m_length 100, the first report collects 59 bytes and the second adds 64, making 123 ≥
    // 100, so 100 bytes are delivered. The zero padding beyond them is never handed on.
    if (m_length != 0 && m_collected >= m_length) {
        const int length = m_length;
        // Handed on once; reports until the next packet start are strays.
        m_length = 0;
        m_collected = 0;
        m_deliver(length, m_buffer.data());
    }
}
