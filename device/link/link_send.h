// Sending frames to the unit, and waiting for the reply to one.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Builds one frame, applies the miss rule and hands it to the link's transport.
void SendFrame(int n, std::uint8_t command, const std::uint8_t* payload);
inline void SendFrame(std::uint8_t command, const std::vector<std::uint8_t>& payload)
{
    SendFrame(static_cast<int>(payload.size()), command, payload.data());
}

// Waits for the reply semaphore up to ms while a reply can come and the link is not
// stopping. Returns true when released.
bool WaitReply(int ms);
// The reply wait around whatever send() sends: g_WaitReply set, send, an optional pause,
// wait up to ms, g_WaitReply cleared. Returns true when a reply came.
bool WithReplyWait(const std::function<void()>& send, int ms, int pauseMs = 0);
// The same around one frame.
bool SendAndWait(std::uint8_t command, const std::vector<std::uint8_t>& payload, int ms);
// One frame, then the reply wait of up to ms until done() holds: a late reply to an earlier
// request, which also releases the wait, does not end it. Returns done().
bool SendAndWaitFor(std::uint8_t command, const std::vector<std::uint8_t>& payload, int ms,
                    const std::function<bool()>& done);
