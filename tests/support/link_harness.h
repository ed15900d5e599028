// A harness for running the real link thread against the simulated unit behind the HID
// backend: a stand-in main window on a thread of its own that records every notification,
// a scripted message-box host and a recording progress sink. The link runs at the test
// timings (support/link_test_timings.h); a test states its own delays and silences at the
// real timings and takes them through LinkMs.
#pragma once

#include "device/hid/hid_transport.h"
#include "device/link/link_messages.h"
#include "device/link/link_receiver.h"
#include "device/link/link_state.h"
#include "device/link/progress.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "device/thread/link_thread.h"
#include "platform/message_box_host.h"
#include "platform/messages.h"
#include "platform/named_lock.h"
#include "sim/sim_hid.h"
#include "sim/sim_unit.h"
#include "support/link_test_timings.h"
#include "support/window_stand_ins.h"
#include "text/lang_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linktest {

using namespace std::chrono_literals;

using standin::FakeMainWindow;
using standin::Note;
using standin::ProgressEvent;
using standin::RecordingProgress;
using standin::ScriptedBoxes;

using standin::Eventually;

// How often the read requests in a log named each channel register (level .. last EQ band)
// as the link counts reads: every number of a request but its last, wrapping from 10 to 0.
inline std::map<int, int> ChannelReadCounts(const std::vector<sim::ReceivedFrame>& log)
{
    std::map<int, int> counts;
    for (const auto& f : log) {
        if (f.command != LINK_CMD_READ_PARAMS)
            continue;
        for (std::size_t i = 0; i + 2 < f.payload.size(); i += 2) {
            const int n = (f.payload[i] << 8) | f.payload[i + 1];
            if (n >= PARAM_CH_LEVEL && n < PARAM_EQ_BASE + 124 * OUTPUT_CHANNELS)
                counts[n] = (counts[n] + 1) % (PARAM_MAX_RETRIES + 1);
        }
    }
    return counts;
}

// The write items for parameter n in a log.
inline int WriteSends(const std::vector<sim::ReceivedFrame>& log, int n)
{
    int sends = 0;
    for (const auto& f : log)
        if (f.command == LINK_CMD_WRITE_PARAMS)
            for (std::size_t i = 0; i + 4 <= f.payload.size(); i += 4)
                sends += ((f.payload[i] << 8) | f.payload[i + 1]) == n;
    return sends;
}

class LinkE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("orvan-link-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::create_directories(dir);
        m_dir = dir;
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        UseLinkTestTimings();
        ResetLinkState();
        SetMessageBoxHost(&boxes);
        SetProgressSink(&progress);
    }
    void TearDown() override
    {
        Stop();
        SetMessageBoxHost(nullptr);
        SetProgressSink(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    void Start() { StartLink(main.Handle()); }
    void Stop()
    {
        boxes.WakeForShutdown();
        StopLink();
    }
    bool WaitConnected(std::chrono::milliseconds timeout = 20s)
    {
        return Eventually(
            [&] { return main.Count(NOTIFY_SYNC_DONE) > 0 && main.Count(NOTIFY_LINK_STATE, LINK_STATE_CONNECTED) > 0; },
            timeout);
    }
    // Holds the link between two passes; true once it holds, so that nothing reaches the
    // unit until g_LinkPause is cleared.
    static bool HoldLink()
    {
        g_LinkPause = 1;
        return Eventually([] { return g_LinkHeld == 1; });
    }
    // The PC's table matches the unit's image.
    ::testing::AssertionResult TableMatchesUnit()
    {
        const auto image = unit.Image();
        for (int n = 1; n < PARAM_COUNT; ++n)
            // The preset command register holds the last name reply's preset on the PC.
            if (n != PARAM_HOST_PRESENCE && n != PARAM_PRESET_CMD && g_Param[n].value != image[n])
                return ::testing::AssertionFailure()
                       << "parameter " << n << ": PC " << g_Param[n].value << ", unit " << image[n];
        return ::testing::AssertionSuccess();
    }

    sim::SimUnit unit;
    sim::SimHidBackend hid{unit};
    FakeMainWindow main;
    ScriptedBoxes boxes;
    RecordingProgress progress;
    std::filesystem::path m_dir;
    static inline int s_counter = 0;
};

// The link connected and the preset names read, in English; what the connection notified and
// showed is cleared.
class LinkConnectedE2E : public LinkE2E {
protected:
    void SetUp() override
    {
        LinkE2E::SetUp();
        g_Language = LANG_EN;
        Start();
        ASSERT_TRUE(WaitConnected());
        ASSERT_TRUE(Eventually([&] { return g_PresetNameRcvd[6] == 1; }));
        main.Clear();
        progress.Clear();
    }
};

}  // namespace linktest
