// Dialog templates are laid out in dialog units: a quarter of the dialog font's average
// character width across, an eighth of its height down. The base units come from the font
// the dialog is drawn in (its average width over "A".."Z" "a".."z" and its height), so a
// wider font gives a wider dialog and the texts keep their room. The reference units, 6 x 13,
// are those of an 8-point dialog font of the original platform at 96 dpi: pixel positions
// written for that font are scaled by the ratio of the two.
#pragma once

struct DialogBaseUnits {
    int x = 6;   // average character width, pixels
    int y = 13;  // character height, pixels
};

inline constexpr DialogBaseUnits REFERENCE_BASE_UNITS{6, 13};

// From the font's metrics: the advance of the 52 letters "A".."Z" "a".."z" and the height,
// in pixels. The average is rounded to the nearest whole pixel, halves up.
inline constexpr DialogBaseUnits BaseUnitsFromMetrics(int alphabetAdvance, int height)
{
    return DialogBaseUnits{(alphabetAdvance / 26 + 1) / 2, height};
}

// Template values are not negative; the pixels are rounded to the nearest, halves up.
inline constexpr int DluToPixelsX(int x, DialogBaseUnits u = REFERENCE_BASE_UNITS) { return (x * u.x + 2) / 4; }
inline constexpr int DluToPixelsY(int y, DialogBaseUnits u = REFERENCE_BASE_UNITS) { return (y * u.y + 4) / 8; }

// Pixels written for the reference font, in the font at hand (rounded as above).
inline constexpr int ReferencePixelsX(int px, DialogBaseUnits u)
{
    return (px * u.x + REFERENCE_BASE_UNITS.x / 2) / REFERENCE_BASE_UNITS.x;
}
inline constexpr int ReferencePixelsY(int py, DialogBaseUnits u)
{
    return (py * u.y + REFERENCE_BASE_UNITS.y / 2) / REFERENCE_BASE_UNITS.y;
}

struct DluRect {
    int x, y, width, height;
};
struct PixelRect {
    int x, y, width, height;
};
inline constexpr PixelRect DluToPixels(DluRect r, DialogBaseUnits u = REFERENCE_BASE_UNITS)
{
    return PixelRect{DluToPixelsX(r.x, u), DluToPixelsY(r.y, u), DluToPixelsX(r.width, u), DluToPixelsY(r.height, u)};
}
