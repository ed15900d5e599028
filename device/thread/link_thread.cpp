#include "device/thread/link_thread.h"

#include "platform/window_messages.h"
#include "device/bulk/bulk_transfer.h"
#include "device/link/link_box.h"
#include "device/link/link_notify.h"
#include "device/link/link_requests.h"
#include "device/link/link_send.h"
#include "device/link/link_state.h"
#include "device/link/link_texts.h"
#include "device/link/link_transport.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "device/link/progress.h"
#include "device/thread/transport_choice.h"
#include "platform/messages.h"

#include <mutex>
#include <thread>

namespace {

std::mutex g_threadLock;
std::thread g_linkThread;

constexpr const char* kProductName = "TALO XR480";

void SetTimings(const TransportTimings& t)
{
    g_ReadWaitMs = t.readWaitMs;
    g_WriteWaitMs = t.writeWaitMs;
    g_ReplyWaitMs = t.replyWaitMs;
    g_SilenceMs = t.silenceMs;
    g_MaxMiss = t.maxMiss;
}

int CurrentPresetByte() { return g_Param[PARAM_CUR_PRESET].value & 0xFF; }

// Writes a command word to the device command register until the unit echoes it (three
// tries). True when echoed.
bool WriteDeviceCommand(std::uint16_t word)
{
    g_DeviceCmdEcho = -1;
    for (int attempt = 0; attempt < 3 && g_LinkRunning; ++attempt) {
        WithReplyWait([word] { WriteParam(PARAM_DEVICE_CMD, word); }, g_ReplyWaitMs);
        if (g_DeviceCmdEcho == word)
            return true;
    }
    return false;
}

void RecallPreset(int preset)
{
    ParamRecord& cmd = g_Param[PARAM_PRESET_CMD];
    cmd.value = static_cast<std::uint16_t>(PRESET_CMD_FLAG_RECALL | preset);
    cmd.dirty = 1;
    g_AckRecall = 0;
    for (int attempt = 0; attempt < 3 && !g_AckRecall && g_LinkRunning; ++attempt) {
        WithReplyWait([preset] { SendFrame(LINK_CMD_RECALL_PRESET, {static_cast<std::uint8_t>(preset)}); }, 2000, 100);
    }
    if (!g_AckRecall) {
        LinkBox(LINK_TXT_CALL_FAILED);
        return;
    }
    cmd.value = 0;
    cmd.dirty = 0;
    ProgressShow(100, LINK_TXT_CALL, "...");
    LinkSleep(200);
    SyncAllParams();
    PostLinkNotify(NOTIFY_OP_DONE, 0);
}

void FactoryReset()
{
    LinkSleep(100);
    WriteParam(PARAM_LOCK, 0);
    LinkSleep(100);
    g_LinkRequest[LINK_REQ_FACTORY_RESET] = 0;
    if (WriteDeviceCommand(UNIT_CMD_FACTORY_RESET)) {
        ProgressShow(100, LINK_TXT_RESET, ":%5.0f %%");
        for (int step = 0; step < 100 && g_LinkRunning; ++step) {
            LinkSleep(g_LinkTimings.resetStepMs);
            ProgressAdvance(step);
        }
    } else {
        LinkBox(LINK_TXT_WRITE_FAILED);
    }
    SyncAllParams();
    ReadPresetNames(static_cast<std::uint8_t>(CurrentPresetByte()));
    PostLinkNotify(NOTIFY_OP_DONE, 0);
    ProgressHide();
}

void DeletePreset(int preset)
{
    LinkSleep(100);
    const auto word = static_cast<std::uint16_t>((UNIT_CMD_DELETE_PRESET << 8) | (preset & 0xFF));
    g_LinkRequest[LINK_REQ_DELETE_PRESET] = 0;
    const bool deleted = WriteDeviceCommand(word);
    LinkSleep(500);
    SyncAllParams();
    ReadPresetNames(static_cast<std::uint8_t>(CurrentPresetByte()));
    PostLinkNotify(NOTIFY_OP_DONE, 0);
    LinkBox(deleted ? LINK_TXT_DELETE_OK : LINK_TXT_WRITE_FAILED);
    ProgressHide();
}

// Runs the sequence of slot k; false when the common ending is to be skipped.
bool RunRequest(int k)
{
    const int preset = RequestedPreset(k);
    switch (k) {
    case LINK_REQ_SAVE_SCENE_FILE:
        SaveDeviceToSceneFile();
        break;
    case LINK_REQ_LOAD_SCENE_FILE:
        LoadSceneFileToDevice();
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
        // No firmware package is ever chosen in this program: nothing to upgrade.
        g_LinkRequest[k] = 0;
        break;
    case LINK_REQ_SEND_FILE_PRESET:
        LoadSceneFileSubsetToDevice();
        PostLinkNotify(NOTIFY_OP_DONE, 0);
        break;
    case LINK_REQ_READ_PRESET_NAME:
        g_AckPresetName = 0;
        LinkSleep(10);
        for (int attempt = 0; attempt < 3 && !g_AckPresetName && g_LinkRunning; ++attempt)
            SendAndWait(LINK_CMD_READ_PRESET_NAME, {static_cast<std::uint8_t>(preset)}, 2000);
        break;
    case LINK_REQ_SAVE_PRESET_NAME: {
        g_AckNameSave = 0;
        const PresetName name = GetPresetNameToStore();
        std::vector<std::uint8_t> payload(1 + PRESET_NAME_SENT);
        payload[0] = static_cast<std::uint8_t>(preset);
        std::copy(name.begin(), name.begin() + PRESET_NAME_SENT, payload.begin() + 1);
        for (int attempt = 0; attempt < 3 && !g_AckNameSave && g_LinkRunning; ++attempt)
            SendAndWait(LINK_CMD_STORE_PRESET_NAME, payload, 2000);
        if (g_AckNameSave) {
            ReadPresetNames(0);
            LinkBox(LINK_TXT_SAVE_OK);
        } else {
            LinkBox(LINK_TXT_SAVE_FAILED);
        }
        g_Param[PARAM_PRESET_CMD].dirty = 0;
        break;
    }
    case LINK_REQ_CALL_ALT:
        g_Ack20 = 0;
        for (int attempt = 0; attempt < 3 && !g_Ack20 && g_LinkRunning; ++attempt)
            SendAndWait(LINK_CMD_CALL_ALT, {1, 1}, 2000);
        if (!g_Ack20) {
            LinkBox(LINK_TXT_CALL_FAILED);
            return false;
        }
        break;
    case LINK_REQ_SAVE_ALT:
        g_Ack21 = 0;
        for (int attempt = 0; attempt < 3 && !g_Ack21 && g_LinkRunning; ++attempt)
            SendAndWait(LINK_CMD_SAVE_ALT, {1, 1}, 2000);
        LinkBox(g_Ack21 ? LINK_TXT_SAVE_OK : LINK_TXT_SAVE_FAILED);
        break;
    case LINK_REQ_FACTORY_RESET:
        FactoryReset();
        break;
    case LINK_REQ_DELETE_PRESET:
        DeletePreset(preset);
        break;
    case LINK_REQ_SAVE_MACHINE_FILE:
        LinkSleep(100);
        g_LinkRequest[k] = 0;
        SaveDeviceToMachineFile();
        break;
    case LINK_REQ_LOAD_MACHINE_FILE:
        LinkSleep(100);
        g_LinkRequest[k] = 0;
        LoadMachineFileToDevice();
        break;
    default:
        // Slot 3 and the check block: nothing but the common ending.
        break;
    }
    return true;
}

struct PollState {
    int writeScan = 0;
    int idle = 0;
};

// One pass of the poll loop; false when the connection has ended.
bool PollPass(PollState& s)
{
    LinkSleep(10);
    while (g_LinkPause > 0 && g_LinkRunning)
        LinkSleep(10);
    if (g_Connected == 0)
        return false;

    if (IsLinkAlive())
        g_hReplySem.Wait(10);  // a release left over from a late reply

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
            RequestParamRead(n, 32);
            g_Param[n].readRequest = 0;
            LinkSleep(10);
        }

    // Values the unit reported (record 0 is the probe and never shown).
    for (int n = 1; n < PARAM_COUNT; ++n)
        if (g_Param[n].changed.exchange(0))
            PostLinkNotify(NOTIFY_PARAM, n);

    // Request slots, in order.
    for (int k = 1; k <= LINK_REQ_LAST; ++k) {
        if (g_LinkRequest[k] <= 0 || !g_LinkRunning)
            continue;
        LinkSleep(100);
        g_LinkRequest[k] = 0;
        if (RunRequest(k))
            ProgressHide();
        s.idle = 0;
    }

    // Keep-alive reads when idle.
    const int oldIdle = s.idle++;
    if (oldIdle >= 15) {
        SendFrame(LINK_CMD_READ_PARAMS, {0x0F, 0xC5, 0x0F, 0xD3});
        s.idle = 10;
        LinkSleep(50);
    }

    // Heartbeat.
    const int oldBeat = g_HeartbeatCount++;
    if (oldBeat > 40) {
        LinkSleep(50);
        g_HeartbeatCount = 0;
        g_Param[PARAM_HOST_PRESENCE].value = HOST_PRESENCE_THIS_HOST;
        SendFrame(LINK_CMD_WRITE_PARAMS, {0x0F, 0xCF, 0x00, 0x01});
    }
    LinkSleep(40);
    return true;
}

// Identification; false when a new connection attempt is due.
bool Identify()
{
    g_Connected = 1;
    g_DeviceId = 0;
    int tries = 0;
    for (;;) {
        if (!g_LinkRunning)
            return false;
        if (g_Param[PARAM_PROBE].value == UNIT_PROBE_IDENTIFIED)
            return true;
        IdentifyDevice();
        SendFrame(LINK_CMD_READ_PARAMS, {0x00, 0x00});
        LinkSleep(40);
        if (tries > 10) {
            LinkSleep(g_LinkTimings.retryPauseMs);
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

void CheckOccupancy()
{
    const auto transport = CurrentLinkTransport();
    while (g_MissCount <= g_MaxMiss && g_Connected == 1 && g_LinkRunning) {
        int busy = 0;
        for (int i = 0; i < 10 && g_LinkRunning; ++i) {
            SendAndWait(LINK_CMD_READ_PARAMS, {0x0F, 0xCF}, 200);
            LinkSleep(20);
            const auto info = GetDeviceInfo();
            if (info[0] == 0 && info[1] == 0 && info[2] == 0 && info[3] == 0)
                SendFrame(LINK_CMD_DEVICE_INFO, {0x00});
            LinkSleep(80);
            if (transport && !transport->UnitIsFree(g_Param[PARAM_HOST_PRESENCE].value))
                ++busy;
        }
        if (busy < 2)
            return;
        LinkBox(LINK_TXT_EQUIPMENT_OCCUPIED);
        LinkSleep(g_LinkTimings.retryPauseMs);
    }
}

}  // namespace

void LinkThread(HWND)
{
    SendLinkState(LINK_STATE_STARTING);
    LinkSleep(g_LinkTimings.startPauseMs);
    g_LinkType = LINK_TYPE_HID;
    SetLinkTransport(MakeLinkTransport(g_LinkType));
    const auto transport = CurrentLinkTransport();
    if (!transport)
        return;
    SendMessageText(g_pMainWnd.load(), WM_SETTEXT, 0, kProductName);
    SendLinkState(LINK_STATE_STARTING);

    PollState poll;
    while (g_LinkRunning) {
        SetTimings(transport->Timings());
        g_LastRxTick = TickMs();
        transport->Connect();
        if (!g_LinkRunning)
            break;
        if (!Identify())
            continue;
        if (!g_LinkRunning)
            break;
        LinkSleep(20);
        // The unit's image wins over anything the PC held before.
        for (int n = 0; n < PARAM_COUNT; ++n) {
            g_Param[n].changed = 0;
            g_Param[n].dirty = 0;
        }
        CheckOccupancy();
        if (g_Connected == 0)
            continue;

        SendLinkState(LINK_STATE_CONNECTED);
        LinkSleep(100);
        if (g_MissCount < g_MaxMiss && g_Connected == 1) {
            SyncAllParams();
            ReadPresetNames(static_cast<std::uint8_t>(CurrentPresetByte()));
            LinkSleep(100);
        }
        poll.writeScan = 0;
        while (g_MissCount < g_MaxMiss && g_Connected == 1 && g_LinkRunning)
            if (!PollPass(poll))
                break;
        g_Connected = 0;
        SendLinkState(LINK_STATE_DISCONNECTED);
    }
}

void StartLink(HWND mainWnd)
{
    std::lock_guard<std::mutex> lock(g_threadLock);
    if (g_linkThread.joinable())
        return;
    LoadParamDefaults();
    g_pMainWnd = mainWnd;
    g_hReplySem.Reset();
    g_LinkStop.Clear();
    OpenMessageBridge();
    // Set before the thread exists, so a StopLink right after cannot be undone by it.
    g_LinkRunning = 1;
    g_linkThread = std::thread(LinkThread, mainWnd);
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
