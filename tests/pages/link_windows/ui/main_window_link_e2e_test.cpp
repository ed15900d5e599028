// The link windows and the mixer inside the program's main window, against the simulated
// unit: an edit in a link group and a mixer cell edit reach the unit for every channel
// concerned, the volume group passes on exactly the channel page's edit, and what the user
// types in the delay window is committed only by Enter and cancelled by Escape.
#include "app/main_layout.h"
#include "controls/ui/progress_window.h"
#include "pages/channel/channel_items.h"
#include "pages/link_windows/linked_change.h"
#include "pages/mixer/mixer_table.h"
#include "pages/mixer/ui/input_mixer.h"
#include "support/linked_by_hand.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>

namespace {

using namespace apptest;

int Delay(int ch) { return PARAM_CH_DELAY + ch; }
int Level(int ch) { return PARAM_CH_LEVEL + ch; }

TEST_F(MainWindowTest, ADelayEditInTheDelayLinkWindowReachesTheUnitForEveryMember)
{
    for (int ch : {0, 3, 6, 9})
        unit.SetReg(Delay(ch), static_cast<std::uint16_t>(1000 * (ch / 3 + 1)));
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, Delay(9), 4000));
        Click(w.m_btnTop[TB_DELAY_LINK], 20);
        ASSERT_TRUE(WaitUntil([&] { return w.m_pageDelayLink->isVisible(); }));
        ASSERT_TRUE(WaitUntil([&] { return w.m_pageDelayLink->m_panel[6].m_boxDelay[DELAY_BOX_MS].RawValue() == 144; }))
            << "the window shows the unit's delays when opened";
        EXPECT_EQ(w.m_pageDelayLink->GetWindowText(), "DelayLink");
        for (int ch : {0, 3, 6})
            Click(w.m_pageDelayLink->m_panel[ch].m_btn[2], 20);  // B

        CMy_Edit_0& ms = w.m_pageDelayLink->m_panel[0].m_boxDelay[DELAY_BOX_MS];
        ev::Type(ms.Edit(), QStringLiteral("1.5"));  // 1.500 ms, 72 samples
        ev::Key(ms.Edit(), Qt::Key_Return);

        EXPECT_TRUE(WaitUntil(
            [&] { return unit.Reg(Delay(0)) == 1500 && unit.Reg(Delay(3)) == 2500 && unit.Reg(Delay(6)) == 3500; }));
        EXPECT_EQ(unit.Reg(Delay(9)), 4000);
        EXPECT_TRUE(WaitUntil([&] { return w.m_pageChannel.GetItemValue(CHAN_ITEM_DELAY + 6) == 3500; }))
            << "the channel page follows the linked channel";
        EXPECT_TRUE(w.m_pageDelayLink->grab().toImage().save(
            QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/main_window_delay_link.png")));
    });
}

// No letter pressed in the delay windows the next main window makes.
void ReleaseDelayLetters()
{
    for (auto& row : g_DelayLinkFlags)
        for (int& flag : row)
            flag = 0;
}

// Opens the delay window and waits for the unit's values.
CWinDelay& OpenDelayWindow(COrvanDlg& w)
{
    CWinDelay& link = *w.m_pageDelayLink;
    Click(w.m_btnTop[TB_DELAY_LINK], 20);
    EXPECT_TRUE(WaitUntil([&] { return link.isVisible() && link.m_panel[3].m_boxDelay[0].RawValue() == 96; }));
    return link;
}

// The user clicks into a box of the active window and types, once the link has finished
// showing the unit's values (its progress window takes the activation while it is shown).
void TypeInto(CWinDelay& link, CMy_Edit_0& box, const QString& typed)
{
    EXPECT_TRUE(WaitUntil([] { return !g_ProgressDlg || !g_ProgressDlg->isVisible(); }));
    QApplication::setActiveWindow(&link);
    Click(box, 20);
    EXPECT_TRUE(box.Edit()->hasFocus());
    ev::Type(box.Edit(), typed);
}

// What the user types stays theirs while the unit's value for it arrives again, the window
// is laid out again and the box's frame is clicked; Enter then commits it, and the linked
// channel moves by exactly that edit.
TEST_F(MainWindowTest, TypedTextInTheDelayWindowOutlastsAReadReplyALayoutPassAndAFrameClick)
{
    ReleaseDelayLetters();
    unit.SetReg(Delay(0), 1000);
    unit.SetReg(Delay(3), 2000);
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, Delay(3), 2000));
        CWinDelay& link = OpenDelayWindow(w);
        for (int ch : {0, 3})
            Click(link.m_panel[ch].m_btn[2], 20);  // B
        CMy_Edit_0& ms = link.m_panel[0].m_boxDelay[DELAY_BOX_MS];
        CMy_Edit_0& cm = link.m_panel[0].m_boxDelay[DELAY_BOX_CM];
        TypeInto(link, ms, QStringLiteral("1.5"));

        // The unit's value is read again: 1250 us, 60 samples.
        unit.SetReg(Delay(0), 1250);
        g_Param[Delay(0)].readRequest = 1;
        ASSERT_TRUE(WaitUntil([&] { return ms.RawValue() == 60 && cm.RawValue() == 60; }))
            << "the boxes store the unit's value";
        Settle();
        link.resize(link.width() + 40, link.height() + 20);
        Settle();
        ev::Press(&ms, QPoint(0, 0));
        ev::Release(&ms, QPoint(0, 0));
        Settle();
        EXPECT_EQ(ms.Edit()->text(), QStringLiteral("1.5")) << "the typed text stays";
        EXPECT_TRUE(ms.Edit()->isModified());
        EXPECT_EQ(cm.ShownText(), QStringLiteral("43.25")) << "the other boxes show the unit's value";
        EXPECT_EQ(g_Param[Delay(0)].value, 1250);
        EXPECT_EQ(g_Param[Delay(3)].value, 2000);

        ev::Key(ms.Edit(), Qt::Key_Return);
        EXPECT_EQ(g_Param[Delay(0)].value, 1500);
        EXPECT_EQ(g_Param[Delay(3)].value, 2250) << "moved by the edit: 1250 to 1500 us";
        EXPECT_TRUE(WaitUntil([&] { return unit.Reg(Delay(0)) == 1500 && unit.Reg(Delay(3)) == 2250; }));
        EXPECT_EQ(ms.Edit()->text(), QStringLiteral("1.500"));
    });
}

// Escape with typed text cancels the typing and leaves the window open; the next Escape,
// finding no typed text, closes it. Nothing reaches the store or the unit.
TEST_F(MainWindowTest, EscapeInTheDelayWindowCancelsTypingAndClosesOnlyWithoutTypedText)
{
    ReleaseDelayLetters();
    unit.SetReg(Delay(0), 1000);
    unit.SetReg(Delay(3), 2000);
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, Delay(3), 2000));
        CWinDelay& link = OpenDelayWindow(w);
        for (int ch : {0, 3})
            Click(link.m_panel[ch].m_btn[2], 20);  // B
        CMy_Edit_0& ms = link.m_panel[0].m_boxDelay[DELAY_BOX_MS];
        TypeInto(link, ms, QStringLiteral("1.5"));
        EXPECT_TRUE(ev::Key(ms.Edit(), Qt::Key_Escape));
        Settle();
        EXPECT_TRUE(link.isVisible()) << "the first Escape cancels the typing";
        EXPECT_EQ(ms.Edit()->text(), QStringLiteral("1.000"));
        ev::Key(ms.Edit(), Qt::Key_Escape);
        EXPECT_TRUE(WaitUntil([&] { return !link.isVisible(); })) << "the second closes the window";
        EXPECT_EQ(g_Param[Delay(0)].value, 1000);
        EXPECT_EQ(g_Param[Delay(3)].value, 2000);
        EXPECT_EQ(g_Param[Delay(0)].dirty, 0);
        EXPECT_EQ(unit.Reg(Delay(0)), 1000);
        EXPECT_EQ(unit.Reg(Delay(3)), 2000);

        // Opened again, the real edit reaches the unit and the linked channel.
        OpenDelayWindow(w);
        TypeInto(link, ms, QStringLiteral("1.5"));
        ev::Key(ms.Edit(), Qt::Key_Return);
        EXPECT_TRUE(WaitUntil([&] { return unit.Reg(Delay(0)) == 1500 && unit.Reg(Delay(3)) == 2500; }));
    });
}

TEST_F(MainWindowTest, TheVolumeGroupPassesOnExactlyTheChannelPagesLevelEdit)
{
    unit.SetReg(Level(1), 800);   // -20 dB, 180 degrees
    unit.SetReg(Level(2), 5600);  // -40 dB, 0 degrees
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, Level(2), 5600));
        // The volume group has no opener; its letters are pressed as a user of it would.
        Click(w.m_pageVolGroup->m_panel[1].m_btn[1], 20);
        Click(w.m_pageVolGroup->m_panel[2].m_btn[1], 20);
        // The level changes elsewhere (as a report of the unit stores it) ...
        g_Param[Level(1)].value = 700;
        // ... then the channel page edits it to -18 dB: channel 2 rises by the edit's 12 dB.
        w.m_pageChannel.ShowItemValue(CHAN_ITEM_LEVEL + 1, 820);
        SendMessage(w.GetSafeHwnd(), WM_PAGE_VALUE, CHANNEL_PAGE_ID, CHAN_ITEM_LEVEL + 1);
        EXPECT_EQ(g_Param[Level(1)].value, 820);
        EXPECT_EQ(g_Param[Level(2)].value, 5720);
        EXPECT_TRUE(WaitUntil([&] { return unit.Reg(Level(1)) == 820 && unit.Reg(Level(2)) == 5720; }));
    });
}

// Takes a fader on its thumb, drags it `far` pixels along its track (past its end), lets the
// window work, checks `atFar`, then drags it back to `back` pixels from the press and
// releases it there.
void DragPastAndBack(CEQ_G_1& fader, int far, int back, const std::function<void()>& atFar)
{
    const RECT thumb = fader.ThumbRect();
    const QPoint at((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
    ev::Press(&fader, at);
    ev::Drag(&fader, at + QPoint(far, 0));
    Settle();
    atFar();
    ev::Drag(&fader, at + QPoint(back, 0));
    ev::Release(&fader, at + QPoint(back, 0));
}

// One drag on every control whose edit passes its difference on through a link letter: the
// delay window's knob, the channel page's level fader (through the volume group) and the
// crossover window's knob. The edited channel and a linked one start near the linked one's
// limit; the drag goes past it, so the linked channel stops there, and comes part way back.
// On the unit the edited channel holds where the drag ended, the linked one its own start
// moved by the drag's net change, clamped once.
struct DragPath {
    const char* what;
    int slot;
    int source, linked;         // channels, sharing letter A
    std::uint16_t from, start;  // their values at the press
    int far, back;
    std::uint16_t atLimit;
};

const DragPath kDragPaths[] = {
    {"the delay window's knob past 20000 us", SLOT_DELAY, 0, 3, 1000, 19000, 2000, 3, 20000},
    // -20 dB and -5 dB at 180 degrees; then -20 dB and -55 dB, both at 0 degrees.
    {"the channel page's level fader past 0 dB", SLOT_LEVEL, 0, 1, 5800, 950, 2000, 5, 1000},
    {"the channel page's level fader past OFF", SLOT_LEVEL, 0, 1, 5800, 5450, -2000, -3, 5000},
    {"the crossover window's high-pass knob past 20000 Hz", SLOT_HP_FREQ, 0, 3, 1000, 19500, 2000, 2, 20000},
};

TEST_F(MainWindowTest, ADragPastALinkedLimitAndPartWayBackReachesTheUnitAsItsNetChange)
{
    for (const DragPath& c : kDragPaths) {
        SCOPED_TRACE(c.what);
        ReleaseDelayLetters();
        const int pa = g_ChannelParamMap[c.source][c.slot], pb = g_ChannelParamMap[c.linked][c.slot];
        unit.SetReg(pa, c.from);
        unit.SetReg(pb, c.start);
        Run([&](COrvanDlg& w) {
            // The user drags once the read has handed the unit's values to the windows.
            ASSERT_TRUE(WaitShown(w, pb, c.start));
            CEQ_G_1* fader = nullptr;
            if (c.slot == SLOT_DELAY) {
                Click(w.m_btnTop[TB_DELAY_LINK], 20);
                CWinDelay& link = *w.m_pageDelayLink;
                ASSERT_TRUE(
                    WaitUntil([&] { return link.isVisible() && link.m_panel[0].m_faderDelay.RawValue() == 48; }));
                for (int ch : {c.source, c.linked})
                    Click(link.m_panel[ch].m_btn[1], 20);
                fader = &link.m_panel[c.source].m_faderDelay;
            } else if (c.slot == SLOT_LEVEL) {
                // The volume group has no opener; its letters are pressed as a user of it would.
                for (int ch : {c.source, c.linked})
                    Click(w.m_pageVolGroup->m_panel[ch].m_btn[1], 20);
                fader = &w.m_pageChannel.m_faderLevel[c.source];
                ASSERT_EQ(fader->ShowFlag(), 1);
                ASSERT_TRUE(WaitUntil([&] { return fader->RawValue() == -200; })) << "the page shows -20 dB";
            } else {
                // Nor has the crossover window: it is shown as its opener would.
                CWinHL& hilo = *w.m_pageHiLoGroup;
                hilo.ShowWindow(SW_SHOW);
                ASSERT_TRUE(WaitUntil([&] { return hilo.m_panel[c.source].m_faderHp.RawValue() == 1000; }));
                for (int ch : {c.source, c.linked})
                    Click(hilo.m_panel[ch].m_btnLink[0], 20);
                fader = &hilo.m_panel[c.source].m_faderHp;
            }
            DragPastAndBack(*fader, c.far, c.back,
                            [&] { ASSERT_EQ(g_Param[pb].value, c.atLimit) << "the linked channel at its limit"; });

            const std::uint16_t own = g_Param[pa].value;
            ASSERT_NE(own, c.from) << "the drag ends away from its press";
            const int net = testsupport::NetByHand(c.slot, c.from, own);
            const std::uint16_t followed = testsupport::FollowedByHand(c.slot, c.start, net);
            EXPECT_NE(followed, c.atLimit);
            EXPECT_EQ(g_Param[pb].value, followed) << "net change " << net;
            EXPECT_TRUE(WaitUntil([&] { return unit.Reg(pa) == own && unit.Reg(pb) == followed; }))
                << "the unit holds " << unit.Reg(pa) << " and " << unit.Reg(pb);
        });
    }
}

TEST_F(MainWindowTest, AMixerCellEditReachesTheUnit)
{
    unit.SetReg(PARAM_MAIN_SOURCE, 2);  // BT: rows 16 and 17 of each column's 18
    unit.SetReg(3 + 18 * 4 + 17, 0x3200);
    unit.SetReg(3 + 18 * 10 + 16, 0x6401);
    int rows = 0;
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, PARAM_MAIN_SOURCE, 2));
            Click(w.m_btnTop[TB_MIXER], 20);
            EXPECT_TRUE(
                WaitUntil([&] { return unit.Reg(3 + 18 * 4 + 17) == 0x3201 && unit.Reg(3 + 18 * 10 + 16) == 0x2501; }));
            EXPECT_EQ(g_bRouteOpen, 0) << "the mixer is closed again";
        },
        [&](CDialog& d) {
            auto* mixer = dynamic_cast<CRoute*>(&d);
            if (!mixer) {
                d.EndDialog(IDCANCEL);
                return;
            }
            rows = mixer->m_nRows;
            Settle(20);
            EXPECT_EQ(mixer->m_label[0].GetWindowText(), "BT-L");
            Click(mixer->m_btnSwitch[MixCellIndex(4, 1)], 20);
            mixer->m_fader[MixCellIndex(10, 0)].SetRawValue(37);
            mixer->m_fader[MixCellIndex(10, 0)].NotifyParent();
            d.EndDialog(IDOK);
        });
    EXPECT_EQ(rows, 2);
}

}  // namespace
