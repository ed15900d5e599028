// The output-channel page in the real main window against the simulated unit behind the
// HID backend: edits made with the page's own controls reach the unit, the channels linked
// to the edited one follow, and values the unit changes come back onto the page.
#include "app/ui/main_window_fixture.h"
#include "pages/channel_items.h"
#include "support/widget_events.h"

#include <QLineEdit>

#include <functional>
#include <utility>
#include <vector>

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

// Taking the focus, or a wheel over a fader the page keeps hidden, is no edit. The page's
// values are ones its boxes cannot show as they are (a level of +10 dB above the box's 0 dB,
// a delay between two samples, a master volume above +6 dB), and CH1 and CH2 are linked, so
// a level CH1 sent again would mark CH2 too. Tab and the arrow keys over the page (which never
// reach a box of a channel not on the page), a click into each of CH1's boxes and the master
// box, the window becoming active again on each, and the wheel over the hidden faders just
// below CH1's leave every value as the unit holds it, unmarked. The wheel over CH1's own fader
// and a typed delay still reach the unit, and CH2 follows the level.
TEST_F(MainWindowTest, TakingTheFocusOrTheWheelBesideTheFaderWritesNothing)
{
    unit.SetReg(PARAM_MASTER_VOLUME, 6100);
    unit.SetReg(PARAM_CH_LEVEL + 0, 6100);
    unit.SetReg(PARAM_CH_LEVEL + 1, 5800);
    unit.SetReg(PARAM_CH_LEVEL + 15, 5800);  // CH16 at -20.0 dB
    unit.SetReg(PARAM_CH_DELAY + 0, 1010);   // 48.48 samples
    Run([&](COrvanDlg& w) {
        CWinChan& page = w.m_pageChannel;
        ASSERT_TRUE(WaitSynced(w, PARAM_CH_DELAY + 0, 1010));
        g_LinkGroup[0] = g_LinkGroup[1] = 1;
        // A layout pass (the window resized and back), after which the other channels'
        // faders wait hidden one fader height below CH1's.
        const QSize size = w.size();
        w.resize(size + QSize(40, 20));
        QCoreApplication::processEvents();
        w.resize(size);
        QCoreApplication::processEvents();
        ASSERT_TRUE(WaitUntil([&] {
            return page.m_boxDelay[0].ShownText() == QStringLiteral("1.000") &&
                   page.m_boxLevel[15].ShownText() == QStringLiteral("-20.0dB");
        }));
        ASSERT_EQ(page.m_boxLevel[0].ShownText(), QStringLiteral("0.0dB"));

        g_LinkPause = 1;
        WaitUntil([] { return false; }, 300);  // the link ends its pass and waits
        std::vector<int> params{PARAM_MASTER_VOLUME, PARAM_MASTER_MUTE};
        for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
            for (int p : {PARAM_CH_LEVEL + ch, PARAM_CH_DELAY + ch, PARAM_CH_MUTE + ch})
                params.push_back(p);
        std::vector<std::uint16_t> before;
        for (int p : params)
            before.push_back(g_Param[p].value);

        CMy_Edit_0* boxes[] = {&page.m_boxLevel[0], &page.m_boxDelay[0], &page.m_boxMaster};
        const std::pair<const char*, std::function<void()>> ways[] = {
            {"Tab and the arrow keys",
             [&] {
                 QApplication::setActiveWindow(&w);
                 page.setFocus(Qt::OtherFocusReason);
                 ASSERT_EQ(QApplication::focusWidget(), &page);
                 page.m_nLastItem = 0;
                 for (int key : {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Left})
                     for (int i = 0; i < 90; ++i) {
                         ASSERT_NE(QApplication::focusWidget(), nullptr);
                         ev::Key(QApplication::focusWidget(), key);
                         QCoreApplication::processEvents();
                         for (int ch = 1; ch < OUTPUT_CHANNELS; ++ch) {
                             ASSERT_FALSE(page.m_boxLevel[ch].EditHasFocus()) << "CH" << ch + 1;
                             ASSERT_FALSE(page.m_boxDelay[ch].EditHasFocus()) << "CH" << ch + 1;
                         }
                     }
             }},
            {"a click into each box",
             [&] {
                 for (CMy_Edit_0* box : boxes) {
                     ev::Press(box, QPoint(1, 1));
                     ev::Release(box, QPoint(1, 1));
                     QCoreApplication::processEvents();
                     ASSERT_EQ(QApplication::focusWidget(), box->Edit());
                 }
             }},
            {"the window active again on each box",
             [&] {
                 for (CMy_Edit_0* box : boxes) {
                     box->Edit()->setFocus(Qt::MouseFocusReason);
                     QApplication::setActiveWindow(nullptr);
                     QCoreApplication::processEvents();
                     QApplication::setActiveWindow(&w);
                     QCoreApplication::processEvents();
                     ASSERT_EQ(QApplication::focusWidget(), box->Edit());
                 }
             }},
            {"the wheel just below CH1's fader",
             [&] {
                 const QRect fader = page.m_faderLevel[0].geometry();
                 for (int below = 1; below < fader.height(); ++below) {
                     const QPoint at(fader.center().x(), fader.bottom() + below);
                     auto* under = qobject_cast<CEQ_G_1*>(page.childAt(at));
                     ASSERT_NE(under, nullptr) << "a fader of another channel waits there";
                     ASSERT_EQ(under->m_bShow, 0);
                     for (int notch = 0; notch < 3; ++notch)
                         ev::Wheel(under, -120, under->mapFrom(&page, at));
                 }
             }},
        };
        for (const auto& [name, run] : ways) {
            SCOPED_TRACE(name);
            run();
            for (size_t i = 0; i < params.size(); ++i) {
                ASSERT_EQ(g_Param[params[i]].value, before[i]) << "parameter " << params[i];
                ASSERT_EQ(g_Param[params[i]].dirty, 0) << "parameter " << params[i];
            }
        }

        // The user's edits: a wheel step down on CH1's fader (from the 0.0 dB it shows), which
        // CH2 takes with its own phase; a delay typed into CH1's box.
        g_LinkPause = 0;
        ev::Wheel(&page.m_faderLevel[0], -120, QPoint(page.m_faderLevel[0].width() / 2, 5));
        QLineEdit* delay = page.m_boxDelay[0].Edit();
        delay->setFocus(Qt::MouseFocusReason);
        ev::Type(delay, QStringLiteral("2"));
        ev::Key(delay, Qt::Key_Return);
        EXPECT_TRUE(WaitUntil([&] {
            return unit.Reg(PARAM_CH_LEVEL + 0) == 5999 && unit.Reg(PARAM_CH_LEVEL + 1) == 5999 &&
                   unit.Reg(PARAM_CH_DELAY + 0) == 2000;
        }));
        EXPECT_EQ(unit.Reg(PARAM_CH_LEVEL + 15), 5800);
        EXPECT_EQ(unit.Reg(PARAM_MASTER_VOLUME), 6100);
    });
}

}  // namespace
