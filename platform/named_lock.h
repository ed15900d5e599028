// A lock named across processes (a lock file in the runtime folder), held until released
// or until the process ends. Stands for the named mutexes the program uses to keep one
// instance per machine and one program per unit.
#pragma once

#include <memory>
#include <string>

class QLockFile;

class NamedLock {
public:
    enum class Result { Acquired, HeldElsewhere, Failed };

    NamedLock();
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    // Any text may name a lock: characters outside [A-Za-z0-9._-] are escaped in the file name.
    Result TryAcquire(const std::string& name);
    void Release();
    bool IsHeld() const;

    static std::string FileNameFor(const std::string& name);

private:
    std::unique_ptr<QLockFile> m_file;
};
