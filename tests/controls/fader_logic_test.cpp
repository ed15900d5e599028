// Fader rules, without windows.
#include "controls/fader_logic.h"
#include "controls/skins/skin_manifest.h"

#include <gtest/gtest.h>

namespace {

// An EQ fader at its 11 x 132 design size. The thumb centre runs from 125 at the minimum to 5 at
// the maximum. Resize comes before the range is set.
FaderState EqFader()
{
    FaderState f;
    f.ApplyStyle(0);
    f.m_bVertical = 1;
    f.Resize(11, 132);
    f.m_nMin = -200;
    f.m_nMax = 200;
    f.m_nValue = 0;
    return f;
}

// A channel fader at its 202 x 11 design size. The thumb centre runs from 5 at -600 to 197 at 0.
FaderState ChannelFader()
{
    FaderState f;
    f.ApplyStyle(15);
    f.m_bVertical = 0;
    f.Resize(202, 11);
    f.m_nMin = -600;
    f.m_nMax = 0;
    f.m_nValue = 0;
    return f;
}

TEST(FaderLogic, ThumbPositionsAtDesignSize)
{
    const struct {
        FaderState (*make)();
        int value;
        double centre;
    } cases[] = {
        {EqFader, 0, 65},        {EqFader, 200, 5},      {EqFader, -200, 125},
        {ChannelFader, -600, 5}, {ChannelFader, 0, 197}, {ChannelFader, -300, 101},
    };
    for (const auto& c : cases) {
        FaderState f = c.make();
        f.m_nValue = c.value;
        // The centre is the track start plus the value's share of the range times the track
        // length. For the EQ fader at 0: 125 + 0.5 * (5 - 125) = 65. For the channel fader at
        // -300: 5 + 0.5 * 192 = 101.
        EXPECT_DOUBLE_EQ(f.ThumbCentre(), c.centre) << "value " << c.value;
    }
}

TEST(FaderLogic, GeometryScalesWithTheClient)
{
    FaderState f = EqFader();
    // Doubling the client doubles the track ends (125 to 250, 5 to 10) and the thumb (11 to 22).
    // It also clears both the composed and the layout-done flags.
    f.Resize(22, 264);
    EXPECT_FLOAT_EQ(f.m_fScaleX, 2.0f);
    EXPECT_FLOAT_EQ(f.m_fScaleY, 2.0f);
    EXPECT_DOUBLE_EQ(f.m_dTrackStart, 250);
    EXPECT_DOUBLE_EQ(f.m_dTrackEnd, 10);
    EXPECT_DOUBLE_EQ(f.m_dTrackCross, 10);
    EXPECT_EQ(f.m_nThumbW, 22);
    EXPECT_EQ(f.m_nThumbH, 22);
    EXPECT_EQ(f.m_bComposed, 0);
    EXPECT_EQ(f.m_bLayoutDone, 0);
}

TEST(FaderLogic, DragInvertsThePositionWithoutClamping)
{
    FaderState f = EqFader();
    EXPECT_EQ(f.ValueAt(65), 0);
    EXPECT_EQ(f.ValueAt(5), 200);
    // ValueAt inverts the centre formula: position 6 gives -200 + (6 - 125) / (5 - 125) * 400 =
    // 196.67, kept as 196. Position -100 gives 550, beyond the maximum.
    EXPECT_EQ(f.ValueAt(6), 196);     // 196.66 truncated toward zero
    EXPECT_EQ(f.ValueAt(-100), 550);  // beyond the end: clamped later by NotifyParent
    f.m_nValue = f.ValueAt(-100);
    // ClampValue brings 550 back to the maximum of 200.
    f.ClampValue();
    EXPECT_EQ(f.m_nValue, 200);
    FaderState c = ChannelFader();
    EXPECT_EQ(c.ValueAt(101), -300);
    // -600 + (0 - 5) / 192 * 600 = -615.6, truncated toward zero to -615.
    EXPECT_EQ(c.ValueAt(0), -615);
}

TEST(FaderLogic, ThumbRectangleForThePress)
{
    FaderState f = EqFader();  // centre 65, thumb 11 x 11 around x 5
    // The thumb spans the full cross width and 11 pixels along the track, from centre 65 - 5 = 60
    // to 71.
    EXPECT_EQ(f.ThumbRect(), (RECT{0, 60, 11, 71}));
    FaderState c = ChannelFader();
    c.m_nValue = -600;  // centre x 5
    EXPECT_EQ(c.ThumbRect(), (RECT{0, 0, 11, 11}));
}

TEST(FaderLogic, SteppingIsCoarseFromTheLimitAndNotClamped)
{
    const struct {
        int start;
        double step;
        bool up;
        int result;
    } cases[] = {
        {0, 1.0, true, 1},         {0, 1.0, false, -1},        {29999, 1.0, true, 30000},
        {30000, 1.0, true, 30010}, {30000, 1.0, false, 29999}, {30001, 1.0, false, 29991},
        {0, 2.5, true, 2},         {0, 2.5, false, -2},        {200, 1.0, true, 201},
    };
    for (const auto& c : cases) {
        FaderState f = EqFader();
        f.m_nValue = c.start;
        f.m_dStep = c.step;
        f.m_bComposed = 1;
        // Steps are m_dStep truncated: 2.5 moves by 2. Up from 30000 or higher, and down from
        // above 30000, the step is ten times larger. Nothing clamps the result, so 200 goes up to
        // 201, and every step clears m_bComposed.
        c.up ? f.StepUp() : f.StepDown();
        EXPECT_EQ(f.m_nValue, c.result) << c.start << (c.up ? " up" : " down");
        EXPECT_EQ(f.m_bComposed, 0);
    }
}

TEST(FaderLogic, SetPosScalesAndTruncates)
{
    FaderState f = EqFader();
    // SetPos multiplies by m_nScale and truncates toward zero. -12.37 * 10 = -123.7 gives -123,
    // and with a scale of 1, 7.9 gives 7.
    f.SetPos(-12.37);
    EXPECT_EQ(f.m_nValue, -123);
    f.m_nScale = 1;
    f.SetPos(7.9);
    EXPECT_EQ(f.m_nValue, 7);
}

TEST(FaderLogic, PaintPlanSplitsTheTrackAtTheThumb)
{
    FaderState f = EqFader();
    // The vertical track splits at centre 65. Track A is taken from the first skin column for rows
    // 0 to 65, and track B from the second column at x 11 for the remaining 132 - 65 = 67 rows.
    // The 11 x 10 thumb sprite at y 140 is stretched over the 11 x 11 thumb rectangle, and focus
    // moves the sprite to y 160.
    auto plan = f.PaintPlan(11, 132);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].src, (RectF{0, 0, 11, 65}));  // track A above the thumb
    EXPECT_EQ(plan[0].dst, (RectF{0, 0, 11, 65}));
    EXPECT_EQ(plan[1].src, (RectF{11, 65, 11, 67}));  // track B below it
    EXPECT_EQ(plan[1].dst, (RectF{0, 65, 11, 67}));
    EXPECT_EQ(plan[2].src, (RectF{0, 140, 11, 10}));  // normal thumb sprite
    EXPECT_EQ(plan[2].dst, (RectF{0, 60, 11, 11}));
    f.m_bFocused = 1;
    EXPECT_EQ(f.PaintPlan(11, 132)[2].src, (RectF{0, 160, 11, 10}));

    FaderState c = ChannelFader();
    c.m_nValue = -300;  // centre 101
    // The horizontal track takes track B from the second skin row at y 11. The thumb sprite at x
    // 210 is drawn at 101 - 5 = 96.
    plan = c.PaintPlan(202, 11);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].src, (RectF{0, 0, 101, 11}));
    EXPECT_EQ(plan[1].src, (RectF{101, 11, 101, 11}));
    EXPECT_EQ(plan[1].dst, (RectF{101, 0, 101, 11}));
    EXPECT_EQ(plan[2].src, (RectF{210, 0, 11, 11}));
    EXPECT_EQ(plan[2].dst, (RectF{96, 0, 11, 11}));

    c.m_bEnable = 0;
    // A disabled fader draws only the whole track and the style's disabled sprite, with no split
    // at the thumb.
    plan = c.PaintPlan(202, 11);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].src, (RectF{0, 0, 202, 11}));
    EXPECT_EQ(plan[1].src, (RectF{0, 0, 16, 13}));  // the disabled sprite of style 15
}

TEST(FaderLogic, GuardsAgainstEmptyRangesTracksAndClients)
{
    FaderState f = EqFader();
    f.m_nMin = f.m_nMax = 5;
    // An empty range puts the thumb at the track start, 125.
    EXPECT_DOUBLE_EQ(f.ThumbCentre(), 125);
    f.m_dTrackEnd = f.m_dTrackStart;
    // A zero-length track makes ValueAt return the minimum, 5.
    EXPECT_EQ(f.ValueAt(40), 5);
    FaderState z = EqFader();
    z.Resize(0, 0);
    // A zero-sized client plans no drawing at all.
    EXPECT_TRUE(z.PaintPlan(0, 0).empty());
    z.m_nStyle = 99;  // a style outside the table reads row 0
    EXPECT_EQ(&z.Style(), &g_FaderSkin[0]);
}

TEST(FaderLogic, SkinsHoldTheSpritesOfTheirStyles)
{
    // Each fader image must be wide enough for two track columns if its skin is vertical, or tall
    // enough for two rows if horizontal. It must also contain both thumb sprites of its style.
    for (UINT id : {IDR_EQ_FADER_PNG, IDR_CHAN_FADER_PNG, IDR_STRIP_FADER_PNG, IDR_MIX_FADER_PNG}) {
        const SkinEntry* e = FindSkin(id);
        ASSERT_NE(e, nullptr);
        const FaderSkinStyle& s = g_FaderSkin[e->style];
        const bool vertical = e->kind == SkinKind::FaderVertical;
        EXPECT_GE(e->width, vertical ? 2 * s.designW : s.designW) << id;
        EXPECT_GE(e->height, vertical ? s.designH : 2 * s.designH) << id;
        EXPECT_LE(vertical ? s.designW : s.thumbNormal.right, e->width) << id;
        EXPECT_LE(s.thumbFocused.bottom, e->height) << id;
    }
}

}  // namespace
