// Stand-ins for the windows the link talks to: a main window on a thread of its own that
// records every notification, a scripted message-box host and a recording progress sink.
// Used by the link tests and the benchmarks.
#pragma once

#include "device/link/link_messages.h"
#include "device/link/progress.h"
#include "platform/clock.h"
#include "platform/message_box_host.h"
#include "platform/messages.h"
#include "support/patience.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace standin {

using namespace std::chrono_literals;

struct Note {
    WPARAM code;
    LPARAM lParam;
    std::uint64_t atMs = 0;  // TickMs() when the window handled it
};

// The main window: a message target pumped by its own thread.
class FakeMainWindow : public MessageHandler {
public:
    FakeMainWindow()
    {
        m_thread = std::thread([this] {
            m_queue.SetOwnerThread(std::this_thread::get_id());
            m_ready = true;
            while (!m_stop)
                m_queue.WaitAndPump(5ms);
            m_queue.PumpPending();
        });
        while (!m_ready)
            std::this_thread::sleep_for(1ms);
        m_handle = RegisterMessageTarget(this, &m_queue);
    }
    ~FakeMainWindow() override
    {
        UnregisterMessageTarget(m_handle);
        m_stop = true;
        m_thread.join();
    }
    HWND Handle() const { return m_handle; }

    LRESULT HandleMessage(UINT msg, WPARAM w, LPARAM l) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (msg == WM_SETTEXT)
            m_title = *reinterpret_cast<const std::string*>(l);
        else if (msg == WM_PARAM_NOTIFY)
            m_notes.push_back({w, l, TickMs()});
        return 1;
    }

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
    int Count(WPARAM code, LPARAM l = -1)
    {
        int n = 0;
        for (const auto& note : Notes())
            n += note.code == code && (l < 0 || note.lParam == l);
        return n;
    }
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

// Message boxes: recorded, answered OK; a test may hold the boxes of the other threads (the
// link's) open.
class ScriptedBoxes : public MessageBoxHost {
public:
    int Show(const MessageBoxRequest& r) override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_texts.push_back(r.text);
        m_changed.notify_all();
        // A held box stays open until released or until the link stops (the bridge closes).
        while (m_hold && std::this_thread::get_id() != m_holder && IsMessageBridgeOpen())
            m_release.wait_for(lock, 2ms);
        return IsMessageBridgeOpen() ? IDOK : 0;
    }
    // Holds (or releases) the boxes of every thread but the caller's.
    void Hold(bool hold)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_hold = hold;
            m_holder = std::this_thread::get_id();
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
    bool WaitFor(const std::string& text, std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, testsupport::Patient(timeout), [&] {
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
    std::thread::id m_holder;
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

// Waits until pred holds or the time runs out (support/patience.h).
inline bool Eventually(const std::function<bool()>& pred, std::chrono::milliseconds timeout = 20s)
{
    const auto deadline = std::chrono::steady_clock::now() + testsupport::Patient(timeout);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

}  // namespace standin
