#include "controls/skins/ui/png_resources.h"
#include "controls/ui/combo_box.h"
#include "controls/ui/mem_dc.h"
#include "support/recording_parent.h"
#include "support/widget_events.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr UINT kComboSkin = 60011;  // style 4: two frames of 75 x 19
constexpr UINT kSmallSkin = 60012;  // style 5: two frames of 61 x 18
constexpr UINT kId = 0x3EFC;
constexpr unsigned kBlue = 0x0000FF, kOrange = 0xFFA500, kF0 = 0xF0F0F0;

class ComboWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        OverridePngResource(
            kComboSkin, ev::FixtureSkin(150, 19, {{0, 0, 75, 19, QColor(kBlue)}, {75, 0, 75, 19, QColor(kOrange)}}));
        OverridePngResource(
            kSmallSkin, ev::FixtureSkin(122, 18, {{0, 0, 61, 18, QColor(kBlue)}, {61, 0, 61, 18, QColor(kOrange)}}));
        dlg.show();
        combo.Create(&dlg, RECT{10, 10, 85, 29}, kId);
        for (const char* item : {"6dB/Oct", "12dB/Oct", "18dB/Oct"})
            combo.AddString(QString::fromLatin1(item));
        combo.SetIndex(2);
    }
    void TearDown() override { ClearPngResourceOverrides(); }

    RecordingParent dlg;
    CZor_ComboBox combo;
};

TEST_F(ComboWidget, PaintsNothingBeforeItsSkinThenTheFrameOfItsFocus)
{
    combo.Compose();
    EXPECT_TRUE(combo.ComposedImage().isNull());
    combo.SetSkin(nullptr, kComboSkin, 4);
    EXPECT_EQ(ev::Rgb(combo.grab().toImage(), 70, 3), kBlue);
    ev::Focus(&combo, true);
    EXPECT_EQ(combo.Focused(), 1);
    EXPECT_EQ(ev::Rgb(combo.grab().toImage(), 70, 3), kOrange);
    ev::Focus(&combo, false);
    EXPECT_EQ(ev::Rgb(combo.grab().toImage(), 70, 3), kBlue);
}

// The open list takes the keyboard focus from the box; the box still shows its focused
// frame until the list closes, however it closes.
TEST_F(ComboWidget, ShowsTheFocusedFrameWhileItsListIsOpen)
{
    combo.SetSkin(nullptr, kComboSkin, 4);
    QLineEdit other(&dlg);
    other.setGeometry(100, 10, 80, 20);
    other.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    auto frame = [&] { return ev::Rgb(combo.grab().toImage(), 70, 3); };

    // Opened by a click, closed with Escape: the box has the focus again.
    other.setFocus();
    QTest::mousePress(&combo, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    ASSERT_TRUE(combo.view()->isVisible());
    // The list, made as it opens, shows its items in the box's bold font; a new size reaches
    // it when the box is laid out again.
    EXPECT_EQ(combo.view()->font().pixelSize(), 12) << "a 14-pixel cell";
    EXPECT_TRUE(combo.view()->font().bold());
    combo.SetFontHeight(20);
    combo.Compose();
    EXPECT_EQ(combo.view()->font().pixelSize(), 17) << "a 20-pixel cell";
    EXPECT_NE(QApplication::focusWidget(), &combo) << "the list has the keyboard focus";
    EXPECT_EQ(combo.Focused(), 1);
    EXPECT_EQ(frame(), kOrange);
    QTest::keyClick(combo.view(), Qt::Key_Escape);
    ASSERT_FALSE(combo.view()->isVisible());
    EXPECT_EQ(combo.Focused(), 1);
    EXPECT_EQ(frame(), kOrange);
    other.setFocus();
    EXPECT_EQ(combo.Focused(), 0);
    EXPECT_EQ(frame(), kBlue);

    // Opened from the keyboard, closed by a choice.
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo.view()->isVisible());
    EXPECT_EQ(frame(), kOrange);
    QTest::keyClick(combo.view(), Qt::Key_Down);
    QTest::keyClick(combo.view(), Qt::Key_Return);
    ASSERT_FALSE(combo.view()->isVisible());
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(frame(), kOrange);

    // The dialog moved the focus on while the list was open: the normal frame once it closes.
    QTest::keyClick(&combo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo.view()->isVisible());
    other.setFocus();
    EXPECT_EQ(frame(), kOrange);
    combo.hidePopup();
    EXPECT_EQ(QApplication::focusWidget(), &other);
    EXPECT_EQ(combo.Focused(), 0);
    EXPECT_EQ(frame(), kBlue);
}

// The dialogs give a combo the height of its face and open list together: the window is the
// face, and the list drops below it with as many rows as the rest of that height holds.
TEST_F(ComboWidget, TheOpenListTakesTheDropHeightLeftUnderTheFace)
{
    combo.SetSkin(nullptr, kComboSkin, 4);
    for (int i = 0; i < 20; ++i)
        combo.AddString(QStringLiteral("Item %1").arg(i));
    combo.SetDropHeight(150);
    combo.showPopup();
    ASSERT_TRUE(combo.view()->isVisible());
    const int row = combo.view()->sizeHintForRow(0);
    ASSERT_GT(row, 0);
    const int rows = combo.view()->height() / row;
    const QRect list = combo.view()->window()->geometry();
    EXPECT_LE(list.height(), 150 - combo.height()) << "face and list within 150";
    EXPECT_GE(rows, (150 - 19) / row - 1) << "the list uses the room it has";
    EXPECT_EQ(list.top(), combo.mapToGlobal(QPoint(0, combo.height())).y()) << "right below the face";
    EXPECT_EQ(list.left(), combo.mapToGlobal(QPoint(0, 0)).x());
    combo.hidePopup();

    // Without a drop height the list is the style's own.
    combo.SetDropHeight(0);
    combo.showPopup();
    EXPECT_GT(combo.view()->window()->height(), 150);
    combo.hidePopup();
}

TEST_F(ComboWidget, StyleFiveDrawsThreeRowsBeyondItsSkin)
{
    CZor_ComboBox small;
    small.Create(&dlg, RECT{0, 40, 61, 61}, kId);
    small.SetSkin(nullptr, kSmallSkin, 5);
    const QImage shown = small.grab().toImage();
    EXPECT_EQ(ev::Rgb(shown, 58, 10), kBlue);
    EXPECT_EQ(ev::Rgb(shown, 58, 19), kF0) << "the rows below the skin stay background";
}

TEST_F(ComboWidget, AUserSelectionIsPostedWithTheIndex)
{
    combo.SetSkin(nullptr, kComboSkin, 4);
    ev::Key(&combo, Qt::Key_Down);  // the user picks the next item
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_TRUE(dlg.seen.empty()) << "the selection change is posted";
    ev::Pump();
    EXPECT_EQ(dlg.Take(), (std::vector<Notification>{{kId, 2, 2}}));
}

TEST_F(ComboWidget, NeverShowsAnIndexOutsideItsList)
{
    combo.SetSkin(nullptr, kComboSkin, 4);
    combo.SetCurSel(2);
    EXPECT_EQ(combo.GetCurSel(), 2);
    combo.SetCurSel(7);
    EXPECT_EQ(combo.GetCurSel(), 0);
    combo.SetCurSel(2);
    combo.ResetContent();
    combo.Compose();
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_TRUE(combo.ShownItem().isEmpty());
}

// A value the list has no item for: the box shows no text and reads -1, and no item is marked
// in the list. A wheel notch goes on from the first item and is reported; SetCurSel shows an
// item again.
TEST_F(ComboWidget, ShowsNothingUntilAnItemIsChosen)
{
    combo.SetSkin(nullptr, kComboSkin, 4);
    combo.SetCurSel(2);
    combo.ShowNothing();
    combo.Compose();
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_TRUE(combo.ShowsNothing());
    EXPECT_TRUE(combo.ShownItem().isEmpty());
    EXPECT_EQ(combo.currentIndex(), -1);

    ev::Wheel(&combo, -120);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_FALSE(combo.ShowsNothing());
    ev::Pump();
    EXPECT_EQ(dlg.Take(), (std::vector<Notification>{{kId, 2, 2}}));
    combo.Compose();
    EXPECT_EQ(combo.ShownItem(), QStringLiteral("6dB/Oct"));

    combo.ShowNothing();
    combo.SetCurSel(1);
    combo.Compose();
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.ShownItem(), QStringLiteral("12dB/Oct"));
}

TEST_F(ComboWidget, HiddenOrDisabledBoxesSwallowClicks)
{
    combo.SetSkin(nullptr, kComboSkin, 4);
    ev::Press(&combo, QPoint(10, 5));
    EXPECT_TRUE(combo.view()->isVisible()) << "an enabled box opens its list";
    combo.hidePopup();
    combo.SetEnableFlag(false);
    ev::Press(&combo, QPoint(10, 5));
    EXPECT_FALSE(combo.view()->isVisible());
    combo.SetEnableFlag(true);
    combo.setEnabled(false);
    EXPECT_EQ(combo.EnableFlag(), 0);
    combo.setEnabled(true);
    EXPECT_EQ(combo.EnableFlag(), 1);
    // Hidden: only the background goes into the parent's picture.
    combo.hide();
    EXPECT_EQ(combo.ShowFlag(), 0);
    CMemDcClass page;
    page.Create(nullptr, 0, 0, 100, 50);
    combo.PaintTo(&page.m_dc);
    EXPECT_EQ(page.m_dc.GetPixelRgb(80, 13), kF0);
}

}  // namespace
