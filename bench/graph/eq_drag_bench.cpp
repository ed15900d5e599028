// One drag step of a band marker on the EQ page, end to end inside the program: the mouse
// event reaches the graph, the graph tells the page, the page sends its three items (frequency,
// Q, gain) to a stand-in for the main window that pulls each value and stores it in the
// parameter table, and the graph's frame is composed and painted. All 16 channels shaped,
// the edited one in parametric EQ.
//
// Run: build/default/bin/bench_eq_drag   (offscreen; no display needed)
#include "controls/ui/mem_dc.h"
#include "device/params/param_store.h"
#include "pages/eq/eq_item_values.h"
#include "pages/eq/ui/eq_page.h"
#include "pages/page_messages.h"
#include "platform/message_box_host.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_eq_drag";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("QT_SCALE_FACTOR", "1", 0);
        new QApplication(argc, argv);
    }
}

struct YesToEverything : MessageBoxHost {
    int Show(const MessageBoxRequest&) override { return IDYES; }
};

// The main window's side of WM_PAGE_VALUE.
class MainStandIn : public MessageWindow {
public:
    CWin_EQ* page = nullptr;
    long stores = 0;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_PAGE_VALUE && page) {
            const int ch = static_cast<int>(wParam);
            const int item = static_cast<int>(lParam);
            if (const int p = EqItemParam(ch, item)) {
                SetParam(p, static_cast<std::uint16_t>(page->GetItemValue(item)));
                ++stores;
            }
        }
        return 1;
    }
};

struct ApplicationReady {
    ApplicationReady() { EnsureApplication(); }
};

struct Rig : ApplicationReady {
    YesToEverything yes;
    MainStandIn main;
    CMemDcClass back;
    CWin_EQ* page;

    Rig()
    {
        SetMessageBoxHost(&yes);
        LoadParamDefaults();
        g_LiveSend = 1;
        // Every channel shaped: crossovers and all 31 bands boosted or cut, Qs spread.
        for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
            g_Param[EqItemParam(ch, EQ_ITEM_HP_FREQ)].value = static_cast<std::uint16_t>(60 + 10 * ch);
            g_Param[EqItemParam(ch, EQ_ITEM_LP_FREQ)].value = static_cast<std::uint16_t>(15000 - 300 * ch);
            for (int b = 0; b < EQ_BANDS; ++b) {
                g_Param[EqItemParam(ch, EQ_ITEM_GAIN + b)].value =
                    static_cast<std::uint16_t>(500 + 10 * (((b * 7 + ch) % 13) - 6));
                g_Param[EqItemParam(ch, EQ_ITEM_Q + b)].value = EncodeQ(1.0 + (b % 5));
            }
        }
        main.resize(1279, 728);
        back.Create(nullptr, 0, 0, 1279, 728);
        back.m_dc.Image().fill(QColor(0x1D, 0x19, 0x1A));
        page = new CWin_EQ;
        main.page = page;
        page->Create(&main, CDialog::Style::Child);
        page->m_pBackDC = &back.m_dc;
        page->ShowWindow(SW_SHOW);
        main.show();
        page->MoveWindow(0, 130, 1279, 598, FALSE);
        for (int item = 0; item <= EQ_TEXT_ITEM_LAST; ++item)
            page->RefreshText(item);
        page->SelectChannel(0);
        QCoreApplication::processEvents();
        // Parametric EQ: the mode toggle, confirmed.
        ButtonClick(page->m_btnEq[EQ_BUTTON_MODE]);
        QCoreApplication::processEvents();
    }
    ~Rig() { SetMessageBoxHost(nullptr); }

    static void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    static void ButtonClick(QWidget& w)
    {
        const QPoint c(w.width() / 2, w.height() / 2);
        Send(&w, QEvent::MouseButtonPress, c, Qt::LeftButton, Qt::LeftButton);
        Send(&w, QEvent::MouseButtonRelease, c, Qt::LeftButton, Qt::NoButton);
    }
};

void DragStep(benchmark::State& state, bool allShown, bool paintWindow)
{
    Rig rig;
    CZor_ScopeALL& g = rig.page->m_graph;
    for (int ch = 1; ch < OUTPUT_CHANNELS; ++ch)
        g.SetChannelShown(ch, allShown);
    const RECT r = g.Model().MarkerRect(2 + 17);
    const QPoint start((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Rig::Send(&g, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    const long before = rig.main.stores;
    int i = 0;
    for (auto _ : state) {
        const int dx = (i % 7) * 3, dy = (i % 2) ? -30 : 30;
        ++i;
        Rig::Send(&g, QEvent::MouseMove, start + QPoint(dx, dy), Qt::NoButton, Qt::LeftButton);
        if (paintWindow)
            QCoreApplication::processEvents();  // the event loop's next turn paints what changed
        benchmark::DoNotOptimize(g.ComposedImage().constBits());
    }
    if (rig.main.stores - before != 3L * static_cast<long>(state.iterations()))
        state.SkipWithError("a drag step did not store its three items");
    state.counters["stores/step"] =
        static_cast<double>(rig.main.stores - before) / static_cast<double>(state.iterations());
}

void BM_EqPageDragStep_EditedChannel(benchmark::State& s) { DragStep(s, false, false); }
void BM_EqPageDragStep_EditedChannel_Painted(benchmark::State& s) { DragStep(s, false, true); }
void BM_EqPageDragStep_AllSixteen_Painted(benchmark::State& s) { DragStep(s, true, true); }

BENCHMARK(BM_EqPageDragStep_EditedChannel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EqPageDragStep_EditedChannel_Painted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EqPageDragStep_AllSixteen_Painted)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
