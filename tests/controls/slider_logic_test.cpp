// Slider rules, without windows.
#include "controls/slider_logic.h"

#include <gtest/gtest.h>

namespace {

// The range -60 to 6 with the fine limit at the minimum makes every step whole. Resize then lays
// out the track, thumb and toggle for a 170 x 19 window, and the geometry and paint tests depend
// on these numbers.
SliderState MainSlider()
{
    SliderState s;  // the main window's master volume slider
    s.m_dMin = -60;
    s.m_dMax = 6;
    s.m_dFineLimit = -60;
    s.Resize(170, 19);
    return s;
}

TEST(SliderLogic, Quantize)
{
    SliderState s;
    s.m_dMin = -10;
    s.m_dMax = 10;
    s.m_dFineLimit = 3;
    // With the limit at 3, values up to 3 round to tenths (1.14 to 1.1, 2.96 to 3.0) and values
    // above it round to whole units (3.5 to 4, 4.49 to 4). Inputs of 25 and -25 clamp to the range
    // ends.
    const struct {
        double in;
        double out;
    } cases[] = {{3.0, 3.0},  {3.5, 4.0},  {4.49, 4.0}, {-0.0, 0.0}, {1.1, 1.1},
                 {1.14, 1.1}, {1.16, 1.2}, {2.96, 3.0}, {25, 10},    {-25, -10}};
    for (const auto& c : cases)
        EXPECT_NEAR(s.Quantize(c.in), c.out, 1e-12) << c.in;
    // A limit below the whole range makes every value whole, which exposes how exact halves round.
    s.m_dFineLimit = -100;
    EXPECT_EQ(s.Quantize(-2.5), -3.0);  // halves away from zero
    EXPECT_EQ(s.Quantize(2.5), 3.0);
}

TEST(SliderLogic, SteppingFineBelowTheLimitWholeAbove)
{
    SliderState s;
    s.m_dMin = 0;
    s.m_dMax = 10;
    s.m_dFineLimit = 3;
    s.m_dValue = 1.0;
    s.StepUp();
    EXPECT_NEAR(s.m_dValue, 1.1, 1e-12);
    // At exactly the limit a step up is whole (3 to 4) and a step down is fine (3 to 2.9).
    s.m_dValue = 3.0;
    s.StepUp();
    EXPECT_EQ(s.m_dValue, 4.0);
    s.m_dValue = 3.0;
    s.StepDown();  // at the limit steps down are fine
    EXPECT_NEAR(s.m_dValue, 2.9, 1e-12);
    // A step up at the maximum leaves the value at 10.
    s.m_dValue = 10;
    s.StepUp();
    EXPECT_EQ(s.m_dValue, 10.0);

    SliderState m = MainSlider();
    m.m_dValue = -60;
    for (int i = 0; i < 5; ++i)
        m.StepUp();
    EXPECT_EQ(m.m_dValue, -55.0);
    m.StepDown();
    EXPECT_EQ(m.m_dValue, -56.0);
}

TEST(SliderLogic, GeometryAndPresses)
{
    SliderState s = MainSlider();
    // The track runs from x 10 to 159. At -60 the 18-wide thumb is centred on x 10, so it spans 1
    // to 19, and rows 2 to 18.
    EXPECT_DOUBLE_EQ(s.m_dTrackStart, 10);
    EXPECT_DOUBLE_EQ(s.m_dTrackEnd, 159);
    EXPECT_DOUBLE_EQ(s.m_dTrackCentreY, 10.5);
    EXPECT_EQ(s.m_nThumbW, 18);
    EXPECT_EQ(s.m_nThumbH, 16);
    EXPECT_EQ(s.m_rcToggle, (RECT{153, 2, 168, 17}));
    s.m_dValue = -60;  // thumb at x 10
    EXPECT_EQ(s.ThumbRect(), (RECT{1, 2, 19, 18}));

    // A press on the thumb starts a drag, and a press to its right steps up once (-60 to -59). The
    // toggle area flips m_nToggleState between 500 and 0, and row 1 lies outside the thumb's rows.
    EXPECT_EQ(s.Press(10, 10), SliderPress::Drag);
    EXPECT_EQ(s.m_bDragging, 1);
    EXPECT_EQ(s.Press(60, 10), SliderPress::StepUp);
    EXPECT_EQ(s.m_dValue, -59.0);
    EXPECT_EQ(s.Press(160, 10), SliderPress::Toggle);  // flips also without a toggle
    EXPECT_EQ(s.m_nToggleState, 500);
    EXPECT_EQ(s.Press(160, 10), SliderPress::Toggle);
    EXPECT_EQ(s.m_nToggleState, 0);
    EXPECT_EQ(s.Press(60, 1), SliderPress::None);  // above the thumb's rows
    s.m_dValue = 6;                                // thumb at the right end
    EXPECT_EQ(s.Press(30, 10), SliderPress::StepDown);
    EXPECT_EQ(s.m_dValue, 5.0);
}

TEST(SliderLogic, DragValueLevelBarAndNotifiedValue)
{
    SliderState s = MainSlider();
    // ValueAt maps x linearly over the track and clamps past its end: (84.5 - 10) / 149 = 0.5, and
    // -60 + 0.5 * 66 = -27.
    EXPECT_EQ(s.ValueAt(10), -60.0);
    EXPECT_EQ(s.ValueAt(159), 6.0);
    EXPECT_EQ(s.ValueAt(500), 6.0);
    EXPECT_EQ(s.ValueAt(84.5), -27.0);
    s.m_dValue = -60;
    EXPECT_EQ(s.BarAlpha(), 0);
    s.m_dValue = 6;
    EXPECT_EQ(s.BarAlpha(), 230);
    s.m_dValue = -2.7;
    // -2.7 is reported as -2, so the notified value is cut toward zero.
    EXPECT_EQ(s.NotifyValue(), -2);
    s.m_dValue = 6;
    // At the maximum the thumb is drawn at 159 - 9 = 150, the track pieces split at x 112, and the
    // bar fills the track between rows 8 and 12.
    auto plan = s.PaintPlan(170, 19);
    EXPECT_EQ(plan.trackLeft.src, (RectF{0, 14, 112, 19}));
    EXPECT_EQ(plan.trackRight.src, (RectF{112, 14, 58, 19}));
    EXPECT_EQ(plan.trackRight.dst, (RectF{112, 0, 58, 19}));
    EXPECT_EQ(plan.barRect, (RECT{10, 8, 159, 12}));
    ASSERT_TRUE(plan.thumb);
    EXPECT_EQ(plan.thumbPiece.src, (RectF{260, 14, 18, 19}));
    EXPECT_EQ(plan.thumbPiece.dst, (RectF{150, 0, 18, 19}));
    s.m_bFocused = 1;
    // Focus picks another thumb frame from the skin, and a disabled slider's plan has no thumb.
    EXPECT_EQ(s.PaintPlan(170, 19).thumbPiece.src, (RectF{235, 14, 18, 19}));
    s.m_bEnable = 0;
    EXPECT_FALSE(s.PaintPlan(170, 19).thumb);
}

}  // namespace
