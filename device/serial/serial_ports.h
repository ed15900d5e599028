// The serial ports the system lists, and the order the serial transport tries them in.
#pragma once

#include <functional>
#include <string>
#include <vector>

// At most this many ports are kept.
inline constexpr int SERIAL_MAX_PORTS = 255;

// The ports found, in order, each once (two names of one device count once), at most
// SERIAL_MAX_PORTS of them.
std::vector<std::string> BuildPortList(const std::vector<std::string>& names);

// The terminal devices of the system that stand for a serial port of some hardware
// (ttyUSB, ttyACM, a PCI UART ...), in natural name order; legacy ports without hardware
// behind them are left out.
std::vector<std::string> ListSystemSerialPorts();

// The port list: rebuilt by ScanComPorts; the next port to try is g_ComNext's.
void ScanComPorts();
int ComPortCount();
// The port to try next, advancing the index. When the index has reached the end of the
// list, the list is rebuilt first and the index starts at 0 again; empty when no port is
// listed even then.
std::string NextComPort();
// Whether the last NextComPort took the last listed port.
bool ComPortsExhausted();

// Tests list their own ports; nullptr restores the system's list.
using SerialPortSource = std::function<std::vector<std::string>()>;
void SetSerialPortSourceForTesting(SerialPortSource source);
