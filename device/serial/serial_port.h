// The unit on a serial port: open and configure the port, a reader thread that hands every
// received byte to the link's receiver, frame writes, and closing.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// 1 while a port is open and its reader runs; the reader's run flag and the serial
// transport's IsAlive.
extern std::atomic<int> g_SerialOpen;

// Closes any open port, opens path (a terminal device that must exist) for this program
// alone, sets the unit's line (raw, 128000 baud, 8N1, no flow control) and starts the
// reader. 1 on success; 0 when any step fails (the port is closed again).
int OpenComPort(const std::string& path);
// Writes one frame and waits until the device took all of it. The bytes written, or 0 when
// no port is open or the write fails.
int SerialWrite(int length, const std::uint8_t* bytes);
// Stops the reader and closes the port; nothing when no port is open. A sender waiting for
// a reply wakes.
void CloseComPort();
// The path of the open port (empty when none).
std::string OpenComPortPath();
