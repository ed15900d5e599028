#include "platform/named_lock.h"

#include "platform/paths.h"

#include <QLockFile>
#include <QString>

NamedLock::NamedLock() = default;
NamedLock::~NamedLock() { Release(); }

std::string NamedLock::FileNameFor(const std::string& name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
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

NamedLock::Result NamedLock::TryAcquire(const std::string& name)
{
    Release();
    // The lock folder falls back to the per-user folder, which the first lock may create.
    const std::string folder = RuntimeDir();
    if (folder.empty() || !CreateFolderWithParents(folder, 0700))
        return Result::Failed;
    const QString path = QString::fromStdString(folder + "/" + FileNameFor(name));
    auto file = std::make_unique<QLockFile>(path);
    // Only a dead owner makes a lock stale; a live holder keeps it however long it runs.
    file->setStaleLockTime(0);
    if (file->tryLock(0)) {
        m_file = std::move(file);
        return Result::Acquired;
    }
    return file->error() == QLockFile::LockFailedError ? Result::HeldElsewhere : Result::Failed;
}

void NamedLock::Release()
{
    if (m_file) {
        m_file->unlock();
        m_file.reset();
    }
}

bool NamedLock::IsHeld() const { return m_file && m_file->isLocked(); }
