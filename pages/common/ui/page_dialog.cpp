/*
 * Base for embedded pages; MainWindow resolves the parent widget to its window handle through
 * MessageWindow.
 */
#include "pages/common/ui/page_dialog.h"

#include "platform/ui/message_window.h"

CPageDialog::CPageDialog(QWidget* parent) : CDialog(parent) {}

CPageDialog::~CPageDialog() = default;

HWND CPageDialog::MainWindow() const { return MessageWindow::HandleOf(parentWidget()); }
