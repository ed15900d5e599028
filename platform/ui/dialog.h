// Dialogs: the windows of the program. A dialog is either embedded in or owned by a parent
// (pages and modeless windows, made with Create) or built on its opener's stack and run
// modally (DoModal), with a nested event loop on the UI thread that ends with EndDialog.
// Enter calls OnOK, Escape and the close box OnCancel; both end the dialog unless a
// subclass says otherwise.
#pragma once

#include "platform/ui/message_window.h"
#include "platform/win_types.h"

#include <functional>
#include <string>

class QEventLoop;
class QRegion;

class CDialog : public MessageWindow {
    Q_OBJECT
public:
    enum class Style {
        Child,  // embedded in the parent, no frame
        Popup,  // a window of its own with a caption, owned by the parent
    };

    explicit CDialog(QWidget* parent = nullptr);
    ~CDialog() override;

    // Makes the dialog a window of the parent in the given style and runs OnInitDialog.
    // The window stays hidden until ShowWindow. Returns TRUE.
    BOOL Create(QWidget* parent, Style style);

    // Runs OnInitDialog, shows the dialog application-modal and waits in a nested event loop
    // until EndDialog; returns the result given to EndDialog. A dialog that ends during
    // OnInitDialog is never shown.
    int DoModal();
    void EndDialog(int result);
    bool IsModalRunning() const { return m_loop != nullptr; }
    // True once EndDialog ran for the current modal run.
    bool HasEnded() const { return m_ended; }

    // The window calls of the program. SW_RESTORE shows a window in its normal state and
    // makes it the active window.
    void ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void Invalidate(BOOL erase = TRUE);
    // The part of the window that is shown and takes the mouse; an empty region restores
    // the whole window.
    void SetWindowRgn(const QRegion& region, BOOL redraw);

    // Tests script modal dialogs: the hook runs once the dialog is shown inside DoModal (on
    // the UI thread, from the nested loop) and may drive it and end it. nullptr: no hook.
    using ModalHook = std::function<void(CDialog&)>;
    static void SetModalHookForTesting(ModalHook hook);

protected:
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QEventLoop* m_loop = nullptr;
    int m_result = 0;
    bool m_ended = false;
    bool m_inited = false;
};
