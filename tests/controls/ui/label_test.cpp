/*
 * Checks the static label's background, fill, text and off-screen painting against a back DC that
 * is filled with 0x203040. The label copies its background from that DC at its own position, so a
 * label pixel that matches 0x203040 means nothing was drawn over the background there.
 */
#include "controls/ui/label.h"
#include "controls/ui/mem_dc.h"
#include "support/recording_parent.h"
#include "support/widget_events.h"

#include <gtest/gtest.h>

namespace {

class LabelWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        back.Create(nullptr, 0, 0, 200, 100);
        // Every test compares against this fill, so it has to stay distinct from the fill colours
        // and ink colours used in the tests.
        back.m_dc.FillSolidRect(RECT{0, 0, 200, 100}, RGB(0x20, 0x30, 0x40));
        dlg.show();
        label.Create(&dlg, RECT{20, 20, 60, 40}, 13225);
        label.SetBackDC(&back.m_dc);
    }
    RecordingParent dlg{200, 100};
    CMemDcClass back;
    Czor_CStatic label;
};

TEST_F(LabelWidget, BackgroundFillAndDrawFlag)
{
    // Label pixel (3, 3) lies at (23, 23) of the back DC, so it shows the plain background.
    EXPECT_EQ(ev::Rgb(label.grab().toImage(), 3, 3), 0x203040u);
    // The top byte acts as alpha: 0x00 leaves the background, and 0xFF paints the fill.
    label.SetFill(0x00FF0000);  // alpha 0: no fill
    EXPECT_EQ(ev::Rgb(label.grab().toImage(), 3, 3), 0x203040u);
    label.SetFill(0xFFFF0000);
    EXPECT_EQ(ev::Rgb(label.grab().toImage(), 3, 3), 0xFF0000u);
    label.SetDrawn(false);
    label.SetText(QStringLiteral("Text"));
    EXPECT_EQ(ev::Rgb(label.ComposedImage(), 3, 3), 0x203040u);
    Czor_CStatic bare;
    bare.Create(&dlg, RECT{0, 0, 10, 10}, 1);
    // Without a back DC, the label paints the 0xF0F0F0 default instead.
    EXPECT_EQ(ev::Rgb(bare.grab().toImage(), 5, 5), 0xF0F0F0u);
}

TEST_F(LabelWidget, AWideTextOverflowsBothEdges)
{
    label.SetTextStyle(20, QStringLiteral("DejaVu Sans"), 0xFFFFFFFF, 0x25);
    // Twelve wide glyphs at size 20 are wider than the 40-pixel label, so ink reaches both its
    // first and last column.
    label.SetText(QStringLiteral("MMMMMMMMMMMM"));
    const QImage shown = label.ComposedImage();
    auto inked = [&](int x) {
        for (int y = 0; y < shown.height(); ++y)
            if (ev::Rgb(shown, x, y) != 0x203040u)
                return true;
        return false;
    };
    EXPECT_TRUE(inked(0));
    EXPECT_TRUE(inked(shown.width() - 1));
    EXPECT_EQ(label.GetWindowText(), QStringLiteral("MMMMMMMMMMMM"));
}

TEST_F(LabelWidget, PaintsIntoItsParentsPictureWhileHidden)
{
    label.hide();
    label.SetFill(0xFF00FF00);
    CMemDcClass page;
    page.CopyFrom(&back.m_dc, 0, 0, 200, 100);
    label.PaintTo(&page.m_dc);
    // Page (25, 25) lies inside the label, which spans (20, 20) to (60, 40), while (15, 25) lies
    // left of it.
    EXPECT_EQ(page.m_dc.GetPixelRgb(25, 25), 0x00FF00u);
    EXPECT_EQ(page.m_dc.GetPixelRgb(15, 25), 0x203040u);
}

}  // namespace
