/*
 * Starts a link thread unless a test hook refuses its name, and returns false instead of throwing
 * when the system cannot create the thread.
 */
#include "device/link/thread_start.h"

#include "platform/guarded.h"

#include <system_error>

namespace {
Guarded<ThreadStartHook> g_hook;
}  // namespace

bool StartLinkThread(std::thread& thread, const char* name, std::function<void()> body)
{
    const ThreadStartHook hook = g_hook.Get();
    if (hook && !hook(name))
        return false;
    try {
        thread = std::thread(std::move(body));
    } catch (const std::system_error&) {
        return false;  // no thread: the system's resources are exhausted
    }
    return true;
}

void SetThreadStartHookForTesting(ThreadStartHook hook) { g_hook.Set(std::move(hook)); }
