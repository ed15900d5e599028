// Link letters: the difference of one channel's change applied to the channels that share
// a letter with it, the shadow it is measured against, and the letters' propagation.
#include "device/link/link_messages.h"
#include "device/link/link_state.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "pages/common/edit_gesture.h"
#include "pages/link_windows/link_window_items.h"
#include "pages/link_windows/linked_change.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <cstdint>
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
// each value of `path` in turn, and each is passed on as the link windows do. Inside one drag
// channel 6 ends at its own start plus channel 1's net change, clamped once (`dragged`);
// as steps of their own (wheel notches, typed values) each step is clamped on its own, and
// what a clamp swallowed stays lost (`stepped`).
struct DragCase {
    const char* what;
    int slot;
    std::uint16_t from, linked;
    std::vector<std::uint16_t> path;
    std::uint16_t dragged, stepped;
};

const DragCase kDrags[] = {
    // Delay: 19000 + 500 within one drag; 20000 (1000 swallowed), then 20000 - 1500.
    {"delay past 20000 us and part way back", SLOT_DELAY, 1000, 19000, {3000, 1500}, 19500, 18500},
    {"delay past 20000 us and back where it began", SLOT_DELAY, 1000, 19000, {3000, 1000}, 19000, 18000},
    // 1000 - 500; steps: 0 (1000 swallowed), then 0 + 1500.
    {"delay past 0 and part way back", SLOT_DELAY, 5000, 1000, {3000, 4500}, 500, 1500},
    // Crossovers in whole hertz: 19500 + 200; steps: 20000 (500 swallowed), then 20000 - 800.
    {"crossover past 20000 Hz and part way back", SLOT_HP_FREQ, 1000, 19500, {2000, 1200}, 19700, 19200},
    // 500 - 200 = 300 Hz; steps: 19 Hz (0x80BE, 319 Hz swallowed), then 19 + 600 = 619 Hz.
    {"crossover past 19 Hz and part way back", SLOT_LP_FREQ, 1000, 500, {200, 800}, 300, 619},
    // Level (1000 is 0 dB, 5000 the 0-degree flag): -5 dB + 3 dB = -2 dB; steps: 0 dB (5 dB
    // swallowed), then 0 dB - 7 dB.
    {"level past 0 dB and part way back", SLOT_LEVEL, 800, 5950, {900, 830}, 5980, 5930},
    // -55 dB - 2 dB = -57 dB; steps: OFF (-65 dB), then from -60 dB up 8 dB.
    {"level past OFF and part way back", SLOT_LEVEL, 800, 450, {700, 780}, 430, 480},
    // Band gains (500 is 0 dB, 300..700): +18 dB + 1 dB; steps: +20 dB, then +20 - 5 dB.
    {"gain past +20 dB and part way back", 4 * 5 + 2, 500, 680, {560, 510}, 690, 650},
    {"gain past -20 dB and part way back", 4 * 5 + 2, 500, 320, {440, 490}, 310, 350},
};

TEST_F(LinkedChangeTest, ADragPassesOnItsNetChangeClampedOnceAndStepsEachTheirOwn)
{
    static int press = 1000;  // a press of its own for every run
    const int knob = 0;       // stands for the dragged control
    for (const DragCase& c : kDrags)
        for (const bool drag : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (drag ? ", one drag" : ", steps of their own"));
            ClearParamTable(g_Param);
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
            EXPECT_EQ(Get(pb), drag ? c.dragged : c.stepped);
            EXPECT_EQ(g_ParamShadow[pb], Get(pb));
            EXPECT_EQ(g_Param[pb].dirty, 1);
            EXPECT_EQ(Get(pa), c.path.back()) << "the edited channel keeps its own value";
        }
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

TEST_F(LinkedChangeTest, TheDelayWindowSkipsAChannelAlreadyAtTheNewValue)
{
    const LinkLetters letters = Letters({{4, A}, {8, A}, {12, A}});
    const int from = Param(4, SLOT_LEVEL), same = Param(8, SLOT_LEVEL), other = Param(12, SLOT_LEVEL);
    g_ParamShadow[from] = 800;
    Put(from, 820);
    Put(same, 5400);
    g_ParamShadow[same] = 820;  // its shadow already holds the source's new value
    Put(other, 5700);
    g_ParamShadow[other] = 5700;

    PropagateLinkedChange(letters, LinkWindowKind::DelayLevel, 4, SLOT_LEVEL, window);

    EXPECT_EQ(Get(same), 5400);
    EXPECT_EQ(Get(other), 5720);
    EXPECT_EQ(WindowSeen(), (std::vector<Seen>{{WM_SHOW_PARAM, WPARAM(other), 5720}}));
}

// Within a drag the delay window passes the net change on also to a channel whose shadow
// happens to meet the source's new value: channel 4 (500 us) follows channel 0 (1000 us) up
// to 1600 us, to 1100 us, then back by 500 us to 1100 us, where channel 4's shadow stands:
// net +100 us gives 600 us. As an edit of its own that last step skips channel 4.
TEST_F(LinkedChangeTest, InADragTheDelayWindowSkipsNoChannelTheDragMoved)
{
    static int press = 2000;
    const int knob = 0;
    const LinkLetters letters = Letters({{0, A}, {4, A}});
    const int from = Param(0, SLOT_DELAY), to = Param(4, SLOT_DELAY);
    for (const bool drag : {true, false}) {
        SCOPED_TRACE(drag ? "one drag" : "steps of their own");
        Put(from, 1000);
        Put(to, 500);
        RefreshParamShadow();
        ++press;
        for (const std::uint16_t v : {1600, 1100}) {
            EditGestureScope scope(drag, &knob, press, false);
            TheEditGesture().Note(from, from);
            NoteParamBeforeEdit(from);
            Put(from, v);
            PropagateLinkedChange(letters, LinkWindowKind::DelayLevel, 0, SLOT_DELAY, window);
        }
        EXPECT_EQ(Get(to), drag ? 600 : 1100);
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
