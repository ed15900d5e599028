/*
 * Computes design-pixel rectangles for the mixer's controls and passes them through MixScaledRect;
 * the background pictures are returned as unscaled top-left points for the painter to scale.
 * Column c moves right by 88c and a place moves down by 65 per place. A cell's three controls are
 * laid out around the toggle's x.
 */
#include "pages/mixer/mixer_layout.h"

#include <algorithm>

namespace {

constexpr int kTileX = 90;  // tile of column 0
constexpr int kTileY = 12;  // tile of place 0
constexpr int kCellX = 94;  // the toggle of column 0
constexpr int kRowPlateX = 67;

// Converts (left, top, width, height) into a RECT holding right and bottom edges.
constexpr RECT Sized(int left, int top, int width, int height) { return RECT{left, top, left + width, top + height}; }

}  // namespace

// Width is truncated on its own rather than derived from the right edge, so all columns get equal
// widths. Example: {90, 12, 178, 77} at 0.5 gives x 45, y 6, right 45 + 44 = 89, bottom 6 +
// trunc(32.5) = 38.
RECT MixScaledRect(const RECT& design, double sx, double sy, bool shown)
{
    const int x = TruncToInt(design.left * sx);
    const int y = shown ? TruncToInt(design.top * sy) : MIX_PARKED_Y;
    return RECT{x, y, x + TruncToInt(RectWidth(design) * sx), y + TruncToInt(RectHeight(design) * sy)};
}

RECT MixRowLabelRect(int place, double sx, double sy)
{
    // A hidden row (place −1) is clamped to place 0 only to build a rectangle; shown is false, so
    // it gets parked.
    return MixScaledRect(Sized(2, 22 + MIX_ROW_PITCH * std::max(place, 0), 65, 23), sx, sy, place >= 0);
}

RECT MixColumnLabelRect(int column, int shownRows, bool shown, double sx, double sy)
{
    return MixScaledRect(Sized(kTileX + MIX_COLUMN_PITCH * column, shownRows * MIX_ROW_PITCH + 27, 88, 23), sx, sy,
                         shown);
}

MixCellRects MixCellRectsAt(int column, int place, double sx, double sy)
{
    // Example column 1, place 2: x0 = 182, y = 130, giving box (219, 145, 259, 162), toggle (182,
    // 145, 216, 162) and fader (178, 173, 264, 187).
    const int x0 = kCellX + MIX_COLUMN_PITCH * column;
    const int y = MIX_ROW_PITCH * std::max(place, 0);
    const bool shown = place >= 0;
    return MixCellRects{
        MixScaledRect(Sized(x0 + 37, y + 15, 40, 17), sx, sy, shown),
        MixScaledRect(Sized(x0, y + 15, 34, 17), sx, sy, shown),
        MixScaledRect(Sized(x0 - 4, y + 43, 86, 14), sx, sy, shown),
    };
}

RECT MixPageButtonRect(int button, bool shown, double sx, double sy)
{
    // Button 0 sits at y 775 and button 1 at y 805.
    return MixScaledRect(Sized(2, 775 + 30 * button, 76, 20), sx, sy, shown);
}

MixPoint MixTileOrigin(int column, int place)
{
    return MixPoint{kTileX + MIX_COLUMN_PITCH * column, kTileY + MIX_ROW_PITCH * place};
}

MixPoint MixRowPlateOrigin(int place) { return MixPoint{kRowPlateX, kTileY + MIX_ROW_PITCH * place}; }

MixPoint MixColumnPlateOrigin(int column, int shownRows, int plateWidth)
{
    // A plate wider than 88 shifts left by half the excess: width 100 puts column 0 at x 84.
    // Integer division truncates, and a narrower plate shifts right.
    return MixPoint{kTileX + MIX_COLUMN_PITCH * column - (plateWidth - MIX_COLUMN_PITCH) / 2,
                    shownRows * MIX_ROW_PITCH + 5};
}
