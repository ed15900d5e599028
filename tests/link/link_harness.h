// A harness for running the real link thread against the simulated unit behind the HID
// backend: a stand-in main window on a thread of its own that records every notification,
// a scripted message-box host and a recording progress sink.
#pragma once

#include "app/window_messages.h"
#include "device/hid_connect.h"
#include "platform/named_lock.h"
#include "device/link_state.h"
#include "device/link_thread.h"
#include "device/param_map.h"
#include "device/param_store.h"
#include "device/progress.h"
#include "device/rx_buffer.h"
#include "platform/message_box_host.h"
#include "platform/messages.h"
#include "sim/sim_hid.h"
#include "sim/sim_unit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linktest {

using namespace std::chrono_literals;

// One WM_PARAM_NOTIFY message, with the notification code from wParam and its argument from
// lParam.
struct Note {
    WPARAM code;
    LPARAM lParam;
};

// The main window: a message target pumped by its own thread.
class FakeMainWindow : public MessageHandler {
public:
    // The queue's owner thread must be set before the target is registered, so the constructor
    // spins until the pump thread has done that.
    FakeMainWindow()
    {
        m_thread = std::thread([this] {
            m_queue.SetOwnerThread(std::this_thread::get_id());
            m_ready = true;
            // The 5 ms wait bounds how long m_stop can go unseen.
            while (!m_stop)
                m_queue.WaitAndPump(5ms);
            // After stop, messages already posted are still delivered before the thread exits.
            m_queue.PumpPending();
        });
        while (!m_ready)
            std::this_thread::sleep_for(1ms);
        m_handle = RegisterMessageTarget(this, &m_queue);
    }
    ~FakeMainWindow() override
    {
        // The target is unregistered first so nothing new is posted to it, and only then is the
        // pump stopped and joined.
        UnregisterMessageTarget(m_handle);
        m_stop = true;
        m_thread.join();
    }
    HWND Handle() const { return m_handle; }

    // Runs on the pump thread while the test thread reads, hence the lock. For WM_SETTEXT, lParam
    // points to a std::string.
    LRESULT HandleMessage(UINT msg, WPARAM w, LPARAM l) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (msg == WM_SETTEXT)
            m_title = *reinterpret_cast<const std::string*>(l);
        else if (msg == WM_PARAM_NOTIFY)
            m_notes.push_back({w, l});
        return 1;
    }

    // Returns a copy taken under the lock, so callers iterate without holding it.
    std::vector<Note> Notes()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_notes;
    }
    std::string Title()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_title;
    }
    // Passing a negative l counts notifications of this code with any argument.
    int Count(WPARAM code, LPARAM l = -1)
    {
        int n = 0;
        for (const auto& note : Notes())
            n += note.code == code && (l < 0 || note.lParam == l);
        return n;
    }
    // Returns the link states in the order they arrived.
    std::vector<LPARAM> States()
    {
        std::vector<LPARAM> out;
        for (const auto& note : Notes())
            if (note.code == NOTIFY_LINK_STATE)
                out.push_back(note.lParam);
        return out;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_notes.clear();
    }

private:
    ManualMessageQueue m_queue;
    std::atomic<bool> m_ready{false}, m_stop{false};
    std::thread m_thread;
    HWND m_handle = 0;
    std::mutex m_lock;
    std::vector<Note> m_notes;
    std::string m_title;
};

// Message boxes: recorded, answered OK; a test may hold them open.
class ScriptedBoxes : public MessageBoxHost {
public:
    // Records the text and wakes WaitFor. A held box re-checks every 2 ms, or sooner when Hold or
    // WakeForShutdown notifies. The answer is IDOK only while the bridge is still open.
    int Show(const MessageBoxRequest& r) override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_texts.push_back(r.text);
        m_changed.notify_all();
        // A held box stays open until released or until the link stops (the bridge closes).
        while (m_hold && IsMessageBridgeOpen())
            m_release.wait_for(lock, 2ms);
        return IsMessageBridgeOpen() ? IDOK : 0;
    }
    // The flag changes under the lock, and the notify comes after it is released.
    void Hold(bool hold)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_hold = hold;
        }
        m_release.notify_all();
    }
    void WakeForShutdown() { m_release.notify_all(); }
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_texts;
    }
    int Count(const std::string& text)
    {
        int n = 0;
        for (const auto& t : Texts())
            n += t == text;
        return n;
    }
    // Also returns true at once for a text recorded before the call.
    bool WaitFor(const std::string& text, std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, timeout, [&] {
            for (const auto& t : m_texts)
                if (t == text)
                    return true;
            return false;
        });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed, m_release;
    std::vector<std::string> m_texts;
    bool m_hold = false;
};

struct ProgressEvent {
    char kind;  // 'S' show, 'P' position, 'H' hide
    int value;
    std::string format;
};

class RecordingProgress : public ProgressSink {
public:
    void Show(int max, const std::string& format) override { Add({'S', max, format}); }
    void SetPos(int position) override { Add({'P', position, {}}); }
    void Hide() override { Add({'H', 0, {}}); }
    std::vector<ProgressEvent> Events()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_events;
    }
    // Positions are skipped, and the latest Show or Hide decides. With no such event, the bar
    // counts as hidden.
    bool Visible()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
            if (it->kind != 'P')
                return it->kind == 'S';
        return false;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.clear();
    }

private:
    void Add(ProgressEvent e)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.push_back(std::move(e));
    }
    std::mutex m_lock;
    std::vector<ProgressEvent> m_events;
};

// Waits until pred holds or the time runs out.
inline bool Eventually(const std::function<bool()>& pred, std::chrono::milliseconds timeout = 20s)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class LinkE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id plus a counter gives each test its own directory. Both XDG variables
        // point into it, so files from one test do not leak into the next.
        const auto dir = std::filesystem::temp_directory_path() /
                         ("orvan-link-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::create_directories(dir);
        m_dir = dir;
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        // Timings are reset to their defaults and then shortened so the tests run quickly.
        g_LinkTimings = LinkTimings{};
        g_LinkTimings.startPauseMs = 20;
        g_LinkTimings.retryPauseMs = 50;
        g_LinkTimings.resetStepMs = 1;
        g_LinkTimings.slotPauseMs = 10;
        g_LinkTimings.settlePauseMs = 10;
        // These globals outlive a single test, so each one is cleared before the link starts.
        ClearRxBuffer();
        ResetLinkResults();
        g_HeartbeatCount = 0;
        g_LinkPause = 0;
        for (auto& slot : g_LinkRequest)
            slot = 0;
        // The hosts are installed here, before Start, so the link thread finds them from its first
        // box or progress call.
        SetMessageBoxHost(&boxes);
        SetProgressSink(&progress);
    }
    void TearDown() override
    {
        // The link is stopped before the hosts are removed, because its thread may still call them
        // while shutting down.
        Stop();
        SetMessageBoxHost(nullptr);
        SetProgressSink(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    void Start() { StartLink(main.Handle()); }
    void Stop()
    {
        // Held boxes are woken first so they re-check the bridge while StopLink runs.
        boxes.WakeForShutdown();
        StopLink();
    }
    bool WaitConnected(std::chrono::milliseconds timeout = 20s)
    {
        // A connection counts only once both a finished sync and a connected state have been
        // notified.
        return Eventually([&] { return main.Count(NOTIFY_SYNC_DONE) > 0 && main.Count(NOTIFY_LINK_STATE, LINK_STATE_CONNECTED) > 0; },
                          timeout);
    }
    // The PC's table matches the unit's image.
    ::testing::AssertionResult TableMatchesUnit()
    {
        // Index 0 and the two named registers are skipped; every other parameter must equal the
        // unit's image.
        const auto image = unit.Image();
        for (int n = 1; n < PARAM_COUNT; ++n)
            // The preset command register holds the last name reply's preset on the PC.
            if (n != PARAM_HOST_PRESENCE && n != PARAM_PRESET_CMD && g_Param[n].value != image[n])
                return ::testing::AssertionFailure() << "parameter " << n << ": PC " << g_Param[n].value << ", unit "
                                                     << image[n];
        return ::testing::AssertionSuccess();
    }

    // Members are built in declaration order, so the unit exists before hid takes a reference to
    // it.
    sim::SimUnit unit;
    sim::SimHidBackend hid{unit};
    FakeMainWindow main;
    ScriptedBoxes boxes;
    RecordingProgress progress;
    std::filesystem::path m_dir;
    // Shared by every test in the process, so each temporary directory name differs.
    static inline int s_counter = 0;
};

}  // namespace linktest
