/*
 * Derives the mixer's data from the main source number. MixSourceRowsOf gives a parameter offset
 * and a row count, and BuildMixCellTable expands these into one parameter number per cell. The
 * label functions name rows by source. As this code reads a cell value, the high byte holds the
 * level and a nonzero low byte means on. The paging functions decide which rows fill the twelve
 * places and how tall the design is.
 */
#include "pages/mixer/mixer_table.h"

#include "device/params/param_map.h"
#include "pages/common/value_encodings.h"
#include "text/lang_text.h"
#include "text/text_table.h"

#include <algorithm>

namespace {

constexpr LangText kHiLevel{"高电平%d", "高電平%d", "Hi Level%d"};
constexpr LangText kLow{"低电平%d", "低電平%d", "Low%d"};
constexpr LangText kOutCh{"输出通道%d", "輸出通道%d", "OutCh%d"};
constexpr LangText kPageUp{"上一页", "上一頁", "Page Up"};
constexpr LangText kPageDown{"下一页", "下一頁", "Page Down"};
constexpr LangText kTitle{"混音混频", "混音混頻", "Mixer"};

constexpr int kRowPitch = 65;
// Equals the unpaged height of twelve rows: 12 × 65 + 73 = 853.
constexpr int kPagedHeight = 853;
constexpr int kFooter = 73;
// High byte 100 with low byte 1, matching the MIX_LEVEL_MAX returned beside it.
constexpr std::uint16_t kFullOn = 0x6401;

// The pattern with its "%d" replaced by n.
std::string WithNumber(const char* pattern, int n)
{
    // Only the first "%d" is replaced, and a pattern without one comes back unchanged; ("OutCh%d",
    // 3) gives "OutCh3".
    std::string s(pattern);
    const auto at = s.find("%d");
    if (at != std::string::npos)
        s.replace(at, 2, std::to_string(n));
    return s;
}

// Row 0 gets "-L" and any other row gets "-R"; callers pass 0 or 1.
std::string Pair(const std::string& name, int row) { return name + (row == 0 ? "-L" : "-R"); }

}  // namespace

MixSourceRows MixSourceRowsOf(int source)
{
    switch (source) {
    case 1:  // AUX
        return {14, 2};
    case 2:  // BT
    case 5:  // OPT
    case 6:  // COAX
    case 7:  // USB
    case 8:  // OTG
        return {16, 2};
    case 4:  // low level
        return {0, 2};
    default:  // Hi Level and everything else
        return {0, MIX_MAX_SHOWN_ROWS};
    }
}

void BuildMixCellTable(int source, std::uint16_t table[MIX_CELLS])
{
    const MixSourceRows s = MixSourceRowsOf(source);
    // Example: source 1, column 2 gives rows 0 and 1 PARAM_MIX_BASE + 36 + 14 and + 15, while rows
    // 2..15 get MIX_NO_PARAM.
    for (int c = 0; c < MIX_COLUMNS; ++c)
        for (int r = 0; r < MIX_ROW_SLOTS; ++r)
            table[MixCellIndex(c, r)] =
                r < s.rows ? static_cast<std::uint16_t>(PARAM_MIX_BASE + MIX_PARAMS_PER_COLUMN * c + s.offset + r)
                           : MIX_NO_PARAM;
}

std::string MixRowLabel(int source, int row, int lang)
{
    // Built for every source up front because it is the fallback in each case.
    const std::string hiLevel = WithNumber(kHiLevel[lang], row + 1);
    switch (source) {
    case 1:
        return row < 2 ? Pair("AUX", row) : hiLevel;
    case 2:
        return row < 2 ? Pair("BT", row) : hiLevel;
    case 4:
        return row < 2 ? WithNumber(kLow[lang], row + 1) : hiLevel;
    case 5:
        return row < 2 ? Pair("OPT", row) : hiLevel;
    case 6:
        return row < 2 ? Pair(Text(TXT_COAX, 0, lang), row) : hiLevel;
    case 7:
        return row < 2 ? Pair("USB", row) : hiLevel;
    case 8:
        return row < 2 ? Pair("OTG", row) : hiLevel;
    case 12:
    case 13:
    case 14:
        // Sources 12 to 14 use row 2 as the second pair's left and row 3 as its right (row − 2).
        if (row < 2)
            return Pair("AUX", row);
        if (row < 4)
            return Pair(source == 12 ? "USB" : source == 13 ? "BT" : "OPT", row - 2);
        return hiLevel;
    default:
        return hiLevel;
    }
}

std::string MixColumnLabel(int column, int lang) { return WithNumber(kOutCh[lang], column + 1); }

std::string MixTitle(int lang) { return kTitle[lang]; }

std::string MixPageCaption(int page, int lang) { return page == 0 ? kPageUp[lang] : kPageDown[lang]; }

std::uint16_t MixValueFromLevel(int level)
{
    // Out-of-range levels clamp: 150 becomes 100, and −5 becomes 0, which is off.
    level = std::clamp(level, 0, MIX_LEVEL_MAX);
    return MixCellValue(level, level > 0);
}

MixSwitch MixValueAfterSwitch(std::uint16_t stored, bool on)
{
    // Keeps the level byte, so switching off leaves the level stored and shows 0. Example: stored
    // 0x3200 switched on becomes 0x3201 and shows 50.
    const std::uint16_t level = stored & 0xFF00;
    if (!on)
        return {level, 0};
    if (level == 0)
        return {kFullOn, MIX_LEVEL_MAX};
    return {static_cast<std::uint16_t>(level | 1), level >> 8};
}

// A cell with low byte 0 shows 0 whatever its high byte holds.
int MixShownLevel(std::uint16_t value) { return (value & 0xFF) != 0 ? value >> 8 : 0; }

int MixDesignHeight(int rows, int firstRow)
{
    if (MixNeedsPages(rows, firstRow))
        return kPagedHeight;
    return rows * kRowPitch + kFooter;
}

bool MixNeedsPages(int rows, int firstRow) { return rows - firstRow > MIX_MAX_SHOWN_ROWS; }

int MixRowPlace(int row, int rows, int firstRow, bool secondPage)
{
    if (secondPage) {
        // Example: 16 rows from row 0 gives first = 4, so rows 4..15 take places 0..11.
        const int first = std::max(firstRow, rows - MIX_MAX_SHOWN_ROWS);
        if (row < first || row >= rows)
            return -1;
        return row - first;
    }
    // On the first page a row's place is its own number, so rows below firstRow leave their places
    // empty.
    if (row < firstRow || row >= rows || row >= MIX_MAX_SHOWN_ROWS)
        return -1;
    return row;
}
