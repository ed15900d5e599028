// The EQ page's rules without a window: items and their parameters, the Q a band is sent
// with, modes, Reset EQ, the bypass toggles, keyboard order and the layout.
#include "controls/value_box_logic.h"
#include "pages/eq/eq_item_values.h"
#include "pages/eq/eq_items.h"
#include "pages/eq/eq_layout.h"
#include "pages/eq/eq_modes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EqItems, ParametersOfEveryItem)
{
    // The register map: band b of channel ch at 2044 + 124 ch + 4 b (type, frequency, gain,
    // Q); the crossovers two per channel, the limiter four per channel.
    struct Case {
        int channel, item, param;
        EqItemKind kind;
    } cases[] = {
        {0, 0, 2045, EqItemKind::BandFreq},
        {0, 30, 2165, EqItemKind::BandFreq},
        {15, 0, 3905, EqItemKind::BandFreq},
        {15, 30, 4025, EqItemKind::BandFreq},
        {2, 31, 2295, EqItemKind::BandQ},
        {2, 61, 2415, EqItemKind::BandQ},
        {2, 62, 2294, EqItemKind::BandGain},
        {2, 92, 2414, EqItemKind::BandGain},
        {7, 93, 1995, EqItemKind::HpFreq},
        {7, 94, 1994, EqItemKind::HpType},
        {7, 96, 2027, EqItemKind::LpFreq},
        {7, 97, 2026, EqItemKind::LpType},
        {7, 99, 1947, EqItemKind::LimThreshold},
        {7, 100, 1945, EqItemKind::LimAttack},
        {7, 101, 1946, EqItemKind::LimRelease},
        {7, 95, 0, EqItemKind::None},
        {7, 98, 0, EqItemKind::None},
        {7, 102, 0, EqItemKind::None},
        {7, 118, 0, EqItemKind::None},
        {7, -1, 0, EqItemKind::None},
        {16, 0, 0, EqItemKind::BandFreq},
        {-1, 93, 0, EqItemKind::HpFreq},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqItemParam(c.channel, c.item), c.param) << c.channel << "/" << c.item;
        EXPECT_EQ(EqItemKindOf(c.item), c.kind) << c.item;
    }
    EXPECT_EQ(EqItemBand(0), 0);
    EXPECT_EQ(EqItemBand(45), 14);
    EXPECT_EQ(EqItemBand(92), 30);
    EXPECT_EQ(EqItemBand(93), -1);
    // The main window copies an edit to the linked channels by these fields.
    EXPECT_EQ(EqItemSlot(EQ_ITEM_FREQ + 3), 13);
    EXPECT_EQ(EqItemSlot(EQ_ITEM_GAIN + 3), 14);
    EXPECT_EQ(EqItemSlot(EQ_ITEM_Q + 3), 15);
    EXPECT_EQ(EqItemSlot(EQ_ITEM_HP_FREQ), 129);
    EXPECT_EQ(EqItemSlot(EQ_ITEM_LP_TYPE), 127);
    EXPECT_EQ(EqItemSlot(EQ_ITEM_LIM_RELEASE), 135);
    EXPECT_EQ(EqItemSlot(EQ_ITEM_HP_SLOPE), -1);
}

TEST(EqItems, BandQIsSentAsTheTableHoldsItUnlessItChanged)
{
    struct Case {
        double graphQ;
        u16 table, sent;
    } cases[] = {
        {7.6, 0x8960, 0x8960},   // 7.6 as the unit holds it
        {8.01, 0x8960, 0x89E1},  // moved to the grid's 8.01: 8010 / 3.1666... = 2529.47
        {7.6, 0x8961, 0x8960},   // 0x8961 decodes to 7.6031...: the 7.6 of the graph is new
        {DecodeQ(7), 7, 7},      // hundredths without bit 15, as the page shows a report
        {0.0, 0x8000, 0x8000},   // a reported Q of 0 stays 0
        {0.0, 0, 0},
        {1.0, 0x8960, 0x813B},  // 1000 / 3.1666... = 315.79
    };
    for (const Case& c : cases)
        EXPECT_EQ(BandQValue(c.graphQ, c.table), c.sent) << c.graphQ << " " << c.table;
}

// What a change on the graph sends for each item of its marker: the table's value where the
// graph holds what that value shows as, the press's where the graph is back at what it held
// then, the new value otherwise. Worked cases: 40.3 Hz (0x8193) shows as 40, +25 dB (750) as 20.
TEST(EqItemValues, GraphItemsKeepWhatTheGraphLeftAlone)
{
    GraphPress press;
    press.channel = 2;
    press.count = 3;
    const int items[3] = {EQ_ITEM_FREQ + 3, EQ_ITEM_Q + 3, EQ_ITEM_GAIN + 3};
    const GraphHeld held[3] = {{40, 0x8193}, {0.9975, 0x813B}, {20, 750}};
    for (int i = 0; i < 3; ++i) {
        press.items[i] = items[i];
        press.held[i] = held[i];
    }
    EXPECT_EQ(press.Find(2, EQ_ITEM_GAIN + 3), &press.held[2]);
    EXPECT_EQ(press.Find(3, EQ_ITEM_GAIN + 3), nullptr);  // another channel
    EXPECT_EQ(press.Find(2, EQ_ITEM_GAIN + 4), nullptr);  // another band
    EXPECT_EQ(GraphPress{}.Find(-1, -1), nullptr);

    struct Case {
        double graph;
        GraphHeld table;
        const GraphHeld* atPress;
        u16 encoded, sent;
    } cases[] = {
        {40, {40, 0x8193}, nullptr, 0x8190, 0x8193},         // left alone: the table's
        {20, {20, 750}, nullptr, 700, 750},                  // +25 dB stays
        {41, {40, 0x8193}, &press.held[0], 0x819A, 0x819A},  // moved: the new value
        {40, {47, 0x81D6}, &press.held[0], 0x8190, 0x8193},  // back at the press
        {20, {12.5, 625}, &press.held[2], 700, 750},         // back at the press
        {19.9, {12.5, 625}, &press.held[2], 699, 699},       // elsewhere
        {12.5, {12.5, 625}, &press.held[2], 625, 625},       // the table first
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphItemValue(c.graph, c.table, c.atPress, c.encoded), c.sent) << c.graph;
}

TEST(EqModes, CheckTypesCaptionsQuestionsAndConversions)
{
    EXPECT_EQ(EqModeOfCheck(1), EqMode::Graphic);
    EXPECT_EQ(EqModeOfCheck(2), EqMode::Parametric);
    EXPECT_EQ(CheckOfEqMode(EqMode::Graphic), 1);
    EXPECT_EQ(CheckOfEqMode(EqMode::Parametric), 2);
    EXPECT_EQ(std::string(Text(EqModeCaption(EqMode::Graphic), 0, LANG_EN)), "GEQ");
    EXPECT_EQ(std::string(Text(EqModeCaption(EqMode::Parametric), 0, LANG_EN)), "PEQ");
    EXPECT_EQ(std::string(Text(EqModeQuestion(EqMode::Graphic), 0, LANG_EN)),
              "Whether the P.EQ mode convert to G.EQ mode?");
    EXPECT_EQ(std::string(Text(EqModeQuestion(EqMode::Parametric), 0, LANG_EN)),
              "Whether the G.EQ mode convert to P.EQ mode?");
    EXPECT_FALSE(BandBoxesEditable(EqMode::Graphic));
    EXPECT_TRUE(BandBoxesEditable(EqMode::Parametric));

    double q[EQ_BANDS];
    for (int b = 0; b < EQ_BANDS; ++b)
        q[b] = 0.5 + b;
    ConvertBandQs(EqMode::Parametric, q);
    EXPECT_EQ(q[0], 0.5);
    EXPECT_EQ(q[30], 30.5);
    ConvertBandQs(EqMode::Graphic, q);
    for (double v : q)
        EXPECT_EQ(v, 7.6);
}

TEST(EqReset, BandsAndCrossoversBySpeakerType)
{
    const int iso[EQ_BANDS] = {20,   25,   32,   40,   50,   63,    80,    100,   125,  160,  200,
                               250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                               3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    struct Case {
        int type, hp, lp;
    } cases[] = {
        {0, 20, 20000},  {1, 5000, 20000}, {3, 50, 250},    {15, 50, 250},
        {16, 50, 5000},  {24, 200, 5000},  {29, 21, 50},    {31, 250, 20000},
        {32, 20, 20000}, {33, 20, 20000},  {34, 20, 20000}, {65535, 20, 20000},  // no row of their own
    };
    for (const Case& c : cases) {
        const EqResetValues r = ResetEqValues(c.type);
        EXPECT_EQ(r.hpFreq, c.hp) << c.type;
        EXPECT_EQ(r.lpFreq, c.lp) << c.type;
        EXPECT_EQ(r.q, 7.6);
        EXPECT_EQ(r.gain, 0.0);
        for (int b = 0; b < EQ_BANDS; ++b)
            EXPECT_EQ(r.freq[b], iso[b]) << b;
    }
}

TEST(EqBypass, TogglesFollowTheGains)
{
    double gains[EQ_BANDS] = {};
    EqBypassView v = BypassView(gains);
    EXPECT_TRUE(v.eqBypassOn);
    EXPECT_FALSE(v.eqEnabled);
    for (bool on : v.bandOn)
        EXPECT_TRUE(on);
    gains[9] = 0.1;
    v = BypassView(gains);
    EXPECT_FALSE(v.bandOn[9]);
    EXPECT_TRUE(v.bandOn[8]);
    EXPECT_FALSE(v.eqBypassOn);
    EXPECT_TRUE(v.eqEnabled);
    gains[9] = -20;
    EXPECT_FALSE(BypassView(gains).bandOn[9]);
}

TEST(EqBypass, BandAndEqBypassShareTheSavedGains)
{
    double gains[EQ_BANDS] = {};
    double saved[EQ_BANDS] = {};
    for (int b = 0; b < EQ_BANDS; ++b)
        gains[b] = (b % 7) - 3.0;  // band 3 is already 0
    // Band 5 bypassed by its own toggle, then given back.
    gains[5] = ToggleBandBypass(true, gains[5], saved[5]);
    EXPECT_EQ(gains[5], 0);
    EXPECT_EQ(saved[5], 2);
    EXPECT_EQ(ToggleBandBypass(false, gains[5], saved[5]), 2);
    // A band at 0 bypassed and given back stays at 0.
    EXPECT_EQ(ToggleBandBypass(false, ToggleBandBypass(true, 0.0, saved[3]), saved[3]), 0);
    // Band 5 bypassed again, then the whole EQ on and off: band 5 saved its 0 and stays there.
    gains[5] = ToggleBandBypass(true, gains[5], saved[5]);
    ToggleEqBypass(true, gains, saved);
    for (int b = 0; b < EQ_BANDS; ++b)
        EXPECT_EQ(gains[b], 0) << b;
    ToggleEqBypass(false, gains, saved);
    for (int b = 0; b < EQ_BANDS; ++b)
        EXPECT_EQ(gains[b], b == 5 ? 0 : (b % 7) - 3.0) << b;
}

TEST(EqNavigation, OrderOverTheItems)
{
    const EqGroupsEditable parametric{};
    const EqGroupsEditable graphic{false, false, true};
    struct Case {
        const char* what;
        int last, delta;
        bool geq;
        int item, lastAfter;
    } cases[] = {
        {"next frequency box", 4, +1, false, 5, 5},
        {"last frequency to first Q", 30, +1, false, 31, 31},
        {"last gain to the high-pass box", 92, +1, false, 93, 93},
        {"high-pass box to its type", 93, +1, true, 94, 94},
        {"slope to the low-pass box", 95, +1, true, 96, 96},
        {"threshold, parked but reachable", 98, +1, true, 99, 99},
        {"release combo leaves forward", 101, +1, false, -1, 0},
        {"after leaving, the next Tab skips item 0", 0, +1, false, 1, 1},
        {"in graphic EQ on to the first gain", 0, +1, true, 62, 62},
        {"graphic EQ: last gain", 91, +1, true, 92, 92},
        {"graphic EQ: Left from the first gain leaves", 62, -1, true, -1, 101},
        {"parametric: Left from the first gain to the last Q", 62, -1, false, 61, 61},
        {"Left from the first frequency leaves", 0, -1, false, -1, 101},
        {"Left from the high-pass box to the last gain", 93, -1, true, 92, 92},
        {"Left from the release combo", 101, -1, true, 100, 100},
    };
    for (const Case& c : cases) {
        const EqFocusStep s = NextEqFocus(c.last, c.delta, c.geq ? graphic : parametric);
        EXPECT_EQ(s.item, c.item) << c.what;
        EXPECT_EQ(s.lastItem, c.lastAfter) << c.what;
    }
    // A full round of Tabs in graphic EQ: the gains, the crossovers, the limiter, out.
    int last = 0, steps = 0, leaves = 0;
    std::string order;
    for (int i = 0; i < 45; ++i) {
        const EqFocusStep s = NextEqFocus(last, +1, graphic);
        last = s.lastItem;
        ++steps;
        if (s.item < 0) {
            ++leaves;
            break;
        }
        if (s.item < 62)
            order += "!";
    }
    EXPECT_EQ(order, "");
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(steps, 31 + 9 + 1);
    // With the limiter's controls parked off the page its three items are passed over, both
    // ways: forward the focus leaves the page, backward it lands on the low-pass slope.
    EqGroupsEditable parked = graphic;
    parked.limiter = false;
    const EqFocusStep out = NextEqFocus(EQ_ITEM_LP_SLOPE, +1, parked);
    EXPECT_EQ(out.item, -1);
    EXPECT_EQ(out.lastItem, 0);
    const EqFocusStep back = NextEqFocus(EQ_ITEM_LAST, -1, parked);
    EXPECT_EQ(back.item, EQ_ITEM_LP_SLOPE);
    EXPECT_EQ(NextEqFocus(EQ_ITEM_LP_FREQ, +1, parked).item, EQ_ITEM_LP_TYPE);
}

TEST(EqLayout, DesignSizeAndScaled)
{
    const EqLayout d = ComputeEqLayout(1, 1, 1);
    EXPECT_EQ(d.graph, (RECT{234, 0, 1266, 322}));
    EXPECT_EQ(d.bandLabel[0], (RECT{248, 337, 280, 354}));
    EXPECT_EQ(d.freqBox[30], (RECT{1238, 510, 1270, 527}));
    EXPECT_EQ(d.qBox[1], (RECT{281, 530, 313, 547}));
    EXPECT_EQ(d.gainBox[2], (RECT{314, 550, 346, 567}));
    EXPECT_EQ(d.fader[0], (RECT{259, 364, 270, 496}));
    EXPECT_EQ(d.bandBypass[30], (RECT{1247, 573, 1261, 587}));
    EXPECT_EQ(d.rowLabel[3], (RECT{216, 550, 248, 567}));
    EXPECT_EQ(d.eqButton[1], (RECT{79, 557, 143, 583}));
    EXPECT_EQ(d.xoverLabel[4], (RECT{128, 384, 201, 402}));
    EXPECT_EQ(d.xoverBox[0], (RECT{34, 425, 107, 443}));
    EXPECT_EQ(d.combo[1], (RECT{34, 513, 109, 532}));  // the face of skin style 4: 75 x 19
    EXPECT_EQ(d.region[4], (EqPoint{233, 0}));
    EXPECT_EQ(d.region[6], (EqPoint{1279, 598}));
    EXPECT_EQ(d.xoverLabelFont[0], 14);
    EXPECT_EQ(d.xoverLabelFont[1], 12);
    EXPECT_EQ(d.comboItemFont[0], 14);  // the type combos as the slope combos beside them
    EXPECT_EQ(d.comboItemFont[1], 14);
    EXPECT_EQ(d.comboDropHeight[0], 150);  // face and list: the list drops below the face

    // A window of 1600 x 900: sx = 1.2510, sy = 1.2363, s = the smaller.
    const double sx = 1600.0 / 1279, sy = 900.0 / 728, s = sy;
    const EqLayout L = ComputeEqLayout(sx, sy, s);
    EXPECT_EQ(L.graph, (RECT{292, 0, 1583, 398}));          // 234 sx = 292.7; 1032 sx + 292 = 1583.0; 322 sy = 398.1
    EXPECT_EQ(L.bandLabel[1], (RECT{351, 416, 390, 437}));  // 281 sx = 351.5; 32 s = 39.6; 337 sy = 416.6; 17 s = 21.0
    EXPECT_EQ(L.fader[0], (RECT{324, 450, 337, 613}));  // 259 sx = 324.0; 11 s = 13.6; 364 sy = 450.0; 132 s = 163.2
    EXPECT_EQ(L.region[1], (EqPoint{272, 440}));        // 218 sx = 272.7; 356 sy = 440.1
    EXPECT_EQ(L.boxFont, 12);                           // 10 s = 12.4
    // The limiter's controls stay parked at any scale.
    for (const EqLayout* l : {&d, &L}) {
        for (int i : {8, 9, 10, 11})
            EXPECT_EQ(l->xoverLabel[i], (RECT{128, -1000, 201, -982})) << i;
        EXPECT_EQ(l->xoverBox[2], (RECT{128, -1000, 201, -982}));
        EXPECT_EQ(l->xoverBox[3], (RECT{128, -1000, 201, -982}));
        EXPECT_EQ(l->combo[4], (RECT{128, -1000, 201, -982}));
    }
}

// What each box of the page shows when it is created, through the box's own display rules:
// a wrong display type, divisor or format in the set-up shows here as a wrong text.
TEST(EqLayout, BoxesShowTheirStartValues)
{
    const auto shown = [](const EqBoxSetUp& setUp, double value) {
        ValueBoxState box;
        box.m_nMin = setUp.min;
        box.m_nMax = setUp.max;
        box.m_nDisplayType = setUp.type;
        box.m_strFormat = QString::fromUtf8(setUp.format);
        box.m_nDivisor = setUp.divisor;
        box.m_nValue = box.DisplayToRaw(value, QString());
        return box.ShownText().toStdString();
    };
    EXPECT_EQ(shown(EQ_XOVER_BOX_SETUP[EQ_BOX_HP], EQ_XOVER_BOX_SETUP[EQ_BOX_HP].value), "OFF");  // 19 Hz
    EXPECT_EQ(shown(EQ_XOVER_BOX_SETUP[EQ_BOX_LP], EQ_XOVER_BOX_SETUP[EQ_BOX_LP].value), "20000Hz");
    EXPECT_EQ(shown(EQ_XOVER_BOX_SETUP[EQ_BOX_THRESHOLD], EQ_XOVER_BOX_SETUP[EQ_BOX_THRESHOLD].value), "-30.0 dBu");
    EXPECT_EQ(shown(EQ_XOVER_BOX_SETUP[EQ_BOX_ATTACK], EQ_XOVER_BOX_SETUP[EQ_BOX_ATTACK].value), "0.3ms");
    EXPECT_EQ(shown(EQ_BAND_FREQ_BOX, 20), "20");  // the first and last ISO bands
    EXPECT_EQ(shown(EQ_BAND_FREQ_BOX, 20000), "20000");
    // The graphic Q 7.6 lies between the Q grid's steps 7.588 and 8.010: the box takes the step at or above it.
    EXPECT_EQ(shown(EQ_BAND_Q_BOX, EQ_BAND_Q_BOX.value), "8.010");
    EXPECT_EQ(shown(EQ_BAND_GAIN_BOX, EQ_BAND_GAIN_BOX.value), "0.0");
    EXPECT_EQ(shown(EQ_BAND_GAIN_BOX, -12.5), "-12.5");  // the gain in tenths of a dB
}

}  // namespace
