#include "text/message_boxes.h"

#include "platform/message_box_host.h"
#include "text/lang_text.h"

#include <memory>
#include <mutex>

namespace {

struct MainWindow {
    HWND handle = 0;
    MessageQueue* owner = nullptr;
    std::function<std::string()> title;
};

std::mutex g_lock;
MainWindow g_mainWindow;

// The title, read on the owner thread from the registration of that moment, so a window
// that left in between is never asked.
std::string TitleOnOwnerThread()
{
    std::function<std::string()> title;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        title = g_mainWindow.title;
    }
    return title ? title() : std::string(PROGRAM_TITLE);
}

int Show(HWND owner, const std::string& text, const std::string& caption, UINT type)
{
    MessageBoxRequest request;
    request.owner = owner;
    request.text = text;
    request.caption = caption;
    request.type = type;
    request.languageId = CurrentLanguageId();
    return ShowMessageBox(request);
}

}  // namespace

void SetMainWindow(HWND handle, MessageQueue* owner, std::function<std::string()> title)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_mainWindow = MainWindow{handle, owner, std::move(title)};
}

void ClearMainWindow()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_mainWindow = MainWindow{};
}

HWND MainWindowHandle()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_mainWindow.handle;
}

bool GetMainWindowTitle(std::string& title)
{
    MessageQueue* owner = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        owner = g_mainWindow.title ? g_mainWindow.owner : nullptr;
    }
    if (!owner || owner->IsOwnerThread()) {
        title = TitleOnOwnerThread();
        return true;
    }
    // Values only cross: the call may be abandoned while the owner still runs it.
    auto result = std::make_shared<std::string>();
    if (!RunOnOwnerThread(*owner, [result] { *result = TitleOnOwnerThread(); }))
        return false;
    title = *result;
    return true;
}

// Boxes of the main window need a caption; the main window's title stands in for a missing one.
static int ShowOnMainWindow(const std::string& text, const std::string& caption, UINT type)
{
    std::string title = caption;
    if (title.empty() && !GetMainWindowTitle(title))
        return 0;
    if (title.empty())
        title = PROGRAM_TITLE;
    return Show(MainWindowHandle(), text, title, type);
}

int ShowMessage(UINT type, const std::string& text, const std::string& caption)
{
    return ShowOnMainWindow(text, caption, type);
}

int MainWndMessageBox(const std::string& text, const std::string& caption, UINT type)
{
    return ShowOnMainWindow(text, caption, type);
}
