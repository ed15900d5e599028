/*
 * Defines the link's shared globals with their start values, and numbers its connections. Numbers
 * and flags are atomics that any thread may read; the names, device information, check block and
 * file path sit behind g_bytesLock and are copied in and out whole. BeginConnection advances
 * g_connection, and EndConnection copies it into g_endedConnection, so the current number counts
 * as live only while the two differ. ResetLinkResults puts the reply results back to their start
 * values; ResetLinkState also clears the reply pairing, cursors, miss rule, pause and request
 * slots.
 */
#include "device/link/link_state.h"

#include "device/link/link_receiver.h"
#include "device/link/link_slots.h"
#include "device/link/link_transport.h"
#include "device/link/unit_lock.h"
#include "device/protocol/frame_scanner.h"

#include <mutex>

namespace {
// Start values of the miss rule; every connection attempt sets those of its transport.
constexpr int kStartSilenceMs = 3000;
constexpr int kStartMaxMiss = 4;
}  // namespace

std::atomic<std::uint64_t> g_LastRxTick{0};
std::atomic<std::uint8_t> g_MissCount{0};
std::atomic<int> g_SilenceMs{kStartSilenceMs};
std::atomic<int> g_MaxMiss{kStartMaxMiss};
std::atomic<int> g_LinkType{LINK_TYPE_HID};
std::atomic<std::uint8_t> g_Connected{0};
// Starts at 1, so TellNotRun and the lock box can show from the first request on.
std::atomic<std::uint8_t> g_LinkRunning{1};
std::atomic<std::uint8_t> g_LinkPause{0};
std::atomic<std::uint8_t> g_LinkHeld{0};

std::atomic<HWND> g_pMainWnd{0};
// Each echo starts at -1, so an echoed value of 0 can be told apart from no echo.
std::atomic<int> g_DeviceCmdEcho{-1};
std::atomic<int> g_LockEcho{-1};
std::atomic<int> g_PasswordHiEcho{-1};
std::atomic<int> g_PasswordLoEcho{-1};
std::atomic<int> g_HeartbeatCount{0};

ReplySemaphore g_hReplySem;
std::atomic<int> g_WaitReply{0};
StopSignal g_LinkStop;

std::atomic<int> g_ReadCursor{0};
std::atomic<int> g_WriteCursor{0};

std::atomic<int> g_ReadWaitMs{500};
std::atomic<int> g_WriteWaitMs{800};
std::atomic<int> g_ReplyWaitMs{500};

std::atomic<int> g_DeviceId{0};
std::atomic<int> g_DeviceVersion{0};
std::atomic<std::uint8_t> g_DeviceVersionKnown{0};
std::atomic<int> g_PresetLimit{6};
std::atomic<std::uint32_t> g_LockedPresetMask{0};
std::atomic<int> g_CurPresetLocked{0};
std::atomic<int> g_CurPresetKnown{0};
// Being in static storage, every element starts at 0, and ResetLinkResults zeroes each one again.
std::atomic<int> g_PresetNameRcvd[PRESET_COUNT + 1];
std::atomic<std::uint8_t> g_PresetNamesChanged{0};
std::atomic<int> g_AckCheckBlock{0};
std::atomic<int> g_AckRecall{0};
std::atomic<int> g_AckPresetName{0};
std::atomic<int> g_AckNameSave{0};
std::atomic<int> g_AckNameWrite{0};
std::atomic<int> g_Ack20{0};
std::atomic<int> g_Ack21{0};
std::atomic<int> g_FirmwareAck{0};

namespace {
// One lock covers every byte array and the file path. Each accessor copies under it, so no reader
// sees an array half written.
std::mutex g_bytesLock;
PresetName g_presetNameBuf{};
std::array<PresetName, PRESET_COUNT> g_presetNames{};
std::array<std::uint8_t, 20> g_deviceInfo{};
std::array<std::uint8_t, 25> g_checkBlock{};
std::string g_filePath;
}  // namespace

void SetLinkFilePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_bytesLock);
    g_filePath = path;
}

std::string GetLinkFilePath()
{
    std::lock_guard<std::mutex> lock(g_bytesLock);
    return g_filePath;
}

namespace {
// Starting at 1 and 0 makes connection 1 current, and not ended, before any probe.
std::atomic<unsigned> g_connection{1};       // the current connection
std::atomic<unsigned> g_endedConnection{0};  // the last connection ended
}  // namespace

// Say g_connection and g_endedConnection are both 3. This makes the number 4, so ConnectionEnded
// turns false, and every request stamped 3 now fails ConnectionIsCurrent.
void BeginConnection()
{
    g_connection.fetch_add(1);
    // The unit now there tells its own lock (its first full read reads the register).
    ForgetUnitLock();
    g_CurPresetKnown = 0;
    g_DeviceVersionKnown = 0;
}

// The number is recorded before g_Connected is cleared.
void EndConnection()
{
    g_endedConnection = g_connection.load();
    g_Connected = 0;
}

bool ConnectionEnded() { return g_endedConnection.load() == g_connection.load(); }

// Both flags must be 1: after a new connection the old version is not reported, even though
// g_DeviceVersion still holds it.
std::optional<int> ToldDeviceVersion()
{
    if (g_Connected.load() != 1 || g_DeviceVersionKnown.load() != 1)
        return std::nullopt;
    return g_DeviceVersion.load();
}

unsigned CurrentConnection() { return g_connection.load(); }

bool ConnectionIsCurrent(unsigned connection)
{
    // Example: a request stamped 4 holds while g_connection is 4 and g_endedConnection is 3. It
    // stops holding when EndConnection records 4, or when BeginConnection moves the number to 5.
    return connection == g_connection.load() && g_endedConnection.load() != connection;
}

void ForceReconnect() { EndConnection(); }

PresetName GetPresetNameBuf()
{
    std::lock_guard<std::mutex> lock(g_bytesLock);
    return g_presetNameBuf;
}

// A slot out of 0..PRESET_COUNT-1 reads as an empty name, and SetPresetName ignores it.
PresetName GetPresetName(int slot)
{
    std::lock_guard<std::mutex> lock(g_bytesLock);
    if (slot < 0 || slot >= PRESET_COUNT)
        return PresetName{};
    return g_presetNames[slot];
}

void SetPresetName(int slot, const PresetName& name)
{
    std::lock_guard<std::mutex> lock(g_bytesLock);
    if (slot >= 0 && slot < PRESET_COUNT)
        g_presetNames[slot] = name;
}

std::array<std::uint8_t, 20> GetDeviceInfo()
{
    std::lock_guard<std::mutex> lock(g_bytesLock);
    return g_deviceInfo;
}

std::array<std::uint8_t, 25> GetCheckBlock()
{
    std::lock_guard<std::mutex> lock(g_bytesLock);
    return g_checkBlock;
}

void SetCheckBlock(const std::array<std::uint8_t, 25>& block)
{
    std::lock_guard<std::mutex> lock(g_bytesLock);
    g_checkBlock = block;
}

// The buffer takes every reply, but only presets 1..PRESET_COUNT fill a slot: preset 3 goes to
// slot 2, while preset 0 updates only the buffer.
void StorePresetNameReply(int preset, const PresetName& name)
{
    std::lock_guard<std::mutex> lock(g_bytesLock);
    g_presetNameBuf = name;
    if (preset >= 1 && preset <= PRESET_COUNT)
        g_presetNames[preset - 1] = name;
}

void StoreDeviceInfo(const std::array<std::uint8_t, 20>& info)
{
    std::lock_guard<std::mutex> lock(g_bytesLock);
    g_deviceInfo = info;
}

// The byte arrays are cleared together under the lock; the atomics after it are reset one by one.
void ResetLinkResults()
{
    {
        std::lock_guard<std::mutex> lock(g_bytesLock);
        g_presetNameBuf = {};
        g_presetNames = {};
        g_deviceInfo = {};
        g_checkBlock = {};
    }
    g_DeviceId = 0;
    g_DeviceVersion = 0;
    g_DeviceVersionKnown = 0;
    g_PresetLimit = 6;
    g_LockedPresetMask = 0;
    g_CurPresetLocked = 0;
    g_CurPresetKnown = 0;
    for (auto& r : g_PresetNameRcvd)
        r = 0;
    g_PresetNamesChanged = 0;
    g_AckCheckBlock = 0;
    g_AckRecall = 0;
    g_AckPresetName = 0;
    g_AckNameSave = 0;
    g_AckNameWrite = 0;
    g_Ack20 = 0;
    g_Ack21 = 0;
    g_FirmwareAck = 0;
    g_DeviceCmdEcho = -1;
    g_LockEcho = -1;
    g_PasswordHiEcho = -1;
    g_PasswordLoEcho = -1;
    ForgetUnitLock();
}

// The request flags are zeroed here without g_requestLock, which relies on no link thread running,
// as the header requires.
void ResetLinkState()
{
    ResetLinkResults();
    FreeRxBuffer();
    g_hReplySem.Reset();
    g_LinkStop.Clear();
    g_WaitReply = 0;
    g_ReadCursor = 0;
    g_WriteCursor = 0;
    g_MissCount = 0;
    g_LastRxTick = 0;
    g_SilenceMs = kStartSilenceMs;
    g_MaxMiss = kStartMaxMiss;
    g_Connected = 0;
    g_LinkType = LINK_TYPE_HID;
    g_LinkPause = 0;
    g_LinkHeld = 0;
    g_HeartbeatCount = 0;
    g_PresetInTransfer = 0;
    g_RecallAwaited = 0;
    g_NameSaveAwaited = 0;
    for (auto& slot : g_LinkRequest)
        slot = 0;
    SetRunningRequest(0);
}

// Returns 0 when there is no transport.
int IsLinkAlive()
{
    const auto transport = CurrentLinkTransport();
    return transport ? transport->IsAlive() : 0;
}

bool LinkSleep(int ms) { return g_LinkStop.SleepFor(ms); }
