/*
 * Checks ShowMessage and MainWndMessageBox against a scripted MessageBoxHost that records each
 * request and returns a preset answer, so the tests see the language id, caption, owner and result
 * a box is asked with instead of a real window. SetUp installs the host. TearDown clears the main
 * window, removes the host, reopens the message bridge and restores g_Language, so a failed test
 * leaves no closed bridge or changed language behind. Threaded tests register a Target with a
 * hand-pumped queue that stands as the main window's thread.
 */
#include "platform/message_box_host.h"
#include "platform/messages.h"
#include "text/lang_text.h"
#include "text/message_boxes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Records every box and answers from a script.
class ScriptedHost : public MessageBoxHost {
public:
    // Called from whichever thread shows the box, the link thread included, so the record is kept
    // under m_lock; every box gets the same preset answer.
    int Show(const MessageBoxRequest& request) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        boxes.push_back(request);
        return answer;
    }
    // Returns a copy taken under the lock, so a test can read it while another thread may still be
    // adding boxes.
    std::vector<MessageBoxRequest> Boxes()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return boxes;
    }
    int answer = IDOK;

private:
    std::mutex m_lock;
    std::vector<MessageBoxRequest> boxes;
};

class ShowMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageBoxHost(&host);
        savedLanguage = g_Language.load();
    }
    void TearDown() override
    {
        ClearMainWindow();
        SetMessageBoxHost(nullptr);
        OpenMessageBridge();
        g_Language = savedLanguage;
    }
    ScriptedHost host;
    std::int8_t savedLanguage = LANG_EN;
};

// Ignores every message; it only gives RegisterMessageTarget an object, so a window handle exists
// for SetMainWindow.
struct Target : MessageHandler {
    LRESULT HandleMessage(UINT, WPARAM, LPARAM) override { return 0; }
};

TEST_F(ShowMessageTest, LanguageIdFollowsTheLanguage)
{
    const struct {
        std::int8_t lang;
        int id;
    } cases[] = {{LANG_ZH_CN, 0x0804}, {LANG_ZH_TW, 0x0404}, {LANG_EN, 0x0409}};
    for (const auto& c : cases) {
        g_Language = c.lang;
        host.answer = IDNO;
        EXPECT_EQ(ShowMessage(MB_YESNO | MB_ICONQUESTION, "text", "caption"), IDNO);
        // MainWndMessageBox takes text, caption and type in that order, unlike ShowMessage, which
        // takes the type first; both give back the host's answer.
        EXPECT_EQ(MainWndMessageBox("text", "caption", MB_OK), IDNO);
    }
    const auto boxes = host.Boxes();
    ASSERT_EQ(boxes.size(), 6u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Each language adds two boxes, first from ShowMessage and then from MainWndMessageBox, so
        // i / 2 picks the case: boxes 2 and 3 belong to cases[1].
        EXPECT_EQ(boxes[i].languageId, cases[i / 2].id);
        EXPECT_EQ(boxes[i].text, "text");
        EXPECT_EQ(boxes[i].caption, "caption");
    }
    EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(boxes[1].type, MB_OK);
}

TEST_F(ShowMessageTest, EmptyCaptionIsTheMainWindowTitle)
{
    // No main window is set yet, so the box has no owner and its caption falls back to the fixed
    // default title checked in boxes[0].
    ShowMessage(MB_OK, "before any main window");
    Target target;
    ManualMessageQueue queue;
    const HWND handle = RegisterMessageTarget(&target, &queue);
    // While this is the main window, an empty or omitted caption is replaced by what this callback
    // returns.
    SetMainWindow(handle, &queue, [] { return std::string("TALO XR480 (main)"); });
    ShowMessage(MB_OK, "with the main window", "");
    ShowMessage(MB_OK, "own caption", "Tip!");
    MainWndMessageBox("The Program is Running!", "", MB_OK);
    // From here on the default title and the null owner return, as boxes[4] shows.
    ClearMainWindow();
    ShowMessage(MB_OK, "after it left");
    UnregisterMessageTarget(handle);

    const auto boxes = host.Boxes();
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0].caption, "TALO XR480");
    EXPECT_EQ(boxes[0].owner, HWND{0});
    EXPECT_EQ(boxes[1].caption, "TALO XR480 (main)");
    EXPECT_EQ(boxes[1].owner, handle);
    EXPECT_EQ(boxes[2].caption, "Tip!");
    EXPECT_EQ(boxes[2].owner, handle);
    EXPECT_EQ(boxes[3].caption, "TALO XR480 (main)");
    EXPECT_EQ(boxes[3].owner, handle);
    EXPECT_EQ(boxes[4].caption, "TALO XR480");
    EXPECT_EQ(boxes[4].owner, HWND{0});
}

// From the link thread the title is read on the main window's thread.
TEST_F(ShowMessageTest, LinkThreadAsksTheOwnerThreadForTheTitle)
{
    Target target;
    ManualMessageQueue queue;  // owned by this thread, like the UI thread
    const HWND handle = RegisterMessageTarget(&target, &queue);
    const std::thread::id uiThread = std::this_thread::get_id();
    std::atomic<bool> titleOnUiThread{false};
    // Records whether the title was read on the thread that owns the queue rather than on the link
    // thread.
    SetMainWindow(handle, &queue, [&] {
        titleOnUiThread = std::this_thread::get_id() == uiThread;
        return std::string("Main");
    });
    host.answer = IDOK;
    std::atomic<int> result{-1};
    std::thread link([&] { result = ShowMessage(MB_OK, "Save successfully!"); });
    // The link thread posts its title request to this queue and blocks, so this thread must pump
    // until a result arrives; the 30 second limit keeps a hang from stalling the run.
    EXPECT_TRUE(queue.PumpUntil([&] { return result.load() != -1; }, std::chrono::seconds(30)));
    link.join();
    EXPECT_EQ(result.load(), IDOK);
    EXPECT_TRUE(titleOnUiThread.load());
    const auto boxes = host.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Main");
    UnregisterMessageTarget(handle);
}

// A queue that tells when a call reached it.
struct WatchedQueue : ManualMessageQueue {
    std::atomic<bool> enqueued{false};
    // The flag is set only after the call is in the queue, so the test knows the link thread is
    // blocked on its title before it closes the bridge.
    void Enqueue(std::function<void()> call) override
    {
        ManualMessageQueue::Enqueue(std::move(call));
        enqueued = true;
    }
};

// A stopping link is never held up by a box: closing the bridge answers 0 at once.
TEST_F(ShowMessageTest, ClosedBridgeAnswersZero)
{
    Target target;
    WatchedQueue queue;
    const HWND handle = RegisterMessageTarget(&target, &queue);
    SetMainWindow(handle, &queue, [] { return std::string("Main"); });
    std::atomic<int> result{-1};
    std::thread link([&] { result = ShowMessage(MB_OK, "Read Data Failed!"); });
    // Nobody pumps the owner's queue: the link waits for its title until the bridge closes.
    while (!queue.enqueued.load())
        std::this_thread::yield();
    // Releases the blocked ShowMessage, which returns 0 without showing a box.
    CloseMessageBridge();
    link.join();
    EXPECT_EQ(result.load(), 0);
    // While closed, the link's boxes return at once.
    EXPECT_EQ(ShowMessage(MB_OK, "from this thread: the title is read directly"), IDOK);
    // A thread other than the main window's gets 0 while the bridge is closed, whereas the call
    // just above, made on this thread, still shows its box.
    std::thread again([&] { result = ShowMessage(MB_OK, "Write Data Failed!"); });
    again.join();
    EXPECT_EQ(result.load(), 0);
    // The abandoned call does nothing when the queue runs later.
    OpenMessageBridge();
    // Runs the title request the released thread left behind; the single recorded box is the one
    // shown from this thread, so the late call adds none.
    queue.PumpPending();
    const auto boxes = host.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Main");
    UnregisterMessageTarget(handle);
}

}  // namespace
