/*
 * Lock file names built from unit names must contain no slash and must not start with a dot. Each
 * ends in .lock; slashes and a leading dot are percent-encoded, and an empty name gets an encoding
 * of its own.
 */
#include "platform/named_lock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NamedLockNames, CannotEscapeTheLockFolder)
{
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"HID_VID_4084_PID_4357", "HID_VID_4084_PID_4357.lock"},
        {"../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd.lock"},
        {"/dev/hidraw3", "%2Fdev%2Fhidraw3.lock"},
        {"", "%00.lock"},
    };
    for (const auto& c : cases) {
        const std::string f = NamedLock::FileNameFor(c.name);
        EXPECT_EQ(f.find('/'), std::string::npos) << c.name;
        EXPECT_NE(f.rfind(".", 0), 0u) << "hidden or dot-dot name for " << c.name;
        EXPECT_EQ(f, c.file);
    }
}

}  // namespace
