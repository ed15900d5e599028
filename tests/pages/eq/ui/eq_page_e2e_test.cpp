// The EQ page in the program's main window against the simulated unit: a drag of a band's
// marker on the response graph sends the band's items, the main window stores those that
// changed with their send flags and copies them to the linked channel, and the link writes
// them to the unit.
#include "controls/value_grids.h"
#include "pages/common/value_encodings.h"
#include "pages/eq/eq_item_values.h"
#include "pages/eq/eq_items.h"
#include "pages/eq/eq_layout.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <QLineEdit>

#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace apptest;

using EqPageE2E = MainWindowTest;

// The link has ended the reading that follows the connection (its progress window shown and
// hidden): it serves a read request only from its polling loop.
bool WaitLinkPolling()
{
    g_Param[PARAM_MAIN_SOURCE].readRequest = 1;
    return WaitUntil([] { return g_Param[PARAM_MAIN_SOURCE].readRequest == 0; });
}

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
        // yes). The switch changes no value: the linked channel keeps its own Q.
        Click(page.m_btnEq[EQ_BUTTON_MODE]);
        ASSERT_TRUE(WaitUntil([&] { return !graph.IsGraphicMode(); }));
        EXPECT_EQ(g_Param[q5].value, 0x813B);
        EXPECT_EQ(g_Param[q5].dirty, 0);
        EXPECT_EQ(g_Param[q2].dirty, 0);

        // With the link held, the drag's values wait in the table with their send flags.
        ASSERT_TRUE(HoldLink());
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
        for (const auto& [param, value] :
             {std::pair{freq2, vf}, std::pair{gain2, vg}, std::pair{freq5, vf}, std::pair{gain5, vg}}) {
            EXPECT_EQ(g_Param[param].value, value) << param;
            EXPECT_EQ(g_Param[param].dirty, 1) << param << " waits to be sent";
        }
        // The drag left the Q as it was: neither channel's Q is written.
        EXPECT_EQ(g_Param[q2].value, vq);
        EXPECT_EQ(g_Param[q5].value, 0x813B);
        EXPECT_EQ(g_Param[q2].dirty, 0);
        EXPECT_EQ(g_Param[q5].dirty, 0);
        // The linked channel's curve follows on the page.
        EXPECT_TRUE(
            WaitUntil([&] { return graph.BandFreq(5, band) == f && graph.BandGain(5, band) == DecodeEqGain(vg); }));
        EXPECT_NE(unit.Reg(freq2), vf);

        // Released, the link writes the four and the unit acknowledges them; the Qs stay.
        g_LinkPause = 0;
        EXPECT_TRUE(WaitUntil([&] {
            return unit.Reg(freq2) == vf && unit.Reg(gain2) == vg && unit.Reg(freq5) == vf && unit.Reg(gain5) == vg;
        }));
        EXPECT_EQ(unit.Reg(q2), 0x8960);
        EXPECT_EQ(unit.Reg(q5), 0x813B);
        EXPECT_TRUE(WaitUntil([&] {
            for (int p : {freq2, q2, gain2, freq5, q5, gain5})
                if (g_Param[p].dirty != 0)
                    return false;
            return true;
        }));
    });
}

// Values no box of the page can show as they are: band frequencies with a tenth of a hertz, a
// Q between two steps of the box's grid (7.6, shown 8.010), gains beyond +20 dB, a high-pass
// of 0 Hz below the box's 19 Hz and a low-pass above its 20000 Hz. The linked channel holds
// other values, so that a copy to it would show.
std::vector<std::pair<int, std::uint16_t>> OddValues(int ch, bool linked)
{
    std::vector<std::pair<int, std::uint16_t>> v;
    for (int b = 0; b < EQ_BANDS; ++b) {
        const int tenths = 205 + 10 * b + (linked ? 3 : 0);  // 20.5 Hz + b
        v.push_back({EqItemParam(ch, EQ_ITEM_FREQ + b), static_cast<std::uint16_t>(0x8000 + tenths)});
        v.push_back({EqItemParam(ch, EQ_ITEM_Q + b), std::uint16_t(linked ? 0x813B : 0x8960)});
        v.push_back({EqItemParam(ch, EQ_ITEM_GAIN + b), std::uint16_t(linked ? 450 : 750)});
    }
    v.push_back({EqItemParam(ch, EQ_ITEM_HP_FREQ), std::uint16_t(linked ? 0x812C : 0x8000)});
    v.push_back({EqItemParam(ch, EQ_ITEM_LP_FREQ), std::uint16_t(linked ? 15000 : 20600)});
    return v;
}

// Taking the focus is no edit: Tab and the arrow keys through every item of the page, a click
// into every box and the window becoming active again on every box leave every value of the
// channel and of its linked channel as the unit holds it, unmarked. A typed Q and a wheel
// step on a gain still reach the unit and the linked channel.
TEST_F(EqPageE2E, TakingTheFocusWritesNothing)
{
    constexpr int ch = 2, linked = 5;
    for (int c : {ch, linked})
        for (const auto& [param, value] : OddValues(c, c == linked))
            unit.SetReg(param, value);
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, EqItemParam(linked, EQ_ITEM_LP_FREQ), 15000));
        CWin_EQ& page = w.m_pageEq;
        g_LinkGroup[ch] = g_LinkGroup[linked] = ch + 1;
        PostMessage(w.GetSafeHwnd(), WM_SELECT_CHANNEL, 0, ch);
        ASSERT_TRUE(WaitUntil([&] { return page.m_nChannel == ch; }));
        // Parametric EQ, so that the frequency and Q boxes take the focus too. The switch
        // changes no value: the linked channel keeps its own Qs.
        Click(page.m_btnEq[EQ_BUTTON_MODE]);
        ASSERT_TRUE(WaitUntil([&] { return !page.m_graph.IsGraphicMode(); }));
        EXPECT_EQ(g_Param[EqItemParam(linked, EQ_ITEM_Q + 30)].value, 0x813B);
        ASSERT_TRUE(WaitLinkPolling());
        ASSERT_EQ(page.m_box[EQ_ITEM_Q + 4].ShownText(), QStringLiteral("8.010"));
        ASSERT_EQ(page.m_boxXover[EQ_BOX_HP].ShownText(), QStringLiteral("OFF"));  // its minimum, 19 Hz

        std::vector<int> params;
        for (int c : {ch, linked})
            for (int item = 0; item <= EQ_ITEM_LAST; ++item)
                if (const int p = EqItemParam(c, item))
                    params.push_back(p);
        ASSERT_TRUE(WaitUntil([&] {
            for (int p : params)
                if (g_Param[p].dirty != 0)
                    return false;
            return true;
        }));
        // With the link held, anything stored would wait in the table with its send flag.
        ASSERT_TRUE(HoldLink());
        std::vector<std::uint16_t> before;
        for (int p : params)
            before.push_back(g_Param[p].value);

        std::vector<CMy_Edit_0*> boxes;
        for (CMy_Edit_0& b : page.m_box)
            boxes.push_back(&b);
        boxes.push_back(&page.m_boxXover[EQ_BOX_HP]);
        boxes.push_back(&page.m_boxXover[EQ_BOX_LP]);
        const std::pair<const char*, std::function<void()>> ways[] = {
            {"Tab and the arrow keys through every item",
             [&] {
                 QApplication::setActiveWindow(&w);
                 page.setFocus(Qt::OtherFocusReason);
                 ASSERT_EQ(QApplication::focusWidget(), &page);
                 page.m_nLastItem = -1;
                 for (int key : {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Left})
                     for (int i = 0; i <= EQ_ITEM_LAST + 2; ++i) {
                         ASSERT_NE(QApplication::focusWidget(), nullptr);
                         ev::Key(QApplication::focusWidget(), key);
                         QCoreApplication::processEvents();
                     }
             }},
            {"a click into every box",
             [&] {
                 for (CMy_Edit_0* box : boxes) {
                     ev::Press(box, QPoint(1, 1));
                     ev::Release(box, QPoint(1, 1));
                     QCoreApplication::processEvents();
                     ASSERT_EQ(QApplication::focusWidget(), box->Edit());
                 }
             }},
            {"the window active again on every box",
             [&] {
                 for (CMy_Edit_0* box : boxes) {
                     box->Edit()->setFocus(Qt::MouseFocusReason);
                     QApplication::setActiveWindow(nullptr);
                     QCoreApplication::processEvents();
                     QApplication::setActiveWindow(&w);
                     QCoreApplication::processEvents();
                     ASSERT_EQ(QApplication::focusWidget(), box->Edit());
                 }
             }},
        };
        for (const auto& [name, run] : ways) {
            SCOPED_TRACE(name);
            run();
            for (size_t i = 0; i < params.size(); ++i) {
                ASSERT_EQ(g_Param[params[i]].value, before[i]) << "parameter " << params[i];
                ASSERT_EQ(g_Param[params[i]].dirty, 0) << "parameter " << params[i];
            }
        }

        // The user's edits: a Q typed into band 5's box, a wheel step down on band 7's gain
        // (from the +20.0 dB the box shows).
        g_LinkPause = 0;
        QLineEdit* q = page.m_box[EQ_ITEM_Q + 4].Edit();
        q->setFocus(Qt::MouseFocusReason);
        ev::Type(q, QStringLiteral("2"));
        ev::Key(q, Qt::Key_Return);
        ev::Wheel(page.m_box[EQ_ITEM_GAIN + 6].Edit(), -120);
        const int q2 = EqItemParam(ch, EQ_ITEM_Q + 4), q5 = EqItemParam(linked, EQ_ITEM_Q + 4);
        const int g2 = EqItemParam(ch, EQ_ITEM_GAIN + 6), g5 = EqItemParam(linked, EQ_ITEM_GAIN + 6);
        EXPECT_TRUE(WaitUntil([&] {
            return unit.Reg(q2) == 0x827B && unit.Reg(q5) == 0x827B && unit.Reg(g2) == 699 && unit.Reg(g5) == 699;
        }));
        // Nothing else reached the unit.
        for (size_t i = 0; i < params.size(); ++i)
            if (params[i] != q2 && params[i] != q5 && params[i] != g2 && params[i] != g5) {
                EXPECT_EQ(unit.Reg(params[i]), before[i]) << "parameter " << params[i];
            }
    });
}

// Values the graph can show only rounded: band frequencies below 100 Hz with a tenth of a hertz,
// gains beyond its +-20 dB (+25 dB on the even bands, -23.5 dB on the odd ones, so that
// neighbouring markers sit on different rows), a high-pass of 0 Hz below the graph's 19 Hz, a
// low-pass of 20600 Hz above its 20000 Hz. The linked channel holds other values.
std::vector<std::pair<int, std::uint16_t>> GraphOddValues(int ch, bool linked)
{
    std::vector<std::pair<int, std::uint16_t>> v;
    for (int b = 0; b < EQ_BANDS; ++b) {
        const int iso = g_IsoBandFrequencies[b];
        const std::uint16_t f = iso < 100 ? static_cast<std::uint16_t>(0x8000 + iso * 10 + (linked ? 7 : 3))
                                          : static_cast<std::uint16_t>(iso + (linked ? 1 : 0));
        v.push_back({EqItemParam(ch, EQ_ITEM_FREQ + b), f});
        v.push_back({EqItemParam(ch, EQ_ITEM_Q + b), std::uint16_t(b % 2 ? 0x8960 : 0x813B)});
        const std::uint16_t g = linked ? (b % 2 ? 520 : 450) : (b % 2 ? 265 : 750);
        v.push_back({EqItemParam(ch, EQ_ITEM_GAIN + b), g});
    }
    v.push_back({EqItemParam(ch, EQ_ITEM_HP_FREQ), std::uint16_t(linked ? 0x812C : 0x8000)});
    v.push_back({EqItemParam(ch, EQ_ITEM_LP_FREQ), std::uint16_t(linked ? 15000 : 20600)});
    return v;
}

QPoint CentreOf(const RECT& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// A click on the response graph picks a marker or shows a channel's curve; it is no edit. Clicks
// and double clicks on every marker, a drag that ends where it began, legend clicks, Q handles
// pressed and released, and the wheel and arrow keys at the ends of a marker's range leave every
// value of the channel and of its linked channel as the unit holds it, unmarked. A drag away and
// back gives both channels back what they held. A drag and a wheel step still reach the unit
// and the linked channel with the value they changed, and the linked channel keeps the values
// they left alone.
TEST_F(EqPageE2E, ClicksOnTheGraphWriteNothing)
{
    constexpr int ch = 2, linked = 5;
    for (int c : {ch, linked})
        for (const auto& [param, value] : GraphOddValues(c, c == linked))
            unit.SetReg(param, value);
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, EqItemParam(linked, EQ_ITEM_LP_FREQ), 15000));
        CWin_EQ& page = w.m_pageEq;
        CZor_ScopeALL& graph = page.m_graph;
        g_LinkGroup[ch] = g_LinkGroup[linked] = ch + 1;
        PostMessage(w.GetSafeHwnd(), WM_SELECT_CHANNEL, 0, ch);
        ASSERT_TRUE(WaitUntil([&] { return page.m_nChannel == ch && graph.CurrentChannel() == ch; }));
        // Parametric EQ, for the Q handles. The switch changes no value.
        Click(page.m_btnEq[EQ_BUTTON_MODE]);
        ASSERT_TRUE(WaitUntil([&] { return !graph.IsGraphicMode(); }));
        ASSERT_TRUE(WaitLinkPolling());
        ASSERT_TRUE(WaitUntil([&] { return unit.Reg(EqItemParam(linked, EQ_ITEM_Q + 30)) == 0x813B; }));
        ASSERT_EQ(graph.BandFreq(ch, 0), 20);
        ASSERT_EQ(graph.BandGain(ch, 0), 20.0);
        ASSERT_EQ(graph.FilterFreq(ch, 0), 19);

        std::vector<int> params;
        for (int c : {ch, linked})
            for (int item = 0; item <= EQ_ITEM_LAST; ++item)
                if (const int p = EqItemParam(c, item))
                    params.push_back(p);
        ASSERT_TRUE(WaitUntil([&] {
            for (int p : params)
                if (g_Param[p].dirty != 0)
                    return false;
            return true;
        }));
        ASSERT_TRUE(HoldLink());
        std::vector<std::uint16_t> before;
        for (int p : params)
            before.push_back(g_Param[p].value);
        QApplication::setActiveWindow(&w);

        auto marker = [&](int m) {
            const QPoint c = CentreOf(graph.Model().MarkerRect(m));
            EXPECT_EQ(graph.Model().MarkerAt(c.x(), c.y()), m);
            return c;
        };
        auto click = [&](QPoint at) {
            ev::Press(&graph, at);
            ev::Release(&graph, at);
            QCoreApplication::processEvents();
        };
        constexpr int qBand = 13;  // Q 7.6 at -20 dB; its neighbours sit at +20 dB
        const std::pair<const char*, std::function<void()>> ways[] = {
            {"a click on every marker",
             [&] {
                 for (int m = 0; m < SCOPE_MARKERS; ++m) {
                     click(marker(m));
                     ASSERT_EQ(graph.Model().m_nActiveMarker, m);
                 }
                 EXPECT_EQ(page.m_lblBand[30].TextColour(), 0xFFFF0000);  // the band is picked
                 EXPECT_EQ(page.m_nLastItem, EQ_ITEM_GAIN + 30);
             }},
            {"a double click on every marker",
             [&] {
                 for (int m = 0; m < SCOPE_MARKERS; ++m) {
                     const QPoint at = marker(m);
                     ev::Press(&graph, at);
                     ev::Release(&graph, at);
                     ev::DoubleClick(&graph, at);
                     ev::Release(&graph, at);
                     QCoreApplication::processEvents();
                 }
             }},
            {"a drag that ends where it began",
             [&] {
                 for (int m = 0; m < SCOPE_MARKERS; ++m) {
                     const QPoint at = marker(m);
                     ev::Press(&graph, at);
                     ev::Drag(&graph, at);
                     ev::Drag(&graph, at);
                     ev::Release(&graph, at);
                     QCoreApplication::processEvents();
                 }
             }},
            {"the legend",
             [&] {
                 click(CentreOf(graph.Model().m_pLegendRects[9]));
                 EXPECT_TRUE(graph.IsChannelShown(9));
                 click(CentreOf(graph.Model().m_pLegendRects[9]));
                 EXPECT_FALSE(graph.IsChannelShown(9));
                 click(CentreOf(graph.Model().m_pLegendRects[ch]));
                 click(CentreOf(graph.Model().m_pLegendRects[linked]));
             }},
            {"the Q handles pressed and released",
             [&] {
                 click(marker(qBand + 2));
                 ASSERT_TRUE(graph.Model().QHandlesShown());
                 for (bool right : {false, true}) {
                     const QPoint h = CentreOf(graph.Model().QHandleRect(right));
                     ASSERT_EQ(graph.Model().MarkerAt(h.x(), h.y()), -1);
                     click(h);
                     ev::Press(&graph, h);
                     ev::Drag(&graph, h);
                     ev::Release(&graph, h);
                     QCoreApplication::processEvents();
                 }
             }},
            {"the wheel and the arrow keys at the ends of the range",
             [&] {
                 // +25 dB (the graph's +20) up, -23.5 dB (its -20) down, 0 Hz (its 19 Hz) down,
                 // 20600 Hz (its 20000 Hz) up.
                 const struct {
                     int marker, wheel, key;
                 } ends[] = {{2 + 0, 120, Qt::Key_Up}, {2 + 1, -120, Qt::Key_Down}, {0, 120, Qt::Key_Up}, {1, -120, 0}};
                 for (const auto& e : ends) {
                     click(marker(e.marker));
                     ASSERT_EQ(QApplication::focusWidget(), &graph);
                     ev::Wheel(&graph, e.wheel, marker(e.marker));
                     if (e.key)
                         ev::Key(&graph, e.key);
                     QCoreApplication::processEvents();
                 }
             }},
        };
        for (const auto& [name, run] : ways) {
            SCOPED_TRACE(name);
            run();
            for (size_t i = 0; i < params.size(); ++i) {
                ASSERT_EQ(g_Param[params[i]].value, before[i]) << "parameter " << params[i];
                ASSERT_EQ(g_Param[params[i]].dirty, 0) << "parameter " << params[i];
            }
        }

        // A marker dragged away in both directions and back to where the press took it: both
        // channels hold again what they held (the values may go out again, as they were).
        {
            constexpr int away = 10;  // 250 Hz at +25 dB; the linked channel 251 Hz at -5 dB
            const QPoint at = marker(away + 2);
            ev::Press(&graph, at);
            ev::Drag(&graph, at + QPoint(30, 25));
            ASSERT_NE(g_Param[EqItemParam(linked, EQ_ITEM_FREQ + away)].value, 251);
            ASSERT_NE(g_Param[EqItemParam(linked, EQ_ITEM_GAIN + away)].value, 450);
            ev::Drag(&graph, at);
            ev::Release(&graph, at);
            QCoreApplication::processEvents();
            for (size_t i = 0; i < params.size(); ++i)
                EXPECT_EQ(g_Param[params[i]].value, before[i]) << "parameter " << params[i];
        }

        // The user's edits. Band 4 (40.3 Hz, -23.5 dB) dragged straight up: only its gain goes
        // out, and the linked channel's band 4 keeps its own frequency and Q. A wheel step down
        // on band 1 (+25 dB, shown +20.0) gives +19.9 dB on both channels, nothing else.
        g_LinkPause = 0;
        constexpr int dragged = 3, wheeled = 0;
        const QPoint at = marker(dragged + 2);
        ev::Press(&graph, at);
        ev::Drag(&graph, at + QPoint(0, -20));
        ev::Drag(&graph, at + QPoint(0, -40));
        ev::Release(&graph, at + QPoint(0, -40));
        const double g = graph.BandGain(ch, dragged);
        EXPECT_GT(g, -19.0);
        EXPECT_EQ(graph.BandFreq(ch, dragged), 40);
        click(marker(wheeled + 2));
        ev::Wheel(&graph, -120, marker(wheeled + 2));
        const int f2 = EqItemParam(ch, EQ_ITEM_FREQ + dragged), f5 = EqItemParam(linked, EQ_ITEM_FREQ + dragged);
        const int q2 = EqItemParam(ch, EQ_ITEM_Q + dragged), q5 = EqItemParam(linked, EQ_ITEM_Q + dragged);
        const int g2 = EqItemParam(ch, EQ_ITEM_GAIN + dragged), g5 = EqItemParam(linked, EQ_ITEM_GAIN + dragged);
        const int wf2 = EqItemParam(ch, EQ_ITEM_FREQ + wheeled), wf5 = EqItemParam(linked, EQ_ITEM_FREQ + wheeled);
        const int wq2 = EqItemParam(ch, EQ_ITEM_Q + wheeled), wq5 = EqItemParam(linked, EQ_ITEM_Q + wheeled);
        const int wg2 = EqItemParam(ch, EQ_ITEM_GAIN + wheeled), wg5 = EqItemParam(linked, EQ_ITEM_GAIN + wheeled);
        const std::vector<std::pair<int, std::uint16_t>> edited = {{wg2, 699}, {wg5, 699}};
        EXPECT_TRUE(WaitUntil([&] {
            for (const auto& [p, v] : edited)
                if (unit.Reg(p) != v)
                    return false;
            return unit.Reg(g2) != 265 && unit.Reg(g2) == unit.Reg(g5);
        }));
        for (const auto& [p, v] : edited)
            EXPECT_EQ(unit.Reg(p), v) << "parameter " << p;
        // The dragged gain in tenths of a dB, on both channels.
        EXPECT_NEAR(DecodeEqGain(unit.Reg(g2)), g, 0.1);
        EXPECT_EQ(unit.Reg(g5), unit.Reg(g2));
        // The values the drag and the step left alone, as each channel held them.
        for (const auto& [p, v] : std::vector<std::pair<int, std::uint16_t>>{{f2, 0x8193},
                                                                             {f5, 0x8197},
                                                                             {q2, 0x8960},
                                                                             {q5, 0x8960},
                                                                             {wf2, 0x80CB},
                                                                             {wf5, 0x80CF},
                                                                             {wq2, 0x813B},
                                                                             {wq5, 0x813B}}) {
            EXPECT_EQ(unit.Reg(p), v) << "parameter " << p;
            EXPECT_EQ(g_Param[p].value, v) << "parameter " << p;
        }
        // Nothing else reached the unit.
        for (size_t i = 0; i < params.size(); ++i) {
            bool isEdited = params[i] == g2 || params[i] == g5;
            for (const auto& e : edited)
                isEdited = isEdited || e.first == params[i];
            if (!isEdited) {
                EXPECT_EQ(unit.Reg(params[i]), before[i]) << "parameter " << params[i];
            }
        }
    });
}

// Choosing again the filter type a combo shows, and Enter on a box's text left as it was, are no
// edits: the channel keeps what the unit holds (a gain of +25 dB that the box shows as +20.0) and
// its linked channel keeps its own values. Another slope and a typed gain reach both channels,
// the linked one keeping its own filter type.
TEST_F(EqPageE2E, ReChoosingATypeOrEnterOnUnchangedTextWritesNothing)
{
    constexpr int ch = 2, linked = 5;
    for (int c : {ch, linked})
        for (const auto& [param, value] : GraphOddValues(c, c == linked))
            unit.SetReg(param, value);
    const int hp2 = EqItemParam(ch, EQ_ITEM_HP_TYPE), hp5 = EqItemParam(linked, EQ_ITEM_HP_TYPE);
    const int g2 = EqItemParam(ch, EQ_ITEM_GAIN), g5 = EqItemParam(linked, EQ_ITEM_GAIN);
    const std::uint16_t hpCode = 20;    // the high-pass code of Butterworth 24 dB/octave
    const std::uint16_t hpLinked = 12;  // the high-pass code of Linkwitz-Riley 12 dB/octave
    unit.SetReg(hp2, hpCode);
    unit.SetReg(hp5, hpLinked);
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, hp5, hpLinked));
        ASSERT_TRUE(WaitLinkPolling());
        CWin_EQ& page = w.m_pageEq;
        g_LinkGroup[ch] = g_LinkGroup[linked] = ch + 1;
        PostMessage(w.GetSafeHwnd(), WM_SELECT_CHANNEL, 0, ch);
        ASSERT_TRUE(WaitUntil([&] { return page.m_nChannel == ch; }));
        CZor_ComboBox& type = page.m_combo[EQ_COMBO_HP_TYPE];
        CZor_ComboBox& slope = page.m_combo[EQ_COMBO_HP_SLOPE];
        ASSERT_EQ(type.GetCurSel(), 2);
        ASSERT_EQ(slope.GetCurSel(), 3);
        ASSERT_EQ(page.m_box[EQ_ITEM_GAIN].ShownText(), QStringLiteral("20.0"));

        QApplication::setActiveWindow(&w);
        emit type.activated(2);
        emit slope.activated(3);
        QLineEdit* gain = page.m_box[EQ_ITEM_GAIN].Edit();
        gain->setFocus(Qt::MouseFocusReason);
        ev::Type(gain, QStringLiteral("20.0"));
        ev::Key(gain, Qt::Key_Return);
        ev::Pump(4);  // the combos' notifications are posted
        for (const auto& [p, v] :
             std::vector<std::pair<int, std::uint16_t>>{{hp2, hpCode}, {hp5, hpLinked}, {g2, 750}, {g5, 450}}) {
            EXPECT_EQ(g_Param[p].value, v) << "parameter " << p;
            EXPECT_EQ(g_Param[p].dirty, 0) << "parameter " << p;
        }

        // The user's edits: 6 dB/octave, and +19.5 dB typed. The linked channel takes the slope
        // and keeps its own type.
        slope.SetCurSel(0);
        emit slope.activated(0);
        gain->setFocus(Qt::MouseFocusReason);
        ev::Type(gain, QStringLiteral("19.5"));
        ev::Key(gain, Qt::Key_Return);
        const std::uint16_t six = 40;        // the high-pass code of Butterworth 6 dB/octave
        const std::uint16_t sixLinked = 44;  // the high-pass code of Linkwitz-Riley 6 dB/octave
        EXPECT_TRUE(WaitUntil([&] {
            return unit.Reg(hp2) == six && unit.Reg(hp5) == sixLinked && unit.Reg(g2) == 695 && unit.Reg(g5) == 695;
        }));
    });
}

// ---- What a linked channel takes from the bypass toggles and the crossover combos

// CH3 (channel 2) and CH6 (channel 5) linked, with gains of their own in every band: CH3 from
// -5.0 dB down, CH6 from +2.0 dB up (band 1 at -5 dB and +2 dB).
constexpr int kCh3 = 2, kCh6 = 5;
std::uint16_t OwnGain(int ch, int band) { return static_cast<std::uint16_t>(ch == kCh3 ? 450 - band : 520 + band); }

// High-pass codes: Linkwitz-Riley 24 dB/oct 24, 30 dB/oct 50; Bessel 24 dB/oct 22, 30 dB/oct
// 48. Low-pass codes (odd): Butterworth 12 dB/oct 9, Bessel 12 dB/oct 11, Linkwitz-Riley
// 48 dB/oct 31, Bessel 48 dB/oct 29.
struct Crossovers {
    std::uint16_t hp3, hp6, lp3, lp6;
};

class EqLinkedE2E : public MainWindowTest {
protected:
    // Runs the window with CH3 and CH6 linked and CH3 on the page once the unit's values are in.
    void RunLinked(const std::function<void(COrvanDlg&, CWin_EQ&)>& scenario, int lastParam, std::uint16_t lastValue)
    {
        for (int ch : {kCh3, kCh6})
            for (int b = 0; b < EQ_BANDS; ++b)
                unit.SetReg(EqItemParam(ch, EQ_ITEM_GAIN + b), OwnGain(ch, b));
        Run([&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, lastParam, lastValue));
            ASSERT_TRUE(WaitLinkPolling());
            g_LinkGroup[kCh3] = g_LinkGroup[kCh6] = kCh3 + 1;
            SelectChannel(w, kCh3);
            scenario(w, w.m_pageEq);
        });
    }
    static void SelectChannel(COrvanDlg& w, int ch)
    {
        PostMessage(w.GetSafeHwnd(), WM_SELECT_CHANNEL, 0, ch);
        ASSERT_TRUE(WaitUntil([&] { return w.m_pageEq.m_nChannel == ch; }));
    }
    // Both channels' gains of the bands, in the table and on the unit, are the expected ones.
    bool GainsAre(const std::vector<int>& bands, const std::function<std::uint16_t(int ch, int band)>& expected)
    {
        return WaitUntil([&] {
            for (int ch : {kCh3, kCh6})
                for (int b : bands) {
                    const int p = EqItemParam(ch, EQ_ITEM_GAIN + b);
                    if (g_Param[p].value != expected(ch, b) || unit.Reg(p) != expected(ch, b))
                        return false;
                }
            return true;
        });
    }
    // The table and the unit hold the crossover codes.
    bool CodesAre(const Crossovers& c)
    {
        const std::pair<int, std::uint16_t> codes[] = {{EqItemParam(kCh3, EQ_ITEM_HP_TYPE), c.hp3},
                                                       {EqItemParam(kCh6, EQ_ITEM_HP_TYPE), c.hp6},
                                                       {EqItemParam(kCh3, EQ_ITEM_LP_TYPE), c.lp3},
                                                       {EqItemParam(kCh6, EQ_ITEM_LP_TYPE), c.lp6}};
        for (const auto& [p, v] : codes)
            if (g_Param[p].value != v || unit.Reg(p) != v)
                return false;
        return true;
    }
    void ExpectGains(const std::vector<int>& bands, const std::function<std::uint16_t(int ch, int band)>& expected)
    {
        EXPECT_TRUE(GainsAre(bands, expected));
        for (int ch : {kCh3, kCh6})
            for (int b : bands) {
                const int p = EqItemParam(ch, EQ_ITEM_GAIN + b);
                EXPECT_EQ(g_Param[p].value, expected(ch, b)) << "CH" << ch + 1 << " band " << b + 1;
                EXPECT_EQ(unit.Reg(p), expected(ch, b)) << "CH" << ch + 1 << " band " << b + 1;
            }
    }
};

std::vector<int> AllBands()
{
    std::vector<int> bands;
    for (int b = 0; b < EQ_BANDS; ++b)
        bands.push_back(b);
    return bands;
}

std::uint16_t ZeroDb(int, int) { return 500; }

// The EQ bypass on sets every band of both channels to 0 dB; off gives each channel back its
// own gains, CH3 -5 dB and CH6 +2 dB in band 1. The same from the page of CH6, whichever
// channel the bypass was turned on from. Reset EQ clears what both had saved.
TEST_F(EqLinkedE2E, EqBypassOffGivesEachLinkedChannelBackItsOwnGains)
{
    RunLinked(
        [&](COrvanDlg& w, CWin_EQ& page) {
            CGDI_Button& bypass = page.m_btnEq[EQ_BUTTON_BYPASS];
            ASSERT_EQ(bypass.Check(), CHECK_OFF);
            Click(bypass);
            ExpectGains(AllBands(), ZeroDb);
            EXPECT_EQ(bypass.Check(), CHECK_ON);
            Click(bypass);
            ExpectGains(AllBands(), OwnGain);
            EXPECT_EQ(page.m_box[EQ_ITEM_GAIN].ShownText(), QStringLiteral("-5.0"));
            EXPECT_EQ(page.m_graph.BandGain(kCh6, 0), 2.0) << "CH6's curve follows";

            // On from CH3, off from CH6's page.
            Click(bypass);
            ExpectGains(AllBands(), ZeroDb);
            SelectChannel(w, kCh6);
            ASSERT_EQ(bypass.Check(), CHECK_ON);
            Click(bypass);
            ExpectGains(AllBands(), OwnGain);
            EXPECT_EQ(page.m_box[EQ_ITEM_GAIN].ShownText(), QStringLiteral("2.0"));

            // Reset EQ (answered yes) between on and off reaches both channels: nothing saved
            // is left to give back, and both stay at 0 dB.
            Click(bypass);
            ExpectGains(AllBands(), ZeroDb);
            Click(page.m_btnEq[EQ_BUTTON_RESET]);
            ASSERT_TRUE(WaitUntil([&] { return boxes.Count(Text(TXT_ASK_RESET_EQ)) == 1; }));
            ASSERT_EQ(bypass.Check(), CHECK_ON);
            Click(bypass);
            Settle(200);
            ExpectGains(AllBands(), ZeroDb);
        },
        EqItemParam(kCh6, EQ_ITEM_GAIN + 30), OwnGain(kCh6, 30));
}

// A band's bypass does the same for its band alone; the other bands keep their gains.
TEST_F(EqLinkedE2E, BandBypassOffGivesEachLinkedChannelBackItsOwnGain)
{
    RunLinked(
        [&](COrvanDlg& w, CWin_EQ& page) {
            constexpr int band = 4;
            auto bandZero = [](int ch, int b) { return b == band ? std::uint16_t{500} : OwnGain(ch, b); };
            Click(page.m_btnBandBypass[band]);
            ExpectGains(AllBands(), bandZero);
            Click(page.m_btnBandBypass[band]);
            ExpectGains(AllBands(), OwnGain);

            Click(page.m_btnBandBypass[band]);
            ExpectGains(AllBands(), bandZero);
            SelectChannel(w, kCh6);
            ASSERT_EQ(page.m_btnBandBypass[band].Check(), CHECK_ON);
            Click(page.m_btnBandBypass[band]);
            ExpectGains(AllBands(), OwnGain);

            // CH6 linked only after CH3's bypass went on has no gain of its own saved: it takes
            // CH3's, as the copy rule gives it.
            SelectChannel(w, kCh3);
            g_LinkGroup[kCh3] = g_LinkGroup[kCh6] = 0;
            Click(page.m_btnBandBypass[band]);
            EXPECT_TRUE(
                GainsAre({band}, [](int ch, int b) { return ch == kCh3 ? std::uint16_t{500} : OwnGain(ch, b); }));
            g_LinkGroup[kCh3] = g_LinkGroup[kCh6] = kCh3 + 1;
            Click(page.m_btnBandBypass[band]);
            ExpectGains({band}, [](int, int b) { return OwnGain(kCh3, b); });
        },
        EqItemParam(kCh6, EQ_ITEM_GAIN + 30), OwnGain(kCh6, 30));
}

// One wheel notch on CH3's slope combo gives CH3 the next slope and CH6 the same slope with its
// own type (Linkwitz-Riley CH3, Bessel CH6); a notch back gives both what they had. A type
// change passes on the type alone, and CH6 keeps its own slope.
TEST_F(EqLinkedE2E, ASlopeOrTypeChangePassesOnOnlyThatPart)
{
    const Crossovers start{24, 22, 9, 31};
    unit.SetReg(EqItemParam(kCh3, EQ_ITEM_HP_TYPE), start.hp3);
    unit.SetReg(EqItemParam(kCh6, EQ_ITEM_HP_TYPE), start.hp6);
    unit.SetReg(EqItemParam(kCh3, EQ_ITEM_LP_TYPE), start.lp3);
    unit.SetReg(EqItemParam(kCh6, EQ_ITEM_LP_TYPE), start.lp6);
    RunLinked(
        [&](COrvanDlg&, CWin_EQ& page) {
            CZor_ComboBox& hpSlope = page.m_combo[EQ_COMBO_HP_SLOPE];
            CZor_ComboBox& lpType = page.m_combo[EQ_COMBO_LP_TYPE];
            ASSERT_EQ(hpSlope.GetCurSel(), 3);
            ASSERT_EQ(lpType.GetCurSel(), FILTER_BUTTERWORTH);

            ev::Wheel(&hpSlope, -120);  // 24 -> 30 dB/oct
            EXPECT_TRUE(WaitUntil([&] { return CodesAre({50, 48, 9, 31}); }));
            EXPECT_EQ(page.m_combo[EQ_COMBO_HP_TYPE].GetCurSel(), FILTER_LINKWITZ_RILEY);
            ev::Wheel(&hpSlope, 120);  // back to 24 dB/oct
            EXPECT_TRUE(WaitUntil([&] { return CodesAre(start); }));

            // The type is what passes on now: CH6 keeps its 48 dB/oct.
            ev::Wheel(&lpType, 120);  // Butterworth -> Bessel
            EXPECT_TRUE(WaitUntil([&] { return CodesAre({24, 22, 11, 29}); }));
            ev::Wheel(&lpType, -120);  // Bessel -> Butterworth: low-pass Butterworth 48 dB/oct is 27
            EXPECT_TRUE(WaitUntil([&] { return CodesAre({24, 22, 9, 27}); }));
            Settle(100);
            EXPECT_TRUE(CodesAre({24, 22, 9, 27}));
        },
        EqItemParam(kCh6, EQ_ITEM_LP_TYPE), start.lp6);
}

// A high-pass code the combos have no entry for (33) leaves both showing nothing, not the type
// and slope of the channel shown before. A slope chosen alone sends nothing; once the type is
// chosen too, the crossover the user chose reaches CH3 and, whole, the linked CH6.
TEST_F(EqLinkedE2E, AnUnknownFilterCodeIsNotChangedUntilTypeAndSlopeAreChosen)
{
    const int hp3 = EqItemParam(kCh3, EQ_ITEM_HP_TYPE), hp6 = EqItemParam(kCh6, EQ_ITEM_HP_TYPE);
    unit.SetReg(hp3, 33);
    unit.SetReg(hp6, 22);  // Bessel 24 dB/oct
    RunLinked(
        [&](COrvanDlg& w, CWin_EQ& page) {
            CZor_ComboBox& type = page.m_combo[EQ_COMBO_HP_TYPE];
            CZor_ComboBox& slope = page.m_combo[EQ_COMBO_HP_SLOPE];
            EXPECT_EQ(type.GetCurSel(), -1);
            EXPECT_EQ(slope.GetCurSel(), -1);
            type.Compose();
            slope.Compose();
            EXPECT_TRUE(type.ShownItem().isEmpty());
            EXPECT_TRUE(slope.ShownItem().isEmpty());

            ev::Wheel(&slope, -120);  // the first slope, 6 dB/oct
            Settle(100);
            EXPECT_EQ(slope.GetCurSel(), 0);
            EXPECT_EQ(page.m_nLastItem, EQ_ITEM_HP_SLOPE);
            for (const auto& [p, v] : {std::pair{hp3, std::uint16_t{33}}, std::pair{hp6, std::uint16_t{22}}}) {
                EXPECT_EQ(g_Param[p].value, v) << "parameter " << p;
                EXPECT_EQ(g_Param[p].dirty, 0) << "parameter " << p;
                EXPECT_EQ(unit.Reg(p), v) << "parameter " << p;
            }
            // A language change keeps both as they are.
            w.m_pageEq.RefreshText(EQ_TEXT_HP_TYPE);
            EXPECT_EQ(type.GetCurSel(), -1);

            ev::Wheel(&type, -120);  // Linkwitz-Riley: 6 dB/oct Linkwitz-Riley is 44
            EXPECT_TRUE(WaitUntil([&] { return unit.Reg(hp3) == 44 && unit.Reg(hp6) == 44; }));
            EXPECT_EQ(g_Param[hp3].value, 44);
            EXPECT_EQ(g_Param[hp6].value, 44);
        },
        hp6, 22);
}

}  // namespace
