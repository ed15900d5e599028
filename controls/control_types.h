// Small shared words of the custom controls: rectangles, colours in the two layouts the
// controls use, a rectangle of a drawing step, and truncation toward zero.
#pragma once

#include "platform/win_types.h"

#include <cmath>
#include <cstdint>
#include <limits>

using COLORREF = std::uint32_t;  // 0x00BBGGRR
using ARGB = std::uint32_t;      // 0xAARRGGBB

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;
};

inline int RectWidth(const RECT& r) { return r.right - r.left; }
inline int RectHeight(const RECT& r) { return r.bottom - r.top; }
// Left and top edges inside, right and bottom edges outside.
inline bool PtInRect(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// A rectangle of one drawing step: source in skin pixels or destination in client pixels.
struct RectF {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    friend bool operator==(const RectF&, const RectF&) = default;
};

// One piece of a skin drawn stretched from src (skin pixels) to dst (client pixels).
struct SkinPiece {
    RectF src;
    RectF dst;
};

// Truncation toward zero into an int; NaN gives 0 and values beyond the int range stop at
// its ends (the controls feed it quotients of user geometry).
inline int TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

inline int ClampInt(int v, int lo, int hi)
{
    if (v < lo)
        v = lo;
    if (v > hi)
        v = hi;
    return v;
}

// Colour parts.
inline constexpr int ArgbAlpha(ARGB c) { return static_cast<int>((c >> 24) & 0xFF); }
inline constexpr int ArgbRed(ARGB c) { return static_cast<int>((c >> 16) & 0xFF); }
inline constexpr int ArgbGreen(ARGB c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int ArgbBlue(ARGB c) { return static_cast<int>(c & 0xFF); }
inline constexpr int RefRed(COLORREF c) { return static_cast<int>(c & 0xFF); }
inline constexpr int RefGreen(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int RefBlue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }
inline constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
