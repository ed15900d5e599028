#include "pages/link_windows/ui/link_window.h"

#include "controls/skins/skin_manifest.h"
#include "controls/ui/control_support.h"
#include "controls/ui/window_placement.h"
#include "device/link/link_messages.h"
#include "device/link/link_state.h"
#include "device/params/param_store.h"
#include "pages/common/edit_gesture.h"
#include "pages/common/ui/place_control.h"
#include "pages/common/unit_gate.h"
#include "pages/link_windows/link_window_items.h"
#include "pages/link_windows/link_window_texts.h"
#include "pages/link_windows/ui/link_window_support.h"
#include "platform/message_index.h"
#include "platform/messages.h"
#include "text/message_boxes.h"
#include "text/text_messages.h"
#include "text/text_table.h"

#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>

CLinkWindow::CLinkWindow(LinkWindowKind kind, QWidget* parent) : CDialog(parent), m_kind(kind) {}

CLinkWindow::~CLinkWindow() = default;

BOOL CLinkWindow::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(std::string());
    m_bkDC.LoadBitmap(IDB_LINK_BACKGROUND, this);
    m_picture = m_bkDC.m_dc.Image();
    // The controls are made at the design size (their skins are cut into frames at that
    // size), then follow the window to the size its screen holds.
    resize(LINK_WINDOW_CLIENT_W, LINK_WINDOW_CLIENT_H);
    OnSize();
    FitToScreen();
    // The window itself holds the focus when it opens: a value box that took it would
    // report its value as an edit.
    setFocus(Qt::OtherFocusReason);
    return TRUE;
}

void CLinkWindow::FitToScreen()
{
    const ClientSize first = FirstClientSize(*this, LINK_WINDOW_CLIENT_W, LINK_WINDOW_CLIENT_H);
    if (first.width == width() && first.height == height())
        return;
    resize(first.width, first.height);
    // A hidden window hears of its size only when shown: its layout follows at once.
    if (!isVisible())
        OnSize();
}

void CLinkWindow::resizeEvent(QResizeEvent*) { OnSize(); }

void CLinkWindow::OnSize()
{
    if (!m_bkDC.m_bCreated || width() <= 0 || height() <= 0)
        return;
    m_scale = ScaleForDesign(width(), height(), LINK_WINDOW_CLIENT_W, LINK_WINDOW_CLIENT_H);
    // The background picture stretched over the client at the screen's ratio (at the design
    // size and ratio 1 the picture itself).
    m_bkDC.m_dc.SelectStretched(m_picture, width(), height(), RatioOf(this));
    m_bkDC.m_rect = RECT{0, 0, width(), height()};
    // A pass started inside another (a control that resizes the window while it is made)
    // places what exists; the outer pass goes on creating.
    const bool outer = m_bCreating;
    m_bCreating = !m_bLaidOut;
    m_bLaidOut = true;
    LayOutStrips();
    if (Put(m_btnResetLink, LINK_RESET_RECT, IDC_LINK_RESET))
        SetUpResetButton(m_btnResetLink, BackDC());
    StyleResetButton(m_btnResetLink, m_scale.s);
    FollowParking(*this);
    m_bCreating = outer;
    update();
}

bool CLinkWindow::event(QEvent* event)
{
    // On a screen of another ratio the background is made again at that ratio.
    if (IsScreenChange(event))
        OnSize();
    return CDialog::event(event);
}

void CLinkWindow::paintEvent(QPaintEvent* event)
{
    if (!m_bkDC.m_bCreated)
        return;
    if (m_bkDC.m_dc.Ratio() != RatioOf(this))
        OnSize();  // shown on a screen of another ratio than it was made for
    RECT rc{0, 0, width(), height()};
    CMemDcClass buffer(this, &rc);
    buffer.CopyFrom(&m_bkDC.m_dc, 0, 0, width(), height());
    CDC* dc = &buffer.m_dc;
    PaintStrips(dc);
    m_btnResetLink.PaintTo(dc);
    QPainter p(this);
    PaintPictureInRegion(p, event->region(), dc->Image());
}

void CLinkWindow::showEvent(QShowEvent* event)
{
    CDialog::showEvent(event);
    if (event->spontaneous())
        return;
    PostShownValues();
    PostMessage(GetSafeHwnd(), WM_REFRESH_TEXT, 0, TEXT_ITEM_ALL);
    // Opened on the screen of the main window, which may be another than the last time.
    if (!FitsFreeArea(*this))
        FitToScreen();
    CentreOverOwner(*this);
    // Opened again, the window holds the focus itself rather than the box last edited,
    // which would report its value as an edit.
    setFocus(Qt::OtherFocusReason);
}

LRESULT CLinkWindow::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case IDC_LINK_KNOB:
        OnKnob(MessageIndex(wParam));
        return 1;
    case IDC_LINK_BOX:
        OnBox(MessageIndex(wParam));
        return 1;
    case IDC_LINK_BUTTON:
        OnButton(MessageIndex(wParam));
        return 1;
    case IDC_LINK_RESET:
        OnResetLink();
        return 1;
    case WM_SHOW_PARAM:
        OnShowParam(MessageIndex(wParam), static_cast<int>(lParam));
        return 1;
    case WM_REFRESH_TEXT:
        return OnRefreshText(wParam, lParam);
    default:
        return CDialog::OnMessage(msg, wParam, lParam);
    }
}

void CLinkWindow::OnResetLink()
{
    // Answered after the lock came (which hid the window): the letters stay as they were.
    if (ShowMessage(MB_YESNO, LINK_TEXT_ASK_RESET.Get(), Text(TXT_TIP)) != IDYES || RefusedForLockedData())
        return;
    ClearLinkFlags();
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
        for (int k = 0; k < LINK_LETTERS; ++k)
            LetterButton(ch, k).SetCheckType(CHECK_OFF);
}

LinkLetters CLinkWindow::Letters()
{
    LinkLetters letters{};
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
        for (int k = 0; k < LINK_LETTERS; ++k)
            letters[ch][k] = LetterButton(ch, k).Check() == CHECK_ON;
    return letters;
}

bool CLinkWindow::StoreItem(int item) { return StoreValue(item, GetItemValue(item)); }

bool CLinkWindow::StoreValue(int item, std::uint16_t value)
{
    const int param = ItemParam(item);
    const std::uint16_t v = GestureValue(param, value);
    // A value the table holds already is no edit: nothing to store or pass on.
    if (g_Param[param].value.load() == v)
        return false;
    EditGesture& gesture = TheEditGesture();
    gesture.Note(param, param);
    NoteParamBeforeEdit(param);
    SetParam(param, v);
    const HWND main = g_pMainWnd.load();
    PostMessage(main, WM_PARAM_NOTIFY, NOTIFY_PARAM, param);
    // A drag back where it began: the item shows the value it had exactly; passed on, the
    // change gives the linked channels back what they held before the drag.
    if (gesture.SourceBack(param))
        ShowItemValue(item, v);
    return true;
}

void CLinkWindow::StoreKnobItem(const CEQ_G_1& knob, int item, int channel, int slot)
{
    // A drag of a knob is one edit from its press to its release.
    EditGestureScope gesture(knob);
    if (StoreItem(item))
        PropagateToLinkedChannels(channel, slot);
}

void CLinkWindow::OnShowParam(int param, int value)
{
    for (int item = 0; item < LINK_SECOND_ITEM + OUTPUT_CHANNELS; ++item)
        if (ItemParam(item) == param) {
            ShowItemValue(item, value);
            return;
        }
}

void CLinkWindow::PropagateToLinkedChannels(int channel, int slot)
{
    PropagateLinkedChange(Letters(), m_kind, channel, slot, GetSafeHwnd());
}
