// Tests: the system refuses the first starts of one named thread of the link, as it does
// when a process has no room for another thread; later starts go ahead. The hook is removed
// when the object goes away.
#pragma once

#include "device/link/thread_start.h"

#include <atomic>
#include <dirent.h>
#include <memory>
#include <string>
#include <utility>

class RefusedThreads {
public:
    RefusedThreads(std::string name, int times) : m_asked(std::make_shared<std::atomic<int>>(0))
    {
        // The hook holds its own count, so a start asked for after this object is gone
        // (a test that failed early) finds it still there.
        SetThreadStartHookForTesting([name = std::move(name), times, asked = m_asked](const char* thread) {
            return name != thread || ++*asked > times;
        });
    }
    ~RefusedThreads() { SetThreadStartHookForTesting(nullptr); }
    RefusedThreads(const RefusedThreads&) = delete;
    RefusedThreads& operator=(const RefusedThreads&) = delete;

    // Starts of the named thread asked for so far (refused or not).
    int Asked() const { return m_asked->load(); }

private:
    std::shared_ptr<std::atomic<int>> m_asked;
};

// The descriptors this process holds: a refused start must give back what it took.
inline int OpenDescriptorCount()
{
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir) != nullptr)
            ++count;
        ::closedir(dir);
    }
    return count;
}
