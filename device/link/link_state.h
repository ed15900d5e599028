// Link state shared by the link thread, the reader thread and the windows. Numbers and
// flags are atomic; the byte arrays (names, device information, check block) sit behind
// one small lock and are read and written through the functions below.
#pragma once

#include "device/protocol/link_protocol.h"
#include "platform/clock.h"
#include "platform/reply_semaphore.h"
#include "platform/win_types.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

inline constexpr int LINK_TYPE_SERIAL = 0;
inline constexpr int LINK_TYPE_HID = 1;
inline constexpr int LINK_TYPE_TCP = 2;
inline constexpr int LINK_TYPE_SERIAL_SLOW = 3;
// Any other value is a serial link too; with 4 the unit shows this program's presence as 3.
inline constexpr int LINK_TYPE_SERIAL_PRESENCE3 = 4;

// Connection and miss rule.
extern std::atomic<std::uint64_t> g_LastRxTick;  // tick of the last good frame
extern std::atomic<std::uint8_t> g_MissCount;
extern std::atomic<int> g_SilenceMs;
extern std::atomic<int> g_MaxMiss;
extern std::atomic<int> g_LinkType;
extern std::atomic<std::uint8_t> g_Connected;
extern std::atomic<std::uint8_t> g_LinkRunning;
extern std::atomic<std::uint8_t> g_LinkPause;
// 1 while the poll loop holds between two passes for g_LinkPause: nothing is sent meanwhile.
extern std::atomic<std::uint8_t> g_LinkHeld;

// The main window: receiver of every notification of the link.
extern std::atomic<HWND> g_pMainWnd;
// The command word of the last write echo that named the device command register; -1: none.
extern std::atomic<int> g_DeviceCmdEcho;
// The value of the last write echo that named the lock register; -1: none.
extern std::atomic<int> g_LockEcho;
// The values of the last write echoes that named the two lock password registers; -1: none.
extern std::atomic<int> g_PasswordHiEcho;
extern std::atomic<int> g_PasswordLoEcho;

// Reply pairing: a sender sets g_WaitReply, sends, waits on g_hReplySem.
extern ReplySemaphore g_hReplySem;
extern std::atomic<int> g_WaitReply;
// Raised when the link stops, so every sleep and wait of the link thread ends at once.
extern StopSignal g_LinkStop;

// Cursors of the request builders (link thread).
extern std::atomic<int> g_ReadCursor;
extern std::atomic<int> g_WriteCursor;

// Reply waits and miss rule per transport, set at every connection attempt.
extern std::atomic<int> g_ReadWaitMs;
extern std::atomic<int> g_WriteWaitMs;
extern std::atomic<int> g_ReplyWaitMs;

extern std::atomic<int> g_HeartbeatCount;

// Reply results. An acknowledgement (g_Ack...) takes the command code of the reply it waits
// for when that reply comes; 0 while none came.
extern std::atomic<int> g_DeviceId;
extern std::atomic<int> g_DeviceVersion;
// 1 once the unit of the current connection has told its version (g_DeviceVersion is set
// before it); 0 before, and again from each new connection on.
extern std::atomic<std::uint8_t> g_DeviceVersionKnown;
// The version the connected unit told; none while no unit is connected or before it told.
std::optional<int> ToldDeviceVersion();
extern std::atomic<int> g_PresetLimit;
extern std::atomic<std::uint32_t> g_LockedPresetMask;
extern std::atomic<int> g_CurPresetLocked;
// 1 once this connection had a reply for PARAM_CUR_PRESET (g_CurPresetLocked is its own).
extern std::atomic<int> g_CurPresetKnown;
extern std::atomic<int> g_PresetNameRcvd[PRESET_COUNT + 1];  // indexed by preset 1..7
extern std::atomic<std::uint8_t> g_PresetNamesChanged;
extern std::atomic<int> g_AckCheckBlock;
extern std::atomic<int> g_AckRecall;
extern std::atomic<int> g_AckPresetName;
extern std::atomic<int> g_AckNameSave;
// A whole-machine load's name write: set when the unit acknowledged the name of the preset in
// transfer. Only the commit's own block acknowledgement counts for the commit.
extern std::atomic<int> g_AckNameWrite;
extern std::atomic<int> g_Ack20;
extern std::atomic<int> g_Ack21;
extern std::atomic<int> g_FirmwareAck;

// The last name the unit sent.
PresetName GetPresetNameBuf();
// Name slots 0..6: slot m - 1 holds the name the unit last sent for preset m, and nothing
// else (presets 1..6 are the preset manager's rows; 7 has a slot of its own).
PresetName GetPresetName(int slot);
void SetPresetName(int slot, const PresetName& name);
std::array<std::uint8_t, 20> GetDeviceInfo();
std::array<std::uint8_t, 25> GetCheckBlock();
void SetCheckBlock(const std::array<std::uint8_t, 25>& block);

// Receiver side (reader thread).
void StorePresetNameReply(int preset, const PresetName& name);
void StoreDeviceInfo(const std::array<std::uint8_t, 20>& info);

// The file of the next file request; set by the UI before it raises the slot, which takes it
// (RequestedFilePath).
void SetLinkFilePath(const std::string& path);
std::string GetLinkFilePath();

// Connections. Each probe of a transport's Connect begins one; the miss rule and the main
// window end the current one. A write of an ended connection never brings g_Connected
// back, and the end of one connection never holds back the next.
void BeginConnection();
// Ends the current connection: g_Connected := 0 for good (any thread).
void EndConnection();
bool ConnectionEnded();
// The number of the current connection. A request belongs to the connection that was current
// when the user confirmed it: take the number before the question.
unsigned CurrentConnection();
// True while `connection` is the current connection and it has not ended.
bool ConnectionIsCurrent(unsigned connection);

// The UI's way to have the link connect, identify and read the unit anew.
void ForceReconnect();

// Puts every reply result and name back to its start value (tests and a fresh link).
void ResetLinkResults();
// Puts the whole link back to its start: the reply results and names, the receive buffer,
// the reply pairing and the stop signal, the cursors, the miss rule and the connection, the
// link type, the pause, the heartbeat count, a preset transfer and the request slots. Only
// while no thread of the link runs (tests between cases).
void ResetLinkState();

// 1 when a reply can come at all: on USB HID, while the reader thread runs.
int IsLinkAlive();

// Sleeps of the link thread: they end early when the link stops. Returns false then.
bool LinkSleep(int ms);
