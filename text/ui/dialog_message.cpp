/*
 * Builds an OK-only box request owned by the dialog's native window, captioned with the dialog's
 * title and tagged with the current language, and returns what ShowMessageBox gives.
 */
#include "text/ui/dialog_message.h"

#include "platform/message_box_host.h"
#include "platform/ui/message_window.h"
#include "text/lang_text.h"
#include "text/message_boxes.h"

#include <QWidget>

int ShowDialogMessage(QWidget* dialog, const std::string& text)
{
    MessageBoxRequest request;
    request.owner = dialog ? MessageWindow::HandleOf(dialog) : 0;
    request.caption = dialog ? dialog->windowTitle().toStdString() : std::string();
    // A null or untitled dialog leaves the caption empty, so GetMainWindowTitle is asked for one.
    if (request.caption.empty())
        GetMainWindowTitle(request.caption);
    request.text = text;
    request.type = MB_OK;
    request.languageId = CurrentLanguageId();
    return ShowMessageBox(request);
}
