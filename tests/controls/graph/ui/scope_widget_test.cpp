// The response graph as a window on the offscreen platform: set up as the EQ page sets it up,
// driven with real mouse, wheel and key events; what reaches the parent and what is drawn.
#include "controls/graph/graph_frequency_grid.h"
#include "controls/graph/ui/scope_widget.h"
#include "support/recording_parent.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr UINT kGraphId = 6024;

// What the EQ page reads from the graph when it is told something.
struct Seen {
    WPARAM code;
    LPARAM band;
    double freq, gain, q;
};

class PageStandIn : public MessageWindow {
public:
    PageStandIn() { resize(1279, 598); }
    CZor_ScopeALL* graph = nullptr;
    std::vector<Seen> seen;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg != kGraphId)
            return 0;
        const int cur = graph->CurrentChannel();
        if (wParam == GRAPH_NOTIFY_PICK) {
            seen.push_back({wParam, lParam, 0, 0, 0});
        } else if (wParam == GRAPH_NOTIFY_HP || wParam == GRAPH_NOTIFY_LP) {
            const int which = wParam == GRAPH_NOTIFY_HP ? 0 : 1;
            seen.push_back({wParam, lParam, graph->FilterFreq(cur, which), graph->Model().m_pGains[cur][which], 0});
        } else {
            const int band = static_cast<int>(lParam);
            seen.push_back(
                {wParam, lParam, graph->BandFreq(cur, band), graph->BandGain(cur, band), graph->BandQ(cur, band)});
        }
        return 1;
    }
};

struct GraphWindow : ::testing::Test {
    PageStandIn page;
    CZor_ScopeALL* g = nullptr;

    void SetUp() override
    {
        page.show();
        g = new CZor_ScopeALL;
        page.graph = g;
        g->Create(&page, RECT{234, 0, 234 + 1032, 322}, kGraphId);
        g->SetFrequencyLimits(SCOPE_LIMIT_HP, 19, 20000);
        g->SetFrequencyLimits(SCOPE_LIMIT_LP, 20, 20000);
        g->SetFrequencyLimits(SCOPE_LIMIT_BANDS, 20, 20000);
        g->SetIntegerFreq(true);
        g->Setup();
        g->CreateChannelLegend();
        for (int b = 0; b < 31; ++b) {
            g->SelectMarker(b + 2);
            g->SetBandGainOf(0.0, b, 0);
            g->SetBandFreqOf(g_IsoBandFrequencies[b], b, 0);
            g->SetBandQOf(7.6, b, 0);
        }
        g->SetGraphicMode(true);
        g->SelectMarker(0);
        g->SetFilterFreqOf(0.0, 0, 0);
        g->SelectMarker(1);
        g->SetFilterFreqOf(20000.0, 0, 1);
        ev::Pump();  // the resize the legend asked for
    }

    const ScopeModel& M() const { return g->Model(); }
    QPoint Centre(int marker) const
    {
        const RECT r = M().MarkerRect(marker);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(at), g->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
        QCoreApplication::sendEvent(g, &e);
    }
    void Wheel(int delta, QWidget* target)
    {
        QWheelEvent e(QPointF(50, 50), target->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &e);
    }
    // Makes a marker the active one with a click, and forgets what the click reported.
    void Activate(int marker)
    {
        Mouse(QEvent::MouseButtonPress, Centre(marker));
        Mouse(QEvent::MouseButtonRelease, Centre(marker));
        ASSERT_EQ(M().m_nActiveMarker, marker);
        page.seen.clear();
    }
    bool Key(int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(g, &e);
        return e.isAccepted();
    }
};

TEST_F(GraphWindow, LaidOutLikeTheEqPage)
{
    EXPECT_EQ(M().m_rcPlot.right, 1032 - 60);  // the legend's resize arrived
    EXPECT_EQ(M().m_pLegendRects[0].left, 1032 - 60 + 12);
    EXPECT_EQ(g->ComposedImage().width(), 1032);
    EXPECT_FALSE(g->GridImage().isNull());
}

TEST_F(GraphWindow, GainDragReportsEveryStepWithItsValues)
{
    const int band = 17;  // 1000 Hz
    const QPoint start = Centre(band + 2);
    Mouse(QEvent::MouseButtonPress, start);
    Mouse(QEvent::MouseMove, start + QPoint(25, -40));
    Mouse(QEvent::MouseMove, start + QPoint(-10, 60));
    Mouse(QEvent::MouseMove, start + QPoint(0, -500));
    Mouse(QEvent::MouseButtonRelease, start + QPoint(0, -500));
    ASSERT_EQ(page.seen.size(), 4u);  // the click's pick, then one per move; none for the release
    EXPECT_EQ(page.seen[0].code, GRAPH_NOTIFY_PICK);
    EXPECT_EQ(page.seen[0].band, band + 2);  // the marker
    const double H = M().PlotHeight();
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(page.seen[i].code, GRAPH_NOTIFY_BAND);
        EXPECT_EQ(page.seen[i].band, band);
        EXPECT_EQ(page.seen[i].freq, 1000);  // graphic EQ: the frequency stays
        if (i <= 2) {
            // The marker (at 0 dB when pressed) moved by the pointer's way up or down.
            const double r = i == 1 ? -40 : 60;
            EXPECT_DOUBLE_EQ(page.seen[i].gain, std::clamp(-r * 400 / (H - 1), -200.0, 200.0) / 10) << i;
        }
    }
    EXPECT_EQ(page.seen[3].gain, 20);  // far above the plot: +20 dB
    EXPECT_EQ(g->BandFreq(0, band), 1000);
    EXPECT_EQ(M().m_nDragMarker, 0);
    EXPECT_TRUE(g->hasFocus());
}

TEST_F(GraphWindow, APaintComposesOnlyWhatChanged)
{
    g->SetGraphicMode(false);
    ev::Pump();
    g->repaint();
    // A drag step composes its frame at once; the paint that follows shows that frame.
    const QPoint start = Centre(2 + 10);
    Mouse(QEvent::MouseButtonPress, start);
    Mouse(QEvent::MouseMove, start + QPoint(0, -40));
    const qint64 composed = g->ComposedImage().cacheKey();
    g->repaint();
    EXPECT_EQ(g->ComposedImage().cacheKey(), composed);
    Mouse(QEvent::MouseButtonRelease, start + QPoint(0, -40));
    // A change through the page's operations is composed by the next paint and shown.
    g->repaint();
    const QImage before = g->grab().toImage();
    g->SetBandGainOf(-15, 10, 0);
    g->repaint();
    EXPECT_NE(g->ComposedImage().cacheKey(), composed);
    EXPECT_NE(g->grab().toImage(), before);
    const QImage after = g->grab().toImage();
    g->SetCurveColour(0xFF20FF20);
    g->repaint();
    EXPECT_NE(g->grab().toImage(), after);
}

TEST_F(GraphWindow, WheelActsOnlyWithTheFocus)
{
    const int band = 5;
    Activate(band + 2);
    QWidget other(&page);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.setFocus();
    ev::Pump();
    Wheel(120, g);
    EXPECT_EQ(g->BandGain(0, band), 0);
    EXPECT_TRUE(page.seen.empty());

    g->setFocus();
    ev::Pump();
    for (int i = 0; i < 3; ++i)
        Wheel(120, g);
    Wheel(-120, g);
    EXPECT_EQ(g->BandGain(0, band), 0.2);
    ASSERT_EQ(page.seen.size(), 4u);
    EXPECT_EQ(page.seen[2].gain, 0.3);
    EXPECT_EQ(static_cast<int>(page.seen[2].gain * 10), 3);  // what the page's gain box keeps
}

TEST_F(GraphWindow, ArrowKeysStepTheActiveMarker)
{
    Activate(2 + 20);
    EXPECT_TRUE(Key(Qt::Key_Up));
    EXPECT_TRUE(Key(Qt::Key_Up));
    EXPECT_TRUE(Key(Qt::Key_Down));
    EXPECT_EQ(g->BandGain(0, 20), 0.1);
    EXPECT_EQ(page.seen.size(), 3u);
    EXPECT_FALSE(Key(Qt::Key_Left));  // goes on to the page
    EXPECT_EQ(page.seen.size(), 3u);

    Activate(1);  // LP at 20000: down steps up along the grid, past the page's limit
    Key(Qt::Key_Down);
    EXPECT_EQ(g->FilterFreq(0, 1), 20600);
    EXPECT_EQ(page.seen.back().code, GRAPH_NOTIFY_LP);
    EXPECT_EQ(page.seen.back().band, 0);
}

TEST_F(GraphWindow, HiddenQHandlesIgnoreClicks)
{
    const int mk = 2 + 14;
    for (int b : {12, 13, 15, 16})
        g->SetBandGainOf(15, b, 0);  // out of the handles' row
    Activate(mk);
    const RECT handle = M().QHandleRect(true);
    const QPoint at(handle.left + 3, handle.top + 3);
    Mouse(QEvent::MouseButtonPress, at);
    Mouse(QEvent::MouseMove, at + QPoint(30, 0));
    Mouse(QEvent::MouseButtonRelease, at + QPoint(30, 0));
    EXPECT_EQ(g->BandQ(0, 14), 7.6);
    EXPECT_TRUE(page.seen.empty());

    g->SetGraphicMode(false);  // parametric EQ: the handles are drawn and take the press
    ASSERT_EQ(M().m_nActiveMarker, mk);
    Mouse(QEvent::MouseButtonPress, at);
    Mouse(QEvent::MouseButtonRelease, at);
    EXPECT_EQ(g->BandQ(0, 14), 7.6);  // a click alone changes nothing
    page.seen.clear();
    Mouse(QEvent::MouseButtonPress, at);
    Mouse(QEvent::MouseButtonRelease, at + QPoint(30, 0));
    // 30 px outward from the handles' 29 px at Q 7.6: 59 px, where 1.318 is the narrowest
    // step drawn. The press picks the band, the release reports its new Q.
    EXPECT_EQ(g->BandQ(0, 14), 1.318);
    ASSERT_EQ(page.seen.size(), 2u);
    EXPECT_EQ(page.seen[0].code, GRAPH_NOTIFY_PICK);
    EXPECT_EQ(page.seen[0].band, mk);
    EXPECT_EQ(page.seen[1].code, GRAPH_NOTIFY_BAND);
    EXPECT_EQ(page.seen[1].band, 14);
    EXPECT_EQ(page.seen[1].q, 1.318);
}

TEST_F(GraphWindow, LegendClickIsPostedAfterTheHandler)
{
    const RECT box = M().m_pLegendRects[4];
    Mouse(QEvent::MouseButtonPress, QPoint(box.left + 2, box.top + 2));
    EXPECT_TRUE(page.seen.empty());  // posted
    ev::Pump();
    ASSERT_EQ(page.seen.size(), 1u);
    EXPECT_EQ(page.seen[0].code, GRAPH_NOTIFY_LEGEND);
    EXPECT_TRUE(g->IsChannelShown(4));
    Mouse(QEvent::MouseButtonRelease, QPoint(box.left + 2, box.top + 2), Qt::RightButton);
    ev::Pump();
    EXPECT_EQ(page.seen.size(), 1u);  // a right click opens nothing
}

int CountColour(const QImage& image, const QRect& area, QRgb colour, int tolerance)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            n += std::abs(qRed(c) - qRed(colour)) <= tolerance && std::abs(qGreen(c) - qGreen(colour)) <= tolerance &&
                 std::abs(qBlue(c) - qBlue(colour)) <= tolerance;
        }
    return n;
}

TEST_F(GraphWindow, DrawsCurvesMarkersAndLegend)
{
    g->SetGraphicMode(false);
    g->SetCurveColour(0xFF00AAF6);  // the page gives the edited channel its own colour
    g->SetFilterType(20, 0);        // Butterworth 24 dB high-pass at 60 Hz
    g->SetFilterFreqOf(60, 0, 0);
    g->SetFilterType(25, 0);  // Linkwitz-Riley 24 dB low-pass at 12 kHz
    g->SetFilterFreqOf(12000, 0, 1);
    g->SetBandGainOf(8, 7, 0);    // +8 dB at 100 Hz
    g->SetBandGainOf(-6, 17, 0);  // -6 dB at 1 kHz
    g->SetBandFreqOf(2600, 21, 0);
    g->SetBandGainOf(5, 21, 0);
    g->SetBandQ(2.5, 21);
    Activate(2 + 21);
    // Channel 3, shown in the legend, with a low shelf-like boost.
    for (int b = 0; b < 31; ++b)
        g->SetBandFreqOf(g_IsoBandFrequencies[b], b, 3);
    g->SetBandGainOf(6, 2, 3);
    g->SetBandGainOf(4, 4, 3);
    g->SetChannelShown(3, true);
    g->SelectMarker(2 + 21);

    CDC composition;  // the page's picture of the root window
    composition.CreateBitmap(1279, 598);
    g->PaintTo(&composition);
    const QImage& shot = g->ComposedImage();
    ASSERT_EQ(shot.size(), QSize(1032, 322));
    QDir().mkpath(ORVAN_TEST_OUTPUT_DIR);
    EXPECT_TRUE(shot.save(ORVAN_TEST_OUTPUT_DIR "/graph_response.png"));

    // The composition received the picture at the graph's place.
    EXPECT_EQ(composition.GetPixelRgb(234 + 5, 5), shot.pixel(5, 5) & 0xFFFFFF);
    // The edited channel's curve is drawn where its polyline runs, across the whole plot,
    // and it dips at 1 kHz and rises at 2.6 kHz.
    const std::vector<QPoint>& line = M().CurvePolyline(0);
    auto lineY = [&](int x) {
        for (std::size_t i = 1; i < line.size(); ++i)
            if (line[i].x() >= x) {
                const QPoint a = line[i - 1], b = line[i];
                return b.x() == a.x() ? b.y() : a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
            }
        return line.back().y();
    };
    int drawn = 0, columns = 0;
    for (int x = M().m_rcPlot.left + 80; x < M().m_rcPlot.left + M().XOfFreq(14000); x += 7) {
        const int y = lineY(x);
        if (y <= M().m_rcPlot.top || y >= M().m_rcPlot.bottom || M().MarkerAt(x, y) >= 0)
            continue;  // off the plot, or under a marker's label
        ++columns;
        drawn += CountColour(shot, QRect(x - 1, y - 3, 3, 7), 0xFF00AAF6, 40) > 0;
    }
    EXPECT_GT(columns, 60);
    EXPECT_EQ(drawn, columns);
    const double perDb = M().PlotHeight() / 40;
    const int y0 = static_cast<int>(M().ZeroLine());
    EXPECT_GT(lineY(M().m_rcPlot.left + M().XOfFreq(1000)), y0 + 4 * perDb);
    EXPECT_LT(lineY(M().m_rcPlot.left + M().XOfFreq(2600)), y0 - 4 * perDb);
    // Channel 3's curve in its legend colour near +6 dB at 32 Hz.
    const QRgb ch3 = g_ChannelCurveColours[3];
    const int x32 = M().m_rcPlot.left + M().XOfFreq(32);
    EXPECT_GT(CountColour(shot, QRect(x32 - 2, y0 - static_cast<int>(6.5 * perDb) - 8, 5, 16), ch3, 40), 0);
    // Q handles beside the active band, legend boxes, grid lines.
    const RECT sq = M().MarkerRect(2 + 21);
    const int h = M().QHandleOffset();
    EXPECT_GT(CountColour(shot, QRect(sq.left + h, sq.top, 24, 24), 0xFFFFFF00, 60), 20);
    EXPECT_GT(CountColour(shot, QRect(sq.left - h, sq.top, 24, 24), 0xFFFFFF00, 60), 20);
    const RECT box3 = M().m_pLegendRects[3];
    EXPECT_GT(CountColour(shot, QRect(box3.left, box3.top, RectWidth(box3), RectHeight(box3)), ch3, 40), 20);
    EXPECT_GT(
        CountColour(shot, QRect(M().m_rcPlot.left + M().XOfFreq(100), M().m_rcPlot.top + 5, 1, 30), 0xFF3C3C3C, 24),
        10);
    // Marker labels are text over the band's square.
    const RECT m10 = M().MarkerRect(2 + 9);
    EXPECT_GT(CountColour(shot, QRect(m10.left, m10.top, 24, 24), 0xFFF0F0F0, 40), 5);
}

TEST_F(GraphWindow, EqPassAndZeroSize)
{
    g->SetEqEnabled(false);
    g->Compose();
    const QImage& shot = g->ComposedImage();
    const double s = M().m_dScale;
    const QRect area(M().m_nPlotWidth / 2 - static_cast<int>(64 * s), M().m_rcPlot.bottom - static_cast<int>(48 * s),
                     220, 48);
    EXPECT_GT(CountColour(shot, area, 0xFFF0F0F0, 40), 100);

    g->resize(0, 0);
    g->Compose();
    g->resize(40, 20);
    Mouse(QEvent::MouseButtonPress, QPoint(3, 3));
    Mouse(QEvent::MouseMove, QPoint(9, 9));
    g->Compose();
    EXPECT_EQ(g->ComposedImage().width(), 40);
}

}  // namespace
