// Button rules, without windows.
#include "controls/button_logic.h"

#include <gtest/gtest.h>

namespace {

// Builds a button the way its window would. SetImageGeometry comes first, because it sets
// m_nFrameCount from the strip width; Layout comes second.
ButtonState ButtonOn(int w, int h, int stripW, int stripH)
{
    ButtonState b;
    b.SetImageGeometry(w, h, stripW, true);
    b.Layout(w, h, stripW, stripH, true);
    return b;
}

TEST(ButtonLogic, LayoutAtTheDesignSize)
{
    // At the 72 x 24 design size a 288-wide strip holds 288 / 72 = 4 frames at scale 1. The
    // caption box stops one pixel short of the hit rectangle on the right and bottom. The hover
    // rectangle is inset by one pixel on every side, and frame 3 starts at 3 * 72 = 216 in the
    // strip.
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
    // The strip is 64 wide, less than one 100-wide frame, so the count becomes 1 and the frame
    // source is the whole 64 x 16 strip.
    ButtonState b = ButtonOn(100, 20, 64, 16);
    EXPECT_EQ(b.m_nFrameCount, 1);
    EXPECT_EQ(b.FrameSource(b.FrameToDraw(), 64, 16), (RectF{0, 0, 64, 16}));
    ButtonState zero;
    zero.SetImageGeometry(0, 0, 64, true);
    EXPECT_EQ(zero.m_nFrameCount, 4);  // a zero width leaves the count alone
    ButtonState missing;
    // With the flag false and no strip width, the count also stays at 4.
    missing.SetImageGeometry(30, 10, 0, false);
    EXPECT_EQ(missing.m_nFrameCount, 4);
}

TEST(ButtonLogic, FramesAndCaptionColours)
{
    ButtonState b = ButtonOn(72, 24, 288, 24);
    b.m_crNormal = 0xFF111111;
    b.m_crChecked = 0xFF222222;
    // CHECK_ON selects both FRAME_ON and the checked colour.
    b.SetCheckType(CHECK_ON);
    EXPECT_EQ(b.FrameToDraw(), FRAME_ON);
    EXPECT_EQ(b.CaptionColour(), 0xFF222222u);
    // Disabling overrides the check frame, and enabling brings FRAME_ON back.
    b.OnEnable(false);
    EXPECT_EQ(b.FrameToDraw(), FRAME_DISABLED);
    b.OnEnable(true);
    EXPECT_EQ(b.FrameToDraw(), FRAME_ON);
    b.m_nFrame = 7;  // a dialog's value beyond the strip
    // Frame 7 lies beyond the four frames of the strip, so the drawn frame falls back to 0.
    EXPECT_EQ(b.FrameToDraw(), 0);
    b.m_nCheck = 5;  // unknown check types keep the last colour
    EXPECT_EQ(b.CaptionColour(), 0xFF222222u);
    b.m_bHover = 1;
    // A four-frame strip has a hover frame; a 90-wide strip of 45-wide frames holds only two.
    EXPECT_EQ(b.HoverFrameToDraw(), FRAME_HOVER);
    ButtonState two = ButtonOn(45, 24, 90, 24);
    two.m_bHover = 1;
    EXPECT_EQ(two.HoverFrameToDraw(), -1) << "a two-frame strip has no hover frame";
}

TEST(ButtonLogic, PressInsideReleaseAnywhereClicks)
{
    ButtonState b = ButtonOn(72, 24, 288, 24);
    b.SetCheckType(CHECK_OFF);
    // A press inside only marks the button pressed and does not notify.
    EXPECT_FALSE(b.Press(10, 10).notify);
    EXPECT_EQ(b.m_bPressed, 1);
    // The release at (500, -40) lies far outside the button but still completes the click. It
    // toggles CHECK_OFF to CHECK_ON, moves the frame with it and clears the pressed flag.
    ButtonEffect e = b.Release(500, -40, 72, 24);
    EXPECT_TRUE(e.notify);
    EXPECT_EQ(b.m_nCheck, CHECK_ON);
    EXPECT_EQ(b.m_nFrame, FRAME_ON);
    EXPECT_EQ(b.m_bPressed, 0);

    // The press at x -5 misses, so the later release has no press to finish and does not notify.
    b.Press(-5, 10);  // outside the hit rectangle
    EXPECT_EQ(b.m_bPressed, 0);
    EXPECT_FALSE(b.Release(10, 10, 72, 24).notify);

    // A button that is not clickable ignores a full press and release inside it.
    b.m_bClickable = 0;
    b.Press(10, 10);
    EXPECT_FALSE(b.Release(10, 10, 72, 24).notify);
}

TEST(ButtonLogic, HoverEndsWithAClickUntilThePointerLeavesAndReturns)
{
    ButtonState b = ButtonOn(72, 24, 288, 24);
    // The first move into the hover area sets hover and asks for mouse capture. Later moves inside
    // it do not ask again.
    ButtonEffect e = b.Move(10, 10, 72, 24);
    EXPECT_TRUE(e.capture);
    EXPECT_EQ(b.m_bHover, 1);
    EXPECT_FALSE(b.Move(12, 10, 72, 24).capture);
    b.Press(10, 10);
    b.Move(30, 10, 72, 24);  // moves while pressed change nothing
    EXPECT_EQ(b.m_bHover, 1);
    EXPECT_TRUE(b.Release(10, 10, 72, 24).notify);
    // The click ends hover.
    EXPECT_EQ(b.m_bHover, 0);
    b.Move(11, 10, 72, 24);
    EXPECT_EQ(b.m_bHover, 0) << "hover returns only after leaving";
    // The hover rectangle starts at x 1, so x 0 counts as leaving and asks for the capture to be
    // released.
    EXPECT_TRUE(b.Move(0, 10, 72, 24).release);  // the edge pixel is outside the hover area
    EXPECT_TRUE(b.Move(11, 10, 72, 24).capture);
    EXPECT_EQ(b.m_bHover, 1);
}

TEST(ButtonLogic, CaptionPlacement)
{
    ButtonState b = ButtonOn(72, 24, 288, 24);
    RectF box = b.CaptionBox();
    b.m_nAlign = 0x25;  // centred, centred vertically, single line
    // In the 71 x 23 caption box a 31 x 13 caption is centred at x (71 - 31) / 2 = 20 and y (23 -
    // 13) / 2 = 5.
    EXPECT_EQ(b.PlaceCaption(box, 31, 13), (RectF{20, 5, 31, 13}));
    b.m_nAlign = 0x28;  // bottom, single line
    // At the bottom the top is 23 - 13 = 10, while the width stays the box's full 71.
    EXPECT_EQ(b.PlaceCaption(box, 31, 13), (RectF{0, 10, 71, 13}));
    b.m_nAlign = 0x04;  // without single line the vertical flags do not move the box
    EXPECT_EQ(b.PlaceCaption(box, 31, 13), box);
}

}  // namespace
