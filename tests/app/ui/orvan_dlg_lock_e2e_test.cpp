// The lock through the real main window against the simulated unit: the cover holds through
// every resize, an unlock is shown only once the unit has taken it, and the channel page is
// drawn whole again after an unlock.
#include "controls/ui/progress_window.h"
#include "device/link/link_requests.h"
#include "device/protocol/link_payloads.h"
#include "pages/channel/channel_items.h"
#include "pages/mixer/mixer_table.h"
#include "pages/mixer/ui/input_mixer.h"
#include "pages/passwords/ui/lock_prompt.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <QLineEdit>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

using ev::CentreIn;
using ev::ClickAt;
using ev::WheelAt;

using namespace apptest;

// The window as it is on the screen (the offscreen screen keeps what the window last put there).
QImage Shown(COrvanDlg& w)
{
    Settle(150);
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Under the lock cover every pixel is lightened by white at alpha 60: no colour channel is
// below 255 * 60 / 255 = 60 (one less for rounding). Counts the pixels of an area that are
// darker than that, so shown uncovered.
int UncoveredPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::min({c.red(), c.green(), c.blue()}) < 59;
        }
    return n;
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The parts of the channel page the cover hides that hold no text of the cover: the channel
// grid and the bottom of the left column (main-window design pixels, scaled).
std::vector<QRect> CoveredPageAreas(const COrvanDlg& w)
{
    auto r = [&](int l, int t, int rr, int b) {
        return QRect(QPoint(int(l * w.m_dScaleX), int(t * w.m_dScaleY)),
                     QPoint(int(rr * w.m_dScaleX) - 1, int(b * w.m_dScaleY) - 1));
    };
    return {r(0, 70, 1279, 127), r(0, 360, 232, 484)};
}

class MainWindowLock : public MainWindowTest {
protected:
    // The lock prompt, confirmed: with a new password in set mode; in unlock mode as after
    // the right password (the prompt's own checks are tested with the prompt).
    static void Prompt(CDialog& d)
    {
        auto* p = dynamic_cast<CInPutPassWord*>(&d);
        if (!p) {
            d.EndDialog(IDCANCEL);
            return;
        }
        p->m_strPassword = "123456";
        p->EndDialog(IDOK);
    }

    // Locks with a new password: the unit takes it, the window shows the cover.
    void Lock(COrvanDlg& w)
    {
        ClickButton(w.m_btnTop[TB_LOCK]);
        ASSERT_TRUE(WaitUntil([&] { return g_Locked == 1 && unit.Reg(PARAM_LOCK) == 1; }));
        ASSERT_TRUE(WaitUntil([&] { return w.m_pageEq.isHidden(); }));
    }
    // Unlocks through the prompt; the link then reads the whole unit again.
    void Unlock(COrvanDlg& w)
    {
        const auto mark = static_cast<std::uint16_t>(g_Param[kSyncMark].value + 1);
        unit.SetReg(kSyncMark, mark);
        ClickButton(w.m_btnTop[TB_LOCK]);
        ASSERT_TRUE(WaitUntil([] { return g_Locked == 0; }));
        ASSERT_TRUE(WaitUntil([&] { return g_Param[kSyncMark].value == mark; }, 30000));
        ASSERT_TRUE(WaitConnected(w));
        ASSERT_TRUE(WaitUntil([&] { return !w.m_pageEq.isHidden(); }));
    }
    // The unit reports itself locked (as when it is locked from elsewhere).
    void UnitLocks()
    {
        unit.SetReg(PARAM_LOCK, 1);
        g_Param[PARAM_LOCK].readRequest = 1;
        ASSERT_TRUE(WaitUntil([] { return g_Locked == 1; }));
    }
    // Until the unit sees one of the link's idle reads (main source and 3D), which the link
    // makes only from its poll loop with nothing else to do.
    bool WaitForIdleRead()
    {
        const auto idle = ParamNumbersPayload({PARAM_MAIN_SOURCE, PARAM_3D});
        const std::uint64_t from = TickMs();
        return WaitUntil(
            [&] {
                for (const sim::ReceivedFrame& f : unit.Log())
                    if (f.command == LINK_CMD_READ_PARAMS && f.payload == idle && f.atMs >= from)
                        return true;
                return false;
            },
            30000);
    }
};

}  // namespace

// Locked, the window is made wider, smaller, maximised and restored: each time the channel
// page keeps only its top strip, so what the cover shows can be neither edited nor seen
// uncovered.
TEST_F(MainWindowLock, TheCoverHoldsThroughResizingAndMaximising)
{
    unit.SetReg(PARAM_CH_LEVEL, 5000 + 700);  // CH1 at -30.0 dB
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, PARAM_CH_LEVEL, 5700));
            ASSERT_TRUE(WaitUntil([&] { return w.m_pageChannel.m_boxLevel[0].GetValue() == -30.0; }));
            // Uncovered, the page's own pictures are dark in places.
            const QImage open = Shown(w);
            for (const QRect& a : CoveredPageAreas(w))
                ASSERT_GT(UncoveredPixels(open, a), 200) << "the check below would say nothing";
            ASSERT_NO_FATAL_FAILURE(Lock(w));

            struct Step {
                const char* name;
                std::function<void()> act;
            };
            const Step steps[] = {
                {"wider", [&] { w.resize(1500, 860); }},
                {"smaller", [&] { w.resize(1100, 640); }},
                {"maximised", [&] { ClickButton(w.m_btnTop[TB_MAXIMISE]); }},
                {"restored", [&] { ClickButton(w.m_btnTop[TB_MAXIMISE]); }},
            };
            for (const Step& step : steps) {
                SCOPED_TRACE(step.name);
                const QSize before = w.size();
                step.act();
                ASSERT_TRUE(WaitUntil([&] { return w.size() != before; }, 2000));
                Settle(150);
                EXPECT_EQ(g_Locked, 1);
                EXPECT_TRUE(w.m_pageEq.isHidden());

                // Editing what the cover shows: a wheel on CH1's level fader and its box, a
                // click on CH2's select button. Nothing reaches the table or the page.
                CWinChan& page = w.m_pageChannel;
                g_Param[PARAM_CH_LEVEL].dirty = 0;
                WheelAt(w, CentreIn(w, page.m_faderLevel[0]), 120);
                WheelAt(w, CentreIn(w, page.m_boxLevel[0]), 120);
                ClickAt(w, CentreIn(w, page.m_btnSelect[1]));
                Settle(50);
                EXPECT_EQ(g_Param[PARAM_CH_LEVEL].dirty, 0);
                EXPECT_EQ(g_Param[PARAM_CH_LEVEL].value, 5700);
                EXPECT_EQ(page.m_btnSelect[1].Check(), CHECK_OFF);

                const QImage shown = Shown(w);
                for (const QRect& a : CoveredPageAreas(w))
                    EXPECT_EQ(UncoveredPixels(shown, a), 0) << "the page shows above the cover in " << a.x() << ","
                                                            << a.y() << " " << a.width() << "x" << a.height();
            }
            SaveShot(w, "main_window_locked_after_resize.png");
        },
        Prompt);
}

namespace {

// What the user reads when an unlock did not reach the unit.
const char kNotReached[] =
    "The unlock did not reach the unit: the unit is still locked. Connect the unit and try again.";

// What the user reads when the link is paused, by language (LANG_ZH_CN, LANG_ZH_TW, LANG_EN).
const char* const kPausedIn[LANG_COUNT] = {
    "连接已暂停，请先点击连接按钮恢复连接，再执行此操作。",
    "連接已暫停，請先點擊連接按鈕恢復連接，再執行此操作。",
    "The link is paused. Resume it first (click the connection button), then try again.",
};

}  // namespace

// The link paused: the unlock cannot reach the unit, so the lock button opens no prompt; the
// window stays locked, says so in the UI language, and leaves nothing behind that a later
// connection would send.
class MainWindowPausedUnlock : public MainWindowLock, public ::testing::WithParamInterface<int> {};

TEST_P(MainWindowPausedUnlock, KeepsTheWindowLockedAndSaysSo)
{
    const int lang = GetParam();
    const std::string paused = kPausedIn[lang];
    SetLanguage(lang);
    int prompts = 0;
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, kSyncMark, kSyncMarkValue));
            ASSERT_NO_FATAL_FAILURE(Lock(w));
            ClickButton(w.m_btnTop[TB_CONNECTION]);
            ASSERT_TRUE(WaitUntil([] { return g_LinkPause == 1; }));
            const int promptsBefore = prompts;
            ClickButton(w.m_btnTop[TB_LOCK]);
            ASSERT_TRUE(WaitUntil([&] { return boxes.Count(paused) == 1; }, 10000));
            EXPECT_EQ(prompts, promptsBefore) << "no prompt for a unit the link cannot reach";
            const auto seen = boxes.All();
            const auto box =
                std::find_if(seen.begin(), seen.end(), [&](const Boxes::Seen& s) { return s.text == paused; });
            EXPECT_TRUE(box->uiThread);
            EXPECT_EQ(box->languageId, LanguageIdOf(lang));
            EXPECT_EQ(box->caption, "TALO XR480");
            EXPECT_EQ(g_Locked, 1);
            EXPECT_EQ(w.m_btnTop[TB_LOCK].Check(), CHECK_ON);
            EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), Text(TXT_DECRYPTION));
            EXPECT_TRUE(w.m_pageEq.isHidden());
            EXPECT_EQ(g_Param[PARAM_LOCK].dirty, 0) << "an unlock left for the next connection to send";

            // Connected again, the link reads the unit: it is still locked, and so is the window.
            unit.SetReg(kSyncMark, kSyncMarkValue + 1);
            ClickButton(w.m_btnTop[TB_CONNECTION]);
            ASSERT_TRUE(WaitUntil([] { return g_Param[kSyncMark].value == kSyncMarkValue + 1; }, 30000));
            Settle(300);
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 1);
            EXPECT_EQ(g_Locked, 1);
            EXPECT_TRUE(w.m_pageEq.isHidden());
            EXPECT_EQ(boxes.Count(paused), 1);
        },
        [&](CDialog& d) {
            ++prompts;
            Prompt(d);
        });
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowPausedUnlock, ::testing::Values(0, 1, 2));

// A unit that never acknowledges the unlock (it neither takes nor answers writes): after the
// wait the window stays locked and the box says what to do. Once the unit answers again, the
// same unlock goes through and the link reads the unit anew.
TEST_F(MainWindowLock, AnUnlockTheUnitNeverAcknowledgesKeepsTheWindowLocked)
{
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, kSyncMark, kSyncMarkValue));
            ASSERT_NO_FATAL_FAILURE(Lock(w));
            sim::UnitKnobs k = unit.Knobs();
            k.ignoreCommands.insert(LINK_CMD_WRITE_PARAMS);
            unit.SetKnobs(k);

            ClickButton(w.m_btnTop[TB_LOCK]);
            ASSERT_TRUE(WaitUntil([&] { return boxes.Count(kNotReached) == 1; }, 15000));
            EXPECT_EQ(g_Locked, 1);
            EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), "Decryption");
            EXPECT_TRUE(w.m_pageEq.isHidden());
            EXPECT_EQ(g_Param[PARAM_LOCK].dirty, 0);
            EXPECT_NE(g_Param[PARAM_LOCK].value, 0);
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 1);

            // The unit answers again. Once the link is back at its idle reads, the unlock
            // goes through and the link connects anew.
            k.ignoreCommands.clear();
            unit.SetKnobs(k);
            ASSERT_TRUE(WaitForIdleRead());
            unit.SetReg(kSyncMark, kSyncMarkValue + 1);
            ClickButton(w.m_btnTop[TB_LOCK]);
            ASSERT_TRUE(WaitUntil([] { return g_Locked == 0; }));
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 0) << "the unlock was taken before the reconnect";
            ASSERT_TRUE(WaitUntil([] { return g_Param[kSyncMark].value == kSyncMarkValue + 1; }, 30000));
            ASSERT_TRUE(WaitUntil([&] { return !w.m_pageEq.isHidden(); }));
            Settle(300);
            EXPECT_EQ(g_Locked, 0);
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 0);
            EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), "Encrypt");
            EXPECT_EQ(boxes.Count(kNotReached), 1);
        },
        Prompt);
}

// After a lock and an unlock the channel page is drawn as before the lock: every control
// the cover hid, in the window's pixels as shown.
TEST_F(MainWindowLock, AfterAnUnlockTheChannelPageIsDrawnAsBeforeTheLock)
{
    unit.SetReg(PARAM_CH_LEVEL, 5000 + 700);
    unit.SetReg(PARAM_CH_DELAY, 480);
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, PARAM_CH_DELAY, 480));
            CWinChan& page = w.m_pageChannel;
            ASSERT_TRUE(WaitUntil([&] {
                return page.m_boxLevel[0].GetValue() == -30.0 && std::abs(page.m_boxDelay[0].GetValue() - 0.48) < 0.021;
            }));
            Settle(300);
            const QImage before = Shown(w);
            ASSERT_NO_FATAL_FAILURE(Lock(w));
            Settle(300);
            // Unlocked, the link reads the whole unit again (the mark shows the new read).
            unit.SetReg(kSyncMark, kSyncMarkValue + 1);
            ClickButton(w.m_btnTop[TB_LOCK]);
            ASSERT_TRUE(WaitUntil([] { return g_Locked == 0; }));
            ASSERT_TRUE(WaitUntil([] { return g_Param[kSyncMark].value == kSyncMarkValue + 1; }, 30000));
            ASSERT_TRUE(WaitConnected(w));
            ASSERT_TRUE(WaitUntil([&] { return !w.m_pageEq.isHidden(); }));
            Settle(300);
            const QImage after = Shown(w);
            after.save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/main_window_after_unlock.png"));

            std::vector<std::pair<std::string, QWidget*>> controls;
            for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
                controls.push_back({"CH" + std::to_string(ch + 1), &page.m_btnSelect[ch]});
            controls.push_back({"Reset Out", &page.m_btnFunction[CHAN_BTN_RESET_OUT]});
            controls.push_back({"Link Out", &page.m_btnFunction[CHAN_BTN_LINK_OUT]});
            controls.push_back({"Lock Out", &page.m_btnFunction[CHAN_BTN_LOCK]});
            controls.push_back({"Delay:", &page.m_lblDelay[0]});
            controls.push_back({"Unit", &page.m_label[17]});
            controls.push_back({"level box", &page.m_boxLevel[0]});
            controls.push_back({"delay box", &page.m_boxDelay[0]});
            for (const auto& [name, control] : controls) {
                const QRect r(control->mapTo(&w, QPoint(0, 0)), control->size());
                ASSERT_TRUE(QRect(0, 0, w.width(), w.height()).contains(r)) << name;
                EXPECT_EQ(DifferingPixels(after.copy(r), before.copy(r)), 0)
                    << name << " is not drawn as before the lock";
            }
            // And everything else of the page outside the EQ page (the window at its design size).
            ASSERT_EQ(w.size(), QSize(1279, 728));
            const struct {
                const char* name;
                QRect area;
            } areas[] = {
                {"top band", QRect(QPoint(0, 30), QPoint(749, 63))},
                {"channel grid", QRect(QPoint(0, 64), QPoint(1278, 129))},
                {"left column", QRect(QPoint(0, 130), QPoint(217, 485))},
            };
            for (const auto& a : areas)
                EXPECT_EQ(DifferingPixels(after.copy(a.area), before.copy(a.area)), 0) << a.name;
        },
        Prompt);
}

namespace {

// The user clicks into a value box of the active window and types, without Enter, once the
// link has finished reading the unit (its progress window takes the activation while shown).
void TypeInto(QWidget& window, CMy_Edit_0& box, const QString& typed)
{
    ASSERT_TRUE(WaitUntil([] { return !g_ProgressDlg || !g_ProgressDlg->isVisible(); }));
    Settle(50);
    QApplication::setActiveWindow(&window);
    Click(box, 20);
    ASSERT_TRUE(box.Edit()->hasFocus());
    ev::Type(box.Edit(), typed);
}

}  // namespace

// Locked, the windows that edit the tuning say the data is encrypted and open nothing: the
// mixer would show the locked unit's mix and send what is typed into it, the DelayLink window
// its delays. A lock that comes while one of them is open, from the lock button or from the
// unit, closes it, and what was typed into it reaches nothing. Unlocked and idle, both show
// the unit's values and send the user's edits.
TEST_F(MainWindowLock, TheMixerAndTheDelayLinkWindowStayShutWhileLocked)
{
    constexpr int kCell = 3 + 18 * 4 + 16;  // BT: output 5, left input
    const int cellIndex = MixCellIndex(4, 0);
    const std::string encrypted = "Current data is encrypted";
    unit.SetReg(PARAM_MAIN_SOURCE, 2);
    unit.SetReg(kCell, 0x3201);  // level 50, on
    unit.SetReg(PARAM_CH_DELAY, 1000);
    int mixers = 0;
    double mixerShown = -1;
    std::function<void(CRoute&)> inMixer;
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, kCell, 0x3201));
            ASSERT_NO_FATAL_FAILURE(Lock(w));
            ClickButton(w.m_btnTop[TB_MIXER]);
            ClickButton(w.m_btnTop[TB_DELAY_LINK]);
            Settle(300);
            EXPECT_EQ(boxes.Count(encrypted), 2);
            EXPECT_EQ(mixers, 0) << "the mixer opened";
            EXPECT_TRUE(!w.m_pageDelayLink || w.m_pageDelayLink->isHidden()) << "the DelayLink window opened";
            EXPECT_EQ(unit.Reg(kCell), 0x3201);
            EXPECT_EQ(unit.Reg(PARAM_CH_DELAY), 1000);

            // Unlocked and idle: the mixer shows the unit's 50 and sends a typed 64.
            ASSERT_NO_FATAL_FAILURE(Unlock(w));
            inMixer = [&](CRoute& m) {
                mixerShown = m.m_box[cellIndex].GetValue();
                ASSERT_NO_FATAL_FAILURE(TypeInto(m, m.m_box[cellIndex], QStringLiteral("64")));
                ev::Key(m.m_box[cellIndex].Edit(), Qt::Key_Return);
            };
            ClickButton(w.m_btnTop[TB_MIXER]);
            EXPECT_TRUE(WaitUntil([&] { return mixers == 1 && !g_bRouteOpen; }));
            EXPECT_EQ(mixerShown, 50);
            EXPECT_TRUE(WaitUntil([&] { return unit.Reg(kCell) == 0x4001; }));

            // The DelayLink window shows the unit's delay and sends a typed one.
            ClickButton(w.m_btnTop[TB_DELAY_LINK]);
            ASSERT_TRUE(w.m_pageDelayLink);
            CWinDelay& link = *w.m_pageDelayLink;
            CMy_Edit_0& ms = link.m_panel[0].m_boxDelay[0];
            ASSERT_TRUE(WaitUntil([&] { return link.isVisible() && ms.RawValue() == 48; }));  // 1 ms
            ASSERT_NO_FATAL_FAILURE(TypeInto(link, ms, QStringLiteral("1.5")));
            ev::Key(ms.Edit(), Qt::Key_Return);
            EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_CH_DELAY) == 1500; }));

            // The lock from the lock button hides the open window.
            ASSERT_NO_FATAL_FAILURE(Lock(w));
            EXPECT_TRUE(link.isHidden());

            // Open again, a delay typed, and the unit reports the lock: hidden, and the typed
            // delay goes nowhere.
            ASSERT_NO_FATAL_FAILURE(Unlock(w));
            ClickButton(w.m_btnTop[TB_DELAY_LINK]);
            ASSERT_TRUE(WaitUntil([&] { return link.isVisible(); }));
            ASSERT_NO_FATAL_FAILURE(TypeInto(link, ms, QStringLiteral("2.5")));
            ASSERT_NO_FATAL_FAILURE(UnitLocks());
            EXPECT_TRUE(link.isHidden());
            Settle(300);
            EXPECT_EQ(g_Param[PARAM_CH_DELAY].value, 1500);
            EXPECT_EQ(g_Param[PARAM_CH_DELAY].dirty, 0);
            EXPECT_EQ(unit.Reg(PARAM_CH_DELAY), 1500);

            // The mixer open, a level typed, and the unit reports the lock: the mixer closes and
            // the typed level goes nowhere.
            ASSERT_NO_FATAL_FAILURE(Unlock(w));
            inMixer = [&](CRoute& m) {
                ASSERT_NO_FATAL_FAILURE(TypeInto(m, m.m_box[cellIndex], QStringLiteral("20")));
                ASSERT_NO_FATAL_FAILURE(UnitLocks());
                EXPECT_TRUE(WaitUntil([&] { return m.HasEnded(); }, 2000)) << "the mixer stayed open";
            };
            ClickButton(w.m_btnTop[TB_MIXER]);
            EXPECT_TRUE(WaitUntil([&] { return mixers == 2 && !g_bRouteOpen; }));
            EXPECT_EQ(g_bRouteOpen, 0);
            Settle(300);
            EXPECT_EQ(g_Param[kCell].value, 0x4001);
            EXPECT_EQ(g_Param[kCell].dirty, 0);
            EXPECT_EQ(unit.Reg(kCell), 0x4001);
            EXPECT_EQ(boxes.Count(encrypted), 2);
        },
        [&](CDialog& d) {
            if (auto* m = dynamic_cast<CRoute*>(&d)) {
                ++mixers;
                Settle(20);
                if (inMixer)
                    inMixer(*m);
                if (!m->HasEnded())
                    m->EndDialog(IDOK);
                return;
            }
            Prompt(d);
        });
}
