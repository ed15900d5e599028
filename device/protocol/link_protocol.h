// What the PC and the unit say to each other: frame layout, command codes and the command
// words agreed with the unit. The simulated unit of the tests includes this same header.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::uint8_t LINK_FRAME_START = 0x80;
inline constexpr int LINK_FRAME_OVERHEAD = 5;  // start, length, command, CRC high, CRC low

inline constexpr std::uint8_t LINK_CMD_IDENTIFY = 0x00;
inline constexpr std::uint8_t LINK_CMD_RECALL_PRESET = 0x01;
inline constexpr std::uint8_t LINK_CMD_WRITE_PARAMS = 0x03;
inline constexpr std::uint8_t LINK_CMD_READ_PRESET_NAME = 0x04;
inline constexpr std::uint8_t LINK_CMD_READ_PARAMS = 0x06;
inline constexpr std::uint8_t LINK_CMD_CHECK_BLOCK = 0x0B;
inline constexpr std::uint8_t LINK_CMD_CHECK_WRITE = 0x0C;
inline constexpr std::uint8_t LINK_CMD_DEVICE_INFO = 0x0E;
inline constexpr std::uint8_t LINK_CMD_STORE_PRESET_NAME = 0x10;
inline constexpr std::uint8_t LINK_CMD_CALL_ALT = 0x20;
inline constexpr std::uint8_t LINK_CMD_SAVE_ALT = 0x21;
inline constexpr std::uint8_t LINK_CMD_WIFI_TEXT = 0x57;
inline constexpr std::uint8_t LINK_CMD_READ_PRESET_BLOCK = 0x5A;
inline constexpr std::uint8_t LINK_CMD_WRITE_PRESET_BLOCK = 0x5B;
inline constexpr std::uint8_t LINK_CMD_WRITE_PRESET_NAME = 0x5C;
inline constexpr std::uint8_t LINK_CMD_DUMP_ALL = 0xF0;
inline constexpr std::uint8_t LINK_CMD_FW_FINISH = 0xFC;
inline constexpr std::uint8_t LINK_CMD_FW_START = 0xFE;
inline constexpr std::uint8_t LINK_CMD_FW_BLOCK = 0xFF;

inline constexpr int LINK_MAX_WRITE_ITEMS = 24;   // items of one write frame
inline constexpr int LINK_MAX_READ_ITEMS = 25;    // numbers of one read frame
inline constexpr int LINK_MAX_BLOCK_VALUES = 50;  // values of one preset block
inline constexpr int PRESET_NAME_SIZE = 25;       // a name as kept on the PC
inline constexpr int PRESET_NAME_SENT = 20;       // name bytes a frame carries
inline constexpr int PRESET_COUNT = 7;
// The presets whose names every name read asks for (the preset manager's rows); the seventh's
// name is asked for when the unit runs it.
inline constexpr int PRESET_NAME_SLOTS = 6;
inline constexpr int CHECK_BLOCK_SIZE = 25;
inline constexpr int DEVICE_INFO_SIZE = 20;

// A preset name as kept on the PC: bytes in the unit's code page, zero-filled.
using PresetName = std::array<std::uint8_t, PRESET_NAME_SIZE>;

// The unit's model code and the probe value that also ends identification.
inline constexpr int UNIT_MODEL_CODE = 0x274E;
inline constexpr std::uint16_t UNIT_PROBE_IDENTIFIED = 0x0FFF;

// Command words written to the device command register (4049).
inline constexpr std::uint16_t UNIT_CMD_FACTORY_RESET = 0xA55A;
inline constexpr std::uint8_t UNIT_CMD_DELETE_PRESET = 0xDE;  // high byte; the preset in the low byte

// Host presence register values that mean "no other host": none, or this program (the
// value its heartbeat writes). On link type 4 the unit shows this program as 3 instead.
inline constexpr std::uint16_t HOST_PRESENCE_FREE = 0;
inline constexpr std::uint16_t HOST_PRESENCE_THIS_HOST = 1;
inline constexpr std::uint16_t HOST_PRESENCE_THIS_HOST_LINK4 = 3;
