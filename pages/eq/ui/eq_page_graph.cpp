// CWin_EQ: the EQ and crossover page.
// The EQ page's side of the response graph: a marker picked by a press, and the values the
// page sends when the user changed a marker's values on the graph.
#include "pages/eq/ui/eq_page.h"

#include "device/params/param_store.h"
#include "pages/common/edit_gesture.h"
#include "pages/common/value_encodings.h"
#include "platform/message_index.h"

namespace {

u16 TableValue(int param) { return param > 0 ? g_Param[param].value.load(std::memory_order_relaxed) : 0; }

}  // namespace

void CWin_EQ::OnGraphNotify(WPARAM code, LPARAM lParam)
{
    if (code == GRAPH_NOTIFY_PICK) {
        OnGraphPick(MessageIndex(lParam));
        return;
    }
    const int b = MessageIndex(lParam);
    if (b < 0 || b >= EQ_BANDS)
        return;
    // A marker dragged is one edit from its press to its release; a step of the wheel or a key
    // is one of its own.
    EditGestureScope gesture(m_graph.Dragging(), &m_graph, m_nGraphPresses, false);
    if (code == GRAPH_NOTIFY_HP) {
        m_boxXover[EQ_BOX_HP].SetValue(m_graph.FilterFreq(Cur(), 0));
        SendGraphItem(EQ_ITEM_HP_FREQ);
        return;
    }
    if (code == GRAPH_NOTIFY_LP) {
        m_boxXover[EQ_BOX_LP].SetValue(m_graph.FilterFreq(Cur(), 1));
        SendGraphItem(EQ_ITEM_LP_FREQ);
        return;
    }
    if (code != GRAPH_NOTIFY_BAND) {
        // The legend (and the menu, which never opens) reports band 1: picked, not changed.
        // A press on a Q handle or a marker that lies over a legend box posts this too, and it
        // arrives while that press drags: the drag goes on as the one edit it began as.
        if (!m_graph.Dragging())
            OnGraphPick(b + 2);
        return;
    }
    // Each item goes out; the main window stores and copies to the linked channels only those
    // whose value changed.
    m_box[EQ_ITEM_FREQ + b].SetValue(m_graph.BandFreq(Cur(), b));
    m_box[EQ_ITEM_Q + b].SetValue(m_graph.BandQ(Cur(), b));
    m_box[EQ_ITEM_GAIN + b].SetValue(m_graph.BandGain(Cur(), b));
    ShowFaderGain(b, m_box[EQ_ITEM_GAIN + b].GetValue());
    UpdateBypassButtons();
    HighlightBand(b);
    SendGraphItem(EQ_ITEM_FREQ + b);
    SendGraphItem(EQ_ITEM_Q + b);
    SendGraphItem(EQ_ITEM_GAIN + b);
}

void CWin_EQ::OnGraphPick(int marker)
{
    const int b = marker - 2;
    GraphPress press;
    press.channel = m_nChannel;
    if (marker == 0 || marker == 1) {
        press.items[press.count++] = marker == 0 ? EQ_ITEM_HP_FREQ : EQ_ITEM_LP_FREQ;
    } else if (b >= 0 && b < EQ_BANDS) {
        for (int item : {EQ_ITEM_FREQ + b, EQ_ITEM_Q + b, EQ_ITEM_GAIN + b})
            press.items[press.count++] = item;
    } else {
        return;
    }
    for (int i = 0; i < press.count; ++i)
        press.held[i] = {GraphValueOf(press.items[i]), TableValue(EqItemParam(m_nChannel, press.items[i]))};
    m_graphPress = press;
    ++m_nGraphPresses;
    if (b >= 0) {
        HighlightBand(b);
        m_nLastItem = EQ_ITEM_GAIN + b;
    } else {
        m_nLastItem = press.items[0];
    }
}

void CWin_EQ::SendGraphItem(int item)
{
    const u16 table = TableValue(EqItemParam(m_nChannel, item));
    const u16 encoded = static_cast<u16>(GetItemValue(item));
    // What the press found counts only for the drag it began: a later step of the wheel that
    // lands on that value is a new edit.
    const GraphHeld* atPress = m_graph.Dragging() ? m_graphPress.Find(m_nChannel, item) : nullptr;
    m_nGraphValue = GraphItemValue(GraphValueOf(item), {GraphValueOfTable(item, table), table}, atPress, encoded);
    m_nGraphItem = item;
    Send(item);
    m_nGraphItem = -1;
}

double CWin_EQ::GraphValueOf(int item) const
{
    const int b = EqItemBand(item);
    switch (EqItemKindOf(item)) {
    case EqItemKind::BandFreq:
        return m_graph.BandFreq(Cur(), b);
    case EqItemKind::BandQ:
        return m_graph.BandQ(Cur(), b);
    case EqItemKind::BandGain:
        return m_graph.BandGain(Cur(), b);
    case EqItemKind::HpFreq:
        return m_graph.FilterFreq(Cur(), 0);
    case EqItemKind::LpFreq:
        return m_graph.FilterFreq(Cur(), 1);
    default:
        return 0;
    }
}

double CWin_EQ::GraphValueOfTable(int item, u16 value) const
{
    switch (EqItemKindOf(item)) {
    case EqItemKind::BandFreq:
        return m_graph.BandFreqFor(DecodeFreq(value));
    case EqItemKind::BandQ:
        return DecodeQ(value);  // kept as it comes
    case EqItemKind::BandGain:
        return m_graph.BandGainFor(DecodeEqGain(value));
    case EqItemKind::HpFreq:
        return m_graph.FilterFreqFor(DecodeFreq(value), 0);
    case EqItemKind::LpFreq:
        return m_graph.FilterFreqFor(DecodeFreq(value), 1);
    default:
        return 0;
    }
}
