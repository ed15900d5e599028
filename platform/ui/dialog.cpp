/*
 * Adapts a MessageWindow into a dialog that is placed in its parent by Create or run modally by
 * DoModal, and either path runs OnInitDialog only once, guarded by m_inited. DoModal spins a
 * nested QEventLoop kept in m_loop. EndDialog, the destructor and the close box end the run
 * through that pointer, and without a loop EndDialog and the close box hide the window instead.
 */
#include "platform/ui/dialog.h"

#include "platform/guarded.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QRegion>
#include <QTimer>

#include <utility>

namespace {
// Set by SetModalHookForTesting; each DoModal reads it once before entering its loop.
Guarded<CDialog::ModalHook> g_modalHook;
}  // namespace

CDialog::CDialog(QWidget* parent) : MessageWindow(parent) {}

CDialog::~CDialog()
{
    // A dialog destroyed during its modal run stops the loop so that DoModal can return.
    if (m_loop)
        m_loop->exit(0);
}

BOOL CDialog::Create(QWidget* parent, Style style)
{
    const bool visible = false;
    if (style == Style::Child)
        setParent(parent, Qt::Widget);
    else
        setParent(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setVisible(visible);
    if (!m_inited) {
        m_inited = true;
        OnInitDialog();
    }
    return TRUE;
}

int CDialog::DoModal()
{
    // Cleared on every run, so a dialog ended earlier can be run modally again.
    m_ended = false;
    m_result = 0;
    if (!isWindow())
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (!m_inited) {
        m_inited = true;
        OnInitDialog();
    }
    // EndDialog called from OnInitDialog ends the run here, before the window is ever shown.
    if (m_ended)
        return m_result;
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    m_loop = &loop;
    if (auto hook = g_modalHook.Get()) {
        QPointer<CDialog> self(this);
        // Posted with zero delay on the loop, so the hook runs only once exec is spinning; the
        // QPointer drops the call if the dialog is gone by then.
        QTimer::singleShot(0, &loop, [self, hook] {
            if (self && !self->m_ended)
                hook(*self);
        });
    }
    if (!m_ended)
        loop.exec();
    m_loop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return m_result;
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
    if (m_loop)
        m_loop->exit(0);
    else if (isWindow())
        hide();
}

void CDialog::ShowWindow(int nCmdShow)
{
    switch (nCmdShow) {
    case SW_HIDE:
        hide();
        break;
    case SW_RESTORE:
        // Restoring a window also activates it: the window the user opens takes the keyboard.
        showNormal();
        if (isWindow()) {
            raise();
            activateWindow();
        }
        break;
    default:
        show();
        break;
    }
}

BOOL CDialog::IsWindowVisible() const { return isVisible() ? TRUE : FALSE; }

void CDialog::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    setGeometry(x, y, width, height);
    if (repaint)
        update();
}

void CDialog::SetWindowText(const std::string& text) { setWindowTitle(QString::fromStdString(text)); }

std::string CDialog::GetWindowText() const { return windowTitle().toStdString(); }

void CDialog::Invalidate(BOOL) { update(); }

void CDialog::SetWindowRgn(const QRegion& region, BOOL redraw)
{
    if (region.isEmpty())
        clearMask();
    else
        setMask(region);
    if (redraw)
        update();
}

void CDialog::SetModalHookForTesting(ModalHook hook) { g_modalHook.Set(std::move(hook)); }

void CDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        OnCancel();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnOK();
        return;
    default:
        MessageWindow::keyPressEvent(event);
    }
}

void CDialog::closeEvent(QCloseEvent* event)
{
    // The close box of a modal dialog cancels it; the subclass decides otherwise.
    event->ignore();
    // With no modal loop the close box only hides the window, which stays alive for a later
    // ShowWindow.
    if (m_loop)
        OnCancel();
    else
        hide();
}
