// Every control that edits a channel, with a second channel linked to it: through the main
// window's link groups, and through the link windows' letters where the control's road uses
// them. One user gesture on the first channel changes the linked channel only in the value the
// gesture changed, by the rule for that value (a copy through a group, each member keeping its
// own phase; the difference of the change through the letters; of a register that holds two
// values only the part that changed), in the store and on the simulated unit; the edited
// channel's own change reaches the unit; and the gesture undone leaves both channels as the
// same rule says: as they began where the gesture ends where it began (a drag back to its
// press, a bypass switched off, a phase clicked back, a difference taken back), and through a
// group with the source's value copied again. A typed value stays the user's until Enter: the
// edit's own menu opened and closed while typing stores nothing.
//
// The rows come from the program's own lists: the page items and their routes
// (RouteOfPageValue), the controls of the EQ page and of the channel page, and the controls
// of the link windows' strips as their show flags lay them out. An item with a route that no
// row edits fails, so a control added later needs a row.
//
// The two channels differ in every register: even channels hold one set of values, odd
// channels another, and every pair is an even and an odd channel. A row that leaves a
// register other than it began is put back through the unit and a read.
#include "app/main_layout.h"
#include "app/param_routes.h"
#include "controls/graph/scope_model.h"
#include "controls/ui/progress_window.h"
#include "pages/channel/channel_items.h"
#include "pages/channel/ui/reset_out_question.h"
#include "pages/eq/eq_item_values.h"
#include "pages/eq/eq_items.h"
#include "pages/eq/eq_layout.h"
#include "pages/link_windows/link_window_items.h"
#include "pages/link_windows/linked_change.h"
#include "pages/link_windows/ui/crossover_window.h"
#include "pages/link_windows/ui/delay_level_window.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace apptest;
using u16 = std::uint16_t;
using Values = std::map<int, u16>;  // parameter number -> value

// ---- Values as the unit takes them, in closed form here (never the program's encoders) ----

// The third-octave band centres the EQ page starts its bands at and Reset EQ gives back.
constexpr int kIsoHz[EQ_BANDS] = {20,   25,   32,   40,   50,   63,    80,    100,   125,  160,  200,
                                  250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                                  3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

// Frequency: tenths of a hertz with bit 15 below 100 Hz, whole hertz above.
u16 FreqValue(double hz)
{
    return static_cast<u16>(hz < 100.0 ? static_cast<int>(hz * 10 + 32768.0) : static_cast<int>(hz));
}
double HzOf(u16 v) { return v < 0x8000 ? static_cast<double>(v) : (v - 0x8000) / 10.0; }
u16 GainValue(double dB) { return static_cast<u16>(static_cast<int>(dB * 10 + 500)); }
u16 QValue(double q) { return static_cast<u16>(static_cast<int>(q * 1000 / 3.1666666666666665) | 0x8000); }
double QOf(u16 v) { return (v & 0x7FFF) * 3.1666666666666665 / (v & 0x8000 ? 1000 : 100); }
constexpr int kPhase0 = 5000;  // a level at 0 degrees carries it
constexpr int kLevelOffStep = 400;
u16 LevelValue(double dB, bool phase0)
{
    const int v = dB == -60.0 ? 0 : static_cast<int>(dB * 10 + 1000);
    return static_cast<u16>(v + (phase0 ? kPhase0 : 0));
}
u16 PhaseFlipped(u16 level) { return static_cast<u16>(level >= kPhase0 ? level - kPhase0 : level + kPhase0); }
// A delay of whole samples at 48 kHz in microseconds, through the milliseconds a box reads.
u16 DelayMicros(int samples)
{
    const int t = samples * 10000 / 48;
    const double ms = (t + 5) / 10000.0;
    return static_cast<u16>(static_cast<int>(ms * 1000.0));
}
// The samples a delay box takes from typed milliseconds, inches or centimetres.
int SamplesOfMs(double ms) { return static_cast<int>(ms * 48 + 0.5); }
int SamplesOfInch(double inch) { return static_cast<int>(inch * 48 / 34.6 * 2.54 + 0.5); }
int SamplesOfCm(double cm) { return static_cast<int>(cm * 48 / 34.6 + 0.5); }
// Limiter: threshold in tenths of a dBu from -50 dBu, attack in tenths of a millisecond,
// release by its list index.
u16 ThresholdValue(double dBu) { return static_cast<u16>(static_cast<int>(dBu * 10 + 500)); }
u16 AttackValue(double ms) { return static_cast<u16>(static_cast<int>(ms * 10)); }
constexpr u16 kReleaseValue[6] = {2, 4, 6, 8, 16, 32};

// Filter codes: type 0 Linkwitz-Riley, 1 Bessel, 2 Butterworth; slope 0..8 (6 dB/oct .. OFF).
constexpr int kSlopeBase[9] = {40, 8, 14, 20, 46, 52, 58, 26, 64};
constexpr int kTypeOffset[3] = {4, 2, 0};
u16 FilterCode(int type, int slope, bool lowPass)
{
    return static_cast<u16>(kSlopeBase[slope] + kTypeOffset[type] + (lowPass ? 1 : 0));
}
struct FilterChoice {
    int type = -1, slope = -1;
};
FilterChoice ChoiceOf(u16 code, bool lowPass)
{
    for (int t = 0; t < 3; ++t)
        for (int s = 0; s < 9; ++s)
            if (FilterCode(t, s, lowPass) == code)
                return {t, s};
    return {};
}

// The crossover a speaker role brings (high-pass, low-pass in whole hertz), for the roles used.
struct RoleCrossover {
    int type, hp, lp;
};
constexpr RoleCrossover kRoles[] = {
    {0, 20, 20000},  {1, 5000, 20000},  {2, 250, 5000}, {3, 50, 250},      {7, 5000, 20000}, {8, 250, 5000},
    {9, 50, 250},    {13, 5000, 20000}, {16, 50, 5000}, {18, 5000, 20000}, {21, 50, 5000},   {24, 200, 5000},
    {26, 200, 5000}, {27, 21, 50},      {28, 21, 50},   {30, 250, 20000},  {31, 250, 20000}};
// The roles Reset Out's "Default" gives CH1..CH16.
constexpr int kDefaultRoles[OUTPUT_CHANNELS] = {1, 7, 13, 18, 2, 8, 16, 21, 3, 9, 24, 26, 27, 28, 30, 31};
RoleCrossover RoleOf(int type)
{
    for (const RoleCrossover& r : kRoles)
        if (r.type == type)
            return r;
    ADD_FAILURE() << "no crossover written down for role " << type;
    return {};
}
constexpr u16 kRoleHpCode = 8;  // Butterworth 12 dB/oct, high-pass and low-pass
constexpr u16 kRoleLpCode = 9;
constexpr int kRoleChosen = 30;  // "L-SURR": no other channel's role greys it out

// ---- The registers of the output channels and what each channel holds at the start ----

constexpr int kTypeSlot = CHANNEL_FIELDS;  // the speaker role: a register outside the field map

int ParamOf(int ch, int slot) { return slot == kTypeSlot ? PARAM_CH_SPEAKER_TYPE + ch : g_ChannelParamMap[ch][slot]; }

struct Register {
    int channel, slot, param;
};

std::vector<Register> ChannelRegisters()
{
    std::vector<Register> regs;
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        for (int slot = 0; slot < CHANNEL_FIELDS; ++slot)
            if (const int p = g_ChannelParamMap[ch][slot])
                regs.push_back({ch, slot, p});
        regs.push_back({ch, kTypeSlot, ParamOf(ch, kTypeSlot)});
    }
    return regs;
}

std::string SlotName(int slot)
{
    if (slot < 4 * EQ_BANDS) {
        static const char* const kinds[4] = {"type", "frequency", "gain", "Q"};
        return "band " + std::to_string(slot / 4 + 1) + " " + kinds[slot % 4];
    }
    switch (slot) {
    case SLOT_LEVEL:
        return "level";
    case SLOT_MUTE:
        return "mute";
    case SLOT_LP_FREQ:
        return "low-pass frequency";
    case SLOT_LP_TYPE:
        return "low-pass type";
    case SLOT_HP_FREQ:
        return "high-pass frequency";
    case SLOT_HP_TYPE:
        return "high-pass type";
    case SLOT_DELAY:
        return "delay";
    case SLOT_LIM_THRESHOLD:
        return "limiter threshold";
    case SLOT_LIM_ATTACK:
        return "limiter attack";
    case SLOT_LIM_RELEASE:
        return "limiter release";
    case kTypeSlot:
        return "speaker role";
    default:
        return "field " + std::to_string(slot);
    }
}

// A band frequency of the odd channels: an eighth above the band's centre, or below it where
// that would pass 20 kHz.
int OddBandHz(int b) { return kIsoHz[b] * 9 / 8 <= 20000 ? kIsoHz[b] * 9 / 8 : kIsoHz[b] * 7 / 8; }

// Even channels hold profile 0, odd channels profile 1; the two differ in every register, and
// each holds values its controls show as they are (so that a value typed back restores it).
u16 ProfileValue(int profile, int slot)
{
    if (slot < 4 * EQ_BANDS) {
        const int b = slot / 4;
        switch (slot % 4) {
        case 0:
            return profile ? 3 : 7;  // band type, shown nowhere
        case 1:
            return FreqValue(profile ? OddBandHz(b) : kIsoHz[b]);
        case 2:
            return static_cast<u16>(profile ? 450 - 10 * (b % 4) : 540 + 10 * (b % 3));  // -5..-8 dB; +4..+6 dB
        default:
            return profile ? 0x813B : 0x827B;  // Q 1.0; Q 2.011, the box's step for "2"
        }
    }
    switch (slot) {
    case SLOT_LEVEL:
        return profile ? 745 : 5800;  // -25.5 dB at 180 degrees; -20.0 dB at 0 degrees
    case SLOT_MUTE:
        return static_cast<u16>(profile);
    case SLOT_LP_FREQ:
        return profile ? 12500 : 8000;
    case SLOT_LP_TYPE:
        return profile ? FilterCode(2, 1, true) : FilterCode(0, 3, true);  // Butterworth 12; Linkwitz-Riley 24
    case SLOT_HP_FREQ:
        return FreqValue(profile ? 125 : 80);
    case SLOT_HP_TYPE:
        return profile ? FilterCode(2, 1, false) : FilterCode(0, 3, false);
    case SLOT_DELAY:
        return profile ? 19500 : 1000;  // 936 and 48 samples
    case SLOT_LIM_THRESHOLD:
        return profile ? 250 : 400;  // -25 dBu; -10 dBu
    case SLOT_LIM_ATTACK:
        return profile ? 200 : 50;  // 20 ms; 5 ms
    case SLOT_LIM_RELEASE:
        return profile ? 16 : 4;
    case kTypeSlot:
        return profile ? 31 : 0;  // "R-SURR"; "Null"
    default:
        return static_cast<u16>(profile ? 1 : 2);
    }
}

// ---- How a linked channel follows a change of the edited channel ----

enum class Link { Group, Letters };

// The linked channel's new value when the edited channel's field `slot` went from sa to va
// and the linked channel held vb.
u16 Follow(Link link, int slot, u16 sa, u16 va, u16 vb)
{
    if (sa == va)
        return vb;
    if (link == Link::Group) {
        switch (slot) {
        case SLOT_MUTE:
        case SLOT_DELAY:
        case kTypeSlot:
            return vb;  // never copied
        case SLOT_LEVEL:
            // The level is copied, each member keeping its own phase; a phase passes nothing.
            if (va % kPhase0 == sa % kPhase0)
                return vb;
            return static_cast<u16>(va % kPhase0 + (vb >= kPhase0 ? kPhase0 : 0));
        case SLOT_HP_TYPE:
        case SLOT_LP_TYPE: {
            // Type and slope share the register: only the part that changed is passed on.
            const bool lowPass = slot == SLOT_LP_TYPE;
            const FilterChoice from = ChoiceOf(sa, lowPass), to = ChoiceOf(va, lowPass);
            FilterChoice own = ChoiceOf(vb, lowPass);
            if (own.type < 0 || from.type < 0 || to.type < 0)
                return va;
            if (to.type != from.type)
                own.type = to.type;
            if (to.slope != from.slope)
                own.slope = to.slope;
            return FilterCode(own.type, own.slope, lowPass);
        }
        default:
            return va;
        }
    }
    switch (slot) {
    case SLOT_LEVEL: {
        // The change in 0.1 dB steps (OFF counts as -60 dB), within OFF..0 dB, own phase kept.
        const int la = std::max(0, va % kPhase0 - kLevelOffStep);
        const int lo = std::max(0, sa % kPhase0 - kLevelOffStep);
        int base = vb % kPhase0;
        if (base == 0)
            base = kLevelOffStep;
        int n = base + la - lo;
        if (n < 0)
            n = 0;
        else if (n > 1000)
            n = 1000;
        else if (n <= kLevelOffStep)
            n = 0;
        return static_cast<u16>(n + (vb >= kPhase0 ? kPhase0 : 0));
    }
    case SLOT_DELAY:
        return static_cast<u16>(std::clamp(vb + va - sa, 0, 20000));
    case SLOT_HP_FREQ:
    case SLOT_LP_FREQ: {
        auto limit = [](double f) { return std::clamp(f, 19.0, 20000.0); };
        const double f = limit(HzOf(vb) + (limit(HzOf(va)) - limit(HzOf(sa))));
        return static_cast<u16>(f < 100 ? static_cast<int>(32768 + 10 * f) : static_cast<int>(f));
    }
    default:
        return vb;
    }
}

// Where a value stands in its range, to tell which way a follower is ahead of its source.
double Measure(int slot, u16 v)
{
    if (slot == SLOT_LEVEL)
        return v % kPhase0 == 0 ? kLevelOffStep : v % kPhase0;
    if (slot == SLOT_HP_FREQ || slot == SLOT_LP_FREQ)
        return HzOf(v);
    return v;
}

// ---- Rows ----

// A control item the row edits: a page (EQ page channel or PAGE_VALUE_CHANNEL_PAGE) or a link window
// (kDelayLinkWindow...) with its item.
constexpr int kDelayLinkWindow = 100, kVolGroupWindow = 101, kHiLoWindow = 102;
using Item = std::pair<int, int>;

struct Row {
    std::string name;
    int a = 0, b = 0;  // the edited channel and the channel linked with it
    Link link = Link::Group;
    std::function<CGDI_Button&(int channel)> letter;  // Link::Letters: the letter of a channel's strip
    std::vector<Item> items;                          // what the control edits
    std::function<void()> prepare;                    // after linking, before the gesture
    std::function<void()> gesture;
    // The edited channel's registers after the gesture, read from the control (closed forms);
    // registers not named keep their value.
    std::function<Values()> afterGesture;
    bool mayChangeNothing = false;      // the gesture itself is no edit (it sets a mode)
    bool passesOn = true;               // false: nothing passes to the linked channel (a speaker role)
    std::function<void()> undo;         // null: the gesture has no undo
    std::function<Values()> afterUndo;  // the edited channel's registers that then differ from the start
    bool linkedBack = false;            // after the undo the linked channel holds its own values again
};

class LinkedChannels : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A quicker link and cable: every row waits for the unit twice.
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
        m_regs = ChannelRegisters();
        for (const Register& r : m_regs) {
            m_base[r.param] = ProfileValue(r.channel % 2, r.slot);
            unit.SetReg(r.param, m_base[r.param]);
        }
    }
    void TearDown() override
    {
        CWinChan::SetTypeMenuHookForTesting(nullptr);
        MainWindowTest::TearDown();
    }

    // Connected, the image read, the progress window gone and the link windows made.
    bool Ready(COrvanDlg& w)
    {
        const Register& last = m_regs.back();
        return WaitSynced(w, last.param, m_base[last.param]) &&
               WaitUntil([] { return !g_ProgressDlg || !g_ProgressDlg->isVisible(); }) &&
               WaitUntil([&] { return w.m_pageVolGroup && w.m_pageDelayLink && w.m_pageHiLoGroup; }) && WaitSettled();
    }

    // Every register as the store holds it, written to the unit and echoed, the unit's reports
    // handed to the windows.
    bool Settled()
    {
        const auto image = unit.Image();
        for (const Register& r : m_regs) {
            const ParamRecord& rec = g_Param[r.param];
            if (rec.dirty != 0 || rec.changed != 0 || image[r.param] != rec.value)
                return false;
        }
        return true;
    }
    // What the gesture posted (a combo's choice, a role's command) is handled first, and what
    // that stores is waited for too.
    bool WaitSettled()
    {
        bool settled = true;
        for (int pass = 0; pass < 2; ++pass) {
            ev::Pump(3);
            settled = WaitUntil([&] { return Settled(); }, 10000) && settled;
        }
        return settled;
    }

    Values Stored()
    {
        Values v;
        for (const Register& r : m_regs)
            v[r.param] = g_Param[r.param].value;
        return v;
    }

    // Registers that differ from the start go back through the unit and a read.
    void RestoreStart()
    {
        EXPECT_TRUE(WaitSettled()) << m_row;
        for (int round = 0; round < 10; ++round) {
            const auto image = unit.Image();
            std::vector<int> off;
            for (const Register& r : m_regs)
                if (g_Param[r.param].value != m_base[r.param] || image[r.param] != m_base[r.param])
                    off.push_back(r.param);
            if (off.empty())
                return;
            std::sort(off.begin(), off.end());
            for (int p : off)
                unit.SetReg(p, m_base[p]);
            int next = -1;
            for (int p : off)
                if (p >= next) {
                    g_Param[p].readRequest = 1;  // a read takes the registers from its first on
                    next = p + 16;
                }
            WaitUntil(
                [&] {
                    for (int p : off)
                        if (g_Param[p].value != m_base[p])
                            return false;
                    return true;
                },
                3000);
            WaitSettled();
        }
        ADD_FAILURE() << m_row << ": the registers could not be put back";
    }

    std::string Name(const Register& r) const
    {
        return "CH" + std::to_string(r.channel + 1) + " " + SlotName(r.slot) + " (" + std::to_string(r.param) + ")";
    }

    // The store and the unit against the expected values of every channel's registers.
    void Compare(const char* when, const Values& expected)
    {
        const auto image = unit.Image();
        std::ostringstream out;
        int n = 0;
        for (const Register& r : m_regs) {
            const u16 want = expected.at(r.param);
            const u16 store = g_Param[r.param].value;
            const u16 onUnit = image[r.param];
            if (store == want && onUnit == want)
                continue;
            if (n++ < 10)
                out << "\n    " << Name(r) << ": expected " << want << ", store " << store << ", unit " << onUnit
                    << " (began " << m_base.at(r.param) << ")";
        }
        if (n > 0)
            ADD_FAILURE() << m_row << ", " << when << ": " << n << " register(s) differ" << out.str();
    }

    // Inside a gesture: nothing reached the store since the step began.
    void ExpectNothingStored(const char* when)
    {
        std::ostringstream out;
        int n = 0;
        for (const Register& r : m_regs) {
            const u16 store = g_Param[r.param].value;
            if (store != m_stepStart.at(r.param) && n++ < 4)
                out << "\n    " << Name(r) << ": " << m_stepStart.at(r.param) << " -> " << store;
        }
        if (n > 0)
            ADD_FAILURE() << m_row << ": " << when << " stored " << n << " value(s) before Enter" << out.str();
    }

    // The expected values after a step of the edited channel a (its changed registers in
    // `changes`) from `from`: the linked channel b follows by the row's rule, every other
    // channel keeps what it held.
    Values Expect(const Row& row, const Values& from, const Values& changes)
    {
        Values to = from;
        for (const auto& [p, v] : changes)
            to[p] = v;
        if (!row.passesOn)
            return to;
        for (const Register& r : m_regs) {
            if (r.channel != row.a || to[r.param] == from.at(r.param))
                continue;
            const int pb = ParamOf(row.b, r.slot);
            to[pb] = Follow(row.link, r.slot, from.at(r.param), to[r.param], from.at(pb));
        }
        return to;
    }

    void RunRow(const Row& row)
    {
        m_row = row.name;
        RestoreStart();
        if (row.link == Link::Group) {
            g_LinkGroup[row.a] = g_LinkGroup[row.b] = std::min(row.a, row.b) + 1;
        } else {
            ev::Click(row.letter(row.a));
            ev::Click(row.letter(row.b));
            ev::Pump(2);
            EXPECT_TRUE(row.letter(row.a).Check() == CHECK_ON && row.letter(row.b).Check() == CHECK_ON) << m_row;
        }
        if (row.prepare)
            row.prepare();

        const Values start = m_base;
        m_stepStart = Stored();
        row.gesture();
        EXPECT_TRUE(WaitSettled()) << m_row << ": the unit did not take the gesture";
        Values changes = row.afterGesture();
        bool changed = false;
        for (const auto& [p, v] : changes)
            changed = changed || v != start.at(p);
        if (!changed && !row.mayChangeNothing)
            ADD_FAILURE() << m_row << ": the gesture changed nothing on the edited channel";
        const Values afterGesture = Expect(row, start, changes);
        Compare("after the gesture", afterGesture);
        for (const auto& [p, v] : changes)
            if (v != start.at(p))
                m_changed.insert(p);

        if (row.undo) {
            m_stepStart = Stored();
            row.undo();
            EXPECT_TRUE(WaitSettled()) << m_row << ": the unit did not take the undo";
            Values undone;
            const Values rest = row.afterUndo ? row.afterUndo() : Values{};
            for (const Register& r : m_regs)
                if (r.channel == row.a)
                    undone[r.param] = rest.count(r.param) ? rest.at(r.param) : start.at(r.param);
            Values expected = Expect(row, afterGesture, undone);
            if (row.linkedBack)
                for (const Register& r : m_regs)
                    if (r.channel == row.b)
                        expected[r.param] = start.at(r.param);
            Compare("after the undo", expected);
            for (const auto& [p, v] : rest)
                if (v != start.at(p))
                    m_changed.insert(p);
        }

        if (row.link == Link::Group) {
            g_LinkGroup[row.a] = g_LinkGroup[row.b] = 0;
        } else {
            ev::Click(row.letter(row.a));
            ev::Click(row.letter(row.b));
            ev::Pump(2);
        }
        for (const Item& item : row.items)
            m_covered.insert(item);
    }

    void RunRows(const std::vector<Row>& rows)
    {
        for (const Row& row : rows)
            RunRow(row);
        m_row.clear();
    }

    // Every page item with a route that edits a channel has a row whose gesture changed its
    // parameter, unless its controls are all parked where no gesture reaches them.
    void ExpectPageItemsCovered(int page, int channel)
    {
        for (int item = 0; item < kItemsLooked; ++item) {
            const PageValueRoute route = RouteOfPageValue(page, item);
            if (route.kind == PageRouteKind::None || route.channel != channel)
                continue;
            if (m_unreachable.count({page, item}) && !m_covered.count({page, item}))
                continue;
            EXPECT_TRUE(m_covered.count({page, item})) << "page " << page << " item " << item << " (parameter "
                                                       << route.param << ") has a route but no row edits it";
            EXPECT_TRUE(m_changed.count(route.param))
                << "page " << page << " item " << item << ": no row changed parameter " << route.param;
        }
    }
    static constexpr int kItemsLooked = 128;  // beyond the last item of either page

    // ---- Gestures ----

    // The user clicks into a box, types, opens the edit's own menu over the text and closes it
    // without a choice, and commits with Enter.
    void TypeAndEnter(QWidget& window, CMy_Edit_0& box, const QString& text)
    {
        QApplication::setActiveWindow(&window);
        ev::Press(&box, QPoint(1, 1));
        ev::Release(&box, QPoint(1, 1));
        QLineEdit* edit = box.Edit();
        EXPECT_TRUE(edit->hasFocus()) << m_row << ": the click gave the box the focus";
        ev::Type(edit, text);
        const QPoint at(2, edit->height() / 2);
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &menuAsked);
        ev::Pump(1);
        QWidget* menu = QApplication::activePopupWidget();
        EXPECT_NE(menu, nullptr) << m_row << ": the edit's menu opened";
        if (menu)
            menu->close();
        ev::Pump(1);
        ExpectNothingStored("the edit's menu opened and closed over the typed text");
        EXPECT_EQ(edit->text().toStdString(), text.toStdString()) << m_row << ": the menu took the typed text";
        ev::Key(edit, Qt::Key_Return);
        ev::Pump(2);
    }

    // A typed value and Enter; undone by typing back what the box showed before.
    void Typed(Row& row, QWidget& window, CMy_Edit_0& box, const QString& text)
    {
        auto shown = std::make_shared<QString>();
        row.gesture = [this, &window, &box, text, shown] {
            *shown = box.ShownText();
            TypeAndEnter(window, box, text);
        };
        row.undo = [this, &window, &box, shown] { TypeAndEnter(window, box, *shown); };
    }

    // A click on a toggle, undone by a second click.
    static void Clicked(Row& row, CGDI_Button& button)
    {
        row.gesture = [&button] { ev::Click(button, 2); };
        row.undo = [&button] { ev::Click(button, 2); };
    }

    // A wheel notch on a combo box, undone by a notch back.
    static void Notched(Row& row, CZor_ComboBox& combo)
    {
        auto at = [&combo] { return QPoint(combo.width() / 2, combo.height() / 2); };
        row.gesture = [&combo, at] {
            const int before = combo.GetCurSel();
            ev::Wheel(&combo, -120, at());
            ev::Pump(3);
            EXPECT_NE(combo.GetCurSel(), before) << "the notch chose another entry";
        };
        row.undo = [&combo, at] {
            ev::Wheel(&combo, 120, at());
            ev::Pump(3);
        };
    }

    // A wheel notch over a control, undone by a notch back; where the control stands at the
    // top of its range (the notch moves nothing) the notch goes down. `before`: what the user
    // does first (picks a marker); `reading`: the control's value, to tell that it moved.
    static void Wheeled(Row& row, std::function<QWidget*()> target, std::function<QPoint()> at,
                        std::function<double()> reading, std::function<void()> before = {})
    {
        auto delta = std::make_shared<int>(120);
        row.gesture = [target, at, reading, before, delta] {
            if (before)
                before();
            const double was = reading();
            *delta = 120;
            ev::Wheel(target(), *delta, at());
            ev::Pump(3);
            if (reading() == was) {
                *delta = -120;
                ev::Wheel(target(), *delta, at());
                ev::Pump(3);
            }
        };
        row.undo = [target, at, before, delta] {
            if (before)
                before();
            ev::Wheel(target(), -*delta, at());
            ev::Pump(3);
        };
    }
    static QPoint Centre(const QWidget& w) { return QPoint(w.width() / 2, w.height() / 2); }
    static QPoint ThumbCentre(const CEQ_G_1& fader)
    {
        const RECT t = fader.ThumbRect();
        return QPoint((t.left + t.right) / 2, (t.top + t.bottom) / 2);
    }
    // A wheel notch over a value box, the parameter value read from the box after it.
    static void WheeledBox(Row& row, CMy_Edit_0& box, int param, std::function<u16(double)> encode)
    {
        // The box's edit, asked for once the box is on the page.
        Wheeled(
            row, [&box] { return box.Edit(); }, [&box] { return Centre(*box.Edit()); },
            [&box] { return box.RawValue(); });
        row.afterGesture = [&box, param, encode] { return Values{{param, encode(box.GetValue())}}; };
    }
    // A wheel notch over a fader's thumb.
    static void WheeledFader(Row& row, CEQ_G_1& fader)
    {
        Wheeled(
            row, [&fader] { return &fader; }, [&fader] { return ThumbCentre(fader); },
            [&fader] { return fader.RawValue(); });
    }

    // A drag: pressed, taken past the far end (so that a follower reaches its limit) and part
    // of the way back, held there; undone by the rest of the way back to the press and the
    // release, which ends the drag where it began.
    struct DragPlan {
        QWidget* control;
        QPoint press, far, part;
    };
    static void Dragged(Row& row, std::function<DragPlan()> plan)
    {
        auto held = std::make_shared<DragPlan>();
        row.gesture = [plan, held] {
            *held = plan();
            ev::Press(held->control, held->press);
            ev::Drag(held->control, held->far);
            ev::Drag(held->control, held->part);
        };
        row.undo = [held] {
            ev::Drag(held->control, held->press);
            ev::Release(held->control, held->press);
        };
        row.linkedBack = true;
    }
    // A fader's thumb dragged toward its maximum (up) or its minimum.
    static DragPlan FaderPlan(CEQ_G_1& fader, bool vertical, bool up)
    {
        const QPoint at = ThumbCentre(fader);
        const int toward = up ? 1 : -1;
        if (vertical)
            return {&fader, at, QPoint(at.x(), up ? -60 : fader.height() + 60), at - QPoint(0, 3 * toward)};
        return {&fader, at, QPoint(up ? fader.width() + 60 : -60, at.y()), at + QPoint(3 * toward, 0)};
    }
    // Letters: the drag goes the way that takes the follower past its limit.
    bool FollowerAhead(int a, int b, int slot) const
    {
        return Measure(slot, m_base.at(ParamOf(b, slot))) > Measure(slot, m_base.at(ParamOf(a, slot)));
    }

    u16 Base(int ch, int slot) const { return m_base.at(ParamOf(ch, slot)); }

    std::vector<Register> m_regs;
    Values m_base;
    Values m_stepStart;
    std::string m_row;
    std::set<Item> m_covered;
    std::set<Item> m_unreachable;  // items whose every control is parked off the page
    std::set<int> m_changed;
};

// ---- The EQ page: CH3 edited, CH6 in its link group ----

TEST_F(LinkedChannels, EqPageControls)
{
    constexpr int a = 2, b = 5;
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(Ready(w));
        CWin_EQ& page = w.m_pageEq;
        ev::Click(w.m_pageChannel.m_btnSelect[a], 2);
        ASSERT_TRUE(WaitUntil([&] { return page.m_nChannel == a; }));
        auto param = [&](int item) { return RouteOfPageValue(a, item).param; };
        auto row = [&](std::string name, std::vector<Item> items) {
            Row r;
            r.name = "EQ page: " + std::move(name);
            r.a = a;
            r.b = b;
            r.items = std::move(items);
            return r;
        };

        // The buttons under the bands, in graphic EQ mode as the page starts.
        std::vector<Row> buttons;
        for (int k = 0; k < EQ_BUTTONS; ++k) {
            CGDI_Button& button = page.m_btnEq[k];
            switch (k) {
            case EQ_BUTTON_MODE: {
                // To parametric EQ changes no value; back to graphic EQ gives every band Q 7.6.
                std::vector<Item> items;
                for (int band = 0; band < EQ_BANDS; ++band)
                    items.push_back({a, EQ_ITEM_Q + band});
                Row r = row("the GEQ/PEQ mode button clicked twice", items);
                Clicked(r, button);
                r.afterGesture = [] { return Values{}; };
                r.mayChangeNothing = true;
                r.afterUndo = [&] {
                    Values v;
                    for (int band = 0; band < EQ_BANDS; ++band)
                        v[param(EQ_ITEM_Q + band)] = 0x8960;
                    return v;
                };
                buttons.push_back(r);
                break;
            }
            case EQ_BUTTON_RESET: {
                std::vector<Item> items;
                for (int item = 0; item < EQ_ITEM_HP_FREQ; ++item)
                    items.push_back({a, item});
                items.push_back({a, EQ_ITEM_LP_FREQ});
                Row r = row("Reset EQ", items);
                r.gesture = [&button] { ev::Click(button, 2); };
                r.afterGesture = [&] {
                    Values v;
                    for (int band = 0; band < EQ_BANDS; ++band) {
                        v[param(EQ_ITEM_FREQ + band)] = FreqValue(kIsoHz[band]);
                        v[param(EQ_ITEM_Q + band)] = 0x8960;
                        v[param(EQ_ITEM_GAIN + band)] = 500;
                    }
                    const RoleCrossover role = RoleOf(Base(a, kTypeSlot));
                    v[param(EQ_ITEM_HP_FREQ)] = FreqValue(role.hp);
                    v[param(EQ_ITEM_LP_FREQ)] = FreqValue(role.lp);
                    return v;
                };
                buttons.push_back(r);
                break;
            }
            case EQ_BUTTON_BYPASS: {
                std::vector<Item> items;
                for (int band = 0; band < EQ_BANDS; ++band)
                    items.push_back({a, EQ_ITEM_GAIN + band});
                Row r = row("the EQ bypass on and off", items);
                Clicked(r, button);
                r.afterGesture = [&] {
                    Values v;
                    for (int band = 0; band < EQ_BANDS; ++band)
                        v[param(EQ_ITEM_GAIN + band)] = 500;
                    return v;
                };
                r.linkedBack = true;  // bypass off gives every member back its own gains
                buttons.push_back(r);
                break;
            }
            default:
                ADD_FAILURE() << "EQ button " << k << " has no gesture";
            }
        }
        RunRows(buttons);

        // Parametric EQ for the rest: the frequency and Q boxes take input, markers move both ways.
        ev::Click(page.m_btnEq[EQ_BUTTON_MODE], 2);
        ASSERT_TRUE(WaitUntil([&] { return !page.m_graph.IsGraphicMode(); }));
        ASSERT_TRUE(WaitSettled());

        std::vector<Row> rows;
        // Every item with a route whose control is a value box: a typed value.
        for (int item = 0; item < kItemsLooked; ++item) {
            if (RouteOfPageValue(a, item).kind == PageRouteKind::None)
                continue;
            const int band = EqItemBand(item);
            CMy_Edit_0* box = nullptr;
            QString text;
            std::function<Values()> after;
            std::function<u16(double)> encode;  // the box's reading as the parameter's value
            switch (EqItemKindOf(item)) {
            case EqItemKind::BandFreq: {
                const int hz = band < EQ_BANDS - 1 ? kIsoHz[band + 1] : kIsoHz[band - 1];
                box = &page.m_box[item];
                encode = FreqValue;
                text = QString::number(hz);
                after = [&, item, hz] { return Values{{param(item), FreqValue(hz)}}; };
                break;
            }
            case EqItemKind::BandQ:
                box = &page.m_box[item];
                encode = QValue;
                text = QStringLiteral("4");
                after = [&, item] { return Values{{param(item), QValue(page.m_box[item].GetValue())}}; };
                break;
            case EqItemKind::BandGain:
                box = &page.m_box[item];
                encode = GainValue;
                text = QStringLiteral("-7.5");
                after = [&, item] { return Values{{param(item), GainValue(-7.5)}}; };
                break;
            case EqItemKind::HpFreq:
                box = &page.m_boxXover[EQ_BOX_HP];
                encode = FreqValue;
                text = QStringLiteral("100");
                after = [&, item] { return Values{{param(item), FreqValue(100)}}; };
                break;
            case EqItemKind::LpFreq:
                box = &page.m_boxXover[EQ_BOX_LP];
                encode = FreqValue;
                text = QStringLiteral("5000");
                after = [&, item] { return Values{{param(item), FreqValue(5000)}}; };
                break;
            case EqItemKind::LimThreshold:
                box = &page.m_boxXover[EQ_BOX_THRESHOLD];
                encode = ThresholdValue;
                text = QStringLiteral("-3.5");
                after = [&, item] { return Values{{param(item), ThresholdValue(-3.5)}}; };
                break;
            case EqItemKind::LimAttack:
                box = &page.m_boxXover[EQ_BOX_ATTACK];
                encode = AttackValue;
                text = QStringLiteral("10");
                after = [&, item] { return Values{{param(item), AttackValue(10)}}; };
                break;
            default:
                continue;  // a combo's item: the combo rows below edit it
            }
            if (box->isHidden()) {
                m_unreachable.insert({a, item});  // parked off the page: no gesture reaches it
                continue;
            }
            Row r = row("item " + std::to_string(item) + " typed into its box", {{a, item}});
            Typed(r, w, *box, text);
            r.afterGesture = after;
            rows.push_back(r);
            Row n = row("item " + std::to_string(item) + " a wheel notch on its box", {{a, item}});
            WheeledBox(n, *box, param(item), encode);
            n.afterUndo = n.afterGesture;
            rows.push_back(n);
        }
        // The combos: a wheel notch each.
        for (int k = 0; k < EQ_COMBOS; ++k) {
            CZor_ComboBox& combo = page.m_combo[k];
            Row r;
            if (k == EQ_COMBO_HP_TYPE || k == EQ_COMBO_HP_SLOPE || k == EQ_COMBO_LP_TYPE || k == EQ_COMBO_LP_SLOPE) {
                const bool lowPass = k == EQ_COMBO_LP_TYPE || k == EQ_COMBO_LP_SLOPE;
                const int item = lowPass ? EQ_ITEM_LP_TYPE : EQ_ITEM_HP_TYPE;
                CZor_ComboBox& type = page.m_combo[lowPass ? EQ_COMBO_LP_TYPE : EQ_COMBO_HP_TYPE];
                CZor_ComboBox& slope = page.m_combo[lowPass ? EQ_COMBO_LP_SLOPE : EQ_COMBO_HP_SLOPE];
                r = row("combo " + std::to_string(k) + " (filter " +
                            (k == EQ_COMBO_HP_TYPE || k == EQ_COMBO_LP_TYPE ? "type" : "slope") + ") a wheel notch",
                        {{a, item}});
                r.afterGesture = [&, item, lowPass] {
                    return Values{{param(item), FilterCode(type.GetCurSel(), slope.GetCurSel(), lowPass)}};
                };
            } else if (k == EQ_COMBO_RELEASE) {
                r = row("combo 4 (limiter release) a wheel notch", {{a, EQ_ITEM_LIM_RELEASE}});
                r.afterGesture = [&] {
                    return Values{
                        {param(EQ_ITEM_LIM_RELEASE), kReleaseValue[page.m_combo[EQ_COMBO_RELEASE].GetCurSel()]}};
                };
            } else {
                ADD_FAILURE() << "EQ combo " << k << " has no gesture";
                continue;
            }
            if (combo.isHidden()) {
                for (const Item& i : r.items)
                    m_unreachable.insert(i);  // parked off the page: no gesture reaches it
                continue;
            }
            Notched(r, combo);
            rows.push_back(r);
        }
        // The band faders: a drag; the band bypass toggles: on and off.
        for (int band = 0; band < static_cast<int>(std::size(page.m_fader)); ++band) {
            Row r = row("band " + std::to_string(band + 1) + " fader dragged", {{a, EQ_ITEM_GAIN + band}});
            CEQ_G_1& fader = page.m_fader[band];
            Dragged(r, [&fader] { return FaderPlan(fader, true, true); });
            r.afterGesture = [&, band] {
                return Values{{param(EQ_ITEM_GAIN + band), GainValue(page.m_box[EQ_ITEM_GAIN + band].GetValue())}};
            };
            rows.push_back(r);
            Row n = row("band " + std::to_string(band + 1) + " fader a wheel notch", {{a, EQ_ITEM_GAIN + band}});
            WheeledFader(n, fader);
            n.afterGesture = n.afterUndo = r.afterGesture;
            rows.push_back(n);
        }
        for (int band = 0; band < static_cast<int>(std::size(page.m_btnBandBypass)); ++band) {
            Row r = row("band " + std::to_string(band + 1) + " bypass on and off", {{a, EQ_ITEM_GAIN + band}});
            Clicked(r, page.m_btnBandBypass[band]);
            r.afterGesture = [&, band] { return Values{{param(EQ_ITEM_GAIN + band), 500}}; };
            r.linkedBack = true;  // bypass off gives the member back its own gain
            rows.push_back(r);
        }
        // The response graph: every marker dragged.
        CZor_ScopeALL& graph = page.m_graph;
        for (int m = 0; m < SCOPE_MARKERS; ++m) {
            const int band = m - 2;
            std::vector<Item> items;
            if (m < 2)
                items = {{a, m == 0 ? EQ_ITEM_HP_FREQ : EQ_ITEM_LP_FREQ}};
            else
                items = {{a, EQ_ITEM_FREQ + band}, {a, EQ_ITEM_GAIN + band}};
            auto centre = [&graph, m] {
                const RECT rc = graph.Model().MarkerRect(m);
                return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
            };
            Row r = row("graph marker " + std::to_string(m) + " dragged", items);
            Dragged(r, [&graph, m, centre] {
                const QPoint at = centre();
                EXPECT_EQ(graph.Model().MarkerAt(at.x(), at.y()), m) << "the marker lies under its centre";
                const QPoint away = m < 2 ? QPoint(40, 0) : QPoint(40, -40);
                const QPoint part = m < 2 ? QPoint(6, 0) : QPoint(6, -6);
                return DragPlan{&graph, at, at + away, at + part};
            });
            r.afterGesture = [&, m, band] {
                if (m < 2) {
                    const int item = m == 0 ? EQ_ITEM_HP_FREQ : EQ_ITEM_LP_FREQ;
                    return Values{{param(item), FreqValue(page.m_boxXover[m == 0 ? EQ_BOX_HP : EQ_BOX_LP].GetValue())}};
                }
                return Values{{param(EQ_ITEM_FREQ + band), FreqValue(page.m_box[EQ_ITEM_FREQ + band].GetValue())},
                              {param(EQ_ITEM_GAIN + band), GainValue(page.m_box[EQ_ITEM_GAIN + band].GetValue())}};
            };
            rows.push_back(r);
            // Picked with a click, then a wheel notch over it.
            Row n = row("graph marker " + std::to_string(m) + " a wheel notch", items);
            Wheeled(
                n, [&graph] { return &graph; }, centre,
                [&graph, m, band, ch = a] { return m < 2 ? graph.FilterFreq(ch, m) : graph.BandGain(ch, band); },
                [&graph, centre] {
                    ev::Press(&graph, centre());
                    ev::Release(&graph, centre());
                    ev::Pump(1);
                });
            n.afterGesture = n.afterUndo = r.afterGesture;
            rows.push_back(n);
            // Picked with a click, then an arrow key.
            Row k = row("graph marker " + std::to_string(m) + " an arrow key", items);
            auto pick = [&graph, centre] {
                ev::Press(&graph, centre());
                ev::Release(&graph, centre());
                ev::Pump(1);
            };
            k.gesture = [&graph, pick] {
                pick();
                ev::Key(&graph, Qt::Key_Up);
                ev::Pump(2);
            };
            k.undo = [&graph, pick] {
                pick();
                ev::Key(&graph, Qt::Key_Down);
                ev::Pump(2);
            };
            k.afterGesture = k.afterUndo = r.afterGesture;
            rows.push_back(k);
            if (m < 2)
                continue;
            // A band's Q handle (the one inside the graph) dragged out and back.
            Row q = row("graph marker " + std::to_string(m) + " Q handle dragged", {{a, EQ_ITEM_Q + band}});
            Dragged(q, [&graph, pick] {
                pick();
                EXPECT_TRUE(graph.Model().QHandlesShown());
                bool right = true;
                RECT h = graph.Model().QHandleRect(true);
                if (h.right >= graph.width()) {
                    right = false;
                    h = graph.Model().QHandleRect(false);
                }
                const QPoint at((h.left + h.right) / 2, (h.top + h.bottom) / 2);
                EXPECT_EQ(graph.Model().MarkerAt(at.x(), at.y()), -1) << "no marker under the handle";
                const QPoint out(right ? 1 : -1, 0);
                return DragPlan{&graph, at, at + 40 * out, at + 6 * out};
            });
            q.afterGesture = [&, band, before = Base(a, 4 * band + 3)] {
                const double now = graph.BandQ(a, band);
                return Values{{param(EQ_ITEM_Q + band), now == QOf(before) ? before : QValue(now)}};
            };
            rows.push_back(q);
        }
        RunRows(rows);
        ExpectPageItemsCovered(a, a);
    });
}

// ---- The channel page: every channel edited, a channel of the other profile linked ----

TEST_F(LinkedChannels, ChannelPageControls)
{
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(Ready(w));
            CWinChan& page = w.m_pageChannel;
            CWinDelay& volGroup = *w.m_pageVolGroup;
            // Lock Out released, so that a type button opens the role menu.
            ev::Click(page.m_btnFunction[CHAN_BTN_LOCK], 2);
            ASSERT_EQ(page.m_btnFunction[CHAN_BTN_LOCK].Check(), CHECK_ON);

            auto volLetter = [&volGroup](int ch) -> CGDI_Button& { return volGroup.m_panel[ch].m_btn[1]; };
            std::vector<Row> rows;
            // Rows of a control: linked through a group, and through the volume group's letters
            // where the item's road passes its edits on there.
            auto add = [&](Row r, int item) {
                const PageValueRoute route = RouteOfPageValue(PAGE_VALUE_CHANNEL_PAGE, item);
                r.items = {{PAGE_VALUE_CHANNEL_PAGE, item}};
                r.prepare = [&page, ch = r.a] {
                    ev::Click(page.m_btnSelect[ch], 2);
                    EXPECT_EQ(page.m_nCurChannel, ch);
                };
                r.link = Link::Group;
                const std::string name = r.name;
                r.name = "channel page: " + name + ", linked by a group";
                rows.push_back(r);
                if (route.volGroupSlot >= 0) {
                    r.link = Link::Letters;
                    r.letter = volLetter;
                    r.name = "channel page: " + name + ", linked by a volume-group letter";
                    rows.push_back(r);
                }
            };
            for (int item = 0; item < kItemsLooked; ++item) {
                const PageValueRoute route = RouteOfPageValue(PAGE_VALUE_CHANNEL_PAGE, item);
                if (route.kind == PageRouteKind::None || route.channel < 0)
                    continue;  // the master controls and unit-wide switches edit no channel
                const int a = route.channel, b = (a + 3) % OUTPUT_CHANNELS;
                const std::string ch = "CH" + std::to_string(a + 1);
                Row r;
                r.a = a;
                r.b = b;
                const u16 level = Base(a, SLOT_LEVEL);
                const int levelParam = ParamOf(a, SLOT_LEVEL);
                if (item >= CHAN_ITEM_LEVEL && item < CHAN_ITEM_LEVEL + OUTPUT_CHANNELS) {
                    r.name = ch + " level typed";
                    Typed(r, w, page.m_boxLevel[a], QStringLiteral("-12.5"));
                    r.afterGesture = [levelParam, level] {
                        return Values{{levelParam, LevelValue(-12.5, level >= kPhase0)}};
                    };
                    add(r, item);
                    // The level's fader edits the same item.
                    Row f;
                    f.a = a;
                    f.b = b;
                    f.name = ch + " level fader dragged";
                    CEQ_G_1& fader = page.m_faderLevel[a];
                    const bool up = FollowerAhead(a, b, SLOT_LEVEL);
                    Dragged(f, [&fader, up] { return FaderPlan(fader, false, up); });
                    f.afterGesture = [&page, a, levelParam, level] {
                        return Values{{levelParam, LevelValue(page.m_boxLevel[a].GetValue(), level >= kPhase0)}};
                    };
                    add(f, item);
                    Row fw = f;
                    fw.name = ch + " level fader a wheel notch";
                    fw.linkedBack = false;
                    WheeledFader(fw, fader);
                    fw.afterUndo = fw.afterGesture;
                    add(fw, item);
                    Row bw = r;
                    bw.name = ch + " level box a wheel notch";
                    WheeledBox(bw, page.m_boxLevel[a], levelParam,
                               [level](double dB) { return LevelValue(dB, level >= kPhase0); });
                    bw.afterUndo = bw.afterGesture;
                    add(bw, item);
                } else if (item >= CHAN_ITEM_DELAY && item < CHAN_ITEM_DELAY + OUTPUT_CHANNELS) {
                    const double ms = a % 2 ? 19.3 : 1.2;  // a step that takes no follower to a limit
                    r.name = ch + " delay typed";
                    Typed(r, w, page.m_boxDelay[a], QString::number(ms));
                    r.afterGesture = [a, ms] { return Values{{ParamOf(a, SLOT_DELAY), DelayMicros(SamplesOfMs(ms))}}; };
                    add(r, item);
                    Row bw = r;
                    bw.name = ch + " delay box a wheel notch";
                    CMy_Edit_0& box = page.m_boxDelay[a];
                    WheeledBox(bw, box, ParamOf(a, SLOT_DELAY), [&box](double) { return DelayMicros(box.RawValue()); });
                    bw.afterUndo = bw.afterGesture;
                    add(bw, item);
                } else if (item >= CHAN_ITEM_PHASE && item < CHAN_ITEM_PHASE + OUTPUT_CHANNELS) {
                    r.name = ch + " phase clicked";
                    Clicked(r, page.m_btnPhase[a]);
                    r.afterGesture = [levelParam, level] { return Values{{levelParam, PhaseFlipped(level)}}; };
                    add(r, item);
                } else if (item >= CHAN_ITEM_MUTE && item < CHAN_ITEM_MUTE + OUTPUT_CHANNELS) {
                    r.name = ch + " mute clicked";
                    Clicked(r, page.m_btnMute[a]);
                    r.afterGesture = [a, m = Base(a, SLOT_MUTE)] {
                        return Values{{ParamOf(a, SLOT_MUTE), static_cast<u16>(m ? 0 : 1)}};
                    };
                    add(r, item);
                } else if (item >= CHAN_ITEM_TYPE && item < CHAN_ITEM_TYPE + OUTPUT_CHANNELS) {
                    // The role menu; the role chosen again to undo. A role brings its own crossover
                    // to the edited channel and passes nothing on.
                    r.name = ch + " speaker role chosen";
                    const int own = Base(a, kTypeSlot);
                    auto choose = [&page, a](int type) {
                        CWinChan::SetTypeMenuHookForTesting([type](QMenu& menu) -> QAction* {
                            std::vector<QMenu*> menus{&menu};
                            while (!menus.empty()) {
                                QMenu* m = menus.back();
                                menus.pop_back();
                                for (QAction* act : m->actions()) {
                                    if (act->menu())
                                        menus.push_back(act->menu());
                                    else if (act->data().isValid() && act->data().toInt() == type)
                                        return act;
                                }
                            }
                            return nullptr;
                        });
                        ev::Click(page.m_btnType[a], 4);
                        CWinChan::SetTypeMenuHookForTesting(nullptr);
                    };
                    auto roleValues = [a](int type) {
                        const RoleCrossover role = RoleOf(type);
                        return Values{{ParamOf(a, kTypeSlot), static_cast<u16>(type)},
                                      {ParamOf(a, SLOT_HP_FREQ), static_cast<u16>(role.hp)},
                                      {ParamOf(a, SLOT_LP_FREQ), static_cast<u16>(role.lp)},
                                      {ParamOf(a, SLOT_HP_TYPE), kRoleHpCode},
                                      {ParamOf(a, SLOT_LP_TYPE), kRoleLpCode}};
                    };
                    r.gesture = [choose] { choose(kRoleChosen); };
                    r.undo = [choose, own] { choose(own); };
                    r.afterGesture = [roleValues] { return roleValues(kRoleChosen); };
                    r.afterUndo = [roleValues, own] { return roleValues(own); };
                    r.passesOn = false;
                    add(r, item);
                } else {
                    ADD_FAILURE() << "channel page item " << item << " has a route but no gesture";
                }
            }
            // The function buttons: those that edit channels get a row.
            for (int k = 0; k < static_cast<int>(std::size(page.m_btnFunction)); ++k) {
                if (k < CHAN_BTN_LINK_ACTIVE || k == CHAN_BTN_LINK_OUT)
                    continue;  // link groups are made, not edited: no value of a channel is edited
                switch (k) {
                case CHAN_BTN_RESET_OUT: {
                    // "Default": every channel takes its role of the default map with that role's
                    // crossover; a channel passes nothing to the one linked with it.
                    Row r;
                    r.name = "channel page: Reset Out, Default, CH1 and CH4 in a group";
                    r.a = 0;
                    r.b = 3;
                    r.passesOn = false;
                    r.gesture = [&page] { ev::Click(page.m_btnFunction[CHAN_BTN_RESET_OUT], 6); };
                    r.afterGesture = [this] {
                        Values v;
                        for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
                            const int role = kDefaultRoles[ch];
                            if (role == Base(ch, kTypeSlot))
                                continue;  // the role it plays already: nothing changes
                            const RoleCrossover c = RoleOf(role);
                            v[ParamOf(ch, kTypeSlot)] = static_cast<u16>(role);
                            v[ParamOf(ch, SLOT_HP_FREQ)] = static_cast<u16>(c.hp);
                            v[ParamOf(ch, SLOT_LP_FREQ)] = static_cast<u16>(c.lp);
                            v[ParamOf(ch, SLOT_HP_TYPE)] = kRoleHpCode;
                            v[ParamOf(ch, SLOT_LP_TYPE)] = kRoleLpCode;
                        }
                        return v;
                    };
                    rows.push_back(r);
                    break;
                }
                case CHAN_BTN_LOCK:     // the role menu opens or not
                case CHAN_BTN_UNIT_MS:  // the delay boxes' unit
                case CHAN_BTN_UNIT_CM:
                case CHAN_BTN_UNIT_INCH:
                case CHAN_BTN_3D:  // unit-wide switches: their routes name no channel
                case CHAN_BTN_DBB:
                case CHAN_BTN_MASTER_MUTE:
                case CHAN_BTN_BRIDGE:
                    break;
                default:
                    if (k >= CHAN_BTN_LINK_ACTIVE && k <= CHAN_BTN_SYSTEM)
                        break;  // toggles without an action
                    ADD_FAILURE() << "channel page function button " << k << " has no row and no reason for none";
                }
            }
            RunRows(rows);
            for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
                ExpectPageItemsCovered(PAGE_VALUE_CHANNEL_PAGE, ch);
        },
        [](CDialog& d) {
            // Reset Out's question is answered "Default".
            if (auto* box = dynamic_cast<CMyMessBox*>(&d)) {
                ev::Click(*box->m_btn[MESS_BOX_DEFAULT]);
                return;
            }
            d.EndDialog(IDCANCEL);
        });
}

// ---- The link windows: every strip's controls, a channel of the other profile on the same letter ----

TEST_F(LinkedChannels, LinkWindowControls)
{
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(Ready(w));
        CWinDelay& delayLink = *w.m_pageDelayLink;
        CWinDelay& volGroup = *w.m_pageVolGroup;
        CWinHL& hiLo = *w.m_pageHiLoGroup;
        // The delay window opens from the top bar; the other two have no opener and are shown
        // as a user of them would see them.
        ev::Click(w.m_btnTop[TB_DELAY_LINK], 2);
        volGroup.ShowWindow(SW_SHOW);
        hiLo.ShowWindow(SW_SHOW);
        ASSERT_TRUE(WaitUntil([&] { return delayLink.isVisible() && volGroup.isVisible() && hiLo.isVisible(); }));
        ASSERT_TRUE(WaitSettled());

        std::vector<Row> rows;
        std::set<Item> reachable;
        auto strip = [&](std::string window, int id, int a, int item, std::string control,
                         std::function<CGDI_Button&(int)> letter) {
            Row r;
            r.a = a;
            r.b = (a + 3) % OUTPUT_CHANNELS;
            r.link = Link::Letters;
            r.letter = std::move(letter);
            r.items = {{id, item}};
            r.name = window + " CH" + std::to_string(a + 1) + " " + control;
            reachable.insert({id, item});
            return r;
        };
        struct DelayWindow {
            CWinDelay* window;
            const char* name;
            int id;
        };
        for (const DelayWindow& dw : {DelayWindow{&delayLink, "DelayLink", kDelayLinkWindow},
                                      DelayWindow{&volGroup, "VolGroup", kVolGroupWindow}}) {
            CWinDelay& win = *dw.window;
            auto letter = [&win](int ch) -> CGDI_Button& { return win.m_panel[ch].m_btn[1]; };
            for (int a = 0; a < OUTPUT_CHANNELS; ++a) {
                CDelayChannelPanel& panel = win.m_panel[a];
                const int b = (a + 3) % OUTPUT_CHANNELS;
                if (panel.m_bShowDelay) {
                    const int delay = ParamOf(a, SLOT_DELAY);
                    Row k = strip(dw.name, dw.id, a, LINK_SECOND_ITEM + a, "delay knob dragged", letter);
                    const bool up = FollowerAhead(a, b, SLOT_DELAY);
                    Dragged(k, [&panel, up] { return FaderPlan(panel.m_faderDelay, false, up); });
                    k.afterGesture = [&panel, delay] {
                        return Values{{delay, DelayMicros(panel.m_faderDelay.RawValue())}};
                    };
                    rows.push_back(k);
                    Row kw = strip(dw.name, dw.id, a, LINK_SECOND_ITEM + a, "delay knob a wheel notch", letter);
                    WheeledFader(kw, panel.m_faderDelay);
                    kw.afterGesture = kw.afterUndo = k.afterGesture;
                    rows.push_back(kw);
                    for (int unitBox = 0; unitBox < static_cast<int>(std::size(panel.m_boxDelay)); ++unitBox) {
                        // A step that takes no follower to a limit, in the box's own unit.
                        double x = 0;
                        int samples = 0;
                        if (unitBox == DELAY_BOX_MS) {
                            x = a % 2 ? 19.3 : 1.2;
                            samples = SamplesOfMs(x);
                        } else if (unitBox == DELAY_BOX_INCH) {
                            x = a % 2 ? 262 : 16;
                            samples = SamplesOfInch(x);
                        } else if (unitBox == DELAY_BOX_CM) {
                            x = a % 2 ? 665 : 40;
                            samples = SamplesOfCm(x);
                        } else {
                            ADD_FAILURE() << "delay box " << unitBox << " has no gesture";
                            continue;
                        }
                        Row t = strip(dw.name, dw.id, a, LINK_SECOND_ITEM + a,
                                      "delay box " + std::to_string(unitBox) + " typed", letter);
                        Typed(t, win, panel.m_boxDelay[unitBox], QString::number(x));
                        t.afterGesture = [delay, samples] { return Values{{delay, DelayMicros(samples)}}; };
                        rows.push_back(t);
                        Row tw = strip(dw.name, dw.id, a, LINK_SECOND_ITEM + a,
                                       "delay box " + std::to_string(unitBox) + " a wheel notch", letter);
                        CMy_Edit_0& box = panel.m_boxDelay[unitBox];
                        WheeledBox(tw, box, delay, [&box](double) { return DelayMicros(box.RawValue()); });
                        tw.afterUndo = tw.afterGesture;
                        rows.push_back(tw);
                    }
                }
                if (panel.m_bShowLevel) {
                    const int levelParam = ParamOf(a, SLOT_LEVEL);
                    const u16 level = Base(a, SLOT_LEVEL);
                    Row k = strip(dw.name, dw.id, a, a, "level knob dragged", letter);
                    const bool up = FollowerAhead(a, b, SLOT_LEVEL);
                    Dragged(k, [&panel, up] { return FaderPlan(panel.m_faderLevel, false, up); });
                    k.afterGesture = [&panel, levelParam, level] {
                        const CEQ_G_1& knob = panel.m_faderLevel;
                        return Values{{levelParam, LevelValue(static_cast<double>(knob.RawValue()) / knob.Scale(),
                                                              level >= kPhase0)}};
                    };
                    rows.push_back(k);
                    Row kw = strip(dw.name, dw.id, a, a, "level knob a wheel notch", letter);
                    WheeledFader(kw, panel.m_faderLevel);
                    kw.afterGesture = kw.afterUndo = k.afterGesture;
                    rows.push_back(kw);
                    Row p = strip(dw.name, dw.id, a, a, "phase clicked", letter);
                    Clicked(p, panel.m_btn[DELAY_BUTTON_PHASE]);
                    p.afterGesture = [levelParam, level] { return Values{{levelParam, PhaseFlipped(level)}}; };
                    rows.push_back(p);
                }
            }
        }
        auto hiLoLetter = [&hiLo](int ch) -> CGDI_Button& { return hiLo.m_panel[ch].m_btnLink[0]; };
        for (int a = 0; a < OUTPUT_CHANNELS; ++a) {
            CHiLoChannelPanel& panel = hiLo.m_panel[a];
            const int b = (a + 3) % OUTPUT_CHANNELS;
            for (int side = HILO_SIDE_HP; side <= HILO_SIDE_LP; ++side) {
                const int slot = side == HILO_SIDE_HP ? SLOT_HP_FREQ : SLOT_LP_FREQ;
                const int item = side == HILO_SIDE_HP ? a : LINK_SECOND_ITEM + a;
                const int freq = ParamOf(a, slot);
                const std::string name = side == HILO_SIDE_HP ? "high-pass" : "low-pass";
                Row k = strip("HiLoGroup", kHiLoWindow, a, item, name + " knob dragged", hiLoLetter);
                const bool up = FollowerAhead(a, b, slot);
                CEQ_G_1& knob = panel.Knob(side);
                Dragged(k, [&knob, up] { return FaderPlan(knob, false, up); });
                k.afterGesture = [&panel, side, freq] { return Values{{freq, FreqValue(panel.Box(side).GetValue())}}; };
                rows.push_back(k);
                Row kw = strip("HiLoGroup", kHiLoWindow, a, item, name + " knob a wheel notch", hiLoLetter);
                WheeledFader(kw, knob);
                kw.afterGesture = kw.afterUndo = k.afterGesture;
                rows.push_back(kw);
                const int hz = side == HILO_SIDE_HP ? (a % 2 ? 150 : 100) : (a % 2 ? 11000 : 9000);
                Row t = strip("HiLoGroup", kHiLoWindow, a, item, name + " box typed", hiLoLetter);
                Typed(t, hiLo, panel.Box(side), QString::number(hz));
                t.afterGesture = [freq, hz] { return Values{{freq, FreqValue(hz)}}; };
                rows.push_back(t);
                Row tw = strip("HiLoGroup", kHiLoWindow, a, item, name + " box a wheel notch", hiLoLetter);
                WheeledBox(tw, panel.Box(side), freq, FreqValue);
                tw.afterUndo = tw.afterGesture;
                rows.push_back(tw);
            }
        }
        RunRows(rows);
        // Every value a strip shows has a row.
        for (const DelayWindow& dw : {DelayWindow{&delayLink, "DelayLink", kDelayLinkWindow},
                                      DelayWindow{&volGroup, "VolGroup", kVolGroupWindow}})
            for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
                if (dw.window->m_panel[ch].m_bShowLevel) {
                    EXPECT_TRUE(m_covered.count({dw.id, ch})) << dw.name << " level of CH" << ch + 1;
                }
                if (dw.window->m_panel[ch].m_bShowDelay) {
                    EXPECT_TRUE(m_covered.count({dw.id, LINK_SECOND_ITEM + ch})) << dw.name << " delay of CH" << ch + 1;
                }
            }
        for (int item = 0; item < LINK_SECOND_ITEM + OUTPUT_CHANNELS; ++item)
            EXPECT_TRUE(m_covered.count({kHiLoWindow, item})) << "HiLoGroup item " << item;
    });
}

}  // namespace
