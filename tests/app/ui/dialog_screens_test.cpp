// The dialogs of the main window as a person sees them, in the three languages: every text
// has room for the widest value it can show, nothing lies outside the dialog or on another
// control, and each dialog opens centred over the main window under a title of its own,
// whole on the main window's screen. Pictures of each are kept as test artefacts.
#include "app/about_texts.h"
#include "app/commands.h"
#include "app/ui/about_dlg.h"
#include "controls/ui/progress_window.h"
#include "pages/channel/channel_items.h"
#include "pages/channel/ui/link_group_dialog.h"
#include "pages/channel/ui/link_out_direction.h"
#include "pages/channel/ui/reset_out_question.h"
#include "pages/mixer/ui/input_mixer.h"
#include "pages/passwords/ui/lock_prompt.h"
#include "pages/passwords/ui/password_check.h"
#include "pages/presets/ui/preset_manager.h"
#include "pages/settings/settings_values.h"
#include "pages/settings/ui/input_volumes.h"
#include "pages/settings/ui/noise_gate.h"
#include "pages/settings/ui/redraw_slider.h"
#include "pages/settings/ui/source_settings.h"
#include "pages/wifi/ui/wifi_unit_choice.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

namespace {

using namespace apptest;

const char* const kLangName[3] = {"zh_cn", "zh_tw", "en"};

QString Name(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return QStringLiteral("label \"%1\"").arg(label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return QStringLiteral("button \"%1\"").arg(button->text());
    return QString::fromLatin1(w->metaObject()->className());
}

int TextWidth(const QLabel* label, const QString& text) { return QFontMetrics(label->font()).horizontalAdvance(text); }

// What a person would miss: a text wider than its label or button, a control reaching out of
// the dialog, two controls on top of each other.
void ExpectRoomForEveryText(QWidget& dialog, const std::string& what)
{
    const QRect inside(QPoint(0, 0), dialog.size());
    QList<QWidget*> shown;
    for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(&dialog))
            shown << w;
    for (QWidget* w : shown) {
        const std::string name = what + ": " + Name(w).toStdString();
        EXPECT_TRUE(inside.contains(w->geometry())) << name << " reaches out of the dialog";
        if (auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull()) {
            EXPECT_GE(label->width(), TextWidth(label, label->text())) << name;
            EXPECT_GE(label->height(), QFontMetrics(label->font()).height()) << name;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << name;
        }
        for (QWidget* other : shown) {
            if (other != w) {
                EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                    << name << " lies on " << Name(other).toStdString();
            }
        }
    }
}

// The label has room for every text it can show.
void ExpectRoomForAll(const QLabel* label, const QStringList& texts, const std::string& what)
{
    for (const QString& t : texts)
        EXPECT_GE(label->width(), TextWidth(label, t)) << what << ": \"" << t.toStdString() << "\"";
}

// Moves a slider through every position as a user would (keys), with the label following.
void ExpectEveryPositionShown(RedrawSlider* slider, const QLabel* label, const std::string& what)
{
    ev::Key(slider, Qt::Key_Home);
    for (int position = slider->minimum(); position <= slider->maximum(); ++position) {
        Settle(1);
        EXPECT_GE(label->width(), TextWidth(label, label->text())) << what << " at " << position;
        ev::Key(slider, Qt::Key_Right);
    }
}

class DialogScreens : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        hid.Unplug();
    }
    static void Shot(QWidget& dialog, const std::string& name)
    {
        QDir().mkpath(QStringLiteral(ORVAN_TEST_OUTPUT_DIR));
        EXPECT_TRUE(dialog.grab().toImage().save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/") +
                                                 QString::fromStdString(name) + QStringLiteral(".png")));
    }
};

// The settings dialogs of the options menu, the About box and the Link Out and Reset Out
// questions, in each language, opened from the main window as a user opens them.
TEST_F(DialogScreens, EveryDialogShowsItsTextsWholeCentredOverTheWindow)
{
    for (int lang = LANG_ZH_CN; lang <= LANG_EN; ++lang) {
        SetLanguage(lang);
        QRect mainWindow;
        std::vector<std::string> opened;
        const std::string in = std::string(" (") + kLangName[lang] + ")";
        Run(
            [&](COrvanDlg& w) {
                Settle();
                // Away from the screen's corner, where a dialog placed nowhere would open.
                w.move(57, 31);
                Settle();
                mainWindow = w.geometry();
                // Each dialog opens (and is closed by the hook) before the next click.
                auto open = [&](QWidget& button) {
                    const std::size_t before = opened.size();
                    Click(button, 30);
                    ASSERT_TRUE(WaitUntil([&] { return opened.size() > before; }));
                };
                for (int id : {ID_NOISE_GATE, ID_INPUT_VOLUME, ID_MASTER_ATTENUATION, ID_ABOUT}) {
                    COrvanDlg::SetPopupHookForTesting([id](const PopupMenu&) { return id; });
                    open(w.m_btnTop[TB_OPTIONS]);
                }
                COrvanDlg::SetPopupHookForTesting(nullptr);
                open(w.m_pageChannel.m_btnFunction[CHAN_BTN_LINK_OUT]);
                open(w.m_pageChannel.m_btnFunction[CHAN_BTN_RESET_OUT]);
            },
            [&](CDialog& d) {
                Settle();
                std::string name;
                std::string title;
                if (auto* gate = dynamic_cast<CNoise_Gate*>(&d)) {
                    name = "noise_gate";
                    title = Text(TXT_NOISE_GATE, 0, lang);
                    QStringList texts;
                    for (int p = 0; p < NOISE_GATE_POSITIONS; ++p)
                        texts << QString::fromStdString(NoiseGateLabel(lang, p))
                              << QString::fromStdString(NoiseGateOpenLabel(lang, p));
                    ExpectRoomForAll(gate->m_staticThreshold, texts, name + in);
                    ExpectEveryPositionShown(gate->m_sliderThreshold, gate->m_staticThreshold, name + in);
                } else if (auto* volume = dynamic_cast<CWin_InVOL*>(&d)) {
                    name = "input_volume";
                    title = Text(TXT_INPUT_VOL, 0, lang);
                    RedrawSlider* sliders[3] = {volume->m_sliderOptCoax, volume->m_sliderUsb, volume->m_sliderBt};
                    for (int k = 0; k < 3; ++k) {
                        QStringList texts;
                        for (int p = 0; p < INPUT_VOLUME_POSITIONS; ++p)
                            texts << QString::fromStdString(InputVolumeLabel(lang, k, p))
                                  << QString::fromStdString(InputVolumeOpenLabel(lang, k, p));
                        ExpectRoomForAll(volume->m_staticLabel[k], texts, name + in);
                        ExpectEveryPositionShown(sliders[k], volume->m_staticLabel[k], name + in);
                    }
                } else if (auto* attenuation = dynamic_cast<CDefaultSet*>(&d)) {
                    name = "attenuation";
                    title = Text(TXT_MASTER_SRC_ATTENUATION, 0, lang);
                    QStringList texts;
                    for (int p = 0; p <= ATTENUATION_MAX; ++p)
                        texts << QString::fromStdString(AttenuationLabel(lang, p))
                              << QString::fromStdString(AttenuationOpenLabel(lang, p));
                    ExpectRoomForAll(attenuation->m_staticAttenuation, texts, name + in);
                    ExpectEveryPositionShown(attenuation->m_sliderAttenuation, attenuation->m_staticAttenuation,
                                             name + in);
                } else if (auto* about = dynamic_cast<CAboutDlg*>(&d)) {
                    name = "about";
                    title = AboutCaption(lang);
                    EXPECT_EQ(about->m_lblDevice->text().toStdString(), AboutDeviceLine(lang, std::nullopt));
                } else if (dynamic_cast<CWinK300Joint*>(&d)) {
                    name = "link_out";
                    title = Text(TXT_LINK_OUT, 0, lang);
                } else if (dynamic_cast<CMyMessBox*>(&d)) {
                    name = "reset_out";
                    title = Text(TXT_TIP, 0, lang);
                }
                Settle();
                opened.push_back(name);
                ExpectRoomForEveryText(d, name + in);
                EXPECT_EQ(d.GetWindowText(), title) << name << in;
                // Centred to within the pixels that halving odd sizes loses.
                const QPoint offset = d.geometry().center() - mainWindow.center();
                EXPECT_LE(std::abs(offset.x()), 2) << name << in << " opens at " << d.x() << ", " << d.y();
                EXPECT_LE(std::abs(offset.y()), 2) << name << in << " opens at " << d.x() << ", " << d.y();
                Shot(d, "dialog_" + name + "_" + kLangName[lang]);
                d.EndDialog(IDCANCEL);
            });
        EXPECT_EQ(opened, (std::vector<std::string>{"noise_gate", "input_volume", "attenuation", "about", "link_out",
                                                    "reset_out"}))
            << kLangName[lang];
    }
}

// With the main window dragged half off its screen, every dialog and window it opens still
// opens whole on that screen, as near to the middle of the main window as the screen allows.
TEST_F(DialogScreens, EveryWindowOpensWholeOnTheMainWindowsScreen)
{
    QRect area;
    std::vector<std::string> placed;
    auto whole = [&](QWidget& window, const std::string& name) {
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << name << " at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        // Moved in only as far as the screen's edges ask (up to the title bar allowed for
        // before the window had a frame).
        EXPECT_EQ(frame.left(), area.left()) << name;
        EXPECT_NEAR(frame.bottom(), area.bottom(), 28) << name;
        placed.push_back(name);
    };
    Run(
        [&](COrvanDlg& w) {
            Settle();
            area = w.screen()->availableGeometry();
            // Left of the screen and over its bottom edge: the middle of the window is off it.
            w.move(area.left() - 900, area.bottom() - 200);
            Settle();
            ASSERT_FALSE(area.contains(w.geometry().center()));
            ASSERT_EQ(w.screen()->availableGeometry(), area);
            CWinChan& page = w.m_pageChannel;
            auto run = [](CDialog&& dialog) { dialog.DoModal(); };
            run(CNoise_Gate(&w));
            run(CWin_InVOL(&w));
            run(CDefaultSet(&w));
            run(CAboutDlg(&w));
            run(CWinOneMode(&w));
            run(CInPutPassWord(&w));
            run(CPassWord(&w));
            run(CWinWIFI_User(&w));
            run(CWinK300Joint(&page));
            run(CMyMessBox(&page));
            run(CJointCH(&page));
            // The link-group windows and the progress window are no modal dialogs.
            w.OnTopBarButton(0, TB_DELAY_LINK);
            ASSERT_TRUE(WaitUntil([&] { return w.m_pageDelayLink && w.m_pageDelayLink->isVisible(); }));
            Settle();
            whole(*w.m_pageDelayLink, "delay_link");
            w.m_pageDelayLink->ShowWindow(SW_HIDE);
            ASSERT_TRUE(g_ProgressDlg);
            g_ProgressDlg->show();
            g_ProgressDlg->SetPos(0);
            Settle();
            whole(*g_ProgressDlg, "progress");
            g_ProgressDlg->hide();
        },
        [&](CDialog& d) {
            Settle();
            whole(d, d.metaObject()->className());
            d.EndDialog(IDCANCEL);
        });
    EXPECT_EQ(placed.size(), 13u);
}

}  // namespace
