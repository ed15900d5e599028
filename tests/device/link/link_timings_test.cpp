// The scaling of the link's timings.
#include "device/link/link_timings.h"
#include "device/link/link_transport.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkTimings, ScalingTakesEveryTimeAtItsShareAndNeverToZero)
{
    const LinkTimings real;
    EXPECT_EQ(real.Scale(2000), 2000);
    const LinkTimings quarter = LinkTimings::ScaledTo(25);
    EXPECT_EQ(quarter.retryPauseMs, 500);
    EXPECT_EQ(quarter.ackWaitMs, 500);
    EXPECT_EQ(quarter.resetStepMs, 13);  // 12.5 rounded
    EXPECT_EQ(quarter.fileStepMs, 1);    // 0.25 ms would be no pause at all
    EXPECT_EQ(quarter.slotPauseMs, 300);
    // The transport's waits follow; the miss count is a count, not a time.
    const TransportTimings hid = quarter.Scale(HID_TIMINGS);
    EXPECT_EQ(hid.readWaitMs, 25);
    EXPECT_EQ(hid.writeWaitMs, 200);
    EXPECT_EQ(hid.replyWaitMs, 50);
    EXPECT_EQ(hid.silenceMs, 375);
    EXPECT_EQ(hid.maxMiss, 4);
}

}  // namespace
