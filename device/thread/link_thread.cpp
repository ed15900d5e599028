#include "device/thread/link_thread.h"

#include "device/bulk/bulk_transfer.h"
#include "device/firmware/check_block.h"
#include "device/firmware/firmware_upgrade.h"
#include "device/link/link_box.h"
#include "device/link/link_messages.h"
#include "device/link/link_notify.h"
#include "device/link/link_receiver.h"
#include "device/link/link_requests.h"
#include "device/link/link_send.h"
#include "device/link/link_slots.h"
#include "device/link/link_state.h"
#include "device/link/link_texts.h"
#include "device/link/link_timings.h"
#include "device/link/link_transport.h"
#include "device/link/progress.h"
#include "device/link/thread_start.h"
#include "device/link/unit_lock.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "device/protocol/link_payloads.h"
#include "device/thread/transport_choice.h"
#include "device/wifi/wifi_commands.h"
#include "platform/messages.h"

#include <mutex>
#include <thread>
#include <vector>

namespace {

std::mutex g_threadLock;
std::thread g_linkThread;

constexpr const char* kProductName = "TALO XR480";

// The transport's reply waits and miss rule, at the link's scale.
void SetTimings(const TransportTimings& real)
{
    const TransportTimings t = g_LinkTimings.Scale(real);
    g_ReadWaitMs = t.readWaitMs;
    g_WriteWaitMs = t.writeWaitMs;
    g_ReplyWaitMs = t.replyWaitMs;
    g_SilenceMs = t.silenceMs;
    g_MaxMiss = t.maxMiss;
}

int CurrentPresetByte() { return g_Param[PARAM_CUR_PRESET].value & 0xFF; }

// Writes a value to a register the unit echoes (into `echo`) until the echo comes back, three
// tries. True when echoed.
bool WriteUntilEchoed(int param, std::uint16_t value, std::atomic<int>& echo)
{
    echo = -1;
    for (int attempt = 0; attempt < LINK_ACK_TRIES && g_LinkRunning; ++attempt) {
        WithReplyWait([param, value] { WriteParam(param, value); }, g_ReplyWaitMs);
        if (echo == value)
            return true;
    }
    return false;
}

// The device command register and the lock register: both answered by an echo.
bool WriteDeviceCommand(std::uint16_t word) { return WriteUntilEchoed(PARAM_DEVICE_CMD, word, g_DeviceCmdEcho); }
bool WriteLock(std::uint16_t value) { return WriteUntilEchoed(PARAM_LOCK, value, g_LockEcho); }

void RecallPreset(int preset)
{
    ParamRecord& cmd = g_Param[PARAM_PRESET_CMD];
    cmd.value = static_cast<std::uint16_t>(PRESET_CMD_FLAG_RECALL | preset);
    cmd.dirty = 1;
    g_AckRecall = 0;
    g_RecallAwaited = preset;
    const LinkTimings& t = g_LinkTimings;
    for (int attempt = 0; attempt < LINK_ACK_TRIES && !g_AckRecall && g_LinkRunning; ++attempt) {
        WithReplyWait([preset] { SendFrame(LINK_CMD_RECALL_PRESET, {static_cast<std::uint8_t>(preset)}); }, t.ackWaitMs,
                      t.recallSendPauseMs);
    }
    g_RecallAwaited = 0;
    if (!g_AckRecall) {
        LinkBox(LINK_TXT_CALL_FAILED);
        return;
    }
    cmd.value = 0;
    cmd.dirty = 0;
    ProgressShow(100, LINK_TXT_CALL, "...");
    LinkSleep(t.recallSettleMs);
    SyncAllParams();
    PostLinkNotify(NOTIFY_OP_DONE, 0);
}

void FactoryReset()
{
    const LinkTimings& t = g_LinkTimings;
    // The lock the unit holds (the table keeps the unit's value while the window is locked).
    const std::uint16_t lock = g_Param[PARAM_LOCK].value;
    LinkSleep(t.slotPrepareMs);
    WriteParam(PARAM_LOCK, 0);
    LinkSleep(t.slotPrepareMs);
    if (WriteDeviceCommand(UNIT_CMD_FACTORY_RESET)) {
        // The unit's data and its lock are gone with the reset, whether or not the echo of
        // the lock written open above came back.
        NoteUnitLockReport(0);
        // Posted before the read below, whose reports then show the unit's own values.
        PostLinkNotify(NOTIFY_RESET_DONE, 0);
        ProgressShow(LINK_RESET_STEPS, LINK_TXT_RESET, ":%5.0f %%");
        for (int step = 0; step < LINK_RESET_STEPS && g_LinkRunning; ++step) {
            LinkSleep(t.resetStepMs);
            ProgressAdvance(step);
        }
    } else if (lock != 0 && !WriteLock(lock)) {
        LinkBox(LINK_TXT_RESET_FAILED_UNLOCKED);
    } else {
        // Not reset: a locked unit is locked again, with its data.
        LinkBox(LINK_TXT_RESET_FAILED);
    }
    SyncAllParams();
    ReadPresetNames(static_cast<std::uint8_t>(CurrentPresetByte()));
    PostLinkNotify(NOTIFY_OP_DONE, 0);
    ProgressHide();
}

void DeletePreset(int preset)
{
    LinkSleep(g_LinkTimings.slotPrepareMs);
    // The slot was lowered when this request was taken: a delete raised meanwhile is the next
    // one and keeps its preset.
    const auto word = static_cast<std::uint16_t>((UNIT_CMD_DELETE_PRESET << 8) | (preset & 0xFF));
    const bool deleted = WriteDeviceCommand(word);
    if (deleted) {
        // The unit deleted the preset: it has no name until the unit names it again, whether
        // or not the names read below come back.
        SetPresetName(preset - 1, PresetName{});
        g_PresetNamesChanged = 1;
    }
    LinkSleep(g_LinkTimings.deleteSettleMs);
    SyncAllParams();
    ReadPresetNames(static_cast<std::uint8_t>(CurrentPresetByte()));
    PostLinkNotify(NOTIFY_OP_DONE, 0);
    LinkBox(deleted ? LINK_TXT_DELETE_OK : LINK_TXT_WRITE_FAILED);
    ProgressHide();
}

// A name for the preset, as the store request carries it: the preset number and the first
// 20 name bytes. True when the unit acknowledged that preset.
bool StorePresetName(const LinkRequestData& request)
{
    std::vector<std::uint8_t> payload(1 + PRESET_NAME_SENT);
    payload[0] = static_cast<std::uint8_t>(request.preset);
    std::copy(request.name.begin(), request.name.begin() + PRESET_NAME_SENT, payload.begin() + 1);
    g_AckNameSave = 0;
    g_NameSaveAwaited = request.preset;
    for (int attempt = 0; attempt < LINK_ACK_TRIES && !g_AckNameSave && g_LinkRunning; ++attempt)
        SendAndWait(LINK_CMD_STORE_PRESET_NAME, payload, g_LinkTimings.ackWaitMs);
    g_NameSaveAwaited = 0;
    return g_AckNameSave != 0;
}

// Runs the sequence of slot k for its request; false when the common ending is to be skipped.
bool RunRequest(int k, const TakenLinkRequest& taken)
{
    const LinkRequestData& request = taken.data;
    const LinkTimings& t = g_LinkTimings;
    const int preset = request.preset;
    switch (k) {
    case LINK_REQ_SAVE_SCENE_FILE:
        SaveDeviceToSceneFile(taken.path);
        break;
    case LINK_REQ_LOAD_SCENE_FILE:
        LoadSceneFileToDevice(taken.path);
        PostLinkNotify(NOTIFY_OP_DONE, 0);
        break;
    case LINK_REQ_RECALL_PRESET:
        RecallPreset(preset);
        break;
    case LINK_REQ_REFRESH:
        ProgressShow(100, LINK_TXT_CALL, "...");
        SyncAllParams();
        PostLinkNotify(NOTIFY_OP_DONE, 0);
        break;
    case LINK_REQ_UPGRADE_DSP1:
    case LINK_REQ_UPGRADE_PANEL:
    case LINK_REQ_UPGRADE_DSP4:
    case LINK_REQ_UPGRADE_DSP5:
    case LINK_REQ_UPGRADE_COMM:
        UpgradeFirmware(UpgradePackageType(k));
        break;
    case LINK_REQ_SEND_FILE_PRESET:
        LoadSceneFileSubsetToDevice(taken.path);
        PostLinkNotify(NOTIFY_OP_DONE, 0);
        break;
    case LINK_REQ_READ_PRESET_NAME:
        g_AckPresetName = 0;
        LinkSleep(t.nameRequestPauseMs);
        for (int attempt = 0; attempt < LINK_ACK_TRIES && !g_AckPresetName && g_LinkRunning; ++attempt)
            SendAndWait(LINK_CMD_READ_PRESET_NAME, {static_cast<std::uint8_t>(preset)}, t.ackWaitMs);
        break;
    case LINK_REQ_SAVE_PRESET_NAME:
        if (StorePresetName(request)) {
            ReadPresetNames(0);
            LinkBox(LINK_TXT_SAVE_OK);
        } else {
            // The names stay as the unit reported them: the list shows them again.
            g_PresetNamesChanged = 1;
            LinkBox(LINK_TXT_SAVE_FAILED);
        }
        g_Param[PARAM_PRESET_CMD].dirty = 0;
        break;
    case LINK_REQ_CALL_ALT:
        g_Ack20 = 0;
        for (int attempt = 0; attempt < LINK_ACK_TRIES && !g_Ack20 && g_LinkRunning; ++attempt)
            SendAndWait(LINK_CMD_CALL_ALT, {1, 1}, t.ackWaitMs);
        if (!g_Ack20) {
            LinkBox(LINK_TXT_CALL_FAILED);
            return false;
        }
        break;
    case LINK_REQ_SAVE_ALT:
        g_Ack21 = 0;
        for (int attempt = 0; attempt < LINK_ACK_TRIES && !g_Ack21 && g_LinkRunning; ++attempt)
            SendAndWait(LINK_CMD_SAVE_ALT, {1, 1}, t.ackWaitMs);
        LinkBox(g_Ack21 ? LINK_TXT_SAVE_OK : LINK_TXT_SAVE_FAILED);
        break;
    case LINK_REQ_FACTORY_RESET:
        FactoryReset();
        break;
    case LINK_REQ_DELETE_PRESET:
        DeletePreset(preset);
        break;
    case LINK_REQ_SAVE_MACHINE_FILE:
        LinkSleep(t.slotPrepareMs);
        SaveDeviceToMachineFile(taken.path);
        break;
    case LINK_REQ_LOAD_MACHINE_FILE:
        LinkSleep(t.slotPrepareMs);
        LoadMachineFileToDevice(taken.path);
        break;
    case LINK_REQ_CHECK_BLOCK:
        WriteCheckBlock();
        break;
    default:
        // Slot 3: nothing but the common ending.
        break;
    }
    return true;
}

struct PollState {
    int writeScan = 0;
    int idle = 0;
    int wifiCursor = 0;
    unsigned lockAskedOn = 0;  // the connection on which the unit was asked for its lock
};

// The WiFi module's queued texts as frames (a transport that carries them itself has its
// own queue): the first pending entry from the cursor on is sent, or given up at its tenth
// try; then the confirmations whose replies are in. True when an entry was found.
bool ServeWifiTexts(PollState& s)
{
    const auto transport = CurrentLinkTransport();
    if (!transport || !transport->CarriesModuleTextFrames())
        return false;
    const auto send = NextWifiSend(s.wifiCursor, true);
    if (send && !send->text.empty()) {
        const std::vector<std::uint8_t> text(send->text.begin(), send->text.end());
        const bool replied = WithReplyWait([&text] { SendFrame(LINK_CMD_WIFI_TEXT, text); }, g_ReplyWaitMs);
        if (!replied && !IsLinkAlive()) {
            ProgressHide();
            g_Connected = 0;
        }
    }
    ShowWifiConfirmations();
    return send.has_value();
}

// One pass of the poll loop; false when the connection has ended.
bool PollPass(PollState& s)
{
    const LinkTimings& t = g_LinkTimings;
    LinkSleep(t.passStartMs);
    while (g_LinkPause > 0 && g_LinkRunning) {
        g_LinkHeld = 1;
        LinkSleep(t.pauseStepMs);
    }
    g_LinkHeld = 0;
    if (g_Connected == 0)
        return false;

    if (IsLinkAlive())
        g_hReplySem.Wait(t.lateReleaseWaitMs);  // a release left over from a late reply

    if (ServeWifiTexts(s))
        s.idle = 0;

    // A unit whose lock no read has reported yet (its first read was refused or lost that
    // register) is asked for it once, before anything is written to it.
    if (CurrentUnitLock() == UnitLock::Unknown && s.lockAskedOn != CurrentConnection()) {
        s.lockAskedOn = CurrentConnection();
        SendAndWaitFor(LINK_CMD_READ_PARAMS, ParamNumbersPayload({PARAM_LOCK}), g_ReplyWaitMs,
                       [] { return CurrentUnitLock() != UnitLock::Unknown; });
    }

    // Writes: the first marked record from the scan position on.
    if (s.writeScan >= PARAM_COUNT)
        s.writeScan = 1;
    int found = -1;
    for (int n = s.writeScan; n < PARAM_COUNT; ++n)
        if (g_Param[n].dirty) {
            found = n;
            break;
        }
    if (found >= 0) {
        s.writeScan = found;
        const bool replied = WithReplyWait([found] { WriteDirtyParams(found, LINK_MAX_WRITE_ITEMS); }, g_ReplyWaitMs);
        if (!replied && !IsLinkAlive()) {
            ProgressHide();
            g_Connected = 0;
        }
        s.idle = 0;
    } else {
        s.writeScan = PARAM_COUNT;
    }

    // Read requests of the main window.
    for (int n = 0; n < PARAM_COUNT; ++n)
        if (g_Param[n].readRequest) {
            RequestParamRead(n, READ_REQUEST_COUNT);
            g_Param[n].readRequest = 0;
            LinkSleep(t.readRequestPauseMs);
        }

    // Values the unit reported (record 0 is the probe and never shown).
    for (int n = 1; n < PARAM_COUNT; ++n)
        if (g_Param[n].changed.exchange(0))
            PostLinkNotify(NOTIFY_PARAM, n);

    // Requests: the one confirmed first, only for the connection it was confirmed in. One a
    // pass, so that what the user marked before confirming the next (a file command's preset
    // flag, an edit) is written before that one runs.
    if (const int k = NextLinkRequest(); k > 0 && g_LinkRunning) {
        LinkSleep(t.slotStartMs);
        if (const auto request = TakeLinkRequest(k)) {
            if (RunRequest(k, *request))
                ProgressHide();
            SetRunningRequest(0);
        }
        s.idle = 0;
    }

    // Keep-alive reads when idle.
    const int oldIdle = s.idle++;
    if (oldIdle >= LINK_KEEP_ALIVE_IDLE_PASSES) {
        SendFrame(LINK_CMD_READ_PARAMS, ParamNumbersPayload({PARAM_MAIN_SOURCE, PARAM_3D}));
        s.idle = LINK_KEEP_ALIVE_IDLE_AFTER;
        LinkSleep(t.keepAlivePauseMs);
    }

    // Heartbeat.
    const int oldBeat = g_HeartbeatCount++;
    if (oldBeat > LINK_HEARTBEAT_PASSES) {
        LinkSleep(t.heartbeatPauseMs);
        g_HeartbeatCount = 0;
        g_Param[PARAM_HOST_PRESENCE].value = HOST_PRESENCE_THIS_HOST;
        SendFrame(LINK_CMD_WRITE_PARAMS, ParamItemPayload(PARAM_HOST_PRESENCE, HOST_PRESENCE_THIS_HOST));
    }
    LinkSleep(t.passEndMs);
    return true;
}

// Identification; false when a new connection attempt is due.
bool Identify()
{
    const LinkTimings& t = g_LinkTimings;
    g_Connected = 1;
    g_DeviceId = 0;
    int tries = 0;
    for (;;) {
        if (!g_LinkRunning)
            return false;
        if (g_Param[PARAM_PROBE].value == UNIT_PROBE_IDENTIFIED)
            return true;
        IdentifyDevice();
        SendFrame(LINK_CMD_READ_PARAMS, ParamNumbersPayload({PARAM_PROBE}));
        LinkSleep(t.identifyPauseMs);
        if (tries >= LINK_IDENTIFY_TRIES - 1) {
            LinkSleep(t.retryPauseMs);
            return false;
        }
        ++tries;
        if (g_DeviceId == UNIT_MODEL_CODE)
            return true;
        if (!IsLinkAlive() || g_MissCount >= g_MaxMiss - 2)
            return false;
        if (g_Connected != 1)
            return true;  // the occupancy check finds the connection down and starts over
    }
}

// Whether another host holds the unit: it is occupied when at least two of ten reads of
// the host-presence register show a value the transport does not accept.
void CheckOccupancy()
{
    const LinkTimings& t = g_LinkTimings;
    const auto transport = CurrentLinkTransport();
    while (g_MissCount <= g_MaxMiss && g_Connected == 1 && g_LinkRunning) {
        int busy = 0;
        for (int i = 0; i < LINK_PRESENCE_READS && g_LinkRunning; ++i) {
            SendAndWait(LINK_CMD_READ_PARAMS, ParamNumbersPayload({PARAM_HOST_PRESENCE}), t.presenceWaitMs);
            LinkSleep(t.presencePauseMs);
            const auto info = GetDeviceInfo();
            if (info[0] == 0 && info[1] == 0 && info[2] == 0 && info[3] == 0)
                SendFrame(LINK_CMD_DEVICE_INFO, {0x00});
            LinkSleep(t.deviceInfoPauseMs);
            if (transport && !transport->UnitIsFree(g_Param[PARAM_HOST_PRESENCE].value))
                ++busy;
        }
        if (busy < LINK_PRESENCE_BUSY_LIMIT)
            return;
        LinkBox(LINK_TXT_EQUIPMENT_OCCUPIED);
        LinkSleep(t.retryPauseMs);
    }
}

// Edits the unit has not taken (made while the link was paused or the unit away, or left
// unsent when a connection was lost) are the user's to keep or give up: asked once the unit
// is identified and free, before the first read. Unless the user chose to send them, the
// unit's image wins: their marks are dropped and the read brings the unit's values. An edit
// made while the question is open is a new one and keeps its mark.
void SettleUnsentEdits()
{
    const std::vector<UnsentEdit> unsent = UnsentEdits(PARAM_COUNT - 1);
    if (unsent.empty() || AskToSendUnsentEdits(static_cast<int>(unsent.size())))
        return;
    for (const UnsentEdit& edit : unsent)
        DropUnsentEdit(edit);
}

// The thread body: connection attempts, each followed by identification, the occupancy
// check, the first read and the poll loop, until the link stops.
void LinkThread(HWND mainWnd)
{
    const LinkTimings& t = g_LinkTimings;
    SendLinkState(LINK_STATE_STARTING);
    LinkSleep(t.startPauseMs);
    g_LinkType = LINK_TYPE_HID;
    SetLinkTransport(MakeLinkTransport(g_LinkType));
    const auto transport = CurrentLinkTransport();
    if (!transport)
        return;
    SendMessageText(mainWnd, WM_SETTEXT, 0, kProductName);
    SendLinkState(LINK_STATE_STARTING);

    PollState poll;
    while (g_LinkRunning) {
        // No connection is current here: what was raised for an earlier one never runs.
        DropLinkRequests();
        SetTimings(transport->Timings());
        g_LastRxTick = TickMs();
        transport->Connect();
        if (!g_LinkRunning)
            break;
        if (!Identify())
            continue;
        if (!g_LinkRunning)
            break;
        LinkSleep(t.identifiedPauseMs);
        // What the unit reported before this connection is no news now.
        for (int n = 0; n < PARAM_COUNT; ++n)
            g_Param[n].changed = 0;
        CheckOccupancy();
        if (g_Connected == 0)
            continue;
        SettleUnsentEdits();
        if (g_Connected == 0)
            continue;

        SendLinkState(LINK_STATE_CONNECTED);
        LinkSleep(t.connectedPauseMs);
        if (g_MissCount < g_MaxMiss && g_Connected == 1) {
            SyncAllParams();
            ReadPresetNames(static_cast<std::uint8_t>(CurrentPresetByte()));
            LinkSleep(t.connectedPauseMs);
        }
        poll.writeScan = 0;
        poll.wifiCursor = 0;
        while (g_MissCount < g_MaxMiss && g_Connected == 1 && g_LinkRunning)
            if (!PollPass(poll))
                break;
        g_Connected = 0;
        SendLinkState(LINK_STATE_DISCONNECTED);
    }
}

}  // namespace

void StartLink(HWND mainWnd)
{
    {
        std::lock_guard<std::mutex> lock(g_threadLock);
        if (g_linkThread.joinable())
            return;
        LoadParamDefaults();
        ClearWifiCommands();
        g_pMainWnd = mainWnd;
        g_hReplySem.Reset();
        g_LinkStop.Clear();
        OpenMessageBridge();
        // Set before the thread exists, so a StopLink right after cannot be undone by it.
        g_LinkRunning = 1;
        if (StartLinkThread(g_linkThread, "link", [mainWnd] { LinkThread(mainWnd); }))
            return;
    }
    // No link thread: the program runs on without a link. The box is shown without the
    // lock, so the window may stop the link while it is open.
    LinkBox(LINK_TXT_THREAD_FAILED);
}

void StopLink()
{
    std::lock_guard<std::mutex> lock(g_threadLock);
    g_Connected = 0;
    g_LinkRunning = 0;
    g_LinkStop.Raise();
    // Wakes a link blocked in a message box or a synchronous notification.
    CloseMessageBridge();
    if (auto transport = CurrentLinkTransport())
        transport->Close();
    g_hReplySem.Release();
    if (g_linkThread.joinable())
        g_linkThread.join();
    if (auto transport = CurrentLinkTransport())
        transport->Release();
    SetLinkTransport(nullptr);
}

bool IsLinkThreadRunning()
{
    std::lock_guard<std::mutex> lock(g_threadLock);
    return g_linkThread.joinable();
}
