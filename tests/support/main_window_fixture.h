// Runs the real main window, modally as the program does, against the simulated unit behind
// the HID backend, with message boxes, modal dialogs, popup menus and file dialogs scripted.
// A scenario runs inside the window's modal loop once it is shown; afterwards the window is
// closed through its own close path (the exit question answered yes).
#pragma once

#include "app/main_messages.h"
#include "app/ui/orvan_dlg.h"
#include "controls/ui/progress_window.h"
#include "device/files/qx_file_data.h"
#include "device/link/link_messages.h"
#include "device/link/link_receiver.h"
#include "device/link/link_slots.h"
#include "device/link/link_state.h"
#include "device/link/link_timings.h"
#include "device/params/param_store.h"
#include "device/thread/link_thread.h"
#include "pages/common/main_state.h"
#include "platform/hid_backend.h"
#include "platform/message_box_host.h"
#include "platform/messages.h"
#include "sim/sim_hid.h"
#include "sim/sim_unit.h"
#include "support/patience.h"
#include "support/refused_threads.h"
#include "support/temp_folders.h"
#include "support/widget_events.h"
#include "text/lang_text.h"
#include "text/text_messages.h"
#include "text/text_table.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <dirent.h>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace apptest {

// Message boxes: recorded with the thread that asked; boxes of the UI thread are answered
// by a script (yes or OK unless told otherwise), boxes of the link thread are answered OK
// or held open until the link stops.
class Boxes : public MessageBoxHost {
public:
    struct Seen {
        std::string text, caption;
        UINT type;
        int languageId;
        bool uiThread;
    };

    int Show(const MessageBoxRequest& r) override
    {
        const bool ui = QThread::currentThread() == QCoreApplication::instance()->thread();
        std::unique_lock<std::mutex> lock(m_lock);
        m_seen.push_back({r.text, r.caption, r.type, r.languageId, ui});
        if (ui) {
            // The answer may show a real box, whose loop can bring further boxes.
            if (auto answer = m_answer) {
                lock.unlock();
                return answer(r);
            }
            return (r.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        }
        while (m_holdLink && IsMessageBridgeOpen())
            m_wake.wait_for(lock, std::chrono::milliseconds(2));
        return IsMessageBridgeOpen() ? IDOK : 0;
    }
    void Answer(std::function<int(const MessageBoxRequest&)> answer)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_answer = std::move(answer);
    }
    void HoldLinkBoxes(bool hold)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_holdLink = hold;
        m_wake.notify_all();
    }
    std::vector<Seen> All()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_seen;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_seen.clear();
    }
    int Count(const std::string& text)
    {
        int n = 0;
        for (const auto& s : All())
            n += s.text == text;
        return n;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<Seen> m_seen;
    std::function<int(const MessageBoxRequest&)> m_answer;
    bool m_holdLink = false;
};

// Threads the program started itself: they carry the process's name (the pool threads
// Qt starts for its own work name themselves "Thread (pooled)" and expire on their own).
inline int ThreadCount()
{
    auto comm = [](const std::string& path) {
        char buf[64] = {};
        if (FILE* f = std::fopen(path.c_str(), "r")) {
            if (!std::fgets(buf, sizeof(buf), f))
                buf[0] = 0;
            std::fclose(f);
        }
        return std::string(buf);
    };
    const std::string own = comm("/proc/self/comm");
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.' && comm(std::string("/proc/self/task/") + e->d_name + "/comm") == own)
                ++n;
        closedir(d);
    }
    return n;
}

// Processes events until pred holds or the time is up (support/patience.h); returns pred().
inline bool WaitUntil(const std::function<bool()>& pred, int ms = 20000)
{
    const qint64 limit = testsupport::Patient(std::chrono::milliseconds(ms)).count();
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > limit)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// Lets the window work for ms: events are processed, nothing is waited for. The window gets
// at least the rounds of events it gets in ms on an idle machine (one every few
// milliseconds), however long a round takes on a loaded one.
inline void Settle(int ms = 30)
{
    const int rounds = ms / 4 + 1;
    QElapsedTimer t;
    t.start();
    for (int round = 0; round < rounds || t.elapsed() < ms; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

// A left click at the centre of a control; then, with settleMs, the window works that long.
inline void Click(QWidget& w, int settleMs = 0)
{
    ev::Click(w);
    if (settleMs > 0)
        Settle(settleMs);
}

inline std::string Caption(const CGDI_Button& b) { return b.GetWindowText().toStdString(); }

// A press and release near the top left corner of a button, as a click of the user.
inline void ClickButton(CGDI_Button& b)
{
    ev::Press(&b, QPoint(3, 3));
    ev::Release(&b, QPoint(3, 3));
}

// Holds the link between two passes, as the connection button does; true once it holds, so
// that nothing reaches the unit until g_LinkPause is cleared.
inline bool HoldLink()
{
    g_LinkPause = 1;
    return WaitUntil([] { return g_LinkHeld == 1; });
}

class MainWindowTest : public TempFolders {
protected:
    void SetUp() override
    {
        TempFolders::SetUp();
        runtime = root / "run";
        std::filesystem::create_directories(runtime);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        hadRuntime = old != nullptr;
        savedRuntime = old ? old : "";
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        g_LinkTimings = LinkTimings{};
        g_LinkTimings.startPauseMs = 20;
        g_LinkTimings.retryPauseMs = 50;
        g_LinkTimings.resetStepMs = 1;
        g_LinkTimings.slotPauseMs = 10;
        g_LinkTimings.settlePauseMs = 10;
        ResetLinkState();
        g_Locked = 0;
        for (int& g : g_LinkGroup)
            g = 0;
        SetLanguage(LANG_EN);
        unit.SetReg(kSyncMark, kSyncMarkValue);
        SetHidBackend(&hid);
        SetMessageBoxHost(&boxes);
        QDir().mkpath(ORVAN_TEST_OUTPUT_DIR);
    }
    void TearDown() override
    {
        CDialog::SetModalHookForTesting(nullptr);
        COrvanDlg::SetPopupHookForTesting(nullptr);
        COrvanDlg::SetFileDialogHookForTesting(nullptr);
        StopLink();
        SetHidBackend(nullptr);
        SetMessageBoxHost(nullptr);
        g_Locked = 0;
        if (hadRuntime)
            setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        TempFolders::TearDown();
    }

    // The language the next start reads from the language ini.
    static void SetLanguage(int lang) { CQX_FileData::WriteIniInt("Language", "Language", lang); }

    // Runs the main window: the scenario inside its modal loop, then the close path. Other
    // modal dialogs go to `dialogs` (default: cancelled). Returns DoModal's result.
    int Run(
        const std::function<void(COrvanDlg&)>& scenario,
        const std::function<void(CDialog&)>& dialogs = [](CDialog& d) { d.EndDialog(IDCANCEL); })
    {
        threadsBefore = ThreadCount();
        std::optional<RefusedThreads> noLink;
        if (unitWithoutLink)
            noLink.emplace("link", 1);
        CDialog::SetModalHookForTesting([&](CDialog& d) {
            if (auto* main = dynamic_cast<COrvanDlg*>(&d)) {
                if (unitWithoutLink) {
                    boxes.Clear();  // the box about the link thread
                    BeginConnection();
                    g_Connected = 1;
                }
                scenario(*main);
                if (unitWithoutLink) {
                    g_Connected = 0;
                    for (auto& slot : g_LinkRequest)
                        slot = 0;
                }
                if (closeAfterScenario)
                    PostMessage(main->GetSafeHwnd(), WM_CLOSE, 0, 0);
                return;
            }
            dialogs(d);
        });
        int result = -1;
        {
            COrvanDlg dlg;
            if (startScreen)
                dlg.setScreen(startScreen);
            window = &dlg;
            result = dlg.DoModal();
            linkRunningAfterClose = IsLinkThreadRunning();
            window = nullptr;
        }
        CDialog::SetModalHookForTesting(nullptr);
        // Queued events of the window are dropped with it.
        QCoreApplication::processEvents();
        threadsAfter = ThreadCount();
        return result;
    }

    bool WaitConnected(COrvanDlg& w, int ms = 20000)
    {
        const std::string connected = Text(TXT_CONNECTION, CONNECTION_CONNECTED);
        return WaitUntil([&] { return Caption(w.m_btnTop[TB_CONNECTION]) == connected; }, ms);
    }
    // Connected, the unit's value of a register arrived, and the whole image is read (the
    // last register of the image holds a mark the fixture gave the unit).
    bool WaitSynced(COrvanDlg& w, int param, std::uint16_t value, int ms = 30000)
    {
        return WaitConnected(w, ms) && WaitUntil([&] { return g_Param[param].value == value; }, ms) &&
               WaitUntil([&] { return g_Param[kSyncMark].value == kSyncMarkValue; }, ms);
    }
    // WaitSynced, and the read handed to the windows: every value it brought was reported
    // and the progress window that shows the reports has closed after them.
    bool WaitShown(COrvanDlg& w, int param, std::uint16_t value, int ms = 30000)
    {
        auto reported = [] {
            for (int n = 1; n < PARAM_COUNT; ++n)  // record 0 is the probe, never reported
                if (g_Param[n].changed != 0)
                    return false;
            return true;
        };
        return WaitSynced(w, param, value, ms) && WaitUntil(reported, ms) &&
               WaitUntil([] { return !g_ProgressDlg || !g_ProgressDlg->isVisible(); }, ms);
    }
    static constexpr int kSyncMark = PARAM_COUNT - 1;
    static constexpr std::uint16_t kSyncMarkValue = 0x5A5A;

    void SaveShot(COrvanDlg& w, const char* name)
    {
        const QImage shot = w.grab().toImage();
        EXPECT_TRUE(shot.save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/") + QString::fromUtf8(name)));
    }

    sim::SimUnit unit;
    sim::SimHidBackend hid{unit};
    Boxes boxes;
    std::filesystem::path runtime;
    std::string savedRuntime;
    bool hadRuntime = false;
    bool closeAfterScenario = true;
    // For the window's own rules of the commands that act on the unit: the link thread is
    // refused its start, and during the scenario the window takes a unit as connected on a
    // connection of its own. Nothing raised is served; the table stays the test's.
    bool unitWithoutLink = false;
    QScreen* startScreen = nullptr;  // the screen the window opens on (default: the first)
    COrvanDlg* window = nullptr;
    bool linkRunningAfterClose = true;
    int threadsBefore = 0;
    int threadsAfter = 0;
};

}  // namespace apptest
