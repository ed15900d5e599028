// Channels that share a link letter keep their distances to one another, in the program's main
// window against the simulated unit. For every value the link windows pass on by the
// difference (their own lists, LinkedFields), through every control that edits it (the
// window's own strip, and the channel page's where the main window hands its edits to the
// volume group's letters), an edit away and back (a typed value, a wheel notch, an arrow key)
// leaves every channel of the letter where it began, in the store and on the unit: a follower
// at or within a step of either limit gets back what its limit swallowed, and one that held
// the edited channel's new value follows as well. Then the delay window's own cases, and the
// delay window opened from the top bar taking the keyboard.
#include "app/commands.h"
#include "app/main_layout.h"
#include "app/param_routes.h"
#include "pages/channel/channel_items.h"
#include "pages/link_windows/link_window_items.h"
#include "pages/link_windows/linked_change.h"
#include "pages/link_windows/linked_reach.h"
#include "pages/link_windows/ui/crossover_window.h"
#include "pages/link_windows/ui/delay_level_window.h"
#include "support/linked_by_hand.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace apptest;
using u16 = std::uint16_t;

// ---- Values as the unit takes them, in closed form here (never the program's encoders) ----

// A delay of whole samples at 48 kHz in microseconds, through the milliseconds a box reads.
u16 DelayMicros(int samples)
{
    const int t = samples * 10000 / 48;
    const double ms = (t + 5) / 10000.0;
    return static_cast<u16>(static_cast<int>(ms * 1000.0));
}
// A level of 0.1 dB steps (1000 is 0 dB, OFF 0) with the 0-degree flag 5000.
u16 LevelValue(double dB, bool phase0)
{
    const int v = dB == -60.0 ? 0 : static_cast<int>(dB * 10 + 1000);
    return static_cast<u16>(v + (phase0 ? 5000 : 0));
}

// What a field holds for each row: the edited channel's start, a follower at or within one
// step of each limit, a value typed away up and down and the text typed back, and the edited
// channel after one step (wheel notch or arrow key) up and down.
struct FieldCase {
    u16 source;
    u16 low, high;
    QString upText, downText, backText;
    u16 typedUp, typedDown;
    u16 stepUp, stepDown;
};

FieldCase CaseOf(int slot)
{
    switch (slot) {
    case SLOT_DELAY:
        // 1000 us is 48 samples; 10 us and 19990 us lie within a sample of 0 and 20000 us.
        return {1000, 10, 19990, "2", "0.5", "1", 2000, DelayMicros(24), DelayMicros(49), DelayMicros(47)};
    case SLOT_LEVEL:
        // -20 dB at 0 degrees; OFF at 0 degrees and 0 dB at 180 degrees are the limits.
        return {LevelValue(-20, true),
                5000,
                1000,
                "-10",
                "-30",
                "-20",
                LevelValue(-10, true),
                LevelValue(-30, true),
                LevelValue(-199 / 10.0, true),
                LevelValue(-201 / 10.0, true)};
    default:
        // Crossovers in whole hertz; 19.5 Hz (in tenths) lies within a hertz of 19 Hz.
        return {1000, 0x80C3, 20000, "5000", "500", "1000", 5000, 500, 1001, 999};
    }
}

// The edited channel and its three followers on one letter: near the low limit, near the high
// limit, and holding the edited channel's new value.
constexpr int kSource = 4, kLow = 1, kHigh = 10, kSame = 7;
constexpr int kChannels[] = {kSource, kLow, kHigh, kSame};

int ParamOf(int ch, int slot) { return g_ChannelParamMap[ch][slot]; }

enum class Gesture { Typed, Wheel, Arrow };

// One control that edits a letter-linked value: its box or its knob (one of the two), the
// window it lies in, the letter buttons that pass its edits on, and what the user does first
// (the channel page: choose the channel).
struct Road {
    std::string name;
    int slot = 0;
    QWidget* window = nullptr;
    CMy_Edit_0* box = nullptr;
    CEQ_G_1* knob = nullptr;
    std::function<CGDI_Button&(int ch)> letter;
    std::function<void()> prepare;
    std::function<void()> show;  // the window shows the values the unit holds now
    std::function<u16()> shown;  // what the control's item would store now
};

class LetterOffsets : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A quicker link and cable: every row waits for the unit four times.
        g_LinkTimings.passStartMs = 1;
        g_LinkTimings.passEndMs = 1;
        g_LinkTimings.lateReleaseWaitMs = 1;
        g_LinkTimings.readRequestPauseMs = 1;
        g_LinkTimings.keepAlivePauseMs = 1;
        g_LinkTimings.heartbeatPauseMs = 1;
        sim::HidKnobs cable;
        cable.reportIntervalUs = 200;
        cable.turnaroundUs = 300;
        hid.SetKnobs(cable);
        for (auto& strip : g_DelayLinkFlags)
            for (int& flag : strip)
                flag = 0;
        for (int ch : kChannels)
            unit.SetReg(PARAM_CH_DELAY + ch, 1000);
    }

    // Connected, the image read and handed to the windows.
    bool Ready(COrvanDlg& w)
    {
        return WaitShown(w, PARAM_CH_DELAY + kSame, 1000) &&
               WaitUntil([&] { return w.m_pageVolGroup && w.m_pageDelayLink && w.m_pageHiLoGroup; });
    }

    // Once the unit holds what the store holds for every parameter, and nothing is left to
    // send: the store holds `v`, and so does the unit.
    bool Holds(const std::vector<std::pair<int, u16>>& v, int ms = 10000)
    {
        ev::Pump(4);
        WaitUntil(
            [&] {
                for (const auto& [p, value] : v)
                    if (g_Param[p].dirty != 0 || unit.Reg(p) != g_Param[p].value)
                        return false;
                return true;
            },
            ms);
        for (const auto& [p, value] : v)
            if (g_Param[p].value != value || unit.Reg(p) != value)
                return false;
        return true;
    }
    std::string Report(const std::vector<std::pair<int, u16>>& v)
    {
        std::string out;
        for (const auto& [p, value] : v)
            out += "\n    parameter " + std::to_string(p) + ": expected " + std::to_string(value) + ", store " +
                   std::to_string(g_Param[p].value) + ", unit " + std::to_string(unit.Reg(p));
        return out;
    }

    // The unit holds these values and the store reads them, as a read of the unit brings them.
    bool FromUnit(const std::vector<std::pair<int, u16>>& v)
    {
        for (const auto& [p, value] : v) {
            unit.SetReg(p, value);
            g_Param[p].readRequest = 1;
        }
        return Holds(v);
    }

    // The user clicks into a box of the active window, types and commits with Enter.
    static void TypeAndEnter(QWidget& window, CMy_Edit_0& box, const QString& text)
    {
        QApplication::setActiveWindow(&window);
        ev::Press(&box, QPoint(1, 1));
        ev::Release(&box, QPoint(1, 1));
        EXPECT_TRUE(box.Edit()->hasFocus()) << "the click gave the box the focus";
        ev::Type(box.Edit(), text);
        ev::Key(box.Edit(), Qt::Key_Return);
        ev::Pump(2);
    }
    static void Step(const Road& road, Gesture g, bool up)
    {
        QWidget* target = road.box ? static_cast<QWidget*>(road.box->Edit()) : road.knob;
        QPoint at(target->width() / 2, target->height() / 2);
        if (road.knob) {
            const RECT t = road.knob->ThumbRect();
            at = QPoint((t.left + t.right) / 2, (t.top + t.bottom) / 2);
        }
        if (g == Gesture::Wheel)
            ev::Wheel(target, up ? 120 : -120, at);
        else
            ev::Key(target, up ? Qt::Key_Up : Qt::Key_Down);
        ev::Pump(2);
    }

    // One row: the four channels start from the unit, share a letter, the edited channel goes
    // away by the gesture and comes back by the same gesture.
    void RunRow(const Road& road, Gesture g, bool up)
    {
        static const char* const kGestures[] = {"a typed value", "a wheel notch", "an arrow key"};
        const std::string row = road.name + ", " + kGestures[static_cast<int>(g)] + (up ? " up" : " down");
        SCOPED_TRACE(row);
        const FieldCase c = CaseOf(road.slot);
        const u16 away = g == Gesture::Typed ? (up ? c.typedUp : c.typedDown) : (up ? c.stepUp : c.stepDown);
        const int ps = ParamOf(kSource, road.slot), pl = ParamOf(kLow, road.slot), ph = ParamOf(kHigh, road.slot),
                  pn = ParamOf(kSame, road.slot);
        const std::vector<std::pair<int, u16>> start = {{ps, c.source}, {pl, c.low}, {ph, c.high}, {pn, away}};
        ASSERT_TRUE(FromUnit(start)) << Report(start);
        if (road.prepare)
            road.prepare();
        road.show();
        ASSERT_TRUE(WaitUntil([&] { return road.shown() == c.source; })) << "the control shows the unit's value";
        for (int ch : kChannels)
            ev::Click(road.letter(ch), 2);
        for (int ch : kChannels)
            ASSERT_EQ(road.letter(ch).Check(), CHECK_ON) << "CH" << ch + 1;

        if (g == Gesture::Typed)
            TypeAndEnter(*road.window, *road.box, up ? c.upText : c.downText);
        else
            Step(road, g, up);
        // Each follower moved by the edited channel's change, clamped to its limits.
        const int net = testsupport::NetByHand(road.slot, c.source, away);
        std::vector<std::pair<int, u16>> moved = {{ps, away}};
        for (const auto& [p, v] : std::vector<std::pair<int, u16>>{{pl, c.low}, {ph, c.high}, {pn, away}})
            moved.emplace_back(p, testsupport::FollowedByHand(road.slot, v, net));
        EXPECT_TRUE(Holds(moved)) << "after the edit" << Report(moved);

        if (g == Gesture::Typed)
            TypeAndEnter(*road.window, *road.box, c.backText);
        else
            Step(road, g, !up);
        EXPECT_TRUE(Holds(start)) << "after the edit back" << Report(start);

        for (int ch : kChannels)
            ev::Click(road.letter(ch), 2);
    }
};

// Every letter-linked value, every control that edits it, every gesture both ways.
TEST_F(LetterOffsets, AnEditAwayAndBackLeavesEveryChannelOfTheLetterWhereItBegan)
{
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(Ready(w));
        CWinDelay& delayLink = *w.m_pageDelayLink;
        CWinDelay& volGroup = *w.m_pageVolGroup;
        CWinHL& hiLo = *w.m_pageHiLoGroup;
        CWinChan& page = w.m_pageChannel;
        // The delay window opens from the top bar; the other two have no opener and are shown
        // as a user of them would see them. Showing a window again shows the unit's values.
        ev::Click(w.m_btnTop[TB_DELAY_LINK], 2);
        auto reshow = [](CDialog& window) {
            return [&window] {
                window.ShowWindow(SW_HIDE);
                window.ShowWindow(SW_SHOW);
                Settle();
            };
        };

        std::vector<Road> roads;
        auto delayLetter = [](CWinDelay& win) {
            return [&win](int ch) -> CGDI_Button& { return win.m_panel[ch].m_btn[1]; };
        };
        std::set<int> fields;
        for (CWinDelay* win : {&delayLink, &volGroup}) {
            const std::string name = win == &delayLink ? "DelayLink" : "VolGroup";
            CDelayChannelPanel& strip = win->m_panel[kSource];
            for (const int slot : LinkedFields(LinkWindowKind::DelayLevel)) {
                if (!FollowsByDifference(LinkedKindOf(slot)))
                    continue;
                fields.insert(slot);
                Road r;
                r.slot = slot;
                r.window = win;
                r.letter = delayLetter(*win);
                r.show = reshow(*win);
                const int item = slot == SLOT_LEVEL ? kSource : LINK_SECOND_ITEM + kSource;
                r.shown = [win, item] { return win->GetItemValue(item); };
                if (slot == SLOT_DELAY && strip.m_bShowDelay) {
                    r.name = name + " delay box";
                    r.box = &strip.m_boxDelay[DELAY_BOX_MS];
                    roads.push_back(r);
                    r.name = name + " delay knob";
                    r.box = nullptr;
                    r.knob = &strip.m_faderDelay;
                    roads.push_back(r);
                } else if (slot == SLOT_LEVEL && strip.m_bShowLevel) {
                    r.name = name + " level knob";
                    r.knob = &strip.m_faderLevel;
                    roads.push_back(r);
                } else if (slot != SLOT_DELAY && slot != SLOT_LEVEL) {
                    ADD_FAILURE() << name << " passes on field " << slot << ", which no row edits";
                }
            }
        }
        for (const int slot : LinkedFields(LinkWindowKind::HiLo)) {
            if (!FollowsByDifference(LinkedKindOf(slot)))
                continue;
            fields.insert(slot);
            const int side = slot == SLOT_HP_FREQ ? HILO_SIDE_HP : slot == SLOT_LP_FREQ ? HILO_SIDE_LP : -1;
            if (side < 0) {
                ADD_FAILURE() << "HiLoGroup passes on field " << slot << ", which no row edits";
                continue;
            }
            Road r;
            r.slot = slot;
            r.window = &hiLo;
            r.letter = [&hiLo](int ch) -> CGDI_Button& { return hiLo.m_panel[ch].m_btnLink[0]; };
            r.show = reshow(hiLo);
            r.shown = [&hiLo, side] {
                return hiLo.GetItemValue(side == HILO_SIDE_HP ? kSource : LINK_SECOND_ITEM + kSource);
            };
            const std::string name = side == HILO_SIDE_HP ? "HiLoGroup high-pass" : "HiLoGroup low-pass";
            r.name = name + " box";
            r.box = &hiLo.m_panel[kSource].Box(side);
            roads.push_back(r);
            r.name = name + " knob";
            r.box = nullptr;
            r.knob = &hiLo.m_panel[kSource].Knob(side);
            roads.push_back(r);
        }
        // The channel page's edits that the main window passes to the volume group's letters.
        for (int item = 0; item < 128; ++item) {
            const PageValueRoute route = RouteOfPageValue(PAGE_VALUE_CHANNEL_PAGE, item);
            if (route.kind != PageRouteKind::Store || route.volGroupSlot < 0 || route.channel != kSource)
                continue;
            Road r;
            r.slot = route.volGroupSlot;
            r.window = &w;
            r.letter = delayLetter(volGroup);
            r.prepare = [&page] { ev::Click(page.m_btnSelect[kSource], 2); };
            r.show = [] {};  // the unit's values reach the page with their reports
            r.shown = [&page, item] { return static_cast<u16>(page.GetItemValue(item)); };
            if (r.slot == SLOT_LEVEL) {
                r.name = "channel page level box";
                r.box = &page.m_boxLevel[kSource];
                roads.push_back(r);
                r.name = "channel page level fader";
                r.box = nullptr;
                r.knob = &page.m_faderLevel[kSource];
                roads.push_back(r);
            } else if (r.slot == SLOT_DELAY) {
                r.name = "channel page delay box";
                r.box = &page.m_boxDelay[kSource];
                roads.push_back(r);
            } else {
                ADD_FAILURE() << "channel page item " << item << " passes field " << r.slot << " on; no row edits it";
            }
        }
        EXPECT_EQ(fields, (std::set<int>{SLOT_LEVEL, SLOT_DELAY, SLOT_HP_FREQ, SLOT_LP_FREQ}));

        for (const Road& road : roads)
            for (const Gesture g : {Gesture::Typed, Gesture::Wheel, Gesture::Arrow})
                for (const bool up : {true, false}) {
                    if (g == Gesture::Typed && !road.box)
                        continue;  // a knob takes no typing
                    RunRow(road, g, up);
                }
    });
}

// ---- The delay window opened from the top bar, in the cases a technician met ----

class DelayLinkCases : public LetterOffsets {
protected:
    // Opens the delay window from its button and waits until it shows the unit's delay of a
    // channel (in whole samples at 48 kHz).
    static CWinDelay& Open(COrvanDlg& w, int ch, u16 us)
    {
        CWinDelay& link = *w.m_pageDelayLink;
        Click(w.m_btnTop[TB_DELAY_LINK], 20);
        const int samples = static_cast<int>(us * 48 / 1000.0 + 0.5);
        EXPECT_TRUE(
            WaitUntil([&] { return link.isVisible() && link.m_panel[ch].m_boxDelay[0].RawValue() == samples; }));
        return link;
    }
    static void Letter(CWinDelay& link, std::initializer_list<int> channels)
    {
        for (int ch : channels)
            Click(link.m_panel[ch].m_btn[1], 20);  // A
    }
    static int Delay(int ch) { return PARAM_CH_DELAY + ch; }
};

// CH1 at 1000 us and CH4 at 19900 us under one letter: 20 ms typed into CH1 takes CH4 to its
// 20000 us; 1 ms typed back gives it back its 19900 us.
TEST_F(DelayLinkCases, TwentyMillisecondsTypedAndOneTypedBackGiveTheFollowerBackItsDelay)
{
    unit.SetReg(Delay(0), 1000);
    unit.SetReg(Delay(3), 19900);
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(Ready(w));
        CWinDelay& link = Open(w, 3, 19900);
        Letter(link, {0, 3});
        CMy_Edit_0& ms = link.m_panel[0].m_boxDelay[DELAY_BOX_MS];
        TypeAndEnter(link, ms, QStringLiteral("20"));
        EXPECT_TRUE(Holds({{Delay(0), 20000}, {Delay(3), 20000}})) << Report({{Delay(0), 20000}, {Delay(3), 20000}});
        TypeAndEnter(link, ms, QStringLiteral("1"));
        EXPECT_TRUE(Holds({{Delay(0), 1000}, {Delay(3), 19900}})) << Report({{Delay(0), 1000}, {Delay(3), 19900}});
        EXPECT_EQ(link.m_panel[3].m_boxDelay[DELAY_BOX_MS].ShownText(), QStringLiteral("19.896"))
            << "the window shows it in whole samples";
    });
}

// A wheel notch up and one back on CH1 with CH4 at 19990 us: CH4 at 20000 us, then 19990 us.
TEST_F(DelayLinkCases, AWheelNotchUpAndBackGivesTheFollowerBackItsDelay)
{
    unit.SetReg(Delay(0), 1000);
    unit.SetReg(Delay(3), 19990);
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(Ready(w));
        CWinDelay& link = Open(w, 3, 19990);
        Letter(link, {0, 3});
        QLineEdit* ms = link.m_panel[0].m_boxDelay[DELAY_BOX_MS].Edit();
        ev::Wheel(ms, 120, QPoint(ms->width() / 2, ms->height() / 2));
        EXPECT_TRUE(Holds({{Delay(0), DelayMicros(49)}, {Delay(3), 20000}}));
        ev::Wheel(ms, -120, QPoint(ms->width() / 2, ms->height() / 2));
        EXPECT_TRUE(Holds({{Delay(0), 1000}, {Delay(3), 19990}})) << Report({{Delay(0), 1000}, {Delay(3), 19990}});
    });
}

// CH1 1000 us, CH2 1500 us and CH3 1200 us under one letter; CH1 typed to 1.5 ms moves both
// followers by 500 us, CH2 too, though it held 1500 us already.
TEST_F(DelayLinkCases, AFollowerHoldingTheNewValueFollowsToo)
{
    unit.SetReg(Delay(0), 1000);
    unit.SetReg(Delay(1), 1500);
    unit.SetReg(Delay(2), 1200);
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(Ready(w));
        CWinDelay& link = Open(w, 2, 1200);
        Letter(link, {0, 1, 2});
        TypeAndEnter(link, link.m_panel[0].m_boxDelay[DELAY_BOX_MS], QStringLiteral("1.5"));
        const std::vector<std::pair<int, u16>> moved = {{Delay(0), 1500}, {Delay(1), 2000}, {Delay(2), 1700}};
        EXPECT_TRUE(Holds(moved)) << Report(moved);
        EXPECT_TRUE(WaitUntil([&] { return link.m_panel[1].m_boxDelay[DELAY_BOX_MS].RawValue() == 96; }))
            << "CH2 shows 2 ms";
    });
}

// A link window opened from its top-bar button takes the keyboard: Escape closes it and asks
// nothing, opened the first time, opened again, and opened while it stood open behind the main
// window the user had clicked. The delay window's button is clicked; the other two windows'
// buttons are hidden, and their click is the message the button posts.
TEST_F(DelayLinkCases, ALinkWindowOpenedFromItsButtonTakesTheKeyboard)
{
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(Ready(w));
        boxes.Answer([](const MessageBoxRequest&) { return IDNO; });
        boxes.Clear();
        const std::pair<int, CDialog*> windows[] = {{TB_DELAY_LINK, w.m_pageDelayLink.get()},
                                                    {TB_VOL_GROUP, w.m_pageVolGroup.get()},
                                                    {TB_HILO_GROUP, w.m_pageHiLoGroup.get()}};
        for (const auto& entry : windows) {
            const int button = entry.first;
            CDialog& link = *entry.second;
            SCOPED_TRACE(link.GetWindowText());
            auto open = [&] {
                if (button == TB_DELAY_LINK)
                    Click(w.m_btnTop[button], 20);
                else
                    PostMessage(w.GetSafeHwnd(), IDC_TOPBAR_BUTTON, button, button);
                EXPECT_TRUE(WaitUntil([&] { return link.isVisible(); }));
                Settle(20);
            };
            // The user, or the window system once a window closed, gives the main window the
            // keyboard.
            auto mainTakesTheKeyboard = [&] {
                w.activateWindow();
                EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &w; }));
            };
            auto escape = [&](const char* when) {
                QWidget* active = QApplication::activeWindow();
                EXPECT_EQ(active, &link) << when << ": the link window is the active window";
                if (active)
                    ev::KeyToWindow(*active, Qt::Key_Escape);
                EXPECT_TRUE(WaitUntil([&] { return !link.isVisible(); }, 2000)) << when << ": Escape closes it";
                link.ShowWindow(SW_HIDE);
                mainTakesTheKeyboard();
            };
            open();
            escape("opened");
            open();
            escape("opened again");
            open();
            mainTakesTheKeyboard();  // the user clicks the main window
            open();
            escape("opened while open");
        }
        Settle(100);
        EXPECT_EQ(boxes.Count(Text(TXT_ASK_EXIT)), 0) << "nothing asked whether to exit";
        EXPECT_TRUE(w.isVisible());
        boxes.Answer(nullptr);
    });
}

}  // namespace
