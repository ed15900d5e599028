/*
 * Reads the system clock once and converts it to local calendar fields with localtime_r, filling
 * every SYSTEMTIME field from that one reading.
 */
#include "device/files/system_time.h"

#include <chrono>
#include <ctime>

SYSTEMTIME LocalTimeNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&secs, &tm);
    SYSTEMTIME t;
    // tm counts years from 1900 and months from 0, so both are shifted: tm_mon 0 becomes wMonth 1.
    t.wYear = static_cast<WORD>(tm.tm_year + 1900);
    t.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    t.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    t.wDay = static_cast<WORD>(tm.tm_mday);
    t.wHour = static_cast<WORD>(tm.tm_hour);
    t.wMinute = static_cast<WORD>(tm.tm_min);
    t.wSecond = static_cast<WORD>(tm.tm_sec);
    // tm has no sub-second field, so milliseconds are the remainder of the same time point's epoch
    // count divided by 1000.
    t.wMilliseconds = static_cast<WORD>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
}
