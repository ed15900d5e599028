// The receive side's second step: what one good frame from the unit says, as a plain value.
// Decoding reads the frame's bytes and nothing else; applying the value to the link's state
// is the third step (ApplyLinkReply).
#pragma once

#include "device/protocol/link_protocol.h"

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

struct ParamItem {
    int number;
    std::uint16_t value;
};

namespace reply {
struct Identity {  // LINK_CMD_IDENTIFY, model form
    int deviceId;
    int version;  // 0 when the reply carries none
};
struct LockMask {  // LINK_CMD_IDENTIFY, lock form (first byte 1 or 2)
    int presetLimit;
    std::uint32_t mask;  // bit m: preset m locked
};
struct RecallAck {    // LINK_CMD_RECALL_PRESET
    int preset = -1;  // the preset the reply names; -1 when it names none
};
struct WriteEcho {  // whole items only
    std::vector<ParamItem> items;
};
struct Values {  // read replies and the streamed image; whole items only
    std::vector<ParamItem> items;
};
struct Name {         // LINK_CMD_READ_PRESET_NAME
    int preset;       // 1..7
    PresetName name;  // at most 25 bytes, trailing blanks and control bytes removed
};
struct CheckBlock {
    bool stored;  // the count was 1..25: the bytes, zero-filled, replace the check block
    std::array<std::uint8_t, CHECK_BLOCK_SIZE> bytes;
};
struct CheckWrite {
    int count;                        // as the unit sent it
    std::vector<std::uint8_t> bytes;  // the bytes of a count 1..25 that the frame holds
};
struct DeviceInfo {
    bool stored;  // the count was 1..20
    std::array<std::uint8_t, DEVICE_INFO_SIZE> bytes;
};
struct NameSaved {    // LINK_CMD_STORE_PRESET_NAME
    int preset = -1;  // the preset the reply names; -1 when it names none
};
struct CallAlt {};
struct SaveAlt {};
struct WifiText {
    std::vector<std::uint8_t> text;  // without the reply's two trailing bytes
};
struct Block {  // LINK_CMD_READ_PRESET_BLOCK
    int preset;
    int start;
    std::vector<std::uint16_t> values;  // as many as the count claims and the frame holds
};
struct BlockAck {  // LINK_CMD_WRITE_PRESET_BLOCK
    int preset;
    int count;
    int start;
};
struct NameWritten {  // LINK_CMD_WRITE_PRESET_NAME
    int preset;       // -1 when the reply names none
};
struct Firmware {
    int ack;
};
}  // namespace reply

// std::monostate: a command this program does not take, or a reply too short for its form.
using LinkReply =
    std::variant<std::monostate, reply::Identity, reply::LockMask, reply::RecallAck, reply::WriteEcho, reply::Values,
                 reply::Name, reply::CheckBlock, reply::CheckWrite, reply::DeviceInfo, reply::NameSaved, reply::CallAlt,
                 reply::SaveAlt, reply::WifiText, reply::Block, reply::BlockAck, reply::NameWritten, reply::Firmware>;

// Decodes a good frame of `length` bytes (start byte, length byte, command, payload; CRC not
// included). Reads nothing beyond frame[length - 1].
LinkReply DecodeLinkFrame(const std::uint8_t* frame, int length);
