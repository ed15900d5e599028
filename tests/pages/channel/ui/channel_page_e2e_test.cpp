// The output-channel page in the real main window against the simulated unit behind the
// HID backend: edits made with the page's own controls reach the unit, the channels linked
// to the edited one follow, values the unit changes come back onto the page, and typing
// waits through the edit's own menu and a box the link opens on its own.
#include "controls/ui/progress_window.h"
#include "device/link/link_box.h"
#include "device/link/link_texts.h"
#include "pages/channel/channel_items.h"
#include "pages/channel/speaker_roles.h"
#include "pages/channel/ui/link_out_direction.h"
#include "pages/channel/ui/reset_out_question.h"
#include "pages/link_windows/linked_change.h"
#include "pages/link_windows/ui/delay_level_window.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"
#include "text/ui/qt_message_box_host.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace apptest;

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
        // What the unit holds is on the page, once the window has taken every value the read
        // reported (the link posts them as it reads).
        ASSERT_TRUE(WaitUntil([&] {
            return page.GetItemValue(CHAN_ITEM_LEVEL + 0) == 5900 && page.GetItemValue(CHAN_ITEM_DELAY + 0) == 1000 &&
                   page.m_btnPhase[1].GetWindowText() == QStringLiteral("180'") &&
                   page.m_btnType[1].GetWindowText() == QStringLiteral("FR-Tweeter");
        }));
        EXPECT_EQ(page.m_boxLevel[0].ShownText(), QStringLiteral("-10.0dB"));
        EXPECT_EQ(page.m_btnPhase[0].GetWindowText(), QStringLiteral("0'"));
        EXPECT_EQ(page.m_boxDelay[0].RawValue(), 48);

        // CH1 and CH2 in one group, CH1 selected with its group.
        g_LinkGroup[0] = g_LinkGroup[1] = 1;
        Click(page.m_btnSelect[0]);
        ASSERT_TRUE(WaitUntil([&] { return page.m_btnSelect[1].Check() == CHECK_ON; }));

        // Level: one wheel step on CH1's fader to -9.9 dB; CH2 takes the level and keeps its
        // own phase (180 degrees: no phase flag).
        ev::Wheel(&page.m_faderLevel[0], 120, QPoint(page.m_faderLevel[0].width() / 2, 5));
        EXPECT_EQ(g_Param[PARAM_CH_LEVEL + 0].value, 5901);
        EXPECT_EQ(g_Param[PARAM_CH_LEVEL + 1].value, 901);
        ASSERT_TRUE(
            WaitUntil([&] { return unit.Reg(PARAM_CH_LEVEL + 0) == 5901 && unit.Reg(PARAM_CH_LEVEL + 1) == 901; }));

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
        ASSERT_TRUE(
            WaitUntil([&] { return unit.Reg(PARAM_CH_DELAY + 0) == 2000 && unit.Reg(PARAM_CH_MUTE + 0) == 1; }));
        Settle(100);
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
        })) << page.GetItemValue(CHAN_ITEM_LEVEL + 1)
            << " " << page.GetItemValue(CHAN_ITEM_MUTE + 1) << " " << page.GetItemValue(CHAN_ITEM_DELAY + 1);
        EXPECT_EQ(page.m_boxLevel[1].ShownText(), QStringLiteral("-50.0dB"));
        EXPECT_EQ(page.m_btnPhase[1].GetWindowText(), QStringLiteral("0'"));
        EXPECT_EQ(page.m_btnMute[1].Check(), CHECK_ON);
        EXPECT_EQ(page.m_boxDelay[1].RawValue(), 195);
        SaveShot(w, "main_window_channel_page.png");
    });
}

// No button pressed in the delay and volume-group windows the next main window makes.
void ReleaseDelayButtons()
{
    for (auto& row : g_DelayLinkFlags)
        for (int& flag : row)
            flag = 0;
}

// CH1 (-10 dB, 0 degrees) and CH2 (-20 dB, 180 degrees) linked by their link group and by a
// letter of the volume group. A click on CH1's phase changes CH1's phase alone, on the unit
// too: CH2 keeps its level and its phase, and is not sent. So does CH1's phase button in the
// volume group, which also leaves CH1's level as the channel holds it. A level step on CH1
// still reaches CH2, with CH2's own phase.
TEST_F(MainWindowTest, APhaseClickPassesNothingToTheLinkedChannels)
{
    ReleaseDelayButtons();
    const int level1 = PARAM_CH_LEVEL + 0, level2 = PARAM_CH_LEVEL + 1;
    unit.SetReg(level1, 5900);
    unit.SetReg(level2, 800);
    Run([&](COrvanDlg& w) {
        CWinChan& page = w.m_pageChannel;
        ASSERT_TRUE(WaitSynced(w, level2, 800));
        ASSERT_TRUE(WaitUntil([&] { return page.GetItemValue(CHAN_ITEM_LEVEL + 0) == 5900; }));
        g_LinkGroup[0] = g_LinkGroup[1] = 1;
        Click(page.m_btnSelect[0]);
        ASSERT_TRUE(WaitUntil([&] { return page.m_btnSelect[1].Check() == CHECK_ON; }));
        // Letter A on both strips of the volume group, which has no opener, as its user would.
        Click(w.m_pageVolGroup->m_panel[0].m_btn[1], 20);
        Click(w.m_pageVolGroup->m_panel[1].m_btn[1], 20);
        ASSERT_TRUE(WaitUntil([&] { return g_Param[level2].dirty == 0; }));

        auto ch1Is = [&](std::uint16_t v) {
            EXPECT_TRUE(WaitUntil([&] { return g_Param[level1].value == v; })) << g_Param[level1].value;
            EXPECT_EQ(g_Param[level2].value, 800);
            EXPECT_EQ(g_Param[level2].dirty, 0) << "nothing of CH2 goes out";
            EXPECT_TRUE(WaitUntil([&] { return unit.Reg(level1) == v; }));
            Settle(60);
            EXPECT_EQ(unit.Reg(level2), 800);
        };
        Click(page.m_btnPhase[0]);
        ch1Is(900);
        EXPECT_EQ(page.m_btnPhase[0].GetWindowText(), QStringLiteral("180'"));
        Click(page.m_btnPhase[0]);
        ch1Is(5900);
        EXPECT_EQ(page.m_btnPhase[0].GetWindowText(), QStringLiteral("0'"));

        // The volume group's phase button of CH1 (its window, never opened, shows 0 dB).
        Click(w.m_pageVolGroup->m_panel[0].m_btn[0], 20);
        ch1Is(900);
        EXPECT_TRUE(WaitUntil([&] { return page.m_btnPhase[0].GetWindowText() == QStringLiteral("180'"); }));

        // One wheel step on CH1's fader, -10.0 to -9.9 dB: CH2 takes the level at 180 degrees.
        ev::Wheel(&page.m_faderLevel[0], 120, QPoint(page.m_faderLevel[0].width() / 2, 5));
        EXPECT_EQ(g_Param[level1].value, 901);
        EXPECT_EQ(g_Param[level2].value, 901);
        EXPECT_TRUE(WaitUntil([&] { return unit.Reg(level1) == 901 && unit.Reg(level2) == 901; }));
    });
    ReleaseDelayButtons();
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

        ASSERT_TRUE(HoldLink());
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
                     ASSERT_EQ(under->ShowFlag(), 0);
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

// A box shown by the program's own Qt host when another thread asks for it, as the link does;
// every other box goes to the test's script.
class LinkBoxesShown : public MessageBoxHost {
public:
    explicit LinkBoxesShown(MessageBoxHost& script) : m_script(script) {}
    int Show(const MessageBoxRequest& request) override
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            return m_script.Show(request);
        return m_qt.Show(request);
    }

private:
    MessageBoxHost& m_script;
    QtMessageBoxHost m_qt;
};

// No letter pressed in the link windows the next main window makes.
void ReleaseDelayLetters()
{
    for (auto& row : g_DelayLinkFlags)
        for (int& flag : row)
            flag = 0;
}

// CH1 (1.000 ms) and CH4 share a letter of the volume group, and the user types into CH1's
// delay box. The edit's own menu, opened with a right-click and closed without a choice, and a
// box the link opens on its own, leave the typing in the box and every channel as the unit
// holds it. Enter then commits the typed delay: CH1 takes it and CH4 moves by the same
// difference, in the store and on the unit.
TEST_F(MainWindowTest, TheEditsMenuAndALinkBoxLeaveATypedDelayUncommitted)
{
    ReleaseDelayLetters();
    unit.SetReg(PARAM_CH_DELAY + 0, 1000);
    unit.SetReg(PARAM_CH_DELAY + 3, 3000);
    Run([&](COrvanDlg& w) {
        CWinChan& page = w.m_pageChannel;
        ASSERT_TRUE(WaitSynced(w, PARAM_CH_DELAY + 3, 3000));
        Click(w.m_pageVolGroup->m_panel[0].m_btn[1], 20);  // A
        Click(w.m_pageVolGroup->m_panel[3].m_btn[1], 20);
        CMy_Edit_0& box = page.m_boxDelay[0];
        ASSERT_TRUE(WaitUntil([&] { return box.ShownText() == QStringLiteral("1.000"); }));
        // The user clicks into the box of the active window once the link has finished
        // showing the unit's values (its progress window takes the activation here).
        ASSERT_TRUE(WaitUntil([] { return !g_ProgressDlg || !g_ProgressDlg->isVisible(); }));
        auto type = [&](const QString& typed) {
            QApplication::setActiveWindow(&w);
            Click(box, 20);
            ASSERT_TRUE(box.Edit()->hasFocus());
            ev::Type(box.Edit(), typed);
        };
        // What the box, the store and the unit hold while the typing waits.
        auto expectUncommitted = [&](const char* when, const QString& typed, int ch1, int ch4) {
            SCOPED_TRACE(when);
            EXPECT_EQ(box.Edit()->text(), typed) << "the typed text stays";
            EXPECT_TRUE(box.Edit()->isModified());
            EXPECT_EQ(g_Param[PARAM_CH_DELAY + 0].value, ch1);
            EXPECT_EQ(g_Param[PARAM_CH_DELAY + 3].value, ch4);
            EXPECT_EQ(g_Param[PARAM_CH_DELAY + 0].dirty, 0);
            EXPECT_EQ(g_Param[PARAM_CH_DELAY + 3].dirty, 0);
            EXPECT_EQ(unit.Reg(PARAM_CH_DELAY + 0), ch1);
            EXPECT_EQ(unit.Reg(PARAM_CH_DELAY + 3), ch4);
        };
        auto enterCommits = [&](int ch1, int ch4, const QString& shown) {
            EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Return));
            EXPECT_EQ(g_Param[PARAM_CH_DELAY + 0].value, ch1);
            EXPECT_EQ(g_Param[PARAM_CH_DELAY + 3].value, ch4);
            EXPECT_TRUE(
                WaitUntil([&] { return unit.Reg(PARAM_CH_DELAY + 0) == ch1 && unit.Reg(PARAM_CH_DELAY + 3) == ch4; }));
            EXPECT_EQ(box.Edit()->text(), shown);
        };

        // "1.5" and the edit's own menu.
        type(QStringLiteral("1.5"));
        const QPoint at(box.Edit()->width() / 2, box.Edit()->height() / 2);
        QContextMenuEvent right(QContextMenuEvent::Mouse, at, box.Edit()->mapToGlobal(at));
        QApplication::sendEvent(box.Edit(), &right);
        Settle();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "the edit's menu is open";
        expectUncommitted("the menu open", QStringLiteral("1.5"), 1000, 3000);
        ev::Key(menu, Qt::Key_Escape);
        Settle();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(box.Edit()->hasFocus());
        Settle(100);
        expectUncommitted("the menu closed", QStringLiteral("1.5"), 1000, 3000);
        enterCommits(1500, 3500, QStringLiteral("1.500"));

        // "2", and the link reports on its own: its box takes the activation until the user
        // closes it.
        type(QStringLiteral("2"));
        LinkBoxesShown shown(boxes);
        SetMessageBoxHost(&shown);
        bool boxSeen = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
            auto* linkBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (boxSeen || !linkBox || QApplication::activeWindow() != linkBox)
                return;
            boxSeen = true;
            expectUncommitted("the link's box up", QStringLiteral("2"), 1500, 3500);
            linkBox->buttons().front()->click();
        });
        closer.start(2);
        std::atomic<bool> answered{false};
        std::thread link([&] {
            LinkBox(LINK_TXT_SAVE_OK);
            answered = true;
        });
        EXPECT_TRUE(WaitUntil([&] { return answered.load(); }));
        link.join();
        closer.stop();
        SetMessageBoxHost(&boxes);
        EXPECT_TRUE(boxSeen);
        QApplication::setActiveWindow(&w);
        Settle(100);
        EXPECT_TRUE(box.Edit()->hasFocus());
        expectUncommitted("the link's box closed", QStringLiteral("2"), 1500, 3500);
        enterCommits(2000, 4000, QStringLiteral("2.000"));
    });
    ReleaseDelayLetters();
}

// Presses one key on a dialog just opened, on the widget that holds the keyboard focus, as
// the window system delivers it. A dialog the key leaves open is closed with its close box
// once the loop has run on; `stayedOpen` says so.
void KeyOnFreshDialog(CDialog& d, int key, bool& stayedOpen)
{
    Settle(30);  // shown, activated, focus given
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != &d)
        target = d.focusWidget() ? d.focusWidget() : &d;
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
    stayedOpen = false;
    QPointer<CDialog> dialog(&d);
    QTimer::singleShot(50, [dialog, &stayedOpen] {
        if (dialog && dialog->isVisible()) {
            stayedOpen = true;
            dialog->close();
        }
    });
}

// Enter, Space and Escape on the fresh Reset Out and Link Out questions, in every language:
// nothing changes (Space pressed the focused "Emptied": every speaker role went, and with it
// every crossover on the unit; Enter confirmed Link Out, which pairs channels and copies
// their settings).
TEST_F(MainWindowTest, KeysOnTheResetOutAndLinkOutQuestionsChangeNothing)
{
    const char* const question[LANG_COUNT] = {"输出配置清空或者恢复默认!", "輸出配置清空或者恢復默認!",
                                              "The output map emptied or restore default!"};
    const char* const emptied[LANG_COUNT] = {"清空", "清空", "Emptied"};
    const char* const cancel[LANG_COUNT] = {"取消", "取消", "Cancel"};
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        unit.SetReg(PARAM_CH_SPEAKER_TYPE + ch, static_cast<std::uint16_t>(g_DefaultOutputMap[ch]));
        unit.SetReg(PARAM_HP_FREQ + 2 * ch, static_cast<std::uint16_t>(100 + ch));
        unit.SetReg(PARAM_LP_FREQ + 2 * ch, static_cast<std::uint16_t>(9000 + ch));
    }
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
        SetLanguage(lang);
        int key = 0;
        bool stayedOpen = false;
        std::vector<std::string> texts;
        auto dialogs = [&](CDialog& d) {
            if (auto* box = dynamic_cast<CMyMessBox*>(&d)) {
                texts = {box->windowTitle().toStdString(), box->m_static->text().toStdString(),
                         box->m_btn[0]->text().toStdString(), box->m_btn[2]->text().toStdString()};
            } else if (auto* joint = dynamic_cast<CWinK300Joint*>(&d)) {
                texts = {joint->m_text->text().toStdString(), joint->m_radio[0]->text().toStdString(),
                         joint->m_btnOk->text().toStdString(), joint->m_btnCancel->text().toStdString()};
            }
            KeyOnFreshDialog(d, key, stayedOpen);
        };
        Run(
            [&](COrvanDlg& w) {
                CWinChan& page = w.m_pageChannel;
                ASSERT_TRUE(WaitSynced(w, PARAM_LP_FREQ + 30, 9015));
                ASSERT_TRUE(WaitUntil([&] {
                    return std::equal(page.m_nSpeakerType, page.m_nSpeakerType + OUTPUT_CHANNELS, g_DefaultOutputMap);
                }));
                for (int k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}) {
                    key = k;
                    Click(page.m_btnFunction[CHAN_BTN_RESET_OUT]);
                    Settle(80);
                    EXPECT_EQ(texts, (std::vector<std::string>{Text(TXT_TIP, 0, lang), question[lang], emptied[lang],
                                                               cancel[lang]}))
                        << lang;
                    Click(page.m_btnFunction[CHAN_BTN_LINK_OUT]);
                    Settle(80);
                    EXPECT_EQ(texts, (std::vector<std::string>{Text(TXT_CHOOSE_BENCHMARK, 0, lang),
                                                               Text(TXT_COPY_LEFT_TO_RIGHT, 0, lang),
                                                               Text(TXT_OK, 0, lang), Text(TXT_EXIT, 0, lang)}))
                        << lang;
                    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
                        EXPECT_EQ(page.m_nSpeakerType[ch], g_DefaultOutputMap[ch])
                            << lang << " key " << k << " ch " << ch;
                        EXPECT_EQ(g_Param[PARAM_CH_SPEAKER_TYPE + ch].value, g_DefaultOutputMap[ch]) << ch;
                        EXPECT_EQ(g_Param[PARAM_HP_FREQ + 2 * ch].value, 100 + ch) << lang << " key " << k;
                        EXPECT_EQ(g_LinkGroup[ch], 0) << lang << " key " << k;
                    }
                    EXPECT_EQ(page.m_btnFunction[CHAN_BTN_LINK_OUT].Check(), CHECK_OFF) << lang << " key " << k;
                }
                // Whatever went out has reached the unit by the next keep-alive reads.
                unit.ClearLog();
                ASSERT_TRUE(WaitUntil([&] { return unit.CountReceived(LINK_CMD_READ_PARAMS) >= 2; }));
                for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
                    EXPECT_EQ(unit.Reg(PARAM_CH_SPEAKER_TYPE + ch), g_DefaultOutputMap[ch]) << ch;
                    EXPECT_EQ(unit.Reg(PARAM_HP_FREQ + 2 * ch), 100 + ch) << ch;
                    EXPECT_EQ(unit.Reg(PARAM_LP_FREQ + 2 * ch), 9000 + ch) << ch;
                }
            },
            dialogs);
    }
}

}  // namespace
