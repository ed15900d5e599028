// The EQ page in the program's main window against the simulated unit: a drag of a band's
// marker on the response graph sends the band's three items, the main window stores them
// with their send flags and copies them to the linked channel, and the link writes all of
// them to the unit.
#include "app/ui/main_window_fixture.h"
#include "pages/eq_item_values.h"
#include "pages/eq_items.h"
#include "pages/eq_layout.h"
#include "pages/value_encodings.h"
#include "support/widget_events.h"

namespace {

using namespace apptest;

void Click(QWidget& w)
{
    const QPoint centre(w.width() / 2, w.height() / 2);
    ev::Press(&w, centre);
    ev::Release(&w, centre);
}

using EqPageE2E = MainWindowTest;

TEST_F(EqPageE2E, AMarkerDragReachesTheUnitAndTheLinkedChannel)
{
    constexpr int band = 9;  // 160 Hz
    const int freq2 = EqItemParam(2, EQ_ITEM_FREQ + band), q2 = EqItemParam(2, EQ_ITEM_Q + band),
              gain2 = EqItemParam(2, EQ_ITEM_GAIN + band);
    const int freq5 = EqItemParam(5, EQ_ITEM_FREQ + band), q5 = EqItemParam(5, EQ_ITEM_Q + band),
              gain5 = EqItemParam(5, EQ_ITEM_GAIN + band);
    unit.SetReg(freq2, 160);
    unit.SetReg(q2, 0x8960);
    unit.SetReg(gain2, 500);
    unit.SetReg(freq5, 200);
    unit.SetReg(q5, 0x813B);
    unit.SetReg(gain5, 450);
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, gain5, 450));
        CWin_EQ& page = w.m_pageEq;
        CZor_ScopeALL& graph = page.m_graph;
        g_LinkGroup[2] = g_LinkGroup[5] = 3;
        PostMessage(w.GetSafeHwnd(), WM_SELECT_CHANNEL, 0, 2);
        ASSERT_TRUE(WaitUntil([&] { return page.m_nChannel == 2 && graph.CurrentChannel() == 2; }));
        ASSERT_EQ(graph.BandFreq(2, band), 160);
        ASSERT_EQ(graph.BandGain(5, band), -5.0);

        // Parametric EQ, so that the marker moves in frequency too (the question is answered
        // yes). Its Q items reach the linked channel as well.
        Click(page.m_btnEq[EQ_BUTTON_MODE]);
        ASSERT_TRUE(WaitUntil([&] { return !graph.IsGraphicMode(); }));
        ASSERT_TRUE(WaitUntil([&] { return unit.Reg(q5) == 0x8960; }));

        // With the link held, the drag's values wait in the table with their send flags.
        g_LinkPause = 1;
        WaitUntil([] { return false; }, 300);  // the link finishes its pass and waits
        const RECT r = graph.Model().MarkerRect(2 + band);
        const QPoint start((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ev::Press(&graph, start);
        ev::Drag(&graph, start + QPoint(20, -10));
        ev::Drag(&graph, start + QPoint(40, -35));
        ev::Release(&graph, start + QPoint(40, -35));

        const double f = graph.BandFreq(2, band);
        const double g = graph.BandGain(2, band);
        EXPECT_GT(f, 160);
        EXPECT_EQ(f, std::trunc(f));
        EXPECT_GT(g, 2.0);
        const auto vf = static_cast<std::uint16_t>(page.GetItemValue(EQ_ITEM_FREQ + band));
        const auto vq = static_cast<std::uint16_t>(page.GetItemValue(EQ_ITEM_Q + band));
        const auto vg = static_cast<std::uint16_t>(page.GetItemValue(EQ_ITEM_GAIN + band));
        EXPECT_EQ(vf, EncodeFreq(f));
        EXPECT_EQ(vq, 0x8960);
        EXPECT_EQ(vg, 500 + static_cast<int>(g * 10));
        for (const auto& [param, value] : {std::pair{freq2, vf}, std::pair{q2, vq}, std::pair{gain2, vg},
                                           std::pair{freq5, vf}, std::pair{gain5, vg}}) {
            EXPECT_EQ(g_Param[param].value, value) << param;
            EXPECT_EQ(g_Param[param].dirty, 1) << param << " waits to be sent";
        }
        // The linked channel's Q was already the same: a copy changes nothing there.
        EXPECT_EQ(g_Param[q5].value, vq);
        // The linked channel's curve follows on the page.
        EXPECT_TRUE(WaitUntil([&] { return graph.BandFreq(5, band) == f && graph.BandGain(5, band) == DecodeEqGain(vg); }));
        EXPECT_NE(unit.Reg(freq2), vf);

        // Released, the link writes all six and the unit acknowledges them.
        g_LinkPause = 0;
        EXPECT_TRUE(WaitUntil([&] {
            return unit.Reg(freq2) == vf && unit.Reg(q2) == vq && unit.Reg(gain2) == vg && unit.Reg(freq5) == vf &&
                   unit.Reg(q5) == vq && unit.Reg(gain5) == vg;
        }));
        EXPECT_TRUE(WaitUntil([&] {
            for (int p : {freq2, q2, gain2, freq5, q5, gain5})
                if (g_Param[p].dirty != 0)
                    return false;
            return true;
        }));
    });
}

}  // namespace
