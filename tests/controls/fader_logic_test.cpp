// Fader, slider, button, combo box and label rules, without windows.
#include "controls/button_logic.h"
#include "controls/combo_logic.h"
#include "controls/fader_logic.h"
#include "controls/label_logic.h"
#include "controls/skins/skin_manifest.h"
#include "controls/slider_logic.h"

#include <gtest/gtest.h>

namespace {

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
        {EqFader, 0, 65},     {EqFader, 200, 5},   {EqFader, -200, 125},
        {ChannelFader, -600, 5}, {ChannelFader, 0, 197}, {ChannelFader, -300, 101},
    };
    for (const auto& c : cases) {
        FaderState f = c.make();
        f.m_nValue = c.value;
        EXPECT_DOUBLE_EQ(f.ThumbCentre(), c.centre) << "value " << c.value;
    }
}

TEST(FaderLogic, GeometryScalesWithTheClient)
{
    FaderState f = EqFader();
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
    EXPECT_EQ(f.ValueAt(6), 196);      // 196.66 truncated toward zero
    EXPECT_EQ(f.ValueAt(-100), 550);   // beyond the end: clamped later by NotifyParent
    f.m_nValue = f.ValueAt(-100);
    f.ClampValue();
    EXPECT_EQ(f.m_nValue, 200);
    FaderState c = ChannelFader();
    EXPECT_EQ(c.ValueAt(101), -300);
    EXPECT_EQ(c.ValueAt(0), -615);
}

TEST(FaderLogic, ThumbRectangleForThePress)
{
    FaderState f = EqFader();  // centre 65, thumb 11 x 11 around x 5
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
        {0, 1.0, true, 1},         {0, 1.0, false, -1},       {29999, 1.0, true, 30000},
        {30000, 1.0, true, 30010}, {30000, 1.0, false, 29999}, {30001, 1.0, false, 29991},
        {0, 2.5, true, 2},         {0, 2.5, false, -2},        {200, 1.0, true, 201},
    };
    for (const auto& c : cases) {
        FaderState f = EqFader();
        f.m_nValue = c.start;
        f.m_dStep = c.step;
        f.m_bComposed = 1;
        c.up ? f.StepUp() : f.StepDown();
        EXPECT_EQ(f.m_nValue, c.result) << c.start << (c.up ? " up" : " down");
        EXPECT_EQ(f.m_bComposed, 0);
    }
}

TEST(FaderLogic, SetPosScalesAndTruncates)
{
    FaderState f = EqFader();
    f.SetPos(-12.37);
    EXPECT_EQ(f.m_nValue, -123);
    f.m_nScale = 1;
    f.SetPos(7.9);
    EXPECT_EQ(f.m_nValue, 7);
}

TEST(FaderLogic, PaintPlanSplitsTheTrackAtTheThumb)
{
    FaderState f = EqFader();
    auto plan = f.PaintPlan(11, 132);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].src, (RectF{0, 0, 11, 65}));   // track A above the thumb
    EXPECT_EQ(plan[0].dst, (RectF{0, 0, 11, 65}));
    EXPECT_EQ(plan[1].src, (RectF{11, 65, 11, 67}));  // track B below it
    EXPECT_EQ(plan[1].dst, (RectF{0, 65, 11, 67}));
    EXPECT_EQ(plan[2].src, (RectF{0, 140, 11, 10}));  // normal thumb sprite
    EXPECT_EQ(plan[2].dst, (RectF{0, 60, 11, 11}));
    f.m_bFocused = 1;
    EXPECT_EQ(f.PaintPlan(11, 132)[2].src, (RectF{0, 160, 11, 10}));

    FaderState c = ChannelFader();
    c.m_nValue = -300;  // centre 101
    plan = c.PaintPlan(202, 11);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].src, (RectF{0, 0, 101, 11}));
    EXPECT_EQ(plan[1].src, (RectF{101, 11, 101, 11}));
    EXPECT_EQ(plan[1].dst, (RectF{101, 0, 101, 11}));
    EXPECT_EQ(plan[2].src, (RectF{210, 0, 11, 11}));
    EXPECT_EQ(plan[2].dst, (RectF{96, 0, 11, 11}));

    c.m_bEnable = 0;
    plan = c.PaintPlan(202, 11);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].src, (RectF{0, 0, 202, 11}));
    EXPECT_EQ(plan[1].src, (RectF{0, 0, 16, 13}));  // the disabled sprite of style 15
}

TEST(FaderLogic, GuardsAgainstEmptyRangesTracksAndClients)
{
    FaderState f = EqFader();
    f.m_nMin = f.m_nMax = 5;
    EXPECT_DOUBLE_EQ(f.ThumbCentre(), 125);
    f.m_dTrackEnd = f.m_dTrackStart;
    EXPECT_EQ(f.ValueAt(40), 5);
    FaderState z = EqFader();
    z.Resize(0, 0);
    EXPECT_TRUE(z.PaintPlan(0, 0).empty());
    z.m_nStyle = 99;  // a style outside the table reads row 0
    EXPECT_EQ(&z.Style(), &g_FaderSkin[0]);
}

TEST(FaderLogic, SkinsHoldTheSpritesOfTheirStyles)
{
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
    const struct {
        double in;
        double out;
    } cases[] = {{3.0, 3.0},  {3.5, 4.0},   {4.49, 4.0}, {-0.0, 0.0}, {1.1, 1.1}, {1.14, 1.1},
                 {1.16, 1.2}, {2.96, 3.0},  {25, 10},    {-25, -10}};
    for (const auto& c : cases)
        EXPECT_NEAR(s.Quantize(c.in), c.out, 1e-12) << c.in;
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
    s.m_dValue = 3.0;
    s.StepUp();
    EXPECT_EQ(s.m_dValue, 4.0);
    s.m_dValue = 3.0;
    s.StepDown();  // at the limit steps down are fine
    EXPECT_NEAR(s.m_dValue, 2.9, 1e-12);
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
    EXPECT_DOUBLE_EQ(s.m_dTrackStart, 10);
    EXPECT_DOUBLE_EQ(s.m_dTrackEnd, 159);
    EXPECT_DOUBLE_EQ(s.m_dTrackCentreY, 10.5);
    EXPECT_EQ(s.m_nThumbW, 18);
    EXPECT_EQ(s.m_nThumbH, 16);
    EXPECT_EQ(s.m_rcToggle, (RECT{153, 2, 168, 17}));
    s.m_dValue = -60;  // thumb at x 10
    EXPECT_EQ(s.ThumbRect(), (RECT{1, 2, 19, 18}));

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
    EXPECT_EQ(s.ValueAt(10), -60.0);
    EXPECT_EQ(s.ValueAt(159), 6.0);
    EXPECT_EQ(s.ValueAt(500), 6.0);
    EXPECT_EQ(s.ValueAt(84.5), -27.0);
    s.m_dValue = -60;
    EXPECT_EQ(s.BarAlpha(), 0);
    s.m_dValue = 6;
    EXPECT_EQ(s.BarAlpha(), 230);
    s.m_dValue = -2.7;
    EXPECT_EQ(s.NotifyValue(), -2);
    s.m_dValue = 6;
    auto plan = s.PaintPlan(170, 19);
    EXPECT_EQ(plan.trackLeft.src, (RectF{0, 14, 112, 19}));
    EXPECT_EQ(plan.trackRight.src, (RectF{112, 14, 58, 19}));
    EXPECT_EQ(plan.trackRight.dst, (RectF{112, 0, 58, 19}));
    EXPECT_EQ(plan.barRect, (RECT{10, 8, 159, 12}));
    ASSERT_TRUE(plan.thumb);
    EXPECT_EQ(plan.thumbPiece.src, (RectF{260, 14, 18, 19}));
    EXPECT_EQ(plan.thumbPiece.dst, (RectF{150, 0, 18, 19}));
    s.m_bFocused = 1;
    EXPECT_EQ(s.PaintPlan(170, 19).thumbPiece.src, (RectF{235, 14, 18, 19}));
    s.m_bEnable = 0;
    EXPECT_FALSE(s.PaintPlan(170, 19).thumb);
}

ButtonState ButtonOn(int w, int h, int stripW, int stripH)
{
    ButtonState b;
    b.SetImageGeometry(w, h, stripW, true);
    b.Layout(w, h, stripW, stripH, true);
    return b;
}

TEST(ButtonLogic, LayoutAtTheDesignSize)
{
    ButtonState b = ButtonOn(72, 24, 288, 24);
    EXPECT_EQ(b.m_nFrameCount, 4);
    EXPECT_FLOAT_EQ(b.m_fScaleX, 1.0f);
    EXPECT_FLOAT_EQ(b.m_fScaleY, 1.0f);
    EXPECT_EQ(b.HitRect(), (RECT{0, 0, 72, 24}));
    EXPECT_EQ(b.CaptionBox(), (RectF{0, 0, 71, 23}));
    EXPECT_EQ(b.HoverRect(72, 24), (RECT{1, 1, 71, 23}));
    EXPECT_EQ(b.FrameSource(3, 288, 24), (RectF{216, 0, 72, 24}));
    // Later resizes scale the recorded layout.
    b.Layout(144, 48, 288, 24, true);
    EXPECT_EQ(b.HitRect(), (RECT{0, 0, 144, 48}));
}

TEST(ButtonLogic, AButtonWiderThanItsStripShowsTheWholeStrip)
{
    ButtonState b = ButtonOn(100, 20, 64, 16);
    EXPECT_EQ(b.m_nFrameCount, 1);
    EXPECT_EQ(b.FrameSource(b.FrameToDraw(), 64, 16), (RectF{0, 0, 64, 16}));
    ButtonState zero;
    zero.SetImageGeometry(0, 0, 64, true);
    EXPECT_EQ(zero.m_nFrameCount, 4);  // a zero width leaves the count alone
    ButtonState missing;
    missing.SetImageGeometry(30, 10, 0, false);
    EXPECT_EQ(missing.m_nFrameCount, 4);
}

TEST(ButtonLogic, FramesAndCaptionColours)
{
    ButtonState b = ButtonOn(72, 24, 288, 24);
    b.m_crNormal = 0xFF111111;
    b.m_crChecked = 0xFF222222;
    b.SetCheckType(CHECK_ON);
    EXPECT_EQ(b.FrameToDraw(), FRAME_ON);
    EXPECT_EQ(b.CaptionColour(), 0xFF222222u);
    b.OnEnable(false);
    EXPECT_EQ(b.FrameToDraw(), FRAME_DISABLED);
    b.OnEnable(true);
    EXPECT_EQ(b.FrameToDraw(), FRAME_ON);
    b.m_nFrame = 7;  // a dialog's value beyond the strip
    EXPECT_EQ(b.FrameToDraw(), 0);
    b.m_nCheck = 5;  // unknown check types keep the last colour
    EXPECT_EQ(b.CaptionColour(), 0xFF222222u);
    b.m_bHover = 1;
    EXPECT_EQ(b.HoverFrameToDraw(), FRAME_HOVER);
    ButtonState two = ButtonOn(45, 24, 90, 24);
    two.m_bHover = 1;
    EXPECT_EQ(two.HoverFrameToDraw(), -1) << "a two-frame strip has no hover frame";
}

TEST(ButtonLogic, PressInsideReleaseAnywhereClicks)
{
    ButtonState b = ButtonOn(72, 24, 288, 24);
    b.SetCheckType(CHECK_OFF);
    EXPECT_FALSE(b.Press(10, 10).notify);
    EXPECT_EQ(b.m_bPressed, 1);
    ButtonEffect e = b.Release(500, -40, 72, 24);
    EXPECT_TRUE(e.notify);
    EXPECT_EQ(b.m_nCheck, CHECK_ON);
    EXPECT_EQ(b.m_nFrame, FRAME_ON);
    EXPECT_EQ(b.m_bPressed, 0);

    b.Press(-5, 10);  // outside the hit rectangle
    EXPECT_EQ(b.m_bPressed, 0);
    EXPECT_FALSE(b.Release(10, 10, 72, 24).notify);

    b.m_bClickable = 0;
    b.Press(10, 10);
    EXPECT_FALSE(b.Release(10, 10, 72, 24).notify);
}

TEST(ButtonLogic, HoverEndsWithAClickUntilThePointerLeavesAndReturns)
{
    ButtonState b = ButtonOn(72, 24, 288, 24);
    ButtonEffect e = b.Move(10, 10, 72, 24);
    EXPECT_TRUE(e.capture);
    EXPECT_EQ(b.m_bHover, 1);
    EXPECT_FALSE(b.Move(12, 10, 72, 24).capture);
    b.Press(10, 10);
    b.Move(30, 10, 72, 24);  // moves while pressed change nothing
    EXPECT_EQ(b.m_bHover, 1);
    EXPECT_TRUE(b.Release(10, 10, 72, 24).notify);
    EXPECT_EQ(b.m_bHover, 0);
    b.Move(11, 10, 72, 24);
    EXPECT_EQ(b.m_bHover, 0) << "hover returns only after leaving";
    EXPECT_TRUE(b.Move(0, 10, 72, 24).release);  // the edge pixel is outside the hover area
    EXPECT_TRUE(b.Move(11, 10, 72, 24).capture);
    EXPECT_EQ(b.m_bHover, 1);
}

TEST(ButtonLogic, CaptionPlacement)
{
    ButtonState b = ButtonOn(72, 24, 288, 24);
    RectF box = b.CaptionBox();
    b.m_nAlign = 0x25;  // centred, centred vertically, single line
    EXPECT_EQ(b.PlaceCaption(box, 31, 13), (RectF{20, 5, 31, 13}));
    b.m_nAlign = 0x28;  // bottom, single line
    EXPECT_EQ(b.PlaceCaption(box, 31, 13), (RectF{0, 10, 71, 13}));
    b.m_nAlign = 0x04;  // without single line the vertical flags do not move the box
    EXPECT_EQ(b.PlaceCaption(box, 31, 13), box);
}

TEST(ComboLogic, StylesScaleTheTextRectangleAndPickTheFrame)
{
    ComboState c;
    c.m_nStyle = 4;
    c.Layout(150);
    EXPECT_DOUBLE_EQ(c.m_dScale, 2.0);
    EXPECT_EQ(c.m_rcText, (RECT{8, 0, 126, 36}));
    EXPECT_EQ(c.FrameSource(), (RectF{0, 0, 75, 19}));
    c.m_bFocused = 1;
    EXPECT_EQ(c.FrameSource(), (RectF{75, 0, 75, 19}));
    EXPECT_EQ(c.FrameDest(), (RectF{0, 0, 150, 38}));
    c.m_nStyle = 5;
    c.m_bFocused = 0;
    c.Layout(61);
    EXPECT_EQ(c.FrameSource(), (RectF{0, 0, 61, 21})) << "three rows more than the 18-row skin";
    EXPECT_EQ(c.m_rcText, (RECT{1, 1, 49, 17}));
}

TEST(ComboLogic, NeverShowsAnIndexOutsideTheList)
{
    ComboState c;
    c.SetCurSel(5, 3);
    EXPECT_EQ(c.m_nCurSel, 0);
    c.SetCurSel(2, 3);
    EXPECT_EQ(c.ShownIndex(3), 2);
    EXPECT_EQ(c.ShownIndex(2), 0);
    c.OnSelChange(-1);
    EXPECT_EQ(c.m_nCurSel, 0);
    c.m_nCurSel = -4;
    EXPECT_EQ(c.ShownIndex(3), 0);
    c.m_bEnable = 0;
    EXPECT_FALSE(c.AcceptsClicks());
}

TEST(LabelLogic, AlignmentFlagsAndOverflow)
{
    const struct {
        int align;
        TextAlign h, v;
        bool wrap;
    } cases[] = {
        {0, TextAlign::Near, TextAlign::Near, true},
        {0x25, TextAlign::Centre, TextAlign::Centre, false},
        {0x03, TextAlign::Far, TextAlign::Near, true},    // far wins
        {0x0C, TextAlign::Near, TextAlign::Far, true},
        {0x40000124, TextAlign::Near, TextAlign::Centre, false},  // acts as 0x24
    };
    for (const auto& c : cases) {
        const TextFormat f = TextFormatFromAlign(c.align);
        EXPECT_EQ(f.horizontal, c.h) << c.align;
        EXPECT_EQ(f.vertical, c.v) << c.align;
        EXPECT_EQ(f.wrap, c.wrap) << c.align;
    }
    EXPECT_EQ(LabelState::TextBox(41, 21, 20, 10), (RectF{0, 0, 40, 20}));
    EXPECT_EQ(LabelState::TextBox(41, 21, 60, 10), (RectF{-10, 0, 60, 20}));
    LabelState l;
    l.m_crFill = 0x00FF0000;
    EXPECT_FALSE(l.DrawsFill());
    l.m_crFill = 0x01000000;
    EXPECT_TRUE(l.DrawsFill());
}

}  // namespace
