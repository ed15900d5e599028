/*
 * Tests the cross-thread message layer and its helpers. A handler is registered with a manually
 * pumped queue and gets a handle. PostMessage from any thread queues a call, while SendMessage
 * runs at once on the owning thread or blocks until the owner pumps; closing the bridge releases
 * blocked senders. Further tests cover the reply semaphore, the stop signal's interruptible sleep
 * and the replaceable millisecond clock.
 */
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/reply_semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Records each message and the thread it ran on. It returns msg*1000+l so a send's result shows
// which call produced it: message 7 with l 5 gives 7005.
struct Recorder : MessageHandler {
    std::vector<std::pair<UINT, LPARAM>> seen;
    std::thread::id lastThread;
    LRESULT HandleMessage(UINT msg, WPARAM, LPARAM l) override
    {
        seen.emplace_back(msg, l);
        lastThread = std::this_thread::get_id();
        return static_cast<LRESULT>(msg) * 1000 + l;
    }
};

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenMessageBridge();
        handle = RegisterMessageTarget(&target, &queue);
    }
    // The handle is unregistered first, then the bridge is reopened, because one test closes it.
    void TearDown() override
    {
        UnregisterMessageTarget(handle);
        OpenMessageBridge();
    }
    ManualMessageQueue queue;
    Recorder target;
    HWND handle = 0;
};

// Four threads each post 500 messages, each thread using its own message number. lParam counts up
// within a sender, so after one pump each sender's values must run 0, 1, 2 and so on. Senders may
// still interleave with each other.
TEST_F(MessagesTest, PostsFromManyThreadsArriveInOrderPerSender)
{
    constexpr int kPerThread = 500;
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t)
        senders.emplace_back([this, t] {
            for (int i = 0; i < kPerThread; ++i)
                ASSERT_TRUE(PostMessage(handle, WM_USER + 1 + t, 0, i));
        });
    for (auto& s : senders)
        s.join();
    queue.PumpPending();
    ASSERT_EQ(target.seen.size(), 4u * kPerThread);
    std::vector<LPARAM> last(4, -1);
    for (auto [msg, l] : target.seen) {
        const int t = static_cast<int>(msg - WM_USER - 1);
        EXPECT_EQ(l, last[t] + 1) << "posts of one sender out of order";
        last[t] = l;
    }
    // Every post ran on the thread that pumped the queue, not on the thread that posted it.
    EXPECT_EQ(target.lastThread, std::this_thread::get_id());
}

TEST_F(MessagesTest, SendOnOwnerThreadRunsDirectly)
{
    EXPECT_EQ(SendMessage(handle, 7, 0, 5), 7005);
    ASSERT_EQ(target.seen.size(), 1u);
}

TEST_F(MessagesTest, CrossThreadSendBlocksUntilHandledOnOwner)
{
    // The send is made from another thread, so it must still be pending after 50 ms and finish
    // only once this thread pumps.
    auto result = std::async(std::launch::async, [this] { return SendMessage(handle, 9, 0, 3); });
    EXPECT_EQ(result.wait_for(50ms), std::future_status::timeout) << "sender returned before the owner pumped";
    ASSERT_TRUE(queue.PumpUntil([&] { return !target.seen.empty(); }, 2s));
    EXPECT_EQ(result.get(), 9003);
    EXPECT_EQ(target.lastThread, std::this_thread::get_id());
}

TEST_F(MessagesTest, ClosingTheBridgeWakesABlockedSenderWithZero)
{
    auto result = std::async(std::launch::async, [this] { return SendMessage(handle, 9, 0, 3); });
    ASSERT_EQ(result.wait_for(50ms), std::future_status::timeout);
    CloseMessageBridge();
    ASSERT_EQ(result.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(result.get(), 0);
    // The abandoned call is not run when the owner pumps later.
    queue.PumpPending();
    EXPECT_TRUE(target.seen.empty());
    // New cross-thread sends return at once; posts still queue.
    auto again = std::async(std::launch::async, [this] { return SendMessage(handle, 9, 0, 3); });
    ASSERT_EQ(again.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(again.get(), 0);
    EXPECT_TRUE(PostMessage(handle, 1, 0, 0));
}

// A post queued before unregistering is dropped when pumped. After that, posts to the handle fail,
// sends return 0, and handle 0 is refused.
TEST_F(MessagesTest, DeadHandlesTakeNothing)
{
    EXPECT_TRUE(PostMessage(handle, 1, 0, 1));
    UnregisterMessageTarget(handle);
    queue.PumpPending();
    EXPECT_TRUE(target.seen.empty()) << "a post queued before unregistering reached a gone target";
    EXPECT_FALSE(PostMessage(handle, 1, 0, 2));
    EXPECT_EQ(SendMessage(handle, 1, 0, 2), 0);
    EXPECT_FALSE(PostMessage(0, 1, 0, 2));
}

// Several releases before a wait leave one permit: the first zero-timeout wait succeeds and the
// second fails.
TEST(ReplySemaphore, SaturatesAtOne)
{
    ReplySemaphore sem;
    sem.Release();
    sem.Release();
    sem.Release();
    EXPECT_TRUE(sem.Wait(0));
    EXPECT_FALSE(sem.Wait(0)) << "extra releases counted up";
}

// A 30 ms wait with no release times out after at least 25 ms. A release from another thread then
// ends a 5 s wait early.
TEST(ReplySemaphore, TimedWaitEndsOnReleaseOrTimeout)
{
    ReplySemaphore sem;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(sem.Wait(30));
    EXPECT_GE(std::chrono::steady_clock::now() - t0, 25ms);
    std::thread releaser([&] {
        std::this_thread::sleep_for(20ms);
        sem.Release();
    });
    EXPECT_TRUE(sem.Wait(5000));
    releaser.join();
}

// SleepFor returns true when it slept the whole time and false when the signal was raised. A
// raised signal stays raised until Clear.
TEST(StopSignal, SleepWakesWhenRaised)
{
    StopSignal stop;
    EXPECT_TRUE(stop.SleepFor(5));
    std::thread raiser([&] {
        std::this_thread::sleep_for(20ms);
        stop.Raise();
    });
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(stop.SleepFor(10000));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 5s);
    raiser.join();
    EXPECT_FALSE(stop.SleepFor(1000)) << "a raised signal must not sleep at all";
    stop.Clear();
    EXPECT_TRUE(stop.SleepFor(1));
}

// Fake tick source for the clock test, read atomically.
std::atomic<std::uint64_t> g_fakeNow{0};
std::uint64_t FakeNow() { return g_fakeNow.load(); }

TEST(Clock, IsMonotonicAndReplaceable)
{
    const auto a = TickMs();
    std::this_thread::sleep_for(5ms);
    EXPECT_GE(TickMs(), a + 4);
    g_fakeNow = 0xFFFFFFFFull + 10;  // past where a 32-bit tick would wrap
    SetTickSource(&FakeNow);
    EXPECT_EQ(TickMs(), 0xFFFFFFFFull + 10);
    SetTickSource(nullptr);
    // With the source reset, TickMs reads the real clock again, which is below the fake value.
    EXPECT_LT(TickMs(), 0xFFFFFFFFull);
}

}  // namespace
