// The input mixer as data: which unit parameter every cell (output column, input row) of
// the mixer edits for the current main source, the row and column captions, the value a
// cell takes from each of its controls, and where the rows are laid out.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int MIX_COLUMNS = 16;
inline constexpr int MIX_ROW_SLOTS = 16;  // rows a column has room for
inline constexpr int MIX_CELLS = MIX_COLUMNS * MIX_ROW_SLOTS;
inline constexpr int MIX_PARAMS_PER_COLUMN = 18;
inline constexpr int MIX_MAX_SHOWN_ROWS = 12;
inline constexpr int MIX_LEVEL_MAX = 100;
// A cell of a row the source does not have: it edits nothing.
inline constexpr std::uint16_t MIX_NO_PARAM = 0xFFFF;

inline constexpr int MixCellIndex(int column, int row) { return column * MIX_ROW_SLOTS + row; }

// The mixer's rows for a main source (InputSource, or the combined values 9..14): the first
// of its parameters in a column (3 + 18c + offset) and how many rows it has.
struct MixSourceRows {
    int offset;
    int rows;
};
MixSourceRows MixSourceRowsOf(int source);

// Fills the parameter number of each cell for the source; rows the source does not have
// hold MIX_NO_PARAM.
void BuildMixCellTable(int source, std::uint16_t table[MIX_CELLS]);

// The caption of an input row (rows the source does not have read "Hi Level%d" with
// row + 1) and of an output column, in a language.
std::string MixRowLabel(int source, int row, int lang);
std::string MixColumnLabel(int column, int lang);
// The window title in a language.
std::string MixTitle(int lang);
// The captions of the two page buttons (0 Page Up, 1 Page Down).
std::string MixPageCaption(int page, int lang);

// A level typed into a cell's box or set with its fader: the level 0..100, on while above 0.
std::uint16_t MixValueFromLevel(int level);
// The cell's toggle was switched: the stored level stays; switching on a cell of level 0
// turns it fully on. shownLevel is what the box and the fader show afterwards.
struct MixSwitch {
    std::uint16_t value;
    int shownLevel;
};
MixSwitch MixValueAfterSwitch(std::uint16_t stored, bool on);
// What a cell shows when the mixer opens: its level, or 0 while it is off.
int MixShownLevel(std::uint16_t value);

// Design client height for rows (from firstRow) at 65 pixels a row; more than twelve rows
// take the paged height.
int MixDesignHeight(int rows, int firstRow);
inline constexpr int MIX_DESIGN_WIDTH = MIX_COLUMNS * 88 + 94;  // 1502
// Whether more rows exist than one page shows (the page buttons appear).
bool MixNeedsPages(int rows, int firstRow);
// The place (0..11) a row takes, or -1 when it is not shown: on the first page rows from
// firstRow below rows and below twelve keep their own place; the second page shows the
// last twelve rows in places 0..11.
int MixRowPlace(int row, int rows, int firstRow, bool secondPage);
