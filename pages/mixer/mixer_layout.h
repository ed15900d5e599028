// Where the input mixer puts its controls and background tiles: design pixels of the
// mixer at scale 1 (MIX_DESIGN_WIDTH x MixDesignHeight), in columns of 88 and rows of 65
// pixels; a row's place is where MixRowPlace puts it, -1 when it is not shown. Every
// rectangle scales as left' = trunc(left sx), top' = trunc(top sy), right' = left' +
// trunc(width sx), bottom' = top' + trunc(height sy); a control that is not shown keeps its
// x and size and is parked at y = -1000.
#pragma once

#include "controls/control_types.h"

inline constexpr int MIX_COLUMN_PITCH = 88;
inline constexpr int MIX_ROW_PITCH = 65;
inline constexpr int MIX_PARKED_Y = -1000;

// Font sizes at scale 1 (scaled by the smaller factor).
inline constexpr int MIX_ROW_LABEL_FONT = 14;
inline constexpr int MIX_COLUMN_LABEL_FONT = 16;
inline constexpr int MIX_BOX_FONT = 12;
inline constexpr int MIX_PAGE_BUTTON_FONT = 12;

// A design rectangle scaled as above.
RECT MixScaledRect(const RECT& design, double sx, double sy, bool shown);

// The caption of the row in a place.
RECT MixRowLabelRect(int place, double sx, double sy);
// The caption of an output column, under the shown rows.
RECT MixColumnLabelRect(int column, int shownRows, bool shown, double sx, double sy);
// The three controls of the cell of a column in a row's place.
struct MixCellRects {
    RECT box;
    RECT toggle;
    RECT fader;
};
MixCellRects MixCellRectsAt(int column, int place, double sx, double sy);
// Page Up (0) and Page Down (1).
RECT MixPageButtonRect(int button, bool shown, double sx, double sy);

// The background's pictures, at their design top-left corners: the cell tile of a column
// in a place, the plate behind a row's caption, and the column plate under the shown rows
// (centred on the column's tile for a plate of the given width). Tiles whose top is at or
// below MIX_TILE_BOTTOM_LIMIT are not drawn.
struct MixPoint {
    int x;
    int y;
};
MixPoint MixTileOrigin(int column, int place);
MixPoint MixRowPlateOrigin(int place);
MixPoint MixColumnPlateOrigin(int column, int shownRows, int plateWidth);
inline constexpr int MIX_TILE_BOTTOM_LIMIT = 792;
