// Frames to the unit's WiFi module over one TCP connection, with a reader thread that hands
// every received byte to the link's receiver.
#pragma once

#include <cstdint>

// A new connection to g_DeviceIp:g_TcpPort (the previous one is closed and its reader
// waited for) and a new reader. 0 when connected, else the socket error (also when no unit
// address is known), or EAGAIN when the system refused the reader (the connection is
// closed again).
int TcpConnect();
// Sends one whole frame; a send that fails closes the connection. False then.
bool TcpSend(const std::uint8_t* bytes, int length);
// Shuts the connection down so its reader wakes and ends (any thread).
void CloseTcp();
// Closes the connection and waits for its reader (the link thread has ended).
void ReleaseTcp();
// 1 while the reader runs: a reply can come.
int IsTcpReaderRunning();
// The unit has been silent: up to three new connections, then up to five probe reads of
// parameter 0 until one is answered.
void TcpReconnectAndPing();
