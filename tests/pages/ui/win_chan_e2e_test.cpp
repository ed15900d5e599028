// The output-channel page in the real main window against the simulated unit behind the
// HID backend: edits made with the page's own controls reach the unit, the channels linked
// to the edited one follow, and values the unit changes come back onto the page.
#include "app/ui/main_window_fixture.h"
#include "pages/channel_items.h"
#include "support/widget_events.h"

#include <QLineEdit>

namespace {

using namespace apptest;

void Click(QWidget& w)
{
    const QPoint centre(w.width() / 2, w.height() / 2);
    ev::Press(&w, centre);
    ev::Release(&w, centre);
}

// Asks the link to read a register again, as the main window does when it wants a value
// the unit may have changed on its own.
void ReadAgain(int param) { g_Param[param].readRequest = 1; }

TEST_F(MainWindowTest, ChannelPageEditsReachTheUnitAndTheUnitsValuesComeBack)
{
    unit.SetReg(PARAM_CH_LEVEL + 0, 5900);  // CH1 -10.0 dB, 0 degrees
    unit.SetReg(PARAM_CH_LEVEL + 1, 700);   // CH2 -30.0 dB, 180 degrees
    unit.SetReg(PARAM_CH_DELAY + 0, 1000);  // 48 samples
    unit.SetReg(PARAM_CH_SPEAKER_TYPE + 0, 1);
    unit.SetReg(PARAM_CH_SPEAKER_TYPE + 1, 7);
    Run([&](COrvanDlg& w) {
        CWinChan& page = w.m_pageChannel;
        ASSERT_TRUE(WaitSynced(w, PARAM_CH_LEVEL + 1, 700));
        // What the unit holds is on the page.
        ASSERT_TRUE(WaitUntil([&] { return page.GetItemValue(CHAN_ITEM_LEVEL + 0) == 5900; }));
        EXPECT_EQ(page.m_boxLevel[0].ShownText(), QStringLiteral("-10.0dB"));
        EXPECT_EQ(page.m_btnPhase[0].GetWindowText(), QStringLiteral("0'"));
        EXPECT_EQ(page.m_btnPhase[1].GetWindowText(), QStringLiteral("180'"));
        EXPECT_EQ(page.m_boxDelay[0].m_nValue, 48);
        ASSERT_TRUE(WaitUntil([&] { return page.m_btnType[1].GetWindowText() == QStringLiteral("FR-Tweeter"); }));

        // CH1 and CH2 in one group, CH1 selected with its group.
        g_LinkGroup[0] = g_LinkGroup[1] = 1;
        Click(page.m_btnSelect[0]);
        ASSERT_TRUE(WaitUntil([&] { return page.m_btnSelect[1].m_nCheck == CHECK_ON; }));

        // Level: one wheel step on CH1's fader to -9.9 dB; CH2 takes the level and keeps its
        // own phase (180 degrees: no phase flag).
        ev::Wheel(&page.m_faderLevel[0], 120, QPoint(page.m_faderLevel[0].width() / 2, 5));
        EXPECT_EQ(g_Param[PARAM_CH_LEVEL + 0].value, 5901);
        EXPECT_EQ(g_Param[PARAM_CH_LEVEL + 1].value, 901);
        ASSERT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_CH_LEVEL + 0) == 5901 && unit.Reg(PARAM_CH_LEVEL + 1) == 901; }));

        // Phase: CH1 to 180 degrees, then back; the level parameter carries it, and CH2
        // keeps its own phase.
        Click(page.m_btnPhase[0]);
        ASSERT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_CH_LEVEL + 0) == 901; }));
        EXPECT_EQ(page.m_btnPhase[0].GetWindowText(), QStringLiteral("180'"));
        Click(page.m_btnPhase[0]);
        ASSERT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_CH_LEVEL + 0) == 5901; }));
        EXPECT_EQ(page.m_btnPhase[0].GetWindowText(), QStringLiteral("0'"));
        EXPECT_EQ(unit.Reg(PARAM_CH_LEVEL + 1), 901);

        // Delay: 2 ms typed into CH1's box; mute: CH1's button. Neither is copied by a group.
        QLineEdit* delay = page.m_boxDelay[0].Edit();
        ev::Type(delay, QStringLiteral("2"));
        ev::Key(delay, Qt::Key_Return);
        Click(page.m_btnMute[0]);
        ASSERT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_CH_DELAY + 0) == 2000 && unit.Reg(PARAM_CH_MUTE + 0) == 1; }));
        WaitUntil([] { return false; }, 100);
        EXPECT_EQ(unit.Reg(PARAM_CH_DELAY + 1), 0);
        EXPECT_EQ(unit.Reg(PARAM_CH_MUTE + 1), 0);

        // The unit changes CH2 on its own: the values come back onto the page.
        unit.SetReg(PARAM_CH_LEVEL + 1, 5500);  // -50.0 dB, 0 degrees
        unit.SetReg(PARAM_CH_MUTE + 1, 1);
        unit.SetReg(PARAM_CH_DELAY + 1, 4062);  // 195 samples
        ReadAgain(PARAM_CH_LEVEL + 1);
        ReadAgain(PARAM_CH_MUTE + 1);
        ASSERT_TRUE(WaitUntil([&] {
            return page.GetItemValue(CHAN_ITEM_LEVEL + 1) == 5500 && page.GetItemValue(CHAN_ITEM_MUTE + 1) == 1 &&
                   page.GetItemValue(CHAN_ITEM_DELAY + 1) == 4062;
        })) << page.GetItemValue(CHAN_ITEM_LEVEL + 1) << " " << page.GetItemValue(CHAN_ITEM_MUTE + 1) << " "
            << page.GetItemValue(CHAN_ITEM_DELAY + 1);
        EXPECT_EQ(page.m_boxLevel[1].ShownText(), QStringLiteral("-50.0dB"));
        EXPECT_EQ(page.m_btnPhase[1].GetWindowText(), QStringLiteral("0'"));
        EXPECT_EQ(page.m_btnMute[1].m_nCheck, CHECK_ON);
        EXPECT_EQ(page.m_boxDelay[1].m_nValue, 195);
        SaveShot(w, "main_window_channel_page.png");
    });
}

}  // namespace
