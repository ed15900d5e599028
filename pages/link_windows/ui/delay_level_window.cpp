// CWinDelay: the delay and level link-group windows (their strips CDelayChannelPanel).
#include "pages/link_windows/ui/delay_level_window.h"

#include "controls/number_format.h"
#include "controls/skins/skin_manifest.h"
#include "device/link/link_messages.h"
#include "device/link/link_state.h"
#include "device/params/param_store.h"
#include "pages/common/ui/box_shows.h"
#include "pages/common/value_encodings.h"
#include "pages/link_windows/link_window_items.h"
#include "pages/link_windows/link_window_layout.h"
#include "pages/link_windows/link_window_texts.h"
#include "pages/link_windows/linked_reach.h"
#include "pages/link_windows/ui/link_window_support.h"
#include "platform/messages.h"
#include "text/message_boxes.h"
#include "text/text_messages.h"
#include "text/text_table.h"

namespace {

constexpr int kLevelKnobMin = -600;  // -60.0 dB in tenths
// The level knob counts tenths of a dB: a raw value of -235 divided by 10 is -23.5 dB.
constexpr int kLevelKnobScale = 10;

}  // namespace

CWinDelay::CWinDelay(QWidget* parent) : CLinkWindow(LinkWindowKind::DelayLevel, parent) {}

CWinDelay::~CWinDelay() = default;

// Both windows build every control. The show flags only decide whether each control is placed in
// its strip or parked, so the message indices stay the same in both windows.
void CWinDelay::LayOutStrips()
{
    CDC* back = BackDC();
    const double scale = Scale().s;
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        CDelayChannelPanel& s = m_panel[ch];
        const bool level = s.m_bShowLevel != 0;
        const bool delay = s.m_bShowDelay != 0;

        // The delay knob has index ch and counts samples from 0 to DELAY_MAX_SAMPLES at scale 1.
        // It shares DELAY_KNOB_RECT with the level knob; the show flags decide which one is
        // parked.
        if (Put(s.m_faderDelay, StripRect(DELAY_KNOB_RECT, ch), IDC_LINK_KNOB, delay))
            SetUpLinkKnob(s.m_faderDelay, back, ch, 0, DELAY_MAX_SAMPLES, 1, 0);
        // The level knob has index LINK_SECOND_KNOB_INDEX + ch and a range of -600..0 tenths.
        if (Put(s.m_faderLevel, StripRect(DELAY_KNOB_RECT, ch), IDC_LINK_KNOB, level))
            SetUpLinkKnob(s.m_faderLevel, back, LINK_SECOND_KNOB_INDEX + ch, kLevelKnobMin, 0, kLevelKnobScale, 0);

        // The three boxes hold the same sample count, shown in ms, inch and cm; the box index is
        // ch * 3 + u.
        static constexpr int kBoxTypes[3] = {DISPLAY_SAMPLES_MS, DISPLAY_SAMPLES_INCH, DISPLAY_SAMPLES_CM};
        static constexpr const char* kBoxFormats[3] = {"%0.3f", "%0.2f", "%0.2f"};
        for (int u = 0; u < 3; ++u) {
            if (Put(s.m_boxDelay[u], StripRect(DELAY_BOX_RECT[u], ch), IDC_LINK_BOX, delay))
                SetUpLinkBox(s.m_boxDelay[u], ch * 3 + u, 0, DELAY_MAX_SAMPLES, 0, kBoxTypes[u], kBoxFormats[u]);
            StyleLinkBox(s.m_boxDelay[u], scale);
        }

        for (int k = 0; k < 6; ++k) {
            // Labels 2..4 (the units) follow the delay, label 5 (the level text) follows the
            // level, and labels 0 and 1 are always shown.
            const bool shown = (k >= 2 && k <= 4) ? delay : k == 5 ? level : true;
            if (Put(s.m_lbl[k], StripRect(DELAY_LABEL_RECT[k], ch), IDC_LINK_LABEL, shown))
                SetUpLinkLabel(s.m_lbl[k], back, k == 0);
            StyleLinkLabel(s.m_lbl[k], scale);
        }

        for (int k = 0; k < DELAY_STRIP_BUTTONS; ++k) {
            const bool phase = k == DELAY_BUTTON_PHASE;
            // Button 0 is the phase button; buttons 1..6 take letter rectangles 0..5. Each button
            // starts from g_DelayLinkFlags, the phase flag included.
            const RECT r = phase ? DELAY_PHASE_RECT : LinkLetterRect(k - 1, DELAY_LETTER_TOP, DELAY_LETTER_BOTTOM);
            if (Put(s.m_btn[k], StripRect(r, ch), IDC_LINK_BUTTON, !phase || level))
                SetUpLinkButton(s.m_btn[k], back, ch * DELAY_STRIP_BUTTONS + k,
                                phase ? IDR_LINK_PHASE_PNG : IDR_LINK_LETTER_PNG,
                                g_DelayLinkFlags[ch][k] == 1 ? CHECK_ON : CHECK_OFF);
            StyleLinkButton(s.m_btn[k], scale);
        }
    }
}

void CWinDelay::PaintStrips(CDC* dc)
{
    for (CDelayChannelPanel& s : m_panel) {
        for (Czor_CStatic& l : s.m_lbl)
            l.PaintTo(dc);
        for (CMy_Edit_0& b : s.m_boxDelay)
            b.PaintTo(dc);
        for (CGDI_Button& b : s.m_btn)
            b.PaintTo(dc);
        s.m_faderDelay.PaintTo(dc);
        s.m_faderLevel.PaintTo(dc);
    }
}

// Posts both the delay and the level of each channel, even those whose controls this window parks.
void CWinDelay::PostShownValues()
{
    RefreshParamShadow();
    const HWND self = GetSafeHwnd();
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        const int delay = PARAM_CH_DELAY + ch;
        const int level = PARAM_CH_LEVEL + ch;
        PostMessage(self, WM_SHOW_PARAM, delay, g_Param[delay].value.load());
        PostMessage(self, WM_SHOW_PARAM, level, g_Param[level].value.load());
    }
}

int CWinDelay::ItemParam(int item) const
{
    // Items 0..15 are levels and the rest are delays, so item 19 is PARAM_CH_DELAY + 3.
    return item < LINK_SECOND_ITEM ? PARAM_CH_LEVEL + item : PARAM_CH_DELAY + item - LINK_SECOND_ITEM;
}

void CWinDelay::OnKnob(int index)
{
    if (index >= 0 && index < OUTPUT_CHANNELS) {
        const int ch = index;
        CDelayChannelPanel& s = m_panel[ch];
        // All three boxes take the knob's sample count, so the ms box read by GetItemValue agrees
        // with the knob before the store.
        const int samples = TruncToInt(static_cast<double>(s.m_faderDelay.RawValue()) / s.m_faderDelay.Scale());
        for (CMy_Edit_0& box : s.m_boxDelay)
            box.SetRawValue(samples);
        StoreKnobItem(s.m_faderDelay, LINK_SECOND_ITEM + ch, ch, SLOT_DELAY);
    } else if (index >= LINK_SECOND_KNOB_INDEX && index < LINK_SECOND_KNOB_INDEX + OUTPUT_CHANNELS) {
        const int ch = index - LINK_SECOND_KNOB_INDEX;
        // Posted, so the level text and phase caption are redrawn only after the store below has
        // run.
        PostMessage(GetSafeHwnd(), WM_REFRESH_TEXT, 0, ch);
        StoreKnobItem(m_panel[ch].m_faderLevel, ch, ch, SLOT_LEVEL);
    }
}

void CWinDelay::OnBox(int index)
{
    if (index < 0 || index >= OUTPUT_CHANNELS * 3)
        return;
    const int ch = index / 3;
    const int unit = index % 3;
    CDelayChannelPanel& s = m_panel[ch];
    // Enter on the delay as the box showed it is no edit (the box shows it in whole samples).
    if (BoxShows(s.m_boxDelay[unit], g_Param[PARAM_CH_DELAY + ch].value.load() / 1000.0))
        return;
    // The edited box's raw value goes to the knob (scaled) and to the other two boxes, so all
    // units agree before GetItemValue reads the ms box.
    const int raw = s.m_boxDelay[unit].RawValue();
    s.m_faderDelay.SetRawValue(TruncToInt(static_cast<double>(s.m_faderDelay.Scale()) * raw));
    for (int u = 0; u < 3; ++u)
        if (u != unit)
            s.m_boxDelay[u].SetRawValue(raw);
    // A changed delay passes on by SLOT_DELAY; an unchanged one stores and passes on nothing.
    if (StoreItem(LINK_SECOND_ITEM + ch))
        PropagateToLinkedChannels(ch, SLOT_DELAY);
}

void CWinDelay::OnButton(int index)
{
    if (index < 0 || index >= OUTPUT_CHANNELS * DELAY_STRIP_BUTTONS)
        return;
    const int ch = index / DELAY_STRIP_BUTTONS;
    const int k = index % DELAY_STRIP_BUTTONS;
    if (k == DELAY_BUTTON_PHASE) {
        // The level register carries the phase: only the flag changes, the level stays as the
        // channel holds it, and the linked channels keep their level and their own phase.
        const bool phase0 = m_panel[ch].m_btn[DELAY_BUTTON_PHASE].Check() == CHECK_OFF;
        // Uses StoreValue with the level taken from the table rather than from the knob, and makes
        // no PropagateToLinkedChannels call, so no follower moves.
        StoreValue(ch, WithPhase(g_Param[ItemParam(ch)].value.load(), phase0));
    } else {
        // The letters of a strip act as a radio group that may also be empty.
        for (int other = 1; other < DELAY_STRIP_BUTTONS; ++other)
            if (other != k)
                m_panel[ch].m_btn[other].SetCheckType(CHECK_OFF);
        RefreshParamShadow();
        ForgetLinkedReach();
    }
    // Runs on both branches, so column DELAY_BUTTON_PHASE of g_DelayLinkFlags records the phase
    // button as well.
    RebuildLinkFlags();
    PostMessage(GetSafeHwnd(), WM_REFRESH_TEXT, 0, TEXT_ITEM_ALL);
}

void CWinDelay::ClearLinkFlags()
{
    // Zeroes every column of each row, the phase column included.
    ForgetLinkedReach();
    for (auto& row : g_DelayLinkFlags)
        for (int& flag : row)
            flag = 0;
}

void CWinDelay::RebuildLinkFlags()
{
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
        for (int k = 0; k < DELAY_STRIP_BUTTONS; ++k)
            g_DelayLinkFlags[ch][k] = m_panel[ch].m_btn[k].Check() == CHECK_ON ? 1 : 0;
}

// A level reads the knob in dB plus the phase button; a delay reads the ms box times 1000,
// truncated, so 1.234 ms gives 1234.
std::uint16_t CWinDelay::GetItemValue(int item)
{
    if (item >= 0 && item < OUTPUT_CHANNELS) {
        const CDelayChannelPanel& s = m_panel[item];
        const double dB = static_cast<double>(s.m_faderLevel.RawValue()) / s.m_faderLevel.Scale();
        return EncodeLevel(dB, s.m_btn[DELAY_BUTTON_PHASE].Check() == CHECK_OFF);
    }
    if (item >= 16 && item < 32) {
        const double ms = m_panel[item - 16].m_boxDelay[DELAY_BOX_MS].GetValue();
        return static_cast<std::uint16_t>(TruncToInt(ms * 1000.0));
    }
    return 0;
}

void CWinDelay::ShowItemValue(int item, int value)
{
    const auto v = static_cast<std::uint16_t>(value);
    if (item >= 0 && item < OUTPUT_CHANNELS) {
        CDelayChannelPanel& s = m_panel[item];
        // A value at or above LEVEL_PHASE_FLAG leaves the phase button unchecked;
        // RefreshPhaseCaption reads that as PHASE_NORMAL.
        s.m_btn[DELAY_BUTTON_PHASE].SetCheckType(v >= LEVEL_PHASE_FLAG ? CHECK_OFF : CHECK_ON);
        // OFF decodes below the knob's range; the knob shows it at its minimum.
        s.m_faderLevel.SetPos(DecodeLevel(v).dB);
        s.m_faderLevel.ClampToRange();
        PostMessage(GetSafeHwnd(), WM_REFRESH_TEXT, 0, item);
    } else if (item >= 16 && item < 32) {
        CDelayChannelPanel& s = m_panel[item - 16];
        // Every box gets the value divided by 1000 (2500 shows as 2.5 ms), and the knob is then
        // set from the ms box's raw value times its scale.
        for (CMy_Edit_0& box : s.m_boxDelay)
            box.SetValue(v / 1000.0);
        s.m_faderDelay.SetRawValue(
            TruncToInt(static_cast<double>(s.m_faderDelay.Scale()) * s.m_boxDelay[DELAY_BOX_MS].RawValue()));
    }
}

void CWinDelay::RefreshPhaseCaption(int ch)
{
    CGDI_Button& phase = m_panel[ch].m_btn[DELAY_BUTTON_PHASE];
    // The caption follows the check state: unchecked shows PHASE_NORMAL and checked shows
    // PHASE_INVERTED.
    phase.SetWindowText(Utf8(Text(TXT_PHASE, phase.Check() == CHECK_OFF ? PHASE_NORMAL : PHASE_INVERTED)));
}

LRESULT CWinDelay::OnRefreshText(WPARAM, LPARAM lParam)
{
    // A channel index re-texts only that strip's phase caption and level text; TEXT_ITEM_ALL
    // re-texts everything; any other value changes nothing.
    if (lParam >= 0 && lParam < OUTPUT_CHANNELS) {
        const int ch = static_cast<int>(lParam);
        RefreshPhaseCaption(ch);
        const CEQ_G_1& knob = m_panel[ch].m_faderLevel;
        const double dB = static_cast<double>(knob.RawValue()) / knob.Scale();
        // Exactly LEVEL_MIN_DB shows "OFF"; any other level shows one decimal, so a raw value of
        // -235 reads "-23.5db".
        m_panel[ch].m_lbl[5].SetText(dB == LEVEL_MIN_DB ? QStringLiteral("OFF")
                                                        : FormatNumber(QStringLiteral("%0.1fdb"), dB));
    } else if (lParam == TEXT_ITEM_ALL) {
        SetWindowText(m_strTitle);
        m_btnResetLink.SetWindowText(Utf8(LINK_TEXT_RESET.Get()));
        for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
            CDelayChannelPanel& s = m_panel[ch];
            s.m_lbl[0].SetText(QStringLiteral("CH%1").arg(ch + 1));
            s.m_lbl[1].SetText(Utf8(LINK_TEXT_GROUP.Get()));
            s.m_lbl[2].SetText(Utf8(Text(TXT_MS)));
            s.m_lbl[3].SetText(Utf8(Text(TXT_INCH)));
            s.m_lbl[4].SetText(Utf8(Text(TXT_CM)));
            RefreshPhaseCaption(ch);
            // Buttons 1..6 are captioned 'A' + k - 1, from A to F.
            for (int k = 1; k < DELAY_STRIP_BUTTONS; ++k)
                s.m_btn[k].SetWindowText(QString(QChar('A' + k - 1)));
        }
    }
    return 1;
}
