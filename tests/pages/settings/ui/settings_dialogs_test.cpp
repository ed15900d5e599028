// The small settings dialogs, offscreen: opening and drawing store nothing (a value between
// two slider steps stays as it is), a user move stores the slider's value, what the labels
// say, and that the two views of the boot-source / attenuation dialog never write each
// other's parameter.
#include "controls/ui/image_button.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "pages/settings/ui/input_volumes.h"
#include "pages/settings/ui/noise_gate.h"
#include "pages/settings/ui/redraw_slider.h"
#include "pages/settings/ui/source_settings.h"
#include "support/dialog_script.h"
#include "support/widget_events.h"
#include "text/lang_text.h"
#include "text/text_table.h"

#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

namespace {

using dlgtest::RunModal;
using dlgtest::Settle;

class SettingsDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Language = LANG_EN;
        g_LiveSend = 1;
        for (int n : {PARAM_NOISE_GATE, PARAM_VOL_OPT_COAX, PARAM_VOL_USB, PARAM_VOL_BT, PARAM_SRC_ATTENUATION,
                      PARAM_BOOT_SOURCE})
            g_Param[n].Clear();
    }
    void TearDown() override { g_LiveSend = 1; }

    static void Start(int param, std::uint16_t value)
    {
        g_Param[param].value = value;
        g_Param[param].dirty = 0;
    }
};

enum class Which { NoiseGate, OptCoax, Usb, Bt, Attenuation };

// Runs the dialog of `which` with its parameter at `start`; hands the shown dialog, its slider
// and its label to `check` before it ends.
void OpenAndCheck(Which which, const std::function<void(CDialog&, RedrawSlider*, QLabel*)>& check)
{
    auto drive = [&](CDialog& d, RedrawSlider* slider, QLabel* label) {
        Settle();
        check(d, slider, label);
        d.EndDialog(IDCANCEL);
    };
    switch (which) {
    case Which::NoiseGate: {
        CNoise_Gate dlg;
        RunModal(dlg, [&](CDialog& d) { drive(d, dlg.m_sliderThreshold, dlg.m_staticThreshold); });
        break;
    }
    case Which::OptCoax:
    case Which::Usb:
    case Which::Bt: {
        CWin_InVOL dlg;
        const int k = which == Which::OptCoax ? 0 : which == Which::Usb ? 1 : 2;
        RedrawSlider* sliders[3] = {dlg.m_sliderOptCoax, dlg.m_sliderUsb, dlg.m_sliderBt};
        RunModal(dlg, [&](CDialog& d) { drive(d, sliders[k], dlg.m_staticLabel[k]); });
        break;
    }
    case Which::Attenuation: {
        CDefaultSet dlg;
        dlg.m_nMode = 1;
        dlg.m_strTitle = Text(TXT_MASTER_SRC_ATTENUATION);
        RunModal(dlg, [&](CDialog& d) { drive(d, dlg.m_sliderAttenuation, dlg.m_staticAttenuation); });
        break;
    }
    }
}

int ParamOf(Which which)
{
    switch (which) {
    case Which::NoiseGate:
        return PARAM_NOISE_GATE;
    case Which::OptCoax:
        return PARAM_VOL_OPT_COAX;
    case Which::Usb:
        return PARAM_VOL_USB;
    case Which::Bt:
        return PARAM_VOL_BT;
    default:
        return PARAM_SRC_ATTENUATION;
    }
}

// The centre of the slider's handle where it stands now.
QPoint HandleCentre(QSlider* slider)
{
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = slider->sliderPosition();
    opt.sliderValue = slider->value();
    opt.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider).center();
}

}  // namespace

// Position shown by each dialog, from the tables of thresholds and volume steps; opening and
// closing leave the stored value as it was, unmarked. A move of the user stores the value of
// the position it reaches (moved: the step of the slider keys).
TEST_F(SettingsDialogs, OpeningShowsThePositionAndStoresNothingUntilTheUserMoves)
{
    const struct {
        Which which;
        std::uint16_t start;
        int position;
        std::uint16_t moved;  // the value one step to the left (or right at position 0)
        const char* label;
    } cases[] = {
        {Which::NoiseGate, 12, 12, 11, "Noise Gate: 12"},
        {Which::NoiseGate, 13, 12, 11, "Noise Gate: 12"},
        {Which::NoiseGate, 17, 15, 16, "Noise Gate: 15"},
        {Which::NoiseGate, 103, 20, 65, "Noise Gate: 20"},
        {Which::NoiseGate, 104, 0, 1, "Noise Gate:  0"},  // above the last threshold
        {Which::NoiseGate, 0, 0, 1, "Noise Gate:  0"},
        {Which::OptCoax, 516, 16, 515, "OPT/COAX VOL: 16"},
        {Which::OptCoax, 570, 34, 569, "OPT/COAX VOL: 34"},  // 570 lies between 569 and 572
        {Which::Usb, 1000, 0, 501, "USB_VOL:  0"},
        {Which::Bt, 650, 50, 599, "BT_VOL: 50"},
        {Which::Bt, 600, 50, 599, "BT_VOL: 50"},
        {Which::Bt, 588, 40, 587, "BT_VOL: 40"},
        {Which::Attenuation, 150, 100, 99, "Master SRC Attenuation ratio  0%"},
        {Which::Attenuation, 30, 30, 29, "Master SRC Attenuation ratio 70%"},
        {Which::Attenuation, 530, 30, 29, "Master SRC Attenuation ratio 70%"},
    };
    for (const auto& c : cases) {
        const int param = ParamOf(c.which);
        Start(param, c.start);
        OpenAndCheck(c.which, [&](CDialog& d, RedrawSlider* slider, QLabel* label) {
            EXPECT_EQ(slider->value(), c.position) << c.label;
            EXPECT_EQ(label->text().toStdString(), c.label);
            d.grab();  // drawn again
            EXPECT_EQ(g_Param[param].value, c.start) << c.label;
            EXPECT_EQ(g_Param[param].dirty, 0) << c.label;
            ev::Key(slider, c.position == 0 ? Qt::Key_Right : Qt::Key_Left);
            Settle();
            EXPECT_EQ(g_Param[param].value, c.moved) << c.label;
            EXPECT_EQ(g_Param[param].dirty, 1) << c.label;
        });
    }
    // Opened and closed without a move: nothing written.
    Start(PARAM_VOL_OPT_COAX, 570);
    OpenAndCheck(Which::OptCoax, [](CDialog&, RedrawSlider*, QLabel*) {});
    EXPECT_EQ(g_Param[PARAM_VOL_OPT_COAX].value, 570);
    EXPECT_EQ(g_Param[PARAM_VOL_OPT_COAX].dirty, 0);
}

TEST_F(SettingsDialogs, EveryMoveStoresAndLiveSendGatesTheMark)
{
    Start(PARAM_NOISE_GATE, 12);
    OpenAndCheck(Which::NoiseGate, [](CDialog&, RedrawSlider* slider, QLabel* label) {
        ev::Key(slider, Qt::Key_Right);
        Settle();
        EXPECT_EQ(g_Param[PARAM_NOISE_GATE].value, 14);
        EXPECT_EQ(label->text().toStdString(), "Noise Gate: 13");
        ev::Key(slider, Qt::Key_End);
        Settle();
        EXPECT_EQ(g_Param[PARAM_NOISE_GATE].value, 103);
        // A step against the end moves nothing and stores nothing.
        g_Param[PARAM_NOISE_GATE].value = 104;
        g_Param[PARAM_NOISE_GATE].dirty = 0;
        ev::Key(slider, Qt::Key_Right);
        ev::Wheel(slider, 120);
        Settle();
        EXPECT_EQ(g_Param[PARAM_NOISE_GATE].value, 104);
        EXPECT_EQ(g_Param[PARAM_NOISE_GATE].dirty, 0);
        // The wheel and a click on the groove are the user's moves too.
        static constexpr int kThresholds[21] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                11, 13, 14, 16, 18, 23, 29, 41, 65, 103};
        ev::Wheel(slider, -120);
        Settle();
        EXPECT_LT(slider->value(), 20);
        EXPECT_EQ(g_Param[PARAM_NOISE_GATE].value, kThresholds[slider->value()]);
        const int before = slider->value();
        ev::Press(slider, QPoint(2, slider->height() / 2));
        ev::Release(slider, QPoint(2, slider->height() / 2));
        Settle();
        EXPECT_LT(slider->value(), before);
        EXPECT_EQ(g_Param[PARAM_NOISE_GATE].value, kThresholds[slider->value()]);
    });

    // With live sending off the value is stored but not marked.
    g_LiveSend = 0;
    Start(PARAM_VOL_USB, 516);
    OpenAndCheck(Which::Usb, [](CDialog&, RedrawSlider* slider, QLabel*) {
        ev::Key(slider, Qt::Key_Left);
        Settle();
        EXPECT_EQ(g_Param[PARAM_VOL_USB].value, 515);
        EXPECT_EQ(g_Param[PARAM_VOL_USB].dirty, 0);
    });
}

TEST_F(SettingsDialogs, ARepaintNeverWritesBackAnOlderValue)
{
    Start(PARAM_SRC_ATTENUATION, 40);
    OpenAndCheck(Which::Attenuation, [](CDialog& d, RedrawSlider*, QLabel*) {
        g_Param[PARAM_SRC_ATTENUATION].value = 77;  // as if the unit reported another value
        d.grab();                                   // a repaint
        EXPECT_EQ(g_Param[PARAM_SRC_ATTENUATION].value, 77);
        EXPECT_EQ(g_Param[PARAM_SRC_ATTENUATION].dirty, 0);
    });
}

TEST_F(SettingsDialogs, TheTwoViewsNeverWriteEachOthersParameter)
{
    // Attenuation view: the boot source (BT, which no item shows) is neither stored nor marked.
    Start(PARAM_BOOT_SOURCE, 2);
    Start(PARAM_SRC_ATTENUATION, 20);
    {
        CDefaultSet dlg;
        dlg.m_nMode = 1;
        RunModal(dlg, [&](CDialog& d) {
            Settle();
            EXPECT_FALSE(dlg.m_comboBootSource->isVisible());
            EXPECT_EQ(dlg.m_comboBootSource->currentIndex(), -1);
            ev::Key(dlg.m_sliderAttenuation, Qt::Key_Right);
            Settle();
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(g_Param[PARAM_SRC_ATTENUATION].value, 21);
        EXPECT_EQ(g_Param[PARAM_BOOT_SOURCE].value, 2);
        EXPECT_EQ(g_Param[PARAM_BOOT_SOURCE].dirty, 0);
    }

    // Boot-source view: opening selects the item in code and stores nothing; the hidden
    // slider never draws, so the attenuation stays as it was, even a value off its scale.
    Start(PARAM_BOOT_SOURCE, 6);
    Start(PARAM_SRC_ATTENUATION, 150);
    {
        CDefaultSet dlg;
        dlg.m_nMode = 0;
        dlg.m_strTitle = Text(TXT_BOOT_DEFAULT_SOURCE);
        RunModal(dlg, [&](CDialog& d) {
            Settle();
            EXPECT_EQ(dlg.m_comboBootSource->currentIndex(), 3);  // COAX
            EXPECT_EQ(g_Param[PARAM_BOOT_SOURCE].dirty, 0);
            EXPECT_FALSE(dlg.m_sliderAttenuation->isVisible());
            d.grab();
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(g_Param[PARAM_SRC_ATTENUATION].value, 150);
        EXPECT_EQ(g_Param[PARAM_SRC_ATTENUATION].dirty, 0);
        EXPECT_EQ(g_Param[PARAM_BOOT_SOURCE].value, 6);
    }
}

TEST_F(SettingsDialogs, ChoosingABootSourceStoresItsCode)
{
    for (std::uint16_t start : {2, 4}) {  // BT and low level select no item
        Start(PARAM_BOOT_SOURCE, start);
        CDefaultSet dlg;
        dlg.m_nMode = 0;
        std::vector<int> stored;
        RunModal(dlg, [&](CDialog& d) {
            Settle();
            EXPECT_EQ(dlg.m_comboBootSource->currentIndex(), -1);
            QStringList items;
            for (int i = 0; i < dlg.m_comboBootSource->count(); ++i)
                items << dlg.m_comboBootSource->itemText(i);
            EXPECT_EQ(items.join(QLatin1Char(',')).toStdString(), "AUX,Hi Level,OPT,COAX,USB");
            for (int i = 0; i < 5; ++i) {
                g_Param[PARAM_BOOT_SOURCE].dirty = 0;
                dlg.m_comboBootSource->setCurrentIndex(i);  // in code: stores nothing
                EXPECT_EQ(g_Param[PARAM_BOOT_SOURCE].dirty, 0);
                emit dlg.m_comboBootSource->activated(i);  // the user's choice
                stored.push_back(g_Param[PARAM_BOOT_SOURCE].value);
                EXPECT_EQ(g_Param[PARAM_BOOT_SOURCE].dirty, 1);
            }
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(stored, (std::vector<int>{1, 3, 5, 6, 7}));
    }
}

// A drag of a slider's handle away and back where it began gives the parameter back what it
// held at the press, also a value between two slider steps or off the slider's scale; a drag
// that ends elsewhere stores the value of the position it ends at.
TEST_F(SettingsDialogs, ADragBackWhereItBeganKeepsTheValue)
{
    const struct {
        Which which;
        std::uint16_t start;
    } cases[] = {
        {Which::OptCoax, 570},      // between 569 and 572
        {Which::NoiseGate, 104},    // above the last threshold
        {Which::Attenuation, 150},  // beyond the scale's 100
        {Which::Bt, 600},
    };
    for (const auto& c : cases) {
        const int param = ParamOf(c.which);
        Start(param, c.start);
        OpenAndCheck(c.which, [&](CDialog&, RedrawSlider* slider, QLabel*) {
            const int position = slider->value();
            const QPoint at = HandleCentre(slider);
            const QPoint away(position > slider->maximum() / 2 ? 2 : slider->width() - 2, at.y());
            ev::Press(slider, at);
            ASSERT_TRUE(slider->isSliderDown());
            ev::Drag(slider, away);
            Settle();
            EXPECT_NE(slider->value(), position);
            EXPECT_NE(g_Param[param].value, c.start) << "the drag stores as it goes";
            ev::Drag(slider, at);
            ev::Release(slider, at);
            Settle();
            EXPECT_EQ(slider->value(), position);
            EXPECT_EQ(g_Param[param].value, c.start) << c.start;

            // A real drag, back where it began and on: stored at the position where it ends.
            g_Param[param].dirty = 0;
            ev::Press(slider, at);
            ev::Drag(slider, away);
            ev::Drag(slider, at);
            ev::Drag(slider, away);
            ev::Release(slider, away);
            Settle();
            EXPECT_NE(slider->value(), position);
            EXPECT_NE(g_Param[param].value, c.start);
            EXPECT_EQ(g_Param[param].dirty, 1);
        });
    }
}

// Choosing the boot source the unit holds already stores and sends nothing; another one is
// stored and marked.
TEST_F(SettingsDialogs, ChoosingTheBootSourceAgainWritesNothing)
{
    Start(PARAM_BOOT_SOURCE, 5);  // OPT
    CDefaultSet dlg;
    dlg.m_nMode = 0;
    RunModal(dlg, [&](CDialog& d) {
        Settle();
        ASSERT_EQ(dlg.m_comboBootSource->currentIndex(), 2);
        emit dlg.m_comboBootSource->activated(2);
        EXPECT_EQ(g_Param[PARAM_BOOT_SOURCE].value, 5);
        EXPECT_EQ(g_Param[PARAM_BOOT_SOURCE].dirty, 0);
        dlg.m_comboBootSource->setCurrentIndex(4);
        emit dlg.m_comboBootSource->activated(4);
        EXPECT_EQ(g_Param[PARAM_BOOT_SOURCE].value, 7);
        EXPECT_EQ(g_Param[PARAM_BOOT_SOURCE].dirty, 1);
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(SettingsDialogs, TitlesAndScreenshots)
{
    g_Language = LANG_ZH_CN;
    Start(PARAM_NOISE_GATE, 18);
    Start(PARAM_VOL_OPT_COAX, 570);
    Start(PARAM_VOL_USB, 570);
    Start(PARAM_VOL_BT, 600);
    Start(PARAM_SRC_ATTENUATION, 50);
    Start(PARAM_BOOT_SOURCE, 3);
    {
        CNoise_Gate dlg;
        RunModal(dlg, [&](CDialog& d) {
            Settle();
            EXPECT_EQ(d.GetWindowText(), "噪声门");
            EXPECT_FALSE(dlg.m_btnHidden->isVisible());
            EXPECT_LT(dlg.m_btnHidden->geometry().right(), 0);
            EXPECT_TRUE(dlgtest::SaveShot(d, "dialog_noise_gate"));
            d.EndDialog(IDCANCEL);
        });
    }
    {
        CWin_InVOL dlg;
        RunModal(dlg, [&](CDialog& d) {
            Settle();
            EXPECT_EQ(d.GetWindowText(), "输入音量");
            EXPECT_EQ(dlg.m_staticLabel[0]->text().toStdString(), "光纤/同轴音量: 34");
            EXPECT_GT(dlg.m_sliderBt->x(), dlg.m_staticLabel[2]->geometry().right()) << "the slider beside its label";
            EXPECT_EQ(dlg.m_sliderBt->y(), dlg.m_staticLabel[2]->y());
            EXPECT_TRUE(dlgtest::SaveShot(d, "dialog_input_volume"));
            d.EndDialog(IDCANCEL);
        });
    }
    for (int mode : {0, 1}) {
        CDefaultSet dlg;
        dlg.m_nMode = mode;
        dlg.m_strTitle = Text(mode ? TXT_MASTER_SRC_ATTENUATION : TXT_BOOT_DEFAULT_SOURCE);
        RunModal(dlg, [&](CDialog& d) {
            Settle();
            EXPECT_EQ(d.GetWindowText(), mode ? "主音源衰减-比例" : "开机默认音源");
            if (mode == 0) {
                EXPECT_EQ(dlg.m_staticBootSource->text().toStdString(), "开机默认音源:");
            }
            EXPECT_TRUE(dlgtest::SaveShot(d, mode ? "dialog_attenuation" : "dialog_boot_source"));
            d.EndDialog(IDCANCEL);
        });
    }
    g_Language = LANG_EN;
}
