// The receive entry of every transport: good frames found in the bytes that arrive
// (frame_scanner.h) are decoded (link_reply.h) and applied to the link's state here.
#pragma once

#include "device/protocol/link_reply.h"

#include <atomic>
#include <cstdint>

// Called on the transport's receiving thread with each delivery of raw bytes. The bytes
// wait in the link's receive buffer (a FrameScanner, fed by one transport at a time under
// its lock) until they form good frames.
void OnLinkBytes(int length, const std::uint8_t* bytes);
// The receive buffer: empties it; releases its memory too (at exit, or to start from
// nothing); the bytes it holds.
void ClearRxBuffer();
void FreeRxBuffer();
int RxBufferLength();

// Applies one reply to the tables and flags. Returns true when the reply was taken, which
// releases a waiting sender; false for a reply this program ignores.
bool ApplyLinkReply(const LinkReply& reply);

// While a preset-slot transfer runs, the preset it moves (1..7); block replies and
// acknowledgements for any other preset are ignored. 0 when none runs.
extern std::atomic<int> g_PresetInTransfer;

// The preset the recall and the name store in progress wait on (1..7): their acknowledgement
// counts only when it names that preset. 0 while none waits.
extern std::atomic<int> g_RecallAwaited;
extern std::atomic<int> g_NameSaveAwaited;
