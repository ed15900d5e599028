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
        const DesignScale k = ScaleForClient(c.w, c.h);
        EXPECT_DOUBLE_EQ(k.x, c.sx);
        EXPECT_DOUBLE_EQ(k.y, c.sy);
        EXPECT_DOUBLE_EQ(k.s, c.s);
        EXPECT_EQ(ScaleDesignRect(c.design, k), c.client) << c.w << "x" << c.h;
    }
}
