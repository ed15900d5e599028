#include "controls/skins/skin_manifest.h"
#include "controls/skins/ui/png_resources.h"
#include "controls/ui/fader.h"
#include "support/recording_parent.h"
#include "support/widget_events.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kFaderSkin = 60021;  // the layout of style 15: 267 x 22
constexpr UINT kFaderId = 10024;
constexpr unsigned kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kYellow = 0xFFFF00;

using Seen = std::vector<Notification>;

class FaderWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Track A red, track B blue, thumb sprites white (normal) and yellow (focused).
        OverridePngResource(kFaderSkin, ev::FixtureSkin(267, 22,
                                                        {{0, 0, 202, 11, QColor(kRed)},
                                                         {0, 11, 202, 11, QColor(kBlue)},
                                                         {210, 0, 11, 11, QColor(kWhite)},
                                                         {230, 0, 11, 11, QColor(kYellow)}}));
        dlg.show();
        fader.Create(&dlg, RECT{24, 139, 226, 150}, kFaderId);
        fader.SetSkin(15, nullptr, kFaderSkin);
        fader.SetVertical(false);
        fader.SetRange(-600, 0);
        fader.SetIndex(3);
        fader.SetRawValue(-300);
        ev::Pump();  // the queued size pass
    }
    void TearDown() override { ClearPngResourceOverrides(); }

    RecordingParent dlg;
    CEQ_G_1 fader;
};

TEST_F(FaderWidget, PaintsTheTrackSplitAtTheThumb)
{
    const QImage shown = fader.grab().toImage();
    EXPECT_EQ(ev::Rgb(shown, 20, 5), kRed);
    EXPECT_EQ(ev::Rgb(shown, 180, 5), kBlue);
    EXPECT_EQ(ev::Rgb(shown, 101, 5), kWhite);
    ev::Press(&fader, QPoint(150, 5));  // beside the thumb: focus only
    EXPECT_EQ(ev::Rgb(fader.grab().toImage(), 101, 5), kYellow);
    fader.SetEnableFlag(false);
    const QImage disabled = fader.grab().toImage();
    EXPECT_EQ(ev::Rgb(disabled, 180, 5), kRed) << "track A over the whole fader";
    EXPECT_EQ(ev::Rgb(disabled, 101, 5), kRed) << "style 15 has no disabled thumb in its skin";
}

// Only a change is reported: grabbing the thumb, a move that keeps the value (past the end)
// and the release tell the parent nothing new.
TEST_F(FaderWidget, DragSendsEachNewValueClamped)
{
    ev::Press(&fader, QPoint(101, 5));
    EXPECT_TRUE(dlg.Take().empty()) << "grabbing the thumb changes nothing";
    ev::Drag(&fader, QPoint(197, 5));
    ev::Drag(&fader, QPoint(400, 5));
    ev::Drag(&fader, QPoint(5, 5));
    ev::Release(&fader, QPoint(-50, 40));  // outside the fader
    EXPECT_EQ(dlg.Take(), (Seen{{kFaderId, 3, 0}, {kFaderId, 3, -600}}));
    ev::Drag(&fader, QPoint(150, 5));  // no longer dragging
    EXPECT_TRUE(dlg.seen.empty());
    EXPECT_EQ(fader.RawValue(), -600);
}

TEST_F(FaderWidget, APressBesideTheThumbChangesNothing)
{
    ev::Press(&fader, QPoint(150, 5));
    ev::Drag(&fader, QPoint(10, 5));
    ev::Release(&fader, QPoint(10, 5));
    EXPECT_TRUE(dlg.seen.empty());
    EXPECT_EQ(fader.RawValue(), -300);
    EXPECT_EQ(fader.Focused(), 1);
}

TEST_F(FaderWidget, WheelAndKeysStepAndNotify)
{
    ev::Wheel(&fader, 120);
    ev::Wheel(&fader, 0);  // no vertical step: ignored
    ev::Wheel(&fader, 0, QPoint(2, 2), QPoint(120, 0));
    ev::Wheel(&fader, -240);
    EXPECT_TRUE(ev::Key(&fader, Qt::Key_Up));
    EXPECT_TRUE(ev::Key(&fader, Qt::Key_Down));
    EXPECT_FALSE(ev::Key(&fader, Qt::Key_Left)) << "left and right pass on, also when horizontal";
    EXPECT_FALSE(ev::Key(&fader, Qt::Key_Right));
    EXPECT_EQ(dlg.Take(), (Seen{{kFaderId, 3, -299}, {kFaderId, 3, -300}, {kFaderId, 3, -299}, {kFaderId, 3, -300}}));
    fader.SetRawValue(0);
    ev::Wheel(&fader, 120);
    EXPECT_TRUE(ev::Key(&fader, Qt::Key_Up));
    EXPECT_TRUE(dlg.Take().empty()) << "a step against the end changes nothing";
    fader.SetRawValue(50);  // written by a dialog beyond the range: steps from the end
    ev::Wheel(&fader, -120);
    EXPECT_EQ(dlg.Take(), (Seen{{kFaderId, 3, -1}}));
}

// A page keeps other channels' faders hidden where the pointer may be: the wheel goes to the
// control under the pointer, so a hidden or disabled fader takes no input at all.
TEST_F(FaderWidget, DisabledOrHiddenFadersTakeNoInput)
{
    const struct {
        BYTE enable, show;
    } cases[] = {{0, 1}, {1, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "enable " << int(c.enable) << ", show " << int(c.show));
        fader.SetEnableFlag(c.enable);
        fader.SetShowFlag(c.show);
        ev::Press(&fader, QPoint(101, 5));
        ev::Drag(&fader, QPoint(150, 5));
        ev::Release(&fader, QPoint(150, 5));
        ev::Wheel(&fader, 120);
        ev::Wheel(&fader, -120);
        EXPECT_FALSE(ev::Key(&fader, Qt::Key_Up));
        EXPECT_FALSE(ev::Key(&fader, Qt::Key_Down));
        EXPECT_TRUE(dlg.seen.empty());
        EXPECT_EQ(fader.RawValue(), -300);
    }
    fader.SetEnableFlag(true);
    fader.SetShowFlag(true);
    ev::Wheel(&fader, 120);
    EXPECT_EQ(dlg.Take(), (Seen{{kFaderId, 3, -299}})) << "shown and enabled, it steps";
}

TEST(FaderWidgetVertical, EqFaderDragsAlongY)
{
    RecordingParent dlg;
    dlg.show();
    CEQ_G_1 fader;
    fader.Create(&dlg, RECT{259, 364, 270, 496}, 2024);
    fader.SetSkin(0, nullptr, IDR_EQ_FADER_PNG);
    fader.SetRange(-200, 200);
    fader.SetRawValue(0);
    ev::Pump();
    ev::Press(&fader, QPoint(5, 65));
    ev::Drag(&fader, QPoint(5, 5));
    ev::Drag(&fader, QPoint(5, 125));
    ev::Release(&fader, QPoint(5, 125));
    EXPECT_EQ(dlg.Take(), (Seen{{2024, 0, 200}, {2024, 0, -200}}));
    fader.SetPos(12.5);  // +12.5 dB at scale 10
    EXPECT_EQ(fader.RawValue(), 125);
}

}  // namespace
