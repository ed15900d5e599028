#include "device/link/thread_start.h"

#include <mutex>
#include <system_error>

namespace {
std::mutex g_hookLock;
ThreadStartHook g_hook;
}  // namespace

bool StartLinkThread(std::thread& thread, const char* name, std::function<void()> body)
{
    ThreadStartHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookLock);
        hook = g_hook;
    }
    if (hook && !hook(name))
        return false;
    try {
        thread = std::thread(std::move(body));
    } catch (const std::system_error&) {
        return false;  // no thread: the system's resources are exhausted
    }
    return true;
}

void SetThreadStartHookForTesting(ThreadStartHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookLock);
    g_hook = std::move(hook);
}
