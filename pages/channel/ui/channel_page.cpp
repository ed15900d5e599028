// CWinChan: the output-channel page.
#include "pages/channel/ui/channel_page.h"

#include "device/params/param_store.h"
#include "pages/channel/channel_focus.h"
#include "pages/channel/channel_selection.h"
#include "pages/channel/channel_values.h"
#include "pages/common/edit_gesture.h"
#include "pages/common/main_state.h"
#include "pages/common/page_colours.h"
#include "pages/common/page_faces.h"
#include "pages/common/speaker_types.h"
#include "pages/common/ui/box_shows.h"
#include "pages/common/ui/page_navigation.h"
#include "pages/common/ui/place_control.h"
#include "pages/common/value_encodings.h"
#include "pages/page_messages.h"
#include "text/text_table.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// WPARAM is unsigned, so one comparison rejects both large indexes and negative values converted
// to it.
bool IsChannel(WPARAM ch) { return ch < static_cast<WPARAM>(OUTPUT_CHANNELS); }

// Looks up a text-table entry (row 0 unless given) and converts its UTF-8 to a QString.
QString Str(TextId id, int row = 0) { return QString::fromUtf8(Text(id, row)); }

}  // namespace

CWinChan::CWinChan(QWidget* parent) : CPageDialog(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    // The bridge button is the only function button whose visibility flag starts at 0.
    for (int b = 0; b < CHAN_FUNCTION_BUTTONS; ++b)
        m_nFuncVisible[b] = b == CHAN_BTN_BRIDGE ? 0 : 1;
}

CWinChan::~CWinChan() = default;

BOOL CWinChan::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Keyboard navigation starts from item 0 until an edit or a focus change records another item.
    m_nLastItem = 0;
    return TRUE;
}

void CWinChan::SendPageValue(int item)
{
    // Only the page id and the item number travel; the value itself is not part of the message.
    SendMessage(MainWindow(), WM_PAGE_VALUE, static_cast<WPARAM>(m_nPageId), item);
}

namespace {

// A relaxed atomic read of the shared parameter table. The edit handlers compare a box with it to
// tell a real edit from Enter on an unchanged box.
std::uint16_t TableValue(int param) { return g_Param[param].value.load(std::memory_order_relaxed); }

}  // namespace

void CWinChan::SendEdit(int item)
{
    // The item is recorded first, so the next navigation key continues from the control just
    // edited.
    m_nLastItem = item;
    SendPageValue(item);
}

LRESULT CWinChan::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case IDC_CHAN_SELECT:
        return OnSelectChannel(wParam, lParam);
    case IDC_CHAN_TYPE:
        return OnTypeButton(wParam, lParam);
    case IDC_CHAN_PHASE:
        return OnPhaseButton(wParam, lParam);
    case IDC_CHAN_MUTE:
        return OnMuteButton(wParam, lParam);
    case IDC_CHAN_LEVEL_BOX:
        return OnLevelEdit(wParam, lParam);
    case IDC_CHAN_LEVEL_FADER:
        return OnLevelSlider(wParam, lParam);
    case IDC_CHAN_DELAY_BOX:
        return OnDelayEdit(wParam, lParam);
    case IDC_CHAN_MASTER_FADER:
        return OnMasterSlider(wParam, lParam);
    case IDC_CHAN_MASTER_BOX:
        return OnMasterEdit(wParam, lParam);
    case IDC_CHAN_UNIT_COMBO:
        return OnDelayUnitCombo(wParam, lParam);
    case IDC_CHAN_PICTURE:
        return OnSpeakerPicture(wParam, lParam);
    case IDC_CHAN_FUNCTION:
        return OnFunctionButton(wParam, lParam);
    case WM_SIZE:
        OnSize();
        return 0;
    default:
        break;
    }
    // Speaker-type menu commands arrive as ID_SPEAKER_TYPE_FIRST + type; type 6, for example, is
    // ID_SPEAKER_TYPE_FIRST + 6. Anything else goes to the base dialog.
    if (msg >= ID_SPEAKER_TYPE_FIRST && msg < ID_SPEAKER_TYPE_FIRST + SPEAKER_TYPE_COUNT) {
        OnSpeakerTypeCmd(static_cast<int>(msg - ID_SPEAKER_TYPE_FIRST));
        return 1;
    }
    return CDialog::OnMessage(msg, wParam, lParam);
}

// ---- Items ----------------------------------------------------------------------------

int CWinChan::GetItemValue(int item)
{
    // Items fall into per-channel ranges in the order level, delay, phase, mute and type, then the
    // single items. Each range test subtracts its base to get the channel, and an item outside all
    // of them reads as 0.
    if (item == CHAN_ITEM_MASTER_VOLUME)
        return MasterItemValue(m_faderMaster.RawValue(), m_faderMaster.Scale());
    if (item == CHAN_ITEM_MASTER_MUTE)
        return SwitchItemValue(m_btnFunction[CHAN_BTN_MASTER_MUTE].Check());
    if (item >= CHAN_ITEM_LEVEL && item < CHAN_ITEM_DELAY) {
        const int ch = item - CHAN_ITEM_LEVEL;
        return LevelItemValue(m_boxLevel[ch].GetValue(), m_btnPhase[ch].Check());
    }
    if (item >= CHAN_ITEM_DELAY && item < CHAN_ITEM_PHASE)
        return DelayItemValue(m_boxDelay[item - CHAN_ITEM_DELAY].GetValue());
    if (item >= CHAN_ITEM_PHASE && item < CHAN_ITEM_MUTE) {
        const int ch = item - CHAN_ITEM_PHASE;
        // The level comes from the parameter table, not from the box, so a phase click resends the
        // stored level with only the phase changed.
        return PhaseItemValue(TableValue(PARAM_CH_LEVEL + ch), m_btnPhase[ch].Check());
    }
    if (item >= CHAN_ITEM_MUTE && item < CHAN_ITEM_TYPE)
        return SwitchItemValue(m_btnMute[item - CHAN_ITEM_MUTE].Check());
    if (item >= CHAN_ITEM_TYPE && item < CHAN_ITEM_3D)
        return m_nSpeakerType[item - CHAN_ITEM_TYPE];
    if (item == CHAN_ITEM_3D)
        return SwitchItemValue(m_btnFunction[CHAN_BTN_3D].Check());
    if (item == CHAN_ITEM_DBB)
        return SwitchItemValue(m_btnFunction[CHAN_BTN_DBB].Check());
    if (item == CHAN_ITEM_BRIDGE)
        return SwitchItemValue(m_btnFunction[CHAN_BTN_BRIDGE].Check());
    return 0;
}

void CWinChan::ShowItemValue(int item, int value)
{
    if (item == CHAN_ITEM_MASTER_VOLUME) {
        // Fader and box get the same clamped dB, so both show -60.0 for OFF.
        const double x = ShownLevelDb(value, MASTER_VOLUME_MAX_DB);
        m_faderMaster.SetPos(x);
        m_boxMaster.SetValue(x);
        return;
    }
    if (item == CHAN_ITEM_MASTER_MUTE) {
        m_btnFunction[CHAN_BTN_MASTER_MUTE].SetCheckType(static_cast<signed char>(SwitchCheckOf(value)));
        return;
    }
    if (item >= CHAN_ITEM_LEVEL && item < CHAN_ITEM_DELAY) {
        const int ch = item - CHAN_ITEM_LEVEL;
        const double x = ShownLevelDb(value, LEVEL_MAX_DB);
        m_faderLevel[ch].SetPos(x);
        m_boxLevel[ch].SetValue(x);
        // A level report also carries the phase flag, so the phase button and its caption are
        // updated here.
        m_btnPhase[ch].SetCheckType(static_cast<signed char>(PhaseCheckOf(value)));
        RefreshText(CHAN_ITEM_PHASE + ch);
        return;
    }
    if (item >= CHAN_ITEM_DELAY && item < CHAN_ITEM_PHASE) {
        m_boxDelay[item - CHAN_ITEM_DELAY].SetValue(ShownDelayMs(value));
        return;
    }
    if (item >= CHAN_ITEM_MUTE && item < CHAN_ITEM_TYPE) {
        m_btnMute[item - CHAN_ITEM_MUTE].SetCheckType(static_cast<signed char>(SwitchCheckOf(value)));
        return;
    }
    if (item >= CHAN_ITEM_TYPE && item < CHAN_ITEM_3D) {
        // A type outside 0..31 leaves the stored type and the type button's caption as they were.
        if (!IsShownSpeakerType(value))
            return;
        m_nSpeakerType[item - CHAN_ITEM_TYPE] = value;
        RefreshText(item);
        return;
    }
    if (item == CHAN_ITEM_3D || item == CHAN_ITEM_DBB || item == CHAN_ITEM_BRIDGE) {
        // Maps the three switch items to their buttons. A bridge change also refreshes the frames
        // of the type buttons.
        const int b = item == CHAN_ITEM_3D ? CHAN_BTN_3D : item == CHAN_ITEM_DBB ? CHAN_BTN_DBB : CHAN_BTN_BRIDGE;
        m_btnFunction[b].SetCheckType(static_cast<signed char>(SwitchCheckOf(value)));
        if (item == CHAN_ITEM_BRIDGE)
            MarkSelectedTypeButtons();
    }
}

// ---- Selection ------------------------------------------------------------------------

LRESULT CWinChan::OnSelectChannel(WPARAM, LPARAM lParam)
{
    // Both ends are checked; an out-of-range channel is ignored but still answered with 1.
    if (lParam < 0 || lParam >= OUTPUT_CHANNELS)
        return 1;
    const int channel = static_cast<int>(lParam);
    m_nCurChannel = channel;
    update();

    // A linked channel presses its whole group. With channels 0 and 3 both in group 1, selecting
    // either checks the select and type buttons of both and unchecks the rest.
    const std::uint32_t pressed = PressedChannels(g_LinkGroup, channel);
    for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
        const bool on = (pressed >> j) & 1u;
        for (CGDI_Button* b : {&m_btnSelect[j], &m_btnType[j]}) {
            b->SetCheckType(on ? CHECK_ON : CHECK_OFF);
        }
    }
    MarkSelectedTypeButtons();
    // Strips exist only once the controls are created; before that, only the button states change.
    // Every channel's strip is placed, so the previous one is parked before FollowParking runs.
    if (m_bCreated) {
        for (int j = 0; j < OUTPUT_CHANNELS; ++j)
            PlaceStrip(j, j == channel);
        FollowParking(*this);
    }

    // The main window is told last, after the buttons and strips already show the new channel.
    SendMessage(MainWindow(), WM_SELECT_CHANNEL, 0, channel);
    return 1;
}

void CWinChan::RestyleBox(CMy_Edit_0& box)
{
    // The font follows the page factor: 12 at factor 1, 15 at 1.25, truncated.
    box.SetTextStyle(TruncToInt(12 * m_dScale), PageBoxFace(), PAGE_BOX_TEXT);
    box.NewLayout();
}

void CWinChan::PlaceStrip(int j, bool selected)
{
    const PageScale k = Scale();
    // A parked control keeps its x and size and only moves to y -1000; this method does not hide
    // it.
    auto place = [&](QWidget& w, const RECT& design) {
        if (selected) {
            const RECT r = ScalePageRect(design, k);
            w.setGeometry(r.left, r.top, RectWidth(r), RectHeight(r));
        } else {
            w.move(w.x(), PARK_Y);
        }
    };
    place(m_btnMute[j], kStripMute);
    place(m_btnPhase[j], kStripPhase);
    place(m_boxLevel[j], kStripLevelBox);
    place(m_faderLevel[j], kStripFader);
    place(m_boxDelay[j], kStripDelayBox);
    // Only the selected strip has its buttons shown, its boxes restyled at the current scale and
    // its fader flagged as shown.
    if (!selected)
        return;
    m_btnMute[j].show();
    m_btnPhase[j].show();
    RestyleBox(m_boxLevel[j]);
    RestyleBox(m_boxDelay[j]);
    m_faderLevel[j].SetShowFlag(true);
}

void CWinChan::MarkSelectedTypeButtons()
{
    for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
        // A type button gets the highlighted frame exactly when its select button is checked, so
        // the frames mirror the pressed group.
        m_btnType[j].SetFrame(m_btnSelect[j].Check() == CHECK_ON ? FRAME_ON : FRAME_NORMAL);
    }
}

// ---- Strip and master edits -----------------------------------------------------------

LRESULT CWinChan::OnLevelEdit(WPARAM wParam, LPARAM)
{
    if (!IsChannel(wParam))
        return 1;
    const int ch = static_cast<int>(wParam);
    // Enter on the level as the box showed it is no edit (OFF shows as -60.0).
    if (BoxShows(m_boxLevel[ch], ShownLevelDb(TableValue(PARAM_CH_LEVEL + ch), LEVEL_MAX_DB)))
        return 1;
    // The fader value is the box's dB times the fader's scale, truncated: -12.5 dB at scale 10
    // gives -125.
    CEQ_G_1& fader = m_faderLevel[ch];
    fader.SetRawValue(FaderValueOfBox(m_boxLevel[ch].GetValue(), fader.Scale()));
    fader.Compose();
    SendEdit(CHAN_ITEM_LEVEL + ch);
    return 1;
}

LRESULT CWinChan::OnLevelSlider(WPARAM wParam, LPARAM)
{
    if (!IsChannel(wParam))
        return 1;
    const int ch = static_cast<int>(wParam);
    const CEQ_G_1& fader = m_faderLevel[ch];
    // A drag of the fader is one edit from its press to its release.
    EditGestureScope gesture(fader);
    CMy_Edit_0& box = m_boxLevel[ch];
    // The box is set through its own raw conversion, so fader -125 at scale 10 shows -12.5 dB. The
    // item is sent on every slider message of the drag.
    box.SetRawValue(box.DisplayToRaw(BoxDbOfFader(fader.RawValue(), fader.Scale()), QString()));
    box.Compose();
    SendEdit(CHAN_ITEM_LEVEL + ch);
    return 1;
}

LRESULT CWinChan::OnMasterEdit(WPARAM, LPARAM)
{
    // This is the same check as for a channel level, made against the stored master volume and its
    // own maximum.
    if (BoxShows(m_boxMaster, ShownLevelDb(TableValue(PARAM_MASTER_VOLUME), MASTER_VOLUME_MAX_DB)))
        return 1;
    m_faderMaster.SetRawValue(FaderValueOfBox(m_boxMaster.GetValue(), m_faderMaster.Scale()));
    m_faderMaster.Compose();
    SendEdit(CHAN_ITEM_MASTER_VOLUME);
    return 1;
}

LRESULT CWinChan::OnMasterSlider(WPARAM, LPARAM)
{
    EditGestureScope gesture(m_faderMaster);
    m_boxMaster.SetRawValue(
        m_boxMaster.DisplayToRaw(BoxDbOfFader(m_faderMaster.RawValue(), m_faderMaster.Scale()), QString()));
    m_boxMaster.Compose();
    SendEdit(CHAN_ITEM_MASTER_VOLUME);
    return 1;
}

LRESULT CWinChan::OnPhaseButton(WPARAM wParam, LPARAM)
{
    if (!IsChannel(wParam))
        return 1;
    const int item = CHAN_ITEM_PHASE + static_cast<int>(wParam);
    // The caption is refreshed before sending, so it matches the check the click already set.
    RefreshText(item);
    SendEdit(item);
    return 1;
}

LRESULT CWinChan::OnMuteButton(WPARAM wParam, LPARAM)
{
    if (!IsChannel(wParam))
        return 1;
    const int item = CHAN_ITEM_MUTE + static_cast<int>(wParam);
    SendEdit(item);
    return 1;
}

LRESULT CWinChan::OnDelayEdit(WPARAM wParam, LPARAM)
{
    if (!IsChannel(wParam))
        return 1;
    const int ch = static_cast<int>(wParam);
    // Enter on the delay as the box showed it is no edit (the box shows it in whole samples).
    if (BoxShows(m_boxDelay[ch], ShownDelayMs(TableValue(PARAM_CH_DELAY + ch))))
        return 1;
    // No fader goes with a delay box; the value is read back from the box when the item is read.
    SendEdit(CHAN_ITEM_DELAY + ch);
    return 1;
}

void CWinChan::SetDelayDisplayType(int type)
{
    // Every channel's box changes, not only the selected one, so a channel selected later shows
    // the same unit.
    for (CMy_Edit_0& box : m_boxDelay) {
        box.SetDisplayType(type);
    }
}

LRESULT CWinChan::OnDelayUnitCombo(WPARAM, LPARAM)
{
    const int type = DelayDisplayTypeOfUnit(m_comboUnit.GetCurSel());
    // Any selection index outside 0..2 leaves the boxes' unit unchanged.
    if (type >= 0)
        SetDelayDisplayType(type);
    return 1;
}

// ---- Keyboard navigation --------------------------------------------------------------

void CWinChan::MoveFocus(int step)
{
    // Only the selected channel's boxes are on the page: the others are stepped over like
    // boxes that cannot be edited, so that no key edits a channel the user cannot see. While
    // the unit's data is locked the lock cover hides them all: only the master box is reached.
    const FocusMove move = NextFocus(m_nLastItem, step, [this](int item) {
        if (g_Locked == 1)
            return false;
        if (item >= CHAN_ITEM_LEVEL && item < CHAN_ITEM_DELAY) {
            const int ch = item - CHAN_ITEM_LEVEL;
            return ch == m_nCurChannel && m_boxLevel[ch].Editable() == 1;
        }
        // Any item that is not a level item is taken to be the delay item of channel item -
        // CHAN_ITEM_DELAY.
        const int ch = item - CHAN_ITEM_DELAY;
        return ch == m_nCurChannel && m_boxDelay[ch].Editable() == 1;
    });
    // None means no move at all: the last item and the focus stay as they are.
    if (move.kind == FocusMove::None)
        return;
    switch (move.kind) {
    case FocusMove::MasterBox:
        m_nLastItem = move.lastItem;
        m_boxMaster.setFocus(Qt::OtherFocusReason);
        break;
    case FocusMove::LevelBox:
        m_nLastItem = move.lastItem;
        m_boxLevel[move.channel].setFocus(Qt::OtherFocusReason);
        break;
    case FocusMove::DelayBox:
        m_nLastItem = move.lastItem;
        m_boxDelay[move.channel].setFocus(Qt::OtherFocusReason);
        break;
    default:
        // Any other kind leaves the page. The main window gets the page id and the step, and the
        // last item still advances.
        PostMessage(MainWindow(), WM_FOCUS_LEAVE_PAGE, static_cast<WPARAM>(m_nPageId), step);
        m_nLastItem = move.lastItem;
        break;
    }
}

bool CWinChan::HandleNavigationKey(int key)
{
    // Step 0 means the key is not a navigation key, and it is passed on unhandled.
    const int step = PageNavigationStep(key);
    if (step == 0)
        return false;
    MoveFocus(step);
    return true;
}

// The installed filter makes the watched control's events reach eventFilter before the control.
void CWinChan::WatchKeys(QWidget* control) { control->installEventFilter(this); }

void CWinChan::WatchEdit(CMy_Edit_0& box, int item)
{
    // Installed after the box's own filter, so the page sees the edit's events first.
    box.WatchEdit(this);
    // Gaining focus by any means records the box's item, so navigation continues from a box the
    // user clicked.
    box.onFocusTaken = [this, item] { m_nLastItem = item; };
}

bool CWinChan::IsBoxEdit(const QObject* object) const
{
    // The watched object is a box's inner edit. Its parent is the box, which decides whether the
    // object is its edit.
    const auto* box = qobject_cast<const CMy_Edit_0*>(object->parent());
    return box && box->IsEdit(object);
}

bool CWinChan::event(QEvent* e)
{
    // Navigation keys that reach the page itself are consumed here.
    if (e->type() == QEvent::KeyPress && HandleNavigationKey(static_cast<QKeyEvent*>(e)->key()))
        return true;
    return CDialog::event(e);
}

bool CWinChan::eventFilter(QObject* watched, QEvent* e)
{
    // Navigation keys in watched controls are handled by the same rules, so Tab inside a box moves
    // as the page decides.
    if (e->type() == QEvent::KeyPress && HandleNavigationKey(static_cast<QKeyEvent*>(e)->key()))
        return true;
    if (e->type() == QEvent::FocusIn && IsBoxEdit(watched)) {
        // A box's edit takes the focus by a click or by the page's own navigation. Tab from
        // outside the page would walk the window's focus chain into boxes of channels that
        // are not on the page: the page keeps that focus itself, and the box, which never
        // saw it, reports nothing.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return CDialog::eventFilter(watched, e);
}

void CWinChan::mousePressEvent(QMouseEvent* e)
{
    // Taking focus on a click moves it out of any box, so the next keys reach event().
    setFocus(Qt::MouseFocusReason);
    CDialog::mousePressEvent(e);
}

// ---- Texts ----------------------------------------------------------------------------

void CWinChan::RefreshText(int item)
{
    if (item >= CHAN_ITEM_PHASE && item < CHAN_ITEM_MUTE) {
        if (!m_bCreated)
            return;
        CGDI_Button& b = m_btnPhase[item - CHAN_ITEM_PHASE];
        // Check off shows the normal-phase text and check on shows the inverted one; any other
        // check type keeps the old caption.
        if (b.Check() == CHECK_OFF)
            b.SetWindowText(Str(TXT_PHASE, PHASE_NORMAL));
        else if (b.Check() == CHECK_ON)
            b.SetWindowText(Str(TXT_PHASE, PHASE_INVERTED));
        return;
    }
    if (item >= CHAN_ITEM_TYPE && item < CHAN_ITEM_3D) {
        // The pictures are redrawn first because a type change can show or hide one.
        ShowPictures();
        const int ch = item - CHAN_ITEM_TYPE;
        m_btnType[ch].SetWindowText(QString::fromUtf8(SpeakerTypeName(m_nSpeakerType[ch]).Get()));
        return;
    }
    switch (item) {
    case CHAN_ITEM_3D:
        if (m_bCreated)
            m_label[18].SetWindowText(Str(TXT_3D));
        break;
    case CHAN_ITEM_DBB:
        if (m_bCreated)
            m_label[19].SetWindowText(Str(TXT_DBB));
        break;
    // Unlike 3D and DBB, the bridge caption is set even before the page is created, and it follows
    // the button's check.
    case CHAN_ITEM_BRIDGE:
        m_btnFunction[CHAN_BTN_BRIDGE].SetWindowText(
            Str(m_btnFunction[CHAN_BTN_BRIDGE].Check() == CHECK_ON ? TXT_BRIDGE : TXT_STEREO));
        break;
    case CHAN_TEXT_CAPTIONS:
        for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
            const QString caption = QStringLiteral("CH%1").arg(i + 1);
            m_btnSelect[i].SetWindowText(caption);
            m_label[1 + i].SetWindowText(caption);
            m_lblDelay[i].SetWindowText(Str(TXT_DELAY));
        }
        m_btnFunction[CHAN_BTN_RESET_OUT].SetWindowText(Str(TXT_RESET_OUT));
        m_btnFunction[CHAN_BTN_LINK_OUT].SetWindowText(Str(TXT_LINK_OUT));
        break;
    case CHAN_TEXT_LOCK:
        // Check on shows TXT_LOCK_OUT; any other check shows TXT_LOCKED_OUT.
        m_btnFunction[CHAN_BTN_LOCK].SetWindowText(
            Str(m_btnFunction[CHAN_BTN_LOCK].Check() == CHECK_ON ? TXT_LOCK_OUT : TXT_LOCKED_OUT));
        break;
    case CHAN_TEXT_UNIT: {
        m_label[17].SetWindowText(Str(TXT_UNIT));
        m_label[20].SetWindowText(Str(TXT_MS));
        m_label[21].SetWindowText(Str(TXT_CM));
        m_label[22].SetWindowText(Str(TXT_INCH));
        m_label[23].SetWindowText(Str(TXT_LINK_OUT));
        // The selection is saved before the list is refilled and restored after it, so a text
        // refresh keeps the chosen unit.
        const int selected = m_comboUnit.GetCurSel();
        m_comboUnit.ResetContent();
        m_comboUnit.AddString(Str(TXT_MS));
        m_comboUnit.AddString(Str(TXT_CM));
        m_comboUnit.AddString(Str(TXT_INCH));
        m_comboUnit.SetCurSel(selected);
        break;
    }
    case CHAN_TEXT_VOLUME:
        if (m_bCreated)
            m_label[0].SetWindowText(Str(TXT_VOLUME));
        break;
    default:
        break;
    }
}
