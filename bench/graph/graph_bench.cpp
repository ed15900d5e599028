// Response graph at the EQ page's design size (1032 x 322): a drag step of one band's gain
// marker, which recomputes that band of the edited channel and repaints the frame into the
// graph's picture, and the full recompute of all 16 channels' curves.
//
// Run: build/default/bin/bench_graph   (offscreen; no display needed)
#include "controls/graph/graph_frequency_grid.h"
#include "controls/graph/ui/scope_widget.h"
#include "platform/ui/message_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// The offscreen application the graph draws in, made once.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_graph";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("QT_SCALE_FACTOR", "1", 0);
        new QApplication(argc, argv);
    }
}

struct ApplicationReady {
    ApplicationReady() { EnsureApplication(); }
};

// Every channel shaped: 24 dB crossovers and all 31 bands boosted or cut; the graph or its
// bare model alike.
template <typename Graph>
void ShapeChannels(Graph& g, bool showAll)
{
    for (int ch = 0; ch < 16; ++ch) {
        g.SetFilterType(20 + (ch % 3) * 2, ch);
        g.SetFilterType(21, ch);
        g.SetFilterFreqOf(40 + 5 * ch, ch, 0);
        g.SetFilterFreqOf(15000 - 100 * ch, ch, 1);
        for (int b = 0; b < 31; ++b) {
            g.SetBandFreqOf(g_IsoBandFrequencies[b], b, ch);
            g.SetBandGainOf(((b * 7 + ch) % 13) - 6.0, b, ch);
            g.SetBandQOf(2.0 + (b % 5), b, ch);
        }
        g.SetChannelShown(ch, showAll);
    }
    g.SelectChannel(0);
}

struct Rig : ApplicationReady {
    MessageWindow page;
    CZor_ScopeALL* g;

    explicit Rig(bool showAll)
    {
        page.resize(1279, 598);
        page.show();
        g = new CZor_ScopeALL(&page);
        g->SetDlgCtrlID(6024);
        g->setGeometry(234, 0, 1032, 322);
        g->show();
        g->SetIntegerFreq(true);
        g->SetFrequencyLimits(SCOPE_LIMIT_HP, 19, 20000);
        g->SetFrequencyLimits(SCOPE_LIMIT_LP, 20, 20000);
        g->SetFrequencyLimits(SCOPE_LIMIT_BANDS, 20, 20000);
        g->Setup();
        g->CreateChannelLegend();
        QCoreApplication::processEvents();
        g->SetGraphicMode(false);
        ShapeChannels(*g, showAll);
        g->Compose();
    }

    void Move(QPoint at)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), g->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(g, &e);
    }
    void Press(QPoint at)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), g->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(g, &e);
    }
};

// One mouse move of a band's gain marker: notification, recompute of the changed band and
// channel, and the frame painted into the picture (the paint the drag runs at once).
void DragStep(benchmark::State& state, bool showAll)
{
    Rig rig(showAll);
    const RECT r = rig.g->Model().MarkerRect(2 + 17);
    const QPoint start((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    rig.Press(start);
    int i = 0;
    for (auto _ : state) {
        rig.Move(start + QPoint(0, (i++ % 2) ? -30 : 30));
        benchmark::DoNotOptimize(rig.g->ComposedImage().constBits());
    }
}
void BM_DragStep_EditedChannelShown(benchmark::State& state) { DragStep(state, false); }
void BM_DragStep_AllSixteenShown(benchmark::State& state) { DragStep(state, true); }

// The same step without the painting: what the curve maths costs.
void BM_DragStep_CurvesOnly(benchmark::State& state)
{
    ScopeModel m;
    m.OnSize(1032, 322);
    m.m_bIntegerFreq = 1;
    m.Setup();
    m.CreateChannelLegend();
    m.OnSize(1032, 322);
    m.SetGraphicMode(false);
    ShapeChannels(m, true);
    m.ComputeCurves();
    int i = 0;
    for (auto _ : state) {
        m.SetBandGainOf((i++ % 2) ? 3.0 : -3.0, 17, 0);
        m.ComputeCurves();
        benchmark::DoNotOptimize(m.CurvePolyline(0).data());
    }
}

// A frame with nothing changed: the paint alone.
void BM_Repaint_AllSixteenShown(benchmark::State& state)
{
    Rig rig(true);
    for (auto _ : state) {
        rig.g->Compose();
        benchmark::DoNotOptimize(rig.g->ComposedImage().constBits());
    }
}

// A frame after a legend click: the picture of the other channels' curves is drawn again.
void BM_Repaint_OtherCurvesRedrawn(benchmark::State& state)
{
    Rig rig(true);
    for (auto _ : state) {
        rig.g->SetChannelShown(15, !rig.g->IsChannelShown(15));
        rig.g->Compose();
        benchmark::DoNotOptimize(rig.g->ComposedImage().constBits());
    }
}

// Every element of every channel from scratch, as after a resize.
void BM_FullRecompute_SixteenChannels(benchmark::State& state)
{
    Rig rig(true);
    const ScopeModel& m = rig.g->Model();
    ScopeCurveGeometry geometry = m.Curves().Geometry();
    for (auto _ : state) {
        auto curves = std::make_unique<ScopeCurves>(16);
        curves->SetGeometry(geometry);
        for (int ch = 0; ch < 16; ++ch)
            curves->Update(ch, ScopeChannelRows{m.m_pTypes[ch], m.m_pGains[ch], m.m_pFreqs[ch], m.m_pQs[ch]});
        benchmark::DoNotOptimize(curves->Polyline(15).data());
    }
}

BENCHMARK(BM_DragStep_EditedChannelShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStep_AllSixteenShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStep_CurvesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Repaint_AllSixteenShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Repaint_OtherCurvesRedrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRecompute_SixteenChannels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
