// CWinChan: the output-channel page.
// Speaker roles and function buttons of the output-channel page: the role menu, the
// car-plan pictures, Reset Out, Link Out, Lock Out, the link-group buttons and the
// unit-wide switches.
#include "pages/channel/ui/channel_page.h"

#include "device/params/param_store.h"
#include "pages/channel/channel_selection.h"
#include "pages/channel/speaker_roles.h"
#include "pages/channel/ui/link_group_dialog.h"
#include "pages/channel/ui/link_out_direction.h"
#include "pages/channel/ui/reset_out_question.h"
#include "pages/common/main_state.h"
#include "pages/common/speaker_types.h"
#include "pages/common/unit_gate.h"
#include "pages/page_messages.h"
#include "platform/guarded.h"
#include "text/text_table.h"

#include <QAction>
#include <QMenu>

#include <utility>

namespace {

// Test hook for the role menu: when set, ShowTypeMenu hands it the built menu and uses the action
// it returns instead of running the menu modally with exec.
Guarded<CWinChan::TypeMenuHook> g_menuHook;

QString Str(TextId id) { return QString::fromUtf8(Text(id)); }

// Builds the role menu recursively. An entry with a negative type becomes a submenu filled from
// its children. Any other entry becomes a checkable action carrying its type as data, checked when
// it is the current role and disabled when its bit is set in unavailable; e.g. type 3 is greyed
// when the mask has bit 8.
void AddEntries(QMenu& menu, std::span<const SpeakerMenuEntry> entries, SpeakerTypeMask unavailable, int current)
{
    for (const SpeakerMenuEntry& e : entries) {
        if (e.type < 0) {
            AddEntries(*menu.addMenu(Str(e.text)), e.children, unavailable, current);
            continue;
        }
        QAction* a = menu.addAction(Str(e.text));
        a->setData(e.type);
        a->setCheckable(true);
        a->setChecked(e.type == current);
        a->setEnabled(!(unavailable & (SpeakerTypeMask{1} << e.type)));
    }
}

}  // namespace

void CWinChan::SetTypeMenuHookForTesting(TypeMenuHook hook) { g_menuHook.Set(std::move(hook)); }

// ---- Role menu ------------------------------------------------------------------------

LRESULT CWinChan::OnTypeButton(WPARAM wParam, LPARAM)
{
    // WPARAM is unsigned, so this one comparison rejects every index past the last output channel.
    if (wParam >= static_cast<WPARAM>(OUTPUT_CHANNELS))
        return 1;
    const int channel = static_cast<int>(wParam);
    // Posted, so the channel is selected after this handler returns. The menu opens only when
    // TypeMenuOpens accepts the current Lock and Link Out check states.
    PostMessage(GetSafeHwnd(), IDC_CHAN_SELECT, wParam, channel);
    if (TypeMenuOpens(m_btnFunction[CHAN_BTN_LOCK].Check(), m_btnFunction[CHAN_BTN_LINK_OUT].Check())) {
        // The menu's top-left corner goes at the bottom-left corner of the channel's type button,
        // in screen coordinates.
        const QPoint at = m_btnType[channel].mapToGlobal(QPoint(0, m_btnType[channel].height()));
        ShowTypeMenu(channel, at.x(), at.y());
    }
    return 1;
}

void CWinChan::ShowTypeMenu(int channel, int x, int y)
{
    if (channel < 0 || channel >= OUTPUT_CHANNELS)
        return;
    // The posted command carries only the role, so OnSpeakerTypeCmd reads the channel from this
    // field.
    m_nMenuChannel = channel;
    QMenu menu(this);
    // UnavailableTypes sees every channel's role, so which roles are greyed for this channel can
    // depend on the others.
    AddEntries(menu, SpeakerTypeMenu(), UnavailableTypes(m_nSpeakerType, channel), m_nSpeakerType[channel]);
    QAction* chosen = nullptr;
    if (auto hook = g_menuHook.Get())
        chosen = hook(menu);
    else
        chosen = menu.exec(QPoint(x, y));
    // Nothing happens when the menu is dismissed (null), when a hook returns a disabled action, or
    // when the action has no data, as a submenu's own action has none.
    if (!chosen || !chosen->isEnabled() || !chosen->data().isValid())
        return;
    // The command arrives after the menu, like the menu's own command message.
    PostMessage(GetSafeHwnd(), ID_SPEAKER_TYPE_FIRST + static_cast<UINT>(chosen->data().toInt()), 0, 0);
}

void CWinChan::OnSpeakerTypeCmd(int type)
{
    // Guards both the remembered channel and the role, since the role arrives as an offset from a
    // command id.
    if (m_nMenuChannel < 0 || m_nMenuChannel >= OUTPUT_CHANNELS || type < 0 || type >= SPEAKER_TYPE_COUNT)
        return;
    const int ch = m_nMenuChannel;
    // The role the channel plays chosen again is no change: its crossover stays as tuned (a
    // new role brings the role's crossover defaults).
    if (type == m_nSpeakerType[ch])
        return;
    m_nSpeakerType[ch] = type;
    SendPageValue(CHAN_ITEM_TYPE + ch);
    RefreshText(CHAN_ITEM_TYPE + ch);
}

// ---- Pictures -------------------------------------------------------------------------

void CWinChan::ShowPictures()
{
    if (!m_bCreated)
        return;
    // All pictures are hidden first; then bit p of the PicturesInUse mask shows picture p, e.g.
    // mask 0b101 shows pictures 0 and 2.
    for (CGDI_Button& p : m_btnPicture)
        p.hide();
    const std::uint32_t shown = PicturesInUse(m_nSpeakerType);
    for (int p = 0; p < CHAN_PICTURES; ++p)
        if (shown & (std::uint32_t{1} << p))
            m_btnPicture[p].show();
}

LRESULT CWinChan::OnSpeakerPicture(WPARAM, LPARAM lParam)
{
    // The roles come from the parameter table, not from m_nSpeakerType, to map the clicked picture
    // to its channel.
    int types[OUTPUT_CHANNELS];
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        types[i] = g_Param[PARAM_CH_SPEAKER_TYPE + i].value.load(std::memory_order_relaxed);
    // An lParam outside the pictures, or a picture that ChannelOfPicture maps to a negative
    // channel, selects nothing.
    const int ch = lParam >= 0 && lParam < CHAN_PICTURES ? ChannelOfPicture(static_cast<int>(lParam), types) : -1;
    if (ch >= 0)
        PostMessage(GetSafeHwnd(), IDC_CHAN_SELECT, static_cast<WPARAM>(ch), ch);
    return 1;
}

// ---- Function buttons -----------------------------------------------------------------

void CWinChan::RunLinkGroupEditor(int b)
{
    // b indexes the link-group button pressed. Its check state after the press chooses between
    // editing and dissolving channel b's group.
    CGDI_Button& button = m_btnFunction[b];
    if (button.Check() == CHECK_ON) {
        CJointCH editor(this);
        // The editor works on a copy of g_LinkGroup, so cancelling leaves the groups untouched.
        // m_nCurrent is one-based, so button 0 edits around circle 1.
        editor.m_nCount = OUTPUT_CHANNELS;
        for (int k = 0; k < OUTPUT_CHANNELS; ++k)
            editor.m_nGroup[k] = g_LinkGroup[k];
        editor.m_nCurrent = b + 1;
        // The groups decide where later edits are copied: not for a unit that locked while
        // the editor was open.
        if (editor.DoModal() == IDOK && !RefusedForLockedData()) {
            for (int k = 0; k < OUTPUT_CHANNELS; ++k)
                g_LinkGroup[k] = editor.m_nGroup[k];
            button.SetCheckType(CHECK_ON);
            // The groups just edited stand: no auto-link request follows.
            SendMessage(GetSafeHwnd(), IDC_CHAN_SELECT, static_cast<WPARAM>(b), b);
        } else {
            // A cancel, a refused edit or a unit that locked meanwhile turns the button off.
            button.SetCheckType(CHECK_OFF);
        }
        return;
    }
    // Unchecking dissolves b's group; when DissolveGroup returns a head channel (not negative),
    // that channel is selected.
    const int head = DissolveGroup(g_LinkGroup, b);
    if (head >= 0)
        PostMessage(GetSafeHwnd(), IDC_CHAN_SELECT, static_cast<WPARAM>(head), head);
    button.SetCheckType(CHECK_OFF);
}

void CWinChan::RunResetOut()
{
    CMyMessBox box(this);
    box.DoModal();
    // Only Emptied and Default go on. Cancel, or closing the dialog any other way, leaves
    // m_nResult at its initial MESS_BOX_CANCEL.
    if (box.m_nResult != MESS_BOX_EMPTY && box.m_nResult != MESS_BOX_DEFAULT)
        return;
    // The unit locked while the question was open: no role (and no crossover) changes.
    if (RefusedForLockedData())
        return;
    // Each channel goes through OnSpeakerTypeCmd by pointing m_nMenuChannel at it, so channels
    // already in the target role keep their crossover. Afterwards m_nMenuChannel is left at the
    // last channel.
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        m_nMenuChannel = ch;
        OnSpeakerTypeCmd(box.m_nResult == MESS_BOX_EMPTY ? SPEAKER_NULL : g_DefaultOutputMap[ch]);
    }
}

void CWinChan::RunLinkOut()
{
    CGDI_Button& linkOut = m_btnFunction[CHAN_BTN_LINK_OUT];
    if (linkOut.Check() == CHECK_ON) {
        CWinK300Joint joint(this);
        // Pairing copies the head channels' values into their partners: not into a unit that
        // locked while the question was open.
        if (joint.DoModal() == IDOK && !RefusedForLockedData()) {
            // wParam 1 asks for auto-link; lParam is the direction plus one, so 1 copies left to
            // right and 2 right to left.
            SendMessage(MainWindow(), WM_AUTO_LINK, 1, joint.m_nDirection + 1);
            MarkSelectedTypeButtons();
        } else {
            // A cancelled question, or a unit that locked meanwhile, leaves Link Out off and sends
            // no auto-link request.
            linkOut.SetCheckType(CHECK_OFF);
        }
        return;
    }
    if (m_btnFunction[CHAN_BTN_LOCK].Check() == CHECK_ON)
        MarkSelectedTypeButtons();
    SendMessage(MainWindow(), WM_AUTO_LINK, 0, 0);
}

LRESULT CWinChan::OnFunctionButton(WPARAM wParam, LPARAM)
{
    if (wParam >= static_cast<WPARAM>(CHAN_FUNCTION_BUTTONS))
        return 1;
    const int b = static_cast<int>(wParam);
    // Buttons below CHAN_BTN_LINK_ACTIVE are link-group buttons; b also names the channel whose
    // group they edit.
    if (b < CHAN_BTN_LINK_ACTIVE) {
        RunLinkGroupEditor(b);
        return 1;
    }
    switch (b) {
    case CHAN_BTN_RESET_OUT:
        RunResetOut();
        break;
    case CHAN_BTN_LINK_OUT:
        RunLinkOut();
        break;
    case CHAN_BTN_LOCK:
        // The roles stay locked while the channels are paired.
        if (m_btnFunction[CHAN_BTN_LINK_OUT].Check() == CHECK_ON)
            m_btnFunction[CHAN_BTN_LOCK].SetCheckType(CHECK_OFF);
        MarkSelectedTypeButtons();
        RefreshText(CHAN_TEXT_LOCK);
        break;
    case CHAN_BTN_3D:
        SendPageValue(CHAN_ITEM_3D);
        m_nLastItem = CHAN_ITEM_3D;
        break;
    case CHAN_BTN_DBB:
        SendPageValue(CHAN_ITEM_DBB);
        m_nLastItem = CHAN_ITEM_DBB;
        break;
    case CHAN_BTN_UNIT_MS:
    case CHAN_BTN_UNIT_CM:
    case CHAN_BTN_UNIT_INCH:
        // The three unit buttons act as one choice: the pressed one is set on and the other two
        // off, whatever their previous state.
        for (int u = CHAN_BTN_UNIT_MS; u <= CHAN_BTN_UNIT_INCH; ++u)
            m_btnFunction[u].SetCheckType(u == b ? CHECK_ON : CHECK_OFF);
        SetDelayDisplayType(b == CHAN_BTN_UNIT_MS   ? DISPLAY_SAMPLES_MS
                            : b == CHAN_BTN_UNIT_CM ? DISPLAY_SAMPLES_CM
                                                    : DISPLAY_SAMPLES_INCH);
        break;
    case CHAN_BTN_MASTER_MUTE:
        SendPageValue(CHAN_ITEM_MASTER_MUTE);
        m_nLastItem = CHAN_ITEM_MASTER_MUTE;
        break;
    case CHAN_BTN_BRIDGE:
        // While bridge is on, the select and type buttons at index 9 are disabled. A selection at
        // index 9 moves to index 8 by a posted message.
        if (m_btnFunction[CHAN_BTN_BRIDGE].Check() == CHECK_ON) {
            if (m_btnSelect[9].Check() == CHECK_ON)
                PostMessage(GetSafeHwnd(), IDC_CHAN_SELECT, 8, 8);
            m_btnSelect[9].setEnabled(false);
            m_btnType[9].setEnabled(false);
        } else {
            m_btnSelect[9].setEnabled(true);
            m_btnType[9].setEnabled(true);
        }
        SendPageValue(CHAN_ITEM_BRIDGE);
        MarkSelectedTypeButtons();
        RefreshText(CHAN_ITEM_BRIDGE);
        break;
    default:  // 12..16: toggles without action
        break;
    }
    return 1;
}
