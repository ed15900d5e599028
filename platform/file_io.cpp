#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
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
            if (std::sscanf(line.c_str() + 6, "%o", &mask) == 1)
                return static_cast<mode_t>(mask & 0777);
        }
    }
    return 022;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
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
    int& handle = fd ? *fd : local;
    // Non-blocking so that a pipe never stalls the open; only regular files are read.
    handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (handle < 0)
        return ReadResult::CannotOpen;
    struct stat st {};
    ReadResult result = ReadResult::Ok;
    std::vector<std::uint8_t> bytes;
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
        if (result == ReadResult::Ok && got > maxSize)
            result = ReadResult::TooLarge;
        bytes.resize(got);
    }
    ::close(handle);
    handle = -1;
    if (result == ReadResult::Ok)
        out = std::move(bytes);
    return result;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    if (path.empty())
        return false;
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty())
        return false;

    std::string temp = folder + "." + base + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;

    struct stat st {};
    const mode_t mode = (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ? (st.st_mode & 07777)
                                                                                : (0666 & ~CurrentUmask());
    bool ok = ::fchmod(fd, mode) == 0;
    ok = ok && WriteAll(fd, bytes.data(), bytes.size());
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}
