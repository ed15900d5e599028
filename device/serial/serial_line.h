// The line settings of the unit's serial port, applied to an open terminal device.
#pragma once

// The unit's line: 128000 baud, 8 data bits, no parity, one stop bit.
inline constexpr int SERIAL_BAUD = 128000;

// Sets the line of the open terminal fd: the unit's baud rate and framing, no hardware or
// software flow control, the receiver on, modem lines ignored, and raw bytes both ways (no
// echo, no line editing, no signals, no translation of CR, NL or any other byte, no parity
// marking), so binary frames pass unchanged. Reads return what is there at once.
// False when the device refuses any of it.
bool ConfigureSerialLine(int fd);

// The baud rates the device reports for output and input (for tests); false on failure.
bool ReadSerialBaud(int fd, int* outputBaud, int* inputBaud);
