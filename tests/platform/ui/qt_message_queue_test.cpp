// Messages to windows served by the Qt event loop.
#include "platform/ui/message_window.h"
#include "platform/ui/qt_message_queue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Handles only WM_USER + 5: records each lparam in arrival order, returns it doubled so a send's
// result can be checked (21 gives 42), and keeps onUiThread true only while every call runs on the
// application's thread.
class RecordingWindow : public MessageWindow {
public:
    std::vector<LPARAM> seen;
    std::atomic<int> count{0};
    bool onUiThread = true;

protected:
    LRESULT OnMessage(UINT msg, WPARAM w, LPARAM l) override
    {
        if (msg != WM_USER + 5)
            return MessageWindow::OnMessage(msg, w, l);
        onUiThread = onUiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        seen.push_back(l);
        ++count;
        return l * 2;
    }
};

// Processes events in slices of at most 5 ms until done holds or 10 s pass, so a lost message ends
// in a failed check rather than a hang.
void PumpUntil(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(QtMessages, PostsFromAWorkerArriveOnTheUiThreadInOrder)
{
    OpenMessageBridge();
    RecordingWindow w;
    std::thread worker([&] {
        for (int i = 0; i < 300; ++i)
            PostMessage(w.GetSafeHwnd(), WM_USER + 5, 0, i);
    });
    // The worker finishes posting before any event is processed, so all 300 wait in the queue and
    // must come out in posting order.
    worker.join();
    PumpUntil([&] { return w.count == 300; });
    ASSERT_EQ(w.seen.size(), 300u);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(w.seen[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(w.onUiThread);
}

TEST(QtMessages, ACrossThreadSendRunsOnTheUiThreadAndReturnsItsResult)
{
    OpenMessageBridge();
    RecordingWindow w;
    std::atomic<LRESULT> result{-1};
    std::thread worker([&] { result = SendMessage(w.GetSafeHwnd(), WM_USER + 5, 0, 21); });
    // SendMessage holds the worker until the UI thread handles the message, so events are pumped
    // before joining; joining first would leave nobody to run it.
    PumpUntil([&] { return result != -1; });
    worker.join();
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(w.onUiThread);
}

TEST(QtMessages, TitlesSentFromAWorkerReachTheWindow)
{
    OpenMessageBridge();
    RecordingWindow w;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        SendMessageText(w.GetSafeHwnd(), WM_SETTEXT, 0, "TALO XR480");
        done = true;
    });
    PumpUntil([&] { return done.load(); });
    worker.join();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TALO XR480"));
}

TEST(QtMessages, AWindowDestroyedBeforeDeliveryTakesNothing)
{
    OpenMessageBridge();
    HWND handle = 0;
    {
        RecordingWindow w;
        handle = w.GetSafeHwnd();
        PostMessage(handle, WM_USER + 5, 0, 1);
    }
    // The posted message is still queued when the window goes; delivery must drop it, and the
    // stale handle must refuse new posts.
    QCoreApplication::processEvents();  // must not touch the destroyed window
    EXPECT_FALSE(PostMessage(handle, WM_USER + 5, 0, 2));
}

}  // namespace
