// Message boxes in the UI language: the box's buttons speak the language of g_Language
// (language id 0x0804, 0x0404 or 0x0409). Every box goes through the message-box host.
#pragma once

#include "platform/messages.h"

#include <functional>
#include <string>

// The title an empty caption falls back to while no main window has said its own.
inline constexpr char PROGRAM_TITLE[] = "TALO XR480";

// The main window registers itself here when it is created and leaves when it is destroyed.
// The title getter runs on the owner queue's thread only.
void SetMainWindow(HWND handle, MessageQueue* owner, std::function<std::string()> title);
void ClearMainWindow();
HWND MainWindowHandle();
// The main window's title (PROGRAM_TITLE without a main window). Called from another thread,
// it asks the owner thread; false when the message bridge closed first.
bool GetMainWindowTitle(std::string& title);

// A box owned by the main window; an empty caption becomes the main window's title. Callable
// from the UI thread and the link thread; blocks until answered. Returns the button pressed,
// or 0 when the message bridge closes (the link is stopping).
int ShowMessage(UINT type, const std::string& text, const std::string& caption = {});

// A box owned by the application's main window with the caller's text, caption and type.
int MainWndMessageBox(const std::string& text, const std::string& caption, UINT type);
