// CWin_EQ: the EQ and crossover page.
#include "pages/eq/ui/eq_page.h"

#include "controls/skins/skin_manifest.h"
#include "controls/ui/control_support.h"
#include "controls/ui/mem_dc.h"
#include "controls/value_grids.h"
#include "device/params/param_store.h"
#include "pages/common/edit_gesture.h"
#include "pages/common/main_state.h"
#include "pages/common/page_colours.h"
#include "pages/common/page_faces.h"
#include "pages/common/ui/box_shows.h"
#include "pages/common/ui/page_navigation.h"
#include "pages/common/ui/place_control.h"
#include "pages/common/unit_gate.h"
#include "pages/common/value_encodings.h"
#include "pages/eq/eq_item_values.h"
#include "pages/eq/eq_modes.h"
#include "pages/page_messages.h"
#include "platform/message_index.h"
#include "text/message_boxes.h"
#include "text/text_table.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegion>

namespace {

// Styles of the page's faders and combos.
constexpr int kFaderStyle = 0;
constexpr int kComboStyle = 4;

constexpr int kAlign = 0x50000025;  // centred, one line
constexpr ARGB kHighlightColour = 0xFFFF0000;
constexpr ARGB kButtonText = 0xFAFFFFFF;
constexpr ARGB kButtonTextChecked = 0xFA000000;
// A band number beyond the last band, 30, so HighlightBand gives no fader the focus look and turns
// every band label grey.
constexpr int kHighlightNone = 32;

const QString kFaceBandLabel = QStringLiteral("Arial Bold");

// The curve colour of the edited channel.
constexpr ARGB g_CurveColour[OUTPUT_CHANNELS] = {
    0xFF00AAF6, 0xFFA1DDFF, 0xFF00BE4E, 0xFF9CB413, 0xFFFF971C, 0xFFFFC2A2, 0xFFEA2F94, 0xFFFA9E4C,
    0xFF00D3B3, 0xFF0070ED, 0xFFA22ADC, 0xFFEE6DA6, 0xFFF2512A, 0xFFD10A15, 0xFFFEFA14, 0xFF28FF30,
};

QString Tr(TextId id) { return QString::fromUtf8(Text(id)); }

bool ValidChannel(int channel) { return channel >= 0 && channel < OUTPUT_CHANNELS; }

// Parameter numbers start at 1. A 0, which EqItemParam gives for an item without a parameter,
// reads as 0 without touching g_Param. The relaxed load reads this one value and orders it against
// no other.
u16 TableValue(int param) { return param > 0 ? g_Param[param].value.load(std::memory_order_relaxed) : 0; }

// A value box with its range and display.
void SetUpBox(CMy_Edit_0& box, int index, const EqBoxSetUp& setUp)
{
    box.SetIndex(index);
    box.SetRange(setUp.min, setUp.max);
    box.SetDisplayType(setUp.type);
    box.SetFormat(QString::fromUtf8(setUp.format));
    box.SetDivisor(setUp.divisor);
}

void MoveControl(QWidget& w, const RECT& r)
{
    w.setGeometry(r.left, r.top, RectWidth(r), RectHeight(r));
    w.update();
}

}  // namespace

CWin_EQ::CWin_EQ(QWidget* parent) : CPageDialog(parent)
{
    // Tab and the arrow keys of every control of the page pass here first.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

CWin_EQ::~CWin_EQ()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

BOOL CWin_EQ::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Every channel starts with no saved gains, and keyboard navigation goes on from item 0, the
    // first band's frequency.
    ClearGainBackups();
    m_nLastItem = 0;
    return TRUE;
}

void CWin_EQ::ClearGainBackups()
{
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
        for (int b = 0; b < EQ_BANDS; ++b) {
            m_dGainBackup[ch][b] = 0;
            m_bGainSaved[ch][b] = false;
        }
}

// Answers only while SendRestoredGain is sending band b's gain, that is, while m_nRestoringBand is
// b. In that case a channel linked with the edited one, whose gain of that band was saved, gets
// its own saved gain, encoded, instead of the edited channel's. In any other case it has no value
// of its own.
std::optional<u16> CWin_EQ::OwnLinkedValue(int item, int member) const
{
    const int b = m_nRestoringBand;
    if (b < 0 || item != EQ_ITEM_GAIN + b || !LinkedWith(m_nChannel, member) || !m_bGainSaved[member][b])
        return std::nullopt;
    return EncodeEqGain(m_dGainBackup[member][b]);
}

void CWin_EQ::SaveLinkedGains(int b)
{
    // The edited channel is only flagged here, because its gain reaches the backup through
    // ToggleBandBypass or ToggleEqBypass afterwards. Each linked channel saves the gain the table
    // holds for it, which may differ from the edited channel's gain.
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        if (i == m_nChannel) {
            m_bGainSaved[i][b] = true;  // the gain itself by the toggle's rule
        } else if (LinkedWith(m_nChannel, i)) {
            m_dGainBackup[i][b] = DecodeEqGain(TableValue(EqItemParam(i, EQ_ITEM_GAIN + b)));
            m_bGainSaved[i][b] = true;
        }
}

void CWin_EQ::SendRestoredGain(int b)
{
    // The band is set only for the time of this one send, so OwnLinkedValue answers for this send
    // and for no later one.
    m_nRestoringBand = b;
    Send(EQ_ITEM_GAIN + b);
    m_nRestoringBand = -1;
    // Given back: the channel and those linked with it hold their own gains again.
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        if (i == m_nChannel || LinkedWith(m_nChannel, i))
            m_bGainSaved[i][b] = false;
}

void CWin_EQ::Send(int item)
{
    // Reports the edited channel's item to the main window. The item becomes where keyboard
    // navigation goes on from, which is why OnEqButton saves and restores m_nLastItem around its
    // sends.
    SendMessage(MainWindow(), WM_PAGE_VALUE, static_cast<WPARAM>(m_nChannel), item);
    m_nLastItem = item;
}

// ---------------------------------------------------------------- values of the main window

int CWin_EQ::GetItemValue(int item)
{
    // An item the graph is reporting answers with the value kept in m_nGraphValue, ahead of
    // anything the controls show.
    if (item == m_nGraphItem)
        return m_nGraphValue;
    const int b = EqItemBand(item);
    switch (EqItemKindOf(item)) {
    case EqItemKind::BandFreq:
        return EncodeFreq(m_box[item].GetValue());
    case EqItemKind::BandQ:
        // The graph's Q, not the box's: the box shows the nearest step of its grid.
        return BandQValue(m_graph.BandQ(Cur(), b), TableValue(EqItemParam(m_nChannel, item)));
    case EqItemKind::BandGain:
        return EncodeEqGain(m_box[item].GetValue());
    case EqItemKind::HpFreq:
        return EncodeFreq(m_boxXover[EQ_BOX_HP].GetValue());
    case EqItemKind::LpFreq:
        return EncodeFreq(m_boxXover[EQ_BOX_LP].GetValue());
    case EqItemKind::HpType:
        // The type and slope selections make one code. A combo showing nothing gives an index the
        // encoder turns into 0, so OnFilterCombo sends only once both combos have a selection.
        return EncodeFilterCode(m_combo[EQ_COMBO_HP_TYPE].GetCurSel(), m_combo[EQ_COMBO_HP_SLOPE].GetCurSel(), false);
    case EqItemKind::LpType:
        return EncodeFilterCode(m_combo[EQ_COMBO_LP_TYPE].GetCurSel(), m_combo[EQ_COMBO_LP_SLOPE].GetCurSel(), true);
    case EqItemKind::LimThreshold:
        return EncodeLimThreshold(m_boxXover[EQ_BOX_THRESHOLD].GetValue());
    case EqItemKind::LimAttack:
        return EncodeLimAttack(m_boxXover[EQ_BOX_ATTACK].GetValue());
    case EqItemKind::LimRelease:
        return EncodeLimRelease(m_combo[EQ_COMBO_RELEASE].GetCurSel());
    case EqItemKind::None:
        break;
    }
    return 0;
}

void CWin_EQ::ShowItemValue(int item, int value, int channel)
{
    if (!ValidChannel(channel))
        return;
    const bool current = channel == m_nChannel;
    // The value is cut to its low 16 bits before it is decoded.
    const u16 v = static_cast<u16>(value);
    const int b = EqItemBand(item);
    // Each case first stores the value as the given channel's on the graph, which holds every
    // channel's curve. It touches the page's controls only when that channel is the edited one.
    switch (EqItemKindOf(item)) {
    case EqItemKind::BandFreq: {
        const double f = DecodeFreq(v);
        m_graph.SetBandFreqOf(f, b, channel);
        if (current) {
            m_graph.SetBandFreq(f, b);
            // The page works in whole hertz: the box shows the graph's rounded frequency.
            m_box[item].SetValue(m_graph.BandFreq(Cur(), b));
        }
        break;
    }
    case EqItemKind::BandQ: {
        // Stored as reported, 0 among them: the curve maths draws a band of Q 0 flat.
        const double q = DecodeQ(v);
        m_graph.SetBandQOf(q, b, channel);
        if (current) {
            m_graph.SetBandQ(q, b);
            m_box[item].SetValue(q);
        }
        break;
    }
    case EqItemKind::BandGain: {
        const double g = DecodeEqGain(v);
        m_graph.SetBandGainOf(g, b, channel);
        if (current) {
            m_graph.SetBandGain(g, b);
            // A gain moves the fader, the box and, through the gain boxes, the bypass toggles.
            m_fader[b].SetPos(g);
            m_box[item].SetValue(g);
            UpdateBypassButtons();
        }
        break;
    }
    case EqItemKind::HpFreq:
    case EqItemKind::LpFreq: {
        // Index 0 is the high-pass marker and box, and 1 is the low-pass. As with bands, the box
        // shows the graph's frequency after the graph has stored it.
        const int which = EqItemKindOf(item) == EqItemKind::HpFreq ? 0 : 1;
        const double f = DecodeFreq(v);
        m_graph.SetFilterFreqOf(f, channel, which);
        if (current) {
            m_graph.SelectMarker(which);
            m_graph.SetFilterFreqOf(f, Cur(), which);
            m_graph.update();
            m_boxXover[which == 0 ? EQ_BOX_HP : EQ_BOX_LP].SetValue(m_graph.FilterFreq(Cur(), which));
        }
        break;
    }
    case EqItemKind::HpType:
    case EqItemKind::LpType: {
        const bool lowPass = EqItemKindOf(item) == EqItemKind::LpType;
        // The graph takes the whole reported value as the filter type, while the combos are set
        // from its decoded type and slope.
        m_graph.SetFilterType(value, channel);
        if (current) {
            m_graph.SetFilterType(value, Cur());
            const FilterCodeIndices found = DecodeFilterCode(v, lowPass);
            CZor_ComboBox& type = m_combo[lowPass ? EQ_COMBO_LP_TYPE : EQ_COMBO_HP_TYPE];
            CZor_ComboBox& slope = m_combo[lowPass ? EQ_COMBO_LP_SLOPE : EQ_COMBO_HP_SLOPE];
            if (found.found) {
                type.SetCurSel(found.typeIndex);
                slope.SetCurSel(found.slopeIndex);
            } else {
                // A code the combos have no entry for: they show nothing rather than a type and
                // a slope the channel does not have (OnFilterCombo sends nothing until both are
                // chosen again).
                type.ShowNothing();
                slope.ShowNothing();
            }
        }
        break;
    }
    // The limiter items have no curve on the graph and only update the edited channel's boxes and
    // combo.
    case EqItemKind::LimThreshold:
        if (current)
            m_boxXover[EQ_BOX_THRESHOLD].SetValue(DecodeLimThreshold(v));
        break;
    case EqItemKind::LimAttack:
        if (current)
            m_boxXover[EQ_BOX_ATTACK].SetValue(DecodeLimAttack(v));
        break;
    case EqItemKind::LimRelease:
        if (current)
            m_combo[EQ_COMBO_RELEASE].SetCurSel(DecodeLimRelease(v));
        break;
    case EqItemKind::None:
        break;
    }
}

void CWin_EQ::SelectChannel(int channel)
{
    if (!ValidChannel(channel))
        return;
    // m_nChannel is set first, because ShowItemValue updates the controls only for the edited
    // channel.
    m_nChannel = channel;
    const int ch = channel;
    for (int b = 0; b < EQ_BANDS; ++b) {
        for (int item : {EQ_ITEM_FREQ + b, EQ_ITEM_Q + b, EQ_ITEM_GAIN + b})
            ShowItemValue(item, TableValue(EqItemParam(ch, item)), ch);
    }
    // Runs after the band gains are shown, since it reads the gain boxes.
    UpdateBypassButtons();
    for (int item : {EQ_ITEM_HP_FREQ, EQ_ITEM_LP_FREQ, EQ_ITEM_HP_TYPE, EQ_ITEM_LP_TYPE, EQ_ITEM_LIM_THRESHOLD,
                     EQ_ITEM_LIM_ATTACK, EQ_ITEM_LIM_RELEASE})
        ShowItemValue(item, TableValue(EqItemParam(ch, item)), ch);
    // The edited channel's values were stored above. The graph now switches to its channel and
    // curve colour, and then every channel's curve, the edited one included, is loaded again from
    // the table.
    m_graph.SelectChannel(channel);
    m_graph.SetCurveColour(g_CurveColour[channel]);
    // Every channel's curve from the table.
    for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
        for (int b = 0; b < EQ_BANDS; ++b) {
            m_graph.SetBandFreqOf(DecodeFreq(TableValue(EqItemParam(j, EQ_ITEM_FREQ + b))), b, j);
            m_graph.SetBandQOf(DecodeQ(TableValue(EqItemParam(j, EQ_ITEM_Q + b))), b, j);
            m_graph.SetBandGainOf(DecodeEqGain(TableValue(EqItemParam(j, EQ_ITEM_GAIN + b))), b, j);
        }
        m_graph.SetFilterFreqOf(DecodeFreq(TableValue(EqItemParam(j, EQ_ITEM_HP_FREQ))), j, 0);
        m_graph.SetFilterFreqOf(DecodeFreq(TableValue(EqItemParam(j, EQ_ITEM_LP_FREQ))), j, 1);
        // The high-pass and low-pass types go to the graph as raw table values through the same
        // call.
        m_graph.SetFilterType(TableValue(EqItemParam(j, EQ_ITEM_HP_TYPE)), j);
        m_graph.SetFilterType(TableValue(EqItemParam(j, EQ_ITEM_LP_TYPE)), j);
    }
    m_graph.update();
}

void CWin_EQ::UpdateBypassButtons()
{
    // The gains are read from the boxes, not from the table, so callers set the box before calling
    // this.
    double gains[EQ_BANDS];
    for (int b = 0; b < EQ_BANDS; ++b)
        gains[b] = m_box[EQ_ITEM_GAIN + b].GetValue();
    const EqBypassView view = BypassView(gains);
    // Only toggles whose state changes are drawn again: a drag step updates this every time.
    auto show = [](CGDI_Button& toggle, bool on) {
        const signed char check = on ? CHECK_ON : CHECK_OFF;
        if (toggle.Check() != check || toggle.Pressed())
            toggle.SetCheckType(check);
    };
    for (int b = 0; b < EQ_BANDS; ++b)
        show(m_btnBandBypass[b], view.bandOn[b]);
    show(m_btnEq[EQ_BUTTON_BYPASS], view.eqBypassOn);
    if (m_graph.IsEqEnabled() != view.eqEnabled)
        m_graph.SetEqEnabled(view.eqEnabled);
}

// Any band outside 0..30, such as kHighlightNone, clears every highlight.
void CWin_EQ::HighlightBand(int band)
{
    // Only the bands whose look changes are drawn again.
    for (int i = 0; i < EQ_BANDS; ++i) {
        const int focused = i == band ? 1 : 0;
        if (m_fader[i].Focused() != focused) {
            m_fader[i].SetFocused(focused);
        }
        const ARGB colour = i == band ? kHighlightColour : PAGE_LABEL_GREY;
        if (m_lblBand[i].TextColour() != colour) {
            m_lblBand[i].SetTextColour(colour);
        }
    }
}

// ---------------------------------------------------------------- texts

void CWin_EQ::RefillTypeCombo(CZor_ComboBox& combo)
{
    // The selection is read before the list is emptied and put back after the texts are added in
    // the current language. A combo that showed nothing (-1) goes on showing nothing.
    const int sel = combo.GetCurSel();
    combo.ResetContent();
    combo.AddString(Tr(TXT_LINKWITZ_RILEY));
    combo.AddString(Tr(TXT_BESSEL));
    combo.AddString(Tr(TXT_BUTTERWORTH));
    if (sel < 0)
        combo.ShowNothing();
    else
        combo.SetCurSel(sel);
}

void CWin_EQ::RefreshText(int item)
{
    static constexpr TextId kXoverTexts[EQ_XOVER_LABELS] = {
        TXT_HIGH_PASS,  TXT_FREQ_LABEL, TXT_TYPE_LABEL, TXT_OCT_LABEL, TXT_LOW_PASS,     TXT_FREQ_LABEL,
        TXT_TYPE_LABEL, TXT_OCT_LABEL,  TXT_LIMITER,    TXT_DBU_LABEL, TXT_ATTACK_LABEL, TXT_RELEASE_LABEL};
    if (item >= EQ_TEXT_HIGH_PASS && item <= EQ_TEXT_LIM_RELEASE) {
        // Text items 103..114 map in order to crossover labels 0..11. For example,
        // EQ_TEXT_LP_TYPE, 109, is label 6, TXT_TYPE_LABEL, and also refills the low-pass type
        // combo.
        const int i = item - EQ_TEXT_HIGH_PASS;
        m_lblXover[i].SetText(Tr(kXoverTexts[i]));
        if (item == EQ_TEXT_HP_TYPE)
            RefillTypeCombo(m_combo[EQ_COMBO_HP_TYPE]);
        else if (item == EQ_TEXT_LP_TYPE)
            RefillTypeCombo(m_combo[EQ_COMBO_LP_TYPE]);
        return;
    }
    switch (item) {
    case EQ_TEXT_RESET:
        m_btnEq[EQ_BUTTON_RESET].SetWindowText(Tr(TXT_RESET_EQ));
        break;
    case EQ_TEXT_BYPASS:
        m_btnEq[EQ_BUTTON_BYPASS].SetWindowText(Tr(TXT_RESTORE_EQ));
        break;
    case EQ_TEXT_MODE:
        // The mode caption follows the toggle's current check type.
        m_btnEq[EQ_BUTTON_MODE].SetWindowText(Tr(EqModeCaption(EqModeOfCheck(m_btnEq[EQ_BUTTON_MODE].Check()))));
        break;
    case EQ_TEXT_ROWS: {
        static constexpr TextId kRows[EQ_ROW_LABELS] = {TXT_ID, TXT_FREQ, TXT_Q, TXT_GAIN};
        for (int i = 0; i < EQ_ROW_LABELS; ++i)
            m_lblRow[i].SetText(Tr(kRows[i]));
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- layout and painting

void CWin_EQ::CreateControls(const EqLayout& L)
{
    // OnSize calls this only when m_pBackDC is set, and every control is given that same back DC
    // to draw on.
    CDC* back = m_pBackDC;
    m_graph.SetScale(m_dScaleY);
    m_graph.Create(this, L.graph, EQ_ID_GRAPH);
    m_graph.SetFrequencyLimits(SCOPE_LIMIT_HP, EQ_GRAPH_HP_RANGE.low, EQ_GRAPH_HP_RANGE.high);
    m_graph.SetFrequencyLimits(SCOPE_LIMIT_LP, EQ_GRAPH_LP_RANGE.low, EQ_GRAPH_LP_RANGE.high);
    m_graph.SetFrequencyLimits(SCOPE_LIMIT_BANDS, EQ_GRAPH_BAND_RANGE.low, EQ_GRAPH_BAND_RANGE.high);
    m_graph.SetIntegerFreq(true);
    m_graph.m_pBackDC = back;
    m_graph.Setup();
    m_graph.CreateChannelLegend();
    // Every band starts at its ISO frequency, Q 7.6 and 0 dB, as in graphic EQ. Band markers start
    // at 2, after the two crossover markers.
    for (int b = 0; b < EQ_BANDS; ++b) {
        m_graph.SelectMarker(b + 2);
        m_graph.SetBandGainOf(0.0, b, Cur());
        m_graph.SetBandFreqOf(g_IsoBandFrequencies[b], b, Cur());
        m_graph.SetBandQOf(EQ_GRAPHIC_Q, b, Cur());
    }
    m_graph.SetGraphicMode(true);
    m_graph.SelectMarker(0);
    m_graph.SetFilterFreqOf(0.0, Cur(), 0);  // kept at its minimum, 19 Hz
    m_graph.SelectMarker(1);
    // The low-pass marker starts at 20000 Hz, the same value the low-pass box starts with.
    m_graph.SetFilterFreqOf(20000.0, Cur(), 1);

    for (int b = 0; b < EQ_BANDS; ++b) {
        Czor_CStatic& label = m_lblBand[b];
        label.Create(this, L.bandLabel[b], EQ_ID_BAND_LABEL + b);
        label.SetBackDC(back);
        label.SetText(QString::number(b + 1));

        CMy_Edit_0& freq = m_box[EQ_ITEM_FREQ + b];
        freq.Create(this, L.freqBox[b], EQ_ID_FREQ_BOX + b);
        SetUpBox(freq, b, EQ_BAND_FREQ_BOX);
        freq.SetValue(g_IsoBandFrequencies[b]);
        CMy_Edit_0& q = m_box[EQ_ITEM_Q + b];
        q.Create(this, L.qBox[b], EQ_ID_Q_BOX + b);
        SetUpBox(q, b, EQ_BAND_Q_BOX);
        q.SetValue(EQ_BAND_Q_BOX.value);
        CMy_Edit_0& gain = m_box[EQ_ITEM_GAIN + b];
        gain.Create(this, L.gainBox[b], EQ_ID_GAIN_BOX + b);
        SetUpBox(gain, b, EQ_BAND_GAIN_BOX);
        gain.SetValue(EQ_BAND_GAIN_BOX.value);
        // Each box reports its own item when it takes the focus, so keyboard navigation goes on
        // from a box that was clicked into.
        for (int item : {EQ_ITEM_FREQ + b, EQ_ITEM_Q + b, EQ_ITEM_GAIN + b})
            m_box[item].onFocusTaken = [this, item] { OnBoxFocus(item); };

        CEQ_G_1& fader = m_fader[b];
        fader.Create(this, L.fader[b], EQ_ID_FADER + b);
        fader.SetSkin(kFaderStyle, back, IDR_EQ_FADER_PNG);
        fader.SetIndex(b);
        fader.SetVertical(true);
        fader.SetRange(EQ_FADER_MIN, EQ_FADER_MAX);
        fader.SetScale(EQ_FADER_SCALE);
        fader.SetRawValue(0);

        CGDI_Button& bypass = m_btnBandBypass[b];
        bypass.Create(this, L.bandBypass[b], EQ_ID_BAND_BYPASS + b);
        bypass.SetImage(back, IDR_EQ_BYPASS_PNG);
        bypass.SetIndex(b);
        // Each band starts bypassed, which matches its 0 dB start gain.
        bypass.SetCheckType(CHECK_ON);
    }
    SetBandBoxesEditable(false);  // graphic EQ

    for (int i = 0; i < EQ_ROW_LABELS; ++i) {
        m_lblRow[i].Create(this, L.rowLabel[i], EQ_ID_ROW_LABEL + i);
        m_lblRow[i].SetBackDC(back);
        m_lblRow[i].SetText(QString::fromUtf8(EQ_ROW_TEXTS[i]));
    }
    // The mode caption comes from the text table. Reset EQ and EQ bypass start with fixed captions
    // that RefreshText later replaces.
    const QString captions[EQ_BUTTONS] = {Tr(TXT_GEQ), QStringLiteral("复位"), QStringLiteral("直通")};
    for (int k = 0; k < EQ_BUTTONS; ++k) {
        CGDI_Button& button = m_btnEq[k];
        button.Create(this, L.eqButton[k], EQ_ID_EQ_BUTTON + k, captions[k]);
        button.SetImage(back, IDR_EQ_MODE_PNG);
        button.SetIndex(k);
        button.SetCheckType(EQ_BUTTON_CHECKS[k]);
    }
    for (int i = 0; i < EQ_XOVER_LABELS; ++i) {
        m_lblXover[i].Create(this, L.xoverLabel[i], EQ_ID_XOVER_LABEL + i);
        m_lblXover[i].SetBackDC(back);
        // The crossover labels start blank until RefreshText gives them their texts.
        m_lblXover[i].SetText(QStringLiteral(" "));
    }
    for (int k = 0; k < EQ_XOVER_BOXES; ++k) {
        CMy_Edit_0& box = m_boxXover[k];
        box.Create(this, L.xoverBox[k], EQ_ID_XOVER_BOX + k);
        SetUpBox(box, k, EQ_XOVER_BOX_SETUP[k]);
        box.SetValue(EQ_XOVER_BOX_SETUP[k].value);
        box.onFocusTaken = [this, item = EQ_XOVER_BOX_ITEMS[k]] { OnBoxFocus(item); };
    }
    for (int k = 0; k < EQ_COMBOS; ++k) {
        CZor_ComboBox& combo = m_combo[k];
        combo.Create(this, L.combo[k], EQ_ID_COMBO + k);
        combo.SetSkin(back, IDR_EQ_COMBO_PNG, kComboStyle);
        combo.SetTextColour(PAGE_COMBO_TEXT);
        combo.SetIndex(k);
        combo.ResetContent();
        // The slope combos get the nine slopes with OFF last, and the release combo gets its six
        // multiples. The type combos stay empty until RefreshText fills them in the current
        // language.
        if (k == EQ_COMBO_HP_SLOPE || k == EQ_COMBO_LP_SLOPE) {
            for (const char* s : EQ_SLOPE_ITEMS)
                combo.AddString(QString::fromUtf8(s));
        } else if (k == EQ_COMBO_RELEASE) {
            for (const char* s : EQ_RELEASE_ITEMS)
                combo.AddString(QString::fromUtf8(s));
        } else {
            combo.SetFace(PageUiFace());  // filled by RefreshText
        }
        combo.SetCurSel(0);
    }
    // From now on OnSize moves the controls instead of creating them.
    m_bCreated = true;
}

void CWin_EQ::StyleControls(const EqLayout& L)
{
    // The fonts follow the layout's scale and are set again on every OnSize.
    for (int b = 0; b < EQ_BANDS; ++b) {
        m_lblBand[b].SetTextStyle(L.bandLabelFont, kFaceBandLabel, PAGE_LABEL_GREY, kAlign);
        for (int item : {EQ_ITEM_FREQ + b, EQ_ITEM_Q + b, EQ_ITEM_GAIN + b})
            m_box[item].SetTextStyle(L.boxFont, PageBoxFace(), PAGE_BOX_TEXT);
    }
    for (Czor_CStatic& label : m_lblRow)
        label.SetTextStyle(L.rowLabelFont, PageUiFace(), PAGE_LABEL_GREY, kAlign);
    for (CGDI_Button& button : m_btnEq)
        button.SetTextStyle(static_cast<float>(L.buttonFont), PageUiFace(), kButtonText, kButtonTextChecked, kAlign);
    for (int i = 0; i < EQ_XOVER_LABELS; ++i)
        m_lblXover[i].SetTextStyle(L.xoverLabelFont[i], PageUiFace(), PAGE_LABEL_GREY, kAlign);
    for (CMy_Edit_0& box : m_boxXover)
        box.SetTextStyle(L.xoverBoxFont, PageBoxFace(), PAGE_BOX_TEXT);
    for (int k = 0; k < EQ_COMBOS; ++k) {
        m_combo[k].SetFontHeight(L.comboItemFont[k]);
        // The drop height covers both the face and the list, so the list opens below the face's
        // own window.
        m_combo[k].SetDropHeight(L.comboDropHeight[k]);
    }
}

void CWin_EQ::OnSize()
{
    // Nothing is laid out without the main window's picture, or below half scale.
    if (!m_pBackDC || m_dScale < 0.5)
        return;
    const EqLayout L = ComputeEqLayout(m_dScaleX, m_dScaleY, m_dScale);
    QPolygon outline;
    for (const EqPoint& p : L.region)
        outline << QPoint(p.x, p.y);
    SetWindowRgn(QRegion(outline, Qt::OddEvenFill), TRUE);

    // The first size with a picture creates the controls in their places, and every later size
    // moves them.
    if (!m_bCreated) {
        CreateControls(L);
    } else {
        // The graph's scale follows the page's height factor, as it does at creation.
        m_graph.SetScale(m_dScaleY);
        MoveControl(m_graph, L.graph);
        for (int b = 0; b < EQ_BANDS; ++b) {
            MoveControl(m_lblBand[b], L.bandLabel[b]);
            MoveControl(m_box[EQ_ITEM_FREQ + b], L.freqBox[b]);
            MoveControl(m_box[EQ_ITEM_Q + b], L.qBox[b]);
            MoveControl(m_box[EQ_ITEM_GAIN + b], L.gainBox[b]);
            MoveControl(m_fader[b], L.fader[b]);
            MoveControl(m_btnBandBypass[b], L.bandBypass[b]);
        }
        for (int i = 0; i < EQ_ROW_LABELS; ++i)
            MoveControl(m_lblRow[i], L.rowLabel[i]);
        for (int k = 0; k < EQ_BUTTONS; ++k)
            MoveControl(m_btnEq[k], L.eqButton[k]);
        for (int i = 0; i < EQ_XOVER_LABELS; ++i)
            MoveControl(m_lblXover[i], L.xoverLabel[i]);
        for (int k = 0; k < EQ_XOVER_BOXES; ++k)
            MoveControl(m_boxXover[k], L.xoverBox[k]);
        for (int k = 0; k < EQ_COMBOS; ++k)
            MoveControl(m_combo[k], L.combo[k]);
    }
    // Styles are applied after creating or moving, so the fonts match the new scale.
    StyleControls(L);
    FollowParking(*this);
    update();
}

void CWin_EQ::resizeEvent(QResizeEvent* event)
{
    CDialog::resizeEvent(event);
    OnSize();
}

void CWin_EQ::showEvent(QShowEvent* event)
{
    CDialog::showEvent(event);
    // A page sized while hidden is laid out when it is first shown.
    if (!m_bCreated)
        OnSize();
}

void CWin_EQ::paintEvent(QPaintEvent* event)
{
    if (!m_pBackDC || m_pBackDC->IsNull())
        return;
    // The main window's picture under the page; every control paints itself over it.
    const QPoint at = RootPosition(this);
    // Only the region being repainted is drawn, from the main window's picture at the page's place
    // in it.
    QPainter p(this);
    PaintPictureInRegion(p, event->region(), m_pBackDC->Image(), at);
}

void CWin_EQ::DrawControls(CDC* pDC)
{
    if (!pDC || !m_bCreated)
        return;
    // Paints the graph first, then the band strips, labels, buttons, boxes and combos over it.
    // Nothing is painted before the controls exist.
    m_graph.PaintTo(pDC);
    for (int b = 0; b < EQ_BANDS; ++b) {
        m_lblBand[b].PaintTo(pDC);
        m_box[EQ_ITEM_FREQ + b].PaintTo(pDC);
        m_box[EQ_ITEM_Q + b].PaintTo(pDC);
        m_box[EQ_ITEM_GAIN + b].PaintTo(pDC);
        m_fader[b].PaintTo(pDC);
        m_btnBandBypass[b].PaintTo(pDC);
    }
    for (Czor_CStatic& label : m_lblRow)
        label.PaintTo(pDC);
    for (CGDI_Button& button : m_btnEq)
        button.PaintTo(pDC);
    for (Czor_CStatic& label : m_lblXover)
        label.PaintTo(pDC);
    for (CMy_Edit_0& box : m_boxXover)
        box.PaintTo(pDC);
    for (CZor_ComboBox& combo : m_combo)
        combo.PaintTo(pDC);
}

void CWin_EQ::mousePressEvent(QMouseEvent* event)
{
    // A click on the page itself gives the keyboard focus to the page.
    setFocus(Qt::MouseFocusReason);
    CDialog::mousePressEvent(event);
}

// ---------------------------------------------------------------- notifications of the controls

LRESULT CWin_EQ::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // This is the control's index within its range, taken from wParam; the EQ buttons pass their
    // index in lParam instead.
    const int index = MessageIndex(wParam);
    auto in = [msg](UINT first, UINT last) { return msg >= first && msg <= last; };
    // Each control's id is also its notification number, so the message alone says which control
    // sent it. The ranges reach past the controls that exist, and their spare numbers go to
    // handlers that ignore indices they do not know.
    if (msg == EQ_ID_GRAPH)
        OnGraphNotify(wParam, lParam);
    else if (in(EQ_ID_FREQ_BOX, EQ_ID_FREQ_BOX + EQ_BANDS - 1))
        OnBandBoxEdit(EQ_ITEM_FREQ, &CZor_ScopeALL::SetBandFreqOf, index);
    else if (in(EQ_ID_Q_BOX, EQ_ID_Q_BOX + EQ_BANDS - 1))
        OnBandBoxEdit(EQ_ITEM_Q, &CZor_ScopeALL::SetBandQOf, index);
    else if (in(EQ_ID_GAIN_BOX, EQ_ID_GAIN_BOX + EQ_BANDS - 1))
        OnGainEdit(index);
    else if (in(EQ_ID_FADER, EQ_ID_FADER + EQ_BANDS - 1))
        OnGainSlider(index);
    else if (in(EQ_ID_EQ_BUTTON, EQ_ID_EQ_BUTTON_LAST))
        OnEqButton(lParam);
    else if (in(EQ_ID_BAND_BYPASS, EQ_ID_BAND_BYPASS + EQ_BANDS - 1))
        OnBandBypass(index);
    else if (in(EQ_ID_XOVER_BOX, EQ_ID_XOVER_BOX_LAST))
        OnFilterEdit(index);
    else if (in(EQ_ID_COMBO, EQ_ID_COMBO_LAST))
        OnFilterCombo(index);
    else
        return CDialog::OnMessage(msg, wParam, lParam);
    // A handled notification returns 1, and all others go on to the dialog.
    return 1;
}

void CWin_EQ::ShowFaderGain(int band, double gain)
{
    CEQ_G_1& fader = m_fader[band];
    // The raw value is the gain times the fader's scale, truncated: with scale 10, 3.25 dB gives
    // 32 and -3.25 dB gives -32.
    fader.SetRawValue(TruncToInt(gain * fader.Scale()));
    fader.Compose();
    fader.update();
}

void CWin_EQ::SetBandBoxesEditable(bool editable)
{
    // The window system hands the focus to a field that appears while nothing has it, which
    // would move the place keyboard navigation goes on from: the page holds the focus meanwhile.
    if (editable && isVisible() && !QApplication::focusWidget())
        setFocus(Qt::OtherFocusReason);
    // Only the frequency and Q boxes change here; the gain boxes take input in either mode.
    for (int b = 0; b < EQ_BANDS; ++b) {
        for (CMy_Edit_0* box : {&m_box[EQ_ITEM_FREQ + b], &m_box[EQ_ITEM_Q + b]}) {
            box->SetEditable(editable);
            // A box that stops taking input gives its focus to the page, so that showing it
            // again later does not hand the focus back.
            if (!editable && box->EditHasFocus())
                setFocus(Qt::OtherFocusReason);
            box->ShowEdit(editable);
        }
    }
}

void CWin_EQ::OnBoxFocus(int item)
{
    m_nLastItem = item;
    const int b = EqItemBand(item);
    if (b >= 0)
        HighlightBand(b);
}

void CWin_EQ::ShowBandOnGraph(int b, BandSetter set, double value)
{
    // Marker 0 is the high-pass, marker 1 the low-pass, and band b is marker b + 2. The setter is
    // one of the graph's band setters, called through the member pointer.
    m_graph.SelectMarker(b + 2);
    (m_graph.*set)(value, b, Cur());
    m_graph.update();
}

CMy_Edit_0* CWin_EQ::BoxOf(int item)
{
    // Band items index m_box directly, since its slots are numbered by item. Crossover and limiter
    // items map to their boxes, and combo items have none.
    if (item >= 0 && item < EQ_ITEM_HP_FREQ)
        return &m_box[item];
    switch (item) {
    case EQ_ITEM_HP_FREQ:
        return &m_boxXover[EQ_BOX_HP];
    case EQ_ITEM_LP_FREQ:
        return &m_boxXover[EQ_BOX_LP];
    case EQ_ITEM_LIM_THRESHOLD:
        return &m_boxXover[EQ_BOX_THRESHOLD];
    case EQ_ITEM_LIM_ATTACK:
        return &m_boxXover[EQ_BOX_ATTACK];
    default:
        return nullptr;
    }
}

bool CWin_EQ::BoxShowsTable(int item)
{
    CMy_Edit_0* box = BoxOf(item);
    if (!box || !ValidChannel(m_nChannel))
        return false;
    // The table's value is turned into what ShowItemValue would show for it, through the graph's
    // rounding for frequencies. A box left at what the unit holds therefore counts as unchanged.
    const u16 v = TableValue(EqItemParam(m_nChannel, item));
    // The value ShowItemValue gives the box for the table's value.
    double shown = 0;
    switch (EqItemKindOf(item)) {
    case EqItemKind::BandFreq:
        shown = m_graph.BandFreqFor(DecodeFreq(v));
        break;
    case EqItemKind::BandQ:
        shown = DecodeQ(v);
        break;
    case EqItemKind::BandGain:
        shown = DecodeEqGain(v);
        break;
    case EqItemKind::HpFreq:
        shown = m_graph.FilterFreqFor(DecodeFreq(v), 0);
        break;
    case EqItemKind::LpFreq:
        shown = m_graph.FilterFreqFor(DecodeFreq(v), 1);
        break;
    case EqItemKind::LimThreshold:
        shown = DecodeLimThreshold(v);
        break;
    case EqItemKind::LimAttack:
        shown = DecodeLimAttack(v);
        break;
    default:
        return false;
    }
    return BoxShows(*box, shown);
}

void CWin_EQ::OnBandBoxEdit(int row, BandSetter set, int b)
{
    if (b < 0 || b >= EQ_BANDS)
        return;
    HighlightBand(b);
    // An edit that leaves the box at the table's value only moves keyboard navigation to the item:
    // the graph is not touched and nothing is sent.
    if (BoxShowsTable(row + b)) {
        m_nLastItem = row + b;
        return;
    }
    ShowBandOnGraph(b, set, m_box[row + b].GetValue());
    Send(row + b);
}

void CWin_EQ::OnGainEdit(int b)
{
    if (b < 0 || b >= EQ_BANDS)
        return;
    HighlightBand(b);
    if (BoxShowsTable(EQ_ITEM_GAIN + b)) {
        m_nLastItem = EQ_ITEM_GAIN + b;
        return;
    }
    // A typed gain moves the graph, the fader and the bypass toggles before it is sent.
    const double g = m_box[EQ_ITEM_GAIN + b].GetValue();
    ShowBandOnGraph(b, &CZor_ScopeALL::SetBandGainOf, g);
    ShowFaderGain(b, g);
    UpdateBypassButtons();
    Send(EQ_ITEM_GAIN + b);
}

void CWin_EQ::OnGainSlider(int b)
{
    if (b < 0 || b >= EQ_BANDS)
        return;
    HighlightBand(b);
    const CEQ_G_1& fader = m_fader[b];
    // A drag of the fader is one edit from its press to its release.
    EditGestureScope gesture(fader);
    // This is the raw fader value over its scale: raw -35 at scale 10 is -3.5 dB, and a zero scale
    // gives 0 dB instead of a division by zero.
    const double g = fader.Scale() != 0 ? static_cast<double>(fader.RawValue()) / fader.Scale() : 0.0;
    ShowBandOnGraph(b, &CZor_ScopeALL::SetBandGainOf, g);
    m_box[EQ_ITEM_GAIN + b].SetValue(g);
    UpdateBypassButtons();
    // Unlike a typed gain, every drag step is sent without first being compared with the table.
    Send(EQ_ITEM_GAIN + b);
}

void CWin_EQ::OnBandBypass(int b)
{
    if (b < 0 || b >= EQ_BANDS)
        return;
    HighlightBand(b);
    // The toggle has flipped already.
    const bool nowOn = m_btnBandBypass[b].Check() == CHECK_ON;
    // When the edited channel is invalid, the band saves and restores through channel 0's backups.
    const int channel = ValidChannel(m_nChannel) ? m_nChannel : 0;
    // Linked channels save their table gains before the edited channel's gain goes into its backup
    // and becomes 0.
    if (nowOn)
        SaveLinkedGains(b);
    const double g = ToggleBandBypass(nowOn, m_box[EQ_ITEM_GAIN + b].GetValue(), m_dGainBackup[channel][b]);
    m_box[EQ_ITEM_GAIN + b].SetValue(g);
    ShowFaderGain(b, g);
    ShowBandOnGraph(b, &CZor_ScopeALL::SetBandGainOf, g);
    UpdateBypassButtons();
    // Turning the bypass on sends 0 for the band. Turning it off sends the restored gain in a way
    // that lets linked channels get their own saved gains back.
    if (nowOn)
        Send(EQ_ITEM_GAIN + b);
    else
        SendRestoredGain(b);
}

void CWin_EQ::OnEqButton(LPARAM button)
{
    // The mode, Reset EQ and EQ bypass keep the item keyboard navigation starts from.
    const int last = m_nLastItem;
    switch (button) {
    case EQ_BUTTON_MODE:
        SwitchMode();
        break;
    case EQ_BUTTON_RESET:
        ResetEq();
        break;
    case EQ_BUTTON_BYPASS:
        ToggleEqBypass();
        break;
    default:
        return;
    }
    // Each Send inside the handlers sets m_nLastItem, so it is put back here.
    m_nLastItem = last;
}

void CWin_EQ::SwitchMode()
{
    CGDI_Button& toggle = m_btnEq[EQ_BUTTON_MODE];
    const EqMode target = EqModeOfCheck(toggle.Check());  // flipped already
    // The mode before the click is the other mode, since the toggle flips between just two.
    const EqMode before = target == EqMode::Graphic ? EqMode::Parametric : EqMode::Graphic;
    // Answered after the lock came, the page keeps its mode: the Qs it would send are the
    // locked unit's.
    if (ShowMessage(MB_YESNO | MB_DEFBUTTON2, Text(EqModeQuestion(target)), Text(TXT_TIP)) != IDYES ||
        RefusedForLockedData()) {
        toggle.SetCheckType(CheckOfEqMode(before));
        return;
    }
    toggle.SetWindowText(Tr(EqModeCaption(target)));
    m_graph.SetGraphicMode(target == EqMode::Graphic);
    SetBandBoxesEditable(BandBoxesEditable(target));
    double qs[EQ_BANDS];
    // The Qs start from the graph's values. Only graphic EQ changes them, and only then are the
    // boxes and the graph set to 7.6.
    for (int b = 0; b < EQ_BANDS; ++b)
        qs[b] = m_graph.BandQ(Cur(), b);
    ConvertBandQs(target, qs);
    for (int b = 0; b < EQ_BANDS; ++b) {
        if (target == EqMode::Graphic) {
            m_box[EQ_ITEM_Q + b].SetValue(qs[b]);
            m_graph.SelectMarker(b + 2);
            m_graph.SetBandQOf(qs[b], b, Cur());
            m_graph.update();
        }
        // Every band's Q is sent in both directions; in parametric EQ the value sent is the
        // graph's unchanged Q.
        Send(EQ_ITEM_Q + b);
    }
    HighlightBand(kHighlightNone);
}

void CWin_EQ::ResetEq()
{
    if (MainWndMessageBox(Text(TXT_ASK_RESET_EQ), Text(TXT_TIP), MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    // Answered after the lock came: nothing is reset, not even the saved gains of the bypasses.
    if (RefusedForLockedData())
        return;
    const int channel = ValidChannel(m_nChannel) ? m_nChannel : 0;
    // An invalid edited channel resets through channel 0. The speaker type is the whole table
    // value, and any type without a row resets the crossovers to 20 Hz and 20000 Hz.
    const int type = TableValue(PARAM_CH_SPEAKER_TYPE + channel);
    const EqResetValues reset = ResetEqValues(type);
    for (int b = 0; b < EQ_BANDS; ++b) {
        // The reset reaches the linked channels too: nothing saved is left to give back.
        for (int i = 0; i < OUTPUT_CHANNELS; ++i)
            if (i == channel || LinkedWith(channel, i)) {
                m_dGainBackup[i][b] = 0;
                m_bGainSaved[i][b] = false;
            }
        // Each band's boxes, fader and graph are set before its three items are sent: frequency,
        // then Q, then gain.
        m_box[EQ_ITEM_FREQ + b].SetValue(reset.freq[b]);
        m_box[EQ_ITEM_Q + b].SetValue(reset.q);
        m_box[EQ_ITEM_GAIN + b].SetValue(reset.gain);
        ShowFaderGain(b, reset.gain);
        m_graph.SelectMarker(b + 2);
        m_graph.SetBandGainOf(reset.gain, b, Cur());
        m_graph.update();
        m_graph.SetBandFreqOf(reset.freq[b], b, Cur());
        m_graph.update();
        m_graph.SetBandQOf(reset.q, b, Cur());
        Send(EQ_ITEM_FREQ + b);
        Send(EQ_ITEM_Q + b);
        Send(EQ_ITEM_GAIN + b);
    }
    // Only the crossover frequencies are reset; filter types, slopes and the limiter's settings
    // keep their values.
    m_graph.SelectMarker(0);
    m_graph.SetFilterFreqOf(reset.hpFreq, Cur(), 0);
    m_graph.SelectMarker(1);
    m_graph.SetFilterFreqOf(reset.lpFreq, Cur(), 1);
    m_boxXover[EQ_BOX_HP].SetValue(reset.hpFreq);
    m_boxXover[EQ_BOX_LP].SetValue(reset.lpFreq);
    Send(EQ_ITEM_HP_FREQ);
    Send(EQ_ITEM_LP_FREQ);
    // Every gain is now 0, so all the band bypass toggles and the EQ bypass show on.
    UpdateBypassButtons();
    HighlightBand(kHighlightNone);
}

void CWin_EQ::ToggleEqBypass()
{
    // The gains come from the boxes. When the bypass turns on, each band's linked channels save
    // their table gains first.
    const bool nowOn = m_btnEq[EQ_BUTTON_BYPASS].Check() == CHECK_ON;  // flipped already
    const int channel = ValidChannel(m_nChannel) ? m_nChannel : 0;
    double gains[EQ_BANDS];
    for (int b = 0; b < EQ_BANDS; ++b) {
        gains[b] = m_box[EQ_ITEM_GAIN + b].GetValue();
        if (nowOn)
            SaveLinkedGains(b);
    }
    ::ToggleEqBypass(nowOn, gains, m_dGainBackup[channel]);
    for (int b = 0; b < EQ_BANDS; ++b) {
        m_box[EQ_ITEM_GAIN + b].SetValue(gains[b]);
        ShowFaderGain(b, gains[b]);
        m_graph.SelectMarker(b + 2);
        m_graph.SetBandGainOf(gains[b], b, Cur());
        m_graph.update();
        // As with a single band, turning on sends 0, and turning off sends each band through
        // SendRestoredGain.
        if (nowOn)
            Send(EQ_ITEM_GAIN + b);
        else
            SendRestoredGain(b);
    }
    UpdateBypassButtons();
    HighlightBand(kHighlightNone);
}

void CWin_EQ::OnFilterEdit(int box)
{
    switch (box) {
    case EQ_BOX_HP:
    case EQ_BOX_LP: {
        const int which = box == EQ_BOX_HP ? 0 : 1;
        // A high-pass or low-pass box left at the table's value sends nothing, as with the band
        // boxes.
        if (BoxShowsTable(which == 0 ? EQ_ITEM_HP_FREQ : EQ_ITEM_LP_FREQ)) {
            m_nLastItem = which == 0 ? EQ_ITEM_HP_FREQ : EQ_ITEM_LP_FREQ;
            break;
        }
        m_graph.SelectMarker(which);
        m_graph.SetFilterFreqOf(m_boxXover[box].GetValue(), Cur(), which);
        m_graph.update();
        Send(which == 0 ? EQ_ITEM_HP_FREQ : EQ_ITEM_LP_FREQ);
        break;
    }
    // The limiter boxes have no graph marker and send their value without comparing it with the
    // table.
    case EQ_BOX_THRESHOLD:
        Send(EQ_ITEM_LIM_THRESHOLD);
        break;
    case EQ_BOX_ATTACK:
        Send(EQ_ITEM_LIM_ATTACK);
        break;
    default:
        break;
    }
}

void CWin_EQ::OnFilterCombo(int combo)
{
    // A crossover whose code the combos could not show has a type and a slope only once the
    // user has chosen both: until then nothing is sent.
    auto chosen = [this](int typeCombo, int slopeCombo) {
        return m_combo[typeCombo].GetCurSel() >= 0 && m_combo[slopeCombo].GetCurSel() >= 0;
    };
    // Either combo of a crossover sends that crossover's single type item, built from both
    // selections, while the release combo sends its own item.
    switch (combo) {
    case EQ_COMBO_HP_TYPE:
    case EQ_COMBO_HP_SLOPE:
        if (chosen(EQ_COMBO_HP_TYPE, EQ_COMBO_HP_SLOPE)) {
            m_graph.SetFilterType(GetItemValue(EQ_ITEM_HP_TYPE), Cur());
            Send(EQ_ITEM_HP_TYPE);
        }
        // Keyboard navigation goes on from the combo's own item; the slope combos use the
        // focus-only slope items 95 and 98.
        m_nLastItem = combo == EQ_COMBO_HP_TYPE ? EQ_ITEM_HP_TYPE : EQ_ITEM_HP_SLOPE;
        break;
    case EQ_COMBO_LP_TYPE:
    case EQ_COMBO_LP_SLOPE:
        if (chosen(EQ_COMBO_LP_TYPE, EQ_COMBO_LP_SLOPE)) {
            m_graph.SetFilterType(GetItemValue(EQ_ITEM_LP_TYPE), Cur());
            Send(EQ_ITEM_LP_TYPE);
        }
        m_nLastItem = combo == EQ_COMBO_LP_TYPE ? EQ_ITEM_LP_TYPE : EQ_ITEM_LP_SLOPE;
        break;
    case EQ_COMBO_RELEASE:
        Send(EQ_ITEM_LIM_RELEASE);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- keyboard navigation

QWidget* CWin_EQ::FocusTarget(int item)
{
    // Items with a box use it, and the combos come next, with the slopes reached through their
    // focus-only items. Every item from 0 to 101 has a control, so a step that stays inside the
    // page always moves the focus.
    if (CMy_Edit_0* box = BoxOf(item))
        return box;
    switch (item) {
    case EQ_ITEM_HP_TYPE:
        return &m_combo[EQ_COMBO_HP_TYPE];
    case EQ_ITEM_HP_SLOPE:
        return &m_combo[EQ_COMBO_HP_SLOPE];
    case EQ_ITEM_LP_TYPE:
        return &m_combo[EQ_COMBO_LP_TYPE];
    case EQ_ITEM_LP_SLOPE:
        return &m_combo[EQ_COMBO_LP_SLOPE];
    case EQ_ITEM_LIM_RELEASE:
        return &m_combo[EQ_COMBO_RELEASE];
    default:
        return nullptr;
    }
}

void CWin_EQ::MoveFocus(int delta)
{
    EqGroupsEditable editable;
    // Whether a group takes input is read from band 0's box, since SetBandBoxesEditable sets every
    // box of a group alike.
    editable.freq = m_box[EQ_ITEM_FREQ].Editable() != 0;
    editable.q = m_box[EQ_ITEM_Q].Editable() != 0;
    editable.gain = m_box[EQ_ITEM_GAIN].Editable() != 0;
    // The limiter is in reach unless its threshold box is parked off the page.
    editable.limiter = !IsParked(m_boxXover[EQ_BOX_THRESHOLD]);
    const EqFocusStep step = NextEqFocus(m_nLastItem, delta, editable);
    m_nLastItem = step.lastItem;
    if (step.item < 0) {
        // Leaving the page is reported to the main window with the channel and the direction of
        // the step.
        PostMessage(MainWindow(), WM_FOCUS_LEAVE_PAGE, static_cast<WPARAM>(m_nChannel), delta);
        return;
    }
    if (QWidget* target = FocusTarget(step.item))
        target->setFocus(Qt::OtherFocusReason);
}

bool CWin_EQ::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the whole application and so sees every widget's events; the
    // checks below keep it to this page.
    if (event->type() == QEvent::FocusIn) {
        // Tab inside the page is the page's own navigation, so a control that gets the focus
        // by Tab was reached from outside along the window's focus chain: the page keeps
        // that focus itself, and keyboard navigation goes on from the last edit.
        auto* w = qobject_cast<QWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (w && w != this && isAncestorOf(w) && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == this || isAncestorOf(w))) {
            // A key that PageNavigationStep maps to a non-zero step, pressed in the page or any of
            // its controls, moves the focus by that step and is consumed. Every other key goes on
            // to the dialog.
            if (const int step = PageNavigationStep(static_cast<QKeyEvent*>(event)->key())) {
                MoveFocus(step);
                return true;
            }
        }
    }
    return CDialog::eventFilter(watched, event);
}
