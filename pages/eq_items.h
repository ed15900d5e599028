// Items of the EQ and crossover page: the lParam of its WM_PAGE_VALUE, the argument of its
// GetItemValue and ShowItemValue, and its order for keyboard navigation.
#pragma once

inline constexpr int EQ_ITEM_FREQ = 0;   // + band 0..30
inline constexpr int EQ_ITEM_Q = 31;     // + band
inline constexpr int EQ_ITEM_GAIN = 62;  // + band
inline constexpr int EQ_ITEM_HP_FREQ = 93;
inline constexpr int EQ_ITEM_HP_TYPE = 94;
inline constexpr int EQ_ITEM_LP_FREQ = 96;
inline constexpr int EQ_ITEM_LP_TYPE = 97;
inline constexpr int EQ_ITEM_LIM_THRESHOLD = 99;
inline constexpr int EQ_ITEM_LIM_ATTACK = 100;
inline constexpr int EQ_ITEM_LIM_RELEASE = 101;
// RefreshText takes items 0..EQ_TEXT_ITEM_LAST.
inline constexpr int EQ_TEXT_ITEM_LAST = 118;
