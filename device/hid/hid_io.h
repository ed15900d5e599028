// The unit's USB HID device: finds it (vendor 0x4084, product 0x4357), holds separate read
// and write handles, and moves 65-byte reports.
#pragma once

#include "platform/hid_backend.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

inline constexpr std::uint16_t HID_VENDOR_ID = 0x4084;
inline constexpr std::uint16_t HID_PRODUCT_ID = 0x4357;

class CHidIO {
public:
    virtual ~CHidIO();

    // Finds the first interface of the unit and opens it for reading and for writing.
    // 1 = opened, 0 = not found or not opened (see LastOpenResult()).
    int OpenDevice();
    // 1 = a report was read (count holds its byte count), 0 = nothing within timeoutMs,
    // -1 = the read failed (the unit is gone or the handle was closed).
    int ReadReport(std::uint8_t* buffer, int* count, int timeoutMs);
    // 1 = written (count holds the byte count), 0 = failed.
    int WriteReport(const std::uint8_t* report, int* count);
    // Closes the write handle; the read handle stays until the reader lets go of it.
    void CloseWrite();
    void CloseAll();

    HidOpenResult LastOpenResult() const;

private:
    mutable std::mutex m_lock;
    std::shared_ptr<HidDevice> m_read;
    std::shared_ptr<HidDevice> m_write;
    HidOpenResult m_lastOpen = HidOpenResult::NoDevice;
};
