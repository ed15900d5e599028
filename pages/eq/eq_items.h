// Items of the EQ and crossover page: the lParam of its WM_PAGE_VALUE, the argument of its
// GetItemValue and ShowItemValue, and its order for keyboard navigation.
#pragma once

inline constexpr int EQ_ITEM_FREQ = 0;   // + band 0..30
inline constexpr int EQ_ITEM_Q = 31;     // + band
inline constexpr int EQ_ITEM_GAIN = 62;  // + band
inline constexpr int EQ_ITEM_HP_FREQ = 93;
inline constexpr int EQ_ITEM_HP_TYPE = 94;
inline constexpr int EQ_ITEM_HP_SLOPE = 95;  // a focus position only; its value is the type item's
inline constexpr int EQ_ITEM_LP_FREQ = 96;
inline constexpr int EQ_ITEM_LP_TYPE = 97;
inline constexpr int EQ_ITEM_LP_SLOPE = 98;  // a focus position only
inline constexpr int EQ_ITEM_LIM_THRESHOLD = 99;
inline constexpr int EQ_ITEM_LIM_ATTACK = 100;
inline constexpr int EQ_ITEM_LIM_RELEASE = 101;
// The last item of keyboard navigation.
inline constexpr int EQ_ITEM_LAST = 101;
inline constexpr int EQ_BAND_ITEMS = 31;  // items per band group (frequency, Q, gain)

// Items of RefreshText that carry texts.
inline constexpr int EQ_TEXT_HIGH_PASS = 103;
inline constexpr int EQ_TEXT_HP_FREQ = 104;
inline constexpr int EQ_TEXT_HP_TYPE = 105;  // also refills the high-pass type list
inline constexpr int EQ_TEXT_HP_SLOPE = 106;
inline constexpr int EQ_TEXT_LOW_PASS = 107;
inline constexpr int EQ_TEXT_LP_FREQ = 108;
inline constexpr int EQ_TEXT_LP_TYPE = 109;  // also refills the low-pass type list
inline constexpr int EQ_TEXT_LP_SLOPE = 110;
inline constexpr int EQ_TEXT_LIMITER = 111;
inline constexpr int EQ_TEXT_LIM_THRESHOLD = 112;
inline constexpr int EQ_TEXT_LIM_ATTACK = 113;
inline constexpr int EQ_TEXT_LIM_RELEASE = 114;
inline constexpr int EQ_TEXT_RESET = 115;
inline constexpr int EQ_TEXT_BYPASS = 116;
inline constexpr int EQ_TEXT_MODE = 117;
inline constexpr int EQ_TEXT_ROWS = 118;
// RefreshText takes items 0..EQ_TEXT_ITEM_LAST.
inline constexpr int EQ_TEXT_ITEM_LAST = 118;
