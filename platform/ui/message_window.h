// A widget that is also a message target: it has a handle, receives posted and sent
// messages on the UI thread, and is unregistered when destroyed. Dialogs, pages and the
// main window derive from it; controls report to their parent through its handle.
#pragma once

#include "platform/messages.h"

#include <QWidget>

class MessageWindow : public QWidget, public MessageHandler {
    Q_OBJECT
public:
    explicit MessageWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~MessageWindow() override;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The message target a widget reports to: the nearest MessageWindow at or above it.
    static HWND HandleOf(const QWidget* widget);

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override { return OnMessage(msg, wParam, lParam); }

protected:
    virtual LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    HWND m_hWnd = 0;
};
