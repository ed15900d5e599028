/*
 * Implements process-wide named locks: a name maps to an escaped file name in RuntimeDir, and
 * TryAcquire opens that file and takes a non-blocking exclusive flock on it. The descriptor kept
 * in m_fd is the lock, and closing it in Release or the destructor frees it.
 */
#include "platform/named_lock.h"

#include "platform/paths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

NamedLock::NamedLock() = default;
NamedLock::~NamedLock() { Release(); }

std::string NamedLock::FileNameFor(const std::string& name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        // Slashes and other bytes become %XX, so "a/b" gives "a%2Fb". A dot is escaped only at the
        // start, so "..x" gives "%2E.x".
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || (c == '.' && !out.empty());
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (out.empty())
        out = "%00";
    return out + ".lock";
}

std::string NamedLock::PathFor(const std::string& name) { return RuntimeDir() + "/" + FileNameFor(name); }

NamedLock::Result NamedLock::TryAcquire(const std::string& name)
{
    // The object holds at most one lock; the previous one is dropped even when this attempt fails.
    Release();
    // The lock folder falls back to the per-user folder, which the first lock may create.
    const std::string folder = RuntimeDir();
    if (folder.empty() || !CreateFolderWithParents(folder, 0700))
        return Result::Failed;
    const std::string path = folder + "/" + FileNameFor(name);
    int fd;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return Result::Failed;
    int rc;
    // Each call opens its own descriptor, so a second NamedLock in the same process is refused as
    // well.
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        m_fd = fd;
        return Result::Acquired;
    }
    // errno is saved before close can change it.
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
}

void NamedLock::Release()
{
    if (m_fd >= 0) {
        ::close(m_fd);  // frees the lock
        m_fd = -1;
    }
}

bool NamedLock::IsHeld() const { return m_fd >= 0; }
