/*
 * Keeps two handles opened on the same HID device path, one for reading and one for writing,
 * behind one mutex. Reads and writes do nothing until OpenDevice succeeds. ReadReport copies the
 * read handle under the lock and reads without holding it, so a waiting read does not block writes
 * or closing.
 */
#include "device/hid/hid_io.h"

CHidIO::~CHidIO() { CloseAll(); }

int CHidIO::OpenDevice()
{
    HidBackend& backend = GetHidBackend();
    const auto found = backend.Enumerate(HID_VENDOR_ID, HID_PRODUCT_ID);
    std::shared_ptr<HidDevice> read, write;
    HidOpenResult result = HidOpenResult::NoDevice;
    // Only the first entry with matching ids is tried; the loop stops there even when opening it
    // fails.
    for (const auto& info : found) {
        if (info.vendorId != HID_VENDOR_ID || info.productId != HID_PRODUCT_ID)
            continue;
        read = backend.Open(info.path, &result, nullptr);
        if (read)
            write = backend.Open(info.path, &result, nullptr);
        break;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    // On failure the backend's result is kept for LastOpenResult, and the handles already held
    // stay in place.
    m_lastOpen = read && write ? HidOpenResult::Ok : result;
    if (!read || !write)
        return 0;
    m_read = std::move(read);
    m_write = std::move(write);
    return 1;
}

int CHidIO::ReadReport(std::uint8_t* buffer, int* count, int timeoutMs)
{
    *count = 0;
    std::shared_ptr<HidDevice> dev;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        dev = m_read;
    }
    if (!dev)
        return -1;
    const int n = dev->ReadReport(buffer, timeoutMs);
    if (n < 0)
        return -1;
    *count = n;
    // Returns -1 with no handle or on a read error, 0 when no bytes came, 1 when count bytes were
    // read.
    return n > 0 ? 1 : 0;
}

int CHidIO::WriteReport(const std::uint8_t* report, int* count)
{
    *count = 0;
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_write)
        return 0;
    // The lock is held through the write, so CloseWrite and CloseAll wait until it ends.
    const int n = m_write->WriteReport(report, HID_REPORT_SIZE);
    if (n <= 0)
        return 0;
    *count = n;
    return 1;
}

void CHidIO::CloseWrite()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_write.reset();
}

void CHidIO::CloseAll()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_write.reset();
    m_read.reset();
}

HidOpenResult CHidIO::LastOpenResult() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastOpen;
}
