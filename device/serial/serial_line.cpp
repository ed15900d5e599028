/*
 * Puts an open terminal descriptor into raw 8N1 mode at SERIAL_BAUD through the termios2 ioctls,
 * then reads the settings back to check that the framing and raw mode held; a second function
 * reports the speeds the driver now holds.
 */
#include "device/serial/serial_line.h"

// termios2 carries any baud rate (BOTHER); <termios.h> cannot be included beside it.
#include <asm/ioctls.h>
#include <asm/termbits.h>

extern "C" int ioctl(int fd, unsigned long request, ...);

bool ConfigureSerialLine(int fd)
{
    struct termios2 tio {};
    if (ioctl(fd, TCGETS2, &tio) != 0)
        return false;

    tio.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                                          IXANY | INPCK | IUCLC | IMAXBEL);
    tio.c_iflag |= IGNPAR;
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
    // Clearing CBAUD for output and, shifted by IBSHIFT, for input removes any preset speed code,
    // so that BOTHER below makes the driver take c_ospeed and c_ispeed as plain numbers.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CBAUD | (CBAUD << IBSHIFT));
    tio.c_cflag |= CS8 | CREAD | CLOCAL | BOTHER | (BOTHER << IBSHIFT);
    tio.c_ispeed = SERIAL_BAUD;
    tio.c_ospeed = SERIAL_BAUD;
    // With VMIN and VTIME both 0, read returns at once with whatever is queued, or 0 when nothing
    // is.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (ioctl(fd, TCSETS2, &tio) != 0)
        return false;

    // Read back: a driver may take the call and keep another setting.
    struct termios2 now {};
    if (ioctl(fd, TCGETS2, &now) != 0)
        return false;
    const tcflag_t framing = CSIZE | PARENB | CSTOPB | CRTSCTS;
    // Only framing, flow control and raw mode are checked, not the speed: a driver that reports
    // CS7 gives CS7 != CS8 here, and so false.
    return (now.c_cflag & framing) == CS8 && (now.c_lflag & (ICANON | ECHO)) == 0 && (now.c_oflag & OPOST) == 0;
}

bool ReadSerialBaud(int fd, int* outputBaud, int* inputBaud)
{
    // The outputs are written only after TCGETS2 succeeds; the pointers are not checked.
    struct termios2 tio {};
    if (ioctl(fd, TCGETS2, &tio) != 0)
        return false;
    *outputBaud = static_cast<int>(tio.c_ospeed);
    *inputBaud = static_cast<int>(tio.c_ispeed);
    return true;
}
