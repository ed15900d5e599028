// Messages between windows and threads.
//
// A message target is an object with a handler, registered with the queue of the thread
// that owns it and named by a handle. PostMessage queues a message from any thread;
// messages posted to one target arrive in the order they were posted. SendMessage runs the
// handler directly on the owner thread; from another thread it queues the call and blocks
// until the owner has handled it. Closing the bridge (during shut-down) wakes every blocked
// sender with 0 and makes new cross-thread sends return 0 at once, so a stopping worker can
// never deadlock the owner thread. Posts to a handle that is no longer registered are dropped.
//
// A cross-thread SendMessage may be abandoned by a bridge close while the owner still runs
// the handler: wParam and lParam must therefore carry values, never pointers to the
// sender's stack.
#pragma once

#include "platform/win_types.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
};

// Delivers closures on its owner thread, first in first out.
class MessageQueue {
public:
    virtual ~MessageQueue() = default;
    virtual void Enqueue(std::function<void()> call) = 0;  // any thread
    virtual bool IsOwnerThread() const = 0;
};

// A queue pumped by hand; the thread that constructs it owns it. Used by tests and by
// code without an event loop.
class ManualMessageQueue : public MessageQueue {
public:
    ManualMessageQueue();
    void Enqueue(std::function<void()> call) override;
    bool IsOwnerThread() const override;

    // Runs what is queued now (not what those calls queue). Returns how many ran.
    int PumpPending();
    // Waits up to timeout for one call, then pumps. Returns how many ran.
    int WaitAndPump(std::chrono::milliseconds timeout);
    // Pumps until pred() holds or timeout passes; returns pred().
    bool PumpUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout);
    void SetOwnerThread(std::thread::id id);

private:
    std::thread::id m_owner;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_calls;
};

// Registers a target on a queue. Unregister on the owner thread; pending posts are dropped.
HWND RegisterMessageTarget(MessageHandler* handler, MessageQueue* queue);
void UnregisterMessageTarget(HWND handle);

// Returns false when the handle names no target.
bool PostMessage(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam);
// Returns the handler's result; 0 when the handle names no target or the bridge is closed.
LRESULT SendMessage(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam);

// SendMessage with a text: the handler receives lParam = const std::string* to a copy that
// lives for the call, so the sender may be abandoned safely.
LRESULT SendMessageText(HWND handle, UINT msg, WPARAM wParam, std::string text);

// Runs call on the queue's owner thread and waits for it, like a cross-thread SendMessage
// (directly when already on that thread). Returns false when the bridge closed first.
bool RunOnOwnerThread(MessageQueue& queue, std::function<void()> call);

void CloseMessageBridge();
void OpenMessageBridge();
bool IsMessageBridgeOpen();
