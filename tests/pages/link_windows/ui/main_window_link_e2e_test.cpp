// The link windows and the mixer inside the program's main window, against the simulated
// unit: an edit in a link group and a mixer cell edit reach the unit for every channel
// concerned, and the volume group passes on exactly the channel page's edit.
#include "app/main_layout.h"
#include "pages/channel/channel_items.h"
#include "pages/mixer/mixer_table.h"
#include "pages/mixer/ui/input_mixer.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <QLineEdit>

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
            WaitUntil([] { return false; }, 20);
            EXPECT_EQ(mixer->m_label[0].GetWindowText(), "BT-L");
            Click(mixer->m_btnSwitch[MixCellIndex(4, 1)], 20);
            mixer->m_fader[MixCellIndex(10, 0)].SetRawValue(37);
            mixer->m_fader[MixCellIndex(10, 0)].NotifyParent();
            d.EndDialog(IDOK);
        });
    EXPECT_EQ(rows, 2);
}

}  // namespace
