// The transport interface's shared rules.
#include "device/link/link_transport.h"
#include "support/frame_tap_transport.h"

#include <gtest/gtest.h>

namespace {

// Each presence word goes through two rules: the transport's own and the one for link type 4. They
// agree on 0, 2 and 0xFFFF and disagree on 1 and 3.
TEST(LinkTransport, HostPresenceRules)
{
    // Only UnitIsFree is called on this transport.
    const FrameTapTransport transport(nullptr, false);
    struct {
        std::uint16_t presence;
        bool free;
        bool freeOnType4;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, false}, {3, false, true}, {0xFFFF, false, false}};
    for (auto c : cases) {
        EXPECT_EQ(transport.UnitIsFree(c.presence), c.free) << c.presence;
        EXPECT_EQ(UnitIsFreeOnLinkType4(c.presence), c.freeOnType4) << c.presence;
    }
}

}  // namespace
