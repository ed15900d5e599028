// A lock named across processes, held until released or until the process ends. Stands for
// the named mutexes the program uses to keep one instance per user session and one program
// per unit.
//
// The lock is an flock() on a file in the runtime folder, kept open while held: the kernel
// frees it when the descriptor closes, so a process that dies however it dies leaves nothing
// behind that could refuse the next start. What the file holds does not matter, and the file
// stays in place (removing it could let two processes lock two different files of one name).
#pragma once

#include <string>

class NamedLock {
public:
    enum class Result { Acquired, HeldElsewhere, Failed };

    NamedLock();
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    // Any text may name a lock: characters outside [A-Za-z0-9._-] are escaped in the file name.
    // HeldElsewhere while another holder has it, in this process or another.
    Result TryAcquire(const std::string& name);
    void Release();
    bool IsHeld() const;

    static std::string FileNameFor(const std::string& name);
    // The file of a lock (in the runtime folder).
    static std::string PathFor(const std::string& name);

private:
    int m_fd = -1;
};
