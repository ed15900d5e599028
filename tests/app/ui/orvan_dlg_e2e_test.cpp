// The program's main window end to end: started as the program starts it, against the
// simulated unit behind the HID backend, closed through its own close path.
#include "app/commands.h"
#include "app/ui/about_dlg.h"
#include "app/ui/orvan_app.h"
#include "device/hid/hid_transport.h"
#include "pages/channel/channel_items.h"
#include "pages/eq/eq_items.h"
#include "pages/passwords/ui/lock_prompt.h"
#include "pages/settings/ui/input_volumes.h"
#include "pages/settings/ui/redraw_slider.h"
#include "platform/named_lock.h"
#include "support/main_window_fixture.h"
#include "support/stale_lock_file.h"
#include "support/widget_events.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QProcess>

#include <cmath>

namespace {

using namespace apptest;

constexpr int kDelayCh3 = PARAM_CH_DELAY + 3;

// The yellow of the lock notice.
int YellowPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() > 200 && c.green() > 200 && c.blue() < 90;
        }
    return n;
}

TEST_F(MainWindowTest, StartsConnectsAndClosesWithoutLeavingAThread)
{
    unit.SetReg(kDelayCh3, 2000);
    const int result = Run([&](COrvanDlg& w) {
        EXPECT_EQ(w.GetWindowText(), "TALO XR480");
        EXPECT_EQ(w.geometry(), QRect(0, 0, 1279, 728));
        EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(IsLinkThreadRunning());
        ASSERT_TRUE(WaitSynced(w, kDelayCh3, 2000));
        EXPECT_EQ(w.m_lblProduct.GetWindowText(), "TALO XR480");
        EXPECT_FALSE(w.m_pageEq.isHidden());
        EXPECT_FALSE(w.m_pageChannel.isHidden());
        // The link-group windows are made once the window has painted, and stay hidden.
        ASSERT_TRUE(w.m_pageDelayLink && w.m_pageVolGroup && w.m_pageHiLoGroup);
        EXPECT_TRUE(w.m_pageDelayLink->isHidden());
        EXPECT_TRUE(w.m_pageHiLoGroup->isHidden());
    });
    EXPECT_EQ(result, IDCANCEL);
    // Close asked first, in the UI language, then stopped and joined the link.
    const auto seen = boxes.All();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().text, "Whether to exit the program!");
    EXPECT_EQ(seen.back().caption, "Tip!");
    EXPECT_EQ(seen.back().type & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(seen.back().languageId, 0x0409);
    EXPECT_FALSE(linkRunningAfterClose);
    EXPECT_EQ(g_HidReaderAlive.load(), 0);
    EXPECT_EQ(threadsAfter, threadsBefore) << "a thread of the link outlived the window";
}

TEST_F(MainWindowTest, NoAndEscapeLeaveTheProgramRunning)
{
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitConnected(w));
        boxes.Answer([](const MessageBoxRequest&) { return IDNO; });
        PostMessage(w.GetSafeHwnd(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return boxes.Count("Whether to exit the program!") == 1; }));
        // Escape asks the same question; it never ends the window on its own.
        ev::Key(&w, Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([&] { return boxes.Count("Whether to exit the program!") == 2; }));
        Settle(200);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(IsLinkThreadRunning());
        EXPECT_TRUE(WaitConnected(w, 100));
        boxes.Answer(nullptr);
    });
    EXPECT_EQ(boxes.Count("Whether to exit the program!"), 3);
    EXPECT_FALSE(linkRunningAfterClose);
}

TEST_F(MainWindowTest, ClosesWhileTheUnitHoldsTheLinkInEquipmentOccupied)
{
    sim::UnitKnobs k = unit.Knobs();
    k.hostPresenceScript.assign(2000, 2);  // another host holds the unit
    unit.SetKnobs(k);
    boxes.HoldLinkBoxes(true);  // nobody answers the link's box
    Run([&](COrvanDlg&) { ASSERT_TRUE(WaitUntil([&] { return boxes.Count("Equipment occupied!") == 1; })); });
    EXPECT_FALSE(linkRunningAfterClose);
    EXPECT_EQ(threadsAfter, threadsBefore);
    EXPECT_EQ(boxes.Count("Whether to exit the program!"), 1);
}

TEST_F(MainWindowTest, LockAndUnlockWithAPassword)
{
    unit.SetReg(kDelayCh3, 2000);
    std::vector<int> modes;
    auto prompt = [&](CDialog& d) {
        auto* p = dynamic_cast<CInPutPassWord*>(&d);
        ASSERT_TRUE(p);
        modes.push_back(p->m_nMode);
        p->m_strPassword = "123456";
        p->EndDialog(IDOK);
    };
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, kDelayCh3, 2000));
            const QImage open = w.grab().toImage();
            Click(w.m_btnTop[TB_LOCK]);
            ASSERT_TRUE(WaitUntil([] { return g_Locked == 1; }));
            // The password reaches the unit in its two words, then the lock.
            ASSERT_TRUE(WaitUntil([&] {
                return unit.Reg(PARAM_PASSWORD_HI) == 0x12 && unit.Reg(PARAM_PASSWORD_LO) == 0x3456 &&
                       unit.Reg(PARAM_LOCK) == 1;
            }));
            ASSERT_TRUE(WaitUntil([&] { return w.m_pageEq.isHidden(); }));
            EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), "Decryption");
            EXPECT_EQ(w.m_btnTop[TB_LOCK].Check(), CHECK_ON);
            // The channel page keeps only its top strip (x 310..920, y 0..34 of the page).
            EXPECT_EQ(w.m_pageChannel.mask().boundingRect(), QRect(310, 0, 610, 34));

            Settle(100);
            const QImage locked = w.grab().toImage();
            EXPECT_GT(YellowPixels(locked, QRect(0, 130, 1279, 220)), 500) << "the lock notice";
            EXPECT_EQ(YellowPixels(open, QRect(0, 130, 1279, 220)), 0);
            const QColor before = open.pixelColor(20, 700), after = locked.pixelColor(20, 700);
            EXPECT_GT(after.lightness(), before.lightness()) << "the translucent cover below the strip";
            EXPECT_EQ(open.pixelColor(20, 10), locked.pixelColor(20, 10)) << "the title strip stays uncovered";
            SaveShot(w, "main_window_locked.png");

            // Unlock: the unit must have the lock off before the link connects anew.
            Click(w.m_btnTop[TB_LOCK]);
            ASSERT_TRUE(WaitUntil([] { return g_Locked == 0; }));
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 0) << "the unlock was written before the reconnect";
            ASSERT_TRUE(WaitConnected(w));
            ASSERT_TRUE(WaitUntil([&] { return !w.m_pageEq.isHidden(); }));
            Settle(300);
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 0);
            EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), "Encrypt");
            EXPECT_EQ(YellowPixels(w.grab().toImage(), QRect(0, 130, 1279, 220)), 0);
        },
        prompt);
    EXPECT_EQ(modes, (std::vector<int>{0, 1}));
}

TEST_F(MainWindowTest, AUnitThatIsLockedShowsTheCover)
{
    unit.SetReg(PARAM_LOCK, 1);
    unit.SetReg(kDelayCh3, 2000);
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, kDelayCh3, 2000));
        ASSERT_TRUE(WaitUntil([] { return g_Locked == 1; }));
        ASSERT_TRUE(WaitUntil([&] { return w.m_pageEq.isHidden(); }));
        EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), "Decryption");
        // Reports are dropped while locked: the delay-link window keeps what it showed.
        const double shown = w.m_pageDelayLink->m_panel[3].m_boxDelay[0].GetValue();
        g_Param[kDelayCh3].value = 4000;
        PostMessage(w.GetSafeHwnd(), WM_PARAM_NOTIFY, NOTIFY_PARAM, kDelayCh3);
        Settle(50);
        EXPECT_EQ(w.m_pageDelayLink->m_panel[3].m_boxDelay[0].GetValue(), shown);
    });
}

TEST_F(MainWindowTest, ValuesTheUnitHoldsAndChangesReachTheirViews)
{
    unit.SetReg(kDelayCh3, 2000);  // 2 ms
    unit.SetReg(PARAM_MAIN_SOURCE, 3);
    unit.SetReg(PARAM_DBB, 2);
    unit.SetReg(PARAM_EQ_BASE + 4 * 4 + 2, 560);  // channel 0 band 4: +6.0 dB
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, kDelayCh3, 2000));
        ASSERT_TRUE(WaitUntil([&] { return w.m_pageEq.GetItemValue(EQ_ITEM_GAIN + 4) == 560; }));
        EXPECT_DOUBLE_EQ(w.m_pageEq.m_box[EQ_ITEM_GAIN + 4].GetValue(), 6.0);
        // 2 ms to within one sample at 48 kHz, as the window's own boxes count.
        ASSERT_TRUE(WaitUntil([&] {
            return std::abs(w.m_pageDelayLink->m_panel[3].m_boxDelay[0].GetValue() - 2.0) < 0.021;
        })) << w.m_pageDelayLink->m_panel[3].m_boxDelay[0].GetValue();
        ASSERT_TRUE(WaitUntil([&] { return Caption(w.m_btnMainSource) == "Hi Level"; }));
        EXPECT_EQ(Caption(w.m_btnMixSource), "BT");
        // The unit switches to Bluetooth: the keep-alive reads bring it, and the mix source
        // that now clashes shows OFF.
        unit.SetReg(PARAM_MAIN_SOURCE, 2);
        ASSERT_TRUE(WaitUntil([&] { return Caption(w.m_btnMainSource) == "BT"; }));
        EXPECT_EQ(Caption(w.m_btnMixSource), "OFF");
        EXPECT_EQ(g_Param[PARAM_DBB].value, 0);
    });
}

// An edit on a page: the main window takes the page's value into the table with its send
// flag, the link writes it, and the channel's link group follows.
TEST_F(MainWindowTest, APageEditReachesTheUnitAndTheLinkedChannel)
{
    const int gain2 = PARAM_EQ_BASE + 124 * 2 + 4 * 4 + 2, gain5 = PARAM_EQ_BASE + 124 * 5 + 4 * 4 + 2;
    unit.SetReg(kDelayCh3, 2000);
    unit.SetReg(gain2, 520);  // +2.0 dB
    unit.SetReg(gain5, 450);
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, kDelayCh3, 2000));
        g_LinkGroup[2] = g_LinkGroup[5] = 3;
        PostMessage(w.GetSafeHwnd(), WM_SELECT_CHANNEL, 0, 2);
        ASSERT_TRUE(WaitUntil([&] { return w.m_pageEq.GetItemValue(EQ_ITEM_GAIN + 4) == 520; }));

        // A wheel step on band 4's fader of channel 2.
        CEQ_G_1& fader = w.m_pageEq.m_fader[4];
        ev::Wheel(&fader, 120, QPoint(fader.width() / 2, fader.height() / 2));
        Settle(50);
        const auto v = static_cast<std::uint16_t>(w.m_pageEq.GetItemValue(EQ_ITEM_GAIN + 4));
        ASSERT_NE(v, 520) << "the wheel moved the fader";
        EXPECT_EQ(g_Param[gain2].value, v);
        EXPECT_EQ(g_Param[gain5].value, v) << "the linked channel follows";
        ASSERT_TRUE(WaitUntil([&] { return unit.Reg(gain2) == v && unit.Reg(gain5) == v; }));
    });
}

// The channel page shows what the unit holds; a wheel on the selected channel's level fader
// reaches the unit, and the other member of its link group takes the level with its own phase.
TEST_F(MainWindowTest, TheChannelPageShowsAndEditsThroughTheMainWindow)
{
    unit.SetReg(kDelayCh3, 2000);
    unit.SetReg(PARAM_CH_LEVEL + 0, 5900);       // -10.0 dB at 0 degrees
    unit.SetReg(PARAM_CH_LEVEL + 1, 300);        // -70 steps at 180 degrees
    unit.SetReg(PARAM_CH_SPEAKER_TYPE + 3, 29);  // subwoofer
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, kDelayCh3, 2000));
        ASSERT_TRUE(WaitUntil([&] { return w.m_pageChannel.GetItemValue(CHAN_ITEM_LEVEL + 0) == 5900; }));
        ASSERT_TRUE(WaitUntil([&] { return w.m_pageChannel.m_nSpeakerType[3] == 29; }));

        g_LinkGroup[0] = g_LinkGroup[1] = 1;
        CEQ_G_1& fader = w.m_pageChannel.m_faderLevel[0];
        ev::Wheel(&fader, 120, QPoint(fader.width() / 2, fader.height() / 2));
        Settle(50);
        const auto level = static_cast<std::uint16_t>(w.m_pageChannel.GetItemValue(CHAN_ITEM_LEVEL + 0));
        ASSERT_NE(level, 5900) << "the wheel moved the fader";
        EXPECT_EQ(g_Param[PARAM_CH_LEVEL].value, level);
        const auto follower = static_cast<std::uint16_t>(level % 5000);  // keeps its 180 degrees
        EXPECT_EQ(g_Param[PARAM_CH_LEVEL + 1].value, follower);
        ASSERT_TRUE(
            WaitUntil([&] { return unit.Reg(PARAM_CH_LEVEL) == level && unit.Reg(PARAM_CH_LEVEL + 1) == follower; }));
    });
}

// Opening a settings dialog writes nothing: the input volumes, the noise gate and the
// attenuation lie between two steps of their sliders (or beyond them), and opening, drawing and
// closing each dialog leaves them on the unit as they are. A slider the user moves is written.
TEST_F(MainWindowTest, OpeningTheSettingsDialogsWritesNothing)
{
    const std::pair<int, std::uint16_t> held[] = {
        {PARAM_VOL_OPT_COAX, 570}, {PARAM_VOL_USB, 1000},        {PARAM_VOL_BT, 588},
        {PARAM_NOISE_GATE, 12},    {PARAM_SRC_ATTENUATION, 150},
    };
    for (const auto& [param, value] : held)
        unit.SetReg(param, value);
    bool move = false;
    auto dialogs = [&](CDialog& d) {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        d.grab();
        if (move)
            if (auto* volumes = dynamic_cast<CWin_InVOL*>(&d))
                ev::Key(volumes->m_sliderOptCoax, Qt::Key_Left);
        d.EndDialog(IDCANCEL);
    };
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, PARAM_SRC_ATTENUATION, 150));
            ASSERT_TRUE(HoldLink());
            for (int id : {ID_INPUT_VOLUME, ID_NOISE_GATE, ID_MASTER_ATTENUATION})
                w.OnCommand(id);
            for (const auto& [param, value] : held) {
                EXPECT_EQ(g_Param[param].value, value) << param;
                EXPECT_EQ(g_Param[param].dirty, 0) << param;
            }
            g_LinkPause = 0;
            move = true;
            w.OnCommand(ID_INPUT_VOLUME);
            EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_VOL_OPT_COAX) == 569; }));  // position 33
            for (const auto& [param, value] : held)
                if (param != PARAM_VOL_OPT_COAX) {
                    EXPECT_EQ(unit.Reg(param), value) << param;
                }
        },
        dialogs);
}

TEST_F(MainWindowTest, ScreenshotsInEveryLanguage)
{
    const char* names[] = {"main_window_zh_cn.png", "main_window_zh_tw.png", "main_window_en.png"};
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
        SetLanguage(lang);
        unit.SetReg(kDelayCh3, static_cast<std::uint16_t>(1000 + lang));
        Run([&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, kDelayCh3, static_cast<std::uint16_t>(1000 + lang)));
            EXPECT_EQ(g_Language.load(), lang);
            EXPECT_EQ(Caption(w.m_btnTop[TB_CONNECTION]), Text(TXT_CONNECTION, CONNECTION_CONNECTED, lang));
            EXPECT_EQ(Caption(w.m_btnTop[TB_SCENES]), Text(TXT_MEMORY, 0, lang));
            EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), Text(TXT_ENCRYPT, 0, lang));
            EXPECT_EQ(w.m_lblMainSource.GetWindowText().toStdString(), Text(TXT_MASTER_SOURCE, 0, lang));
            Settle(100);
            SaveShot(w, names[lang]);
        });
        EXPECT_EQ(boxes.All().back().languageId, LanguageIdOf(lang));
    }
}

TEST_F(MainWindowTest, ASecondStartIsRefusedAndRaisesTheFirst)
{
    SetLanguage(LANG_ZH_TW);
    // The first program is another process.
    QProcess first;
    first.start(ORVAN_INSTANCE_PROBE, {"hold", "TALO XR480"});
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_TRUE(first.waitForReadyRead(5000));
    ASSERT_EQ(first.readLine().trimmed(), "first");

    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(QFont::substitutes(QStringLiteral("微软雅黑"))
                    .contains(QStringLiteral("Noto Sans CJK SC"), Qt::CaseInsensitive));
    EXPECT_TRUE(QFont::substitutes(QStringLiteral("MS Shell Dlg"))
                    .contains(QStringLiteral("DejaVu Sans"), Qt::CaseInsensitive));
    EXPECT_FALSE(IsLinkThreadRunning()) << "a refused start never touches the unit";
    ASSERT_EQ(boxes.All().size(), 1u);
    EXPECT_EQ(boxes.All()[0].text, Text(TXT_PROGRAM_RUNNING, 0, LANG_ZH_TW));
    EXPECT_EQ(boxes.All()[0].languageId, 0x0404);
    ASSERT_TRUE(first.waitForReadyRead(5000));
    EXPECT_EQ(first.readLine().trimmed(), "raised");
    first.closeWriteChannel();
    first.waitForFinished(5000);
}

// The program's lock file left behind names a process id that is in use again (here this
// very process): nothing runs, so the program starts, and says nothing about running.
TEST_F(MainWindowTest, AStaleLockFileDoesNotStopTheStart)
{
    SetLanguage(LANG_ZH_CN);
    ASSERT_TRUE(testsupport::LeaveStaleLockFile("TALO XR480"));
    hid.Unplug();
    bool opened = false;
    Run([&](COrvanDlg& w) {
        opened = w.isVisible();
        // While it runs, a second start is refused.
        QProcess second;
        second.start(ORVAN_INSTANCE_PROBE, {"ask", "TALO XR480"});
        ASSERT_TRUE(second.waitForFinished(5000));
        EXPECT_EQ(second.readAllStandardOutput().trimmed(), "running asked");
    });
    EXPECT_TRUE(opened);
    for (int lang : {LANG_ZH_CN, LANG_ZH_TW, LANG_EN})
        EXPECT_EQ(boxes.Count(Text(TXT_PROGRAM_RUNNING, 0, lang)), 0) << lang;
    EXPECT_EQ(boxes.Count("是否退出程序!"), 1) << "the close path ran in the language of the start";
}

TEST_F(MainWindowTest, TheFirstComesToTheFrontWhenStartedAgain)
{
    hid.Unplug();
    Run([&](COrvanDlg& w) {
        w.showMinimized();
        ASSERT_TRUE(WaitUntil([&] { return w.isMinimized(); }));
        QProcess second;
        second.start(ORVAN_INSTANCE_PROBE, {"ask", "TALO XR480"});
        ASSERT_TRUE(second.waitForFinished(5000));
        EXPECT_EQ(second.readAllStandardOutput().trimmed(), "running asked");
        ASSERT_TRUE(WaitUntil([&] { return w.RaiseRequests() == 1; }, 5000));
        EXPECT_FALSE(w.isMinimized());
    });
}

TEST_F(MainWindowTest, WithoutAUnitTheWindowOpensAndKeepsLooking)
{
    hid.Unplug();
    Run([&](COrvanDlg& w) {
        const std::string unconnected = Text(TXT_CONNECTION, CONNECTION_UNCONNECTED);
        ASSERT_TRUE(WaitUntil([&] { return Caption(w.m_btnTop[TB_CONNECTION]) == unconnected; }));
        Settle(300);
        EXPECT_TRUE(IsLinkThreadRunning());
        EXPECT_TRUE(w.isVisible());
        hid.Plug();
        EXPECT_TRUE(WaitConnected(w));
    });
    EXPECT_EQ(boxes.Count("Whether to exit the program!"), 1);
}

// The About box shows a device version only once the unit has told it: none before a unit
// is read, the unit's own (the widest it can tell, shown whole) once it is read, and none
// after it is unplugged.
TEST_F(MainWindowTest, TheAboutBoxShowsOnlyTheVersionTheUnitTold)
{
    sim::UnitKnobs k = unit.Knobs();
    k.version = 65535;
    unit.SetKnobs(k);
    hid.Unplug();
    std::vector<std::string> lines;
    Run(
        [&](COrvanDlg& w) {
            const std::string unconnected = Text(TXT_CONNECTION, CONNECTION_UNCONNECTED);
            ASSERT_TRUE(WaitUntil([&] { return Caption(w.m_btnTop[TB_CONNECTION]) == unconnected; }));
            w.OnCommand(ID_ABOUT);
            hid.Plug();
            ASSERT_TRUE(WaitSynced(w, kSyncMark, kSyncMarkValue));
            w.OnCommand(ID_ABOUT);
            hid.Unplug();
            ASSERT_TRUE(WaitUntil([&] { return Caption(w.m_btnTop[TB_CONNECTION]) == unconnected; }));
            w.OnCommand(ID_ABOUT);
        },
        [&](CDialog& d) {
            if (auto* about = dynamic_cast<CAboutDlg*>(&d)) {
                QLabel* line = about->m_lblDevice;
                lines.push_back(line->text().toStdString());
                EXPECT_GE(line->width(), QFontMetrics(line->font()).horizontalAdvance(line->text())) << lines.back();
            }
            d.EndDialog(IDCANCEL);
        });
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Device version (not reported by a unit)", "Device version TALO XR480-V65535",
                                        "Device version (not reported by a unit)"}));
}

TEST_F(MainWindowTest, AUnitTheAccountMayNotOpenGivesOneClearBox)
{
    sim::HidKnobs k;
    k.openDenied = true;
    hid.SetKnobs(k);
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitUntil([&] {
            for (const auto& s : boxes.All())
                if (s.text.find("70-talo-xr480.rules") != std::string::npos)
                    return true;
            return false;
        }));
        Settle(500);
        EXPECT_EQ(Caption(w.m_btnTop[TB_CONNECTION]), Text(TXT_CONNECTION, CONNECTION_UNCONNECTED));
    });
    int permission = 0;
    for (const auto& s : boxes.All())
        permission += s.text.find("70-talo-xr480.rules") != std::string::npos;
    EXPECT_EQ(permission, 1);
}

}  // namespace
