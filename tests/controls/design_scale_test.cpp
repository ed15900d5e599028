/*
 * Checks the arithmetic that maps a 1279 x 728 design onto real windows. It covers per-axis scale
 * factors for a client, truncated scaling of design rectangles, fitting a first window size into
 * the free room at the design's aspect, and moving a window back inside a screen area. Each test
 * runs a table of hand-worked cases and names the failing case in its message.
 */
#include "controls/design_scale.h"

#include <gtest/gtest.h>

TEST(DesignScale, FactorsAndRectanglesTruncateTowardZero)
{
    struct Case {
        int w, h;
        double sx, sy, s;
        RECT design, client;
    };
    // Expected rectangles worked by hand: edge * factor, truncated.
    const Case cases[] = {
        {1279, 728, 1.0, 1.0, 1.0, {4, 5, 98, 25}, {4, 5, 98, 25}},
        {2558, 728, 2.0, 1.0, 1.0, {4, 5, 98, 25}, {8, 5, 196, 25}},
        {1279, 364, 1.0, 0.5, 0.5, {985, 37, 1103, 59}, {985, 18, 1103, 29}},
        {640, 480, 640 / 1279.0, 480 / 728.0, 640 / 1279.0, {1279, 728, 0, 1}, {640, 480, 0, 0}},
    };
    for (const auto& c : cases) {
        // x is w / 1279, y is h / 728, and s is the smaller of the two in every case. For 640 x
        // 480, x is about 0.500 and y about 0.659, so s is x.
        const DesignScale k = ScaleForClient(c.w, c.h);
        EXPECT_DOUBLE_EQ(k.x, c.sx);
        EXPECT_DOUBLE_EQ(k.y, c.sy);
        EXPECT_DOUBLE_EQ(k.s, c.s);
        // Each edge is scaled by its own axis and truncated. At 1279 x 364, top 37 * 0.5 = 18.5
        // becomes 18 and bottom 59 * 0.5 = 29.5 becomes 29; in the last case a bottom of 1 * 480 /
        // 728 becomes 0.
        EXPECT_EQ(ScaleDesignRect(c.design, k), c.client) << c.w << "x" << c.h;
    }
}

TEST(DesignScale, FirstSizeFitsTheRoomAtTheDesignsAspect)
{
    struct Case {
        const char* what;
        int designW, designH, roomW, roomH;
        ClientSize expected;
    };
    // Worked by hand: the side that runs out sets the scale, the other is rounded down.
    const Case cases[] = {
        {"main window on a desktop", 1279, 728, 1920, 1080, {1279, 728}},
        {"main window on a laptop", 1279, 728, 1366, 768, {1279, 728}},
        {"main window exactly", 1279, 728, 1279, 728, {1279, 728}},
        {"main window at scale 2 on 1600 x 1000", 1279, 728, 800, 500, {800, 455}},  // 800 * 728 / 1279 = 455.3
        {"main window on a short screen", 1279, 728, 1366, 600, {1054, 600}},        // 600 * 1279 / 728 = 1054.1
        {"mixer on a laptop, less its frame", 1502, 853, 1360, 740, {1303, 740}},    // 740 * 1502 / 853 = 1303.0
        {"two-row mixer on a laptop", 1502, 203, 1360, 740, {1360, 183}},            // 1360 * 203 / 1502 = 183.8
        {"mixer width only too wide", 1502, 853, 1501, 2000, {1501, 852}},           // 1501 * 853 / 1502 = 852.4
        {"no room at all", 1279, 728, 0, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        // A room at least as large as the design keeps the design size and is never scaled up, as
        // on the 1920 x 1080 desktop. No room at all still gives 1 x 1.
        const ClientSize got = FitDesignSize(c.designW, c.designH, c.roomW, c.roomH);
        EXPECT_EQ(got, c.expected) << c.what << ": " << got.width << "x" << got.height;
        // The fitted size never exceeds the room, with a zero room counted as 1.
        EXPECT_LE(got.width, std::max(1, c.roomW)) << c.what;
        EXPECT_LE(got.height, std::max(1, c.roomH)) << c.what;
    }
}

TEST(DesignScale, AWindowIsKeptWholeInsideTheFreeArea)
{
    struct Case {
        const char* what;
        int x, y, w, h;
        ScreenArea area;
        ScreenPoint expected;
    };
    const ScreenArea scale2{3286, 0, 800, 500};  // a 1600 x 1000 screen at scale 2
    // Worked by hand: the far edge at most at the area's, then the near edge at least there.
    const Case cases[] = {
        {"inside: stays", 300, 250, 200, 100, {0, 0, 1920, 1080}, {300, 250}},
        {"link window centred over the main window at scale 2", 3283, -131, 806, 716, scale2, {3286, 0}},
        {"dialog beyond the right edge", 3916, 150, 300, 200, scale2, {3286 + 500, 150}},
        {"dialog beyond the bottom edge", 3536, 390, 300, 200, scale2, {3536, 300}},
        {"dialog left of the screen", 3050, 150, 300, 200, scale2, {3286, 150}},
        {"dialog above the screen", 3536, -40, 300, 200, scale2, {3536, 0}},
        {"taller than the area: title bar at the top", 3536, -50, 300, 600, scale2, {3536, 0}},
        {"exactly the area", 3286, 0, 800, 500, scale2, {3286, 0}},
    };
    // For the link window, the 806-wide window's far edge at 4089 passes the area's at 4086, which
    // pulls x to 3280. The near-edge step then pushes it to 3286. For the dialog beyond the right
    // edge, 3916 + 300 = 4216 is pulled back to 4086 - 300 = 3786. For a window 600 high in a 500
    // area, y first goes to -100 and then to 0.
    for (const Case& c : cases)
        EXPECT_EQ(KeepInArea(c.x, c.y, c.w, c.h, c.area), c.expected) << c.what;
}
