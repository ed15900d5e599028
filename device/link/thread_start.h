// Starting the link's threads. The system may refuse a new thread; the link then goes on
// without it instead of ending the program.
#pragma once

#include <functional>
#include <thread>

// Runs body on a new thread held in `thread` (which runs nothing). False when the system
// refused to create it.
bool StartLinkThread(std::thread& thread, const char* name, std::function<void()> body);

// Tests: asked before each start with the thread's name ("link", "reader", "serial reader",
// "tcp reader", "discovery"); false refuses that start as the system would. nullptr: every
// start goes ahead.
using ThreadStartHook = std::function<bool(const char* name)>;
void SetThreadStartHookForTesting(ThreadStartHook hook);
