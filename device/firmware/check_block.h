// Writing back the 25-byte check block the unit last reported.
#pragma once

#include "device/protocol/link_protocol.h"

// Sends g_CheckBlock with up to three tries until the unit confirms it; shows the outcome.
// 1 on success, else 0. Link thread.
int WriteCheckBlock();

inline constexpr int CHECK_WRITE_TRIES = 3;
// g_AckCheckBlock after the unit confirmed the write.
inline constexpr int CHECK_WRITE_CONFIRMED = LINK_CMD_CHECK_WRITE;
