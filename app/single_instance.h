// One program per user session: a lock file in the runtime folder (the kernel frees it when
// the program dies, so a crash leaves no stale lock) and a local socket beside it by which
// a second start asks the first to come to the front.
#pragma once

#include "platform/named_lock.h"

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

class SingleInstance {
public:
    enum class Claim {
        First,      // this process holds the lock
        Running,    // another process holds it
        Unguarded,  // the lock could not be taken at all: start without the guard
    };

    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Claim TryClaim(const std::string& name);
    // Only after Claim::First: accepts raise requests on the calling thread's event loop and
    // runs onRaise for each one from a process of the same user. False when the socket
    // cannot be made (the program runs on without it).
    bool Listen(std::function<void()> onRaise);
    // Stops listening, removes the socket and frees the lock.
    void Release();

    // A second start: asks the instance holding `name` to come to the front. True when the
    // request reached it.
    static bool AskFirstToRaise(const std::string& name);
    // The socket's path for a name (in the runtime folder).
    static std::string SocketPathFor(const std::string& name);

private:
    void OnIncoming();

    NamedLock m_lock;
    std::string m_name;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_onRaise;
};
