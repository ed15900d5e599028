// USB HID access as the link sees it: enumerate by vendor and product id, open a device
// path, and move 65-byte reports (byte 0 the report id, bytes 1..64 data) in both
// directions. The real backend is hidapi (hidraw); the simulated unit of the tests plugs
// in behind the same interface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr int HID_REPORT_SIZE = 65;

struct HidDeviceInfo {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::string serialNumber;
    std::string product;
    int interfaceNumber = -1;
};

enum class HidOpenResult { Ok, NoDevice, NoPermission, Failed };

class HidDevice {
public:
    virtual ~HidDevice() = default;
    // Sends one report of len bytes (report id first). Returns the bytes written, or -1.
    virtual int WriteReport(const std::uint8_t* report, int len) = 0;
    // Reads one report into buf (HID_REPORT_SIZE bytes, report id first). Returns the byte
    // count including the report id, 0 when nothing came within timeoutMs, -1 on failure.
    virtual int ReadReport(std::uint8_t* buf, int timeoutMs) = 0;
};

class HidBackend {
public:
    virtual ~HidBackend() = default;
    virtual std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) = 0;
    // On failure returns nullptr, with the reason in result and the system's text in detail.
    virtual std::unique_ptr<HidDevice> Open(const std::string& path, HidOpenResult* result, std::string* detail) = 0;
};

// The backend the link uses: hidapi unless a test installed another.
HidBackend& GetHidBackend();
// Installs a backend (tests: the simulated unit); nullptr restores hidapi.
void SetHidBackend(HidBackend* backend);
