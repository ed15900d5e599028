// Link letters: the difference of one channel's change applied to the channels that share
// a letter with it, the shadow it is measured against, and the letters' propagation.
#include "device/link/link_messages.h"
#include "device/link/link_state.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "pages/common/edit_gesture.h"
#include "pages/link_windows/link_window_items.h"
#include "pages/link_windows/linked_change.h"
#include "pages/link_windows/linked_reach.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Seen {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const Seen&, const Seen&) = default;
};

struct Recorder : MessageHandler {
    std::vector<Seen> seen;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back({msg, wParam, lParam});
        return 1;
    }
};

class LinkedChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearParamTable(g_Param);
        for (auto& s : g_ParamShadow)
            s = 0;
        ForgetLinkedReach();
        mainWnd = RegisterMessageTarget(&main, &queue);
        window = RegisterMessageTarget(&self, &queue);
        g_pMainWnd = mainWnd;
        g_LiveSend = 1;
    }
    void TearDown() override
    {
        g_pMainWnd = 0;
        UnregisterMessageTarget(mainWnd);
        UnregisterMessageTarget(window);
        ClearParamTable(g_Param);
        g_LiveSend = 1;
    }
    static void Put(int p, std::uint16_t v) { g_Param[p].value = v; }
    static std::uint16_t Get(int p) { return g_Param[p].value; }
    static int Param(int ch, int slot) { return g_ChannelParamMap[ch][slot]; }
    std::vector<Seen> MainSeen()
    {
        queue.PumpPending();
        auto out = main.seen;
        main.seen.clear();
        return out;
    }
    std::vector<Seen> WindowSeen()
    {
        queue.PumpPending();
        auto out = self.seen;
        self.seen.clear();
        return out;
    }

    ManualMessageQueue queue;
    Recorder main, self;
    HWND mainWnd = 0, window = 0;
};

// One row: channel 1's field moved from `before` (its shadow) to `now`; channel 6 held
// `linked` and must end at `expected`.
struct ChangeCase {
    const char* what;
    int slot;
    std::uint16_t before, now, linked, expected;
};

const ChangeCase kChanges[] = {
    // Delay in microseconds, within 0..20000.
    {"delay follows by the difference", SLOT_DELAY, 1000, 1500, 2000, 2500},
    {"delay stops at 0", SLOT_DELAY, 1500, 500, 300, 0},
    {"delay stops at 20000", SLOT_DELAY, 1000, 1500, 19800, 20000},
    {"a legal sum past 32767 is too long, not negative", SLOT_DELAY, 0, 20000, 15000, 20000},
    // Level: 1000 is 0 dB, 400 is -60 dB, 0 is OFF, 5000 the 0-degree phase flag.
    {"level +2 dB from OFF counts from -60 dB", SLOT_LEVEL, 800, 820, 0, 420},
    {"level falling to -60 dB or below is OFF", SLOT_LEVEL, 820, 800, 410, 0},
    {"level keeps the linked channel's 0-degree phase", SLOT_LEVEL, 800, 820, 5600, 5620},
    {"level OFF at 0 degrees rises from -60 dB", SLOT_LEVEL, 800, 820, 5000, 5420},
    {"level stops at 0 dB", SLOT_LEVEL, 800, 820, 990, 1000},
    {"a source at OFF counts as -60 dB", SLOT_LEVEL, 600, 0, 700, 500},
    {"the source's phase is not passed on", SLOT_LEVEL, 800, 5800, 700, 700},
    // Frequencies: whole hertz from 100 Hz, tenths with bit 15 below.
    {"crossover stops at 19 Hz", SLOT_LP_FREQ, 1000, 985, 0x812C, 0x80BE},
    {"crossover stops at 20000 Hz", SLOT_HP_FREQ, 1000, 1100, 19950, 20000},
    {"band frequency in tenths below 100 Hz", 4 * 3 + 1, 0x8136, 0x813B, 0x8370, 0x8375},
    {"band frequency crossing 100 Hz", 4 * 0 + 1, 100, 200, 0x81F4, 150},
    {"an unset 0 Hz shadow counts as 19 Hz", SLOT_HP_FREQ, 0x8000, 100, 1000, 1081},
    // Band gains: 500 is 0 dB, within 300..700.
    {"gain follows by the difference", 4 * 5 + 2, 500, 520, 480, 500},
    {"gain stops at +20 dB", 4 * 5 + 2, 500, 520, 690, 700},
    {"gain stops at -20 dB", 4 * 30 + 2, 520, 500, 310, 300},
    {"a source gain out of range counts at its end", 4 * 0 + 2, 500, 800, 400, 600},
    // Crossover types: the part that changed (low-pass Butterworth 24 dB/oct 21 to 12 dB/oct
    // 9; Bessel 24 dB/oct 23, 12 dB/oct 11).
    {"low-pass slope passed on", SLOT_LP_TYPE, 21, 9, 21, 9},
    {"low-pass slope passed on, the linked type kept", SLOT_LP_TYPE, 21, 9, 23, 11},
    // Every other field takes the value itself.
    {"mute copied", SLOT_MUTE, 0, 1, 0, 1},
    {"band Q copied", 4 * 7 + 3, 0x8960, 0x813B, 0x8960, 0x813B},
};

TEST_F(LinkedChangeTest, AppliesTheChangeByTheKindOfField)
{
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.what);
        ClearParamTable(g_Param);
        ForgetLinkedReach();
        const int pa = Param(1, c.slot), pb = Param(6, c.slot);
        g_ParamShadow[pa] = c.before;
        g_ParamShadow[pb] = 12345;
        Put(pa, c.now);
        Put(pb, c.linked);

        ApplyLinkedChange(1, c.slot, 6);

        EXPECT_EQ(Get(pb), c.expected);
        EXPECT_EQ(g_ParamShadow[pb], c.expected);
        EXPECT_EQ(g_Param[pb].dirty, 1);
        EXPECT_EQ(MainSeen(), (std::vector<Seen>{{WM_PARAM_NOTIFY, NOTIFY_PARAM, pb}}));
        EXPECT_EQ(g_ParamShadow[pa], c.before) << "the source's shadow is the caller's";
        EXPECT_EQ(g_Param[pa].dirty, 0);
    }
}

// One row: channel 1's field starts at `from`, channel 6's at `linked`; channel 1 then takes
// each value of `path` in turn, and each is passed on as the link windows do. Channel 6 ends
// at its own start moved by channel 1's net change, clamped once (`followed`): what a limit
// swallowed on the way it gets back as channel 1 turns back, and a path back where it began
// gives it back exactly what it held. The same within one drag and as steps of their own
// (wheel notches, typed values).
struct PathCase {
    const char* what;
    int slot;
    std::uint16_t from, linked;
    std::vector<std::uint16_t> path;
    std::uint16_t followed;
};

const PathCase kPaths[] = {
    // Delay: 19000 + 500 (20000 on the way, 1000 swallowed).
    {"delay past 20000 us and part way back", SLOT_DELAY, 1000, 19000, {3000, 1500}, 19500},
    {"delay past 20000 us and back where it began", SLOT_DELAY, 1000, 19000, {3000, 1000}, 19000},
    {"delay past 20000 us in steps and back", SLOT_DELAY, 1000, 19990, {1021, 1042, 1021, 1000}, 19990},
    {"delay past 0 and part way back", SLOT_DELAY, 5000, 1000, {3000, 4500}, 500},
    {"delay past 0 and back where it began", SLOT_DELAY, 5000, 1000, {3000, 2000, 5000}, 1000},
    // Crossovers in whole hertz: 19500 + 200 (20000 on the way, 500 swallowed).
    {"crossover past 20000 Hz and part way back", SLOT_HP_FREQ, 1000, 19500, {2000, 1200}, 19700},
    {"crossover past 20000 Hz and back where it began", SLOT_HP_FREQ, 1000, 19995, {1010, 1000}, 19995},
    // 500 - 200 = 300 Hz (19 Hz, 0x80BE, on the way).
    {"crossover past 19 Hz and part way back", SLOT_LP_FREQ, 1000, 500, {200, 800}, 300},
    // 30.0 Hz in tenths (85.0 Hz is 0x8352); 25 Hz kept in whole hertz below 100 Hz: each
    // comes back as it was.
    {"crossover in tenths past 19 Hz and back", SLOT_HP_FREQ, 100, 0x812C, {0x8352, 100}, 0x812C},
    {"crossover in whole hertz below 100 Hz and back", SLOT_HP_FREQ, 100, 25, {90, 120, 100}, 25},
    // Level (1000 is 0 dB, 5000 the 0-degree flag): -5 dB + 3 dB = -2 dB (0 dB on the way).
    {"level past 0 dB and part way back", SLOT_LEVEL, 800, 5950, {900, 830}, 5980},
    {"level past 0 dB and back where it began", SLOT_LEVEL, 800, 5950, {900, 800}, 5950},
    // -55 dB - 2 dB = -57 dB (OFF on the way).
    {"level past OFF and part way back", SLOT_LEVEL, 800, 450, {700, 780}, 430},
    {"level past OFF and back where it began", SLOT_LEVEL, 800, 5410, {700, 800}, 5410},
    {"a follower at OFF raised with the source and back", SLOT_LEVEL, 500, 0, {1000, 500}, 0},
    // Band gains (500 is 0 dB, 300..700): +18 dB + 1 dB (+20 dB on the way).
    {"gain past +20 dB and part way back", 4 * 5 + 2, 500, 680, {560, 510}, 690},
    {"gain past -20 dB and part way back", 4 * 5 + 2, 500, 320, {440, 490}, 310},
    {"gain past -20 dB and back where it began", 4 * 5 + 2, 500, 320, {440, 500}, 320},
};

TEST_F(LinkedChangeTest, APathPassesOnItsNetChangeClampedOnceInADragAndInStepsOfTheirOwn)
{
    static int press = 1000;  // a press of its own for every run
    const int knob = 0;       // stands for the dragged control
    for (const PathCase& c : kPaths)
        for (const bool drag : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (drag ? ", one drag" : ", steps of their own"));
            ClearParamTable(g_Param);
            ForgetLinkedReach();
            const int pa = Param(1, c.slot), pb = Param(6, c.slot);
            Put(pa, c.from);
            Put(pb, c.linked);
            ++press;
            for (const std::uint16_t v : c.path) {
                // What a window does with one report of the control: notes the edited
                // parameter and its shadow, stores the value, passes the change on and moves
                // the source's shadow.
                EditGestureScope scope(drag, &knob, press, false);
                TheEditGesture().Note(pa, pa);
                NoteParamBeforeEdit(pa);
                Put(pa, v);
                ApplyLinkedChange(1, c.slot, 6);
                g_ParamShadow[pa] = v;
            }
            EXPECT_EQ(Get(pb), c.followed);
            EXPECT_EQ(g_ParamShadow[pb], Get(pb));
            EXPECT_EQ(g_Param[pb].dirty, 1);
            EXPECT_EQ(Get(pa), c.path.back()) << "the edited channel keeps its own value";
        }
}

// What the letters kept for a follower lasts while it holds what they gave it: channel 6 at
// 19900 us follows channel 1 from 1000 to 20000 us (20000 us, 19000 us of it swallowed) and
// back. A value of its own in between (the unit's, a copy, the user's edit), or the accounts
// ended (a letter pressed or released, Reset Link, the image read again) make it start again
// from what it holds; a level's phase flipped in between is no value of its own.
TEST_F(LinkedChangeTest, AFollowerGetsBackWhatItsLimitSwallowedWhileItHoldsWhatTheLettersGaveIt)
{
    const int pa = Param(1, SLOT_DELAY), pb = Param(6, SLOT_DELAY);
    auto step = [&](int slot, std::uint16_t v) {
        NoteParamBeforeEdit(Param(1, slot));
        Put(Param(1, slot), v);
        ApplyLinkedChange(1, slot, 6);
    };
    struct Between {
        const char* what;
        std::function<void()> act;
        std::uint16_t back;  // channel 6 when channel 1 is back at 1000 us
    };
    const Between kBetween[] = {
        {"nothing", [] {}, 19900},
        {"the unit's 15000 us", [&] { Put(pb, 15000); }, 0},
        {"the unit's 20000 us once the image was read again", [] { ForgetLinkedReach(); }, 1000},
    };
    for (const Between& b : kBetween) {
        SCOPED_TRACE(b.what);
        ForgetLinkedReach();
        Put(pa, 1000);
        Put(pb, 19900);
        step(SLOT_DELAY, 20000);
        ASSERT_EQ(Get(pb), 20000);
        b.act();
        step(SLOT_DELAY, 1000);
        EXPECT_EQ(Get(pb), b.back);
    }

    // Level: -5 dB at 0 degrees follows -20 dB raised by 10 dB to 0 dB, its phase is flipped,
    // and it follows back down to -5 dB at 180 degrees.
    const int la = Param(1, SLOT_LEVEL), lb = Param(6, SLOT_LEVEL);
    ForgetLinkedReach();
    Put(la, 800);
    Put(lb, 5950);
    step(SLOT_LEVEL, 900);
    ASSERT_EQ(Get(lb), 6000);
    Put(lb, 1000);
    step(SLOT_LEVEL, 800);
    EXPECT_EQ(Get(lb), 950);
}

TEST_F(LinkedChangeTest, ChangesNothingWithoutAChangeOrAField)
{
    // Unchanged source.
    const int pa = Param(2, SLOT_DELAY), pb = Param(9, SLOT_DELAY);
    Put(pa, 1500);
    g_ParamShadow[pa] = 1500;
    Put(pb, 700);
    ApplyLinkedChange(2, SLOT_DELAY, 9);
    EXPECT_EQ(Get(pb), 700);
    EXPECT_EQ(g_Param[pb].dirty, 0);

    // Fields without a parameter and indices out of range never touch the table (the
    // probe register 0 least of all).
    g_ParamShadow[0] = 1;
    for (auto [from, slot, to] : {std::tuple{0, 128, 1},
                                  {0, 131, 1},
                                  {0, -1, 1},
                                  {0, CHANNEL_FIELDS, 1},
                                  {-1, SLOT_DELAY, 1},
                                  {0, SLOT_DELAY, OUTPUT_CHANNELS},
                                  {OUTPUT_CHANNELS, SLOT_DELAY, 0}})
        ApplyLinkedChange(from, slot, to);
    EXPECT_EQ(CountUnsent(g_Param, PARAM_TABLE_SIZE - 1), PARAM_TABLE_SIZE) << "nothing marked for sending";
    EXPECT_TRUE(MainSeen().empty());
}

LinkLetters Letters(std::initializer_list<std::pair<int, int>> pressed)
{
    LinkLetters l{};
    for (auto [ch, letter] : pressed)
        l[ch][letter] = true;
    return l;
}

constexpr int A = 0, B = 1, C = 2;

TEST_F(LinkedChangeTest, PropagatesToEveryChannelSharingTheLetter)
{
    // Channels 0, 3 and 5 share B; channel 7 has C; channel 9 has none.
    const LinkLetters letters = Letters({{0, B}, {3, B}, {5, B}, {7, C}});
    const int from = Param(0, SLOT_DELAY);
    for (int ch : {3, 5, 7, 9})
        Put(Param(ch, SLOT_DELAY), 2000 + 100 * ch);
    g_ParamShadow[from] = 1000;
    Put(from, 1500);

    PropagateLinkedChange(letters, LinkWindowKind::DelayLevel, 0, SLOT_DELAY, window);

    EXPECT_EQ(Get(Param(3, SLOT_DELAY)), 2800);
    EXPECT_EQ(Get(Param(5, SLOT_DELAY)), 3000) << "every linked channel gets the same difference";
    EXPECT_EQ(Get(Param(7, SLOT_DELAY)), 2700);
    EXPECT_EQ(Get(Param(9, SLOT_DELAY)), 2900);
    EXPECT_EQ(g_Param[Param(7, SLOT_DELAY)].dirty, 0);
    EXPECT_EQ(g_ParamShadow[from], 1500) << "the source's shadow moves after its linked channels";
    EXPECT_EQ(WindowSeen(), (std::vector<Seen>{{WM_SHOW_PARAM, WPARAM(Param(3, SLOT_DELAY)), 2800},
                                               {WM_SHOW_PARAM, WPARAM(Param(5, SLOT_DELAY)), 3000}}));
    EXPECT_EQ(MainSeen().size(), 2u);
}

// Every channel of the letter follows, also one whose value is the source's new value already:
// channel 0 typed from 1000 us to 1500 us moves channel 4 (1500 us) and channel 8 (1200 us)
// by 500 us; as steps of a drag, or of their own, channel 4 follows channel 0 up to 1600 us
// and back to 1100 us, where channel 4's shadow stands, by the net +100 us.
TEST_F(LinkedChangeTest, EveryChannelOfTheLetterFollowsAlsoOneAtTheSourcesNewValue)
{
    const LinkLetters letters = Letters({{0, A}, {4, A}, {8, A}});
    const int from = Param(0, SLOT_DELAY), same = Param(4, SLOT_DELAY), other = Param(8, SLOT_DELAY);
    Put(from, 1000);
    Put(same, 1500);
    Put(other, 1200);
    RefreshParamShadow();
    NoteParamBeforeEdit(from);
    Put(from, 1500);
    PropagateLinkedChange(letters, LinkWindowKind::DelayLevel, 0, SLOT_DELAY, window);
    EXPECT_EQ(Get(same), 2000);
    EXPECT_EQ(Get(other), 1700);
    EXPECT_EQ(WindowSeen(),
              (std::vector<Seen>{{WM_SHOW_PARAM, WPARAM(same), 2000}, {WM_SHOW_PARAM, WPARAM(other), 1700}}));
    EXPECT_EQ(MainSeen().size(), 2u);

    static int press = 2000;
    const int knob = 0;
    const LinkLetters two = Letters({{0, A}, {4, A}});
    for (const bool drag : {true, false}) {
        SCOPED_TRACE(drag ? "one drag" : "steps of their own");
        ForgetLinkedReach();
        Put(from, 1000);
        Put(same, 500);
        RefreshParamShadow();
        ++press;
        for (const std::uint16_t v : {1600, 1100}) {
            EditGestureScope scope(drag, &knob, press, false);
            TheEditGesture().Note(from, from);
            NoteParamBeforeEdit(from);
            Put(from, v);
            PropagateLinkedChange(two, LinkWindowKind::DelayLevel, 0, SLOT_DELAY, window);
        }
        EXPECT_EQ(Get(same), 600);
        EXPECT_EQ(g_ParamShadow[from], 1100);
        WindowSeen();
        MainSeen();
    }
}

TEST_F(LinkedChangeTest, TheCrossoverWindowShowsEveryLinkedChannel)
{
    const LinkLetters letters = Letters({{2, C}, {6, C}, {10, C}});
    const int from = Param(2, SLOT_HP_FREQ), same = Param(6, SLOT_HP_FREQ), other = Param(10, SLOT_HP_FREQ);
    g_ParamShadow[from] = 200;
    Put(from, 250);
    Put(same, 250);
    g_ParamShadow[same] = 250;
    Put(other, 1000);

    PropagateLinkedChange(letters, LinkWindowKind::HiLo, 2, SLOT_HP_FREQ, window);

    EXPECT_EQ(Get(same), 300);
    EXPECT_EQ(Get(other), 1050);
    EXPECT_EQ(WindowSeen(),
              (std::vector<Seen>{{WM_SHOW_PARAM, WPARAM(same), 300}, {WM_SHOW_PARAM, WPARAM(other), 1050}}));

    // The crossover types are copied; fields the window does not pass on are only shown.
    const int type = Param(2, SLOT_LP_TYPE);
    g_ParamShadow[type] = 21;
    Put(type, 13);
    PropagateLinkedChange(letters, LinkWindowKind::HiLo, 2, SLOT_LP_TYPE, window);
    EXPECT_EQ(Get(Param(6, SLOT_LP_TYPE)), 13);
    const int gain = Param(2, 4 * 4 + 2);
    g_ParamShadow[gain] = 500;
    Put(gain, 520);
    Put(Param(6, 4 * 4 + 2), 500);
    PropagateLinkedChange(letters, LinkWindowKind::HiLo, 2, 4 * 4 + 2, window);
    EXPECT_EQ(Get(Param(6, 4 * 4 + 2)), 500);
}

TEST_F(LinkedChangeTest, NothingWithoutLiveSendOrALetter)
{
    const int from = Param(0, SLOT_DELAY), to = Param(1, SLOT_DELAY);
    g_ParamShadow[from] = 1000;
    Put(from, 1500);
    Put(to, 2000);

    g_LiveSend = 0;
    PropagateLinkedChange(Letters({{0, A}, {1, A}}), LinkWindowKind::DelayLevel, 0, SLOT_DELAY, window);
    EXPECT_EQ(Get(to), 2000);
    EXPECT_EQ(g_ParamShadow[from], 1000);

    g_LiveSend = 1;
    PropagateLinkedChange(Letters({{1, A}}), LinkWindowKind::DelayLevel, 0, SLOT_DELAY, window);
    PropagateLinkedChange(Letters({{0, A}, {1, B}}), LinkWindowKind::DelayLevel, 0, SLOT_DELAY, window);
    EXPECT_EQ(Get(to), 2000);
    EXPECT_TRUE(WindowSeen().empty());
    EXPECT_TRUE(MainSeen().empty());
}

TEST_F(LinkedChangeTest, ShadowTakesTheTableOrOneParameterBeforeAnEdit)
{
    Put(17, 4);
    Put(PARAM_COUNT - 1, 9);
    RefreshParamShadow();
    EXPECT_EQ(g_ParamShadow[17], 4);
    EXPECT_EQ(g_ParamShadow[PARAM_COUNT - 1], 9);

    Put(17, 40);
    NoteParamBeforeEdit(17);
    EXPECT_EQ(g_ParamShadow[17], 40);
    NoteParamBeforeEdit(-1);
    NoteParamBeforeEdit(PARAM_SHADOW_SIZE + 5);
}

}  // namespace
