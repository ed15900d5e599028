// What the unit's registers mean: the numbers with a role of their own, and the table of
// each output channel's fields.
#pragma once

#include <array>

inline constexpr int PARAM_PROBE = 0;
inline constexpr int PARAM_MIX_BASE = 3;  // output column c, input row r at 3 + 18c + r
inline constexpr int PARAM_MASTER_VOLUME = 1829;
inline constexpr int PARAM_VOL_BT = 1830;
inline constexpr int PARAM_VOL_USB = 1831;
inline constexpr int PARAM_VOL_OPT_COAX = 1832;
inline constexpr int PARAM_CH_LEVEL = 1833;  // + ch
inline constexpr int PARAM_CH_DELAY = 1849;  // + ch
inline constexpr int PARAM_MASTER_MUTE = 1865;
inline constexpr int PARAM_CH_MUTE = 1866;          // + ch
inline constexpr int PARAM_CH_SPEAKER_TYPE = 1882;  // + ch
inline constexpr int PARAM_LOCK = 1899;
inline constexpr int PARAM_LIM_ATTACK = 1917;     // + 4ch
inline constexpr int PARAM_LIM_RELEASE = 1918;    // + 4ch
inline constexpr int PARAM_LIM_THRESHOLD = 1919;  // + 4ch
inline constexpr int PARAM_HP_TYPE = 1980;        // + 2ch
inline constexpr int PARAM_HP_FREQ = 1981;        // + 2ch
inline constexpr int PARAM_LP_TYPE = 2012;        // + 2ch
inline constexpr int PARAM_LP_FREQ = 2013;        // + 2ch
inline constexpr int PARAM_EQ_BASE = 2044;        // + 124ch + 4b + (0 type, 1 frequency, 2 gain, 3 Q)
inline constexpr int PARAM_PRESET_COMMIT = 4029;
inline constexpr int PARAM_BRIDGE = 4031;
inline constexpr int PARAM_MAIN_SOURCE = 4037;
inline constexpr int PARAM_SRC_ATTENUATION = 4041;
inline constexpr int PARAM_PASSWORD_HI = 4042;
inline constexpr int PARAM_PASSWORD_LO = 4043;
inline constexpr int PARAM_CUR_PRESET = 4045;
inline constexpr int PARAM_PRESET_CMD = 4046;
inline constexpr int PARAM_HOST_PRESENCE = 4047;
inline constexpr int PARAM_NOISE_GATE = 4048;
inline constexpr int PARAM_DEVICE_CMD = 4049;
inline constexpr int PARAM_BOOT_SOURCE = 4050;
inline constexpr int PARAM_3D = 4051;
inline constexpr int PARAM_DBB = 4052;
inline constexpr int PARAM_DBASS = 4055;  // PC side only, never sent

inline constexpr int PRESET_CMD_FLAG_RECALL = 0x600;
// In the preset command register's high byte: a read of the name of the preset in the low
// byte, sent as a name request instead of a write.
inline constexpr int PRESET_CMD_FLAG_READ_NAME = 0x500;

inline constexpr int OUTPUT_CHANNELS = 16;
inline constexpr int EQ_BANDS = 31;
inline constexpr int CHANNEL_FIELDS = 136;

// Fields of g_ChannelParamMap beyond the 124 band fields (4b + item).
inline constexpr int SLOT_LEVEL = 124;
inline constexpr int SLOT_MUTE = 125;
inline constexpr int SLOT_LP_FREQ = 126;
inline constexpr int SLOT_LP_TYPE = 127;
inline constexpr int SLOT_HP_FREQ = 129;
inline constexpr int SLOT_HP_TYPE = 130;
inline constexpr int SLOT_DELAY = 132;
inline constexpr int SLOT_LIM_THRESHOLD = 133;
inline constexpr int SLOT_LIM_ATTACK = 134;
inline constexpr int SLOT_LIM_RELEASE = 135;

// Parameter number of field k of output channel ch; 0 where the field has none.
using ChannelMap = std::array<std::array<int, CHANNEL_FIELDS>, OUTPUT_CHANNELS>;
extern const ChannelMap g_ChannelParamMap;
