// The mixer's layout: worked examples at factors that truncate, parked controls, and the
// controls of a full mixer at scale 1 lying apart from each other inside the window.
#include "pages/mixer/mixer_layout.h"
#include "pages/mixer/mixer_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Text(const RECT& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + "}";
}

// Worked by hand at sx 1.5, sy 0.75: left and top truncated, then width and height
// truncated and added.
TEST(MixerLayout, ScaledRectanglesTruncateEachStep)
{
    const double sx = 1.5, sy = 0.75;
    const MixCellRects cell = MixCellRectsAt(3, 1, sx, sy);  // design: toggle at (358, 80)
    struct Case {
        const char* what;
        RECT got;
        RECT want;
    };
    const Case cases[] = {
        {"box", cell.box, RECT{592, 60, 652, 72}},                                                 // (395, 80) 40 x 17
        {"toggle", cell.toggle, RECT{537, 60, 588, 72}},                                           // (358, 80) 34 x 17
        {"fader", cell.fader, RECT{531, 81, 660, 91}},                                             // (354, 108) 86 x 14
        {"row caption", MixRowLabelRect(2, sx, sy), RECT{3, 114, 100, 131}},                       // (2, 152) 65 x 23
        {"column caption", MixColumnLabelRect(15, 12, true, sx, sy), RECT{2115, 605, 2247, 622}},  // (1410, 807)
        {"Page Down", MixPageButtonRect(1, true, sx, sy), RECT{3, 603, 117, 618}},                 // (2, 805) 76 x 20
        {"parked box", MixCellRectsAt(3, -1, sx, sy).box, RECT{592, -1000, 652, -988}},
        {"parked caption", MixRowLabelRect(-1, sx, sy), RECT{3, -1000, 100, -983}},
        {"parked column", MixColumnLabelRect(0, 12, false, sx, sy), RECT{135, -1000, 267, -983}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.got == c.want) << c.what << ": " << Text(c.got) << " != " << Text(c.want);
}

// A mixer of twelve rows at scale 1: no control covers another and all of them fit the
// window the mixer opens at.
TEST(MixerLayout, AFullMixerAtScaleOneHasNoOverlapsAndFitsItsWindow)
{
    const int rows = MIX_MAX_SHOWN_ROWS;
    std::vector<std::pair<std::string, RECT>> all;
    for (int place = 0; place < rows; ++place) {
        all.push_back({"row caption " + std::to_string(place), MixRowLabelRect(place, 1, 1)});
        for (int c = 0; c < MIX_COLUMNS; ++c) {
            const MixCellRects r = MixCellRectsAt(c, place, 1, 1);
            const std::string at = " " + std::to_string(c) + "/" + std::to_string(place);
            all.push_back({"box" + at, r.box});
            all.push_back({"toggle" + at, r.toggle});
            all.push_back({"fader" + at, r.fader});
        }
    }
    for (int c = 0; c < MIX_COLUMNS; ++c)
        all.push_back({"column caption " + std::to_string(c), MixColumnLabelRect(c, rows, true, 1, 1)});
    for (int b = 0; b < 2; ++b)
        all.push_back({"page button " + std::to_string(b), MixPageButtonRect(b, true, 1, 1)});

    const int height = MixDesignHeight(rows, 0);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const RECT& a = all[i].second;
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= MIX_DESIGN_WIDTH && a.bottom <= height)
            << all[i].first << " " << Text(a);
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const RECT& b = all[j].second;
            const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
            EXPECT_TRUE(apart) << all[i].first << " " << Text(a) << " covers " << all[j].first << " " << Text(b);
        }
    }
}

}  // namespace
