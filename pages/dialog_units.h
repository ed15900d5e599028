// Dialog templates are laid out in dialog units: a quarter of the dialog font's average
// character width across, an eighth of its height down. The dialogs use the base units of
// an 8-point dialog font at 96 dpi, 6 x 13 pixels.
#pragma once

inline constexpr int DIALOG_BASE_UNIT_X = 6;
inline constexpr int DIALOG_BASE_UNIT_Y = 13;

// Template values are not negative; the pixels are rounded to the nearest, halves up.
inline constexpr int DluToPixelsX(int x) { return (x * DIALOG_BASE_UNIT_X + 2) / 4; }
inline constexpr int DluToPixelsY(int y) { return (y * DIALOG_BASE_UNIT_Y + 4) / 8; }

struct DluRect {
    int x, y, width, height;
};
struct PixelRect {
    int x, y, width, height;
};
inline constexpr PixelRect DluToPixels(DluRect r)
{
    return PixelRect{DluToPixelsX(r.x), DluToPixelsY(r.y), DluToPixelsX(r.width), DluToPixelsY(r.height)};
}
