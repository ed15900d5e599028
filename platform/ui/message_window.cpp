/*
 * Gives each widget a message handle, registered with the UI thread's queue for the widget's
 * lifetime, and turns WM_SETTEXT into a title change.
 */
#include "platform/ui/message_window.h"

#include "platform/ui/qt_message_queue.h"

#include <string>

MessageWindow::MessageWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    m_hWnd = RegisterMessageTarget(this, &UiMessageQueue());
}

MessageWindow::~MessageWindow() { UnregisterMessageTarget(m_hWnd); }

HWND MessageWindow::HandleOf(const QWidget* widget)
{
    // Climbs the parent chain; 0 when no MessageWindow is found.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* mw = qobject_cast<const MessageWindow*>(w))
            return mw->GetSafeHwnd();
    return 0;
}

LRESULT MessageWindow::OnMessage(UINT msg, WPARAM, LPARAM lParam)
{
    if (msg == WM_SETTEXT && lParam) {
        setWindowTitle(QString::fromStdString(*reinterpret_cast<const std::string*>(lParam)));
        return 1;
    }
    return 0;
}
