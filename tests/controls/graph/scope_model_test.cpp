// The response graph's data and interaction without a window: set up as the EQ page sets it
// up, then driven with presses, moves, releases, arrow keys and the wheel.
#include "controls/graph/graph_frequency_grid.h"
#include "controls/graph/scope_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

const int* const kIso = g_IsoBandFrequencies;

// What reached the parent, with the values the parent would read at that moment.
struct Note {
    WPARAM code;
    LPARAM lParam;
    bool posted;
    double freq, gain, q;
};

class RecordingHost : public ScopeHost {
public:
    explicit RecordingHost(ScopeModel& m) : model(m) {}
    void ScopeNotify(WPARAM code, LPARAM lParam, bool post) override
    {
        const int marker = code == GRAPH_NOTIFY_BAND   ? static_cast<int>(lParam) + 2
                           : code == GRAPH_NOTIFY_PICK ? static_cast<int>(lParam)
                           : code == GRAPH_NOTIFY_LP   ? 1
                                                       : 0;
        const int cur = model.m_nCurChannel;
        notes.push_back(
            {code, lParam, post, model.m_pFreqs[cur][marker], model.m_pGains[cur][marker], model.m_pQs[cur][marker]});
    }
    void ScopeRepaintNow() override { ++repaintsNow; }
    void ScopeInvalidate() override { ++invalidates; }
    void ScopeSetHandCursor(bool h) override { hand = h; }
    void ScopeCapture(bool c) override { captured = c; }

    ScopeModel& model;
    std::vector<Note> notes;
    int repaintsNow = 0;
    int invalidates = 0;
    bool hand = false;
    bool captured = false;
};

constexpr int kWidth = 1032;  // the graph on the EQ page at design size
constexpr int kHeight = 322;

// The EQ page's set-up sequence.
void SetUpLikeThePage(ScopeModel& m)
{
    m.OnSize(kWidth, kHeight);  // creation
    m.m_dFreqMin[0] = 19;
    m.m_dFreqMin[1] = 20;
    m.m_dFreqMin[2] = 20;
    m.m_dFreqMax[0] = m.m_dFreqMax[1] = m.m_dFreqMax[2] = 20000;
    m.m_bIntegerFreq = 1;
    m.Setup();
    m.CreateChannelLegend();
    m.OnSize(kWidth, kHeight);  // the resize the legend asks for
    for (int b = 0; b < 31; ++b) {
        m.m_nSelMarker = static_cast<BYTE>(b + 2);
        m.SetBandGainOf(0.0, b, m.m_nCurChannel);
        m.SetBandFreqOf(kIso[b], b, m.m_nCurChannel);
        m.m_pQs[m.m_nCurChannel][b + 2] = 7.6;
        m.m_bChannelDirty[m.m_nCurChannel] = 1;
    }
    m.m_bGraphicMode = 1;
    m.m_bShowQHandles = 0;
    m.m_nSelMarker = 0;
    m.SetFilterFreqOf(0.0, m.m_nCurChannel, 0);
    m.m_nSelMarker = 1;
    m.SetFilterFreqOf(20000.0, m.m_nCurChannel, 1);
}

struct Graph : ::testing::Test {
    ScopeModel m;
    RecordingHost host{m};
    void SetUp() override
    {
        m.SetHost(&host);
        SetUpLikeThePage(m);
        host.notes.clear();
    }
    int CentreX(int marker) const
    {
        const RECT r = m.MarkerRect(marker);
        return (r.left + r.right) / 2;
    }
    int CentreY(int marker) const
    {
        const RECT r = m.MarkerRect(marker);
        return (r.top + r.bottom) / 2;
    }
    void Parametric() { m.SetGraphicMode(false); }
    const double* Row(int which) { return which == 0 ? m.m_pFreqs[m.m_nCurChannel] : m.m_pGains[m.m_nCurChannel]; }
};

TEST_F(Graph, LayoutAfterSetUp)
{
    EXPECT_EQ(m.m_rcPlot.left, 30);
    EXPECT_EQ(m.m_rcPlot.top, 10);
    EXPECT_EQ(m.m_rcPlot.right, kWidth - 60);  // room for the legend
    EXPECT_EQ(m.m_rcPlot.bottom, kHeight - 18);
    EXPECT_EQ(m.m_nPlotWidth, kWidth - 90);
    EXPECT_EQ(m.m_nFilterMarkerY, (kHeight - 28) / 4);
    EXPECT_EQ(m.m_pMarkerPos[0].y, m.m_nFilterMarkerY);
    EXPECT_EQ(m.m_pFreqs[0][0], 19);     // HP kept at its minimum
    EXPECT_EQ(m.m_pFreqs[0][1], 20000);  // LP
    EXPECT_EQ(m.m_pFreqs[0][2 + 17], 1000);
    EXPECT_EQ(m.m_pMarkerPos[2 + 17].x, m.XOfFreq(1000));
    EXPECT_EQ(m.ReadoutText(0), "F:OFF");
    EXPECT_EQ(m.ReadoutText(1), "F:20000");
    EXPECT_EQ(m.ReadoutText(2 + 17), "F:1000 Q:7.600 G:0.0");
    // Legend: 16 boxes right of the plot, one below the other.
    EXPECT_EQ(m.m_nLegendCount, 16);
    EXPECT_EQ(m.m_pLegendRects[0].left, m.m_rcPlot.right + 12);
    EXPECT_EQ(m.m_pLegendRects[0].right - m.m_pLegendRects[0].left, 40);
    EXPECT_GT(m.m_pLegendRects[15].top, m.m_pLegendRects[14].bottom);
    EXPECT_LE(m.m_pLegendRects[15].bottom, kHeight);
}

TEST_F(Graph, ReadoutTexts)
{
    m.m_bIntegerFreq = 0;
    m.m_pFreqs[0][2] = 63.7;
    m.m_pQs[0][2] = 1.4142;
    m.m_pGains[0][2] = -3.25;
    m.m_pFreqs[0][0] = 19.7;
    m.m_pFreqs[0][1] = 85.0;
    EXPECT_EQ(m.ReadoutText(2), "F:63.7 Q:1.414 G:-3.3");
    EXPECT_EQ(m.ReadoutText(0), "F:19.7");
    EXPECT_EQ(m.ReadoutText(1), "F:85.0");
    m.m_bIntegerFreq = 1;
    EXPECT_EQ(m.ReadoutText(2), "F:64 Q:1.414 G:-3.3");
    m.m_pFreqs[0][0] = 19.69;
    EXPECT_EQ(m.ReadoutText(0), "F:OFF");
    EXPECT_EQ(m.ReadoutText(33), "");
}

TEST_F(Graph, CoordinateRules)
{
    const int W = m.m_nPlotWidth;
    EXPECT_EQ(m.XOfFreq(19), 0);
    EXPECT_EQ(m.XOfFreq(20600), W);
    EXPECT_DOUBLE_EQ(m.FreqOfX(0), 19);
    EXPECT_NEAR(m.FreqOfX(W), 20600, 1e-9);
    const double H = kHeight - 28;
    EXPECT_DOUBLE_EQ(m.ZeroLine(), 10 + H / 2);
    EXPECT_EQ(m.YOfGain(20), -static_cast<int>(H / 2));
    EXPECT_EQ(m.YOfGain(-6), static_cast<int>(60 * H / 400));
    EXPECT_DOUBLE_EQ(m.GainOfY(-static_cast<int>(H)), 20);  // clamped
    EXPECT_DOUBLE_EQ(m.GainOfY(0), 0);
    // The marker square is centred on its point.
    const RECT r = m.MarkerRect(2);
    EXPECT_EQ(r.right - r.left, 24);
    EXPECT_EQ(r.left, static_cast<int>(30 + m.m_pMarkerPos[2].x - 12.0));
}

TEST_F(Graph, BandGainDragNotifiesWithTheValuesItStores)
{
    Parametric();
    const int band = 17;  // 1000 Hz
    const int mk = band + 2;
    const int pressX = CentreX(mk), pressY = CentreY(mk);
    const ScopePoint from = m.m_pMarkerPos[mk];
    m.OnLButtonDown(pressX, pressY);
    ASSERT_EQ(host.notes.size(), 1u);  // a click picks the marker
    EXPECT_EQ(host.notes[0].code, GRAPH_NOTIFY_PICK);
    EXPECT_EQ(host.notes[0].lParam, mk);
    EXPECT_FALSE(host.notes[0].posted);
    EXPECT_EQ(m.m_nActiveMarker, mk);
    EXPECT_TRUE(host.captured);

    const double H = m.PlotHeight();
    const int y0 = static_cast<int>(m.ZeroLine());
    struct Step {
        int x, y;
    } steps[] = {{CentreX(mk) + 40, y0 - 50}, {CentreX(mk) - 200, y0 + 80}, {CentreX(mk) + 3, y0 - 1000}};
    for (const Step& s : steps) {
        host.notes.clear();
        const int before = host.repaintsNow;
        m.OnMouseMove(s.x, s.y);
        ASSERT_EQ(host.notes.size(), 1u);
        EXPECT_EQ(host.notes[0].code, GRAPH_NOTIFY_BAND);
        EXPECT_EQ(host.notes[0].lParam, band);
        EXPECT_EQ(host.repaintsNow, before + 1);  // the drag paints at once
        // The values the page reads: the marker moved by the pointer's way from the press,
        // inside the plot; whole hertz from its x, the gain from its y.
        const int x = from.x + s.x - pressX;
        const double f = std::trunc(m.FreqOfX(x) + 0.5);
        const int r = std::clamp(from.y + s.y - pressY, static_cast<int>(m.m_rcPlot.top - m.ZeroLine()),
                                 static_cast<int>(m.m_rcPlot.bottom - m.ZeroLine()));
        const double g = std::clamp(-r * 400.0 / (H - 1), -200.0, 200.0) / 10;
        EXPECT_EQ(host.notes[0].freq, std::clamp(f, 20.0, 20000.0));
        EXPECT_DOUBLE_EQ(host.notes[0].gain, g);
        EXPECT_EQ(m.m_pMarkerPos[mk].y, r);
    }
    EXPECT_DOUBLE_EQ(m.m_pGains[0][mk], 20.0);  // dragged far above: clamped to +20 dB
    host.notes.clear();
    m.OnLButtonUp(0, 0);
    EXPECT_TRUE(host.notes.empty());
    EXPECT_EQ(m.m_nDragMarker, 0);
    EXPECT_EQ(m.m_pMarkerPos[mk].x, m.XOfFreq(m.m_pFreqs[0][mk]));  // lands on its frequency
    EXPECT_FALSE(host.captured);
}

TEST_F(Graph, GraphicModeGainDragKeepsTheFrequency)
{
    // Every standard band; most would not survive a trip through their pixel x.
    int shifted = 0;
    for (int band = 0; band < 31; ++band) {
        const int mk = band + 2;
        shifted += std::trunc(m.FreqOfX(m.m_pMarkerPos[mk].x) + 0.5) != kIso[band];
        const int x = m.m_pMarkerPos[mk].x;
        m.OnLButtonDown(CentreX(mk), CentreY(mk));
        m.OnMouseMove(CentreX(mk) + 37, CentreY(mk) - 30);
        m.OnLButtonUp(CentreX(mk) + 37, CentreY(mk) - 30);
        EXPECT_EQ(m.m_pFreqs[0][mk], kIso[band]) << band;
        EXPECT_EQ(m.m_pMarkerPos[mk].x, x) << band;
        EXPECT_GT(m.m_pGains[0][mk], 0) << band;
    }
    EXPECT_GT(shifted, 15);
    EXPECT_NE(std::trunc(m.FreqOfX(m.XOfFreq(1000)) + 0.5), 1000);
}

// A marker follows the pointer's way from the press: it does not jump to where in its square
// it was taken, a move that ends at the press changes and reports nothing, and on the press's
// row or column it keeps the gain or frequency it had then, which no pixel gives back (1000 Hz
// is not the whole hertz of its own x, 3.456 dB is no pixel's gain).
TEST_F(Graph, ADragMovesByThePointersWayAndGivesBackThePressValues)
{
    Parametric();
    const int band = 17, mk = band + 2;
    m.SetBandGainOf(3.456, band, 0);
    ASSERT_NE(std::trunc(m.FreqOfX(m.m_pMarkerPos[mk].x) + 0.5), 1000);
    const ScopePoint from = m.m_pMarkerPos[mk];
    const RECT r = m.MarkerRect(mk);
    const int px = r.left + 3, py = r.bottom - 4;  // off the centre
    auto values = [&] { return std::pair{m.m_pFreqs[0][mk], m.m_pGains[0][mk]}; };
    const auto atPress = values();

    m.OnLButtonDown(px, py);
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0].code, GRAPH_NOTIFY_PICK);
    host.notes.clear();
    m.OnMouseMove(px, py);
    EXPECT_TRUE(host.notes.empty());
    EXPECT_EQ(values(), atPress);
    EXPECT_EQ(m.m_pMarkerPos[mk].x, from.x);
    EXPECT_EQ(m.m_pMarkerPos[mk].y, from.y);

    m.OnMouseMove(px + 6, py);  // along the row: a new frequency, the gain as it was
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(m.m_pMarkerPos[mk].x, from.x + 6);
    EXPECT_EQ(m.m_pFreqs[0][mk], std::trunc(m.FreqOfX(from.x + 6) + 0.5));
    EXPECT_EQ(m.m_pGains[0][mk], 3.456);
    m.OnMouseMove(px, py - 7);  // up the column: the frequency of the press, a new gain
    ASSERT_EQ(host.notes.size(), 2u);
    EXPECT_EQ(m.m_pFreqs[0][mk], 1000);
    EXPECT_EQ(m.m_pMarkerPos[mk].y, from.y - 7);
    EXPECT_DOUBLE_EQ(m.m_pGains[0][mk], (from.y - 7) * -400.0 / (m.PlotHeight() - 1) / 10);
    m.OnMouseMove(px, py);  // back at the press: its values, reported once
    ASSERT_EQ(host.notes.size(), 3u);
    EXPECT_EQ(values(), atPress);
    EXPECT_EQ(host.notes[2].freq, 1000);
    EXPECT_EQ(host.notes[2].gain, 3.456);
    m.OnLButtonUp(px, py);
    EXPECT_EQ(host.notes.size(), 3u);
    EXPECT_EQ(values(), atPress);
    EXPECT_EQ(m.m_pMarkerPos[mk].x, from.x);

    // The HP marker moved up and down stays on its row: nothing changes, nothing is reported.
    host.notes.clear();
    const int hx = CentreX(0), hy = CentreY(0);
    m.OnLButtonDown(hx, hy);
    m.OnMouseMove(hx, hy - 60);
    m.OnMouseMove(hx, hy + 30);
    m.OnLButtonUp(hx, hy + 30);
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0].code, GRAPH_NOTIFY_PICK);
    EXPECT_EQ(m.m_pFreqs[0][0], 19);
}

TEST_F(Graph, FilterMarkerDragStaysOnItsRowAndInsideItsLimits)
{
    const int y = CentreY(0);
    m.OnLButtonDown(CentreX(0), y);
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0].code, GRAPH_NOTIFY_PICK);
    EXPECT_EQ(host.notes[0].lParam, 0);
    m.OnMouseMove(CentreX(0), y - 90);  // up and down: the row holds, the frequency too
    EXPECT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(m.m_pMarkerPos[0].y, m.m_nFilterMarkerY);
    m.OnMouseMove(m.m_rcPlot.left + m.XOfFreq(120), y - 90);
    EXPECT_EQ(host.notes.back().code, GRAPH_NOTIFY_HP);
    EXPECT_EQ(m.m_pMarkerPos[0].y, m.m_nFilterMarkerY);
    EXPECT_NEAR(m.m_pFreqs[0][0], 120, 2);
    EXPECT_EQ(m.m_pFreqs[0][0], std::trunc(m.m_pFreqs[0][0]));
    m.OnMouseMove(-500, y);  // beyond the left edge
    EXPECT_EQ(m.m_pFreqs[0][0], 19);
    EXPECT_EQ(m.m_pMarkerPos[0].x, m.m_nMarkerMinX[0]);
    m.OnMouseMove(5000, y);  // beyond the right edge
    EXPECT_EQ(m.m_pFreqs[0][0], 20000);
    EXPECT_EQ(m.m_pMarkerPos[0].x, m.m_nMarkerMaxX[0]);
    m.OnLButtonUp(5000, y);
    EXPECT_EQ(m.ReadoutText(0), "F:20000");
    m.SetFilterFreqOf(100, 0, 0);  // out of the LP marker's way

    // LP, in grid mode: the frequency is a step of the graph's grid.
    m.m_bIntegerFreq = 0;
    host.notes.clear();
    m.OnLButtonDown(CentreX(1), CentreY(1));
    m.OnMouseMove(m.m_rcPlot.left + m.XOfFreq(1234), CentreY(1));
    EXPECT_EQ(host.notes.back().code, GRAPH_NOTIFY_LP);
    const double f = m.m_pFreqs[0][1];
    bool onGrid = false;
    for (int i = 0; i <= GRAPH_GRID_LAST_SEARCHED; ++i)
        onGrid = onGrid || g_GraphFrequencyGrid[i] == f;
    EXPECT_TRUE(onGrid) << f;
    m.OnLButtonUp(0, 0);
}

TEST(GraphGrid, SnapAndSteps)
{
    EXPECT_EQ(g_GraphFrequencyGrid[0], 19.0);
    EXPECT_EQ(g_GraphFrequencyGrid[1], 19.7);
    EXPECT_EQ(g_GraphFrequencyGrid[362], 20600.0);
    EXPECT_EQ(g_GraphFrequencyGrid[363], 20600.0);
    EXPECT_EQ(g_GraphFrequencyGrid[364], 20600.0);
    struct Case {
        double f, snapped, down, up;
    } cases[] = {
        {5, 19.0, 5, 19.7},  // below the grid: no step down
        {19.0, 19.0, 19.0, 19.7},     {19.3, 19.7, 19.0, 20.1},
        {1000, 1000, 981, 1020},      {1005, 1020, 1000, 1040},  // between steps: from the step above
        {20600, 20600, 20200, 20600},                            // the repeated last entry
        {30000, 20600, 30000, 30000},                            // above the grid: keys change nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SnapToFrequencyGrid(c.f), c.snapped) << c.f;
        EXPECT_EQ(FrequencyStepDown(c.f), c.down) << c.f;
        EXPECT_EQ(FrequencyStepUp(c.f), c.up) << c.f;
    }
}

TEST_F(Graph, ArrowKeysStepGainsInTenthsAndFiltersAlongTheGrid)
{
    const int mk = 2 + 17;
    m.m_nActiveMarker = mk;
    for (int i = 1; i <= 25; ++i) {
        host.notes.clear();
        ASSERT_TRUE(m.OnArrowKey(true));
        ASSERT_EQ(host.notes.size(), 1u);
        EXPECT_EQ(host.notes[0].code, GRAPH_NOTIFY_BAND);
        EXPECT_EQ(host.notes[0].lParam, 17);
        // The page's gain box truncates to tenths: every step must land on one.
        EXPECT_EQ(static_cast<int>(host.notes[0].gain * 10), i) << host.notes[0].gain;
    }
    for (int i = 0; i < 300; ++i)
        m.OnArrowKey(false);
    EXPECT_EQ(m.m_pGains[0][mk], -20.0);
    EXPECT_EQ(m.m_pMarkerPos[mk].y, m.YOfGain(-20));

    // At -20 dB a step down changes nothing and reports nothing.
    host.notes.clear();
    EXPECT_TRUE(m.OnArrowKey(false));
    EXPECT_TRUE(host.notes.empty());

    // HP at 19 Hz: up finds no lower step; the key is used but nothing changes or is reported.
    m.m_nActiveMarker = 0;
    EXPECT_TRUE(m.OnArrowKey(true));
    EXPECT_EQ(m.m_pFreqs[0][0], 19);
    EXPECT_TRUE(host.notes.empty());
    EXPECT_EQ(m.m_nSelMarker, 0);
    m.OnArrowKey(false);
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0].code, GRAPH_NOTIFY_HP);
    EXPECT_EQ(m.m_pFreqs[0][0], 19.7);
    EXPECT_EQ(m.m_pMarkerPos[0].x, m.XOfFreq(19.7));
    // LP from 20000 passes the page's limit up to 20600.
    m.m_nActiveMarker = 1;
    for (int i = 0; i < 5; ++i)
        m.OnArrowKey(false);
    EXPECT_EQ(m.m_pFreqs[0][1], 20600);
    EXPECT_EQ(m.ReadoutText(1), "F:OFF");
}

TEST_F(Graph, WheelSteps)
{
    const int mk = 2 + 3;
    m.m_nActiveMarker = mk;
    for (int i = 1; i <= 7; ++i) {
        host.notes.clear();
        m.OnMouseWheel(120);
        ASSERT_EQ(host.notes.size(), 1u);
        EXPECT_EQ(host.notes[0].gain, i / 10.0);  // 0.10001 steps land on whole tenths
    }
    m.OnMouseWheel(-120);
    EXPECT_EQ(m.m_pGains[0][mk], 0.6);
    // At +20 dB a step up changes nothing and reports nothing.
    m.SetBandGainOf(20, mk - 2, 0);
    host.notes.clear();
    m.OnMouseWheel(120);
    EXPECT_EQ(m.m_pGains[0][mk], 20.0);
    EXPECT_TRUE(host.notes.empty());

    // Whole hertz: HP down by 1 Hz to its minimum, LP up to its maximum, not beyond; the
    // steps at the limit report nothing.
    m.m_nActiveMarker = 0;
    m.SetFilterFreqOf(21, 0, 0);
    for (int i = 0; i < 4; ++i)
        m.OnMouseWheel(120);
    EXPECT_EQ(m.m_pFreqs[0][0], 19);
    ASSERT_EQ(host.notes.size(), 2u);
    EXPECT_EQ(host.notes.back().code, GRAPH_NOTIFY_HP);
    EXPECT_EQ(host.notes.back().freq, 19);
    m.m_nActiveMarker = 1;
    m.SetFilterFreqOf(19998, 0, 1);
    host.notes.clear();
    for (int i = 0; i < 4; ++i)
        m.OnMouseWheel(-120);
    EXPECT_EQ(host.notes.size(), 2u);
    EXPECT_EQ(m.m_pFreqs[0][1], 20000);
    EXPECT_EQ(m.m_pMarkerPos[1].x, m.XOfFreq(20000));
    // Grid steps otherwise.
    m.m_bIntegerFreq = 0;
    m.OnMouseWheel(-120);  // from 20000, between steps: the step above 20200
    EXPECT_EQ(m.m_pFreqs[0][1], 20600);
    m.OnMouseWheel(120);
    m.OnMouseWheel(120);
    EXPECT_EQ(m.m_pFreqs[0][1], 19800);
}

// Where the handles of a band sit, worked out by hand at scale 1 (marker side d = 24): the
// handle index of a Q is one less than the first step of the Q grid at or above it, and the
// offset is trunc(100 - index * 100 / 296 + 24) pixels from the marker's centre.
//   Q        first step at or above    index   offset
//   0.1      0.404 (0)                 0       124
//   0.407    0.408 (2)                 1       123.66 -> 123
//   1.0      1.007 (162)               161     69.61 -> 69
//   2.5      2.515 (243)               242     42.24 -> 42
//   7.6      8.01 (282)                281     29.07 -> 29
//   28.852   28.852 (295)              294     24.68 -> 24
//   100      none                      295     24.34 -> 24
struct HandleCase {
    double q;
    int index;
    int offset;
};
constexpr HandleCase kHandles[] = {{0.1, 0, 124},  {0.404, 0, 124}, {0.407, 1, 123},   {1.0, 161, 69},
                                   {2.5, 242, 42}, {7.6, 281, 29},  {28.852, 294, 24}, {100, 295, 24}};

TEST_F(Graph, QHandleOffsetFollowsTheQ)
{
    Parametric();
    m.m_nActiveMarker = 2;
    for (const HandleCase& c : kHandles) {
        EXPECT_EQ(QHandleIndex(c.q), c.index) << c.q;
        m.m_pQs[0][2] = c.q;
        EXPECT_EQ(m.QHandleOffset(), c.offset) << c.q;
        const RECT marker = m.MarkerRect(2);
        EXPECT_EQ(m.QHandleRect(false).left, marker.left - c.offset) << c.q;
        EXPECT_EQ(m.QHandleRect(true).left, marker.left + c.offset) << c.q;
    }
}

struct QHandles : Graph {
    static constexpr int kBand = 12;
    static constexpr int kMarker = kBand + 2;
    void SetUp() override
    {
        Graph::SetUp();
        // The neighbours move up out of the handles' row (at Q 7.6 the handles sit on them).
        for (int b : {8, 9, 10, 11, 13, 14, 15, 16})
            m.SetBandGainOf(15, b, 0);
        Parametric();
        m.m_nActiveMarker = kMarker;
    }
    double Q() const { return m.m_pQs[0][kMarker]; }
    // The pointer's place on a handle: its centre.
    int HandleX(bool right) const
    {
        const RECT r = m.QHandleRect(right);
        return (r.left + r.right) / 2;
    }
    int HandleY() const
    {
        const RECT r = m.QHandleRect(false);
        return (r.top + r.bottom) / 2;
    }
};

TEST_F(QHandles, AClickWithoutMovingKeepsTheQ)
{
    // Before the mend a click at Q 7.6 gave 28.852 (left) and 3.889 (right), at Q 2.5 3.595
    // and 1.877.
    for (double q : {7.6, 2.5, 1.0, 0.404, 28.852}) {
        for (bool right : {false, true}) {
            m.m_pQs[0][kMarker] = q;
            host.notes.clear();
            m.OnLButtonDown(HandleX(right), HandleY());
            EXPECT_EQ(right ? m.m_bDragQRight : m.m_bDragQLeft, 1) << q;
            m.OnLButtonUp(HandleX(right), HandleY());
            EXPECT_EQ(Q(), q) << q << (right ? " right" : " left");
            ASSERT_EQ(host.notes.size(), 1u);  // the press picks the band; nothing changed
            EXPECT_EQ(host.notes[0].code, GRAPH_NOTIFY_PICK);
            EXPECT_EQ(host.notes[0].lParam, kMarker);
            EXPECT_EQ(host.notes[0].q, q);
            EXPECT_EQ(m.m_bDragQLeft + m.m_bDragQRight, 0);
        }
    }
}

// A drag from Q 7.6 (handles 29 px from the marker's centre). The handle follows the pointer,
// so its new offset is 29 plus the way outward; the Q is the narrowest step of the grid drawn
// at that offset (from the table above and the grid: offset 42 is drawn for indices 240..242,
// whose Qs are the steps 241..243, the narrowest 2.515).
struct DragCase {
    int outward;  // pixels away from the marker; negative towards it
    int offset;
    double q;
};
constexpr DragCase kDrags[] = {
    {13, 42, 2.515},   // indices 240..242
    {30, 59, 1.318},   // indices 190..192
    {40, 69, 1.015},   // indices 160..162
    {71, 100, 0.571},  // indices 70..72
    {95, 124, 0.406},  // index 0, whose steps are 0.404 and 0.406
    {-5, 24, 28.852},  // indices 293..295
};

TEST_F(QHandles, DraggingMovesTheHandleWithThePointer)
{
    for (bool right : {false, true}) {
        for (const DragCase& c : kDrags) {
            m.m_pQs[0][kMarker] = 7.6;
            const int x0 = HandleX(right);
            const int y = HandleY();
            const int grabbed = x0 - m.QHandleRect(right).left;
            m.OnLButtonDown(x0, y);
            const int x = right ? x0 + c.outward : x0 - c.outward;
            host.notes.clear();
            m.OnMouseMove(x, y);
            EXPECT_EQ(Q(), c.q) << c.outward << (right ? " right" : " left");
            EXPECT_EQ(m.QHandleOffset(), c.offset) << c.outward;
            EXPECT_EQ(x - m.QHandleRect(right).left, grabbed) << c.outward;  // still under the pointer
            ASSERT_EQ(host.notes.size(), 1u);
            EXPECT_EQ(host.notes[0].code, GRAPH_NOTIFY_BAND);
            EXPECT_EQ(host.notes[0].lParam, kBand);
            EXPECT_EQ(host.notes[0].q, c.q);
            EXPECT_EQ(m.m_nSelMarker, kMarker);
            m.OnLButtonUp(x, y);
            EXPECT_EQ(Q(), c.q) << c.outward;
        }
    }
}

TEST_F(QHandles, ADragIsContinuousFromThePressAndEndsAtTheGridsEnds)
{
    m.m_pQs[0][kMarker] = 7.6;
    const int x0 = HandleX(false);
    const int y = HandleY();
    m.OnLButtonDown(x0, y);
    // Every pixel of the way out widens the band, one pixel at a time.
    double last = Q();
    for (int dx = 1; dx <= 95; ++dx) {
        m.OnMouseMove(x0 - dx, y);
        EXPECT_LT(Q(), last) << dx;
        EXPECT_EQ(m.QHandleOffset(), 29 + dx) << dx;
        last = Q();
    }
    // Beyond the widest and the narrowest step the Q stays at the grid's ends.
    m.OnMouseMove(x0 - 400, y);
    EXPECT_EQ(Q(), 0.404);
    m.OnMouseMove(x0 + 400, y);
    EXPECT_EQ(Q(), 28.852);
    // Back at the press: the Q it had.
    m.OnMouseMove(x0, y);
    EXPECT_EQ(Q(), 7.6);
    m.OnLButtonUp(x0, y);
    EXPECT_EQ(Q(), 7.6);
}

TEST_F(Graph, QHandlesTakeClicksOnlyWhileShown)
{
    const int mk = 2 + 12;
    for (int b : {10, 11, 13, 14})
        m.SetBandGainOf(15, b, 0);
    m.m_nActiveMarker = mk;
    const RECT left = m.QHandleRect(false);
    EXPECT_EQ(m.MarkerAt(left.left + 2, left.top + 2), -1);
    // Graphic-EQ mode: the handles are hidden and a click there does not change the Q.
    ASSERT_FALSE(m.QHandlesShown());
    m.OnLButtonDown(left.left + 2, left.top + 2);
    EXPECT_EQ(m.m_bDragQLeft, 0);
    m.OnMouseMove(left.left - 30, left.top + 2);
    m.OnLButtonUp(left.left - 30, left.top + 2);
    EXPECT_EQ(m.m_pQs[0][mk], 7.6);
    EXPECT_TRUE(host.notes.empty());

    Parametric();
    m.m_nActiveMarker = mk;
    ASSERT_TRUE(m.QHandlesShown());
    m.OnLButtonDown(left.left + 2, left.top + 2);
    EXPECT_EQ(m.m_bDragQLeft, 1);
    m.OnMouseMove(left.left - 28, left.top + 2);  // 30 px out: offset 59
    m.OnLButtonUp(left.left - 28, left.top + 2);
    EXPECT_EQ(m.m_pQs[0][mk], 1.318);
}

TEST_F(Graph, SelectionFollowsPointerSettersAndFilterTypes)
{
    m.OnMouseMove(CentreX(2 + 5), CentreY(2 + 5));
    EXPECT_EQ(m.m_nSelMarker, 2 + 5);
    EXPECT_TRUE(host.hand);
    m.OnMouseMove(5, 5);
    EXPECT_EQ(m.m_nSelMarker, 2 + 5);  // stays when nothing is under the pointer
    EXPECT_FALSE(host.hand);

    m.SetBandGain(3.5, 9);
    EXPECT_EQ(m.m_nSelMarker, 11);
    EXPECT_EQ(m.m_pGains[0][11], 3.5);
    m.SetBandQ(0.0, 9);  // any Q is stored as it comes
    EXPECT_EQ(m.m_pQs[0][11], 0.0);

    struct Case {
        int code;
        bool stored;
        int slot;
    } cases[] = {{8, true, 0},   {21, true, 1},  {64, true, 0},  {69, true, 1}, {32, false, 0},
                 {33, false, 1}, {38, false, 0}, {39, false, 1}, {7, false, 1}, {70, false, 0}};
    for (const Case& c : cases) {
        m.m_pTypes[0][c.slot] = -1;
        m.m_nActiveMarker = m.m_nSelMarker = 20;
        m.SetFilterType(c.code, 0);
        EXPECT_EQ(m.m_pTypes[0][c.slot] == c.code, c.stored) << c.code;
        EXPECT_EQ(m.m_nActiveMarker, c.stored ? c.slot : 20) << c.code;
        EXPECT_EQ(m.m_nSelMarker, c.stored ? c.slot : 20) << c.code;
    }
    EXPECT_TRUE(host.notes.empty());  // setters never notify
}

TEST_F(Graph, LegendTogglesOtherChannels)
{
    const RECT box3 = m.m_pLegendRects[3];
    m.OnLButtonDown(box3.left + 1, box3.top + 1);
    EXPECT_EQ(m.m_pLegendVisible[3], 1);
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0].code, GRAPH_NOTIFY_LEGEND);
    EXPECT_TRUE(host.notes[0].posted);
    m.OnLButtonDown(box3.left + 1, box3.top + 1);
    EXPECT_EQ(m.m_pLegendVisible[3], 0);
    EXPECT_EQ(host.notes.size(), 2u);
    // The edited channel's own box never hides its curve and posts nothing.
    const RECT box0 = m.m_pLegendRects[0];
    m.OnLButtonDown(box0.left + 1, box0.top + 1);
    EXPECT_EQ(m.m_pLegendVisible[0], 0);
    EXPECT_EQ(host.notes.size(), 2u);
    m.ComputeCurves();
    EXPECT_GE(m.CurvePolyline(0).size(), 2u);
}

TEST_F(Graph, DragRecomputesOnlyTheChangedBandAndMatchesAFreshSum)
{
    Parametric();
    // Channel 0 with shapes; channels 1 and 2 shown.
    m.SetFilterType(20, 0);
    m.SetFilterFreqOf(80, 0, 0);
    m.SetFilterType(25, 0);
    m.SetFilterFreqOf(9000, 0, 1);
    for (int b : {3, 10, 17, 25})
        m.SetBandGainOf(b % 2 ? 6.0 : -4.5, b, 0);
    for (int ch : {1, 2}) {
        for (int b = 0; b < 31; ++b) {
            m.SetBandFreqOf(kIso[b], b, ch);
            m.SetBandGainOf((b % 5) - 2.0, b, ch);
        }
        m.m_pLegendVisible[ch] = 1;
    }
    m.ComputeCurves();
    const auto before = m.Curves().ElementsEvaluated();
    EXPECT_EQ(m.m_bChannelDirty[1], 0);

    const int mk = 2 + 17;
    m.OnLButtonDown(CentreX(mk), CentreY(mk));
    m.OnMouseMove(CentreX(mk) + 15, CentreY(mk) - 40);
    m.ComputeCurves();
    EXPECT_EQ(m.Curves().ElementsEvaluated(), before + 1);  // one band, one channel
    m.ComputeCurves();
    EXPECT_EQ(m.Curves().ElementsEvaluated(), before + 1);  // nothing changed: nothing evaluated
    m.OnLButtonUp(CentreX(mk) + 15, CentreY(mk) - 40);

    // The cached sum equals a sum computed from scratch, point for point.
    ScopeCurves fresh(1);
    ScopeCurveGeometry g;
    g.plotWidth = m.m_nPlotWidth;
    g.plotLeft = m.m_rcPlot.left;
    g.plotTop = m.m_rcPlot.top;
    g.clientLeft = 0;
    g.clientRight = m.m_rcClient.right;
    g.plotHeight = m.PlotHeight();
    g.axisMin = m.m_dAxisMin;
    g.axisLogSpan = m.m_dAxisLogSpan;
    fresh.SetGeometry(g);
    fresh.Update(0, ScopeChannelRows{m.m_pTypes[0], m.m_pGains[0], m.m_pFreqs[0], m.m_pQs[0]});
    EXPECT_EQ(fresh.Polyline(0), m.CurvePolyline(0));
    EXPECT_GT(m.CurvePolyline(0).size(), 100u);
}

TEST_F(Graph, HiddenChannelsWaitUntilShown)
{
    m.SetBandGainOf(5, 4, 6);  // channel 6, not shown
    m.ComputeCurves();
    EXPECT_EQ(m.m_bChannelDirty[6], 1);
    EXPECT_TRUE(m.CurvePolyline(6).empty());
    m.m_pLegendVisible[6] = 1;
    m.ComputeCurves();
    EXPECT_EQ(m.m_bChannelDirty[6], 0);
    EXPECT_FALSE(m.CurvePolyline(6).empty());
}

TEST_F(Graph, DegenerateValuesStayFinite)
{
    // A Q of 0, a band at 0 Hz and a blank channel: no NaN, nothing far away is hit.
    m.SetBandQ(0.0, 4);
    m.SetBandGainOf(6, 4, 0);
    m.m_pFreqs[0][2 + 5] = 0;
    m.SetBandGainOf(6, 5, 0);
    m.ComputeCurves();
    for (const QPoint& p : m.CurvePolyline(0))
        ASSERT_LT(std::abs(p.y()), kHeight) << p.x();

    m.SelectChannel(17);  // never filled: every frequency 0
    EXPECT_LT(m.m_pMarkerPos[5].x, -1000);
    EXPECT_EQ(m.MarkerAt(m.m_rcPlot.left - 1000, static_cast<int>(m.ZeroLine())), -1);
    m.SelectChannel(25);  // not a channel slot
    EXPECT_EQ(m.m_nCurChannel, 17);

    // A graph squeezed to nothing.
    for (auto size : {std::pair{0, 0}, std::pair{20, 10}, std::pair{100, 28}, std::pair{100, 29}}) {
        m.OnSize(size.first, size.second);
        EXPECT_GE(RectWidth(m.m_rcPlot), 0);
        EXPECT_GE(RectHeight(m.m_rcPlot), 0);
        m.ComputeCurves();
        m.OnLButtonDown(CentreX(2), CentreY(2));
        m.OnMouseMove(3, 3);
        m.OnLButtonUp(3, 3);
        EXPECT_TRUE(std::isfinite(m.m_pGains[17][2])) << size.first << "x" << size.second;
        EXPECT_TRUE(std::isfinite(m.FreqOfX(7)));
    }
}

TEST(GraphGains, TenthsSurviveTruncation)
{
    // What the page does with a gain: trunc(g * 10).
    for (int t = -200; t <= 200; ++t) {
        const double g = StepGainTenths((t - 1) / 10.0, 0.1);
        EXPECT_EQ(static_cast<int>(g * 10), t) << g;
        const double w = StepGainTenths((t + 1) / 10.0, -0.10001);
        EXPECT_EQ(static_cast<int>(w * 10), t) << w;
    }
}

}  // namespace
