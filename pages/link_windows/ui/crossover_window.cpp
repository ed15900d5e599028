// CWinHL: the crossover link-group window (its strips CHiLoChannelPanel).
#include "pages/link_windows/ui/crossover_window.h"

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

// Bounds of both the knob and the box on each side, in whole hertz (the box shows "%0.0fHz" and
// the knob steps by 1).
constexpr int kFreqMin = 19;
constexpr int kFreqMax = 20000;
constexpr int kKnobStart = 50;  // the knobs get no start value of their own

// Stride 2 per channel, so channel 3's high-pass is PARAM_HP_FREQ + 6 and its low-pass is
// PARAM_LP_FREQ + 6; ItemParam and PostShownValues depend on this mapping.
int SideParam(int ch, int side) { return side == HILO_SIDE_HP ? PARAM_HP_FREQ + 2 * ch : PARAM_LP_FREQ + 2 * ch; }
int SideSlot(int side) { return side == HILO_SIDE_HP ? SLOT_HP_FREQ : SLOT_LP_FREQ; }
// The high-pass item is the channel itself and the low-pass item is offset by LINK_SECOND_ITEM;
// ItemParam undoes exactly this mapping.
int SideItem(int ch, int side) { return side == HILO_SIDE_HP ? ch : LINK_SECOND_ITEM + ch; }

}  // namespace

CWinHL::CWinHL(QWidget* parent) : CLinkWindow(LinkWindowKind::HiLo, parent) {}

CWinHL::~CWinHL() = default;

// Runs on every layout pass: Put returns true only when it creates a control, so the SetUp calls
// happen once, while the Style calls run each pass to follow the new scale.
void CWinHL::LayOutStrips()
{
    CDC* back = BackDC();
    const double scale = Scale().s;
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        CHiLoChannelPanel& s = m_panel[ch];
        for (int side = HILO_SIDE_HP; side <= HILO_SIDE_LP; ++side) {
            // The knob index is side * LINK_SECOND_KNOB_INDEX + ch; OnKnob splits it back into
            // side and channel.
            if (Put(s.Knob(side), StripRect(HILO_KNOB_RECT[side], ch), IDC_LINK_KNOB))
                SetUpLinkKnob(s.Knob(side), back, side * LINK_SECOND_KNOB_INDEX + ch, kFreqMin, kFreqMax, 1,
                              kKnobStart);
            // The box index is ch * 2 + side, so channel 5's low-pass box is 11; OnBox decodes it
            // with / 2 and % 2.
            if (Put(s.Box(side), StripRect(HILO_BOX_RECT[side], ch), IDC_LINK_BOX))
                SetUpLinkBox(s.Box(side), ch * 2 + side, kFreqMin, kFreqMax, kFreqMin, DISPLAY_FREQ_OFF, "%0.0fHz");
            StyleLinkBox(s.Box(side), scale);
        }
        for (int k = 0; k < 4; ++k) {
            if (Put(s.m_lbl[k], StripRect(HILO_LABEL_RECT[k], ch), IDC_LINK_LABEL))
                SetUpLinkLabel(s.m_lbl[k], back, k == 0);
            StyleLinkLabel(s.m_lbl[k], scale);
        }
        for (int k = 0; k < LINK_LETTERS; ++k) {
            // The button index is ch * LINK_LETTERS + k. Every letter starts unchecked here,
            // whatever g_HiLoLinkFlags holds.
            if (Put(s.m_btnLink[k], StripRect(LinkLetterRect(k, HILO_LETTER_TOP, HILO_LETTER_BOTTOM), ch),
                    IDC_LINK_BUTTON))
                SetUpLinkButton(s.m_btnLink[k], back, ch * LINK_LETTERS + k, IDR_LINK_LETTER_PNG, CHECK_OFF);
            StyleLinkButton(s.m_btnLink[k], scale);
        }
    }
}

// Draws into the buffer that already holds the background; the knobs go last, over the labels,
// boxes and letters.
void CWinHL::PaintStrips(CDC* dc)
{
    for (CHiLoChannelPanel& s : m_panel) {
        for (Czor_CStatic& l : s.m_lbl)
            l.PaintTo(dc);
        s.m_boxHp.PaintTo(dc);
        s.m_boxLp.PaintTo(dc);
        for (CGDI_Button& b : s.m_btnLink)
            b.PaintTo(dc);
        s.m_faderHp.PaintTo(dc);
        s.m_faderLp.PaintTo(dc);
    }
}

// Posts one WM_SHOW_PARAM for each side of each channel; OnShowParam finds the item for each
// parameter through ItemParam.
void CWinHL::PostShownValues()
{
    const HWND self = GetSafeHwnd();
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
        for (int side = HILO_SIDE_HP; side <= HILO_SIDE_LP; ++side) {
            const int p = SideParam(ch, side);
            PostMessage(self, WM_SHOW_PARAM, p, g_Param[p].value.load());
        }
}

int CWinHL::ItemParam(int item) const
{
    return item < LINK_SECOND_ITEM ? SideParam(item, HILO_SIDE_HP) : SideParam(item - LINK_SECOND_ITEM, HILO_SIDE_LP);
}

// Passes the edit on to the linked channels only when StoreItem reports that the table's value
// actually changed.
void CWinHL::StoreSide(int ch, int side)
{
    if (StoreItem(SideItem(ch, side)))
        PropagateToLinkedChannels(ch, SideSlot(side));
}

void CWinHL::OnKnob(int index)
{
    // An index at or above LINK_SECOND_KNOB_INDEX is a low-pass knob: LINK_SECOND_KNOB_INDEX + 2
    // gives side LP and channel 2.
    const int side = index >= LINK_SECOND_KNOB_INDEX ? HILO_SIDE_LP : HILO_SIDE_HP;
    const int ch = index - side * LINK_SECOND_KNOB_INDEX;
    if (index < 0 || ch >= OUTPUT_CHANNELS)
        return;
    CHiLoChannelPanel& s = m_panel[ch];
    CMy_Edit_0& box = s.Box(side);
    // The box takes the knob's raw value divided by the knob's scale, truncated toward zero; the
    // scale is 1 here, so the two counts match.
    box.SetRawValue(TruncToInt(static_cast<double>(s.Knob(side).RawValue()) / s.Knob(side).Scale()));
    // Stores within one gesture that lasts from the knob's press to its release, then passes the
    // change on by the side's slot.
    StoreKnobItem(s.Knob(side), SideItem(ch, side), ch, SideSlot(side));
}

void CWinHL::OnBox(int index)
{
    if (index < 0 || index >= OUTPUT_CHANNELS * 2)
        return;
    const int ch = index / 2;
    const int side = index % 2;
    CHiLoChannelPanel& s = m_panel[ch];
    // Enter on the frequency as the box showed it is no edit (the box shows whole hertz).
    if (BoxShows(s.Box(side), DecodeFreq(g_Param[SideParam(ch, side)].value.load())))
        return;
    // The knob follows the box before the store, so both controls show the stored value.
    CEQ_G_1& knob = s.Knob(side);
    knob.SetRawValue(TruncToInt(static_cast<double>(knob.Scale()) * s.Box(side).RawValue()));
    StoreSide(ch, side);
}

void CWinHL::OnButton(int index)
{
    if (index < 0 || index >= OUTPUT_CHANNELS * LINK_LETTERS)
        return;
    const int ch = index / LINK_LETTERS;
    const int k = index % LINK_LETTERS;
    // The letters of a strip act as a radio group that may also be empty.
    for (int other = 0; other < LINK_LETTERS; ++other)
        if (other != k)
            m_panel[ch].m_btnLink[other].SetCheckType(CHECK_OFF);
    // Rebuilds the whole flag table from every strip's buttons, not only the strip that was
    // pressed.
    for (int c = 0; c < OUTPUT_CHANNELS; ++c)
        for (int l = 0; l < LINK_LETTERS; ++l)
            g_HiLoLinkFlags[c][l] = m_panel[c].m_btnLink[l].Check() == CHECK_ON ? 1 : 0;
    RefreshParamShadow();
    // Pressing or releasing a letter ends every follower's account, so later changes count from
    // what each follower holds now.
    ForgetLinkedReach();
    PostMessage(GetSafeHwnd(), WM_REFRESH_TEXT, 0, TEXT_ITEM_ALL);
}

// OnResetLink calls this before it unchecks the letter buttons.
void CWinHL::ClearLinkFlags()
{
    ForgetLinkedReach();
    for (auto& row : g_HiLoLinkFlags)
        for (int& flag : row)
            flag = 0;
}

// Reads the box, not the knob. Items 0..15 are high-pass and 16..31 low-pass, so item 20 is
// channel 4's low-pass frequency.
std::uint16_t CWinHL::GetItemValue(int item)
{
    if (item < 0 || item >= 32)
        return 0;
    const int side = item < 16 ? HILO_SIDE_HP : HILO_SIDE_LP;
    return EncodeFreq(m_panel[item % 16].Box(side).GetValue());
}

// The box takes the decoded frequency first, and the knob is placed at the box's raw value, so the
// knob follows the box's rounding.
void CWinHL::ShowItemValue(int item, int value)
{
    if (item < 0 || item >= 32)
        return;
    const int side = item < 16 ? HILO_SIDE_HP : HILO_SIDE_LP;
    CHiLoChannelPanel& s = m_panel[item % 16];
    CMy_Edit_0& box = s.Box(side);
    box.SetValue(DecodeFreq(static_cast<std::uint16_t>(value)));
    s.Knob(side).SetPos(box.RawValue());
}

LRESULT CWinHL::OnRefreshText(WPARAM, LPARAM lParam)
{
    // Only TEXT_ITEM_ALL re-texts; any other lParam changes nothing, and 1 is returned either way.
    if (lParam != TEXT_ITEM_ALL)
        return 1;
    SetWindowText(m_strTitle);
    m_btnResetLink.SetWindowText(Utf8(LINK_TEXT_RESET.Get()));
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        CHiLoChannelPanel& s = m_panel[ch];
        // Channels are shown counting from 1, so channel 0 reads "CH1".
        s.m_lbl[0].SetText(QStringLiteral("CH%1").arg(ch + 1));
        s.m_lbl[1].SetText(Utf8(LINK_TEXT_GROUP.Get()));
        s.m_lbl[2].SetText(Utf8(LINK_TEXT_HIGH.Get()));
        s.m_lbl[3].SetText(Utf8(LINK_TEXT_LOW.Get()));
        for (int k = 0; k < LINK_LETTERS; ++k)
            s.m_btnLink[k].SetWindowText(QString(QChar('A' + k)));
    }
    return 1;
}
