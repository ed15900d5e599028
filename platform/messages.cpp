/*
 * Routes messages to registered targets, each a handler paired with the queue of its owner thread,
 * found by handle in a table guarded by g_targetLock. Posts queue a closure that looks the handle
 * up again when it runs. Sends call the handler directly on the owner thread; from other threads
 * they go through RunOnOwnerThread, which blocks on g_sendWake until the call finishes or the
 * bridge closes. ManualMessageQueue is a deque drained by explicit pumping.
 */
#include "platform/messages.h"

#include <atomic>
#include <memory>
#include <unordered_map>

namespace {

struct Target {
    MessageHandler* handler;
    MessageQueue* queue;
};

std::mutex g_targetLock;
std::unordered_map<HWND, Target> g_targets;
// Each registration takes the next value, so a handle is not handed out twice by this counter.
HWND g_nextHandle = 0x100;

// Blocked cross-thread senders wait on this pair; completion and bridge closure notify it.
std::mutex g_sendLock;
std::condition_variable g_sendWake;
bool g_bridgeClosed = false;
// Mirrors g_bridgeClosed so IsMessageBridgeOpen can read it without taking g_sendLock.
std::atomic<bool> g_bridgeClosedFlag{false};

// Shared by the waiting sender and the queued closure, so either may outlive the other; both
// fields are read and written under g_sendLock.
struct PendingCall {
    bool done = false;
    bool abandoned = false;
};

// The target is copied out under the lock so the handler runs without g_targetLock held, and can
// itself register, unregister or post.
bool LookUp(HWND handle, Target& out)
{
    std::lock_guard<std::mutex> lock(g_targetLock);
    auto it = g_targets.find(handle);
    if (it == g_targets.end())
        return false;
    out = it->second;
    return true;
}

}  // namespace

ManualMessageQueue::ManualMessageQueue() : m_owner(std::this_thread::get_id()) {}

void ManualMessageQueue::Enqueue(std::function<void()> call)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back(std::move(call));
    }
    m_wake.notify_all();
}

bool ManualMessageQueue::IsOwnerThread() const { return std::this_thread::get_id() == m_owner; }

void ManualMessageQueue::SetOwnerThread(std::thread::id id) { m_owner = id; }

int ManualMessageQueue::PumpPending()
{
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Swapping under the lock means calls queued by the running calls wait for the next pump,
        // and Enqueue is not blocked while calls run.
        calls.swap(m_calls);
    }
    int ran = 0;
    for (auto& call : calls) {
        call();
        ++ran;
    }
    return ran;
}

int ManualMessageQueue::WaitAndPump(std::chrono::milliseconds timeout)
{
    {
        std::unique_lock<std::mutex> lock(m_lock);
        // Returns early when a call arrives, otherwise after the timeout; PumpPending then may run
        // none.
        m_wake.wait_for(lock, timeout, [this] { return !m_calls.empty(); });
    }
    return PumpPending();
}

bool ManualMessageQueue::PumpUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    PumpPending();
    while (!pred()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        // Each wait is capped at 5 ms so pred is rechecked even when nothing is queued; a 12 ms
        // timeout waits about 5, 5, then 2 ms.
        WaitAndPump(std::min<std::chrono::milliseconds>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now), std::chrono::milliseconds(5)));
    }
    return true;
}

HWND RegisterMessageTarget(MessageHandler* handler, MessageQueue* queue)
{
    std::lock_guard<std::mutex> lock(g_targetLock);
    HWND handle = g_nextHandle++;
    g_targets[handle] = Target{handler, queue};
    return handle;
}

void UnregisterMessageTarget(HWND handle)
{
    std::lock_guard<std::mutex> lock(g_targetLock);
    g_targets.erase(handle);
}

bool PostMessage(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Target t{};
    if (!LookUp(handle, t))
        return false;
    t.queue->Enqueue([handle, msg, wParam, lParam] {
        // The target may have gone between post and delivery.
        Target now{};
        if (LookUp(handle, now))
            now.handler->HandleMessage(msg, wParam, lParam);
    });
    return true;
}

bool RunOnOwnerThread(MessageQueue& queue, std::function<void()> call)
{
    // Running directly avoids waiting on a queue that only this thread would pump.
    if (queue.IsOwnerThread()) {
        call();
        return true;
    }
    auto state = std::make_shared<PendingCall>();
    {
        std::lock_guard<std::mutex> lock(g_sendLock);
        // Once closed, nothing more is queued; a close after this check still ends the wait below
        // through its predicate.
        if (g_bridgeClosed)
            return false;
    }
    queue.Enqueue([state, call = std::move(call)] {
        {
            std::lock_guard<std::mutex> lock(g_sendLock);
            // Set by a sender that gave up, so a call not yet started is skipped. A call already
            // running finishes regardless.
            if (state->abandoned)
                return;
        }
        call();
        {
            std::lock_guard<std::mutex> lock(g_sendLock);
            state->done = true;
        }
        g_sendWake.notify_all();
    });
    std::unique_lock<std::mutex> lock(g_sendLock);
    g_sendWake.wait(lock, [&] { return state->done || g_bridgeClosed; });
    // done is checked first, so a call that completed counts as run even if the bridge closed at
    // the same time.
    if (!state->done) {
        state->abandoned = true;
        return false;
    }
    return true;
}

LRESULT SendMessage(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Target t{};
    if (!LookUp(handle, t))
        return 0;
    if (t.queue->IsOwnerThread())
        return t.handler->HandleMessage(msg, wParam, lParam);
    // Held in shared ownership so a closure finishing after its sender returned writes to memory
    // that still exists.
    auto result = std::make_shared<LRESULT>(0);
    const bool ran = RunOnOwnerThread(*t.queue, [handle, msg, wParam, lParam, result] {
        Target now{};
        if (LookUp(handle, now))
            *result = now.handler->HandleMessage(msg, wParam, lParam);
    });
    return ran ? *result : 0;
}

LRESULT SendMessageText(HWND handle, UINT msg, WPARAM wParam, std::string text)
{
    Target t{};
    if (!LookUp(handle, t))
        return 0;
    // The copy lives as long as either the sender or the closure holds it, so the pointer passed
    // as lParam stays valid for the handler.
    auto owned = std::make_shared<std::string>(std::move(text));
    if (t.queue->IsOwnerThread())
        return t.handler->HandleMessage(msg, wParam, reinterpret_cast<LPARAM>(owned.get()));
    auto result = std::make_shared<LRESULT>(0);
    const bool ran = RunOnOwnerThread(*t.queue, [handle, msg, wParam, owned, result] {
        Target now{};
        if (LookUp(handle, now))
            *result = now.handler->HandleMessage(msg, wParam, reinterpret_cast<LPARAM>(owned.get()));
    });
    return ran ? *result : 0;
}

void CloseMessageBridge()
{
    {
        std::lock_guard<std::mutex> lock(g_sendLock);
        g_bridgeClosed = true;
        g_bridgeClosedFlag.store(true, std::memory_order_release);
    }
    g_sendWake.notify_all();
}

void OpenMessageBridge()
{
    // Clears the flags only; no one waits for the bridge to open, so nothing is notified.
    std::lock_guard<std::mutex> lock(g_sendLock);
    g_bridgeClosed = false;
    g_bridgeClosedFlag.store(false, std::memory_order_release);
}

bool IsMessageBridgeOpen() { return !g_bridgeClosedFlag.load(std::memory_order_acquire); }
