// A message parameter as an index: the whole value is compared before it is narrowed, so
// high bits never make a small number out of a large one (2^32 + 62 is not item 62).
#pragma once

#include "platform/win_types.h"

// -1 for anything outside 0..INT_MAX.
inline constexpr int MessageIndex(WPARAM v) { return v <= 0x7FFFFFFFu ? static_cast<int>(v) : -1; }
inline constexpr int MessageIndex(LPARAM v) { return v >= 0 && v <= 0x7FFFFFFF ? static_cast<int>(v) : -1; }
