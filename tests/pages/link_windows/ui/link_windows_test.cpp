// The link-group windows, offscreen, with a recording stand-in for the main window: letter
// clicks, edits passed on across letters, Reset Link, the values they show, their layout,
// and pictures of both windows in the test output folder.
#include "controls/ui/fader.h"
#include "controls/ui/image_button.h"
#include "controls/ui/value_box.h"
#include "device/link/link_messages.h"
#include "device/link/link_state.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "pages/link_windows/link_window_items.h"
#include "pages/link_windows/linked_change.h"
#include "pages/link_windows/ui/crossover_window.h"
#include "pages/link_windows/ui/delay_level_window.h"
#include "platform/message_box_host.h"
#include "support/linked_by_hand.h"
#include "support/recording_parent.h"
#include "support/widget_events.h"
#include "text/lang_text.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

class Boxes : public MessageBoxHost {
public:
    int Show(const MessageBoxRequest& r) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        shown.push_back(r);
        return answer;
    }
    std::vector<MessageBoxRequest> shown;
    int answer = IDYES;

private:
    std::mutex m_lock;
};

void Put(int p, std::uint16_t v) { g_Param[p].value = v; }
std::uint16_t Get(int p) { return g_Param[p].value; }

int Delay(int ch) { return PARAM_CH_DELAY + ch; }
int Level(int ch) { return PARAM_CH_LEVEL + ch; }
int Hp(int ch) { return PARAM_HP_FREQ + 2 * ch; }
int Lp(int ch) { return PARAM_LP_FREQ + 2 * ch; }

std::vector<LPARAM> NotifiedParams(RecordingParent& main)
{
    ev::Pump(4);
    std::vector<LPARAM> out;
    for (const Notification& n : main.Take())
        if (n.msg == WM_PARAM_NOTIFY && n.wParam == NOTIFY_PARAM)
            out.push_back(n.lParam);
    return out;
}

class LinkWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearParamTable(g_Param);
        for (auto& s : g_ParamShadow)
            s = 0;
        for (auto& row : g_DelayLinkFlags)
            for (int& f : row)
                f = 0;
        for (auto& row : g_HiLoLinkFlags)
            for (int& f : row)
                f = 0;
        g_LiveSend = 1;
        g_Language = LANG_EN;
        g_pMainWnd = main.GetSafeHwnd();
        SetMessageBoxHost(&boxes);
    }
    void TearDown() override
    {
        SetMessageBoxHost(nullptr);
        g_pMainWnd = 0;
        ClearParamTable(g_Param);
    }

    // The delay window as the main window makes it: level controls parked.
    std::unique_ptr<CWinDelay> MakeDelayWindow()
    {
        auto w = std::make_unique<CWinDelay>(&main);
        for (CDelayChannelPanel& p : w->m_panel)
            p.m_bShowLevel = 0;
        w->m_strTitle = "DelayLink";
        w->Create(&main, CDialog::Style::Popup);
        return w;
    }
    // The volume-group window: delay controls parked.
    std::unique_ptr<CWinDelay> MakeVolumeWindow()
    {
        auto w = std::make_unique<CWinDelay>(&main);
        for (CDelayChannelPanel& p : w->m_panel)
            p.m_bShowDelay = 0;
        w->m_strTitle = "VolGroup";
        w->Create(&main, CDialog::Style::Popup);
        return w;
    }
    std::unique_ptr<CWinHL> MakeHiLoWindow()
    {
        auto w = std::make_unique<CWinHL>(&main);
        w->m_strTitle = "HiLoGroup";
        w->Create(&main, CDialog::Style::Popup);
        return w;
    }

    RecordingParent main{1279, 728};
    Boxes boxes;
};

bool Pressed(const CGDI_Button& b) { return b.Check() == CHECK_ON; }

TEST_F(LinkWindowTest, LettersActAsARadioGroupThatCanBeEmpty)
{
    auto w = MakeDelayWindow();
    CGDI_Button* btn = w->m_panel[4].m_btn;
    ev::Click(btn[1], 4);  // A
    EXPECT_TRUE(Pressed(btn[1]));
    EXPECT_EQ(g_DelayLinkFlags[4][1], 1);
    ev::Click(btn[3], 4);  // C releases A
    EXPECT_FALSE(Pressed(btn[1]));
    EXPECT_TRUE(Pressed(btn[3]));
    EXPECT_EQ(g_DelayLinkFlags[4][1], 0);
    EXPECT_EQ(g_DelayLinkFlags[4][3], 1);
    EXPECT_EQ(btn[1].Frame(), 0);
    ev::Click(btn[3], 4);  // C again: no letter
    for (int k = 1; k <= 6; ++k)
        EXPECT_FALSE(Pressed(btn[k])) << k;
    EXPECT_EQ(g_DelayLinkFlags[4][3], 0);

    auto hl = MakeHiLoWindow();
    CGDI_Button* link = hl->m_panel[9].m_btnLink;
    ev::Click(link[0], 4);
    ev::Click(link[5], 4);
    EXPECT_FALSE(Pressed(link[0]));
    EXPECT_TRUE(Pressed(link[5]));
    EXPECT_EQ(g_HiLoLinkFlags[9][0], 0);
    EXPECT_EQ(g_HiLoLinkFlags[9][5], 1);

    // A window made later starts its strip buttons from the flags.
    ev::Click(btn[2], 4);
    auto again = MakeVolumeWindow();
    EXPECT_TRUE(Pressed(again->m_panel[4].m_btn[2]));
    EXPECT_FALSE(Pressed(again->m_panel[4].m_btn[1]));
}

TEST_F(LinkWindowTest, ADelayEditMovesTheChannelsOfItsLetterByThatEdit)
{
    auto w = MakeDelayWindow();
    Put(Delay(0), 1000);
    Put(Delay(3), 2000);
    Put(Delay(5), 4000);
    ev::Click(w->m_panel[0].m_btn[2], 4);  // B on channels 0 and 3
    ev::Click(w->m_panel[3].m_btn[2], 4);
    main.Take();

    // The unit changes channel 0 meanwhile; only the user's own edit is passed on.
    Put(Delay(0), 3000);
    w->ShowItemValue(16, 3000);

    CMy_Edit_0& ms = w->m_panel[0].m_boxDelay[DELAY_BOX_MS];
    ms.SetRawValue(168);  // 3.500 ms
    ms.NotifyParent();
    ev::Pump(4);
    EXPECT_EQ(Get(Delay(0)), 3500);
    EXPECT_EQ(g_Param[Delay(0)].dirty, 1);
    EXPECT_EQ(Get(Delay(3)), 2500);
    EXPECT_EQ(g_Param[Delay(3)].dirty, 1);
    EXPECT_EQ(Get(Delay(5)), 4000);
    EXPECT_EQ(g_Param[Delay(5)].dirty, 0);
    EXPECT_EQ(w->m_panel[0].m_faderDelay.RawValue(), 168);
    EXPECT_EQ(w->m_panel[0].m_boxDelay[DELAY_BOX_INCH].RawValue(), 168);
    EXPECT_EQ(w->m_panel[0].m_boxDelay[DELAY_BOX_CM].RawValue(), 168);
    EXPECT_EQ(w->m_panel[3].m_boxDelay[DELAY_BOX_MS].RawValue(), 120) << "2.5 ms shown on the linked strip";
    EXPECT_EQ(w->m_panel[3].m_faderDelay.RawValue(), 120);
    EXPECT_EQ(NotifiedParams(main), (std::vector<LPARAM>{Delay(0), Delay(3)}));

    // The knob: 4.000 ms.
    w->m_panel[0].m_faderDelay.SetRawValue(192);
    w->m_panel[0].m_faderDelay.NotifyParent();
    ev::Pump(4);
    EXPECT_EQ(Get(Delay(0)), 4000);
    EXPECT_EQ(Get(Delay(3)), 3000);
    EXPECT_EQ(w->m_panel[0].m_boxDelay[DELAY_BOX_CM].RawValue(), 192);

    // Without live sending nothing is passed on.
    g_LiveSend = 0;
    ms.SetRawValue(48);
    ms.NotifyParent();
    ev::Pump(4);
    EXPECT_EQ(Get(Delay(0)), 1000);
    EXPECT_EQ(Get(Delay(3)), 3000);
}

// A knob dragged away and back to where the press took it (beside the thumb's centre) changes
// nothing: channel 0 keeps its 1010 us, which the knob's whole samples cannot give, and channel
// 3, linked by a letter, its 2000 us. A real drag still moves both by the same change.
TEST_F(LinkWindowTest, AKnobDraggedAwayAndBackWritesNothing)
{
    auto w = MakeDelayWindow();
    Put(Delay(0), 1010);  // 48.48 samples: the knob shows 48
    Put(Delay(3), 2000);
    w->ShowWindow(SW_SHOW);
    ev::Pump(4);
    ev::Click(w->m_panel[0].m_btn[2], 4);  // B on channels 0 and 3
    ev::Click(w->m_panel[3].m_btn[2], 4);
    main.Take();
    CEQ_G_1& knob = w->m_panel[0].m_faderDelay;
    ASSERT_EQ(knob.RawValue(), 48);
    const RECT thumb = knob.ThumbRect();
    const QPoint at((thumb.left + thumb.right) / 2 + 2, (thumb.top + thumb.bottom) / 2);

    ev::Press(&knob, at);
    ev::Drag(&knob, at + QPoint(30, 0));
    ev::Pump(4);
    ASSERT_GT(Get(Delay(0)), 1010) << "the drag away is an edit";
    ASSERT_GT(Get(Delay(3)), 2000);
    ev::Drag(&knob, at);
    ev::Release(&knob, at);
    ev::Pump(4);
    EXPECT_EQ(knob.RawValue(), 48);
    EXPECT_EQ(Get(Delay(0)), 1010);
    EXPECT_EQ(Get(Delay(3)), 2000);
    EXPECT_EQ(w->m_panel[3].m_boxDelay[DELAY_BOX_MS].ShownText(), QStringLiteral("2.000"));

    // A real drag: 1 ms is 48 samples, stored as the milliseconds the box shows (three decimals).
    main.Take();
    ev::Press(&knob, at);
    ev::Drag(&knob, at + QPoint(20, 0));
    ev::Release(&knob, at + QPoint(20, 0));
    ev::Pump(4);
    const int samples = knob.RawValue();
    ASSERT_GT(samples, 48);
    const int us = (samples * 1000 + 24) / 48;
    EXPECT_EQ(Get(Delay(0)), us);
    EXPECT_EQ(g_Param[Delay(0)].dirty, 1);
    EXPECT_EQ(Get(Delay(3)), 2000 + us - 1010);
    EXPECT_EQ(g_Param[Delay(3)].dirty, 1);
    EXPECT_EQ(NotifiedParams(main), (std::vector<LPARAM>{Delay(0), Delay(3)}));
}

// One drag on a link window's knob: channel 0 (`source`) and channel 3 (`linked`) share a
// letter; the knob is taken on its thumb, dragged past the end of its track (`far` pixels:
// channel 3 reaches its own limit) and back to `back` pixels from the press, where it is
// released. Channel 3 ends at its own start plus channel 0's net change, clamped once.
struct KnobDrag {
    const char* what;
    enum Window { DelayLink, VolGroup, HiLo } window;
    int slot;
    std::uint16_t source, linked;
    int far, back;
    std::uint16_t linkedAtLimit;
};

const KnobDrag kKnobDrags[] = {
    {"delay past 20000 us and part way back", KnobDrag::DelayLink, SLOT_DELAY, 1000, 19000, 2000, 3, 20000},
    {"delay past 0 and part way back", KnobDrag::DelayLink, SLOT_DELAY, 5000, 1000, -2000, -2, 0},
    // -20 dB and -5 dB at 180 degrees; -20 dB and -55 dB at 0 degrees.
    {"level past 0 dB and part way back", KnobDrag::VolGroup, SLOT_LEVEL, 5800, 950, 2000, 5, 1000},
    {"level past OFF and part way back", KnobDrag::VolGroup, SLOT_LEVEL, 5800, 5450, -2000, -3, 5000},
    {"high-pass past 20000 Hz and part way back", KnobDrag::HiLo, SLOT_HP_FREQ, 1000, 19500, 2000, 2, 20000},
    {"low-pass past 19 Hz and part way back", KnobDrag::HiLo, SLOT_LP_FREQ, 2000, 1000, -2000, -2, 0x80BE},
};

// What the edited channel holds for its knob's value: the delay in microseconds as the
// milliseconds box shows it (1 ms is 48 samples), the level in 0.1 dB with its phase, the
// crossover in whole hertz.
std::uint16_t OwnValue(int slot, int knob, std::uint16_t before)
{
    switch (slot) {
    case SLOT_DELAY:
        return static_cast<std::uint16_t>((knob * 1000 + 24) / 48);
    case SLOT_LEVEL: {
        // dB = knob / 10; the level is trunc(dB * 10 + 1000), computed in doubles.
        const int level = knob == -600 ? 0 : static_cast<int>(knob / 10.0 * 10 + 1000);
        return static_cast<std::uint16_t>(level + (before >= 5000 ? 5000 : 0));
    }
    default:
        return static_cast<std::uint16_t>(knob);
    }
}

TEST_F(LinkWindowTest, AKnobDraggedPastALinkedLimitAndPartWayBackPassesOnItsNetChange)
{
    for (const KnobDrag& c : kKnobDrags) {
        SCOPED_TRACE(c.what);
        ClearParamTable(g_Param);
        for (auto& row : g_DelayLinkFlags)
            for (int& f : row)
                f = 0;
        const int pa = g_ChannelParamMap[0][c.slot], pb = g_ChannelParamMap[3][c.slot];
        Put(pa, c.source);
        Put(pb, c.linked);
        std::unique_ptr<CLinkWindow> w;
        CEQ_G_1* knob = nullptr;
        if (c.window == KnobDrag::HiLo) {
            auto hl = MakeHiLoWindow();
            ev::Click(hl->m_panel[0].m_btnLink[0], 4);  // A on channels 0 and 3
            ev::Click(hl->m_panel[3].m_btnLink[0], 4);
            knob = c.slot == SLOT_HP_FREQ ? &hl->m_panel[0].m_faderHp : &hl->m_panel[0].m_faderLp;
            w = std::move(hl);
        } else {
            auto d = c.window == KnobDrag::DelayLink ? MakeDelayWindow() : MakeVolumeWindow();
            ev::Click(d->m_panel[0].m_btn[1], 4);  // A on channels 0 and 3
            ev::Click(d->m_panel[3].m_btn[1], 4);
            knob = c.slot == SLOT_DELAY ? &d->m_panel[0].m_faderDelay : &d->m_panel[0].m_faderLevel;
            w = std::move(d);
        }
        w->ShowWindow(SW_SHOW);
        ev::Pump(4);
        main.Take();

        const RECT thumb = knob->ThumbRect();
        const QPoint at((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
        ev::Press(knob, at);
        ev::Drag(knob, at + QPoint(c.far, 0));
        ev::Pump(4);
        ASSERT_EQ(Get(pb), c.linkedAtLimit) << "channel 3 at its limit";
        ev::Drag(knob, at + QPoint(c.back, 0));
        ev::Release(knob, at + QPoint(c.back, 0));
        ev::Pump(4);

        // The edited channel holds its knob's value ...
        const std::uint16_t own = OwnValue(c.slot, knob->RawValue(), c.source);
        EXPECT_EQ(Get(pa), own);
        EXPECT_EQ(g_Param[pa].dirty, 1);
        ASSERT_NE(own, c.source) << "the drag ends away from its press";
        // ... and channel 3 its own start moved by that net change.
        const int net = testsupport::NetByHand(c.slot, c.source, own);
        EXPECT_EQ(Get(pb), testsupport::FollowedByHand(c.slot, c.linked, net)) << "net change " << net;
        EXPECT_NE(Get(pb), c.linkedAtLimit);
        EXPECT_EQ(g_Param[pb].dirty, 1);
        const std::vector<LPARAM> notified = NotifiedParams(main);
        EXPECT_NE(std::find(notified.begin(), notified.end(), pb), notified.end());
        for (int ch : {1, 2, 4})
            EXPECT_EQ(g_Param[g_ChannelParamMap[ch][c.slot]].dirty, 0) << "channel " << ch << " has no letter";
    }

    // Every kind of knob a window shows has its rows: a window's shown knobs are its 16
    // strips times the fields its rows drag.
    auto rowSlots = [](KnobDrag::Window window) {
        std::set<int> fields;
        for (const KnobDrag& c : kKnobDrags)
            if (c.window == window)
                fields.insert(c.slot);
        return fields.size();
    };
    auto shownKnobs = [](const QWidget& w) {
        size_t n = 0;
        for (const CEQ_G_1* knob : w.findChildren<CEQ_G_1*>())
            n += knob->x() >= 0 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shownKnobs(*MakeDelayWindow()), OUTPUT_CHANNELS * rowSlots(KnobDrag::DelayLink));
    EXPECT_EQ(shownKnobs(*MakeVolumeWindow()), OUTPUT_CHANNELS * rowSlots(KnobDrag::VolGroup));
    EXPECT_EQ(shownKnobs(*MakeHiLoWindow()), OUTPUT_CHANNELS * rowSlots(KnobDrag::HiLo));
}

// The volume-group window parks its delay controls off the window: Tab never lands on a parked
// box, so no key reaches a delay there. Its level knob still takes a click and a key.
TEST_F(LinkWindowTest, TabInTheVolumeGroupNeverLandsOnAParkedBox)
{
    auto v = MakeVolumeWindow();
    Put(Delay(0), 1000);
    Put(Level(0), 5800);  // -20.0 dB, 0 degrees
    v->ShowWindow(SW_SHOW);
    ev::Pump(4);
    QApplication::setActiveWindow(v.get());
    v->setFocus(Qt::OtherFocusReason);
    ev::Pump(2);
    for (int i = 0; i < 3 * OUTPUT_CHANNELS * 4; ++i) {
        QWidget* f = QApplication::focusWidget();
        ev::Key(f ? f : v.get(), i % 2 ? Qt::Key_Tab : Qt::Key_Backtab);
        ev::Key(QApplication::focusWidget() ? QApplication::focusWidget() : v.get(), Qt::Key_Up);
        ev::Pump(1);
        f = QApplication::focusWidget();
        for (CDelayChannelPanel& p : v->m_panel) {
            EXPECT_TRUE(p.m_faderDelay.isHidden());
            for (CMy_Edit_0& box : p.m_boxDelay) {
                ASSERT_TRUE(box.isHidden());
                ASSERT_FALSE(f && (f == &box || box.isAncestorOf(f))) << "Tab " << i;
            }
        }
    }
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        EXPECT_EQ(g_Param[Delay(ch)].dirty, 0) << ch;
        EXPECT_EQ(g_Param[Level(ch)].dirty, 0) << ch;
    }
    EXPECT_EQ(Get(Delay(0)), 1000);

    // The level knob is the user's: a click on its thumb and Up raise the level by 0.1 dB.
    CEQ_G_1& level = v->m_panel[0].m_faderLevel;
    const RECT thumb = level.ThumbRect();
    const QPoint at((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
    ev::Press(&level, at);
    ev::Release(&level, at);
    ev::Key(&level, Qt::Key_Up);
    ev::Pump(4);
    EXPECT_EQ(Get(Level(0)), 5801);
    EXPECT_EQ(g_Param[Level(0)].dirty, 1);
}

TEST_F(LinkWindowTest, LevelAndPhaseOnTheVolumeGroupKeepEachChannelsPhase)
{
    auto w = MakeVolumeWindow();
    Put(Level(1), 800);   // -20.0 dB, 180 degrees
    Put(Level(2), 5600);  // -40.0 dB, 0 degrees
    Put(Level(7), 900);
    w->ShowWindow(SW_SHOW);
    ev::Pump(4);
    EXPECT_EQ(w->m_panel[1].m_faderLevel.RawValue(), -200);
    EXPECT_TRUE(Pressed(w->m_panel[1].m_btn[DELAY_BUTTON_PHASE])) << "180 degrees";
    EXPECT_FALSE(Pressed(w->m_panel[2].m_btn[DELAY_BUTTON_PHASE]));
    EXPECT_EQ(w->m_panel[1].m_lbl[5].GetWindowText(), "-20.0db");
    EXPECT_EQ(w->m_panel[2].m_btn[DELAY_BUTTON_PHASE].GetWindowText(), "0'");
    EXPECT_EQ(w->GetWindowText(), "VolGroup");

    ev::Click(w->m_panel[1].m_btn[1], 4);  // A
    ev::Click(w->m_panel[2].m_btn[1], 4);
    main.Take();

    CEQ_G_1& knob = w->m_panel[1].m_faderLevel;
    knob.SetRawValue(-180);
    knob.NotifyParent();
    ev::Pump(4);
    EXPECT_EQ(Get(Level(1)), 820);
    EXPECT_EQ(Get(Level(2)), 5620);
    EXPECT_EQ(Get(Level(7)), 900);
    EXPECT_EQ(w->m_panel[1].m_lbl[5].GetWindowText(), "-18.0db");
    EXPECT_EQ(w->m_panel[2].m_faderLevel.RawValue(), -380);

    // Phase to 0 degrees on channel 1: its level takes the flag, channel 2 keeps its own.
    ev::Click(w->m_panel[1].m_btn[DELAY_BUTTON_PHASE], 4);
    EXPECT_EQ(Get(Level(1)), 5820);
    EXPECT_EQ(Get(Level(2)), 5620);
    EXPECT_EQ(w->m_panel[1].m_btn[DELAY_BUTTON_PHASE].GetWindowText(), "0'");

    // The bottom of the knob is OFF.
    knob.SetRawValue(-600);
    knob.NotifyParent();
    ev::Pump(4);
    EXPECT_EQ(Get(Level(1)), 5000);
    EXPECT_EQ(Get(Level(2)), 5000) << "-58 dB lowered by 22 dB is OFF";
    EXPECT_EQ(w->m_panel[1].m_lbl[5].GetWindowText(), "OFF");
}

TEST_F(LinkWindowTest, TheMainWindowsCallChangesNothingWhileNoLetterIsPressed)
{
    auto w = MakeVolumeWindow();
    Put(Level(0), 700);
    Put(Level(1), 700);
    RefreshParamShadow();
    SetParam(Level(0), 750);
    w->PropagateToLinkedChannels(0, SLOT_LEVEL);
    w->PropagateToLinkedChannels(0, SLOT_DELAY);
    ev::Pump(4);
    EXPECT_EQ(Get(Level(1)), 700);
    EXPECT_EQ(g_Param[Level(1)].dirty, 0);
    EXPECT_TRUE(main.Take().empty());
}

TEST_F(LinkWindowTest, ResetLinkAsksAndReleasesEveryLetterOnYes)
{
    auto w = MakeDelayWindow();
    ev::Click(w->m_panel[0].m_btn[1], 4);
    ev::Click(w->m_panel[6].m_btn[4], 4);
    w->m_panel[6].m_btn[DELAY_BUTTON_PHASE].SetCheckType(CHECK_ON);

    boxes.answer = IDNO;
    ev::Click(w->m_btnResetLink, 4);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Reset Link?");
    EXPECT_EQ(boxes.shown[0].caption, "Tip!");
    EXPECT_EQ(boxes.shown[0].type & MB_TYPEMASK, MB_YESNO);
    EXPECT_TRUE(Pressed(w->m_panel[6].m_btn[4]));
    EXPECT_EQ(g_DelayLinkFlags[6][4], 1);

    boxes.answer = IDYES;
    ev::Click(w->m_btnResetLink, 4);
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
        for (int k = 1; k <= 6; ++k) {
            EXPECT_FALSE(Pressed(w->m_panel[ch].m_btn[k]));
            EXPECT_EQ(g_DelayLinkFlags[ch][k], 0);
        }
    EXPECT_TRUE(Pressed(w->m_panel[6].m_btn[DELAY_BUTTON_PHASE])) << "phase buttons stay";

    auto hl = MakeHiLoWindow();
    ev::Click(hl->m_panel[2].m_btnLink[3], 4);
    ev::Click(hl->m_btnResetLink, 4);
    EXPECT_FALSE(Pressed(hl->m_panel[2].m_btnLink[3]));
    EXPECT_EQ(g_HiLoLinkFlags[2][3], 0);
}

TEST_F(LinkWindowTest, OpeningAgainWritesNothing)
{
    auto w = MakeDelayWindow();
    w->ShowWindow(SW_SHOW);
    ev::Pump(4);
    CMy_Edit_0& box = w->m_panel[0].m_boxDelay[DELAY_BOX_MS];
    QApplication::setActiveWindow(w.get());
    box.Edit()->setFocus(Qt::MouseFocusReason);
    ev::Pump(4);
    w->ShowWindow(SW_HIDE);
    ev::Pump(4);
    ClearParamTable(g_Param);
    main.Take();

    Put(Delay(0), 2000);  // the unit moved the delay while the window was closed
    w->ShowWindow(SW_RESTORE);
    ev::Pump(4);
    QApplication::setActiveWindow(w.get());
    ev::Pump(4);
    EXPECT_EQ(Get(Delay(0)), 2000);
    EXPECT_EQ(g_Param[Delay(0)].dirty, 0);
    EXPECT_TRUE(NotifiedParams(main).empty());
    EXPECT_EQ(box.RawValue(), 96);
}

// Every value a window shows, to see that a parameter of another window changes none.
std::vector<int> Shown(CWinDelay& w)
{
    std::vector<int> v;
    for (CDelayChannelPanel& p : w.m_panel) {
        v.push_back(p.m_faderLevel.RawValue());
        v.push_back(p.m_faderDelay.RawValue());
        v.push_back(p.m_btn[DELAY_BUTTON_PHASE].Check());
        for (CMy_Edit_0& b : p.m_boxDelay)
            v.push_back(b.RawValue());
    }
    return v;
}
std::vector<int> Shown(CWinHL& w)
{
    std::vector<int> v;
    for (CHiLoChannelPanel& p : w.m_panel)
        for (int v2 : {p.m_faderHp.RawValue(), p.m_faderLp.RawValue(), p.m_boxHp.RawValue(), p.m_boxLp.RawValue()})
            v.push_back(v2);
    return v;
}

TEST_F(LinkWindowTest, ShowParamReachesTheWindowThatShowsTheParameter)
{
    auto d = MakeDelayWindow();
    auto hl = MakeHiLoWindow();
    const HWND dw = d->GetSafeHwnd(), hw = hl->GetSafeHwnd();

    PostMessage(dw, WM_SHOW_PARAM, Level(2), 5795);
    PostMessage(dw, WM_SHOW_PARAM, Delay(5), 1000);
    ev::Pump(4);
    EXPECT_EQ(d->m_panel[2].m_faderLevel.RawValue(), -205);
    EXPECT_FALSE(Pressed(d->m_panel[2].m_btn[DELAY_BUTTON_PHASE]));
    EXPECT_EQ(d->m_panel[5].m_boxDelay[DELAY_BOX_MS].RawValue(), 48);
    EXPECT_EQ(d->m_panel[5].m_boxDelay[DELAY_BOX_INCH].RawValue(), 48);
    EXPECT_EQ(d->m_panel[5].m_faderDelay.RawValue(), 48);
    EXPECT_EQ(d->GetItemValue(2), 5795);
    EXPECT_EQ(d->GetItemValue(21), 1000);
    EXPECT_EQ(d->GetItemValue(32), 0);

    PostMessage(hw, WM_SHOW_PARAM, Hp(0), 0x812C);
    PostMessage(hw, WM_SHOW_PARAM, Lp(3), 5000);
    ev::Pump(4);
    EXPECT_EQ(hl->m_panel[0].m_boxHp.RawValue(), 30);
    EXPECT_EQ(hl->m_panel[0].m_faderHp.RawValue(), 30);
    EXPECT_EQ(hl->m_panel[3].m_boxLp.RawValue(), 5000);
    EXPECT_EQ(hl->GetItemValue(0), 0x812C);
    EXPECT_EQ(hl->GetItemValue(19), 5000);

    const auto delayBefore = Shown(*d);
    const auto hiloBefore = Shown(*hl);
    for (int p : {Hp(0), Lp(2), 1982, 1848 + 17, 0, 4054})
        PostMessage(dw, WM_SHOW_PARAM, p, 1234);
    for (int p : {Level(0), Delay(0), Hp(0) + 1, Lp(15) + 1, Hp(0) - 1, 2012})
        PostMessage(hw, WM_SHOW_PARAM, p, 1234);
    ev::Pump(4);
    EXPECT_EQ(Shown(*d), delayBefore);
    EXPECT_EQ(Shown(*hl), hiloBefore);
}

TEST_F(LinkWindowTest, ACrossoverEditMovesTheLinkedCrossovers)
{
    auto w = MakeHiLoWindow();
    Put(Hp(0), 200);
    Put(Hp(1), 1000);
    Put(Lp(0), 5000);
    Put(Lp(1), 0x83E8);  // 100.0 Hz in tenths
    w->ShowWindow(SW_SHOW);
    ev::Pump(4);
    EXPECT_EQ(w->m_panel[1].m_boxLp.RawValue(), 100);
    for (const ParamRecord& r : g_Param)
        ASSERT_EQ(r.dirty, 0) << "showing the window writes nothing";
    EXPECT_TRUE(NotifiedParams(main).empty());
    ev::Click(w->m_panel[0].m_btnLink[3], 4);  // D
    ev::Click(w->m_panel[1].m_btnLink[3], 4);
    main.Take();

    w->m_panel[0].m_boxHp.SetRawValue(250);
    w->m_panel[0].m_boxHp.NotifyParent();
    ev::Pump(4);
    EXPECT_EQ(Get(Hp(0)), 250);
    EXPECT_EQ(w->m_panel[0].m_faderHp.RawValue(), 250);
    EXPECT_EQ(Get(Hp(1)), 1050);
    EXPECT_EQ(w->m_panel[1].m_boxHp.RawValue(), 1050);

    CEQ_G_1& lp = w->m_panel[0].m_faderLp;
    lp.SetRawValue(4950);
    lp.NotifyParent();
    ev::Pump(4);
    EXPECT_EQ(Get(Lp(0)), 4950);
    EXPECT_EQ(w->m_panel[0].m_boxLp.RawValue(), 4950);
    EXPECT_EQ(Get(Lp(1)), 0x81F4) << "100 Hz lowered by 50 Hz is 50.0 Hz in tenths";
    EXPECT_EQ(NotifiedParams(main), (std::vector<LPARAM>{Hp(0), Hp(1), Lp(0), Lp(1)}));
}

// Taking the focus is no edit. A click into every box, Tab through the window and the window
// becoming active again on every box leave the whole table as it was, unmarked, with no
// notification and no linked channel moved, though the boxes cannot show the values as they
// are: a delay between two samples, a high-pass of 0 Hz below the box's 19 Hz, a low-pass
// above its 20000 Hz.
void ExpectFocusWritesNothing(CDialog& w, const std::vector<CMy_Edit_0*>& boxes, RecordingParent& main)
{
    std::vector<std::uint16_t> before;
    for (ParamRecord& r : g_Param) {
        before.push_back(r.value);
        r.dirty = 0;
    }
    main.Take();
    QApplication::setActiveWindow(&w);
    for (CMy_Edit_0* box : boxes) {
        ev::Press(box, QPoint(1, 1));
        ev::Release(box, QPoint(1, 1));
        ev::Pump(4);
        ASSERT_EQ(QApplication::focusWidget(), box->Edit());
    }
    boxes.front()->Edit()->setFocus(Qt::MouseFocusReason);
    for (size_t i = 0; i < boxes.size() + 2; ++i) {
        ev::Key(QApplication::focusWidget(), Qt::Key_Tab);
        ev::Pump(4);
    }
    for (CMy_Edit_0* box : boxes) {
        box->Edit()->setFocus(Qt::MouseFocusReason);
        QApplication::setActiveWindow(nullptr);
        ev::Pump(4);
        QApplication::setActiveWindow(&w);
        ev::Pump(4);
        ASSERT_EQ(QApplication::focusWidget(), box->Edit());
    }
    for (size_t p = 0; p < before.size(); ++p) {
        ASSERT_EQ(g_Param[p].value, before[p]) << "parameter " << p;
        ASSERT_EQ(g_Param[p].dirty, 0) << "parameter " << p;
    }
    EXPECT_TRUE(NotifiedParams(main).empty());
}

TEST_F(LinkWindowTest, TakingTheFocusPassesNothingOnToTheLinkedChannels)
{
    {
        auto w = MakeDelayWindow();
        Put(Delay(0), 1010);  // 48.48 samples: the boxes show 48, 1.000 ms
        Put(Delay(3), 2000);
        w->ShowWindow(SW_SHOW);
        ev::Pump(4);
        ev::Click(w->m_panel[0].m_btn[2], 4);  // B on channels 0 and 3
        ev::Click(w->m_panel[3].m_btn[2], 4);
        std::vector<CMy_Edit_0*> boxes;
        for (CDelayChannelPanel& p : w->m_panel)
            for (CMy_Edit_0& b : p.m_boxDelay)
                boxes.push_back(&b);
        ExpectFocusWritesNothing(*w, boxes, main);
        // Typed, the delay is the user's: its change moves the linked channel.
        QLineEdit* ms = w->m_panel[0].m_boxDelay[DELAY_BOX_MS].Edit();
        ms->setFocus(Qt::MouseFocusReason);
        ev::Type(ms, QStringLiteral("1.5"));
        ev::Key(ms, Qt::Key_Return);
        ev::Pump(4);
        EXPECT_EQ(Get(Delay(0)), 1500);
        EXPECT_EQ(Get(Delay(3)), 2490);
        EXPECT_EQ(NotifiedParams(main), (std::vector<LPARAM>{Delay(0), Delay(3)}));
    }
    {
        auto w = MakeHiLoWindow();
        Put(Hp(0), 0x8000);  // 0 Hz
        Put(Lp(0), 20600);
        Put(Hp(1), 1000);
        Put(Lp(1), 5000);
        w->ShowWindow(SW_SHOW);
        ev::Pump(4);
        ev::Click(w->m_panel[0].m_btnLink[3], 4);  // D on channels 0 and 1
        ev::Click(w->m_panel[1].m_btnLink[3], 4);
        std::vector<CMy_Edit_0*> boxes;
        for (CHiLoChannelPanel& p : w->m_panel) {
            boxes.push_back(&p.m_boxHp);
            boxes.push_back(&p.m_boxLp);
        }
        ExpectFocusWritesNothing(*w, boxes, main);
        // Typed: 25 Hz; the linked high-pass moves by 25 - 19 Hz (0 Hz counts as 19 Hz).
        QLineEdit* hp = w->m_panel[0].m_boxHp.Edit();
        hp->setFocus(Qt::MouseFocusReason);
        ev::Type(hp, QStringLiteral("25"));
        ev::Key(hp, Qt::Key_Return);
        ev::Pump(4);
        EXPECT_EQ(Get(Hp(0)), 0x80FA);
        EXPECT_EQ(Get(Hp(1)), 1006);
        EXPECT_EQ(Get(Lp(1)), 5000);
    }
}

TEST_F(LinkWindowTest, StripsAreLaidOutInTwoColumnsWithUnusedControlsParked)
{
    auto d = MakeDelayWindow();
    auto v = MakeVolumeWindow();
    auto hl = MakeHiLoWindow();
    EXPECT_EQ(d->size(), QSize(878, 688));

    // Channel 5: second column, third row.
    EXPECT_EQ(d->m_panel[5].m_btn[1].geometry(), QRect(87 + 547, 53 + 168, 20, 19));
    EXPECT_EQ(d->m_panel[5].m_faderDelay.geometry(), QRect(63 + 547, 29 + 168, 150, 14));
    EXPECT_EQ(d->m_panel[5].m_boxDelay[DELAY_BOX_CM].geometry(), QRect(224 + 547, 59 + 168, 53, 16));
    EXPECT_EQ(d->m_btnResetLink.geometry(), QRect(394, 20, 90, 26));
    for (QWidget* parked :
         {static_cast<QWidget*>(&d->m_panel[5].m_faderLevel), static_cast<QWidget*>(&d->m_panel[5].m_lbl[5]),
          static_cast<QWidget*>(&d->m_panel[5].m_btn[DELAY_BUTTON_PHASE])})
        EXPECT_EQ(parked->x(), -2000);
    EXPECT_EQ(v->m_panel[14].m_faderLevel.geometry(), QRect(63, 29 + 588, 150, 14));
    EXPECT_EQ(v->m_panel[14].m_btn[DELAY_BUTTON_PHASE].geometry(), QRect(232, 51 + 588, 38, 23));
    EXPECT_EQ(v->m_panel[14].m_faderDelay.x(), -2000);
    for (int u = 0; u < 3; ++u)
        EXPECT_EQ(v->m_panel[14].m_boxDelay[u].x(), -2000);
    for (int k = 2; k <= 4; ++k)
        EXPECT_EQ(v->m_panel[14].m_lbl[k].x(), -2000);
    EXPECT_EQ(hl->m_panel[15].m_faderLp.geometry(), QRect(63 + 547, 42 + 588, 150, 14));
    EXPECT_EQ(hl->m_panel[15].m_btnLink[5].geometry(), QRect(197 + 547, 61 + 588, 20, 19));
}

TEST_F(LinkWindowTest, TextsFollowTheLanguage)
{
    auto d = MakeDelayWindow();
    auto hl = MakeHiLoWindow();
    g_Language = LANG_ZH_CN;
    d->m_strTitle = "延时联调";
    d->OnRefreshText(TEXT_ITEM_ALL, TEXT_ITEM_ALL);
    hl->OnRefreshText(TEXT_ITEM_ALL, TEXT_ITEM_ALL);
    EXPECT_EQ(d->GetWindowText(), "延时联调");
    EXPECT_EQ(d->m_btnResetLink.GetWindowText(), "重置联调");
    EXPECT_EQ(d->m_panel[11].m_lbl[0].GetWindowText(), "CH12");
    EXPECT_EQ(d->m_panel[11].m_lbl[1].GetWindowText(), "联调组");
    EXPECT_EQ(d->m_panel[11].m_btn[6].GetWindowText(), "F");
    EXPECT_EQ(d->m_panel[11].m_btn[DELAY_BUTTON_PHASE].GetWindowText(), "正相");
    EXPECT_EQ(hl->m_panel[0].m_lbl[2].GetWindowText(), "高通");
    EXPECT_EQ(hl->m_panel[0].m_lbl[3].GetWindowText(), "低通");

    // The crossover window re-texts only on the whole-window code.
    g_Language = LANG_EN;
    hl->OnRefreshText(0, 3);
    EXPECT_EQ(hl->m_panel[0].m_lbl[2].GetWindowText(), "高通");
}

void SavePicture(QWidget& w, const char* name)
{
    const QImage image = w.grab().toImage();
    ASSERT_FALSE(image.isNull());
    QDir().mkpath(QStringLiteral(ORVAN_TEST_OUTPUT_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/") + QString::fromLatin1(name)));
}

TEST_F(LinkWindowTest, PicturesOfBothWindows)
{
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        Put(Delay(ch), static_cast<std::uint16_t>(250 * ch));
        Put(Level(ch), static_cast<std::uint16_t>((ch % 3 ? 5000 : 0) + 1000 - 35 * ch));
        Put(Hp(ch), static_cast<std::uint16_t>(ch < 8 ? 0x8000 + 10 * (20 + 10 * ch) : 80 * ch));
        Put(Lp(ch), static_cast<std::uint16_t>(20000 - 1200 * ch));
    }
    auto d = MakeDelayWindow();
    auto v = MakeVolumeWindow();
    auto hl = MakeHiLoWindow();
    for (auto* w : {static_cast<CDialog*>(d.get()), static_cast<CDialog*>(v.get()), static_cast<CDialog*>(hl.get())})
        w->ShowWindow(SW_SHOW);
    ev::Pump(4);
    ev::Click(d->m_panel[0].m_btn[2], 4);
    ev::Click(d->m_panel[3].m_btn[2], 4);
    ev::Click(v->m_panel[4].m_btn[1], 4);
    ev::Click(hl->m_panel[1].m_btnLink[0], 4);
    ev::Pump(4);

    SavePicture(*d, "link_window_delay.png");
    SavePicture(*v, "link_window_volume.png");
    SavePicture(*hl, "link_window_hilo.png");

    // The strip panels of the background lie under the controls.
    const QImage image = d->grab().toImage();
    EXPECT_NE(ev::Rgb(image, 300, 20), ev::Rgb(image, 400, 400)) << "strip panel against the window background";
}

}  // namespace
