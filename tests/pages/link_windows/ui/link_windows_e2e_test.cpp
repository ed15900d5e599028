// The link windows and the mixer against the simulated unit through the real link thread:
// an edit in a link group and a mixer cell edit reach the unit for every channel concerned.
#include "pages/link_windows/ui/delay_level_window.h"
#include "pages/mixer/mixer_table.h"
#include "pages/mixer/ui/input_mixer.h"
#include "support/link_harness.h"
#include "support/recording_parent.h"
#include "support/widget_events.h"

#include <QCoreApplication>

namespace {

using namespace linktest;

using LinkWindowsE2E = LinkE2E;

TEST_F(LinkWindowsE2E, ADelayEditInALinkGroupReachesTheUnitForEveryMember)
{
    // Four channels 1000 us apart: channels 0, 3 and 6 take letter B below, and channel 9 stays
    // out to show that a channel without the letter is left alone.
    unit.SetReg(PARAM_CH_DELAY + 0, 1000);
    unit.SetReg(PARAM_CH_DELAY + 3, 2000);
    unit.SetReg(PARAM_CH_DELAY + 6, 3000);
    unit.SetReg(PARAM_CH_DELAY + 9, 4000);
    Start();
    ASSERT_TRUE(WaitConnected());

    RecordingParent owner;
    CWinDelay w(&owner);
    for (CDelayChannelPanel& p : w.m_panel)
        p.m_bShowLevel = 0;
    w.Create(&owner, CDialog::Style::Popup);
    w.ShowWindow(SW_SHOW);
    ev::Pump(4);
    for (int ch : {0, 3, 6})
        ev::Click(w.m_panel[ch].m_btn[2], 4);  // B

    CMy_Edit_0& ms = w.m_panel[0].m_boxDelay[DELAY_BOX_MS];
    // 72 samples at 48 per millisecond is 1.5 ms, so channel 0 moves by +500 us and channels 3 and
    // 6 should end at 2500 and 3500.
    ms.SetRawValue(72);  // 1.500 ms
    ms.NotifyParent();

    EXPECT_TRUE(Eventually([&] {
        return unit.Reg(PARAM_CH_DELAY + 0) == 1500 && unit.Reg(PARAM_CH_DELAY + 3) == 2500 &&
               unit.Reg(PARAM_CH_DELAY + 6) == 3500;
    }));
    // This is read only after the letter's channels have reached the unit, so channel 9 has had
    // the same chance to move.
    EXPECT_EQ(unit.Reg(PARAM_CH_DELAY + 9), 4000);
    EXPECT_GE(main.Count(NOTIFY_PARAM, PARAM_CH_DELAY + 6), 1) << "the main window hears of every member";
}

TEST_F(LinkWindowsE2E, AMixerCellEditReachesTheUnit)
{
    unit.SetReg(PARAM_MAIN_SOURCE, 1);  // AUX: rows 14 and 15 of each column's 18
    // The registers are 3 + 18 times column + row, so this is column 4 row 15 and, next, column 10
    // row 14.
    unit.SetReg(3 + 18 * 4 + 15, 0x3200);
    unit.SetReg(3 + 18 * 10 + 14, 0x6401);
    Start();
    ASSERT_TRUE(WaitConnected());
    g_bRouteOpen = 0;

    RecordingParent owner;
    CDialog::SetModalHookForTesting([](CDialog& d) {
        auto& r = static_cast<CRoute&>(d);
        ev::Pump(4);
        // Switching column 4's second cell should set the low bit, taking 0x3200 to 0x3201.
        ev::Click(r.m_btnSwitch[MixCellIndex(4, 1)], 4);
        // 37 is 0x25, so column 10 row 14 should become 0x2501: the high byte takes the fader and
        // the low byte 0x01 stays.
        r.m_fader[MixCellIndex(10, 0)].SetRawValue(37);
        r.m_fader[MixCellIndex(10, 0)].NotifyParent();
        d.EndDialog(IDOK);
    });
    {
        CRoute route(&owner);
        // With two rows per column, cell rows 0 and 1 land on the AUX rows 14 and 15, as the
        // register numbers checked below show.
        route.m_nRows = 2;
        route.DoModal();
    }
    CDialog::SetModalHookForTesting(nullptr);

    EXPECT_TRUE(
        Eventually([&] { return unit.Reg(3 + 18 * 4 + 15) == 0x3201 && unit.Reg(3 + 18 * 10 + 14) == 0x2501; }));
}

}  // namespace
