// The receive entry of every transport: finds good frames in the bytes that arrive and
// applies each reply to the tables.
#pragma once

#include <atomic>
#include <cstdint>

// Called on the transport's receiving thread with each delivery of raw bytes.
void OnLinkBytes(int length, const std::uint8_t* bytes);

// Applies one good frame (start byte, length byte L, command, payload; `length` = L bytes,
// CRC not included). Exposed for the receiver's tests.
void DispatchLinkFrame(const std::uint8_t* frame, int length);

// While a preset-slot transfer runs, the preset it moves (1..7); block replies and
// acknowledgements for any other preset are ignored. 0 when none runs.
extern std::atomic<int> g_PresetInTransfer;
