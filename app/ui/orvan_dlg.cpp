#include "app/ui/orvan_dlg.h"

#include "app/commands.h"
#include "app/exit_question.h"
#include "app/main_messages.h"
#include "app/top_bar.h"
#include "app/ui/about_dlg.h"
#include "app/ui/program_icon.h"
#include "controls/skins/skin_manifest.h"
#include "controls/skins/ui/png_resources.h"
#include "controls/ui/control_support.h"
#include "controls/ui/progress_window.h"
#include "controls/value_grids.h"
#include "device/link/link_messages.h"
#include "device/link/link_slots.h"
#include "device/link/link_state.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "device/thread/link_thread.h"
#include "pages/common/main_state.h"
#include "pages/common/page_colours.h"
#include "pages/common/page_faces.h"
#include "pages/common/ui/place_control.h"
#include "pages/common/value_encodings.h"
#include "pages/page_messages.h"
#include "pages/passwords/lock_passwords.h"
#include "platform/clock.h"
#include "platform/ui/qt_message_queue.h"
#include "text/language.h"
#include "text/message_boxes.h"
#include "text/text_messages.h"
#include "text/text_table.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int kCloseSettleMs = 30;
// How long the exit waits for the link to write the edits it has not written yet.
constexpr int kExitSendWaitMs = 2000;

void Place(QWidget& w, const RECT& r) { w.setGeometry(r.left, r.top, RectWidth(r), RectHeight(r)); }

// Qt holds the move and resize events of a hidden widget back until it is shown: they are
// sent now, to the widget first (its layout moves what is on it), then to what is on it.
void SendHeldGeometryEvents(QWidget& w)
{
    if (w.testAttribute(Qt::WA_PendingMoveEvent)) {
        w.setAttribute(Qt::WA_PendingMoveEvent, false);
        QMoveEvent moved(w.pos(), w.pos());
        QCoreApplication::sendEvent(&w, &moved);
    }
    if (w.testAttribute(Qt::WA_PendingResizeEvent)) {
        w.setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resized(w.size(), QSize());
        QCoreApplication::sendEvent(&w, &resized);
    }
    for (QObject* child : w.children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            SendHeldGeometryEvents(*widget);
}

}  // namespace

COrvanDlg::COrvanDlg(QWidget* parent) : CDialog(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

COrvanDlg::~COrvanDlg()
{
    // However the window ends, the link never outlives it.
    if (!m_bClosing)
        ShutDown();
}

BOOL COrvanDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // Language: the stored setting, else the system locale.
    SetStartLanguage();

    // One program at a time: a second start raises the first and ends here.
    switch (m_instance.TryClaim(PRODUCT_NAME)) {
    case SingleInstance::Claim::Running:
        SingleInstance::AskFirstToRaise(PRODUCT_NAME);
        MainWndMessageBox(Text(TXT_PROGRAM_RUNNING), "", MB_OK);
        m_bClosing = true;
        EndDialog(0);
        return TRUE;
    case SingleInstance::Claim::First:
        m_instance.Listen([this] { RaiseToFront(); });
        break;
    case SingleInstance::Claim::Unguarded:
        break;
    }

    SetWindowText(PRODUCT_NAME);
    m_bkMemDc.LoadBitmap(IDB_MAIN_BACKGROUND, this);
    m_picture = m_bkMemDc.m_dc.Image();

    // Pages: the EQ page and the channel page embedded and shown. The link windows, owned
    // and hidden until their buttons open them, are made once the window has painted.
    CDC* back = &m_bkMemDc.m_dc;
    m_pageEq.m_pBackDC = back;
    m_pageEq.m_nChannel = 0;
    m_pageEq.Create(this, Style::Child);
    m_pageEq.ShowWindow(SW_SHOW);
    m_pageChannel.m_pBackDC = back;
    m_pageChannel.m_nPageId = CHANNEL_PAGE_ID;
    m_pageChannel.Create(this, Style::Child);
    m_pageChannel.ShowWindow(SW_SHOW);
    g_LiveSend = 1;
    PostSelf(WM_REFRESH_TEXT, 0, 0);

    // The link: boxes and the progress window belong to this window.
    SetMainWindow(GetSafeHwnd(), &UiMessageQueue(), [this] { return GetWindowText(); });
    CreateProgressWindow(this);
    // The default lock password is a setting; the parameter defaults take it before the
    // link loads them.
    LoadLockPasswordSettings();
    StartLink(GetSafeHwnd());
    m_bLinkStarted = true;

    // The pages' band frequencies (values only: nothing is sent, nothing shown yet).
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
        for (int b = 0; b < EQ_BANDS; ++b)
            g_Param[g_ChannelParamMap[ch][4 * b + 1]].value = EncodeFreq(g_IsoBandFrequencies[b]);

    // The design size at the corner of the screen's free area; this first layout creates
    // the controls (their skins are cut into frames at this size). A smaller screen then
    // gets the largest size of the design's aspect it holds.
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, DESIGN_WIDTH, DESIGN_HEIGHT);
    MoveWindow(area.x(), area.y(), DESIGN_WIDTH, DESIGN_HEIGHT, TRUE);
    OnSize();
    const ClientSize first = FitDesignSize(DESIGN_WIDTH, DESIGN_HEIGHT, area.width(), area.height());
    if (first.width != DESIGN_WIDTH || first.height != DESIGN_HEIGHT) {
        // The pages, too, make their controls at the design size before they follow down.
        for (QWidget* page : {static_cast<QWidget*>(&m_pageEq), static_cast<QWidget*>(&m_pageChannel)}) {
            QResizeEvent layout(page->size(), QSize());
            QCoreApplication::sendEvent(page, &layout);
        }
        MoveWindow(area.x(), area.y(), first.width, first.height, TRUE);
        OnSize();
    }
    // Until a unit is read the controls show the table as it is: the defaults.
    ShowChannelPageValues();

    PostSelf(WM_SELECT_CHANNEL, 0, 0);
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
        PostParamNotify(PARAM_CH_SPEAKER_TYPE + ch);
    g_Param[PARAM_MAIN_SOURCE].value = 0;
    PostParamNotify(PARAM_MAIN_SOURCE);
    return TRUE;
}

void COrvanDlg::PostSelf(UINT msg, WPARAM wParam, LPARAM lParam) { PostMessage(GetSafeHwnd(), msg, wParam, lParam); }

void COrvanDlg::PostParamNotify(int param) { PostSelf(WM_PARAM_NOTIFY, NOTIFY_PARAM, param); }

void COrvanDlg::EnsureLinkWindows()
{
    if (m_bLinkWindowsCreated || m_bClosing)
        return;
    m_bLinkWindowsCreated = true;
    m_pageDelayLink = std::make_unique<CWinDelay>();
    m_pageVolGroup = std::make_unique<CWinDelay>();
    m_pageHiLoGroup = std::make_unique<CWinHL>();
    for (auto& panel : m_pageDelayLink->m_panel)
        panel.m_bShowLevel = 0;
    m_pageDelayLink->m_strTitle = Text(TXT_DELAY_LINK);
    m_pageDelayLink->Create(this, Style::Popup);
    m_pageDelayLink->ShowWindow(SW_HIDE);
    for (auto& panel : m_pageVolGroup->m_panel)
        panel.m_bShowDelay = 0;
    m_pageVolGroup->m_strTitle = Text(TXT_VOL_GROUP);
    m_pageVolGroup->Create(this, Style::Popup);
    m_pageVolGroup->ShowWindow(SW_HIDE);
    m_pageHiLoGroup->m_strTitle = Text(TXT_HILO_GROUP);
    m_pageHiLoGroup->Create(this, Style::Popup);
    m_pageHiLoGroup->ShowWindow(SW_HIDE);
    // What they would have been told so far: the texts of the language and, unless the
    // unit's data is locked, the levels and delays of the table.
    m_pageDelayLink->OnRefreshText(TEXT_ITEM_ALL, TEXT_ITEM_ALL);
    m_pageVolGroup->OnRefreshText(TEXT_ITEM_ALL, TEXT_ITEM_ALL);
    m_pageHiLoGroup->OnRefreshText(TEXT_ITEM_ALL, TEXT_ITEM_ALL);
    if (g_Locked != 1)
        for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
            m_pageDelayLink->ShowItemValue(ch, g_Param[PARAM_CH_LEVEL + ch].value);
            m_pageDelayLink->ShowItemValue(OUTPUT_CHANNELS + ch, g_Param[PARAM_CH_DELAY + ch].value);
        }
}

LRESULT COrvanDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const std::optional<MainMessage> kind = MainMessageOf(msg);
    if (!kind)
        return CDialog::OnMessage(msg, wParam, lParam);
    switch (*kind) {
    case MainMessage::ParamNotify:
        return OnParamNotify(wParam, lParam);
    case MainMessage::PageValue:
        return OnPageValue(wParam, lParam);
    case MainMessage::SelectChannel:
        return OnSelectChannel(wParam, lParam);
    case MainMessage::RefreshText:
        return OnRefreshText(wParam, lParam);
    case MainMessage::AutoLink:
        return OnAutoLink(wParam, lParam);
    case MainMessage::FocusLeavePage:
        return 0;
    case MainMessage::Close:
        OnClose();
        return 0;
    case MainMessage::TopBarButton:
        return OnTopBarButton(wParam, lParam);
    case MainMessage::SourceButton:
        return OnSourceButton(wParam, lParam);
    case MainMessage::OptionCombo:
        return 1;  // the hidden option combos have no action
    case MainMessage::VolumeSlider:
        return OnVolumeSlider(wParam, lParam);
    }
    return CDialog::OnMessage(msg, wParam, lParam);
}

// ---- Layout ----

void COrvanDlg::resizeEvent(QResizeEvent* event)
{
    CDialog::resizeEvent(event);
    OnSize();
}

bool COrvanDlg::event(QEvent* event)
{
    // On a screen of another ratio the background is made again at that ratio (the controls
    // make their own pictures again).
    if (IsScreenChange(event))
        OnSize();
    return CDialog::event(event);
}

void COrvanDlg::OnSize()
{
    if (!m_bkMemDc.m_bCreated)
        return;
    // One pass per size: the pass that creates the controls runs before the window is
    // shown, and showing it repeats the size.
    const qreal ratio = RatioOf(this);
    if (m_bControlsCreated && size() == m_laidOutSize && ratio == m_laidOutRatio)
        return;
    m_laidOutSize = size();
    m_laidOutRatio = ratio;
    const DesignScale k = ScaleForClient(width(), height());
    m_dScaleX = k.x;
    m_dScaleY = k.y;
    m_dScale = k.s;

    // The background picture stretched over the whole client area at the screen's ratio (at
    // the design size and ratio 1 it is the picture itself).
    if (width() > 0 && height() > 0)
        m_bkMemDc.m_dc.SelectStretched(m_picture, width(), height(), ratio);
    m_bkMemDc.m_rect = RECT{0, 0, width(), height()};

    LayoutTopBar(k);
    LayoutLabelsAndSources(k);
    for (int j : {TB_TEST_SET, TB_START_TEST, TB_STOP_TEST})
        m_btnTop[j].setVisible(false);
    LayoutVolumeStrip(k);

    m_pageEq.m_dScaleX = k.x;
    m_pageEq.m_dScaleY = k.y;
    m_pageEq.m_dScale = k.s;
    const RECT eq = EqPageRect(k);
    m_pageEq.MoveWindow(eq.left, eq.top, RectWidth(eq), RectHeight(eq), FALSE);
    // A hidden page hears of its new size only when it is shown again; while the data is
    // locked the cover draws its controls all the same, so it is laid out now.
    if (m_pageEq.isHidden())
        SendHeldGeometryEvents(m_pageEq);
    m_pageChannel.m_dScaleX = k.x;
    m_pageChannel.m_dScaleY = k.y;
    m_pageChannel.m_dScale = k.s;
    const RECT chan = ChannelPageRect(k);
    m_pageChannel.MoveWindow(chan.left, chan.top, RectWidth(chan), RectHeight(chan), FALSE);
    if (g_Locked == 1)
        ApplyLockStrip();
    FollowParking(*this);

    m_bControlsCreated = true;
    update();
}

void COrvanDlg::LayoutTopBar(const DesignScale& k)
{
    CDC* back = &m_bkMemDc.m_dc;
    for (int j = 0; j < TOPBAR_BUTTON_COUNT; ++j) {
        CGDI_Button& b = m_btnTop[j];
        const RECT r = TopBarButtonRect(j, m_nButtonVisible, k);
        if (!m_bControlsCreated) {
            b.Create(this, r, IDC_TOPBAR_BUTTON);
            b.SetIndex(j);
            b.SetImage(back, TopBarSpec(j).skin);
            b.SetCheckType(TopBarSpec(j).checkType);
            if (m_nButtonVisible[j] != 1)
                b.setVisible(false);
        } else {
            Place(b, r);
        }
        b.SetTextFont(static_cast<float>(12 * k.s), PageUiFace(), PAGE_CAPTION_WHITE, 0x25);
    }
}

void COrvanDlg::LayoutLabelsAndSources(const DesignScale& k)
{
    CDC* back = &m_bkMemDc.m_dc;
    struct LabelSpec {
        Czor_CStatic& label;
        RECT rect;
        UINT id;
        int size;
        ARGB colour;
        int align;
    };
    const LabelSpec labels[] = {
        {m_lblProduct, ProductLabelRect(k), IDC_PRODUCT_LABEL, TruncToInt(14 * k.s), PAGE_CAPTION_WHITE, 0x24},
        {m_lblSpare, SpareLabelRect(k), IDC_SPARE_LABEL, TruncToInt(17 * k.s), PAGE_CAPTION_WHITE, 0x29},
        {m_lblMainSource, MainSourceLabelRect(k), IDC_SOURCE_LABEL, TruncToInt(14 * k.s), PAGE_LABEL_GREY, 0x26},
        {m_lblMixSource, MixSourceLabelRect(k), IDC_SOURCE_LABEL, TruncToInt(14 * k.s), PAGE_LABEL_GREY, 0x26},
    };
    for (const LabelSpec& s : labels) {
        if (!m_bControlsCreated) {
            s.label.Create(this, s.rect, s.id);
            s.label.SetBackDC(back);
        } else {
            Place(s.label, s.rect);
        }
        s.label.SetTextStyle(s.size, PageUiFace(), s.colour, s.align);
    }
    if (!m_bControlsCreated) {
        m_lblProduct.SetFontStyle(1);
        m_lblSpare.SetText(QString());
    }

    struct SourceSpec {
        CGDI_Button& button;
        RECT rect;
        int index;
    };
    const SourceSpec sources[] = {{m_btnMainSource, MainSourceButtonRect(k), 0},
                                  {m_btnMixSource, MixSourceButtonRect(k), 1}};
    for (const SourceSpec& s : sources) {
        if (!m_bControlsCreated) {
            s.button.Create(this, s.rect, IDC_SOURCE_BUTTON);
            s.button.SetIndex(s.index);
            s.button.SetImage(back, IDR_SMALL_COMBO_PNG);
        } else {
            Place(s.button, s.rect);
        }
        s.button.SetTextStyle(static_cast<float>(12 * k.s), PageUiFace(), PAGE_CAPTION_WHITE, PAGE_CAPTION_CHECKED,
                              0x24);
    }
}

void COrvanDlg::LayoutVolumeStrip(const DesignScale& k)
{
    CDC* back = &m_bkMemDc.m_dc;
    for (int i = 0; i < 2; ++i) {
        const bool shown = m_nVolumeVisible[i] != 0;
        const RECT label = VolumeLabelRect(i, shown, k);
        const RECT slider = VolumeSliderRect(i, shown, k);
        if (!m_bControlsCreated) {
            m_lblVolume[i].Create(this, label, IDC_VOLUME_LABEL);
            m_lblVolume[i].SetBackDC(back);
            CEA_Zor2& s = m_sldVolume[i];
            s.Create(this, slider, IDC_VOLUME_SLIDER);
            s.SetIndex(i);
            s.SetTextColour(PAGE_LABEL_GREY);
            s.SetHasToggle(false);
            s.SetRange(i == 0 ? -60 : 0, i == 0 ? 6 : 100);
            s.SetFineLimit(s.Min());
            s.SetValue(s.Min());
            s.SetSkin(back);
        } else {
            Place(m_lblVolume[i], label);
            Place(m_sldVolume[i], slider);
        }
        m_lblVolume[i].SetDrawn(shown);
        m_sldVolume[i].SetShowFlag(shown);
        m_lblVolume[i].SetTextStyle(TruncToInt(14 * k.s), PageUiFace(), PAGE_LABEL_GREY, 0x24);
    }
    for (int i = 0; i < 3; ++i) {
        const bool shown = m_nComboVisible[i] != 0;
        const RECT r = OptionComboRect(i, shown, k);
        CZor_ComboBox& c = m_cmbOption[i];
        if (!m_bControlsCreated) {
            c.Create(this, r, IDC_OPTION_COMBO + i);
            c.SetIndex(i);
            c.SetFace(PageUiFace());
            c.SetSkin(back, IDR_SMALL_COMBO_PNG, SMALL_COMBO_STYLE);
            c.ResetContent();
            if (i == 0) {
                c.AddString(QStringLiteral("AUX"));
                c.AddString(QString::fromUtf8(Text(TXT_HI_LEVEL)));
                c.AddString(QStringLiteral("COAX"));
                c.AddString(QStringLiteral("OPT"));
            } else if (i == 1) {
                c.AddString(QStringLiteral("4To6"));
                c.AddString(QStringLiteral("2To6"));
            } else {
                c.AddString(QStringLiteral("LowPower"));
                c.AddString(QStringLiteral("HightPower"));
            }
        } else {
            Place(c, r);
        }
        c.setVisible(shown);
    }
}

// ---- Painting ----

void COrvanDlg::paintEvent(QPaintEvent* event)
{
    if (m_bkMemDc.m_bCreated && m_bkMemDc.m_dc.Ratio() != RatioOf(this))
        OnSize();  // shown on a screen of another ratio than it was laid out for
    QPainter screen(this);
    if (!m_bkMemDc.m_bCreated) {
        screen.fillRect(rect(), palette().window());
        return;
    }
    if (!m_bLinkWindowsCreated && !m_bLinkWindowsQueued) {
        // The window's icon and the hidden link windows are made right after the first
        // picture is on screen.
        m_bLinkWindowsQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_hIcon = ProgramIcon();
            setWindowIcon(m_hIcon);
            EnsureLinkWindows();
        });
    }
    if (!g_Locked) {
        PaintPictureInRegion(screen, event->region(), m_bkMemDc.m_dc.Image());
        return;
    }
    // The pages' controls under a translucent cover with the lock notice, composed in a
    // buffer the window keeps.
    m_coverDc.CopyFrom(&m_bkMemDc.m_dc, 0, 0, width(), height());
    m_pageEq.DrawControls(&m_coverDc.m_dc);
    m_pageChannel.DrawControls(&m_coverDc.m_dc);
    const DesignScale k{m_dScaleX, m_dScaleY, m_dScale};
    {
        QPainter p(&m_coverDc.m_dc.Image());
        const RECT cover = LockCoverRect(width(), height(), k);
        p.fillRect(QRect(cover.left, cover.top, RectWidth(cover), RectHeight(cover)), QColor(255, 255, 255, 60));
        const RECT text = LockTextRect(k);
        p.setFont(MakeCellFont(PageUiFace(), LockTextHeight(k)));
        p.setPen(QColor(250, 250, 0));
        p.drawText(QRect(text.left, text.top, RectWidth(text), RectHeight(text)),
                   Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                   QString::fromUtf8(Text(TXT_DATA_ENCRYPTED)));
    }
    PaintPictureInRegion(screen, event->region(), m_coverDc.m_dc.Image());
}

// ---- Dragging by the top strip ----

void COrvanDlg::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const DesignScale k{m_dScaleX, m_dScaleY, m_dScale};
    if (event->button() == Qt::LeftButton && InDragStrip(at.y(), k) && !isMaximized()) {
        setCursor(Qt::PointingHandCursor);
        QWindow* window = windowHandle();
        if (!window || !window->startSystemMove()) {
            m_bDragging = true;
            m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        }
    }
    CDialog::mousePressEvent(event);
}

void COrvanDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
    CDialog::mouseMoveEvent(event);
}

void COrvanDlg::mouseReleaseEvent(QMouseEvent* event)
{
    m_bDragging = false;
    unsetCursor();
    CDialog::mouseReleaseEvent(event);
}

// ---- Front, About, closing ----

void COrvanDlg::RaiseToFront()
{
    ++m_nRaiseRequests;
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void COrvanDlg::RunAboutBox()
{
    CAboutDlg about(this);
    about.DoModal();
}

void COrvanDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    OnClose();
}

void COrvanDlg::OnCancel() { PostSelf(WM_CLOSE, 0, 0); }

void COrvanDlg::OnClose()
{
    if (m_bClosing || m_bAskingExit)
        return;
    m_bAskingExit = true;
    const ExitQuestion question = ExitQuestionFor(LinkRequestBusy(), CurrentLanguage());
    const int answer = MainWndMessageBox(question.text, Text(TXT_TIP), question.type);
    if (answer != IDYES || m_bClosing) {
        m_bAskingExit = false;
        return;
    }
    SendMarkedRecords();
    // Edits the link could not write in that while are lost with the exit: the user is told
    // how many, and may stay until they reach the unit.
    const int unsent = PARAM_COUNT - CountUnsent(g_Param, PARAM_COUNT - 1);
    if (unsent > 0 && !m_bClosing) {
        const ExitQuestion lose = UnsentEditsQuestion(unsent, CurrentLanguage());
        if (MainWndMessageBox(lose.text, Text(TXT_TIP), lose.type) != IDYES) {
            m_bAskingExit = false;
            return;
        }
    }
    m_bAskingExit = false;
    if (m_bClosing)
        return;
    ShutDown();
    EndDialog(IDCANCEL);
}

void COrvanDlg::SendMarkedRecords()
{
    if (!m_bLinkStarted)
        return;
    // Edits the link has not written yet go out before it stops, while it can write them.
    const std::uint64_t until = TickMs() + kExitSendWaitMs;
    while (CountUnsent(g_Param, PARAM_COUNT - 1) < PARAM_COUNT && g_Connected == 1 && g_LinkPause == 0 &&
           TickMs() < until) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(5);
    }
}

void COrvanDlg::ShutDown()
{
    m_bClosing = true;
    hide();
    if (m_bLinkStarted) {
        // The bridge closes first inside StopLink, so a notification or box the link is
        // blocked in is released; the thread is joined before anything of the window goes.
        StopLink();
        m_bLinkStarted = false;
        DestroyProgressWindow();
        ClearMainWindow();
    }
    m_bkMemDc.Release();
    m_coverDc.Release();
    m_instance.Release();
    QThread::msleep(kCloseSettleMs);
}
