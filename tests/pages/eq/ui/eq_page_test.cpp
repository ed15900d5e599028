// The EQ page on the offscreen platform, embedded in a stand-in for the main window that
// stores every WM_PAGE_VALUE the way the main window does (GetItemValue, then SetParam into
// the channel's parameter). Driven with real mouse and key events; what reaches the
// parameter table, what the page shows and what it draws.
#include "controls/graph/graph_frequency_grid.h"
#include "controls/skins/ui/skin_painter.h"
#include "controls/ui/mem_dc.h"
#include "device/params/param_store.h"
#include "pages/eq/eq_item_values.h"
#include "pages/eq/ui/eq_page.h"
#include "pages/page_messages.h"
#include "platform/message_box_host.h"
#include "support/box_keys.h"
#include "support/recording_parent.h"
#include "support/widget_events.h"
#include "text/lang_text.h"
#include "text/text_table.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Stored {
    int channel, item, value;
    friend bool operator==(const Stored&, const Stored&) = default;
};
std::ostream& operator<<(std::ostream& os, const Stored& s)
{
    return os << "{ch " << s.channel << ", item " << s.item << ", value " << s.value << "}";
}

// The main window's side of WM_PAGE_VALUE: pull the value, store it with its send flag.
class MainStandIn : public RecordingParent {
public:
    MainStandIn() : RecordingParent(1279, 728) { setWindowFlags(Qt::FramelessWindowHint); }
    CWin_EQ* page = nullptr;
    std::vector<Stored> stored;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        RecordingParent::OnMessage(msg, wParam, lParam);
        if (msg == WM_PAGE_VALUE && page) {
            const int ch = static_cast<int>(wParam);
            const int item = static_cast<int>(lParam);
            const int v = page->GetItemValue(item);
            stored.push_back({ch, item, v});
            if (const int p = EqItemParam(ch, item))
                SetParam(p, static_cast<std::uint16_t>(v));
        }
        return 1;
    }
};

// Answers the page's questions from a script and records them.
class ScriptedBoxes : public MessageBoxHost {
public:
    int Show(const MessageBoxRequest& r) override
    {
        asked.push_back(r.text + " | " + r.caption);
        if (answers.empty())
            return with ? with(r) : IDNO;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<int> answers;
    std::vector<std::string> asked;
    std::function<int(const MessageBoxRequest&)> with;  // answers when the queue is empty
};

struct EqPage : ::testing::Test {
    MainStandIn main;
    CMemDcClass back;
    CWin_EQ* page = nullptr;
    ScriptedBoxes boxes;
    std::int8_t savedLanguage = LANG_EN;

    void SetUp() override
    {
        savedLanguage = g_Language.load();
        g_Language = LANG_EN;
        SetMessageBoxHost(&boxes);
        LoadParamDefaults();
        g_LiveSend = 1;
        back.Create(nullptr, 0, 0, 1279, 728);
        {
            QPainter p(&back.m_dc.Image());
            QLinearGradient g(0, 0, 0, 728);
            g.setColorAt(0, SkinColours::Page.lighter(120));
            g.setColorAt(1, SkinColours::Page);
            p.fillRect(QRect(0, 0, 1279, 728), g);
        }
        page = new CWin_EQ;
        main.page = page;
        page->Create(&main, CDialog::Style::Child);
        page->m_pBackDC = &back.m_dc;
        page->m_nChannel = 0;
        page->ShowWindow(SW_SHOW);
        main.show();
        page->MoveWindow(0, 130, 1279, 598, FALSE);
        for (int item = 0; item <= EQ_TEXT_ITEM_LAST; ++item)
            page->RefreshText(item);
        page->SelectChannel(0);
        ev::Pump(3);
        main.seen.clear();
        main.stored.clear();
    }
    void TearDown() override
    {
        SetMessageBoxHost(nullptr);
        g_Language = savedLanguage;
    }

    CZor_ScopeALL& Graph() { return page->m_graph; }
    // A value the unit reported: in the table first, then shown, as the main window does.
    void Report(int item, int value, int channel)
    {
        g_Param[EqItemParam(channel, item)].value = static_cast<std::uint16_t>(value);
        page->ShowItemValue(item, value, channel);
    }
    u16 Table(int channel, int item) { return g_Param[EqItemParam(channel, item)].value.load(); }
    bool Flagged(int channel, int item) { return g_Param[EqItemParam(channel, item)].dirty.load() != 0; }
    std::vector<int> StoredItems() const
    {
        std::vector<int> items;
        for (const Stored& s : main.stored)
            items.push_back(s.item);
        return items;
    }
    void Parametric()
    {
        boxes.answers.push_back(IDYES);
        ev::Click(page->m_btnEq[EQ_BUTTON_MODE], 3);
        ASSERT_TRUE(!Graph().IsGraphicMode());
        main.stored.clear();
    }
    QPoint MarkerCentre(int marker)
    {
        const RECT r = Graph().Model().MarkerRect(marker);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

TEST_F(EqPage, LaidOutInGraphicModeWithTheLimiterParked)
{
    EXPECT_EQ(page->geometry(), QRect(0, 130, 1279, 598));
    EXPECT_EQ(Graph().geometry(), QRect(234, 0, 1032, 322));
    EXPECT_EQ(page->m_box[EQ_ITEM_GAIN + 4].geometry(), QRect(380, 550, 32, 17));
    EXPECT_EQ(page->m_fader[30].geometry(), QRect(1249, 364, 11, 132));
    EXPECT_EQ(page->m_combo[EQ_COMBO_HP_SLOPE].geometry(), QRect(34, 513, 75, 19));
    // Start values: third-octave bands, Q 7.6, gains 0, high-pass at 19 Hz, low-pass 20 kHz.
    EXPECT_EQ(page->m_box[EQ_ITEM_FREQ + 2].ShownText(), "32");
    EXPECT_EQ(page->m_box[EQ_ITEM_Q + 2].ShownText(), "8.010");  // the Q grid's step at 7.6
    EXPECT_EQ(page->m_box[EQ_ITEM_GAIN + 2].ShownText(), "0.0");
    EXPECT_EQ(page->m_boxXover[EQ_BOX_HP].ShownText(), "OFF");
    EXPECT_EQ(page->m_boxXover[EQ_BOX_LP].ShownText(), "20000Hz");
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_MODE].Check(), 1);
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_MODE].GetWindowText(), "GEQ");
    EXPECT_EQ(page->m_box[EQ_ITEM_FREQ].Editable(), 0);
    EXPECT_EQ(page->m_box[EQ_ITEM_Q].Editable(), 0);
    EXPECT_EQ(page->m_box[EQ_ITEM_GAIN].Editable(), 1);
    EXPECT_TRUE(Graph().IsGraphicMode());
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_BYPASS].Check(), CHECK_ON);
    EXPECT_FALSE(Graph().IsEqEnabled());
    // Texts and lists.
    EXPECT_EQ(page->m_lblXover[0].GetWindowText(), "High-pass");
    EXPECT_EQ(page->m_lblXover[11].GetWindowText(), "Re.Time:");
    EXPECT_EQ(page->m_lblRow[3].GetWindowText(), "Gain");
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_RESET].GetWindowText(), "Reset EQ");
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_BYPASS].GetWindowText(), "RestoreEQ");
    ASSERT_EQ(page->m_combo[EQ_COMBO_HP_TYPE].GetCount(), 3);
    EXPECT_EQ(page->m_combo[EQ_COMBO_HP_TYPE].itemText(2), "Butter_w");
    EXPECT_EQ(page->m_combo[EQ_COMBO_LP_SLOPE].GetCount(), 9);
    EXPECT_EQ(page->m_combo[EQ_COMBO_RELEASE].itemText(5), "Atk*32");
    // The default image: Butterworth 24 dB on both sides.
    EXPECT_EQ(page->m_combo[EQ_COMBO_HP_TYPE].GetCurSel(), 2);
    EXPECT_EQ(page->m_combo[EQ_COMBO_HP_SLOPE].GetCurSel(), 3);

    // A larger window: everything moves, the limiter stays parked.
    page->m_dScaleX = 1600.0 / 1279;
    page->m_dScaleY = 900.0 / 728;
    page->m_dScale = page->m_dScaleY;
    page->MoveWindow(0, 160, 1600, 740, FALSE);
    EXPECT_EQ(Graph().geometry(), QRect(292, 0, 1291, 398));
    EXPECT_EQ(Graph().Model().m_dScale, 900.0 / 728);
    for (QWidget* w : std::initializer_list<QWidget*>{&page->m_boxXover[2], &page->m_boxXover[3], &page->m_lblXover[8],
                                                      &page->m_lblXover[11], &page->m_combo[4]})
        EXPECT_EQ(w->geometry(), QRect(128, -1000, 73, 18));
    // The window region leaves the top left to the channel page.
    EXPECT_FALSE(page->mask().contains(QPoint(100, 100)));
    EXPECT_TRUE(page->mask().contains(QPoint(100, 500)));
    EXPECT_TRUE(page->mask().contains(QPoint(400, 100)));
}

// One table of the current channel's items: a value the unit reports, shown, then read back
// as the main window reads it.
TEST_F(EqPage, ItemsRoundTrip)
{
    struct Case {
        const char* what;
        int item, reported, read;
    } cases[] = {
        {"20 Hz", EQ_ITEM_FREQ + 0, 0x80C8, 0x80C8},
        {"63 Hz", EQ_ITEM_FREQ + 5, 0x8276, 0x8276},
        {"1 kHz", EQ_ITEM_FREQ + 17, 1000, 1000},
        {"20 kHz", EQ_ITEM_FREQ + 30, 20000, 20000},
        {"Q 7.6 as the unit holds it (the box shows 8.01)", EQ_ITEM_Q + 3, 0x8960, 0x8960},
        {"Q between the grid's steps", EQ_ITEM_Q + 4, 0x8961, 0x8961},
        {"Q in hundredths", EQ_ITEM_Q + 5, 7, 7},
        {"Q 1.0", EQ_ITEM_Q + 6, 0x813B, 0x813B},
        {"Q 28.852", EQ_ITEM_Q + 7, 0xA397, 0xA397},
        {"gain -20 dB", EQ_ITEM_GAIN + 0, 300, 300},
        {"gain -0.7 dB", EQ_ITEM_GAIN + 1, 493, 493},
        {"gain 0 dB", EQ_ITEM_GAIN + 2, 500, 500},
        {"gain +20 dB", EQ_ITEM_GAIN + 30, 700, 700},
        {"high-pass 19 Hz (OFF)", EQ_ITEM_HP_FREQ, 0x80BE, 0x80BE},
        {"high-pass 80 Hz", EQ_ITEM_HP_FREQ, 0x8320, 0x8320},
        {"low-pass 5 kHz", EQ_ITEM_LP_FREQ, 5000, 5000},
        {"high-pass Butterworth 24 dB", EQ_ITEM_HP_TYPE, 20, 20},
        {"high-pass Bessel OFF", EQ_ITEM_HP_TYPE, 66, 66},
        {"low-pass Linkwitz-Riley 6 dB", EQ_ITEM_LP_TYPE, 45, 45},
        {"low-pass Bessel 48 dB", EQ_ITEM_LP_TYPE, 29, 29},
        {"low-pass code 33: the combos show nothing, no code", EQ_ITEM_LP_TYPE, 33, 0},
        {"high-pass odd code 21: no code", EQ_ITEM_HP_TYPE, 21, 0},
        {"high-pass Linkwitz-Riley 12 dB after it", EQ_ITEM_HP_TYPE, 12, 12},
        {"threshold -30 dBu", EQ_ITEM_LIM_THRESHOLD, 200, 200},
        {"threshold -0.7 dBu", EQ_ITEM_LIM_THRESHOLD, 493, 493},
        {"threshold +6 dBu", EQ_ITEM_LIM_THRESHOLD, 560, 560},
        {"attack 0.3 ms", EQ_ITEM_LIM_ATTACK, 3, 3},
        {"attack 5 ms", EQ_ITEM_LIM_ATTACK, 50, 50},
        {"attack 100 ms", EQ_ITEM_LIM_ATTACK, 1000, 1000},
        {"release Atk*16", EQ_ITEM_LIM_RELEASE, 16, 16},
        {"release Atk*32", EQ_ITEM_LIM_RELEASE, 32, 32},
        {"release 7 selects Atk*2", EQ_ITEM_LIM_RELEASE, 7, 2},
    };
    for (const Case& c : cases) {
        Report(c.item, c.reported, 0);
        EXPECT_EQ(page->GetItemValue(c.item), c.read) << c.what;
    }
    for (int item : {95, 98, 102, 118, -1, 1000})
        EXPECT_EQ(page->GetItemValue(item), 0) << item;
    EXPECT_EQ(page->m_box[EQ_ITEM_Q + 3].ShownText(), "8.010");
    EXPECT_TRUE(main.stored.empty());  // showing never sends
}

TEST_F(EqPage, AReportedQOfZeroIsKeptAndDrawsTheBandFlat)
{
    Graph().Compose();
    const std::vector<QPoint> without = Graph().Model().CurvePolyline(0);
    Report(EQ_ITEM_GAIN + 10, 600, 0);  // +10 dB at 250 Hz
    Graph().Compose();
    EXPECT_NE(Graph().Model().CurvePolyline(0), without);
    Report(EQ_ITEM_Q + 10, 0x8000, 0);
    EXPECT_EQ(Graph().BandQ(0, 10), 0.0);
    EXPECT_EQ(page->GetItemValue(EQ_ITEM_Q + 10), 0x8000);
    Graph().Compose();
    EXPECT_EQ(Graph().Model().CurvePolyline(0), without);  // the band adds nothing
}

TEST_F(EqPage, WholeHertzAtTheThirdBand)
{
    Report(EQ_ITEM_FREQ + 2, 0x813B, 0);  // 31.5 Hz, the default image's band 3
    EXPECT_EQ(Graph().BandFreq(0, 2), 32);
    EXPECT_EQ(Graph().Model().ReadoutText(2 + 2), "F:32 Q:7.600 G:0.0");
    // A click on its marker picks the band and sends nothing.
    const QPoint at = MarkerCentre(2 + 2);
    ev::Press(&Graph(), at);
    ev::Release(&Graph(), at);
    EXPECT_TRUE(main.stored.empty());
    EXPECT_FALSE(Flagged(0, EQ_ITEM_FREQ + 2));
    EXPECT_EQ(page->m_nLastItem, EQ_ITEM_GAIN + 2);
    EXPECT_EQ(page->m_lblBand[2].TextColour(), 0xFFFF0000);
    // Dragged up (graphic EQ: only the gain moves), the band's frequency goes out as the table
    // holds it, 31.5 Hz, not as the graph shows it.
    ev::Press(&Graph(), at);
    ev::Drag(&Graph(), at + QPoint(0, -30));
    ev::Release(&Graph(), at + QPoint(0, -30));
    ASSERT_EQ(StoredItems(), (std::vector<int>{2, 33, 64}));
    EXPECT_EQ(main.stored[0].value, 0x813B);
    EXPECT_EQ(main.stored[1].value, 0x8960);
    EXPECT_GT(main.stored[2].value, 500);
    EXPECT_EQ(Table(0, EQ_ITEM_FREQ + 2), 0x813B);
}

// A marker dragged away and back to where it was pressed gives the table back the values it
// held, also those the graph shows only rounded: 40.3 Hz (the graph's 40) and +25 dB (its +20).
TEST_F(EqPage, ADragBackToThePressGivesBackTheTablesValues)
{
    Parametric();
    constexpr int band = 3;
    const std::vector<int> values{0x8193, 0x813B, 750};
    for (int k = 0; k < 3; ++k)
        Report(band + 31 * k, values[k], 0);
    ASSERT_EQ(Graph().BandFreq(0, band), 40);
    ASSERT_EQ(Graph().BandGain(0, band), 20.0);
    const QPoint at = MarkerCentre(band + 2);
    ev::Press(&Graph(), at);
    ev::Drag(&Graph(), at + QPoint(40, 60));
    ASSERT_EQ(StoredItems(), (std::vector<int>{3, 34, 65}));
    EXPECT_NE(Table(0, EQ_ITEM_FREQ + band), values[0]);
    EXPECT_EQ(Table(0, EQ_ITEM_Q + band), values[1]);
    EXPECT_LT(Table(0, EQ_ITEM_GAIN + band), 700);
    ev::Drag(&Graph(), at);
    ev::Release(&Graph(), at);
    ASSERT_EQ(StoredItems(), (std::vector<int>{3, 34, 65, 3, 34, 65}));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(main.stored[3 + k].value, values[k]) << k;
        EXPECT_EQ(Table(0, band + 31 * k), values[k]) << k;
    }
    EXPECT_EQ(page->m_box[EQ_ITEM_GAIN + band].GetValue(), 20.0);
}

TEST_F(EqPage, OtherChannelsChangeOnlyTheirCurve)
{
    auto snapshot = [&] {
        std::vector<int> s;
        for (const CMy_Edit_0& b : page->m_box)
            s.push_back(b.RawValue());
        for (const CMy_Edit_0& b : page->m_boxXover)
            s.push_back(b.RawValue());
        for (const CEQ_G_1& f : page->m_fader)
            s.push_back(f.RawValue());
        for (const CGDI_Button& b : page->m_btnBandBypass)
            s.push_back(b.Check());
        for (const CGDI_Button& b : page->m_btnEq)
            s.push_back(b.Check());
        for (const CZor_ComboBox& c : page->m_combo)
            s.push_back(c.GetCurSel());
        return s;
    };
    const std::vector<int> before = snapshot();
    Report(EQ_ITEM_GAIN + 8, 700, 5);
    Report(EQ_ITEM_FREQ + 8, 130, 5);
    Report(EQ_ITEM_Q + 8, 0x813B, 5);
    Report(EQ_ITEM_HP_FREQ, 0x8320, 5);
    Report(EQ_ITEM_HP_TYPE, 12, 5);
    Report(EQ_ITEM_LIM_THRESHOLD, 300, 5);
    Report(EQ_ITEM_LIM_RELEASE, 32, 5);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(Graph().BandGain(5, 8), 20.0);
    EXPECT_EQ(Graph().BandFreq(5, 8), 130);
    EXPECT_NEAR(Graph().BandQ(5, 8), 0.9975, 1e-12);  // 315 x 3.1666... / 1000
    EXPECT_EQ(Graph().FilterFreq(5, 0), 80);
    EXPECT_EQ(Graph().FilterType(5, 0), 12);
    EXPECT_EQ(Graph().BandGain(0, 8), 0.0);
    EXPECT_EQ(page->m_nChannel, 0);
    // Channels outside 0..15 are ignored.
    page->ShowItemValue(EQ_ITEM_GAIN + 8, 650, 16);
    page->ShowItemValue(EQ_ITEM_GAIN + 8, 650, -1);
    EXPECT_EQ(Graph().BandGain(16, 8), 0.0);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(EqPage, SelectChannelReloadsBoxesAndEveryCurve)
{
    // Channel 3 and channel 9 shaped in the table.
    auto put = [](int ch, int item, int v) { g_Param[EqItemParam(ch, item)].value = static_cast<std::uint16_t>(v); };
    put(3, EQ_ITEM_FREQ + 4, 55);
    put(3, EQ_ITEM_Q + 4, 0x813B);
    put(3, EQ_ITEM_GAIN + 4, 440);  // -6 dB
    put(3, EQ_ITEM_HP_FREQ, 0x8320);
    put(3, EQ_ITEM_HP_TYPE, 12);  // Linkwitz-Riley 12 dB
    put(3, EQ_ITEM_LP_FREQ, 9000);
    put(3, EQ_ITEM_LP_TYPE, 45);
    put(3, EQ_ITEM_LIM_THRESHOLD, 300);
    put(3, EQ_ITEM_LIM_ATTACK, 50);
    put(3, EQ_ITEM_LIM_RELEASE, 8);
    put(9, EQ_ITEM_GAIN + 20, 620);
    put(9, EQ_ITEM_LP_FREQ, 3000);

    page->SelectChannel(3);
    EXPECT_EQ(page->m_nChannel, 3);
    EXPECT_EQ(Graph().CurrentChannel(), 3);
    EXPECT_EQ(page->m_box[EQ_ITEM_FREQ + 4].ShownText(), "55");
    EXPECT_EQ(page->m_box[EQ_ITEM_Q + 4].ShownText(), "0.999");  // 0.9975 up to the grid's step
    EXPECT_EQ(page->m_box[EQ_ITEM_GAIN + 4].ShownText(), "-6.0");
    EXPECT_EQ(page->m_fader[4].RawValue(), -60);
    EXPECT_EQ(page->m_btnBandBypass[4].Check(), CHECK_OFF);
    EXPECT_EQ(page->m_btnBandBypass[5].Check(), CHECK_ON);
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_BYPASS].Check(), CHECK_OFF);
    EXPECT_TRUE(Graph().IsEqEnabled());
    EXPECT_EQ(page->m_boxXover[EQ_BOX_HP].ShownText(), "80Hz");
    EXPECT_EQ(page->m_boxXover[EQ_BOX_LP].ShownText(), "9000Hz");
    EXPECT_EQ(page->m_combo[EQ_COMBO_HP_TYPE].GetCurSel(), 0);
    EXPECT_EQ(page->m_combo[EQ_COMBO_HP_SLOPE].GetCurSel(), 1);
    EXPECT_EQ(page->m_combo[EQ_COMBO_LP_TYPE].GetCurSel(), 0);
    EXPECT_EQ(page->m_combo[EQ_COMBO_LP_SLOPE].GetCurSel(), 0);
    EXPECT_EQ(page->m_boxXover[EQ_BOX_THRESHOLD].ShownText(), "-20.0 dBu");
    EXPECT_EQ(page->m_boxXover[EQ_BOX_ATTACK].ShownText(), "5ms");
    EXPECT_EQ(page->m_combo[EQ_COMBO_RELEASE].GetCurSel(), 3);
    // Every slot of the graph from the table.
    EXPECT_EQ(Graph().BandGain(9, 20), 12.0);
    EXPECT_EQ(Graph().FilterFreq(9, 1), 3000);
    EXPECT_EQ(Graph().FilterType(3, 0), 12);
    EXPECT_EQ(Graph().BandFreq(15, 2), 32);  // the default image's 31.5 Hz in whole hertz
    EXPECT_EQ(Graph().BandQ(15, 2), 7.6);

    page->SelectChannel(16);
    page->SelectChannel(-1);
    EXPECT_EQ(page->m_nChannel, 3);
    EXPECT_EQ(page->m_box[EQ_ITEM_FREQ + 4].ShownText(), "55");
    EXPECT_TRUE(main.stored.empty());
}

TEST_F(EqPage, BypassTogglesFollowTheGains)
{
    for (int b = 0; b < EQ_BANDS; ++b)
        EXPECT_EQ(page->m_btnBandBypass[b].Check(), CHECK_ON) << b;
    EXPECT_FALSE(Graph().IsEqEnabled());
    Graph().Compose();
    QImage shot = Graph().ComposedImage();
    const auto& m = Graph().Model();
    const QRect passArea(m.m_nPlotWidth / 2 - 64, m.m_rcPlot.bottom - 48, 200, 48);
    auto bright = [&](const QImage& img) {
        int n = 0;
        for (int y = passArea.top(); y <= passArea.bottom(); ++y)
            for (int x = passArea.left(); x <= passArea.right(); ++x)
                n += qGray(img.pixel(x, y)) > 200;
        return n;
    };
    EXPECT_GT(bright(shot), 100);  // "EQ PASS"

    Report(EQ_ITEM_GAIN + 12, 501, 0);  // +0.1 dB
    EXPECT_EQ(page->m_btnBandBypass[12].Check(), CHECK_OFF);
    EXPECT_EQ(page->m_btnBandBypass[11].Check(), CHECK_ON);
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_BYPASS].Check(), CHECK_OFF);
    EXPECT_TRUE(Graph().IsEqEnabled());
    Graph().Compose();
    EXPECT_LT(bright(Graph().ComposedImage()), 20);

    // A gain typed as 0.0 into the last non-zero band turns everything back on.
    CMy_Edit_0& box = page->m_box[EQ_ITEM_GAIN + 12];
    box.Edit()->setFocus();
    ev::Pump(3);
    main.stored.clear();
    ev::Type(box.Edit(), QStringLiteral("0.0"));
    EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Return));
    EXPECT_EQ(page->m_btnBandBypass[12].Check(), CHECK_ON);
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_BYPASS].Check(), CHECK_ON);
    EXPECT_FALSE(Graph().IsEqEnabled());
    ASSERT_EQ(main.stored.size(), 1u);
    EXPECT_EQ(main.stored[0], (Stored{0, EQ_ITEM_GAIN + 12, 500}));
    EXPECT_EQ(Table(0, EQ_ITEM_GAIN + 12), 500);
}

TEST_F(EqPage, BandAndEqBypassSaveAndRestoreGains)
{
    Report(EQ_ITEM_GAIN + 3, 560, 0);  // +6 dB
    Report(EQ_ITEM_GAIN + 7, 470, 0);  // -3 dB
    // Band 3 bypassed by its own toggle.
    ev::Click(page->m_btnBandBypass[3], 3);
    EXPECT_EQ(page->m_btnBandBypass[3].Check(), CHECK_ON);
    EXPECT_EQ(page->m_dGainBackup[0][3], 6.0);
    EXPECT_EQ(page->m_box[EQ_ITEM_GAIN + 3].ShownText(), "0.0");
    EXPECT_EQ(page->m_fader[3].RawValue(), 0);
    EXPECT_EQ(Graph().BandGain(0, 3), 0.0);
    EXPECT_EQ(main.stored, (std::vector<Stored>{{0, EQ_ITEM_GAIN + 3, 500}}));
    EXPECT_TRUE(Flagged(0, EQ_ITEM_GAIN + 3));
    EXPECT_EQ(page->m_lblBand[3].TextColour(), 0xFFFF0000);  // highlighted
    EXPECT_EQ(page->m_fader[3].Focused(), 1);
    EXPECT_EQ(page->m_nLastItem, EQ_ITEM_GAIN + 3);

    // The EQ bypass on, then off: band 7 comes back, band 3 (saved as 0) stays off.
    main.stored.clear();
    ev::Click(page->m_btnEq[EQ_BUTTON_BYPASS], 3);
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_BYPASS].Check(), CHECK_ON);
    ASSERT_EQ(main.stored.size(), 31u);
    for (int b = 0; b < EQ_BANDS; ++b)
        EXPECT_EQ(main.stored[b], (Stored{0, EQ_ITEM_GAIN + b, 500})) << b;
    EXPECT_FALSE(Graph().IsEqEnabled());
    EXPECT_EQ(page->m_lblBand[3].TextColour(), 0xFFBAC2D0);  // nothing highlighted
    EXPECT_EQ(page->m_nLastItem, EQ_ITEM_GAIN + 3);          // the EQ buttons keep it
    main.stored.clear();
    ev::Click(page->m_btnEq[EQ_BUTTON_BYPASS], 3);
    ASSERT_EQ(main.stored.size(), 31u);
    EXPECT_EQ(main.stored[7].value, 470);
    EXPECT_EQ(main.stored[3].value, 500);
    EXPECT_EQ(Table(0, EQ_ITEM_GAIN + 7), 470);
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_BYPASS].Check(), CHECK_OFF);
    EXPECT_EQ(page->m_btnBandBypass[3].Check(), CHECK_ON);
    EXPECT_EQ(page->m_btnBandBypass[7].Check(), CHECK_OFF);

    // A band at 0 bypassed and given back returns to on.
    main.stored.clear();
    ev::Click(page->m_btnBandBypass[20], 3);  // on -> off: restores the saved 0
    EXPECT_EQ(page->m_btnBandBypass[20].Check(), CHECK_ON);
    EXPECT_EQ(main.stored, (std::vector<Stored>{{0, EQ_ITEM_GAIN + 20, 500}}));
}

TEST_F(EqPage, ModeSwitchesConvertAndAskFirst)
{
    // Another channel's Qs must not change.
    Report(EQ_ITEM_Q + 5, 0x813B, 4);
    Report(EQ_ITEM_Q + 9, 0x813B, 0);
    // Graphic to parametric, answered No: nothing changes, nothing is sent.
    boxes.answers = {IDNO};
    ev::Click(page->m_btnEq[EQ_BUTTON_MODE], 3);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0], "Whether the G.EQ mode convert to P.EQ mode? | Tip!");
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_MODE].Check(), 1);
    EXPECT_TRUE(Graph().IsGraphicMode());
    EXPECT_EQ(page->m_box[EQ_ITEM_Q].Editable(), 0);
    EXPECT_TRUE(main.stored.empty());

    // Yes: parametric; the boxes take input; every Q is sent as it is.
    boxes.answers = {IDYES};
    ev::Click(page->m_btnEq[EQ_BUTTON_MODE], 3);
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_MODE].Check(), 2);
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_MODE].GetWindowText(), "PEQ");
    EXPECT_FALSE(Graph().IsGraphicMode());
    EXPECT_EQ(page->m_box[EQ_ITEM_FREQ + 30].Editable(), 1);
    EXPECT_EQ(page->m_box[EQ_ITEM_Q + 30].Editable(), 1);
    EXPECT_TRUE(page->m_box[EQ_ITEM_Q + 30].Edit()->isVisible());
    ASSERT_EQ(main.stored.size(), 31u);
    for (int b = 0; b < EQ_BANDS; ++b)
        EXPECT_EQ(main.stored[b], (Stored{0, EQ_ITEM_Q + b, b == 9 ? 0x813B : 0x8960})) << b;

    // Parametric to graphic, answered No: back to check type 2, nothing sent.
    main.stored.clear();
    boxes.answers = {IDNO};
    ev::Click(page->m_btnEq[EQ_BUTTON_MODE], 3);
    EXPECT_EQ(boxes.asked.back(), "Whether the P.EQ mode convert to G.EQ mode? | Tip!");
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_MODE].Check(), 2);
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_MODE].GetWindowText(), "PEQ");
    EXPECT_EQ(Graph().BandQ(0, 9), DecodeQ(0x813B));
    EXPECT_TRUE(main.stored.empty());

    // Yes: every band of the edited channel to Q 7.6 (0x8960), nothing else.
    boxes.answers = {IDYES};
    ev::Click(page->m_btnEq[EQ_BUTTON_MODE], 3);
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_MODE].GetWindowText(), "GEQ");
    EXPECT_TRUE(Graph().IsGraphicMode());
    ASSERT_EQ(main.stored.size(), 31u);
    for (int b = 0; b < EQ_BANDS; ++b)
        EXPECT_EQ(main.stored[b], (Stored{0, EQ_ITEM_Q + b, 0x8960})) << b;
    EXPECT_EQ(Table(0, EQ_ITEM_Q + 9), 0x8960);
    EXPECT_EQ(Graph().BandQ(0, 9), 7.6);
    EXPECT_EQ(page->m_box[EQ_ITEM_Q + 9].ShownText(), "8.010");
    EXPECT_EQ(page->m_box[EQ_ITEM_Q + 9].Editable(), 0);
    EXPECT_EQ(Graph().BandQ(4, 5), DecodeQ(0x813B));
    EXPECT_EQ(Table(4, EQ_ITEM_Q + 5), 0x813B);
    EXPECT_EQ(Graph().BandFreq(0, 9), 160);  // frequencies untouched
}

TEST_F(EqPage, ResetEqUsesTheChannelsSpeakerType)
{
    struct Case {
        int channel, speakerType, hpValue, lpValue;
    } cases[] = {
        {0, 1, 5000, 20000},       // FL-Tweeter
        {3, 3, 0x81F4, 250},       // FL-Woofer: 50 Hz in tenths
        {7, 16, 0x81F4, 5000},     // RL-Woofer
        {11, 29, 0x80D2, 0x81F4},  // Subwoofer: 21 Hz and 50 Hz
        {15, 32, 0x80C8, 20000},   // no speaker type: the full range
        {12, 200, 0x80C8, 20000},
    };
    for (const Case& c : cases) {
        g_Param[PARAM_CH_SPEAKER_TYPE + c.channel].value = static_cast<std::uint16_t>(c.speakerType);
        page->SelectChannel(c.channel);
        Report(EQ_ITEM_GAIN + 6, 640, c.channel);
        Report(EQ_ITEM_FREQ + 6, 77, c.channel);
        page->m_dGainBackup[c.channel][6] = 4.5;
        Report(EQ_ITEM_HP_TYPE, 24, c.channel);
        Report(EQ_ITEM_LIM_THRESHOLD, 400, c.channel);

        boxes.answers = {IDNO};
        main.stored.clear();
        ev::Click(page->m_btnEq[EQ_BUTTON_RESET], 3);
        EXPECT_TRUE(main.stored.empty()) << c.channel;
        EXPECT_EQ(boxes.asked.back(), "Whether to reset EQ | Tip!");

        boxes.answers = {IDYES};
        ev::Click(page->m_btnEq[EQ_BUTTON_RESET], 3);
        ASSERT_EQ(main.stored.size(), 95u) << c.channel;
        for (int b = 0; b < EQ_BANDS; ++b) {
            EXPECT_EQ(main.stored[3 * b].item, EQ_ITEM_FREQ + b);
            EXPECT_EQ(main.stored[3 * b + 1], (Stored{c.channel, EQ_ITEM_Q + b, 0x8960}));
            EXPECT_EQ(main.stored[3 * b + 2], (Stored{c.channel, EQ_ITEM_GAIN + b, 500}));
        }
        EXPECT_EQ(main.stored[3 * 5].value, 0x8276);  // 63 Hz
        EXPECT_EQ(main.stored[3 * 6].value, 0x8320);  // 80 Hz
        EXPECT_EQ(main.stored[3 * 30].value, 20000);
        EXPECT_EQ(main.stored[93], (Stored{c.channel, EQ_ITEM_HP_FREQ, c.hpValue})) << c.channel;
        EXPECT_EQ(main.stored[94], (Stored{c.channel, EQ_ITEM_LP_FREQ, c.lpValue})) << c.channel;
        EXPECT_EQ(Table(c.channel, EQ_ITEM_HP_FREQ), c.hpValue);
        EXPECT_EQ(page->m_dGainBackup[c.channel][6], 0.0);
        // The mode, the filter types and the limiter stay.
        EXPECT_EQ(Table(c.channel, EQ_ITEM_HP_TYPE), 24);
        EXPECT_EQ(page->GetItemValue(EQ_ITEM_HP_TYPE), 24);
        EXPECT_EQ(page->GetItemValue(EQ_ITEM_LIM_THRESHOLD), 400);
        EXPECT_TRUE(Graph().IsGraphicMode());
        EXPECT_EQ(page->m_btnEq[EQ_BUTTON_BYPASS].Check(), CHECK_ON);
    }
}

// Enter, Space and Escape on the fresh Reset EQ question and on the questions that switch
// the EQ mode (every Q of the channel sent, and overwritten on the way to graphic), in every
// language: No is the default, nothing is reset or converted.
TEST_F(EqPage, KeysOnTheResetAndModeQuestionsChangeNothing)
{
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
        g_Language = static_cast<std::int8_t>(lang);
        for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
            boxkeys::Seen seen;
            boxes.with = [&](const MessageBoxRequest& r) { return boxkeys::PressKey(r, key, &seen); };
            ev::Click(page->m_btnEq[EQ_BUTTON_MODE], 3);
            EXPECT_EQ(seen.result, IDNO) << lang << " key " << key;
            EXPECT_EQ(seen.text, Text(TXT_ASK_GEQ_TO_PEQ, 0, lang));
            EXPECT_EQ(seen.title, Text(TXT_TIP, 0, lang));
            EXPECT_EQ(seen.defaultButton, lang == LANG_EN ? "No" : "否");
            EXPECT_TRUE(Graph().IsGraphicMode()) << lang << " key " << key;
            EXPECT_TRUE(main.stored.empty()) << lang << " key " << key;
        }
    }
    boxes.with = nullptr;
    g_Language = LANG_EN;
    Parametric();
    Report(EQ_ITEM_GAIN + 6, 640, 0);
    Report(EQ_ITEM_Q + 9, 0x813B, 0);
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
        g_Language = static_cast<std::int8_t>(lang);
        for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
            boxkeys::Seen seen;
            boxes.with = [&](const MessageBoxRequest& r) { return boxkeys::PressKey(r, key, &seen); };
            main.stored.clear();
            ev::Click(page->m_btnEq[EQ_BUTTON_RESET], 3);
            EXPECT_EQ(seen.result, IDNO) << lang << " key " << key;
            EXPECT_EQ(seen.text, Text(TXT_ASK_RESET_EQ, 0, lang));
            EXPECT_EQ(seen.title, Text(TXT_TIP, 0, lang));
            EXPECT_EQ(seen.defaultButton, lang == LANG_EN ? "No" : "否");
            EXPECT_TRUE(main.stored.empty()) << lang << " key " << key;

            ev::Click(page->m_btnEq[EQ_BUTTON_MODE], 3);
            EXPECT_EQ(seen.result, IDNO) << lang << " key " << key;
            EXPECT_EQ(seen.text, Text(TXT_ASK_PEQ_TO_GEQ, 0, lang));
            EXPECT_EQ(seen.defaultButton, lang == LANG_EN ? "No" : "否");
            EXPECT_FALSE(Graph().IsGraphicMode()) << lang << " key " << key;
            EXPECT_TRUE(main.stored.empty()) << lang << " key " << key;
        }
    }
    boxes.with = nullptr;
    EXPECT_EQ(Table(0, EQ_ITEM_GAIN + 6), 640);
    EXPECT_EQ(Table(0, EQ_ITEM_Q + 9), 0x813B);
}

TEST_F(EqPage, AMarkerDragSendsItsBandsThreeItems)
{
    Parametric();
    const int band = 17;  // 1 kHz
    const QPoint start = MarkerCentre(band + 2);
    ev::Press(&Graph(), start);
    ASSERT_TRUE(main.stored.empty());  // a press alone picks the band
    ev::Drag(&Graph(), start + QPoint(60, -50));
    ASSERT_EQ(StoredItems(), (std::vector<int>{17, 48, 79}));
    const double f = Graph().BandFreq(0, band);
    const double g = Graph().BandGain(0, band);
    EXPECT_GT(f, 1000);
    EXPECT_EQ(f, static_cast<int>(f));
    EXPECT_GT(g, 0);
    EXPECT_EQ(main.stored[0].value, static_cast<int>(f));
    EXPECT_EQ(main.stored[1].value, 0x8960);
    EXPECT_EQ(main.stored[2].value, 500 + static_cast<int>(g * 10));
    for (int item : {17, 48, 79})
        EXPECT_TRUE(Flagged(0, item)) << item;
    // The boxes and the fader show what was sent; the band is highlighted.
    EXPECT_EQ(page->m_box[EQ_ITEM_FREQ + band].GetValue(), f);
    EXPECT_EQ(page->m_fader[band].RawValue(), static_cast<int>(g * 10));
    EXPECT_EQ(page->m_lblBand[band].TextColour(), 0xFFFF0000);
    EXPECT_EQ(page->m_nLastItem, EQ_ITEM_GAIN + band);
    ev::Release(&Graph(), start + QPoint(60, -50));

    // The HP marker sends its frequency alone.
    main.stored.clear();
    const QPoint hp = MarkerCentre(0);
    ev::Press(&Graph(), hp);
    ev::Drag(&Graph(), hp + QPoint(120, 0));
    ev::Release(&Graph(), hp + QPoint(120, 0));
    ASSERT_EQ(StoredItems(), (std::vector<int>{93}));
    EXPECT_EQ(page->m_boxXover[EQ_BOX_HP].GetValue(), Graph().FilterFreq(0, 0));
    EXPECT_EQ(main.stored[0].value, EncodeFreq(Graph().FilterFreq(0, 0)));

    // A Q handle: the band's three items with the new Q.
    ev::Press(&Graph(), MarkerCentre(band + 2));
    ev::Release(&Graph(), MarkerCentre(band + 2));
    main.stored.clear();
    const RECT handle = Graph().Model().QHandleRect(true);
    const QPoint h((handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2);
    ev::Press(&Graph(), h);
    ev::Release(&Graph(), h + QPoint(13, 0));  // 29 px + 13: the Q grid's 2.515
    ASSERT_EQ(StoredItems(), (std::vector<int>{17, 48, 79}));
    EXPECT_EQ(Graph().BandQ(0, band), 2.515);
    EXPECT_EQ(main.stored[1].value, 0x831A);  // 2515 / 3.1666... = 794.2
}

// The wheel and the arrow keys on a crossover marker already at the end of its range change
// nothing and send nothing: a high-pass of 0 Hz (the graph's 19 Hz) stepped down, a low-pass
// of 20600 Hz (its 20000 Hz) stepped up. A step inside the range is an edit.
TEST_F(EqPage, WheelAndKeysAtTheEndOfTheRangeSendNothing)
{
    Report(EQ_ITEM_HP_FREQ, 0x8000, 0);
    Report(EQ_ITEM_LP_FREQ, 20600, 0);
    Graph().setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &Graph());
    Report(EQ_ITEM_HP_TYPE, 8, 0);  // a filter type shown makes its marker the active one
    ev::Wheel(&Graph(), 120);
    EXPECT_TRUE(ev::Key(&Graph(), Qt::Key_Up));
    Report(EQ_ITEM_LP_TYPE, 9, 0);
    ev::Wheel(&Graph(), -120);
    ev::Pump(3);
    EXPECT_TRUE(main.stored.empty());
    EXPECT_FALSE(Flagged(0, EQ_ITEM_HP_FREQ));
    EXPECT_FALSE(Flagged(0, EQ_ITEM_LP_FREQ));
    EXPECT_EQ(Table(0, EQ_ITEM_HP_FREQ), 0x8000);
    EXPECT_EQ(Table(0, EQ_ITEM_LP_FREQ), 20600);

    ev::Wheel(&Graph(), 120);  // the low-pass 1 Hz down
    ASSERT_EQ(StoredItems(), (std::vector<int>{EQ_ITEM_LP_FREQ}));
    EXPECT_EQ(main.stored[0].value, 19999);
}

TEST_F(EqPage, ALegendClickShowsAChannelAndSendsNothing)
{
    Report(EQ_ITEM_FREQ, 0x80CB, 0);  // 20.3 Hz, which the graph shows as 20
    Report(EQ_ITEM_GAIN, 750, 0);     // +25 dB, which it shows as +20
    const RECT box = Graph().Model().m_pLegendRects[6];
    ev::Press(&Graph(), QPoint(box.left + 3, box.top + 3));
    ev::Release(&Graph(), QPoint(box.left + 3, box.top + 3));
    ev::Pump(3);
    EXPECT_TRUE(main.stored.empty());
    EXPECT_FALSE(Flagged(0, EQ_ITEM_FREQ));
    EXPECT_FALSE(Flagged(0, EQ_ITEM_GAIN));
    EXPECT_EQ(page->m_lblBand[0].TextColour(), 0xFFFF0000);  // band 1 highlighted, as ever
    EXPECT_TRUE(Graph().IsChannelShown(6));
}

TEST_F(EqPage, BandAndCrossoverEdits)
{
    Parametric();
    // The fader: the gain box follows, the value is sent.
    CEQ_G_1& fader = page->m_fader[10];
    fader.SetRawValue(35);
    fader.NotifyParent();
    EXPECT_EQ(page->m_box[EQ_ITEM_GAIN + 10].ShownText(), "3.5");
    EXPECT_EQ(Graph().BandGain(0, 10), 3.5);
    EXPECT_EQ(main.stored.back(), (Stored{0, EQ_ITEM_GAIN + 10, 535}));
    // The frequency box, typed.
    CMy_Edit_0& freq = page->m_box[EQ_ITEM_FREQ + 10];
    freq.Edit()->setFocus();
    ev::Pump(3);
    ev::Type(freq.Edit(), QStringLiteral("270"));
    ev::Key(freq.Edit(), Qt::Key_Return);
    EXPECT_EQ(Graph().BandFreq(0, 10), 270);
    EXPECT_EQ(Graph().SelectedMarker(), 12);
    EXPECT_EQ(main.stored.back(), (Stored{0, EQ_ITEM_FREQ + 10, 270}));
    // The Q box: the grid's step, sent as the graph now holds it.
    CMy_Edit_0& q = page->m_box[EQ_ITEM_Q + 10];
    q.Edit()->setFocus();
    ev::Pump(3);
    ev::Type(q.Edit(), QStringLiteral("2"));
    ev::Key(q.Edit(), Qt::Key_Return);
    EXPECT_EQ(Graph().BandQ(0, 10), 2.012);
    EXPECT_EQ(main.stored.back(), (Stored{0, EQ_ITEM_Q + 10, 0x827B}));  // 2012 / 3.1666... = 635.4
    // Crossover frequency and type.
    CMy_Edit_0& hp = page->m_boxXover[EQ_BOX_HP];
    hp.Edit()->setFocus();
    ev::Pump(3);
    ev::Type(hp.Edit(), QStringLiteral("120Hz"));
    ev::Key(hp.Edit(), Qt::Key_Return);
    EXPECT_EQ(Graph().FilterFreq(0, 0), 120);
    EXPECT_EQ(main.stored.back(), (Stored{0, EQ_ITEM_HP_FREQ, 120}));
    CZor_ComboBox& slope = page->m_combo[EQ_COMBO_HP_SLOPE];
    slope.setCurrentIndex(7);
    emit slope.activated(7);  // the user picks "48dB/Oct"
    ev::Pump(3);
    EXPECT_EQ(main.stored.back(), (Stored{0, EQ_ITEM_HP_TYPE, 26}));  // Butterworth 48 dB
    EXPECT_EQ(Graph().FilterType(0, 0), 26);
    EXPECT_EQ(page->m_nLastItem, EQ_ITEM_HP_SLOPE);
    CZor_ComboBox& lpType = page->m_combo[EQ_COMBO_LP_TYPE];
    lpType.setCurrentIndex(0);
    emit lpType.activated(0);
    ev::Pump(3);
    EXPECT_EQ(main.stored.back(), (Stored{0, EQ_ITEM_LP_TYPE, 25}));  // Linkwitz-Riley 24 dB
    EXPECT_EQ(page->m_nLastItem, EQ_ITEM_LP_TYPE);
}

// What the user types into a box of the page stays theirs while the unit's value for it
// arrives and the page is laid out at a new size; Enter commits it. Escape cancels typing,
// so that the next click commits nothing.
TEST_F(EqPage, TypedTextOutlastsAReportAndALayoutPassAndEscapeCancelsIt)
{
    constexpr int band = 5;
    const int item = EQ_ITEM_GAIN + band;
    CMy_Edit_0& gain = page->m_box[item];
    QApplication::setActiveWindow(&main);
    ev::Click(gain, 2);
    ASSERT_TRUE(gain.Edit()->hasFocus());
    ev::Type(gain.Edit(), QStringLiteral("3.5"));

    Report(item, 520, 0);  // +2.0 dB from the unit
    page->m_dScaleX = page->m_dScaleY = page->m_dScale = 1.1;
    page->MoveWindow(0, 143, 1406, 657, FALSE);
    ev::Pump(3);
    ev::Press(&gain, QPoint(0, 0));  // on the frame
    ev::Release(&gain, QPoint(0, 0));
    ev::Pump(3);
    EXPECT_EQ(gain.Edit()->text(), QStringLiteral("3.5")) << "the typed text stays";
    EXPECT_EQ(gain.RawValue(), 20) << "the box stores the unit's value";
    EXPECT_EQ(page->m_fader[band].RawValue(), 20);
    EXPECT_EQ(Graph().BandGain(0, band), 2.0);
    EXPECT_TRUE(main.stored.empty());

    ev::Key(gain.Edit(), Qt::Key_Return);
    EXPECT_EQ(main.stored, (std::vector<Stored>{{0, item, 535}}));
    EXPECT_EQ(Table(0, item), 535);
    EXPECT_EQ(page->m_fader[band].RawValue(), 35);
    EXPECT_EQ(Graph().BandGain(0, band), 3.5);

    ev::Type(gain.Edit(), QStringLiteral("-4"));
    ev::Key(gain.Edit(), Qt::Key_Escape);
    EXPECT_EQ(gain.Edit()->text(), QStringLiteral("3.5"));
    ev::Click(page->m_box[item + 1], 2);  // the next click leaves the box
    ASSERT_TRUE(page->m_box[item + 1].Edit()->hasFocus());
    EXPECT_EQ(main.stored.size(), 1u) << "nothing more committed";
    EXPECT_EQ(Table(0, item), 535);
    EXPECT_EQ(Graph().BandGain(0, band), 3.5);
}

TEST_F(EqPage, KeyboardNavigation)
{
    // From the last gain box, Tab goes to the high-pass box.
    page->m_box[EQ_ITEM_GAIN + 30].Edit()->setFocus();
    ev::Pump(3);
    EXPECT_EQ(page->m_nLastItem, EQ_ITEM_GAIN + 30);
    ev::Key(QApplication::focusWidget(), Qt::Key_Tab);
    ev::Pump(3);
    EXPECT_EQ(QApplication::focusWidget(), page->m_boxXover[EQ_BOX_HP].Edit());
    EXPECT_EQ(page->m_nLastItem, EQ_ITEM_HP_FREQ);
    // Right arrow: the type combo; then on to the low-pass slope.
    ev::Key(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), &page->m_combo[EQ_COMBO_HP_TYPE]);
    for (int i = 0; i < 4; ++i)  // slope, low-pass box, type, slope
        ev::Key(QApplication::focusWidget(), Qt::Key_Tab);
    ev::Pump(3);
    EXPECT_EQ(QApplication::focusWidget(), &page->m_combo[EQ_COMBO_LP_SLOPE]);
    EXPECT_EQ(page->m_nLastItem, EQ_ITEM_LP_SLOPE);
    // The limiter's controls are parked off the page: the next Tab passes them and the focus
    // leaves the page (posted; the main window ignores it).
    main.seen.clear();
    ev::Key(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(page->m_nLastItem, 0);
    for (QWidget* parked : {static_cast<QWidget*>(&page->m_boxXover[EQ_BOX_THRESHOLD]),
                            static_cast<QWidget*>(&page->m_boxXover[EQ_BOX_ATTACK]),
                            static_cast<QWidget*>(&page->m_combo[EQ_COMBO_RELEASE])}) {
        EXPECT_TRUE(parked->isHidden());
        EXPECT_FALSE(parked->isAncestorOf(QApplication::focusWidget()));
        EXPECT_NE(QApplication::focusWidget(), parked);
    }
    ev::Pump(3);
    std::vector<Notification> leaves;
    for (const Notification& n : main.seen)
        if (n.msg == WM_FOCUS_LEAVE_PAGE)
            leaves.push_back(n);
    EXPECT_EQ(leaves, (std::vector<Notification>{{WM_FOCUS_LEAVE_PAGE, 0, 1}}));
    // Graphic EQ: the next Tab skips the frequency and Q boxes.
    ev::Key(QApplication::focusWidget(), Qt::Key_Tab);
    ev::Pump(3);
    EXPECT_EQ(QApplication::focusWidget(), page->m_box[EQ_ITEM_GAIN].Edit());
    // Left from the first gain box leaves backwards.
    main.seen.clear();
    ev::Key(QApplication::focusWidget(), Qt::Key_Left);
    ev::Pump(3);
    EXPECT_EQ(page->m_nLastItem, EQ_ITEM_LAST);
    ASSERT_FALSE(main.seen.empty());
    EXPECT_EQ(main.seen.back(), (Notification{WM_FOCUS_LEAVE_PAGE, 0, static_cast<LPARAM>(-1)}));
    // Up and Down stay with the box: a step of its value.
    page->m_box[EQ_ITEM_GAIN + 2].Edit()->setFocus();
    ev::Pump(3);
    main.stored.clear();
    ev::Key(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(main.stored.back(), (Stored{0, EQ_ITEM_GAIN + 2, 501}));
    // Parametric EQ: the frequency boxes take the focus too.
    Parametric();
    page->m_box[EQ_ITEM_GAIN + 0].Edit()->setFocus();
    ev::Pump(3);
    ev::Key(QApplication::focusWidget(), Qt::Key_Left);
    ev::Pump(3);
    EXPECT_EQ(QApplication::focusWidget(), page->m_box[EQ_ITEM_Q + 30].Edit());
}

TEST_F(EqPage, TabFromOutsideThePageReportsNothing)
{
    QLineEdit outside(&main);
    outside.setGeometry(10, 10, 80, 20);
    outside.show();
    outside.setFocus();
    ev::Pump(3);
    main.stored.clear();
    page->m_nLastItem = 0;
    const int last = page->m_nLastItem;
    // The window's own chain would give the first box of the page the focus.
    ev::Key(&outside, Qt::Key_Tab);
    ev::Pump(3);
    EXPECT_TRUE(main.stored.empty());
    EXPECT_EQ(page->m_nLastItem, last);
    EXPECT_EQ(QApplication::focusWidget(), page);
    // From there Tab is the page's: the next item after the last edit, which takes the focus
    // and stores nothing.
    ev::Key(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), page->m_box[EQ_ITEM_GAIN].Edit());  // graphic EQ: the gains first
    EXPECT_EQ(page->m_nLastItem, EQ_ITEM_GAIN);
    EXPECT_TRUE(main.stored.empty());
}

TEST_F(EqPage, LanguageChangeKeepsTheTypeSelections)
{
    Report(EQ_ITEM_HP_TYPE, 16, 0);  // Bessel 18 dB
    ASSERT_EQ(page->m_combo[EQ_COMBO_HP_TYPE].GetCurSel(), 1);
    g_Language = LANG_ZH_CN;
    for (int item = 0; item <= EQ_TEXT_ITEM_LAST; ++item)
        page->RefreshText(item);
    EXPECT_EQ(page->m_combo[EQ_COMBO_HP_TYPE].GetCurSel(), 1);
    EXPECT_EQ(page->m_combo[EQ_COMBO_HP_TYPE].itemText(1), QString::fromUtf8("贝塞尔"));
    EXPECT_EQ(page->m_lblXover[4].GetWindowText(), QString::fromUtf8("低通"));
    EXPECT_EQ(page->m_btnEq[EQ_BUTTON_MODE].GetWindowText(), QString::fromUtf8("图示均衡"));
    EXPECT_EQ(page->GetItemValue(EQ_ITEM_HP_TYPE), 16);
}

// What the main window's lock cover draws: the page's controls composed into its picture.
// Saved as test artefacts for review: graphic and parametric EQ with crossovers set.
TEST_F(EqPage, ScreenshotsOfBothModes)
{
    QDir().mkpath(ORVAN_TEST_OUTPUT_DIR);
    // High-pass Linkwitz-Riley 24 dB at 80 Hz, low-pass Butterworth 18 dB at 12 kHz, a few
    // bands shaped; channels 2 and 5 shown beside it.
    Report(EQ_ITEM_HP_FREQ, 0x8320, 0);
    Report(EQ_ITEM_HP_TYPE, 24, 0);
    Report(EQ_ITEM_LP_FREQ, 12000, 0);
    Report(EQ_ITEM_LP_TYPE, 15, 0);
    const int gains[EQ_BANDS] = {500, 520, 540, 560, 550, 530, 500, 480, 470, 470, 480, 500, 500, 510, 520, 520,
                                 500, 460, 450, 470, 500, 530, 560, 570, 550, 520, 500, 490, 480, 500, 500};
    for (int b = 0; b < EQ_BANDS; ++b)
        Report(EQ_ITEM_GAIN + b, gains[b], 0);
    for (int ch : {2, 5}) {
        Report(EQ_ITEM_GAIN + 4 + ch, 580, ch);
        Report(EQ_ITEM_HP_FREQ, ch == 2 ? 2000 : 200, ch);
        Report(EQ_ITEM_HP_TYPE, 12, ch);
        Graph().SetChannelShown(ch, true);
    }
    page->SelectChannel(0);

    auto shoot = [&](const char* name) {
        CMemDcClass picture;
        picture.Create(nullptr, 0, 0, 1279, 728);
        picture.CopyFrom(&back.m_dc, 0, 0, 1279, 728);
        page->DrawControls(&picture.m_dc);
        const QImage& img = picture.m_dc.Image();
        EXPECT_TRUE(img.save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/%1").arg(QString::fromUtf8(name))));
        return img.copy();
    };
    const QImage geq = shoot("eq_page_geq.png");
    Parametric();
    const RECT r = Graph().Model().MarkerRect(2 + 21);
    ev::Press(&Graph(), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    ev::Release(&Graph(), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    const QImage peq = shoot("eq_page_peq.png");

    // The graph sits at its place in the main window's picture; the band strips below it.
    const QImage graph = Graph().ComposedImage();
    EXPECT_EQ(peq.pixel(234 + 500, 130 + 100), graph.pixel(500, 100));
    const QImage box = page->m_box[EQ_ITEM_GAIN + 3].ComposedImage();
    EXPECT_EQ(peq.pixel(347 + 5, 130 + 550 + 5), box.pixel(5, 5));
    // Parametric EQ draws the Q handles of the active band: the pictures differ there.
    const RECT q = Graph().Model().QHandleRect(true);
    int differ = 0;
    for (int y = q.top; y < q.bottom; ++y)
        for (int x = q.left; x < q.right; ++x)
            differ += geq.pixel(234 + x, 130 + y) != peq.pixel(234 + x, 130 + y);
    EXPECT_GT(differ, 50);
    // Nothing of the limiter is drawn in the visible window.
    EXPECT_EQ(peq.pixel(1140, 130 + 589), back.m_dc.Image().pixel(1140, 130 + 589));
}

}  // namespace
