// The store's test hook against edits the link thread makes (a file load) while a test sets
// and clears the hook: each edit sees the hook as it was or as it is, never one half-set.
#include "device/params/param_store.h"
#include "support/window_stand_ins.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

TEST(StoreHook, IsSetAndClearedWhileAnotherThreadEdits)
{
    constexpr int kRecord = 300;
    std::atomic<bool> stop{false};
    std::thread editor([&] {
        for (std::uint16_t v = 0; !stop; ++v)
            MarkAndStore(kRecord, v);
    });
    for (int round = 0; round < 200; ++round) {
        // Shared with the hook: an edit may still run a hook it took out before the clear.
        const auto seen = std::make_shared<std::atomic<int>>(0);
        SetStoreHookForTesting([seen](StoreStep step, int number) {
            if (step == StoreStep::EditMarked && number == kRecord)
                ++*seen;
        });
        ASSERT_TRUE(standin::Eventually([&] { return *seen > 0; })) << "round " << round;
        SetStoreHookForTesting(nullptr);
    }
    stop = true;
    editor.join();
    EXPECT_EQ(g_Param[kRecord].dirty, 1);
}

}  // namespace
