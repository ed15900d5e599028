// The mixer as data: cells to parameters for every main source, captions, cell value
// rules and the row layout.
#include "pages/mixer/mixer_table.h"
#include "text/lang_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Source → parameter of column 0, row 0 and the number of rows. Column c, row r is that
// parameter + 18c + r.
struct SourceCase {
    int source;
    int firstParam;
    int rows;
};
const SourceCase kSources[] = {
    {0, 3, 12},  {1, 17, 2},  {2, 19, 2},   {3, 3, 12},      {4, 3, 2},   {5, 19, 2},  {6, 19, 2},
    {7, 19, 2},  {8, 19, 2},  {9, 3, 12},   {10, 3, 12},     {11, 3, 12}, {12, 3, 12}, {13, 3, 12},
    {14, 3, 12}, {15, 3, 12}, {255, 3, 12}, {0xFFFF, 3, 12}, {-1, 3, 12},
};

TEST(MixerTable, CellsEditTheSourcesParametersOfEveryColumn)
{
    for (const SourceCase& c : kSources) {
        SCOPED_TRACE(c.source);
        std::uint16_t table[MIX_CELLS];
        BuildMixCellTable(c.source, table);
        EXPECT_EQ(MixSourceRowsOf(c.source).rows, c.rows);
        for (int col = 0; col < MIX_COLUMNS; ++col)
            for (int row = 0; row < MIX_ROW_SLOTS; ++row) {
                const std::uint16_t expected = row < c.rows ? c.firstParam + 18 * col + row : MIX_NO_PARAM;
                ASSERT_EQ(table[col * 16 + row], expected) << "column " << col << " row " << row;
            }
    }
    // AUX-R of the last column: the column's 16th of its 18 parameters.
    std::uint16_t table[MIX_CELLS];
    BuildMixCellTable(1, table);
    EXPECT_EQ(table[MixCellIndex(15, 1)], 288);
}

TEST(MixerTable, RowCaptionsFollowTheSource)
{
    auto rows = [](int source, int lang, int count) {
        std::vector<std::string> out;
        for (int r = 0; r < count; ++r)
            out.push_back(MixRowLabel(source, r, lang));
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(rows(1, LANG_EN, 3), (V{"AUX-L", "AUX-R", "Hi Level3"}));
    EXPECT_EQ(rows(2, LANG_ZH_CN, 2), (V{"BT-L", "BT-R"}));
    EXPECT_EQ(rows(4, LANG_EN, 2), (V{"Low1", "Low2"}));
    EXPECT_EQ(rows(4, LANG_ZH_TW, 2), (V{"低電平1", "低電平2"}));
    EXPECT_EQ(rows(5, LANG_EN, 2), (V{"OPT-L", "OPT-R"}));
    EXPECT_EQ(rows(6, LANG_EN, 2), (V{"COAX-L", "COAX-R"}));
    EXPECT_EQ(rows(6, LANG_ZH_CN, 2), (V{"同轴-L", "同轴-R"}));
    EXPECT_EQ(rows(6, LANG_ZH_TW, 2), (V{"同軸-L", "同軸-R"}));
    EXPECT_EQ(rows(7, LANG_EN, 2), (V{"USB-L", "USB-R"}));
    EXPECT_EQ(rows(8, LANG_EN, 2), (V{"OTG-L", "OTG-R"}));
    EXPECT_EQ(rows(12, LANG_EN, 6), (V{"AUX-L", "AUX-R", "USB-L", "USB-R", "Hi Level5", "Hi Level6"}));
    EXPECT_EQ(rows(13, LANG_EN, 5), (V{"AUX-L", "AUX-R", "BT-L", "BT-R", "Hi Level5"}));
    EXPECT_EQ(rows(14, LANG_ZH_CN, 5), (V{"AUX-L", "AUX-R", "OPT-L", "OPT-R", "高电平5"}));
    for (int source : {0, 3, 9, 10, 11, 15, 200}) {
        SCOPED_TRACE(source);
        EXPECT_EQ(MixRowLabel(source, 0, LANG_EN), "Hi Level1");
        EXPECT_EQ(MixRowLabel(source, 11, LANG_EN), "Hi Level12");
    }
    EXPECT_EQ(MixColumnLabel(0, LANG_EN), "OutCh1");
    EXPECT_EQ(MixColumnLabel(15, LANG_ZH_CN), "输出通道16");
    EXPECT_EQ(MixTitle(LANG_ZH_TW), "混音混頻");
    EXPECT_EQ(MixPageCaption(1, LANG_EN), "Page Down");
}

TEST(MixerTable, CellValueRules)
{
    // A level from the box or the fader: level in the high byte, on while above 0.
    const struct {
        int level;
        std::uint16_t value;
    } levels[] = {{0, 0x0000}, {1, 0x0101}, {37, 0x2501}, {100, 0x6401}, {101, 0x6401}, {-3, 0x0000}};
    for (auto c : levels)
        EXPECT_EQ(MixValueFromLevel(c.level), c.value) << c.level;

    // The toggle: the stored level stays; a level-0 cell switched on is fully on.
    const struct {
        std::uint16_t stored;
        bool on;
        std::uint16_t value;
        int shown;
    } switches[] = {
        {0x0000, true, 0x6401, 100}, {0x0001, true, 0x6401, 100}, {0x3200, true, 0x3201, 50},
        {0x3201, false, 0x3200, 0},  {0x32FF, false, 0x3200, 0},  {0x0000, false, 0x0000, 0},
        {0x3200, false, 0x3200, 0},
    };
    for (auto c : switches) {
        const MixSwitch r = MixValueAfterSwitch(c.stored, c.on);
        EXPECT_EQ(r.value, c.value) << std::hex << c.stored << " " << c.on;
        EXPECT_EQ(r.shownLevel, c.shown) << std::hex << c.stored << " " << c.on;
    }

    // Opening: a cell shows its level only while its low byte says on.
    EXPECT_EQ(MixShownLevel(0x5001), 80);
    EXPECT_EQ(MixShownLevel(0x5002), 80);
    EXPECT_EQ(MixShownLevel(0x5000), 0);
}

TEST(MixerTable, DesignHeightAndRowPlaces)
{
    EXPECT_EQ(MIX_DESIGN_WIDTH, 1502);
    EXPECT_EQ(MixDesignHeight(2, 0), 203);
    EXPECT_EQ(MixDesignHeight(12, 0), 853);
    EXPECT_EQ(MixDesignHeight(14, 0), 853);
    EXPECT_EQ(MixDesignHeight(14, 2), 14 * 65 + 73);
    EXPECT_FALSE(MixNeedsPages(12, 0));
    EXPECT_TRUE(MixNeedsPages(14, 0));

    // First page: own places, up to row 11, from the first row.
    EXPECT_EQ(MixRowPlace(1, 2, 0, false), 1);
    EXPECT_EQ(MixRowPlace(2, 2, 0, false), -1);
    EXPECT_EQ(MixRowPlace(11, 14, 0, false), 11);
    EXPECT_EQ(MixRowPlace(12, 14, 0, false), -1);
    EXPECT_EQ(MixRowPlace(0, 12, 1, false), -1);
    // Second page: the last twelve rows in places 0..11.
    EXPECT_EQ(MixRowPlace(1, 14, 0, true), -1);
    EXPECT_EQ(MixRowPlace(2, 14, 0, true), 0);
    EXPECT_EQ(MixRowPlace(13, 14, 0, true), 11);
    EXPECT_EQ(MixRowPlace(14, 14, 0, true), -1);
}

}  // namespace
