// hidapi (hidraw) behind the HID backend interface.
#include "platform/hid_backend.h"

#include <hidapi/hidapi.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <unistd.h>

namespace {

// Characters outside ASCII become '?', and a null string gives an empty result.
std::string Narrow(const wchar_t* w)
{
    std::string out;
    if (!w)
        return out;
    for (; *w; ++w)
        out += (*w < 0x80) ? static_cast<char>(*w) : '?';
    return out;
}

void EnsureInit()
{
    static std::once_flag once;
    // hid_init runs once per process, before the first enumeration or open.
    std::call_once(once, [] { hid_init(); });
}

class HidapiDevice : public HidDevice {
public:
    // Takes ownership of the handle and closes it when destroyed.
    explicit HidapiDevice(hid_device* dev) : m_dev(dev) {}
    ~HidapiDevice() override { hid_close(m_dev); }

    int WriteReport(const std::uint8_t* report, int len) override
    {
        // hidapi takes the report id as the first byte, like the reports of the link.
        const int n = hid_write(m_dev, report, static_cast<size_t>(len));
        // Every hidapi error becomes -1, as the interface promises.
        return n < 0 ? -1 : n;
    }

    int ReadReport(std::uint8_t* buf, int timeoutMs) override
    {
        // The unit uses unnumbered reports: hidraw hands over the 64 data bytes without a
        // report id, so it is put back in front.
        std::memset(buf, 0, HID_REPORT_SIZE);
        const int n = hid_read_timeout(m_dev, buf + 1, HID_REPORT_SIZE - 1, timeoutMs);
        if (n < 0)
            return -1;
        if (n == 0)
            return 0;
        // The count includes the report id byte, so 64 data bytes give 65.
        return n + 1;
    }

private:
    hid_device* m_dev;
};

class HidapiBackend : public HidBackend {
public:
    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override
    {
        EnsureInit();
        std::vector<HidDeviceInfo> found;
        // Each entry is copied out before hid_free_enumeration releases the list.
        hid_device_info* list = hid_enumerate(vendorId, productId);
        for (hid_device_info* d = list; d; d = d->next) {
            HidDeviceInfo info;
            // A null path becomes an empty one.
            info.path = d->path ? d->path : "";
            info.vendorId = d->vendor_id;
            info.productId = d->product_id;
            info.serialNumber = Narrow(d->serial_number);
            info.product = Narrow(d->product_string);
            info.interfaceNumber = d->interface_number;
            found.push_back(std::move(info));
        }
        hid_free_enumeration(list);
        return found;
    }

    std::unique_ptr<HidDevice> Open(const std::string& path, HidOpenResult* result, std::string* detail) override
    {
        EnsureInit();
        // Tell a missing node from one the user may not open, so the user learns which.
        if (::access(path.c_str(), F_OK) != 0) {
            if (result)
                *result = HidOpenResult::NoDevice;
            if (detail)
                *detail = std::strerror(errno);
            return nullptr;
        }
        // Only EACCES counts as a permission problem here; any other access error lets
        // hid_open_path decide.
        if (::access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES) {
            if (result)
                *result = HidOpenResult::NoPermission;
            if (detail)
                *detail = std::strerror(EACCES);
            return nullptr;
        }
        hid_device* dev = hid_open_path(path.c_str());
        if (!dev) {
            // errno is taken at once, before any other call can change it.
            const int err = errno;
            if (result)
                *result = (err == EACCES || err == EPERM)    ? HidOpenResult::NoPermission
                          : (err == ENOENT || err == ENODEV) ? HidOpenResult::NoDevice
                                                             : HidOpenResult::Failed;
            // hid_error(nullptr) reports the library's last global error, and Narrow accepts a
            // null result.
            if (detail)
                *detail = Narrow(hid_error(nullptr));
            return nullptr;
        }
        if (result)
            *result = HidOpenResult::Ok;
        return std::make_unique<HidapiDevice>(dev);
    }
};

// The default backend, used whenever no other one is installed.
HidapiBackend g_hidapi;
// The installed backend is not owned here and must outlive its use. nullptr selects g_hidapi.
std::atomic<HidBackend*> g_backend{nullptr};

}  // namespace

HidBackend& GetHidBackend()
{
    HidBackend* b = g_backend.load(std::memory_order_acquire);
    return b ? *b : g_hidapi;
}

void SetHidBackend(HidBackend* backend) { g_backend.store(backend, std::memory_order_release); }
