/*
 * Tests the skinned slider against a fixture skin of solid colour blocks, so that a single pixel
 * read shows which piece was drawn: red left track, blue right track, white thumb and yellow level
 * bar. SetUp puts the fixture in place of the slider's PNG resource before the slider is created,
 * and TearDown removes the override so later tests get the real skin. Each test drives the slider
 * with synthetic presses, drags, keys and wheel turns over the range -60..6. It then compares the
 * notifications the recording parent collected, each carrying the slider id, the index 1 from
 * SetIndex and the new value.
 */
#include "controls/skins/skin_manifest.h"
#include "controls/skins/ui/png_resources.h"
#include "controls/ui/slider.h"
#include "support/recording_parent.h"
#include "support/widget_events.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kSliderId = 3024;
constexpr unsigned kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kYellow = 0xFFFF00;

using Seen = std::vector<Notification>;

constexpr UINT kSliderSkin = IDR_SLIDER_PNG;

class SliderWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Track rows 14..33: red left piece, blue right piece; thumbs white and yellow.
        OverridePngResource(kSliderSkin, ev::FixtureSkin(340, 33,
                                                         {{0, 14, 112, 19, QColor(kRed)},
                                                          {112, 14, 58, 19, QColor(kBlue)},
                                                          {260, 14, 18, 19, QColor(kWhite)},
                                                          {235, 14, 18, 19, QColor(kYellow)}}));
        dlg.show();
        slider.Create(&dlg, RECT{0, 0, 170, 19}, kSliderId);
        slider.SetSkin(nullptr);
        slider.SetIndex(1);
        slider.SetRange(-60, 6);
        slider.SetFineLimit(-60);
        slider.SetValue(-60);
        ev::Pump();
    }
    void TearDown() override { ClearPngResourceOverrides(); }

    RecordingParent dlg;
    CEA_Zor2 slider;
};

TEST_F(SliderWidget, PaintsTrackThumbAndALevelBarWhoseOpacityFollowsTheValue)
{
    QImage shown = slider.grab().toImage();
    // At the minimum value the thumb sits at the left end, so x 10 is white.
    EXPECT_EQ(ev::Rgb(shown, 10, 2), kWhite);
    EXPECT_EQ(ev::Rgb(shown, 84, 10), kRed) << "at the minimum the bar is transparent";
    EXPECT_EQ(ev::Rgb(shown, 140, 2), kBlue);
    slider.SetValue(6);
    shown = slider.grab().toImage();
    const QColor mid = QColor::fromRgb(shown.pixel(84, 10));
    EXPECT_GT(mid.green(), 180) << "at the maximum the bar's yellow covers the track";
    // At the maximum the thumb has moved to the right end of the 170-pixel track.
    EXPECT_EQ(ev::Rgb(shown, 159, 2), kWhite);
    slider.SetEnableFlag(false);
    EXPECT_EQ(ev::Rgb(slider.grab().toImage(), 159, 2), kBlue) << "no thumb while disabled";
}

TEST_F(SliderWidget, DragStepToggleAndRelease)
{
    ev::Press(&slider, QPoint(10, 10));
    ev::Drag(&slider, QPoint(159, 10));
    ev::Drag(&slider, QPoint(84, 10));  // -27.02 rounds to -27
    // Releasing far below the track still ends the drag without a further notification, so only
    // the two drag values are recorded.
    ev::Release(&slider, QPoint(84, 300));
    EXPECT_EQ(dlg.Take(), (Seen{{kSliderId, 1, 6}, {kSliderId, 1, -27}}));
    ev::Press(&slider, QPoint(130, 10));  // right of the thumb: one step up
    ev::Release(&slider, QPoint(130, 10));
    ev::Press(&slider, QPoint(160, 10));  // the toggle rectangle, also without a toggle
    ev::Release(&slider, QPoint(160, 10));
    // The press on the toggle rectangle reports the value again unchanged, so -26 appears twice.
    EXPECT_EQ(dlg.Take(), (Seen{{kSliderId, 1, -26}, {kSliderId, 1, -26}}));
    EXPECT_EQ(slider.ToggleState(), 500);
}

TEST_F(SliderWidget, ArrowKeysAndWheel)
{
    EXPECT_TRUE(ev::Key(&slider, Qt::Key_Right));
    EXPECT_TRUE(ev::Key(&slider, Qt::Key_Left));
    EXPECT_TRUE(ev::Key(&slider, Qt::Key_Up)) << "consumed";
    EXPECT_TRUE(ev::Key(&slider, Qt::Key_Down)) << "consumed";
    EXPECT_FALSE(ev::Key(&slider, Qt::Key_A));
    ev::Wheel(&slider, 120);
    ev::Wheel(&slider, 0);
    // Right gives -59 and Left gives -60 again. Up, Down and a zero wheel step send nothing, and
    // the wheel's 120 steps up to -59.
    EXPECT_EQ(dlg.Take(), (Seen{{kSliderId, 1, -59}, {kSliderId, 1, -60}, {kSliderId, 1, -59}}));
    // Hidden or disabled: no press, wheel or key.
    for (const BYTE show : {0, 1}) {
        // With show 0 the slider is hidden but enabled; with show 1 it is shown but disabled, so
        // each guard is tested on its own.
        slider.SetShowFlag(show);
        slider.SetEnableFlag(!show);
        ev::Wheel(&slider, 120);
        EXPECT_FALSE(ev::Key(&slider, Qt::Key_Right));
        ev::Press(&slider, QPoint(130, 10));
        EXPECT_TRUE(dlg.seen.empty());
        EXPECT_EQ(slider.Value(), -59);
    }
}

}  // namespace
