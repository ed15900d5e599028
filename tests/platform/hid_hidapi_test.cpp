/*
 * Opening a device path that does not exist through the HID backend must give no handle, report
 * NoDevice and fill in a detail text.
 */
#include "platform/hid_backend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HidapiBackend, OpeningAMissingPathIsNoDevice)
{
    HidOpenResult result = HidOpenResult::Ok;
    std::string detail;
    auto dev = GetHidBackend().Open("/dev/hidraw-does-not-exist", &result, &detail);
    EXPECT_EQ(dev, nullptr);
    EXPECT_EQ(result, HidOpenResult::NoDevice);
    EXPECT_FALSE(detail.empty());
}

}  // namespace
