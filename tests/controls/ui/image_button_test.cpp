/*
 * Drives the skinned image button on a test dialog and checks both what it paints and which
 * notifications reach the parent. Each test swaps in fixture PNG strips, whose frames are as wide
 * as the button, so that a pixel at the button's centre tells which frame was drawn. A state frame
 * is chosen from the check and enable state, and a hover frame is laid over it when the strip has
 * enough frames. Clicks are posted rather than sent, so a test must pump the queue before it reads
 * the parent's record.
 */
#include "controls/skins/ui/png_resources.h"
#include "controls/ui/image_button.h"
#include "controls/ui/mem_dc.h"
#include "support/recording_parent.h"
#include "support/widget_events.h"

#include <gtest/gtest.h>

namespace {

// 80 pixels of strip over a 20-pixel button gives the four frames that FrameCount reports.
constexpr UINT kStrip = 60001;      // four frames of 20 x 10
constexpr UINT kTwoFrames = 60002;  // two frames of 20 x 10
constexpr UINT kId = 4024;
constexpr unsigned kRed = 0xFF0000, kGreen = 0x00FF00, kGrey = 0x808080, kMagenta = 0xFF00FF, kCyan = 0x00FFFF;

class ButtonWidget : public ::testing::Test {
protected:
    // The overrides are installed before SetImage, because the strip is read when SetImage is
    // called.
    void SetUp() override
    {
        // Frame 0 red, 1 green, 2 (hover) a magenta outline over transparency, 3 grey.
        OverridePngResource(kStrip, ev::FixtureSkin(80, 10,
                                                    {{0, 0, 20, 10, QColor(kRed)},
                                                     {20, 0, 20, 10, QColor(kGreen)},
                                                     {40, 0, 20, 1, QColor(kMagenta)},
                                                     {40, 9, 20, 1, QColor(kMagenta)},
                                                     {60, 0, 20, 10, QColor(kGrey)}}));
        // A strip with only two frames is too short to hold a hover frame.
        OverridePngResource(kTwoFrames,
                            ev::FixtureSkin(40, 10, {{0, 0, 20, 10, QColor(kRed)}, {20, 0, 20, 10, QColor(kGreen)}}));
        dlg.show();
        button.Create(&dlg, RECT{30, 40, 50, 50}, kId);
        button.SetImage(nullptr, kStrip);
        button.SetIndex(6);
    }
    void TearDown() override { ClearPngResourceOverrides(); }

    // (10, 5) is the middle of the 20 x 10 button, and the frame's solid colour covers it.
    unsigned Centre() { return ev::Rgb(button.grab().toImage(), 10, 5); }

    RecordingParent dlg;
    CGDI_Button button;
};

TEST_F(ButtonWidget, PaintsTheFrameOfItsState)
{
    EXPECT_EQ(button.FrameCount(), 4);
    EXPECT_EQ(Centre(), kRed);
    button.SetCheckType(CHECK_ON);
    EXPECT_EQ(Centre(), kGreen);
    button.setEnabled(false);
    EXPECT_EQ(Centre(), kGrey);
    button.setEnabled(true);
    EXPECT_EQ(Centre(), kGreen);
    // Nine frames do not exist in a four-frame strip, so the button falls back to frame 0.
    button.SetFrame(9);  // at or above the frame count: frame 0
    EXPECT_EQ(Centre(), kRed);
}

TEST_F(ButtonWidget, HoverFrameIsLaidOverTheStateFrame)
{
    // Row 0 of the hover frame is magenta, while its middle rows are transparent.
    ev::Hover(&button, QPoint(10, 5));
    EXPECT_EQ(button.Hover(), 1);
    const QImage shown = button.grab().toImage();
    EXPECT_EQ(ev::Rgb(shown, 10, 0), kMagenta);
    EXPECT_EQ(ev::Rgb(shown, 10, 5), kRed) << "the state frame shows through the hover frame";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.Hover(), 0);
    EXPECT_EQ(ev::Rgb(button.grab().toImage(), 10, 0), kRed);

    button.SetImage(nullptr, kTwoFrames);  // two frames: no hover frame
    ev::Hover(&button, QPoint(10, 5));
    EXPECT_EQ(ev::Rgb(button.grab().toImage(), 10, 0), kRed);
}

TEST_F(ButtonWidget, PressInsideReleaseOutsidePostsOneClick)
{
    button.SetCheckType(CHECK_OFF);
    ev::Press(&button, QPoint(10, 5));
    // The release lands far outside the button and still counts, because the press began inside
    // it.
    ev::Release(&button, QPoint(300, 200));
    EXPECT_TRUE(dlg.seen.empty()) << "the click is posted, not sent";
    EXPECT_EQ(button.Check(), CHECK_ON) << "the toggle changed before the parent hears of it";
    ev::Pump();
    // The second and third fields are both 6, as set by SetIndex in SetUp.
    EXPECT_EQ(dlg.Take(), (std::vector<Notification>{{kId, 6, 6}}));
    EXPECT_EQ(Centre(), kGreen);
}

TEST_F(ButtonWidget, PressOutsideReleaseInsideDoesNotClick)
{
    // The press is at x = -3, left of the button, so no click is armed.
    ev::Press(&button, QPoint(-3, 5));
    ev::Release(&button, QPoint(10, 5));
    ev::Pump();
    EXPECT_TRUE(dlg.seen.empty());
}

TEST_F(ButtonWidget, DoubleClickClicksTwiceAndTogglesTwice)
{
    button.SetCheckType(CHECK_OFF);
    ev::Press(&button, QPoint(10, 5));
    ev::Release(&button, QPoint(10, 5));
    // The double-click event acts as a second press, giving two clicks and two toggles, so the
    // check goes from CHECK_OFF to on and back.
    ev::DoubleClick(&button, QPoint(10, 5));
    ev::Release(&button, QPoint(10, 5));
    ev::Pump();
    EXPECT_EQ(dlg.Take(), (std::vector<Notification>{{kId, 6, 6}, {kId, 6, 6}}));
    EXPECT_EQ(button.Check(), CHECK_OFF);
}

TEST_F(ButtonWidget, DisabledOrUnclickableButtonsIgnoreTheMouse)
{
    // A button that is not clickable and a disabled button are both tried before a single pump, so
    // any click posted by either would show.
    button.SetClickable(false);
    ev::Press(&button, QPoint(10, 5));
    ev::Release(&button, QPoint(10, 5));
    button.SetClickable(true);
    button.SetEnableFlag(false);  // as a disabled window
    ev::Press(&button, QPoint(10, 5));
    ev::Release(&button, QPoint(10, 5));
    ev::Pump();
    EXPECT_TRUE(dlg.seen.empty());
}

TEST_F(ButtonWidget, HiddenButtonPaintsOnlyTheBackgroundIntoItsParent)
{
    // The back DC is cyan everywhere, so any pixel the button leaves unpainted reads as cyan.
    CMemDcClass back;
    back.Create(nullptr, 0, 0, 200, 100);
    back.m_dc.FillSolidRect(RECT{0, 0, 200, 100}, RGB(0x00, 0xFF, 0xFF));
    button.SetImage(&back.m_dc, kStrip);
    CMemDcClass page;
    page.CopyFrom(&back.m_dc, 0, 0, 200, 100);
    button.PaintTo(&page.m_dc);
    // The button sits at (30, 40), so page pixel (40, 45) is the button's own (10, 5).
    EXPECT_EQ(page.m_dc.GetPixelRgb(40, 45), kRed);
    button.hide();
    page.CopyFrom(&back.m_dc, 0, 0, 200, 100);
    button.PaintTo(&page.m_dc);
    EXPECT_EQ(page.m_dc.GetPixelRgb(40, 45), kCyan);
}

TEST_F(ButtonWidget, WithoutAStripTheCaptionBoxIsOutlined)
{
    CGDI_Button bare;
    bare.Create(&dlg, RECT{0, 0, 30, 12}, kId);
    // Resource 1 has no override, so the button has no strip to draw.
    bare.SetImage(nullptr, 1);  // no such skin
    const QImage shown = bare.grab().toImage();
    EXPECT_EQ(ev::Rgb(shown, 0, 0), 0x808080u);
    EXPECT_EQ(ev::Rgb(shown, 15, 5), 0xF0F0F0u);
}

TEST_F(ButtonWidget, AButtonWiderThanItsStripAndAZeroSizeButtonPaint)
{
    CGDI_Button wide;
    wide.Create(&dlg, RECT{0, 0, 100, 10}, kId);
    wide.SetImage(nullptr, kStrip);  // 80 pixels of strip on a 100-pixel button
    // A 100-pixel button is wider than the 80-pixel strip, so the strip holds one frame.
    EXPECT_EQ(wide.FrameCount(), 1);
    const QImage shown = wide.grab().toImage();
    EXPECT_EQ(ev::Rgb(shown, 5, 5), kRed);
    EXPECT_EQ(ev::Rgb(shown, 95, 5), kGrey);  // the whole strip is stretched over it

    CGDI_Button empty;
    empty.Create(&dlg, RECT{0, 0, 0, 0}, kId);
    empty.SetImage(nullptr, kStrip);
    CMemDcClass page;
    page.Create(nullptr, 0, 0, 50, 50);
    empty.PaintTo(&page.m_dc);
    // With a zero-sized rectangle, PaintTo has nothing to compose and the composed image stays
    // null.
    EXPECT_TRUE(empty.ComposedImage().isNull());
}

}  // namespace
