// Frames on USB HID: each frame travels as a packet {0xAE, 0x1E, length high, length low,
// 0xC8, frame}, cut into 65-byte reports (report id 0, then 64 packet bytes, the last
// report padded with zeros).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

inline constexpr int HID_PACKET_HEADER = 5;
// The fixed bytes of a packet header: bytes 0, 1 and 4 (2 and 3 hold the frame length).
inline constexpr std::uint8_t HID_PACKET_MARK0 = 0xAE;
inline constexpr std::uint8_t HID_PACKET_MARK1 = 0x1E;
inline constexpr std::uint8_t HID_PACKET_MARK4 = 0xC8;
inline constexpr int HID_REPORT_DATA = 64;
inline constexpr int HID_ASSEMBLY_SIZE = 1024;

using HidReport = std::array<std::uint8_t, 65>;

std::vector<std::uint8_t> BuildHidPacket(int m, const std::uint8_t* frame);
std::vector<HidReport> SplitIntoReports(const std::vector<std::uint8_t>& packet);

// Collects input reports into packets and hands each complete frame on.
class HidPacketAssembler {
public:
    using Deliver = std::function<void(int length, const std::uint8_t* bytes)>;
    explicit HidPacketAssembler(Deliver deliver) : m_deliver(std::move(deliver)) {}

    // One report as read: byteCount includes the report id in report[0].
    void OnReport(const std::uint8_t* report, int byteCount);
    void Reset();

private:
    Deliver m_deliver;
    std::array<std::uint8_t, HID_ASSEMBLY_SIZE> m_buffer{};
    int m_collected = 0;
    int m_length = 0;  // frame length of the packet being collected; 0: none
};
