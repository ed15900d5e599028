/*
 * Keeps one instance per user. TryClaim takes the named lock, and Listen then binds a Unix stream
 * socket whose path is derived from the lock's file name. A Qt notifier calls OnIncoming for each
 * connection, which runs the raise callback. A second process only connects and closes through
 * AskFirstToRaise. Release undoes Listen and the claim, and the destructor calls it.
 */
#include "app/single_instance.h"

#include "platform/paths.h"

#include <QSocketNotifier>

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// False when the path does not fit a socket address.
bool MakeAddress(const std::string& path, sockaddr_un* addr)
{
    std::memset(addr, 0, sizeof(*addr));
    addr->sun_family = AF_UNIX;
    // An empty path is refused. The path must also leave room for the terminating zero, which
    // memset has already written.
    if (path.empty() || path.size() >= sizeof(addr->sun_path))
        return false;
    std::memcpy(addr->sun_path, path.c_str(), path.size());
    return true;
}

// Requests count only from processes of the same user.
bool PeerIsThisUser(int fd)
{
    ucred cred{};
    socklen_t len = sizeof(cred);
    // SO_PEERCRED gives the connecting process's credentials; a failed query counts as another
    // user.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == getuid();
}

}  // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() { Release(); }

std::string SingleInstance::SocketPathFor(const std::string& name)
{
    std::string file = NamedLock::FileNameFor(name);
    // Drops the last five characters, the ".lock" ending; for a lock file "x.lock" the socket is
    // RuntimeDir() + "/x.sock".
    file.resize(file.size() - 5);  // ".lock"
    return RuntimeDir() + "/" + file + ".sock";
}

SingleInstance::Claim SingleInstance::TryClaim(const std::string& name)
{
    // A new claim first gives up any earlier lock and socket, so one object holds at most one
    // name.
    Release();
    m_name = name;
    switch (m_lock.TryAcquire(name)) {
    case NamedLock::Result::Acquired:
        return Claim::First;
    case NamedLock::Result::HeldElsewhere:
        return Claim::Running;
    default:
        return Claim::Unguarded;
    }
}

bool SingleInstance::Listen(std::function<void()> onRaise)
{
    // Refuses without the lock or when already listening, so a second Listen does not replace
    // m_fd.
    if (!m_lock.IsHeld() || m_fd >= 0)
        return false;
    sockaddr_un addr;
    const std::string path = SocketPathFor(m_name);
    if (!MakeAddress(path, &addr))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Whoever held the lock before us is gone: a socket left behind is stale.
    ::unlink(path.c_str());
    // Mask 0077 makes bind create the socket file usable by its owner only; the old mask is
    // restored whether or not bind succeeded.
    const mode_t oldMask = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0;
    ::umask(oldMask);
    if (!bound || ::listen(fd, 4) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_onRaise = std::move(onRaise);
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { OnIncoming(); });
    return true;
}

void SingleInstance::OnIncoming()
{
    for (;;) {
        // The socket is non-blocking, so the loop takes every pending connection and returns when
        // accept4 reports none left or fails.
        const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0)
            return;
        // The connection itself is the request; nothing is read from it.
        const bool ours = PeerIsThisUser(client);
        ::close(client);
        // Each accepted connection from this user runs onRaise once, so several quick starts raise
        // the window several times.
        if (ours && m_onRaise)
            m_onRaise();
    }
}

void SingleInstance::Release()
{
    // The notifier goes first, so nothing watches the descriptor while it is closed; the socket
    // file is removed only when this object had bound it.
    m_notifier.reset();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(SocketPathFor(m_name).c_str());
    }
    m_onRaise = nullptr;
    m_lock.Release();
}

bool SingleInstance::AskFirstToRaise(const std::string& name)
{
    sockaddr_un addr;
    if (!MakeAddress(SocketPathFor(name), &addr))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A connection that succeeds is the whole request; nothing is written before the socket is
    // closed.
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return ok;
}
