/*
 * Provides reads and writes of whole files on POSIX calls. ReadWholeFile opens without blocking,
 * accepts only regular files and grows its buffer up to a cap. WriteFileAtomically follows
 * symbolic links through ResolveLinks and checks the target with CanReplaceFile. It then writes to
 * a hidden temporary file in the same folder, syncs it and renames it over the target. The mode of
 * the temporary file comes from the old target or from the umask, and ignoring SIGXFSZ turns an
 * oversized write into a plain failure.
 */
#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The process's file-creation mask, read without changing it.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            unsigned mask = 0;
            // The mask is octal after the six characters of "Umask:", and %o skips the blanks
            // before it.
            if (std::sscanf(line.c_str() + 6, "%o", &mask) == 1)
                return static_cast<mode_t>(mask & 0777);
        }
    }
    // The usual default is used when the status file or its Umask line cannot be read.
    return 022;
}

// A write past the file-size limit must fail like any other write instead of ending the
// program: SIGXFSZ is ignored unless someone installed a handler for it.
void IgnoreFileSizeSignal()
{
    static std::once_flag once;
    // The check runs once per process, at the first atomic write.
    std::call_once(once, [] {
        struct sigaction current {};
        if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
            !(current.sa_flags & SA_SIGINFO))
            ::signal(SIGXFSZ, SIG_IGN);
    });
}

std::string FolderOf(const std::string& path)
{
    // The result keeps the trailing slash, so "a/b/c" gives "a/b/" and "/x" gives "/". A name
    // without a slash gives an empty string.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Permission bits without any write bit: a read-only file, whoever asks.
bool IsReadOnly(const struct stat& st) { return (st.st_mode & 0222) == 0; }

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    // Loops because write may store fewer bytes than asked.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A write interrupted by a signal is retried.
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write that stores nothing counts as a failure, so the loop cannot spin forever.
        if (n == 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

ReadResult ReadWholeFile(const std::string& path, std::size_t maxSize, std::vector<std::uint8_t>& out, int* fd)
{
    int local = -1;
    // A caller passing fd sees the descriptor while the read runs; otherwise a local copy holds
    // it.
    int& handle = fd ? *fd : local;
    // Non-blocking so that a pipe never stalls the open; only regular files are read.
    handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (handle < 0)
        return ReadResult::CannotOpen;
    struct stat st {};
    ReadResult result = ReadResult::Ok;
    std::vector<std::uint8_t> bytes;
    // Folders, devices and pipes are refused here, after the non-blocking open has returned at
    // once.
    if (::fstat(handle, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = ReadResult::CannotOpen;
    } else if (static_cast<std::uint64_t>(st.st_size) > maxSize) {
        result = ReadResult::TooLarge;
    } else {
        // Read to the end even if the file grew or shrank since fstat, never past the cap.
        bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t got = 0;
        for (;;) {
            if (got == bytes.size()) {
                // Growth stops at maxSize + 1 bytes. With maxSize 100 and st_size 10, the buffer
                // goes 11, 22, 44, 88, then 101, and filling those 101 bytes gives TooLarge.
                if (bytes.size() > maxSize) {
                    result = ReadResult::TooLarge;
                    break;
                }
                bytes.resize(std::min(maxSize + 1, bytes.size() * 2));
            }
            const ssize_t n = ::read(handle, bytes.data() + got, bytes.size() - got);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                result = ReadResult::CannotOpen;
                break;
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        // Checks once more that the bytes kept stay within the cap.
        if (result == ReadResult::Ok && got > maxSize)
            result = ReadResult::TooLarge;
        bytes.resize(got);
    }
    ::close(handle);
    // The descriptor is closed on every path after a successful open, and *fd reads -1 afterwards.
    handle = -1;
    // On any other result, out keeps its earlier contents.
    if (result == ReadResult::Ok)
        out = std::move(bytes);
    return result;
}

std::string ResolveLinks(const std::string& path)
{
    std::string at = path;
    // Gives up after 40 links, which also ends a loop of links.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A missing entry also ends the walk, so a dangling link resolves to the path it names.
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        // A size of 0, as some special links report, gets a 256-byte buffer. The extra byte
        // detects a target that is longer than expected.
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        // A result that fills the buffer means the link changed size since lstat, so the path
        // counts as unreadable.
        if (n < 0 || static_cast<std::size_t>(n) >= target.size())
            return {};
        target.resize(static_cast<std::size_t>(n));
        if (target.empty())
            return {};
        // A relative target is joined to the link's own folder: "/a/b/link" pointing to "../c"
        // gives "/a/b/../c".
        at = target.front() == '/' ? target : FolderOf(at) + target;
    }
    return {};  // a loop of links
}

bool CanReplaceFile(const std::string& path)
{
    const std::string target = ResolveLinks(path);
    if (target.empty())
        return false;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        // AT_EACCESS checks with the effective user and group. A target that has no write bit at
        // all is refused even when that check would pass.
        if (!S_ISREG(st.st_mode) || IsReadOnly(st) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return false;
    } else if (errno != ENOENT) {
        // Only an absent target may be created; any other stat failure refuses.
        return false;
    }
    const std::string folder = FolderOf(target);
    // The folder must be writable and searchable for the temporary file and the rename. A bare
    // name means the current folder.
    return ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    if (path.empty())
        return false;
    // Through a symbolic link the link's target is written; the link stays.
    const std::string target = ResolveLinks(path);
    // CanReplaceFile resolves the path again, and an already resolved path resolves to itself.
    if (target.empty() || !CanReplaceFile(target))
        return false;
    const std::string folder = FolderOf(target);
    const std::string base = target.substr(folder.size());
    // A path ending in '/' names no file.
    if (base.empty())
        return false;

    IgnoreFileSizeSignal();
    // The temporary file sits next to the target so the rename stays on one filesystem. mkostemp
    // replaces the XXXXXX and creates the file with mode 0600.
    std::string temp = folder + "." + base + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;

    struct stat st {};
    // An existing file keeps all its mode bits, set-id and sticky bits included. A new file gets
    // 0666 less the umask, as open would give it.
    const mode_t mode =
        (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
    bool ok = ::fchmod(fd, mode) == 0;
    ok = ok && WriteAll(fd, bytes.data(), bytes.size());
    ok = ok && ::fsync(fd) == 0;
    // close runs even after an earlier failure, so the descriptor is released. A close error, such
    // as a delayed write error, also fails the write.
    ok = (::close(fd) == 0) && ok;
    // rename replaces the target in one step, so readers see either the old file or the new one.
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    // After a successful rename the temporary name no longer exists, so only failures remove it.
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}
