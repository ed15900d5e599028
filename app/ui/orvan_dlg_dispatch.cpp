// The main window as switchboard: values the unit reports go to the view that shows them,
// page edits go into the parameter table and to the linked channels; channel selection,
// re-texting, auto-link and the lock.
#include "app/ui/orvan_dlg.h"

#include "app/commands.h"
#include "app/link_groups.h"
#include "app/lock_rules.h"
#include "app/lock_texts.h"
#include "app/main_messages.h"
#include "app/param_routes.h"
#include "app/send_edits_question.h"
#include "app/top_bar.h"
#include "app/tuning_reads.h"
#include "controls/number_format.h"
#include "device/link/link_messages.h"
#include "device/link/link_slots.h"
#include "device/link/link_state.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "device/thread/link_thread.h"
#include "device/wifi/wifi_state.h"
#include "pages/common/edit_gesture.h"
#include "pages/common/main_state.h"
#include "pages/common/ui/input_fence.h"
#include "pages/common/unit_gate.h"
#include "pages/link_windows/link_window_items.h"
#include "pages/link_windows/linked_change.h"
#include "pages/link_windows/linked_reach.h"
#include "pages/passwords/lock_passwords.h"
#include "pages/passwords/ui/lock_prompt.h"
#include "pages/passwords/ui/password_check.h"
#include "pages/wifi/ui/wifi_unit_choice.h"
#include "platform/clock.h"
#include "platform/message_index.h"
#include "text/lang_text.h"
#include "text/message_boxes.h"
#include "text/text_table.h"
#include "text/ui/qt_translations.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPolygon>
#include <QRegion>
#include <QThread>

#include <chrono>

namespace {

// How long a lock or an unlock waits for the unit's echo before the window stays as it was.
constexpr int kLockAckWaitMs = 3000;

QString Q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

LRESULT COrvanDlg::OnParamNotify(WPARAM code, LPARAM lParam)
{
    switch (code) {
    case NOTIFY_PARAM:
        if (lParam >= 0 && lParam < PARAM_TABLE_SIZE)
            ShowParamValue(static_cast<int>(lParam), g_Param[lParam].value);
        break;
    case NOTIFY_LINK_STATE: {
        CGDI_Button& b = m_btnTop[TB_CONNECTION];
        const bool connected = lParam == LINK_STATE_CONNECTED;
        b.SetCheckType(connected ? CHECK_OFF : CHECK_ON);
        // While the user holds the link paused the caption keeps saying so.
        const int row = g_LinkPause ? CONNECTION_PAUSED : connected ? CONNECTION_CONNECTED : CONNECTION_UNCONNECTED;
        b.SetWindowText(Q(Text(TXT_CONNECTION, row)));
        m_lblProduct.SetText(QString::fromUtf8(PRODUCT_NAME));
        // A connection that ended before its first read kept nothing it was asked.
        if (!connected)
            m_bEditsSentAtConnection = false;
        break;
    }
    case NOTIFY_ASK_SEND_EDITS:
        return AskSendUnsentEdits(static_cast<int>(lParam));
    case NOTIFY_SYNC_DONE: {
        // The unit's whole image was read again (a connection, a preset recall, a file load):
        // the link letters' followers start again from what they hold.
        ForgetLinkedReach();
        const bool connectionRead = lParam == 0;
        const bool editsSent = connectionRead && m_bEditsSentAtConnection;
        if (connectionRead)
            m_bEditsSentAtConnection = false;
        if (ReadReplacesTuning(static_cast<int>(lParam), editsSent))
            ForgetSavedGains();
        break;
    }
    case NOTIFY_RESET_DONE:
        OnResetDone();
        break;
    case NOTIFY_ASK_PASSWORD: {
        CPassWord dlg(this);
        if (dlg.DoModal() != IDOK) {
            // An orderly end: the link stops before the window goes.
            ShutDown();
            EndDialog(0);
        }
        break;
    }
    case NOTIFY_CHOOSE_WIFI: {
        CWinWIFI_User dlg(this);
        dlg.m_nClientIp = 0;
        dlg.DoModal();
        g_DeviceIp = dlg.m_nClientIp;
        break;
    }
    default:
        break;
    }
    return 1;
}

int COrvanDlg::AskSendUnsentEdits(int unsent)
{
    // The window that closes sends nothing more; the unit's values stand.
    if (m_bClosing || unsent <= 0)
        return IDNO;
    const SendEditsQuestion question = SendEditsQuestionFor(unsent, CurrentLanguage());
    const bool send = MainWndMessageBox(question.text, Text(TXT_TIP), question.type) == IDYES && !m_bClosing;
    m_bEditsSentAtConnection = send;
    return send ? IDYES : IDNO;
}

void COrvanDlg::ForgetSavedGains()
{
    m_pageEq.ClearGainBackups();
    // The toggles follow the gains the page shows now.
    m_pageEq.UpdateBypassButtons();
}

void COrvanDlg::ShowParamValue(int p, int v)
{
    if (g_Locked == 1 && p != PARAM_LOCK)
        return;
    const ParamView view = ViewOfParam(p);
    switch (view.kind) {
    case ParamViewKind::EqItem:
        m_pageEq.ShowItemValue(view.item, v, view.channel);
        break;
    case ParamViewKind::ChannelItem:
        m_pageChannel.ShowItemValue(view.item, v);
        break;
    case ParamViewKind::ChannelAndLink:
        m_pageChannel.ShowItemValue(view.item, v);
        if (m_bLinkWindowsCreated)
            m_pageDelayLink->ShowItemValue(view.linkItem, v);
        break;
    case ParamViewKind::Lock:
        ShowLockState(v);
        break;
    case ParamViewKind::Sources:
        UpdateSourceButtons();
        break;
    case ParamViewKind::Sound3d:
        if (v != m_nLast3dValue) {
            m_nLast3dValue = v;
            g_Param[PARAM_MAIN_SOURCE].readRequest = 1;
        }
        break;
    case ParamViewKind::Dbass: {
        CGDI_Button& b = m_btnTop[TB_DBASS];
        b.SetCheckType(v == 0 ? CHECK_OFF : CHECK_ON);
        b.SetWindowText(QString::fromStdString(DbassCaption(v != 0)));
        break;
    }
    case ParamViewKind::None:
        break;
    }
}

void COrvanDlg::ShowTableValues()
{
    for (int p = 0; p < PARAM_COUNT; ++p)
        if (p != PARAM_LOCK)
            ShowParamValue(p, g_Param[p].value);
}

void COrvanDlg::ShowChannelPageValues()
{
    for (int p = 0; p < PARAM_COUNT; ++p) {
        const ParamViewKind kind = ViewOfParam(p).kind;
        if (kind == ParamViewKind::ChannelItem || kind == ParamViewKind::ChannelAndLink)
            ShowParamValue(p, g_Param[p].value);
    }
}

void COrvanDlg::ShowLockState(int v)
{
    if (v != 0) {
        g_Locked = 1;
        LockDisplayReset();
        // Nothing that edits the tuning stays open a moment longer.
        ApplyLockedView();
    } else {
        const bool wasLocked = g_Locked == 1;
        g_Locked = 0;
        if (m_bTypeButtonsDisabled) {
            for (CGDI_Button& b : m_pageChannel.m_btnType)
                b.setEnabled(true);
            m_bTypeButtonsDisabled = false;
        }
        if (wasLocked)
            ShowTableValues();
    }
    OnRefreshText(0, 0);
    update();
    PostSelf(WM_SELECT_CHANNEL, 0, SELECT_KEEP_CHANNEL);
}

void COrvanDlg::LockDisplayReset()
{
    const std::vector<ItemValue> items = LockDisplayItems();
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
        for (const ItemValue& iv : items)
            m_pageEq.ShowItemValue(iv.item, iv.value, ch);
}

LRESULT COrvanDlg::OnPageValue(WPARAM page, LPARAM item)
{
    const int pageId = page <= static_cast<WPARAM>(PAGE_VALUE_CHANNEL_PAGE) ? static_cast<int>(page) : -1;
    const int itemId = MessageIndex(item);
    const PageValueRoute route = RouteOfPageValue(pageId, itemId);
    // Locked, only the top strip's master controls edit; any other edit a page still reports
    // (a value typed before the lock came) is dropped, and the page shows the table again.
    if (g_Locked == 1 && PageItemWhileLocked(pageId, itemId) == WhileLocked::Refused) {
        UndoRefusedPageEdit(pageId, itemId, route);
        return 1;
    }
    switch (route.kind) {
    case PageRouteKind::None:
        return 1;
    case PageRouteKind::SpeakerType:
        ChangeSpeakerType(route.channel);
        return 1;
    case PageRouteKind::Store:
        break;
    }
    const bool eqPage = pageId < OUTPUT_CHANNELS;
    const int pageValue = eqPage ? m_pageEq.GetItemValue(itemId) : m_pageChannel.GetItemValue(itemId);
    const std::uint16_t v = GestureValue(route.param, static_cast<std::uint16_t>(pageValue));
    // An item whose value the table holds already is no edit: nothing is stored, and the
    // linked channels keep their own values.
    if (g_Param[route.param].value.load() == v)
        return 1;
    const std::uint16_t before = g_Param[route.param].value.load();
    EditGesture& gesture = TheEditGesture();
    gesture.Note(route.param, route.param);
    // The volume group passes on exactly this edit: its measure is the value just before it.
    if (route.volGroupSlot >= 0) {
        EnsureLinkWindows();
        NoteParamBeforeEdit(route.param);
    }
    SetParam(route.param, v);
    // The letters pass the edit on also when a drag comes back where it began: that gives
    // their channels back exactly what they held before it.
    if (route.volGroupSlot >= 0 && m_pageVolGroup)
        m_pageVolGroup->PropagateToLinkedChannels(route.channel, route.volGroupSlot);
    // A drag back where it began: the linked channels take back what they held before it.
    if (gesture.SourceBack(route.param)) {
        for (int p : gesture.RestoreFollowers(route.param, GetSafeHwnd()))
            NoteParamBeforeEdit(p);
        NoteParamBeforeEdit(route.param);
        return 1;
    }
    if (route.copySlot >= 0) {
        LinkedEdit edit;
        edit.before = before;
        // A linked channel may have a value of its own for the EQ page's edit (a bypass
        // turned off gives it back its own gain).
        if (eqPage)
            edit.ownValue = [this, itemId](int member) { return m_pageEq.OwnLinkedValue(itemId, member); };
        CopyEditToLinkedChannels(route.channel, route.copySlot, edit, GetSafeHwnd());
    }
    return 1;
}

void COrvanDlg::ChangeSpeakerType(int ch)
{
    const int type = m_pageChannel.GetItemValue(CHAN_ITEM_TYPE + ch);
    for (const MainWindowStep& step : SpeakerTypeSteps(ch, type)) {
        if (step.kind == MainWindowStep::Store)
            SetParam(step.param, step.value);
        else
            PostParamNotify(step.param);
    }
}

LRESULT COrvanDlg::OnSelectChannel(WPARAM, LPARAM channel)
{
    if (channel >= 0 && channel <= OUTPUT_CHANNELS)
        m_nCurChannel = static_cast<int>(channel);
    else if (channel != SELECT_KEEP_CHANNEL)
        return 1;
    if (g_Locked == 1) {
        ApplyLockedView();
    } else {
        LiftFence(m_pageChannel);
        if (m_pageEq.isHidden())
            PostMessage(m_pageChannel.GetSafeHwnd(), WM_SIZE, SIZE_RESTORED, 0);
        m_pageEq.ShowWindow(SW_SHOWNORMAL);
        m_pageEq.SelectChannel(m_nCurChannel);
    }
    return 1;
}

void COrvanDlg::ApplyLockedView()
{
    ApplyLockStrip();
    // Hidden, the EQ page takes no input; what was typed into it is dropped, not committed.
    DropTypingIn(m_pageEq);
    m_pageEq.ShowWindow(SW_HIDE);
    CloseTuningWindows();
}

void COrvanDlg::ApplyLockStrip()
{
    QPolygon polygon;
    for (const PolygonPoint& pt : LockedChannelPageRegion(DesignScale{m_dScaleX, m_dScaleY, m_dScale}))
        polygon << QPoint(pt.x, pt.y);
    const QRegion strip(polygon, Qt::OddEvenFill);
    if (m_pageChannel.mask() != strip)
        m_pageChannel.SetWindowRgn(strip, TRUE);
    // What the strip clips away is still on the page: it takes no focus, key or wheel either.
    FenceOutside(m_pageChannel, strip);
}

void COrvanDlg::CloseTuningWindows()
{
    if (m_bLinkWindowsCreated) {
        for (CDialog* window :
             {static_cast<CDialog*>(m_pageDelayLink.get()), static_cast<CDialog*>(m_pageVolGroup.get()),
              static_cast<CDialog*>(m_pageHiLoGroup.get())})
            if (!window->isHidden()) {
                DropTypingIn(*window);
                window->ShowWindow(SW_HIDE);
            }
    }
    if (m_pTuningDialog && m_pTuningDialog->IsModalRunning() && !m_pTuningDialog->HasEnded()) {
        DropTypingIn(*m_pTuningDialog);
        m_pTuningDialog->EndDialog(IDCANCEL);
    }
}

void COrvanDlg::UndoRefusedPageEdit(int page, int item, const PageValueRoute& route)
{
    if (route.kind == PageRouteKind::None)
        return;
    if (page == PAGE_VALUE_CHANNEL_PAGE) {
        const int param =
            route.kind == PageRouteKind::SpeakerType ? PARAM_CH_SPEAKER_TYPE + route.channel : route.param;
        m_pageChannel.ShowItemValue(item, g_Param[param].value);
        return;
    }
    // The EQ page shows no band of a locked unit: those items take the lock display's value
    // again, the others the value the page showed before.
    for (const ItemValue& iv : LockDisplayItems())
        if (iv.item == item) {
            m_pageEq.ShowItemValue(item, iv.value, page);
            return;
        }
    m_pageEq.ShowItemValue(item, g_Param[route.param].value, page);
}

LRESULT COrvanDlg::OnRefreshText(WPARAM, LPARAM)
{
    const int lang = CurrentLanguage();
    UseQtTranslations(lang);
    CGDI_Button& connection = m_btnTop[TB_CONNECTION];
    connection.SetWindowText(
        QString::fromStdString(TranslateConnectionCaption(connection.GetWindowText().toStdString(), lang)));

    for (int i = 0; i < 2; ++i) {
        const CEA_Zor2& s = m_sldVolume[i];
        const double v = s.Value() + (s.HasToggle() ? s.ToggleState() : 0);
        const QString suffix = v == s.Min() ? QStringLiteral(":OFF") : FormatNumber(QStringLiteral(":%0.0f"), v);
        m_lblVolume[i].SetText(Q(Text(i == 0 ? TXT_VOLUME : TXT_OPT_COX)) + suffix);
    }

    CGDI_Button& dbass = m_btnTop[TB_DBASS];
    dbass.SetWindowText(QString::fromStdString(DbassCaption(dbass.Check() != CHECK_OFF)));

    for (int j : TOPBAR_RETEXT_ORDER)
        m_btnTop[j].SetWindowText(Q(Text(static_cast<TextId>(TopBarSpec(j).caption))));

    CGDI_Button& lock = m_btnTop[TB_LOCK];
    lock.SetWindowText(QString::fromStdString(LockButtonCaption(g_Locked == 1, lang)));
    lock.SetCheckType(g_Locked == 1 ? CHECK_ON : CHECK_OFF);
    lock.ClearHoverAndPress();

    m_lblMainSource.SetText(Q(Text(TXT_MASTER_SOURCE)));
    m_lblMixSource.SetText(Q(Text(TXT_MIX_SOURCE)));
    UpdateSourceButtons();

    for (int item = 0; item <= EQ_TEXT_ITEM_LAST; ++item)
        m_pageEq.RefreshText(item);
    for (int item = 0; item <= CHAN_TEXT_ITEM_LAST; ++item)
        m_pageChannel.RefreshText(item);
    if (m_bLinkWindowsCreated) {
        m_pageDelayLink->m_strTitle = Text(TXT_DELAY_LINK);
        m_pageVolGroup->m_strTitle = Text(TXT_VOL_GROUP);
        m_pageHiLoGroup->m_strTitle = Text(TXT_HILO_GROUP);
        m_pageDelayLink->OnRefreshText(TEXT_ITEM_ALL, TEXT_ITEM_ALL);
        m_pageVolGroup->OnRefreshText(TEXT_ITEM_ALL, TEXT_ITEM_ALL);
        m_pageHiLoGroup->OnRefreshText(TEXT_ITEM_ALL, TEXT_ITEM_ALL);
    }
    return 1;
}

void COrvanDlg::SelectChannelPageChannel0()
{
    // The page selects channel 0 and reports it back with WM_SELECT_CHANNEL (0, 0).
    SendMessage(m_pageChannel.GetSafeHwnd(), IDC_CHANNEL_SELECT, 0, 0);
}

LRESULT COrvanDlg::OnAutoLink(WPARAM wParam, LPARAM lParam)
{
    CGDI_Button& linkOut = m_pageChannel.m_btnFunction[CHAN_BTN_LINK_OUT];
    // Confirmed before the lock came: nothing is copied or regrouped, and Link Out shows the
    // state it had before the click.
    if (RefusedWhileLocked(AutoLinkWhileLocked())) {
        linkOut.SetCheckType(wParam == 0 ? CHECK_ON : CHECK_OFF);
        return 1;
    }
    if (wParam == 0) {
        for (int& g : g_LinkGroup)
            g = 0;
        linkOut.SetCheckType(CHECK_OFF);
    } else {
        linkOut.SetCheckType(CHECK_ON);
        std::array<int, OUTPUT_CHANNELS> types{};
        std::array<int, OUTPUT_CHANNELS> groups{};
        for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
            types[i] = m_pageChannel.m_nSpeakerType[i];
            groups[i] = g_LinkGroup[i];
        }
        const auto heads = AutoLinkGroups(types, groups, lParam == 1);
        for (int i = 0; i < OUTPUT_CHANNELS; ++i)
            g_LinkGroup[i] = groups[i];
        for (int h = 0; h < OUTPUT_CHANNELS; ++h)
            if (heads[h])
                for (int slot = 0; slot < CHANNEL_FIELDS; ++slot)
                    CopyToLinkedChannels(h, slot, GetSafeHwnd());
    }
    // Both pages end on channel 0: the channel page selects it now, and the queued
    // selection keeps it rather than bringing back the channel selected before.
    PostSelf(WM_SELECT_CHANNEL, 0, SELECT_KEEP_CHANNEL);
    SelectChannelPageChannel0();
    return 1;
}

// ---- The lock button ----

void COrvanDlg::OnLockButton()
{
    CGDI_Button& lock = m_btnTop[TB_LOCK];
    // Locking and unlocking act on the unit: the prompt opens only for a unit that is there.
    if (!UnitReadyForCommand()) {
        lock.SetCheckType(g_Locked == 1 ? CHECK_ON : CHECK_OFF);
        lock.ClearHoverAndPress();
        return;
    }
    const unsigned connection = CurrentConnection();
    CInPutPassWord prompt(this);
    prompt.m_nMode = g_Locked;
    const int result = prompt.DoModal();
    // The unit may have locked or unlocked itself while the prompt was open (a recalled preset,
    // the unit itself): every answer is read in the mode it was asked in, and acts only on a
    // unit still in the state it was asked about.
    const bool askedToUnlock = prompt.m_nMode == 1;
    const bool stateChanged = (g_Locked == 1) != askedToUnlock;

    // The prompt asked the factory-reset question before it ended so. The window stays locked
    // until the unit confirms the reset (OnResetDone). A unit that has no lock any more needs
    // no way out of it: its data stays.
    if (prompt.m_bResetRequested == 1) {
        if (!stateChanged) {
            RaiseConfirmedRequest(connection, LINK_REQ_FACTORY_RESET);
            lock.SetCheckType(CHECK_ON);
            return;
        }
        ShowMessage(MB_OK | MB_ICONWARNING, TXT_RESET_NOT_NEEDED.Get());
        OnRefreshText(0, 0);
        return;
    }

    bool changed = false;
    PasswordWords words;
    if (result == IDOK && stateChanged) {
        // Nothing is written: a set-mode OK would otherwise unlock a unit whose password the
        // user never gave, an unlock-mode OK lock one that is open.
        ShowMessage(MB_OK | MB_ICONWARNING,
                    askedToUnlock ? TXT_UNLOCKED_WHILE_ASKED.Get() : TXT_LOCKED_WHILE_ASKED.Get());
    } else if (result == IDOK && !askedToUnlock && PasswordBcd(prompt.m_strPassword, &words)) {
        if (LockUnit(words, connection)) {
            lock.SetCheckType(CHECK_ON);
            LockDisplayReset();
            g_Locked = 1;
            ApplyLockedView();
            changed = true;
        } else {
            // The unit is not locked, and neither is the window.
            lock.SetCheckType(CHECK_OFF);
            ShowMessage(MB_OK | MB_ICONWARNING, TXT_LOCK_NOT_REACHED.Get());
        }
    } else if (result == IDOK && askedToUnlock) {
        if (UnlockUnit(connection)) {
            g_Locked = 0;
            ShowTableValues();
            lock.SetCheckType(CHECK_OFF);
            ForceReconnect();
            changed = true;
        } else {
            // The unit is still locked, and so is the window.
            lock.SetCheckType(CHECK_ON);
            ShowMessage(MB_OK | MB_ICONWARNING, TXT_UNLOCK_NOT_REACHED.Get());
        }
    } else {
        lock.SetCheckType(CHECK_OFF);
    }
    if (changed) {
        // The unit has echoed the lock register already: nothing is left to write.
        update();
        PostSelf(WM_SELECT_CHANNEL, 0, SELECT_KEEP_CHANNEL);
    }
    OnRefreshText(0, 0);
}

bool COrvanDlg::WaitForUnit(const std::function<bool()>& done, unsigned connection, std::uint64_t until)
{
    // The link writes on its next pass and the unit echoes; the window keeps painting.
    while (!done() && g_LinkPause == 0 && g_Connected == 1 && ConnectionIsCurrent(connection) && TickMs() < until) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(5);
    }
    return done() && ConnectionIsCurrent(connection);
}

namespace {
// Takes back an edit the unit did not take: the value first, so that a pass that still sees
// the mark writes the old value, then the mark. With `readBack` the unit's own value is read
// again, so that the table and the window follow what the unit holds.
void Withdraw(ParamRecord& r, std::uint16_t value, bool readBack)
{
    r.value = value;
    r.dirty = 0;
    if (readBack)
        r.readRequest = 1;
}
}  // namespace

bool COrvanDlg::LockUnit(const PasswordWords& words, unsigned connection)
{
    // Paused or down, the link cannot write the lock; on another connection it is not the
    // unit the user chose to lock.
    if (g_LinkPause != 0 || g_Connected != 1 || !ConnectionIsCurrent(connection))
        return false;
    const std::uint64_t until = TickMs() + kLockAckWaitMs;
    ParamRecord& hi = g_Param[PARAM_PASSWORD_HI];
    ParamRecord& lo = g_Param[PARAM_PASSWORD_LO];
    ParamRecord& record = g_Param[PARAM_LOCK];
    const std::uint16_t oldHi = hi.value, oldLo = lo.value;
    // The password first: the unit is never locked with a password the user did not choose.
    g_PasswordHiEcho = -1;
    g_PasswordLoEcho = -1;
    StoreLockPassword(words);
    const auto passwordTaken = [&] { return g_PasswordHiEcho == words.hi && g_PasswordLoEcho == words.lo; };
    if (!WaitForUnit(passwordTaken, connection, until)) {
        // Withdrawn, so that no later pass writes a password nobody locked with; a word the
        // unit took all the same (its echo late) comes back with the read.
        Withdraw(hi, oldHi, true);
        Withdraw(lo, oldLo, true);
        return false;
    }
    g_LockEcho = -1;
    SetParam(PARAM_LOCK, 1);
    if (WaitForUnit([] { return g_LockEcho == 1; }, connection, until))
        return true;
    Withdraw(record, 0, true);
    return false;
}

bool COrvanDlg::UnlockUnit(unsigned connection)
{
    // Paused or down, the link cannot write the unlock, and the next connection drops every
    // write it had not made.
    if (g_LinkPause != 0 || g_Connected != 1 || !ConnectionIsCurrent(connection))
        return false;
    ParamRecord& record = g_Param[PARAM_LOCK];
    const std::uint16_t locked = record.value != 0 ? record.value.load() : std::uint16_t{1};
    g_LockEcho = -1;
    SetParam(PARAM_LOCK, 0);
    if (WaitForUnit([] { return g_LockEcho == 0; }, connection, TickMs() + kLockAckWaitMs))
        return true;
    // Withdrawn, so that no later pass unlocks the unit while the window shows it locked.
    Withdraw(record, locked, false);
    return false;
}

void COrvanDlg::OnResetDone()
{
    if (g_Locked == 1) {
        // A locked unit's reset (the unlock prompt's way out): its data and its lock are gone.
        m_btnTop[TB_LOCK].SetCheckType(CHECK_OFF);
        m_pageChannel.m_btnFunction[CHAN_BTN_LINK_OUT].SetCheckType(CHECK_OFF);
        m_pageChannel.m_btnFunction[CHAN_BTN_LOCK].SetCheckType(CHECK_OFF);
        for (CGDI_Button& b : m_pageChannel.m_btnType)
            b.setEnabled(false);
        m_bTypeButtonsDisabled = true;
        g_Locked = 0;
    }
    FactoryResetSteps();
}

void COrvanDlg::FactoryResetSteps()
{
    FactoryResetTable();
    for (int b = 0; b < EQ_BANDS; ++b)
        m_pageEq.ShowItemValue(EQ_ITEM_GAIN + b, 500, m_nCurChannel);
    m_pageEq.ClearGainBackups();
    m_pageChannel.OnSelectChannel(0, 0);
}
